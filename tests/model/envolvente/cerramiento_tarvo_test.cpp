// The opaque element's host envelope row, both ways, its replacement by a known twin, and its
// CTE 2020 checks.
#include <gmock/gmock.h>

#include "core/diagnostics.hpp"
#include "core/encoding.hpp"
#include "envolvente_fixture.hpp"
#include "error_esperado.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/condensaciones.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"
#include "support/estado_registro.hpp"
#include "tarvo/standin/envolvente.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {
namespace {

using model::Cerramiento;
using model::CerramientoConocido;
using model::Proyecto;
using C = model::Cerramiento;
using K = model::Cerramiento;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Host rows carry their texts as cp1252 byte strings, while the literals in this source are
// ordinary text. Wrapping a literal here gives it the form the reader meets in a real row, accents
// and ñ included.
Value b(const char* texto) { return Value::bytes(core::encodeCp1252(texto)); }

// Counts the registered records of a class. Records of derived classes count too: a
// FachadaExteriorConocida is found when asking for Cerramiento, which lets the tests below prove
// that nothing was left over or removed by mistake.
std::size_t cuantos(const orm::ClassInfo& c) { return c.objects().all()->size(); }

// A host row of a layered known facade naming `construccion`, with `U` at position 3.
Value filaPorCapas(const char* construccion, Value U) {
  // Positions count from 0: 2 is the area, 3 the U, 4 the mass, 5 the orientation, 6 the
  // construction's name, 7 the shadow pattern, 9 the class's own list, 10 to 12 length, height and
  // multiplier, 13 the zone and 14 the contact. The false that opens the list at 9 marks the row
  // as layered; true there means typed values, and the two texts after it are then the U and the
  // mass.
  return Value::makeList({b("Muro"), b("Fachada"), b("20.00"), U, 150.0, b("Norte"), b(construccion), b("Sin patrón"),
                          b("Conocidas"), Value::makeList({false, b(""), b("")}), b("5.0"), b("4.0"), b("1.0"),
                          b("Edificio Objeto"), b("aire")});
}

// --- writing the row ---

using FilaEnvolvente = ModelTest;

TEST_F(FilaEnvolvente, AKnownElementGivenByValuesWritesTheFifteenPositions) {
  // No project, height, zone or pattern is given, so the expected row also fixes what unset fields
  // write: an empty text for the height and the orientation, "Sin patrón" for the pattern,
  // "Edificio Objeto" for the zone and "1.0" for the multiplier.
  auto* muro =
      orm::make<model::FachadaExteriorConocida>({orm::arg(C::nombre, "Fachada Norte"), orm::arg(C::superficie, 20.0)});
  // The value 0.125 is exact in binary, so it is a true tie at two decimals. Position 3 must give
  // 0.13, rounded up and not to the even 0.12, while the class's own list keeps the full "0.125".
  // A reader that takes the typed U from that list therefore loses no precision.
  muro->set(K::uConocida, 0.125);
  muro->set(K::masaM2Conocida, 200.0);
  muro->set(C::longitud, 5.0);
  EXPECT_EQ(
      familia(muro).exportarAAplicacionTarvo(),
      Value::makeList({"Fachada Norte", b("Fachada"), "20.00", 0.13, 200.0, "", "", "Sin patrón", "Conocidas",
                       Value::makeList({true, "0.125", "200.0"}), "5.0", "", "1.0", "Edificio Objeto", b("aire")}));
}

TEST_F(FilaEnvolvente, ADefaultElementWritesItsTablesUAndAnEmptyTail) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  // A default element has no typed U or mass. The 0.6 and 200.0 expected at positions 3 and 4 are
  // worked out while the row is written, and the class's own list at position 9 stays empty
  // because there is nothing typed to keep.
  auto* muro = orm::make<model::FachadaExteriorDefecto>(
      {orm::arg(C::proyecto, p), orm::arg(C::nombre, "Muro"), orm::arg(C::superficie, 7.5)});
  auto* patron = orm::make<model::PatronSombra>(
      {orm::arg(model::PatronSombra::nombre, "Arbolado"), orm::arg(model::PatronSombra::proyecto, p)});
  muro->set(C::patronSombra, Value(static_cast<orm::Model*>(patron)));
  const Value fila = familia(muro).exportarAAplicacionTarvo();
  EXPECT_EQ(fila.list()[2], Value("7.50"));
  EXPECT_EQ(fila.list()[3], Value(0.6));
  EXPECT_EQ(fila.list()[4], Value(200.0));
  EXPECT_EQ(fila.list()[7], Value("Arbolado"));
  EXPECT_EQ(fila.list()[9], Value::makeList());
  // Writing changes nothing of the element.
  EXPECT_EQ(muro->value(model::Cerramiento::datosOriginalTarvo), Value::makeList());
}

TEST_F(FilaEnvolvente, AnEstimatedElementWithoutItsFamilysCalculationWritesNoRow) {
  // Every estimated family now works its values out; the mode base alone does not.
  auto* e = orm::make<model::CerramientoEstimado>({orm::arg(C::nombre, "E")});
  // The mode base can be constructed, but writing needs the thermal values, and those come from a
  // calculation that the concrete family overrides. The failure is an Internal error, not a
  // UserData one, because no input from the user can cause or cure it.
  EXPECT_TRUE(fallaCon([&] { familia(e).exportarAAplicacionTarvo(); }, core::ErrorKind::Internal,
                       "CerramientoEstimado::calculoPropiedadesTermicas is not given by the element's "
                       "family"));
}

// --- both ways ---

TEST_F(FilaEnvolvente, EveryModeReadsBackWhatItWrote) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  // The row carries the zone and the pattern by name only. Both belong to the project, and the
  // comparison further down expects the read element to be linked to these same records, not to
  // new ones with equal names.
  auto* zona = orm::make<model::Zona>({orm::arg(model::Zona::nombre, "Planta baja")});
  zona->set(model::Zona::proyecto, p);
  auto* patron = orm::make<model::PatronSombra>(
      {orm::arg(model::PatronSombra::nombre, "Arbolado"), orm::arg(model::PatronSombra::proyecto, p)});
  auto* tipado = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p), orm::arg(C::nombre, "Tipado")});
  tipado->set(K::uConocida, 0.45);
  tipado->set(K::masaM2Conocida, 200.0);
  auto* capas = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p), orm::arg(C::nombre, "Capas")});
  // A layered element needs both the flag and the construction. The construction belongs to the
  // same project, which is where the reader finds it again by the name in position 6.
  capas->set(C::definidoPorCapas, true);
  capas->set(K::sistemaConstructivo, sistemaDeUnaCapa(p, "Muro aislado"));
  auto* defecto = orm::make<model::FachadaExteriorDefecto>({orm::arg(C::proyecto, p), orm::arg(C::nombre, "Defecto")});
  for (orm::Model* r : std::initializer_list<orm::Model*>{tipado, capas, defecto}) {
    SCOPED_TRACE(r->repr());
    r->set(C::longitud, 5.0);
    r->set(C::altura, 2.5);
    r->set(C::superficie, 12.5);
    r->set(C::zona, Value(static_cast<orm::Model*>(zona)));
    r->set(C::patronSombra, Value(static_cast<orm::Model*>(patron)));
    const Value fila = familia(r).exportarAAplicacionTarvo();
    // The copy is built through the class of the element itself, so one loop serves the three
    // modes. It starts with nothing but the project; whatever matches afterwards must have come
    // from the row.
    orm::Model* leido = r->cls().construct({orm::arg(C::proyecto, p)});
    familia(leido).importarDeTarvo(fila);
    // A successful reading keeps the row it was given, which is what a later importarDeTarvo
    // without arguments reads again.
    EXPECT_EQ(leido->value(model::Cerramiento::datosOriginalTarvo), fila);
    // U and masaM2 are compared along with the stored data, so each mode must also reach the same
    // thermal values after the round trip, whether they were typed, derived from layers or taken
    // from defaults.
    for (const orm::Handle* h : std::initializer_list<const orm::Handle*>{
             &C::nombre, &C::superficie, &C::longitud, &C::altura, &C::multiplicador, &C::zona, &C::patronSombra,
             &C::definidoPorCapas, &C::U, &C::masaM2})
      EXPECT_EQ(leido->value(*h), r->value(*h)) << h->name();
    // The construction field belongs to the known mode, so asking a default element for it would
    // make no sense here. For the typed element both sides are null, and for the layered one both
    // name the same record.
    if (r->isA(orm::info<CerramientoConocido>())) {
      EXPECT_EQ(leido->value(K::sistemaConstructivo), r->value(K::sistemaConstructivo));
    }
  }
  // Writing a layered element hands its construction to the host once, however often.
  familia(capas).exportarAAplicacionTarvo();
  // The layered wall has now been written twice, once in the loop and once just above. One entry
  // in the host's list shows that the second writing found the composition already there and did
  // not append it again.
  EXPECT_EQ(p->tarvo().value(model::Tarvo::listadoComposicionesCerramientos).list().size(), 1u);
}

