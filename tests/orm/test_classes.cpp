// The framework's test classes and their declaration.
#include "orm/test_classes.hpp"

#include <mutex>

namespace ormtest {

using namespace orm;

// Each schema function fills a ClassBuilder with the fields, links and settings of one record
// class, using the handles from the header as names. A link names the handle on its target class
// under which that class holds the children. declareTestClasses then hands the classes to their
// modules, once per process, and has the result verified. The fixture runs it before each test,
// empties the store and collects diagnostic lines until TearDown.
void Edificio::schema(ClassBuilder& b) {
  b.registry()
      .field(nombre, CharField{.verbose_name = "Nombre", .max_length = 9, .required = true})
      .field(superficie,
             FloatField{.verbose_name = "Superficie", .min = 0.0, .minNoPuedeSerIgual = 0.0, .required = true})
      .field(plantas, IntegerField{.val = 1, .verbose_name = "Plantas", .min = 1, .max = 50})
      .field(activo, BooleanField{.val = false, .verbose_name = "Activo"})
      .field(etiquetas, ListField{.val = Value::makeList(), .verbose_name = "Etiquetas", .max_length = 2})
      .field(tipo, ChoiceField{.val = "A", .verbose_name = "Tipo", .choices = Value::makeList({"A", "B", ""})})
      .field(fecha, DateField{.verbose_name = "Fecha", .min = core::Date{2000, 1, 1}, .max = core::Date{2030, 12, 31}})
      .field(codigo, CharField{.unico = true})
      .related(elementos)
      .related(vecinos)
      .related(fragiles)
      .related(ficha)
      .related(nota)
      .related(notaurgente)
      .related(fichaFragil)
      .attribute(extra)
      .attribute(notas)
      .attribute(valores)
      .attribute(vacia)
      .attribute(numeroTexto)
      .attribute(fechas)
      .attribute(objeto)
      .attribute(datosOriginalTarvo);
}

void Elemento::schema(ClassBuilder& b) {
  // Both links point at Edificio, so each needs its own related name: elementos for the first,
  // vecinos for the second. The model is given once by its info object and once by its class name.
  b.registry()
      .link(edificio,
            ForeignKey{.model = info<Edificio>(), .verbose_name = "Edificio", .related_name = Edificio::elementos})
      .link(edificioVecino, ForeignKey{.model = "Edificio", .related_name = Edificio::vecinos})
      .field(superficie, FloatField{.val = 0.0, .verbose_name = "Superficie"})
      .field(nombre, CharField{.val = ""});
}

void Muro::schema(ClassBuilder& b) {
  // A Muro starts with a superficie of 10.0 where a plain Elemento starts with 0.0.
  b.bases<Elemento>().field(superficie, FloatField{.val = 10.0, .verbose_name = "Superficie del muro"});
}

void Ventana::schema(ClassBuilder& b) {
  b.bases<Elemento>().field(vidrio, CharField{.val = "simple"}).alias(Acristalamiento, vidrio);
}

void Puerta::schema(ClassBuilder& b) { b.bases<Elemento>().attribute(superficie); }

void Aislado::schema(ClassBuilder& b) {
  // The mixin calls neither registry() nor bases(). The plain attribute tipo gets its value in the
  // constructor of MuroAislado.
  b.field(espesor, FloatField{.val = 0.05, .verbose_name = "Espesor"}).attribute(tipo);
}

void MuroAislado::schema(ClassBuilder& b) { b.bases<Aislado, Muro>().attribute(capas); }

void Ficha::schema(ClassBuilder& b) {
  b.registry().link(edificio,
                    OneToOneField{.model = info<Edificio>(), .related_name = Edificio::ficha, .required = true});
}

// Without a related name: the building holds the note under the note's class name in lower case.
void Nota::schema(ClassBuilder& b) { b.registry().link(edificio, OneToOneField{.model = info<Edificio>()}); }

// The inherited link has no related name, so the building's entry follows this class's own name:
// notaurgente, beside nota for the base class.
void NotaUrgente::schema(ClassBuilder& b) { b.bases<Nota>(); }

void Grupo::schema(ClassBuilder& b) {
  b.registry()
      .setting(setting::duplicarDescendientes, false)
      .field(nombre, CharField{})
      .related(miembros)
      .related(capas)
      .related(ficha)
      .related(fichaCapa);
}

void Miembro::schema(ClassBuilder& b) {
  b.registry()
      .link(grupo, ForeignKey{.model = info<Grupo>(), .related_name = Grupo::miembros})
      .link(ficha, OneToOneField{.model = info<Grupo>(), .related_name = Grupo::ficha});
}

void Zona::schema(ClassBuilder& b) {
  // A new Zona has tipo "B", so the hook on superficie does not make it required. With superficie
  // 12.5 doble yields 25, and without a superficie it yields 0.
  b.registry()
      .setting(setting::listaAtributosObligatorios, Value::makeList({extra.name(), codigoPostal.name()}))
      .field(tipo, ChoiceField{.val = "B", .choices = Value::makeList({"A", "B"})})
      .field(superficie, FloatField{.verbose_name = "Superficie", .min = 0.0})
      .attribute(extra)
      .attribute(codigoPostal)
      .computed(doble, [](const Model& z) { return 2 * z.getOr(superficie, 0.0); })
      .hook(superficie,
            [](const Model& z) {
              // The required flag is worked out from the record's current tipo on each call, so
              // changing tipo changes the outcome.
              return z.getListaErroresDeDescriptor(superficie.name(), {{"required", z.get(tipo) == "A"}});
            })
      .hook(extra, [](const Model& z, const Kwargs& kw) {
        // The check needs the keyword estricto to be present and truthy. The null test comes first
        // because an absent keyword gives a null pointer.
        if (const Value* strict = findKwarg(kw, "estricto"); strict && strict->truthy() && z.get(extra) == Value("x"))
          return Messages{"Valor no permitido"};
        return Messages{};
      });
}

Fragil::Fragil(Init init) : Model(std::move(init)) {
  // The base is already built from init here, so the throw unwinds a complete Model. A record
  // without romper reads as false and constructs normally.
  if (getOr(romper, false)) throw core::UserDataError("construcción fallida");
}

void Fragil::schema(ClassBuilder& b) {
  b.registry()
      .link(edificio, ForeignKey{.model = info<Edificio>(), .related_name = Edificio::fragiles})
      .link(ficha, OneToOneField{.model = info<Edificio>(), .related_name = Edificio::fichaFragil})
      .attribute(romper);
}

void SinRegistro::schema(ClassBuilder& b) { b.field(valor, FloatField{}); }

void Capa::schema(ClassBuilder& b) {
  // Grupo holds these records apart from those of Miembro: grupo fills capas, and ficha fills
  // fichaCapa.
  b.registry()
      .setting(setting::nombreTabla, "capa")
      .field(espesor, FloatField{.verbose_name = "Espesor"})
      .field(nombre, CharField{.verbose_name = "Nombre"})
      .field(activo, BooleanField{.verbose_name = "Activo"})
      .link(grupo, ForeignKey{.model = info<Grupo>(), .related_name = Grupo::capas})
      .link(ficha, OneToOneField{.model = info<Grupo>(), .related_name = Grupo::fichaCapa});
}

namespace {
// Column of the host table, field of the record.
const std::pair<const char*, const orm::Handle*> kComponeColumns[] = {{"NAME_CERR", &Compone::name_cerr},
                                                                      {"NAME_MAT", &Compone::name_mat},
                                                                      {"ORDEN", &Compone::orden},
                                                                      {"THICKNESS", &Compone::espesor}};
}  // namespace

void Compone::schema(ClassBuilder& b) {
  b.registry()
      .setting(setting::nombreTabla, "compone")
      .rowsKeyedByName()
      .field(name_cerr, CharField{})
      .field(name_mat, CharField{})
      .field(orden, FloatField{})
      .field(espesor, FloatField{})
      .attribute(desdeFila)
      .rowConstructor([](const Kwargs& row) -> Model* {
        // Turns column names into field names: THICKNESS 0.1 becomes espesor 0.1. Columns outside
        // kComponeColumns are ignored.
        Kwargs kw;
        for (auto [column, field] : kComponeColumns) {
          const Value* v = findKwarg(row, column);
          // Only an absent column is refused, and the throw comes before make, so no record is
          // begun.
          if (!v) throw core::KeyError(column);
          kw.emplace_back(field->name(), *v);
        }
        kw.emplace_back(desdeFila.name(), true);
        return make<Compone>(std::move(kw));
      });
}

// Reverses the row constructor's mapping through the same table, so both directions stay in step.
// desdeFila has no column and is left out.
Kwargs Compone::diccionarioTablaSqlite() const {
  Kwargs map;
  for (auto [column, field] : kComponeColumns) map.emplace_back(column, value(*field));
  return map;
}

void otro::Zona::schema(ClassBuilder& b) { b.registry(); }

void declareTestClasses() {
  static std::once_flag once;
  // If a declaration throws, call_once leaves the flag unset and the next call runs the whole
  // block again.
  std::call_once(once, [] {
    Module& m = module(kModule);
    // Base classes come before the classes derived from them, and the mixin before MuroAislado.
    m.declare<Edificio>();
    m.declare<Elemento>();
    m.declare<Muro>();
    m.declare<Ventana>();
    m.declare<Puerta>();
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
    // A separate module keeps this Zona apart from the one declared above under the same class
    // name.
    module("tests.otro").declare<otro::Zona>();
    verifyDeclarations();
  });
}

void OrmTest::SetUp() {
  declareTestClasses();
  Store::instance().clear();
  // The handler captures this fixture, so TearDown must put the earlier one back before the
  // fixture is destroyed.
  previous_ = core::setDiagnosticHandler([this](const std::string& line) { diagnostics.push_back(line); });
}

void OrmTest::TearDown() {
  // Restored before the store is cleared, so lines emitted while clearing do not reach
  // diagnostics.
  core::setDiagnosticHandler(std::move(previous_));
  Store::instance().clear();
}

std::vector<Model*> recordsOf(const Records& list) { return list->snapshot(); }

// Keeps the list's order and duplicates; an empty list gives an empty vector. The pointer itself
// must not be null, since it is dereferenced unchecked.
std::vector<Model*> recordsOf(const core::ListPtr& list) {
  std::vector<Model*> out;
  for (const Value& v : *list) out.push_back(v.recordAs<Model>());
  return out;
}

}  // namespace ormtest
