// The start-up's taking over of the host's economic data and the check of its measure groups.
#include "addon/arranque.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "addon/proyecto_complemento.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/proyecto/datos.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/host_fake.hpp"
#include "tarvo/standin/grupo_medidas.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "tarvo/standin/muestra.hpp"

namespace addon {
namespace {

namespace fs = std::filesystem;
using core::Value;
using model::PreciosEnergia;

tarvo::standin::Host& host() {
  static tarvo::standin::Host h;
  return h;
}

Value objeto(const char* clase, std::initializer_list<std::pair<const char*, Value>> attrs) {
  auto o = std::make_shared<core::HostObject>(clase);
  for (const auto& [n, v] : attrs) o->set(n, v);
  return Value(core::ObjectPtr(o));
}

std::string mismo(std::string_view t) { return std::string(t); }

class ArranqueTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tarvo::setHost(&host());
    declareProyectoComplemento();
  }
  void SetUp() override {
    tarvo::setHost(&host());
    orm::Store::instance().clear();
    estado.proyecto = &nuevoProyecto();
    estado.proyectoAuxiliar = &nuevoProyecto();
    estado.datosEconomicosDefecto = {0.07, 0.08, 0.2, 0.09, 0.1, 0.11, 0.04, 0.05, 2, 3};
  }
  void TearDown() override { orm::Store::instance().clear(); }

  static PreciosEnergia& precios(model::Proyecto* p) { return *p->related(model::Proyecto::preciosEnergia); }
  static Value datos(std::vector<Value> valores) {
    core::List l(valores.begin(), valores.end());
    return Value::makeList({Value(""), Value::makeList(std::move(l)), Value::makeList()});
  }

  EstadoComplemento estado;
};

TEST_F(ArranqueTest, TenNumbersAreTakenAsTheyAreAndTheProjectsKeepTheirPrices) {
  const Value d = datos({"0,06", 0.09, 0.19, 0.08, 0.15, 0.09, 0.05, 0.05, 4, 1.5});
  precios(estado.proyecto).set(PreciosEnergia::precioGasNatural, 0.5);
  EXPECT_EQ(tomarPreciosEnergia(estado, d, mismo), (PreciosEnergiaArranque{true, ""}));
  EXPECT_EQ(estado.datosEconomicosPreciosEnergia, d.items()[1].items());
  EXPECT_EQ(estado.listadoConjuntosMMCostesTarvo, d);
  EXPECT_EQ(precios(estado.proyecto).get(PreciosEnergia::precioGasNatural), 0.5);
  EXPECT_FALSE(precios(estado.proyectoAuxiliar).get(PreciosEnergia::precioGasNatural));
}

// A value that is no number, and the values a short list lacks, take the catalogue's defaults in
// the state and in both projects, where these hold no price.
TEST_F(ArranqueTest, MissingValuesAreCompletedInTheStateAndBothProjects) {
  const Value d = datos({"", 0.09, 0.19, 0.08, 0.15, 0.09, 0.05, 0.05});
  precios(estado.proyecto).set(PreciosEnergia::precioGasNatural, 0.5);
  const PreciosEnergiaArranque r = tomarPreciosEnergia(estado, d, mismo);
  EXPECT_FALSE(r.estanPreciosEnergia);
  for (const char* etiqueta : {"Gas Natural", "Incremento anual del precio de la energía", "Tipo de interés"})
    EXPECT_NE(r.mensajeAvisoPreciosEnergia.find(etiqueta), std::string::npos) << r.mensajeAvisoPreciosEnergia;
  ASSERT_EQ(estado.datosEconomicosPreciosEnergia.size(), 10u);
  EXPECT_EQ(core::num::parseReal(core::toText(estado.datosEconomicosPreciosEnergia[0])), 0.07);
  EXPECT_EQ(core::num::parseReal(core::toText(estado.datosEconomicosPreciosEnergia[9])), 3.0);
  EXPECT_EQ(precios(estado.proyecto).get(PreciosEnergia::precioGasNatural), 0.5);  // held its own
  EXPECT_EQ(precios(estado.proyectoAuxiliar).get(PreciosEnergia::precioGasNatural), 0.07);
  for (model::Proyecto* p : {estado.proyecto, estado.proyectoAuxiliar}) {
    EXPECT_EQ(precios(p).get(PreciosEnergia::tipoInteres), 3.0);
    EXPECT_EQ(precios(p).get(PreciosEnergia::precioGasoleo), 0.09);
  }
}

