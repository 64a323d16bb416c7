// The add-on's sets: their own registry, their measures by kind, the results the stored record
// keeps, the premium rating and the building-model set each is handed back as.
#include "addon/conjuntos_complemento.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/proyecto_complemento.hpp"
#include "core/errors.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/instalaciones/clases_filas_tarvo.hpp"
#include "model/proyecto/medidas.hpp"
#include "support/host_fake.hpp"

namespace addon {
namespace {

using core::Value;
using model::MedidaMejora;

// Host results with the three figures the add-on keeps.
Value resultados(double emisiones, double ddaBrutaCal, double ddaBrutaRef) {
  auto r = std::make_shared<core::HostObject>("datosResultados");
  r->set("emisiones", emisiones);
  r->set("ddaBrutaCal", ddaBrutaCal);
  r->set("ddaBrutaRef", ddaBrutaRef);
  return Value(core::ObjectPtr(r));
}

Value edificioCon(const Value& res) {
  auto e = std::make_shared<core::HostObject>("datosEdificio");
  e->set("datosResultados", res);
  return Value(core::ObjectPtr(e));
}

Value grupoHost(const char* nombre) {
  auto g = std::make_shared<core::HostObject>("grupoMedidasMejora");
  g->set("nombre", Value::bytes(nombre));
  g->set("mejoras", Value::makeList({Value::makeList(), Value::makeList({Value::bytes(""), Value::makeList(), false})}));
  return Value(core::ObjectPtr(g));
}

// The recording host, rating a group by leaving in it an improved building with `mejorados`.
class HostCalificador : public modeltest::HostFalso {
 public:
  Value mejorados = resultados(10.5, 40.25, 3.0);
  std::vector<Value> calificadosContra;
  void calificacionGrupoMedidasMejora(core::HostObject& grupo) override {
    calificadosContra.push_back(grupo.get("datosEdificioOriginal"));
    grupo.set("datosNuevoEdificio", edificioCon(mejorados));
  }
};

class ConjuntosComplementoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The building model's declarations read the host's option lists.
    modeltest::HostFalso h;
    tarvo::HostInstalado instalado(h);
    declareConjuntosComplemento();
  }
  void SetUp() override {
    host.fueraDelHost();
    orm::Store::instance().clear();
    estado.proyecto = &nuevoProyecto();
  }
  void TearDown() override { orm::Store::instance().clear(); }

  template <class T>
  MedidaMejora& medida(ConjuntoComplemento& c) {
    MedidaMejora& m = *orm::make<T>();
    m.set(MedidaMejora::conjunto, &c);
    return m;
  }
  // The building-model sets of the working project named `nombre`, by their own class names.
  std::vector<std::string> clasesDelNombre(const char* nombre) const {
    std::vector<std::string> r;
    for (auto* c : estado.proyecto->related(model::Proyecto::conjuntos))
      if (c->value(model::ConjuntoMedidaMejora::nombre) == Value(nombre)) r.push_back(c->cls().name());
    return r;
  }

  HostCalificador host;
  tarvo::HostInstalado hostInstalado{host};
  EstadoComplemento estado;
  EstadoInstalado estadoInstalado{estado};
};

TEST_F(ConjuntosComplementoTest, SetsLiveInTheirOwnRegistryNotTheModels) {
  ConjuntoComplemento& c = nuevoConjunto("Envolvente ñ", grupoHost("Envolvente ñ"));
  EXPECT_FALSE(c.premium());
  EXPECT_EQ(orm::info<ConjuntoMedidaMejora>().registry()->all()->size(), 1u);
  EXPECT_EQ(orm::info<model::ConjuntoMedidaMejora>().registry()->all()->size(), 0u);
  EXPECT_EQ(comoConjuntoComplemento(&c), &c);
  EXPECT_EQ(comoConjuntoComplemento(orm::make<model::ConjuntoMedidaMejora>()), nullptr);
}

// The four lists take the model's and the maker's measures of their kind, in the order they
// joined; only a maker's measure gives the set products.
TEST_F(ConjuntosComplementoTest, MeasuresAreListedByKindInTheirOrder) {
  ConjuntoComplemento& c = nuevoConjunto("Todo", grupoHost("Todo"));
  EXPECT_FALSE(c.tieneProductos());
  MedidaMejora& a1 = medida<model::MedidaMejoraAislamiento>(c);
  MedidaMejora& h1 = medida<model::MedidaMejoraHueco>(c);
  MedidaMejora& pt = medida<model::MedidaMejoraPT>(c);
  MedidaMejora& inst = medida<model::MedidaMejoraInstalaciones>(c);
  EXPECT_FALSE(c.tieneProductos());
  MedidaMejora& h2 = medida<MedidaMejoraHuecoFabricante>(c);
  EXPECT_TRUE(c.tieneProductos());
  MedidaMejora& a2 = medida<MedidaMejoraAislamientoFabricante>(c);
  using L = std::vector<MedidaMejora*>;
  EXPECT_EQ(c.medidasConjuntoAislamiento(), (L{&a1, &a2}));
  EXPECT_EQ(c.medidasConjuntoHuecos(), (L{&h1, &h2}));
  EXPECT_EQ(c.medidasConjuntoPT(), (L{&pt}));
  EXPECT_EQ(c.medidasConjuntoInstalaciones(), (L{&inst}));
}

