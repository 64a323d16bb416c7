// The import's lookups: first match in document order, direct children against any depth, the
// three states of a text, namespaces matched by URI whatever their prefix, attribute values
// compared as given (quotes and brackets included); the same answers from an import's index of the
// document by element name as from walking it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/errors.hpp"
#include "core/xml.hpp"
#include "model/proyecto/busqueda_documentos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/indice_documentos.hpp"

namespace modeltest {
namespace {

using core::xml::Element;
using model::documentos::Busqueda;
using model::documentos::EstadoTexto;

// The same Quenta document three ways: with the prefix "q", as the default namespace, and with a
// foreign element of the same local names in another namespace first.
const char* const kDocumentos[] = {
    R"(<q:Quentaxml xmlns:q="urn:norvane:quenta" xmlns:o="urn:otro">
  <o:City>Ajena</o:City>
  <q:CustomerData><q:City>Del cliente</q:City></q:CustomerData>
  <q:City>Propia</q:City>
  <q:Vacio/><q:Abierto></q:Abierto><q:Salto>
</q:Salto><q:Sangrado>
  valor </q:Sangrado>
  <q:Blind id='a"]b'><q:BlindTilt>45</q:BlindTilt></q:Blind>
  <q:Blind id="a"><q:BlindTilt>10</q:BlindTilt></q:Blind>
</q:Quentaxml>)",
    R"(<Quentaxml xmlns="urn:norvane:quenta">
  <City xmlns="urn:otro">Ajena</City>
  <CustomerData><City>Del cliente</City></CustomerData>
  <City>Propia</City>
  <Vacio/><Abierto></Abierto><Salto>
</Salto><Sangrado>
  valor </Sangrado>
  <Blind id='a"]b'><BlindTilt>45</BlindTilt></Blind>
  <Blind id="a"><BlindTilt>10</BlindTilt></Blind>
</Quentaxml>)",
};

// Each document read as it is, and with an index of its root in force, as an import reads it.
class BusquedaTest : public ::testing::TestWithParam<std::tuple<const char*, bool>> {
 protected:
  BusquedaTest() {
    if (std::get<1>(GetParam())) indice.emplace(raiz);
  }
  Element raiz = core::xml::parse(std::get<0>(GetParam()));
  std::optional<model::documentos::IndicePorNombre> indice;
  Busqueda b;
};

TEST_P(BusquedaTest, AnyDepthTakesTheFirstInDocumentOrderAndAChildPathOnlyDirectChildren) {
  const Element* cualquiera = b.primero(raiz, ".//d:City");
  ASSERT_NE(cualquiera, nullptr);
  EXPECT_EQ(cualquiera->text(), "Del cliente");
  const Element* hijo = b.primero(raiz, "d:City");
  ASSERT_NE(hijo, nullptr);
  EXPECT_EQ(hijo->text(), "Propia");
  std::vector<std::string> todos;
  for (const Element* e : b.todos(raiz, ".//d:City")) todos.push_back(e->text());
  EXPECT_EQ(todos, (std::vector<std::string>{"Del cliente", "Propia"}));
  EXPECT_EQ(b.todos(raiz, "d:City").size(), 1u);
  // The start element is never its own match.
  EXPECT_EQ(b.primero(raiz, ".//d:Quentaxml"), nullptr);
  EXPECT_EQ(b.primero(raiz, ".//g:City"), nullptr);
}

TEST_P(BusquedaTest, MissingEmptyOneLineFeedAndIndentedTextsAreTold) {
  struct Caso {
    const char* ruta;
    EstadoTexto estado;
    std::optional<std::string> util;
  };
  const Caso casos[] = {
      {".//d:Falta", EstadoTexto::SinElemento, std::nullopt},
      {".//d:Vacio", EstadoTexto::SinTexto, std::nullopt},
      {".//d:Abierto", EstadoTexto::SinTexto, std::nullopt},
      // A lone line feed is no value; a line feed with indentation is one, kept as it stands.
      {".//d:Salto", EstadoTexto::ConTexto, std::nullopt},
      {".//d:Sangrado", EstadoTexto::ConTexto, std::string("\n  valor ")},
      {".//d:City", EstadoTexto::ConTexto, std::string("Del cliente")},
  };
  for (const Caso& c : casos) {
    const Element* e = b.primero(raiz, c.ruta);
    EXPECT_EQ(model::documentos::estadoTexto(e), c.estado) << c.ruta;
    EXPECT_EQ(model::documentos::textoUtil(e), c.util) << c.ruta;
  }
}

