// The installations base, storage tanks and constant-efficiency equipment: declarations and behaviour.
#include "model/instalaciones/instalaciones.hpp"

#include <gmock/gmock.h>

#include <set>

#include "instalaciones_fixture.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"

namespace modeltest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace model;

using InstalacionesTest = ModelTest;

// Both messages are compared word for word below, so any change of wording or accent in the
// model's checks shows up here. The first stands for a missing value, the second for a value
// outside a field's choice list.
const std::string kObligatorio = "El campo es obligatorio";
const std::string kNoValido = "El campo no es válido";

// --- Declarations ---

class InstalacionesSchema : public ModelTest, public ::testing::WithParamInterface<MemberRow> {};

TEST_P(InstalacionesSchema, DeclaresTheMember) { expectMember(GetParam()); }

// A row gives the class, the member, the field kind, the default, the label and the field's
// attributes, with {} where it states no default or label. The class may be a subclass of the one
// that declares the member. That is how the two tank modes are told apart: the default mode still
// shows the base's maximum of 1000.0, while the known mode shows its own maximum of 100.0 and
// replaces the inclusive minimum with a strict one.
INSTANTIATE_TEST_SUITE_P(
    Rows, InstalacionesSchema,
    ::testing::Values(
        // the three owners share one related name
        MemberRow{"Instalacion",
                  "proyecto",
                  "ForeignKey",
                  {},
                  {},
                  {{"model", "Proyecto"}, {"related_name", "instalaciones"}}},
        MemberRow{"Instalacion",
                  "medida",
                  "ForeignKey",
                  {},
                  {},
                  {{"model", "MedidaMejoraInstalaciones"}, {"related_name", "instalaciones"}}},
        MemberRow{"Instalacion", "zona", "ForeignKey", {}, {}, {{"model", "Zona"}, {"related_name", "instalaciones"}}},
        MemberRow{"Instalacion", "nombre", "CharField", {}, "Nombre", {{"required", true}, {"unico", false}}},
        MemberRow{"Instalacion", "datosOriginalTarvo", "ListField", {}, {}, {{"required", false}}},
        MemberRow{"EquipoGeneracion",
                  "supRef",
                  "FloatField",
                  0.0,
                  "Superficie cubierta de refrigeración [m²]",
                  {{"min", 0.0}, {"required", false}}},
        MemberRow{"EquipoGeneracion", "servicioCal", "BooleanField", false, "Cubre el servicio de Calefacción"},
        MemberRow{"DepositoAcumulacion",
                  "equipoGeneracion",
                  "OneToOneField",
                  {},
                  {},
                  {{"model", "EquipoGeneracion"}, {"related_name", "depositoAcumulacion"}, {"required", false}}},
        // the estimated and default modes keep the base's working temperatures
        MemberRow{"DepositoAcumulacionDefecto",
                  "temperaturaBaja",
                  "FloatField",
                  60.0,
                  "Temperatura baja (ºC) de funcionamiento del depósito",
                  {{"min", 0.0}, {"max", 1000.0}, {"required", true}}},
        MemberRow{"DepositoAcumulacionConocido",
                  "temperaturaAlta",
                  "FloatField",
                  62.0,
                  "Temperatura alta de acumulación",
                  {{"min", Value()}, {"minNoPuedeSerIgual", 0.0}, {"max", 100.0}, {"required", true}}},
        MemberRow{
            "DepositoAcumulacionEstimado", "volumen", "FloatField", {}, "Volumen (m3)", {{"minNoPuedeSerIgual", 0.0}}},
        // the host's label, cut short as it stands
        MemberRow{"EquipoRendimientoConstante",
                  "rendRefConocido",
                  "FloatField",
                  {},
                  "rendRefConocid",
                  {{"min", 0.0}, {"required", false}}},
        // inherited through both bases
        MemberRow{"EquipoRendimientoConstante", "nombre", "CharField", {}, "Nombre"},
        MemberRow{"EquipoRendimientoConstante", "combustible", "ChoiceField", "Gas Natural", "Combustible"}));

