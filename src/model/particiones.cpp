// Schemas of the party wall and the interior partitions, and the declaration of this family.
#include "model/particiones.hpp"

#include "model/datos_administrativos.hpp"
#include "model/declarations.hpp"
#include "model/puentes_termicos.hpp"
#include "model/sistema_constructivo.hpp"

namespace model {

namespace {

Value gradosVentilacion() { return Value::makeList({"Ligeramente Ventilado", "Ventilado"}); }
Value modosDefinicionUparticion() { return Value::makeList({"Conocida", "Por defecto"}); }
Value espaciosSuperiores() { return Value::makeList({"Otro", "Espacio bajo cubierta inclinada"}); }
Value espaciosInferiores() {
  return Value::makeList({"Cámara Sanitaria", "Garaje/espacio enterrado", "Local en superficie"});
}

orm::ForeignKey enlaceSistemaConstructivoParticion() {
  // The lower estimated partition keeps the related name of the vertical one, so one related list
  // of the constructive system gathers every estimated partition that uses it.
  return orm::ForeignKey{.model = "SistemaConstructivo",
                         .related_name = SistemaConstructivoCampos::particionInteriorVertical,
                         .required = false};
}

}  // namespace

void Medianera::schema(orm::ClassBuilder& b) {
  b.bases<Cerramiento>().field(MedianeraCampos::masaDelMuro,
                               orm::FloatField{.verbose_name = "Masa del muro", .required = true});
}

void ParticionInteriorConocida::schema(orm::ClassBuilder& b) {
  b.bases<Cerramiento>()
      .field(
          ParticionInteriorConocidaCampos::uConocida,
          orm::FloatField{
              .verbose_name = "Transmitancia térmica de la fachada [W/m²K]", .min = 0.0, .max = 6.0, .required = false})
      .field(ParticionInteriorConocidaCampos::masaM2Conocida,
             orm::FloatField{
                 .verbose_name = "Masa por m2 de fachada [kg/m²]", .min = 0.0, .max = 10000.0, .required = false});
}

void ParticionInteriorEstimada::schema(orm::ClassBuilder& b) {
  b.bases<Cerramiento>()
      .field(ParticionInteriorEstimadaCampos::gradoVentilacion,
             orm::ChoiceField{.verbose_name = "Grado ventilación espacio no habitable",
                              .choices = gradosVentilacion(),
                              .required = false})
      .field(ParticionInteriorEstimadaCampos::tieneAislamiento,
             orm::BooleanField{.val = false, .verbose_name = "¿Tiene aislamiento térmico?", .required = true})
      .field(ParticionInteriorEstimadaCampos::tieneAislamientoElCerramiento,
             orm::BooleanField{
                 .val = false, .verbose_name = "¿Tiene aislamiento térmico el cerramiento?", .required = true})
      .field(
          ParticionInteriorEstimadaCampos::tieneAislamientoLaParticion,
          orm::BooleanField{.val = false, .verbose_name = "¿Tiene aislamiento térmico la partición?", .required = true})
      .field(ParticionInteriorEstimadaCampos::superficieCerramiento,
             orm::FloatField{.verbose_name = "Superficie de cerramiento (m2)", .required = false})
      .field(
          ParticionInteriorEstimadaCampos::UparticionConocidaDefinidaPorTransmitanciaTermica,
          orm::BooleanField{.val = false, .verbose_name = "UparticionDefinidaPorTransmitaciaTermica", .required = true})
      .field(
          ParticionInteriorEstimadaCampos::modoDefinicionUparticion,
          orm::ChoiceField{
              .verbose_name = "Modo definición Uparticion", .choices = modosDefinicionUparticion(), .required = false})
      .field(ParticionInteriorEstimadaCampos::UParticionConocida,
             orm::FloatField{.verbose_name = "uParticionConocida", .required = false})
      .link(ParticionInteriorEstimadaCampos::sistemaConstructivoParticion, enlaceSistemaConstructivoParticion());
}

void ParticionInteriorHorizontal::schema(orm::ClassBuilder&) {}

void ParticionInteriorVerticalConocida::schema(orm::ClassBuilder& b) { b.bases<ParticionInteriorConocida>(); }

void ParticionInteriorVerticalDefecto::schema(orm::ClassBuilder& b) { b.bases<CerramientoDefecto>(); }

void ParticionInteriorVerticalEstimada::schema(orm::ClassBuilder& b) { b.bases<ParticionInteriorEstimada>(); }

void ParticionHorizontalSuperiorConocida::schema(orm::ClassBuilder& b) {
  b.bases<ParticionInteriorHorizontal, ParticionInteriorConocida>().field(
      ParticionHorizontalSuperiorConocidaCampos::tipoEspacioNoHabitable,
      orm::ChoiceField{.val = "Otro",
                       .verbose_name = "Tipo de espacio no habitable",
                       .choices = espaciosSuperiores(),
                       .required = true});
}

void ParticionHorizontalSuperiorDefecto::schema(orm::ClassBuilder& b) {
  b.bases<ParticionInteriorHorizontal, CerramientoDefecto>().field(
      ParticionHorizontalSuperiorDefectoCampos::tipoEspacioNoHabitable,
      orm::ChoiceField{.val = "Otro",
                       .verbose_name = "Tipo de espacio no habitable",
                       .choices = espaciosSuperiores(),
                       .required = true});
}

void ParticionHorizontalSuperiorEstimada::schema(orm::ClassBuilder& b) {
  // The estimated ceiling is always below a pitched roof; starting on its only choice keeps a new
  // record valid.
  b.bases<ParticionInteriorHorizontal, ParticionInteriorEstimada>().field(
      ParticionHorizontalSuperiorEstimadaCampos::tipoEspacioNoHabitable,
      orm::ChoiceField{.val = "Espacio bajo cubierta inclinada",
                       .verbose_name = "Tipo de espacio no habitable",
                       .choices = Value::makeList({"Espacio bajo cubierta inclinada"}),
                       .required = true});
}

void ParticionHorizontalInferiorConocida::schema(orm::ClassBuilder& b) {
  b.bases<ParticionInteriorHorizontal, ParticionInteriorConocida>().field(
      ParticionHorizontalInferiorConocidaCampos::tipoEspacioNoHabitable,
      orm::ChoiceField{.val = "Garaje/espacio enterrado",
                       .verbose_name = "Tipo de espacio no habitable",
                       .choices = espaciosInferiores(),
                       .required = true});
}

void ParticionHorizontalInferiorDefecto::schema(orm::ClassBuilder& b) {
  b.bases<ParticionInteriorHorizontal, CerramientoDefecto>().field(
      ParticionHorizontalInferiorDefectoCampos::tipoEspacioNoHabitable,
      orm::ChoiceField{.val = "Garaje/espacio enterrado",
                       .verbose_name = "Tipo de espacio no habitable",
                       .choices = espaciosInferiores(),
                       .required = true});
}

void ParticionHorizontalInferiorEstimada::schema(orm::ClassBuilder& b) {
  // The estimate covers crawl spaces and garages or buried spaces only: no premises at ground level.
  b.bases<ParticionInteriorHorizontal, Cerramiento>()
      .field(ParticionHorizontalInferiorEstimadaCampos::tipoEspacioNoHabitable,
             orm::ChoiceField{.val = "Garaje/espacio enterrado",
                              .verbose_name = "Tipo de espacio no habitable",
                              .choices = Value::makeList({"Cámara Sanitaria", "Garaje/espacio enterrado"}),
                              .required = true})
      .field(ParticionHorizontalInferiorEstimadaCampos::perimetro,
             orm::FloatField{.verbose_name = "Perimetro (m)", .required = false})
      .field(ParticionHorizontalInferiorEstimadaCampos::gradoVentilacion,
             orm::ChoiceField{.val = "Ligeramente Ventilado",
                              .verbose_name = "Grado ventilación espacio no habitable",
                              .choices = gradosVentilacion(),
                              .required = false})
      .field(ParticionHorizontalInferiorEstimadaCampos::superficieCerramiento,
             orm::FloatField{.verbose_name = "Superficie de cerramiento (m2)", .required = false})
      .field(ParticionHorizontalInferiorEstimadaCampos::volumenEspacioNoHabitable,
             orm::FloatField{.verbose_name = "Volumen del espacio no habitable (m3)", .required = false})
      .field(
          ParticionHorizontalInferiorEstimadaCampos::modoDefinicionUparticion,
          orm::ChoiceField{
              .verbose_name = "Modo definición Uparticion", .choices = modosDefinicionUparticion(), .required = false})
      .field(
          ParticionHorizontalInferiorEstimadaCampos::UparticionConocidaDefinidaPorTransmitanciaTermica,
          orm::BooleanField{.val = false, .verbose_name = "UparticionDefinidaPorTransmitaciaTermica", .required = true})
      .field(ParticionHorizontalInferiorEstimadaCampos::UParticionConocida,
             orm::FloatField{.verbose_name = "uParticionConocida", .required = false})
      .link(ParticionHorizontalInferiorEstimadaCampos::sistemaConstructivoParticion,
            enlaceSistemaConstructivoParticion());
}

void declareParticiones(orm::Module& m) {
  m.declare<Medianera>();
  m.declare<ParticionInteriorConocida>();
  m.declare<ParticionInteriorEstimada>();
  m.declareMixin<ParticionInteriorHorizontal>();
  m.declare<ParticionInteriorVerticalConocida>();
  m.declare<ParticionInteriorVerticalDefecto>();
  m.declare<ParticionInteriorVerticalEstimada>();
  m.declare<ParticionHorizontalSuperiorConocida>();
  m.declare<ParticionHorizontalSuperiorDefecto>();
  m.declare<ParticionHorizontalSuperiorEstimada>();
  m.declare<ParticionHorizontalInferiorConocida>();
  m.declare<ParticionHorizontalInferiorDefecto>();
  m.declare<ParticionHorizontalInferiorEstimada>();
  m.declare<PuenteTermico>();
  m.declare<DatosAdministrativos>();
}

}  // namespace model
