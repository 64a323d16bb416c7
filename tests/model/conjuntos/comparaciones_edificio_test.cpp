// What a whole-building set answers by comparing its project with a hand-made improved project:
// renovated area and elements, mean U and its justification, the envelope, installation, lighting,
// generator and contribution tests.
#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "justificacion_fixture.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/instalaciones/contribuciones.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/instalaciones/instalaciones.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture for the comparisons of a whole-building set, which holds no measures of its own here: a
// test builds walls, openings or installations in `base` and again in the project from
// `proyectoMejorado()`, and the set finds what changed by pairing the two. The helpers take the
// project as an argument, so both sides are built the same way and differ only in the numbers a
// test passes.
class ComparacionesEdificioTest : public ConjuntoJustificacionTest {
 protected:
  // The parent's SetUp must run first, since `base` is read here for the new set. The inherited
  // `conjunto` pointer is then turned to a whole-building set, so every later call through it
  // takes the comparing path.
  void SetUp() override {
    ConjuntoJustificacionTest::SetUp();
    conjunto = orm::make<ConjuntoMedidaMejoraEdificioCompleto>(
        {orm::arg(ConjuntoMedidaMejora::nombre, "Rehabilitada"), orm::arg(ConjuntoMedidaMejora::proyecto, base)});
  }
  // A known facade of gross area `superficie` (m²) and that U.
  Cerramiento* fachada(Proyecto* p, const std::string& nombre, double superficie, double U) {
    return cerramiento<FachadaExteriorConocida>(p, nombre, superficie, U);
  }
  // A bridge hangs from its wall, not from the project, and adds psi times length to that wall's
  // part of the heat loss sum: 0.5 over 10 m adds 5.0.
  PuenteTermico* puente(Cerramiento* en, const std::string& nombre, double psi, double longitud) {
    auto* pt = orm::make<PuenteTermico>({orm::arg(PuenteTermico::cerramiento, en)});
    pt->set(PuenteTermico::nombre, nombre);
    pt->set(PuenteTermico::transmitanciaTermicaLineal, psi);
    pt->set(PuenteTermico::longitud, longitud);
    return pt;
  }
};

// --- renovated area, elements and mean U ---

TEST_F(ComparacionesEdificioTest, NothingToCompareGivesZeroes) {
  // The returned project stays empty and unused, but the call matters: with no improved project at
  // all the comparisons throw instead of giving zeroes.
  proyectoMejorado();
  EXPECT_EQ(conjunto->superficie_envolvente_rehabilitada(), 0.0);
  EXPECT_THAT(conjunto->get_listado_elementos_envolvente_rehabilitados().huecos, IsEmpty());
  EXPECT_THAT(conjunto->get_listado_elementos_envolvente_rehabilitados().cerramientos, IsEmpty());
  // With no renovated wall the area to divide by is zero. The mean must come out as 0.0, because a
  // 0/0 would give NaN, which equals nothing and would fail this check.
  EXPECT_EQ(conjunto->get_UcasoBase(), 0.0);
  const auto mejorado = conjunto->get_UcasoMejorado();
  EXPECT_EQ(mejorado.U, 0.0);
  EXPECT_EQ(mejorado.superficie, 0.0);
}