TEST_F(FilaEnvolvente, ReadsTheKeptRowWhenGivenNoneAndLeavesUnknownNamesUnlinked) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* muro = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p)});
  // The typed values are read from the list at position 9, not from positions 3 and 4. Here
  // position 4 holds 200.0 while the list has a blank mass, and the element ends with no mass.
  Value fila = Value::makeList({b("Muro"), b("Fachada"), b("20,50"), 0.45, 200.0, b(""), b(""), b("Sombra rara"),
                                b("Conocidas"), Value::makeList({true, b("0.45"), b("")}), b(""), b(""), b("1.0"),
                                b("Edificio Objeto"), b("aire")});
  muro->set(model::Cerramiento::datosOriginalTarvo, fila);
  // Called without a row, the reading takes the one stored on the element just before. No pattern
  // or zone of these names exists in the project, so both links stay null and the reading still
  // succeeds.
  muro->importarDeTarvo();
  EXPECT_EQ(muro->value(C::nombre), b("Muro"));
  // Host texts may carry a decimal comma.
  EXPECT_EQ(muro->value(C::superficie), Value(20.5));
  EXPECT_EQ(muro->value(C::patronSombra), Value());
  EXPECT_EQ(muro->value(C::zona), Value());
  EXPECT_EQ(muro->value(K::uConocida), Value(0.45));
  // A blank mass is no mass, not a failure.
  EXPECT_EQ(muro->value(K::masaM2Conocida), Value());
}

TEST_F(FilaEnvolvente, UnreadableOrShortRowsAreReported) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* muro = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p)});
  Value fila = filaPorCapas("Nada", Value(""));
  // Position 11 is the height. The error has to quote the field's label, the element's name as
  // read from the row and the offending text, so that the user can find the cell.
  fila.list()[11] = b("alto");
  EXPECT_TRUE(fallaCon([&] { familia(muro).importarDeTarvo(fila); }, core::ErrorKind::UserData,
                       "El dato «Altura [m]» del cerramiento «Muro» debe ser un número y es 'alto'"));
  EXPECT_TRUE(fallaCon(
      [&] {
        // A row of the wrong shape is a File error, unlike an unreadable cell, which is UserData.
        // With two cells the positions 0 and 1 exist, so the first one reported as absent is 2,
        // the gross area.
        familia(muro).importarDeTarvo(Value::makeList({b("Muro"), b("Fachada")}));
      },
      core::ErrorKind::File,
      "La fila de elemento de la envolvente del proyecto de Tarvo tiene 2 posiciones y le falta la "
      "2 («Superficie bruta [m²]»)"));
}

// A layered row read against what the project holds.
struct CasoCapas {
  const char* que;
  // At most one source of the construction is set up in a case: this flag puts it in the project,
  // and the next field puts it in the host's list of compositions.
  bool sistemaEnProyecto;
  Value transmitanciaComposicion;  // null: the host has no composition of the name
  // What the row says the U is. It serves as a check on the construction, and it becomes the
  // element's typed U when the construction is not kept.
  Value posicion3;
  // From here on the fields are expectations. When the element stays layered its typed U must be
  // null; when it does not, the typed U must equal position 3.
  bool porCapas;
  Value uConocida;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's description in
// place of the raw bytes of the struct.
void PrintTo(const CasoCapas& c, std::ostream* os) { *os << c.que; }

class FilaPorCapas : public ModelTest, public ::testing::WithParamInterface<CasoCapas> {};

// A layered row is resolved by name, first against what the project holds and otherwise against
// the host's compositions. If the U found that way does not agree with position 3, or nothing has
// the name, the row is read as one of typed values and no construction is linked.
TEST_P(FilaPorCapas, KeepsTheConstructionOnlyWhenItsUAgrees) {
  const CasoCapas& c = GetParam();
  Proyecto* p = proyectoEn(3, "D3", "Y");
  model::SistemaConstructivo* existente = c.sistemaEnProyecto ? sistemaDeUnaCapa(p, "Muro aislado") : nullptr;
  if (!c.transmitanciaComposicion.isNull()) {
    // A layer 0.1 thick with conductivity 0.05 has a resistance of 0.1 / 0.05 = 2, so the
    // construction built from it has a U of 1 / 2 = 0.5, which is what the last expectation below
    // checks.
    const Value capa = Value::makeList({b("Lana"), 0.1, 0.05, 40, 1000, b(""), b("C"), b("Aislantes"), 1});
    // The composition "Otro muro" stands first in the list, so a lookup that took the first entry
    // instead of matching the name would find a U of 1.0 and fail the case.
    p->tarvo().set(
        model::Tarvo::listadoComposicionesCerramientos,
        Value::makeList({Value(tarvo::standin::composicionCerramiento(b("Otro muro"), 1.0, 1.0, Value::makeList())),
                         Value(tarvo::standin::composicionCerramiento(b("Muro aislado"), c.transmitanciaComposicion,
                                                                      4.0, Value::makeList({capa})))}));
  }
  // The count is taken after the set-up and before the reading, so that a construction placed in
  // the project by the case itself is not mistaken for one made by the row.
  const std::size_t sistemas = cuantos(orm::info<model::SistemaConstructivo>());
  auto* muro = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p)});
  familia(muro).importarDeTarvo(filaPorCapas("Muro aislado", c.posicion3));
  EXPECT_EQ(muro->value(C::definidoPorCapas), Value(c.porCapas));
  EXPECT_EQ(muro->value(K::uConocida), c.uConocida);
  auto* s = muro->parent(K::sistemaConstructivo);
  if (!c.porCapas) {
    EXPECT_EQ(s, nullptr);
    // When the construction is dropped, the mass falls back to position 4 of the row, just as the
    // U falls back to position 3. The list at position 9 is blank in a layered row and could
    // supply neither.
    EXPECT_EQ(muro->value(K::masaM2Conocida), Value(150.0));
  } else if (existente) {
    // The link must be to the very record the project already held. A second construction of the
    // same name would pass a comparison of values but not this one of pointers.
    EXPECT_EQ(s, existente);
  } else {
    // A new construction of the project from the host's composition.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(cuantos(orm::info<model::SistemaConstructivo>()), sistemas + 1);
    EXPECT_EQ(s->value(model::SistemaConstructivo::nombre), Value("Muro aislado"));
    EXPECT_EQ(s->parent(model::SistemaConstructivo::proyecto), p);
    EXPECT_DOUBLE_EQ(s->U(), 0.5);
  }
}

