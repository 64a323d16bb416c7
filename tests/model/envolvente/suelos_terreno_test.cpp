// Floors on the ground in their three definition modes: host rows, the slab's U, records,
// conversion, surfaces and the reader of the exchange documents.
#include "model/envolvente/suelos_terreno.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/numtext.hpp"
#include "core/xml.hpp"
#include "envolvente_fixture.hpp"
#include "error_esperado.hpp"
#include "esquema_gbxml.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/gbxml_superficies.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"
#include "support/host_fake.hpp"
#include "tarvo/standin/soleras.hpp"

namespace modeltest {
namespace {

using core::xml::Element;
using model::Cerramiento;
using model::Proyecto;
using model::SueloTerrenoConocido;
using model::SueloTerrenoDefecto;
using model::SueloTerrenoEstimado;
using C = model::Cerramiento;
using K = model::Cerramiento;
using ST = model::Cerramiento;
using SE = model::Cerramiento;

// A byte value, as the "Suelo" and "terreno" cells of a row are, while the tail's empty cells are
// compared with a text value. It serves both to build rows for the reader and to check the rows
// the writer gives.
const Value kVacio = Value::bytes("");

// Leaves depth, perimeter and insulation unset, so a test sees what a class does without them
// until it sets them itself. The fixed name "Solera" matters: the error for a known floor of zero
// U quotes it, and records and rows are compared with it.
template <class T>
orm::made_t<T>* suelo(Proyecto* p, double superficie = 100.0) {
  return orm::make<T>({orm::arg(C::proyecto, p), orm::arg(C::nombre, "Solera"), orm::arg(C::superficie, superficie)});
}

// A slab of 100 m² and 40 m of perimeter (B' 5 m), not insulated.
model::Cerramiento* estimado(Proyecto* p, Value profundidad = 0.0) {
  // B' is the area over half the perimeter: 100 / (40 / 2) = 5, the last argument most of the host
  // calls below expect. Passing Value() as the depth gives a floor of unset depth, which is not
  // the same input as the default 0.0 although both count as a slab.
  auto* r = suelo<SueloTerrenoEstimado>(p);
  r->set(ST::perimetro, 40.0);
  r->set(ST::profundidad, profundidad);
  return r;
}

// The perimeter is 20 and not 40 because 40.0 is what the writer falls back to for 100 m² when it
// has no perimeter or length. With 20 a test can tell a perimeter that was read from one that was
// worked out. The mass is left unset, and the record still gives 750.0.
model::Cerramiento* conocido(Proyecto* p, double U) {
  auto* r = suelo<SueloTerrenoConocido>(p);
  r->set(K::uConocida, U);
  r->set(ST::perimetro, 20.0);
  return r;
}

// Both helpers return references into the row they are given, so the row must outlive them; a
// temporary row is good only within the same expression. `cola` opens position 11, the nested list
// with the ground data, and `at` throws if the row is too short to have it.
const core::List& celdas(const Value& fila) { return fila.list(); }
const core::List& cola(const Value& fila) { return fila.list().at(11).list(); }

// --- Host rows ---

struct CasoFilaEstimada {
  // `profundidad` goes into the floor; the rest is what its row must hold: `bandera` in position 9
  // (true for a slab), `texto` in position 10 (the depth, empty for a slab) and `cola` in position
  // 11.
  const char* que;
  Value profundidad;
  Value bandera, texto;
  std::vector<Value> cola;
};
// GoogleTest finds this overload by the argument's type and prints the case's own name when a case
// fails, instead of the raw bytes of the struct. The other case types below have one for the same
// reason.
void PrintTo(const CasoFilaEstimada& c, std::ostream* os) { *os << c.que; }

// Joins the model fixture with the parameter interface, so each case runs as a test of its own
// with a fresh fixture object.
class FilaSueloEstimado : public ModelTest, public ::testing::WithParamInterface<CasoFilaEstimada> {};

// One boundary: 0.5 m and an unset depth are a slab; the resistance of the insulation is a slab's,
// the slab's own a buried floor's, which also carries its depth.
TEST_P(FilaSueloEstimado, DepthEntriesAndTailSplitAtHalfAMetre) {
  const CasoFilaEstimada& c = GetParam();
  auto* r = estimado(proyectoEn(3, "D3", "Y"), c.profundidad);
  // All cases get the same insulation data, so only the depth can make their rows differ.
  r->set(SE::tieneAislamiento, true);
  r->set(SE::tipoInstalacionAislamiento, "Perimetral");
  r->set(SE::modoDefinirResistencia, "Conocida");
  r->set(SE::resistenciaAislamiento, 1.5);
  // The two resistances differ on purpose: position 5 of the tail shows which one the writer took.
  // At a depth of 0.5 it is "1.5", the insulation's; at 0.51 it is "2.0", the slab's.
  r->set(SE::resistenciaForjado, 2.0);
  const Value fila = familia(r).exportarAAplicacionTarvo();
  ASSERT_EQ(celdas(fila).size(), 17u);
  EXPECT_EQ(celdas(fila)[9], c.bandera);
  EXPECT_EQ(celdas(fila)[10], c.texto);
  // The matcher compares the length too, so this also checks that a slab's tail has eight entries
  // and a buried floor's nine, the ninth being its depth.
  EXPECT_THAT(cola(fila), ::testing::ElementsAreArray(c.cola));
}

// The values sit right on the boundary: 0.5 still gives the slab flag and an empty depth text,
// 0.51 gives false and "0.51". Without a depth the row is the same as at 0.5. No case sets the
// choice by thickness, so position 4 is true, position 6 false and the thickness text empty.
INSTANTIATE_TEST_SUITE_P(
    SueloTerreno, FilaSueloEstimado,
    ::testing::Values(
        CasoFilaEstimada{
            "half a metre", 0.5, true, "", {"40.0", true, "Perimetral", "Conocida", true, "1.5", false, ""}},
        CasoFilaEstimada{
            "no depth", Value(), true, "", {"40.0", true, "Perimetral", "Conocida", true, "1.5", false, ""}},
        CasoFilaEstimada{"just deeper",
                         0.51,
                         false,
                         "0.51",
                         {"40.0", true, "Perimetral", "Conocida", true, "2.0", false, "", "0.51"}}));

using SueloTerrenoFila = ModelTest;

// Kinds matter as much as values here: the area is text with two decimals (75 gives "75.00"), the
// mass in position 4 is a number, and the unset length and height are empty bytes. The U is only
// checked to be a number, since it comes out of a calculation. A default floor has an empty list
// as its tail, where an estimated one has its ground data.
TEST_F(SueloTerrenoFila, TheFrameKeepsTheHostsKindsApart) {
  auto* r = suelo<SueloTerrenoDefecto>(proyectoEn(3, "D3", "Y"), 75.0);
  r->set(ST::profundidad, 0.2);
  const Value fila = familia(r).exportarAAplicacionTarvo();
  ASSERT_EQ(celdas(fila).size(), 17u);
  const core::List& c = celdas(fila);
  EXPECT_EQ(c[0], Value("Solera"));
  EXPECT_EQ(c[1], Value::bytes("Suelo"));
  EXPECT_EQ(c[2], Value("75.00"));
  EXPECT_TRUE(c[3].isNumber());
  EXPECT_EQ(c[4], Value(750.0));
  EXPECT_EQ(c[5], Value::bytes("Suelo"));
  EXPECT_EQ(c[6], kVacio);
  EXPECT_EQ(c[7], Value("Sin patrón"));
  EXPECT_EQ(c[8], Value("Por defecto"));
  EXPECT_EQ(c[11], Value::makeList());
  EXPECT_EQ(c[12], kVacio);
  EXPECT_EQ(c[13], kVacio);
  EXPECT_EQ(c[14], Value("1.0"));
  EXPECT_EQ(c[15], Value("Edificio Objeto"));
  EXPECT_EQ(c[16], Value::bytes("terreno"));
}

// Two kinds of missing data are kept apart in the tail: an unset number is written as empty text,
// while an unset choice, such as the insulation's location or the way its resistance is given, is
// a null value. A reader must take both as unset.
TEST_F(SueloTerrenoFila, UnsetNumbersAreEmptyTextsAndReadBackAsUnset) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* r = estimado(p);
  const Value fila = familia(r).exportarAAplicacionTarvo();
  EXPECT_THAT(cola(fila),
              ::testing::ElementsAre(Value("40.0"), false, Value(), Value(), true, Value(""), false, Value("")));
  // Read back insulated with a known resistance given by thickness: the empty thickness is unset.
  Value otra = fila;
  // Three edits turn the bare slab's row into an insulated one whose known resistance comes from a
  // thickness, while the thickness text in position 7 stays empty.
  otra.list()[11].list()[1] = true;
  otra.list()[11].list()[3] = "Conocida";
  // Position 4 stays true as well, yet the floor must read as defined by thickness: position 6 is
  // the one that decides.
  otra.list()[11].list()[6] = true;
  auto* s = suelo<SueloTerrenoEstimado>(p);
  familia(s).importarDeTarvo(otra);
  EXPECT_EQ(s->value(SE::espesorAislamiento), Value());
  // The perimeter shows that the rest of the tail was read as usual: the empty thickness is no
  // error while reading, only later, when the U needs it.
  EXPECT_EQ(s->value(ST::perimetro), Value(40.0));
  // Its U then needs the thickness: the user's data is at fault.
  EXPECT_TRUE(fallaCon([&] { familia(s).UWm2K(); }, core::ErrorKind::UserData,
                       "Falta el dato «Espesor del valor de aislamiento [m].»"));
}

// `bandera`, `texto` and `cola` are what positions 9, 10 and 11 of the row hold; the four members
// after them are what the floor must hold once it has read that row.
struct CasoLecturaCola {
  const char* que;
  Value bandera, texto;
  std::vector<Value> cola;
  double profundidad;
  Value espesor, resistenciaAislamiento, resistenciaForjado;
};
void PrintTo(const CasoLecturaCola& c, std::ostream* os) { *os << c.que; }

class LecturaColaSuelo : public ModelTest, public ::testing::WithParamInterface<CasoLecturaCola> {};

// Each case reads the same row but for the three positions of depth and tail, and then looks at
// which of the three insulation fields changed. The perimeter is read in every case, also for a
// floor without insulation.
TEST_P(LecturaColaSuelo, ReadsOnlyWhatTheKnownResistanceNeeds) {
  const CasoLecturaCola& c = GetParam();
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* r = orm::make<SueloTerrenoEstimado>({orm::arg(C::proyecto, p)});
  // 0.9 is a mark that appears in none of the rows: a field that still holds it after the reading
  // was not touched, one with another value was set from the tail. Without the marks, a field left
  // alone could not be told from one read as unset.
  r->set(SE::espesorAislamiento, 0.9);
  r->set(SE::resistenciaAislamiento, 0.9);
  r->set(SE::resistenciaForjado, 0.9);
  // Positions 12 and 13 are the length and the height, here 10 by 8, which agrees with the area
  // text "80.00" of position 2. "Patio" in position 7 is there to be ignored.
  const Value fila = Value::makeList({"Solera", Value::bytes("Suelo"), "80.00", 0.5, 750, Value::bytes("Suelo"), kVacio,
                                      "Patio", "Estimadas", c.bandera, c.texto, Value::makeList(c.cola), "10.0", "8.0",
                                      "1.0", "Edificio Objeto", Value::bytes("terreno")});
  familia(r).importarDeTarvo(fila);
  EXPECT_EQ(r->value(ST::profundidad), Value(c.profundidad));
  EXPECT_EQ(r->value(ST::perimetro), Value(36.0));
  EXPECT_EQ(r->value(SE::espesorAislamiento), c.espesor);
  EXPECT_EQ(r->value(SE::resistenciaAislamiento), c.resistenciaAislamiento);
  EXPECT_EQ(r->value(SE::resistenciaForjado), c.resistenciaForjado);
  EXPECT_EQ(r->value(C::superficie), Value(80.0));
  // The host's shading pattern is not taken.
  EXPECT_EQ(r->value(C::patronSombra), Value());
}

INSTANTIATE_TEST_SUITE_P(
    SueloTerreno, LecturaColaSuelo,
    ::testing::Values(
        CasoLecturaCola{"not insulated", true, "", {"36.0", false, "", "", true, "", false, ""}, 0.0, 0.9, 0.9, 0.9},
        CasoLecturaCola{"unknown resistance",
                        true,
                        "",
                        {"36.0", true, "Continuo", "No conocida", true, "2.0", false, "0.05"},
                        0.0,
                        0.9,
                        0.9,
                        0.9},
        CasoLecturaCola{"by thickness",
                        true,
                        "",
                        {"36.0", true, "Continuo", "Conocida", false, "2.0", true, "0.05"},
                        0.0,
                        0.05,
                        0.9,
                        0.9},
        // The flag wins over the depth text, and the tail's own depth is never read.
        CasoLecturaCola{"slab flag with a buried tail",
                        true,
                        "1.2",
                        {"36.0", true, "Continuo", "Conocida", true, "2.0", false, "", "1.2"},
                        0.0,
                        0.9,
                        2.0,
                        0.9},
        CasoLecturaCola{"buried",
                        false,
                        "1.2",
                        {"36.0", true, "Continuo", "Conocida", true, "2.0", false, "", "1.2"},
                        1.2,
                        0.9,
                        0.9,
                        2.0}));

// Two ways for a row to fail: a text where a number is needed, and too few positions. The second
// must be noticed before anything is set, for the short row does carry an area that could be
// taken.
TEST_F(SueloTerrenoFila, ARowTooShortOrWithADepthThatIsNoNumberFails) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* r = estimado(p);
  Value fila = familia(r).exportarAAplicacionTarvo();
  // The flag has to be false for the text to matter: with true the floor is a slab, its depth is
  // 0.0 and "hondo" would not be read at all.
  fila.list()[9] = false;
  fila.list()[10] = "hondo";
  auto* s = suelo<SueloTerrenoEstimado>(p);
  EXPECT_THROW(familia(s).importarDeTarvo(fila), core::Error);
  Value corta = Value::makeList({"Solera", Value::bytes("Suelo"), "80.00"});
  auto* t = suelo<SueloTerrenoDefecto>(p);
  // Three positions are there and the message names position 9, the depth, although others are
  // missing before it. The floor was made with 100 m² and the row says 80.00, so the area checked
  // below shows whether the reading began to store values before it failed.
  EXPECT_TRUE(fallaCon([&] { familia(t).importarDeTarvo(corta); }, core::ErrorKind::File,
                       "La fila de elemento de la envolvente del proyecto de Tarvo tiene 3 posiciones y le falta la 9 "
                       "(«Profundidad»)"));
  // Nothing of the short row was taken.
  EXPECT_EQ(t->value(C::superficie), Value(100.0));
}