// A second installation measure replaces the first; one whose host arrays its installations cannot
// be made from (three lists of the twelve) is refused and the set keeps the one it had.
TEST_F(ConjuntosComplementoTest, ASecondInstallationMeasureReplacesTheFirst) {
  ConjuntoComplemento& c = nuevoConjunto("Instalaciones", grupoHost("Instalaciones"));
  c.set(ConjuntoComplemento::proyecto, estado.proyecto);
  core::List listas;
  for (std::size_t k = 0; k < model::clasesFila::kNumeroListasInstalaciones; ++k) listas.push_back(Value::makeList());
  const Value datos = Value::makeList({Value::bytes(""), Value::makeList(std::move(listas)), true});
  nuevaMedidaMejoraInstalaciones(c, "Nuevas Instalaciones", datos, 15, 900, 10);
  MedidaMejora& segunda = nuevaMedidaMejoraInstalaciones(c, "Nuevas Instalaciones", datos, 20, 1500.5, 0);
  ASSERT_EQ(c.medidasConjuntoInstalaciones(), std::vector<MedidaMejora*>{&segunda});
  EXPECT_EQ(segunda.get(MedidaMejora::vidaUtil), 20.0);
  EXPECT_EQ(segunda.get(MedidaMejora::inversion), 1500.5);
  EXPECT_EQ(segunda.get(MedidaMejora::costeMantenimiento), 0.0);
  EXPECT_EQ(segunda.value(MedidaMejora::datosOriginalTarvo), datos);

  const Value cortas = Value::makeList(
      {Value::bytes(""), Value::makeList({Value::makeList(), Value::makeList(), Value::makeList()}), true});
  EXPECT_THROW(nuevaMedidaMejoraInstalaciones(c, "Nuevas Instalaciones", cortas, 20, 1500.5, 0), core::FileError);
  EXPECT_EQ(c.medidasConjuntoInstalaciones(), std::vector<MedidaMejora*>{&segunda});
  EXPECT_EQ(orm::info<model::MedidaMejoraInstalaciones>().registry()->all()->size(), 1u);
}

// A thermal-bridge measure keeps the costs it was given and reads its kind and transmittances
// from its host row.
TEST_F(ConjuntosComplementoTest, AThermalBridgeMeasureReadsItsRowAndKeepsItsCosts) {
  ConjuntoComplemento& c = nuevoConjunto("Puentes", grupoHost("Puentes"));
  core::List datos;
  for (int k = 0; k < 9; ++k) {
    datos.emplace_back(k == 0);
    datos.emplace_back(k == 0 ? Value(0.45) : Value(0.0));
  }
  const Value fila = Value::makeList({Value::bytes("PT pilares"), Value::bytes("Pilar integrado en fachada"),
                                      Value::makeList(std::move(datos))});
  MedidaMejora& m = nuevaMedidaMejoraPT(c, "PT pilares", fila, 25, 300, 5);
  EXPECT_EQ(c.medidasConjuntoPT(), std::vector<MedidaMejora*>{&m});
  EXPECT_EQ(m.value(MedidaMejora::tipo), Value("Pilar integrado en fachada"));
  EXPECT_EQ(m.get(MedidaMejora::transmitanciaPilarEnFachada), 0.45);
  EXPECT_EQ(m.get(MedidaMejora::vidaUtil), 25.0);
  EXPECT_EQ(m.get(MedidaMejora::inversion), 300.0);
  EXPECT_EQ(m.get(MedidaMejora::costeMantenimiento), 5.0);

  const Value corta = Value::makeList({Value::bytes("PT corto")});
  EXPECT_THROW(nuevaMedidaMejoraPT(c, "PT corto", corta, 25, 300, 5), core::FileError);
  EXPECT_EQ(c.medidasConjuntoPT(), std::vector<MedidaMejora*>{&m});
}