// The project's construction has resistance 2, and 1 / (2 + 0.13 + 0.04) is 0.4608, which rounds
// to 0.46: position 3 agrees with 0.46 and not with 0.5. Against a host composition one decimal is
// enough, so 0.46 rounds to 0.5 and agrees, while 0.3 does not. An empty position 3 gives nothing
// to compare, and the construction is kept.
INSTANTIATE_TEST_SUITE_P(
    Cerramiento, FilaPorCapas,
    ::testing::Values(
        // the project's construction, U 0.5: with surface resistances 0.4608, compared at 2 decimals
        CasoCapas{"project, agrees", true, Value(), 0.46, true, Value()},
        CasoCapas{"project, disagrees", true, Value(), 0.5, false, 0.5},
        CasoCapas{"project, empty position 3 checks nothing", true, Value(), b(""), true, Value()},
        // a host composition of the name, compared at 1 decimal
        CasoCapas{"composition, agrees", false, 0.5, 0.46, true, Value()},
        CasoCapas{"composition, disagrees", false, 0.5, 0.3, false, 0.3},
        CasoCapas{"composition, empty position 3 checks nothing", false, 0.5, b(""), true, Value()},
        CasoCapas{"nothing of the name", false, Value(), 0.46, false, 0.46}));

TEST_F(FilaEnvolvente, AZeroTransmittanceNamesItsConstruction) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  // A U of zero has no inverse, so no resistance can be derived from this composition. The reading
  // must stop with an error that names the construction; it must not fall back to the 0.46 of
  // position 3, as it does when the two values merely disagree.
  p->tarvo().set(
      model::Tarvo::listadoComposicionesCerramientos,
      Value::makeList({Value(tarvo::standin::composicionCerramiento(b("Muro aislado"), 0.0, 4.0, Value::makeList()))}));
  auto* muro = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p)});
  EXPECT_TRUE(fallaCon([&] { familia(muro).importarDeTarvo(filaPorCapas("Muro aislado", 0.46)); },
                       core::ErrorKind::UserData, "La transmitancia del sistema constructivo «Muro aislado» es nula"));
}

// --- conversion to the known mode ---

using ConversionConocido = ModelTest;

TEST_F(ConversionConocido, ReplacesTheElementByATwinWithItsValuesBridgesAndOpenings) {
  // The fake host answers table lookups with these two values. They have three decimals on
  // purpose: the twin must hold 0.46 and 223.46, which shows that the conversion types in rounded
  // values and not the raw ones.
  instalarHostFalso().fijaValoresTablas(0.456, 223.456);
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* zona = orm::make<model::Zona>({orm::arg(model::Zona::nombre, "Planta baja")});
  auto* muro = orm::make<model::FachadaExteriorDefecto>(
      {orm::arg(C::proyecto, p), orm::arg(C::nombre, "Norte"), orm::arg(C::superficie, 20.0)});
  muro->set(C::zona, Value(static_cast<orm::Model*>(zona)));
  muro->set(C::orientacion, "Norte");
  for (const char* nombre : {"Frente de forjado", "Pilar"}) {
    // The bridges are attached to the wall and never given a project here. After the conversion
    // the project must nevertheless list two of them, reached through the twin's copies.
    auto* puente = orm::make<model::PuenteTermico>({orm::arg(model::PuenteTermico::cerramiento, muro)});
    puente->set(model::PuenteTermico::nombre, nombre);
    puente->set(model::PuenteTermico::longitud, 10.0);
  }
  auto* ventana = orm::make<model::HuecoConocido>(
      {orm::arg(model::Hueco::superficie, 2.0), orm::arg(model::Hueco::cerramiento, muro)});
  ventana->set(model::Hueco::nombre, "Ventana");

  // The call replaces the element, so muro must not be used from here on. The returned pointer is
  // the one to keep.
  Cerramiento* gemelo = familia(muro).convertirACerramientoConocido();
  ASSERT_NE(gemelo, nullptr);
  // The twin is looked at through the base record type, since the fields are read by handle and
  // the class is checked at run time.
  orm::Model* g = gemelo;
  EXPECT_TRUE(g->isA(orm::info<model::FachadaExteriorConocida>()));
  EXPECT_EQ(g->value(K::uConocida), Value(0.46));
  EXPECT_EQ(g->value(K::masaM2Conocida), Value(223.46));
  EXPECT_EQ(g->value(C::nombre), Value("Norte"));
  EXPECT_EQ(g->value(C::superficie), Value(20.0));
  EXPECT_EQ(g->parent(C::zona), orm::as<model::Zona>(zona));
  EXPECT_EQ(g->value(C::orientacion), Value("Norte"));
  EXPECT_EQ(g->parent(C::proyecto), p);
  EXPECT_EQ(g->value(C::definidoPorCapas), Value(false));
  // The source is gone, with its bridges and openings; their copies hang on the twin.
  EXPECT_THAT(p->related(model::Proyecto::cerramientos), ElementsAre(gemelo));
  // The registry counts every wall, whichever project it is in, so a total of 1 shows that the
  // source was destroyed and not just unlinked from the project. The counts of bridges and
  // openings below make the same point: two and one, not four and two.
  EXPECT_EQ(cuantos(orm::info<model::Cerramiento>()), 1u);
  EXPECT_EQ(cuantos(orm::info<model::PuenteTermico>()), 2u);
  EXPECT_EQ(g->related(C::puentesTermicos).size(), 2u);
  EXPECT_EQ(p->related(model::Proyecto::puentesTermicos).size(), 2u);
  ASSERT_EQ(g->related(C::huecos).size(), 1u);
  EXPECT_EQ(cuantos(orm::info<model::Hueco>()), 1u);
  EXPECT_EQ(g->related(C::huecos)[0]->value(model::Hueco::nombre), Value("Ventana"));
  // The gross area of 20 less the window's 2 gives 18, so the copied opening really takes part in
  // the twin's calculations.
  EXPECT_DOUBLE_EQ(gemelo->superficieNetaM2(), 18.0);
}

TEST_F(ConversionConocido, AFailureLeavesEverythingAsItWas) {
  HostFalso& host = instalarHostFalso();
  Proyecto* p = proyectoEn(3, "D3", "Y");
  // The host's tables fail while the twin is filled: the copying step fails.
  auto* muro = orm::make<model::FachadaExteriorEstimada>({orm::arg(C::proyecto, p), orm::arg(C::nombre, "E")});
  orm::make<model::PuenteTermico>({orm::arg(model::PuenteTermico::cerramiento, muro)});
  orm::make<model::HuecoConocido>({orm::arg(model::Hueco::cerramiento, muro)});
  // The failure is armed last, after the wall, its bridge and its opening exist, so that the
  // conversion is the step that meets it.
  host.failOn("tablasValores", "tabla rota");
  EXPECT_TRUE(
      fallaCon([&] { familia(muro).convertirACerramientoConocido(); }, core::ErrorKind::Internal, "tabla rota"));
  // A twin may already exist when the tables fail, so the conversion has to remove it again. One
  // wall, one bridge and one opening, with the original still listed by the project, show that the
  // copies went and the source was not touched.
  EXPECT_EQ(cuantos(orm::info<model::Cerramiento>()), 1u);
  EXPECT_EQ(cuantos(orm::info<model::PuenteTermico>()), 1u);
  EXPECT_EQ(cuantos(orm::info<model::Hueco>()), 1u);
  EXPECT_THAT(p->related(model::Proyecto::cerramientos), ElementsAre(orm::as<Cerramiento>(muro)));
  EXPECT_EQ(muro->related(C::huecos).size(), 1u);
}

