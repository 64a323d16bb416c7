// A project's CTE 2020 verification against hand calculations: the reset, HE0 limits and verdicts,
// K with its limit and justification, the HE1 sub-checks by kind of verification, HS1 and the
// driver that runs once until the reset.
#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>

#include "core/errors.hpp"
#include "error_esperado.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/proyecto/cte2020.hpp"
#include "model/proyecto/iso52016.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using namespace model;
using P = Proyecto;
using ::testing::DoubleNear;

// The hourly ISO 52016 calculation as the HE0 check sees it: given figures, and the runs counted.
struct CalculoFalso : CalculoIso52016 {
  // Throws an internal error rather than returning a dummy, so a check that strays into the
  // monthly calculation stops its test at once.
  Value mensual(Proyecto&, const Value&) override { throw core::InternalError("no monthly run in the CTE 2020 checks"); }
  // Builds a new result object on each call from the figures held at that moment. A result the
  // project has kept therefore does not change when a test edits the fields below, which is how
  // the tests tell a kept result from a second run.
  Value horario(Proyecto&, const Value&, std::optional<double>, const Value& barraProgreso) override {
    ++corridas;
    ultimaBarra = barraProgreso;
    auto r = std::make_shared<core::HostObject>("DatosEdificioResultadosISO52016");
    r->set("enPrimNoRen", enPrimNoRen);
    r->set("enPrim", enPrim);
    return Value(core::ObjectPtr(r));
  }
  // Counts calls to the hourly run. It belongs to the fixture, so it starts at 0 in each test, but
  // tests that loop over rows inside one body must set it back themselves.
  int corridas = 0;
  Value ultimaBarra;
  // The defaults of 30 and 60 sit just under the limits of 32 and 64 for a new dwelling in zone C,
  // so HE0 passes unless a test changes them.
  double enPrimNoRen = 30.0;
  double enPrim = 60.0;
};

// Expects the call to fail with a user-data error carrying this message. The kind matters as much
// as the text: the internal error thrown by the fake's monthly run is of another kind.
template <class F>
::testing::AssertionResult errorUsuario(F&& llamada, std::string_view mensaje) {
  return fallaCon(std::forward<F>(llamada), core::ErrorKind::UserData, mensaje);
}

// Common ground of the suites below: it swaps the calculator behind the hourly run for the
// counting fake and offers builders for projects, elements, openings and bridges with round
// figures that can be checked by hand.
class CTE2020Test : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // The setter returns the calculator in place before, which is kept so that TearDown can put it
    // back.
    anterior_ = setCalculoIso52016(&calculo);
  }
  void TearDown() override {
    // Restored before the base class tears down. The fake is a member of this fixture, so leaving
    // it installed would leave a pointer to a destroyed object for the next test.
    setCalculoIso52016(anterior_);
    ModelTest::TearDown();
  }

  // A project of the program, HE1 zone and province given; 100 m² of floor, 3 m high. The host
  // has rated it: its rating object holds the global data the hourly run is given.
  static Proyecto* proyecto(const char* programa = "Residencial", const char* he1 = "C3",
                            const char* provincia = "Madrid") {
    // No kind of verification is set here. Tests that leave it so still get the new-building
    // limits, for instance 32 and 64 for HE0 in zone C.
    Proyecto* p = orm::make<Proyecto>();
    p->set(P::programa, programa);
    p->set(P::HE1, he1);
    p->set(P::provincia, provincia);
    p->set(P::superficie, 100.0);
    p->set(P::alturaMediaLibre, 3.0);
    // This profile matters for the tertiary programs: it gives the internal load of 14.5 W/m² used
    // in the HE0 limits. The residential limits in these tests do not vary with it.
    p->set(P::perfilDeUso, "Intensidad Alta - 24h");
    // The rating made here has global data but no results. The hourly run accepts it, while the K
    // check, which reads the demands, fails until calificado() is called.
    auto edificio = std::make_shared<core::HostObject>("datosEdificio");
    edificio->set("datosGlobales", Value(core::ObjectPtr(std::make_shared<core::HostObject>("datosGlobales"))));
    p->tarvo().set(Tarvo::datosEdificio, Value(core::ObjectPtr(edificio)));
    return p;
  }
  // The host's rating of the project with these gross heating and cooling demands (kWh/m²·year).
  static void calificado(Proyecto* p, double ddaBrutaCal, double ddaBrutaRef) {
    // Replaces the whole rating object instead of adding to it, so afterwards the project has
    // demands but no datosGlobales. The hourly run still works because the fake ignores its
    // arguments.
    auto resultados = std::make_shared<core::HostObject>("datosResultados");
    resultados->set("ddaBrutaCal", ddaBrutaCal);
    resultados->set("ddaBrutaRef", ddaBrutaRef);
    auto edificio = std::make_shared<core::HostObject>("datosEdificio");
    edificio->set("datosResultados", Value(core::ObjectPtr(resultados)));
    p->tarvo().set(Tarvo::datosEdificio, Value(core::ObjectPtr(edificio)));
  }
  // An element of the known mode of class T.
  template <class T>
  static Model* elemento(Proyecto* p, const char* nombre, double superficie, double U) {
    Model* e = orm::make<T>({orm::arg(Cerramiento::proyecto, p), orm::arg(Cerramiento::nombre, nombre),
                             orm::arg(Cerramiento::superficie, superficie)});
    // The U value is set after construction, since the known mode takes it as data instead of
    // deriving it from layers. It is the figure that K, the justification and the U limit check
    // work with.
    e->set(Cerramiento::uConocida, U);
    return e;
  }
  static Model* fachada(Proyecto* p, const char* nombre, double superficie, double U) {
    Model* e = elemento<FachadaExteriorConocida>(p, nombre, superficie, U);
    e->set(Cerramiento::orientacion, "Sur");
    return e;
  }
  static Hueco* hueco(Proyecto* p, Model* en, const char* nombre, double superficie, double U) {
    // The frame share is 0, so the opening's U is simply that of its glass: a window of 20 m² with
    // U 2.5 adds exactly 50 to the ΣUA of K. The area also comes off the opaque part of the
    // element it sits in.
    auto* h = orm::make<HuecoConocido>({orm::arg(Hueco::proyecto, p), orm::arg(Hueco::cerramiento, en),
                                        orm::arg(Hueco::nombre, nombre), orm::arg(Hueco::superficie, superficie),
                                        orm::arg(Hueco::porcMarco, 0.0)});
    h->set(Hueco::UvidrioConocido, U);
    h->set(Hueco::GvidrioConocido, 0.5);
    return h;
  }
  static PuenteTermico* puente(Proyecto* p, Model* en, const char* nombre, double psi, double longitud) {
    // The bridge is tied to its element, and that link decides whether it counts: a bridge on a
    // partition is left out of K even though it belongs to the same project.
    auto* pt = orm::make<PuenteTermico>({orm::arg(PuenteTermico::cerramiento, en)});
    pt->set(PuenteTermico::proyecto, p);
    pt->set(PuenteTermico::nombre, nombre);
    pt->set(PuenteTermico::transmitanciaTermicaLineal, psi);
    pt->set(PuenteTermico::longitud, longitud);
    return pt;
  }

  // Held by value, so the installed pointer is valid for as long as the test body runs.
  CalculoFalso calculo;

 private:
  CalculoIso52016* anterior_ = nullptr;
};

// --- the shared result type and its combination ---

