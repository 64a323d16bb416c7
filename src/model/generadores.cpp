// Declarations of the boilers, heat pumps, Joule-effect equipment and electric boilers.
#include "model/generadores.hpp"

#include "model/declarations.hpp"
#include "model/instalaciones.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

using namespace orm;

// A fuel-burning boiler never runs on electricity: electric boilers are a kind of their own.
Value combustiblesCaldera() {
  return Value::makeList(
      {"Gas Natural", "Gasóleo-C", "GLP", "Carbón", "Biocarburante", "Biomasa/Renovable", "BiomasaDens"});
}

Value soloElectricidad() { return Value::makeList({"Electricidad"}); }

// Source and sink of a heat pump; only the cooling calculation reads it.
Value tiposBombaDeCalor() { return Value::makeList({"Aire-Aire", "Aire-Agua", "Agua-Aire", "Agua-Agua"}); }

// The host's insulation states, as they stand when the class is declared.
Value estadosCaldera() { return firstItems(tarvo::host().listados().listadoOpcionesAislamientoCaldera); }

FloatField requeridoNoNegativo(const char* label, Value val = Value()) {
  return FloatField{.val = std::move(val), .verbose_name = label, .min = 0.0, .required = true};
}

// Curve coefficients take any real value, negative ones included.
FloatField coeficiente(const char* label) { return FloatField{.verbose_name = label, .required = true}; }

FloatField opcionalNoNegativo(const char* label) {
  return FloatField{.verbose_name = label, .min = 0.0, .required = false};
}

// A known boiler is of one of the three boiler types, not of the constant-efficiency type its
// base checks for; the check replaces the field's own.
orm::Messages validadorTipoCaldera(const Model& caldera) {
  const Value tipo = caldera.value(EquipoGeneracionCampos::tipo);
  for (const char* t : {"Caldera Estándar", "Caldera Condensación", "Caldera Baja Temperatura"})
    if (tipo == Value(t)) return {};
  return {"El tipo de generador (" + core::hostText(tipo) + ") no está bien definido."};
}

}  // namespace

void Caldera::schema(ClassBuilder& b) { b.registry(); }

void CalderaEstimada::schema(ClassBuilder& b) {
  b.bases<Caldera, Instalacion, EquipoGeneracion>()
      .registry()
      .field(CalderaEstimadaCampos::potencia, requeridoNoNegativo("Potencia nominal [kW]"))
      .field(EquipoGeneracionCampos::combustible,
             ChoiceField{.verbose_name = "Combustible", .choices = combustiblesCaldera(), .required = true})
      .field(CalderaEstimadaCampos::estadoCaldera,
             ChoiceField{.verbose_name = "Estado de la caldera", .choices = estadosCaldera(), .required = true})
      .field(CalderaEstimadaCampos::Bcomb, requeridoNoNegativo("Carga media estacional"))
      .field(CalderaEstimadaCampos::rendCombustion, requeridoNoNegativo("Rendimiento combustión"))
      .field(CalderaEstimadaCampos::fraccionPotenciaTotalAportada,
             requeridoNoNegativo("Fracción total de la potencia aportada por este generador en un escalonamiento", 1.0))
      .field(
          CalderaEstimadaCampos::fraccionPotenciaEntra,
          requeridoNoNegativo("Fracción de la potencia total cuando entra este generador en un escalonamiento", 0.0));
}

void CalderaConocida::schema(ClassBuilder& b) {
  b.bases<Caldera, EquipoRendimientoConstante>().registry().hook(EquipoGeneracionCampos::tipo, &validadorTipoCaldera);
}