TEST_F(ConversionConocido, AClassWithoutTwinIsNotReplaced) {
  auto* muro = orm::make<model::FachadaExteriorConocida>({orm::arg(C::nombre, "K")});
  // A null result means that there was nothing to convert to, as for a wall already in the known
  // mode. It is not an error, and the caller keeps using the element it had.
  EXPECT_EQ(familia(muro).convertirACerramientoConocido(), nullptr);
  EXPECT_EQ(cuantos(orm::info<model::Cerramiento>()), 1u);
}

// --- CTE 2020 checks ---

struct CasoHE1 {
  // The first three fields select the limit: the kind of element, what it is in contact with, and
  // the climate zone. Then come the U under test, the limit expected for that row and the verdict.
  const char* tipo;
  const char* contacto;
  const char* zona;
  double U;
  double limite;
  bool cumple;
};
void PrintTo(const CasoHE1& c, std::ostream* os) { *os << c.tipo << " " << c.contacto << " " << c.zona << " " << c.U; }

class LimiteHE1 : public ModelTest, public ::testing::WithParamInterface<CasoHE1> {};

TEST_P(LimiteHE1, ComparesUWithTheLimitOfItsRowAndWinterZone) {
  const CasoHE1& c = GetParam();
  Proyecto* p = proyectoEn(3, c.zona, "Y");
  auto* r = orm::make<CerramientoConocido>({orm::arg(C::proyecto, p)});
  // The generic known class is used, and its kind and contact are set by hand, so a single class
  // can stand for every row of the table without choosing a family for each case.
  r->fijaElemento(c.tipo, c.contacto, "Conocidas");
  r->set(K::uConocida, c.U);
  r->set(K::masaM2Conocida, 100.0);
  // The calculation returns nothing; it writes both the limit and the verdict on the element, and
  // the two are read back below.
  r->calculoCumple_CTE2020_HE1_Ulimite();
  EXPECT_EQ(r->value(C::CTE2020_HE1_ULimite), Value(c.limite));
  EXPECT_EQ(r->value(C::CTE2020_cumpleHE1_ULimite), Value(c.cumple));
}

// The limit itself still complies: 0.41 against 0.41 passes and 0.42 fails. The winter part of the
// zone is what comes before the summer digit, D in "D3" but the whole word alpha in "alpha3", so
// taking just the first character would not do. Contact matters as well as kind: a roof to the air
// and one to the ground have their own rows.
INSTANTIATE_TEST_SUITE_P(Cerramiento, LimiteHE1,
                         ::testing::Values(CasoHE1{"Fachada", "aire", "D3", 0.41, 0.41, true},
                                           CasoHE1{"Fachada", "aire", "D3", 0.42, 0.41, false},
                                           CasoHE1{"Suelo", "aire", "A3", 0.70, 0.70, true},
                                           CasoHE1{"Cubierta", "aire", "alpha3", 0.6, 0.55, false},
                                           CasoHE1{"Suelo", "terreno", "E1", 0.6, 0.59, false},
                                           CasoHE1{"Cubierta", "terreno", "C2", 0.7, 0.70, true},
                                           CasoHE1{"Fachada", "edificio", "B4", 0.75, 0.75, true},
                                           CasoHE1{"Partición Interior", "aire", "C2", 0.5, 0.70, true}));

using ComprobacionesCTE = ModelTest;

TEST_F(ComprobacionesCTE, ARenovationChecksOnlyTheElementsItModifies) {
  struct Caso {
    const char* comprobacion;
    bool modificado;
    bool sujeto;
  };
  // Both kinds of renovation skip an element that is not marked as modified. A change of use
  // checks it regardless of the mark, which is why the last case is unmodified and still subject
  // to the limit.
  for (const Caso& c : {Caso{"reformaMenos25Envolvente", false, false}, Caso{"reformaMas25Envolvente", false, false},
                        Caso{"reformaMenos25Envolvente", true, true}, Caso{"cambioUso", false, true}}) {
    SCOPED_TRACE(std::string(c.comprobacion) + (c.modificado ? " modified" : ""));
    Proyecto* p = proyectoEn(3, "D3", "Y");
    p->set(model::Proyecto::CTE2020_tipoComprobacion, c.comprobacion);
    auto* r = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p)});
    r->set(K::uConocida, 0.3);
    r->set(C::CTE2020_HE1_modificado, c.modificado);
    // A stale verdict is planted first. An element under the check must turn it into true, since
    // 0.3 is below 0.41, and one outside the check must have it cleared to null together with the
    // limit, so an old result cannot survive a change in the type of check.
    r->set(C::CTE2020_cumpleHE1_ULimite, false);
    r->calculoCumple_CTE2020_HE1_Ulimite();
    EXPECT_EQ(r->value(C::CTE2020_HE1_ULimite), c.sujeto ? Value(0.41) : Value());
    EXPECT_EQ(r->value(C::CTE2020_cumpleHE1_ULimite), c.sujeto ? Value(true) : Value());
  }
}

TEST_F(ComprobacionesCTE, NoUGivesNoVerdictAndNoRowOrZoneIsReported) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* r = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p), orm::arg(C::nombre, "Muro")});
  // Without a U the limit can still be found and is written, but there is nothing to compare with
  // it. The earlier true has to be cleared, or the element would seem to comply on the strength of
  // an old calculation.
  r->set(C::CTE2020_cumpleHE1_ULimite, true);
  r->calculoCumple_CTE2020_HE1_Ulimite();
  EXPECT_EQ(r->value(C::CTE2020_HE1_ULimite), Value(0.41));
  EXPECT_EQ(r->value(C::CTE2020_cumpleHE1_ULimite), Value());

  // The verdict is planted again because the two failures that follow must behave the other way:
  // an error leaves the stored verdict as it was, and the last expectation of the test reads this
  // same true.
  r->set(C::CTE2020_cumpleHE1_ULimite, true);
  r->fijaElemento("Cubierta", "vertical", "Conocidas");
  EXPECT_TRUE(fallaCon([&] { r->calculoCumple_CTE2020_HE1_Ulimite(); }, core::ErrorKind::UserData,
                       "El cerramiento «Muro» (Cubierta en contacto con vertical) no tiene U límite en el CTE 2020"));
  // The element goes back to a kind and contact that do have a limit, so that the next failure can
  // come from nothing but the absent zone.
  r->fijaElemento("Fachada", "aire", "Conocidas");
  p->set(Proyecto::HE1, Value());
  EXPECT_TRUE(
      fallaCon([&] { r->calculoCumple_CTE2020_HE1_Ulimite(); }, core::ErrorKind::UserData, "Falta el dato «Zona HE1»"));
  EXPECT_EQ(r->value(C::CTE2020_cumpleHE1_ULimite), Value(true));
}