TEST_F(CTE2020Test, CombinationCountsOnlyTrueAndFalse) {
  // The missing-data text is a third state of a verdict beside true and false. The combination
  // must pass over it, and must not take a non-empty text as true.
  const Value fd = std::string(kFaltanDatos);
  struct Row {
    const char* caso;
    Value a, b, c;
    Value esperado;
  } rows[] = {
      {"nothing computed", Value(), Value(), Value(), Value()},
      {"missing data counts neither way", fd, Value(), fd, Value()},
      {"one true among no values", Value(), true, fd, true},
      {"any false fails", true, false, Value(), false},
      {"false beats missing data", fd, false, true, false},
      {"numbers compare by equality", 1, 1.0, Value(), true},
      {"zero is false", 0, true, Value(), false},
      {"another text is no value", "Si", Value(), Value(), Value()},
  };
  // The rule the rows pin down: one false gives false, otherwise one true gives true, otherwise
  // there is no value. With (missing, false, true) the answer is false, and with (none, true,
  // missing) it is true.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caso);
    EXPECT_EQ(comprobacionArgumentosBoolean({{"a", r.a}, {"b", r.b}, {"c", r.c}}), r.esperado);
  }
  // With nothing to combine there is no value, not true. Callers rely on this to tell "not
  // checked" from "complies".
  EXPECT_EQ(comprobacionArgumentosBoolean({}), Value());
  // The conversion between the enumeration and the stored text must work in both directions, as
  // the stored field holds the text.
  EXPECT_EQ(cumplimientoDe(fd), Cumplimiento::FaltanDatos);
  EXPECT_EQ(valorCumplimiento(Cumplimiento::FaltanDatos), fd);
}

TEST_F(CTE2020Test, LimitLookUpByWinterLetterNamesTheField) {
  // One limit per winter letter, in the order alpha, A, B, C, D, E. The distinct values 1 to 6
  // make a shifted column show up at once.
  const FilaPorInvierno fila{1, 2, 3, 4, 5, 6};
  Proyecto* p = proyecto();
  // The digits vary on purpose in the data: they are the summer part of the zone and must not
  // influence the choice. "C1" gives 4, the value for letter C.
  for (auto [zona, valor] : {std::pair{"alpha3", 1.0}, {"A4", 2.0}, {"B3", 3.0}, {"C1", 4.0}, {"D3", 5.0}, {"E1", 6.0}}) {
    p->set(P::HE1, zona);
    EXPECT_EQ(valorPorInvierno(*p, fila), valor) << zona;
  }
  // An empty zone and an unknown letter are separate errors, and the second quotes the value
  // found. Both name the field as the user sees it.
  p->set(P::HE1, Value());
  EXPECT_TRUE(errorUsuario([&] { valorPorInvierno(*p, fila); }, "Falta el dato «Zona HE1»"));
  p->set(P::HE1, "X9");
  EXPECT_TRUE(errorUsuario([&] { valorPorInvierno(*p, fila); },
                                   "El dato «Zona HE1» no tiene zona climática de invierno: 'X9'"));
}

// --- 14.101 ---

TEST_F(CTE2020Test, ResetClearsVerdictsZeroesFiguresDropsHourlyResultAndKeepsInputs) {
  // The test dirties one field of each sort before the reset: inputs, verdicts, figures and the
  // kept hourly result. Each sort is treated differently.
  Proyecto* p = proyecto();
  // A new project holds no value in every result, figures included.
  EXPECT_TRUE(p->value(P::CTE2020_HE1_K).isNull());
  EXPECT_TRUE(p->value(P::CTE2020_cumple).isNull());
  p->set(P::CTE2020_tipoComprobacion, "cambioUso");
  p->set(P::CTE2020_seHanReformadoLasInstalacionesTermicas, true);
  p->set(P::CTE2020_cumple, false);
  p->set(P::CTE2020_cumpleHE1_KLimite, true);
  p->set(P::CTE2020_HE1_K, 0.7);
  p->set(P::CTE2020_HE0_enPrimTotalLimite, 90.0);
  p->set(P::CTE2020_cumpleHS1_condensacionesIntersticiales, std::string(kFaltanDatos));
  // Run here so that the project really holds an hourly result. Otherwise the check that the reset
  // drops it would pass for nothing.
  p->calculoISO52016Horario();

  p->inicializacionVariables_CTE2020();
  // Verdicts go back to no value rather than false, because a stored false counts as a failed
  // check and would also stop the driver from running again.
  EXPECT_TRUE(p->value(P::CTE2020_cumple).isNull());
  EXPECT_TRUE(p->value(P::CTE2020_cumpleHE1_KLimite).isNull());
  EXPECT_EQ(p->value(P::CTE2020_HE1_K), Value(0.0));
  // The zero must be a real number and not an integer, so the type is checked beside the value.
  EXPECT_TRUE(p->value(P::CTE2020_HE1_K).isReal());
  EXPECT_EQ(p->value(P::CTE2020_HE0_enPrimTotalLimite), Value(0.0));
  // This figure was not set above, so it goes from no value to 0.0: the reset writes zeros instead
  // of merely clearing what had been filled in.
  EXPECT_EQ(p->value(P::CTE2020_HE1_relacionCambioAireLimite), Value(0.0));
  // A stale HS1 verdict or hourly result never feeds a later verification.
  EXPECT_TRUE(p->value(P::CTE2020_cumpleHS1_condensacionesIntersticiales).isNull());
  EXPECT_TRUE(p->value(P::resultadoIso52016Horario).isNull());
  // The kind of verification and the renewed-installations flag are the user's data. Losing them
  // would make the next run check the project as something else.
  EXPECT_EQ(p->value(P::CTE2020_tipoComprobacion), Value("cambioUso"));
  EXPECT_EQ(p->value(P::CTE2020_seHanReformadoLasInstalacionesTermicas), Value(true));
}

TEST_F(CTE2020Test, TheHourlyResultIsKeptPerProjectUntilTheReset) {
  Proyecto* p = proyecto();
  // Removes the rating that proyecto() adds, to reach the state of a project not yet rated.
  p->tarvo().set(Tarvo::datosEdificio, Value());
  EXPECT_TRUE(errorUsuario([&] { p->calculoISO52016Horario(); }, "El proyecto aún no se ha calificado"));
  // The failed call must leave nothing stored, or later calls would take that as a finished
  // result. The calculator is not reached at all.
  EXPECT_TRUE(p->value(P::resultadoIso52016Horario).isNull());
  EXPECT_EQ(calculo.corridas, 0);
  calificado(p, 20.0, 5.0);
  calculo.enPrimNoRen = 41.5;
  calculo.enPrim = 80.25;
  const Value r = p->calculoISO52016Horario();
  EXPECT_EQ(r.object().get("enPrimNoRen"), Value(41.5));
  EXPECT_EQ(r.object().get("enPrim"), Value(80.25));
  // Kept: a run that would give other figures does not happen until the reset.
  calculo.enPrim = 1.0;
  // The fake would now answer 1.0, so equality with the first result proves that the kept object
  // was returned, as does the counter staying at 1.
  EXPECT_EQ(p->calculoISO52016Horario(), r);
  EXPECT_EQ(calculo.corridas, 1);
  // Another project runs on its own.
  Proyecto* otro = proyecto();
  // The result is stored on the project and not shared, so this second project gets the new 1.0
  // while the first still holds 80.25.
  EXPECT_EQ(otro->calculoISO52016Horario().object().get("enPrim"), Value(1.0));
  p->inicializacionVariables_CTE2020();
  EXPECT_EQ(p->calculoISO52016Horario().object().get("enPrim"), Value(1.0));
  // Three runs in all: the first for p, one for the other project, and one more for p after its
  // reset.
  EXPECT_EQ(calculo.corridas, 3);
}

// --- 14.102 ---