void CalderaEstimadaPorCurva::schema(ClassBuilder& b) {
  b.bases<Caldera, Instalacion, EquipoGeneracion>()
      .registry()
      .field(CalderaEstimadaPorCurvaCampos::potencia, requeridoNoNegativo("Potencia nominal [kW]"))
      .field(EquipoGeneracionCampos::combustible,
             ChoiceField{.verbose_name = "Combustible", .choices = combustiblesCaldera(), .required = true})
      .field(CalderaEstimadaPorCurvaCampos::rendNominal, requeridoNoNegativo("Rendimiento nominal a plena carga"))
      .field(CalderaEstimadaPorCurvaCampos::factorCargaParcialMinimo,
             requeridoNoNegativo("Factor de carga parcial mínimo", 1.0))
      .field(CalderaEstimadaPorCurvaCampos::factorCargaParcialMaximo,
             requeridoNoNegativo("Factor de carga parcial máximo", 1.0))
      .field(CalderaEstimadaPorCurvaCampos::c1, coeficiente("Coeficiente curva 1"))
      .field(CalderaEstimadaPorCurvaCampos::c2, coeficiente("Coeficiente curva 2"))
      .field(CalderaEstimadaPorCurvaCampos::c3, coeficiente("Coeficiente curva 3"))
      .field(CalderaEstimadaPorCurvaCampos::c4, coeficiente("Coeficiente curva 4"))
      .field(CalderaEstimadaPorCurvaCampos::temperaturaMinimaImpulsionAgua,
             FloatField{.val = 50.0, .verbose_name = "Temperatura mínima de impulsión del agua", .required = true})
      .field(CalderaEstimadaPorCurvaCampos::temperaturaMaximaImpulsionAgua,
             FloatField{.val = 85.0, .verbose_name = "Temperatura máxima de impulsión del agua", .required = true})
      .field(CalderaEstimadaPorCurvaCampos::temperaturaSalidaAgua,
             FloatField{.val = 50.0, .verbose_name = "Temperatura salida del agua", .required = true});
}

void BombaDeCalor::schema(ClassBuilder& b) {
  b.registry().field(EquipoGeneracionCampos::combustible, ChoiceField{.val = "Electricidad",
                                                                      .verbose_name = "Combustible",
                                                                      .choices = combustiblesEquipoGeneracion(),
                                                                      .required = true});
}

void BombaDeCalorEstimada::schema(ClassBuilder& b) {
  b.bases<BombaDeCalor, Instalacion, EquipoGeneracion>()
      .registry()
      .field(BombaDeCalorEstimadaCampos::rendNominalACS, opcionalNoNegativo("rendNominalACS"))
      .field(BombaDeCalorEstimadaCampos::rendNominalCal, opcionalNoNegativo("rendNominalCal"))
      .field(BombaDeCalorEstimadaCampos::rendNominalRef, opcionalNoNegativo("rendNominalRef"))
      .field(BombaDeCalorEstimadaCampos::antiguedad,
             ChoiceField{.verbose_name = "Antiguedad de la bomba de calor",
                         .choices = Value::makeList({"Menos de 5 años", "Entre 5 y 10 años", "Más de 10 años"}),
                         .required = true})
      .field(BombaDeCalorEstimadaCampos::existenVariosGeneradores,
             BooleanField{.val = false, .verbose_name = "existenVariosGeneradores", .required = true})
      .field(BombaDeCalorEstimadaCampos::fraccionPotenciaAportada,
             FloatField{.verbose_name = "fraccionPotenciaAportada", .min = 0.0, .max = 1.0, .required = false})
      .field(BombaDeCalorEstimadaCampos::fraccionPotenciaEntra,
             FloatField{.verbose_name = "fraccionPotenciaEntra", .min = 0.0, .max = 1.0, .required = false})
      .field(BombaDeCalorEstimadaCampos::tipoBombaDeCalor,
             ChoiceField{.val = "Aire-Aire",
                         .verbose_name = "tipoBombaDeCalor - solo en refrigeracion",
                         .choices = tiposBombaDeCalor(),
                         .required = false});
}

void BombaDeCalorConocida::schema(ClassBuilder& b) { b.bases<BombaDeCalor, EquipoRendimientoConstante>().registry(); }

