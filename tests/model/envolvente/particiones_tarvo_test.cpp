// Party walls and interior partitions: their thermal properties, host rows both ways, checks and
// conversion to known twins.
#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/encoding.hpp"
#include "core/numtext.hpp"
#include "envolvente_fixture.hpp"
#include "error_esperado.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"
#include "tarvo/standin/envolvente.hpp"

namespace modeltest {
namespace {

using model::Cerramiento;
using model::Proyecto;
using C = model::Cerramiento;
using E = model::Cerramiento;
using K = model::Cerramiento;
using P = model::Cerramiento;
using I = model::Cerramiento;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Encodes the text as a cp1252 byte string, so a row can mix byte items with plain text ones. The
// expected rows below choose between b("") and "" item by item, so keep that choice when editing
// them.
Value b(const char* texto) { return Value::bytes(core::encodeCp1252(texto)); }

// Counts through the class's own registry. Asked of model::Cerramiento it includes objects of the
// derived partition classes, which is how the conversion tests notice a twin left behind.
std::size_t cuantos(const orm::ClassInfo& c) { return c.objects().all()->size(); }

// The kind of unconditioned space by the handle the element's class declares.
const orm::Handle& espacio(const orm::Model* r) {
  using namespace model;
  static const std::pair<const orm::ClassInfo*, const orm::Handle*> kPorClase[] = {
      {&orm::info<ParticionHorizontalSuperiorConocida>(), &model::Cerramiento::tipoEspacioNoHabitable},
      {&orm::info<ParticionHorizontalSuperiorDefecto>(), &model::Cerramiento::tipoEspacioNoHabitable},
      {&orm::info<ParticionHorizontalSuperiorEstimada>(), &model::Cerramiento::tipoEspacioNoHabitable},
      {&orm::info<ParticionHorizontalInferiorConocida>(), &model::Cerramiento::tipoEspacioNoHabitable},
      {&orm::info<ParticionHorizontalInferiorDefecto>(), &model::Cerramiento::tipoEspacioNoHabitable},
      {&orm::info<ParticionHorizontalInferiorEstimada>(), &model::Cerramiento::tipoEspacioNoHabitable},
  };
  for (const auto& [clase, h] : kPorClase)
    if (r->isA(*clase)) return *h;
  return Cerramiento::tipoEspacioNoHabitable;
}

// Looks the pointer up among the registered elements without dereferencing it. That is why the
// tests can pass an element that a conversion has just taken out of the registry.
bool registrado(orm::Model* r) {
  // Works on a snapshot, a separate list of the elements as they stand at this moment, and
  // searches that by pointer identity.
  const auto todos = model::Cerramiento::classInfo().objects().all()->snapshot();
  return std::find(todos.begin(), todos.end(), r) != todos.end();
}

// --- party wall ---

using MedianeraTest = ModelTest;

// A party wall's U is zero whatever its mass, and the mass it reports has just two values, 200 or
// 50 kg/m², picked by a threshold on masaDelMuro.
TEST_F(MedianeraTest, UIsZeroAndTheMassIsHeavyOrLight) {
  struct Row {
    Value masaDelMuro;
    double masa;
  };
  // The threshold includes 200 itself: 200.0 gives 200, while 199.99 falls to 50. A wall of 1000
  // still reports 200, and both an unset mass and 0.0 count as light.
  const Row rows[] = {{200.0, 200.0}, {199.99, 50.0}, {1000.0, 200.0}, {Value(), 50.0}, {0.0, 50.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(core::toRepr(row.masaDelMuro));
    auto* m = orm::make<model::Medianera>({orm::arg(model::Cerramiento::masaDelMuro, row.masaDelMuro)});
    EXPECT_EQ(familia(m).UWm2K(), 0.0);
    EXPECT_EQ(familia(m).masaKgM2(), row.masa);
    // The wall's own mass is kept as given.
    EXPECT_EQ(m->value(model::Cerramiento::masaDelMuro), row.masaDelMuro);
  }
}

// A host party-wall row of 13 items.
Value filaMedianera(Value masa, Value longitud, Value altura, Value multiplicador, Value zona = "Edificio Objeto") {
  // Counting from 0, item 2 is the area, 4 the mass, 8 to 10 the length, height and multiplier,
  // and 11 the zone name. The tests index the row by these positions, so an item added in the
  // middle would shift them all.
  return Value::makeList({"Medianería", b("Fachada"), "333", 0, masa, b(""), b(""), "Patrón A", longitud, altura,
                          multiplicador, zona, b("edificio")});
}

// Reads a host row into a new wall, checks the fields, and then writes the wall out again. The
// written row differs from the one read on purpose: the mass is reduced to its two classes, the
// numbers are reformatted and the pattern is replaced.
TEST_F(MedianeraTest, RowRoundTrip) {
  struct Row {
    Value masa, longitud, altura, multiplicador;
    double masaDelMuro, superficie;
    Value masaEscrita, superficieEscrita, longitudEscrita, multiplicadorEscrito;
  };
  // With empty dimensions the area comes from item 2, 333. In the last row the dimensions win: 5 ×
  // 3 × 2 = 30, so the multiplier is part of the area. The row with mass 120 keeps 120 in the
  // field, although it is written as 50.
  const Row rows[] = {
      {b("200"), "", "", "1", 200.0, 333.0, b("200"), "333.00", b(""), "1.0"},
      {b("50"), "", "", "1", 50.0, 333.0, b("50"), "333.00", b(""), "1.0"},
      // Any mass under 200 is written as the light one.
      {"120", "", "", "1", 120.0, 333.0, b("50"), "333.00", b(""), "1.0"},
      // Three dimensions give the area, whatever position 2 says.
      {b("200"), "5", "3", "2", 200.0, 30.0, b("200"), "30.00", "5.0", "2.0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(core::toRepr(row.masa) + " " + core::toRepr(row.longitud));
    Proyecto* p = orm::make<Proyecto>();
    // The project has to be set before the import, since a wall without one refuses the row.
    auto* m = orm::make<model::Medianera>({orm::arg(C::proyecto, p)});
    familia(m).importarDeTarvo(filaMedianera(row.masa, row.longitud, row.altura, row.multiplicador));
    EXPECT_EQ(m->value(C::nombre), Value("Medianería"));
    EXPECT_EQ(m->get(model::Cerramiento::masaDelMuro), row.masaDelMuro);
    EXPECT_EQ(m->get(C::superficie), row.superficie);
    // The pattern of the row is not read; no zone of that name.
    EXPECT_EQ(m->parent(C::patronSombra), nullptr);
    EXPECT_EQ(m->parent(C::zona), nullptr);

    const Value fila = familia(m).exportarAAplicacionTarvo();
    ASSERT_EQ(fila.items().size(), 13u);
    // "Patrón A" went in and "Sin patrón" comes out, because the wall has no pattern as parent. In
    // the same way the zone is written as "Edificio Objeto" when the wall has no zone.
    EXPECT_THAT(fila.items(), ElementsAre(Value("Medianería"), b("Fachada"), row.superficieEscrita,
                                          Value(std::int64_t{0}), row.masaEscrita, b(""), b(""), Value("Sin patrón"),
                                          row.longitudEscrita, row.longitud == Value("") ? b("") : Value("3.0"),
                                          row.multiplicadorEscrito, Value("Edificio Objeto"), b("edificio")));
    // Pins the type as well as the value: item 3 has to go back as an integer zero, not as 0.0 or
    // a text.
    EXPECT_TRUE(fila.items()[3].isInt());
  }
}

// A wall can be built with its host row already stored in datosOriginalTarvo and be read from
// there later. The row also names a zone that exists in the same project, so this time the parent
// is found.
TEST_F(MedianeraTest, ReadsTheRowItKeepsAndItsZoneByName) {
  Proyecto* p = orm::make<Proyecto>();
  auto* zona =
      orm::make<model::Zona>({orm::arg(model::Zona::nombre, "Planta baja"), orm::arg(model::Zona::proyecto, p)});
  const Value fila = filaMedianera(b("200"), "", "", "1", b("Planta baja"));
  auto* m =
      orm::make<model::Medianera>({orm::arg(model::Cerramiento::datosOriginalTarvo, fila), orm::arg(C::proyecto, p)});
  // The empty list means that no row is passed, so the import falls back on the one kept in
  // datosOriginalTarvo. Without that fallback the name checked next would stay unset.
  familia(m).importarDeTarvo(Value::makeList());
  EXPECT_EQ(m->value(C::nombre), Value("Medianería"));
  EXPECT_EQ(static_cast<const orm::Model*>(m->parent(C::zona)), zona);
  // With a zone as parent, item 11 carries that zone's name instead of the "Edificio Objeto"
  // written for a wall without one.
  EXPECT_EQ(familia(m).exportarAAplicacionTarvo().items()[11], Value("Planta baja"));
}

// A row is taken whole or not at all. Both rows start with a readable name, so a reader that
// stored each field as it went would already have replaced "Antes" when the error came.
TEST_F(MedianeraTest, AnUnreadableRowChangesNothing) {
  Proyecto* p = orm::make<Proyecto>();
  auto* m = orm::make<model::Medianera>({orm::arg(C::proyecto, p), orm::arg(C::nombre, "Antes")});
  // The mass "pesada" is not a number, which ends the import with an error after a perfectly good
  // name item.
  EXPECT_THROW(familia(m).importarDeTarvo(filaMedianera(b("pesada"), "", "", "1")), core::Error);
  // Five items instead of thirteen: a row that is too short is reported as a FileError, before any
  // of its items is stored.
  EXPECT_THROW(familia(m).importarDeTarvo(Value::makeList({"Medianería", b("Fachada"), "333", 0, b("200")})),
               core::FileError);
  EXPECT_EQ(m->value(C::nombre), Value("Antes"));
  EXPECT_EQ(m->value(model::Cerramiento::masaDelMuro), Value());
}

// The row itself is valid; the missing project alone makes the import fail, and the name stays
// unset.
TEST_F(MedianeraTest, WithoutProjectTheRowIsNotRead) {
  auto* m = orm::make<model::Medianera>();
  EXPECT_THROW(familia(m).importarDeTarvo(filaMedianera(b("200"), "", "", "1")), core::UserDataError);
  EXPECT_EQ(m->value(C::nombre), Value());
}

// --- known partitions ---

using ParticionConocidaTest = ModelTest;

// A host row of a vertical known partition.
Value filaConocida(Value datos, Value espacio = b(""), Value multiplicador = b("")) {
  // The row has 15 items, two more than a party wall's. Item 4 is the mass, 5 the kind of space, 9
  // the list of data that belongs to the class, 12 the multiplier and 14 the orientation of the
  // partition.
  return Value::makeList({"Tabique", "Partición Interior", "12.00", 1.25, 60.0, espacio, b(""), "Sin patrón",
                          "Conocidas", datos, "", "", multiplicador, "Edificio Objeto", b("vertical")});
}

// A known partition weighs the mass of its row (a partition a measure insulated keeps its own); a
// row of 60 kg/m², what the host gives any known partition, stores none and weighs 60.
TEST_F(ParticionConocidaTest, ReadsUSpaceKindAndAMassOfItsOwn) {
  struct Caso {
    Value masa;
    Value guardada;
    double pesa;
  };
  // 60 is the default weight, so a row with 60 leaves the field unset and the partition still
  // weighs 60. A row with 200 is stored and weighs 200. An empty mass behaves like 60 and is not
  // an error.
  for (const Caso& caso :
       {Caso{Value(60.0), Value(), 60.0}, Caso{Value(200.0), Value(200.0), 200.0}, Caso{b(""), Value(), 60.0}}) {
    SCOPED_TRACE(caso.pesa);
    Proyecto* p = orm::make<Proyecto>();
    auto* t = orm::make<model::ParticionInteriorVerticalConocida>({orm::arg(C::proyecto, p)});
    Value fila = filaConocida(Value::makeList({"1.25"}), b("Otro"), "2");
    // Item 4 is replaced in place, so the three cases share one otherwise identical row.
    fila.list()[4] = caso.masa;
    familia(t).importarDeTarvo(fila);
    // The U is checked against the class's own list in item 9, where it travels as the text
    // "1.25"; item 3 holds the same figure as a number.
    EXPECT_EQ(t->get(K::uConocida), 1.25);
    EXPECT_EQ(t->value(espacio(t)), Value("Otro"));
    EXPECT_EQ(t->get(C::multiplicador), 2.0);
    EXPECT_EQ(t->value(K::masaM2Conocida), caso.guardada);
    EXPECT_EQ(familia(t).masaKgM2(), caso.pesa);
    EXPECT_EQ(familia(t).UWm2K(), 1.25);
  }
}

// Writes a vertical known partition and reads the row back. Two things do not survive the trip:
// the decimals of U beyond the second, and the multiplier.
TEST_F(ParticionConocidaTest, WritesTheVerticalRowShape) {
  auto* t = orm::make<model::ParticionInteriorVerticalConocida>(
      {orm::arg(C::nombre, "Tabique"), orm::arg(C::superficie, 12.0)});
  // 0.456 is chosen so that rounding shows: the row carries 0.46 as a number in item 3 and as the
  // text "0.46" in item 9, and the partition read back holds 0.46.
  t->set(K::uConocida, 0.456);
  t->set(C::multiplicador, 2.0);
  const Value fila = familia(t).exportarAAplicacionTarvo();
  ASSERT_EQ(fila.items().size(), 15u);
  EXPECT_EQ(fila.items()[1], Value("Partición Interior"));
  EXPECT_EQ(fila.items()[3], Value(0.46));
  EXPECT_EQ(fila.items()[4], Value(60.0));
  // No kind of space was set, so the item is an empty byte string.
  EXPECT_EQ(fila.items()[5], b(""));
  EXPECT_EQ(fila.items()[6], b(""));
  EXPECT_EQ(fila.items()[9], Value::makeList({"0.46"}));
  // The multiplier was set to 2.0 above, yet a vertical partition's row leaves its place empty.
  // That is why the partition read back ends with 1.0.
  EXPECT_EQ(fila.items()[12], b(""));
  EXPECT_EQ(fila.items()[14], b("vertical"));

  // Read back into a new partition, it gives the same U.
  Proyecto* p = orm::make<Proyecto>();
  auto* otra = orm::make<model::ParticionInteriorVerticalConocida>({orm::arg(C::proyecto, p)});
  familia(otra).importarDeTarvo(fila);
  EXPECT_EQ(otra->get(K::uConocida), 0.46);
  EXPECT_EQ(otra->get(C::superficie), 12.0);
  // The empty multiplier leaves the default.
  EXPECT_EQ(otra->get(C::multiplicador), 1.0);
}

TEST_F(ParticionConocidaTest, AnUnsetUIsAnEmptyText) {
  auto* t = orm::make<model::ParticionInteriorVerticalConocida>({orm::arg(C::superficie, 12.0)});
  // An unset U still takes its place in the list as an empty text. The list keeps one item and
  // does not become empty, so a reader finds the position it expects.
  EXPECT_EQ(familia(t).getDatosConcretosParaExportarAAplicacionTarvo(), Value::makeList({""}));
}

// --- horizontal partitions' row ---

using ParticionHorizontalTest = ModelTest;

// Pins all 15 items of a horizontal partition's row. The kind of space is not set in the test, so
// "Garaje/espacio enterrado" is what the class starts with.
TEST_F(ParticionHorizontalTest, RowOfADefaultLowerPartition) {
  struct Row {
    double superficie;
    Value escrita;
  };
  // A partition's area is written with the decimals it has, at least one: 25.0 and 12.345. A party
  // wall's area, by contrast, goes out with two, as in "333.00".
  const Row rows[] = {{25.0, "25.0"}, {12.345, "12.345"}};
  for (const Row& row : rows) {
    Proyecto* p = proyectoEn(3, "D3", "Y");
    auto* s = orm::make<model::ParticionHorizontalInferiorDefecto>(
        {orm::arg(C::proyecto, p), orm::arg(C::nombre, "Forjado garaje"), orm::arg(C::superficie, row.superficie)});
    // A length and height of 5 would make 25 m². The second case still writes 12.345, so these
    // fields neither replace the area nor appear in the row, whose items 10 to 12 stay empty.
    s->set(C::longitud, 5.0);
    s->set(C::altura, 5.0);
    const Value fila = familia(s).exportarAAplicacionTarvo();
    // Period 3, zone D, a floor's row of the tables: 0.49 W/m²K and 333 kg/m².
    EXPECT_THAT(
        fila.items(),
        ElementsAre(Value("Forjado garaje"), Value("Partición Interior"), row.escrita, Value(0.49), Value(333.0),
                    Value("Garaje/espacio enterrado"), Value("Por defecto"), Value("Sin patrón"), Value("Por defecto"),
                    Value::makeList(), b(""), b(""), b(""), Value("Edificio Objeto"), b("horizontal inferior")));
  }
}

// --- estimated partitions ---

using ParticionEstimadaTest = ModelTest;

// Builds the partition that the estimate tests start from: 20 m² against an enclosure of 40 m²,
// slightly ventilated, with the partition's own U taken from the tables. The insulation flags are
// left untouched, and a test passes Value() as the last argument to leave the enclosure area
// unset.
orm::Model* estimada(Proyecto* p, double superficie = 20.0, Value superficieCerramiento = 40.0) {
  auto* e = orm::make<model::ParticionInteriorVerticalEstimada>(
      {orm::arg(C::proyecto, p), orm::arg(C::nombre, "Tabique trastero"), orm::arg(C::superficie, superficie)});
  e->set(E::gradoVentilacion, "Ligeramente Ventilado");
  e->set(E::superficieCerramiento, superficieCerramiento);
  e->set(E::modoDefinicionUparticion, "Por defecto");
  return e;
}

// Item 9 of an estimated partition's row holds its class data, and the length of that list depends
// on the mode. Each case writes the list, reads the row into a new partition and expects the same
// list again.
TEST_F(ParticionEstimadaTest, ClassListRoundTrip) {
  struct Row {
    const char* caso;
    bool tiene, cerramiento, particion;
    const char* modo;
    bool porU;
    Value lista;
  };
  // In order the list has the ventilation, the enclosure area, the insulation flag, its location
  // and the mode. "Por defecto" ends there. "Conocida" adds three items: whether U is given
  // directly, that U, and the name of the construction, with the one that does not apply left
  // empty.
  const Row rows[] = {
      {"sin aislamiento", false, false, false, "Por defecto", false,
       Value::makeList({"Ligeramente Ventilado", "40.0", false, "El cerramiento", "Por defecto"})},
      {"ambos", true, true, true, "Por defecto", false,
       Value::makeList({"Ligeramente Ventilado", "40.0", true, "Ambos", "Por defecto"})},
      {"en la partición, U dada", true, false, true, "Conocida", true,
       Value::makeList({"Ligeramente Ventilado", "40.0", true, "La partición", "Conocida", true, "1.5", ""})},
      {"en el cerramiento, por capas", true, true, false, "Conocida", false,
       Value::makeList({"Ligeramente Ventilado", "40.0", true, "El cerramiento", "Conocida", false, "", "Tabicón"})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = proyectoEn(3, "D3", "Y");
    // The construction is registered in the project before the row is read, because the import
    // looks it up there by its name, "Tabicón".
    model::SistemaConstructivo* s = sistemaDeUnaCapa(p, "Tabicón");
    orm::Model* e = estimada(p);
    e->set(E::tieneAislamiento, row.tiene);
    e->set(E::tieneAislamientoElCerramiento, row.cerramiento);
    e->set(E::tieneAislamientoLaParticion, row.particion);
    e->set(E::modoDefinicionUparticion, row.modo);
    e->set(E::UparticionConocidaDefinidaPorTransmitanciaTermica, row.porU);
    if (row.porU) e->set(E::UParticionConocida, 1.5);
    // It is set in the two "Por defecto" cases as well, where the list must not mention it.
    if (!row.porU) e->set(E::sistemaConstructivoParticion, Value(static_cast<orm::Model*>(s)));
    const Value fila = familia(e).exportarAAplicacionTarvo();
    EXPECT_EQ(fila.items()[9], row.lista);

    // The new partition starts with nothing but its project, so everything compared below has come
    // from the row.
    auto* leida = orm::make<model::ParticionInteriorVerticalEstimada>({orm::arg(C::proyecto, p)});
    familia(leida).importarDeTarvo(fila);
    EXPECT_EQ(familia(leida).getDatosConcretosParaExportarAAplicacionTarvo(), row.lista);
    // The case without insulation is the delicate one: its row says "El cerramiento" although
    // nothing is insulated. The reader has to go by the false flag before it and leave both
    // locations false.
    EXPECT_EQ(leida->value(E::tieneAislamientoElCerramiento), Value(row.cerramiento));
    EXPECT_EQ(leida->value(E::tieneAislamientoLaParticion), Value(row.particion));
    // The name of the construction is in the row in this combination alone; in the others there is
    // nothing to find it by.
    if (!row.porU && std::string(row.modo) == "Conocida") {
      // Compares pointers: the import has to link the project's existing construction and not make
      // a second one with the same name.
      EXPECT_EQ(leida->parent(E::sistemaConstructivoParticion), s);
    }
  }
}

// The project has no construction with the name in the row, but the host data kept by the project
// lists a composition with that name. The import builds the construction from it.
TEST_F(ParticionEstimadaTest, AConstructionNamedByTheRowComesFromTheHostCompositions) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  const Value materiales = Value::makeList();
  Value listado =
      Value::makeList({Value(tarvo::standin::composicionCerramiento(b("Tabicón aislado"), 0.5, 100.0, materiales))});
  // The list has to be in the project's Tarvo data before the import, which consults it when the
  // name is not found among the project's own constructions.
  p->tarvo().set(model::Tarvo::listadoComposicionesCerramientos, listado);
  auto* e = orm::make<model::ParticionInteriorVerticalEstimada>({orm::arg(C::proyecto, p)});
  // Takes a complete, valid row from a second partition and swaps only its class data, so the test
  // does not depend on the other fourteen items.
  Value fila = familia(estimada(p)).exportarAAplicacionTarvo();
  fila.list()[9] =
      Value::makeList({"Ventilado", "40.0", false, "El cerramiento", "Conocida", false, "", b("Tabicón aislado")});
  familia(e).importarDeTarvo(fila);
  const model::SistemaConstructivo* s = e->parent(E::sistemaConstructivoParticion);
  ASSERT_NE(s, nullptr);
  // The name came from the host as bytes, so it is turned into text before it is compared.
  EXPECT_EQ(core::hostText(s->value(model::SistemaConstructivo::nombre)), "Tabicón aislado");
  // The construction built this way belongs to the project, so a later row with the same name can
  // find it there.
  EXPECT_EQ(s->parent(model::SistemaConstructivo::proyecto), p);
}

// When neither the project nor the host compositions know the name, the import fails with an error
// of kind UserData and leaves no trace in the store or in the partition.
TEST_F(ParticionEstimadaTest, AConstructionFoundNowhereIsTheUsersDataAndNothingIsMade) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* e = orm::make<model::ParticionInteriorVerticalEstimada>({orm::arg(C::proyecto, p), orm::arg(C::nombre, "T")});
  // The row brings the name "Tabique trastero" while the receiving partition is called "T". The
  // message below shows the row's name, since the failed import has not renamed anything.
  Value fila = familia(estimada(p)).exportarAAplicacionTarvo();
  fila.list()[9] = Value::makeList({"Ventilado", "40.0", false, "El cerramiento", "Conocida", false, "", "Ladrillo"});
  // Counted before the failing call, so the comparison afterwards would reveal a construction made
  // and then abandoned.
  const std::size_t sistemas = cuantos(model::SistemaConstructivo::classInfo());
  EXPECT_TRUE(fallaCon(
      [&] { familia(e).importarDeTarvo(fila); }, core::ErrorKind::UserData,
      "El sistema constructivo «Ladrillo» de la partición «Tabique trastero» no está ni en el proyecto ni en las "
      "composiciones de Tarvo"));
  EXPECT_EQ(cuantos(model::SistemaConstructivo::classInfo()), sistemas);
  // The mode comes before the construction's name in the list and was readable, yet it is still
  // unset: the fields are stored after the construction has been found.
  EXPECT_EQ(e->value(E::modoDefinicionUparticion), Value());
}

// A location text that matches none of the three known ones does not stop the import. The
// partition ends up insulated with both locations false, a state that validation and the
// calculation each refuse.
TEST_F(ParticionEstimadaTest, AnUnknownLocationLeavesTheFlagsAndFailsValidation) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  orm::Model* e = estimada(p);
  Value fila = familia(e).exportarAAplicacionTarvo();
  fila.list()[9] = Value::makeList({"Ventilado", "40.0", true, "En algún sitio", "Por defecto"});
  familia(e).importarDeTarvo(fila);
  EXPECT_EQ(e->value(E::tieneAislamientoElCerramiento), Value(false));
  EXPECT_EQ(e->value(E::tieneAislamientoLaParticion), Value(false));
  const std::string mensaje = "Indique si el aislamiento térmico está en el cerramiento, en la partición o en ambos";
  // The message hangs on the general insulation field and not on the two location flags, so look
  // for it under that name.
  EXPECT_THAT(e->getErroresDelDescriptor(E::tieneAislamiento.name()), ElementsAre(mensaje));

  // No host call is made for such a partition: its U and its row are the user's data at fault.
  HostFalso& host = instalarHostFalso();
  const std::string error =
      "La partición «Tabique trastero» tiene aislamiento térmico pero no se indica si está en "
      "el cerramiento, en la partición o en ambos";
  EXPECT_TRUE(fallaCon([&] { familia(e).UWm2K(); }, core::ErrorKind::UserData, error));
  EXPECT_TRUE(
      fallaCon([&] { familia(e).getDatosConcretosParaExportarAAplicacionTarvo(); }, core::ErrorKind::UserData, error));
  EXPECT_THAT(host.calls(), IsEmpty());
}

// The enclosure of the unconditioned space cannot be smaller than the partition itself. The limit
// in the message, 20.0, is the partition's own area set in the loop.
TEST_F(ParticionEstimadaTest, EnclosureAreaCheck) {
  struct Row {
    Value superficieCerramiento;
    orm::Messages mensajes;
  };
  // Equal areas pass, so the limit is inclusive; 19.99 fails. An unset area gives the message for
  // a mandatory field alone, without the one about the limit.
  const Row rows[] = {
      {20.0, {}},
      {40.0, {}},
      {19.99, {"El valor debe ser superior o igual a 20.0"}},
      {Value(), {"El campo es obligatorio"}},
  };
  // The check is shared by the vertical and the upper estimate. The lower one has a rule that
  // depends on the space below and is tested separately.
  for (const char* cls : {"ParticionInteriorVerticalEstimada", "ParticionHorizontalSuperiorEstimada"}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(cls) + " " + core::toRepr(row.superficieCerramiento));
      orm::Model* e = modelClass(cls).construct({});
      e->set(C::superficie, 20.0);
      e->set(E::superficieCerramiento, row.superficieCerramiento);
      EXPECT_EQ(e->getErroresDelDescriptor(E::superficieCerramiento.name()), row.mensajes);
    }
  }
}