TEST_F(CTE2020Test, HE0LimitsByProgramZoneKindAndPlace) {
  // Expected limits are written as the sums that produce them. Outside the peninsula dwellings
  // take ×1.25 on the non-renewable limit and ×1.15 on the total, so Las Palmas gives 40 and 73.6;
  // tertiary buildings take ×1.4 on both.
  struct Row {
    const char* programa;
    const char* he1;
    const char* provincia;
    const char* tipo;
    double noRenovable, total;
  } rows[] = {
      {"Residencial", "C3", "Las Palmas", "edificioNuevo", 32 * 1.25, 64 * 1.15},
      {"Residencial", "D3", "Madrid", "ampliacionMas10", 38, 76},
      {"Residencial", "alpha3", "Madrid", "cambioUso", 40, 55},
      {"Residencial", "E1", "Melilla", "reformaMas25Envolvente", 80 * 1.25, 115 * 1.15},
      // Intensidad Alta - 24h without lighting: an internal load of 14.5 W/m².
      {"Pequeño Terciario", "D3", "Madrid", "edificioNuevo", 20 + 8 * 14.5, 130 + 9 * 14.5},
      {"Gran Terciario", "D3", "Ceuta", "ampliacionMenos10", (20 + 8 * 14.5) * 1.4, (130 + 9 * 14.5) * 1.4},
      {"Gran Terciario", "A3", "Madrid", "reformaMenos25Envolvente", 55 + 8 * 14.5, 155 + 9 * 14.5},
  };
  // Worked tertiary case: in zone D with a load of 14.5 the non-renewable limit is 20 + 8 × 14.5 =
  // 136 and the total is 130 + 9 × 14.5 = 260.5. In Ceuta these become 190.4 and 364.7.
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.programa) + " " + r.he1 + " " + r.provincia + " " + r.tipo);
    Proyecto* p = proyecto(r.programa, r.he1, r.provincia);
    p->set(P::CTE2020_tipoComprobacion, r.tipo);
    EXPECT_THAT(p->getCTE2020_HE0_enPrimNoRenLimite(), DoubleNear(r.noRenovable, 1e-9));
    EXPECT_THAT(p->getCTE2020_HE0_enPrimTotalLimite(), DoubleNear(r.total, 1e-9));
  }
  // A dwelling whose kind of verification has no limit says so, naming the field.
  Proyecto* p = proyecto();
  // The same kind does have a limit for a tertiary building, as the Ceuta row shows, so the error
  // depends on the program and the kind together.
  p->set(P::CTE2020_tipoComprobacion, "ampliacionMenos10");
  EXPECT_TRUE(errorUsuario([&] { p->getCTE2020_HE0_enPrimNoRenLimite(); },
                                   "No hay límite de HE0 de un edificio residencial para el dato «Definición del "
                                   "tipo de verificación del CTE 20202» «ampliacionMenos10»"));
}

TEST_F(CTE2020Test, HE0AppliesByKindAreaAndRenewedInstallations) {
  // New buildings are checked whatever their area. Extensions over 10 % and changes of use need
  // more than 50 m², and large renovations need the installations flag to be true; no value there
  // counts as not renewed. The two smaller kinds are left out even with the flag on.
  struct Row {
    const char* tipo;
    double superficie;
    Value reformadas;
    bool aplica;
  } rows[] = {
      {"edificioNuevo", 10.0, Value(), true},
      {"ampliacionMas10", 50.0, Value(), false},  // the area test is strict
      {"ampliacionMas10", 50.01, Value(), true},
      {"cambioUso", 50.0, Value(), false},
      {"cambioUso", 50.01, Value(), true},
      {"reformaMas25Envolvente", 500.0, false, false},
      {"reformaMas25Envolvente", 500.0, Value(), false},
      {"reformaMas25Envolvente", 500.0, true, true},
      {"ampliacionMenos10", 500.0, true, false},
      {"reformaMenos25Envolvente", 500.0, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.tipo) + " " + std::to_string(r.superficie));
    Proyecto* p = proyecto();
    p->set(P::CTE2020_tipoComprobacion, r.tipo);
    p->set(P::superficie, r.superficie);
    p->set(P::CTE2020_seHanReformadoLasInstalacionesTermicas, r.reformadas);
    // The reset comes after the inputs, which it keeps, and before the check, so that the figures
    // start at 0.0 and an untouched field can be recognised.
    p->inicializacionVariables_CTE2020();
    p->calculoCumple_CTE2020_HE0();
    // A verdict with no value is the sign that HE0 did not apply. In the rows where it applies,
    // the fake's default figures give a true or false.
    EXPECT_EQ(!p->value(P::CTE2020_cumpleHE0).isNull(), r.aplica);
    // When HE0 does not apply, its fields keep the reset's values.
    if (!r.aplica) { EXPECT_EQ(p->value(P::CTE2020_HE0_enPrimNoRen), Value(0.0)); }
  }
}

TEST_F(CTE2020Test, HE0StoresFiguresLimitsAndVerdictsFromOneHourlyRun) {
  // Residential new building in C, peninsular: limits 32 and 64.
  struct Row {
    // The second and third rows fail one limit each while meeting the other, which shows that the
    // two partial verdicts are independent and that HE0 needs both.
    double enPrimNoRen, enPrim;
    Value noRen, total, he0;
  } rows[] = {
      {32.0, 64.0, true, true, true},  // equal to the limit complies
      {32.01, 10.0, false, true, false},
      {1.0, 64.5, true, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.enPrimNoRen);
    // The fake is shared by the rows, so its counter is cleared here to allow the check for
    // exactly one run per project.
    calculo.corridas = 0;
    calculo.enPrimNoRen = r.enPrimNoRen;
    calculo.enPrim = r.enPrim;
    Proyecto* p = proyecto();
    p->calculoCumple_CTE2020_HE0(Value("barra"));
    // Both figures come out of a single run. The non-renewable and total values must not each
    // launch their own hourly calculation, which the kept result prevents.
    EXPECT_EQ(calculo.corridas, 1);
    EXPECT_EQ(calculo.ultimaBarra, Value("barra"));
    EXPECT_EQ(p->value(P::CTE2020_HE0_enPrimNoRen), Value(r.enPrimNoRen));
    EXPECT_EQ(p->value(P::CTE2020_HE0_enPrimNoRenLimite), Value(32.0));
    EXPECT_EQ(p->value(P::CTE2020_HE0_enPrimTotal), Value(r.enPrim));
    EXPECT_EQ(p->value(P::CTE2020_HE0_enPrimTotalLimite), Value(64.0));
    EXPECT_EQ(p->value(P::CTE2020_cumpleHE0_enPrimNoRen), r.noRen);
    EXPECT_EQ(p->value(P::CTE2020_cumpleHE0_enPrimTotal), r.total);
    EXPECT_EQ(p->value(P::CTE2020_cumpleHE0), r.he0);
  }
}

TEST_F(CTE2020Test, HE0WithoutWinterLetterKeepsTheFigureAndNamesTheField) {
  Proyecto* p = proyecto();
  p->set(P::HE1, Value());
  EXPECT_TRUE(errorUsuario([&] { p->calculoCumple_CTE2020_HE0(); }, "Falta el dato «Zona HE1»"));
  // The figure is stored before its limit is looked up, so the fake's 30.0 survives the error. The
  // verdict stays without a value, which marks the check as unfinished.
  EXPECT_EQ(p->value(P::CTE2020_HE0_enPrimNoRen), Value(30.0));
  EXPECT_TRUE(p->value(P::CTE2020_cumpleHE0).isNull());
}

// --- 14.103 ---

// The facade of 100 m² (U 0.50) with a bridge of ψ 0.30 over 10 m and a window of 20 m² (U 2.50).
class KTest : public CTE2020Test {
 protected:
  // Hand calculation used by the suite: the window takes 20 of the 100 m², so ΣUA = 0.5 × 80 + 0.3
  // × 10 + 2.5 × 20 = 93 and ΣA = 80 + 20 = 100, giving K = 0.93.
  void SetUp() override {
    CTE2020Test::SetUp();
    p = proyecto();
    // The area given is gross, openings included. The net 80 m² appears once the window is
    // attached to this facade.
    muro = fachada(p, "Fachada sur", 100.0, 0.5);
    puente(p, muro, "Frente forjado", 0.3, 10.0);
    hueco(p, muro, "Ventana", 20.0, 2.5);
  }
  Proyecto* p = nullptr;
  Model* muro = nullptr;
};

