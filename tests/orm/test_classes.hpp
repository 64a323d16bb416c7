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

// A building: one field of every kind.
class Edificio : public Model {
  ORM_RECORD(Edificio, Model)
 public:
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};

// Elements share one registry; each may hang from two buildings through two many-to-one links.
class Elemento : public Model {
  ORM_RECORD(Elemento, Model)
 public:
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};

// Re-declares `superficie` with another default; shares the registry of Elemento.
class Muro : public Elemento {
  ORM_RECORD(Muro, Elemento)
 public:
  using Elemento::Elemento;
  static void schema(orm::ClassBuilder& b);
};

class Ventana : public Elemento {
  ORM_RECORD(Ventana, Elemento)
 public:
  using Elemento::Elemento;
  static void schema(orm::ClassBuilder& b);
};

// A mixin carrying a field and a construction value; it stands first in its users' base lists.
struct Aislado {
  ORM_SCHEMA(Aislado)
  static void schema(orm::ClassBuilder& b);
};
template <class Base>
class AisladoMix : public Base {
  ORM_LEVEL(Aislado, Base)

 public:
  explicit AisladoMix(Init init) : Base(std::move(init)) { this->set("tipo", "aislado"); }
};

// Lookup order: MuroAislado, Aislado, Muro, Elemento, Model. Its own construction runs last.
class MuroAislado : public AisladoMix<Muro> {
  ORM_RECORD(MuroAislado, AisladoMix<Muro>)
 public:
  explicit MuroAislado(Init init) : AisladoMix<Muro>(std::move(init)) { set("capas", 2); }
  static void schema(orm::ClassBuilder& b);
};

// One-to-one children of a building: with a related name (and required), and without one.
class Ficha : public Model {
  ORM_RECORD(Ficha, Model)
 public:
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};
class Nota : public Model {
  ORM_RECORD(Nota, Model)
 public:
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};
class NotaUrgente : public Nota {
  ORM_RECORD(NotaUrgente, Nota)
 public:
  using Nota::Nota;
  static void schema(orm::ClassBuilder& b);
};

// A class that keeps its descendants out of delete and duplicar.
class Grupo : public Model {
  ORM_RECORD(Grupo, Model)
 public:
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};
class Miembro : public Model {
  ORM_RECORD(Miembro, Model)
 public:
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};

// Validation hooks: `superficie` is required only for type "A"; `extra` is a mandatory plain
// attribute with its own check.
class Zona : public Model {
  ORM_RECORD(Zona, Model)
 public:
  using Model::Model;
  static void schema(orm::ClassBuilder& b);

 protected:
  std::optional<orm::Messages> validador(std::string_view name, const Kwargs& kw) const override;
};

// A construction that fails after the record is numbered and linked.
class Fragil : public Model {
  ORM_RECORD(Fragil, Model)
 public:
  explicit Fragil(Init init);
  static void schema(orm::ClassBuilder& b);
};

// A mixin-free class with no registry of its own nor inherited: it cannot construct.
class SinRegistro : public Model {
  ORM_RECORD(SinRegistro, Model)
 public:
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};

// A record stored in a table of the framework's own form: one field of each stored kind, a
// many-to-one and a one-to-one link.
class Capa : public Model {
  ORM_RECORD(Capa, Model)
 public:
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
};

// A layer row of a host library table: its own column names, rows known by name, and a
// construction from one whole row (which refuses a row without the four columns).
class Compone : public Model {
  ORM_RECORD(Compone, Model)
 public:
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
  Kwargs diccionarioTablaSqlite() const override;
};

namespace otro {
// Same class name as ormtest::Zona, in another module.
class Zona : public Model {
  ORM_RECORD(Zona, Model)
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
