// The host link: sets, their cost rows, the stored record and the energy prices moved into the
// host's main window, seen through the recording fake host.
#include "addon/enlace_tarvo.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/proyecto_complemento.hpp"
#include "core/errors.hpp"
#include "model/proyecto/medidas.hpp"
#include "support/host_fake.hpp"

namespace addon {
namespace {

using core::Value;
using model::MedidaMejora;
using tarvo::MemberId;
using tarvo::PanelId;
using tarvo::PageKind;

Value grupo(const char* nombre) {
  auto g = std::make_shared<core::HostObject>("grupoMedidasMejora");
  g->set("nombre", Value::bytes(nombre));
  return Value(core::ObjectPtr(g));
}

class EnlaceTarvoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    modeltest::HostFalso h;
    tarvo::HostInstalado instalado(h);
    declareProyectoComplemento();
    declareConjuntosComplemento();
  }
  void SetUp() override { orm::Store::instance().clear(); }
  void TearDown() override { orm::Store::instance().clear(); }

  // A set holding the group and `filas` thermal-bridge measures, each a cost row of its own.
  ConjuntoComplemento* conjunto(const char* nombre, Value g, int filas) {
    ConjuntoComplemento* c = &nuevoConjunto(nombre ? nombre : "", std::move(g));
    if (!nombre) c->set(model::ConjuntoMedidaMejora::nombre, Value());
    for (int i = 0; i < filas; ++i) {
      auto* m = orm::make<model::MedidaMejoraPT>();
      m->set(MedidaMejora::nombre, Value(std::string(nombre ? nombre : "") + " puente " + std::to_string(i)));
      m->set(MedidaMejora::inversion, 100.0 * (i + 1));
      m->set(MedidaMejora::conjunto, c);
    }
    return c;
  }
  static std::vector<std::string> nombresPrimeraColumna(const Value& filas) {
    std::vector<std::string> r;
    for (const Value& f : filas.list()) r.push_back(core::hostText(f.items()[0]));
    return r;
  }

  modeltest::HostFalso host;
  tarvo::HostInstalado instalado{host};
};

// The groups and cost rows are each set's, in the sets' order, whatever the groups hold; a set
// without group gives its empty place.
TEST_F(EnlaceTarvoTest, GroupsAndCostRowsFollowTheSets) {
  const Value a = grupo("A"), c = grupo("C");
  const std::vector<ConjuntoComplemento*> sets = {conjunto("A", a, 2), conjunto("B", Value(), 0),
                                                   conjunto("C", c, 3)};
  const Value grupos = getConjuntosFormatoTarvo(sets);
  ASSERT_EQ(grupos.list().size(), 3u);
  EXPECT_EQ(grupos.list()[0].objectPtr(), a.objectPtr());
  EXPECT_TRUE(grupos.list()[1].isNull());
  EXPECT_EQ(grupos.list()[2].objectPtr(), c.objectPtr());
  EXPECT_EQ(nombresPrimeraColumna(getConjuntosCosteMedidasFormatoTarvo(sets)),
            (std::vector<std::string>{"A puente 0", "A puente 1", "C puente 0", "C puente 1", "C puente 2"}));
  EXPECT_TRUE(getConjuntosFormatoTarvo().list().empty());
  EXPECT_TRUE(host.calls().empty());  // nothing of the host is touched
}

