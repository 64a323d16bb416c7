// The measures' host records, their cost rows and the cost table's reading, kind by kind.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "consultas_fixture.hpp"
#include "core/encoding.hpp"
#include "core/numtext.hpp"
#include "hostlib/hostutils.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/filas_tarvo.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ThrowsMessage;

using M = MedidaMejora;

// Encodes a literal as the Windows-1252 byte text of a host record. Expected values written as
// plain literals are therefore compared after leido has decoded the record; comparing undecoded
// cells needs b() on both sides.
Value b(const std::string& s) { return Value::bytes(core::encodeCp1252(s)); }
Value l(std::initializer_list<Value> v) { return Value::makeList(v); }

// The cells of a record, the host's byte texts decoded, for comparing with literals.
Value leido(const Value& v) { return filas::desdeTarvo(v); }

// Gives each test a new project and one set of measures linked to it. importada builds measures by
// the reading path, while tests that must look at a measure after a failed read drive the import
// calls themselves.
class RegistrosTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    p = orm::make<Proyecto>();
    c = conjuntoDe(p);
  }
  // A measure of class T read from `registro` as the set's import reads it.
  template <class T>
  MedidaMejora* importada(const Value& registro, const Value& costes = Value::makeList()) {
    // The steps depend on order: the raw record must be stored before either read call, since both
    // take it from datosOriginalTarvo and not as an argument. The stored record keeps its byte
    // texts; only the name is decoded here.
    MedidaMejora* m = orm::make<T>();
    m->set(M::nombre, leido(registro.items()[0]));
    m->set(M::datosOriginalTarvo, registro);
    // Classes registered with leeAntesDeUnirse read their record while the measure is still
    // outside the set. The others wait for importarDeTarvo below, after the link to the set.
    if (m->cls().entry<RegistroMedida>()->leeAntesDeUnirse) m->importarDeTarvoHueco();
    m->set(M::conjunto, c);
    // The default empty table is a valid table without a row for the measure, so its cost fields
    // stay as they were. A null Value would not do in its place: the cost table reader rejects it
    // with a FileError.
    m->importarDeTarvo(costes);
    return m;
  }
  Proyecto* p = nullptr;
  ConjuntoMedidaMejora* c = nullptr;
};

TEST(TextoHost, TwelveDigitsAndAPointZero) {
  struct Row {
    double x;
    const char* texto;
  };
  // The text is the %.12g form, with ".0" added when that form has neither a point nor an
  // exponent: 2.0 prints as "2" and becomes "2.0", while 1e12 stays "1e+12". Small numbers change
  // to the exponent form below 1e-4, and a third is cut to twelve digits.
  for (const Row& r : {Row{2.0, "2.0"}, Row{0.65, "0.65"}, Row{0.04, "0.04"}, Row{1234.56, "1234.56"},
                       // 12 digits before the exponent form: %.12g shows 1e11 whole.
                       Row{1e11, "100000000000.0"}, Row{1e12, "1e+12"}, Row{0.0001, "0.0001"}, Row{1e-5, "1e-05"},
                       Row{1.0 / 3.0, "0.333333333333"}}) {
    SCOPED_TRACE(r.texto);
    EXPECT_EQ(core::num::textoHost(r.x), r.texto);
  }
}

// --- insulation ---

struct AislamientoRow {
  const char* nombre;
  // A null nuevaU marks a measure defined by thickness and conductivity instead of by its new U.
  Value nuevaU, espesor, conductividad;
  // The ticks to set to true; a tick that is not listed keeps the value a new measure has.
  std::vector<const M::H::Bool*> flags;
  Value datos;  // the data list written, texts decoded
};
// GoogleTest finds this by argument-dependent lookup and shows the row's name in its messages
// instead of a dump of the struct's bytes.
void PrintTo(const AislamientoRow& r, std::ostream* os) { *os << r.nombre; }

// WithParamInterface is used because RegistrosTest already descends from testing::Test;
// TestWithParam would bring in a second Test base.
class AislamientoTest : public RegistrosTest, public ::testing::WithParamInterface<AislamientoRow> {};

// Item 11 of an insulation data list: seven zeros as texts, which these measures write and these
// records carry unchanged.
Value ptCero() { return l({"0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0"}); }