// A wall of 20 m² holding a window of 2 m², both improved, a wall left as it was, a wall made
// worse and a wall the improved project no longer has (nothing shows what was done to it: it is
// not counted as renovated). Each square metre counts once: the wall its net area, the window its
// own.
TEST_F(ComparacionesEdificioTest, RenovatedAreaCountsNetWallsAndOpeningsOnceMeansTakeNetAreaAndBridges) {
  Cerramiento* m1 = fachada(base, "M1", 20.0, 1.0);
  Hueco* v1 = hueco(base, m1, "V1", 2.0, 3.0);
  fachada(base, "Igual", 50.0, 0.8);
  fachada(base, "Peor", 30.0, 0.5);
  Cerramiento* sinHomologo = fachada(base, "Derribado", 7.0, 2.0);
  puente(m1, "Frente de forjado", 0.5, 10.0);
  Proyecto* q = proyectoMejorado();
  Cerramiento* m1Mejorado = fachada(q, "M1", 20.0, 0.5);
  hueco(q, m1Mejorado, "V1", 2.0, 1.5);
  // Only the first of two namesakes is its counterpart.
  fachada(q, "M1", 20.0, 5.0);
  fachada(q, "Igual", 50.0, 0.8);
  fachada(q, "Peor", 30.0, 0.6);
  // The improved wall's bridges differ from the base wall's in name and number. They are not
  // paired with them: each side's mean takes the bridges of its own wall, here 0.1 · 10 + 0.2 · 5
  // = 2.0 against 5.0 in the base.
  puente(m1Mejorado, "Frente aislado", 0.1, 10.0);
  puente(m1Mejorado, "Esquina", 0.2, 5.0);

  // M1 falls from 1.0 to 0.5 and V1 from 3.0 to 1.5, so both are listed. Igual keeps 0.8, Peor
  // rises from 0.5 to 0.6 and Derribado has no counterpart, so none of them is. Were M1 paired
  // with its second namesake, of U 5.0, it would count as worsened and drop out.
  const auto listado = conjunto->get_listado_elementos_envolvente_rehabilitados();
  EXPECT_THAT(listado.huecos, ElementsAre(v1));
  EXPECT_THAT(listado.cerramientos, ElementsAre(m1));
  (void)sinHomologo;
  // 2 (window) + 18 (the wall's net area).
  EXPECT_DOUBLE_EQ(conjunto->superficie_envolvente_rehabilitada(), 20.0);
  // The opaque area leaves the window out altogether: 20 gross less 2 of opening. The total above
  // adds those 2 back as the window's own area.
  EXPECT_DOUBLE_EQ(conjunto->superficie_envolvente_opaca_rehabilitada(), 18.0);
  // (1.0 · 18 + 0.5 · 10) / 18.
  EXPECT_DOUBLE_EQ(conjunto->get_UcasoBase(), 23.0 / 18.0);
  // (0.5 · 18 + 0.1 · 10 + 0.2 · 5) / 18 over its own net area.
  const auto mejorado = conjunto->get_UcasoMejorado();
  EXPECT_DOUBLE_EQ(mejorado.U, 11.0 / 18.0);
  // This is the divisor of the improved mean, taken from the counterpart: its 20 m² less the 2 m²
  // of its own window.
  EXPECT_DOUBLE_EQ(mejorado.superficie, 18.0);
}

// The base has a wall but no improved project was made. Each question must raise a user data
// error; answering 0.0 or false would read as a finished comparison that found no change.
TEST_F(ComparacionesEdificioTest, WithoutImprovedProjectTheComparisonsFail) {
  fachada(base, "M1", 20.0, 1.0);
  EXPECT_THROW(conjunto->get_UcasoBase(), core::UserDataError);
  EXPECT_THROW(conjunto->esMejoraHuecos(), core::UserDataError);
  EXPECT_THROW(conjunto->esMejoraInstalacionesTermicas(), core::UserDataError);
  EXPECT_THROW(conjunto->get_cambios_equipos_ACS(), core::UserDataError);
}

// --- justification texts ---

const std::string kCabecera =
    "<greek>S</greek>UA =<greek>S</greek>UA<sub size=6 rise=3>op</sub> + <greek>S</greek><greek>Y</greek>L<sub "
    "size=6 rise=3>pt</sub><br/>\n        <greek>S</greek>A =<greek>S</greek>A<sub size=6 rise=3>op</sub> + "
    "<greek>S</greek>A<sub size=6 rise=3>H</sub><br/>        \n        <br/><u>Listado elementos opacos de la "
    "envolvente modificados:</u> <br/>\n";