TEST_F(ComprobacionesCTE, CondensationOfAnElementWithoutLayersLacksData) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* estimada = orm::make<model::FachadaExteriorEstimada>({orm::arg(C::proyecto, p)});
  // The getter runs the calculation, returns its verdict and leaves it stored on the element. The
  // verdict has three outcomes besides null: true, false and the text "faltanDatos", used when the
  // layers needed for the calculation are not available.
  EXPECT_EQ(estimada->getCTE2020_HS1_condensacionesIntersticiales(), Value("faltanDatos"));
  EXPECT_EQ(estimada->value(C::CTE2020_cumpleHS1_condensacionesIntersticiales), Value("faltanDatos"));
  // The verdict's text is a valid value of the field: an export keeps the element.
  EXPECT_THAT(estimada->getErroresDelDescriptor(C::CTE2020_cumpleHS1_condensacionesIntersticiales), IsEmpty());
  // The one text "faltanDatos" is accepted in this otherwise boolean field. Any other text, such
  // as this "sí", is still reported as a wrong type.
  estimada->set(C::CTE2020_cumpleHS1_condensacionesIntersticiales, "sí");
  EXPECT_THAT(estimada->getErroresDelDescriptor(C::CTE2020_cumpleHS1_condensacionesIntersticiales),
              ElementsAre("El campo tiene que ser de tipo boolean"));
  // Against the ground nothing is calculated: the stored verdict comes back.
  auto* terreno = orm::make<model::FachadaTerrenoConocida>({orm::arg(C::proyecto, p)});
  // A new element against the ground has no verdict, so the getter gives null and not
  // "faltanDatos". A value stored by hand then survives the calculation, which leaves such
  // elements alone.
  EXPECT_EQ(terreno->getCTE2020_HS1_condensacionesIntersticiales(), Value());
  terreno->set(C::CTE2020_cumpleHS1_condensacionesIntersticiales, true);
  terreno->calculoCumple_CTE2020_HS1_condensacionesIntersticiales();
  EXPECT_EQ(terreno->value(C::CTE2020_cumpleHS1_condensacionesIntersticiales), Value(true));
  // Layers whose materials keep no host rows lack data too.
  auto* capas = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p)});
  capas->set(C::definidoPorCapas, true);
  capas->set(K::sistemaConstructivo, sistemaDeUnaCapa(p, "Muro"));
  EXPECT_EQ(capas->getCTE2020_HS1_condensacionesIntersticiales(), Value("faltanDatos"));
}

// A layered facade of the project whose layers keep host rows: brick, mineral wool inside, plasterboard.
model::Cerramiento* muroAisladoPorDentro(Proyecto* p) {
  // The layers are added from the outside to the inside, and that order is part of the case: with
  // the wool on the inner side the brick behind it stays cold, which is where vapour condenses.
  auto* s = orm::make<model::SistemaConstructivo>(
      {orm::arg(model::SistemaConstructivo::nombre, "Trasdosado"), orm::arg(model::SistemaConstructivo::proyecto, p)});
  struct Fila {
    const char* nombre;
    double espesor, conductividad;
    int factor;
  } filas[] = {{"Ladrillo macizo", 0.24, 0.85, 10}, {"Lana mineral", 0.05, 0.04, 1}, {"Placa de yeso", 0.015, 0.25, 4}};
  for (const Fila& f : filas) {
    auto* m = orm::make<model::Material>({orm::arg(model::Material::nombre, f.nombre),
                                          orm::arg(model::Material::espesor, f.espesor),
                                          orm::arg(model::Material::conductividad, f.conductividad)});
    // The condensation calculation works from the host row kept by each material, and the factor
    // in the row's last cell is not among the fields set on the material above. Without this row
    // the verdict would be "faltanDatos", however complete the material looked.
    m->set(model::Material::datosOriginalTarvo,
           Value::makeList({b(f.nombre), f.espesor, f.conductividad, 1000, 1000, b(""), b("C"), b("G"), f.factor}));
    s->incorporaMaterial(m);
  }
  auto* muro = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p), orm::arg(C::nombre, "Trasdosado")});
  muro->set(C::definidoPorCapas, true);
  muro->set(K::sistemaConstructivo, Value(static_cast<orm::Model*>(s)));
  return muro;
}

TEST_F(ComprobacionesCTE, CondensationOfALayeredElementRunsTheMonthlyCalculation) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  // The town and the province select the outdoor climate for the monthly calculation, so they have
  // to be set before any verdict is asked for.
  p->set(Proyecto::localidad, "Madrid");
  p->set(Proyecto::provincia, "Madrid");
  auto* muro = muroAisladoPorDentro(p);
  // Condenses behind the wool from December (November at a tertiary building's 0.62) and dries by May.
  for (const char* programa : {"Residencial", "Pequeño Terciario"}) {
    SCOPED_TRACE(programa);
    p->set(Proyecto::programa, programa);
    // Condensation alone does not fail the element. What is condensed over the winter dries out
    // within the year, so the verdict is true even though the list of months examined below is not
    // empty.
    EXPECT_EQ(muro->getCTE2020_HS1_condensacionesIntersticiales(), Value(true));
    // The verdict says nothing of how it was reached, so the same arguments are given to a checker
    // of the test's own and its intermediate results are read. The programme changes the indoor
    // humidity, 0.55 or 0.62, and the damper interior starts condensing one month earlier.
    model::CerramientoCondInterst comprobacion(muro->argumentosCondensacion());
    comprobacion.calculoCumpleCondInterst();
    EXPECT_EQ(comprobacion.meses.front(), std::string(programa) == "Residencial" ? "Diciembre" : "Noviembre");
    EXPECT_EQ(comprobacion.condicionesInteriores().second, std::string(programa) == "Residencial" ? 0.55 : 0.62);
  }
  // A town of a province the host's map lacks: the error names it, the stored verdict stays.
  p->set(Proyecto::localidad, "Alcalá");
  p->set(Proyecto::provincia, "Atlántida");
  // An unknown province is an error and not a case of absent data: nothing is written, neither
  // "faltanDatos" nor null, and the true of the last good calculation remains.
  EXPECT_TRUE(fallaCon([&] { muro->calculoCumple_CTE2020_HS1_condensacionesIntersticiales(); },
                       core::ErrorKind::UserData,
                       "No se conoce la capital de la provincia «Atlántida»: no se pueden calcular las condensaciones "
                       "del cerramiento «Trasdosado»"));
  EXPECT_EQ(muro->value(C::CTE2020_cumpleHS1_condensacionesIntersticiales), Value(true));
}

struct CasoCondensacion {
  const char* que;
  Value capas;
  bool barrera;
  Value cumple;
};
void PrintTo(const CasoCondensacion& c, std::ostream* os) { *os << c.que; }

// These cases need no project or element. The checker takes everything through its arguments, so
// its treatment of damaged layers can be tried directly.
class Condensaciones : public ::testing::TestWithParam<CasoCondensacion> {};

TEST_P(Condensaciones, GiveTheirVerdicts) {
  const CasoCondensacion& c = GetParam();
  model::CerramientoCondInterst::Argumentos a;
  a.localidad = "Madrid";
  a.nombreListadoCapas = Value::makeList({"Muro"});
  a.listadoCapas = c.capas;
  a.tieneBarreraVapor = c.barrera;
  model::CerramientoCondInterst comprobacion(a);
  // Before the calculation there is no verdict at all. Null here must stay distinct from false and
  // from "faltanDatos".
  EXPECT_EQ(comprobacion.cumpleCondInterst(), Value());
  comprobacion.calculoCumpleCondInterst();
  EXPECT_EQ(comprobacion.cumpleCondInterst(), c.cumple);
  // With neither layers nor barrier the checker replaces the list of construction names with a
  // dash. If there is a barrier the names stay, even when the list of layers is empty.
  const bool sinCapas = c.capas.list().empty() && !c.barrera;
  EXPECT_EQ(comprobacion.argumentos().nombreListadoCapas, sinCapas ? Value("-") : Value::makeList({"Muro"}));
}

// A complete layer row of nine cells, in the order name, thickness, conductivity, density,
// specific heat, image, a letter, group and factor. The factor is left to the caller because the
// cases below vary it.
Value capa(Value factor) {
  return Value::makeList({b("Ladrillo"), 0.1, 0.5, 1000, 800, b(""), b("C"), b("G"), factor});
}