TEST_F(KTest, KIsTheSumOfUAOverTheGrossArea) {
  EXPECT_THAT(p->getCTE2020_HE1_K(), DoubleNear(0.93, 1e-12));
  // Partitions and party walls count with neither their area nor their bridges; a ground element
  // counts.
  Model* particion = elemento<ParticionInteriorVerticalConocida>(p, "Tabique", 50.0, 1.0);
  // If the partition counted, it would add 50 to ΣUA and its bridge another 100, so K would move
  // far from 0.93. The unchanged value shows that both are left out.
  puente(p, particion, "Encuentro", 1.0, 100.0);
  EXPECT_THAT(p->getCTE2020_HE1_K(), DoubleNear(0.93, 1e-12));
  // The ground floor adds 0.4 × 50 = 20 to ΣUA and 50 m² to ΣA, so K falls to 113 / 150, about
  // 0.753.
  elemento<SueloTerrenoConocido>(p, "Solera", 50.0, 0.4);
  EXPECT_THAT(p->getCTE2020_HE1_K(), DoubleNear((93.0 + 20.0) / 150.0, 1e-12));
}

TEST_F(KTest, JustificationWritesEveryLineAndSum) {
  // The justification is text with markup tags, and these two pieces recur in it: the summation
  // sign and the raised 2 of m².
  const std::string S = "<greek>S</greek>";
  const std::string sup2 = "<super rise=3 size=6>2</super>";
  const std::string esperado =
      S + "UA =" + S + "UA<sub size=6 rise=3>op</sub> + " + S + "<greek>Y</greek>L<sub size=6 rise=3>pt</sub> + " + S +
      "UA<sub size=6 rise=3>h</sub><br/>\n        " + S + "A =" + S + "A<sub size=6 rise=3>op</sub> + " + S +
      "A<sub size=6 rise=3>H</sub><br/>        \n        <br/><u>Listado elementos opacos de la envolvente en "
      "contacto con el aire exterior o con el terreno:</u> <br/>\n"
      "<b>Fachada sur                   </b> 0.50 W/m" + sup2 + "K x 80.0 m" + sup2 + "<br/>\n" +
      S + "UA<sub size=6 rise=3>op</sub>=0.50 · 80.0 = 40.0 <br/>" +
      S + "A<sub size=6 rise=3>op</sub>=80.0 = 80.0 <br/>" +
      "<br/><u>Listado puentes térmicos:</u> <br/>\n<b>Frente forjado</b> 0.30 W/mK x 10.0 m<br/>" +
      "<greek>SY</greek>L<sub size=6 rise=3>pt</sub>=0.30 · 10.0 = 3.0 <br/>" +
      "<br/><u>Listado huecos:</u> <br/>\n<b>Ventana</b> 2.50 W/m" + sup2 + "K x 20.0 m" + sup2 + "<br/>" +
      S + "UA<sub size=6 rise=3>h</sub>=2.50 · 20.0 = 50.0 <br/>" +
      S + "A<sub size=6 rise=3>h</sub>=20.0 = 20.0 <br/>" +
      "<br/><br/>" + S + "UA =" + S + "UA<sub size=6 rise=3>op</sub> + " + S +
      "<greek>Y</greek>L<sub size=6 rise=3>pt</sub> + " + S + "UA<sub size=6 rise=3>h</sub> = \n" +
      "         40.0 + 3.0 + 50.0 = 93.0<br/>" +
      S + "A =" + S + "A<sub size=6 rise=3>op</sub> + " + S + "A<sub size=6 rise=3>H</sub> = 80.0 + 20.0 = 100.0<br/>" +
      "<br/>K = <b>" + S + "UA / " + S + "A  = 0.93</b>";
  // Compared whole, so line breaks, runs of blanks and the padding of the opaque element's name
  // are part of the contract. Any change to the layout of the text has to be made here as well.
  EXPECT_EQ(p->getCTE2020_HE1_K_justificacion(), esperado);
}

TEST_F(KTest, JustificationSeparatesTermsCutsLongNamesAndEscapesMarkup) {
  // A second facade of 50 m² with a door of 2 m² leaves 48 m² opaque. The sums become 40 + 19.2 =
  // 59.2 for opaque elements, 80 + 48 = 128 for their area and 50 + 6 = 56 for openings.
  Model* otro = fachada(p, "Muro <norte> & patio de luces muy largo", 50.0, 0.4);
  hueco(p, otro, "Puerta <1>", 2.0, 3.0);
  const std::string t = p->getCTE2020_HE1_K_justificacion();
  // The opaque name is cut to 30 characters before it is escaped; the others are whole.
  EXPECT_THAT(t, ::testing::HasSubstr("<b>Muro &lt;norte&gt; &amp; patio de luces </b> 0.40"));
  // Names are escaped because they go into markup, where a raw < would open a tag. Escaping after
  // the cut keeps the 30 characters those of the real name and cannot split an entity such as &lt;
  // in two.
  EXPECT_THAT(t, ::testing::HasSubstr("<b>Puerta &lt;1&gt;</b> 3.00"));
  EXPECT_THAT(t, ::testing::HasSubstr("=0.50 · 80.0 +0.40 · 48.0 = 59.2 <br/>"));
  EXPECT_THAT(t, ::testing::HasSubstr("=80.0 +48.0 = 128.0 <br/>"));
  EXPECT_THAT(t, ::testing::HasSubstr("=2.50 · 20.0 +3.00 · 2.0 = 56.0 <br/>"));
}

TEST_F(KTest, JustificationWithoutBridgesOrOpenings) {
  // A separate project, because the one in the fixture already has a bridge and a window.
  Proyecto* q = proyecto();
  Model* m = fachada(q, "F", 10.0, 1.0);
  // A bridge on a partition is no bridge of K.
  Model* particion = elemento<ParticionInteriorVerticalConocida>(q, "T", 5.0, 1.0);
  // This bridge would add 1.0 to ΣUA. It must be missing from the list as well as from the sum, so
  // the text says that there are no bridges.
  puente(q, particion, "Encuentro", 1.0, 1.0);
  (void)m;
  const std::string t = q->getCTE2020_HE1_K_justificacion();
  EXPECT_THAT(t, ::testing::HasSubstr("<br/><u>Listado puentes térmicos:</u> <br/>No hay puentes térmicos.<br/>"
                                      "<br/><u>Listado huecos:</u> <br/>"));
  // The empty opening list prints no sentence of its own: the terms are simply blank between the
  // two equals signs and the sums are 0.0.
  EXPECT_THAT(t, ::testing::HasSubstr("<greek>S</greek>UA<sub size=6 rise=3>h</sub>= = 0.0 <br/>"
                                      "<greek>S</greek>A<sub size=6 rise=3>h</sub>= = 0.0 <br/>"));
  // The closing line still adds the three parts, with 0.0 for those that are empty: 1.0 × 10 =
  // 10.0.
  EXPECT_THAT(t, ::testing::HasSubstr("10.0 + 0.0 + 0.0 = 10.0<br/>"));
}

TEST_F(KTest, NoCountedAreaIsAUserDataErrorNotADivisionByZero) {
  // Having no counted element and having elements whose areas add up to 0 are two situations with
  // two messages, since the user has to correct different data in each.
  Proyecto* vacio = proyecto();
  const char* sinCerramientos =
      "No se puede calcular el dato «Coeficiente global de transmisión de calor»: el proyecto no tiene "
      "cerramientos en contacto con el aire o con el terreno";
  EXPECT_TRUE(errorUsuario([&] { vacio->getCTE2020_HE1_K(); }, sinCerramientos));
  // The justification divides by the same area, so it must stop with the same error instead of
  // writing a meaningless K.
  EXPECT_TRUE(errorUsuario([&] { vacio->getCTE2020_HE1_K_justificacion(); }, sinCerramientos));
  // A facade exists now, but its gross area is 0, so the message points to the area field.
  fachada(vacio, "F", 0.0, 1.0);
  EXPECT_TRUE(errorUsuario([&] { vacio->getCTE2020_HE1_K(); },
                                   "No se puede calcular el dato «Coeficiente global de transmisión de calor»: el "
                                   "dato «Superficie bruta [m²]» de los cerramientos en contacto con el aire o con "
                                   "el terreno suma 0"));
}