// The texts are compared whole, so these literals must match what the set writes letter for
// letter, markup, spacing and line breaks included.
const std::string kPuentes = "<br/><u>Listado puentes térmicos en elementos de fachada modifiados:</u> <br/>";
const std::string kM2 = "m<super rise=3 size=6>2</super>";
// The closing summary of both justifications. The numbers arrive already written out, in the order
// opaque sum, bridge sum, their total, area and mean; the sums carry one decimal and the mean two.
std::string resumen(const char* ua, const char* pt, const char* total, const char* a, const char* media) {
  return std::string("<br/><br/><greek>S</greek>UA =<greek>S</greek>UA<sub size=6 rise=3>op</sub> + "
                     "<greek>S</greek><greek>Y</greek>L<sub size=6 rise=3>pt</sub>  = \n         ") +
         ua + " + " + pt + " = " + total + "<br/><greek>S</greek>A = " + a +
         " <br/><br/>U<sub size=6 rise=3>media</sub> = <b><greek>S</greek>UA / <greek>S</greek>A  = " + media +
         "</b>";
}

// M1 and M2 improve, giving 0.5 · 20 + 0.6 · 10 = 16.0 over 30.0 m². Igual has the same U on both
// sides and must appear neither in the list nor in the sums; counted, it would make them 22.0 and
// 40.0.
TEST_F(ComparacionesEdificioTest, JustificationWithoutBridgesWritesTheSumsOut) {
  fachada(base, "M1", 20.0, 0.5);
  fachada(base, "M2", 10.0, 0.6);
  fachada(base, "Igual", 10.0, 0.6);
  Proyecto* q = proyectoMejorado();
  fachada(q, "M1", 20.0, 0.3);
  fachada(q, "M2", 10.0, 0.4);
  fachada(q, "Igual", 10.0, 0.6);
  // Names are filled with blanks to 30 characters, the same width long ones are cut to: two
  // letters and 28 blanks.
  const std::string pad28(28, ' ');
  EXPECT_EQ(conjunto->get_UcasoBase_justificacion(),
            kCabecera + "<b>M1" + pad28 + "</b> 0.50 W/" + kM2 + "K x 20.0 " + kM2 + "<br/>\n<b>M2" + pad28 +
                "</b> 0.60 W/" + kM2 + "K x 10.0 " + kM2 + "<br/>\n" +
                "<greek>S</greek>UA<sub size=6 rise=3>op</sub>=0.50 \u00B7 20.0 +0.60 \u00B7 10.0 = 16.0 <br/>" +
                "<greek>S</greek>A<sub size=6 rise=3>op</sub>=20.0 +10.0 = 30.0 <br/>" + kPuentes +
                "No hay puentes térmicos.<br/>" + resumen("16.0", "0.0", "16.0", "30.0", "0.53"));
  // The number keeps full precision, 0.5333..., while the text above shows it as 0.53.
  EXPECT_EQ(conjunto->get_UcasoBase(), 16.0 / 30.0);
}