// A vapour barrier settles the verdict before the layers matter, so it is true even with none.
// Otherwise one unusable layer is enough for "faltanDatos", even next to a good one: a row with
// too few cells or a factor that is not a number. A factor given as text, like "5.5", does count
// as a number.
INSTANTIATE_TEST_SUITE_P(
    Cerramiento, Condensaciones,
    ::testing::Values(CasoCondensacion{"barrier", Value::makeList({capa(10)}), true, true},
                      CasoCondensacion{"barrier without layers", Value::makeList(), true, true},
                      CasoCondensacion{"no layers", Value::makeList(), false, "faltanDatos"},
                      CasoCondensacion{"short row", Value::makeList({capa(10), Value::makeList({b("X"), 0.1})}), false,
                                       "faltanDatos"},
                      CasoCondensacion{"factor not a number", Value::makeList({capa(b(""))}), false, "faltanDatos"},
                      // Two bricks in Madrid: nothing condenses.
                      CasoCondensacion{"full rows", Value::makeList({capa(10), capa(b("5.5"))}), false, true}));

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// --- the sample house ---

TEST_F(FilaEnvolvente, TheSampleHousesRowsReadThroughTheirClasses) {
  Proyecto* p = proyectoEn(0, "D3", "");
  const tarvo::ArraysTarvo muestra = tarvo::viviendaMuestra();
  // The compositions have to be in place before the rows are read, because the layered rows of the
  // sample refer to them by name.
  p->tarvo().set(model::Tarvo::listadoComposicionesCerramientos, muestra.listadoComposicionesCerramientos);
  std::vector<std::string> leidos;
  orm::Model* ampliacion = nullptr;
  for (const Value& fila : muestra.datosEnvolvente.list().at(0).items()) {
    // The class is chosen from the row itself, before any element exists. A null result means that
    // no class claims the row; it is recorded as a dash, so an unclaimed row would show up at its
    // own place in the comparison below.
    const orm::ClassInfo* clase = model::claseCerramientoTarvo(fila);
    if (!clase) {
      leidos.push_back("-");
      continue;
    }
    orm::Model* r = clase->construct({orm::arg(C::proyecto, p)});
    familia(r).importarDeTarvo(fila);
    leidos.push_back(clase->name());
    // Keeps the first element that is still layered after its reading, for the check by hand at
    // the end. A row whose construction was rejected would have turned into typed values and would
    // not be picked.
    if (r->value(C::definidoPorCapas).truthy() && !ampliacion) ampliacion = r;
  }
  EXPECT_THAT(leidos, ElementsAre("FachadaExteriorConocida", "FachadaExteriorConocida", "FachadaExteriorConocida",
                                  "FachadaExteriorConocida", "CubiertaExteriorConocida", "SueloTerrenoEstimado",
                                  "FachadaExteriorDefecto", "FachadaExteriorEstimada", "FachadaExteriorConocida",
                                  "FachadaTerrenoDefecto", "FachadaTerrenoEstimada", "FachadaTerrenoConocida",
                                  "CubiertaExteriorDefecto", "CubiertaExteriorEstimada", "CubiertaTerrenoDefecto",
                                  "CubiertaTerrenoEstimada", "CubiertaTerrenoConocida", "SueloExteriorDefecto",
                                  "SueloExteriorEstimada", "SueloExteriorConocida", "SueloTerrenoDefecto",
                                  "SueloTerrenoConocido",
                                  // The party wall and the partitions.
                                  "Medianera", "ParticionInteriorVerticalConocida", "ParticionInteriorVerticalDefecto",
                                  "ParticionInteriorVerticalEstimada", "ParticionHorizontalSuperiorConocida",
                                  "ParticionHorizontalSuperiorDefecto", "ParticionHorizontalSuperiorEstimada",
                                  "ParticionHorizontalInferiorConocida", "ParticionHorizontalInferiorDefecto",
                                  "ParticionHorizontalInferiorEstimada",
                                  // The layered elements of the condensation checks.
                                  "FachadaExteriorConocida", "CubiertaExteriorConocida"));

  // The extension wall keeps its layers: U by hand from the layers, with its surface resistances.
  ASSERT_NE(ampliacion, nullptr);
  // The three resistances are about 0.329, 1.622 and 0.026, in all 1.977. With 0.13 inside and
  // 0.04 outside that makes 2.147, and a U of about 0.466.
  const double capas = 0.115 / 0.35 + 0.06 / 0.037 + 0.015 / 0.57;
  EXPECT_DOUBLE_EQ(*familia(ampliacion).UWm2K(), 1.0 / (capas + 0.13 + 0.04));
  EXPECT_DOUBLE_EQ(*familia(ampliacion).masaKgM2(), 108.75);
  EXPECT_EQ(ampliacion->at(K::sistemaConstructivo).materiales().list().size(), 3u);
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

TEST_F(FilaEnvolvente, AFamilysOwnCellGoesOverTheSharedRowAndComesBack) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* muro = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p), orm::arg(C::nombre, "Sur")});
  muro->set(K::uConocida, 0.5);
  muro->set(K::masaM2Conocida, 200.0);
  muro->set(C::superficie, 10.0);
  muro->set(C::orientacion, "Sureste");
  const Value fila = familia(muro).exportarAAplicacionTarvo();
  // The shared part of the row leaves position 5 empty, and the facade's class then writes its
  // orientation over it as host text. Reading must undo exactly that, so the orientation comes
  // back as ordinary text.
  EXPECT_EQ(fila.list()[5], b("Sureste"));
  auto* leido = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p)});
  familia(leido).importarDeTarvo(fila);
  EXPECT_EQ(familia(leido).orientacionTexto(), "Sureste");
  // A class without cells of its own leaves position 5 empty.
  auto* terreno = orm::make<model::FachadaTerrenoConocida>({orm::arg(C::proyecto, p), orm::arg(C::nombre, "T")});
  // A typed U is set here as above, so that the element can be written at all; the difference
  // under test lies in the class and not in the data.
  terreno->set(K::uConocida, 0.5);
  terreno->set(C::superficie, 10.0);
  EXPECT_EQ(familia(terreno).exportarAAplicacionTarvo().list()[5], Value(""));
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

TEST_F(FilaEnvolvente, AFailedReadingLeavesNoConstructionBehind) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  // Within this test the name capa means this row and hides the function of the same name declared
  // earlier in the namespace.
  const Value capa = Value::makeList({b("Lana"), 0.1, 0.05, 40, 1000, b(""), b("C"), b("Aislantes"), 1});
  auto conCapas = [&](Value capas) {
    // Each call replaces the whole list of the host, so the second part of the test sees just the
    // composition with the damaged layer.
    p->tarvo().set(model::Tarvo::listadoComposicionesCerramientos,
                   Value::makeList(
                       {Value(tarvo::standin::composicionCerramiento(b("Muro aislado"), 0.5, 4.0, std::move(capas)))}));
  };
  auto* muro = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p), orm::arg(C::nombre, "Muro")});
  // An unreadable dimension, after the composition that would make a construction.
  conCapas(Value::makeList({capa}));
  // The 0.46 agrees with the composition's 0.5 at one decimal, so the reading really goes as far
  // as using the construction. With a U that disagreed the row would become one of typed values
  // and the test would prove nothing.
  Value fila = filaPorCapas("Muro aislado", 0.46);
  fila.list()[10] = b("cinco");
  EXPECT_TRUE(fallaCon([&] { familia(muro).importarDeTarvo(fila); }, core::ErrorKind::UserData,
                       "El dato «Longitud [m]» del cerramiento «Muro» debe ser un número y es 'cinco'"));
  // A damaged layer row past a good one.
  conCapas(Value::makeList({capa, Value::makeList({b("Yeso"), 0.01})}));
  // The message counts layers from 1, so the damaged second row is "capa 2". By then the first
  // layer has been read without trouble, and its material must not remain either.
  EXPECT_TRUE(fallaCon([&] { familia(muro).importarDeTarvo(filaPorCapas("Muro aislado", 0.46)); },
                       core::ErrorKind::File,
                       "La fila de material del proyecto de Tarvo tiene 2 posiciones y debe tener al menos 8 "
                       "(composición de cerramiento «Muro aislado» del proyecto de Tarvo, capa 2)"));
  // Both failures are checked together: no construction, no material and no link is left by
  // either, so a file that is corrected and read again starts from a clean registry.
  EXPECT_EQ(cuantos(orm::info<model::SistemaConstructivo>()), 0u);
  EXPECT_EQ(cuantos(orm::info<model::Material>()), 0u);
  EXPECT_EQ(muro->parent(K::sistemaConstructivo), nullptr);
}

