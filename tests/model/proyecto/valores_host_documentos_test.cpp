// Host values through the Quenta document: every kind the host's rows hold comes back as it was,
// through a written and parsed document; what the rows never hold is refused on writing, and an
// element that gives no such value is a file error naming it.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/value.hpp"
#include "core/xml.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/valores_host_documentos.hpp"

namespace modeltest {
namespace {

using core::Value;
using core::xml::Element;
using model::documentos::escribeValorHost;
using model::documentos::leeValorHost;
using ::testing::HasSubstr;

const std::string kD(model::kNamespaceQuenta);

// The value written under a Quenta root, the document serialised and parsed, and read back.
Value vuelta(const Value& v) {
  Element raiz("Quentaxml", {{"xmlns", kD}});
  escribeValorHost(raiz.append("Valor"), v);
  const Element leida = core::xml::parse(core::xml::serialize(raiz));
  return leeValorHost(leida.child(0), kD);
}

// Kind and value alike; a real by its bits, so -0.0 and the shortest texts count.
void esperaIgual(const Value& leido, const Value& original) {
  ASSERT_EQ(leido.kind(), original.kind()) << core::toRepr(original);
  EXPECT_EQ(leido.isLong(), original.isLong()) << core::toRepr(original);
  if (original.isReal()) {
    if (std::isnan(original.asReal())) {
      EXPECT_TRUE(std::isnan(leido.asReal()));
    } else {
      EXPECT_EQ(std::signbit(leido.asReal()), std::signbit(original.asReal()));
      EXPECT_EQ(leido.asReal(), original.asReal());
    }
    return;
  }
  if (original.isList() || original.isTuple()) {
    ASSERT_EQ(leido.items().size(), original.items().size()) << core::toRepr(original);
    for (std::size_t i = 0; i < original.items().size(); ++i) esperaIgual(leido.items()[i], original.items()[i]);
    return;
  }
  EXPECT_TRUE(leido == original) << core::toRepr(leido) << " != " << core::toRepr(original);
}

TEST(ValoresHostDocumentos, EveryKindOfTheHostsRowsComesBack) {
  const Value valores[] = {
      Value(),
      Value(true),
      Value(false),
      Value(-42),
      Value::makeLong(1234567890123LL),
      Value(0.1),
      Value(-0.0),
      Value(1e-300),
      Value(std::numeric_limits<double>::infinity()),
      Value(std::numeric_limits<double>::quiet_NaN()),
      // Blanks, line feeds, a carriage return and markup characters are the text's own.
      Value(std::string(" dos  blancos \n<&> \r")),
      Value(std::string("")),
      Value::bytes("Fa\xe7" "hada \x80 \xf1"),
      Value::bytes(""),
      Value::makeList(),
      Value::makeTuple(),
      // A measure record's shape: texts, flags, a None, a nested list and tuple.
      Value::makeList({Value::bytes("Aislamiento"), Value::makeList({true, false, Value(), Value::bytes("0.035")}),
                       Value::makeTuple({Value(1), Value::makeList({Value(2.5)})})}),
  };
  for (const Value& v : valores) {
    SCOPED_TRACE(core::toRepr(v));
    esperaIgual(vuelta(v), v);
  }
}

TEST(ValoresHostDocumentos, ValuesTheRowsNeverHoldAreRefusedOnWriting) {
  Value profunda = Value::makeList();
  for (std::size_t i = 0; i <= core::kMaxNesting; ++i) profunda = Value::makeList({profunda});
  const Value valores[] = {Value::makeDict(), Value::bytes("\x81"), Value::makeList({Value::makeDict()}), profunda};
  for (const Value& v : valores) {
    Element e("Valor");
    EXPECT_THROW(escribeValorHost(e, v), core::ValueError) << v.typeName();
  }
}

struct ElementoMalo {
  const char* que;
  std::string xml;
  std::string mensaje;
};

TEST(ValoresHostDocumentos, AnElementOfNoHostValueIsAFileErrorNamingIt) {
  const ElementoMalo casos[] = {
      {"no kind", "<Valor id=\"v\">1</Valor>", "El elemento Valor «v» del documento Quenta no da el tipo de su valor"},
      {"an unknown kind", "<Valor type=\"dict\"/>", "no da el tipo de su valor sino «dict»"},
      {"a truth value in other words", "<Valor type=\"bool\">true</Valor>", "no da un valor «bool»: «true»"},
      {"an integer with a point", "<Valor type=\"int\">1.5</Valor>", "no da un valor «int»: «1.5»"},
      {"a real with a comma", "<Valor type=\"real\">1,5</Valor>", "no da un valor «real»: «1,5»"},
      {"a None with text", "<Valor type=\"none\">x</Valor>", "no da un valor «none»"},
      {"a byte text cp1252 cannot hold", "<Valor type=\"bytes\">\xe2\x86\x92</Valor>", "que Tarvo no puede guardar"},
      {"a scalar with items", "<Valor type=\"text\"><Item type=\"none\"/></Valor>",
       "tiene elementos dentro de un valor «text»"},
      {"a list with another child", "<Valor type=\"list\"><Item type=\"none\"/><Otro type=\"none\"/></Valor>",
       "tiene un elemento Otro entre los de su valor «list»"},
      {"an item of no kind, deep down", "<Valor type=\"list\"><Item type=\"tuple\"><Item>1</Item></Item></Valor>",
       "El elemento Item del documento Quenta no da el tipo de su valor"},
  };
  for (const ElementoMalo& c : casos) {
    SCOPED_TRACE(c.que);
    const Element raiz = core::xml::parse("<Quentaxml xmlns=\"" + kD + "\">" + c.xml + "</Quentaxml>");
    try {
      (void)leeValorHost(raiz.child(0), kD);
      ADD_FAILURE() << "read";
    } catch (const core::FileError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.mensaje));
    }
  }
}

}  // namespace
}  // namespace modeltest
