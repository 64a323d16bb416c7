// Every record class of the building model, one by one: its members resolve through their
// handles with the declaration's labels, defaults and link targets, and a record survives its JSON
// form and its SQLite table.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>

#include "core/errors.hpp"
#include "model/proyecto/models.hpp"
#include "model_fixture.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace modeltest {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> clasesDelModelo() {
  model::loadModels();
  std::vector<std::string> out;
  for (const auto& c : model::modelsModule().classes())
    if (c->canConstruct() && c->registry()) out.push_back(c->name());
  return out;
}

// Named values a class's construction cannot do without.
Kwargs valoresDeConstruccion(const orm::ClassInfo& cls) {
  if (cls.name() == "InformacionExtra") return {{"nombre", "Nota"}};
  return {};
}

// The records of the registry, as the JSON form of each (in registry order).
std::string jsonDe(const orm::Model& r) { return r.serializarInstanciaJson(); }

class EsquemaTest : public ModelTest, public ::testing::WithParamInterface<std::string> {
 protected:
  const orm::ClassInfo& cls() const { return modelClass(GetParam()); }
  orm::Model* nuevo() const { return cls().construct(valoresDeConstruccion(cls())); }
};

// The members with handles the class has, one per name, as its lookup order resolves them.
std::vector<const orm::Member*> miembros(const orm::ClassInfo& cls) {
  std::map<std::string, const orm::Member*> porNombre;
  for (const orm::ClassInfo* c : cls.mro())
    for (const auto& m : c->ownMembers())
      if (m->handle && !porNombre.count(m->name)) porNombre[m->name] = m.get();
  std::vector<const orm::Member*> out;
  for (const auto& [n, m] : porNombre) out.push_back(m);
  return out;
}

// Loading declares the model's classes once, in the module the JSON form names, each with a lookup
// order through the record base and every link's related list declared by its parent class.
TEST(CargaDelModelo, DeclaresEveryClassOnceWithItsLinksParents) {
  model::loadModels();
  model::loadModels();  // a second load does nothing
  const auto& clases = model::modelsModule().classes();
  EXPECT_GT(clases.size(), 120u);
  std::set<std::string> nombres;
  for (const auto& c : clases) {
    SCOPED_TRACE(c->name());
    EXPECT_TRUE(nombres.insert(c->name()).second) << "declared twice";
    EXPECT_EQ(c->moduleName(), model::kModulePath);
    ASSERT_FALSE(c->mro().empty());
    if (c->registry()) {
      EXPECT_TRUE(c->isSubclassOf(orm::modelClass()));
    }
    for (const auto& l : c->visibleLinks()) EXPECT_NE(l.decl->model(), nullptr) << l.name;
  }
  EXPECT_NO_THROW(orm::verifyDeclarations());
  EXPECT_NE(model::modelsModule().find("Proyecto"), nullptr);
}

TEST_P(EsquemaTest, HandlesResolveToTheDeclaration) {
  const orm::ClassInfo& c = cls();
  orm::Model* r = nuevo();
  for (const orm::Member* m : miembros(c)) {
    SCOPED_TRACE(c.name() + "::" + m->name);
    const orm::Resolved& resuelto = c.resolve(*m->handle);
    EXPECT_EQ(resuelto.member->name, m->name);
    EXPECT_EQ(resuelto.member, c.resolve(m->name)->member);
    if (resuelto.member->kind == orm::Member::Kind::Field) {
      const orm::FieldDecl& decl = *resuelto.member->field;
      const std::string etiqueta = decl.verbose_name().isNull() ? m->name : core::toText(decl.verbose_name());
      EXPECT_EQ(r->label(*m->handle), etiqueta);
      // A field the construction leaves alone reads the declared default.
      if (!r->hasOwnAttr(c.fieldSlotNames()[static_cast<std::size_t>(resuelto.slot)])) {
        EXPECT_EQ(r->value(*m->handle), decl.val());
      }
      // A choice field holding one of its choices gives no error but the declaration's own.
      const Value& opciones = decl.choices();
      if (decl.kind() == orm::FieldKind::Choice && opciones.isList() && !opciones.list().empty()) {
        const Value antes = r->value(*m->handle);
        r->set(*m->handle, opciones.list().front());
        EXPECT_EQ(r->value(*m->handle), opciones.list().front());
        for (const std::string& e : r->getListaErroresDeDescriptor(m->name))
          EXPECT_EQ(e.find("no es una opción"), std::string::npos) << e;
        r->set(*m->handle, antes);
      }
    } else if (resuelto.member->kind == orm::Member::Kind::Link) {
      const orm::LinkDecl& decl = *resuelto.member->link;
      const orm::ClassInfo* destino = decl.model();
      ASSERT_NE(destino, nullptr) << "the link names an undeclared class " << decl.modelName();
      orm::Model* antes = r->parent(m->name);
      // A record of the target class (or of a subclass that can be built) is taken as the parent,
      // and holds the child where the link's related handle says.
      const orm::ClassInfo* construible = destino->canConstruct() ? destino : nullptr;
      for (const auto& otra : model::modelsModule().classes())
        if (!construible && otra->canConstruct() && otra->isSubclassOf(*destino)) construible = otra.get();
      if (!construible) continue;
      orm::Model* padre = construible->construct(valoresDeConstruccion(*construible));
      r->set(*m->handle, Value(padre));
      EXPECT_EQ(r->parent(m->name), padre);
      if (const orm::Handle* rel = decl.relatedHandle()) {
        if (decl.kind() == orm::LinkKind::ForeignKey)
          EXPECT_TRUE(padre->relatedList(*rel)->size() == 1 && padre->relatedList(*rel)->front() == Value(r));
        else
          EXPECT_EQ(padre->value(*rel), Value(r));
      }
      r->set(*m->handle, Value(antes));
    }
  }
}

