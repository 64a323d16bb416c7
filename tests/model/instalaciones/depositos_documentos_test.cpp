// Storage tanks in the Quenta document: the block of a generator's element, the tank's own element,
// and the readers' tank step with its all-or-nothing import context.
#include "model/instalaciones/depositos_documentos.hpp"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "error_esperado.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using core::xml::Element;
using ::testing::ElementsAre;
using ::testing::Pair;
using namespace model;

using DepositosDocumentosTest = ModelTest;
using Gen = EquipoGeneracion;

// Each child as "Tag[unit]=text" ("Tag=" when it has no text), in document order.
std::vector<std::string> hijos(const Element& e) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < e.childCount(); ++i) {
    const Element& c = e.child(i);
    const auto unidad = c.attribute("unit");
    out.push_back(c.tag() + (unidad ? "[" + *unidad + "]" : "") + "=" + c.text());
  }
  return out;
}

// A hot-water generator covering 150 m².
Gen* generador() {
  return orm::make<EquipoRendimientoConstante>({orm::arg(Gen::nombre, "ACS"), orm::arg(Gen::servicioACS, true), orm::arg(Gen::supACS, 150.0)});
}

template <class T>
orm::made_t<T>* deposito(orm::Model& gen, Kwargs kw) {
  auto* d = orm::make<T>(std::move(kw));
  d->set(DepositoAcumulacion::equipoGeneracion, Value(static_cast<orm::Model*>(&gen)));
  return d;
}

DepositoAcumulacion* porDefecto(orm::Model& gen) {
  return deposito<DepositoAcumulacionDefecto>(gen, {orm::arg(DepositoAcumulacion::volumen, 0.2),
                                                    orm::arg(DepositoAcumulacion::multiplicador, 2.0)});
}

DepositoAcumulacion* estimado(orm::Model& gen) {
  using E = DepositoAcumulacion;
  return deposito<DepositoAcumulacionEstimado>(gen, {orm::arg(E::volumen, 0.2), orm::arg(E::multiplicador, 1.0),
                           orm::arg(E::tipoAislamiento, "Lana Mineral"), orm::arg(E::espesorAislamiento, 0.05),
                           orm::arg(E::temperaturaAlta, 70.0), orm::arg(E::temperaturaBaja, 55.0)});
}

DepositoAcumulacion* conocido(orm::Model& gen) {
  return deposito<DepositoAcumulacionConocido>(gen, {orm::arg(DepositoAcumulacion::uAConocida, 3.333)});
}

// --- Writing ---

TEST_F(DepositosDocumentosTest, TheGeneratorsBlockGivesEachModeItsValues) {
  struct Row {
    const char* modo;
    orm::Model* (*hacer)(orm::Model&);
    std::vector<std::string> esperado;
  } rows[] = {
      {"default",
       [](orm::Model& g) -> orm::Model* { return porDefecto(g); },
       // UA = 2.1875 · S · 2, S = π/2 + π · (0.0002 / (π/4)) m²
       {"DHWTankPresent=True", "DHWUA=6.9", "Multiplier=2.0", "UACalculationType=Por defecto",
        "HighTemperature[C]=80.0", "LowerTemperature[C]=60.0", "TankVolume[CubicMeters]=0.2",
        "InsulationType=", "Thickness="}},
      {"estimated",
       [](orm::Model& g) -> orm::Model* { return estimado(g); },
       // UA = (0.038 / 0.05) · S
       {"DHWTankPresent=True", "DHWUA=1.2", "Multiplier=1.0", "UACalculationType=Estimada", "HighTemperature[C]=70.0",
        "LowerTemperature[C]=55.0", "TankVolume[CubicMeters]=0.2", "InsulationType=Lana Mineral", "Thickness=0.05"}},
      {"known",
       [](orm::Model& g) -> orm::Model* { return conocido(g); },
       {"DHWTankPresent=True", "DHWUA=3.3", "Multiplier=", "UACalculationType=Conocida", "HighTemperature[C]=62.0",
        "LowerTemperature[C]=58.0", "TankVolume[CubicMeters]=", "InsulationType=", "Thickness="}},
      {"none",
       [](orm::Model&) -> orm::Model* { return nullptr; },
       {"DHWTankPresent=False", "DHWUA=", "Multiplier=", "UACalculationType=", "HighTemperature[C]=",
        "LowerTemperature[C]=", "TankVolume[CubicMeters]=", "InsulationType=", "Thickness="}},
  };
  for (const Row& r : rows) {
    Gen* g = generador();
    r.hacer(*g);
    Element e("HydronicLoopEquipment");
    escribirBloqueDeposito(e, *g);
    EXPECT_EQ(hijos(e), r.esperado) << r.modo;
  }
}