// The hand-over in the host's order; the measures page is rebuilt once when one or more is open,
// and not at all when none is.
TEST_F(EnlaceTarvoTest, HandingTheSetsOverFollowsTheHostsOrder) {
  struct Caso {
    const char* que;
    std::vector<PageKind> paginas;
    bool reconstruye;
  };
  const Caso casos[] = {
      {"sin páginas", {}, false},
      {"otra página", {PageKind::Calificacion}, false},
      {"una de medidas", {PageKind::Calificacion, PageKind::MedidasMejora}, true},
      {"dos de medidas", {PageKind::MedidasMejora, PageKind::MedidasMejora}, true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    host.ventana().OnMenuFileOpenNuevo(Value());
    for (PageKind k : caso.paginas) host.ventana().abrirPagina(k);
    const Value dicc = Value::makeDict({{Value::bytes("Orientación"), Value::bytes("Sur")},
                                        {Value::bytes("Norvane"), Value::bytes("anterior")}});
    host.ventana().set(MemberId::DiccInformacionExtra, dicc);
    const Value a = grupo("A");
    host.clearCalls();
    cargarConjuntosATarvo({conjunto("A", a, 1)}, "Norvane", R"({"A": {}})");

    std::vector<std::string> esperadas = {"set listadoConjuntosMMUsuario"};
    if (caso.reconstruye) esperadas.push_back("panelMedidasMejora.abrirPanelMedidasMejora");
    for (const char* c : {"panelAnalisisEconomico.panelCosteMedidas.cargarDatos",
                          "panelAnalisisEconomico.panelResultado.incluirConjuntosMedidas", "set diccInformacionExtra"})
      esperadas.emplace_back(c);
    EXPECT_EQ(host.calls(), esperadas);

    const Value grupos = host.ventana().get(MemberId::ListadoConjuntosMMUsuario);
    ASSERT_EQ(grupos.list().size(), 1u);
    EXPECT_EQ(grupos.list()[0].objectPtr(), a.objectPtr());
    EXPECT_EQ(host.ventana().panel(PanelId::CosteMedidas).datos().list().size(), 1u);
    // The record's text under the maker word; the other entries kept, the old dictionary whole.
    const Value nuevo = host.ventana().get(MemberId::DiccInformacionExtra);
    EXPECT_EQ(nuevo.dict().at(Value::bytes("Norvane")), Value::bytes(R"({"A": {}})"));
    EXPECT_EQ(nuevo.dict().at(Value::bytes("Orientación")), Value::bytes("Sur"));
    EXPECT_EQ(nuevo.dict().size(), 2u);
    EXPECT_EQ(dicc.dict().at(Value::bytes("Norvane")), Value::bytes("anterior"));
  }
}

TEST_F(EnlaceTarvoTest, NoSetsLeaveTheHostNoGroupsAndAnEmptyRecord) {
  host.ventana().set(MemberId::ListadoConjuntosMMUsuario, Value::makeList({grupo("del usuario")}));
  cargarConjuntosATarvo({}, "Norvane", "{}");
  EXPECT_TRUE(host.ventana().get(MemberId::ListadoConjuntosMMUsuario).list().empty());
  EXPECT_TRUE(host.ventana().panel(PanelId::CosteMedidas).datos().list().empty());
  EXPECT_TRUE(host.ventana().panel(PanelId::ResultadoEconomico).conjuntos().list().empty());
  EXPECT_EQ(host.ventana().get(MemberId::DiccInformacionExtra).dict().at(Value::bytes("Norvane")),
            Value::bytes("{}"));
}

// Groups and rows are made before the host is touched: a set that cannot give its rows (a measure
// of a set without name) leaves the host as it was.
TEST_F(EnlaceTarvoTest, ASetThatCannotGiveItsRowsLeavesTheHostAsItWas) {
  const Value antes = Value::makeList({grupo("del usuario")});
  host.ventana().set(MemberId::ListadoConjuntosMMUsuario, antes);
  host.clearCalls();
  EXPECT_THROW(cargarConjuntosATarvo({conjunto("A", grupo("A"), 1), conjunto(nullptr, grupo("B"), 1)}, "Norvane", "{}"),
               core::UserDataError);
  EXPECT_TRUE(host.calls().empty());
  EXPECT_EQ(&host.ventana().get(MemberId::ListadoConjuntosMMUsuario).list(), &antes.list());
}

// One set's analysis: its group alone while the host computes, the host's own list afterwards,
// also when the host's analysis fails.
TEST_F(EnlaceTarvoTest, OneSetsAnalysisPutsTheHostsGroupsBack) {
  const Value propios = Value::makeList({grupo("del usuario 1"), grupo("del usuario 2")});
  host.ventana().set(MemberId::ListadoConjuntosMMUsuario, propios);
  for (const char* nombre : {"A", "B"}) {
    SCOPED_TRACE(nombre);
    host.clearCalls();
    const Value g = grupo(nombre);
    const Value costes = Value::makeList({Value::makeList({Value::bytes(nombre)})});
    calculoAnalisisEconomicoConjuntoMM(g, costes);
    EXPECT_EQ(host.calls(), (std::vector<std::string>{"set listadoConjuntosMMUsuario",
                                                      "panelAnalisisEconomico.panelCosteMedidas.cargarDatos",
                                                      "panelAnalisisEconomico.panelResultado.calculoAnalisisEconomico flag=0",
                                                      "set listadoConjuntosMMUsuario"}));
    const auto& resultado = host.ventana().panel(PanelId::ResultadoEconomico);
    ASSERT_EQ(resultado.conjuntos().list().size(), 1u);
    EXPECT_EQ(resultado.conjuntos().list()[0].objectPtr(), g.objectPtr());
    EXPECT_EQ(resultado.costesAnalizados(), costes);
    EXPECT_EQ(&host.ventana().get(MemberId::ListadoConjuntosMMUsuario).list(), &propios.list());
  }
  host.failOn("panelAnalisisEconomico.panelResultado.calculoAnalisisEconomico", "sin datos");
  EXPECT_THROW(calculoAnalisisEconomicoConjuntoMM(grupo("C"), Value::makeList()), core::InternalError);
  EXPECT_EQ(&host.ventana().get(MemberId::ListadoConjuntosMMUsuario).list(), &propios.list());
}

// The prices reach the economic-data panel as given; left out, each call hands a new empty list.
TEST_F(EnlaceTarvoTest, PricesReachTheEconomicPanelAndDefaultsAreFresh) {
  const Value precios = Value::makeList({Value("0.06"), Value("0.09")});
  cargarPreciosEnergiaATarvo(precios);
  EXPECT_EQ(&host.ventana().panel(PanelId::DatosEconomicos).datos().list(), &precios.list());
  cargarPreciosEnergiaATarvo();
  const Value primera = host.ventana().panel(PanelId::DatosEconomicos).datos();
  primera.list().push_back(Value("cambiada"));
  cargarPreciosEnergiaATarvo();
  EXPECT_TRUE(host.ventana().panel(PanelId::DatosEconomicos).datos().list().empty());
  EXPECT_EQ(host.calls(), std::vector<std::string>(3, "panelAnalisisEconomico.panelDatosEconomicos.cargarDatos"));
}

}  // namespace
}  // namespace addon
