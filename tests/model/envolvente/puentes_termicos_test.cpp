// Thermal bridges in the Quenta document (the writer, the reader and the import's pass that joins
// each bridge to the element read from the surface it names) and the sample house's bridge rows.
#include "model/envolvente/puentes_termicos.hpp"

#include <gmock/gmock.h>

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "core/xml.hpp"
#include "error_esperado.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"
#include "support/estado_registro.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {
namespace {

using core::xml::Element;
using model::Proyecto;
using model::PuenteTermico;
using C = model::Cerramiento;
using T = model::PuenteTermico;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PuentesTermicosTest = ModelTest;

Element raizQuenta() { return Element("Quentaxml", {{"xmlns", std::string(model::kNamespaceQuenta)}}); }
Element raizGbXML() { return Element("gbXML", {{"xmlns", std::string(model::kNamespaceGbXML)}}); }

// The document as a reader sees it: written out and parsed again, so that every element knows its
// namespace.
Element releido(const Element& raiz) { return core::xml::parse(core::xml::serialize(raiz)); }

orm::Model* fachada(Proyecto* p, const char* nombre) {
  return orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p), orm::arg(C::nombre, nombre)});
}

PuenteTermico* puente(orm::Model* elemento, Value nombre, Value tipo, Value psi, Value longitud) {
  auto* pt = orm::make<PuenteTermico>({orm::arg(T::cerramiento, elemento)});
  pt->set(T::nombre, nombre);
  pt->set(T::tipo, tipo);
  pt->set(T::transmitanciaTermicaLineal, psi);
  pt->set(T::longitud, longitud);
  return pt;
}

// A `ThermalBridge` as another program may write it: each child given or left out.
Element elementoPuente(const char* superficie, const char* nombre, const char* psi, const char* longitud,
                       const char* tipo = "Jamba") {
  Element raiz = raizQuenta();
  Element& e = raiz.append("ThermalBridge", {{"id", "ThermalBridge_1"}});
  if (tipo) e.setAttribute("type", tipo);
  if (nombre) e.append("Name").setText(nombre);
  if (superficie) e.append("AdjacentSurfaceId", {{"surfaceIdRef", superficie}});
  if (psi) e.append("Psi", {{"unit", "WPerMeterK"}}).setText(psi);
  if (longitud) e.append("Length", {{"unit", "Meters"}}).setText(longitud);
  return raiz;
}

std::size_t cuantosPuentes() { return PuenteTermico::classInfo().objects().all()->size(); }

