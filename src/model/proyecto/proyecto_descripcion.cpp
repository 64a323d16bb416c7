// The description of a project for a server or a client, and the roots of its two exchange
// documents.
#include <date/tz.h>

#include <ctime>

#include "core/encoding.hpp"
#include "core/json.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/cifras.hpp"

namespace model {
namespace {

std::string zonaHorariaLocal() { return date::current_zone()->name(); }

// "2025-3-5 9:4:7": UTC, without leading zeros.
std::string sello(std::chrono::system_clock::time_point t) {
  std::time_t s = std::chrono::system_clock::to_time_t(t);
  std::tm u{};
  gmtime_r(&s, &u);
  return std::to_string(u.tm_year + 1900) + "-" + std::to_string(u.tm_mon + 1) + "-" + std::to_string(u.tm_mday) + " " +
         std::to_string(u.tm_hour) + ":" + std::to_string(u.tm_min) + ":" + std::to_string(u.tm_sec);
}

void fusionar(Value& destino, const Value& origen) {
  for (const auto& [clave, valor] : origen.dict()) destino.dict().set(clave, valor);
}

}  // namespace

FuentesTiempo& fuentesTiempoDescripcion() {
  static FuentesTiempo fuentes{[] { return std::chrono::system_clock::now(); }, zonaHorariaLocal};
  return fuentes;
}

Value Proyecto::getDiccParaJson(const Value& versionComplemento, bool guardarInfoCasoBase, bool guardarInfoEnvolvente,
                                bool guardarInfoInstalaciones, bool guardarResultados) const {
  Value dicc = getDiccParaJson_datosGenerales(versionComplemento, guardarInfoCasoBase);
  fusionar(dicc, satelite(Proyecto::datosCertificador).getDiccParaJson());
  if (guardarInfoCasoBase)
    fusionar(dicc, getDiccParaJson_datosCasoBase(guardarInfoEnvolvente, guardarInfoInstalaciones, guardarResultados));
  else
    dicc.dict().set("conjuntos",
                    getDiccParaJson_conjuntos(guardarInfoEnvolvente, guardarInfoInstalaciones, guardarResultados));
  return dicc;
}

Value Proyecto::getDiccParaJson_datosGenerales(const Value& versionComplemento, bool guardarInfoCasoBase) const {
  const FuentesTiempo& fuentes = fuentesTiempoDescripcion();
  std::string zona;
  try {
    zona = fuentes.zonaHoraria();
  } catch (...) {
    zona = "Europe/Paris";
  }
  std::string modificado = sello(fuentes.ahora());
  const DatosAdministrativos& admin = satelite(Proyecto::datosAdministrativos);
  const DatosGenerales& generales = satelite(Proyecto::datosGenerales);
  Value dicc = Value::makeDict();
  core::Dict& d = dicc.dict();
  d.set("versionComplemento", versionComplemento);
  d.set("zonaHoraria", zona);
  d.set("modificado", modificado);
  // The keys of the description, as its readers know them.
  d.set("idReporte", value(Proyecto::idReporte));
  d.set("nombreEdificio", admin.value(DatosAdministrativos::nombre));
  d.set("nuevoORehabilitacion", guardarInfoCasoBase ? "Nuevo" : "Rehabilitación");
  d.set("usoEdificio", value(Proyecto::programa));
  d.set("tipoEdificio", value(Proyecto::tipoEdificio));
  d.set("perfilUso", value(Proyecto::perfilDeUso));
  d.set("direccion", admin.value(DatosAdministrativos::direccion));
  d.set("provincia", value(Proyecto::provincia));
  d.set("localidad", value(Proyecto::localidad));
  d.set("codigoPostal", admin.value(DatosAdministrativos::codigoPostal));
  d.set("anyoConstruccion", generales.value(DatosGenerales::anyoConstruccion));
  d.set("superficie", value(Proyecto::superficie));
  d.set("numeroPlantas", value(Proyecto::numeroPlantas));
  d.set("normativaVigente", normativaVigente());
  d.set("referenciaCatastral", admin.value(DatosAdministrativos::listadoReferenciasCatastrales));
  return orm::encoded_dict(dicc);
}

Value Proyecto::getDiccParaJson_datosCasoBase(bool guardarInfoEnvolvente, bool guardarInfoInstalaciones,
                                              bool guardarResultados) const {
  Value dicc = Value::makeDict({{"esCasoBase", true}});
  if (guardarInfoEnvolvente) dicc.dict().set("cerramientos", getDiccParaJson_datosEnvolvente());
  if (guardarInfoInstalaciones) dicc.dict().set("instalaciones", getDiccParaJson_datosInstalaciones());
  if (guardarResultados) fusionar(dicc, getDiccParaJson_datosResultados());
  return dicc;
}

Value Proyecto::getDiccParaJson_conjuntos(bool guardarInfoEnvolvente, bool guardarInfoInstalaciones,
                                          bool guardarResultados) const {
  Value lista = Value::makeList();
  for (const ConjuntoMedidaMejora* conjunto : related(Proyecto::conjuntos)) {
    Value dicc = Value::makeDict({{"nombre", conjunto->value(ConjuntoMedidaMejora::nombre)}, {"esCasoBase", false}});
    if (guardarInfoEnvolvente) dicc.dict().set("cerramientos", conjunto->getDiccParaJson_datosEnvolvente());
    if (guardarInfoInstalaciones) dicc.dict().set("instalaciones", conjunto->getDiccParaJson_datosInstalaciones());
    if (guardarResultados) fusionar(dicc, conjunto->getDiccParaJson_datosResultados());
    lista.list().push_back(dicc);
  }
  return lista;
}

Value Proyecto::getDiccParaJson_datosResultados() const {
  using tarvo::Cifra;
  const tarvo::CifrasCalificacion r = tarvo::leeCifras(resultados(), "del proyecto");
  return Value::makeDict({{tarvo::nombre(Cifra::emisiones), tarvo::valorHost(r[Cifra::emisiones])},
                          {"letraEmisiones", tarvo::valorHost(r.nota(tarvo::Graduada::emisiones))},
                          {tarvo::nombre(Cifra::enPrimNoRen), tarvo::valorHost(r[Cifra::enPrimNoRen])},
                          {"letraEnPrimNoRen", tarvo::valorHost(r.nota(tarvo::Graduada::enPrimNoRen))},
                          {tarvo::nombre(Cifra::demanda), tarvo::valorHost(r[Cifra::demanda])},
                          {tarvo::nombre(Cifra::enFinal), tarvo::valorHost(r[Cifra::enFinal])}});
}

namespace {

// Host byte texts that are not UTF-8 are in the host's code page.
Value textosLegibles(const Value& v) {
  if (v.isBytes()) return core::isValidUtf8(v.bytesData()) ? v : Value(core::decodeCp1252(v.bytesData()));
  if (v.isList() || v.isTuple()) {
    core::List out;
    for (const Value& e : v.items()) out.push_back(textosLegibles(e));
    return Value::makeList(std::move(out));
  }
  if (v.isDict()) {
    Value out = Value::makeDict();
    for (const auto& [k, e] : v.dict()) out.dict().set(textosLegibles(k), textosLegibles(e));
    return out;
  }
  return v;
}

}  // namespace

std::string textoDescripcionJson(const Proyecto& proyecto, const Value& versionComplemento, bool guardarInfoCasoBase,
                                 bool guardarInfoEnvolvente, bool guardarInfoInstalaciones, bool guardarResultados) {
  Value dicc = proyecto.getDiccParaJson(versionComplemento, guardarInfoCasoBase, guardarInfoEnvolvente,
                                        guardarInfoInstalaciones, guardarResultados);
  return core::dumpJson(textosLegibles(dicc));
}

// --- exchange-document roots ---

namespace {

std::vector<core::xml::Element::Attribute> atributosComunes(std::string_view espacio) {
  return {{"xmlns", std::string(espacio)},
          {"xmlns:xhtml", std::string(kNamespaceXhtml)},
          {"xmlns:xsi", std::string(kNamespaceXsi)},
          {"xmlns:xsd", std::string(kNamespaceXsd)},
          {"xsi:schemaLocation", std::string(kUbicacionEsquemaGbXML)},
          {"temperatureUnit", "C"},
          {"lengthUnit", "Meters"},
          {"areaUnit", "SquareMeters"},
          {"volumeUnit", "CubicMeters"},
          {"useSIUnitsForResults", "true"},
          {"version", "6.01"}};
}

}  // namespace

core::xml::Element Proyecto::getRootGbXML() const {
  auto atributos = atributosComunes(kNamespaceGbXML);
  atributos.emplace_back("SurfaceReferenceLocation", "Centerline");
  atributos.emplace_back("xmlns:other", "other");
  return core::xml::Element("gbXML", std::move(atributos));
}

core::xml::Element Proyecto::getRootXML() const {
  return core::xml::Element("Quentaxml", atributosComunes(kNamespaceQuenta));
}

}  // namespace model