// Gives every value field of the record a value of its kind (a choice field its first choice), so
// that what is stored is what the record holds.
void rellenar(orm::Model& r, bool fechas) {
  for (const orm::Member* m : miembros(r.cls())) {
    const orm::Resolved& res = r.cls().resolve(*m->handle);
    if (res.member->kind != orm::Member::Kind::Field) continue;
    const orm::FieldDecl& decl = *res.member->field;
    switch (decl.kind()) {
      case orm::FieldKind::Float:
        r.set(*m->handle, 1.5);
        break;
      case orm::FieldKind::Integer:
        r.set(*m->handle, 2);
        break;
      case orm::FieldKind::Char:
        r.set(*m->handle, "Añón");
        break;
      case orm::FieldKind::Boolean:
        r.set(*m->handle, true);
        break;
      case orm::FieldKind::Choice:
        if (decl.choices().isList() && !decl.choices().list().empty()) r.set(*m->handle, decl.choices().list().front());
        break;
      case orm::FieldKind::Date:
        // The JSON form leaves dates out: only the table keeps them.
        if (fechas) r.set(*m->handle, core::Date{2024, 2, 29});
        break;
      case orm::FieldKind::List:
        break;
    }
  }
}

// A column map by its stored text, which is what a table keeps of lists and other values.
std::vector<std::pair<std::string, std::string>> comoTexto(const Kwargs& columnas) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [n, v] : columnas) out.emplace_back(n, v.isReal() ? core::toRepr(v) : core::hostText(v));
  return out;
}

TEST_P(EsquemaTest, ARecordSurvivesItsJsonForm) {
  orm::Model* r = nuevo();
  rellenar(*r, false);
  const std::string json = jsonDe(*r);
  orm::Model* leido = cls().construct(valoresDeConstruccion(cls()));
  leido->loadDesdeJson(json);
  EXPECT_EQ(jsonDe(*leido), json);
  EXPECT_EQ(json.find("datosOriginalTarvo"), std::string::npos);
}

TEST_P(EsquemaTest, ARecordSurvivesItsSqliteTable) {
  const orm::ClassInfo& c = cls();
  const fs::path dir = fs::temp_directory_path() / ("nv_esquema_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path base = dir / (c.name() + ".db");
  fs::remove(base);
  c.assignSetting(orm::setting::rutaBaseDatos, base.string());
  orm::Model* r = nuevo();
  rellenar(*r, true);
  const Kwargs columnas = r->diccionarioTablaSqlite();
  // A class holding no value fields (the host arrays' record) has nothing to store.
  if (columnas.empty()) GTEST_SKIP() << c.name() << " has no columns";
  // A host library table has columns of its own, which the host makes: so does the test.
  bool propias = false;
  for (const auto& [n, v] : columnas) {
    const orm::Member* m = c.lookup(n);
    propias = propias || !m || m->kind != orm::Member::Kind::Field;
  }
  // Rows of a host table with columns of its own and no construction from a whole row are the
  // library loader's to read (the material's, tested with the library), not the framework's.
  if (propias && !c.hasRowConstructor()) GTEST_SKIP() << c.name() << " rows are read by the library loader";
  if (propias) {
    std::string sql = "CREATE TABLE \"" + r->nombreTablaSqlite() + "\" (";
    for (std::size_t i = 0; i < columnas.size(); ++i)
      sql += (i ? ", \"" : "\"") + columnas[i].first + (columnas[i].second.isNumber() ? "\" REAL" : "\" TEXT");
    tarvo::ejecutarScriptSql(base, sql + ");");
  }
  r->crearInstanciaEnTablaSqlite();
  orm::generarInstanciasDesdeLaBaseDeDatos(c);
  ASSERT_EQ(c.objects().all()->size(), 1u);
  EXPECT_EQ(comoTexto(c.objects().first()->diccionarioTablaSqlite()), comoTexto(columnas));
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Modelo, EsquemaTest, ::testing::ValuesIn(clasesDelModelo()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace modeltest