// The improved text shows the counterparts with their own bridges; names are escaped, a long one
// cut to 30 characters first.
TEST_F(ComparacionesEdificioTest, ImprovedJustificationListsCounterpartsAndTheirBridges) {
  // The first 30 characters end at "interi". Escaping comes after the cut, so the entities
  // lengthen the written name without costing it letters; the other way round the cut would fall
  // earlier in the name.
  const std::string largo = "Fachada <norte> & patio interior largo";
  fachada(base, largo, 20.0, 1.0);
  Proyecto* q = proyectoMejorado();
  Cerramiento* m = fachada(q, largo, 20.0, 0.5);
  // The bridges add 2.5 + 1.0 = 3.5 to the wall's 0.5 · 20 = 10.0, so the total is 13.5 and the
  // mean 13.5 / 20 = 0.675, written as 0.68. The ampersand in the name checks that bridge names
  // are escaped too.
  puente(m, "P&1", 0.25, 10.0);
  puente(m, "P2", 0.5, 2.0);
  EXPECT_EQ(conjunto->get_UcasoMejorado_justificacion(),
            kCabecera + "<b>Fachada &lt;norte&gt; &amp; patio interi</b> 0.50 W/" + kM2 + "K x 20.0 " + kM2 + "<br/>\n" +
                "<greek>S</greek>UA<sub size=6 rise=3>op</sub>=0.50 \u00B7 20.0 = 10.0 <br/>" +
                "<greek>S</greek>A<sub size=6 rise=3>op</sub>=20.0 = 20.0 <br/>" + kPuentes +
                "\n<b>P&amp;1</b> 0.25 W/mK x 10.0 m<br/>\n<b>P2</b> 0.50 W/mK x 2.0 m<br/>" +
                "<greek>SY</greek>L<sub size=6 rise=3>pt</sub>=0.25 \u00B7 10.0 +0.50 \u00B7 2.0 = 3.5 <br/>" +
                resumen("10.0", "3.5", "13.5", "20.0", "0.68"));
  EXPECT_DOUBLE_EQ(conjunto->get_UcasoMejorado().U, 13.5 / 20.0);
}

// The only wall has the same U on both sides, so no element is selected. The lists of terms are
// then empty and leave two equals signs side by side, and the mean over zero area is written 0.00.
TEST_F(ComparacionesEdificioTest, JustificationWithNothingSelectedKeepsTheLabelsWhole) {
  fachada(base, "M1", 20.0, 0.5);
  fachada(proyectoMejorado(), "M1", 20.0, 0.5);
  EXPECT_EQ(conjunto->get_UcasoBase_justificacion(),
            kCabecera + "<greek>S</greek>UA<sub size=6 rise=3>op</sub>= = 0.0 <br/>" +
                "<greek>S</greek>A<sub size=6 rise=3>op</sub>= = 0.0 <br/>" + kPuentes +
                "No hay puentes térmicos.<br/>" + resumen("0.0", "0.0", "0.0", "0.0", "0.00"));
}

// --- envelope tests ---

Value edificioCon(double uaCerr, double uaPT) {
  // Builds the nested host object a rated building is read from: the two heat loss figures, opaque
  // elements and bridges, sit one level down under `datosGlobales`. The names are lookup keys and
  // must stay as they are.
  auto globales = std::make_shared<core::HostObject>("datosEdificioGlobales");
  globales->set("UA_cerr", uaCerr);
  globales->set("UA_PT", uaPT);
  auto edificio = std::make_shared<core::HostObject>("datosEdificio");
  edificio->set("datosGlobales", Value(core::ObjectPtr(globales)));
  return Value(core::ObjectPtr(edificio));
}

// One rating before and after the works, with the opaque and bridge figures kept apart because a
// fall in either one is enough.
struct AislamientoRow {
  const char* caso;
  double cerrAntes, cerrDespues, ptAntes, ptDespues;
  bool mejora;
};

