// The construction-library records: declarations, the host table each names, create-or-update by name.
#include "model/construcciones/biblioteca.hpp"

#include "model/construcciones/declarations.hpp"

namespace model {

using namespace orm;

// Every class here names the table of the host's library file "bbdd.dat" that holds its rows; the
// file's path is put into `rutaBaseDatos` at run time by whoever opens the library.

const bbdd::Tabla& RegistroBiblioteca::tablaBBDD() const {
  // The lookup goes through cls(), so the record's own class decides and not the type of the
  // reference in hand. The entry found is the one that class's schema() stored with
  // b.entry(bbdd::k...). Callers get a reference and never have to test for null.
  if (const bbdd::Tabla* t = cls().entry<bbdd::Tabla>()) return *t;
  // A class without the entry is a mistake in its declaration and nothing a user can mend, hence
  // InternalError and not UserDataError. The message carries the class name to show which schema()
  // lacks the entry.
  throw core::InternalError(cls().name() + " names no library table");
}

// With no arguments and a table that has a key (`clave`), the arguments are built from this record
// by bbdd::porNombre. In the other cases `args` is passed on as received: a caller's own arguments
// take precedence over the key, and an empty list stays empty when the table has no key.
void RegistroBiblioteca::crearOActualizarInstanciaEnTablaSqlite(const orm::SqlArgs& args) {
  // Fetched before `args` is looked at, so a class without a table entry throws here even when the
  // caller gave arguments, and nothing has been written yet.
  const bbdd::Tabla& tabla = tablaBBDD();
  // The Record:: qualifier is essential: without it the call would come back to this same method
  // and recurse without end.
  Record::crearOActualizarInstanciaEnTablaSqlite(args.empty() && !tabla.clave.empty() ? bbdd::porNombre(*this, tabla)
                                                                                      : args);
}

// A group is one end of a relation whose other end is the foreign key in Material::schema. Its
// rows are keyed by name and built through construirDesdeMapa, which receives the row as keyword
// values.
void GrupoMaterial::schema(ClassBuilder& b) {
  // This entry is what tablaBBDD() returns. The `nombreTabla` setting below is separate and
  // tablaBBDD() does not consult it, so a change of table has to consider both.
  b.entry(bbdd::kGrupoMaterial);
  b.registry()
      .setting(orm::setting::nombreTabla, "grupo")
      .rowsKeyedByName()
      .rowConstructor([](const Kwargs& fila) -> Model* { return construirDesdeMapa<GrupoMaterial>(fila); })
      .field(GrupoMaterial::imagen,
             CharField{.val = "defecto.bmp", .verbose_name = "Imagen del grupo", .required = true})
      .field(GrupoMaterial::nombre,
             CharField{.val = "Grupo", .verbose_name = "Grupo material", .required = true, .unico = false})
      .field(GrupoMaterial::tipo, CharField{.val = "C", .verbose_name = "Tipo", .unico = false});
  // The reverse side of Material::grupo, which gives this same member as its `related_name`;
  // renaming or removing it means changing both schemas.
  b.related(GrupoMaterial::materiales);
  // Declared as an attribute, apart from the registry's fields, so it has no default, label or
  // required flag. In the glass and frame groups NAME is itself a registry field.
  b.attribute(GrupoMaterial::NAME);
}

// Unlike GrupoMaterial, this group sets neither rowsKeyedByName nor a row constructor, and has no
// reverse relation: the glasses refer to their group by a text field.
void GrupoVidrio::schema(ClassBuilder& b) {
  b.entry(bbdd::kGrupoVidrio);
  b.registry()
      .setting(orm::setting::nombreTabla, "grupoVidrio")
      .field(GrupoVidrio::NAME,
             CharField{.val = "Grupo", .verbose_name = "Grupo vidrio", .required = true, .unico = false})
      .field(GrupoVidrio::TYPE, CharField{.val = "C", .verbose_name = "Tipo", .unico = false});
}

// Same fields, defaults and flags as GrupoVidrio; only the table and the label differ.
void GrupoMarco::schema(ClassBuilder& b) {
  b.entry(bbdd::kGrupoMarco);
  b.registry()
      .setting(orm::setting::nombreTabla, "grupoMarco")
      .field(GrupoMarco::NAME,
             CharField{.val = "Grupo", .verbose_name = "Grupo marco", .required = true, .unico = false})
      .field(GrupoMarco::TYPE, CharField{.val = "C", .verbose_name = "Tipo", .unico = false});
}

// None of the four fields has a default, and all are required, so a layer must state each one.
// `orden` is a real number, not an integer. `espesor` is in metres and has no lower bound here,
// whereas Material::espesor excludes 0. As the names are plain text, renaming a wall type or a
// material does not by itself change the layers that mention it.
void Compone::schema(ClassBuilder& b) {
  b.entry(bbdd::kCompone);
  // The wall type and the material are named by text: a layer row links to no record.
  b.registry()
      .setting(orm::setting::nombreTabla, "compone")
      .rowsKeyedByName()
      .rowConstructor([](const Kwargs& fila) -> Model* { return construirDesdeMapa<Compone>(fila); })
      .field(Compone::name_cerr, CharField{.verbose_name = "Nombre cerramiento", .required = true})
      .field(Compone::name_mat, CharField{.verbose_name = "Nombre material", .required = true})
      .field(Compone::orden, FloatField{.verbose_name = "Posición que ocupa", .required = true})
      .field(Compone::espesor, FloatField{.verbose_name = "Espesor de la capa [m]", .required = true});
}

// Code that calculates with `transmitanciaTermica` or `peso` has to convert the text first.
// `nombre` leaves `unico` at CharField's default, while the group and material names set it to
// false.
void CerramientoBD::schema(ClassBuilder& b) {
  b.entry(bbdd::kCerramientoBD);
  // Transmittance and weight stay text, as the library table holds them: no range applies.
  b.registry()
      .setting(orm::setting::nombreTabla, "cerramiento")
      .rowsKeyedByName()
      .rowConstructor([](const Kwargs& fila) -> Model* { return construirDesdeMapa<CerramientoBD>(fila); })
      .field(CerramientoBD::nombre, CharField{.verbose_name = "Nombre cerramiento", .required = true})
      .field(CerramientoBD::transmitanciaTermica, CharField{.verbose_name = "Transitancia térmica", .required = true})
      .field(CerramientoBD::peso, CharField{.verbose_name = "Peso por metro cuadrado", .required = true});
}

// GRUPO is text and not a link, so this schema does not require that a group of that name exists.
// The two physical values have no default and an exclusive minimum: 0.0 is out of range, 0.01 is
// within it.
void Vidrio::schema(ClassBuilder& b) {
  b.entry(bbdd::kVidrio);
  b.registry()
      .setting(orm::setting::nombreTabla, "vidrio")
      .field(Vidrio::NAME, CharField{.val = "Material", .verbose_name = "Nombre", .required = true, .unico = false})
      .field(Vidrio::GRUPO, CharField{.verbose_name = "GRUPO", .unico = false})
      .field(Vidrio::FACTORSOLAR,
             FloatField{.verbose_name = "Factor solar", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(Vidrio::UVIDRIO, FloatField{.verbose_name = "u vidrio", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(Vidrio::TYPE, CharField{.val = "C", .verbose_name = "Tipo", .unico = false});
}

// Laid out as Vidrio is, with the group again held as text and both physical values required and
// strictly above 0.
void Marco::schema(ClassBuilder& b) {
  b.entry(bbdd::kMarco);
  b.registry()
      .setting(orm::setting::nombreTabla, "marco")
      .field(Marco::NAME, CharField{.val = "Material", .verbose_name = "Nombre", .required = true, .unico = false})
      .field(Marco::GRUPO, CharField{.verbose_name = "GRUPO", .unico = false})
      .field(Marco::ABSORTIVIDAD,
             FloatField{.verbose_name = "Absortividad", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(Marco::UMARCO, FloatField{.verbose_name = "u marco", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(Marco::TYPE, CharField{.val = "C", .verbose_name = "Tipo", .unico = false});
}

// Has no group field and no relation to another record. Density, conductivity and thickness must
// each be given and be greater than 0, as none has a default to fall back on.
void ProductoFendrel::schema(ClassBuilder& b) {
  b.entry(bbdd::kProductoFendrel);
  b.registry()
      .setting(orm::setting::nombreTabla, "productosFendrel")
      .field(ProductoFendrel::NAME,
             CharField{.val = "Producto", .verbose_name = "Nombre", .required = true, .unico = false})
      .field(ProductoFendrel::DESCRIPCION, CharField{.verbose_name = "GRUPO", .unico = false})
      .field(ProductoFendrel::DENSIDAD,
             FloatField{.verbose_name = "Densidad", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(ProductoFendrel::CONDUCTIVIDAD,
             FloatField{.verbose_name = "Conductividad", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(ProductoFendrel::ESPESOR,
             FloatField{.verbose_name = "Espesor", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(ProductoFendrel::TYPE, CharField{.val = "C", .verbose_name = "Tipo", .unico = false});
}

// The one record here that links to another: `grupo` is a foreign key to GrupoMaterial, not a text
// as in Vidrio and Marco. Rows are keyed by name, but no row constructor is set, unlike
// GrupoMaterial, Compone and CerramientoBD. The physical values are all required with 0 excluded.
void Material::schema(ClassBuilder& b) {
  b.entry(bbdd::kMaterial);
  // `espesor` is the thickness, m, a layer takes when the material is added to a layered construction.
  b.registry()
      .setting(orm::setting::nombreTabla, "material")
      .rowsKeyedByName()
      .field(Material::nombre, CharField{.val = "Material", .verbose_name = "Nombre", .required = true, .unico = false})
      .link(Material::grupo, ForeignKey{.model = "GrupoMaterial", .related_name = GrupoMaterial::materiales})
      .field(Material::espesor,
             FloatField{.verbose_name = "Espesor por defecto para la creación del sistema constructivo(m)",
                        .minNoPuedeSerIgual = 0.0,
                        .required = true})
      .field(Material::conductividad,
             FloatField{.verbose_name = "Conductividad (W/mK)", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(Material::densidad,
             FloatField{.verbose_name = "Densidad kg/m3", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(Material::calorEspecifico,
             FloatField{.verbose_name = "Calor específico (J/kgK)", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(Material::factorDifusionVaporAgua,
             FloatField{.verbose_name = "Factor difusión vapor agua", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(Material::imagen, CharField{.verbose_name = "ruta Imagen", .required = true})
      .field(Material::tipo, CharField{.val = "C", .verbose_name = "Tipo", .required = true});
  // These upper-case names are attributes beside the registry's fields: the bounds, defaults and
  // required flags given to `espesor`, `densidad` and the others are not declared for them.
  b.attribute(Material::NAME);
  b.attribute(Material::GRUPO);
  b.attribute(Material::IMAGE);
  b.attribute(Material::THICKNESS);
  b.attribute(Material::CONDUCTIVITY);
  b.attribute(Material::DENSITY);
  b.attribute(Material::SPECIFIC_HEAT);
  b.attribute(Material::VAPOUR_DF);
  b.attribute(Material::TYPE);
  // The host material row a material read from the host's project came from.
  b.attribute(datosOriginalTarvo);
}

// A new library class needs a line here as well as a schema() with its table entry, without which
// tablaBBDD() throws. GrupoMaterial comes before Material, whose foreign key names it by text.
void declareBiblioteca(Module& m) {
  m.declare<GrupoMaterial>();
  m.declare<GrupoVidrio>();
  m.declare<GrupoMarco>();
  m.declare<Compone>();
  m.declare<CerramientoBD>();
  m.declare<Vidrio>();
  m.declare<Marco>();
  m.declare<ProductoFendrel>();
  m.declare<Material>();
}

}  // namespace model
