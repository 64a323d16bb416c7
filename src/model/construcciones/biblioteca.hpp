// The record classes that mirror the host's construction library, one per library table.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/xml.hpp"
#include "model/construcciones/biblioteca_documentos.hpp"
#include "model/proyecto/models.hpp"

namespace model {

class GrupoMaterial;
class Material;
class RegistroBiblioteca;

// The library records' side of the host's tables (biblioteca_tablas.cpp).
namespace bbdd {

// One column of a library table and the member that feeds it: the record's own member or, with
// `delPadre`, that member of the parent the link `miembro` holds (a material's group name).
struct Columna {
  std::string_view columna;
  const orm::Handle* miembro;
  const orm::Handle* delPadre = nullptr;
  // A whole row given to the construction puts this name into the record as the host's cp1252 bytes.
  bool nombreEnCp1252 = false;
};

// A library class's host table.
struct Tabla {
  // Every column, in the table's order: the column map, and the positions the loader reads.
  std::span<const Columna> columnas{};
  // The columns that find the record's row on a create-or-update (empty: the framework's own, by id).
  std::span<const std::string_view> clave{};
  // How many leading columns the loader sets as they are read; 0 when the class has no loader.
  std::size_t leidas = 0;
  // The position of the column naming the record's material group, which the loader finds or makes.
  std::optional<std::size_t> grupoPorNombre{};
  // Whether a map holding every column fills the record on construction; otherwise a non-empty map
  // given to the construction takes the place of its named values.
  bool construyeDesdeFila = false;
};

extern const Tabla kGrupoMaterial;
extern const Tabla kGrupoVidrio;
extern const Tabla kGrupoMarco;
extern const Tabla kCompone;
extern const Tabla kCerramientoBD;
extern const Tabla kVidrio;
extern const Tabla kMarco;
extern const Tabla kProductoFendrel;
extern const Tabla kMaterial;

// The column map of a library record: its host table's columns with the record's values as held.
Kwargs columnas(const RegistroBiblioteca& r, const Tabla& tabla);
// The arguments of a create-or-update found by the table's key columns: the column map to write
// and, as the row key, the key columns with the record's values.
orm::SqlArgs porNombre(const RegistroBiblioteca& r, const Tabla& tabla);
// A material's update key when none is given: its name.
orm::SqlArgs claveMaterial(const Material& m, const orm::SqlArgs& args);
// A material's named values with a group given by name replaced by that group's record (null when
// the registry holds none; "Se han encontrado múltiples objetos" when it holds several).
Init conGrupo(Init init);
// Fills the material from a row of the host library's material table, its group found or made by
// name; all or nothing: a row that cannot be read leaves the material as it was and no group made.
void importarDatosBBDD(Material& material, const Value& datos);
// The host material row of nine positions: name, thickness, conductivity, density, specific heat,
// image, type, group name, vapour diffusion factor.
Value exportarAAplicacionTarvo(const Material& material);
// The thickness's position in the host material row; a layer puts its own there.
inline constexpr std::size_t kEspesorFilaTarvo = 1;

// A host material row as read: names decoded from cp1252, numbers as reals, an air layer's density
// 0.0 (its group is "Cámaras de aire"); the vapour diffusion factor only from a row of nine
// positions whose ninth reads as a number.
struct FilaMaterialTarvo {
  Value nombre;
  double espesor = 0.0;
  double conductividad = 0.0;
  double densidad = 0.0;
  double calorEspecifico = 0.0;
  Value imagen;
  Value grupo;
  std::optional<double> factorDifusionVaporAgua;
};
// Throws FileError naming the position for a row that is no list, is shorter than eight positions,
// or holds a name that is no cp1252 text or a value in positions 1 to 4 that is no number.
FilaMaterialTarvo leerFilaMaterialTarvo(const Value& fila);
// The material of the group whose seven values are the row's (names compared as texts, byte texts
// read as cp1252); null when none; "Se han encontrado múltiples objetos" when several.
Model* buscarMaterial(const FilaMaterialTarvo& fila, Model* grupo);
// Fills the material from a host material row (or, given none, from the row it keeps): its values,
// the group of that name (made when the registry has none, and then added to `creados`), and the
// row as `datosOriginalTarvo`. The row is read and the group looked up before anything changes, so
// a failure leaves the material as it was and makes nothing.
void importarDeTarvo(Material& material, const Value& datosOriginalTarvo, std::vector<Model*>* creados = nullptr);

// Material groups by name, compared as texts (a cp1252 byte name finds the group whose name was
// typed): the one group (null when none; "Se han encontrado múltiples objetos" when several), the
// first by id, and a new one.
bool mismoNombre(const Value& a, const Value& b);
Model* buscarGrupo(const Value& nombre);
Model* primerGrupo(const Value& nombre);
GrupoMaterial* nuevoGrupo(const Value& nombre);
// See cargaTablaDesdeBBDD and construirDesdeMapa below.
void cargar(const orm::ClassInfo& cls, const Tabla& tabla);
Model* construir(const orm::ClassInfo& cls, const Tabla& tabla, const Kwargs& args, Kwargs kw);

}  // namespace bbdd

// A row of one of the host's library tables. Each library record class gives its table as its
// entry (bbdd::Tabla): the column map and the create-or-update by name follow from it.
class RegistroBiblioteca : public orm::Record<RegistroBiblioteca, RegistroModelo> {
 public:
  core::Mensaje nombreParaElUsuario() const override {
    return conNombre(core::traducible("el elemento de la biblioteca"));
  }
  using H = orm::Of<RegistroBiblioteca>;
  // The columns the host's library tables share: a row's name, its group's name and its kind
  // (materials and their groups keep them as plain attributes).
  static constexpr H::Text NAME{"NAME"};
  static constexpr H::Text GRUPO{"GRUPO"};
  static constexpr H::Text TYPE{"TYPE"};
  // The kind and image of a library record as the model names them (its name is `nombre`).
  static constexpr H::Text tipo{"tipo"};
  static constexpr H::Text imagen{"imagen"};

