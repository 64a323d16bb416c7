// Exterior facades and walls against the ground; and the declaration of facades, roofs and floors.
#include "model/fachadas.hpp"

#include "core/encoding.hpp"
#include "model/cubiertas.hpp"
#include "model/declarations.hpp"
#include "model/funciones.hpp"
#include "model/suelos.hpp"

namespace model {

using namespace orm;

void FachadaExterior::schema(ClassBuilder& b) {
  b.field(CerramientoCampos::orientacion,
          ChoiceField{.verbose_name = "Orientación",
                      .choices = Value::makeList({"Norte", "Sur", "Este", "Oeste", "SO", "SE", "NO", "NE"}),
                      .required = true});
}

void FachadaExteriorDefecto::schema(ClassBuilder& b) { b.bases<CerramientoDefecto, FachadaExterior>(); }

void FachadaExteriorEstimada::schema(ClassBuilder& b) {
  b.bases<FachadaExterior, CerramientoEstimado>()
      .field(FachadaExteriorEstimadaCampos::tipoFachada,
             ChoiceField{.verbose_name = "Tipos de fachada estimada",
                         .choices = Value::makeList({"Doble hoja con cámara", "Una hoja", "Fachada ventilada"}),
                         .required = true})
      .field(FachadaExteriorEstimadaCampos::tipoCamaraAire,
             ChoiceField{.verbose_name = "Tipos de cámara de aire",
                         .choices = Value::makeList(
                             {"No ventilada", "Ligeramente ventilada", "Ventilada", "Rellena de Aislamiento"}),
                         .required = true})
      .field(FachadaExteriorEstimadaCampos::composicionMuro,
             ChoiceField{.verbose_name = "Composición del muro de la fachada estimada",
                         .choices = Value::makeList({"1/2 pie de fábrica de ladrillo", "1 pie de fábrica de ladrillo",
                                                     "Fábrica de bloques de hormigón", "Fábrica de bloques de picón",
                                                     "Muro de piedra", "Muro de adobe/tapial"}),
                         .required = true})
      .field(FachadaExteriorEstimadaCampos::posicionAislamiento,
             ChoiceField{.verbose_name = "Posición del aislamiento",
                         .choices = Value::makeList({"Por el exterior", "Por el interior"}),
                         .required = false});
}

void FachadaExteriorConocida::schema(ClassBuilder& b) { b.bases<CerramientoConocido, FachadaExterior>(); }

void FachadaTerrenoDefecto::schema(ClassBuilder& b) { b.bases<CerramientoDefecto>(); }

void FachadaTerrenoConocida::schema(ClassBuilder& b) { b.bases<CerramientoConocido>(); }

void FachadaTerrenoEstimada::schema(ClassBuilder& b) {
  b.bases<CerramientoEstimado>().field(
      FachadaTerrenoEstimadaCampos::profundidad,
      FloatField{.verbose_name = "Profundidad de la parte enterrada", .min = 0.0, .required = true});
}

namespace {

core::Value textoTarvo(const core::Value& v) { return convierteAUnicode(v); }
// A facade without orientation leaves the cell empty, as the shared row does.
core::Value cp1252(const core::Value& v) {
  if (v.isNull()) return Value("");
  return v.isText() ? Value::bytes(core::encodeCp1252(v.text())) : v;
}

const filas::Columna kColumnasFachadaExterior[] = {{5, &CerramientoCampos::orientacion, {&textoTarvo, &cp1252}}};

}  // namespace

std::span<const filas::Columna> columnasFachadaExterior() { return kColumnasFachadaExterior; }

const orm::ClassInfo& claseFachadaExteriorConocida() { return orm::info<FachadaExteriorConocida>(); }

const orm::ClassInfo& claseFachadaTerrenoConocida() { return orm::info<FachadaTerrenoConocida>(); }

void declareFachadas(Module& m) {
  m.declareMixin<FachadaExterior>();
  m.declare<FachadaExteriorDefecto>();
  m.declare<FachadaExteriorEstimada>();
  m.declare<FachadaExteriorConocida>();
  m.declare<FachadaTerrenoDefecto>();
  m.declare<FachadaTerrenoConocida>();
  m.declare<FachadaTerrenoEstimada>();
}

void declareFachadasCubiertasSuelos(Module& m) {
  declareFachadas(m);
  declareCubiertas(m);
  declareSuelos(m);
}

}  // namespace model
