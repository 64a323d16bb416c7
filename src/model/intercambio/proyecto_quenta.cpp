// The project's share of the Quenta document: the building, the certificate head with the
// certifier's and the client's blocks, and the results of the rated building (indicators, reference
// indicators, tables, rating scales and grades), written from one table.
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/ids_gbxml.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "tarvo/cifras.hpp"

namespace model {

using core::xml::Element;

namespace {

// Where the host's results come from, for messages.
constexpr std::string_view kDatosResultados = "datosResultados";

using C = tarvo::Cifra;
using G = tarvo::Graduada;
using L = tarvo::Limite;

// One element under `Resultados`: its path, and the figure or the class letter that gives its text
// (nothing for an element that is always empty).
struct FilaResultados {
  std::string_view ruta;
  std::variant<std::monostate, tarvo::Cifra, tarvo::Graduada> texto = {};
};

// In document order; every path's parent comes before it. A scale's element named after a class
// letter holds the limit between that class and the next, so scales stop at F. Lighting is `ilu`
// among the indicators and `Ilu` among the grades.
constexpr FilaResultados kResultados[] = {
    // Current indicators.
    {"Indicadores"},
    {"Indicadores/Demanda"},
    {"Indicadores/Demanda/Cal", C::ddaBrutaCal},
    {"Indicadores/Demanda/Ref", C::ddaBrutaRef},
    {"Indicadores/Demanda/Acs", C::ddaBrutaACS},
    {"Indicadores/EnergiaFinal"},
    {"Indicadores/EnergiaFinal/Cal", C::enFinalCal},
    {"Indicadores/EnergiaFinal/Ref", C::enFinalRef},
    {"Indicadores/EnergiaFinal/Acs", C::enFinalACS},
    {"Indicadores/EnergiaFinal/ilu", C::enFinalIlum},
    {"Indicadores/EnergiaFinal/Ven", C::enFinalVentiladores},
    {"Indicadores/EnergiaFinal/Tot", C::enFinal},
    {"Indicadores/EnergiaPrimariaNoRenovable"},
    {"Indicadores/EnergiaPrimariaNoRenovable/Cal", C::enPrimNoRenCal},
    {"Indicadores/EnergiaPrimariaNoRenovable/Ref", C::enPrimNoRenRef},
    {"Indicadores/EnergiaPrimariaNoRenovable/Acs", C::enPrimNoRenACS},
    {"Indicadores/EnergiaPrimariaNoRenovable/ilu", C::enPrimNoRenIlum},
    {"Indicadores/EnergiaPrimariaNoRenovable/Ven", C::enPrimNoRenVentiladores},
    {"Indicadores/EnergiaPrimariaNoRenovable/Tot", C::enPrimNoRen},
    {"Indicadores/Emisiones"},
    {"Indicadores/Emisiones/Cal", C::emisionesCal},
    {"Indicadores/Emisiones/Ref", C::emisionesRef},
    {"Indicadores/Emisiones/Acs", C::emisionesACS},
    {"Indicadores/Emisiones/ilu", C::emisionesIlum},
    {"Indicadores/Emisiones/Ven", C::emisionesVentiladores},
    {"Indicadores/Emisiones/Tot", C::emisiones},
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
    {"Escalas/Demanda/Cal/A", tarvo::limite(G::ddaBrutaCal, L::AB)},
    {"Escalas/Demanda/Cal/B", tarvo::limite(G::ddaBrutaCal, L::BC)},
    {"Escalas/Demanda/Cal/C", tarvo::limite(G::ddaBrutaCal, L::CD)},
    {"Escalas/Demanda/Cal/D", tarvo::limite(G::ddaBrutaCal, L::DE)},
    {"Escalas/Demanda/Cal/E", tarvo::limite(G::ddaBrutaCal, L::EF)},
    {"Escalas/Demanda/Cal/F", tarvo::limite(G::ddaBrutaCal, L::FG)},
    {"Escalas/Demanda/Ref"},
    {"Escalas/Demanda/Ref/A", tarvo::limite(G::ddaBrutaRef, L::AB)},
    {"Escalas/Demanda/Ref/B", tarvo::limite(G::ddaBrutaRef, L::BC)},
    {"Escalas/Demanda/Ref/C", tarvo::limite(G::ddaBrutaRef, L::CD)},
    {"Escalas/Demanda/Ref/D", tarvo::limite(G::ddaBrutaRef, L::DE)},
    {"Escalas/Demanda/Ref/E", tarvo::limite(G::ddaBrutaRef, L::EF)},
    {"Escalas/Demanda/Ref/F", tarvo::limite(G::ddaBrutaRef, L::FG)},
    {"Escalas/EnergiaPrimariaNoRenovable"},
    {"Escalas/EnergiaPrimariaNoRenovable/Tot"},
    {"Escalas/EnergiaPrimariaNoRenovable/Tot/A", tarvo::limite(G::enPrimNoRen, L::AB)},
    {"Escalas/EnergiaPrimariaNoRenovable/Tot/B", tarvo::limite(G::enPrimNoRen, L::BC)},
    {"Escalas/EnergiaPrimariaNoRenovable/Tot/C", tarvo::limite(G::enPrimNoRen, L::CD)},
    {"Escalas/EnergiaPrimariaNoRenovable/Tot/D", tarvo::limite(G::enPrimNoRen, L::DE)},
    {"Escalas/EnergiaPrimariaNoRenovable/Tot/E", tarvo::limite(G::enPrimNoRen, L::EF)},
    {"Escalas/EnergiaPrimariaNoRenovable/Tot/F", tarvo::limite(G::enPrimNoRen, L::FG)},
    {"Escalas/Emisiones"},
    {"Escalas/Emisiones/Tot"},
    {"Escalas/Emisiones/Tot/A", tarvo::limite(G::emisiones, L::AB)},
    {"Escalas/Emisiones/Tot/B", tarvo::limite(G::emisiones, L::BC)},
    {"Escalas/Emisiones/Tot/C", tarvo::limite(G::emisiones, L::CD)},
    {"Escalas/Emisiones/Tot/D", tarvo::limite(G::emisiones, L::DE)},
    {"Escalas/Emisiones/Tot/E", tarvo::limite(G::emisiones, L::EF)},
    {"Escalas/Emisiones/Tot/F", tarvo::limite(G::emisiones, L::FG)},
    // Grades (class letters): no hot-water demand grade, no fans grade.
    {"Calificacion"},
    {"Calificacion/Demanda"},
    {"Calificacion/Demanda/Cal", G::ddaBrutaCal},
    {"Calificacion/Demanda/Ref", G::ddaBrutaRef},
    {"Calificacion/EnergiaPrimariaNoRenovable"},
    {"Calificacion/EnergiaPrimariaNoRenovable/Cal", G::enPrimNoRenCal},
    {"Calificacion/EnergiaPrimariaNoRenovable/Ref", G::enPrimNoRenRef},
    {"Calificacion/EnergiaPrimariaNoRenovable/Acs", G::enPrimNoRenACS},
    {"Calificacion/EnergiaPrimariaNoRenovable/Ilu", G::enPrimNoRenIlum},
    {"Calificacion/EnergiaPrimariaNoRenovable/Tot", G::enPrimNoRen},
    {"Calificacion/Emisiones"},
    {"Calificacion/Emisiones/Cal", G::emisionesCal},
    {"Calificacion/Emisiones/Ref", G::emisionesRef},
    {"Calificacion/Emisiones/Acs", G::emisionesACS},
    {"Calificacion/Emisiones/Ilu", G::emisionesIlum},
    {"Calificacion/Emisiones/Tot", G::emisiones},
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

// A figure's text as the host writes a real with "%s" ("100.0", "1e-05", "inf"), a letter's its own;
// empty when the results give none.
std::string texto(const tarvo::CifrasCalificacion& r, const FilaResultados& fila) {
  if (const auto* c = std::get_if<tarvo::Cifra>(&fila.texto)) return r[*c] ? core::num::textoHost(*r[*c]) : "";
  if (const auto* g = std::get_if<tarvo::Graduada>(&fila.texto))
    return r.nota(*g) ? std::string(tarvo::texto(*r.nota(*g))) : "";
  return "";
}

void escribirResultados(const tarvo::CifrasCalificacion& resultados, Element& elemento) {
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
    if (std::string t = texto(resultados, fila); !t.empty()) hijo.setText(std::move(t));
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
  if (!registro.isNull()) escribirResultados(tarvo::leeCifras(registro, "del proyecto"), resultados);

  elementoPadre.append(std::move(building));
  elementoPadre.append("SRI");
  elementoPadre.append(std::move(epc));
}

}  // namespace model