  using Record::Record;

  const bbdd::Tabla& tablaBBDD() const;
  Kwargs diccionarioTablaSqlite() const override { return bbdd::columnas(*this, tablaBBDD()); }
  // Found by name when the table has a key: the library's rows have no id.
  void crearOActualizarInstanciaEnTablaSqlite(const orm::SqlArgs& args = {}) override;
};

// A material group of the library; its materials are the related list `materiales`.
class GrupoMaterial : public orm::Record<GrupoMaterial, RegistroBiblioteca> {
  ORM_SCHEMA(GrupoMaterial)

 public:
  using H = orm::Of<GrupoMaterial>;
  static constexpr H::Related<Material> materiales{"materiales"};
  // Columns of the host row the record was built from.

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  std::optional<std::string> nombreRegistro() const override { return nombrePropio(); }

  // Named from the `Group` of a Quenta `Material` element.
  void importarDesdeQuentaATarvo(const core::xml::Element& elemento) {
    biblioteca::importarGrupoDesdeQuentaATarvo(*this, elemento);
  }
};

// A glass group of the library.
class GrupoVidrio : public orm::Record<GrupoVidrio, RegistroBiblioteca> {
  ORM_SCHEMA(GrupoVidrio)

 public:
  using H = orm::Of<GrupoVidrio>;

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
};

// A frame group of the library.
class GrupoMarco : public orm::Record<GrupoMarco, RegistroBiblioteca> {
  ORM_SCHEMA(GrupoMarco)

 public:
  using H = orm::Of<GrupoMarco>;

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
};

// One layer row of a library wall type: wall type and material are named by text, not linked.
class Compone : public orm::Record<Compone, RegistroBiblioteca> {
  ORM_SCHEMA(Compone)

 public:
  using H = orm::Of<Compone>;
  static constexpr H::Text name_cerr{"name_cerr"};
  static constexpr H::Text name_mat{"name_mat"};
  static constexpr H::Real orden{"orden"};
  static constexpr H::Real espesor{"espesor"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
};

// A library wall type; its transmittance and weight per m² are kept as the table gives them.
class CerramientoBD : public orm::Record<CerramientoBD, RegistroBiblioteca> {
  ORM_SCHEMA(CerramientoBD)

 public:
  using H = orm::Of<CerramientoBD>;
  static constexpr H::Text transmitanciaTermica{"transmitanciaTermica"};
  static constexpr H::Text peso{"peso"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  std::optional<std::string> nombreRegistro() const override { return nombrePropio(); }
};

// A glass of the library; `GRUPO` is the group's name as text.
class Vidrio : public orm::Record<Vidrio, RegistroBiblioteca> {
  ORM_SCHEMA(Vidrio)

 public:
  using H = orm::Of<Vidrio>;
  static constexpr H::Real FACTORSOLAR{"FACTORSOLAR"};
  static constexpr H::Real UVIDRIO{"UVIDRIO"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
};

// A window frame of the library; `GRUPO` is the group's name as text.
class Marco : public orm::Record<Marco, RegistroBiblioteca> {
  ORM_SCHEMA(Marco)

 public:
  using H = orm::Of<Marco>;
  static constexpr H::Real ABSORTIVIDAD{"ABSORTIVIDAD"};
  static constexpr H::Real UMARCO{"UMARCO"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);

