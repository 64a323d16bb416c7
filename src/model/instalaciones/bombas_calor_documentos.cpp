// Writing heat pumps into the Quenta and gbXML exchange documents.
#include "model/instalaciones/bombas_calor_documentos.hpp"

#include "core/errors.hpp"
#include "model/instalaciones/depositos_documentos.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/generadores_documentos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"

namespace model {
namespace {

using core::xml::Element;

std::string texto(const Value& v) { return core::hostText(v); }

using documentos::hijoConUnidad;
using documentos::noNegativo;
using documentos::positivo;

// Efficiencies are in per cent, their unit in attribute "units".
Element& enPorcentaje(Element& padre, const char* tag) { return padre.append(tag, {{"units", "Percent"}}); }

// The documents give the age as the period the heat pump was made in.
std::string periodo(const Value& antiguedad) {
  const std::optional<Antiguedad> edad = choiceDe<Antiguedad>(antiguedad);
  if (edad == Antiguedad::MasDe10) return "Anterior a 1994";
  if (edad == Antiguedad::Entre5y10) return "Entre 1994 y 2013";
  return "Posterior a 2013";
}

// The combustion elements a heat pump writes empty, as the boilers' readers know them.
void bloqueCombustionVacio(Element& e) {
  e.append("CombustionLoadFactor");
  enPorcentaje(e, "CombustionEfficiency");
  hijoConUnidad(e, "BoilerInsulationLevel", "SquareM");
}

}  // namespace

std::string idBombaEstimada(const EquipoGeneracion& bomba) { return "HydronicLoopEquiment_" + std::to_string(bomba.id()); }

void exportarBombaEstimadaAXML(const EquipoGeneracion& bomba, Element& elementoPadre, const std::string& id) {
  // Built whole first, appended once complete: a failure leaves the document as it was.
  Element e = generadores_documentos::elementoQuenta(bomba, id);
  const std::pair<const char*, const EquipoGeneracion::H::Real*> superficies[] = {
      {"HeatingCoverage", &EquipoGeneracion::supCal},
      {"CoolingCoverage", &EquipoGeneracion::supRef},
      {"DHWCoverage", &EquipoGeneracion::supACS}};
  for (const auto& [tag, campo] : superficies) {
    Element& c = hijoConUnidad(e, tag, "SquareM");
    if (positivo(bomba.value(*campo))) c.setText(texto(bomba.value(*campo)));
  }
  Element& tipo = e.append("GeneratorType");
  if (!bomba.value(EquipoGeneracion::tipo).isNull()) tipo.setText(texto(bomba.value(EquipoGeneracion::tipo)));
  const Value antiguedad = bomba.value(EquipoGeneracion::antiguedad);
  const bool conEdad = !antiguedad.isNull() && antiguedad != Value("");
  // This writer is the estimated mode's: a covered service alone decides.
  const std::pair<const char*, const EquipoGeneracion::H::Bool*> edades[] = {
      {"refrigerationMachineAntiquity", &EquipoGeneracion::servicioRef},
      {"AgeOfHeatPump", &EquipoGeneracion::servicioCal}};
  for (const auto& [tag, servicio] : edades) {
    if (!bomba.getOr(*servicio, false)) continue;
    Element& c = e.append(tag);
    if (conEdad) c.setText(periodo(antiguedad));
  }
  if (const Value t = bomba.value(EquipoGeneracion::tipoBombaDeCalor); !t.isNull())
    e.append("HeatPumpType").setText(texto(t));
  if (const Value v = bomba.value(EquipoGeneracion::existenVariosGeneradores); !v.isNull())
    e.append("MultipleGeneratorsExistElement").setText(v == Value(true) ? "True" : "False");
  const std::pair<const char*, const EquipoGeneracion::H::Real*> fracciones[] = {
      {"FractionPowerSupplied", &EquipoGeneracion::fraccionPotenciaAportada},
      {"FractionPowerInput", &EquipoGeneracion::fraccionPotenciaEntra}};
  for (const auto& [tag, campo] : fracciones)
    if (const Value v = bomba.value(*campo); noNegativo(v)) e.append(tag).setText(texto(v));
  const std::pair<const char*, const EquipoGeneracion::H::Real*> nominales[] = {
      {"NominalEfficiencyCal", &EquipoGeneracion::rendNominalCal},
      {"NominalEfficiencyRef", &EquipoGeneracion::rendNominalRef},
      {"NominalEfficiencyACS", &EquipoGeneracion::rendNominalACS}};
  for (const auto& [tag, campo] : nominales)
    if (const Value v = bomba.value(*campo); noNegativo(v)) enPorcentaje(e, tag).setText(texto(v));
  bloqueCombustionVacio(e);
  escribirBloqueDeposito(e, bomba);
  elementoPadre.append(std::move(e));
}

void exportarBombaAXML(const EquipoGeneracion& bomba, Element& elementoPadre, const std::string& id) {
  Element e = generadores_documentos::elementoQuenta(bomba, id);
  const std::string supACS = texto(bomba.value(EquipoGeneracion::supACS));
  hijoConUnidad(e, "HeatingCoverage", "SquareM").setText(texto(bomba.value(EquipoGeneracion::supCal)));
  hijoConUnidad(e, "DHWCoverage", "SquareM").setText(supACS);
  e.append("GeneratorType").setText(texto(bomba.value(EquipoGeneracion::tipo)));
  // The heating COP; without one, the hot-water COP of a heat pump that consumes for hot water.
  Element& cop = e.append("CombustionLoadFactor");
  const Value copCal = bomba.get(EquipoGeneracion::copCal);
  if (copCal.isNumber() && copCal.asReal() != 0.0) {
    cop.setText(texto(copCal));
  } else if (bomba.consumo(Servicio::ACS) != 0.0) {
    cop.setText(texto(bomba.get(EquipoGeneracion::copACS)));
  }
  // The two places the host's reader takes the hot-water area from.
  enPorcentaje(e, "CombustionEfficiency").setText(supACS);
  hijoConUnidad(e, "BoilerInsulationLevel", "SquareM").setText(supACS);
  escribirBloqueDeposito(e, bomba);
  elementoPadre.append(std::move(e));
}

void exportarBombaEstimadaAGbXML(const EquipoGeneracion& bomba, Element& elementoPadre, const std::string& idLazo,
                                 const std::string& idEquipo) {
  const std::optional<CodigoServicio> codigo = bomba.codigoServicio();
  // gbXML 6.01 has no cooling heat pump among its equipment: a chiller is its nearest word.
  const std::string_view equipo = codigo == CodigoServicio::ACS           ? "HotWaterHeater"
                                  : codigo == CodigoServicio::Calefaccion ? "Boiler"
                                                                          : "Chiller";
  // The estimated heat pump declares no power.
  generadores_documentos::exportarLazoAGbXML(bomba, elementoPadre,
                                             {.idLazo = idLazo,
                                              .idEquipo = idEquipo,
                                              .loopType = generadores_documentos::tipoLazo(codigo),
                                              .equipmentType = equipo});
}

}  // namespace model