// Each class's row read back by the class the row names gives the floor it was written from.
TEST_F(SueloTerrenoFila, RowsRoundTripThroughTheClassTheyName) {
  // One floor for each form the row can take: the default one without a tail, a slab at 0.3 m and
  // a buried floor at 2.5 m. The slab gives its resistance directly and the buried one by
  // thickness, so both ways of filling the tail make the trip.
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* defecto = suelo<SueloTerrenoDefecto>(p);
  defecto->set(ST::profundidad, 0.8);
  defecto->set(C::longitud, 12.5);
  defecto->set(C::altura, 8.0);
  auto* solera = estimado(p, 0.3);
  solera->set(SE::tieneAislamiento, true);
  solera->set(SE::tipoInstalacionAislamiento, "Perimetral");
  solera->set(SE::modoDefinirResistencia, "Conocida");
  solera->set(SE::resistenciaAislamiento, 1.75);
  auto* enterrado = estimado(p, 2.5);
  enterrado->set(SE::tieneAislamiento, true);
  enterrado->set(SE::tipoInstalacionAislamiento, "Continuo");
  enterrado->set(SE::modoDefinirResistencia, "Conocida");
  enterrado->set(SE::definidoPorEspesorAislamiento, true);
  enterrado->set(SE::espesorAislamiento, 0.08);
  const std::vector<const orm::Handle*> comunes{&C::nombre, &C::superficie, &C::longitud, &C::altura,
                                                &C::multiplicador};
  // What only the estimated floors carry in their tail. The resistance of the slab itself is not
  // in the list; the buried floor here is defined by thickness and has none set.
  const std::vector<const orm::Handle*> propios{&ST::perimetro,
                                                &SE::tieneAislamiento,
                                                &SE::tipoInstalacionAislamiento,
                                                &SE::modoDefinirResistencia,
                                                &SE::definidoPorEspesorAislamiento,
                                                &SE::espesorAislamiento,
                                                &SE::resistenciaAislamiento};
  for (orm::Model* r :
       {static_cast<orm::Model*>(defecto), static_cast<orm::Model*>(solera), static_cast<orm::Model*>(enterrado)}) {
    const Value fila = familia(r).exportarAAplicacionTarvo();
    // The class is chosen from the row alone, as a reader that knows nothing of the original would
    // do. The check must stop the test if it fails, because the next lines build the object
    // through this pointer.
    const orm::ClassInfo* clase = model::claseCerramientoTarvo(fila);
    ASSERT_EQ(clase, &r->cls());
    orm::Model* leido = clase->construct({orm::arg(C::proyecto, p)});
    familia(leido).importarDeTarvo(fila);
    std::vector<const orm::Handle*> miembros = comunes;
    // The default floor's row has an empty tail, so only the common fields can be compared for it.
    if (r != defecto) miembros.insert(miembros.end(), propios.begin(), propios.end());
    for (const orm::Handle* h : miembros)
      EXPECT_EQ(leido->value(*h), r->value(*h)) << r->cls().name() << " " << h->name();
    // The row holds a slab's band, not its depth: a slab comes back at ground level.
    EXPECT_EQ(leido->value(ST::profundidad),
              model::suelosTerreno::esSolera(comoElemento(r)) ? Value(0.0) : r->value(ST::profundidad));
    // The two U values must be exactly equal, even for the slab that was at 0.3 m and came back at
    // 0.0: the slab calculation takes a width, a resistance and B', not the depth, so losing it
    // changes nothing.
    EXPECT_EQ(*familia(leido).UWm2K(), *familia(r).UWm2K()) << r->cls().name();
    // Written again, the row is the same.
    EXPECT_EQ(familia(leido).exportarAAplicacionTarvo(), fila) << r->cls().name();
  }
}