  // gbXML has no element for a library frame: its values reach the documents only through the
  // Quenta `Frame` element.
  void exportarAGbXML() const {}
  void exportarAXML(core::xml::Element& elementoPadre) const { biblioteca::exportarMarcoAXML(*this, elementoPadre); }
};

// An insulation product of a second maker, kept in a library table of its own.
class ProductoFendrel : public orm::Record<ProductoFendrel, RegistroBiblioteca> {
  ORM_SCHEMA(ProductoFendrel)

 public:
  using H = orm::Of<ProductoFendrel>;
  static constexpr H::Text DESCRIPCION{"DESCRIPCION"};
  static constexpr H::Real DENSIDAD{"DENSIDAD"};
  static constexpr H::Real CONDUCTIVIDAD{"CONDUCTIVIDAD"};
  static constexpr H::Real ESPESOR{"ESPESOR"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
};

// A material of the library, also a layer of a project's layered constructions.
class Material : public orm::Record<Material, RegistroBiblioteca> {
  ORM_SCHEMA(Material)

 public:
  using H = orm::Of<Material>;
  static constexpr H::Link<GrupoMaterial> grupo{"grupo"};
  static constexpr H::Real espesor{"espesor"};
  static constexpr H::Real conductividad{"conductividad"};
  static constexpr H::Real densidad{"densidad"};
  static constexpr H::Real calorEspecifico{"calorEspecifico"};
  static constexpr H::Real factorDifusionVaporAgua{"factorDifusionVaporAgua"};
  // Columns of the host row the record was built from.
  static constexpr H::Any IMAGE{"IMAGE"};
  static constexpr H::Any THICKNESS{"THICKNESS"};
  static constexpr H::Any CONDUCTIVITY{"CONDUCTIVITY"};
  static constexpr H::Any DENSITY{"DENSITY"};
  static constexpr H::Any SPECIFIC_HEAT{"SPECIFIC_HEAT"};
  static constexpr H::Any VAPOUR_DF{"VAPOUR_DF"};

  // A group given by name is replaced by that group's record (see bbdd::conGrupo).
  explicit Material(Init init) : Record(bbdd::conGrupo(std::move(init))) {}
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  std::optional<std::string> nombreRegistro() const override { return nombrePropio(); }
  core::Value datosTarvoRegistro() const override { return datosTarvoPropios(); }

  // Found by its name when no key is given.
  void actualizarInstanciaEnTablaSqlite(const orm::SqlArgs& args = {}) override {
    Record::actualizarInstanciaEnTablaSqlite(bbdd::claveMaterial(*this, args));
  }
  // Fills the material from a library row of nine texts, numbers with a decimal comma or point.
  void importarDatosBBDD(const Value& datos) { bbdd::importarDatosBBDD(*this, datos); }
  // The host's row of one layer of a wall composition.
  Value exportarAAplicacionTarvo() const { return bbdd::exportarAAplicacionTarvo(*this); }
  // The material's elements of the two exchange documents (see biblioteca_documentos.hpp).
  void exportarAXML(core::xml::Element& elementoPadre) const { biblioteca::exportarMaterialAXML(*this, elementoPadre); }
  void exportarAGbXML(core::xml::Element& elementoPadre) const {
    biblioteca::exportarMaterialAGbXML(*this, elementoPadre);
  }
  // Fills the material from the layer a gbXML `LayerId` names and the two documents' material
  // elements of its material id.
  void importarDesdeQuentaATarvo(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML,
                                 const core::xml::Element& elemento) {
    biblioteca::importarMaterialDesdeQuentaATarvo(*this, raizGBXML, raizXML, elemento);
  }
  // Fills the material from a host material row (see bbdd::importarDeTarvo).
  void importarDeTarvo(const Value& datosOriginalTarvo = Value()) { bbdd::importarDeTarvo(*this, datosOriginalTarvo); }
};

// The host table of a library class.
template <class T>
const bbdd::Tabla& tablaBBDD() {
  return *orm::info<T>().template entry<bbdd::Tabla>();
}

// Adds one record of the class per row of its host table, members set by column position and values
// kept as stored (texts as their bytes); a material's group is found by name or made. Throws
// "No se ha indicado la ruta a la base de datos." without a database file and "No existe la tabla
// en la base de datos" when the file lacks the table (a missing file is not made).
template <class T>
void cargaTablaDesdeBBDD() {
  bbdd::cargar(orm::info<T>(), tablaBBDD<T>());
}

// A library record constructed from one map: a whole host row (GrupoMaterial, CerramientoBD,
// Compone) fills the record's fields, wall and material names as cp1252 bytes; a partial row, or
// any non-empty map for the other classes, takes the place of the named values.
template <class T>
T* construirDesdeMapa(const Kwargs& args, Kwargs kw = {}) {
  return static_cast<T*>(bbdd::construir(orm::info<T>(), tablaBBDD<T>(), args, std::move(kw)));
}

}  // namespace model