TEST_F(ComparacionesEdificioTest, InsulationIsAFallOfEitherHostFigureAtFourDecimals) {
  // In the first row both opaque figures round to 12.3456, so nothing fell. In the two mixed rows
  // one figure falls by 1 and the other rises by 1, leaving the sum at 15 before and after: a test
  // on the sum would answer false where true is expected.
  const AislamientoRow filas[] = {
      {"equal_at_4_decimals", 12.34564, 12.34561, 5.0, 5.0, false},
      // 0.00005 is a half: it rounds away from zero, so the figures differ.
      {"half_rounds_up", 1.00005, 1.0000, 5.0, 5.0, true},
      {"opaque_up_bridges_down", 10.0, 11.0, 5.0, 4.0, true},
      {"both_up", 10.0, 11.0, 5.0, 6.0, false},
      {"opaque_down", 10.0, 9.0, 5.0, 6.0, true},
  };
  for (const AislamientoRow& f : filas) {
    SCOPED_TRACE(f.caso);
    auto grupo = std::make_shared<core::HostObject>("mejoraEdificioCompleto");
    grupo->set("datosEdificioOriginal", edificioCon(f.cerrAntes, f.ptAntes));
    grupo->set("datosNuevoEdificio", edificioCon(f.cerrDespues, f.ptDespues));
    // The answer comes from the host's rated group alone. No improved project is made in this
    // test, and a fresh group replaces the previous row's.
    conjunto->set(ConjuntoMedidaMejora::conjuntoTarvo, Value(core::ObjectPtr(grupo)));
    EXPECT_EQ(conjunto->esMejoraAislamiento(), f.mejora);
  }
}

// Two ways of being unrated, and both must throw instead of answering false: the set has no group
// yet, or it has one whose new building is still an empty value.
TEST_F(ComparacionesEdificioTest, InsulationTestNeedsARatedGroup) {
  EXPECT_THROW(conjunto->esMejoraAislamiento(), core::UserDataError);
  auto grupo = std::make_shared<core::HostObject>("mejoraEdificioCompleto");
  grupo->set("datosEdificioOriginal", edificioCon(1.0, 1.0));
  grupo->set("datosNuevoEdificio", Value());
  conjunto->set(ConjuntoMedidaMejora::conjuntoTarvo, Value(core::ObjectPtr(grupo)));
  EXPECT_THROW(conjunto->esMejoraAislamiento(), core::UserDataError);
}

struct HuecosRow {
  const char* caso;
  // Name and transmittance of each opening. The order in the list is the order of creation, and so
  // the place by which renamed openings and namesakes are paired.
  std::vector<std::pair<const char*, double>> base, mejorado;
  bool mejora;
  // The improved openings' area.
  double superficie = 2.0;
};

// An opening is improved when its counterpart's transmittance is lower: a raised one is no
// improvement, as the renovated listing, the area and the window sheet count it.
TEST_F(ComparacionesEdificioTest, OpeningsImproveWhenTheirCounterpartHasALowerTransmittance) {
  // The first two rows have the same names and transmittances and differ only in area. At 2.0 m²
  // on both sides V2 is taken for V1 and 2.5 to 1.5 is an improvement; at 3.0 m² there is no
  // counterpart, so the lower value proves nothing. In the last row the first pair is unchanged
  // and the second falls from 2.5 to 1.0: one improved opening suffices.
  const HuecosRow filas[] = {
      // Renamed at its place, measured the same, it is the opening itself; measured otherwise, another.
      {"renamed_only", {{"V1", 2.5}}, {{"V2", 1.5}}, true},
      {"another_opening", {{"V1", 2.5}}, {{"V2", 1.5}}, false, 3.0},
      {"raised", {{"V1", 2.5}}, {{"V1", 3.1}}, false},
      {"lowered", {{"V1", 2.5}}, {{"V1", 1.1}}, true},
      {"no_openings", {}, {}, false},
      {"same", {{"V1", 2.5}}, {{"V1", 2.5}}, false},
      // Namesakes in their places are paired by place: the second is improved.
      {"namesakes", {{"V", 2.5}, {"V", 2.5}}, {{"V", 2.5}, {"V", 1.0}}, true},
  };
  for (const HuecosRow& f : filas) {
    SCOPED_TRACE(f.caso);
    // Each row gets its own pair of projects. Openings left over from an earlier row would shift
    // the places and change the pairing.
    Proyecto* p = orm::make<Proyecto>();
    conjunto->set(ConjuntoMedidaMejora::proyecto, p);
    Proyecto* q = proyectoMejorado();
    // The walls are alike in name, area and transmittance, so the openings are the only difference
    // between the two projects.
    Cerramiento* muro = fachada(p, "M", 40.0, 1.0);
    Cerramiento* muroMejorado = fachada(q, "M", 40.0, 1.0);
    for (const auto& [nombre, U] : f.base) hueco(p, muro, nombre, 2.0, U);
    for (const auto& [nombre, U] : f.mejorado) hueco(q, muroMejorado, nombre, f.superficie, U);
    EXPECT_EQ(conjunto->esMejoraHuecos(), f.mejora);
  }
}