// The construction a layered row builds from the host's composition is the library's own reading:
// the name read from cp1252, a layer's material found in the registry when its group holds it, and
// the layers a construction cannot hold reported while the element is still read.
TEST_F(FilaEnvolvente, ARowBuildsItsConstructionAsTheLibraryReadsACompositionAndReportsLayersPastFourteen) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* aislantes = orm::make<model::GrupoMaterial>({orm::arg(model::GrupoMaterial::nombre, "Aislantes")});
  // Each value equals the one in the layer row below, and the group has the name the row gives.
  // That is what lets the reading reuse this record instead of making a second "Lana".
  auto* lana = orm::make<model::Material>(
      {orm::arg(model::Material::nombre, "Lana"), orm::arg(model::Material::grupo, static_cast<orm::Model*>(aislantes)),
       orm::arg(model::Material::espesor, 0.04), orm::arg(model::Material::conductividad, 0.05),
       orm::arg(model::Material::densidad, 40.0), orm::arg(model::Material::calorEspecifico, 1000.0),
       orm::arg(model::Material::imagen, "")});
  Value capas = Value::makeList();
  capas.list().push_back(Value::makeList({b("Lana"), 0.04, 0.05, 40, 1000, b(""), b("C"), b("Aislantes"), 1}));
  // Fourteen more layers follow the wool, fifteen in all, which is one more than a construction
  // can hold.
  for (int i = 2; i <= 15; ++i)
    capas.list().push_back(Value::makeList(
        {b(("Ladrillo " + std::to_string(i)).c_str()), 0.01, 1.0, 1000, 1000, b(""), b("C"), b("Fábricas"), 1}));
  p->tarvo().set(model::Tarvo::listadoComposicionesCerramientos,
                 Value::makeList({Value(
                     tarvo::standin::composicionCerramiento(b("Fábrica aislada"), 0.5, 4.0, std::move(capas)))}));
  std::vector<std::string> avisos;
  // The handler is global and this one captures a local vector. The previous handler is restored
  // right after the reading and before the assertions, since a failed ASSERT returns from the test
  // and would leave a handler pointing at a destroyed vector.
  const core::DiagnosticHandler antes =
      core::setDiagnosticHandler([&](const std::string& linea) { avisos.push_back(linea); });
  auto* muro = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p)});
  // An empty position 3 switches off the comparison of U values, so the construction is kept
  // whatever its layers give, and the test can look at how it was built.
  familia(muro).importarDeTarvo(filaPorCapas("Fábrica aislada", Value("")));
  core::setDiagnosticHandler(antes);

  auto* s = muro->parent(K::sistemaConstructivo);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->value(model::SistemaConstructivo::nombre), Value("Fábrica aislada"));
  EXPECT_EQ(s->parent(model::SistemaConstructivo::proyecto), p);
  EXPECT_EQ(s->materiales().items().size(), 14u);
  EXPECT_EQ(s->value(model::SistemaConstructivo::material1), Value(static_cast<orm::Model*>(lana)));
  // Too many layers give one warning and not an error: the first fourteen are kept in order. The
  // message names the range left out, here from 15 to 15 because a single layer is over.
  EXPECT_EQ(avisos, std::vector<std::string>{"La construcción «Fábrica aislada» tiene 15 capas y solo se admiten 14: "
                                             "las capas 15 a 15 no se han incorporado."});
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

TEST_F(ComprobacionesCTE, TheCondensationCheckerGetsTheHygrometryOfTheProgrammeAndTheLayers) {
  using model::Higrometria;
  struct Caso {
    const char* programa;
    Higrometria higrometria;
  };
  // Both tertiary programmes fall in the same class, and the residential one in the class below
  // it.
  for (const Caso& c : {Caso{"Residencial", Higrometria::Clase3}, Caso{"Pequeño Terciario", Higrometria::Clase4},
                        Caso{"Gran Terciario", Higrometria::Clase4}}) {
    SCOPED_TRACE(c.programa);
    Proyecto* p = proyectoEn(3, "D3", "Y");
    p->set(model::Proyecto::programa, c.programa);
    auto* muro = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p), orm::arg(C::nombre, "Muro")});
    muro->set(C::definidoPorCapas, true);
    model::SistemaConstructivo* s = sistemaDeUnaCapa(p, "Muro aislado");
    const Value materiales = s->materiales();
    // The construction's own material is added a second time, so it holds two layers of one
    // record. The arguments must then list two rows: they go by layer and do not merge repeated
    // materials, while the construction's name appears once.
    s->incorporaMaterial(static_cast<orm::Model*>(materiales.list().at(0).record()));
    muro->set(K::sistemaConstructivo, s);
    const model::CerramientoCondInterst::Argumentos a = muro->argumentosCondensacion();
    EXPECT_EQ(a.higrometria, c.higrometria);
    EXPECT_EQ(a.tipo, model::TipoCerramiento::Fachada);
    EXPECT_EQ(a.zonaClimaticaInvierno, Value("D3"));
    EXPECT_EQ(a.nombre, Value("Muro"));
    EXPECT_EQ(a.nombreListadoCapas, Value::makeList({"Muro aislado"}));
    // One host row per layer, in slot order.
    EXPECT_EQ(a.listadoCapas.list().size(), 2u);
    EXPECT_FALSE(a.tieneBarreraVapor);
  }
  // A typed element has no layers to hand over.
  auto* tipado = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, proyectoEn(3, "D3", "Y"))});
  // The list is empty rather than null, which is the form the checker expects in order to answer
  // "faltanDatos".
  EXPECT_EQ(tipado->argumentosCondensacion().listadoCapas, Value::makeList());
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// --- a row that cannot be read changes nothing ---

// What a damaged row does to a good one.
struct DanoFila {
  const char* que;
  // A plain function pointer is enough, because the lambdas in the table capture nothing. Each one
  // receives the good row and returns a damaged copy.
  Value (*dana)(const Value& fila);
};

// Builds a new list from the row's cells before changing one, so the good row stays intact and can
// be damaged again in another way. A position beyond the end throws instead of extending the list.
Value conCelda(const Value& fila, std::size_t posicion, Value v) {
  Value otra = Value::makeList(fila.items());
  otra.list().at(posicion) = std::move(v);
  return otra;
}

