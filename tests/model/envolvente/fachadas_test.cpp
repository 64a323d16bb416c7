// Exterior facades and walls against the ground: the estimated modes' U and mass, their host rows
// both ways, their Quenta records, their surfaces, their conversion to the known mode, and the
// host's estimated tables behind them.
#include "model/envolvente/fachadas.hpp"

#include <gmock/gmock.h>

#include "core/xml.hpp"
#include "envolvente_fixture.hpp"
#include "error_esperado.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"
#include "support/estado_registro.hpp"
#include "tarvo/standin/envolvente.hpp"

namespace modeltest {
namespace {

using core::xml::Element;
using model::Cerramiento;
using model::FachadaExteriorEstimada;
using model::FachadaTerrenoEstimada;
using orm::Model;
using C = model::Cerramiento;
using E = model::Cerramiento;
using F = model::Cerramiento;
using K = model::Cerramiento;
using T = model::Cerramiento;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An estimated facade with the given values (a null leaves a field without value).
model::Cerramiento* fachada(Value tipo, Value camara, Value muro, Value aislado, Value porTipo = true,
                            Value tipoAislamiento = Value(), Value espesor = Value(), Value conductividad = Value(),
                            Value resistencia = Value()) {
  // Every field in the list is assigned, even those whose argument was left out, so a null
  // replaces whatever the constructor put there. Insulation position, orientation, name and
  // surface are not touched; tests that need them set them afterwards.
  auto* f = orm::make<FachadaExteriorEstimada>();
  f->set(F::tipoFachada, tipo);
  f->set(F::tipoCamaraAire, camara);
  f->set(F::composicionMuro, muro);
  f->set(E::tieneAislamiento, aislado);
  f->set(E::definidoPorTipoAislamiento, porTipo);
  f->set(E::tipoAislamiento, tipoAislamiento);
  f->set(E::espesorAislamiento, espesor);
  f->set(E::conductividadAislamiento, conductividad);
  f->set(E::resistenciaAislamiento, resistencia);
  return f;
}

// An estimated wall against the ground with the given values. The order differs from fachada:
// depth comes first, then the insulation data in the same sequence. By default the insulation is
// defined by its type.
model::Cerramiento* muro(Value profundidad, Value aislado, Value porTipo = true, Value tipoAislamiento = Value(),
                         Value espesor = Value(), Value conductividad = Value(), Value resistencia = Value()) {
  auto* m = orm::make<FachadaTerrenoEstimada>();
  m->set(T::profundidad, profundidad);
  m->set(E::tieneAislamiento, aislado);
  m->set(E::definidoPorTipoAislamiento, porTipo);
  m->set(E::tipoAislamiento, tipoAislamiento);
  m->set(E::espesorAislamiento, espesor);
  m->set(E::conductividadAislamiento, conductividad);
  m->set(E::resistenciaAislamiento, resistencia);
  return m;
}

// The null value, for expected lists and for arguments left without value. It is not the same as
// an empty text: on the air cavity type of a two-leaf wall a null is reported as missing and "" as
// an invalid choice.
const Value kSinValor;

// --- the host's estimated tables and appendix-E routines (hand calculations) ---

TEST(TablasEstimadas, FacadesAndBuriedWallsFromWhatTheirConstructionIs) {
  // `datos` is the list the model hands to the host. For "aire" it holds the facade type, the
  // composition or cavity type, the insulated flag and an insulation list; for "terreno" just the
  // flag and the insulation list. That inner list has three places (type, thickness, conductivity)
  // or a single one (resistance).
  struct Caso {
    const char* contacto;
    Value datos;
    double UCerramiento, masa;
  };
  // The expected U is the inverse of the layers' resistance alone, with no surface resistances:
  // those are added later by the appendix-E routines. In the "Otro" row 0.05 m over 0.025 W/mK
  // gives 2.0 m²K/W, so U is 1 / 2.4; with the flag false the same data gives 1 / 0.40.
  const Caso casos[] = {
      // Layers 0.45 m²K/W.
      {"aire",
       Value::makeList(
           {"Una hoja", "1 pie de fábrica de ladrillo", false, Value::makeList({kSinValor, kSinValor, kSinValor})}),
       1 / 0.45, 380.0},
      // Two leaves 0.40, unventilated cavity 0.17, 4 cm of EPS at 0.037 W/mK.
      {"aire",
       Value::makeList({"Doble hoja con cámara", "No ventilada", true, Value::makeList({"EPS", 0.04, kSinValor})}),
       1 / (0.40 + 0.17 + 0.04 / 0.037), 260.0},
      // The conductivity given for "Otro"; the insulation is left out when the flag is false.
      {"aire", Value::makeList({"Doble hoja con cámara", "Ventilada", true, Value::makeList({"Otro", 0.05, 0.025})}),
       1 / (0.40 + 2.0), 260.0},
      {"aire", Value::makeList({"Doble hoja con cámara", "Ventilada", false, Value::makeList({"Otro", 0.05, 0.025})}),
       1 / 0.40, 260.0},
      // A ventilated facade: the inner leaf 0.45 and a resistance of 1.5.
      {"aire", Value::makeList({"Fachada ventilada", "", true, Value::makeList({1.5})}), 1 / 1.95, 300.0},
      // A buried concrete wall 0.15, with 1.2 m²K/W of insulation.
      {"terreno", Value::makeList({true, Value::makeList({1.2})}), 1 / 1.35, 690.0},
      {"terreno", Value::makeList({false, Value::makeList({kSinValor, kSinValor, kSinValor})}), 1 / 0.15, 690.0},
  };
  // The trace prints the data list, because several cases share the same contact and would
  // otherwise look alike in a failure.
  for (const Caso& c : casos) {
    SCOPED_TRACE(core::toRepr(c.datos));
    const core::ObjectPtr v = tarvo::standin::tablasValores("Fachada", c.contacto, c.datos, "Estimado");
    EXPECT_DOUBLE_EQ(v->get("UCerramiento").asReal(), c.UCerramiento);
    EXPECT_DOUBLE_EQ(v->get("densidadCerramiento").asReal(), c.masa);
  }
  // The user's missing data is named; a list the model never builds is a program fault.
  EXPECT_TRUE(fallaCon(
      [] {
        // The list has a valid shape, so the null composition is what gets reported. It counts as
        // the user's mistake because a form left half filled can produce it.
        tarvo::standin::tablasValores(
            "Fachada", "aire", Value::makeList({"Una hoja", kSinValor, false, Value::makeList({1.0})}), "Estimado");
      },
      core::ErrorKind::UserData, "Falta el dato «Composición del muro» o no es ninguno de los que conoce Tarvo"));
  EXPECT_TRUE(fallaCon(
      [] {
        // For EPS the conductivity may stay null, as the second case above shows with its 0.037,
        // so the missing thickness is the one named.
        tarvo::standin::tablasValores(
            "Fachada", "terreno", Value::makeList({true, Value::makeList({"EPS", kSinValor, kSinValor})}), "Estimado");
      },
      core::ErrorKind::UserData, "Falta el dato «espesor» del aislamiento"));
  // An element type with no estimated tables cannot come from user input, so the error kind is
  // Internal and the message is in English, unlike the two Spanish ones above.
  EXPECT_TRUE(fallaCon([] { tarvo::standin::tablasValores("Medianera", "aire", Value::makeList({true}), "Estimado"); },
                       core::ErrorKind::Internal, "tablasValores has no estimated values for a 'Medianera'"));
}

TEST(TablasEstimadas, AppendixERoutines) {
  // A ventilated facade: both surface resistances are the inner one, 0.13.
  EXPECT_DOUBLE_EQ(tarvo::standin::fachadaVentilada(1 / 1.95), 1 / 2.21);
  // R is the resistance of the construction without surfaces, z the buried depth and U the
  // expected result. With R = 0.15 the equivalent thickness is 2 · (0.13 + 0.15 + 0.04) = 0.64 m.
  // At z = 0 the general formula would divide by zero; its limit is 1.5 · 2 · 2 / (π · 0.64) =
  // 2.984.
  struct Caso {
    double R, z, U;
  };
  // EN ISO 13370 with λ = 2, Rsi 0.13, Rse 0.04; at no depth the formula's limit.
  const Caso casos[] = {{0.15, 1.0, 1.4318722695209718},
                        {0.15, 0.0, 2.9841551829730375},
                        {1.35, 1.0, 0.4983260088073152},
                        {1.35, 3.0, 0.36470664481333764}};
  // These references are typed decimals and the routine goes through a logarithm, so the
  // comparison allows 1e-12 instead of asking for equality to the last bits.
  for (const Caso& c : casos)
    EXPECT_NEAR(tarvo::standin::murosEnContactoConElTerreno(c.R, c.z), c.U, 1e-12) << c.R << " " << c.z;
  // The U falls with depth and with resistance.
  double anterior = 10.0;
  // The resistance stays at 0.5 and only the depth grows. `anterior` starts at 10.0, far above the
  // first result, so the first pass succeeds and the later ones compare neighbouring depths.
  // Starting at 0.0 also checks that the limit value joins the general formula in the right order.
  for (double z : {0.0, 0.5, 1.0, 2.0, 4.0}) {
    const double U = tarvo::standin::murosEnContactoConElTerreno(0.5, z);
    EXPECT_LT(U, anterior) << z;
    anterior = U;
  }
  // Zero depth is accepted in the table above, while a negative one is refused as user data, with
  // the value shown in the message.
  EXPECT_TRUE(fallaCon([] { tarvo::standin::murosEnContactoConElTerreno(0.5, -1.0); }, core::ErrorKind::UserData,
                       "La profundidad de la parte enterrada no es válida: -1.0"));
  // The routine works on the inverse of its argument, so a zero U has no resistance to add to.
  // This is a caller's error, hence the Internal kind.
  EXPECT_TRUE(fallaCon([] { tarvo::standin::fachadaVentilada(0.0); }, core::ErrorKind::Internal,
                       "fachadaVentilada takes a positive U, not 0.0"));
}

// --- the estimated exterior facade ---

using FachadaEstimadaTest = ModelTest;

// Fields the facade type does not use are filled on purpose, to see that they stay out of the
// list. The two-leaf wall drops its "Muro de piedra", and the ventilated facade sends an empty
// text in place of its "No ventilada".
TEST_F(FachadaEstimadaTest, DataListForTheHostTables) {
  struct Caso {
    model::Cerramiento* f;
    Value datos;
  };
  // The single leaf has no insulation but is defined by type, so it still sends the three-place
  // list, here full of nulls. The ventilated facade is defined by resistance and sends the
  // one-place list [1.5].
  const Caso casos[] = {
      {fachada("Doble hoja con cámara", "Ventilada", "Muro de piedra", true, true, "EPS", 0.04),
       Value::makeList({"Doble hoja con cámara", "Ventilada", true, Value::makeList({"EPS", 0.04, kSinValor})})},
      {fachada("Una hoja", kSinValor, "1 pie de fábrica de ladrillo", false),
       Value::makeList(
           {"Una hoja", "1 pie de fábrica de ladrillo", false, Value::makeList({kSinValor, kSinValor, kSinValor})})},
      {fachada("Fachada ventilada", "No ventilada", "Muro de piedra", true, false, kSinValor, kSinValor, kSinValor,
               1.5),
       Value::makeList({"Fachada ventilada", "", true, Value::makeList({1.5})})},
  };
  for (const Caso& c : casos) EXPECT_EQ(familia(c.f).getDatosCerramientoParaCalculoPropiedadesTermicasTarvo(), c.datos);
}

TEST_F(FachadaEstimadaTest, UAndMassByTheHostsTablesAndAppendixE) {
  // The fake host records the calls it receives and can be given fixed table values or a failure.
  // Clearing the record after each element is built leaves just the calls made by the reading
  // under test.
  HostFalso& host = instalarHostFalso();
  auto* piedra = fachada("Una hoja", kSinValor, "Muro de piedra", false);
  host.clearCalls();
  // Layers 0.20 m²K/W, then Rsi + Rse = 0.17 for horizontal flow.
  EXPECT_DOUBLE_EQ(*familia(piedra).UWm2K(), 1 / (0.20 + 0.17));
  // Reading the U takes two steps: the tables give the construction's U, then an appendix-E
  // routine adds the surfaces. The count is taken before the mass is read, so it covers the U
  // alone.
  EXPECT_EQ(host.calls().size(), 2u);
  // The 5.0 is the tables' U for stone, 1 / 0.20, passed on unrounded together with the position
  // of the element.
  EXPECT_EQ(host.calls().at(1), "cerramientosExteriores 5.0 Vertical");
  EXPECT_EQ(*familia(piedra).masaKgM2(), 1000.0);

  auto* ventilada =
      fachada("Fachada ventilada", kSinValor, kSinValor, true, false, kSinValor, kSinValor, kSinValor, 1.5);
  host.clearCalls();
  EXPECT_DOUBLE_EQ(*familia(ventilada).UWm2K(), 1 / 2.21);
  // The facade type chooses the second routine: a ventilated facade goes to fachadaVentilada
  // instead of cerramientosExteriores. Its argument is 1 / 1.95 = 0.512820512821, which the record
  // shows with 12 digits.
  EXPECT_THAT(host.calls(), ElementsAre(::testing::HasSubstr(" Estimado"), "fachadaVentilada 0.512820512821"));

  // Two leaves with 4 cm of EPS: what the mass and U come to by hand.
  auto* doble = fachada("Doble hoja con cámara", "No ventilada", kSinValor, true, true, "EPS", 0.04);
  // The layers add up to 0.40 + 0.17 + 0.04 / 0.037 = 1.651 m²K/W; with 0.17 for the surfaces that
  // is 1.821, and its inverse is 0.549.
  EXPECT_NEAR(*familia(doble).UWm2K(), 0.5491243692490354, 1e-12);
  EXPECT_EQ(doble->value(C::masaM2), Value(260.0));

  // The host's values come back unrounded; an error inside the host reaches the reader.
  host.fijaValoresTablas(2.0, 123.456);
  // The same element gave 1 / 2.21 before the tables were changed, so its U is worked out again on
  // a new reading and not kept from the first. Here 1 / 2.0 = 0.5 is the layers' resistance and
  // 0.26 the two surfaces.
  EXPECT_DOUBLE_EQ(*familia(ventilada).UWm2K(), 1 / (0.5 + 0.26));
  EXPECT_EQ(*familia(ventilada).masaKgM2(), 123.456);
  // The failure is set after the successful readings, since those need the routine to work. The
  // error must arrive with its own kind and text, not turned into an empty U.
  host.failOn("fachadaVentilada", "apéndice roto");
  EXPECT_TRUE(fallaCon([&] { familia(ventilada).UWm2K(); }, core::ErrorKind::Internal, "apéndice roto"));
}

TEST_F(FachadaEstimadaTest, InsulationPositionIsCheckedOnlyOnAnInsulatedSingleLeaf) {
  struct Caso {
    Value tipo, aislado, posicion;
    orm::Messages mensajes;
  };
  const orm::Messages ninguno;
  // Two conditions must hold before the position is looked at: a single leaf and insulation
  // present. With both, a null gives the specific message and an unknown text the general one. If
  // either is missing, even "Por arriba" passes without a message.
  const Caso casos[] = {
      {"Una hoja",
       true,
       kSinValor,
       {"Si ha seleccionado una hoja y que existe aislamiento, debe indicar su posición."}},
      {"Una hoja", true, "Por el interior", ninguno},
      {"Una hoja", true, "Por arriba", {"El campo no es válido"}},
      {"Doble hoja con cámara", true, kSinValor, ninguno},
      {"Doble hoja con cámara", true, "Por arriba", ninguno},
      {"Una hoja", false, "Por arriba", ninguno},
      {"Una hoja", false, kSinValor, ninguno},
  };
  for (const Caso& c : casos) {
    // Cavity and composition stay null because just the errors of the position field are asked
    // for; what the other fields lack does not appear in this list.
    auto* f = fachada(c.tipo, kSinValor, kSinValor, c.aislado);
    f->set(F::posicionAislamiento, c.posicion);
    EXPECT_EQ(f->getErroresDelDescriptor(F::posicionAislamiento.name()), c.mensajes)
        << core::toRepr(c.tipo) << " " << core::toRepr(c.aislado) << " " << core::toRepr(c.posicion);
  }
}

// Only a wall of two leaves has an air cavity: the host leaves the cavity type blank on any other,
// and the wall is written. A cavity type given must still be one of the choices.
TEST_F(FachadaEstimadaTest, OnlyATwoLeafWallNeedsItsAirCavityType) {
  struct Caso {
    Value tipo, camara;
    orm::Messages mensajes;
  };
  const orm::Messages ninguno;
  // On a single leaf both a null and "" are accepted, but "Rellena" is not, so being optional does
  // not switch off the check of the choices. On a two-leaf wall the null and the empty text fail
  // with different messages.
  const Caso casos[] = {
      {"Una hoja", "", ninguno},
      {"Una hoja", kSinValor, ninguno},
      {"Fachada ventilada", "", ninguno},
      {"Una hoja", "Rellena", {"El campo no es válido"}},
      {"Doble hoja con cámara", "", {"El campo no es válido"}},
      {"Doble hoja con cámara", kSinValor, {"El campo es obligatorio"}},
      {"Doble hoja con cámara", "Ventilada", ninguno},
  };
  for (const Caso& c : casos) {
    auto* f = fachada(c.tipo, c.camara, "1 pie de fábrica de ladrillo", false);
    EXPECT_EQ(f->getErroresDelDescriptor(F::tipoCamaraAire.name()), c.mensajes)
        << core::toRepr(c.tipo) << " " << core::toRepr(c.camara);
  }
}

TEST_F(FachadaEstimadaTest, TailOfTheHostRow) {
  struct Caso {
    const char* que;
    model::Cerramiento* f;
    Value cola;
  };
  // The resistance 2.0 is left over from another way of defining the insulation. As this facade is
  // defined by type, position 6 of its tail must come out empty.
  auto* porTipo = fachada("Doble hoja con cámara", "Rellena de Aislamiento", "1/2 pie de fábrica de ladrillo", true,
                          true, "Otro", 0.05, 0.035, 2.0);
  porTipo->set(F::posicionAislamiento, "Por el interior");
  // Tail positions: 0 facade type, 1 cavity, 2 insulated, 3 defined by type, 4 insulation type, 5
  // thickness, 6 resistance, 7 conductivity, 8 composition, 9 insulation position. Nulls are
  // written as empty texts, except the position, which becomes "Por el exterior". Numbers are
  // texts: 3.0 gives "3.0" and 0.00005 gives "5e-05", even when the facade is not insulated.
  const Caso casos[] = {
      {"nothing but the required", fachada("Una hoja", kSinValor, "Muro de piedra", false),
       Value::makeList({"Una hoja", "", false, true, "", "", "", "", "Muro de piedra", "Por el exterior"})},
      {"by type: a left-over resistance is not written", porTipo,
       Value::makeList({"Doble hoja con cámara", "Rellena de Aislamiento", true, true, "Otro", "0.05", "", "0.035",
                        "1/2 pie de fábrica de ladrillo", "Por el interior"})},
      {"by resistance: a left-over thickness is",
       fachada("Una hoja", kSinValor, "Muro de piedra", true, false, kSinValor, 0.06, kSinValor, 1.2),
       Value::makeList({"Una hoja", "", true, false, "", "0.06", "1.2", "", "Muro de piedra", "Por el exterior"})},
      {"number texts", fachada("Fachada ventilada", kSinValor, kSinValor, false, true, "EPS", 3.0, 0.00005),
       Value::makeList({"Fachada ventilada", "", false, true, "EPS", "3.0", "", "5e-05", "", "Por el exterior"})},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(familia(c.f).getDatosConcretosParaExportarAAplicacionTarvo(), c.cola) << c.que;
    // The orientation belongs to the row and not to the tail, so it is set after the tail has been
    // compared by itself.
    c.f->set(C::orientacion, "SE");
    const Value fila = familia(c.f).exportarAAplicacionTarvo();
    // This stops the test if the row is short, because the lines below index into it. Position 5
    // is the orientation, 8 the mode and 9 the tail as one nested list.
    ASSERT_EQ(fila.items().size(), 15u);
    EXPECT_EQ(fila.items()[5], Value(Value::bytes("SE"))) << c.que;
    EXPECT_EQ(fila.items()[8], Value("Estimadas"));
    EXPECT_EQ(fila.items()[9], c.cola) << c.que;
  }
}

// A host envelope row of an estimated facade with the given tail.
Value filaCon(Value cola) {
  // The cells follow the 15 positions of an exported row, with the orientation at 5, the mode at 8
  // and the contact at 14. The tail is passed as a plain Value so that a test can also put
  // something there that is not a list.
  return Value::makeList({"F1", Value::bytes("Fachada"), "10.00", 0.5, 200.0, Value::bytes("NO"), "", "Sin patrón",
                          "Estimadas", std::move(cola), "", "", "", "Edificio Objeto", Value::bytes("aire")});
}

TEST_F(FachadaEstimadaTest, ReadsItsTailBackReadingOnlyTheNumbersItsInsulationUses) {
  struct Caso {
    const char* que;
    // A 9 that survives shows that the cell was skipped.
    Value cola;
    Value espesor, conductividad, resistencia;
  };
  // Each element starts with thickness 9, conductivity 9 and resistance 9.
  const Caso casos[] = {
      {"type Otro",
       Value::makeList({"Doble hoja con cámara", "No ventilada", true, true, "Otro", "0.05", "", "0.035",
                        "Muro de piedra", "Por el interior"}),
       0.05, 0.035, 9.0},
      {"type EPS",
       Value::makeList({"Doble hoja con cámara", "No ventilada", true, true, "EPS", "0.05", "", "0.035",
                        "Muro de piedra", "Por el interior"}),
       0.05, 9.0, 9.0},
      {"by resistance",
       Value::makeList({"Una hoja", "", true, false, "", "0,7", "1.2", "x", "Muro de piedra", "Por el exterior"}), 9.0,
       9.0, 1.2},
      {"no insulation",
       Value::makeList({"Una hoja", "", false, true, "", "x", "y", "z", "Muro de piedra", "Por el exterior"}), 9.0, 9.0,
       9.0},
  };
  // Texts such as "0,7" and "x" are not readable numbers and would make the import fail if they
  // were parsed. The cases pass because the insulation flags decide first which cells are read:
  // thickness by type, conductivity just for "Otro", resistance when not defined by type.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    auto* f = fachada(kSinValor, kSinValor, kSinValor, false, true, kSinValor, 9.0, 9.0, 9.0);
    familia(f).importarDeTarvo(filaCon(c.cola));
    EXPECT_EQ(f->value(E::espesorAislamiento), c.espesor);
    EXPECT_EQ(f->value(E::conductividadAislamiento), c.conductividad);
    EXPECT_EQ(f->value(E::resistenciaAislamiento), c.resistencia);
    // The row carries the orientation as byte text, and the element ends up with the value "NO".
    EXPECT_EQ(f->value(C::orientacion), Value("NO"));
    EXPECT_EQ(f->value(F::composicionMuro), Value("Muro de piedra"));
    EXPECT_EQ(f->value(F::tipoFachada), c.cola.items()[0]);
  }
}

TEST_F(FachadaEstimadaTest, AnUnreadableOrShortTailFails) {
  auto* f = fachada(kSinValor, kSinValor, kSinValor, false);
  // The snapshot is taken before the import so that the state after the failure can be compared
  // whole, not field by field.
  const std::string antes = nvtest::estadoCompleto(*f);
  EXPECT_TRUE(fallaCon(
      [&] {
        familia(f).importarDeTarvo(filaCon(
            Value::makeList({"Una hoja", "", true, true, "EPS", "0,05", "", "", "Muro de piedra", "Por el exterior"})));
      },
      core::ErrorKind::UserData, "El texto «0,05» no es un número"));
  // What was read before the failure is put back with the rest.
  EXPECT_EQ(nvtest::estadoCompleto(*f), antes);
  auto* g = fachada(kSinValor, kSinValor, kSinValor, false);
  // The row's first cell also says "F1", so the message is the same whether the name is taken from
  // the element or from the row.
  g->set(C::nombre, "F1");
  EXPECT_TRUE(fallaCon(
      [&] {
        // Positions are counted from zero: with three data present, 0 to 2, the first one missing
        // is position 3.
        familia(g).importarDeTarvo(filaCon(Value::makeList({"Una hoja", "", false})));
      },
      core::ErrorKind::UserData, "La fila de Tarvo del elemento «F1» tiene 3 datos propios y le falta la posición 3"));
  // A text where the tail should be a list is refused with the row position, 9, before any of its
  // own data is looked for.
  EXPECT_TRUE(fallaCon([&] { familia(g).importarDeTarvo(filaCon("Una hoja")); }, core::ErrorKind::UserData,
                       "La fila de Tarvo del elemento «F1» no tiene sus datos propios en la posición 9"));
}

TEST_F(FachadaEstimadaTest, RoundTripThroughItsOwnRow) {
  // The thickness has 15 decimals, more than the row keeps, so that the loss on the way through
  // the text can be seen.
  auto* f = fachada("Doble hoja con cámara", "Ligeramente ventilada", "Fábrica de bloques de picón", true, true, "MW",
                    0.123456789012345);
  f->set(C::orientacion, "Oeste");
  f->set(C::nombre, "Fachada oeste");
  f->set(C::superficie, 12.5);
  const Value fila = familia(f).exportarAAplicacionTarvo();
  auto* g = orm::make<FachadaExteriorEstimada>();
  familia(g).importarDeTarvo(fila);
  // These fields must come back equal. The insulation position and the thickness are left out
  // because the row changes them; they are checked below with the values they turn into.
  for (const orm::Handle* h : std::initializer_list<const orm::Handle*>{
           &F::tipoFachada, &F::tipoCamaraAire, &F::composicionMuro, &E::tieneAislamiento,
           &E::definidoPorTipoAislamiento, &C::orientacion, &C::nombre, &C::superficie})
    EXPECT_EQ(g->value(*h), f->value(*h)) << h->name();
  // No position comes back as the exterior; numbers with 12 digits.
  EXPECT_EQ(g->value(F::posicionAislamiento), Value("Por el exterior"));
  // 0.123456789012345 is written as 0.123456789012, so a thickness with more than 12 significant
  // digits is not equal to the original after a round trip.
  EXPECT_EQ(g->value(E::espesorAislamiento), Value(0.123456789012));
  // Without insulation, no type comes back as an empty text.
  auto* sinAislar = fachada("Una hoja", kSinValor, "Muro de piedra", false);
  sinAislar->set(C::orientacion, "Sur");
  auto* h = orm::make<FachadaExteriorEstimada>();
  familia(h).importarDeTarvo(familia(sinAislar).exportarAAplicacionTarvo());
  EXPECT_EQ(h->value(E::tipoAislamiento), Value(""));
  EXPECT_EQ(h->value(F::tipoCamaraAire), Value(""));
}

// --- the estimated wall against the ground ---

using MuroTerrenoTest = ModelTest;

TEST_F(MuroTerrenoTest, UFromTheConstructionsResistanceAndTheDepth) {
  HostFalso& host = instalarHostFalso();
  // Defined by resistance, with type, thickness and conductivity null: the 1.2 is the only
  // insulation figure the tables receive.
  auto* m = muro(1.0, true, false, kSinValor, kSinValor, kSinValor, 1.2);
  EXPECT_EQ(familia(m).getDatosCerramientoParaCalculoPropiedadesTermicasTarvo(),
            Value::makeList({true, Value::makeList({1.2})}));
  host.clearCalls();
  // R = 0.15 + 1.2; EN ISO 13370 gives 0.4983..., rounded to 2 decimals.
  EXPECT_EQ(*familia(m).UWm2K(), 0.5);
  EXPECT_EQ(host.calls().at(0), "tablasValores Fachada terreno [True, [1.2]] Estimado");
  // The tables answer with a U of 1 / 1.35; the wall turns it back into a resistance and passes
  // that with the depth, so the routine receives 1.35 and not the U.
  EXPECT_EQ(host.calls().at(1), "murosEnContactoConElTerreno 1.35 1.0");
  EXPECT_EQ(*familia(m).masaKgM2(), 690.0);
  // Deeper, less.
  m->set(T::profundidad, 3.0);
  // The routine gives 0.3647 for 1.35 at 3 m, which rounds to 0.36. The new depth takes effect on
  // the next reading, with no step in between.
  EXPECT_EQ(*familia(m).UWm2K(), 0.36);
  auto* sinAislar = muro(1.0, false);
  EXPECT_EQ(familia(sinAislar).getDatosCerramientoParaCalculoPropiedadesTermicasTarvo(),
            Value::makeList({false, Value::makeList({kSinValor, kSinValor, kSinValor})}));
  // Bare concrete, 0.15 m²K/W at 1 m, gives 1.4319 before rounding.
  EXPECT_EQ(*familia(sinAislar).UWm2K(), 1.43);
  // A construction the tables give no U, or no depth, is the user's data at fault.
  auto* sinProfundidad = muro(kSinValor, false);
  EXPECT_TRUE(fallaCon([&] { familia(sinProfundidad).UWm2K(); }, core::ErrorKind::UserData,
                       "Falta el dato «Profundidad de la parte enterrada»"));
  // The wall needs the inverse of the tables' U, so a zero must be caught before dividing. The
  // name is set next because the message quotes it.
  host.fijaValoresTablas(0.0, 100.0);
  m->set(C::nombre, "Sótano");
  EXPECT_TRUE(fallaCon([&] { familia(m).UWm2K(); }, core::ErrorKind::UserData,
                       "Las tablas de Tarvo dan una transmitancia nula a la construcción del muro «Sótano»"));
}

TEST_F(MuroTerrenoTest, TailBothWays) {
  struct Caso {
    model::Cerramiento* m;
    Value cola;
  };
  // Tail positions: 0 insulated, 1 depth, 2 defined by type, 3 insulation type, 4 thickness, 5
  // conductivity, 6 resistance. Conductivity comes before resistance here, the reverse of the
  // facade's tail. The depth is written with two decimals, "2.00", while the other numbers keep
  // their short form, "0.04".
  const Caso casos[] = {
      {muro(2.0, true, true, "Otro", 0.04, 0.035), Value::makeList({true, "2.00", true, "Otro", "0.04", "0.035", ""})},
      {muro(1.5, false), Value::makeList({false, "1.50", true, "", "", "", ""})},
      {muro(0.5, true, false, kSinValor, kSinValor, kSinValor, 1.75),
       Value::makeList({true, "0.50", false, "", "", "", "1.75"})},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(familia(c.m).getDatosConcretosParaExportarAAplicacionTarvo(), c.cola);
    const Value fila = familia(c.m).exportarAAplicacionTarvo();
    EXPECT_EQ(fila.items()[5], Value(Value::bytes(""))) << "no orientation";
    EXPECT_EQ(fila.items()[9], c.cola);
  }

  struct Lectura {
    Value cola;
    Value profundidad, espesor, conductividad, resistencia;
  };
  // The depth is read in each case, insulated or not. "0.99" is a good number, yet it is taken for
  // "Otro" and ignored for EPS, and "3.0" is ignored in both because those walls are defined by
  // type. The last row has unreadable texts in cells that must not be parsed.
  const Lectura lecturas[] = {
      {Value::makeList({true, "0.80", true, "EPS", "0.06", "0.99", "3.0"}), 0.8, 0.06, 9.0, 9.0},
      {Value::makeList({true, "0.80", true, "Otro", "0.06", "0.99", "3.0"}), 0.8, 0.06, 0.99, 9.0},
      {Value::makeList({true, "0.80", false, "", "", "", "1.75"}), 0.8, 9.0, 9.0, 1.75},
      {Value::makeList({false, "1.50", true, "", "x", "y", "z"}), 1.5, 9.0, 9.0, 9.0},
  };
  for (const Lectura& l : lecturas) {
    SCOPED_TRACE(core::toRepr(l.cola));
    auto* m = muro(4.0, false, true, kSinValor, 9.0, 9.0, 9.0);
    // The element writes its own row and just the tail is replaced, so the other cells are ones
    // the reader accepts. The depth starts at 4.0, a value no case uses, to show that it was read.
    Value fila = familia(m).exportarAAplicacionTarvo();
    fila.list()[9] = l.cola;
    familia(m).importarDeTarvo(fila);
    EXPECT_EQ(m->value(T::profundidad), l.profundidad);
    EXPECT_EQ(m->value(E::espesorAislamiento), l.espesor);
    EXPECT_EQ(m->value(E::conductividadAislamiento), l.conductividad);
    EXPECT_EQ(m->value(E::resistenciaAislamiento), l.resistencia);
    EXPECT_TRUE(m->value(C::orientacion).isBytes());
    EXPECT_EQ(m->value(C::orientacion), Value(Value::bytes("")));
  }
}

TEST_F(MuroTerrenoTest, DefaultAndKnownWallsRows) {
  auto* p = proyectoEn(3, "D3", "Y");
  auto* defecto = orm::make<model::FachadaTerrenoDefecto>({orm::arg(C::proyecto, p)});
  Value fila = familia(defecto).exportarAAplicacionTarvo();
  // The default wall writes cells 5 and 6 as empty byte texts; the known wall further down writes
  // the same two cells as ordinary texts.
  EXPECT_EQ(fila.items()[5], Value(Value::bytes("")));
  EXPECT_EQ(fila.items()[6], Value(Value::bytes("")));
  EXPECT_EQ(fila.items()[8], Value("Por defecto"));
  EXPECT_EQ(fila.items()[9], Value::makeList());
  EXPECT_EQ(fila.items()[14], Value(Value::bytes("terreno")));
  // Position 5 is not read: the wall keeps its empty orientation whatever the row holds.
  fila.list()[5] = Value::bytes("Norte");
  auto* leido = orm::make<model::FachadaTerrenoDefecto>({orm::arg(C::proyecto, p)});
  familia(leido).importarDeTarvo(fila);
  EXPECT_TRUE(leido->value(C::orientacion).isBytes());
  EXPECT_EQ(leido->value(C::orientacion), Value(Value::bytes("")));

  auto* conocido = orm::make<model::FachadaTerrenoConocida>({orm::arg(C::proyecto, p)});
  // The default wall's row is reused as a known one by changing the mode and the tail. Position 5
  // still holds "Norte" from the step above, so this reading also shows that a known wall ignores
  // it.
  fila.list()[8] = "Conocidas";
  fila.list()[9] = Value::makeList({true, "0.6", "350.0"});
  familia(conocido).importarDeTarvo(fila);
  EXPECT_EQ(conocido->value(K::uConocida), Value(0.6));
  EXPECT_EQ(conocido->value(K::masaM2Conocida), Value(350.0));
  const Value salida = familia(conocido).exportarAAplicacionTarvo();
  // The known tail is a flag, the U and the mass, with both numbers as texts. They return in the
  // same form after being stored as numbers.
  EXPECT_EQ(salida.items()[9], Value::makeList({true, "0.6", "350.0"}));
  EXPECT_EQ(salida.items()[5], Value(""));
  EXPECT_EQ(salida.items()[6], Value(""));
  // The row's cells are texts while the element keeps its own empty byte text.
  EXPECT_TRUE(salida.items()[5].isText());
  EXPECT_TRUE(salida.items()[6].isText());
  EXPECT_TRUE(conocido->value(C::orientacion).isBytes());
}

// Every wall against the ground holds an empty host byte text as orientation, from construction
// through its host row and its conversion to the known mode; its interface answers an empty text.
TEST_F(MuroTerrenoTest, TheEmptyOrientationIsAByteText) {
  auto* p = proyectoEn(3, "D3", "Y");
  for (const orm::ClassInfo* clase :
       {&orm::info<model::FachadaTerrenoDefecto>(), &orm::info<model::FachadaTerrenoEstimada>(),
        &orm::info<model::FachadaTerrenoConocida>()}) {
    SCOPED_TRACE(clase->name());
    // The object is built from its class description and filled through field handles, so one body
    // serves the three modes. Depth and known values exist just in some of them, which is why
    // `declares` is asked before setting them.
    Model* r = clase->construct({orm::arg(C::proyecto, p)});
    r->set(C::nombre, "Muro");
    r->set(C::superficie, 10.0);
    if (r->cls().declares(T::profundidad)) r->set(T::profundidad, 1.5);
    if (r->cls().declares(K::uConocida)) {
      r->set(K::uConocida, 0.8);
      r->set(K::masaM2Conocida, 200.0);
    }
    // The stored value, its text and the answer of the interface are checked separately: the first
    // line fixes that it is a byte text, the other two that it reads as empty.
    EXPECT_TRUE(r->value(C::orientacion).isBytes());
    EXPECT_EQ(core::hostText(r->value(C::orientacion)), "");
    EXPECT_EQ(familia(r).orientacionTexto(), "");
    // Through its own row: a compass point in the cell does not reach the element.
    Value fila = familia(r).exportarAAplicacionTarvo();
    fila.list()[5] = Value::bytes("Sur");
    Model* leido = clase->construct({orm::arg(C::proyecto, p)});
    familia(leido).importarDeTarvo(fila);
    EXPECT_TRUE(leido->value(C::orientacion).isBytes());
    EXPECT_EQ(core::hostText(leido->value(C::orientacion)), "");
    // The known twin keeps it.
    if (Cerramiento* gemelo = familia(leido).convertirACerramientoConocido()) {
      // A class that has no conversion answers null and is skipped by the condition, so the check
      // applies to the walls that do give a known twin.
      EXPECT_TRUE(gemelo->value(C::orientacion).isBytes());
    }
  }
}

// --- Quenta records ---

using RegistrosQuentaTest = ModelTest;

TEST_F(RegistrosQuentaTest, EachClassWritesItsConstructionRecord) {
  struct Caso {
    const char* que;
    Model* r;
    std::vector<Element::Attribute> atributos;
    std::vector<std::string> hijos;
  };
  auto* sinAislar = fachada("Una hoja", kSinValor, "Fábrica de bloques de picón", false, true, "EPS", 0.06);
  // The empty insulation type and the 0.0 thickness are not nulls. In a facade's record both must
  // still appear as elements without text.
  auto* porResistencia =
      fachada("Doble hoja con cámara", "No ventilada", kSinValor, true, false, "", 0.0, kSinValor, 2.0);
  porResistencia->set(F::posicionAislamiento, "Por el interior");
  auto* conocida = orm::make<model::FachadaExteriorConocida>();
  // Zeros are set on purpose: the record depends on whether the values are present, not on whether
  // they differ from zero.
  conocida->set(K::uConocida, 0.0);
  conocida->set(K::masaM2Conocida, 0.0);
  auto* muroConocido = orm::make<model::FachadaTerrenoConocida>();
  muroConocido->set(K::uConocida, 1.2);
  muroConocido->set(K::masaM2Conocida, 250.0);
  auto* muroSinAislar = muro(1.5, false, true, "EPS", 0.05);
  auto* muroAislado = muro(2.0, true, true, "XPS", 0.0, kSinValor, kSinValor);
  // The record's id joins the class name and the object's number. It has to be worked out from
  // each object, since the number is not fixed by the test.
  const auto id = [](Model* r) { return r->cls().name() + "_" + std::to_string(r->id()); };
  // A child without "=" is an element with no text; a false insulation flag is written that way
  // too. The known modes of both families share the calculationType "CerramientoConocido", so the
  // id is what tells them apart. The two estimated families also differ in how they treat zero: a
  // facade leaves a 0.0 thickness empty and an insulated wall writes "0.0".
  const Caso casos[] = {
      {"facade without insulation still writes a type and thickness",
       sinAislar,
       {{"id", id(sinAislar)}, {"calculationType", "FachadaExteriorEstimada"}},
       {"ConstructionType=Una hoja", "WallComposition=Fábrica de bloques de picón", "AirCavityType",
        "InsulationIsPresent", "InsulationPosition", "InsulationType=EPS", "Thickness[Meters]=0.06",
        "R-value[SquareMeterKPerW]"}},
      {"facade by resistance; a zero thickness is empty",
       porResistencia,
       {{"id", id(porResistencia)}, {"calculationType", "FachadaExteriorEstimada"}},
       {"ConstructionType=Doble hoja con cámara", "WallComposition", "AirCavityType=No ventilada",
        "InsulationIsPresent=True", "InsulationPosition=Por el interior", "InsulationType", "Thickness[Meters]",
        "R-value[SquareMeterKPerW]=2.0"}},
      {"known facade: zero counts as a value",
       conocida,
       {{"id", id(conocida)}, {"calculationType", "CerramientoConocido"}},
       {"Mass[KgPerSquareMeter]=0.0"}},
      {"known wall",
       muroConocido,
       {{"id", id(muroConocido)}, {"calculationType", "CerramientoConocido"}},
       {"Mass[KgPerSquareMeter]=250.0"}},
      {"wall without insulation writes none of it",
       muroSinAislar,
       {{"id", id(muroSinAislar)}, {"calculationType", "FachadaEnterradaEstimada"}},
       {"BurialDepth=1.5", "InsulationIsPresent", "InsulationPosition", "InsulationType", "Thickness[Meters]",
        "R-value[SquareMeterKPerW]"}},
      {"insulated wall writes a zero thickness",
       muroAislado,
       {{"id", id(muroAislado)}, {"calculationType", "FachadaEnterradaEstimada"}},
       {"BurialDepth=2.0", "InsulationIsPresent=True", "InsulationPosition", "InsulationType=XPS",
        "Thickness[Meters]=0.0", "R-value[SquareMeterKPerW]"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Element padre("Quentaxml");
    familia(c.r).exportarAXML(padre);
    // The test stops here if nothing was written, because the following lines read child 0.
    ASSERT_EQ(padre.childCount(), 1u);
    EXPECT_EQ(padre.child(0).tag(), "Construction");
    EXPECT_EQ(padre.child(0).attributes(), c.atributos);
    // The children are compared as a list, so their order in the record counts as well as their
    // text.
    EXPECT_EQ(hijos(padre.child(0)), c.hijos);
  }
  // No record: a default element, a known one without both values.
  auto* sinMasa = orm::make<model::FachadaExteriorConocida>();
  // A U without a mass is not enough for a record, whereas the known facade above gets one with
  // both at 0.0.
  sinMasa->set(K::uConocida, 1.2);
  for (Model* r : std::initializer_list<Model*>{orm::make<model::FachadaExteriorDefecto>(),
                                                orm::make<model::FachadaTerrenoDefecto>(), sinMasa}) {
    Element padre("Quentaxml");
    familia(r).exportarAXML(padre);
    EXPECT_EQ(padre.childCount(), 0u) << r->cls().name();
  }
}

// --- the default facade and the conversions ---

using FachadaDefectoTest = ModelTest;

TEST_F(FachadaDefectoTest, RowWithItsOrientationAndSurfaceType) {
  auto* p = proyectoEn(3, "D3", "Y");
  auto* f = orm::make<model::FachadaExteriorDefecto>({orm::arg(C::proyecto, p)});
  // The orientation leaves as byte text in cell 5 and returns as "SO" in a second element, unlike
  // the walls against the ground, which ignore that cell.
  f->set(C::orientacion, "SO");
  const Value fila = familia(f).exportarAAplicacionTarvo();
  EXPECT_EQ(fila.items()[5], Value(Value::bytes("SO")));
  EXPECT_EQ(fila.items()[6], Value(""));
  EXPECT_EQ(fila.items()[8], Value("Por defecto"));
  EXPECT_EQ(fila.items()[9], Value::makeList());
  EXPECT_EQ(fila.items()[14], Value(Value::bytes("aire")));
  EXPECT_EQ(f->tipoSuperficie(), "ExteriorWall");
  auto* g = orm::make<model::FachadaExteriorDefecto>({orm::arg(C::proyecto, p)});
  familia(g).importarDeTarvo(fila);
  EXPECT_EQ(g->value(C::orientacion), Value("SO"));
}

TEST_F(FachadaDefectoTest, EstimatedElementsBecomeKnownWithTheirFrozenValues) {
  auto* p = orm::make<model::Proyecto>();
  struct Caso {
    Model* viejo;
    const orm::ClassInfo& clase;
    Value U, masa;
  };
  auto* f = fachada("Una hoja", kSinValor, "Muro de piedra", false);
  f->set(C::orientacion, "NE");
  auto* m = muro(1.0, false);
  // Conversion stores the U with 2 decimals: the stone facade gives 1 / 0.37 = 2.7027 and is
  // frozen at 2.7. The wall's 1.43 was already rounded when read. The masses, 1000 and 690, pass
  // unchanged.
  const Caso casos[] = {
      {f, orm::info<model::FachadaExteriorConocida>(), 2.7, 1000.0},
      {m, orm::info<model::FachadaTerrenoConocida>(), 1.43, 690.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase.name());
    c.viejo->set(C::proyecto, p);
    c.viejo->set(C::nombre, "E");
    // The thermal bridge is attached to the old element before the conversion, to see that it ends
    // up on the new one and is not lost.
    auto* puente = orm::make<model::PuenteTermico>();
    puente->set(model::PuenteTermico::cerramiento, c.viejo);
    // The orientation is copied first because the old element does not outlast the conversion, so
    // it must not be read afterwards.
    const Value orientacion = c.viejo->value(C::orientacion);
    Cerramiento* nuevo = familia(c.viejo).convertirACerramientoConocido();
    ASSERT_NE(nuevo, nullptr);
    Model& r = *nuevo;
    EXPECT_EQ(&r.cls(), &c.clase);
    EXPECT_EQ(r.value(K::uConocida), c.U);
    EXPECT_EQ(r.value(K::masaM2Conocida), c.masa);
    EXPECT_EQ(r.value(C::orientacion), orientacion);
    EXPECT_EQ(r.related(C::puentesTermicos).size(), 1u);
    // The new element stands last in the project's list.
    EXPECT_EQ(p->related(model::Proyecto::cerramientos).back(), nuevo);
  }
  // Two elements were created and two came from the conversions, yet two remain: each conversion
  // removed the element it replaced.
  EXPECT_EQ(orm::objects<model::Cerramiento>().all()->size(), 2u);
}

TEST_F(FachadaDefectoTest, AFailedConversionLeavesTheModelAsItWas) {
  HostFalso& host = instalarHostFalso();
  auto* p = orm::make<model::Proyecto>();
  // The facade must be a ventilated one, because that type is what leads the U to the routine made
  // to fail below.
  auto* f = fachada("Fachada ventilada", kSinValor, kSinValor, false);
  f->set(C::proyecto, p);
  host.failOn("fachadaVentilada", "apéndice roto");
  EXPECT_TRUE(
      fallaCon([&] { familia(f).convertirACerramientoConocido(); }, core::ErrorKind::Internal, "apéndice roto"));
  // One element means that no half-built known twin stays registered. The project must also still
  // list one, and the old facade must still be readable with its own type.
  EXPECT_EQ(orm::objects<model::Cerramiento>().all()->size(), 1u);
  EXPECT_EQ(p->related(model::Proyecto::cerramientos).size(), 1u);
  EXPECT_EQ(f->value(F::tipoFachada), Value("Fachada ventilada"));
}

}  // namespace
}  // namespace modeltest