// `U` is given to the floor; the rest is expected in its row. `U3` is the U in position 3, rounded
// to two decimals; `resistencia` is the text in position 5 of the tail, and `largoCola` is 8 for a
// slab or 9 for a buried floor.
struct CasoConocido {
  double U;
  Value bandera, texto, resistencia;
  std::size_t largoCola;
  Value U3;
};
void PrintTo(const CasoConocido& c, std::ostream* os) { *os << c.U; }

class FilaSueloConocido : public ModelTest, public ::testing::WithParamInterface<CasoConocido> {};

// The host takes a known floor for an estimated slab whose depth band comes from its unrounded U.
TEST_P(FilaSueloConocido, IsHandedToTheHostAsAnEstimatedSlab) {
  // The row says "Estimadas" although the floor's class is the known one, and its tail describes
  // an insulated floor, "Continuo" and "Conocida", whose resistance is the inverse of the U.
  const CasoConocido& c = GetParam();
  auto* r = conocido(proyectoEn(3, "D3", "Y"), c.U);
  const Value fila = familia(r).exportarAAplicacionTarvo();
  ASSERT_EQ(celdas(fila).size(), 17u);
  EXPECT_EQ(celdas(fila)[3], c.U3);
  EXPECT_EQ(celdas(fila)[8], Value("Estimadas"));
  EXPECT_EQ(celdas(fila)[9], c.bandera);
  EXPECT_EQ(celdas(fila)[10], c.texto);
  const core::List& t = cola(fila);
  // The length must be checked first and must stop the test: the next statement copies eight
  // entries by iterator, which would run past the end of a shorter list.
  ASSERT_EQ(t.size(), c.largoCola);
  EXPECT_THAT(std::vector<Value>(t.begin(), t.begin() + 8),
              ::testing::ElementsAre(Value("20.0"), true, Value("Continuo"), Value("Conocida"), true, c.resistencia,
                                     false, Value("")));
  // A buried floor repeats in the ninth entry the same depth text as position 10 of the row.
  if (c.largoCola == 9) {
    EXPECT_EQ(t[8], c.texto);
  }
}

INSTANTIATE_TEST_SUITE_P(SueloTerreno, FilaSueloConocido,
                         ::testing::Values(CasoConocido{0.38, true, "", "2.63157894737", 8, 0.38},
                                           CasoConocido{0.372, true, "", "2.68817204301", 8, 0.37},
                                           CasoConocido{0.37, false, "1.0", "2.7027027027", 9, 0.37},
                                           CasoConocido{0.33, false, "10.0", "3.0303030303", 9, 0.33},
                                           CasoConocido{0.25, false, "10.0", "4.0", 9, 0.25}));

TEST_F(SueloTerrenoFila, TheKnownFloorsPerimeterLeavesTheFloorAsItWas) {
  struct Caso {
    Value perimetro, longitud;
    const char* escrito;
  };
  Proyecto* p = proyectoEn(3, "D3", "Y");
  for (const Caso& c :
       {Caso{20.0, 12.0, "20.0"}, Caso{0.0, 12.0, "12.0"}, Caso{0.0, Value(), "40.0"}, Caso{Value(), 0.0, "40.0"}}) {
    auto* r = conocido(p, 0.5);
    r->set(ST::perimetro, c.perimetro);
    r->set(C::longitud, c.longitud);
    EXPECT_EQ(cola(familia(r).exportarAAplicacionTarvo())[0], Value(c.escrito)) << c.escrito;
    EXPECT_EQ(r->value(ST::perimetro), c.perimetro);
  }
}

// The row needs 1 / U as its resistance, so a U of zero has no row to give. A U that was never set
// fails in another way, as missing data. Both are reported as errors in the user's data, not as
// internal ones.
TEST_F(SueloTerrenoFila, AKnownFloorWithoutAUsableUGivesNoRow) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  EXPECT_TRUE(fallaCon([&] { familia(conocido(p, 0.0)).exportarAAplicacionTarvo(); }, core::ErrorKind::UserData,
                       "La transmitancia del suelo en contacto con el terreno «Solera» es nula: el suelo no se puede "
                       "entregar a Tarvo como solera"));
  auto* sinU = suelo<SueloTerrenoConocido>(p);
  EXPECT_TRUE(fallaCon([&] { familia(sinU).exportarAAplicacionTarvo(); }, core::ErrorKind::UserData,
                       "Falta el dato «Transmitancia térmica de la fachada [W/m²K]»"));
}

