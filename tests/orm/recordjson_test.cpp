// The JSON form of records, reading it back, and encoded_dict.
#include <gmock/gmock.h>

#include "core/json.hpp"
#include "orm/test_classes.hpp"

namespace ormtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace orm;

using RecordJsonTest = OrmTest;

// Comparing parsed values keeps the tests independent of the spacing in the written text.
core::Json parsed(const std::string& text) { return core::Json::parse(text); }

TEST_F(RecordJsonTest, UnsetFieldsAreWrittenWithTheirDefaults) {
  auto* z = make<Zona>();
  core::Json j = parsed(z->serializarInstanciaJson());
  // Nothing was set on z, yet tipo and superficie are written, the latter as null because it has
  // no other default. The whole object is compared, so an extra key such as id would fail here
  // too.
  EXPECT_EQ(j, parsed(R"({"className":"Zona","classModuleName":"tests.orm","tipo":"B","superficie":null})"));
}

TEST_F(RecordJsonTest, ChildrenAreEmbeddedAsJsonTextsAndLinksDatesIdsAreLeftOut) {
  auto* e = make<Edificio>({{"nombre", "Añón"}, {"fecha", "05/03/2021"}, {"datosOriginalTarvo", Value::makeList({1})}});
  make<Muro>({{"edificio", e}, {"nombre", "m"}});
  make<Ventana>({{"edificio", e}, {"vidrio", "doble"}});
  std::string text = e->serializarInstanciaJson();
  // This has to search the raw text: once parsed, an escaped ñ and a plain one are the same
  // character.
  EXPECT_NE(text.find("Añón"), std::string::npos);  // written as itself, not escaped
  core::Json j = parsed(text);
  EXPECT_FALSE(j.contains("fecha"));
  EXPECT_FALSE(j.contains("id"));
  EXPECT_FALSE(j.contains("datosOriginalTarvo"));
  EXPECT_FALSE(j.contains("_nombre"));
  EXPECT_EQ(j["nombre"], "Añón");
  ASSERT_TRUE(j["elementos"].is_array());
  ASSERT_EQ(j["elementos"].size(), 2u);
  // Each entry of the list is a string holding the child's own JSON text, so it needs a second
  // parse.
  core::Json child = parsed(j["elementos"][0].get<std::string>());
  EXPECT_EQ(child["className"], "Muro");
  // The wall was made without a superficie, so this is its default.
  EXPECT_EQ(child["superficie"], 10.0);
  EXPECT_FALSE(child.contains("edificio"));
}

TEST_F(RecordJsonTest, ReadingBackRebuildsAndRelinksChildren) {
  // The two plain lists and the numeric text check that reading back does not take ordinary values
  // for embedded children, which are also written as texts, in a list or alone.
  auto* e = make<Edificio>({{"nombre", "casa"},
                            {"superficie", 80.0},
                            {"valores", Value::makeList({1.5, 2.5})},
                            {"vacia", Value::makeList()},
                            {"numeroTexto", "42"}});
  make<Muro>({{"edificio", e}, {"nombre", "m"}, {"superficie", 3.0}});
  make<Ventana>({{"edificio", e}, {"vidrio", "doble"}});
  make<Ficha>({{"edificio", e}});
  std::string text = e->serializarInstanciaJson();

  // The text is loaded into a record that already exists; only the children are made anew.
  auto* back = make<Edificio>();
  back->loadDesdeJson(text);
  EXPECT_EQ(back->value("nombre"), Value("casa"));
  EXPECT_EQ(back->value("superficie"), Value(80.0));
  EXPECT_EQ(back->value("valores"), Value::makeList({1.5, 2.5}));
  EXPECT_EQ(back->value("vacia"), Value::makeList());
  EXPECT_EQ(back->value("numeroTexto"), Value("42"));  // JSON text, but no record in it
  auto children = recordsOf(back->relatedList("elementos"));
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0]->className(), "Muro");
  EXPECT_EQ(children[0]->value("superficie"), Value(3.0));
  EXPECT_EQ(children[0]->parent("edificio"), back);
  EXPECT_EQ(children[1]->value("vidrio"), Value("doble"));
  // The two original children plus the two rebuilt ones: reading back adds records and replaces
  // none.
  EXPECT_EQ(objects<Elemento>().all()->size(), 4u);
  Model* ficha = back->value("ficha").recordAs<Model>();
  ASSERT_NE(ficha, nullptr);
  EXPECT_EQ(ficha->parent("edificio"), back);
  // Children are linked through every many-to-one link to the parent's class, the neighbour link
  // included, as the original links them by class name.
  EXPECT_EQ(recordsOf(back->relatedList("vecinos")), children);
}