TEST_F(PuentesTermicosTest, WrittenAsTheDocumentNamesItAndReadBack) {
  Proyecto* p = orm::make<Proyecto>();
  orm::Model* muro = fachada(p, "Fachada Sur");
  struct Row {
    const char* caso;
    double psi, longitud;
    const char* psiTexto;
    const char* longitudTexto;
  };
  const Row rows[] = {
      {"decimales", 0.45, 2.5, "0.45", "2.5"},
      {"entero con su punto", 0.5, 10.0, "0.5", "10.0"},
      {"doce cifras", 1.0 / 3.0, 0.0, "0.333333333333", "0.0"},
      {"exponente", 0.00001, 1e12, "1e-05", "1e+12"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    PuenteTermico* pt = puente(muro, "Jamba ventana", "Jamba", row.psi, row.longitud);
    Element raiz = raizQuenta();
    std::vector<std::string> problemas;
    ASSERT_TRUE(pt->exportarAXML(raiz, &problemas));
    EXPECT_THAT(problemas, IsEmpty());
    ASSERT_EQ(raiz.childCount(), 1u);
    const Element& e = raiz.child(0);
    EXPECT_EQ(e.tag(), "ThermalBridge");
    EXPECT_THAT(e.attributes(), ElementsAre(Element::Attribute{"id", "ThermalBridge_" + std::to_string(pt->id())},
                                            Element::Attribute{"type", "Jamba"}));
    ASSERT_EQ(e.childCount(), 4u);
    EXPECT_EQ(e.child(0).tag(), "Name");
    EXPECT_EQ(e.child(0).text(), "Jamba ventana");
    EXPECT_EQ(e.child(1).tag(), "AdjacentSurfaceId");
    EXPECT_EQ(e.child(1).attribute("surfaceIdRef"), "Surface_" + std::to_string(muro->id()));
    EXPECT_EQ(e.child(1).text(), "");
    EXPECT_EQ(e.child(2).tag(), "Psi");
    EXPECT_EQ(e.child(2).attribute("unit"), "WPerMeterK");
    EXPECT_EQ(e.child(2).text(), row.psiTexto);
    EXPECT_EQ(e.child(3).tag(), "Length");
    EXPECT_EQ(e.child(3).attribute("unit"), "Meters");
    EXPECT_EQ(e.child(3).text(), row.longitudTexto);

    const Element leido = releido(raiz);
    auto* otro = orm::make<PuenteTermico>();
    otro->importarDesdeQuentaATarvo(leido.child(0));
    EXPECT_EQ(otro->value(T::nombre), Value("Jamba ventana"));
    EXPECT_EQ(otro->value(T::tipo), Value("Jamba"));
    // Twelve significant digits travel.
    EXPECT_NEAR(otro->at(T::transmitanciaTermicaLineal), row.psi, 1e-12 * row.psi);
    EXPECT_NEAR(otro->at(T::longitud), row.longitud, 1e-12 * row.longitud);
    // The reader sets no link: the import's pass does.
    EXPECT_EQ(otro->parent(T::cerramiento), nullptr);
  }
}

// A bridge that cannot be written whole appends nothing and is told; one with unset values is
// written with empty texts, never "None".
TEST_F(PuentesTermicosTest, WhatTheWriterSkipsAndWhatItLeavesEmpty) {
  Proyecto* p = orm::make<Proyecto>();
  orm::Model* muro = fachada(p, "Fachada Sur");
  struct Row {
    const char* caso;
    bool conElemento;
    Value psi;
    const char* problema;  // null: written
  };
  const Row rows[] = {
      {"sin cerramiento", false, 0.45, "El puente térmico «PT 1» no se exporta: no está asociado a ningún cerramiento"},
      {"psi infinito", true, Value(std::numeric_limits<double>::infinity()),
       "El puente térmico «PT 1» no se exporta: El dato «Transmitancia térmica lineal» no es un número finito"},
      {"psi que no es número", true, "abc",
       "El puente térmico «PT 1» no se exporta: El dato «Transmitancia térmica lineal» debe ser un número y es "
       "«abc»"},
      {"psi sin valor", true, Value(), nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    PuenteTermico* pt = puente(row.conElemento ? muro : nullptr, "PT 1", Value(), row.psi, Value());
    Element raiz = raizQuenta();
    std::vector<std::string> problemas;
    const bool escrito = pt->exportarAXML(raiz, &problemas);
    if (row.problema) {
      EXPECT_FALSE(escrito);
      EXPECT_EQ(raiz.childCount(), 0u);
      EXPECT_THAT(problemas, ElementsAre(row.problema));
      continue;
    }
    ASSERT_TRUE(escrito);
    EXPECT_THAT(problemas, IsEmpty());
    const Element& e = raiz.child(0);
    EXPECT_EQ(e.attribute("type"), "");
    EXPECT_EQ(e.child(2).text(), "");
    EXPECT_EQ(e.child(3).text(), "");
  }
}

TEST_F(PuentesTermicosTest, AReadingThatFailsLeavesTheBridgeAsItWas) {
  struct Row {
    const char* caso;
    Element raiz;
    std::string mensaje;
  };
  const Row rows[] = {
      {"sin nombre", elementoPuente("Surface_1", nullptr, "0.45", "2.5"),
       "El elemento ThermalBridge «ThermalBridge_1» no tiene el elemento Name"},
      {"sin psi", elementoPuente("Surface_1", "PT", nullptr, "2.5"),
       "El elemento ThermalBridge «ThermalBridge_1» no tiene el elemento Psi"},
      {"sin longitud", elementoPuente("Surface_1", "PT", "0.45", nullptr),
       "El elemento ThermalBridge «ThermalBridge_1» no tiene el elemento Length"},
      {"coma decimal", elementoPuente("Surface_1", "PT", "0,45", "2.5"),
       "El elemento Psi no contiene un número: «0,45»"},
      {"nan", elementoPuente("Surface_1", "PT", "0.45", "nan"), "El elemento Length no contiene un número: «nan»"},
      {"infinito", elementoPuente("Surface_1", "PT", "inf", "2.5"), "El elemento Psi no contiene un número: «inf»"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    PuenteTermico* pt = puente(nullptr, "Antes", "Dintel", 0.3, 1.0);
    const Element leido = releido(row.raiz);
    EXPECT_TRUE(fallaCon([&] { pt->importarDesdeQuentaATarvo(leido.child(0)); }, core::ErrorKind::File, row.mensaje));
    EXPECT_EQ(pt->value(T::nombre), Value("Antes"));
    EXPECT_EQ(pt->value(T::tipo), Value("Dintel"));
    EXPECT_EQ(pt->get(T::transmitanciaTermicaLineal), 0.3);
    EXPECT_EQ(pt->get(T::longitud), 1.0);
  }
}

// Another program's units are not converted; a missing kind reads as none, and the bridge is then
// not correct. So does an empty one, what the writer writes for a bridge without kind.
TEST_F(PuentesTermicosTest, UnitsAreNotReadAndAMissingKindLeavesTheBridgeIncorrect) {
  for (const char* tipo : {static_cast<const char*>(nullptr), ""}) {
    SCOPED_TRACE(tipo ? "empty kind" : "no kind");
    Element raiz = elementoPuente("Surface_1", "PT", "0.45", "250", tipo);
    raiz.child(0).child(3).setAttribute("unit", "Centimeters");
    const Element leido = releido(raiz);
    Proyecto* p = orm::make<Proyecto>();
    PuenteTermico* pt = puente(fachada(p, "Fachada Sur"), Value(), "Jamba", Value(), Value());
    pt->importarDesdeQuentaATarvo(leido.child(0));
    EXPECT_EQ(pt->get(T::longitud), 250.0);
    EXPECT_EQ(pt->value(T::tipo), Value());
    EXPECT_FALSE(pt->esCorrecto());
  }
}

// The pass of the document pair's import: each bridge goes to the element the import read from
// the surface the bridge names, whatever number that surface's id holds.
TEST_F(PuentesTermicosTest, TheImportJoinsEachBridgeToTheElementOfItsSurface) {
  Proyecto* p = orm::make<Proyecto>();
  orm::Model* primero = fachada(p, "Primero");  // the id the document's number would name
  orm::Model* leido = fachada(p, "Leída");
  ASSERT_NE(primero->id(), leido->id());

  Element xml = raizQuenta();
  Element& extension = xml.append("ExtensionesDelAnfitrion");
  auto anade = [&](const char* superficie, const char* nombre, const char* psi) {
    Element e = elementoPuente(superficie, nombre, psi, "2.5");
    extension.append(e.child(0));
  };
  // The surface's id holds the number of another element: the id map, not the number, decides.
  const std::string superficie = "Surface_" + std::to_string(primero->id());
  anade(superficie.c_str(), "PT A", "0.4");
  anade(superficie.c_str(), "PT B", "0.5");
  anade("Surface_99", "PT sin superficie", "0.6");
  anade(nullptr, "PT sin referencia", "0.7");
  anade(superficie.c_str(), "PT ilegible", "0,8");
  const Element documentoXML = releido(xml);
  const Element documentoGbXML = releido(raizGbXML());
  const std::size_t antes = cuantosPuentes();

  model::ContextoImportacion ctx(documentoGbXML, documentoXML, p);
  ctx.asocia(superficie, leido);
  const std::vector<PuenteTermico*> hechos = model::puentes::importarPuentesTermicos(ctx);

  ASSERT_EQ(hechos.size(), 2u);
  EXPECT_EQ(cuantosPuentes(), antes + 2);
  std::vector<Value> nombres;
  for (PuenteTermico* pt : leido->related(C::puentesTermicos)) nombres.push_back(pt->value(T::nombre));
  EXPECT_THAT(nombres, ElementsAre(Value("PT A"), Value("PT B")));
  EXPECT_FALSE(primero->holds(C::puentesTermicos) && !primero->related(C::puentesTermicos).empty());
  for (PuenteTermico* pt : hechos) EXPECT_EQ(pt->parent(T::proyecto), p);
  EXPECT_EQ(p->related(Proyecto::puentesTermicos).size(), 2u);
  const std::string prefijo = "Error no se ha podido asignar el puente termico al cerrmaiento correspondiente. ";
  EXPECT_THAT(
      ctx.problemas(),
      ElementsAre(prefijo + "ThermalBridge «ThermalBridge_1»: El elemento ThermalBridge «ThermalBridge_1» no tiene el "
                            "elemento AdjacentSurfaceId",
                  prefijo + "ThermalBridge «ThermalBridge_1»: El elemento Psi no contiene un número: «0,8»"));
}

// What the writer puts in the document the import reads back onto the element of the same surface.
TEST_F(PuentesTermicosTest, BridgesSurviveADocumentRoundTrip) {
  Proyecto* p = orm::make<Proyecto>();
  orm::Model* muro = fachada(p, "Fachada Norte");
  Element xml = raizQuenta();
  puente(muro, "Frente de forjado", "Encuentro de fachada con forjado", 0.85, 70.0)->exportarAXML(xml);
  puente(muro, "Pilar", "Pilar integrado en fachada", 1.05, 10.0)->exportarAXML(xml);
  const std::string superficie = "Surface_" + std::to_string(muro->id());
  const Element documentoXML = releido(xml);
  const Element documentoGbXML = releido(raizGbXML());

  Proyecto* destino = orm::make<Proyecto>();
  orm::Model* nuevo = fachada(destino, "Fachada Norte");
  model::ContextoImportacion ctx(documentoGbXML, documentoXML, destino);
  ctx.asocia(superficie, nuevo);
  const std::vector<PuenteTermico*> hechos = model::puentes::importarPuentesTermicos(ctx);
  ASSERT_EQ(hechos.size(), 2u);
  EXPECT_THAT(ctx.problemas(), IsEmpty());
  for (PuenteTermico* pt : hechos) EXPECT_EQ(pt->parent(T::cerramiento), nuevo);
  EXPECT_EQ(hechos[0]->value(T::nombre), Value("Frente de forjado"));
  EXPECT_EQ(hechos[0]->value(T::tipo), Value("Encuentro de fachada con forjado"));
  EXPECT_EQ(hechos[0]->get(T::transmitanciaTermicaLineal), 0.85);
  EXPECT_EQ(hechos[0]->get(T::longitud), 70.0);
  EXPECT_EQ(hechos[1]->value(T::tipo), Value("Pilar integrado en fachada"));
  EXPECT_TRUE(hechos[1]->esCorrecto());
}

// The sample's rows are the host's rows of bridges the user gave: each reads into a bridge whose
// kind is among the fourteen and is written back as it was.
TEST_F(PuentesTermicosTest, TheSampleHouseBridgeRowsReadAndWriteBack) {
  const Value puentes = tarvo::viviendaMuestra().datosEnvolvente.list().at(2);
  ASSERT_FALSE(puentes.list().empty());
  Proyecto* p = orm::make<Proyecto>();
  for (const Value& fila : puentes.list()) {
    const std::string elemento = core::hostText(fila.list().at(7));
    SCOPED_TRACE(core::hostText(fila.list().at(0)));
    if (!orm::objects<model::Cerramiento>().get({orm::arg(C::proyecto, p), orm::arg(C::nombre, elemento)}))
      fachada(p, elemento.c_str());
    auto* pt = orm::make<PuenteTermico>();
    pt->set(T::proyecto, p);
    pt->importarDeTarvo(fila);
    // The kind is one of the fourteen and the values pass their checks (the name stays the host's
    // byte text, as every record read from the host rows keeps it).
    for (const orm::Handle* h : std::initializer_list<const orm::Handle*>{&T::tipo, &T::transmitanciaTermicaLineal,
                                                                          &T::longitud, &T::cerramiento, &T::proyecto})
      EXPECT_THAT(pt->getErroresDelDescriptor(h->name()), IsEmpty()) << h->name();
    const Value escrita = pt->exportarAAplicacionTarvo();
    ASSERT_EQ(escrita.list().size(), fila.list().size());
    for (std::size_t i = 0; i < fila.list().size(); ++i)
      EXPECT_EQ(core::hostText(escrita.list()[i]), core::hostText(fila.list()[i])) << "posición " << i;
  }
}

// A host row that cannot be read leaves the bridge as a good read left it: its values, the row it
// keeps, its element.
TEST_F(PuentesTermicosTest, ADamagedHostRowLeavesTheBridgeAsItWas) {
  Proyecto* p = orm::make<Proyecto>();
  fachada(p, "Fachada Sur");
  fachada(p, "Fachada Norte");
  const Value bueno = Value::makeList(
      {"PT 1", "PT", "Jamba", "0.45", "2.5", "usuario_fi", "usuario", "Fachada Sur", "Edificio Objeto"});
  auto* pt = orm::make<PuenteTermico>();
  pt->set(T::proyecto, p);
  pt->importarDeTarvo(bueno);
  const std::string antes = nvtest::estadoCompleto(*pt);
  struct Row {
    const char* caso;
    void (*dana)(core::List& celdas);
  };
  const Row rows[] = {
      {"a row of five positions", [](core::List& c) { c.resize(5); }},
      {"'abc' as psi", [](core::List& c) { c[3] = "abc"; }},
      {"a decimal comma in the length", [](core::List& c) { c[4] = "2,5"; }},
      {"a list as the length", [](core::List& c) { c[4] = Value::makeList({"2.5"}); }},
      {"an element the project does not have", [](core::List& c) { c[7] = "Fachada Este"; }},
      {"no element name at all", [](core::List& c) { c[7] = Value(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    // The other cells name another element and other values, which a partial reading would leave.
    core::List c{"PT 2", "PT", "Dintel", "0.6", "3.0", "usuario_fi", "usuario", "Fachada Norte", "Edificio Objeto"};
    row.dana(c);
    EXPECT_THROW(pt->importarDeTarvo(Value::makeList(c)), core::Error);
    EXPECT_EQ(nvtest::estadoCompleto(*pt), antes);
  }
  EXPECT_THROW(pt->importarDeTarvo(Value("PT 2")), core::Error);
  EXPECT_EQ(nvtest::estadoCompleto(*pt), antes);
}

// The project's reading of its host thermal-bridge list: a row that cannot be read leaves no
// bridge; without a list of problems the whole reading leaves none.
TEST_F(PuentesTermicosTest, TheProjectsBridgeRowsLeaveNoBridgeWhenTheyFail) {
  auto fila = [](const char* nombre, const char* elemento, std::size_t longitud = 9) {
    core::List c{nombre, "PT", "Jamba", "0.45", "2.5", "usuario_fi", "usuario", elemento, "Edificio Objeto"};
    c.resize(longitud);
    return Value::makeList(c);
  };
  struct Row {
    const char* caso;
    bool conProblemas;
    std::vector<std::string> hechos;
    std::vector<std::string> problemas;
    std::string error;  // empty: no error reaches the caller
  };
  const std::vector<Row> rows = {
      {"se informa y sigue",
       true,
       {"PT 1", "PT 4"},
       {"No se ha encontrado el cerramiento asociado al PT <PT 2>",
        "La fila del puente térmico tiene 7 datos y necesita al menos 8"},
       ""},
      {"sin lista de problemas", false, {}, {}, "No se ha encontrado el cerramiento asociado al PT <PT 2>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = orm::make<Proyecto>();
    fachada(p, "Fachada Sur");
    const Value puentes = Value::makeList({fila("PT 1", "Fachada Sur"), fila("PT 2", "Fachada Norte"),
                                           fila("PT 3", "Fachada Sur", 7), fila("PT 4", "Fachada Sur")});
    p->tarvo().set(model::Tarvo::datosEnvolvente,
                   Value::makeList({Value::makeList(), Value::makeList(), puentes, Value::makeList()}));
    const std::size_t antes = cuantosPuentes();
    std::vector<std::string> problemas;
    std::vector<PuenteTermico*> hechos;
    if (row.error.empty()) {
      hechos = model::puentes::importarDeTarvoPuentesTermicos(*p, row.conProblemas ? &problemas : nullptr);
    } else {
      EXPECT_TRUE(
          fallaCon([&] { model::puentes::importarDeTarvoPuentesTermicos(*p); }, core::ErrorKind::UserData, row.error));
    }
    std::vector<std::string> nombres;
    for (PuenteTermico* pt : hechos) nombres.push_back(pt->at(T::nombre));
    EXPECT_EQ(nombres, row.hechos);
    EXPECT_EQ(problemas, row.problemas);
    EXPECT_EQ(cuantosPuentes(), antes + row.hechos.size());
    EXPECT_EQ(p->related(Proyecto::puentesTermicos).size(), row.hechos.size());
  }
}

}  // namespace
}  // namespace modeltest