// A volume, multiplier or thickness of 0 is written as it is: the tank's bounds refuse it when its
// documents are read, naming it, where an empty child would be refused as missing.
TEST_F(DepositosDocumentosTest, ZeroValuesAreWrittenAsTheyAre) {
  Gen* g = generador();
  using E = DepositoAcumulacion;
  deposito<DepositoAcumulacionEstimado>(*g, {orm::arg(E::volumen, 0.0), orm::arg(E::multiplicador, 0.0), orm::arg(E::tipoAislamiento, ""),
                   orm::arg(E::espesorAislamiento, 0.0)});
  Element e("HydronicLoopEquipment");
  // The UA of a tank of no thickness cannot be known: the block is not written with an inf.
  EXPECT_TRUE(
      fallaCon([&] { escribirBloqueDeposito(e, *g); }, core::ErrorKind::UserData,
               "No se puede calcular el UA del depósito de acumulación: el dato «Espesor del aislamiento (m)» es 0"));
  Element propio("Tarvo");
  exportarDepositoAXML(propio, *g->deposito());
  EXPECT_THAT(
      hijos(propio.child(0)),
      ElementsAre("Zone=", "DHWCoverage[SquareM]=150.0", "GeneratorType=Equipo de Rendimiento Constante",
                  "DHWTankPresent=True", "Multiplier=0.0", "UACalculationType=Estimada", "HighTemperature[C]=80.0",
                  "LowerTemperature[C]=60.0", "TankVolume[CubicMeters]=0.0", "InsulationType=", "Thickness=0.0"));
}

TEST_F(DepositosDocumentosTest, TheTanksOwnElementDescribesItsGenerator) {
  Gen* g = generador();
  g->set(Gen::servicioCal, true);
  g->set(Gen::zona, orm::make<Zona>({orm::arg(Zona::nombre, "Planta baja")}));
  DepositoAcumulacion* d = porDefecto(*g);
  Element padre("Tarvo");
  exportarDepositoAXML(padre, *d);
  exportarDepositoAXML(padre, *d);
  ASSERT_EQ(padre.childCount(), 2u);
  const Element& e = padre.child(0);
  EXPECT_EQ(e.tag(), "HydronicLoopEquipment");
  EXPECT_THAT(e.attributes(),
              ElementsAre(Element::Attribute{"id", "HydronicLoopDHW"}, Element::Attribute{"equipmentType", "mixto2"},
                          Element::Attribute{"calculationType", "Conocido (Ensayado/justificado)"}));
  EXPECT_EQ(padre.child(1).attribute("id"), "HydronicLoopDHW");
  EXPECT_THAT(
      hijos(e),
      ElementsAre("Zone=Planta baja", "DHWCoverage[SquareM]=150.0", "GeneratorType=Equipo de Rendimiento Constante",
                  "DHWTankPresent=True", "Multiplier=2.0", "UACalculationType=Por defecto", "HighTemperature[C]=80.0",
                  "LowerTemperature[C]=60.0", "TankVolume[CubicMeters]=0.2", "InsulationType=", "Thickness="));
  // A tank left without its generator cannot say what it belongs to.
  auto* suelto = orm::make<DepositoAcumulacionDefecto>();
  EXPECT_TRUE(fallaCon([&] { exportarDepositoAXML(padre, *suelto); }, core::ErrorKind::UserData,
                       "El depósito de acumulación no pertenece a ningún generador"));
}

// --- Reading ---

// A Quenta document holding one generator element with these children.
Element documento(const std::string& hijosXML) {
  return core::xml::parse("<Quentaxml xmlns=\"" + std::string(kNamespaceQuenta) +
                          "\"><HydronicLoopEquipment id=\"G\">" + hijosXML + "</HydronicLoopEquipment></Quentaxml>");
}

// The generator's element as its writer leaves it, read back as a document.
Element documentoDe(const EquipoGeneracion& gen) {
  Element raiz("Quentaxml", {{"xmlns", std::string(kNamespaceQuenta)}});
  escribirBloqueDeposito(raiz.append("HydronicLoopEquipment"), gen);
  return core::xml::parse(core::xml::serialize(raiz));
}

