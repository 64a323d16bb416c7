// Schemas of the large tertiary equipment, and the declaration of the whole family with lighting,
// primary air and the energy contributions.
#include "model/equipos_terciario.hpp"

#include "model/contribuciones.hpp"
#include "model/declarations.hpp"
#include "model/iluminacion.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

using orm::BooleanField;
using orm::ChoiceField;
using orm::FloatField;

using EEGT = EquipoElectricoGranTerciario;

ChoiceField requiredChoice(const char* label, Value choices) {
  return ChoiceField{.verbose_name = label, .choices = std::move(choices), .required = true};
}

// The type an estimated kind-and-mode class stands for: its only admissible choice.
void tipoUnico(orm::ClassBuilder& b, const char* tipo, const char* label) {
  b.field(EquipoElectricoGranTerciarioCampos::tipo, requiredChoice(label, Value::makeList({tipo})));
}

}  // namespace

void EquipoElectricoGranTerciario::schema(orm::ClassBuilder& b) {
  b.bases<Instalacion>().registry();
  // No choices at this level: only the kinds have types and services to offer.
  b.field(EquipoElectricoGranTerciarioCampos::tipo, requiredChoice("Tipo", Value::makeList()));
  b.field(EquipoElectricoGranTerciarioCampos::servicio, requiredChoice("Servicio cubierto", Value::makeList()));
}

void EquipoElectricoGranTerciarioConocido::schema(orm::ClassBuilder& b) {
  b.bases<EEGT>().registry();
  // kWh per year.
  b.field(EquipoElectricoGranTerciarioConocidoCampos::consumo,
          FloatField{.verbose_name = "Consumo [kWh]", .min = 0.0, .required = true});
}

void EquipoElectricoGranTerciarioEstimado::schema(orm::ClassBuilder& b) {
  b.bases<EEGT>().registry();
  // Power in kW; hours per year, at most the 8760 of a year; the fraction is a part of one.
  b.field(EquipoElectricoGranTerciarioEstimadoCampos::potencia,
          FloatField{.verbose_name = "Potencia (kW)", .min = 0.0, .required = true});
  b.field(EquipoElectricoGranTerciarioEstimadoCampos::numeroHorasHayDemanda,
          FloatField{
              .verbose_name = "Número de horas en las que hay demanda", .min = 0.0, .max = 8760.0, .required = true});
  b.field(EquipoElectricoGranTerciarioEstimadoCampos::funcionaCuandoNoHayDemanda,
          BooleanField{.val = false, .verbose_name = "¿Funciona cuando no hay demanda?", .required = true});
  b.field(EquipoElectricoGranTerciarioEstimadoCampos::numeroHorasTemporada,
          FloatField{.verbose_name = "Duración de la temporada (horas)", .min = 0.0, .max = 8760.0, .required = false});
  b.field(EquipoElectricoGranTerciarioEstimadoCampos::fraccionPotenciaNoHayDemanda,
          FloatField{
              .verbose_name = "Fracción de potencia cuando no hay demanda", .min = 0.0, .max = 1.0, .required = false});
}

void EquipoElectricoGranTerciarioEstimadoPorEscalones::schema(orm::ClassBuilder& b) {
  b.bases<EquipoElectricoGranTerciarioEstimado>().registry();
  // The fraction of the power drawn at 10 %, 20 %, ... 100 % of the load.
  for (std::size_t k = 0; k < fraccionesPotenciaEscalon.size(); ++k) {
    const std::string pct = std::to_string(10 * (k + 1));
    b.field(*fraccionesPotenciaEscalon[k],
            FloatField{.verbose_name = "Fracción de potencia del escalón al " + pct + "%",
                       .min = 0.0,
                       .max = 1.0,
                       .required = true});
  }
}

void EquipoElectricoGranTerciarioEstimadoPorCurva::schema(orm::ClassBuilder& b) {
  b.bases<EquipoElectricoGranTerciarioEstimado>().registry();
  // Coefficients of the part-load curve: any real number.
  for (std::size_t k = 0; k < coeficientesCurva.size(); ++k)
    b.field(*coeficientesCurva[k],
            FloatField{.verbose_name = "Coeficiente curva " + std::to_string(k + 1), .required = true});
}

void Ventilador::schema(orm::ClassBuilder& b) {
  b.bases<EEGT>().registry();
  const tarvo::Listados& host = tarvo::host().listados();
  b.field(EquipoElectricoGranTerciarioCampos::tipo,
          requiredChoice("Tipo", firstItems(host.listadoOpcionesVentiladores)));
  b.field(EquipoElectricoGranTerciarioCampos::servicio,
          requiredChoice("Servicio cubierto", firstItems(host.listadoOpcionesServicioVentiladores)));
}

void VentiladorConocido::schema(orm::ClassBuilder& b) {
  b.bases<Ventilador, EquipoElectricoGranTerciarioConocido>().registry();
}

void VentiladorEstimado::schema(orm::ClassBuilder& b) {
  b.bases<Ventilador, EquipoElectricoGranTerciarioEstimado>().registry();
  tipoUnico(b, "Ventilador de caudal constante", "Tipo de ventilador");
}

