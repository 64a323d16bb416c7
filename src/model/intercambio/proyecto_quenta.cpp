// The project's share of the Quenta document: the building, the certificate head with the
// certifier's and the client's blocks, and the results of the rated building (indicators, reference
// indicators, tables, rating scales and grades), written from one table.
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/ids_gbxml.hpp"
#include "model/proyecto/tarvo.hpp"
#include "tarvo/host.hpp"

namespace model {

using core::xml::Element;

namespace {

// Where the host's results come from, for messages.
constexpr std::string_view kDatosResultados = "datosResultados";

// One element under `Resultados`: its path, and the results figure that gives its text (none for
// an element that is always empty).
struct FilaResultados {
  std::string_view ruta;
  std::string_view figura = {};
};

// In document order; every path's parent comes before it. A scale's element named after a class
// letter holds the limit between that class and the next, so scales stop at F. Lighting is `ilu`
// among the indicators and `Ilu` among the grades.
constexpr FilaResultados kResultados[] = {
    // Current indicators.
    {"Indicadores"},
    {"Indicadores/Demanda"},
    {"Indicadores/Demanda/Cal", "ddaBrutaCal"},
    {"Indicadores/Demanda/Ref", "ddaBrutaRef"},
    {"Indicadores/Demanda/Acs", "ddaBrutaACS"},
    {"Indicadores/EnergiaFinal"},
    {"Indicadores/EnergiaFinal/Cal", "enFinalCal"},
    {"Indicadores/EnergiaFinal/Ref", "enFinalRef"},
    {"Indicadores/EnergiaFinal/Acs", "enFinalACS"},
    {"Indicadores/EnergiaFinal/ilu", "enFinalIlum"},
    {"Indicadores/EnergiaFinal/Ven", "enFinalVentiladores"},
    {"Indicadores/EnergiaFinal/Tot", "enFinal"},
    {"Indicadores/EnergiaPrimariaNoRenovable"},
    {"Indicadores/EnergiaPrimariaNoRenovable/Cal", "enPrimNoRenCal"},
    {"Indicadores/EnergiaPrimariaNoRenovable/Ref", "enPrimNoRenRef"},
    {"Indicadores/EnergiaPrimariaNoRenovable/Acs", "enPrimNoRenACS"},
    {"Indicadores/EnergiaPrimariaNoRenovable/ilu", "enPrimNoRenIlum"},
    {"Indicadores/EnergiaPrimariaNoRenovable/Ven", "enPrimNoRenVentiladores"},
    {"Indicadores/EnergiaPrimariaNoRenovable/Tot", "enPrimNoRen"},
    {"Indicadores/Emisiones"},
    {"Indicadores/Emisiones/Cal", "emisionesCal"},
    {"Indicadores/Emisiones/Ref", "emisionesRef"},
    {"Indicadores/Emisiones/Acs", "emisionesACS"},
    {"Indicadores/Emisiones/ilu", "emisionesIlum"},
    {"Indicadores/Emisiones/Ven", "emisionesVentiladores"},
    {"Indicadores/Emisiones/Tot", "emisiones"},
    // One carrier, always empty, whatever the building burns.
    {"Indicadores/EnergiaFinalVectores"},
    {"Indicadores/EnergiaFinalVectores/Vector"},
    {"Indicadores/EnergiaFinalVectores/Vector/Nombre"},
    {"Indicadores/EnergiaFinalVectores/Vector/Consumo"},
    {"Indicadores/EnergiaFinalVectores/Vector/Consumo/Cal"},
    {"Indicadores/EnergiaFinalVectores/Vector/Consumo/Ref"},
    {"Indicadores/EnergiaFinalVectores/Vector/Consumo/Acs"},
    {"Indicadores/EnergiaFinalVectores/Vector/Consumo/ilu"},
    {"Indicadores/EnergiaFinalVectores/Vector/Consumo/Ven"},
    {"Indicadores/EnergiaFinalVectores/Vector/Consumo/Tot"},
    // Reference indicators, always empty.
    {"IndicadoresReferencia"},
    {"IndicadoresReferencia/Demanda"},
    {"IndicadoresReferencia/Demanda/Cal"},
    {"IndicadoresReferencia/Demanda/Ref"},
    {"IndicadoresReferencia/Demanda/Acs"},
    {"IndicadoresReferencia/EnergiaFinal"},
    {"IndicadoresReferencia/EnergiaFinal/Cal"},
    {"IndicadoresReferencia/EnergiaFinal/Ref"},
    {"IndicadoresReferencia/EnergiaFinal/Acs"},
    {"IndicadoresReferencia/EnergiaFinal/ilu"},
    {"IndicadoresReferencia/EnergiaFinal/Ven"},
    {"IndicadoresReferencia/EnergiaFinal/Tot"},
    {"IndicadoresReferencia/EnergiaPrimariaNoRenovable"},
    {"IndicadoresReferencia/EnergiaPrimariaNoRenovable/Cal"},
    {"IndicadoresReferencia/EnergiaPrimariaNoRenovable/Ref"},
    {"IndicadoresReferencia/EnergiaPrimariaNoRenovable/Acs"},
    {"IndicadoresReferencia/EnergiaPrimariaNoRenovable/ilu"},
    {"IndicadoresReferencia/EnergiaPrimariaNoRenovable/Ven"},
    {"IndicadoresReferencia/EnergiaPrimariaNoRenovable/Tot"},
    {"IndicadoresReferencia/Emisiones"},
    {"IndicadoresReferencia/Emisiones/Cal"},
    {"IndicadoresReferencia/Emisiones/Ref"},
    {"IndicadoresReferencia/Emisiones/Acs"},
    {"IndicadoresReferencia/Emisiones/ilu"},
    {"IndicadoresReferencia/Emisiones/Ven"},
    {"IndicadoresReferencia/Emisiones/Tot"},
    // Renewable systems and the emissions breakdown: one empty system of each kind.
    {"Tablas"},
    {"Tablas/EnergiasRenovables"},
    {"Tablas/EnergiasRenovables/Termica"},
    {"Tablas/EnergiasRenovables/Termica/Sistema"},
    {"Tablas/EnergiasRenovables/Termica/Sistema/Id"},
    {"Tablas/EnergiasRenovables/Termica/Sistema/Nombre"},
    {"Tablas/EnergiasRenovables/Termica/Sistema/Tipo"},
    {"Tablas/EnergiasRenovables/Termica/Sistema/PotenciaInstalada"},
    {"Tablas/EnergiasRenovables/Termica/Sistema/EnergiaGenerada"},
    {"Tablas/EnergiasRenovables/Termica/Sistema/CoberturaConsumoFinalCal"},
    {"Tablas/EnergiasRenovables/Termica/Sistema/CoberturaConsumoFinalAcs"},
    {"Tablas/EnergiasRenovables/Termica/Sistema/CoberturaDemandaAcs"},
    {"Tablas/EnergiasRenovables/Electrica"},
    {"Tablas/EnergiasRenovables/Electrica/Sistema"},
    {"Tablas/EnergiasRenovables/Electrica/Sistema/Id"},
    {"Tablas/EnergiasRenovables/Electrica/Sistema/Nombre"},
    {"Tablas/EnergiasRenovables/Electrica/Sistema/Tipo"},
    {"Tablas/EnergiasRenovables/Electrica/Sistema/PotenciaInstalada"},
    {"Tablas/EnergiasRenovables/Electrica/Sistema/EnergiaGenerada"},
    {"Tablas/EnergiasRenovables/Electrica/Sistema/CoberturaConsumoFinalCal"},
    {"Tablas/EnergiasRenovables/Electrica/Sistema/CoberturaConsumoFinalAcs"},
    {"Tablas/EnergiasRenovables/Electrica/Sistema/CoberturaDemandaAcs"},
    {"Tablas/DesgloseEmisiones"},
    {"Tablas/DesgloseEmisiones/ConsumoElectrico"},
    {"Tablas/DesgloseEmisiones/ConsumoOtros"},
    {"Tablas/DesgloseEmisiones/TotalConsumoElectrico"},
    {"Tablas/DesgloseEmisiones/TotalConsumoOtros"},
    // Rating scales: heating and cooling demand, total primary energy and total emissions.
    {"Escalas"},
    {"Escalas/Demanda"},
    {"Escalas/Demanda/Cal"},
    {"Escalas/Demanda/Cal/A", "ddaBrutaCal_limiteAB"},
    {"Escalas/Demanda/Cal/B", "ddaBrutaCal_limiteBC"},
    {"Escalas/Demanda/Cal/C", "ddaBrutaCal_limiteCD"},
    {"Escalas/Demanda/Cal/D", "ddaBrutaCal_limiteDE"},
    {"Escalas/Demanda/Cal/E", "ddaBrutaCal_limiteEF"},
    {"Escalas/Demanda/Cal/F", "ddaBrutaCal_limiteFG"},
    {"Escalas/Demanda/Ref"},
    {"Escalas/Demanda/Ref/A", "ddaBrutaRef_limiteAB"},
    {"Escalas/Demanda/Ref/B", "ddaBrutaRef_limiteBC"},
    {"Escalas/Demanda/Ref/C", "ddaBrutaRef_limiteCD"},
    {"Escalas/Demanda/Ref/D", "ddaBrutaRef_limiteDE"},
    {"Escalas/Demanda/Ref/E", "ddaBrutaRef_limiteEF"},
    {"Escalas/Demanda/Ref/F", "ddaBrutaRef_limiteFG"},
    {"Escalas/EnergiaPrimariaNoRenovable"},
    {"Escalas/EnergiaPrimariaNoRenovable/Tot"},
    {"Escalas/EnergiaPrimariaNoRenovable/Tot/A", "enPrimNoRen_limiteAB"},
    {"Escalas/EnergiaPrimariaNoRenovable/Tot/B", "enPrimNoRen_limiteBC"},
    {"Escalas/EnergiaPrimariaNoRenovable/Tot/C", "enPrimNoRen_limiteCD"},
    {"Escalas/EnergiaPrimariaNoRenovable/Tot/D", "enPrimNoRen_limiteDE"},
    {"Escalas/EnergiaPrimariaNoRenovable/Tot/E", "enPrimNoRen_limiteEF"},
    {"Escalas/EnergiaPrimariaNoRenovable/Tot/F", "enPrimNoRen_limiteFG"},
    {"Escalas/Emisiones"},
    {"Escalas/Emisiones/Tot"},
    {"Escalas/Emisiones/Tot/A", "emisiones_limiteAB"},
    {"Escalas/Emisiones/Tot/B", "emisiones_limiteBC"},
    {"Escalas/Emisiones/Tot/C", "emisiones_limiteCD"},
    {"Escalas/Emisiones/Tot/D", "emisiones_limiteDE"},
    {"Escalas/Emisiones/Tot/E", "emisiones_limiteEF"},
    {"Escalas/Emisiones/Tot/F", "emisiones_limiteFG"},
    // Grades (class letters): no hot-water demand grade, no fans grade.
    {"Calificacion"},
    {"Calificacion/Demanda"},
    {"Calificacion/Demanda/Cal", "ddaBrutaCal_nota"},
    {"Calificacion/Demanda/Ref", "ddaBrutaRef_nota"},
    {"Calificacion/EnergiaPrimariaNoRenovable"},
    {"Calificacion/EnergiaPrimariaNoRenovable/Cal", "enPrimNoRenCal_nota"},
    {"Calificacion/EnergiaPrimariaNoRenovable/Ref", "enPrimNoRenRef_nota"},
    {"Calificacion/EnergiaPrimariaNoRenovable/Acs", "enPrimNoRenACS_nota"},
    {"Calificacion/EnergiaPrimariaNoRenovable/Ilu", "enPrimNoRenIlum_nota"},
    {"Calificacion/EnergiaPrimariaNoRenovable/Tot", "enPrimNoRen_nota"},
    {"Calificacion/Emisiones"},
    {"Calificacion/Emisiones/Cal", "emisionesCal_nota"},
    {"Calificacion/Emisiones/Ref", "emisionesRef_nota"},
    {"Calificacion/Emisiones/Acs", "emisionesACS_nota"},
    {"Calificacion/Emisiones/Ilu", "emisionesIlum_nota"},
    {"Calificacion/Emisiones/Tot", "emisiones_nota"},
};

// The results of the rated building; null while the project has none: not rated yet, or its rating
// object holds no results. A rating object that is no host object is a FileError.
Value registroResultados(const Proyecto& proyecto) {
  const Tarvo* tarvo = proyecto.parent(Proyecto::registroTarvo);
  if (!tarvo) return Value();
  const Value edificio = tarvo->value(Tarvo::datosEdificio);
  if (edificio.isNull()) return Value();
  if (edificio.isObject() && !edificio.object().has(kDatosResultados)) return Value();
  return miembroHost(edificio, kDatosResultados, Tarvo::datosEdificio.name());
}

// A figure of the results; nullopt when they do not offer it. What the host's reading of it throws
// reaches the caller.
std::optional<Value> figura(const Value& resultados, std::string_view nombre) {
  if (!resultados.isObject())
    throw core::FileError("Los resultados de Tarvo no son un objeto de resultados: " + core::toRepr(resultados),
                          std::string(kDatosResultados));
  const core::HostObject& objeto = resultados.object();
  if (const auto* r = dynamic_cast<const tarvo::ResultadosCalificacion*>(&objeto)) return r->figura(nombre);
  if (!objeto.has(nombre)) return std::nullopt;
  return objeto.get(nombre);
}

// A figure's text as the host writes it with "%s": a real with 12 significant digits ("100.0",
// "1e-05", "inf"), an integer in decimal, a flag True or False, a text as it stands (a host byte
// text decoded). Anything else is no figure: a FileError naming it.
std::string textoFigura(const Value& v, std::string_view nombre) {
  if (v.isReal()) return core::num::textoHost(v.asReal());
  if (v.isBool()) return v.asBool() ? "True" : "False";
  if (v.isInt()) return core::num::pyStr(v.asInt());
  if (v.isText() || v.isBytes()) return core::hostText(v);
  throw core::FileError("El resultado «" + std::string(nombre) + "» de Tarvo no es un número ni un texto: " +
                            core::toRepr(v),
                        std::string(kDatosResultados));
}

void escribirResultados(const Value& resultados, Element& elemento) {
  std::unordered_map<std::string_view, Element*> porRuta;
  for (const FilaResultados& fila : kResultados) {
    const std::size_t barra = fila.ruta.rfind('/');
    Element* padre = &elemento;
    if (barra != std::string_view::npos) {
      const auto it = porRuta.find(fila.ruta.substr(0, barra));
      if (it == porRuta.end())
        throw core::InternalError("Proyecto::exportarAXML: «" + std::string(fila.ruta) + "» antes que su padre");
      padre = it->second;
    }
    const std::string_view tag = barra == std::string_view::npos ? fila.ruta : fila.ruta.substr(barra + 1);
    Element& hijo = padre->append(std::string(tag));
    porRuta.emplace(fila.ruta, &hijo);
    if (fila.figura.empty()) continue;
    const std::optional<Value> v = figura(resultados, fila.figura);
    if (v && !v->isNull()) hijo.setText(textoFigura(*v, fila.figura));
  }
}

}  // namespace

void Proyecto::exportarAXML(Element& elementoPadre) const { exportarAXML(elementoPadre, std::filesystem::path()); }

void Proyecto::exportarAXML(Element& elementoPadre, const std::filesystem::path& carpetaImagenes) const {
  // Built apart and appended only once whole, so that a failure leaves the caller's tree as it was.
  Element building("Building", {{"id", gbxml::idEdificio(id())}});
  // No folder given: the general data's own, beside the project's file.
  const DatosGenerales& generales = satelite(Proyecto::datosGenerales);
  if (carpetaImagenes.empty())
    generales.exportarAXML(building);
  else
    generales.exportarAXML(building, carpetaImagenes);
  Element epc("EPC");
  const Value programaGuardado = value(Proyecto::programa);
  epc.append("ProgramType").setText(programaGuardado.isNull() ? std::string() : core::hostText(programaGuardado));
  satelite(Proyecto::datosCertificador).exportarAXML(epc);
  satelite(Proyecto::datosCliente).exportarAXML(epc);
  Element& resultados = epc.append("Resultados");
  const Value registro = registroResultados(*this);
  if (!registro.isNull()) escribirResultados(registro, resultados);

  elementoPadre.append(std::move(building));
  elementoPadre.append("SRI");
  elementoPadre.append(std::move(epc));
}

}  // namespace model