// Every class refuses these, whatever its row's layout: the height is the fourth cell from the end.
const DanoFila kDanosFila[] = {
    {"a row of five positions",
     [](const Value& f) { return Value::makeList(core::List(f.items().begin(), f.items().begin() + 5)); }},
    {"no list at all", [](const Value&) { return Value(5); }},
    {"'tres' as the height", [](const Value& f) { return conCelda(f, f.items().size() - 4, b("tres")); }},
    {"'abc' as the area", [](const Value& f) { return conCelda(f, 2, b("abc")); }},
    {"a list as the multiplier", [](const Value& f) { return conCelda(f, f.items().size() - 3, Value::makeList()); }},
};

// How many records of the classes a reading may make there are.
std::string cuantosHechos() {
  // The counts are joined into one text with the class names, so that a failed comparison shows at
  // once which class gained or lost records. The classes listed are the elements and whatever a
  // row can lead to: constructions, materials, groups, zones and patterns.
  std::string texto;
  for (const orm::ClassInfo* c :
       {&orm::info<model::SistemaConstructivo>(), &orm::info<model::Material>(), &orm::info<model::GrupoMaterial>(),
        &orm::info<model::Cerramiento>(), &orm::info<model::Zona>(), &orm::info<model::PatronSombra>()})
    texto += c->name() + "=" + std::to_string(cuantos(*c)) + " ";
  return texto;
}

// Each row of the sample house read by its class, then each damaged row: refused, and the element
// holds what the good read left (its members, its row, its links and related records) and no
// record is made.
TEST_F(FilaEnvolvente, ADamagedRowLeavesEveryClassAsItWas) {
  Proyecto* p = proyectoEn(0, "D3", "");
  const tarvo::ArraysTarvo muestra = tarvo::viviendaMuestra();
  p->tarvo().set(model::Tarvo::listadoComposicionesCerramientos, muestra.listadoComposicionesCerramientos);
  // With a zone of this name in the project, rows that carry "Edificio Objeto" are linked to a
  // real record. The state compared below then includes a link that a failed reading could break.
  auto* zona = orm::make<model::Zona>({orm::arg(model::Zona::nombre, "Edificio Objeto")});
  zona->set(model::Zona::proyecto, p);
  for (const Value& fila : muestra.datosEnvolvente.list().at(0).items()) {
    const orm::ClassInfo* clase = model::claseCerramientoTarvo(fila);
    if (!clase) continue;
    orm::Model* r = clase->construct({orm::arg(C::proyecto, p)});
    familia(r).importarDeTarvo(fila);
    // Both snapshots are taken after the good reading and before the first damaged one. They are
    // not renewed in the loop, so a change made by any of the damaged rows also shows in the ones
    // after it.
    const std::string antes = nvtest::estadoCompleto(*r);
    const std::string hechos = cuantosHechos();
    std::vector<std::pair<std::string, Value>> danadas;
    // In a row of fifteen cells, four from the end is position 11, the height, and three from the
    // end is 12, the multiplier. Counting from the end keeps the damage on those cells when a
    // class has a row of another length.
    for (const DanoFila& d : kDanosFila) danadas.emplace_back(d.que, d.dana(fila));
    // The class's own list, where the class reads one: texts where its numbers go. A default roof's
    // list only names its kind, which nothing reads.
    const Value& cola = fila.items().at(9);
    // An empty list has no cells to spoil, so those rows get no extra case.
    if ((cola.isList() || cola.isTuple()) && !cola.items().empty() && clase->name() != "CubiertaExteriorDefecto")
      danadas.emplace_back("'abc' in every cell of the class's own list",
                           conCelda(fila, 9, Value::makeList(core::List(cola.items().size(), b("abc")))));
    for (const auto& [que, danada] : danadas) {
      SCOPED_TRACE(clase->name() + ": " + que);
      // The kind of error is left open, because the damages range from a wrong shape to an
      // unreadable number. What is fixed is that each one is refused with the library's own error
      // type.
      EXPECT_THROW(familia(r).importarDeTarvo(danada), core::Error);
      EXPECT_EQ(nvtest::estadoCompleto(*r), antes);
      EXPECT_EQ(cuantosHechos(), hechos);
    }
  }
}

// A row of another mode read over a good one: what the new row would make goes when it fails.
TEST_F(FilaEnvolvente, ADamagedRowOfLayersMakesNoConstructionAndLeavesTheTypedValues) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  const Value capa = Value::makeList({b("Lana"), 0.1, 0.05, 40, 1000, b(""), b("C"), b("Aislantes"), 1});
  p->tarvo().set(model::Tarvo::listadoComposicionesCerramientos,
                 Value::makeList({Value(
                     tarvo::standin::composicionCerramiento(b("Muro aislado"), 0.5, 4.0, Value::makeList({capa})))}));
  auto* muro = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p)});
  Value tipada = filaPorCapas("Muro aislado", 0.46);
  // The true at the head turns the row into one of typed values, so the U comes from the list,
  // 0.45, and neither the 0.46 of position 3 nor the composition named at position 6 is used.
  tipada.list()[9] = Value::makeList({true, b("0.45"), b("180")});
  familia(muro).importarDeTarvo(tipada);
  ASSERT_EQ(muro->value(K::uConocida), Value(0.45));
  const std::string antes = nvtest::estadoCompleto(*muro);
  struct Caso {
    const char* que;
    std::size_t posicion;
    Value celda;
  };
  for (const Caso& c :
       {Caso{"'tres' as the height", 11, b("tres")}, Caso{"'abc' as the area", 2, b("abc")},
        Caso{"'1,0,0' as the multiplier", 12, b("1,0,0")}, Caso{"no list as the class's own", 9, b("Conocidas")}}) {
    SCOPED_TRACE(c.que);
    // These rows are layered, and their 0.46 agrees with the composition, so a reading that acted
    // before checking every cell would build a construction and clear the typed U.
    EXPECT_THROW(familia(muro).importarDeTarvo(conCelda(filaPorCapas("Muro aislado", 0.46), c.posicion, c.celda)),
                 core::Error);
    EXPECT_EQ(nvtest::estadoCompleto(*muro), antes);
    EXPECT_EQ(cuantos(orm::info<model::SistemaConstructivo>()), 0u);
    EXPECT_EQ(cuantos(orm::info<model::Material>()), 0u);
    EXPECT_EQ(cuantos(orm::info<model::GrupoMaterial>()), 0u);
  }
  // The kept row is read again as it was.
  familia(muro).importarDeTarvo();
  EXPECT_EQ(nvtest::estadoCompleto(*muro), antes);
}

// The class's own part read alone is all or nothing too.
TEST_F(FilaEnvolvente, TheClassesOwnPartReadAloneChangesNothingWhenItFails) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* muro = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p)});
  familia(muro).importarDeTarvo(
      conCelda(filaPorCapas("Nada", Value("")), 9, Value::makeList({true, b("0.45"), b("180")})));
  const std::string antes = nvtest::estadoCompleto(*muro);
  // In the first list the U is good and the mass is not, so the 0.5 must not be kept on its own.
  // The second shows that a decimal comma is refused in this list, although the area in the shared
  // part accepts one. The last two have too few cells and no list at all.
  for (const Value& cola : {Value::makeList({true, b("0.5"), b("ciento")}), Value::makeList({true, b("0,5"), b("180")}),
                            Value::makeList({true}), Value(b("Conocidas"))}) {
    SCOPED_TRACE(core::toRepr(cola));
    // This entry point takes the whole row but reads just the class's own part of it. It cannot
    // rely on importarDeTarvo to undo a failure, so it has to check every cell before it assigns
    // the first.
    EXPECT_THROW(familia(muro).importarDeTarvoDatosConcretos(conCelda(filaPorCapas("Nada", Value("")), 9, cola)),
                 core::Error);
    EXPECT_EQ(nvtest::estadoCompleto(*muro), antes);
  }
}

}  // namespace
}  // namespace modeltest