const orm::Model* depositoDe(const EquipoGeneracion& gen) { return gen.deposito(); }

// Reads the element's tank into the generator and confirms the reading.
void leer(EquipoGeneracion& gen, const Element& raiz) {
  ContextoImportacion ctx(raiz, raiz, nullptr);
  importarDepositoDesdeQuenta(ctx, gen, raiz.child(0));
  ctx.confirmar();
}

TEST_F(DepositosDocumentosTest, EachModeComesBackFromTheGeneratorsElement) {
  orm::Model* (*modos[])(orm::Model&) = {[](orm::Model& g) -> orm::Model* { return porDefecto(g); },
                                         [](orm::Model& g) -> orm::Model* { return estimado(g); },
                                         [](orm::Model& g) -> orm::Model* { return conocido(g); }};
  for (auto hacer : modos) {
    Gen* origen = generador();
    const orm::Model* d = hacer(*origen);
    Gen* destino = generador();
    leer(*destino, documentoDe(*origen));
    const orm::Model* leido = depositoDe(*destino);
    ASSERT_NE(leido, nullptr);
    SCOPED_TRACE(d->cls().name());
    EXPECT_EQ(&leido->cls(), &d->cls());
    EXPECT_EQ(leido->parent(DepositoAcumulacion::equipoGeneracion), destino);
    for (const std::string& campo : d->getNombresDescriptoresInstancia()) {
      if (campo == DepositoAcumulacion::equipoGeneracion.name()) continue;
      // The document holds the known coefficient to one decimal, as the host row does.
      const Value esperado = campo == DepositoAcumulacion::uAConocida.name() ? Value(3.3) : d->value(campo);
      EXPECT_EQ(leido->value(campo), esperado) << campo;
    }
  }
}

TEST_F(DepositosDocumentosTest, OnlyATrueTankFlagMakesATank) {
  for (const char* hijosXML :
       {"", "<DHWTankPresent>true</DHWTankPresent>", "<DHWTankPresent>False</DHWTankPresent>",
        "<DHWTankPresent>\n</DHWTankPresent>", "<Inner><DHWTankPresent>True</DHWTankPresent></Inner>"}) {
    Gen* g = generador();
    leer(*g, documento(hijosXML));
    EXPECT_EQ(depositoDe(*g), nullptr) << hijosXML;
    EXPECT_EQ(orm::objects<DepositoAcumulacion>().all()->size(), 0u);
  }
}

// Without the writer's UACalculationType, the insulation values choose between the estimated and
// the default tank.
TEST_F(DepositosDocumentosTest, WithoutACalculationKindTheInsulationChoosesTheMode) {
  struct Row {
    const char* hijosXML;
    const orm::ClassInfo& clase;
  } rows[] = {
      {"<InsulationType>Poliestireno</InsulationType><Thickness>0.04</Thickness>",
       orm::info<DepositoAcumulacionEstimado>()},
      {"<InsulationType>Poliestireno</InsulationType>", orm::info<DepositoAcumulacionDefecto>()},
      {"<InsulationType>\n</InsulationType><Thickness>0.04</Thickness>", orm::info<DepositoAcumulacionEstimado>()},
      {"<UACalculationType>Otra</UACalculationType><Thickness>0.04</Thickness>",
       orm::info<DepositoAcumulacionDefecto>()},
  };
  for (const Row& r : rows) {
    Gen* g = generador();
    leer(*g, documento(std::string("<DHWTankPresent>True</DHWTankPresent>") + r.hijosXML));
    ASSERT_NE(depositoDe(*g), nullptr);
    EXPECT_EQ(&depositoDe(*g)->cls(), &r.clase) << r.hijosXML;
  }
}

struct LecturaRow {
  const char* hijosXML;
  Value multiplicador, volumen, alta, baja;
};