// --- thermal installations and lighting ---

// A constant-efficiency generator: its efficiencies are texts, its areas numbers.
struct Equipo {
  const char* nombre;
  bool acs, cal;
  double supCal;
  double rendCal;
};

void anadeEquipo(Proyecto* p, const Equipo& e) {
  auto* g = orm::make<EquipoRendimientoConstante>(
      {orm::arg(Instalacion::proyecto, p), orm::arg(Instalacion::nombre, e.nombre),
       orm::arg(EquipoGeneracion::servicioACS, e.acs), orm::arg(EquipoGeneracion::servicioCal, e.cal)});
  g->set(EquipoGeneracion::supCal, e.supCal);
  // The hot water efficiency is the same for every generator, so a row can differ only in name,
  // services, heating area or heating efficiency.
  g->set(EquipoGeneracion::rendACSConocido, 90.0);
  g->set(EquipoGeneracion::rendCalConocido, e.rendCal);
}

struct InstalacionesRow {
  const char* caso;
  // Generators of each side. `cambia` asks for any difference between them, better or worse.
  std::vector<Equipo> base, mejorado;
  bool cambia;
};

TEST_F(ComparacionesEdificioTest, ServiceEntriesCompareAsCountedMultisets) {
  const Equipo g{"G", true, true, 100.0, 85.0};
  const Equipo h{"H", false, true, 50.0, 95.0};
  // Order does not matter, but every field and the number of copies do. An area of 100.01 against
  // 100.0 is already a change. With two copies against one, each base entry can still be found in
  // the improved project, so only counting them (2 against 1) reveals the removal.
  const InstalacionesRow filas[] = {
      {"same_in_other_order", {g, h}, {h, g}, false},
      {"renamed", {g}, {{"G2", true, true, 100.0, 85.0}}, true},
      {"heating_efficiency", {g}, {{"G", true, true, 100.0, 90.0}}, true},
      {"heating_area", {g}, {{"G", true, true, 100.01, 85.0}}, true},
      // Occurrence is not enough: the base holds it twice.
      {"twice_against_once", {g, g}, {g}, true},
      {"none", {}, {}, false},
  };
  for (const InstalacionesRow& f : filas) {
    SCOPED_TRACE(f.caso);
    Proyecto* p = orm::make<Proyecto>();
    conjunto->set(ConjuntoMedidaMejora::proyecto, p);
    Proyecto* q = proyectoMejorado();
    for (const Equipo& e : f.base) anadeEquipo(p, e);
    for (const Equipo& e : f.mejorado) anadeEquipo(q, e);
    EXPECT_EQ(conjunto->esMejoraInstalacionesTermicas(), f.cambia);
    // With no lighting in either project the general question must agree with the thermal one, and
    // a change of generators must not pass for one of lighting.
    EXPECT_EQ(conjunto->esMejoraInstalaciones(), f.cambia);
    EXPECT_FALSE(conjunto->esMejoraDeIluminacion());
  }
}

// One lighting installation on each side, alike but for the installed power, 1200 against 800.
TEST_F(ComparacionesEdificioTest, OnlyTheLightingPowerDiffers) {
  Proyecto* q = proyectoMejorado();
  for (const auto& [p, W] : {std::pair{base, 1200.0}, std::pair{q, 800.0}})
    orm::make<IluminacionConocida>(
        {orm::arg(Instalacion::proyecto, p), orm::arg(Iluminacion::potenciaInstalada, W)});
  EXPECT_TRUE(conjunto->esMejoraDeIluminacion());
  EXPECT_TRUE(conjunto->hay_cambios_instalaciones_iluminacion());
  // The thermal question answers true as well, although neither project has a generator: a
  // difference in lighting alone is enough for it.
  EXPECT_TRUE(conjunto->esMejoraInstalacionesTermicas());
}