// An unset link is not written, and a null link read back never takes a record off its parent
// (a pattern would otherwise leave its project).
TEST_F(RecordJsonTest, ANullLinkIsNotWrittenAndNeverDetaches) {
  auto* suelto = make<Muro>({{"nombre", "suelto"}});
  EXPECT_FALSE(parsed(suelto->serializarInstanciaJson()).contains("edificio"));

  auto* e = make<Edificio>();
  auto* m = make<Muro>({{"edificio", e}, {"nombre", "m"}});
  // The null edificio is passed over while nombre from the same text is applied, so m changes its
  // name and keeps its place under e.
  m->loadDesdeJson(R"({"className":"Muro","classModuleName":"tests.orm","edificio":null,"nombre":"otro"})");
  EXPECT_EQ(m->value("nombre"), Value("otro"));
  EXPECT_EQ(m->parent("edificio"), e);
  EXPECT_THAT(recordsOf(e->relatedList("elementos")), ElementsAre(m));
  // A record without a parent reads its own (unlinked) JSON form back unchanged.
  const std::string text = suelto->serializarInstanciaJson();
  suelto->loadDesdeJson(text);
  EXPECT_EQ(suelto->serializarInstanciaJson(), text);
  EXPECT_EQ(suelto->parent("edificio"), nullptr);
}

TEST_F(RecordJsonTest, AListThatIsNotRecordsStaysAsWritten) {
  auto* e = make<Edificio>();
  // A text that is not JSON and a list entry whose className is Nada both stay in their lists
  // without failing the load, while a key starting with an underscore is dropped.
  e->loadDesdeJson(R"({"className":"Edificio","classModuleName":"tests.orm",
                       "textos":["no json"],
                       "otros":["{\"className\":\"Nada\",\"classModuleName\":\"tests.orm\"}"],
                       "_oculto":1})");
  EXPECT_EQ(e->value("textos"), Value::makeList({"no json"}));
  EXPECT_EQ(e->value("otros").list().size(), 1u);
  EXPECT_FALSE(e->has("_oculto"));
  // Valid JSON that is not an object and text that is cut short fail with different error types.
  EXPECT_THROW(e->loadDesdeJson("[1, 2]"), core::Error);
  EXPECT_THROW(e->loadDesdeJson("{"), core::FileError);
}

TEST_F(RecordJsonTest, ValuesThatAreNotJsonFailTheWrite) {
  // A date inside a list makes the whole write throw, whereas the host object below, held directly
  // as an attribute, is only skipped.
  auto* e = make<Edificio>({{"fechas", Value::makeList({1, core::Date{2020, 1, 1}})}});
  EXPECT_THROW(e->serializarInstanciaJson(), core::TypeError);
  auto* f = make<Edificio>({{"objeto", std::make_shared<core::HostObject>("Host")}});
  EXPECT_FALSE(parsed(f->serializarInstanciaJson()).contains("objeto"));  // not simple: left out
}

TEST_F(RecordJsonTest, EncodedDictTurnsTextsIntoUtf8Bytes) {
  Value nested = Value::makeDict({{"k", "ñ"}});
  Value in = Value::makeDict({{"clave", "año"}, {1, 2}, {"anidado", nested}});
  // The result is a new dict with the items in the same order. Only texts at the top level are
  // encoded, keys as well as values; numbers pass as they are.
  Value out = encoded_dict(in);
  const core::Dict& d = out.dict();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_TRUE(d.items()[0].first.isBytes());
  // The ñ takes two bytes in UTF-8, c3 b1, so the three letters of año become four bytes.
  EXPECT_EQ(d.items()[0].second.bytesData(), "a\xc3\xb1o");
  EXPECT_EQ(d.items()[1].first, Value(1));
  EXPECT_EQ(d.items()[1].second, Value(2));
  // Comparing the pointers shows that the nested dict is the very same object, so its own ñ is
  // still text.
  EXPECT_EQ(d.items()[2].second.dictPtr(), nested.dictPtr());  // passed through untouched
  EXPECT_TRUE(in.dict().items()[0].second.isText());           // the argument is unchanged
  EXPECT_THROW(encoded_dict(Value::makeList()), core::Error);
}

}  // namespace
}  // namespace ormtest