TEST_F(KTest, LimitInterpolatesOnCompactnessBetweenOneAndFour) {
  // Envelope 100 m²; the volume sets V/A.
  struct Row {
    const char* programa;
    const char* tipo;
    double compacidad;
    double limite;
  } rows[] = {
      {"Residencial", "edificioNuevo", 2.5, (0.72 - 0.53) * 1.5 / 3 + 0.53},
      {"Residencial", "edificioNuevo", 1.0, 0.53},
      {"Residencial", "ampliacionMas10", 4.0, 0.72},
      {"Residencial", "edificioNuevo", 0.5, 0.53},
      {"Residencial", "edificioNuevo", 6.0, 0.72},
      {"Residencial", "cambioUso", 2.0, (0.81 - 0.73) * 1.0 / 3 + 0.73},
      {"Residencial", "reformaMas25Envolvente", 4.0, 0.81},
      {"Pequeño Terciario", "ampliacionMenos10", 1.0, 0.65},
      {"Gran Terciario", "reformaMenos25Envolvente", 4.0, 0.82},
  };
  // Compactness is clamped to the range 1 to 4 and the limit runs in a straight line between the
  // two ends. For a new dwelling at 2.5 it is 0.53 + 0.19 × 1.5 / 3 = 0.625; at 0.5 it stays at
  // 0.53 and at 6 at 0.72.
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.programa) + " " + r.tipo + " " + std::to_string(r.compacidad));
    p->set(P::programa, r.programa);
    p->set(P::CTE2020_tipoComprobacion, r.tipo);
    p->set(P::alturaMediaLibre, r.compacidad);  // 100 m² × height / 100 m²
    EXPECT_THAT(p->getCTE2020_HE1_KLimite(), DoubleNear(r.limite, 1e-12));
  }
  p->set(P::programa, "Residencial");
  // Small extensions have a K limit for tertiary buildings, 0.65 at compactness 1 in the rows
  // above, but none for dwellings, so this pair is an error and not a default.
  p->set(P::CTE2020_tipoComprobacion, "ampliacionMenos10");
  EXPECT_TRUE(errorUsuario([&] { p->getCTE2020_HE1_KLimite(); },
                                   "No hay límite del coeficiente K de un edificio residencial para el dato "
                                   "«Definición del tipo de verificación del CTE 20202» «ampliacionMenos10»"));
}

TEST_F(KTest, CheckAppliesByDemandsAndTertiaryCompactness) {
  // K is 0.93 throughout: above every limit below.
  struct Row {
    // The check is skipped when both demands are under 15; one of them reaching 15 is enough to
    // apply it. Tertiary buildings are also skipped when V/A is above 5, a test that dwellings do
    // not have.
    const char* caso;
    const char* programa;
    double ddaCal, ddaRef;
    double compacidad;
    bool aplica;
    double limite;
  } rows[] = {
      {"both demands under 15", "Residencial", 14.9, 14.9, 3.0, false, 0.0},
      {"heating at 15 applies", "Residencial", 15.0, 0.0, 2.5, true, 0.625},
      {"cooling at 15 applies", "Residencial", 0.0, 15.0, 4.0, true, 0.72},
      {"tertiary at V/A 5 applies", "Pequeño Terciario", 20.0, 20.0, 5.0, true, 0.82},
      {"tertiary above V/A 5 does not", "Gran Terciario", 20.0, 20.0, 5.01, false, 0.0},
      {"a dwelling above V/A 5 applies", "Residencial", 20.0, 20.0, 6.0, true, 0.72},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caso);
    p->set(P::programa, r.programa);
    p->set(P::alturaMediaLibre, r.compacidad);  // V/A with 100 m² of floor and of envelope
    p->inicializacionVariables_CTE2020();
    // Planted values: 9.9 is a K that this building cannot have and true is a verdict that no row
    // expects. They reveal whether the check wrote to the field or left it alone.
    p->set(P::CTE2020_HE1_K, 9.9);
    p->set(P::CTE2020_cumpleHE1_KLimite, true);
    calificado(p, r.ddaCal, r.ddaRef);
    p->calculoCumple_CTE2020_HE1_KLimite();
    if (!r.aplica) {
      // The old verdict has to be cleared when the check does not apply, or a stale true or false
      // would enter the HE1 combination.
      EXPECT_TRUE(p->value(P::CTE2020_cumpleHE1_KLimite).isNull());
      EXPECT_EQ(p->value(P::CTE2020_HE1_KLimite), Value(0.0));
      EXPECT_EQ(p->value(P::CTE2020_HE1_K), Value(9.9));  // K keeps its value
      continue;
    }
    EXPECT_EQ(p->value(P::CTE2020_cumpleHE1_KLimite), Value(false));
    EXPECT_THAT(p->at(P::CTE2020_HE1_KLimite), DoubleNear(r.limite, 1e-12));
    EXPECT_THAT(p->at(P::CTE2020_HE1_K), DoubleNear(0.93, 1e-12));
  }
}

TEST_F(KTest, KEqualToItsLimitComplies) {
  calificado(p, 20.0, 0.0);
  // V/A 4: the residential new-building limit 0.72. With the window's U at 1.45, ΣUA = 40 + 3 + 29
  // = 72 and K = 0.72 exactly.
  p->set(P::alturaMediaLibre, 4.0);
  // The fixture keeps no pointer to its window, so it is fetched from the store, where it is the
  // single opening. The new U gives 1.45 × 20 = 29.
  orm::objects<Hueco>().all()->front()->set(Hueco::UvidrioConocido, 1.45);
  p->calculoCumple_CTE2020_HE1_KLimite();
  // Compared without tolerance, so that the true verdict below rests on equality and shows that
  // the limit itself is allowed.
  EXPECT_EQ(p->value(P::CTE2020_HE1_K), Value(0.72));
  EXPECT_EQ(p->value(P::CTE2020_HE1_KLimite), Value(0.72));
  EXPECT_EQ(p->value(P::CTE2020_cumpleHE1_KLimite), Value(true));
}

// --- 14.104 ---

// A facade of 220 m² against the air with a window of 20 m² (permeability 27) on a floor of S m².
class HE1Test : public CTE2020Test {
 protected:
  void SetUp() override {
    CTE2020Test::SetUp();
    p = proyecto();
    muro = fachada(p, "Fachada", 220.0, 0.3);
    ventana = hueco(p, muro, "Ventana", 20.0, 2.5);
    // With U 2.5 and permeability 27 this window is above the zone C limits of 2.1 and 9. Tests
    // that need HE1 to pass must lower both.
    ventana->set(Hueco::permeabilidad, 27.0);
  }
  Proyecto* p = nullptr;
  Model* muro = nullptr;
  Hueco* ventana = nullptr;
};

// The 3740 is 200 × 16 + 20 × 27: net opaque area by a coefficient of 16, plus window area by its
// permeability. Over 300 m³ the rate is 0.629 × 3740 / 300, about 7.84.
TEST_F(HE1Test, AirChangeRateFormulaAndLimitByCompactness) {
  // Ao = 220 − 20 = 200 m², Ch = 27, Ah = 20 m², V = 100 × 3 = 300 m³.
  EXPECT_THAT(p->getCTE2020_HE1_relacionCambioAire(), DoubleNear(0.629 * 3740.0 / 300.0, 1e-12));
  EXPECT_THAT(p->getCTE2020_HE1_relacionCambioAire(), DoubleNear(7.8415, 1e-4));
  struct Row {
    double compacidad, limite;
  } rows[] = {{1.0, 6.0}, {2.0, 6.0}, {3.0, 4.5}, {3.5, 3.75}, {4.0, 3.0}, {7.0, 3.0}};
  for (const Row& r : rows) {
    // The envelope is 220 m² and the floor 100 m², so this height makes V/A equal to the row's
    // compactness. The limit is 6 up to 2, 3 from 4 on, and linear between: at 3.5 it is 6 − 3 ×
    // 1.5 / 2 = 3.75.
    p->set(P::alturaMediaLibre, r.compacidad * 220.0 / 100.0);
    EXPECT_THAT(p->getCTE2020_HE1_relacionCambioAireLimite(), DoubleNear(r.limite, 1e-12)) << r.compacidad;
  }
  // No volume: the user's data named, never an infinite rate.
  p->set(P::alturaMediaLibre, 0.0);
  EXPECT_TRUE(errorUsuario([&] { p->getCTE2020_HE1_relacionCambioAire(); },
                           "El volumen del proyecto es 0: revise los datos «Superficie (m²)» y «Altura media libre "
                           "(m)»"));
}