// --- vertical partitions' U ---

using ParticionVerticalTest = ModelTest;

TEST_F(ParticionVerticalTest, EstimatedUIsBTimesThePartitionsOwnU) {
  struct Row {
    const char* caso;
    double superficie, superficieCerramiento;
    const char* ventilacion;
    bool cerramiento, particion;
    const char* modo;
    double U, masa;
    // The expected host log, one text per call. For particionesInterioresCaso1 it shows the
    // partition's area, the enclosure's area, where the insulation is, and 0 for slightly
    // ventilated or 1 for ventilated.
    std::vector<std::string> llamadas;
  };
  // b from the host's table: ratio 20/40 = 0.5 (third band), slightly ventilated, no insulation:
  // 0.88; ratio 2.0 (seventh band), ventilated, both: 0.85; ratio 0.5, insulated partition: 0.96.
  const Row rows[] = {
      {"U dada",
       20.0,
       40.0,
       "Ligeramente Ventilado",
       false,
       false,
       "U",
       0.88 * 1.5,
       60.0,
       {"particionesInterioresCaso1 20.0 40.0 Ninguno 0"}},
      // Layers 0.5 W/m²K with 0.13 m²K/W on each face: 1 / (2 + 0.26).
      {"por capas",
       20.0,
       10.0,
       "Ventilado",
       true,
       true,
       "capas",
       0.85 / 2.26,
       100.0,
       {"particionesInterioresCaso1 20.0 10.0 Ambos 1", "particionesInterioresResistencias 0.5 Vertical"}},
      // Period 3, zone D: a wall's 0.60 W/m²K when the partition is insulated.
      {"por defecto, aislada",
       20.0,
       40.0,
       "Ligeramente Ventilado",
       false,
       true,
       "Por defecto",
       0.96 * 0.60,
       200.0,
       {"particionesInterioresCaso1 20.0 40.0 AisladoParticion 0",
        "tablasValores Particion Vertical [3, u'D3', u'Y', True] Estimado"}},
      // Uninsulated, the partition is an uninsulated wall whatever the period: 1.80 W/m²K.
      {"por defecto, sin aislar",
       20.0,
       40.0,
       "Ligeramente Ventilado",
       true,
       false,
       "Por defecto",
       0.79 * 1.80,
       200.0,
       {"particionesInterioresCaso1 20.0 40.0 AisladoCerramiento 0",
        "tablasValores Particion Vertical [3, u'D3', u'Y', False] Estimado"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = proyectoEn(3, "D3", "Y");
    orm::Model* e = estimada(p, row.superficie, row.superficieCerramiento);
    e->set(E::gradoVentilacion, row.ventilacion);
    e->set(E::tieneAislamiento, row.cerramiento || row.particion);
    e->set(E::tieneAislamientoElCerramiento, row.cerramiento);
    e->set(E::tieneAislamientoLaParticion, row.particion);
    const std::string modo = row.modo;
    // "U" and "capas" are both the mode "Conocida"; the flag on the next line tells them apart.
    e->set(E::modoDefinicionUparticion, modo == "Por defecto" ? "Por defecto" : "Conocida");
    e->set(E::UparticionConocidaDefinidaPorTransmitanciaTermica, modo == "U");
    // The given U and the construction are both set in every case, also where they must be
    // ignored. A calculation that read the wrong source would then give a wrong number instead of
    // a missing datum.
    e->set(E::UParticionConocida, 1.5);
    e->set(E::sistemaConstructivoParticion, Value(static_cast<orm::Model*>(sistemaDeUnaCapa(p, "Tabicón"))));
    // Installed after the partition is complete and just before the calculation, so the log is
    // about the calculation and not about the set-up.
    HostFalso& host = instalarHostFalso();
    const model::PropiedadesTermicas t = familia(e).calculoPropiedadesTermicas();
    // First case traced: 20/40 = 0.5, slightly ventilated and uninsulated gives b = 0.88, and 0.88
    // × 1.5 = 1.32 W/m²K. With layers it is 0.85 / 2.26, about 0.376.
    EXPECT_DOUBLE_EQ(*t.U, row.U);
    EXPECT_DOUBLE_EQ(*t.masaM2, row.masa);
    // Compares the whole log, so the order and the number of calls count too: b is asked for
    // first, then the partition's own U, and nothing is asked twice.
    EXPECT_EQ(host.calls(), row.llamadas);
  }
}

// Takes away one required datum at a time from a partition that is otherwise complete. The message
// names the field by its label for the user, not by its identifier.
TEST_F(ParticionVerticalTest, EstimatedUNeedsItsData) {
  struct Row {
    const char* caso;
    // A pointer to the field's handle, so the table can say which field the loop has to clear.
    const orm::Handle* quitado;
    std::string mensaje;
  };
  const Row rows[] = {
      {"ventilación", &E::gradoVentilacion, "Falta el dato «Grado ventilación espacio no habitable»"},
      {"superficie del cerramiento", &E::superficieCerramiento, "Falta el dato «Superficie de cerramiento (m2)»"},
      {"superficie", &C::superficie, "Falta el dato «Superficie bruta [m²]»"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    orm::Model* e = estimada(proyectoEn(3, "D3", "Y"));
    e->set(*row.quitado, Value());
    HostFalso& host = instalarHostFalso();
    EXPECT_TRUE(fallaCon([&] { familia(e).UWm2K(); }, core::ErrorKind::UserData, row.mensaje));
    // The data are checked before the host is asked, so a missing one costs no call, not even the
    // one for b.
    EXPECT_THAT(host.calls(), IsEmpty());
  }
}

// Without an estimate there is no factor b: the U is the tables' figure as it stands. The list
// passed has three items, while an estimated partition adds a fourth for its insulation.
TEST_F(ParticionVerticalTest, DefaultAsksTheTablesAsAPartition) {
  orm::Model* d = orm::make<model::ParticionInteriorVerticalDefecto>(
      {orm::arg(C::proyecto, proyectoEn(2, "C1", "X")), orm::arg(C::superficie, 10.0)});
  HostFalso& host = instalarHostFalso();
  // Period 2, zone C: a wall's 0.95 W/m²K, 200 kg/m².
  EXPECT_EQ(familia(d).UWm2K(), 0.95);
  EXPECT_THAT(host.calls(), ElementsAre("tablasValores Particion Vertical [2, u'C1', u'X'] Por defecto"));
  EXPECT_EQ(familia(d).masaKgM2(), 200.0);
  const Value fila = familia(d).exportarAAplicacionTarvo();
  EXPECT_EQ(fila.items()[1], Value("Partición Interior"));
  // A default partition has no data of its own, so item 9 is an empty list, unlike the one empty
  // text that a known partition without U writes.
  EXPECT_EQ(fila.items()[9], Value::makeList());
  EXPECT_EQ(fila.items()[12], b(""));
}

// Converting replaces the partition by a known one that has its calculated U fixed, its name and
// its project. The original leaves the registry.
TEST_F(ParticionVerticalTest, ConversionToTheKnownTwin) {
  for (const char* cls : {"ParticionInteriorVerticalDefecto", "ParticionInteriorVerticalEstimada"}) {
    SCOPED_TRACE(cls);
    Proyecto* p = proyectoEn(3, "D3", "Y");
    orm::Model* e = modelClass(cls).construct({});
    e->set(C::proyecto, p);
    e->set(C::nombre, "Tabique");
    e->set(C::superficie, 20.0);
    // An estimate needs these data before it has a U at all; a default partition gets by with its
    // project and area.
    if (e->isA(model::ParticionInteriorVerticalEstimada::classInfo())) {
      e->set(E::gradoVentilacion, "Ligeramente Ventilado");
      e->set(E::superficieCerramiento, 40.0);
      e->set(E::modoDefinicionUparticion, "Conocida");
      e->set(E::UparticionConocidaDefinidaPorTransmitanciaTermica, true);
      e->set(E::UParticionConocida, 1.5);
    }
    // Calculated before the conversion, because afterwards the original is no longer registered
    // and should not be asked.
    const double U = *familia(e).UWm2K();
    Cerramiento* gemelo = familia(e).convertirACerramientoConocido();
    ASSERT_NE(gemelo, nullptr);
    orm::Model* g = gemelo;
    EXPECT_TRUE(g->isA(model::ParticionInteriorVerticalConocida::classInfo()));
    // The twin stores U rounded to two decimals, so the expectation applies the same rounding and
    // does not compare the exact product.
    EXPECT_EQ(g->get(K::uConocida), core::num::pyRound(U, 2));
    EXPECT_EQ(g->value(C::nombre), Value("Tabique"));
    EXPECT_EQ(g->parent(C::proyecto), p);
    EXPECT_FALSE(registrado(e));
  }
}

TEST_F(ParticionVerticalTest, AFailedConversionLeavesThePartitionAndNoTwin) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  // Without the enclosure area the estimate has no U, so the conversion fails while it is filling
  // the twin.
  orm::Model* e = estimada(p, 20.0, Value());
  EXPECT_TRUE(fallaCon([&] { familia(e).convertirACerramientoConocido(); }, core::ErrorKind::UserData,
                       "Falta el dato «Superficie de cerramiento (m2)»"));
  EXPECT_TRUE(registrado(e));
  // The partition alone: the twin made is gone again.
  EXPECT_EQ(cuantos(model::Cerramiento::classInfo()), 1u);
}

// Every partition that is converted: a host call failing while the twin is filled leaves the
// partition with its bridge and opening, and no twin.
TEST_F(ParticionVerticalTest, AConversionFailingInTheHostChangesNothing) {
  struct Caso {
    const orm::ClassInfo& clase;
    const char* llamada;
  };
  // Each class is paired with a host function that its calculation really calls; a failure placed
  // on another one would never fire and the conversion would succeed. The lower estimate uses
  // Caso2 because its space is a garage, not Caso1 like the other two.
  const Caso casos[] = {
      {orm::info<model::ParticionInteriorVerticalDefecto>(), "tablasValores"},
      {orm::info<model::ParticionInteriorVerticalEstimada>(), "particionesInterioresCaso1"},
      {orm::info<model::ParticionHorizontalSuperiorDefecto>(), "tablasValores"},
      {orm::info<model::ParticionHorizontalSuperiorEstimada>(), "particionesInterioresCaso1"},
      {orm::info<model::ParticionHorizontalInferiorDefecto>(), "tablasValores"},
      {orm::info<model::ParticionHorizontalInferiorEstimada>(), "particionesInterioresCaso2"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase.name());
    // The counts below cover the whole store and expect exactly one object. Without emptying it,
    // the partition, bridge and opening of the previous case would be counted too.
    orm::Store::instance().clear();
    HostFalso& host = instalarHostFalso();
    Proyecto* p = proyectoEn(3, "D3", "Y");
    orm::Model* e = c.clase.construct();
    e->set(C::proyecto, p);
    e->set(C::nombre, "Partición");
    e->set(C::superficie, 20.0);
    // What either estimate needs: a garage of 60 m³ below, or any unconditioned space.
    if (e->isA(orm::info<model::ParticionHorizontalInferiorEstimada>())) {
      e->set(I::gradoVentilacion, "Ventilado");
      e->set(I::superficieCerramiento, 40.0);
      e->set(I::volumenEspacioNoHabitable, 60.0);
      e->set(I::modoDefinicionUparticion, "Conocida");
      e->set(I::UparticionConocidaDefinidaPorTransmitanciaTermica, true);
      e->set(I::UParticionConocida, 1.5);
    } else if (e->isA(orm::info<model::ParticionInteriorEstimada>())) {
      e->set(E::gradoVentilacion, "Ventilado");
      e->set(E::superficieCerramiento, 40.0);
      e->set(E::modoDefinicionUparticion, "Conocida");
      e->set(E::UparticionConocidaDefinidaPorTransmitanciaTermica, true);
      e->set(E::UParticionConocida, 1.5);
    }
    auto* puente = orm::make<model::PuenteTermico>({orm::arg(model::PuenteTermico::cerramiento, e)});
    // The bridge is tied to the project as well as to the partition, because the checks below look
    // at it from both sides.
    puente->set(model::PuenteTermico::proyecto, p);
    orm::make<model::HuecoConocido>({orm::arg(model::Hueco::cerramiento, e)});
    // Set once everything is built, so that the failure hits the conversion and not the
    // preparation.
    host.failOn(c.llamada, "apéndice roto");
    // The host's own text arrives unchanged, as an Internal error: unlike a missing datum, this is
    // not put down to the user's data.
    EXPECT_TRUE(
        fallaCon([&] { familia(e).convertirACerramientoConocido(); }, core::ErrorKind::Internal, "apéndice roto"));
    EXPECT_EQ(cuantos(model::Cerramiento::classInfo()), 1u);
    EXPECT_TRUE(registrado(e));
    // The bridge is counted three ways: in its class, from the partition and from the project. A
    // copy made for the twin and only partly undone would turn one of these counts into 2, and an
    // original already moved would turn the partition's into 0.
    EXPECT_EQ(cuantos(model::PuenteTermico::classInfo()), 1u);
    EXPECT_EQ(e->related(C::puentesTermicos).size(), 1u);
    EXPECT_EQ(p->related(model::Proyecto::puentesTermicos).size(), 1u);
    EXPECT_EQ(e->related(C::huecos).size(), 1u);
    EXPECT_EQ(p->related(model::Proyecto::cerramientos).size(), 1u);
  }
}

// --- upper partitions ---

using ParticionSuperiorTest = ModelTest;

// The kind of space above chooses which table is asked. Both return the same figures for this
// project, so only the logged call proves that the choice was made.
TEST_F(ParticionSuperiorTest, DefaultAsksTheTablesByTheSpaceAbove) {
  struct Row {
    Value espacio;
    const char* llamada;
  };
  const Row rows[] = {
      {"Otro", "tablasValores Particion HorizontalSuperiorOtro [3, u'D3', u'Y'] Por defecto"},
      {"Espacio bajo cubierta inclinada",
       "tablasValores Particion HorizontalSuperiorBajoCubierta [3, u'D3', u'Y'] Por defecto"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(core::toRepr(row.espacio));
    auto* d = orm::make<model::ParticionHorizontalSuperiorDefecto>(
        {orm::arg(C::proyecto, proyectoEn(3, "D3", "Y")), orm::arg(C::superficie, 30.0)});
    d->set(espacio(d), row.espacio);
    HostFalso& host = instalarHostFalso();
    // Period 3, zone D: a roof's 0.40 W/m²K and 344 kg/m².
    const model::PropiedadesTermicas t = familia(d).calculoPropiedadesTermicas();
    EXPECT_EQ(t.U, 0.40);
    EXPECT_EQ(t.masaM2, 344.0);
    EXPECT_THAT(host.calls(), ElementsAre(row.llamada));
  }
}

// For the two kinds of space it recognises, a known upper partition takes its mass from the space
// and the period and disregards the stored one.
TEST_F(ParticionSuperiorTest, KnownMassIsFixedBySpaceAndPeriodAndNeverStored) {
  struct Row {
    Value espacio;
    std::size_t periodo;
    std::optional<double> masa;
  };
  // Under a pitched roof it is 120 in period 0 and 400 in period 3; for "Otro", 220 and 500.
  // "Desván" is neither of them, so the 75 given by the user stands.
  const Row rows[] = {
      {"Espacio bajo cubierta inclinada", 0, 120.0},
      {"Espacio bajo cubierta inclinada", 3, 400.0},
      {"Otro", 0, 220.0},
      {"Otro", 2, 500.0},
      // Another kind keeps what was given.
      {"Desván", 0, 75.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(core::toRepr(row.espacio) + " " + std::to_string(row.periodo));
    auto* k = orm::make<model::ParticionHorizontalSuperiorConocida>(
        {orm::arg(C::proyecto, proyectoEn(row.periodo, "D3", "Y")), orm::arg(C::superficie, 30.0)});
    k->set(espacio(k), row.espacio);
    k->set(K::uConocida, 0.8);
    k->set(K::masaM2Conocida, 75.0);
    EXPECT_EQ(familia(k).masaKgM2(), row.masa);
    EXPECT_EQ(familia(k).UWm2K(), 0.8);
    // Asking for the mass must not write the fixed value back: the field still has 75 after
    // masaKgM2() has answered, for example, 400.
    EXPECT_EQ(k->get(K::masaM2Conocida), 75.0);
  }
}

// An upper estimate combines the factor b of the vertical one with masses of its own. With U
// given, the mass follows the period, 120 or 400, where a vertical partition weighs 60; with
// layers it is the construction's, and by default the tables'.
TEST_F(ParticionSuperiorTest, EstimatedIsAlwaysUnderAPitchedRoof) {
  struct Row {
    const char* caso;
    std::size_t periodo;
    const char* modo;
    double U, masa;
    std::vector<std::string> llamadas;
  };
  const Row rows[] = {
      {"U dada, anterior", 0, "U", 0.88 * 1.5, 120.0, {"particionesInterioresCaso1 20.0 40.0 Ninguno 0"}},
      {"U dada", 3, "U", 0.88 * 1.5, 400.0, {"particionesInterioresCaso1 20.0 40.0 Ninguno 0"}},
      // Layers 0.5 W/m²K with 0.10 m²K/W on each face: 1 / (2 + 0.2).
      {"por capas",
       3,
       "capas",
       0.88 / 2.2,
       100.0,
       {"particionesInterioresCaso1 20.0 40.0 Ninguno 0", "particionesInterioresResistencias 0.5 HorizontalSuperior"}},
      // Uninsulated partition: an uninsulated roof's 2.20 W/m²K.
      {"por defecto",
       3,
       "Por defecto",
       0.88 * 2.20,
       344.0,
       {"particionesInterioresCaso1 20.0 40.0 Ninguno 0",
        "tablasValores Particion HorizontalSuperiorBajoCubierta [3, u'D3', u'Y', False] Estimado"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = proyectoEn(row.periodo, "D3", "Y");
    auto* e = orm::make<model::ParticionHorizontalSuperiorEstimada>(
        {orm::arg(C::proyecto, p), orm::arg(C::superficie, 20.0)});
    // No insulation flag is set in this test, which is why each log says "Ninguno" and b is 0.88,
    // the value for a ratio of 20/40 = 0.5.
    e->set(E::gradoVentilacion, "Ligeramente Ventilado");
    e->set(E::superficieCerramiento, 40.0);
    const std::string modo = row.modo;
    e->set(E::modoDefinicionUparticion, modo == "Por defecto" ? "Por defecto" : "Conocida");
    e->set(E::UparticionConocidaDefinidaPorTransmitanciaTermica, modo == "U");
    e->set(E::UParticionConocida, 1.5);
    e->set(E::sistemaConstructivoParticion, Value(static_cast<orm::Model*>(sistemaDeUnaCapa(p, "Forjado"))));
    // The field is not read: the estimate knows one kind of space.
    e->set(espacio(e), "Otro");
    HostFalso& host = instalarHostFalso();
    const model::PropiedadesTermicas t = familia(e).calculoPropiedadesTermicas();
    EXPECT_DOUBLE_EQ(*t.U, row.U);
    EXPECT_DOUBLE_EQ(*t.masaM2, row.masa);
    EXPECT_EQ(host.calls(), row.llamadas);
  }
}

// Runs the three upper classes through the same row and expects the second export to equal the
// first in every item. That includes the calculated U and mass, so the partition read back has to
// calculate like the original.
TEST_F(ParticionSuperiorTest, RowRoundTripKeepsTheSpaceKind) {
  for (const char* cls : {"ParticionHorizontalSuperiorDefecto", "ParticionHorizontalSuperiorConocida",
                          "ParticionHorizontalSuperiorEstimada"}) {
    SCOPED_TRACE(cls);
    Proyecto* p = proyectoEn(3, "D3", "Y");
    orm::Model* e = modelClass(cls).construct({});
    e->set(C::proyecto, p);
    e->set(C::nombre, "Techo");
    e->set(C::superficie, 30.0);
    e->set(espacio(e), "Espacio bajo cubierta inclinada");
    // The known class has no other source for its U, and the estimated one needs the data set in
    // the next block.
    if (e->isA(model::ParticionHorizontalSuperiorConocida::classInfo())) e->set(K::uConocida, 0.8);
    if (e->isA(model::ParticionHorizontalSuperiorEstimada::classInfo())) {
      e->set(E::gradoVentilacion, "Ventilado");
      e->set(E::superficieCerramiento, 60.0);
      e->set(E::modoDefinicionUparticion, "Por defecto");
    }
    const Value fila = familia(e).exportarAAplicacionTarvo();
    EXPECT_EQ(fila.items()[2], Value("30.0"));
    EXPECT_EQ(fila.items()[5], Value("Espacio bajo cubierta inclinada"));
    EXPECT_EQ(fila.items()[6], Value(""));
    // Item 8 is the class's own definition mode, for instance "Por defecto" or "Estimadas". It is
    // not the mode of the partition's own U, which travels inside item 9.
    EXPECT_EQ(fila.items()[8], e->value(C::modoDefinicionU));
    EXPECT_EQ(fila.items()[14], b("horizontal superior"));

    orm::Model* leida = modelClass(cls).construct({});
    leida->set(C::proyecto, p);
    familia(leida).importarDeTarvo(fila);
    EXPECT_EQ(leida->value(espacio(leida)), Value("Espacio bajo cubierta inclinada"));
    EXPECT_EQ(familia(leida).exportarAAplicacionTarvo(), fila);
  }
}

// The reader accepts a kind of space that an upper estimate does not support and stores it as it
// came. The mismatch shows up in the field's validation, not as a failed import.
TEST_F(ParticionSuperiorTest, AnEstimatedRowWithAnotherSpaceIsReadAndFailsValidation) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* e = orm::make<model::ParticionHorizontalSuperiorEstimada>({orm::arg(C::proyecto, p)});
  // Written by hand rather than exported, so that the row can hold "Otro" in item 5 next to the
  // class data of an estimate.
  const Value fila =
      Value::makeList({"Techo", "Partición Interior", "30.0", 1.0, 344.0, "Otro", "", "Sin patrón", "Estimadas",
                       Value::makeList({"Ventilado", "60.0", false, "El cerramiento", "Por defecto"}), b(""), b(""),
                       b(""), "Edificio Objeto", b("horizontal superior")});
  familia(e).importarDeTarvo(fila);
  EXPECT_EQ(e->value(espacio(e)), Value("Otro"));
  EXPECT_EQ(e->get(E::superficieCerramiento), 60.0);
  EXPECT_THAT(e->getErroresDelDescriptor(espacio(e).name()), ElementsAre("El campo no es válido"));
}

// Besides U, the twin needs the kind of space, because a known upper partition derives its mass
// from it.
TEST_F(ParticionSuperiorTest, ConversionCarriesTheSpaceKind) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* d = orm::make<model::ParticionHorizontalSuperiorDefecto>(
      {orm::arg(C::proyecto, p), orm::arg(C::nombre, "Techo"), orm::arg(C::superficie, 30.0)});
  d->set(espacio(d), "Espacio bajo cubierta inclinada");
  orm::Model* g = familia(d).convertirACerramientoConocido();
  EXPECT_TRUE(g->isA(model::ParticionHorizontalSuperiorConocida::classInfo()));
  EXPECT_EQ(g->value(espacio(g)), Value("Espacio bajo cubierta inclinada"));
  EXPECT_EQ(g->get(K::uConocida), 0.40);
  // Reads the stored field and not masaKgM2(). For this space and period the latter answers 400
  // whatever is stored, so it could not show that the tables' 344 was copied.
  EXPECT_EQ(g->get(K::masaM2Conocida), 344.0);
  EXPECT_FALSE(registrado(d));
}

// --- lower partitions ---

using ParticionInferiorTest = ModelTest;

// The same rule as for upper partitions, with the spaces below: a recognised kind fixes the mass
// and the stored one is neither used nor changed.
TEST_F(ParticionInferiorTest, KnownMassIsFixedBySpaceAndPeriodAndNeverStored) {
  struct Row {
    Value espacio;
    std::size_t periodo;
    double masa;
  };
  // Over a garage or premises the mass is 50 in period 0 and 333 in the later periods shown. Over
  // a crawl space it is 333 even in period 0. "Sótano" is not a recognised kind, so it keeps the
  // 75 set in the loop.
  const Row rows[] = {
      {"Garaje/espacio enterrado", 0, 50.0}, {"Garaje/espacio enterrado", 3, 333.0}, {"Local en superficie", 0, 50.0},
      {"Local en superficie", 1, 333.0},     {"Cámara Sanitaria", 0, 333.0},         {"Sótano", 0, 75.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(core::toRepr(row.espacio) + " " + std::to_string(row.periodo));
    auto* k = orm::make<model::ParticionHorizontalInferiorConocida>(
        {orm::arg(C::proyecto, proyectoEn(row.periodo, "D3", "Y")), orm::arg(C::superficie, 30.0)});
    k->set(espacio(k), row.espacio);
    k->set(K::uConocida, 0.7);
    k->set(K::masaM2Conocida, 75.0);
    EXPECT_EQ(familia(k).masaKgM2(), row.masa);
    EXPECT_EQ(k->get(K::masaM2Conocida), 75.0);
  }
}

TEST_F(ParticionInferiorTest, DefaultAsksTheTablesByTheSpaceBelow) {
  struct Row {
    Value espacio;
    const char* llamada;
  };
  // A crawl space has a table of its own, while a garage and premises at ground level share one.
  // As all three give the same figures here, the logged call is what tells them apart.
  const Row rows[] = {
      {"Cámara Sanitaria", "tablasValores Particion CamaraSanitaria [3, u'D3', u'Y'] Por defecto"},
      {"Garaje/espacio enterrado", "tablasValores Particion HorizontalInferior [3, u'D3', u'Y'] Por defecto"},
      {"Local en superficie", "tablasValores Particion HorizontalInferior [3, u'D3', u'Y'] Por defecto"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(core::toRepr(row.espacio));
    auto* d = orm::make<model::ParticionHorizontalInferiorDefecto>(
        {orm::arg(C::proyecto, proyectoEn(3, "D3", "Y")), orm::arg(C::superficie, 30.0)});
    d->set(espacio(d), row.espacio);
    HostFalso& host = instalarHostFalso();
    // Period 3, zone D: a floor's 0.49 W/m²K and 333 kg/m².
    const model::PropiedadesTermicas t = familia(d).calculoPropiedadesTermicas();
    EXPECT_EQ(t.U, 0.49);
    EXPECT_EQ(t.masaM2, 333.0);
    EXPECT_THAT(host.calls(), ElementsAre(row.llamada));
  }
}

// Over a crawl space there is no factor b. The partition's own U becomes a resistance, and the
// host combines it with B', the area divided by half the perimeter.
TEST_F(ParticionInferiorTest, EstimatedOverACrawlSpace) {
  struct Row {
    const char* caso;
    double perimetro;
    Value modo;
    bool porU;
    // The host gets the inverse: 2.0 is logged as a resistance of 0.5. A U of 0 has no inverse, so
    // a very large resistance, 1000000.0, stands for it and the result comes close to zero without
    // failing.
    double UParticion;
    double U, masa;
    std::vector<std::string> llamadas;
  };
  // B' = 50 / (0.5 × 20) = 5 m; the stand-in's U = 1 / (R + 0.74 + 0.04 B'), B' at most 20.
  const Row rows[] = {
      {"U dada", 20.0, "Conocida", true, 2.0, 1.0 / (0.5 + 0.74 + 0.2), 333.0, {"camaraSanitaria 5.0 0.5"}},
      {"sin perímetro", 0.0, "Conocida", true, 2.0, 1.0 / (0.5 + 0.74 + 0.8), 333.0, {"camaraSanitaria 100.0 0.5"}},
      {"U nula", 20.0, "Conocida", true, 0.0, 1.0 / (1000000.0 + 0.74 + 0.2), 333.0, {"camaraSanitaria 5.0 1000000.0"}},
      // The layers' own U, 0.5 W/m²K, without surface resistances; the construction's 100 kg/m².
      {"por capas", 20.0, "Conocida", false, 0.0, 1.0 / (2.0 + 0.74 + 0.2), 100.0, {"camaraSanitaria 5.0 2.0"}},
      // Unset mode: the tables, with B' as a fourth item: a floor's 0.49 W/m²K of period 3, zone D.
      {"por defecto",
       20.0,
       Value(),
       false,
       0.0,
       1.0 / (1.0 / 0.49 + 0.74 + 0.2),
       333.0,
       {"tablasValores Particion CamaraSanitaria [3, u'D3', u'Y', 5.0] Estimado",
        "camaraSanitaria 5.0 " + core::num::pyStr(1.0 / 0.49)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = proyectoEn(3, "D3", "Y");
    auto* e = orm::make<model::ParticionHorizontalInferiorEstimada>(
        {orm::arg(C::proyecto, p), orm::arg(C::superficie, 50.0)});
    e->set(espacio(e), "Cámara Sanitaria");
    e->set(I::perimetro, row.perimetro);
    // The ventilation is cleared, and neither enclosure area nor volume is set: over a crawl space
    // the estimate has to work without any of them.
    e->set(I::gradoVentilacion, Value());
    e->set(I::modoDefinicionUparticion, row.modo);
    e->set(I::UparticionConocidaDefinidaPorTransmitanciaTermica, row.porU);
    e->set(I::UParticionConocida, row.UParticion);
    e->set(I::sistemaConstructivoParticion, Value(static_cast<orm::Model*>(sistemaDeUnaCapa(p, "Forjado sanitario"))));
    HostFalso& host = instalarHostFalso();
    const model::PropiedadesTermicas t = familia(e).calculoPropiedadesTermicas();
    EXPECT_DOUBLE_EQ(*t.U, row.U);
    EXPECT_DOUBLE_EQ(*t.masaM2, row.masa);
    EXPECT_EQ(host.calls(), row.llamadas);
  }
}

// Over a garage the estimate is b times the partition's own U again, but b depends on that U. So
// the partition's U is obtained first and then passed to the host, the reverse of the order for
// vertical partitions.
TEST_F(ParticionInferiorTest, EstimatedOverAGarage) {
  struct Row {
    const char* caso;
    std::size_t periodo;
    // May be unset. With the flag for a given U on, an unset mode uses that U and not the tables.
    // An explicit "Por defecto" goes to the tables even with the flag on, as the last case shows.
    Value modo;
    bool porU;
    double Up, masa;
    std::vector<std::string> llamadas;
  };
  // b = Hue / (Hiu + Hue): Hiu = 20 Up, Hue = 40 × 1.0 + 0.34 × 3 × 120 = 162.4.
  const Row rows[] = {
      {"U dada, anterior", 0, "Conocida", true, 0.8, 50.0, {"particionesInterioresCaso2 20.0 0.8 40.0 1 120.0"}},
      {"U dada, modo sin valor", 3, Value(), true, 0.8, 333.0, {"particionesInterioresCaso2 20.0 0.8 40.0 1 120.0"}},
      // Layers 0.5 W/m²K with 0.17 m²K/W on each face.
      {"por capas",
       3,
       "Conocida",
       false,
       1.0 / (2.0 + 0.34),
       100.0,
       {"particionesInterioresResistencias 0.5 HorizontalInferior",
        "particionesInterioresCaso2 20.0 " + core::num::pyStr(1.0 / 2.34) + " 40.0 1 120.0"}},
      {"por defecto",
       3,
       "Por defecto",
       true,
       0.49,
       333.0,
       {"tablasValores Particion HorizontalInferior [3, u'D3', u'Y'] Estimado",
        "particionesInterioresCaso2 20.0 0.49 40.0 1 120.0"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = proyectoEn(row.periodo, "D3", "Y");
    // The kind of space is not set: a lower partition starts out over a garage.
    auto* e = orm::make<model::ParticionHorizontalInferiorEstimada>(
        {orm::arg(C::proyecto, p), orm::arg(C::superficie, 20.0)});
    e->set(I::gradoVentilacion, "Ventilado");
    e->set(I::superficieCerramiento, 40.0);
    e->set(I::volumenEspacioNoHabitable, 120.0);
    e->set(I::modoDefinicionUparticion, row.modo);
    e->set(I::UparticionConocidaDefinidaPorTransmitanciaTermica, row.porU);
    e->set(I::UParticionConocida, 0.8);
    e->set(I::sistemaConstructivoParticion, Value(static_cast<orm::Model*>(sistemaDeUnaCapa(p, "Forjado garaje"))));
    HostFalso& host = instalarHostFalso();
    const model::PropiedadesTermicas t = familia(e).calculoPropiedadesTermicas();
    const double Hue = 40.0 + 0.34 * 3.0 * 120.0;
    // With Up = 0.8: Hiu = 20 × 0.8 = 16, b = 162.4 / 178.4, about 0.910, and U about 0.728 W/m²K.
    EXPECT_DOUBLE_EQ(*t.U, Hue / (20.0 * row.Up + Hue) * row.Up);
    EXPECT_DOUBLE_EQ(*t.masaM2, row.masa);
    EXPECT_EQ(host.calls(), row.llamadas);
  }
}

// Premises at ground level are valid for known and default lower partitions, but there is no
// estimate for them. The error names the partition and the space, so the user can correct either.
TEST_F(ParticionInferiorTest, EstimatedOverPremisesIsTheUsersData) {
  auto* e = orm::make<model::ParticionHorizontalInferiorEstimada>({orm::arg(C::proyecto, proyectoEn(3, "D3", "Y")),
                                                                   orm::arg(C::nombre, "Suelo local"),
                                                                   orm::arg(C::superficie, 20.0)});
  e->set(espacio(e), "Local en superficie");
  HostFalso& host = instalarHostFalso();
  EXPECT_TRUE(fallaCon([&] { familia(e).UWm2K(); }, core::ErrorKind::UserData,
                       "La partición «Suelo local» no se puede estimar sobre un espacio «Local en superficie»: solo "
                       "sobre una cámara sanitaria o un garaje o espacio enterrado"));
  // The kind of space is rejected before the host is asked for anything.
  EXPECT_THAT(host.calls(), IsEmpty());
}

// The class data of a lower estimate start with the perimeter, the ventilation, the enclosure area
// and the volume. The mode follows and, for "Conocida", the same three items as in a vertical one.
TEST_F(ParticionInferiorTest, EstimatedClassListRoundTrip) {
  struct Row {
    const char* caso;
    Value espacio;
    Value modo;
    bool porU;
    Value lista;
  };
  // The space decides which items are filled: a crawl space writes its perimeter and leaves area
  // and volume empty, and a garage does the opposite.
  const Row rows[] = {
      {"cámara, por defecto", "Cámara Sanitaria", "Por defecto", false,
       Value::makeList({"12.0", "Ventilado", "", "", "Por defecto"})},
      {"garaje, U dada", "Garaje/espacio enterrado", "Conocida", true,
       Value::makeList({"", "Ventilado", "40.0", "120.0", "Conocida", true, "0.8", ""})},
      {"garaje, por capas", "Garaje/espacio enterrado", "Conocida", false,
       Value::makeList({"", "Ventilado", "40.0", "120.0", "Conocida", false, "", "Forjado"})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = proyectoEn(3, "D3", "Y");
    model::SistemaConstructivo* s = sistemaDeUnaCapa(p, "Forjado");
    auto* e = orm::make<model::ParticionHorizontalInferiorEstimada>(
        {orm::arg(C::proyecto, p), orm::arg(C::nombre, "Suelo"), orm::arg(C::superficie, 20.0)});
    e->set(espacio(e), row.espacio);
    // Perimeter, area and volume are set in every case. The empty items in the expected lists
    // therefore come from the kind of space and not from missing data.
    e->set(I::perimetro, 12.0);
    e->set(I::gradoVentilacion, "Ventilado");
    e->set(I::superficieCerramiento, 40.0);
    e->set(I::volumenEspacioNoHabitable, 120.0);
    e->set(I::modoDefinicionUparticion, row.modo);
    e->set(I::UparticionConocidaDefinidaPorTransmitanciaTermica, row.porU);
    // A U given only when it is the partition's own: the row carries it back only then.
    if (row.porU) e->set(I::UParticionConocida, 0.8);
    e->set(I::sistemaConstructivoParticion, Value(static_cast<orm::Model*>(s)));
    const Value fila = familia(e).exportarAAplicacionTarvo();
    EXPECT_EQ(fila.items()[5], row.espacio);
    EXPECT_EQ(fila.items()[9], row.lista);

    auto* leida = orm::make<model::ParticionHorizontalInferiorEstimada>({orm::arg(C::proyecto, p)});
    familia(leida).importarDeTarvo(fila);
    // Compares whole rows, so the values left out for this kind of space must not be needed to
    // calculate the U and the mass again.
    EXPECT_EQ(familia(leida).exportarAAplicacionTarvo(), fila);
  }
}

// The minimum enclosure area depends on the space below, because the estimate over a crawl space
// does not use that area.
TEST_F(ParticionInferiorTest, EnclosureAreaIsNotCheckedOverACrawlSpace) {
  struct Row {
    Value espacio, superficieCerramiento;
    orm::Messages mensajes;
  };
  // The same unset area is accepted over a crawl space and mandatory over a garage. Over a garage
  // the limit is the partition's 20 m², inclusive, so 19.5 is rejected.
  const Row rows[] = {
      {"Cámara Sanitaria", Value(), {}},
      {"Garaje/espacio enterrado", Value(), {"El campo es obligatorio"}},
      {"Garaje/espacio enterrado", 20.0, {}},
      {"Garaje/espacio enterrado", 19.5, {"El valor debe ser superior o igual a 20.0"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(core::toRepr(row.espacio) + " " + core::toRepr(row.superficieCerramiento));
    auto* e = orm::make<model::ParticionHorizontalInferiorEstimada>({orm::arg(C::superficie, 20.0)});
    e->set(espacio(e), row.espacio);
    e->set(I::superficieCerramiento, row.superficieCerramiento);
    EXPECT_EQ(e->getErroresDelDescriptor(I::superficieCerramiento.name()), row.mensajes);
  }
}

// The twin has to keep the space below, since a known lower partition takes both its mass and item
// 5 of its row from it. "Local en superficie" differs from the starting value, so a twin that
// copied nothing would fail.
TEST_F(ParticionInferiorTest, ConversionKeepsTheSpaceBelow) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* d = orm::make<model::ParticionHorizontalInferiorDefecto>(
      {orm::arg(C::proyecto, p), orm::arg(C::nombre, "Suelo"), orm::arg(C::superficie, 30.0)});
  d->set(espacio(d), "Local en superficie");
  orm::Model* g = familia(d).convertirACerramientoConocido();
  EXPECT_TRUE(g->isA(model::ParticionHorizontalInferiorConocida::classInfo()));
  EXPECT_EQ(g->value(espacio(g)), Value("Local en superficie"));
  EXPECT_EQ(g->get(K::uConocida), 0.49);
  EXPECT_FALSE(registrado(d));
}

// --- thermal bridges ---

using PuenteTermicoTest = ModelTest;
using T = model::PuenteTermico;

Value filaPuente(Value elemento, Value psi = "1.05", std::size_t recorte = 9) {
  // Item 3 is the linear transmittance, 4 the length, here an integer, and 7 the name of the
  // element that the bridge belongs to.
  core::List c{"Puente termico", "PT", "Pilar integrado en fachada", psi, 10, "defecto_fi", "defecto", elemento,
               "Edificio Objeto"};
  // Cuts the row down to the requested number of items, which gives the test of failed rows one
  // that is too short.
  c.resize(recorte);
  return Value::makeList(c);
}

TEST_F(PuenteTermicoTest, RowRoundTrip) {
  Proyecto* p = orm::make<Proyecto>();
  // The element must exist in the bridge's project before the import, because item 7 holds just
  // its name and the bridge is linked by searching for it.
  auto* muro = orm::make<model::ParticionInteriorVerticalConocida>(
      {orm::arg(C::proyecto, p), orm::arg(C::nombre, "Fachada NorOeste P1")});
  auto* pt = orm::make<model::PuenteTermico>();
  pt->set(T::proyecto, p);
  pt->importarDeTarvo(filaPuente("Fachada NorOeste P1"));
  EXPECT_EQ(pt->value(T::nombre), Value("Puente termico"));
  EXPECT_EQ(pt->get(T::transmitanciaTermicaLineal), 1.05);
  EXPECT_EQ(pt->get(T::longitud), 10.0);
  EXPECT_EQ(pt->parent(T::cerramiento), muro);
  // The length goes in as the integer 10 and out as the text "10.0". The two "defecto" items come
  // out as "usuario_fi" and "usuario", so the row written is not the row read.
  EXPECT_THAT(pt->exportarAAplicacionTarvo().items(),
              ElementsAre(Value("Puente termico"), Value("PT"), Value("Pilar integrado en fachada"), Value("1.05"),
                          Value("10.0"), Value("usuario_fi"), Value("usuario"), Value("Fachada NorOeste P1"),
                          Value("Edificio Objeto")));
  EXPECT_EQ(pt->repr(), "PT: Puente termico");
}

// Like the elements, a bridge takes a row whole or not at all. Each case has a readable name in
// item 0, which must still be unset after the failure.
TEST_F(PuenteTermicoTest, AFailedRowLeavesTheBridgeAsItWas) {
  struct Row {
    const char* caso;
    Value fila;
    std::string mensaje;
  };
  // The name is searched in the bridge's own project only, and compared exactly: a trailing blank
  // is enough to miss. Eight items are the minimum, so the ninth may be absent but a row of seven
  // is rejected. A decimal comma is not read as a number.
  const Row rows[] = {
      {"elemento de otro proyecto", filaPuente("Fachada NorOeste P1"),
       "No se ha encontrado el cerramiento asociado al PT <Puente termico>"},
      {"nombre distinto por un blanco", filaPuente("Fachada Norte "),
       "No se ha encontrado el cerramiento asociado al PT <Puente termico>"},
      {"fila corta", filaPuente("Fachada Norte", "1.05", 7),
       "La fila del puente térmico tiene 7 datos y necesita al menos 8"},
      {"coma decimal", filaPuente("Fachada Norte", "1,05"),
       "El dato «Transmitancia térmica lineal» del PT <Puente termico> debe ser un número y es '1,05'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = orm::make<Proyecto>();
    // This second project owns the "Fachada NorOeste P1" that the first case asks for, so finding
    // it would mean that the search had crossed projects.
    Proyecto* otro = orm::make<Proyecto>();
    orm::make<model::ParticionInteriorVerticalConocida>(
        {orm::arg(C::proyecto, p), orm::arg(C::nombre, "Fachada Norte")});
    orm::make<model::ParticionInteriorVerticalConocida>(
        {orm::arg(C::proyecto, otro), orm::arg(C::nombre, "Fachada NorOeste P1")});
    auto* pt = orm::make<model::PuenteTermico>();
    pt->set(T::proyecto, p);
    EXPECT_TRUE(fallaCon([&] { pt->importarDeTarvo(row.fila); }, core::ErrorKind::UserData, row.mensaje));
    EXPECT_EQ(pt->value(T::nombre), Value());
    EXPECT_EQ(pt->parent(T::cerramiento), nullptr);
    // The row is kept in datosOriginalTarvo only once it has been read; after a failure the field
    // is still the empty list.
    EXPECT_EQ(pt->value(model::PuenteTermico::datosOriginalTarvo), Value::makeList());
  }
}

TEST_F(PuenteTermicoTest, ABridgeWithoutElementWritesNoRow) {
  auto* pt = orm::make<model::PuenteTermico>();
  // The row identifies the element by name, so without one there is nothing to write in item 7 and
  // the export fails instead of leaving the item empty.
  EXPECT_THROW(pt->exportarAAplicacionTarvo(), core::UserDataError);
}

TEST_F(PuenteTermicoTest, ConversionCopiesTheBridgesOfThePartition) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* d = orm::make<model::ParticionInteriorVerticalDefecto>(
      {orm::arg(C::proyecto, p), orm::arg(C::nombre, "Tabique"), orm::arg(C::superficie, 10.0)});
  for (const char* nombre : {"PT1", "PT2"}) {
    // The bridges get their element here, but no project of their own.
    auto* pt = orm::make<model::PuenteTermico>({orm::arg(T::cerramiento, d)});
    pt->set(T::nombre, nombre);
    pt->set(T::longitud, 3.0);
  }
  orm::Model* g = familia(d).convertirACerramientoConocido();
  std::vector<Value> nombres;
  for (model::PuenteTermico* pt : g->related(C::puentesTermicos)) nombres.push_back(pt->value(T::nombre));
  // The twin has both bridges, by name and in their original order.
  EXPECT_THAT(nombres, ElementsAre(Value("PT1"), Value("PT2")));
  // The project ends up with exactly two bridges, so the copies belong to it and no originals are
  // counted beside them.
  EXPECT_EQ(p->related(Proyecto::puentesTermicos).size(), 2u);
}

// --- the sample house ---

// The main program reads the party wall and each partition of the bundled sample by its own class
// and prints its mode, U and mass.
TEST(MuestraParticionesTest, TheMainProgramReadsAndPrintsThem) {
  // The process id in the name keeps test processes that run at the same time from overwriting
  // each other's output.
  const std::string base =
      (std::filesystem::temp_directory_path() / ("nv-particiones-" + std::to_string(::getpid()))).string();
  // The paths are in single quotes so that the shell accepts blanks in them. Error output goes to
  // the same file as the normal output.
  const std::string orden =
      std::string("'") + NV_NORVANE + "' '" + NV_DATA_DIR + "/muestra.tarvo' >'" + base + ".out' 2>&1";
  // Ends the test here if the program fails, since its output would not be worth comparing.
  ASSERT_EQ(std::system(orden.c_str()), 0);
  std::ifstream in(base + ".out");
  std::stringstream salida;
  salida << in.rdbuf();
  // Removed before the comparison, so a mismatch leaves no file behind.
  std::filesystem::remove(base + ".out");
  // The ten lines are compared as one continuous block, so their order and the formatting of each
  // number matter, while the program may print anything before or after. An element of another
  // class or a change in the tables shows up here as a different line.
  EXPECT_THAT(
      salida.str(),
      ::testing::HasSubstr(
          "  Medianería con el vecino (Medianera): Conocidas, U 0.00 W/m²K, 200.00 kg/m², HE1 cumple (U límite 0.65)\n"
          "  Tabique al trastero (ParticionInteriorVerticalConocida): Conocidas, U 1.20 W/m²K, 60.00 kg/m², HE1 no "
          "cumple (U límite 0.65)\n"
          "  Tabique al cuarto de contadores (ParticionInteriorVerticalDefecto): Por defecto, U 1.80 W/m²K, 200.00 "
          "kg/m², HE1 no cumple (U límite 0.65)\n"
          "  Tabique a la escalera (ParticionInteriorVerticalEstimada): Estimadas, U 1.66 W/m²K, 200.00 kg/m², HE1 no "
          "cumple (U límite 0.65)\n"
          "  Techo bajo el tejado (ParticionHorizontalSuperiorConocida): Conocidas, U 0.40 W/m²K, 120.00 kg/m², HE1 "
          "cumple (U límite 0.65)\n"
          "  Techo al desván (ParticionHorizontalSuperiorDefecto): Por defecto, U 2.20 W/m²K, 344.00 kg/m², HE1 no "
          "cumple (U límite 0.65)\n"
          "  Techo de la buhardilla (ParticionHorizontalSuperiorEstimada): Estimadas, U 2.13 W/m²K, 344.00 kg/m², HE1 "
          "no cumple (U límite 0.65)\n"
          "  Suelo sobre el local (ParticionHorizontalInferiorConocida): Conocidas, U 0.90 W/m²K, 50.00 kg/m², HE1 no "
          "cumple (U límite 0.65)\n"
          "  Suelo sobre la cámara (ParticionHorizontalInferiorDefecto): Por defecto, U 2.00 W/m²K, 333.00 kg/m², HE1 "
          "no cumple (U límite 0.65)\n"
          "  Suelo sobre el garaje (ParticionHorizontalInferiorEstimada): Estimadas, U 1.39 W/m²K, 333.00 kg/m², HE1 "
          "no cumple (U límite 0.65)\n"));
}

}  // namespace
}  // namespace modeltest