void VentiladorEstimadoPorEscalones::schema(orm::ClassBuilder& b) {
  b.bases<VentiladorEstimado, EquipoElectricoGranTerciarioEstimadoPorEscalones>().registry();
  tipoUnico(b, "Ventilador de varias velocidades", "Tipo de ventilador");
}

void VentiladorEstimadoPorCurva::schema(orm::ClassBuilder& b) {
  b.bases<VentiladorEstimado, EquipoElectricoGranTerciarioEstimadoPorCurva>().registry();
  tipoUnico(b, "Ventilador de varias velocidades", "Tipo de ventilador");
}

void Bomba::schema(orm::ClassBuilder& b) {
  b.bases<EEGT>().registry();
  const tarvo::Listados& host = tarvo::host().listados();
  b.field(EquipoElectricoGranTerciarioCampos::tipo, requiredChoice("Tipo", firstItems(host.listadoOpcionesBombas)));
  b.field(EquipoElectricoGranTerciarioCampos::servicio,
          requiredChoice("Servicio cubierto", firstItems(host.listadoOpcionesServicioBombas)));
}

void BombaConocida::schema(orm::ClassBuilder& b) { b.bases<Bomba, EquipoElectricoGranTerciarioConocido>().registry(); }

void BombaEstimada::schema(orm::ClassBuilder& b) {
  b.bases<Bomba, EquipoElectricoGranTerciarioEstimado>().registry();
  tipoUnico(b, "Bomba de caudal constante", "Tipo de la bomba");
}

void BombaEstimadaPorEscalones::schema(orm::ClassBuilder& b) {
  b.bases<BombaEstimada, EquipoElectricoGranTerciarioEstimadoPorEscalones>().registry();
  tipoUnico(b, "Bomba de varias velocidades", "Tipo de bomba");
}

void BombaEstimadaPorCurva::schema(orm::ClassBuilder& b) {
  b.bases<BombaEstimada, EquipoElectricoGranTerciarioEstimadoPorCurva>().registry();
  tipoUnico(b, "Bomba de varias velocidades", "Tipo de bomba");
}

void TorreRefrigeracion::schema(orm::ClassBuilder& b) {
  b.bases<EEGT>().registry();
  b.field(EquipoElectricoGranTerciarioCampos::tipo,
          requiredChoice("Tipo", firstItems(tarvo::host().listados().listadoOpcionesTorreDeRefrigeracion)));
  // A cooling tower covers no service: the field must stay empty.
  b.field(EquipoElectricoGranTerciarioCampos::servicio,
          ChoiceField{.verbose_name = "Servicio cubierto", .choices = Value::makeList(), .required = false});
}

void TorreRefrigeracionConocida::schema(orm::ClassBuilder& b) {
  b.bases<TorreRefrigeracion, EquipoElectricoGranTerciarioConocido>().registry();
}

// The three labels of the estimated towers differ in wording and capitals; the host shows them as
// they are.
void TorreRefrigeracionEstimada::schema(orm::ClassBuilder& b) {
  b.bases<TorreRefrigeracion, EquipoElectricoGranTerciarioEstimado>().registry();
  tipoUnico(b, "Torre de refrigeración: 1 velocidad", "Tipo de la torre de refrigeración");
}

void TorreRefrigeracionEstimadaPorEscalones::schema(orm::ClassBuilder& b) {
  b.bases<TorreRefrigeracionEstimada, EquipoElectricoGranTerciarioEstimadoPorEscalones>().registry();
  tipoUnico(b, "Torre de refrigeración: velocidad variable", "Tipo de torre de Refrigeración");
}

void TorreRefrigeracionEstimadaPorCurva::schema(orm::ClassBuilder& b) {
  b.bases<TorreRefrigeracionEstimada, EquipoElectricoGranTerciarioEstimadoPorCurva>().registry();
  tipoUnico(b, "Torre de refrigeración: velocidad variable", "Tipo de torre de refrigeración");
}

void declareEquiposTerciario(orm::Module& m) {
  declareIluminacionAirePrimario(m);
  m.declare<EquipoElectricoGranTerciario>();
  m.declare<EquipoElectricoGranTerciarioConocido>();
  m.declare<EquipoElectricoGranTerciarioEstimado>();
  m.declare<EquipoElectricoGranTerciarioEstimadoPorEscalones>();
  m.declare<EquipoElectricoGranTerciarioEstimadoPorCurva>();
  m.declare<Ventilador>();
  m.declare<VentiladorConocido>();
  m.declare<VentiladorEstimado>();
  m.declare<VentiladorEstimadoPorEscalones>();
  m.declare<VentiladorEstimadoPorCurva>();
  m.declare<Bomba>();
  m.declare<BombaConocida>();
  m.declare<BombaEstimada>();
  m.declare<BombaEstimadaPorEscalones>();
  m.declare<BombaEstimadaPorCurva>();
  m.declare<TorreRefrigeracion>();
  m.declare<TorreRefrigeracionConocida>();
  m.declare<TorreRefrigeracionEstimada>();
  m.declare<TorreRefrigeracionEstimadaPorEscalones>();
  m.declare<TorreRefrigeracionEstimadaPorCurva>();
  declareContribuciones(m);
}

}  // namespace model