// --- generators ---

struct Generador {
  // A function that makes the record, so that each row can choose the concrete class, which is
  // what the comparison goes by.
  Model* (*crea)();
  const char* nombre;
  double supCal;
};
// Returns the base `Model` pointer so that every instantiation has the one signature the table's
// function pointer accepts.
template <class T>
Model* crea() {
  return orm::make<T>();
}
void anadeGenerador(Proyecto* p, const Generador& g) {
  Model* r = g.crea();
  // Fuel and type are the same whatever the class, even for a heat pump. A replacement can
  // therefore be recognised only by the class name, never by these texts.
  r->set(Instalacion::nombre, g.nombre);
  r->set(Instalacion::combustible, "Gas Natural");
  r->set(Instalacion::tipo, "Caldera Estándar");
  r->set(EquipoGeneracion::servicioACS, true);
  r->set(EquipoGeneracion::servicioCal, true);
  r->set(EquipoGeneracion::supCal, g.supCal);
  r->set(Instalacion::proyecto, p);
}

struct CambioCalderaRow {
  const char* caso;
  std::vector<Generador> base, mejorado;
  bool calderaPorBomba;
};

TEST_F(ComparacionesEdificioTest, BoilerReplacedByHeatPumpByExactClassNames) {
  const Generador caldera{&crea<CalderaConocida>, "Caldera", 100.0};
  // The answer needs both halves: a boiler gone and a heat pump come. Adding a pump beside a
  // boiler that stays removes nothing, and going from the known boiler to the electric or the
  // estimated one brings no pump, so those three rows are false.
  const CambioCalderaRow filas[] = {
      {"known_heat_pump", {caldera}, {{&crea<BombaDeCalorConocida>, "Bomba", 100.0}}, true},
      {"curve_heat_pump", {caldera}, {{&crea<BombaDeCalorEstimadaPorCurva>, "Bomba", 100.0}}, true},
      {"heat_pump_added", {caldera}, {caldera, {&crea<BombaDeCalorConocida>, "Bomba", 100.0}}, false},
      {"electric_boiler", {caldera}, {{&crea<CalderaElectricaConocida>, "Caldera", 100.0}}, false},
      {"boiler_mode_changed", {caldera}, {{&crea<CalderaEstimada>, "Caldera", 100.0}}, false},
  };
  for (const CambioCalderaRow& f : filas) {
    SCOPED_TRACE(f.caso);
    Proyecto* p = orm::make<Proyecto>();
    conjunto->set(ConjuntoMedidaMejora::proyecto, p);
    Proyecto* q = proyectoMejorado();
    for (const Generador& g : f.base) anadeGenerador(p, g);
    for (const Generador& g : f.mejorado) anadeGenerador(q, g);
    EXPECT_EQ(conjunto->hay_cambio_caldera_por_BdC(), f.calderaPorBomba);
  }
}