// Writing and reading back does not keep the class: the row says "Estimadas", so an estimated
// floor is built from it. With U 0.35 the depth is 1.0, beyond half a metre, so the text of 1 /
// 0.35, 2.85714285714, lands in the slab's own resistance and the insulation's stays unset.
TEST_F(SueloTerrenoFila, AKnownFloorsRowComesBackAsAnEstimatedSlab) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* r = conocido(p, 0.35);
  const Value fila = familia(r).exportarAAplicacionTarvo();
  const orm::ClassInfo* clase = model::claseCerramientoTarvo(fila);
  ASSERT_EQ(clase, &orm::info<SueloTerrenoEstimado>());
  orm::Model* s = clase->construct({orm::arg(C::proyecto, p)});
  familia(s).importarDeTarvo(fila);
  EXPECT_EQ(s->value(ST::profundidad), Value(1.0));
  EXPECT_EQ(s->value(ST::perimetro), Value(20.0));
  EXPECT_EQ(s->value(SE::tipoInstalacionAislamiento), Value("Continuo"));
  EXPECT_EQ(s->value(SE::modoDefinirResistencia), Value("Conocida"));
  EXPECT_EQ(s->value(SE::definidoPorEspesorAislamiento), Value(false));
  EXPECT_EQ(s->value(SE::resistenciaForjado), Value(2.85714285714));
  EXPECT_EQ(s->value(SE::resistenciaAislamiento), Value());
}

TEST_F(SueloTerrenoFila, EachModeIsReadByItsClassAndAKnownRowKeepsTheGroundLayout) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  // Rows that differ only in position 8, the mode, so that position alone can decide the class.
  // The flag and the empty tail are the same for all, and a known floor must accept them.
  const auto fila = [](const char* modo) {
    return Value::makeList({"Solera", Value::bytes("Suelo"), "60.00", 0.45, 500.0, Value::bytes("Suelo"), kVacio,
                            "Sin patrón", modo, true, "", Value::makeList(), "10.0", "6.0", "1.0", "Edificio Objeto",
                            Value::bytes("terreno")});
  };
  EXPECT_EQ(model::claseCerramientoTarvo(fila("Por defecto")), &orm::info<SueloTerrenoDefecto>());
  EXPECT_EQ(model::claseCerramientoTarvo(fila("Estimadas")), &orm::info<SueloTerrenoEstimado>());
  EXPECT_EQ(model::claseCerramientoTarvo(fila("Conocidas")), &orm::info<SueloTerrenoConocido>());
  // A mode that is neither "Por defecto" nor "Estimadas" falls to the known class, so an
  // unfamiliar text is not an error here.
  EXPECT_EQ(model::claseCerramientoTarvo(fila("Otra")), &orm::info<SueloTerrenoConocido>());
  auto* r = suelo<SueloTerrenoConocido>(p);
  familia(r).importarDeTarvo(fila("Conocidas"));
  // The known floor takes U and mass straight from positions 3 and 4, 0.45 and 500.0, and works
  // out neither. It is marked as not defined by layers.
  EXPECT_EQ(r->value(C::definidoPorCapas), Value(false));
  EXPECT_EQ(*familia(r).UWm2K(), 0.45);
  EXPECT_EQ(*familia(r).masaKgM2(), 500.0);
  EXPECT_EQ(r->value(C::longitud), Value(10.0));
  EXPECT_EQ(r->value(C::superficie), Value(60.0));
}

// --- U of the estimated floor ---

struct CasoU {
  // The members from `profundidad` to `perimetro` are set on the floor. `llamada` is the one call
  // the host must receive, as text: the method and its three arguments, which are width,
  // resistance and B' for a slab (Caso1) and depth, resistance and B' for a buried floor (Caso2).
  const char* que;
  Value profundidad, aislado, instalacion, modo, porEspesor, espesor, resistencia, forjado;
  double perimetro;
  const char* llamada;
};
void PrintTo(const CasoU& c, std::ostream* os) { *os << c.que; }

class USueloEstimado : public ModelTest, public ::testing::WithParamInterface<CasoU> {};

TEST_P(USueloEstimado, HandsTheHostsSlabMethodItsWidthResistanceAndB) {
  const CasoU& c = GetParam();
  // The fake host records the calls it gets, so the test checks the arguments rather than a U,
  // which would not show which of them was wrong.
  HostFalso& host = instalarHostFalso();
  auto* r = estimado(proyectoEn(3, "D3", "Y"), c.profundidad);
  r->set(ST::perimetro, c.perimetro);
  r->set(SE::tieneAislamiento, c.aislado);
  r->set(SE::tipoInstalacionAislamiento, c.instalacion);
  r->set(SE::modoDefinirResistencia, c.modo);
  r->set(SE::definidoPorEspesorAislamiento, c.porEspesor);
  r->set(SE::espesorAislamiento, c.espesor);
  r->set(SE::resistenciaAislamiento, c.resistencia);
  r->set(SE::resistenciaForjado, c.forjado);
  // Drops whatever was recorded while the floor was being made and filled in, so the list below
  // holds only the call of this calculation.
  host.clearCalls();
  const model::PropiedadesTermicas p = familia(r).calculoPropiedadesTermicas();
  // Exactly one call is allowed: a second one, or one to the other method, fails the case. The
  // mass is 750 whatever the depth and insulation.
  EXPECT_THAT(host.calls(), ::testing::ElementsAre(c.llamada));
  EXPECT_EQ(p.masaM2, 750.0);
  EXPECT_GT(*p.U, 0.0);
}

// A bare slab passes 0.0 and 0.0 even with insulation data filled in. Insulation is 1.5 wide if
// continuous and 0.5 if on the perimeter or unset; an unknown resistance is 0.5. Thickness is
// divided by 0.046, so 0.046 m gives 1.0. A buried floor adds 0.12 to that: 0.092 m gives 2.0 +
// 0.12 = 2.12, and 0.12 alone when bare. If its resistance is known directly, the slab's 1.4 is
// used as it is, not the insulation's 3.0. A perimeter of zero gives B' 100.0 instead of a
// division by zero.
INSTANTIATE_TEST_SUITE_P(SueloTerreno, USueloEstimado,
                         ::testing::Values(CasoU{"bare slab", 0.5, false, "Continuo", "Conocida", true, 0.1, 2.0, 3.0,
                                                 40.0, "sueloTerrenoCaso1 0.0 0.0 5.0"},
                                           CasoU{"no perimeter", 0.0, false, Value(), Value(), false, Value(), Value(),
                                                 Value(), 0.0, "sueloTerrenoCaso1 0.0 0.0 100.0"},
                                           CasoU{"continuous, unknown", 0.2, true, "Continuo", "No conocida", true, 0.1,
                                                 Value(), Value(), 40.0, "sueloTerrenoCaso1 1.5 0.5 5.0"},
                                           CasoU{"perimeter band by thickness", Value(), true, "Perimetral", "Conocida",
                                                 true, 0.046, Value(), Value(), 40.0, "sueloTerrenoCaso1 0.5 1.0 5.0"},
                                           CasoU{"location unset, known value", 0.0, true, Value(), "Conocida", false,
                                                 Value(), 2.0, 9.0, 40.0, "sueloTerrenoCaso1 0.5 2.0 5.0"},
                                           CasoU{"bare buried", 0.51, false, Value(), Value(), false, Value(), Value(),
                                                 Value(), 40.0, "sueloTerrenoCaso2 0.51 0.12 5.0"},
                                           CasoU{"buried by thickness", 1.2, true, "Continuo", "Conocida", true, 0.092,
                                                 Value(), Value(), 40.0, "sueloTerrenoCaso2 1.2 2.12 5.0"},
                                           CasoU{"buried, known slab resistance", 1.2, true, "Perimetral", "Conocida",
                                                 false, Value(), 3.0, 1.4, 40.0, "sueloTerrenoCaso2 1.2 1.4 5.0"},
                                           CasoU{"buried, unknown", 2.0, true, "Continuo", "No conocida", false,
                                                 Value(), Value(), 1.4, 40.0, "sueloTerrenoCaso2 2.0 0.5 5.0"}));

