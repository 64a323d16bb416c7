// Writing boilers into the Quenta exchange document.
#include "model/instalaciones/calderas_documentos.hpp"

#include <string>

#include "core/numtext.hpp"
#include "model/instalaciones/depositos_documentos.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/generadores_documentos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/tablas.hpp"
#include "model/proyecto/zonas.hpp"

namespace model {
namespace {

using core::xml::Element;

// Numbers in their plain text form (150.0, 7, None); texts as they are.
std::string texto(const Value& v) { return core::hostText(v); }

// Null and empty text both count as no data; a numeric 0 counts as data and is written.
bool tieneTexto(const Value& v) { return !v.isNull() && v != Value(""); }

using documentos::hijoConUnidad;
using documentos::positivo;

}  // namespace

// The number is the record's id, so two boilers of the same mode never share an id: record 7 gives
// "ApproximatedBoilerEquipment_7" or "KnownBoilerEquipment_7".
std::string idCaldera(const EquipoGeneracion& caldera, ModoElementoCaldera modo) {
  const std::string n = std::to_string(caldera.id());
  switch (modo) {
    case ModoElementoCaldera::Estimada:
      return "ApproximatedBoilerEquipment_" + n;
    case ModoElementoCaldera::Conocida:
      return "KnownBoilerEquipment_" + n;
    case ModoElementoCaldera::Curva:
      break;
  }
  // Reached by the curve mode only: the name and the number are joined with no separator, so
  // "Caldera" with record 7 gives "Caldera7".
  return texto(caldera.value(Instalacion::nombre)) + n;
}

namespace {

// Throws when the table has no entry for the code. The caller runs this while building its
// detached element, so the parent is still untouched at that point.
std::string tipoEquipo(const Value& codigo) {
  const Value* t = tablas().diccionarioTipoEquipo.dict().find(codigo);
  if (!t) throw core::UserDataError("El generador no cubre ninguna combinación de servicios que Tarvo conozca");
  return texto(*t);
}

}  // namespace

void exportarCalderaAXML(const EquipoGeneracion& caldera, Element& elementoPadre, ModoElementoCaldera modo,
                         const std::string& id) {
  const Value codigo = caldera.tipoInstalacion();
  // Built whole first, appended once complete: a failure leaves the document as it was.
  Element e("HydronicLoopEquipment", {{"id", id},
                                      {"equipmentType", tipoEquipo(codigo)},
                                      {"calculationType", texto(caldera.value(Instalacion::modoDefinicion))}});
  Element& zona = hijoConUnidad(e, "Zone");
  // A boiler without a zone keeps the empty Zone element.
  if (const orm::Model* z = caldera.parent(Instalacion::zona)) zona.setText(texto(z->value(Zona::nombre)));
  const Value supCal = caldera.value(EquipoGeneracion::supCal);
  Element& calefaccion = hijoConUnidad(e, "HeatingCoverage", "SquareM");
  const bool estimada = modo == ModoElementoCaldera::Estimada;
  // The estimated mode leaves the element empty unless the area is above 0; the other modes write
  // the value as it stands, so a null comes out as "None".
  if (!estimada || positivo(supCal)) calefaccion.setText(texto(supCal));
  // Only an estimated boiler can set this; one with any other service code gets neither the
  // hot-water area nor the tank block.
  const bool mixto2 = estimada && caldera.codigoServicio() == CodigoServicio::Mixto2;
  // The known boiler carries its hot-water area and its tank too: its reader takes both back.
  const bool conocida = modo == ModoElementoCaldera::Conocida;
  if (mixto2 || conocida) {
    const Value supACS = caldera.value(EquipoGeneracion::supACS);
    Element& acs = hijoConUnidad(e, "DHWCoverage", "SquareM");
    // The element is present even without a positive area; only its text is conditional.
    if (positivo(supACS)) acs.setText(texto(supACS));
  }
  const Value tipo = caldera.value(EquipoGeneracion::tipo);
  Element& generador = hijoConUnidad(e, "GeneratorType");
  // The curve mode writes a null type as "None"; the other modes leave the element empty.
  if (modo == ModoElementoCaldera::Curva || !tipo.isNull()) generador.setText(texto(tipo));
  if (estimada) {
    const std::pair<const char*, const orm::Handle*> combustion[] = {
        {"CombustionLoadFactor", &EquipoGeneracion::Bcomb},
        {"CombustionEficiency", &EquipoGeneracion::rendCombustion},
        {"InsulationBoiler", &EquipoGeneracion::estadoCaldera}};
    for (const auto& [tag, campo] : combustion) {
      const Value v = caldera.value(*campo);
      // Unlike the areas above, a missing value here drops the whole element instead of leaving it
      // empty.
      if (tieneTexto(v)) hijoConUnidad(e, tag).setText(texto(v));
    }
  }
  if (mixto2 || conocida) escribirBloqueDeposito(e, caldera);
  if (conocida) {
    // The gbXML loop holds one efficiency for every service and one fuel word for three fuels: the
    // known boiler's own values travel here as well, and its reader prefers them.
    const std::pair<const char*, const EquipoGeneracion::H::Real*> rendimientos[] = {
        {"KnownEfficiencyACS", &EquipoGeneracion::rendACSConocido},
        {"KnownEfficiencyCal", &EquipoGeneracion::rendCalConocido}};
    // The test is for a number, not for a positive one: 0 is written, while null or text leaves
    // the element out.
    for (const auto& [tag, campo] : rendimientos)
      if (const Value v = caldera.value(*campo); v.isNumber()) e.append(tag, {{"units", "Percent"}}).setText(texto(v));
    if (const Value c = caldera.value(EquipoGeneracion::combustible); !c.isNull()) e.append("Fuel").setText(texto(c));
  }
  elementoPadre.append(std::move(e));
}

// With prefix "KnownBoiler" and record 7 this gives "KnownBoilerDHW_7" for a hot-water-only boiler
// and "KnownBoiler_7" for any other.
std::string idLazoCaldera(const EquipoGeneracion& caldera, std::string_view prefijo) {
  const bool soloACS = caldera.codigoServicio() == CodigoServicio::ACS;
  return std::string(prefijo) + (soloACS ? "DHW_" : "_") + std::to_string(caldera.id());
}

void exportarCalderaAGbXML(const EquipoGeneracion& caldera, Element& elementoPadre, const orm::Handle* potencia,
                           const std::string& idLazo, const std::string& idEquipo) {
  // The same test as in idLazoCaldera, which keeps the "DHW_" in the loop's id in step with its
  // type. A boiler with no service code fails it and is written as a heating boiler.
  const bool soloACS = caldera.codigoServicio() == CodigoServicio::ACS;
  generadores_documentos::exportarLazoAGbXML(caldera, elementoPadre,
                                             {.idLazo = idLazo,
                                              .idEquipo = idEquipo,
                                              .loopType = soloACS ? "DomesticHotWater" : "HotWater",
                                              .equipmentType = soloACS ? "HotWaterHeater" : "Boiler",
                                              .potencia = potencia});
}

}  // namespace model