// ElementsAre compares positions as well as names, so swapping two bases fails the test even if
// the set of ancestors stays the same.
TEST_F(InstalacionesTest, EveryClassOfTheFamilyFollowsItsLookupOrder) {
  EXPECT_THAT(lookupOrder("Instalacion"), ElementsAre("Instalacion", "Model"));
  EXPECT_THAT(lookupOrder("EquipoGeneracion"), ElementsAre("EquipoGeneracion", "Model"));
  EXPECT_THAT(lookupOrder("DepositoAcumulacionEstimado"),
              ElementsAre("DepositoAcumulacionEstimado", "DepositoAcumulacion", "Model"));
  // With two bases, Instalacion comes before EquipoGeneracion and their common Model is listed
  // once, after both. A change in the order of the bases changes which one is searched first.
  EXPECT_THAT(lookupOrder("EquipoRendimientoConstante"),
              ElementsAre("EquipoRendimientoConstante", "Instalacion", "EquipoGeneracion", "Model"));
}

// The lists are compared entry by entry, accents included, because these same strings are what the
// rows carry when a class is chosen for them further down.
TEST_F(InstalacionesTest, GeneratorChoiceListsAreWrittenOutInFull) {
  const orm::ClassInfo& generacion = orm::info<EquipoGeneracion>();
  const orm::FieldDecl& combustible = *generacion.resolve(EquipoGeneracion::combustible).member->field;
  EXPECT_EQ(combustible.choices(), Value::makeList({"Gas Natural", "Gasóleo-C", "Electricidad", "GLP", "Carbón",
                                                    "Biocarburante", "Biomasa/Renovable", "BiomasaDens"}));
  const orm::FieldDecl& tipo = *generacion.resolve(EquipoGeneracion::tipo).member->field;
  EXPECT_EQ(tipo.choices(),
            Value::makeList({"Caldera Estándar", "Caldera Condensación", "Caldera Baja Temperatura", "Bomba de Calor",
                             "Bomba de Calor - Caudal Ref. Variable", "Efecto Joule", "Equipo de Rendimiento Constante",
                             "Maquina frigorífica", "Máquina frigorífica - Caudal Ref. Variable"}));
  // The type has no default yet is required. A generator made without one therefore reports
  // exactly this field as missing, while the fuel falls back on its default.
  EXPECT_EQ(tipo.val(), Value());
  EXPECT_EQ(tipo.required(), Value(true));
  // The handle belongs to the base tank but is resolved from the estimated mode, so the
  // declaration found is the one that mode uses. Only the number of entries is fixed here; one
  // accepted and one refused material are tried in the field checks below.
  EXPECT_EQ(orm::info<DepositoAcumulacionEstimado>()
                .resolve(DepositoAcumulacion::tipoAislamiento)
                .member->field->choices()
                .items()
                .size(),
            10u);
}

// --- The class of a host row ---

// One table chooses the class of a row of every installation group the host has; the generators'
// groups go by type, fuel and mode, the lighting group by its mode (position 8).
struct ClaseFilaRow {
  // Shown in the failure trace only; it plays no part in the choice of class.
  const char* nombre;
  // Index of the group the row comes from. It counts as much as the row's contents: the same
  // boiler row gives CalderaEstimada in group 0, ContribucionEnergetica in group 6 and no class in
  // group 12.
  std::size_t grupo;
  Value fila;
  const char* clase;  // null: no class reads the row
};
// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of ClaseFilaRow. Without it the trace would show the struct's raw bytes instead of the case's
// name.
void PrintTo(const ClaseFilaRow& r, std::ostream* os) { *os << r.nombre; }

// Builds a nine-cell row with the type at position 3, the fuel at 4 and the mode at 6. The other
// cells are filler that keeps those three in place, so adding or removing one shifts what the
// class choice reads.
Value filaGenerador(const char* tipo, const char* combustible, const char* modo) {
  return Value::makeList({"G", "calefaccion", Value::makeList(), tipo, combustible, Value::makeList(), modo,
                          Value::makeList(), "Edificio Objeto"});
}

// Builds a twelve-cell row: the seven empty strings after the name put the mode at position 8. A
// generator row holds its zone there instead, so the two builders can't be exchanged.
Value filaIluminacion(const char* modo) {
  return Value::makeList({"L", "", "", "", "", "", "", "", modo, Value::makeList(), "", "Edificio Objeto"});
}

