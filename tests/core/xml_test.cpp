// The XML layer: writing trees, reading them back with namespaces, and refusing what is unsafe.
#include "core/xml.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/errors.hpp"

namespace {

std::string damaged(const std::string& name) {
  std::ifstream in(std::string(NV_TEST_DATA_DIR) + "/damaged/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

using core::xml::Element;

TEST(Xml, WritesAndReadsBackWithNamespaces) {
  Element root("doc", {{"xmlns", "urn:a"}, {"xmlns:x", "urn:x"}, {"x:kind", "k"}, {"version", "1"}});
  Element& item = root.append("item", {{"id", "i1"}});
  item.setText("a < b & \"c\" ñ");
  root.append("x:other");
  std::string text = core::xml::serialize(root);
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);

  Element back = core::xml::parse(text);
  EXPECT_EQ(back.tag(), "doc");
  EXPECT_EQ(back.namespaceUri(), "urn:a");
  EXPECT_EQ(back.attribute("version"), "1");
  EXPECT_EQ(back.attribute("x:kind"), "k");
  EXPECT_EQ(back.attribute("xmlns:x"), "urn:x");
  ASSERT_EQ(back.childCount(), 2u);
  // Unprefixed children belong to the default namespace of the root.
  auto items = back.children("urn:a", "item");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->text(), "a < b & \"c\" ñ");
  EXPECT_EQ(back.children("urn:x", "other").size(), 1u);
  EXPECT_TRUE(back.children("", "item").empty());
}

// Each element read knows its own namespace as the reader moves in and out of them (a prefix bound
// again to another URI, no namespace at all), and keeps it past the document it came from.
TEST(Xml, EveryElementReadKnowsItsNamespace) {
  const std::string doc =
      "<r xmlns=\"urn:a\"><x:b xmlns:x=\"urn:b\"><c/><x:c/></x:b><d/><x:e xmlns:x=\"urn:c\"/>"
      "<f xmlns=\"\"><g/></f><h/></r>";
  const Element r = core::xml::parse(doc);
  ASSERT_EQ(r.childCount(), 5u);
  const struct {
    const Element& e;
    const char* uri;
  } kCasos[] = {{r, "urn:a"},          {r.child(0), "urn:b"},         {r.child(0).child(0), "urn:a"},
                {r.child(0).child(1), "urn:b"}, {r.child(1), "urn:a"}, {r.child(2), "urn:c"},
                {r.child(3), ""},      {r.child(3).child(0), ""},     {r.child(4), "urn:a"}};
  for (const auto& c : kCasos) EXPECT_EQ(c.e.namespaceUri(), c.uri) << c.e.tag();
  const Element copia = core::xml::parse(doc).child(2);
  EXPECT_EQ(copia.namespaceUri(), "urn:c");
}

TEST(Xml, CopiesAreIndependent) {
  Element a("root", {{"k", "v"}});
  Element b = a;
  b.append("child");
  b.setAttribute("k", "w");
  EXPECT_EQ(a.childCount(), 0u);
  EXPECT_EQ(a.attribute("k"), "v");
}

// The text written is libxml2's formatted UTF-8 output of the same tree, byte for byte: documents
// written before are pinned by their bytes.
TEST(Xml, WritesWhatLibxml2WritesOfTheSameTree) {
  const std::string kDeclaracion = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  struct Caso {
    const char* nombre;
    Element raiz;
    std::string esperado;
  };
  Element escapes("r", {{"xmlns", "urn:a"}, {"xmlns:b", "urn:b"}, {"v", "só <&>\"'\t\n\r x"}});
  escapes.append("a").setText("só <&>\"'\t\n\r x]]>");
  escapes.append("b:vacio");
  escapes.append("c").setText(" ");
  Element mixto("r");
  Element& m = mixto.append("m");
  m.setText("txt");
  m.append("m1").append("m2").append("m3");
  Element& lleno = mixto.append("n");
  lleno.append("n1").append("n2");
  Element profundo("r");
  Element* hoja = &profundo;
  for (int i = 0; i < 33; ++i) hoja = &hoja->append("c");
  std::string profundoEsperado = kDeclaracion + "<r>\n";
  std::string cierre = "</r>\n";
  for (int i = 1; i <= 33; ++i) {
    // libxml2 stops indenting deeper than 60 blanks.
    const std::string sangria(static_cast<std::size_t>(std::min(2 * i, 60)), ' ');
    profundoEsperado += sangria + (i == 33 ? "<c/>\n" : "<c>\n");
    if (i < 33) cierre = sangria + "</c>\n" + cierre;
  }
  profundoEsperado += cierre;
  // Longer than any stretch the writer fills at a time, in many short pieces and in one text of
  // 200 kB whose references fall across the stretches' ends.
  Element largo("r");
  std::string largoEsperado = kDeclaracion + "<r>\n";
  for (int i = 0; i < 5000; ++i) {
    largo.append("c").setText("x&y" + std::to_string(i));
    largoEsperado += "  <c>x&amp;y" + std::to_string(i) + "</c>\n";
  }
  std::string texto, textoEscrito;
  for (int i = 0; i < 40000; ++i) {
    texto += "ab<" + std::string(static_cast<std::size_t>(i % 3), 'z');
    textoEscrito += "ab&lt;" + std::string(static_cast<std::size_t>(i % 3), 'z');
  }
  largo.append("t").setText(texto);
  largoEsperado += "  <t>" + textoEscrito + "</t>\n</r>\n";
  const Caso casos[] = {
      // Attribute values escape quotes and the three blanks; texts only markup and the carriage
      // return; other bytes (UTF-8 included) go as they are.
      {"escapes", escapes,
       kDeclaracion + "<r xmlns=\"urn:a\" xmlns:b=\"urn:b\" v=\"só &lt;&amp;&gt;&quot;'&#9;&#10;&#13; x\">\n"
                      "  <a>só &lt;&amp;&gt;\"'\t\n&#13; x]]&gt;</a>\n  <b:vacio/>\n  <c> </c>\n</r>\n"},
      // Declarations go first, whatever the order of the attributes.
      {"declaraciones", Element("r", {{"v", "1"}, {"xmlns:p", "urn:p"}, {"p:w", "2"}, {"xmlns", "urn:a"}}),
       kDeclaracion + "<r xmlns:p=\"urn:p\" xmlns=\"urn:a\" v=\"1\" p:w=\"2\"/>\n"},
      // Inside an element holding text nothing is indented, down to its deepest descendant.
      {"mixto", mixto, kDeclaracion + "<r>\n  <m>txt<m1><m2><m3/></m2></m1></m>\n  <n>\n    <n1>\n      <n2/>\n    </n1>\n  </n>\n</r>\n"},
      {"profundo", profundo, profundoEsperado},
      // A prefix declared twice on one element keeps its first URI; "xml" is never declared.
      {"repetido", Element("r", {{"xmlns:p", "urn:1"}, {"xmlns:p", "urn:2"}, {"p:a", "1"}}),
       kDeclaracion + "<r xmlns:p=\"urn:1\" p:a=\"1\"/>\n"},
      {"xml", Element("r", {{"xmlns:xml", "http://www.w3.org/XML/1998/namespace"}, {"xml:lang", "es"}}),
       kDeclaracion + "<r xml:lang=\"es\"/>\n"},
      {"largo", largo, largoEsperado},
  };
  for (const Caso& c : casos) EXPECT_EQ(core::xml::serialize(c.raiz), c.esperado) << c.nombre;
}

// The one escape of every writer: each kind of text gets its own references and nothing else. The
// markup of the justification texts keeps its carriage returns and quotes; element text turns only
// the carriage return into a reference; an attribute value also the quote, tab and newline.
TEST(Xml, EachKindOfTextEscapesItsOwnCharacters) {
  using core::xml::Escape;
  struct Caso {
    const char* texto;
    const char* marcado;
    const char* elemento;
    const char* atributo;
  };
  const Caso casos[] = {
      {"", "", "", ""},
      {"Fachada sur ñ €", "Fachada sur ñ €", "Fachada sur ñ €", "Fachada sur ñ €"},
      {"a<b>&c", "a&lt;b&gt;&amp;c", "a&lt;b&gt;&amp;c", "a&lt;b&gt;&amp;c"},
      // Already a reference: escaped again, so it reads back as written.
      {"&amp;", "&amp;amp;", "&amp;amp;", "&amp;amp;"},
      {"dijo \"sí\" y 'no'", "dijo \"sí\" y 'no'", "dijo \"sí\" y 'no'", "dijo &quot;sí&quot; y 'no'"},
      {"a\tb\nc\rd", "a\tb\nc\rd", "a\tb\nc&#13;d", "a&#9;b&#10;c&#13;d"},
      {"\r\n", "\r\n", "&#13;\n", "&#13;&#10;"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(core::xml::escaped(c.texto, Escape::Markup), c.marcado);
    EXPECT_EQ(core::xml::escaped(c.texto, Escape::Text), c.elemento);
    EXPECT_EQ(core::xml::escaped(c.texto, Escape::Attribute), c.atributo);
    std::string despues = "<x>";
    core::xml::appendEscaped(despues, c.texto, Escape::Attribute);
    EXPECT_EQ(despues, std::string("<x>") + c.atributo) << "appended after what was there";
  }
}

TEST(Xml, UndeclaredPrefixIsRefused) {
  EXPECT_THROW(core::xml::serialize(Element("p:root")), core::FileError);
  EXPECT_THROW(core::xml::serialize(Element("root", {{"q:a", "1"}})), core::FileError);
  EXPECT_THROW(core::xml::serialize(Element("bad name")), core::FileError);
  // Also below the root, and where a declaration is out of scope: on a sibling.
  Element hermano("r");
  hermano.append("a", {{"xmlns:p", "urn:p"}});
  hermano.append("p:b");
  EXPECT_THROW(core::xml::serialize(hermano), core::FileError);
  Element atributo("r");
  atributo.append("a").append("b", {{"bad name", "1"}});
  EXPECT_THROW(core::xml::serialize(atributo), core::FileError);
}

// Every name is checked as an XML qualified name, in the element's tag and in an attribute's name
// alike: the plain ASCII ones at once, the rest (letters past ASCII included) by libxml2's rules.
TEST(Xml, NamesAreCheckedAsQualifiedNames) {
  struct Caso {
    std::string_view nombre;
    bool valido;
  };
  const Caso casos[] = {
      {"a", true},
      {"_a1-.", true},
      {"p:a", true},
      {"p:_x.y-z", true},
      // Past ASCII at the start, after it, and after the prefix.
      {"ñu", true},
      {"aé", true},
      {"p:ñ", true},
      {"", false},
      {"1a", false},
      {"-a", false},
      {".a", false},
      {"a b", false},
      {"a\tb", false},
      {"p:", false},
      {":a", false},
      {"p:1a", false},
      {"p:a:b", false},
      // Bytes that are no UTF-8: a letter cut after its first byte, at the end and before another
      // letter, and a byte that only continues one.
      {"a\xC3", false},
      {"p:a\xC3", false},
      {"a\xC3z", false},
      {"a\x80", false},
      // A zero byte ends the name for libxml2, not for the text written.
      {std::string_view("a\0<b", 4), false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string("'") + std::string(c.nombre) + "'");
    Element etiqueta("r", {{"xmlns:p", "urn:p"}});
    etiqueta.append(std::string(c.nombre));
    Element atributo("r", {{"xmlns:p", "urn:p"}});
    atributo.append("e", {{std::string(c.nombre), "1"}});
    for (const Element* raiz : {&etiqueta, &atributo}) {
      if (c.valido) {
        EXPECT_NO_THROW(core::xml::serialize(*raiz));
      } else {
        EXPECT_THROW(core::xml::serialize(*raiz), core::FileError);
      }
    }
    if (!c.valido) continue;
    // What is written reads back with the same names.
    const Element leido = core::xml::parse(core::xml::serialize(etiqueta));
    ASSERT_EQ(leido.childCount(), 1u);
    EXPECT_EQ(leido.child(0).tag(), std::string(c.nombre));
    const Element conAtributo = core::xml::parse(core::xml::serialize(atributo));
    ASSERT_EQ(conAtributo.childCount(), 1u);
    EXPECT_EQ(conAtributo.child(0).attribute(std::string(c.nombre)), "1");
  }
}

// A text or value a reader would refuse is not written: bytes that are no UTF-8 and the characters
// XML leaves out, in an element's text and in an attribute's value, by the writer and by libxml2's
// tree, which a document too deep for the writer goes through. What XML takes reads back the same.
TEST(Xml, TextsXmlCannotCarryAreRefused) {
  struct Caso {
    std::string_view texto;
    const char* falta;  // what the message says of it, or null when it is written
  };
  const Caso casos[] = {
      {"tab\t, lines\n\r and ñ", nullptr},
      {"a C1 control \xC2\x85, U+FFFD \xEF\xBF\xBD and U+1F600 \xF0\x9F\x98\x80", nullptr},
      {"cut \xC3", "is not valid UTF-8"},
      {"\x80 alone", "is not valid UTF-8"},
      {"bell \x07", "holds the character U+0007, which XML does not allow"},
      {std::string_view("zero \0 byte", 11), "holds the character U+0000, which XML does not allow"},
      {"\xEF\xBF\xBE", "holds the character U+FFFE, which XML does not allow"},
      {"\xEF\xBF\xBF", "holds the character U+FFFF, which XML does not allow"},
  };
  // The element inside `niveles` others: past 30 levels the document goes through libxml2's tree.
  const auto dentro = [](Element e, int niveles) {
    for (int i = 0; i < niveles; ++i) {
      Element padre("n");
      padre.append(std::move(e));
      e = std::move(padre);
    }
    return e;
  };
  for (const Caso& c : casos) {
    for (const int niveles : {0, 31}) {
      SCOPED_TRACE(::testing::Message() << "'" << std::string(c.texto) << "' inside " << niveles);
      Element conTexto("r");
      conTexto.setText(std::string(c.texto));
      const Element conValor("r", {{"v", std::string(c.texto)}});
      for (const auto& [raiz, donde] : {std::pair{dentro(conTexto, niveles), "the text of element 'r' "},
                                        std::pair{dentro(conValor, niveles), "the value of attribute 'v' of element 'r' "}}) {
        if (!c.falta) {
          const Element* leido = nullptr;
          const Element documento = core::xml::parse(core::xml::serialize(raiz));
          leido = &documento;
          for (int i = 0; i < niveles; ++i) leido = &leido->child(0);
          EXPECT_EQ(leido->text().empty() ? leido->attribute("v") : leido->text(), std::string(c.texto));
          continue;
        }
        try {
          core::xml::serialize(raiz);
          ADD_FAILURE() << "written";
        } catch (const core::FileError& e) {
          EXPECT_EQ(std::string(e.what()), std::string(donde) + c.falta);
        }
      }
    }
  }
}

TEST(Xml, MalformedDocumentSaysWhere) {
  try {
    core::xml::parse("<a>\n<b></a>");
    FAIL() << "no error";
  } catch (const core::FileError& e) {
    EXPECT_EQ(e.where(), "line 2");
  }
}

TEST(Xml, ExternalEntitiesAreNotLoaded) {
  // A file the reader could read if it followed the entity.
  const char* doc =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/hostname\"><!ENTITY i \"inner\">]>\n"
      "<r>[&e;][&i;]</r>";
  Element r = core::xml::parse(doc);
  EXPECT_EQ(r.text(), "[][]");
}

TEST(Xml, NetworkDtdIsNotFetched) {
  const char* doc =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE r SYSTEM \"http://192.0.2.1/never.dtd\">\n"
      "<r a=\"1\"/>";
  Element r = core::xml::parse(doc);
  EXPECT_EQ(r.attribute("a"), "1");
}

// A namespace URI may hold any text; written back it must read back the same.
TEST(Xml, NamespaceUrisWithMarkupCharactersRoundTrip) {
  for (const std::string& uri : {std::string("urn:<z>"), std::string("urn:a&b\"c'd"), std::string("urn:tab\there")}) {
    SCOPED_TRACE(uri);
    Element root("r", {{"xmlns", uri}, {"xmlns:p", uri + "2"}});
    root.append("p:c");
    const Element back = core::xml::parse(core::xml::serialize(root));
    EXPECT_EQ(back.namespaceUri(), uri);
    EXPECT_EQ(back.attribute("xmlns:p"), uri + "2");
    EXPECT_EQ(back.child(0).namespaceUri(), uri + "2");
  }
  const Element read = core::xml::parse(damaged("xml-namespace-with-lt.xml"));
  EXPECT_EQ(read.namespaceUri(), "urn:<z>");
  EXPECT_EQ(core::xml::parse(core::xml::serialize(read)).namespaceUri(), "urn:<z>");
}

// Names that are well-formed XML but not namespace-well-formed could be read but never written
// back: they are refused on reading.
TEST(Xml, NamespaceMalformedNamesAreRefused) {
  for (const std::string& doc : {damaged("xml-prefix-without-name.xml"), std::string("<p:/>"), std::string("<a:b/>"),
                                 std::string("<r q:a='1'/>"), std::string("<:r/>")}) {
    SCOPED_TRACE(doc);
    EXPECT_THROW(core::xml::parse(doc), core::FileError);
  }
}

}  // namespace
