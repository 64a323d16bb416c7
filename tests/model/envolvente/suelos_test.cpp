// Floors over outside air in their three definition modes: host rows, U and mass, conversion.
#include "model/envolvente/suelos.hpp"

#include <gmock/gmock.h>

#include "core/numtext.hpp"
#include "core/xml.hpp"
#include "envolvente_fixture.hpp"
#include "error_esperado.hpp"
#include "model/envolvente/gbxml_superficies.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"
#include "tarvo/standin/envolvente.hpp"

namespace modeltest {
namespace {

using model::Cerramiento;
using model::Proyecto;
using model::SueloExteriorConocida;
using model::SueloExteriorDefecto;
using model::SueloExteriorEstimada;
using C = model::Cerramiento;
using K = model::Cerramiento;
using E = model::Cerramiento;
using SE = model::Cerramiento;
using ::testing::ElementsAre;

// Counts the stored objects of a class. Asked for a base class it includes the subclasses'
// objects, which the conversion test relies on.
std::size_t cuantos(const orm::ClassInfo& c) { return c.objects().all()->size(); }
// Item 9 of an exported row is a nested list whose shape depends on the definition mode: nine
// items for an estimated floor, four for a known one, none for a default one.
const core::List& cola(const Value& fila) { return fila.list().at(9).list(); }

// Builds a floor of the given mode with only project, name and area set, so each test decides
// every other field itself.
template <class T>
orm::made_t<T>* suelo(Proyecto* p) {
  return orm::make<T>({orm::arg(C::proyecto, p), orm::arg(C::nombre, "Porche"), orm::arg(C::superficie, 30.0)});
}

// Sets slab and filler blocks but leaves all insulation fields unset, so a test that needs
// insulation must add it.
model::Cerramiento* estimado(Proyecto* p) {
  auto* r = suelo<SueloExteriorEstimada>(p);
  r->set(SE::tipoForjado, "Unidireccional");
  r->set(SE::piezasDeEntrevigado, "Cerámicas");
  return r;
}

using SueloExterior = ModelTest;

// Follows one insulated floor from its fields to the host's table lookup, then to the resistance
// sum that gives U.
TEST_F(SueloExterior, EstimatedFloorAddsDownwardSurfaceResistancesToTheTablesLayers) {
  HostFalso& host = instalarHostFalso();
  auto* r = estimado(proyectoEn(3, "D3", "Y"));
  r->set(E::tieneAislamiento, true);
  r->set(E::tipoAislamiento, "MW");
  r->set(E::espesorAislamiento, 0.06);
  // Drops whatever the setup logged, so that the indexes 0 and 1 below refer to the calculation's
  // own calls.
  host.clearCalls();
  // With these fields the sum is 0.435 + 0.10 + 1.5 + 0.21 = 2.245, so U comes out near 0.445.
  const auto p = familia(r).calculoPropiedadesTermicas();
  // 1/2.30 (one-way slab) + 0.10 (ceramic blocks) + 0.06/0.040 (MW), then Rsi 0.17 + Rse 0.04.
  EXPECT_DOUBLE_EQ(*p.U, 1.0 / (1.0 / 2.30 + 0.10 + 0.06 / 0.040 + 0.21));
  EXPECT_EQ(p.masaM2, 330.0);
  // Stops the test on a wrong count, since the next checks index into the log.
  ASSERT_EQ(host.calls().size(), 2u);
  // The log holds arguments in Python repr form, hence the u prefix and the escaped accent. The
  // inner list is type, thickness and conductivity; the conductivity was never set and shows as
  // None.
  EXPECT_EQ(host.calls()[0],
            "tablasValores Suelo aire [u'Unidireccional', u'Cer\\xe1micas', True, [u'MW', 0.06, None]] Estimado");
  EXPECT_NE(host.calls()[1].find(" HorizontalFlujoDescendente"), std::string::npos);
  // A new floor hands its unset fields on as they are.
  EXPECT_EQ(familia(orm::make<SueloExteriorEstimada>()).getDatosCerramientoParaCalculoPropiedadesTermicasTarvo(),
            Value::makeList({Value(), Value(), false, Value::makeList({Value(), Value(), Value()})}));
}

// One insulation setup and the tail it must export. The inputs are Value rather than double or
// bool so that a case can leave a field unset with Value().
struct CasoColaSuelo {
  const char* que;
  Value aislado, porTipo, tipo, espesor, conductividad, resistencia;
  std::vector<Value> cola;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's label when a
// test fails.
void PrintTo(const CasoColaSuelo& c, std::ostream* os) { *os << c.que; }

class ColaSueloEstimado : public ModelTest, public ::testing::WithParamInterface<CasoColaSuelo> {};

// The tail's order is slab, blocks, insulated, by type, by resistance, type, thickness,
// conductivity, resistance. The fifth item is the negation of the fourth, even when the floor is
// uninsulated. Numbers travel as text and unset ones as empty strings.
TEST_P(ColaSueloEstimado, WritesNineItemsAndReadsThemBack) {
  const CasoColaSuelo& c = GetParam();
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* r = estimado(p);
  r->set(E::tieneAislamiento, c.aislado);
  r->set(E::definidoPorTipoAislamiento, c.porTipo);
  r->set(E::tipoAislamiento, c.tipo);
  r->set(E::espesorAislamiento, c.espesor);
  r->set(E::conductividadAislamiento, c.conductividad);
  r->set(E::resistenciaAislamiento, c.resistencia);
  const Value fila = familia(r).exportarAAplicacionTarvo();
  ASSERT_EQ(fila.list().size(), 15u);
  EXPECT_EQ(fila.list()[5], Value("Suelo"));
  EXPECT_EQ(fila.list()[8], Value("Estimadas"));
  EXPECT_EQ(cola(fila), c.cola);
  // The new floor gets only the project, so everything else it exports must have come from the
  // row.
  auto* leido = orm::make<SueloExteriorEstimada>({orm::arg(C::proyecto, p)});
  familia(leido).importarDeTarvo(fila);
  // Comparing whole rows covers all fifteen items, not just the tail.
  EXPECT_EQ(familia(leido).exportarAAplicacionTarvo(), fila);
  EXPECT_EQ(familia(leido).UWm2K(), familia(r).UWm2K());
}

INSTANTIATE_TEST_SUITE_P(
    Suelos, ColaSueloEstimado,
    ::testing::Values(CasoColaSuelo{"by type",
                                    true,
                                    true,
                                    "XPS",
                                    0.05,
                                    Value(),
                                    Value(),
                                    {"Unidireccional", "Cerámicas", true, true, false, "XPS", "0.05", "", ""}},
                      CasoColaSuelo{"other type",
                                    true,
                                    true,
                                    "Otro",
                                    0.04,
                                    0.032,
                                    Value(),
                                    {"Unidireccional", "Cerámicas", true, true, false, "Otro", "0.04", "0.032", ""}},
                      CasoColaSuelo{"by resistance",
                                    true,
                                    false,
                                    Value(),
                                    Value(),
                                    Value(),
                                    1.25,
                                    {"Unidireccional", "Cerámicas", true, false, true, "", "", "", "1.25"}},
                      CasoColaSuelo{"uninsulated",
                                    false,
                                    true,
                                    Value(),
                                    Value(),
                                    Value(),
                                    Value(),
                                    {"Unidireccional", "Cerámicas", false, true, false, "", "", "", ""}}));

TEST_F(SueloExterior, KnownFloorWritesBothFlagsAndTwoDecimals) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* r = suelo<SueloExteriorConocida>(p);
  // Three decimals on purpose: 0.456 is written as "0.46", so the value read back below is 0.46
  // and the third decimal is lost.
  r->set(K::uConocida, 0.456);
  const Value fila = familia(r).exportarAAplicacionTarvo();
  EXPECT_EQ(fila.list()[5], Value("Suelo"));
  // No mass given: the known floor's fallback.
  EXPECT_THAT(cola(fila), ElementsAre(Value(true), Value(false), Value("0.46"), Value("333.00")));
  auto* leido = orm::make<SueloExteriorConocida>({orm::arg(C::proyecto, p)});
  familia(leido).importarDeTarvo(fila);
  EXPECT_EQ(leido->value(C::definidoPorCapas), Value(false));
  EXPECT_EQ(leido->value(K::uConocida), Value(0.46));
  EXPECT_EQ(leido->value(K::masaM2Conocida), Value(333.0));
  // A layered floor whose composition is nowhere takes the row's element values.
  Value capas = fila;
  // Item 6 now names a composition that the project does not hold.
  capas.list()[6] = "Forjado sanitario";
  // The flags are swapped to say "by layers", and the tail's 0.40 and 300.00 differ from the 0.46
  // and 333 held elsewhere in the row. The checks below can therefore tell which pair the import
  // took.
  capas.list()[9] = Value::makeList({false, true, "0.40", "300.00"});
  auto* otro = orm::make<SueloExteriorConocida>({orm::arg(C::proyecto, p)});
  familia(otro).importarDeTarvo(capas);
  EXPECT_EQ(otro->value(C::definidoPorCapas), Value(false));
  EXPECT_EQ(otro->value(K::uConocida), Value(0.46));
  EXPECT_EQ(otro->value(K::masaM2Conocida), Value(333.0));
}

TEST_F(SueloExterior, DefaultFloorWritesSueloAndAnEmptyTail) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* r = suelo<SueloExteriorDefecto>(p);
  // A floor's exported orientation does not follow this field: item 5 is still "Suelo".
  r->set(C::orientacion, "Norte");
  const Value fila = familia(r).exportarAAplicacionTarvo();
  EXPECT_EQ(fila.list()[5], Value("Suelo"));
  EXPECT_EQ(fila.list()[9], Value::makeList());
  // The 2013 tables for a floor in D.
  EXPECT_EQ(fila.list()[3], Value(0.49));
}

TEST_F(SueloExterior, DefaultAndEstimatedFloorsBecomeKnownFloors) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* d = suelo<SueloExteriorDefecto>(p);
  auto* e = estimado(p);
  // Hangs an opening on the estimated floor to check that conversion carries it over to the
  // replacement.
  orm::make<model::HuecoConocido>({orm::arg(model::Hueco::cerramiento, e)});
  // Must be read before converting, because conversion replaces the element; d and e are not to be
  // used afterwards.
  const double U = *familia(e).UWm2K();
  orm::Model* g1 = familia(d).convertirACerramientoConocido();
  orm::Model* g2 = familia(e).convertirACerramientoConocido();
  EXPECT_TRUE(g1->isA(orm::info<SueloExteriorConocida>()));
  EXPECT_EQ(g1->value(K::uConocida), Value(0.49));
  EXPECT_EQ(g1->value(K::masaM2Conocida), Value(333.0));
  // The known floor stores U rounded to two decimals, so the exact U would not match.
  EXPECT_EQ(g2->value(K::uConocida), Value(core::num::pyRound(U, 2)));
  EXPECT_EQ(g2->value(C::orientacion), Value("Suelo"));
  EXPECT_EQ(g2->related(C::huecos).size(), 1u);
  // Two floors went in and two remain, so each conversion removed its original.
  EXPECT_EQ(cuantos(orm::info<model::Cerramiento>()), 2u);
  // A floor that is already known has nothing to convert and yields null.
  EXPECT_EQ(familia(g1).convertirACerramientoConocido(), nullptr);
}

