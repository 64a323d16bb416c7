// The opaque element's shared views, its thermal properties by definition mode, the checks of its
// modes, and the host's envelope default tables and appendix E behind them.
#include <gmock/gmock.h>

#include <cmath>

#include "envolvente_fixture.hpp"
#include "error_esperado.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"
#include "support/estado_registro.hpp"
#include "tarvo/standin/envolvente.hpp"

namespace modeltest {
namespace {

using model::Cerramiento;
using model::CerramientoConocido;
using model::CerramientoEstimado;
using model::Proyecto;
using C = model::Cerramiento;
using K = model::Cerramiento;
using E = model::Cerramiento;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kObligatorio = "El campo es obligatorio";

// A construction of one layer of the given thickness (m), conductivity (W/mK) and density (kg/m³).
model::SistemaConstructivo* sistemaDeUnaCapa(double espesor, double conductividad, double densidad,
                                             const char* nombre = "Muro de una hoja") {
  auto* material = orm::make<model::Material>(
      {orm::arg(model::Material::nombre, "Ladrillo"), orm::arg(model::Material::espesor, espesor),
       orm::arg(model::Material::conductividad, conductividad), orm::arg(model::Material::densidad, densidad)});
  auto* s = orm::make<model::SistemaConstructivo>({orm::arg(model::SistemaConstructivo::nombre, nombre)});
  s->incorporaMaterial(material);
  return s;
}

// --- the host's default-value tables ---

struct CasoTabla {
  const char* tipo;
  const char* contacto;
  Value datos;
  double U;
  double masa;
};
void PrintTo(const CasoTabla& c, std::ostream* os) {
  *os << c.tipo << " " << c.contacto << " " << core::toRepr(c.datos);
}

class TablasValores : public ::testing::TestWithParam<CasoTabla> {};

TEST_P(TablasValores, FollowPeriodAndZone) {
  const CasoTabla& c = GetParam();
  const core::ObjectPtr v = tarvo::standin::tablasValores(c.tipo, c.contacto, c.datos, "Por defecto");
  EXPECT_DOUBLE_EQ(v->get("UCerramiento").asReal(), c.U);
  EXPECT_DOUBLE_EQ(v->get("densidadCerramiento").asReal(), c.masa);
}

INSTANTIATE_TEST_SUITE_P(
    Envolvente, TablasValores,
    ::testing::Values(
        // before any rule: uninsulated, whatever the zone
        CasoTabla{"Fachada", "aire", Value::makeList({0, "E1", "Z"}), 1.80, 200.0},
        // NBE-CT-79 by NBE zone; the islands have none and take the mildest column
        CasoTabla{"Cubierta", "aire", Value::makeList({1, "D3", "Y"}), 1.00, 344.0},
        CasoTabla{"Fachada", "aire", Value::makeList({1, "alpha3", ""}), 1.80, 200.0},
        CasoTabla{"Fachada", "aire", Value::makeList({1, "alpha3", Value()}), 1.80, 200.0},
        // 2006 by winter letter; "alpha" takes A's column
        CasoTabla{"Suelo", "terreno", Value::makeList({2, "E1", "Z"}), 0.62, 750.0},
        CasoTabla{"Fachada", "terreno", Value::makeList({2, "alpha1", ""}), 1.22, 200.0},
        CasoTabla{"Fachada", "edificio", Value::makeList({2, "C2", "X"}), 1.00, 200.0},
        // 2013 by winter letter, with extras of a family after the three items
        CasoTabla{"Fachada", "aire", Value::makeList({3, "D3", "Y"}), 0.60, 200.0},
        CasoTabla{"Suelo", "aire", Value::makeList({3, "B4", "W", "extra"}), 0.65, 333.0},
        // a roof against the ground is the period's roof under 0.30 m of earth at 2.0 W/mK:
        // 1 / (1/1.05 + 0.15) = 0.9071 in 2013's alpha zone, 1 / (1/2.20 + 0.15) = 1.6541 before
        // any rule, 1 / (1/0.46 + 0.15) = 0.4303 in 2006's zone E
        CasoTabla{"Cubierta", "terreno", Value::makeList({3, "alpha3", ""}), 1.0 / (1.0 / 1.05 + 0.15), 400.0},
        CasoTabla{"Cubierta", "terreno", Value::makeList({0, "D3", "Y"}), 1.0 / (1.0 / 2.20 + 0.15), 400.0},
        CasoTabla{"Cubierta", "terreno", Value::makeList({2, "E1", "Z"}), 1.0 / (1.0 / 0.46 + 0.15), 400.0},
        // partitions take the rows of walls, roofs and floors by position
        CasoTabla{"Partición Interior", "horizontal superior", Value::makeList({3, "E1", "Z"}), 0.35, 344.0},
        CasoTabla{"Partición Interior", "horizontal inferior", Value::makeList({2, "A3", "V"}), 0.69, 333.0},
        // the host's texts come as cp1252 bytes
        CasoTabla{"Partición Interior", "vertical", Value::makeList({3, Value::bytes("C2"), Value::bytes("X")}), 0.75,
                  200.0}));

// Earth adds resistance: in every period and zone the default roof against the ground lets less
// heat through than the exterior roof, by the resistance of its earth.
TEST(TablasValoresCubiertas, TheGroundRoofIsTheExteriorRoofUnderEarth) {
  for (std::int64_t periodo = 0; periodo <= 3; ++periodo) {
    for (const char* zona : {"alpha1", "A3", "C2", "E1"}) {
      const Value datos = Value::makeList({periodo, zona, "Y"});
      const double aire =
          tarvo::standin::tablasValores("Cubierta", "aire", datos, "Por defecto")->get("UCerramiento").asReal();
      const double terreno =
          tarvo::standin::tablasValores("Cubierta", "terreno", datos, "Por defecto")->get("UCerramiento").asReal();
      EXPECT_LT(terreno, aire) << periodo << " " << zona;
      EXPECT_NEAR(1.0 / terreno - 1.0 / aire, 0.15, 1e-12) << periodo << " " << zona;
    }
  }
}

struct CasoErrorHost {
  const char* que;
  std::function<void()> llamada;
  const char* mensaje;
};
void PrintTo(const CasoErrorHost& c, std::ostream* os) { *os << c.que; }

class TablasValoresErrores : public ::testing::TestWithParam<CasoErrorHost> {};

TEST_P(TablasValoresErrores, AreInternalErrors) {
  EXPECT_TRUE(fallaCon(GetParam().llamada, core::ErrorKind::Internal, GetParam().mensaje));
}

INSTANTIATE_TEST_SUITE_P(
    Envolvente, TablasValoresErrores,
    ::testing::Values(
        CasoErrorHost{"opening",
                      [] {
                        tarvo::standin::tablasValores("Hueco", "aire", Value::makeList({3, "D3", "Y"}), "");
                      },
                      "tablasValores has no default values for openings yet"},
        CasoErrorHost{"contact",
                      [] {
                        tarvo::standin::tablasValores("Cubierta", "edificio", Value::makeList({3, "D3", "Y"}), "");
                      },
                      "tablasValores has no row for a 'Cubierta' in contact with 'edificio'"},
        CasoErrorHost{"period",
                      [] {
                        tarvo::standin::tablasValores("Fachada", "aire", Value::makeList({4, "D3", "Y"}), "");
                      },
                      "tablasValores has no building-code period at position 4"},
        CasoErrorHost{"zone",
                      [] {
                        tarvo::standin::tablasValores("Fachada", "aire", Value::makeList({3, "F3", "Y"}), "");
                      },
                      "tablasValores has no column for the HE1 zone 'F'"},
        CasoErrorHost{"NBE zone",
                      [] {
                        tarvo::standin::tablasValores("Fachada", "aire", Value::makeList({1, "D3", "Q"}), "");
                      },
                      "tablasValores has no column for the NBE zone 'Q'"},
        CasoErrorHost{"short list", [] { tarvo::standin::tablasValores("Fachada", "aire", Value::makeList({3}), ""); },
                      "tablasValores takes a data list of at least 3 items"},
        CasoErrorHost{"direction", [] { tarvo::standin::cerramientosExteriores(0.5, "Horizontal"); },
                      "cerramientosExteriores has no heat-flow direction 'Horizontal'"},
        CasoErrorHost{"zero U", [] { tarvo::standin::cerramientosExteriores(0.0, "Vertical"); },
                      "cerramientosExteriores takes a positive U of the layers, not 0.0"}));

TEST(ApendiceE, AddsTheSurfaceResistancesOfTheHeatFlowDirection) {
  // EN ISO 6946: Rse 0.04, Rsi 0.13 horizontal flow, 0.10 upward, 0.17 downward.
  EXPECT_DOUBLE_EQ(tarvo::standin::cerramientosExteriores(0.5, "Vertical"), 1.0 / (2.0 + 0.17));
  EXPECT_DOUBLE_EQ(tarvo::standin::cerramientosExteriores(0.5, "HorizontalFlujoAscendente"), 1.0 / (2.0 + 0.14));
  EXPECT_DOUBLE_EQ(tarvo::standin::cerramientosExteriores(0.5, "HorizontalFlujoDescendente"), 1.0 / (2.0 + 0.21));
}

// --- the default mode ---

using CerramientoDefectoTest = ModelTest;

TEST_F(CerramientoDefectoTest, AsksTheHostTablesOnEveryReadWithTheProjectsData) {
  HostFalso& host = instalarHostFalso();
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* muro = orm::make<model::FachadaExteriorDefecto>({orm::arg(C::proyecto, p)});
  host.clearCalls();
  EXPECT_EQ(familia(muro).UWm2K(), 0.60);
  EXPECT_THAT(host.calls(), ElementsAre("tablasValores Fachada aire [3, u'D3', u'Y'] Por defecto"));
  // A later change of the zone shows at the next read.
  p->set(Proyecto::HE1, "E1");
  EXPECT_EQ(familia(muro).UWm2K(), 0.55);
  // The host's pair comes back unrounded, the mass too.
  host.fijaValoresTablas(0.456789, 201.456);
  EXPECT_EQ(familia(muro).UWm2K(), 0.456789);
  EXPECT_EQ(familia(muro).masaKgM2(), 201.456);
  EXPECT_EQ(muro->value(C::U), Value(0.456789));
  // An error inside the host's tables reaches the reader unchanged.
  host.failOn("tablasValores", "tabla rota");
  EXPECT_TRUE(fallaCon([&] { familia(muro).masaKgM2(); }, core::ErrorKind::Internal, "tabla rota"));
}

TEST_F(CerramientoDefectoTest, NeedsAPeriodTheHostKnows) {
  Proyecto* p = proyectoEn(0, "D3", "Y");
  auto* muro = orm::make<model::FachadaExteriorDefecto>({orm::arg(C::proyecto, p)});
  EXPECT_EQ(familia(muro).getDatosCerramientoParaCalculoPropiedadesTermicasTarvo(), Value::makeList({0, "D3", "Y"}));
  p->related(Proyecto::datosGenerales)->set(model::DatosGenerales::normativaVigente, "CTE 2030");
  EXPECT_TRUE(fallaCon([&] { familia(muro).UWm2K(); }, core::ErrorKind::UserData,
                       "La normativa vigente «CTE 2030» de los datos generales no es ninguna de las que conoce Tarvo"));
  auto* suelto = orm::make<model::FachadaExteriorDefecto>();
  EXPECT_TRUE(fallaCon([&] { familia(suelto).UWm2K(); }, core::ErrorKind::UserData, "Falta el dato «proyecto»"));
}

TEST_F(CerramientoDefectoTest, AnEstimatedElementWithoutItsFamilysCalculationIsAProgramFault) {
  // Every estimated family now works its values out; the mode base alone does not.
  auto* e = orm::make<model::CerramientoEstimado>();
  EXPECT_TRUE(fallaCon([&] { familia(e).UWm2K(); }, core::ErrorKind::Internal,
                       "CerramientoEstimado::calculoPropiedadesTermicas is not given by the element's family"));
}

// --- the known mode ---

using CerramientoConocidoTest = ModelTest;

struct CasoMasa {
  const char* cls;
  Value masaDada;
  Value masa;
};
void PrintTo(const CasoMasa& c, std::ostream* os) { *os << c.cls << " " << core::toRepr(c.masaDada); }

class MasaConocida : public ModelTest, public ::testing::WithParamInterface<CasoMasa> {};

TEST_P(MasaConocida, TakesTheGivenOrTheFallbackOfItsKindAndStoresNothing) {
  const CasoMasa& c = GetParam();
  orm::Model* r = modelClass(c.cls).construct();
  r->set(K::uConocida, 0.5);
  r->set(K::masaM2Conocida, c.masaDada);
  const std::string antes = nvtest::estadoCompleto(*r);
  const model::PropiedadesTermicas p = familia(r).calculoPropiedadesTermicas();
  EXPECT_EQ(p.U, 0.5);
  EXPECT_EQ(p.masaM2 ? Value(*p.masaM2) : Value(), c.masa);
  // Reading the pair, U or the mass changes nothing of the element, and it keeps reporting the same.
  EXPECT_EQ(familia(r).UWm2K(), 0.5);
  EXPECT_EQ(r->value(C::U), Value(0.5));
  const std::optional<double> masa = familia(r).masaKgM2();
  EXPECT_EQ(masa ? Value(*masa) : Value(), c.masa);
  EXPECT_EQ(nvtest::estadoCompleto(*r), antes);
  EXPECT_EQ(r->value(K::masaM2Conocida), c.masaDada);
  EXPECT_EQ(familia(r).calculoPropiedadesTermicas().masaM2, p.masaM2);
}

INSTANTIATE_TEST_SUITE_P(Cerramiento, MasaConocida,
                         ::testing::Values(CasoMasa{"FachadaExteriorConocida", Value(), 200.0},
                                           CasoMasa{"FachadaTerrenoConocida", Value(), 200.0},
                                           CasoMasa{"CubiertaExteriorConocida", Value(), 344.0},
                                           CasoMasa{"CubiertaTerrenoConocida", Value(), 400.0},
                                           CasoMasa{"SueloExteriorConocida", Value(), 333.0},
                                           CasoMasa{"SueloExteriorConocida", 0.0, 0.0},
                                           CasoMasa{"FachadaExteriorConocida", 123.0, 123.0}));

TEST_F(CerramientoConocidoTest, AKindOutsideTheFallbackTableKeepsNoMass) {
  auto* r = orm::make<CerramientoConocido>();
  r->set(K::uConocida, 0.5);
  r->fijaElemento("Cubierta", "edificio", "Conocidas");
  EXPECT_EQ(familia(r).masaKgM2(), std::nullopt);
  EXPECT_EQ(r->get(K::masaM2Conocida), std::nullopt);
  // Without a typed U the element has no U, and no error.
  r->set(K::uConocida, Value());
  EXPECT_EQ(familia(r).UWm2K(), std::nullopt);
  EXPECT_EQ(r->value(C::U), Value());
}

TEST_F(CerramientoConocidoTest, RoundsTheMassOfEveryKnownElementButRoofs) {
  auto* muro = orm::make<model::FachadaExteriorConocida>();
  auto* cubierta = orm::make<model::CubiertaExteriorConocida>();
  muro->set(K::masaM2Conocida, 201.456);
  cubierta->set(K::masaM2Conocida, 201.456);
  auto* defecto = orm::make<model::FachadaExteriorDefecto>({orm::arg(C::proyecto, proyectoEn(3, "D3", "Y"))});
  instalarHostFalso().fijaValoresTablas(0.5, 201.456);
  EXPECT_EQ(familia(muro).masaKgM2(), 201.46);
  EXPECT_EQ(familia(cubierta).masaKgM2(), 201.456);
  EXPECT_EQ(familia(defecto).masaKgM2(), 201.456);
}

TEST_F(CerramientoConocidoTest, ALayeredElementTakesItsConstructionThroughAppendixE) {
  HostFalso& host = instalarHostFalso();
  // U of the layers 0.25 / 0.125 = ... 0.125 m at 0.25 W/mK: 2.0 W/m²K; 0.125 × 1200 = 150 kg/m².
  model::SistemaConstructivo* s = sistemaDeUnaCapa(0.125, 0.25, 1200.0);
  struct Caso {
    const char* cls;
    const char* direccion;
    double Rsi;
  };
  for (const Caso& c : {Caso{"FachadaExteriorConocida", "Vertical", 0.13},
                        Caso{"CubiertaExteriorConocida", "HorizontalFlujoAscendente", 0.10},
                        Caso{"SueloExteriorConocida", "HorizontalFlujoDescendente", 0.17}}) {
    SCOPED_TRACE(c.cls);
    // The typed values are ignored, and stay as they were.
    orm::Model* r = modelClass(c.cls).construct();
    r->set(K::uConocida, 3.0);
    r->set(K::masaM2Conocida, 10.0);
    r->set(C::definidoPorCapas, true);
    r->set(K::sistemaConstructivo, s);
    host.clearCalls();
    const model::PropiedadesTermicas p = familia(r).calculoPropiedadesTermicas();
    EXPECT_DOUBLE_EQ(*p.U, 1.0 / (1.0 / 2.0 + c.Rsi + 0.04));
    EXPECT_DOUBLE_EQ(*p.masaM2, 150.0);
    EXPECT_THAT(host.calls(), ElementsAre(std::string("cerramientosExteriores 2.0 ") + c.direccion));
    EXPECT_EQ(r->get(K::uConocida), 3.0);
    EXPECT_EQ(r->get(K::masaM2Conocida), 10.0);
  }
}

TEST_F(CerramientoConocidoTest, ALayeredElementWithoutConstructionOrDirectionCannotBeComputed) {
  auto* muro = orm::make<model::FachadaExteriorConocida>();
  muro->set(C::definidoPorCapas, true);
  EXPECT_TRUE(
      fallaCon([&] { familia(muro).UWm2K(); }, core::ErrorKind::UserData, "Falta el dato «sistemaConstructivo»"));
  auto* raro = orm::make<CerramientoConocido>();
  raro->fijaElemento("Partición Interior", "vertical", "Conocidas");
  raro->set(C::definidoPorCapas, true);
  EXPECT_TRUE(fallaCon([&] { familia(raro).UWm2K(); }, core::ErrorKind::Internal,
                       "CerramientoConocido::calculoPropiedadesTermicas: a layered 'Partición Interior' has no "
                       "heat-flow direction"));
}

// --- the checks of the modes ---

// A field's messages on a record set up by `prepara`.
struct CasoHook {
  const char* que;
  const char* cls;
  Kwargs valores;
  const orm::Handle* campo;
  orm::Messages esperado;
};
void PrintTo(const CasoHook& c, std::ostream* os) { *os << c.que; }

class HooksDeModo : public ModelTest, public ::testing::WithParamInterface<CasoHook> {};

TEST_P(HooksDeModo, ReplaceTheFieldsOwnCheck) {
  const CasoHook& c = GetParam();
  orm::Model* r = modelClass(c.cls).construct();
  for (const auto& [nombre, valor] : c.valores) r->set(nombre, valor);
  EXPECT_EQ(r->getErroresDelDescriptor(c.campo->name()), c.esperado);
}

const char* kEstimada = "FachadaExteriorEstimada";
const char* kConocida = "FachadaExteriorConocida";

INSTANTIATE_TEST_SUITE_P(
    Cerramiento, HooksDeModo,
    ::testing::Values(
        // gross area: required unless the three dimensions derive it
        CasoHook{"area without dimensions", kConocida, {}, &C::superficie, {kObligatorio}},
        CasoHook{"area from dimensions", kConocida, {{"longitud", 2.0}, {"altura", 3.0}}, &C::superficie, {}},
        CasoHook{"negative area without length",
                 kConocida,
                 {{"altura", 3.0}, {"superficie", -1.0}},
                 &C::superficie,
                 {"El valor debe ser superior o igual a 0.0"}},
        CasoHook{"negative area, dimensions set",
                 kConocida,
                 {{"longitud", 2.0}, {"altura", 3.0}, {"superficie", -1.0}},
                 &C::superficie,
                 {}},
        // insulation of the estimated mode
        CasoHook{"no insulation, bad type",
                 kEstimada,
                 {{"tieneAislamiento", false}, {"tipoAislamiento", "Corcho"}},
                 &E::tipoAislamiento,
                 {}},
        CasoHook{
            "insulation by type, none", kEstimada, {{"tieneAislamiento", true}}, &E::tipoAislamiento, {kObligatorio}},
        CasoHook{"insulation by type, bad type",
                 kEstimada,
                 {{"tieneAislamiento", true}, {"tipoAislamiento", "Corcho"}},
                 &E::tipoAislamiento,
                 {"El campo no es válido"}},
        CasoHook{"EPS without thickness",
                 kEstimada,
                 {{"tieneAislamiento", true}, {"tipoAislamiento", "EPS"}},
                 &E::espesorAislamiento,
                 {kObligatorio}},
        CasoHook{"EPS, conductivity not needed",
                 kEstimada,
                 {{"tieneAislamiento", true}, {"tipoAislamiento", "EPS"}},
                 &E::conductividadAislamiento,
                 {}},
        CasoHook{"other type without conductivity",
                 kEstimada,
                 {{"tieneAislamiento", true}, {"tipoAislamiento", "Otro"}, {"espesorAislamiento", 0.04}},
                 &E::conductividadAislamiento,
                 {kObligatorio}},
        CasoHook{
            "by type, resistance not needed", kEstimada, {{"tieneAislamiento", true}}, &E::resistenciaAislamiento, {}},
        CasoHook{"by resistance, none",
                 kEstimada,
                 {{"tieneAislamiento", true}, {"definidoPorTipoAislamiento", false}},
                 &E::resistenciaAislamiento,
                 {kObligatorio}},
        CasoHook{"by resistance, thickness not checked",
                 kEstimada,
                 {{"tieneAislamiento", true}, {"definidoPorTipoAislamiento", false}},
                 &E::espesorAislamiento,
                 {}},
        // known mode: the source in use is checked, the other is not
        CasoHook{"typed without U", kConocida, {}, &K::uConocida, {kObligatorio}},
        CasoHook{"typed U over 6",
                 kConocida,
                 {{"uConocida", 7.5}},
                 &K::uConocida,
                 {"El valor debe ser inferior o igual a 6.0"}},
        CasoHook{"layered U over 6", kConocida, {{"uConocida", 7.5}, {"definidoPorCapas", true}}, &K::uConocida, {}},
        // a kind with a fallback mass has one without a mass given
        CasoHook{"typed without mass", kConocida, {}, &K::masaM2Conocida, {}},
        CasoHook{"typed without mass, a kind without fallback",
                 "CerramientoConocido",
                 {{"tipo", "Cubierta"}, {"enContactoCon", "edificio"}},
                 &K::masaM2Conocida,
                 {kObligatorio}},
        CasoHook{"layered without mass", kConocida, {{"definidoPorCapas", true}}, &K::masaM2Conocida, {}},
        CasoHook{"layered without construction",
                 kConocida,
                 {{"definidoPorCapas", true}},
                 &K::sistemaConstructivo,
                 {kObligatorio}},
        CasoHook{"typed without construction", kConocida, {}, &K::sistemaConstructivo, {}}));

// The check gives the same before and after the element's values are read: reading stores nothing.
TEST_F(CerramientoConocidoTest, AMassTakenFromTheFallbackPassesItsCheckWhateverWasReadBefore) {
  auto* muro = orm::make<model::FachadaExteriorConocida>();
  muro->set(K::uConocida, 0.5);
  EXPECT_THAT(muro->getErroresDelDescriptor(K::masaM2Conocida.name()), IsEmpty());
  familia(muro).masaKgM2();
  EXPECT_THAT(muro->getErroresDelDescriptor(K::masaM2Conocida.name()), IsEmpty());
  auto* sinReserva = orm::make<CerramientoConocido>();
  sinReserva->set(K::uConocida, 0.5);
  sinReserva->fijaElemento("Cubierta", "edificio", "Conocidas");
  EXPECT_THAT(sinReserva->getErroresDelDescriptor(K::masaM2Conocida.name()), ElementsAre(kObligatorio));
  familia(sinReserva).UWm2K();
  EXPECT_THAT(sinReserva->getErroresDelDescriptor(K::masaM2Conocida.name()), ElementsAre(kObligatorio));
}

// The host row of an element given by values carries the mass it reports, the fallback of its kind
// when none was given, and writing it changes nothing of the element.
TEST_F(CerramientoConocidoTest, TheRowCarriesTheFallbackMassWithoutStoringIt) {
  auto* muro = orm::make<model::FachadaExteriorConocida>({orm::arg(C::nombre, "Muro"), orm::arg(C::superficie, 10.0)});
  muro->set(K::uConocida, 0.5);
  const std::string antes = nvtest::estadoCompleto(*muro);
  const Value fila = familia(muro).exportarAAplicacionTarvo();
  EXPECT_EQ(fila.list().at(4), Value(200.0));
  EXPECT_EQ(fila.list().at(9), Value::makeList({true, "0.5", "200.0"}));
  EXPECT_EQ(nvtest::estadoCompleto(*muro), antes);
}

// --- shared views and dimensions ---

using CerramientoVistas = ModelTest;

TEST_F(CerramientoVistas, NameForTablesCountsCharacters) {
  auto* r = orm::make<model::FachadaExteriorConocida>();
  struct Caso {
    std::string nombre;
    std::string esperado;
  };
  const std::string treinta = "Fachada principal con balcones";  // 30
  for (const Caso& c : {Caso{treinta, treinta}, Caso{treinta + "!", treinta}, Caso{"", std::string(30, ' ')},
                        Caso{"Fachada Añeja", "Fachada Añeja" + std::string(17, ' ')},
                        Caso{std::string(29, 'a') + "ñú", std::string(29, 'a') + "ñ"}}) {
    r->set(C::nombre, c.nombre);
    EXPECT_EQ(r->get(C::nombreParaTabla), c.esperado) << c.nombre;
  }
}

TEST_F(CerramientoVistas, ZoneNameAndTextForm) {
  auto* r = orm::make<model::FachadaExteriorConocida>({orm::arg(C::nombre, "Fachada Añeja")});
  EXPECT_EQ(r->get(C::nombreZona), "Edificio Objeto");
  auto* zona = orm::make<model::Zona>({orm::arg(model::Zona::nombre, "Planta baja")});
  r->set(C::zona, Value(static_cast<orm::Model*>(zona)));
  EXPECT_EQ(r->get(C::nombreZona), "Planta baja");
  EXPECT_EQ(r->repr(), "FachadaExteriorConocida: Fachada Aeja");
}

// Dimensions given, what the element held before, and what it holds after.
struct CasoDimensiones {
  const char* que;
  Value longitud, altura, multiplicador, superficie;
  Value antesLongitud, antesSuperficie;
  Value despuesLongitud, despuesSuperficie;
};
void PrintTo(const CasoDimensiones& c, std::ostream* os) { *os << c.que; }

class Dimensiones : public ModelTest, public ::testing::WithParamInterface<CasoDimensiones> {};

TEST_P(Dimensiones, SetTheAreaFromTheThreeOrFromTheGivenArea) {
  const CasoDimensiones& c = GetParam();
  auto* r = orm::make<model::FachadaExteriorConocida>();
  r->set(C::longitud, c.antesLongitud);
  r->set(C::superficie, c.antesSuperficie);
  r->importarDimensiones(c.longitud, c.altura, c.multiplicador, c.superficie);
  EXPECT_EQ(r->value(C::longitud), c.despuesLongitud);
  EXPECT_EQ(r->value(C::superficie), c.despuesSuperficie);
}

INSTANTIATE_TEST_SUITE_P(Cerramiento, Dimensiones,
                         ::testing::Values(
                             // the multiplier's default 1.0 completes the three
                             CasoDimensiones{"texts", "5", "3", "", "", Value(), Value(), 5.0, 15.0},
                             CasoDimensiones{"product wins over the area", 2.0, " 2.5 ", "2", "99", Value(), Value(),
                                             2.0, 10.0},
                             CasoDimensiones{"area alone", "", "", "", "20.5", Value(), Value(), Value(), 20.5},
                             CasoDimensiones{"empty area keeps", "", "", "", "", Value(), 7.0, Value(), 7.0},
                             CasoDimensiones{"earlier length completes", "", "4", "", "", 2.0, Value(), 2.0, 8.0},
                             // host texts may carry a decimal comma
                             CasoDimensiones{"decimal comma", "2,5", "2", "", "", Value(), Value(), 2.5, 5.0},
                             CasoDimensiones{"zero area is a value", "", "", "", 0.0, Value(), 7.0, Value(), 0.0},
                             CasoDimensiones{"null keeps", Value(), Value(), Value(), Value(), 3.0, 7.0, 3.0, 7.0}));

TEST_F(CerramientoVistas, AnUnreadableDimensionIsReportedAndChangesNothing) {
  auto* r = orm::make<model::FachadaExteriorConocida>({orm::arg(C::nombre, "Norte")});
  r->set(C::superficie, 7.0);
  EXPECT_TRUE(fallaCon([&] { r->importarDimensiones("2", "tres", "", "10"); }, core::ErrorKind::UserData,
                       "El dato «Altura [m]» del cerramiento «Norte» debe ser un número y es 'tres'"));
  EXPECT_EQ(r->value(C::longitud), Value());
  EXPECT_EQ(r->value(C::superficie), Value(7.0));
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

TEST_F(CerramientoVistas, OnlyTheOtherInsulationTypeIsGivenByConductivity) {
  auto* e = orm::make<model::FachadaExteriorEstimada>();
  for (const Value& tipo : {Value("EPS"), Value("XPS"), Value("MW"), Value("PUR"), Value()}) {
    e->set(E::tipoAislamiento, tipo);
    EXPECT_FALSE(e->get(E::otroTipoAislamiento)) << core::toRepr(tipo);
  }
  e->set(E::tipoAislamiento, "Otro");
  EXPECT_TRUE(e->get(E::otroTipoAislamiento));
}

}  // namespace
}  // namespace modeltest