// Fuel can outweigh type: "Caldera Condensación" burning "Electricidad" becomes
// CalderaElectricaConocida, not a plain boiler. Mode then picks between the estimated and the
// known class, except for constant efficiency, which has a single class for both.
TEST_F(InstalacionesTest, EachHostRowGroupChoosesTheClassOfItsRows) {
  // Modes are matched by exact spelling. This one has a space before the bracket and a capital E;
  // the lighting group's known mode has neither, which is why passing this constant to a lighting
  // row yields no class.
  constexpr const char* kConocido = "Conocido (Ensayado/justificado)";
  constexpr const char* kEstimado = "Estimado según Instalación";
  const ClaseFilaRow casos[] = {
      {"estimated boiler", 0, filaGenerador("Caldera Estándar", "Gas Natural", kEstimado), "CalderaEstimada"},
      {"known heat pump", 3, filaGenerador("Bomba de Calor", "Electricidad", kConocido), "BombaDeCalorConocida"},
      {"Joule effect", 1, filaGenerador("Efecto Joule", "Electricidad", kEstimado), "EfectoJouleEstimada"},
      {"electric boiler", 2, filaGenerador("Caldera Condensación", "Electricidad", kConocido),
       "CalderaElectricaConocida"},
      {"constant efficiency", 5, filaGenerador("Equipo de Rendimiento Constante", "GLP", kConocido),
       "EquipoRendimientoConstante"},
      // constant efficiency whatever its mode
      {"constant efficiency, estimated", 5, filaGenerador("Equipo de Rendimiento Constante", "GLP", kEstimado),
       "EquipoRendimientoConstante"},
      // a type outside the host's, even a boiler's, names no class
      {"boiler of another type", 4, filaGenerador("Caldera de leña", "Biomasa/Renovable", kConocido), nullptr},
      {"boiler of another type, estimated", 4, filaGenerador("Caldera de leña", "Biomasa/Renovable", kEstimado),
       nullptr},
      {"estimated lighting", 7, filaIluminacion("Estimado"), "IluminacionEstimada"},
      {"known lighting", 7, filaIluminacion("Conocido(ensayado/justificado)"), "IluminacionConocida"},
      {"primary air", 8, Value::makeList({"A"}), "AirePrimario"},
      // the lighting mode is the host's own spelling, not the generators'
      {"lighting, the generators' known mode", 7, filaIluminacion(kConocido), nullptr},
      {"lighting of another mode", 7, filaIluminacion("Por defecto"), nullptr},
      // group 6 holds energy contributions; any past the towers nothing of ours
      {"group 6", 6, filaGenerador("Caldera Estándar", "Gas Natural", kEstimado), "ContribucionEnergetica"},
      {"group 12", 12, filaGenerador("Caldera Estándar", "Gas Natural", kEstimado), nullptr},
  };
  for (const ClaseFilaRow& c : casos) {
    SCOPED_TRACE(::testing::PrintToString(c));
    const orm::ClassInfo* clase = claseDeFilaInstalacion(c.grupo, c.fila);
    // Both sides turn null into "none" before comparing. Building a std::string from a null
    // pointer is undefined behaviour, and the text makes a mismatch readable in either direction.
    EXPECT_EQ(clase ? clase->name() : std::string("none"), c.clase ? std::string(c.clase) : std::string("none"));
  }
}

// --- Family interfaces ---