TEST_F(SueloExterior, EveryModeWritesAnExposedFloorSurface) {
  for (const orm::ClassInfo* clase :
       {&orm::info<SueloExteriorDefecto>(), &orm::info<SueloExteriorEstimada>(), &orm::info<SueloExteriorConocida>()}) {
    orm::Model* r = clase->construct();
    r->set(C::nombre, "Porche");
    r->set(C::superficie, 30.0);
    // A fresh parent for each mode, so a match cannot come from the surface written in an earlier
    // pass.
    core::xml::Element padre("Campus");
    EXPECT_TRUE(model::gbxml::exportarSuperficieAGbXML(comoElemento(r), padre)) << clase->name();
    EXPECT_NE(core::xml::serialize(padre).find("surfaceType=\"ExposedFloor\""), std::string::npos);
  }
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// A depth, which may be unset, with the band and U expected from it.
struct CasoProfundidad {
  Value profundidad;
  const char* banda;
  double U;
};
void PrintTo(const CasoProfundidad& c, std::ostream* os) { *os << core::toRepr(c.profundidad); }

class SueloTerrenoDefectoBanda : public ModelTest, public ::testing::WithParamInterface<CasoProfundidad> {};

// The band changes just above 0.5: a depth of 0.5 still gives "-0.5", while 0.51 gives "+0.5" and
// U falls to 0.49 * 0.75 = 0.3675. An unset depth behaves like 0.
TEST_P(SueloTerrenoDefectoBanda, TakesTheDepthBandInPlaceOfTheNBEZone) {
  const CasoProfundidad& c = GetParam();
  auto* r = orm::make<model::SueloTerrenoDefecto>({orm::arg(model::Cerramiento::proyecto, proyectoEn(3, "D3", "Y"))});
  r->set(model::Cerramiento::profundidad, c.profundidad);
  EXPECT_EQ(familia(r).getDatosCerramientoParaCalculoPropiedadesTermicasTarvo(), Value::makeList({3, "D3", c.banda}));
  EXPECT_DOUBLE_EQ(*familia(r).UWm2K(), c.U);
  // The mass is the same in both bands; depth affects only U.
  EXPECT_EQ(familia(r).masaKgM2(), 750.0);
}

// The 2013 limit of a floor in D, less for a buried one.
INSTANTIATE_TEST_SUITE_P(Suelos, SueloTerrenoDefectoBanda,
                         ::testing::Values(CasoProfundidad{Value(), "-0.5", 0.49}, CasoProfundidad{0.0, "-0.5", 0.49},
                                           CasoProfundidad{0.5, "-0.5", 0.49},
                                           CasoProfundidad{0.51, "+0.5", 0.49 * 0.75},
                                           CasoProfundidad{3.0, "+0.5", 0.49 * 0.75}));

}  // namespace
}  // namespace modeltest