// A premium set's results are those of the host's premium rating, any other set's those of its
// rated group; an unrated set has none to keep.
TEST_F(ConjuntosComplementoTest, TheKeptResultsFollowThePremiumFlag) {
  const Value original = edificioCon(resultados(50, 120, 8));
  ConjuntoComplemento& premium = nuevoConjunto("Premium", grupoHost("Premium"));
  premium.set(ConjuntoComplemento::esPremium, Value(true));
  EXPECT_THROW(premium.resultadosConjunto(), core::UserDataError);
  premium.exportarATarvo(original);
  ASSERT_EQ(host.calificadosContra.size(), 1u);
  EXPECT_EQ(host.calificadosContra[0], original);
  host.mejorados = resultados(1, 2, 3);  // a later rating of the group does not move the premium results
  EXPECT_EQ(premium.resultadosConjunto(), (ResultadosConjunto{10.5, 40.25, 3.0}));

  ConjuntoComplemento& normal = nuevoConjunto("Normal", grupoHost("Normal"));
  EXPECT_THROW(normal.resultadosConjunto(), core::UserDataError);
  normal.value(ConjuntoComplemento::conjuntoTarvo).object().set("datosNuevoEdificio", edificioCon(resultados(7, 8, 9)));
  EXPECT_EQ(normal.resultadosConjunto(), (ResultadosConjunto{7, 8, 9}));
}

TEST_F(ConjuntosComplementoTest, TheModelSetIsMadeOnceInTheWorkingProject) {
  ConjuntoComplemento& c = nuevoConjunto("Envolvente", grupoHost("Envolvente"));
  c.crearConjuntoInterfazTarvo();
  c.crearConjuntoInterfazTarvo();
  ASSERT_EQ(clasesDelNombre("Envolvente"), std::vector<std::string>{"ConjuntoMedidaMejora"});
  const auto conjuntos = estado.proyecto->related(model::Proyecto::conjuntos);
  EXPECT_EQ(conjuntos[0]->value(model::ConjuntoMedidaMejora::conjuntoTarvo), c.value(ConjuntoComplemento::conjuntoTarvo));
  EXPECT_FALSE(conjuntos[0]->isA(orm::info<ConjuntoMedidaMejora>()));

  EstadoComplemento sinProyecto;
  EstadoInstalado otro(sinProyecto);
  EXPECT_THROW(c.crearConjuntoInterfazTarvo(), core::InternalError);
}