// Every record class built on Instalacion answers as an installation, and every class built on
// EquipoGeneracion as a generator; the classes beside them in the family do not.
TEST_F(InstalacionesTest, TheFamilyInterfacesFollowTheLookupOrders) {
  const orm::ClassInfo& instalacion = orm::info<Instalacion>();
  const orm::ClassInfo& generacion = orm::info<EquipoGeneracion>();
  // Classes that descend from neither base but must still be visited, so that the negative answers
  // are tested too. Each name has to match a class with a registry, or the last count of the test
  // falls short.
  const std::set<std::string> otras = {"DepositoAcumulacion",
                                       "DepositoAcumulacionConocido",
                                       "DepositoAcumulacionEstimado",
                                       "DepositoAcumulacionDefecto",
                                       "Caldera",
                                       "BombaDeCalor",
                                       "EfectoJoule",
                                       "CalderaElectrica",
                                       "Zona"};
  int instalaciones = 0, generadores = 0, vistas = 0;
  for (const auto& c : modelsModule().classes()) {
    // A class counts as a subclass of itself here, which is why the bare installation and the bare
    // generator part are included in the totals below.
    const bool esInstalacion = c->isSubclassOf(instalacion), esGenerador = c->isSubclassOf(generacion);
    if (!esInstalacion && !esGenerador && !otras.contains(c->name())) continue;
    // Classes without a registry are passed over before any counter moves, so the totals cover
    // only classes that keep records.
    if (!c->registry()) continue;
    SCOPED_TRACE(c->name());
    // The C++ interfaces can only be asked of an actual object, so each class is built with no
    // arguments. A class that could not be built empty would break this loop.
    orm::Model* r = c->construct();
    // The generators' family is built on the installations' one, so the bare generator part
    // answers as an installation too, though its lookup order holds no Instalacion.
    EXPECT_EQ(orm::as<Instalacion>(r) != nullptr, esInstalacion || esGenerador);
    // For generators the two views agree completely: the cast succeeds exactly when the lookup
    // order holds EquipoGeneracion.
    EXPECT_EQ(orm::as<EquipoGeneracion>(r) != nullptr, esGenerador);
    instalaciones += esInstalacion;
    generadores += esGenerador;
    ++vistas;
  }
  // the eleven generators and the bare generator part; the bare installation, the eleven generators,
  // four lighting and primary-air classes, twenty large-equipment classes, the energy contribution
  EXPECT_EQ(generadores, 12);
  EXPECT_EQ(instalaciones, 37);
  // Checks that no listed class was missed. The bare generator part is the one class visited that
  // is neither an installation nor in the list, hence the 1: with 47 classes seen, 47 - 37 - 1
  // leaves the 9 names. A new class in the family means adjusting the totals or the list.
  EXPECT_EQ(vistas - instalaciones - 1, static_cast<int>(otras.size()));
}

// A generator writes its row from its values, never the row it was read from; the installation
// kinds whose own writer is still to come hand theirs back.
TEST_F(InstalacionesTest, AGeneratorWritesItsRowFromItsValues) {
  // The first cell, "Caldera", differs from the name "Equipo" given to the generator, so the first
  // cell of the written row tells which of the two it came from.
  const Value fila = Value::makeList({"Caldera", "calefaccion", 0.92});
  auto* equipo = orm::make<EquipoRendimientoConstante>(
      {orm::arg(Instalacion::datosOriginalTarvo, fila), orm::arg(Instalacion::nombre, "Equipo")});
  Instalacion* instalacion = orm::as<Instalacion>(equipo);
  ASSERT_NE(instalacion, nullptr);
  const Value escrita = instalacion->exportarAAplicacionTarvo();
  // listPtr compares the identity of the list, not its contents. A copy of the old row would pass
  // this line too, so the next one checks that the name was really written.
  EXPECT_NE(escrita.listPtr(), fila.listPtr());
  EXPECT_EQ(escrita.list()[0], Value("Equipo"));
  auto* aire = orm::make<Instalacion>({orm::arg(Instalacion::datosOriginalTarvo, fila)});
  // The same list object comes back, not an equal one: it is shared from the argument through the
  // record to the export. Changing the returned list in place would therefore change the record's
  // stored row as well.
  EXPECT_EQ(orm::as<Instalacion>(aire)->exportarAAplicacionTarvo().listPtr(), fila.listPtr());
}

// --- Registries ---