TEST_F(ArranqueTest, EconomicDataWithoutItsValuesChangesNothing) {
  for (const Value& d : {Value(), Value::makeList({Value("")}), Value::makeList({Value(""), Value(3)})}) {
    EXPECT_THROW(tomarPreciosEnergia(estado, d, mismo), core::FileError) << d;
    EXPECT_TRUE(estado.listadoConjuntosMMCostesTarvo.isNull());
    EXPECT_TRUE(estado.datosEconomicosPreciosEnergia.empty());
  }
}

TEST_F(ArranqueTest, OnlyAFalseCaseMakesTheGroupsInvalid) {
  auto grupo = [](const char* nombre, Value casoValido) {
    Value edificio = casoValido.isNull() ? objeto("calificacion", {}) : objeto("calificacion", {{"casoValido", casoValido}});
    return objeto("grupoMedidasMejora", {{"nombre", nombre}, {"datosNuevoEdificio", edificio}});
  };
  struct Caso {
    const char* que;
    std::vector<Value> grupos;
    bool validos;
  };
  const std::vector<Caso> casos = {
      {"sin grupos", {}, true},
      {"todos válidos", {grupo("A", true), grupo("B", true)}, true},
      {"uno de tres falso", {grupo("A", true), grupo("B", false), grupo("C", true)}, false},
      {"sin valor", {grupo("A", Value())}, true},
      // What the rebuild keeps as it stands, one group alone, makes none invalid.
      {"sin calcular", {objeto("grupoMedidasMejora", {{"nombre", "Fachadas"}}), grupo("B", true)}, true},
      {"no es un grupo", {Value(7), grupo("B", true)}, true},
      {"no es un grupo, y otro falso", {Value(7), grupo("B", false)}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const Value lista = Value::makeList(core::List(c.grupos.begin(), c.grupos.end()));
    EXPECT_EQ(comprobarSiConjuntosSonValidos(estado, lista), c.validos);
    EXPECT_EQ(estado.conjuntosValidos, c.validos);
    EXPECT_TRUE(estado.listadoConjuntosMMTarvo.isList());
    EXPECT_EQ(&estado.listadoConjuntosMMTarvo.list(), &lista.list());  // the very list
    // Over the groups the state holds, the same.
    estado.conjuntosValidos = !c.validos;
    EXPECT_EQ(comprobarSiConjuntosSonValidos(estado), c.validos);
    EXPECT_EQ(estado.conjuntosValidos, c.validos);
  }
  EXPECT_THROW(comprobarSiConjuntosSonValidos(estado, Value(7)), core::FileError);
}

// --- the start-up on the host's window ---

class InicializarCalculoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    modeltest::HostFalso h;
    tarvo::HostInstalado instalado(h);
    declareProyectoComplemento();
  }
  void SetUp() override {
    orm::Store::instance().clear();
    estado.proyecto = &nuevoProyecto();
    estado.proyectoAuxiliar = &nuevoProyecto();
    estado.datosEconomicosDefecto = {0.07, 0.08, 0.2, 0.09, 0.1, 0.11, 0.04, 0.05, 2, 3};
  }
  void TearDown() override { orm::Store::instance().clear(); }

  // The sample house with its two measure groups (and `extra` after them) open in the host, its
  // economic values those given.
  void abre(std::vector<Value> valores, std::vector<Value> extra = {}) {
    tarvo::ArraysTarvo a = tarvo::viviendaMuestra();
    tarvo::gruposMedidasMuestra(a);
    for (Value& g : extra) a.listadoConjuntosMMUsuario.list().push_back(g);
    a.datosAnalisis.list()[1] = Value::makeList(core::List(valores.begin(), valores.end()));
    host.ventana().abrirProyecto(a, Value::bytes("/obras/muestra.tarvo"));
    // As the start-up's first step leaves it: the host has rated its project.
    host.ventana().calculoCalificacion();
    host.clearCalls();
  }
  PreciosEnergiaArranque inicia() {
    return inicializarCalculo(estado, [this](EstadoComplemento& e) {
      EXPECT_EQ(&e, &estado);
      ++reconstrucciones;
    }, mismo);
  }

  modeltest::HostFalso host;
  tarvo::HostInstalado instalado{host};
  EstadoComplemento estado;
  int reconstrucciones = 0;
};