TEST_F(HE1Test, AirChangeRateCheckSmallBuildingsAndMeasuredRate) {
  // V = 220 m³ (V/A 1, limit 6.0): the formula gives 0.629 × 3740 / 220 ≈ 10.69, above the limit.
  const double formula = 0.629 * 3740.0 / 220.0;
  struct Row {
    const char* caso;
    double superficie;
    Value tasa;
    double valor;
    bool cumple;
  } rows[] = {
      {"under 120 m² complies whatever", 119.9, Value(), formula, true},
      {"at 120 m² the formula fails", 120.0, Value(), formula, false},
      {"a measured rate within the limit", 120.0, 4.0, 4.0, true},
      {"a measured rate above it", 120.0, 7.0, 7.0, false},
      {"a measured rate of 0 is none", 120.0, 0.0, formula, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caso);
    p->set(P::superficie, r.superficie);
    // The height is adjusted to the floor area to hold the volume at 220 m³. The formula's rate
    // and the limit are then the same in all rows, and what changes is the small-building rule or
    // the measured rate.
    p->set(P::alturaMediaLibre, 220.0 / r.superficie);
    p->set(P::tasaRenovacionEstimadaMedida, r.tasa);
    p->calculoCumple_CTE2020_HE1_relacionCambioAire();
    EXPECT_THAT(p->at(P::CTE2020_HE1_relacionCambioAireLimite), DoubleNear(6.0, 1e-12));
    // The stored rate is the one that was judged: the measured one if given and not 0, otherwise
    // the formula's. Under 120 m² the verdict is true although the stored 10.69 is above the limit
    // of 6.
    EXPECT_THAT(p->at(P::CTE2020_HE1_relacionCambioAire), DoubleNear(r.valor, 1e-9));
    EXPECT_EQ(p->value(P::CTE2020_cumpleHE1_relacionCambioAire), Value(r.cumple));
  }
}

TEST_F(HE1Test, SolarControlWithAndWithoutShutters) {
  // Floor of 100 m²; one window of 20 m².
  const double irradiacion = ventana->irradiacionSolarMesJulio();
  p->set(P::umbralActivacionProteccionSolar, Value());
  EXPECT_THAT(p->getCTE2020_HE1_controlSolar(),
              DoubleNear(ventana->factorSolarHuecoVerano() * 20.0 * irradiacion / 100.0, 1e-12));
  // With a threshold every opening takes the shutter's factor: U 2.5, a white shutter: G = 1/0.7,
  // gtot = (1 − 0.7) × G / 10.
  p->set(P::umbralActivacionProteccionSolar, 300.0);
  EXPECT_THAT(p->getCTE2020_HE1_controlSolar(), DoubleNear(0.3 / 0.7 / 10.0 * 20.0 * irradiacion / 100.0, 1e-12));
  // The black shutter lets in three times as much as the white one: its term is 1 − 0.1 = 0.9
  // against 1 − 0.7 = 0.3, with the window's own part unchanged.
  ventana->set(Hueco::colorPersiana, "negro");
  EXPECT_THAT(p->getCTE2020_HE1_controlSolar(), DoubleNear(0.9 / 0.7 / 10.0 * 20.0 * irradiacion / 100.0, 1e-12));

  // The verdict against 2.0 (dwellings) or 4.0: the window's area sets q_sol;jul.
  const double q1 = p->getCTE2020_HE1_controlSolar() / 20.0;  // per m² of window
  struct Row {
    const char* programa;
    double q;
    bool cumple;
  } rows[] = {{"Residencial", 1.9, true}, {"Residencial", 2.01, false}, {"Pequeño Terciario", 3.9, true},
              {"Gran Terciario", 4.1, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.programa) + " " + std::to_string(r.q));
    p->set(P::programa, r.programa);
    // For example, 1.9 / q1 m² of window gives a solar control of 1.9, which passes the dwelling
    // limit of 2.0.
    ventana->set(Hueco::superficie, r.q / q1);
    p->calculoCumple_CTE2020_HE1_controlSolarLimite();
    EXPECT_EQ(p->value(P::CTE2020_HE1_controlSolarLimite), Value(std::string(r.programa) == "Residencial" ? 2.0 : 4.0));
    EXPECT_THAT(p->at(P::CTE2020_HE1_controlSolar), DoubleNear(r.q, 1e-9));
    EXPECT_EQ(p->value(P::CTE2020_cumpleHE1_controlSolar), Value(r.cumple));
  }

  // No floor area: the field is named.
  p->set(P::superficie, 0.0);
  EXPECT_TRUE(errorUsuario([&] { p->getCTE2020_HE1_controlSolar(); },
                           "El dato «Superficie (m²)» es 0: no hay control solar que calcular"));
}

TEST_F(HE1Test, WithoutOpeningsSolarControlIsZeroAndPermeabilityHasNoValue) {
  Proyecto* q = proyecto();
  fachada(q, "F", 50.0, 0.3);
  q->calculoCumple_CTE2020_HE1_controlSolarLimite();
  // A sum over no openings is 0, which is within the limit, so solar control complies.
  // Permeability has nothing to judge and ends with no value instead.
  EXPECT_EQ(q->value(P::CTE2020_HE1_controlSolar), Value(0.0));
  EXPECT_EQ(q->value(P::CTE2020_cumpleHE1_controlSolar), Value(true));
  q->calculoCumple_CTE2020_HE1_permeabilidadAire();
  EXPECT_TRUE(q->value(P::CTE2020_cumpleHE1_permeabilidadAire).isNull());
  q->calculoCumple_CTE2020_HE1_ULimite();
  EXPECT_EQ(q->value(P::CTE2020_cumpleHE1_ULimite), Value(true));  // the facade's alone
  Proyecto* vacio = proyecto();
  // With no element and no opening there is no partial verdict to combine, so the project has no
  // value, unlike the facade alone just above.
  vacio->calculoCumple_CTE2020_HE1_ULimite();
  EXPECT_TRUE(vacio->value(P::CTE2020_cumpleHE1_ULimite).isNull());
}

TEST_F(HE1Test, ULimitsAndPermeabilityCombineEveryElementAndOpening) {
  // Zone C: facades 0.49 W/m²K, windows 2.1 W/m²K, permeability 9.
  struct Row {
    // The first row puts permeability exactly at 9, which complies. In the last one both elements
    // are over their limits, but a renovation judges what was modified, so the outcome is no value
    // rather than false.
    const char* caso;
    const char* tipo;
    double Umuro, Uventana, permeabilidad;
    Value modificado;
    Value ULimite, permeabilidadAire;
  } rows[] = {
      {"all within", "edificioNuevo", 0.3, 2.0, 9.0, true, true, true},
      {"the window's U fails", "edificioNuevo", 0.3, 2.5, 9.0, true, false, true},
      {"the facade's U fails", "cambioUso", 0.6, 2.0, 27.0, true, false, false},
      {"a renovation leaves unmodified ones out", "reformaMenos25Envolvente", 0.6, 2.5, 27.0, false, Value(),
       Value()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caso);
    p->set(P::CTE2020_tipoComprobacion, r.tipo);
    muro->set(Cerramiento::uConocida, r.Umuro);
    ventana->set(Hueco::UvidrioConocido, r.Uventana);
    ventana->set(Hueco::permeabilidad, r.permeabilidad);
    // The modified marks are separate: one on the facade, and two on the window, for its U and for
    // its permeability. All three follow the row so that the renovation row leaves everything out.
    muro->set(Cerramiento::CTE2020_HE1_modificado, r.modificado);
    ventana->set(Hueco::CTE2020_HE1_modificado, r.modificado);
    ventana->set(Hueco::CTE2020_HE1_modificadoPermeabilidad, r.modificado);
    p->calculoCumple_CTE2020_HE1_ULimite();
    p->calculoCumple_CTE2020_HE1_permeabilidadAire();
    // The same project goes through all rows, so the last one also shows that an earlier false is
    // overwritten with no value.
    EXPECT_EQ(p->value(P::CTE2020_cumpleHE1_ULimite), r.ULimite);
    EXPECT_EQ(p->value(P::CTE2020_cumpleHE1_permeabilidadAire), r.permeabilidadAire);
  }
}

