// Declarations of the construction-library records and the host tables they mirror.
#include "model/biblioteca.hpp"

#include "model/declarations.hpp"

namespace model {

using namespace orm;

// Every class here names the table of the host's library file "bbdd.dat" that holds its rows; the
// file's path is put into `rutaBaseDatos` at run time by whoever opens the library.

void GrupoMaterial::schema(ClassBuilder& b) {
  b.registry()
      .setting(orm::setting::nombreTabla, "grupo")
      .rowsKeyedByName()
      .rowConstructor([](const Kwargs& fila) -> Model* { return construirDesdeMapa<GrupoMaterial>(fila); })
      .field(GrupoMaterialCampos::imagen,
             CharField{.val = "defecto.bmp", .verbose_name = "Imagen del grupo", .required = true})
      .field(GrupoMaterialCampos::nombre,
             CharField{.val = "Grupo", .verbose_name = "Grupo material", .required = true, .unico = false})
      .field(GrupoMaterialCampos::tipo, CharField{.val = "C", .verbose_name = "Tipo", .unico = false});
  b.related(GrupoMaterialCampos::materiales);
  b.attribute(GrupoMaterialCampos::NAME);
}

void GrupoVidrio::schema(ClassBuilder& b) {
  b.registry()
      .setting(orm::setting::nombreTabla, "grupoVidrio")
      .field(GrupoVidrioCampos::NAME,
             CharField{.val = "Grupo", .verbose_name = "Grupo vidrio", .required = true, .unico = false})
      .field(GrupoVidrioCampos::TYPE, CharField{.val = "C", .verbose_name = "Tipo", .unico = false});
}

void GrupoMarco::schema(ClassBuilder& b) {
  b.registry()
      .setting(orm::setting::nombreTabla, "grupoMarco")
      .field(GrupoMarcoCampos::NAME,
             CharField{.val = "Grupo", .verbose_name = "Grupo marco", .required = true, .unico = false})
      .field(GrupoMarcoCampos::TYPE, CharField{.val = "C", .verbose_name = "Tipo", .unico = false});
}

void Compone::schema(ClassBuilder& b) {
  // The wall type and the material are named by text: a layer row links to no record.
  b.registry()
      .setting(orm::setting::nombreTabla, "compone")
      .rowsKeyedByName()
      .rowConstructor([](const Kwargs& fila) -> Model* { return construirDesdeMapa<Compone>(fila); })
      .field(ComponeCampos::name_cerr, CharField{.verbose_name = "Nombre cerramiento", .required = true})
      .field(ComponeCampos::name_mat, CharField{.verbose_name = "Nombre material", .required = true})
      .field(ComponeCampos::orden, FloatField{.verbose_name = "Posición que ocupa", .required = true})
      .field(ComponeCampos::espesor, FloatField{.verbose_name = "Espesor de la capa [m]", .required = true});
}

void CerramientoBD::schema(ClassBuilder& b) {
  // Transmittance and weight stay text, as the library table holds them: no range applies.
  b.registry()
      .setting(orm::setting::nombreTabla, "cerramiento")
      .rowsKeyedByName()
      .rowConstructor([](const Kwargs& fila) -> Model* { return construirDesdeMapa<CerramientoBD>(fila); })
      .field(CerramientoBDCampos::nombre, CharField{.verbose_name = "Nombre cerramiento", .required = true})
      .field(CerramientoBDCampos::transmitanciaTermica,
             CharField{.verbose_name = "Transitancia térmica", .required = true})
      .field(CerramientoBDCampos::peso, CharField{.verbose_name = "Peso por metro cuadrado", .required = true});
}

void Vidrio::schema(ClassBuilder& b) {
  b.registry()
      .setting(orm::setting::nombreTabla, "vidrio")
      .field(VidrioCampos::NAME,
             CharField{.val = "Material", .verbose_name = "Nombre", .required = true, .unico = false})
      .field(VidrioCampos::GRUPO, CharField{.verbose_name = "GRUPO", .unico = false})
      .field(VidrioCampos::FACTORSOLAR,
             FloatField{.verbose_name = "Factor solar", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(VidrioCampos::UVIDRIO, FloatField{.verbose_name = "u vidrio", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(VidrioCampos::TYPE, CharField{.val = "C", .verbose_name = "Tipo", .unico = false});
}

void Marco::schema(ClassBuilder& b) {
  b.registry()
      .setting(orm::setting::nombreTabla, "marco")
      .field(MarcoCampos::NAME,
             CharField{.val = "Material", .verbose_name = "Nombre", .required = true, .unico = false})
      .field(MarcoCampos::GRUPO, CharField{.verbose_name = "GRUPO", .unico = false})
      .field(MarcoCampos::ABSORTIVIDAD,
             FloatField{.verbose_name = "Absortividad", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(MarcoCampos::UMARCO, FloatField{.verbose_name = "u marco", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(MarcoCampos::TYPE, CharField{.val = "C", .verbose_name = "Tipo", .unico = false});
}

void ProductoFendrel::schema(ClassBuilder& b) {
  b.registry()
      .setting(orm::setting::nombreTabla, "productosFendrel")
      .field(ProductoFendrelCampos::NAME,
             CharField{.val = "Producto", .verbose_name = "Nombre", .required = true, .unico = false})
      .field(ProductoFendrelCampos::DESCRIPCION, CharField{.verbose_name = "GRUPO", .unico = false})
      .field(ProductoFendrelCampos::DENSIDAD,
             FloatField{.verbose_name = "Densidad", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(ProductoFendrelCampos::CONDUCTIVIDAD,
             FloatField{.verbose_name = "Conductividad", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(ProductoFendrelCampos::ESPESOR,
             FloatField{.verbose_name = "Espesor", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(ProductoFendrelCampos::TYPE, CharField{.val = "C", .verbose_name = "Tipo", .unico = false});
}

void Material::schema(ClassBuilder& b) {
  // `espesor` is the thickness, m, a layer takes when the material is added to a layered construction.
  b.registry()
      .setting(orm::setting::nombreTabla, "material")
      .rowsKeyedByName()
      .field(MaterialCampos::nombre,
             CharField{.val = "Material", .verbose_name = "Nombre", .required = true, .unico = false})
      .link(MaterialCampos::grupo,
            ForeignKey{.model = "GrupoMaterial", .related_name = GrupoMaterialCampos::materiales})
      .field(MaterialCampos::espesor,
             FloatField{.verbose_name = "Espesor por defecto para la creación del sistema constructivo(m)",
                        .minNoPuedeSerIgual = 0.0,
                        .required = true})
      .field(MaterialCampos::conductividad,
             FloatField{.verbose_name = "Conductividad (W/mK)", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(MaterialCampos::densidad,
             FloatField{.verbose_name = "Densidad kg/m3", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(MaterialCampos::calorEspecifico,
             FloatField{.verbose_name = "Calor específico (J/kgK)", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(MaterialCampos::factorDifusionVaporAgua,
             FloatField{.verbose_name = "Factor difusión vapor agua", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(MaterialCampos::imagen, CharField{.verbose_name = "ruta Imagen", .required = true})
      .field(MaterialCampos::tipo, CharField{.val = "C", .verbose_name = "Tipo", .required = true});
  b.attribute(MaterialCampos::NAME);
  b.attribute(MaterialCampos::GRUPO);
  b.attribute(MaterialCampos::IMAGE);
  b.attribute(MaterialCampos::THICKNESS);
  b.attribute(MaterialCampos::CONDUCTIVITY);
  b.attribute(MaterialCampos::DENSITY);
  b.attribute(MaterialCampos::SPECIFIC_HEAT);
  b.attribute(MaterialCampos::VAPOUR_DF);
  b.attribute(MaterialCampos::TYPE);
  // The host material row a material read from the host's project came from.
  b.attribute(DatosTarvoCampos::datosOriginalTarvo);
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