void BombaDeCalorEstimadaPorCurva::schema(ClassBuilder& b) {
  b.bases<BombaDeCalor, Instalacion, EquipoGeneracion>()
      .registry()
      .field(BombaDeCalorEstimadaPorCurvaCampos::potencia, opcionalNoNegativo("Potencia Nominal"))
      .field(BombaDeCalorEstimadaPorCurvaCampos::rendNominal, requeridoNoNegativo("Rendimiento nominal a plena carga"))
      // One reference temperature whose meaning follows the service the curve is for.
      .field(BombaDeCalorEstimadaPorCurvaCampos::temperatura,
             FloatField{.val = 20.0,
                        .verbose_name = "ACS - Temperatura acumulacion / Cal - Temperatura ambiente "
                                        "interior / Ref - Temperatura húmeda interior",
                        .required = true})
      .field(BombaDeCalorEstimadaPorCurvaCampos::factorCargaParcialMinimo,
             requeridoNoNegativo("Factor de carga parcial mínimo", 1.0))
      .field(BombaDeCalorEstimadaPorCurvaCampos::factorCargaParcialMaximo,
             requeridoNoNegativo("Factor de carga parcial máximo", 1.0))
      .field(BombaDeCalorEstimadaPorCurvaCampos::a0, coeficiente("Coeficiente curva a0"))
      .field(BombaDeCalorEstimadaPorCurvaCampos::a1, coeficiente("Coeficiente curva a1"))
      .field(BombaDeCalorEstimadaPorCurvaCampos::a2, coeficiente("Coeficiente curva a2"))
      .field(BombaDeCalorEstimadaPorCurvaCampos::a3, coeficiente("Coeficiente curva a3"))
      .field(BombaDeCalorEstimadaPorCurvaCampos::b0, coeficiente("Coeficiente curva b0"))
      .field(BombaDeCalorEstimadaPorCurvaCampos::b1, coeficiente("Coeficiente curva b1"))
      .field(BombaDeCalorEstimadaPorCurvaCampos::b2, coeficiente("Coeficiente curva b2"))
      .field(BombaDeCalorEstimadaPorCurvaCampos::b3, coeficiente("Coeficiente curva b3"))
      .field(BombaDeCalorEstimadaPorCurvaCampos::b4, coeficiente("Coeficiente curva b4"))
      .field(BombaDeCalorEstimadaPorCurvaCampos::b5, coeficiente("Coeficiente curva b5"))
      .field(BombaDeCalorEstimadaPorCurvaCampos::tipoBombaDeCalor,
             ChoiceField{.verbose_name = "tipoBombaDeCalor - solo en refrigeracion",
                         .choices = tiposBombaDeCalor(),
                         .required = false});
}

void EfectoJoule::schema(ClassBuilder& b) {
  b.registry().field(
      EquipoGeneracionCampos::combustible,
      ChoiceField{
          .val = "Electricidad", .verbose_name = "Combustible", .choices = soloElectricidad(), .required = true});
  b.attribute(EquipoGeneracionCampos::tipo);
}

void EfectoJouleEstimada::schema(ClassBuilder& b) {
  b.bases<EfectoJoule, Instalacion, EquipoGeneracion>().registry().field(EfectoJouleEstimadaCampos::rendNominal,
                                                                         opcionalNoNegativo("rendNominal"));
}

void EfectoJouleConocida::schema(ClassBuilder& b) { b.bases<EfectoJoule, EquipoRendimientoConstante>().registry(); }

void CalderaElectrica::schema(ClassBuilder& b) {
  b.registry().field(
      EquipoGeneracionCampos::combustible,
      ChoiceField{
          .val = "Electricidad", .verbose_name = "Combustible", .choices = soloElectricidad(), .required = true});
}

void CalderaElectricaEstimada::schema(ClassBuilder& b) { b.bases<CalderaElectrica, EfectoJouleEstimada>().registry(); }

void CalderaElectricaConocida::schema(ClassBuilder& b) {
  b.bases<CalderaElectrica, EfectoJouleConocida, EquipoGeneracion>().registry();
}

void declareGeneradores(Module& m) {
  m.declare<Caldera>();
  m.declare<CalderaEstimada>();
  m.declare<CalderaConocida>();
  m.declare<CalderaEstimadaPorCurva>();
  m.declare<BombaDeCalor>();
  m.declare<BombaDeCalorEstimada>();
  m.declare<BombaDeCalorConocida>();
  m.declare<BombaDeCalorEstimadaPorCurva>();
  m.declare<EfectoJoule>();
  m.declare<EfectoJouleEstimada>();
  m.declare<EfectoJouleConocida>();
  m.declare<CalderaElectrica>();
  m.declare<CalderaElectricaEstimada>();
  m.declare<CalderaElectricaConocida>();
}

}  // namespace model