TEST_F(InstalacionesTest, TheThreeTankModesNumberTheirRecordsInOneSequence) {
  // The expected numbers start at 1, so the test depends on starting with an empty tank registry,
  // and the order of these three lines decides who gets which number.
  auto* conocido = orm::make<DepositoAcumulacionConocido>();
  auto* estimado = orm::make<DepositoAcumulacionEstimado>();
  auto* defecto = orm::make<DepositoAcumulacionDefecto>();
  EXPECT_EQ(conocido->id(), 1);
  EXPECT_EQ(estimado->id(), 2);
  EXPECT_EQ(defecto->id(), 3);
  // The addresses are compared: asking for the known mode's registry gives the base's own object.
  // Listing the tanks of one mode therefore lists those of the other modes too.
  EXPECT_EQ(&orm::objects<DepositoAcumulacionConocido>(), &orm::objects<DepositoAcumulacion>());
  EXPECT_EQ(orm::objects<DepositoAcumulacion>().all()->size(), 3u);
}

// Unlike the tank modes, a subclass here does not join its bases' registries. The
// constant-efficiency record gets number 1 although an installation and two generators were made
// before it, and it appears in neither of their lists.
TEST_F(InstalacionesTest, InstallationGeneratorAndConstantEfficiencyRegistriesAreSeparate) {
  orm::make<Instalacion>();
  orm::make<EquipoGeneracion>();
  orm::make<EquipoGeneracion>();
  auto* equipo = orm::make<EquipoRendimientoConstante>();
  EXPECT_EQ(equipo->id(), 1);
  EXPECT_EQ(orm::objects<Instalacion>().all()->size(), 1u);
  EXPECT_EQ(orm::objects<EquipoGeneracion>().all()->size(), 2u);
  EXPECT_EQ(orm::objects<EquipoRendimientoConstante>().all()->size(), 1u);
}

// --- Construction ---

TEST_F(InstalacionesTest, ATankKeepsItsHostRowAsAPlainAttribute) {
  // This handle is read with holds and value, where declared fields are read with get. The row is
  // carried along by the tank and isn't one of its fields.
  const auto& fila = DepositoAcumulacion::datosOriginalTarvo;
  auto* nuevo = orm::make<DepositoAcumulacionDefecto>();
  auto* otro = orm::make<DepositoAcumulacionEstimado>();
  auto* importado = orm::make<DepositoAcumulacionConocido>({orm::arg(fila, Value::makeList({"0.5", 1}))});
  // The attribute is already there on a tank that was given no row. It is asserted because the
  // lines below read the value and then change it in place.
  ASSERT_TRUE(nuevo->holds(fila));
  EXPECT_EQ(nuevo->value(fila), Value::makeList());
  EXPECT_EQ(importado->value(fila), Value::makeList({"0.5", 1}));
  // each tank gets its own empty row
  nuevo->value(fila).list().push_back(3);
  // This tank existed before the push, so a default list shared between tanks would show the 3
  // here.
  EXPECT_EQ(otro->value(fila), Value::makeList());
}

// The type and the definition mode are fixed by the class, whatever the caller passes. A passed
// type is replaced without an error, so code that needs another type must use another class.
TEST_F(InstalacionesTest, ConstantEfficiencyEquipmentOverwritesTheTypeItWasGiven) {
  auto* equipo = orm::make<EquipoRendimientoConstante>(
      {orm::arg(EquipoGeneracion::tipo, "Caldera Estándar"),
       orm::arg(Instalacion::nombre, "Caldera sótano"), orm::arg(EquipoGeneracion::servicioACS, true),
       orm::arg(EquipoGeneracion::rendACSConocido, 92.5)});
  EXPECT_EQ(equipo->get(EquipoGeneracion::tipo), "Equipo de Rendimiento Constante");
  // The mode was not among the arguments, so finding it held shows that construction itself sets
  // it.
  EXPECT_TRUE(equipo->holds(Instalacion::modoDefinicion));
  EXPECT_EQ(equipo->get(Instalacion::modoDefinicion), "Conocido (Ensayado/justificado)");
  // the other named values are written as given
  EXPECT_EQ(equipo->get(Instalacion::nombre), "Caldera sótano");
  EXPECT_EQ(equipo->get(EquipoGeneracion::servicioACS), true);
  EXPECT_EQ(equipo->get(EquipoGeneracion::rendACSConocido), 92.5);
}