// The host's calls in order: its economic data, the completed prices back into its economic panel
// only when a value was completed, then the rating of its groups; the sets are rebuilt once.
TEST_F(InicializarCalculoTest, EconomicDataThenTheGroupsRatingThenTheRebuild) {
  struct Caso {
    const char* que;
    std::vector<Value> valores;
    bool completos;
  };
  const std::vector<Value> diez = {"0.06", "0.09", "0.19", "0.08", "0.15", "0.09", "0.05", "0.05", "4", "1.5"};
  const Caso casos[] = {
      {"diez números", diez, true},
      {"coma decimal", {"0,06", "0.09", "0.19", "0.08", "0.15", "0.09", "0.05", "0.05", "4", "1,5"}, true},
      {"un precio vacío", {"", "0.09", "0.19", "0.08", "0.15", "0.09", "0.05", "0.05", "4", "1.5"}, false},
      // A shorter list has the values it lacks completed.
      {"lista de ocho", {"0.06", "0.09", "0.19", "0.08", "0.15", "0.09", "0.05", "0.05"}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    reconstrucciones = 0;
    abre(c.valores);
    const PreciosEnergiaArranque r = inicia();
    EXPECT_EQ(r.estanPreciosEnergia, c.completos);
    EXPECT_EQ(r.mensajeAvisoPreciosEnergia.empty(), c.completos);
    std::vector<std::string> esperadas = {"panelAnalisisEconomico.cogerDatos"};
    if (!c.completos) esperadas.emplace_back("panelAnalisisEconomico.panelDatosEconomicos.cargarDatos");
    esperadas.emplace_back("calculoMedidasUsuario");
    EXPECT_EQ(host.calls(), esperadas);
    EXPECT_EQ(reconstrucciones, 1);
    const Value enPanel = host.ventana().panel(tarvo::PanelId::DatosEconomicos).datos();
    if (c.completos) {
      EXPECT_EQ(estado.datosEconomicosPreciosEnergia, c.valores);
    } else {
      // The host holds the ten completed values, as texts.
      ASSERT_EQ(enPanel.list().size(), 10u);
      for (const Value& v : enPanel.list()) EXPECT_TRUE(core::num::parseReal(core::toText(v))) << v;
      EXPECT_EQ(core::num::parseReal(core::toText(enPanel.list()[9])), c.valores.size() < 10 ? 3.0 : 1.5);
    }
    // The host's very list, each group rated against the building it shows.
    const Value grupos = host.ventana().get(tarvo::MemberId::ListadoConjuntosMMUsuario);
    EXPECT_EQ(&estado.listadoConjuntosMMTarvo.list(), &grupos.list());
    for (const Value& g : grupos.list()) EXPECT_TRUE(g.object().has("datosNuevoEdificio"));
    EXPECT_TRUE(estado.conjuntosValidos);
  }
}

// A group the host cannot rate as a valid case does not stop the rebuild (the rebuild keeps that
// group as it stands); the groups are then said not all valid.
TEST_F(InicializarCalculoTest, AnInvalidGroupDoesNotStopTheRebuild) {
  const std::vector<Value> diez = {"0.06", "0.09", "0.19", "0.08", "0.15", "0.09", "0.05", "0.05", "4", "1.5"};
  // A renovation defined as the blank large-tertiary project: a case the host cannot rate yet.
  const Value enBlanco = Value(tarvo::standin::mejoraEdificioCompleto(
      Value::bytes("En blanco"), Value(), Value(std::string(NV_DATA_DIR) + "/gran-terciario-en-blanco.tarvo"),
      Value::bytes(""), Value::bytes("")));
  abre(diez, {enBlanco});
  EXPECT_EQ(inicia(), (PreciosEnergiaArranque{true, ""}));
  EXPECT_FALSE(estado.conjuntosValidos);
  EXPECT_EQ(reconstrucciones, 1);
}

// A group the host's own rating refuses is set aside with the host's reason, one group alone: the
// other groups are rated, the rebuild runs, and the host's window holds its very list again, in its
// order. The reason goes inside the notice's sentence, without the host's closing full stop.
TEST_F(InicializarCalculoTest, AGroupTheHostCannotRateIsSetAsideWithTheHostsReason) {
  const std::vector<Value> diez = {"0.06", "0.09", "0.19", "0.08", "0.15", "0.09", "0.05", "0.05", "4", "1.5"};
  modeltest::CarpetaTemporal carpeta;
  // A thermal-bridge measure typed with a negative ψ for its first kind of bridge.
  core::List datosPuentes(18, Value(false));
  datosPuentes[0] = Value(true);
  datosPuentes[1] = Value::bytes("-0.5");
  const Value puenteNegativo = Value(tarvo::standin::grupoMedidasMejora(
      Value::bytes("Puentes"), Value(),
      Value::makeList({Value::makeList({Value::makeList({Value::bytes("Frentes"),
                                                         Value(std::string(tarvo::standin::kMedidaPuentes)),
                                                         Value::makeList(std::move(datosPuentes))})}),
                       Value::makeList({Value::bytes(""), Value::makeList(), Value(false)})})));
  // A whole-building group whose file is there but holds no project.
  const fs::path danado = carpeta.ruta() / "Roto.tarvo";
  std::ofstream(danado) << "no es un proyecto";
  const Value sobreDanado = Value(tarvo::standin::mejoraEdificioCompleto(
      Value::bytes("Roto.tarvo"), Value(), Value(danado.string()), Value::bytes(""), Value::bytes("")));
  const std::string deLosPuentes =
      "El dato «Transmitancia térmica lineal de «Pilar integrado en fachada» (W/mK)» de la medida de mejora "
      "«Frentes» del grupo «Puentes» es «-0.5» y debe ser un número mayor o igual que 0";
  const std::string noEsUnGrupo = "Un conjunto de medidas de mejora de la ventana de Tarvo no es un objeto de Tarvo";
  struct Caso {
    const char* que;
    std::vector<Value> extra;          // after the sample's two groups
    std::vector<std::string> motivos;  // the start of each reason, in the list's order
  };
  const Caso casos[] = {
      {"un dato que Tarvo no toma", {puenteNegativo}, {deLosPuentes}},
      {"un archivo que no es un proyecto",
       {sobreDanado},
       {"El archivo «" + danado.string() + "» del edificio rehabilitado"}},
      {"un valor que no es un grupo", {Value(7)}, {noEsUnGrupo}},
      {"los tres, entre otros grupos", {puenteNegativo, Value(7), sobreDanado},
       {deLosPuentes, noEsUnGrupo, "El archivo «" + danado.string() + "»"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    reconstrucciones = 0;
    estado.gruposQueTarvoNoCalifica.clear();
    abre(diez, c.extra);
    const Value antes = host.ventana().get(tarvo::MemberId::ListadoConjuntosMMUsuario);
    const core::List enOrden = antes.list();
    EXPECT_EQ(inicia(), (PreciosEnergiaArranque{true, ""}));
    EXPECT_EQ(reconstrucciones, 1);
    const Value grupos = host.ventana().get(tarvo::MemberId::ListadoConjuntosMMUsuario);
    ASSERT_TRUE(grupos.isList());
    EXPECT_EQ(&grupos.list(), &antes.list()) << "the very list";
    EXPECT_EQ(grupos.list(), enOrden);
    EXPECT_EQ(&estado.listadoConjuntosMMTarvo.list(), &grupos.list());
    // The sample's groups are rated; the one refused is not.
    for (std::size_t i = 0; i < 2; ++i) EXPECT_TRUE(grupos.list()[i].object().has("datosNuevoEdificio")) << i;
    const std::vector<GrupoQueTarvoNoCalifica>& apartados = estado.gruposQueTarvoNoCalifica;
    ASSERT_EQ(apartados.size(), c.motivos.size());
    std::size_t k = 0;
    for (const Value& g : c.extra) {
      const GrupoQueTarvoNoCalifica& a = apartados[k];
      EXPECT_EQ(a.grupo, g);
      if (g.isObject()) {
        EXPECT_EQ(&a.grupo.object(), &g.object()) << "the very group";
        EXPECT_FALSE(g.object().has("datosNuevoEdificio"));
      }
      const std::string motivo = a.motivo.texto();
      EXPECT_TRUE(motivo.starts_with(c.motivos[k])) << motivo;
      EXPECT_FALSE(motivo.ends_with(".")) << motivo;
      ++k;
    }
    // Once at first, once for each group alone, and once for those the host rates.
    EXPECT_EQ(std::count(host.calls().begin(), host.calls().end(), "calculoMedidasUsuario"),
              static_cast<std::ptrdiff_t>(enOrden.size() + 2));
  }
  // A project whose groups the host rates sets none aside, however many a start-up before did.
  abre(diez);
  EXPECT_EQ(inicia(), (PreciosEnergiaArranque{true, ""}));
  EXPECT_TRUE(estado.gruposQueTarvoNoCalifica.empty());
}

// A failing host call ends the start-up there: nothing after it runs.
TEST_F(InicializarCalculoTest, AFailingHostCallEndsTheStartUp) {
  abre({"0.06", "0.09", "0.19", "0.08", "0.15", "0.09", "0.05", "0.05", "4", "1.5"});
  host.failOn("calculoMedidasUsuario", "no se puede calcular");
  EXPECT_THROW(inicia(), core::InternalError);
  EXPECT_EQ(reconstrucciones, 0);
  EXPECT_TRUE(estado.listadoConjuntosMMTarvo.isNull());
}

}  // namespace
}  // namespace addon