// Whatever the working project held under the set's name, a hand-back leaves one building-model
// set of that name, of the kind asked, and no other project set changes.
TEST_F(ConjuntosComplementoTest, AHandBackLeavesOneModelSetOfTheKindAsked) {
  struct Caso {
    const char* que;
    bool habiaNormal;
    bool habiaEdificioCompleto;
    bool comoEdificioCompleto;
  };
  const Caso casos[] = {
      {"nada, normal", false, false, false},
      {"nada, edificio completo", false, false, true},
      {"normal, normal", true, false, false},
      {"normal, edificio completo", true, false, true},
      {"edificio completo, normal", false, true, false},
      {"ambos, edificio completo", true, true, true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    orm::Store::instance().clear();
    estado.proyecto = &nuevoProyecto();
    auto haz = [&](const orm::ClassInfo& clase, const char* nombre) {
      auto* m = dynamic_cast<model::ConjuntoMedidaMejora*>(clase.construct());
      m->set(model::ConjuntoMedidaMejora::proyecto, estado.proyecto);
      m->set(model::ConjuntoMedidaMejora::nombre, Value(nombre));
      return m;
    };
    model::ConjuntoMedidaMejora* otro = haz(orm::info<model::ConjuntoMedidaMejora>(), "Otro");
    if (caso.habiaNormal) haz(orm::info<model::ConjuntoMedidaMejora>(), "Envolvente");
    if (caso.habiaEdificioCompleto) haz(orm::info<model::ConjuntoMedidaMejoraEdificioCompleto>(), "Envolvente");

    ConjuntoComplemento& c = nuevoConjunto("Envolvente", grupoHost("Envolvente"));
    if (caso.comoEdificioCompleto)
      c.exportarAInterfazTarvoConjuntosEdificioCompleto();
    else
      c.exportarAInterfazTarvoConjuntosMedidaMejora();

    const std::string esperada = caso.comoEdificioCompleto ? "ConjuntoMedidaMejoraEdificioCompleto" : "ConjuntoMedidaMejora";
    ASSERT_EQ(clasesDelNombre("Envolvente"), std::vector<std::string>{esperada});
    const Value interfaz = c.value(ConjuntoComplemento::conjuntoInterfazTarvo);
    ASSERT_TRUE(interfaz.isRecord());
    auto* modelo = static_cast<model::ConjuntoMedidaMejora*>(static_cast<orm::Model*>(interfaz.record()));
    EXPECT_EQ(modelo->cls().name(), esperada);
    EXPECT_EQ(modelo->value(model::ConjuntoMedidaMejora::conjuntoTarvo), c.value(ConjuntoComplemento::conjuntoTarvo));
    EXPECT_EQ(clasesDelNombre("Otro"), std::vector<std::string>{"ConjuntoMedidaMejora"});
    EXPECT_EQ(otro->parent(model::ConjuntoMedidaMejora::proyecto), estado.proyecto);
  }
}

// A set handed back as a whole-building set carries its costs to the host's cost table in the one
// row of its whole-building measure: its measures' investments and maintenance added up, the longest
// service life; a hand-back after a change writes the new sums into the same measure. A set handed
// back as a set of measures gets no such measure.
TEST_F(ConjuntosComplementoTest, AWholeBuildingHandBackCostsTheSetInOneRow) {
  struct Caso {
    const char* que;
    std::vector<std::array<Value, 3>> costes;  // life, investment, maintenance of each measure
    std::vector<const char*> fila;             // items 3 to 5 of the row
  };
  const Caso casos[] = {
      {"dos medidas", {{Value(40), Value(19153.2), Value(0.0)}, {Value(30.0), Value(5705.2), Value(12.5)}},
       {"40.0", "24858.4", "12.5"}},
      {"una sin costes", {{Value(25.0), Value(), Value()}}, {"25.0", "", ""}},
      {"sin medidas", {}, {"", "", ""}},
  };
  ConjuntoComplemento* ultimo = nullptr;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    orm::Store::instance().clear();
    estado.proyecto = &nuevoProyecto();
    ConjuntoComplemento& c = nuevoConjunto("Fachada y ventanas", grupoHost("Fachada y ventanas"));
    ultimo = &c;
    for (const auto& [vida, inversion, mantenimiento] : caso.costes) {
      MedidaMejora& m = medida<MedidaMejoraHuecoFabricante>(c);
      m.set(MedidaMejora::vidaUtil, vida);
      m.set(MedidaMejora::inversion, inversion);
      m.set(MedidaMejora::costeMantenimiento, mantenimiento);
    }
    c.exportarAInterfazTarvoConjuntosEdificioCompleto();
    auto* modelo = static_cast<model::ConjuntoMedidaMejora*>(
        static_cast<orm::Model*>(c.value(ConjuntoComplemento::conjuntoInterfazTarvo).record()));
    const Value filas = modelo->exportarAAplicacionTarvoDatosAnalisisEconomico();
    ASSERT_EQ(filas.items().size(), 1u);
    std::vector<std::string> textos;
    for (const Value& v : filas.items()[0].items()) textos.push_back(core::hostText(v));
    std::vector<std::string> esperados{"Nuevo Edificio Definido por el Usuario", "Fachada y ventanas.tarvo",
                                       "Definido por el Usuario"};
    esperados.insert(esperados.end(), caso.fila.begin(), caso.fila.end());
    EXPECT_EQ(textos, esperados);
  }

  // The last set handed back again after a measure joined: the same one measure, the new sum.
  ConjuntoComplemento& c = *ultimo;
  MedidaMejora& m = medida<MedidaMejoraAislamientoFabricante>(c);
  m.set(MedidaMejora::inversion, Value(100.0));
  c.exportarAInterfazTarvoConjuntosEdificioCompleto();
  auto* modelo = static_cast<model::ConjuntoMedidaMejora*>(
      static_cast<orm::Model*>(c.value(ConjuntoComplemento::conjuntoInterfazTarvo).record()));
  const auto propias = model::conjuntos::medidasDeClase(*modelo, model::ClaseMedida::EdificioCompleto);
  ASSERT_EQ(propias.size(), 1u);
  EXPECT_EQ(propias[0]->get(MedidaMejora::inversion), 100.0);
  EXPECT_EQ(propias[0]->get(MedidaMejora::vidaUtil), 15.0);  // the new measure's default life

  ConjuntoComplemento& normal = nuevoConjunto("Normal", grupoHost("Normal"));
  medida<MedidaMejoraHuecoFabricante>(normal).set(MedidaMejora::inversion, Value(50.0));
  normal.exportarAInterfazTarvoConjuntosMedidaMejora();
  auto* deMedidas = static_cast<model::ConjuntoMedidaMejora*>(
      static_cast<orm::Model*>(normal.value(ConjuntoComplemento::conjuntoInterfazTarvo).record()));
  EXPECT_TRUE(deMedidas->related(model::ConjuntoMedidaMejora::medidas).empty());
}

}  // namespace
}  // namespace addon