TEST_P(AislamientoTest, WritesItsThirteenItemsAndReadsThemBack) {
  const AislamientoRow& row = GetParam();
  MedidaMejora* m = medidaDe<MedidaMejoraAislamiento>(c);
  m->set(M::nombre, "SATE");
  m->set(M::nuevaU, row.nuevaU);
  m->set(M::nuevoEspesor, row.espesor);
  m->set(M::conductividadAislamiento, row.conductividad);
  for (const auto* f : row.flags) m->set(*f, true);
  const Value registro = m->exportarAAplicacionTarvo();
  EXPECT_EQ(leido(registro), l({"SATE", "Adición de Aislamiento Térmico", row.datos}));

  // The second measure gets everything from the record alone, with no cost row, so a value the
  // writer drops or the reader misplaces shows up in the checks below.
  MedidaMejora* otra = importada<MedidaMejoraAislamiento>(registro);
  // The record holds the U as text, so what comes back is a real number, or null where the record
  // says "None".
  EXPECT_EQ(otra->value(M::nuevaU), row.nuevaU.isNull() ? Value() : Value(row.nuevaU.asReal()));
  for (const M::H::Bool* f : {&M::aislaFachada, &M::aislaCubierta, &M::aislaSuelo, &M::aislaVertical,
                              &M::aislaHorizontalInferior, &M::aislaHorizontalSuperior, &M::porExterior})
    EXPECT_EQ(otra->get(*f), m->get(*f)) << f->name();
  // Compared undecoded, so the bytes must match too and not only the values they decode to.
  EXPECT_EQ(otra->exportarAAplicacionTarvo(), registro);
}

