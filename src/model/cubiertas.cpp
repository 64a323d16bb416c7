// Roofs to outside air and roofs against the ground.
#include "model/cubiertas.hpp"

#include "model/cerramiento.hpp"

namespace model {

using namespace orm;

void CubiertaExteriorDefecto::schema(ClassBuilder& b) {
  b.bases<CerramientoDefecto>().field(CubiertaExteriorDefectoCampos::tipoCubierta,
                                      ChoiceField{.verbose_name = "Tipo de cubierta",
                                                  .choices = Value::makeList({"Cubierta plana", "Cubierta inclinada"}),
                                                  .required = true});
}

// Replaces the insulation types of `CerramientoEstimado` with a list that also admits an unknown
// insulation.
void CubiertaExteriorEstimada::schema(ClassBuilder& b) {
  b.bases<CerramientoEstimado>()
      .field(CubiertaExteriorEstimadaCampos::tipoCamaraAire,
             ChoiceField{.verbose_name = "Tipos de cámara de aire",
                         .choices = Value::makeList({"Ligeramente ventilada", "Ventilada"}),
                         .required = true})
      .field(CerramientoEstimadoCampos::tipoAislamiento,
             ChoiceField{.verbose_name = "Tipo de aislamiento",
                         .choices = Value::makeList({"EPS", "XPS", "MW", "PUR", "Otro", "Desconocido"}),
                         .required = false})
      .field(
          CubiertaExteriorEstimadaCampos::tipoCubierta,
          ChoiceField{.verbose_name = "Tipo de cubierta",
                      .choices = Value::makeList({"Cubierta plana", "Cubierta plana ventilada", "Cubierta ajardinada",
                                                  "Cubierta inclinada", "Cubierta inclinada ventilada"}),
                      .required = true})
      .field(CubiertaExteriorEstimadaCampos::tipoForjado,
             ChoiceField{.verbose_name = "Tipo de forjado",
                         .choices = Value::makeList(
                             {"Unidireccional", "Reticular", "Casetones recuperables", "Losa", "Tablero soporte"}),
                         .required = true});
}

void CubiertaExteriorConocida::schema(ClassBuilder& b) { b.bases<CerramientoConocido>(); }

void CubiertaTerreno::schema(ClassBuilder&) {}

void CubiertaTerrenoDefecto::schema(ClassBuilder& b) { b.bases<CubiertaTerreno, CerramientoDefecto>(); }

void CubiertaTerrenoConocida::schema(ClassBuilder& b) {
  b.bases<CubiertaTerreno, CerramientoConocido>().field(
      CubiertaTerrenoConocidaCampos::espesorCapaProteccionTierra,
      FloatField{.verbose_name = "Espesor de la capa de protección de tierra [m]", .required = false});
}

void CubiertaTerrenoEstimada::schema(ClassBuilder& b) {
  b.bases<CubiertaTerreno, CerramientoEstimado>().field(
      CubiertaTerrenoEstimadaCampos::espesorCapaProteccionTierra,
      FloatField{.verbose_name = "Espesor de la capa de protección de tierra [m]", .required = true});
}

void declareCubiertas(Module& m) {
  m.declare<CubiertaExteriorDefecto>();
  m.declare<CubiertaExteriorEstimada>();
  m.declare<CubiertaExteriorConocida>();
  m.declareMixin<CubiertaTerreno>();
  m.declare<CubiertaTerrenoDefecto>();
  m.declare<CubiertaTerrenoConocida>();
  m.declare<CubiertaTerrenoEstimada>();
}

}  // namespace model