// One installation can have several owners at once, each through its own foreign key: the first
// has a project and a zone, the second a measure and the same zone. The shared related name does
// not mix the lists, since each belongs to a different owner class.
TEST_F(InstalacionesTest, EachOwnerListsItsInstallationsUnderOneName) {
  auto* proyecto = orm::make<Proyecto>();
  auto* medida = orm::make<MedidaMejoraInstalaciones>();
  auto* zona = orm::make<Zona>();
  auto* a = orm::make<EquipoRendimientoConstante>(
      {orm::arg(Instalacion::proyecto, proyecto), orm::arg(Instalacion::zona, zona)});
  auto* b =
      orm::make<Instalacion>({orm::arg(Instalacion::medida, medida), orm::arg(Instalacion::zona, zona)});
  EXPECT_THAT(proyecto->related(Proyecto::instalaciones), ElementsAre(a));
  EXPECT_THAT(medida->related(MedidaMejoraInstalaciones::instalaciones), ElementsAre(b));
  // The zone lists both records in the order they were made, even though they are of different
  // classes and live in separate registries.
  EXPECT_THAT(zona->related(Zona::instalaciones), ElementsAre(a, b));
  // An owner that was never set reads as null, so callers have to test for it before using the
  // result.
  EXPECT_EQ(b->parent(Instalacion::proyecto), nullptr);
  EXPECT_EQ(a->parent(Instalacion::proyecto), proyecto);
}

TEST_F(InstalacionesTest, ATankHangsFromAnyGeneratorOneToOne) {
  auto* equipo = orm::make<EquipoRendimientoConstante>();
  auto* deposito =
      orm::make<DepositoAcumulacionEstimado>({orm::arg(DepositoAcumulacion::equipoGeneracion, equipo)});
  // Being one-to-one, the reverse side gives the tank itself and not a list. The field names
  // EquipoGeneracion as its model, and a record of a subclass is accepted.
  EXPECT_EQ(equipo->related(EquipoGeneracion::depositoAcumulacion), deposito);
  EXPECT_EQ(deposito->parent(DepositoAcumulacion::equipoGeneracion), equipo);
  // a tank hangs from nothing but a generator
  auto* luz = orm::make<Instalacion>();
  // Setting the field does not check the kind of record, so this line passes. The mistake surfaces
  // only when the parent is read.
  deposito->set(DepositoAcumulacion::equipoGeneracion, Value(luz));
  // The message names the tank's actual class, DepositoAcumulacionEstimado, although the field is
  // declared on the base tank.
  expectError<core::InternalError>(
      [&] { deposito->parent(DepositoAcumulacion::equipoGeneracion); },
      "DepositoAcumulacionEstimado::equipoGeneracion holds a Instalacion, not a record of the kind its handle reads");
}

// A generator's tank goes with it, whether the generator is deleted alone or with its project; a
// tank hanging from nothing and the other generator's stay.
TEST_F(InstalacionesTest, ADeletedGeneratorTakesItsTankWithIt) {
  auto* proyecto = orm::make<Proyecto>();
  // Makes a generator of the project with a tank hanging from it. Only the generator is returned,
  // since its tank can be reached through deposito().
  const auto generadorConDeposito = [&] {
    auto* g = orm::make<EquipoRendimientoConstante>({orm::arg(Instalacion::proyecto, proyecto)});
    orm::make<DepositoAcumulacionEstimado>({orm::arg(DepositoAcumulacion::equipoGeneracion, g)});
    return g;
  };
  EquipoGeneracion* solo = generadorConDeposito();
  EquipoGeneracion* otro = generadorConDeposito();
  auto* suelto = orm::make<DepositoAcumulacionDefecto>();
  solo->delete_();
  // Of the three tanks made so far, deleting the first generator removes one. The survivors keep
  // their order: the second generator's, then the loose one.
  EXPECT_THAT(orm::objects<DepositoAcumulacion>().all()->snapshot(), ElementsAre(otro->deposito(), suelto));
  // The deleted generator can still be read through its pointer; it just no longer has a tank.
  // Deleting takes a record out of its registry without ending the object's life at once.
  EXPECT_EQ(solo->deposito(), nullptr);
  // Adds a generator so that the project holds two with tanks when it is deleted, and the cascade
  // has more than one branch to follow.
  generadorConDeposito();
  // The deletion runs through two levels, from project to generators and from each generator to
  // its tank. The loose tank has no path to the project and is left alone.
  proyecto->delete_();
  EXPECT_THAT(orm::objects<DepositoAcumulacion>().all()->snapshot(), ElementsAre(suelto));
  EXPECT_THAT(orm::objects<EquipoRendimientoConstante>().all()->snapshot(), IsEmpty());
}