// In the data list, items 0 to 2 are the facade, roof and floor ticks, 3 and 4 say whether the
// measure goes by U or by thickness, 6 to 8 hold U, conductivity and thickness, 10 is porExterior
// and 12 the partitions. PorEspesor sets item 4, writes "None" as its U and turns 4.0 cm into
// "0.04".
INSTANTIATE_TEST_SUITE_P(Registros, AislamientoTest,
                         ::testing::Values(AislamientoRow{"PorU",
                                                          0.35,
                                                          0.0,
                                                          0.0,
                                                          {&M::aislaFachada},
                                                          l({true, false, false, true, false, false, "0.35", "", "", "",
                                                             false, ptCero(), l({false, false, false, false})})},
                                           // Thickness in cm, written in m.
                                           AislamientoRow{
                                               "PorEspesor",
                                               Value(),
                                               4.0,
                                               0.035,
                                               {&M::aislaCubierta, &M::porExterior},
                                               l({false, true, false, false, true, false, "None", "0.035", "0.04", "",
                                                  true, ptCero(), l({false, false, false, false})})},
                                           // The partitions' flag first, then vertical, upper, lower.
                                           AislamientoRow{"SoloHorizontalInferior",
                                                          0.5,
                                                          0.0,
                                                          0.0,
                                                          {&M::aislaHorizontalInferior},
                                                          l({false, false, false, true, false, false, "0.5", "", "", "",
                                                             false, ptCero(), l({true, false, false, true})})}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(RegistrosTest, InsulationThicknessReadsWithAPointOrAComma) {
  for (const char* espesor : {"0.08", "0,08"}) {
    SCOPED_TRACE(espesor);
    const Value registro = l({b("Fachadas"), b("Adición de Aislamiento Térmico"),
                              l({true, false, false, false, true, false, b("None"), b("0.035"), b(espesor), b(""), true,
                                 ptCero(), l({false, false, false, false})})});
    MedidaMejora* m = importada<MedidaMejoraAislamiento>(registro);
    // The record's metres come back as centimetres: 0.08 times 100 is 8. The comparison allows for
    // rounding because 0.08 has no exact binary form.
    EXPECT_DOUBLE_EQ(*m->get(M::nuevoEspesor), 8.0);
    EXPECT_FALSE(m->get(M::nuevaU).has_value());
  }
}

// The record ticks facade and roof and gives "None" as U, all readable before the bad thickness.
// The checks after the throw would show any of these that had been assigned too early.
TEST_F(RegistrosTest, UnreadableThicknessIsTheUsersAndAssignsNothing) {
  MedidaMejora* m = medidaDe<MedidaMejoraAislamiento>(c);
  m->set(M::nombre, "Fachadas");
  m->set(M::datosOriginalTarvo, l({b("Fachadas"), b("Adición de Aislamiento Térmico"),
                                   l({true, true, false, false, true, false, b("None"), b("0.035"), b("ocho"), b(""),
                                      true, ptCero(), l({false, false, false, false})})}));
  EXPECT_THAT(
      [&] {
        // The cost row names this measure and its set «C» with a life of 30, so it would apply if
        // the import got that far. The life staying at 15 shows that the costs are not taken
        // either.
        m->importarDeTarvo(l({l({b("Fachadas"), b("C"), b("x"), b("30.0"), b("1.0"), b("0.0")})}));
      },
      ThrowsMessage<core::UserDataError>(
          "El dato «nuevoEspesor» de la medida de mejora «Fachadas» de Tarvo no es un número: 'ocho'"));
  EXPECT_EQ(m->get(M::aislaFachada), false);
  EXPECT_EQ(m->get(M::vidaUtil), 15.0);
  // This is the value a new measure starts with; the record's "None" would have left it null.
  EXPECT_EQ(m->get(M::nuevaU), 0.0);
}

// A new U of 0 or less is refused by the writer, and by the reader with the writer's message before
// it assigns anything: a measure read can always be written. A record that carries no new U (item 3
// false) reads as none, whatever its item 6 holds, and is written.
TEST_F(RegistrosTest, NewUOfZeroOrLessIsRefusedAtExportAndOnReading) {
  const std::string mensaje = "El dato «nuevoU» de la medida de mejora «SATE» debe ser mayor que 0";
  MedidaMejora* m = medidaDe<MedidaMejoraAislamiento>(c);
  m->set(M::nombre, "SATE");
  for (double u : {0.0, -0.2}) {
    m->set(M::nuevaU, u);
    EXPECT_THAT([&] { (void)m->exportarAAplicacionTarvo(); }, ThrowsMessage<core::UserDataError>(mensaje));
  }
  // conU chooses which kind of record is built: with it, item 3 is true and conductivity and
  // thickness are empty; without it, item 4 is true and they hold 0.035 and 0.04. The text u goes
  // into item 6 in both cases.
  const auto registro = [](const char* u, bool conU) {
    return l({b("SATE"), b("Adición de Aislamiento Térmico"),
              l({true, false, false, conU, !conU, false, b(u), b(conU ? "" : "0.035"), b(conU ? "" : "0.04"), b(""),
                 false, ptCero(), l({false, false, false, false})})});
  };
  for (const char* u : {"0.0", "-0.2", "0,0"}) {
    SCOPED_TRACE(u);
    MedidaMejora* leida = medidaDe<MedidaMejoraAislamiento>(c);
    // The record is set by hand because importada would throw before returning the measure, and
    // the checks below need it.
    leida->set(M::datosOriginalTarvo, registro(u, true));
    EXPECT_THAT([&] { leida->importarDeTarvo(Value::makeList()); }, ThrowsMessage<core::UserDataError>(mensaje));
    EXPECT_EQ(leida->get(M::aislaFachada), false);
    // The 0.0 is the starting value and not one that was read; the "-0.2" case tells the two
    // apart.
    EXPECT_EQ(leida->get(M::nuevaU), 0.0);
  }
  // The same "0.0" that was refused above is ignored here, because item 3 is false. The measure
  // has no new U at all, and a missing U, unlike a zero, can be written.
  MedidaMejora* porEspesor = importada<MedidaMejoraAislamiento>(registro("0.0", false));
  EXPECT_FALSE(porEspesor->get(M::nuevaU).has_value());
  EXPECT_NO_THROW((void)porEspesor->exportarAAplicacionTarvo());
}

// --- openings ---

TEST_F(RegistrosTest, OpeningMeasureWritesTwentyOneItemsWithSkylightsSeventh) {
  MedidaMejora* m = medidaDe<MedidaMejoraHueco>(c);
  m->set(M::nombre, "Ventanas");
  m->set(M::huecosLucernariosCheck, true);
  const Value registro = m->exportarAAplicacionTarvo();
  const core::List& d = registro.items()[2].items();
  // An assertion that stops the test, since the checks below index up to item 20 and would run
  // past the end of a shorter list.
  ASSERT_EQ(d.size(), 21u);
  // The skylight tick comes before those of west and east, which are the eighth and ninth.
  EXPECT_EQ(d[0], l({false, false, false, false, false, false, true, false, false}));
  EXPECT_EQ(leido(d[3]), Value("2.0"));
  EXPECT_EQ(leido(d[4]), Value("2.0"));
  // The permeability is written as a number, while the glass, solar factor and frame values around
  // it are written as texts.
  EXPECT_EQ(d[10], Value(100.0));
  EXPECT_EQ(leido(d[12]), Value("20.0"));
  EXPECT_EQ(leido(d[15]), Value("2.0"));
  // These are the library, class and type choices. One that was not made is written as null, not
  // as the text "None" used for a missing number.
  for (std::size_t i : {5u, 8u, 9u, 16u, 18u}) EXPECT_TRUE(d[i].isNull()) << i;
  const Value e = b("");
  // The last item is the protection block, compared undecoded, hence the empty byte texts. A
  // measure without protection devices still writes the block in full with empty entries.
  EXPECT_EQ(d[20], l({e,     e, e, e, e,     e,     l({e, 0, 0}), l({e, 0, 0}), e,     false, false, e,        false,
                      false, e, e, e, false, false, false,        false,        false, false, false, l({e, e})}));

  // Read back (the protection block left out) and written again: the same record.
  MedidaMejora* otra = medidaDe<MedidaMejoraHueco>(c);
  // Dropping the block leaves twenty items, the shortest record these tests show being read;
  // nineteen are refused in the short record test below.
  core::List sinBloque(d.begin(), d.end() - 1);
  otra->set(M::datosOriginalTarvo, l({registro.items()[0], registro.items()[1], Value::makeList(sinBloque)}));
  otra->importarDeTarvoHueco();
  EXPECT_EQ(otra->get(M::huecosLucernariosCheck), true);
  EXPECT_EQ(otra->get(M::huecosOesteCheck), false);
  EXPECT_EQ(otra->exportarAAplicacionTarvo(), registro);
}

// A record for some of the measure's orientations: the ticks, glass and frame given in place of the
// members' at the host's positions, the rest the measure's own, the measure left as it was.
TEST_F(RegistrosTest, OpeningRecordTakesTheValuesGivenInPlaceOfItsMembers) {
  MedidaMejora* m = medidaDe<MedidaMejoraHueco>(c);
  m->set(M::nombre, "Ventanas");
  m->set(M::huecosNorteCheck, true);
  m->set(M::huecosSurCheck, true);
  m->set(M::porcentajeMarco, 25.0);
  const Value propio = m->exportarAAplicacionTarvo();
  // The list mixes a tick turned off, a tick turned on and numbers, one of them null. The frame
  // percentage of 25 is left out on purpose, so that item 12 shows a member's own value passing
  // through.
  const std::vector<ValorMiembro> enLugarDe{{&M::huecosNorteCheck, Value(false)},
                                            {&M::huecosOesteCheck, Value(true)},
                                            {&M::propiedadesVidrioCheck, Value(true)},
                                            {&M::nuevaUvidrio, Value(1.1)},
                                            {&M::nuevoFS, Value(0.35)},
                                            {&M::nuevaUmarco, Value()}};
  const Value registro = m->exportarAAplicacionTarvoHueco(enLugarDe);
  ASSERT_EQ(registro.items().size(), 3u);
  EXPECT_EQ(registro.items()[0], propio.items()[0]);
  EXPECT_EQ(registro.items()[1], propio.items()[1]);
  const core::List& d = registro.items()[2].items();
  const core::List& suyo = propio.items()[2].items();
  ASSERT_EQ(d.size(), suyo.size());
  // North off, south as the measure's, west on.
  EXPECT_EQ(d[0], l({false, false, false, true, false, false, false, true, false}));
  EXPECT_EQ(d[1], Value(true));
  EXPECT_EQ(leido(d[3]), Value("1.1"));
  EXPECT_EQ(leido(d[4]), Value("0.35"));
  // A null that is given counts as a value: it writes "None" and does not fall back to the
  // measure's own "2.0".
  EXPECT_EQ(leido(d[15]), Value("None"));
  for (std::size_t i = 0; i < d.size(); ++i)
    if (i != 0 && i != 1 && i != 3 && i != 4 && i != 15) { EXPECT_EQ(d[i], suyo[i]) << i; }
  EXPECT_EQ(m->exportarAAplicacionTarvo(), propio);
  // Nothing given: the measure's own record, which is its one record in its group.
  EXPECT_EQ(m->exportarAAplicacionTarvoHueco({}), propio);
  EXPECT_EQ(m->registrosTarvo(), core::List{propio});

  // nuevaU belongs to insulation and has no place in an opening record, so passing it is a
  // programming error and is not silently ignored.
  const std::vector<ValorMiembro> ajeno{{&M::nuevaU, Value(0.3)}};
  EXPECT_THROW((void)m->exportarAAplicacionTarvoHueco(ajeno), core::InternalError);
  MedidaMejora* aislamiento = medidaDe<MedidaMejoraAislamiento>(c);
  aislamiento->set(M::nombre, "SATE");
  // The class is refused even with nothing to replace: an insulation measure has no opening
  // record.
  EXPECT_THROW((void)aislamiento->exportarAAplicacionTarvoHueco({}), core::InternalError);
}

TEST_F(RegistrosTest, OpeningMeasureReadsEveryItemIntoItsMember) {
  // Twenty items with no protection block. The texts and numbers differ from each other, so a
  // value read from the wrong position shows, and "0,65" checks that a decimal comma is accepted
  // here.
  const Value registro = l({b("Ventanas al sur"), b("Sustitución/mejora de Huecos"),
                            l({l({false, false, false, true, false, false, false, false, true}),
                               true,
                               true,
                               b("1.4"),
                               b("0,65"),
                               b("Vidrio doble"),
                               true,
                               false,
                               b("Clase 3"),
                               b("Valor conocido"),
                               9.0,
                               true,
                               b("25.0"),
                               true,
                               true,
                               b("2.2"),
                               b("Marco PVC"),
                               true,
                               b("Exterior"),
                               true})});
  MedidaMejora* m = importada<MedidaMejoraHueco>(registro);
  EXPECT_EQ(m->get(M::nombre), "Ventanas al sur");
  EXPECT_EQ(m->get(M::huecosSurCheck), true);
  EXPECT_EQ(m->get(M::huecosEsteCheck), true);
  EXPECT_EQ(m->get(M::huecosNorteCheck), false);
  EXPECT_EQ(m->get(M::nuevaUvidrio), 1.4);
  EXPECT_EQ(m->get(M::nuevoFS), 0.65);
  EXPECT_EQ(m->value(M::libreriaVidriosChoice), Value("Vidrio doble"));
  EXPECT_EQ(m->value(M::claseVentanasChoice), Value("Clase 3"));
  EXPECT_EQ(m->value(M::permeabilidadChoice), Value("Valor conocido"));
  EXPECT_EQ(m->get(M::permeabilidadAire), 9.0);
  EXPECT_EQ(m->get(M::porcentajeMarco), 25.0);
  EXPECT_EQ(m->get(M::nuevaUmarco), 2.2);
  EXPECT_EQ(m->value(M::libreriaMarcosChoice), Value("Marco PVC"));
  EXPECT_EQ(m->value(M::tipoDobleVentanaChoice), Value("Exterior"));
  EXPECT_EQ(m->get(M::dipositivosProteccionCheck), true);
  // Item 7 is the only single tick that is false in this record, so a reader that is off by one
  // position fails here.
  EXPECT_EQ(m->get(M::claseVentanasRadio), false);
}

TEST_F(RegistrosTest, ShortOpeningRecordIsAFileErrorAndChangesNothing) {
  MedidaMejora* m = orm::make<MedidaMejoraHueco>();
  m->set(M::nombre, "V");
  // One item short of the twenty needed. The orientations are all ticked, so the north tick
  // staying false shows that the length is checked before anything is assigned.
  core::List corta(19, Value(false));
  corta[0] = l({true, true, true, true, true, true, true, true, true});
  m->set(M::datosOriginalTarvo, l({b("V"), b("Sustitución/mejora de Huecos"), Value::makeList(corta)}));
  EXPECT_THROW(m->importarDeTarvoHueco(), core::FileError);
  EXPECT_EQ(m->get(M::huecosNorteCheck), false);
}

// Openings of the ticked orientations only take the measure's values, skylights by "Techo".
TEST_F(RegistrosTest, BaseCaseChangesOnlyTheTickedOrientations) {
  // Builds a 50 m² facade with the given orientation and a 2 m² known opening in it. The opening
  // is given no orientation of its own; the measure's ticks are matched through the facade.
  auto fachada = [&](const char* orientacion) {
    Model* f = orm::make<FachadaExteriorConocida>(
        {orm::arg(Cerramiento::proyecto, p), orm::arg(Cerramiento::superficie, 50.0)});
    f->set(Cerramiento::orientacion, orientacion);
    return orm::make<HuecoConocido>({orm::arg(Hueco::proyecto, p), orm::arg(Hueco::cerramiento, f),
                                     orm::arg(Hueco::superficie, 2.0), orm::arg(Hueco::porcMarco, 30.0)});
  };
  Model* sur = fachada("Sur");
  Model* norte = fachada("Norte");
  // An estimated opening facing south takes the permeability; it has no known glass to take.
  Model* estimado = orm::make<HuecoEstimado>({orm::arg(Hueco::proyecto, p),
                                              orm::arg(Hueco::cerramiento, sur->parent(Hueco::cerramiento)),
                                              orm::arg(Hueco::superficie, 1.0)});
  MedidaMejora* m = medidaDe<MedidaMejoraHueco>(c);
  m->set(M::huecosSurCheck, true);
  m->set(M::nuevaUvidrio, 1.4);
  // A null frame percentage is allowed and means no change, so the south opening keeps its 30. A
  // null solar factor is refused further down.
  m->set(M::porcentajeMarco, Value());
  m->exportarComoCasoBase(*p);
  EXPECT_EQ(sur->get(Hueco::UvidrioConocido), 1.4);
  EXPECT_EQ(sur->get(Hueco::porcMarco), 30.0);
  EXPECT_EQ(sur->get(Hueco::permeabilidad), 100.0);
  // Only the difference from 1.4 is checked, since the test sets no glass value of its own on the
  // north opening.
  EXPECT_NE(norte->get(Hueco::UvidrioConocido), std::optional<double>(1.4));
  EXPECT_EQ(estimado->get(Hueco::permeabilidad), 100.0);

  m->set(M::nuevaUvidrio, 1.1);
  m->set(M::nuevoFS, Value());
  EXPECT_THAT([&] { m->exportarComoCasoBase(*p); },
              ThrowsMessage<core::UserDataError>("El dato «nuevoFS» de la medida de mejora «None» no tiene valor"));
  // The new glass value 1.1 was valid, yet the opening still has 1.4: the missing solar factor is
  // found before this opening's glass is changed.
  EXPECT_EQ(sur->get(Hueco::UvidrioConocido), 1.4);
}

// --- thermal bridges ---

TEST_F(RegistrosTest, BridgeMeasureWritesNinePairsThenFalseAndEmpty) {
  MedidaMejora* m = medidaDe<MedidaMejoraPT>(c);
  m->set(M::nombre, "Frentes");
  m->set(M::tipo, "Mejora de Puentes Térmicos");
  m->set(M::transmitanciaContornoDeHueco, 0.5);
  m->set(M::transmitanciaPilarEnEsquina, 0.0);
  const Value registro = m->exportarAAplicacionTarvo();
  // Each pair is a flag and a value text. The window contour gives true and "0.5"; the corner
  // pillar's zero gives false and "0.0", while bridges without a value give false and "None". Nine
  // pairs and the two closing items make twenty.
  EXPECT_EQ(leido(registro), l({"Frentes", "Mejora de Puentes Térmicos",
                                l({false, "None", false, "0.0",  true,  "0.5",  false, "None", false, "None",
                                   false, "None", false, "None", false, "None", false, "None", false, ""})}));

  // A zero is not flagged, so not read back: the new measure keeps its none.
  MedidaMejora* otra = importada<MedidaMejoraPT>(registro);
  EXPECT_EQ(otra->get(M::transmitanciaContornoDeHueco), 0.5);
  EXPECT_FALSE(otra->get(M::transmitanciaPilarEnEsquina).has_value());
  EXPECT_TRUE(otra->esCorrecto());
  // The zero was lost in reading, so the second measure writes "None" where the first wrote "0.0".
  // Clearing it on the first makes the two records comparable.
  m->set(M::transmitanciaPilarEnEsquina, Value());
  EXPECT_EQ(otra->exportarAAplicacionTarvo(), m->exportarAAplicacionTarvo());
}

// --- cost rows ---

TEST_F(RegistrosTest, EveryKindWritesItsCostRow) {
  c->set(ConjuntoMedidaMejora::nombre, "A");
  struct Row {
    const orm::ClassInfo* clase;
    Value fila;
  };
  // A row holds name, set, type, life, investment and maintenance, all as texts, and a null cost
  // becomes an empty text. The whole-building measure ignores its own name "M" for a fixed text
  // and puts the set's name with ".tarvo" in the second column.
  const Row filas[] = {
      {&orm::info<MedidaMejoraAislamiento>(), l({"M", "A", "Adición de Aislamiento Térmico", "30.0", "12000.5", ""})},
      {&orm::info<MedidaMejoraHueco>(), l({"M", "A", "Sustitución/mejora de Huecos", "30.0", "12000.5", ""})},
      {&orm::info<MedidaMejoraPT>(), l({"M", "A", "Mejora de Puentes Térmicos", "30.0", "12000.5", ""})},
      {&orm::info<MedidaMejoraEdificioCompleto>(),
       l({"Nuevo Edificio Definido por el Usuario", "A.tarvo", "Definido por el Usuario", "30.0", "12000.5", ""})},
  };
  for (const Row& r : filas) {
    SCOPED_TRACE(r.clase->name());
    auto* m = orm::as<MedidaMejora>(r.clase->construct());
    m->set(M::conjunto, c);
    m->set(M::nombre, "M");
    m->set(M::vidaUtil, 30.0);
    m->set(M::inversion, 12000.5);
    m->set(M::costeMantenimiento, Value());
    EXPECT_EQ(leido(m->exportarAAplicacionTarvoDatosAnalisisEconomico()), r.fila);
  }
}

struct LecturaCostesRow {
  const char* nombre;
  Value tabla;
  bool edificioCompleto;
  // The values expected after the read; null means that the row was found but the cell was not a
  // number.
  Value vida, inversion, mantenimiento;
};
void PrintTo(const LecturaCostesRow& r, std::ostream* os) { *os << r.nombre; }

class LecturaCostesTest : public RegistrosTest, public ::testing::WithParamInterface<LecturaCostesRow> {};

TEST_P(LecturaCostesTest, ReadsTheMeasuresRow) {
  const LecturaCostesRow& r = GetParam();
  c->set(ConjuntoMedidaMejora::nombre, "A");
  MedidaMejora* m = r.edificioCompleto ? medidaDe<MedidaMejoraEdificioCompleto>(c) : medidaDe<MedidaMejoraHueco>(c);
  m->set(M::nombre, r.edificioCompleto ? "A.tarvo" : "V");
  // A value set beforehand separates the outcomes: 7.0 remains when no row matches, and null
  // replaces it when the row's cell cannot be read.
  m->set(M::inversion, 7.0);
  m->importarDeTarvo(r.tabla);
  EXPECT_EQ(m->value(M::vidaUtil), r.vida);
  EXPECT_EQ(m->value(M::inversion), r.inversion);
  EXPECT_EQ(m->value(M::costeMantenimiento), r.mantenimiento);
}

// Has the right measure name under another set, «B», so it must be skipped: a row matches by both
// columns.
Value otraFila() { return l({b("V"), b("B"), b("x"), b("1.0"), b("1.0"), b("1.0")}); }

// ComaDecimal passes over the row of set «B», takes 30.0 from its own row and leaves "1200,50" and
// the empty cell as null. The measure records do accept a decimal comma, so the two readers must
// not share one number parser unchanged.
INSTANTIATE_TEST_SUITE_P(
    Costes, LecturaCostesTest,
    ::testing::Values(
        // No row of its own: the values stay (the default life, the investment set before).
        LecturaCostesRow{"SinFila", l({otraFila()}), false, 15.0, 7.0, 0.0},
        // The host reads a cost as float() does: a decimal comma is no number.
        LecturaCostesRow{"ComaDecimal", l({otraFila(), l({b("V"), b("A"), b("x"), b("30.0"), b("1200,50"), b("")})}),
                         false, 30.0, Value(), Value()},
        // Unreadable: unset, and the rest still reads.
        LecturaCostesRow{"Ilegible", l({l({b("V"), b("A"), b("x"), b("veinte"), b("5"), b("0.5")})}), false, Value(),
                         5.0, 0.5},
        LecturaCostesRow{"LaPrimeraGana",
                         l({l({b("V"), b("A"), b("x"), b("1"), b("2"), b("3")}),
                            l({b("V"), b("A"), b("x"), b("4"), b("5"), b("6")})}),
                         false, 1.0, 2.0, 3.0},
        // The whole-building measure by its set column alone, whatever index 0 says.
        LecturaCostesRow{"EdificioCompleto", l({l({b("cualquiera"), b("A.tarvo"), b("x"), b("20.0"), b("9"), b("1")})}),
                         true, 20.0, 9.0, 1.0}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(RegistrosTest, UnreadableCostIsReportedWithItsLabel) {
  c->set(ConjuntoMedidaMejora::nombre, "A");
  MedidaMejora* m = medidaDe<MedidaMejoraHueco>(c);
  m->set(M::nombre, "V");
  m->importarDeTarvo(l({l({b("V"), b("A"), b("x"), b("30"), b("mil"), b("")})}));
  // An unreadable cost does not stop the import; it is added to the project's list of import
  // problems. Other entries in that list are not checked.
  EXPECT_THAT(p->value(Proyecto::problemasImportacion).items(),
              ::testing::Contains(Value("El dato «Inversión de la medida de mejora» de la medida de mejora «V» del "
                                        "conjunto de medidas de mejora «A» en la tabla de costes de Tarvo no es un "
                                        "número; queda sin valor")));
}

TEST(GetDatosEconomicosMedidas, ShortRowsAndNoTableAreErrors) {
  EXPECT_THROW(hostlib::getDatosEconomicosMedidas(Value(), "V", "A", false), core::FileError);
  // A row with one cell has no set column to compare, so the table itself is taken as malformed.
  EXPECT_THROW(hostlib::getDatosEconomicosMedidas(l({l({"V"})}), "V", "A", false), core::FileError);
  // This row matches but ends after the life, with no investment or maintenance. That is reported
  // as a user data error, not as a file error.
  EXPECT_THROW(hostlib::getDatosEconomicosMedidas(l({l({"V", "A", "x", "1"})}), "V", "A", false), core::UserDataError);
  // Two cells are enough for a row of another set: the cost cells are needed only once a row
  // matches, and no match gives an empty result without an error.
  EXPECT_FALSE(hostlib::getDatosEconomicosMedidas(l({l({"V", "B"})}), "V", "A", false).has_value());
}

// --- display text and new records ---

TEST_F(RegistrosTest, DisplayTextIsClassAndNameInAscii) {
  MedidaMejora* m = medidaDe<MedidaMejoraHueco>(c);
  EXPECT_EQ(m->repr(), "MedidaMejoraHueco: None");
  m->set(M::nombre, "Sustitución/mejora de Huecos");
  // Characters outside ASCII are dropped and not replaced by a plain letter: "Sustitución" loses
  // its accented letter and becomes "Sustitucin".
  EXPECT_EQ(m->repr(), "MedidaMejoraHueco: Sustitucin/mejora de Huecos");
  // No name is set here, yet the text does not end in "None": this class starts with a name of its
  // own, and it needs no set to show it.
  EXPECT_EQ(orm::make<MedidaMejoraEdificioCompleto>()->repr(), "MedidaMejoraEdificioCompleto: Edificio completo");
}

}  // namespace
}  // namespace modeltest