TEST_P(BusquedaTest, AttributeValuesAreComparedAsGivenNeverAsAPath) {
  const Element* raro = b.primero(raiz, ".//d:Blind", "id", "a\"]b");
  ASSERT_NE(raro, nullptr);
  EXPECT_EQ(b.primero(*raro, "d:BlindTilt")->text(), "45");
  EXPECT_EQ(b.primero(raiz, ".//d:Blind", "id", "a")->child(0).text(), "10");
  // Neither a prefix of the value nor an injected condition matches.
  EXPECT_EQ(b.primero(raiz, ".//d:Blind", "id", "a\""), nullptr);
  EXPECT_EQ(b.primero(raiz, ".//d:Blind", "id", "a\"] | //*[@id=\"a"), nullptr);
  EXPECT_EQ(b.primero(raiz, ".//d:Blind", "name", "a"), nullptr);
}

TEST_P(BusquedaTest, TheSharedReadersFindTheSameElementsInDocumentOrder) {
  namespace doc = model::documentos;
  const std::string d(model::kNamespaceQuenta);
  std::vector<std::string> ciudades;
  for (const Element* e : doc::descendientes(raiz, d, "City")) ciudades.push_back(e->text());
  EXPECT_EQ(ciudades, (std::vector<std::string>{"Del cliente", "Propia"}));
  std::vector<std::string> ajenas;
  for (const Element* e : doc::descendientes(raiz, "urn:otro", "City")) ajenas.push_back(e->text());
  EXPECT_EQ(ajenas, (std::vector<std::string>{"Ajena"}));
  EXPECT_TRUE(doc::descendientes(raiz, d, "Quentaxml").empty());
  EXPECT_TRUE(doc::descendientes(raiz, d, "Falta").empty());
  const Element* a = doc::buscarPorAtributo(raiz, d, "Blind", "id", "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->child(0).text(), "10");
  // From an element below the root the lookups see only what lies below it.
  const Element* cliente = b.primero(raiz, "d:CustomerData");
  ASSERT_NE(cliente, nullptr);
  EXPECT_EQ(b.todos(*cliente, ".//d:City").size(), 1u);
  EXPECT_EQ(b.primero(*cliente, ".//d:Blind"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Prefijos, BusquedaTest,
                         ::testing::Combine(::testing::ValuesIn(kDocumentos), ::testing::Bool()));

TEST(IndicePorNombre, OnlyTheFirstIndexOfARootIsInForceAndOnlyWhileItLives) {
  using model::documentos::IndicePorNombre;
  const Element raiz = core::xml::parse(R"(<Quentaxml xmlns="urn:norvane:quenta"><City>X</City></Quentaxml>)");
  EXPECT_EQ(IndicePorNombre::de(raiz), nullptr);
  {
    const IndicePorNombre primero(raiz);
    {
      const IndicePorNombre segundo(raiz);
      EXPECT_EQ(IndicePorNombre::de(raiz), &primero);
    }
    EXPECT_EQ(IndicePorNombre::de(raiz), &primero);
    EXPECT_EQ(IndicePorNombre::de(raiz.child(0)), nullptr);
  }
  EXPECT_EQ(IndicePorNombre::de(raiz), nullptr);
}

TEST(BusquedaPrefijos, APrefixTheMapLacksOrAPathWithoutPrefixIsAProgrammingFault) {
  const Element raiz = core::xml::parse(R"(<Quentaxml xmlns="urn:norvane:quenta"><City>X</City></Quentaxml>)");
  const Busqueda sinD({{"g", std::string(model::kNamespaceGbXML)}});
  EXPECT_THROW(sinD.primero(raiz, ".//d:City"), core::InternalError);
  const Busqueda b;
  for (const char* ruta : {"City", ".//City", ":City", "d:", "d:City/Name", "d:City[@id]"})
    EXPECT_THROW(b.primero(raiz, ruta), core::InternalError) << ruta;
  // Another prefix bound to the same URI finds the same element.
  const Busqueda otro({{"q", std::string(model::kNamespaceQuenta)}});
  EXPECT_EQ(otro.primero(raiz, "q:City"), b.primero(raiz, "d:City"));
}

TEST(BusquedaPrefijos, TheElementTestAsksForAChildElement) {
  const Element raiz = core::xml::parse(
      R"(<Quentaxml xmlns="urn:norvane:quenta"><A/><B>texto</B><C><D/></C></Quentaxml>)");
  const Busqueda b;
  EXPECT_FALSE(model::documentos::conHijos(nullptr));
  EXPECT_FALSE(model::documentos::conHijos(b.primero(raiz, "d:A")));
  EXPECT_FALSE(model::documentos::conHijos(b.primero(raiz, "d:B")));
  EXPECT_TRUE(model::documentos::conHijos(b.primero(raiz, "d:C")));
}

}  // namespace
}  // namespace modeltest