TEST(SolerasPropias, UFallsAsTheSlabGrowsAndIsBetterInsulated) {
  namespace s = tarvo::standin;
  for (double B : {0.0, 2.0, 5.0, 20.0, 100.0}) {
    const double desnuda = s::sueloTerrenoCaso1(0.0, 0.0, B);
    // The small margin lets the two values be equal, where the comparisons that follow ask for a
    // strict fall.
    EXPECT_GT(desnuda, s::sueloTerrenoCaso1(0.5, 1.0, B) - 1e-12) << B;
    EXPECT_GT(s::sueloTerrenoCaso1(0.5, 1.0, B), s::sueloTerrenoCaso1(1.5, 1.0, B)) << B;
    EXPECT_GT(s::sueloTerrenoCaso1(1.5, 1.0, B), s::sueloTerrenoCaso1(1.5, 2.0, B)) << B;
    EXPECT_GT(s::sueloTerrenoCaso2(1.0, 0.12, B), s::sueloTerrenoCaso2(3.0, 0.12, B)) << B;
    EXPECT_GT(s::sueloTerrenoCaso2(1.0, 0.12, B), s::sueloTerrenoCaso2(1.0, 2.0, B)) << B;
  }
  // B' 0 is left out of this loop: doubled it is still 0, and a strict fall could not hold.
  for (double B : {2.0, 5.0, 20.0}) {
    EXPECT_GT(s::sueloTerrenoCaso1(0.0, 0.0, B), s::sueloTerrenoCaso1(0.0, 0.0, B * 2.0)) << B;
    EXPECT_GT(s::sueloTerrenoCaso2(1.0, 0.12, B), s::sueloTerrenoCaso2(1.0, 0.12, B * 2.0)) << B;
  }
  // A bare slab of B' 5 m after EN ISO 13370: dt = 0.3 + 2·0.21.
  EXPECT_NEAR(s::sueloTerrenoCaso1(0.0, 0.0, 5.0),
              4.0 / (3.14159265358979 * 5.0 + 0.72) * std::log(3.14159265358979 * 5.0 / 0.72 + 1.0), 1e-9);
  // A negative depth is refused as an error in the user's data, with the value in the message,
  // instead of giving some U.
  EXPECT_TRUE(fallaCon([] { s::sueloTerrenoCaso2(-1.0, 0.12, 5.0); }, core::ErrorKind::UserData,
                       "El dato «profundidad bajo el terreno» de la solera no es válido: -1.0"));
}

// --- Quenta records ---

std::string registro(const orm::Model* r) {
  // Writes the record under a bare parent and returns the text on one line, so tests can compare
  // it whole. A floor that writes no record gives just "<Quenta/>".
  Element padre("Quenta");
  orm::as<Cerramiento>(r)->exportarAXML(padre);
  const std::string texto = core::xml::serialize(padre);
  // Without the declaration, the line breaks and the indentation.
  std::string out;
  // True from a line break up to the first character that is not a space. Only indentation is
  // dropped that way, and spaces inside a tag or a text stay: a line break and two spaces before
  // "<Name>Planta baja</Name>" go, the space in the name does not. A line break inside a text
  // would be lost too.
  bool enSangria = false;
  for (char ch : texto.substr(texto.rfind("<?xml", 0) == 0 ? texto.find("?>") + 2 : 0)) {
    if (ch == '\n') {
      enSangria = true;
      continue;
    }
    if (enSangria && ch == ' ') continue;
    enSangria = false;
    out += ch;
  }
  return out;
}

using SueloTerrenoRegistro = ModelTest;

// A floor at ground level writes no record, which reads back as a depth of 0.0; any other depth,
// shallow or below 0 (the field takes it), is written, or it would read back as 0.0.
TEST_F(SueloTerrenoRegistro, ADefaultFloorWritesItsDepthUnlessAtGroundLevel) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  // Unset and 0.0 write the same nothing, so the documents cannot tell them apart: an unset depth
  // comes back as 0.0.
  for (Value profundidad : {Value(), Value(0.0)}) {
    auto* r = suelo<SueloTerrenoDefecto>(p);
    r->set(ST::profundidad, profundidad);
    EXPECT_EQ(registro(r), "<Quenta/>") << core::toRepr(profundidad);
  }
  // Each text is both the source of the depth and what the record must contain. 0.3 and 0.5 would
  // be slabs in an estimated floor, but a default floor writes the same kind of record at any of
  // these depths.
  for (const char* profundidad : {"0.3", "0.5", "0.51", "-1.0"}) {
    auto* r = suelo<SueloTerrenoDefecto>(p);
    r->set(ST::profundidad, std::stod(profundidad));
    EXPECT_EQ(registro(r), "<Quenta><Construction id=\"SueloTerrenoDefecto_" + std::to_string(r->id()) +
                               "\" calculationType=\"SueloEnterradoEstimado\"><SlabDepth>" + profundidad +
                               "</SlabDepth></Construction></Quenta>");
  }
}

// The depth chooses between two records with different children. A slab has the insulation's
// location and its R-value; a buried floor has no location and writes the slab's own resistance
// under another tag. The third case is below ground level by sign, -1.0, and is still a slab
// because it is not above 0.5.
TEST_F(SueloTerrenoRegistro, AnEstimatedFloorWritesASlabOrABuriedFloorRecord) {
  struct Caso {
    const char* que;
    Value profundidad, aislado, espesor;
    std::string hijos;
    Value resistencia = 1.2;
  };
  Proyecto* p = proyectoEn(3, "D3", "Y");
  const std::string tipoSolera = "caculationType=\"SueloConTerrenoEstimado\"";
  const std::string tipoEnterrado = "calculationType=\"SueloEnterradoEstimado\"";
  // Zero is treated differently by field: a thickness of 0.0 gives an empty Thickness, a
  // resistance of 0.0 is written as "0.0". The bare slab has a thickness of 0.04 and a resistance
  // of 1.2, and both come out empty because it is not insulated. A very small thickness, 0.00001,
  // is written in exponent form, 1e-05.
  for (const Caso& c : {
           // A slab's depth other than 0 goes first, or it would read back as 0.0.
           Caso{"bare slab", 0.5, false, 0.04,
                tipoSolera + "><SlabDepth>0.5</SlabDepth><Perimeter unit=\"Meters\">40.0</Perimeter>"
                             "<InsulationIsPresent>False"
                             "</InsulationIsPresent><InsulationLocation/><HowDefineInsulationResistance/><Thickness "
                             "unit=\"Meters\"/><R-value unit=\"SquareMeterKPerW\"/>"},
           Caso{"insulated slab", Value(), true, 0.00001,
                tipoSolera + "><Perimeter unit=\"Meters\">40.0</Perimeter><InsulationIsPresent>True"
                             "</InsulationIsPresent><InsulationLocation>Perimetral</InsulationLocation>"
                             "<HowDefineInsulationResistance>Conocida</HowDefineInsulationResistance><Thickness "
                             "unit=\"Meters\">1e-05</Thickness><R-value unit=\"SquareMeterKPerW\">1.2</R-value>"},
           // A resistance of 0 is one the field takes: written, not left for none.
           Caso{"insulated slab below ground level, no resistance", -1.0, true, 0.0,
                tipoSolera + "><SlabDepth>-1.0</SlabDepth><Perimeter unit=\"Meters\">40.0</Perimeter>"
                             "<InsulationIsPresent>True</InsulationIsPresent><InsulationLocation>Perimetral"
                             "</InsulationLocation><HowDefineInsulationResistance>Conocida"
                             "</HowDefineInsulationResistance><Thickness unit=\"Meters\"/><R-value "
                             "unit=\"SquareMeterKPerW\">0.0</R-value>",
                0.0},
           Caso{"insulated buried floor, no thickness", 0.6, true, 0.0,
                tipoEnterrado + "><SlabDepth>0.6</SlabDepth><Perimeter unit=\"Meters\">40.0</Perimeter>"
                                "<InsulationIsPresent>True</InsulationIsPresent><HowDefineInsulationResistance>"
                                "Conocida</HowDefineInsulationResistance><Thickness unit=\"Meters\"/>"
                                "<R-valueWithoutSurfaceResistances unit=\"SquareMeterKPerW\">2.5"
                                "</R-valueWithoutSurfaceResistances>"},
       }) {
    // Location, mode and slab resistance are the same in all cases. The 2.5 must show up only in
    // the buried floor's record and the 1.2 only in an insulated slab's.
    auto* r = estimado(p, c.profundidad);
    r->set(SE::tieneAislamiento, c.aislado);
    r->set(SE::tipoInstalacionAislamiento, "Perimetral");
    r->set(SE::modoDefinirResistencia, "Conocida");
    r->set(SE::espesorAislamiento, c.espesor);
    r->set(SE::resistenciaAislamiento, c.resistencia);
    r->set(SE::resistenciaForjado, 2.5);
    EXPECT_EQ(registro(r), "<Quenta><Construction id=\"SueloTerrenoEstimado_" + std::to_string(r->id()) + "\" " +
                               c.hijos + "</Construction></Quenta>")
        << c.que;
  }
  // An unset perimeter or choice is an empty element, never "None".
  auto* r = suelo<SueloTerrenoEstimado>(p);
  // The floor has to be insulated for this to prove anything: a bare slab leaves those children
  // empty even when their choices are set.
  r->set(SE::tieneAislamiento, true);
  const std::string texto = registro(r);
  EXPECT_EQ(texto.find("None"), std::string::npos) << texto;
  EXPECT_NE(texto.find("<Perimeter unit=\"Meters\"/>"), std::string::npos) << texto;
}