// --- Defaults and checks ---

TEST_F(InstalacionesTest, ANewGeneratorCoversNothingAndBurnsNaturalGas) {
  auto* g = orm::make<EquipoGeneracion>();
  // The loop runs over pointers to the field handles, so a failure can name the handle at fault.
  for (const EquipoGeneracion::H::Bool* flag : {&EquipoGeneracion::servicioACS, &EquipoGeneracion::servicioCal,
                                &EquipoGeneracion::servicioRef})
    EXPECT_EQ(g->get(*flag), false) << flag->name();
  for (const EquipoGeneracion::H::Real* area :
       {&EquipoGeneracion::supACS, &EquipoGeneracion::supCal, &EquipoGeneracion::supRef})
    EXPECT_EQ(g->get(*area), 0.0) << area->name();
  EXPECT_EQ(g->get(EquipoGeneracion::combustible), tarvo::Combustible::GasNatural);
  EXPECT_EQ(g->serviciosCubiertos(), ServiciosCubiertos{});
  // no service, no host code
  EXPECT_EQ(g->get(Instalacion::codigoInstalacion), Value());
  // only the generator type is missing
  orm::ErrorDict d = g->getDiccErrores();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d.at("tipo"), (orm::ErrorEntry{{kObligatorio}, "Tipo de generador"}));
}

// What counts as missing depends on the mode: a known tank lacks only its uAConocida and does not
// report a volume, while the estimated mode adds the insulation's thickness and type to what the
// default mode asks for.
TEST_F(InstalacionesTest, ANewTankOfEachModeMissesExactlyItsUndefaultedFields) {
  struct Row {
    const char* cls;
    std::vector<std::string> missing;
  };
  for (const Row& row :
       {Row{"DepositoAcumulacionConocido", {"uAConocida"}},
        Row{"DepositoAcumulacionEstimado", {"volumen", "multiplicador", "espesorAislamiento", "tipoAislamiento"}},
        Row{"DepositoAcumulacionDefecto", {"volumen", "multiplicador"}}}) {
    SCOPED_TRACE(row.cls);
    // The class is looked up by name and built without arguments, so every value in the tank is a
    // default and each error points to a field that has none.
    orm::Model* t = modelClass(row.cls).construct();
    std::vector<std::string> keys;
    for (const auto& [key, entry] : t->getDiccErrores()) {
      keys.push_back(key);
      EXPECT_THAT(entry.error, ElementsAre(kObligatorio)) << key;
    }
    // The keys are compared without regard to order but as a complete set, so an extra error fails
    // the test just as a missing one does.
    EXPECT_THAT(keys, ::testing::UnorderedElementsAreArray(row.missing));
  }
}

class InstalacionesCheck : public ModelTest, public ::testing::WithParamInterface<CampoRow> {};

TEST_P(InstalacionesCheck, GivesTheExactMessages) { EXPECT_EQ(erroresDe(GetParam()), GetParam().expected); }

using EG = EquipoGeneracion;
using DA = DepositoAcumulacion;