TEST_F(DepositosDocumentosTest, TheDefaultTankReadsTheFirstFourChildren) {
  const LecturaRow rows[] = {
      {"", Value(), Value(), 80.0, 60.0},
      {"<HighTemperature>\n</HighTemperature><LowerTemperature>55</LowerTemperature>", Value(), Value(), 80.0, 55.0},
      {"<Multiplier>  1</Multiplier><TankVolume>200\n</TankVolume>", 1.0, 200.0, 80.0, 60.0},
      // only direct children count, and the first of a name
      {"<Inner><Multiplier>5</Multiplier></Inner><Multiplier>2</Multiplier><Multiplier>3</Multiplier>", 2.0, Value(),
       80.0, 60.0},
      // the default tank reads no insulation
      {"<UACalculationType>Por defecto</UACalculationType><InsulationType>Poliestireno</InsulationType>"
       "<Thickness>x</Thickness>",
       Value(), Value(), 80.0, 60.0},
  };
  for (const LecturaRow& r : rows) {
    Gen* g = generador();
    leer(*g, documento(std::string("<DHWTankPresent>True</DHWTankPresent>") + r.hijosXML));
    const orm::Model* d = depositoDe(*g);
    ASSERT_NE(d, nullptr);
    SCOPED_TRACE(r.hijosXML);
    EXPECT_EQ(d->value(DepositoAcumulacion::multiplicador), r.multiplicador);
    EXPECT_EQ(d->value(DepositoAcumulacion::volumen), r.volumen);
    EXPECT_EQ(d->value(DepositoAcumulacion::temperaturaAlta), r.alta);
    EXPECT_EQ(d->value(DepositoAcumulacion::temperaturaBaja), r.baja);
  }
}

// An entity the document declares is never expanded into a value.
TEST_F(DepositosDocumentosTest, DeclaredEntitiesGiveNoValue) {
  const Element raiz =
      core::xml::parse("<!DOCTYPE Quentaxml [<!ENTITY m \"5\">]><Quentaxml xmlns=\"" + std::string(kNamespaceQuenta) +
                       "\"><G><DHWTankPresent>True</DHWTankPresent><Multiplier>&m;</Multiplier>"
                       "<TankVolume>0.3</TankVolume></G></Quentaxml>");
  Gen* g = generador();
  leer(*g, raiz);
  ASSERT_NE(depositoDe(*g), nullptr);
  EXPECT_EQ(depositoDe(*g)->value(DepositoAcumulacion::multiplicador), Value());
  EXPECT_EQ(depositoDe(*g)->value(DepositoAcumulacion::volumen), Value(0.3));
}

// A failed reading leaves the registries as they were: the generator keeps the tank it had.
TEST_F(DepositosDocumentosTest, ABadChildUndoesTheReadingAndNamesTheField) {
  struct Row {
    const char* hijosXML;
    const char* mensaje;
  } rows[] = {
      {"<Multiplier>1,5</Multiplier>",
       "El elemento Multiplier no contiene un número para el dato «Multiplicador» del depósito: «1,5»"},
      {"<TankVolume>nan</TankVolume>",
       "El elemento TankVolume no contiene un número para el dato «Volumen (m3)» del depósito: «nan»"},
      {"<LowerTemperature>inf</LowerTemperature>",
       "El elemento LowerTemperature no contiene un número para el dato «Temperatura baja (ºC) de funcionamiento del "
       "depósito» del depósito: «inf»"},
      {"<Multiplier>\n   </Multiplier>",
       "El elemento Multiplier no contiene un número para el dato «Multiplicador» del depósito: «\n   »"},
      {"<UACalculationType>Conocida</UACalculationType><DHWUA>1e999</DHWUA>",
       "El elemento DHWUA no contiene un número para el dato «Transmitancia térmica de la superficie [W/m²K] por "
       "metros cuadrados de superficie de envolvente» del depósito: «1e999»"},
  };
  for (const Row& r : rows) {
    Gen* g = generador();
    orm::Model* anterior = porDefecto(*g);
    const Element raiz = documento(std::string("<DHWTankPresent>True</DHWTankPresent>") + r.hijosXML);
    {
      ContextoImportacion ctx(raiz, raiz, nullptr);
      EXPECT_TRUE(
          fallaCon([&] { importarDepositoDesdeQuenta(ctx, *g, raiz.child(0)); }, core::ErrorKind::File, r.mensaje));
      // the failed reading's deletion of the tank held before is not confirmed with the rest
      ctx.confirmar();
    }
    EXPECT_EQ(depositoDe(*g), anterior);
    EXPECT_EQ(anterior->parent(DepositoAcumulacion::equipoGeneracion), g);
    EXPECT_EQ(orm::objects<DepositoAcumulacion>().all()->size(), 1u);
    // The next tank takes the number the undone one had.
    EXPECT_EQ(orm::make<DepositoAcumulacionDefecto>()->id(), anterior->id() + 1);
    orm::objects<DepositoAcumulacion>().reset();
  }
}