// The known floor has no surface: its record carries the whole element.
TEST_F(SueloTerrenoRegistro, AKnownFloorWritesItsWholeRecordAndNoSurface) {
  // The mass was never set and is still written as 750.0. No depth and no insulation are in the
  // record, since this class works from its U and perimeter.
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* r = conocido(p, 0.4);
  const std::string id = std::to_string(r->id());
  EXPECT_EQ(registro(r), "<Quenta><Construction id=\"SueloTerrenoConocido_" + id +
                             "\" calculationType=\"SueloTerrenoConocido\"><Name>Solera</Name>"
                             "<Area unit=\"SquareMeters\">100.0</Area><U-value unit=\"WPerSquareMeterK\">0.4</U-value>"
                             "<Mass unit=\"KgPerSquareMeter\">750.0</Mass><Perimeter unit=\"Meters\">20.0</Perimeter>"
                             "</Construction></Quenta>");
  // The record names the zone by its name, "Planta baja", and not by an identifier. It is the only
  // link to the zone in the documents, because this floor has no surface that could hold one.
  auto* z = orm::make<model::Zona>({orm::arg(model::Zona::nombre, "Planta baja")});
  z->set(model::Zona::proyecto, p);
  r->set(C::zona, z);
  EXPECT_NE(registro(r).find("<AdjacentSpaceId>Planta baja</AdjacentSpaceId>"), std::string::npos);
  Element campus("Campus");
  // False means that no surface was written, and the parent must stay without children: a
  // half-written surface would be left in the document.
  EXPECT_FALSE(model::gbxml::exportarSuperficieAGbXML(comoElemento(r), campus));
  EXPECT_EQ(campus.childCount(), 0u);
}

// --- Conversion to the known mode ---

using SueloTerrenoConversion = ModelTest;

TEST_F(SueloTerrenoConversion, TheDefaultFloorsTwinTakesAPerimeterFromItsDimensions) {
  struct Caso {
    Value longitud, altura, superficie;
    double perimetro;
  };
  // With both sides the perimeter is 2 · (10 + 5) = 30, whatever the area says. If one is unset or
  // zero, it is that of a square of the same area, 4 · √100 = 40. An area of 0.0 gives 0.0, while
  // an area never set makes the conversion fail, as a later test shows.
  for (const Caso& c : {Caso{10.0, 5.0, 100.0, 30.0}, Caso{10.0, Value(), 100.0, 40.0}, Caso{10.0, 0.0, 100.0, 40.0},
                        Caso{Value(), Value(), 0.0, 0.0}}) {
    Proyecto* p = proyectoEn(3, "D3", "Y");
    auto* r = suelo<SueloTerrenoDefecto>(p);
    r->set(ST::profundidad, 0.6);
    r->set(C::longitud, c.longitud);
    r->set(C::altura, c.altura);
    r->set(C::superficie, c.superficie);
    // A multiplier other than 1 shows that it does not scale the perimeter: the expected values
    // are those of a single floor.
    r->set(C::multiplicador, 2.0);
    orm::Model* twin = familia(r).convertirACerramientoConocido();
    ASSERT_TRUE(twin->isA(orm::info<SueloTerrenoConocido>()));
    EXPECT_EQ(twin->value(ST::perimetro), Value(c.perimetro));
    EXPECT_EQ(twin->value(K::masaM2Conocida), Value(750.0));
    EXPECT_EQ(twin->value(C::modoDefinicionU), Value("Estimadas"));
    // The twin must end up in the project's own list, at its end, and not just be returned.
    EXPECT_EQ(p->related(Proyecto::cerramientos).back(), twin);
  }
}

TEST_F(SueloTerrenoConversion, TheEstimatedFloorsTwinKeepsItsPerimeterAndFrozenU) {
  // A perimeter of 0.0 is kept as it is and not replaced by one worked out from the area, as
  // happens with a default floor. An unset one stops the conversion, because the U to be frozen
  // needs it.
  for (Value perimetro : {Value(36.4), Value(0.0), Value()}) {
    Proyecto* p = proyectoEn(3, "D3", "Y");
    auto* r = estimado(p, 1.2);
    r->set(ST::perimetro, perimetro);
    // Without a perimeter the slab's U cannot be worked out; the twin is of one that has it.
    const double U = perimetro.isNull() ? 0.0 : *familia(r).UWm2K();
    if (perimetro.isNull()) {
      EXPECT_TRUE(fallaCon([&] { familia(r).convertirACerramientoConocido(); }, core::ErrorKind::UserData,
                           "Falta el dato «Perímetro de la solera en contacto con el exterior»"));
      continue;
    }
    // The bridge is joined to the floor before converting, to check that the twin ends up with it;
    // otherwise a conversion would lose the bridges of the element it replaces.
    auto* puente = orm::make<model::PuenteTermico>();
    puente->set(model::PuenteTermico::cerramiento, static_cast<orm::Model*>(r));
    orm::Model* twin = familia(r).convertirACerramientoConocido();
    EXPECT_EQ(twin->value(ST::perimetro), perimetro);
    EXPECT_EQ(twin->value(K::uConocida), Value(core::num::pyRound(U, 2)));
    EXPECT_EQ(twin->value(K::masaM2Conocida), Value(750.0));
    EXPECT_EQ(twin->related(C::puentesTermicos).size(), 1u);
    // The known class has no depth field at all, so the depth is gone after converting. The
    // project then has one element: the twin has taken the floor's place instead of being added
    // beside it.
    EXPECT_FALSE(twin->cls().declares(ST::profundidad));
    EXPECT_EQ(p->related(Proyecto::cerramientos).size(), 1u);
  }
}