// Each row gives a class, a field, a value and the exact messages expected, with an empty list for
// an accepted value. The tank rows test the limits at their edges: 100.0 passes for a known tank
// and 100.5 does not, 0.0 passes as an estimated tank's low temperature but not as a known tank's
// high one. In the last rows -1.0 is accepted because a new generator covers no service, so
// setting servicioCal would change the result.
INSTANTIATE_TEST_SUITE_P(
    Fields, InstalacionesCheck,
    ::testing::Values(
        CampoRow{"EquipoGeneracion", &EG::supACS, -0.5, {"El valor debe ser superior o igual a 0.0"}},
        CampoRow{"EquipoGeneracion", &EG::combustible, "Electricidad", {}},
        CampoRow{"EquipoGeneracion", &EG::combustible, "Leña", {kNoValido}},
        CampoRow{"EquipoGeneracion", &EG::combustible, Value(), {kObligatorio}},
        CampoRow{"EquipoGeneracion", &EG::tipo, "Maquina frigorífica", {}},
        // the accent matters: only the variable-flow chiller is written with it
        CampoRow{"EquipoGeneracion", &EG::tipo, "Máquina frigorífica", {kNoValido}},
        CampoRow{"EquipoGeneracion", &EG::tipo, "Efecto Joule", {}},
        // the known tank's own limits: 0.0 excluded, at most 100.0
        CampoRow{"DepositoAcumulacionConocido", &DA::temperaturaAlta, 0.0, {"El valor debe ser superior a 0.0"}},
        CampoRow{"DepositoAcumulacionConocido", &DA::temperaturaBaja, 100.0, {}},
        CampoRow{
            "DepositoAcumulacionConocido", &DA::temperaturaAlta, 100.5, {"El valor debe ser inferior o igual a 100.0"}},
        CampoRow{"DepositoAcumulacionConocido",
                 &DepositoAcumulacion::uAConocida,
                 0.0,
                 {"El valor debe ser superior a 0.0"}},
        // the other modes keep the base's range, 0.0 to 1000.0
        CampoRow{"DepositoAcumulacionEstimado", &DA::temperaturaBaja, 0.0, {}},
        CampoRow{"DepositoAcumulacionDefecto", &DA::temperaturaAlta, 150.0, {}},
        CampoRow{"DepositoAcumulacionDefecto",
                 &DA::temperaturaAlta,
                 1000.5,
                 {"El valor debe ser inferior o igual a 1000.0"}},
        CampoRow{"DepositoAcumulacionEstimado",
                 &DepositoAcumulacion::espesorAislamiento,
                 0.0,
                 {"El valor debe ser superior a 0.0"}},
        CampoRow{"DepositoAcumulacionDefecto",
                 &DepositoAcumulacion::multiplicador,
                 0.0,
                 {"El valor debe ser superior a 0.0"}},
        CampoRow{"DepositoAcumulacionEstimado",
                 &DepositoAcumulacion::tipoAislamiento,
                 "Silicato de Calcio",
                 {}},
        CampoRow{"DepositoAcumulacionEstimado",
                 &DepositoAcumulacion::tipoAislamiento,
                 "Poliuretano rígido",
                 {kNoValido}},
        // a service the generator does not cover has its efficiency left unchecked
        CampoRow{"EquipoRendimientoConstante", &EquipoGeneracion::rendCalConocido, -1.0, {}},
        CampoRow{"EquipoRendimientoConstante", &EquipoGeneracion::rendRefConocido, Value(), {}}));

TEST_F(InstalacionesTest, TankDefaultsFollowTheMode) {
  struct Row {
    const char* cls;
    double alta, baja;
  };
  // The known mode has its own pair, 62.0 and 58.0, while the other two modes share 80.0 and 60.0.
  // In every row the high temperature lies above the low one.
  for (const Row& row : {Row{"DepositoAcumulacionConocido", 62.0, 58.0}, Row{"DepositoAcumulacionEstimado", 80.0, 60.0},
                         Row{"DepositoAcumulacionDefecto", 80.0, 60.0}}) {
    SCOPED_TRACE(row.cls);
    orm::Model* t = modelClass(row.cls).construct();
    EXPECT_EQ(t->get(DepositoAcumulacion::temperaturaAlta), row.alta);
    EXPECT_EQ(t->get(DepositoAcumulacion::temperaturaBaja), row.baja);
    // Only this one field is checked, so the fields a new tank still lacks, such as uAConocida, do
    // not get in the way. It confirms that the default fits the mode's own limits: 62.0 is below
    // the known tank's maximum of 100.0.
    EXPECT_THAT(t->getErroresDelDescriptor(DepositoAcumulacion::temperaturaAlta.name()), IsEmpty());
  }
}

}  // namespace
}  // namespace modeltest