TEST_F(DepositosDocumentosTest, ARepeatedImportReplacesTheTank) {
  Gen* g = generador();
  orm::Model* anterior = conocido(*g);
  const Element raiz = documentoDe(*g);
  leer(*g, raiz);
  leer(*g, raiz);
  const orm::Model* d = depositoDe(*g);
  ASSERT_NE(d, nullptr);
  EXPECT_NE(d, anterior);
  EXPECT_EQ(anterior->parent(DepositoAcumulacion::equipoGeneracion), nullptr);
  EXPECT_EQ(orm::objects<DepositoAcumulacion>().all()->size(), 1u);
  EXPECT_EQ(orm::objects<DepositoAcumulacion>().first(), d);
}

// A reader after the tank's that fails undoes the tank's reading too.
TEST_F(DepositosDocumentosTest, AnImportFailingAfterTheTankPutsTheTankBack) {
  Gen* g = generador();
  orm::Model* anterior = conocido(*g);
  const Element raiz = documentoDe(*g);
  ContextoImportacion ctx(raiz, raiz, nullptr);
  EXPECT_TRUE(fallaCon(
      [&] {
        ctx.todoONada([&] {
          importarDepositoDesdeQuenta(ctx, *g, raiz.child(0));
          throw core::UserDataError("otro lector");
        });
      },
      core::ErrorKind::UserData, "otro lector"));
  ctx.confirmar();
  EXPECT_EQ(depositoDe(*g), anterior);
  EXPECT_EQ(anterior->parent(DepositoAcumulacion::equipoGeneracion), g);
  EXPECT_EQ(orm::objects<DepositoAcumulacion>().all()->size(), 1u);
}

// --- The import context ---

TEST_F(DepositosDocumentosTest, TheContextFindsElementsByIdAndUndoesInReverse) {
  const Element raiz = core::xml::parse("<Quentaxml xmlns=\"" + std::string(kNamespaceQuenta) +
                                        "\"><A id=\"1\"/><B><A id=\"2\"/></B><A id=\"2\"/></Quentaxml>");
  ContextoImportacion ctx(raiz, raiz, nullptr);
  ASSERT_NE(ctx.buscaXML("A", "2"), nullptr);
  EXPECT_EQ(ctx.buscaXML("A", "2"), &raiz.child(1).child(0));
  EXPECT_EQ(ctx.buscaXML("A", "3"), nullptr);
  EXPECT_EQ(ctx.buscaGbXML("A", "1"), nullptr);  // another namespace
  ctx.problema("aviso");
  EXPECT_THAT(ctx.problemas(), ElementsAre("aviso"));
  auto tanques = [] { return orm::objects<DepositoAcumulacion>().all()->size(); };
  // Each step with the tanks left when it ran: the undo steps and the removal of the records made
  // between them run in the reverse order of their registration.
  std::vector<std::pair<int, std::size_t>> orden;
  EXPECT_TRUE(fallaCon(
      [&] {
        ctx.todoONada([&] {
          ctx.alDeshacer([&] { orden.emplace_back(1, tanques()); });
          ctx.crea<DepositoAcumulacionDefecto>();
          ctx.alDeshacer([&] { orden.emplace_back(2, tanques()); });
          ctx.alConfirmar([&] { orden.emplace_back(9, tanques()); });
          throw core::UserDataError("roto");
        });
      },
      core::ErrorKind::UserData, "roto"));
  EXPECT_THAT(orden, ElementsAre(Pair(2, 1u), Pair(1, 0u)));
  EXPECT_THAT(ctx.creados(), ElementsAre());
  // A step that succeeds keeps its records; its undo steps never run, its confirmation steps run
  // once, on confirmation, and the failed step's not at all.
  ctx.todoONada([&] {
    ctx.alDeshacer([&] { orden.emplace_back(3, tanques()); });
    ctx.alConfirmar([&] { orden.emplace_back(9, tanques()); });
    auto* d = ctx.crea<DepositoAcumulacionDefecto>();
    EXPECT_THAT(ctx.creados(), ElementsAre(d));
  });
  ctx.confirmar();
  ctx.confirmar();
  EXPECT_THAT(orden, ElementsAre(Pair(2, 1u), Pair(1, 0u), Pair(9, 1u)));
  EXPECT_EQ(tanques(), 1u);
}

}  // namespace
}  // namespace modeltest
