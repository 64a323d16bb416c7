// Floors over outside air and floors on the ground.
#include "model/suelos.hpp"

#include "model/cerramiento.hpp"

namespace model {

using namespace orm;

void SueloExteriorDefecto::schema(ClassBuilder& b) { b.bases<CerramientoDefecto>(); }

void SueloExteriorConocida::schema(ClassBuilder& b) { b.bases<CerramientoConocido>(); }

// Replaces the insulation types of `CerramientoEstimado` with a list that also admits an unknown
// insulation.
void SueloExteriorEstimada::schema(ClassBuilder& b) {
  b.bases<CerramientoEstimado>()
      .field(SueloExteriorEstimadaCampos::tipoForjado,
             ChoiceField{.verbose_name = "Tipos de forjado",
                         .choices = Value::makeList({"Unidireccional", "Reticular", "Losa", "De Madera"}),
                         .required = true})
      .field(SueloExteriorEstimadaCampos::piezasDeEntrevigado,
             ChoiceField{.verbose_name = "Piezas que conforman el entrevigado",
                         .choices = Value::makeList({"Cerámicas", "De Hormigón", "Recuperables"}),
                         .required = true})
      .field(CerramientoEstimadoCampos::tipoAislamiento,
             ChoiceField{.verbose_name = "Tipo de aislamiento",
                         .choices = Value::makeList({"EPS", "XPS", "MW", "PUR", "Otro", "Desconocido"}),
                         .required = false});
}

void SueloTerreno::schema(ClassBuilder& b) {
  b.field(SueloTerrenoCampos::profundidad, FloatField{.verbose_name = "Profundidad", .required = true});
}

void SueloTerrenoConocido::schema(ClassBuilder& b) {
  b.bases<CerramientoConocido>();
  b.attribute(SueloTerrenoCampos::perimetro);
}

void SueloTerrenoDefecto::schema(ClassBuilder& b) { b.bases<SueloTerreno, CerramientoDefecto>(); }

void SueloTerrenoEstimado::schema(ClassBuilder& b) {
  b.bases<SueloTerreno, Cerramiento>()
      .field(SueloTerrenoEstimadoCampos::tieneAislamiento,
             BooleanField{.val = false, .verbose_name = "Indique si tiene aislamiento la solera.", .required = true})
      .field(SueloTerrenoCampos::perimetro,
             FloatField{.verbose_name = "Perímetro de la solera en contacto con el exterior", .required = true})
      .field(SueloTerrenoEstimadoCampos::tipoInstalacionAislamiento,
             ChoiceField{.verbose_name = "Tipo de instalación del aislamiento: continuo o perimetral",
                         .choices = Value::makeList({"Continuo", "Perimetral"}),
                         .required = false})
      .field(SueloTerrenoEstimadoCampos::modoDefinirResistencia,
             ChoiceField{.verbose_name = "La resistencia del aislamiento es conocida o no conocida.",
                         .choices = Value::makeList({"Conocida", "No conocida"}),
                         .required = false})
      .field(SueloTerrenoEstimadoCampos::espesorAislamiento,
             FloatField{
                 .verbose_name = "Espesor del valor de aislamiento [m].", .min = 0.0, .max = 1.0, .required = false})
      .field(SueloTerrenoEstimadoCampos::resistenciaAislamiento,
             FloatField{.verbose_name = "Resistencia del aislamiento [m²K/W].", .min = 0.0, .required = false})
      .field(SueloTerrenoEstimadoCampos::definidoPorEspesorAislamiento,
             BooleanField{.val = false, .verbose_name = "La resistencia está definida por espesor.", .required = false})
      .field(SueloTerrenoEstimadoCampos::resistenciaForjado,
             FloatField{.verbose_name = "Resistencia del forjado [m²K/W].", .min = 0.0, .required = false});
}

void declareSuelos(Module& m) {
  m.declare<SueloExteriorDefecto>();
  m.declare<SueloExteriorConocida>();
  m.declare<SueloExteriorEstimada>();
  m.declareMixin<SueloTerreno>();
  m.declare<SueloTerrenoConocido>();
  m.declare<SueloTerrenoDefecto>();
  m.declare<SueloTerrenoEstimado>();
}

}  // namespace model