// Counts every element in the model and not only the project's, so a twin that was built and left
// without a project would be noticed too.
TEST_F(SueloTerrenoConversion, AFailedConversionLeavesTheModelAsItWas) {
  HostFalso& host = instalarHostFalso();
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* r = estimado(p);
  const std::size_t antes = orm::objects<model::Cerramiento>().all()->size();
  // Makes the fake throw in the middle of the conversion, when the U is asked for. The same
  // message must reach the caller, as an internal error.
  host.failOn("sueloTerrenoCaso1", "apéndice roto");
  EXPECT_TRUE(
      fallaCon([&] { familia(r).convertirACerramientoConocido(); }, core::ErrorKind::Internal, "apéndice roto"));
  EXPECT_EQ(orm::objects<model::Cerramiento>().all()->size(), antes);
  EXPECT_THAT(p->related(Proyecto::cerramientos), ::testing::ElementsAre(r));
  // A default floor of no area gives no perimeter, and no twin either.
  auto* d = orm::make<SueloTerrenoDefecto>({orm::arg(C::proyecto, p)});
  EXPECT_TRUE(fallaCon([&] { familia(d).convertirACerramientoConocido(); }, core::ErrorKind::UserData,
                       "Falta el dato «Superficie bruta [m²]»"));
  // One more than before, and that one is the default floor just made above; its failed conversion
  // added nothing.
  EXPECT_EQ(orm::objects<model::Cerramiento>().all()->size(), antes + 1);
}

// --- Surfaces and the exchange documents ---

const std::string kG = std::string(model::kNamespaceGbXML);
const std::string kD = std::string(model::kNamespaceQuenta);

// The smallest document the schema accepts around the elements' surfaces and constructions (it
// wants four surfaces at least).
std::string documentoGbXML(std::initializer_list<const orm::Model*> elementos, const model::Zona* zona = nullptr) {
  // Surfaces go first, all under the campus, then the constructions they refer to and last the
  // zone, each written by the model's own writer. Every element must be able to give its U, since
  // its construction needs it.
  Element raiz = raizGbXML();
  const auto [campus, building] = anadeCampusGbXML(raiz);
  model::gbxml::OpcionesSuperficie o;
  // The surface writer takes its random numbers from this option. A constant makes the document
  // the same on each run.
  o.aleatorio = [] { return 10.0; };
  for (const orm::Model* r : elementos) model::gbxml::exportarSuperficieAGbXML(comoElemento(r), campus, o);
  for (const orm::Model* r : elementos)
    model::cerramientos::exportarConstruccionAGbXML(comoElemento(r), orm::as<Cerramiento>(r)->UWm2K(), raiz);
  if (zona) zona->exportarAGbXML(raiz, false);
  return core::xml::serialize(raiz);
}

using SueloTerrenoDocumentos = ModelTest;

// The four floors cover both classes, above and below half a metre, with and without dimensions,
// and one with no area. All of them must be valid and written as slabs on grade, the buried ones
// included.
TEST_F(SueloTerrenoDocumentos, SurfacesOfBothModesValidateAgainstTheSchema) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* d = suelo<SueloTerrenoDefecto>(p);
  d->set(ST::profundidad, 0.8);
  auto* e = estimado(p, 0.0);
  e->set(C::longitud, 10.0);
  e->set(C::altura, 10.0);
  auto* z = orm::make<model::Zona>({orm::arg(model::Zona::nombre, "PlantaBaja")});
  z->set(model::Zona::proyecto, p);
  auto* f = estimado(p, 1.5);
  f->set(C::zona, z);
  auto* g = suelo<SueloTerrenoDefecto>(p, 0.0);
  g->set(ST::profundidad, 0.0);
  const std::string doc = documentoGbXML({d, e, f, g}, z);
  EXPECT_THAT(erroresEsquemaGbXML(doc), ::testing::IsEmpty()) << doc;
  std::size_t losas = 0;
  // Starts one character after the last match, so each surface is counted once and the loop ends
  // when none is left.
  for (std::size_t k = doc.find("surfaceType=\"SlabOnGrade\""); k != std::string::npos;
       k = doc.find("surfaceType=\"SlabOnGrade\"", k + 1))
    ++losas;
  EXPECT_EQ(losas, 4u);
  // Only the floor with a zone names a space.
  EXPECT_EQ(doc.find("<AdjacentSpaceId"), doc.rfind("<AdjacentSpaceId"));
  // Needed besides the comparison above: if the element were nowhere, both searches would give
  // npos and be equal.
  EXPECT_NE(doc.find("<AdjacentSpaceId spaceIdRef="), std::string::npos);
}

// Reads an element of class T back from the documents `r` writes: its surface, its construction
// and its Quenta record.
template <class T>
orm::made_t<T>& idaYVuelta(const orm::Model& r, Proyecto* destino) {
  // Both documents are written and parsed again, so the reader gets elements that know their
  // namespace, as from a real file. T cannot be deduced and must be named by the caller; it should
  // be the class of `r`, because the result is cast to it without a check.
  const Element raizG = core::xml::parse(documentoGbXML({&r}));
  Element quenta("Quenta", {{"xmlns", kD}});
  orm::as<Cerramiento>(&r)->exportarAXML(quenta);
  const Element raizX = core::xml::parse(core::xml::serialize(quenta));
  const Element& surface = *model::documentos::hijo(*model::documentos::hijo(raizG, kG, "Campus"), kG, "Surface");
  model::ContextoImportacion ctx(raizG, raizX, destino);
  // A default floor at ground level writes no record, and the reader is then told that there is
  // none to look for.
  const bool estaXML = raizX.childCount() > 0;
  return static_cast<orm::made_t<T>&>(model::cerramientos::leeCerramiento(ctx, orm::info<T>(), surface, estaXML));
}

TEST_F(SueloTerrenoDocumentos, BothModesSurviveARoundTripThroughTheDocuments) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* d = suelo<SueloTerrenoDefecto>(p, 80.0);
  d->set(ST::profundidad, 1.5);
  d->set(C::longitud, 10.0);
  d->set(C::altura, 8.0);
  auto& d2 = idaYVuelta<SueloTerrenoDefecto>(*d, p);
  EXPECT_EQ(d2.value(ST::profundidad), Value(1.5));
  EXPECT_EQ(d2.value(C::superficie), Value(80.0));
  // The U is not compared with the one written in the document, which is rounded, but worked out
  // again from the depth that was read.
  EXPECT_EQ(*familia(&d2).UWm2K(), *familia(d).UWm2K());

  for (Value profundidad : {Value(0.0), Value(1.2)}) {
    auto* e = estimado(p, profundidad);
    e->set(C::longitud, 10.0);
    e->set(C::altura, 10.0);
    e->set(SE::tieneAislamiento, true);
    e->set(SE::tipoInstalacionAislamiento, "Perimetral");
    e->set(SE::modoDefinirResistencia, "Conocida");
    // The record has no child for this choice. It comes back because the reader takes a thickness
    // that is present as the sign of it.
    e->set(SE::definidoPorEspesorAislamiento, true);
    e->set(SE::espesorAislamiento, 0.06);
    auto& e2 = idaYVuelta<SueloTerrenoEstimado>(*e, p);
    // The insulation's location is not among these fields: a buried floor's record does not carry
    // it, so it could not come back at a depth of 1.2.
    for (const orm::Handle* h : std::initializer_list<const orm::Handle*>{
             &ST::profundidad, &ST::perimetro, &SE::tieneAislamiento, &SE::modoDefinirResistencia,
             &SE::definidoPorEspesorAislamiento, &SE::espesorAislamiento, &C::superficie, &C::nombre})
      EXPECT_EQ(e2.value(*h), e->value(*h)) << h->name() << " " << core::toRepr(profundidad);
    EXPECT_DOUBLE_EQ(*familia(&e2).UWm2K(), *familia(e).UWm2K());
    // The written U comes back as what the documents said, kept beside the slab's own data.
    EXPECT_EQ(e2.value(K::uConocida), Value(core::num::pyRound(*familia(e).UWm2K(), 2)));
  }
}

