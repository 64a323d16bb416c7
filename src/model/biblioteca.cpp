// Declarations of the construction-library records and the host tables they mirror.
#include "model/biblioteca.hpp"

#include "model/declarations.hpp"

namespace model {

using namespace orm;

// Every class here names the table of the host's library file "bbdd.dat" that holds its rows; the
// file's path is put into `rutaBaseDatos` at run time by whoever opens the library.

void GrupoMaterial::schema(ClassBuilder& b) {
  b.registry()
      .setting("nombreTabla", "grupo")
      .rowConstructor([](const Kwargs& fila) { return construirDesdeMapa(info<GrupoMaterial>(), fila); })
      .field("imagen", CharField{.val = "defecto.bmp", .verbose_name = "Imagen del grupo", .required = true})
      .field("nombre", CharField{.val = "Grupo", .verbose_name = "Grupo material", .required = true, .unico = false})
      .field("tipo", CharField{.val = "C", .verbose_name = "Tipo", .unico = false});
}

void GrupoVidrio::schema(ClassBuilder& b) {
  b.registry()
      .setting("nombreTabla", "grupoVidrio")
      .field("NAME", CharField{.val = "Grupo", .verbose_name = "Grupo vidrio", .required = true, .unico = false})
      .field("TYPE", CharField{.val = "C", .verbose_name = "Tipo", .unico = false});
}

void GrupoMarco::schema(ClassBuilder& b) {
  b.registry()
      .setting("nombreTabla", "grupoMarco")
      .field("NAME", CharField{.val = "Grupo", .verbose_name = "Grupo marco", .required = true, .unico = false})
      .field("TYPE", CharField{.val = "C", .verbose_name = "Tipo", .unico = false});
}

void Compone::schema(ClassBuilder& b) {
  // The wall type and the material are named by text: a layer row links to no record.
  b.registry()
      .setting("nombreTabla", "compone")
      .rowConstructor([](const Kwargs& fila) { return construirDesdeMapa(info<Compone>(), fila); })
      .field("name_cerr", CharField{.verbose_name = "Nombre cerramiento", .required = true})
      .field("name_mat", CharField{.verbose_name = "Nombre material", .required = true})
      .field("orden", FloatField{.verbose_name = "Posición que ocupa", .required = true})
      .field("espesor", FloatField{.verbose_name = "Espesor de la capa [m]", .required = true});
}

void CerramientoBD::schema(ClassBuilder& b) {
  // Transmittance and weight stay text, as the library table holds them: no range applies.
  b.registry()
      .setting("nombreTabla", "cerramiento")
      .rowConstructor([](const Kwargs& fila) { return construirDesdeMapa(info<CerramientoBD>(), fila); })
      .field("nombre", CharField{.verbose_name = "Nombre cerramiento", .required = true})
      .field("transmitanciaTermica", CharField{.verbose_name = "Transitancia térmica", .required = true})
      .field("peso", CharField{.verbose_name = "Peso por metro cuadrado", .required = true});
}

void Vidrio::schema(ClassBuilder& b) {
  b.registry()
      .setting("nombreTabla", "vidrio")
      .field("NAME", CharField{.val = "Material", .verbose_name = "Nombre", .required = true, .unico = false})
      .field("GRUPO", CharField{.verbose_name = "GRUPO", .unico = false})
      .field("FACTORSOLAR", FloatField{.verbose_name = "Factor solar", .minNoPuedeSerIgual = 0.0, .required = true})
      .field("UVIDRIO", FloatField{.verbose_name = "u vidrio", .minNoPuedeSerIgual = 0.0, .required = true})
      .field("TYPE", CharField{.val = "C", .verbose_name = "Tipo", .unico = false});
}

void Marco::schema(ClassBuilder& b) {
  b.registry()
      .setting("nombreTabla", "marco")
      .field("NAME", CharField{.val = "Material", .verbose_name = "Nombre", .required = true, .unico = false})
      .field("GRUPO", CharField{.verbose_name = "GRUPO", .unico = false})
      .field("ABSORTIVIDAD", FloatField{.verbose_name = "Absortividad", .minNoPuedeSerIgual = 0.0, .required = true})
      .field("UMARCO", FloatField{.verbose_name = "u marco", .minNoPuedeSerIgual = 0.0, .required = true})
      .field("TYPE", CharField{.val = "C", .verbose_name = "Tipo", .unico = false});
}

void ProductoFendrel::schema(ClassBuilder& b) {
  b.registry()
      .setting("nombreTabla", "productosFendrel")
      .field("NAME", CharField{.val = "Producto", .verbose_name = "Nombre", .required = true, .unico = false})
      .field("DESCRIPCION", CharField{.verbose_name = "GRUPO", .unico = false})
      .field("DENSIDAD", FloatField{.verbose_name = "Densidad", .minNoPuedeSerIgual = 0.0, .required = true})
      .field("CONDUCTIVIDAD", FloatField{.verbose_name = "Conductividad", .minNoPuedeSerIgual = 0.0, .required = true})
      .field("ESPESOR", FloatField{.verbose_name = "Espesor", .minNoPuedeSerIgual = 0.0, .required = true})
      .field("TYPE", CharField{.val = "C", .verbose_name = "Tipo", .unico = false});
}

void Material::schema(ClassBuilder& b) {
  // `espesor` is the thickness, m, a layer takes when the material is added to a layered construction.
  b.registry()
      .setting("nombreTabla", "material")
      .field("nombre", CharField{.val = "Material", .verbose_name = "Nombre", .required = true, .unico = false})
      .link("grupo", ForeignKey{.model = "GrupoMaterial", .related_name = "materiales"})
      .field("espesor", FloatField{.verbose_name = "Espesor por defecto para la creación del sistema constructivo(m)",
                                   .minNoPuedeSerIgual = 0.0,
                                   .required = true})
      .field("conductividad",
             FloatField{.verbose_name = "Conductividad (W/mK)", .minNoPuedeSerIgual = 0.0, .required = true})
      .field("densidad", FloatField{.verbose_name = "Densidad kg/m3", .minNoPuedeSerIgual = 0.0, .required = true})
      .field("calorEspecifico",
             FloatField{.verbose_name = "Calor específico (J/kgK)", .minNoPuedeSerIgual = 0.0, .required = true})
      .field("factorDifusionVaporAgua",
             FloatField{.verbose_name = "Factor difusión vapor agua", .minNoPuedeSerIgual = 0.0, .required = true})
      .field("imagen", CharField{.verbose_name = "ruta Imagen", .required = true})
      .field("tipo", CharField{.val = "C", .verbose_name = "Tipo", .required = true});
}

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