TEST_F(HE1Test, DriverRunsTheSubChecksOfTheKindOfVerification) {
  // The K check reads the demands. At 20 each they are above 15, so it does not fail or drop out
  // for lack of them.
  calificado(p, 20.0, 20.0);
  // A set of improvement measures. When the project is its improved project, the driver leaves out
  // the condensation check and the rest of the new-building checks still run.
  ConjuntoMedidaMejora* conjunto = orm::make<ConjuntoMedidaMejora>();
  struct Row {
    const char* tipo;
    const char* programa;
    bool mejorado;
    // Which ran: U limits, K, solar control, permeability, air-change rate, condensation.
    bool U, K, solar, permeabilidad, n50, hs1;
  } rows[] = {
      {"edificioNuevo", "Residencial", false, true, true, true, true, true, true},
      {"edificioNuevo", "Pequeño Terciario", false, true, true, true, true, false, true},
      {"edificioNuevo", "Residencial", true, true, true, true, true, true, false},  // a set's improved project
      {"ampliacionMas10", "Residencial", false, true, true, true, true, false, false},
      {"cambioUso", "Residencial", false, true, true, true, true, false, false},
      {"reformaMas25Envolvente", "Gran Terciario", false, true, true, true, true, false, false},
      {"ampliacionMenos10", "Residencial", false, true, false, true, true, false, false},
      {"reformaMenos25Envolvente", "Residencial", false, true, false, false, true, false, false},
      {"otra", "Residencial", false, false, false, false, false, false, false},
  };
  // A mark that no check writes. No value would not serve, because a check that ran may well store
  // that; a field that still holds the mark was not touched.
  const Value marca = "sin calcular";
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.tipo) + " " + r.programa + (r.mejorado ? " mejorado" : ""));
    p->set(P::CTE2020_tipoComprobacion, r.tipo);
    p->set(P::programa, r.programa);
    // Cleared again with a null in the other rows, or the link from the improved row would carry
    // over to the following ones.
    conjunto->set(ConjuntoMedidaMejora::proyectoMejorado, r.mejorado ? p : nullptr);
    // The six fields are marked anew before each row, since results of the previous row would look
    // like checks that ran. A field added to the driver needs its mark here too.
    for (const P::H::Bool* h : {&P::CTE2020_cumpleHE1_ULimite, &P::CTE2020_cumpleHE1_KLimite,
                             &P::CTE2020_cumpleHE1_controlSolar, &P::CTE2020_cumpleHE1_permeabilidadAire,
                             &P::CTE2020_cumpleHE1_relacionCambioAire, &P::CTE2020_cumpleHS1_condensacionesIntersticiales})
      p->set(*h, marca);
    p->calculoCumple_CTE2020_HE1();
    EXPECT_EQ(p->value(P::CTE2020_cumpleHE1_ULimite) != marca, r.U);
    EXPECT_EQ(p->value(P::CTE2020_cumpleHE1_KLimite) != marca, r.K);
    EXPECT_EQ(p->value(P::CTE2020_cumpleHE1_controlSolar) != marca, r.solar);
    EXPECT_EQ(p->value(P::CTE2020_cumpleHE1_permeabilidadAire) != marca, r.permeabilidad);
    // The air-change rate is run for new dwellings alone, and condensation for new buildings of
    // either program that are not an improved project. An unknown kind runs nothing and raises no
    // error.
    EXPECT_EQ(p->value(P::CTE2020_cumpleHE1_relacionCambioAire) != marca, r.n50);
    EXPECT_EQ(p->value(P::CTE2020_cumpleHS1_condensacionesIntersticiales) != marca, r.hs1);
  }
}

// A new building's verification runs the monthly condensation check of its layered elements: a
// steel-deck roof that keeps water under its sheet makes the project fail HS1, and HE1 with it.
TEST_F(HE1Test, ANewBuildingChecksTheCondensationOfItsLayeredElements) {
  calificado(p, 20.0, 20.0);
  p->set(P::localidad, "Madrid");
  p->set(P::CTE2020_tipoComprobacion, "edificioNuevo");
  auto* sistema = orm::make<SistemaConstructivo>(
      {orm::arg(SistemaConstructivo::nombre, "Cubierta de chapa"), orm::arg(SistemaConstructivo::proyecto, p)});
  // The layers are added in this order, starting with the steel sheet. Its factor of 1000000
  // against at most 50 in the others makes it a barrier to vapour, which is what traps the water
  // beneath it.
  struct Capa {
    const char* nombre;
    double espesor, conductividad;
    int factor;
  } capas[] = {{"Chapa de acero", 0.001, 50.0, 1000000},
               {"Cámara de aire", 0.05, 0.3, 1},
               {"Tablero de madera", 0.025, 0.13, 50},
               {"Lana mineral", 0.06, 0.04, 1},
               {"Placa de yeso laminado", 0.015, 0.25, 4}};
  for (const Capa& c : capas) {
    auto* m =
        orm::make<Material>({orm::arg(Material::nombre, c.nombre), orm::arg(Material::espesor, c.espesor),
                             orm::arg(Material::conductividad, c.conductividad), orm::arg(Material::densidad, 1000.0)});
    // A list read by position, in which the factor is the ninth and last item. The other data
    // repeat the material's own fields.
    m->set(Material::datosOriginalTarvo,
           Value::makeList({Value::bytes(c.nombre), c.espesor, c.conductividad, 1000, 1000, Value::bytes(""),
                            Value::bytes("C"), Value::bytes("G"), c.factor}));
    sistema->incorporaMaterial(m);
  }
  Model* cubierta = orm::make<CubiertaExteriorConocida>({orm::arg(Cerramiento::proyecto, p),
                                                         orm::arg(Cerramiento::nombre, "Cubierta del taller"),
                                                         orm::arg(Cerramiento::superficie, 50.0)});
  // The roof has no known U here: it is described by its layers, and the mark and the system are
  // set together.
  cubierta->set(Cerramiento::definidoPorCapas, true);
  cubierta->set(Cerramiento::sistemaConstructivo, Value(static_cast<Model*>(sistema)));
  p->calculoCumple_CTE2020_HE1();
  EXPECT_EQ(cubierta->value(Cerramiento::CTE2020_cumpleHS1_condensacionesIntersticiales), Value(false));
  EXPECT_EQ(muro->value(Cerramiento::CTE2020_cumpleHS1_condensacionesIntersticiales), Value(std::string(kFaltanDatos)));
  // The facade has no layers and reports missing data, while the roof reports false. In the
  // combination false beats missing data, so the project fails.
  EXPECT_EQ(p->value(P::CTE2020_cumpleHS1_condensacionesIntersticiales), Value(false));
  EXPECT_EQ(p->value(P::CTE2020_cumpleHE1), Value(false));
}