// The heating area takes part only in the hot-water-and-heating keys, exactly.
TEST_F(ComparacionesEdificioTest, CombinedKeysCarryTheHeatingArea) {
  anadeGenerador(base, {&crea<CalderaConocida>, "Caldera", 100.0});
  anadeGenerador(proyectoMejorado(), {&crea<CalderaConocida>, "Caldera", 120.0});
  // The boiler serves both hot water and heating and its area goes from 100 to 120, yet the lists
  // for a single service show no change, since their keys leave the area out.
  EXPECT_THAT(conjunto->get_cambios_equipos_ACS().quitados, IsEmpty());
  EXPECT_THAT(conjunto->get_cambios_equipos_Cal().anadidos, IsEmpty());
  const auto ambos = conjunto->get_cambios_equipos_ACS_Cal();
  using Clave = ConjuntoMedidaMejora::ClaveEquipo;
  // A generator altered in one field shows up on both sides, its old key as removed and its new
  // key as added. The key holds, in order, class, name, heating area, fuel and type, with the area
  // as text of one decimal.
  EXPECT_THAT(ambos.quitados,
              ElementsAre(Clave{"CalderaConocida", "Caldera", "100.0", "Gas Natural", "Caldera Estándar"}));
  EXPECT_THAT(ambos.anadidos,
              ElementsAre(Clave{"CalderaConocida", "Caldera", "120.0", "Gas Natural", "Caldera Estándar"}));
}

// --- energy contributions ---

struct Contribucion {
  const char* nombre;
  // Shares of hot water and of heating covered, in percent.
  double porcACS, porcCal;
};
ContribucionEnergetica* anadeContribucion(Proyecto* p, const Contribucion& c) {
  auto* r = orm::make<ContribucionEnergetica>(
      {orm::arg(Instalacion::proyecto, p), orm::arg(Instalacion::nombre, c.nombre)});
  r->set(ContribucionEnergetica::porcACS, c.porcACS);
  r->set(ContribucionEnergetica::porcCal, c.porcCal);
  return r;
}

struct ContribucionesRow {
  const char* caso;
  std::vector<Contribucion> base, mejorado;
  // Contributions left without a match on each side, followed by the two yes-or-no answers
  // expected from the same projects.
  std::size_t quitadas, anadidas;
  bool nueva, solarACS;
};

TEST_F(ComparacionesEdificioTest, ContributionsMatchOneToOneByTheirHostRows) {
  const Contribucion solar50{"Solar", 50.0, 0.0};
  // A removal alone is no new contribution; something must have been added. It counts as solar hot
  // water when it covers hot water and no heating: 60 and 0 does, 60 and 10 does not. Raising the
  // share from 50 to 60 breaks the match, so the old row counts as removed and the new one as
  // added.
  const ContribucionesRow filas[] = {
      {"same", {solar50}, {solar50}, 0, 0, false, false},
      // Counted: one of the two base contributions stays unmatched.
      {"two_against_one", {solar50, solar50}, {solar50}, 1, 0, false, false},
      {"removed_only", {solar50}, {}, 1, 0, false, false},
      {"solar_added", {}, {{"Solar", 60.0, 0.0}}, 0, 1, true, true},
      {"not_solar_hot_water", {}, {{"Solar", 60.0, 10.0}}, 0, 1, true, false},
      {"share_raised", {solar50}, {{"Solar", 60.0, 0.0}}, 1, 1, true, true},
  };
  for (const ContribucionesRow& f : filas) {
    SCOPED_TRACE(f.caso);
    Proyecto* p = orm::make<Proyecto>();
    conjunto->set(ConjuntoMedidaMejora::proyecto, p);
    Proyecto* q = proyectoMejorado();
    for (const Contribucion& c : f.base) anadeContribucion(p, c);
    for (const Contribucion& c : f.mejorado) anadeContribucion(q, c);
    // Matching uses up its partner: of two equal base contributions against one, the first takes
    // the match and the second is left as removed.
    const auto cambios = conjunto->get_cambios_medida_ContribucionesEnergeticas();
    EXPECT_EQ(cambios.quitadas.size(), f.quitadas);
    EXPECT_EQ(cambios.anadidas.size(), f.anadidas);
    EXPECT_EQ(conjunto->hay_cambios_instalaciones_contribucionesEnergeticas(), f.nueva);
    EXPECT_EQ(conjunto->hay_cambios_instalaciones_SolarTermicaACS(), f.solarACS);
  }
}

}  // namespace
}  // namespace modeltest
