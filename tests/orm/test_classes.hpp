// Small record classes that exercise the framework: a shared registry, a re-declared field, a
// mixin carrying fields, both link kinds, hooks, and a class that keeps its descendants.
#pragma once

#include <gtest/gtest.h>

#include "core/diagnostics.hpp"
#include "orm/model.hpp"

namespace ormtest {

using core::Value;
using orm::Init;
using orm::Kwargs;
using orm::Model;

inline constexpr std::string_view kModule = "tests.orm";

struct EdificioCampos {
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::Real superficie{"superficie"};
  static constexpr orm::Int plantas{"plantas"};
  static constexpr orm::Bool activo{"activo"};
  static constexpr orm::Any etiquetas{"etiquetas"};
  static constexpr orm::TextChoice tipo{"tipo"};
  static constexpr orm::Date fecha{"fecha"};
  static constexpr orm::Text codigo{"codigo"};
  // The children the other classes hang from a building.
  static constexpr orm::Related<> elementos{"elementos"};
  static constexpr orm::Related<> vecinos{"vecinos"};
  static constexpr orm::Related<> fragiles{"fragiles"};
  static constexpr orm::RelatedOne<> ficha{"ficha"};
  static constexpr orm::RelatedOne<> nota{"nota"};
  static constexpr orm::RelatedOne<> notaurgente{"notaurgente"};
  static constexpr orm::RelatedOne<> fichaFragil{"fichaFragil"};
  // Plain attributes a building may hold, of the kinds the JSON form treats apart.
  static constexpr orm::Any extra{"extra"};
  static constexpr orm::Any notas{"notas"};
  static constexpr orm::Any valores{"valores"};
  static constexpr orm::Any vacia{"vacia"};
  static constexpr orm::Any numeroTexto{"numeroTexto"};
  static constexpr orm::Any fechas{"fechas"};
  static constexpr orm::Any objeto{"objeto"};
  static constexpr orm::Any datosOriginalTarvo{"datosOriginalTarvo", orm::kNotInJson};
};

// A building: one field of every kind.
class Edificio : public Model, public EdificioCampos {
  ORM_SCHEMA(Edificio)
 public:
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};

// Elements share one registry; each may hang from two buildings through two many-to-one links.
struct ElementoCampos {
  static constexpr orm::Link<Edificio> edificio{"edificio"};
  static constexpr orm::Link<Edificio> edificioVecino{"edificioVecino"};
  static constexpr orm::Real superficie{"superficie"};
  static constexpr orm::Text nombre{"nombre"};
};
class Elemento : public Model, public ElementoCampos {
  ORM_SCHEMA(Elemento)
 public:
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};

// Re-declares `superficie` with another default; shares the registry of Elemento.
class Muro : public Elemento {
  ORM_SCHEMA(Muro)
 public:
  using Elemento::Elemento;
  static void schema(orm::ClassBuilder& b);
};

struct VentanaCampos {
  static constexpr orm::Text vidrio{"vidrio"};
  static constexpr orm::Text Acristalamiento{"Acristalamiento"};
};
class Ventana : public Elemento, public VentanaCampos {
  ORM_SCHEMA(Ventana)
 public:
  using Elemento::Elemento;
  static void schema(orm::ClassBuilder& b);
};

// Admits `superficie` as a plain attribute, which must not hide the field Elemento declares.
class Puerta : public Elemento {
  ORM_SCHEMA(Puerta)
 public:
  using Elemento::Elemento;
  static void schema(orm::ClassBuilder& b);
};

// A mixin carrying a field and a construction value; it stands first in its users' base lists.
struct Aislado {
  ORM_SCHEMA(Aislado)
  static constexpr orm::Real espesor{"espesor"};
  static constexpr orm::Text tipo{"tipo"};
  static void schema(orm::ClassBuilder& b);
};
// Lookup order: MuroAislado, Aislado, Muro, Elemento, Model (the mixin's schema is data only). The
// mixin's construction value is stored before the class's own, as the lookup order runs them.
class MuroAislado : public Muro {
  ORM_SCHEMA(MuroAislado)
 public:
  static constexpr orm::Int capas{"capas"};
  explicit MuroAislado(Init init) : Muro(std::move(init)) {
    set(Aislado::tipo, "aislado");
    set(capas, 2);
  }
  static void schema(orm::ClassBuilder& b);
};

// One-to-one children of a building: with a related name (and required), and without one.
class Ficha : public Model {
  ORM_SCHEMA(Ficha)
 public:
  static constexpr orm::Link<Edificio> edificio{"edificio"};
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};
class Nota : public Model {
  ORM_SCHEMA(Nota)
 public:
  static constexpr orm::Link<Edificio> edificio{"edificio"};
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};
class NotaUrgente : public Nota {
  ORM_SCHEMA(NotaUrgente)
 public:
  using Nota::Nota;
  static void schema(orm::ClassBuilder& b);
};

// A class that keeps its descendants out of delete and duplicar.
class Grupo : public Model {
  ORM_SCHEMA(Grupo)
 public:
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::Related<> miembros{"miembros"};
  static constexpr orm::Related<> capas{"capas"};
  static constexpr orm::RelatedOne<> ficha{"ficha"};
  static constexpr orm::RelatedOne<> fichaCapa{"fichaCapa"};
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};
class Miembro : public Model {
  ORM_SCHEMA(Miembro)
 public:
  static constexpr orm::Link<Grupo> grupo{"grupo"};
  static constexpr orm::Link<Grupo> ficha{"ficha"};
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};

// Validation hooks: `superficie` is required only for type "A"; `extra` is a mandatory plain
// attribute with its own check.
class Zona : public Model {
  ORM_SCHEMA(Zona)
 public:
  static constexpr orm::TextChoice tipo{"tipo"};
  static constexpr orm::Real superficie{"superficie"};
  static constexpr orm::Any extra{"extra"};
  static constexpr orm::Any codigoPostal{"codigoPostal"};
  static constexpr orm::Computed<double> doble{"doble"};
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};

// A construction that fails after the record is numbered and linked.
class Fragil : public Model {
  ORM_SCHEMA(Fragil)
 public:
  static constexpr orm::Link<Edificio> edificio{"edificio"};
  static constexpr orm::Link<Edificio> ficha{"ficha"};
  static constexpr orm::Bool romper{"romper"};
  explicit Fragil(Init init);
  static void schema(orm::ClassBuilder& b);
};

// A mixin-free class with no registry of its own nor inherited: it cannot construct.
class SinRegistro : public Model {
  ORM_SCHEMA(SinRegistro)
 public:
  static constexpr orm::Real valor{"valor"};
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};

// A record stored in a table of the framework's own form: one field of each stored kind, a
// many-to-one and a one-to-one link.
class Capa : public Model {
  ORM_SCHEMA(Capa)
 public:
  static constexpr orm::Real espesor{"espesor"};
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::Bool activo{"activo"};
  static constexpr orm::Link<Grupo> grupo{"grupo"};
  static constexpr orm::Link<Grupo> ficha{"ficha"};
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};

// A layer row of a host library table: its own column names, rows known by name, and a
// construction from one whole row (which refuses a row without the four columns).
class Compone : public Model {
  ORM_SCHEMA(Compone)
 public:
  static constexpr orm::Text name_cerr{"name_cerr"};
  static constexpr orm::Text name_mat{"name_mat"};
  static constexpr orm::Real orden{"orden"};
  static constexpr orm::Real espesor{"espesor"};
  // Set on the records built from a whole row.
  static constexpr orm::Bool desdeFila{"desdeFila"};
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
  Kwargs diccionarioTablaSqlite() const override;
};

namespace otro {
// Same class name as ormtest::Zona, in another module.
class Zona : public Model {
  ORM_SCHEMA(Zona)
 public:
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};
}  // namespace otro

// Declares the classes once per process, in a fixed order.
void declareTestClasses();

// Every framework test starts from empty registries.
class OrmTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::vector<std::string> diagnostics;

 private:
  core::DiagnosticHandler previous_;
};

// Records of a list, for comparisons.
std::vector<Model*> recordsOf(const orm::Records& list);
std::vector<Model*> recordsOf(const core::ListPtr& list);

}  // namespace ormtest