TEST_F(HE1Test, VerdictCombinesTheSixFlagsAsTheyStand) {
  // A renovation of less than 25 %: U limits and permeability run (the facade and window pass at
  // 0.3 and permeability 9); K and solar control keep what they hold.
  p->set(P::CTE2020_tipoComprobacion, "reformaMenos25Envolvente");
  // Brings the window within the zone C limits, 2.0 against 2.1 and 9 against 9, so that the two
  // checks of this kind pass.
  ventana->set(Hueco::UvidrioConocido, 2.0);
  ventana->set(Hueco::permeabilidad, 9.0);
  p->inicializacionVariables_CTE2020();
  p->calculoCumple_CTE2020_HE1();
  EXPECT_EQ(p->value(P::CTE2020_cumpleHE1), Value(true));
  // Planted by hand. This kind does not run the K check, so the false stays in the field and the
  // combination has to read it.
  p->set(P::CTE2020_cumpleHE1_KLimite, false);
  p->calculoCumple_CTE2020_HE1();
  EXPECT_EQ(p->value(P::CTE2020_cumpleHE1), Value(false));
  // Missing condensation data counts neither way.
  p->set(P::CTE2020_cumpleHE1_KLimite, Value());
  p->set(P::CTE2020_cumpleHS1_condensacionesIntersticiales, std::string(kFaltanDatos));
  p->calculoCumple_CTE2020_HE1();
  EXPECT_EQ(p->value(P::CTE2020_cumpleHE1), Value(true));
  // Nothing computed: no value.
  p->set(P::CTE2020_tipoComprobacion, "otra");
  // The last run left these two at true, and an unknown kind does not rewrite them. They are
  // cleared by hand to reach the state in which no check has a result.
  for (const P::H::Bool* h : {&P::CTE2020_cumpleHE1_ULimite, &P::CTE2020_cumpleHE1_permeabilidadAire})
    p->set(*h, Value());
  p->calculoCumple_CTE2020_HE1();
  EXPECT_TRUE(p->value(P::CTE2020_cumpleHE1).isNull());
}

// --- 14.105 ---

TEST_F(HE1Test, CondensationExaminesOnlyElementsAgainstTheAir) {
  // The facade has no layers: its own check lacks data.
  EXPECT_EQ(p->getCTE2020_HS1_condensacionesIntersticiales(), Value(std::string(kFaltanDatos)));
  EXPECT_EQ(muro->value(Cerramiento::CTE2020_cumpleHS1_condensacionesIntersticiales),
            Value(std::string(kFaltanDatos)));

  // Elements against the ground are skipped and their flags left as they are.
  Proyecto* q = proyecto();
  Model* solera = elemento<SueloTerrenoConocido>(q, "Solera", 50.0, 0.4);
  // A false planted on the ground floor. Were the element examined or its flag read, the project
  // could not come out true.
  solera->set(Cerramiento::CTE2020_cumpleHS1_condensacionesIntersticiales, false);
  q->calculoCumple_CTE2020_HS1_condensacionesIntersticiales();
  // With nothing to examine, condensation complies. This differs from the permeability and U
  // checks, which give no value in that case.
  EXPECT_EQ(q->value(P::CTE2020_cumpleHS1_condensacionesIntersticiales), Value(true));
  EXPECT_EQ(solera->value(Cerramiento::CTE2020_cumpleHS1_condensacionesIntersticiales), Value(false));
  // No element at all: true.
  EXPECT_EQ(proyecto()->getCTE2020_HS1_condensacionesIntersticiales(), Value(true));
}

// --- 14.110 ---

TEST_F(HE1Test, DriverVerdictRunsOnceUntilTheReset) {
  calificado(p, 20.0, 20.0);
  // A new dwelling in C: HE0 from the fake's 30 and 60 against 32 and 64 passes; K = (0.3 × 200 +
  // 2.5 × 20) / 220 = 0.5 is within its limit, but the window's U of 2.5 is above 2.1: HE1 fails.
  p->calculoCumple_CTE2020(Value("barra"));
  EXPECT_EQ(calculo.corridas, 1);
  EXPECT_EQ(calculo.ultimaBarra, Value("barra"));
  EXPECT_EQ(p->value(P::CTE2020_cumpleHE0), Value(true));
  EXPECT_EQ(p->value(P::CTE2020_cumpleHE1_KLimite), Value(true));
  EXPECT_EQ(p->value(P::CTE2020_cumpleHE1_ULimite), Value(false));
  EXPECT_EQ(p->value(P::CTE2020_cumpleHE1), Value(false));
  EXPECT_EQ(p->value(P::CTE2020_cumple), Value(false));

  // A stored verdict stops the next run, whatever changed.
  const Value antes = p->value(P::CTE2020_cumple);
  // Changes that would alter the outcome if the checks ran again: a figure far over the limit and
  // another kind of verification. Both are ignored while a verdict is stored.
  calculo.enPrimNoRen = 99.0;
  p->set(P::CTE2020_tipoComprobacion, "ampliacionMenos10");
  p->calculoCumple_CTE2020();
  EXPECT_EQ(calculo.corridas, 1);
  EXPECT_EQ(p->value(P::CTE2020_cumple), antes);

  // After the reset: HE0 does not apply to an extension under 10 % and the verdict is HE1's.
  p->inicializacionVariables_CTE2020();
  p->calculoCumple_CTE2020();
  // The reset dropped the hourly result, but nothing asks for it when HE0 does not apply, so the
  // counter stays at 1.
  EXPECT_EQ(calculo.corridas, 1);
  EXPECT_TRUE(p->value(P::CTE2020_cumpleHE0).isNull());
  EXPECT_EQ(p->value(P::CTE2020_cumple), p->value(P::CTE2020_cumpleHE1));

  // A new building after the reset computes the hourly result again and fails HE0.
  p->set(P::CTE2020_tipoComprobacion, "edificioNuevo");
  p->inicializacionVariables_CTE2020();
  p->calculoCumple_CTE2020();
  EXPECT_EQ(calculo.corridas, 2);
  // The new run takes the 99.0 set earlier, over the limit of 32. The result from before the first
  // reset, 30.0, is no longer used.
  EXPECT_EQ(p->value(P::CTE2020_cumpleHE0), Value(false));
  EXPECT_EQ(p->value(P::CTE2020_cumple), Value(false));
}

TEST_F(HE1Test, DriverWithNoResultRunsAgain) {
  // With an unknown kind neither HE0 nor HE1 yields a result. The verdict is left with no value,
  // which is not taken as a finished verification.
  p->set(P::CTE2020_tipoComprobacion, "otra");
  p->inicializacionVariables_CTE2020();
  p->calculoCumple_CTE2020();
  EXPECT_TRUE(p->value(P::CTE2020_cumple).isNull());
  // HE1 alone, once it gives a result, decides.
  p->set(P::CTE2020_tipoComprobacion, "reformaMenos25Envolvente");
  ventana->set(Hueco::UvidrioConocido, 2.0);
  ventana->set(Hueco::permeabilidad, 9.0);
  // No reset is needed between the runs, because an empty verdict does not block the driver. HE0
  // does not apply to a small renovation, so HE1's true becomes the project's and the hourly
  // calculator is not called.
  p->calculoCumple_CTE2020();
  EXPECT_EQ(p->value(P::CTE2020_cumple), Value(true));
  EXPECT_EQ(calculo.corridas, 0);
}

TEST_F(HE1Test, AFailureLeavesTheVerdictUnsetSoTheNextRunRetries) {
  // Unrated: K cannot read the demands. HE0 has stored its results by then.
  EXPECT_THROW(p->calculoCumple_CTE2020(), core::Error);
  EXPECT_EQ(p->value(P::CTE2020_cumpleHE0), Value(true));
  EXPECT_TRUE(p->value(P::CTE2020_cumple).isNull());
  // Supplying the demands replaces the rating object. The hourly result is kept on the project
  // itself, so it is not lost and the retry needs no reset.
  calificado(p, 20.0, 20.0);
  p->calculoCumple_CTE2020();
  // Checks just that a verdict exists. It is false here, since the fixture's window is over its U
  // limit.
  EXPECT_FALSE(p->value(P::CTE2020_cumple).isNull());
  EXPECT_EQ(calculo.corridas, 1);  // the kept hourly result serves the second run
}

}  // namespace
}  // namespace modeltest
