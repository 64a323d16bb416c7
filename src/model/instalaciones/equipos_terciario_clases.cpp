// The large tertiary equipment's kind and mode entries, its record classes as rows (bases, fields,
// entries, checks), and the module declaration of the family with lighting, primary air and the
// energy contributions.
#include <string>

#include "model/instalaciones/contribuciones.hpp"
#include "model/instalaciones/declarations.hpp"
#include "model/instalaciones/equipos_terciario.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "tarvo/host.hpp"

namespace model {

using EEGT = EquipoElectricoGranTerciario;

// --- The kinds and the modes ---

const TipoEquipoTerciario kTipoVentilador{
    "ventiladores",
    "ventiladores",
    &tarvo::Listados::listadoOpcionesVentiladores,
    &tarvo::Listados::listadoOpcionesServicioVentiladores,
    "Ventilador de caudal constante",
    tarvo::ModeloEquipo::VentiladorEscalones,
    tarvo::ModeloEquipo::VentiladorCurva,
    false,
    ClaseInstalacion::Ventilador,
    "VentilationFan",
    "TypeOfFan",
    {&orm::info<VentiladorConocido>, &orm::info<VentiladorEstimado>, &orm::info<VentiladorEstimadoPorEscalones>,
     &orm::info<VentiladorEstimadoPorCurva>}};
// The entry is filled by position, and neighbouring members share a type: codigo and nombreFila
// are both texts, modeloEscalones and modeloCurva both tarvo::ModeloEquipo. Swapping two of them
// still compiles, so follow the order of TipoEquipoTerciario. The first text is also the key that
// exportarEquipoAXML() looks up in diccionarioTipoEquipo; a code with no entry there ends in an
// InternalError.
const TipoEquipoTerciario kTipoBomba{"bombas",
                                     "bombas",
                                     &tarvo::Listados::listadoOpcionesBombas,
                                     &tarvo::Listados::listadoOpcionesServicioBombas,
                                     "Bomba de caudal constante",
                                     tarvo::ModeloEquipo::BombaEscalones,
                                     tarvo::ModeloEquipo::BombaCurva,
                                     false,
                                     ClaseInstalacion::Bomba,
                                     "Pump",
                                     "TypeOfPump",
                                     {&orm::info<BombaConocida>, &orm::info<BombaEstimada>,
                                      &orm::info<BombaEstimadaPorEscalones>, &orm::info<BombaEstimadaPorCurva>}};
// Here the code and the name for messages differ, so the two texts can't be interchanged. The null
// service list is what makes tipo() declare an empty, optional service. The classes run parallel
// to kModos: a CoolingTower element whose calculationType is "Estimado por curva" matches index 3,
// and index 3 here makes a TorreRefrigeracionEstimadaPorCurva.
const TipoEquipoTerciario kTipoTorre{
    "torresRefrigeracion",
    "torres de refrigeración",
    &tarvo::Listados::listadoOpcionesTorreDeRefrigeracion,
    nullptr,
    "Torre de refrigeración: 1 velocidad",
    tarvo::ModeloEquipo::TorreEscalones,
    tarvo::ModeloEquipo::TorreCurva,
    true,
    ClaseInstalacion::TorreRefrigeracion,
    "CoolingTower",
    "TypeOfCoolingTower",
    {&orm::info<TorreRefrigeracionConocida>, &orm::info<TorreRefrigeracionEstimada>,
     &orm::info<TorreRefrigeracionEstimadaPorEscalones>, &orm::info<TorreRefrigeracionEstimadaPorCurva>}};

// The known mode builds on no other and has no columns or writer of its own; its reader is its
// only step on the host row. The import compares calculationType with this text exactly, so
// changing a character stops such elements from being matched.
const ModoEquipoTerciario EEGT::kConocido{"Conocido (Ensayado/justificado)", false, nullptr,
                                          &EEGT::consumoConocidoKWh,         {},    nullptr, &EEGT::leerConocido};
// The table holds two columns while the mode has five values, so the writer and reader functions
// have to go with it. The step and curve modes reach all three through their base pointer.
const ModoEquipoTerciario EEGT::kEstimado{"Estimado",
                                          false,
                                          nullptr,
                                          &EEGT::consumoEstimadoKWh,
                                          kColumnasEstimado,
                                          &EEGT::escribirEstimado,
                                          &EEGT::leerEstimado};
// With no text given, construction first stores "Estimado" from the base mode, and then this
// entry's true flag puts "Estimado por escalones" over it. With false the base's text would stay
// and the record would carry the wrong mode. The column table is empty because the ten fractions
// go through the two functions.
const ModoEquipoTerciario EEGT::kEscalones{"Estimado por escalones",
                                           true,
                                           &kEstimado,
                                           &EEGT::consumoEscalonesKWh,
                                           {},
                                           &EEGT::escribirEscalones,
                                           &EEGT::leerEscalones};
// The reverse of the step mode: the four coefficients fit the column table, so neither function is
// needed and both are null.
const ModoEquipoTerciario EEGT::kCurva{"Estimado por curva",   true,           &kEstimado,
                                       &EEGT::consumoCurvaKWh, kColumnasCurva, nullptr,    nullptr};
// The position in this array is the index into TipoEquipoTerciario::clases, so reordering one
// without the other creates records of the wrong class. It holds pointers because a mode is
// recognised by the address of its entry, as in the comparison with &EEGT::kEscalones when
// exporting; a copy would match nothing.
const std::array<const ModoEquipoTerciario*, 4> EEGT::kModos{&kConocido, &kEstimado, &kEscalones, &kCurva};

namespace {

using orm::BooleanField;
using orm::ChoiceField;
using orm::FloatField;

// Only records of the family's classes reach its schemas' hooks and computed members.
const EEGT& equipo(const Model& r) { return static_cast<const EEGT&>(r); }

// Serves the choices that must be filled in. The cooling tower's service is optional, so tipo()
// writes that field out itself.
ChoiceField requiredChoice(const char* label, Value choices) {
  return ChoiceField{.verbose_name = label, .choices = std::move(choices), .required = true};
}

// The type an estimated kind-and-mode class stands for: its only admissible choice.
void tipoUnico(orm::ClassBuilder& b, const char* tipo, const char* label) {
  // Declares again a member the kind has already declared with the host's full list, and the
  // one-item list takes its place. The text must be spelled as in the host's list, since
  // validarOpcionesTarvo() still checks it there.
  b.field(EEGT::tipo, requiredChoice(label, Value::makeList({tipo})));
}

// What every kind declares: its entry, the check of its texts against the host's lists, and the
// host's types and services to choose from.
void tipo(orm::ClassBuilder& b, const TipoEquipoTerciario& t) {
  // The entry is what tipoEquipo() gives back, for this class and for the mode classes that have
  // it as a base.
  b.bases<EEGT>().registry().entry(t);
  b.hook(Instalacion::modoDefinicion, [](const Model& r) { return equipo(r).validarOpcionesTarvo(); });
  // The choices are taken from the host while the schema is being built, so the host's lists have
  // to be available by then.
  const tarvo::Listados& host = tarvo::host().listados();
  b.field(EEGT::tipo, requiredChoice("Tipo", firstItems(host.*t.tipos)));
  // A cooling tower covers no service: the field must stay empty.
  if (t.servicios)
    b.field(EEGT::servicio, requiredChoice("Servicio cubierto", firstItems(host.*t.servicios)));
  else
    b.field(EEGT::servicio,
            ChoiceField{.verbose_name = "Servicio cubierto", .choices = Value::makeList(), .required = false});
}

}  // namespace

void EEGT::schema(orm::ClassBuilder& b) {
  // No kind or mode entry is registered at this level, so tipoEquipo() and modo() have nothing to
  // return for the bare class.
  b.bases<Instalacion>().registry();
  // No choices at this level: only the kinds have types and services to offer.
  b.field(tipo, requiredChoice("Tipo", Value::makeList()));
  b.field(servicio, requiredChoice("Servicio cubierto", Value::makeList()));
  // Worked out from the record's kind through the virtual tipoInstalacion(), so no code is entered
  // by hand.
  b.computed(codigoInstalacion, [](const Model& r) { return equipo(r).tipoInstalacion(); });
  // Every mode has a consumption under this name: the known mode's field, the others' computed
  // member.
  b.attribute(consumo);
}

void EquipoElectricoGranTerciarioConocido::schema(orm::ClassBuilder& b) {
  // consumo is a stored field in this mode alone, which is why the Quenta import reads the
  // Consumption child only when guardaConsumo() holds.
  b.bases<EEGT>().registry().entry(EEGT::kConocido);
  // kWh per year.
  b.field(EEGT::consumo, FloatField{.verbose_name = "Consumo [kWh]", .min = 0.0, .required = true});
}

void EquipoElectricoGranTerciarioEstimado::schema(orm::ClassBuilder& b) {
  b.bases<EEGT>().registry().entry(EEGT::kEstimado);
  // Power in kW; hours per year, at most the 8760 of a year; the fraction is a part of one.
  b.field(EEGT::potencia, FloatField{.verbose_name = "Potencia (kW)", .min = 0.0, .required = true});
  // 8760 is 365 days of 24 hours, so the 8784 hours of a leap year are out of range.
  b.field(EEGT::numeroHorasHayDemanda,
          FloatField{
              .verbose_name = "Número de horas en las que hay demanda", .min = 0.0, .max = 8760.0, .required = true});
  // The default of false gives a new record a value, which a required field needs. In the Quenta
  // document only the exact text "True" reads as true.
  b.field(EEGT::funcionaCuandoNoHayDemanda,
          BooleanField{.val = false, .verbose_name = "¿Funciona cuando no hay demanda?", .required = true});
  // Optional as declared, as is the fraction below; the hooks at the end give each a further check
  // that looks at the whole record.
  b.field(EEGT::numeroHorasTemporada,
          FloatField{.verbose_name = "Duración de la temporada (horas)", .min = 0.0, .max = 8760.0, .required = false});
  b.field(EEGT::fraccionPotenciaNoHayDemanda,
          FloatField{
              .verbose_name = "Fracción de potencia cuando no hay demanda", .min = 0.0, .max = 1.0, .required = false});
  // consumoKWh() goes by the record's own mode entry, so the step and curve classes inherit this
  // declaration and still get their own estimate.
  b.computed(EEGT::consumo, [](const Model& r) { return equipo(r).consumoKWh(); });
  b.hook(EEGT::numeroHorasTemporada, [](const Model& r) { return equipo(r).validarTemporada(); });
  b.hook(EEGT::fraccionPotenciaNoHayDemanda, [](const Model& r) { return equipo(r).validarFraccionSinDemanda(); });
}

void EquipoElectricoGranTerciarioEstimadoPorEscalones::schema(orm::ClassBuilder& b) {
  // Building on the estimated class brings in its five fields, its two hooks and the computed
  // consumption; only the ten steps are added here.
  b.bases<EquipoElectricoGranTerciarioEstimado>().registry().entry(EEGT::kEscalones);
  for (std::size_t k = 0; k < EEGT::fraccionesPotenciaEscalon.size(); ++k) {
    // k counts from 0, so k = 0 gives "10" and k = 9 gives "100".
    const std::string pct = std::to_string(10 * (k + 1));
    b.field(*EEGT::fraccionesPotenciaEscalon[k],
            FloatField{.verbose_name = "Fracción de potencia del escalón al " + pct + "%",
                       .min = 0.0,
                       .max = 1.0,
                       .required = true});
  }
  // The 10 % step keeps its declared checks; each later one is bounded by the step before it.
  for (std::size_t k = 1; k < EEGT::fraccionesPotenciaEscalon.size(); ++k)
    b.hook(*EEGT::fraccionesPotenciaEscalon[k], [k](const Model& r) { return equipo(r).validarEscalon(k); });
  // Derived from the ten fields, so the list follows them and is not set separately.
  b.computed(EEGT::arrayFraccionPotenciaEscalones, [](const Model& r) { return equipo(r).arrayEscalones(); });
}

void EquipoElectricoGranTerciarioEstimadoPorCurva::schema(orm::ClassBuilder& b) {
  // The coefficients come on top of the estimated mode's power and hours, which remain required.
  b.bases<EquipoElectricoGranTerciarioEstimado>().registry().entry(EEGT::kCurva);
  // Coefficients of the part-load curve: any real number.
  for (std::size_t k = 0; k < EEGT::coeficientesCurva.size(); ++k)
    b.field(*EEGT::coeficientesCurva[k],
            FloatField{.verbose_name = "Coeficiente curva " + std::to_string(k + 1), .required = true});
}

// tipo() declares everything a fan has; the four classes below inherit it and add the mode.
void Ventilador::schema(orm::ClassBuilder& b) { tipo(b, kTipoVentilador); }

void VentiladorConocido::schema(orm::ClassBuilder& b) {
  // The type is not narrowed here: with a given consumption, every fan type the host lists may be
  // chosen. The kind comes first so that its type and service lists are found before the empty
  // ones of EquipoElectricoGranTerciario.
  b.bases<Ventilador, EquipoElectricoGranTerciarioConocido>().registry();
}

void VentiladorEstimado::schema(orm::ClassBuilder& b) {
  b.bases<Ventilador, EquipoElectricoGranTerciarioEstimado>().registry();
  // The same text as tipoCaudalConstante in kTipoVentilador; the two have to change together.
  tipoUnico(b, "Ventilador de caudal constante", "Tipo de ventilador");
}

void VentiladorEstimadoPorEscalones::schema(orm::ClassBuilder& b) {
  // Both bases lead to the estimated mode, the first one directly. The record acts as a step one
  // only if the lookup meets kEscalones before kEstimado.
  b.bases<VentiladorEstimado, EquipoElectricoGranTerciarioEstimadoPorEscalones>().registry();
  // Needed because VentiladorEstimado already narrowed the type to constant flow; without this
  // line a step fan would admit only that.
  tipoUnico(b, "Ventilador de varias velocidades", "Tipo de ventilador");
}

void VentiladorEstimadoPorCurva::schema(orm::ClassBuilder& b) {
  b.bases<VentiladorEstimado, EquipoElectricoGranTerciarioEstimadoPorCurva>().registry();
  tipoUnico(b, "Ventilador de varias velocidades", "Tipo de ventilador");
}

void Bomba::schema(orm::ClassBuilder& b) { tipo(b, kTipoBomba); }

void BombaConocida::schema(orm::ClassBuilder& b) { b.bases<Bomba, EquipoElectricoGranTerciarioConocido>().registry(); }

void BombaEstimada::schema(orm::ClassBuilder& b) {
  b.bases<Bomba, EquipoElectricoGranTerciarioEstimado>().registry();
  // Must match tipoCaudalConstante in kTipoBomba.
  tipoUnico(b, "Bomba de caudal constante", "Tipo de la bomba");
}

void BombaEstimadaPorEscalones::schema(orm::ClassBuilder& b) {
  b.bases<BombaEstimada, EquipoElectricoGranTerciarioEstimadoPorEscalones>().registry();
  tipoUnico(b, "Bomba de varias velocidades", "Tipo de bomba");
}

void BombaEstimadaPorCurva::schema(orm::ClassBuilder& b) {
  // BombaEstimada supplies the kind and the second base the curve, in the same order as for fans.
  b.bases<BombaEstimada, EquipoElectricoGranTerciarioEstimadoPorCurva>().registry();
  tipoUnico(b, "Bomba de varias velocidades", "Tipo de bomba");
}

void TorreRefrigeracion::schema(orm::ClassBuilder& b) { tipo(b, kTipoTorre); }

void TorreRefrigeracionConocida::schema(orm::ClassBuilder& b) {
  b.bases<TorreRefrigeracion, EquipoElectricoGranTerciarioConocido>().registry();
}

// The three labels of the estimated towers differ in wording and capitals; the host shows them as
// they are.
void TorreRefrigeracionEstimada::schema(orm::ClassBuilder& b) {
  b.bases<TorreRefrigeracion, EquipoElectricoGranTerciarioEstimado>().registry();
  tipoUnico(b, "Torre de refrigeración: 1 velocidad", "Tipo de la torre de refrigeración");
  // Hooked for towers alone, since fans and pumps may run without demand. The step and curve
  // towers get the check by building on this class.
  b.hook(EEGT::funcionaCuandoNoHayDemanda, [](const Model& r) { return equipo(r).validarTorreFunciona(); });
}

void TorreRefrigeracionEstimadaPorEscalones::schema(orm::ClassBuilder& b) {
  b.bases<TorreRefrigeracionEstimada, EquipoElectricoGranTerciarioEstimadoPorEscalones>().registry();
  tipoUnico(b, "Torre de refrigeración: velocidad variable", "Tipo de torre de Refrigeración");
}

void TorreRefrigeracionEstimadaPorCurva::schema(orm::ClassBuilder& b) {
  b.bases<TorreRefrigeracionEstimada, EquipoElectricoGranTerciarioEstimadoPorCurva>().registry();
  // Replaces the single-speed type inherited from TorreRefrigeracionEstimada, as the step tower
  // does.
  tipoUnico(b, "Torre de refrigeración: velocidad variable", "Tipo de torre de refrigeración");
}

void declareEquiposTerciario(orm::Module& m) {
  declareIluminacionAirePrimario(m);
  // Each class of the family is declared after the classes its schema names as bases: the modes
  // first, then each kind followed by its four combinations. A new class belongs below its bases.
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