// `hijos` is the raw content of the floor's record; the members after it are what each field must
// hold once it has been read.
struct CasoQuenta {
  const char* que;
  std::string hijos;
  Value profundidad, perimetro, aislado, instalacion, modo, porEspesor, espesor, resistencia, forjado;
};
void PrintTo(const CasoQuenta& c, std::ostream* os) { *os << c.que; }

class LecturaQuentaSuelo : public ModelTest, public ::testing::WithParamInterface<CasoQuenta> {};

// Each child of the record by its own rule: absent, empty, or a lone line feed.
TEST_P(LecturaQuentaSuelo, ReadsEachChildByItsRule) {
  const CasoQuenta& c = GetParam();
  Proyecto* p = orm::make<Proyecto>();
  // The surface points to its construction by id, and the Quenta record has the same id, which is
  // how the three parts meet. The surface gives no area: 5.0 · 8.0 = 40 m² has to come from its
  // sides, and the azimuth of 270 is read as "Oeste". The U comes from the construction here.
  const Element gb = core::xml::parse(
      "<gbXML xmlns='" + kG +
      "'><Campus><Surface id='Surface_1' constructionIdRef='SueloTerrenoEstimado_1'><Name>Solera</Name>"
      "<RectangularGeometry><Azimuth>270</Azimuth><Width>5.0</Width><Height>8.0</Height></RectangularGeometry>"
      "</Surface></Campus><Construction id='SueloTerrenoEstimado_1'><U-value>0.45</U-value></Construction></gbXML>");
  const Element qu = core::xml::parse("<Quenta xmlns='" + kD + "'><Construction id='SueloTerrenoEstimado_1'>" +
                                      c.hijos + "</Construction></Quenta>");
  model::ContextoImportacion ctx(gb, qu, p);
  auto& r = dynamic_cast<model::Cerramiento&>(
      model::cerramientos::leeCerramiento(ctx, orm::info<SueloTerrenoEstimado>(), gb.child(0).child(0), true));
  EXPECT_EQ(r.value(C::superficie), Value(40.0));
  EXPECT_EQ(r.value(C::orientacion), Value("Oeste"));
  EXPECT_EQ(r.value(K::uConocida), Value(0.45));
  EXPECT_EQ(r.value(ST::profundidad), c.profundidad);
  EXPECT_EQ(r.value(ST::perimetro), c.perimetro);
  EXPECT_EQ(r.value(SE::tieneAislamiento), c.aislado);
  EXPECT_EQ(r.value(SE::tipoInstalacionAislamiento), c.instalacion);
  EXPECT_EQ(r.value(SE::modoDefinirResistencia), c.modo);
  EXPECT_EQ(r.value(SE::definidoPorEspesorAislamiento), c.porEspesor);
  EXPECT_EQ(r.value(SE::espesorAislamiento), c.espesor);
  EXPECT_EQ(r.value(SE::resistenciaAislamiento), c.resistencia);
  EXPECT_EQ(r.value(SE::resistenciaForjado), c.forjado);
}

// Missing, empty and a lone line feed lead to the same defaults: depth 0.0, not insulated,
// "Continuo" and "No conocida", with the perimeter unset. Only the exact text "True" means
// insulated, so "true" does not. Without insulation its thickness and both resistances are dropped
// even when given, but the perimeter of 26.0 is kept.
INSTANTIATE_TEST_SUITE_P(
    SueloTerreno, LecturaQuentaSuelo,
    ::testing::Values(
        CasoQuenta{"the least record", "<InsulationIsPresent/><Thickness/>", 0.0, Value(), false, "Continuo",
                   "No conocida", false, Value(), Value(), Value()},
        CasoQuenta{"all there",
                   "<SlabDepth>0.8</SlabDepth><Perimeter>26.0</Perimeter><InsulationIsPresent>True"
                   "</InsulationIsPresent><InsulationLocation>Perimetral</InsulationLocation>"
                   "<HowDefineInsulationResistance>Conocida</HowDefineInsulationResistance><Thickness>0.06</Thickness>"
                   "<R-value>1.5</R-value><R-valueWithoutSurfaceResistances>2.0</R-valueWithoutSurfaceResistances>",
                   0.8, 26.0, true, "Perimetral", "Conocida", true, 0.06, 1.5, 2.0},
        CasoQuenta{"line feeds are empty",
                   "<SlabDepth>\n</SlabDepth><Perimeter>\n</Perimeter><InsulationIsPresent>\n</InsulationIsPresent>"
                   "<InsulationLocation>\n</InsulationLocation><Thickness>\n</Thickness><R-value>\n</R-value>",
                   0.0, Value(), false, "Continuo", "No conocida", false, Value(), Value(), Value()},
        CasoQuenta{"true only as written", "<InsulationIsPresent>true</InsulationIsPresent><Thickness/>", 0.0, Value(),
                   false, "Continuo", "No conocida", false, Value(), Value(), Value()},
        // Of a slab that is not insulated its writer writes no insulation.
        CasoQuenta{"an uninsulated slab's insulation is none",
                   "<Perimeter>26.0</Perimeter><InsulationIsPresent>False</InsulationIsPresent><InsulationLocation>"
                   "Perimetral</InsulationLocation><HowDefineInsulationResistance>Conocida"
                   "</HowDefineInsulationResistance><Thickness>0.06</Thickness><R-value>1.5</R-value>"
                   "<R-valueWithoutSurfaceResistances>2.0</R-valueWithoutSurfaceResistances>",
                   0.0, 26.0, false, "Continuo", "No conocida", false, Value(), Value(), Value()}));

// In each case the fault shows up at another point: in the surface's geometry, in a missing child
// or in a child's text. A reader that creates the floor first must also take it back.
TEST_F(SueloTerrenoDocumentos, AFailedReadingLeavesNothingBehind) {
  struct Caso {
    const char* que;
    std::string geometria, hijos;
  };
  // A Thickness that is absent is an error, although an empty one is accepted and reads as unset
  // in the cases above; the two must not be treated alike.
  for (const Caso& c : {Caso{"no width", "<Height>8.0</Height>", "<InsulationIsPresent/><Thickness/>"},
                        Caso{"no thickness", "<Width>5.0</Width><Height>8.0</Height>", "<InsulationIsPresent/>"},
                        Caso{"a depth that is no number", "<Width>5.0</Width><Height>8.0</Height>",
                             "<SlabDepth>hondo</SlabDepth><InsulationIsPresent/><Thickness/>"}}) {
    Proyecto* p = orm::make<Proyecto>();
    const Element gb = core::xml::parse(
        "<gbXML xmlns='" + kG +
        "'><Campus><Surface id='Surface_1' constructionIdRef='SueloTerrenoEstimado_1'>"
        "<Name>Solera</Name><RectangularGeometry>" +
        c.geometria +
        "</RectangularGeometry></Surface></Campus><Construction id='SueloTerrenoEstimado_1'><U-value/></Construction>"
        "</gbXML>");
    const Element qu = core::xml::parse("<Quenta xmlns='" + kD + "'><Construction id='SueloTerrenoEstimado_1'>" +
                                        c.hijos + "</Construction></Quenta>");
    // Counted anew for each case, after its project is made. The element count shows whether an
    // orphan was left, and the project's list whether one was joined to it.
    const std::size_t antes = orm::objects<model::Cerramiento>().all()->size();
    model::ContextoImportacion ctx(gb, qu, p);
    EXPECT_THROW(
        model::cerramientos::leeCerramiento(ctx, orm::info<SueloTerrenoEstimado>(), gb.child(0).child(0), true),
        core::FileError)
        << c.que;
    EXPECT_EQ(orm::objects<model::Cerramiento>().all()->size(), antes) << c.que;
    EXPECT_TRUE(p->related(Proyecto::cerramientos).empty()) << c.que;
  }
}

}  // namespace
}  // namespace modeltest
