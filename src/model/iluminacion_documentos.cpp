// Lighting installations and primary air in the exchange document pair.
#include "model/iluminacion_documentos.hpp"

#include <string>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/iluminacion.hpp"
#include "model/tablas.hpp"
#include "model/zonas.hpp"

namespace model {
namespace {

using L = IluminacionCampos;

// Both records of one installation carry the same id, the reader pairs them by it.
std::string idRegistro(const orm::Model& r) { return "LightingSystem_" + std::to_string(r.id()); }

std::string tipoEquipo() { return core::hostText(tablas().diccionarioTipoEquipo.dict().at(Value("iluminacion"))); }

// The exchange word of a value of the installation; a value the table lacks is the user's to fix.
std::string traducir(const Value& tabla, const Value& valor, std::string_view que) {
  if (const Value* v = tabla.dict().find(valor)) return core::hostText(*v);
  throw core::UserDataError("No se puede escribir " + std::string(que) + " «" + core::hostText(valor) +
                            "» en el documento de intercambio");
}

}  // namespace

void exportarIluminacionAXML(core::xml::Element& elementoPadre, const orm::Model& r) {
  core::xml::Element& e = elementoPadre.append(
      "LightingSystem", {{"id", idRegistro(r)},
                         {"equipmentType", tipoEquipo()},
                         {"calculationType", core::hostText(r.value(InstalacionCampos::modoDefinicion))}});
  core::xml::Element& zona = e.append("Zone");
  if (const auto* z = r.parent(InstalacionCampos::zona))
    zona.setText(core::hostText(orm::recordOf(z)->value(ZonaCampos::nombre)));
  core::xml::Element& superficie = e.append("LightingCoverage");
  if (const auto s = r.get(L::superficie); s && *s > 0.0) superficie.setText(core::num::pyStr(*s));
  e.append("RepresentationZone").setText(r.getOr(L::esZonaRepresentacion, false) ? "True" : "False");
  core::xml::Element& actividad = e.append("Activity");
  if (const Value a = r.value(L::actividad); !a.isNull() && !core::hostText(a).empty())
    actividad.setText(traducir(tablas().diccionarioConversionActividadAGbxml, a, "la actividad"));
  core::xml::Element& iluminancia = e.append("HorizontalAverageIlluminance", {{"unit", "lux"}});
  if (const auto i = r.get(L::iluminanciaMediaHorizontal); i && *i != 0.0) iluminancia.setText(core::num::pyStr(*i));
}

void exportarIluminacionAGbXML(core::xml::Element& elementoPadre, const orm::Model& r) {
  core::xml::Element& e =
      elementoPadre.append("LightingSystem", {{"id", idRegistro(r)}, {"equipmentType", tipoEquipo()}});
  core::xml::Element& nombre = e.append("Name");
  if (const Value n = r.value(InstalacionCampos::nombre); !n.isNull() && !core::hostText(n).empty())
    nombre.setText(core::hostText(n));
  const bool estimada = r.cls().declares(IluminacionEstimadaCampos::tipoLampara);
  if (estimada)
    e.append("Lamp").setText(traducir(tablas().diccionarioConversionTipoLamaparaAGbxml,
                                      r.value(IluminacionEstimadaCampos::tipoLampara), "el tipo de lámpara"));
  const double potencia =
      estimada ? orm::as<FamiliaIluminacion>(&r)->potencia() : r.at(IluminacionConocidaCampos::potenciaInstalada);
  e.append("InputWatts", {{"unit", "Watt"}}).setText(core::num::pyStr(potencia));
}

void exportarAirePrimarioAXML(core::xml::Element& elementoPadre, const orm::Model& r) {
  using A = AirePrimarioCampos;
  const std::string tipo =
      core::hostText(tablas().diccionarioTipoEquipo.dict().at(Value(std::string(airePrimario::kCodigo))));
  core::xml::Element& e = elementoPadre.append(
      "AirPrimaryEquipment", {{"id", "AirPrimaryEquipment_" + std::to_string(r.id())}, {"equipmentType", tipo}});
  core::xml::Element& zona = e.append("Zone");
  if (const auto* z = r.parent(InstalacionCampos::zona))
    zona.setText(core::hostText(orm::recordOf(z)->value(ZonaCampos::nombre)));
  e.append("Name").setText(core::hostText(r.value(InstalacionCampos::nombre)));
  const Value caudal = r.value(A::caudal);
  e.append("Airflow").setText(caudal.isNumber() ? core::num::pyStr(caudal.asReal()) : core::toText(caudal));
  e.append("HasHeatRecoveryUnit").setText(r.getOr(A::tieneRecuperadorDeCalor, false) ? "True" : "False");
  core::xml::Element& rendimiento = e.append("SeasonalPerformance");
  if (const auto v = r.get(A::rendEstRecuperador)) rendimiento.setText(core::num::pyStr(*v));
}

}  // namespace model
