// The framework's test classes and their declaration.
#include "orm/test_classes.hpp"

#include <mutex>

namespace ormtest {

using namespace orm;

void Edificio::schema(ClassBuilder& b) {
  b.registry()
      .field("nombre", CharField{.verbose_name = "Nombre", .max_length = 9, .required = true})
      .field("superficie",
             FloatField{.verbose_name = "Superficie", .min = 0.0, .minNoPuedeSerIgual = 0.0, .required = true})
      .field("plantas", IntegerField{.val = 1, .verbose_name = "Plantas", .min = 1, .max = 50})
      .field("activo", BooleanField{.val = false, .verbose_name = "Activo"})
      .field("etiquetas", ListField{.val = Value::makeList(), .verbose_name = "Etiquetas", .max_length = 2})
      .field("tipo", ChoiceField{.val = "A", .verbose_name = "Tipo", .choices = Value::makeList({"A", "B", ""})})
      .field("fecha",
             DateField{.verbose_name = "Fecha", .min = core::Date{2000, 1, 1}, .max = core::Date{2030, 12, 31}})
      .field("codigo", CharField{.unico = true});
}

void Elemento::schema(ClassBuilder& b) {
  b.registry()
      .link("edificio", ForeignKey{.model = info<Edificio>(), .verbose_name = "Edificio", .related_name = "elementos"})
      .link("edificioVecino", ForeignKey{.model = "Edificio", .related_name = "vecinos"})
      .field("superficie", FloatField{.val = 0.0, .verbose_name = "Superficie"})
      .field("nombre", CharField{.val = ""});
}

void Muro::schema(ClassBuilder& b) {
  b.bases<Elemento>().field("superficie", FloatField{.val = 10.0, .verbose_name = "Superficie del muro"});
}

void Ventana::schema(ClassBuilder& b) {
  b.bases<Elemento>().field("vidrio", CharField{.val = "simple"}).alias("Acristalamiento", "vidrio");
}

void Aislado::schema(ClassBuilder& b) { b.field("espesor", FloatField{.val = 0.05, .verbose_name = "Espesor"}); }

void MuroAislado::schema(ClassBuilder& b) { b.bases<Aislado, Muro>(); }

void Ficha::schema(ClassBuilder& b) {
  b.registry().link("edificio", OneToOneField{.model = info<Edificio>(), .related_name = "ficha", .required = true});
}

void Nota::schema(ClassBuilder& b) { b.registry().link("edificio", OneToOneField{.model = info<Edificio>()}); }

void NotaUrgente::schema(ClassBuilder& b) { b.bases<Nota>(); }

void Grupo::schema(ClassBuilder& b) {
  b.registry().setting("duplicarDescendientes", false).field("nombre", CharField{});
}

void Miembro::schema(ClassBuilder& b) {
  b.registry()
      .link("grupo", ForeignKey{.model = info<Grupo>(), .related_name = "miembros"})
      .link("ficha", OneToOneField{.model = info<Grupo>(), .related_name = "ficha"});
}

void Zona::schema(ClassBuilder& b) {
  b.registry()
      .setting("listaAtributosObligatorios", Value::makeList({"extra", "codigoPostal"}))
      .field("tipo", ChoiceField{.val = "B", .choices = Value::makeList({"A", "B"})})
      .field("superficie", FloatField{.verbose_name = "Superficie", .min = 0.0})
      .hooks({"superficie", "extra"});
}

std::optional<Messages> Zona::validador(std::string_view name, const Kwargs& kw) const {
  if (name == "superficie") return getListaErroresDeDescriptor("superficie", {{"required", get("tipo") == Value("A")}});
  if (name == "extra") {
    if (const Value* strict = findKwarg(kw, "estricto"); strict && strict->truthy() && get("extra") == Value("x"))
      return Messages{"Valor no permitido"};
    return Messages{};
  }
  return Model::validador(name, kw);
}

Fragil::Fragil(Init init) : Model(std::move(init)) {
  if (has("romper") && get("romper").truthy()) throw core::UserDataError("construcción fallida");
}

void Fragil::schema(ClassBuilder& b) {
  b.registry()
      .link("edificio", ForeignKey{.model = info<Edificio>(), .related_name = "fragiles"})
      .link("ficha", OneToOneField{.model = info<Edificio>(), .related_name = "fichaFragil"});
}

void SinRegistro::schema(ClassBuilder& b) { b.field("valor", FloatField{}); }

void Capa::schema(ClassBuilder& b) {
  b.registry()
      .setting("nombreTabla", "capa")
      .field("espesor", FloatField{.verbose_name = "Espesor"})
      .field("nombre", CharField{.verbose_name = "Nombre"})
      .field("activo", BooleanField{.verbose_name = "Activo"})
      .link("grupo", ForeignKey{.model = info<Grupo>(), .related_name = "capas"})
      .link("ficha", OneToOneField{.model = info<Grupo>(), .related_name = "fichaCapa"});
}

namespace {
// Column of the host table, field of the record.
const std::pair<const char*, const char*> kComponeColumns[] = {
    {"NAME_CERR", "name_cerr"}, {"NAME_MAT", "name_mat"}, {"ORDEN", "orden"}, {"THICKNESS", "espesor"}};
}  // namespace

void Compone::schema(ClassBuilder& b) {
  b.registry()
      .setting("nombreTabla", "compone")
      .field("name_cerr", CharField{})
      .field("name_mat", CharField{})
      .field("orden", FloatField{})
      .field("espesor", FloatField{})
      .rowConstructor([](const Kwargs& row) -> Model* {
        Kwargs kw;
        for (auto [column, field] : kComponeColumns) {
          const Value* v = findKwarg(row, column);
          if (!v) throw core::KeyError(column);
          kw.emplace_back(field, *v);
        }
        kw.emplace_back("desdeFila", true);
        return make<Compone>(std::move(kw));
      });
}

Kwargs Compone::diccionarioTablaSqlite() const {
  Kwargs map;
  for (auto [column, field] : kComponeColumns) map.emplace_back(column, get(field));
  return map;
}

void otro::Zona::schema(ClassBuilder& b) { b.registry(); }

void declareTestClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    Module& m = module(kModule);
    m.declare<Edificio>();
    m.declare<Elemento>();
    m.declare<Muro>();
    m.declare<Ventana>();
    m.declareMixin<Aislado>();
    m.declare<MuroAislado>();
    m.declare<Ficha>();
    m.declare<Nota>();
    m.declare<NotaUrgente>();
    m.declare<Grupo>();
    m.declare<Miembro>();
    m.declare<Zona>();
    m.declare<Fragil>();
    m.declare<SinRegistro>();
    m.declare<Capa>();
    m.declare<Compone>();
    module("tests.otro").declare<otro::Zona>();
  });
}

void OrmTest::SetUp() {
  declareTestClasses();
  Store::instance().clear();
  previous_ = core::setDiagnosticHandler([this](const std::string& line) { diagnostics.push_back(line); });
}

void OrmTest::TearDown() {
  core::setDiagnosticHandler(std::move(previous_));
  Store::instance().clear();
}

std::vector<Model*> recordsOf(const Records& list) { return list->snapshot(); }

std::vector<Model*> recordsOf(const core::ListPtr& list) {
  std::vector<Model*> out;
  for (const Value& v : *list) out.push_back(v.recordAs<Model>());
  return out;
}

}  // namespace ormtest
