// Floors over outside air and floors on the ground.
#include "model/suelos.hpp"

namespace model {

using namespace orm;

void SueloExteriorDefecto::schema(ClassBuilder& b) { b.bases<CerramientoDefecto>(); }

void SueloExteriorConocida::schema(ClassBuilder& b) { b.bases<CerramientoConocido>(); }

// Replaces the insulation types of `CerramientoEstimado` with a list that also admits an unknown
// insulation.
void SueloExteriorEstimada::schema(ClassBuilder& b) {
  b.bases<CerramientoEstimado>()
      .field("tipoForjado",
             ChoiceField{.verbose_name = "Tipos de forjado",
                         .choices = Value::makeList({"Unidireccional", "Reticular", "Losa", "De Madera"}),
                         .required = true})
      .field("piezasDeEntrevigado",
             ChoiceField{.verbose_name = "Piezas que conforman el entrevigado",
                         .choices = Value::makeList({"Cerámicas", "De Hormigón", "Recuperables"}),
                         .required = true})
      .field("tipoAislamiento",
             ChoiceField{.verbose_name = "Tipo de aislamiento",
                         .choices = Value::makeList({"EPS", "XPS", "MW", "PUR", "Otro", "Desconocido"}),
                         .required = false});
}

void SueloTerreno::schema(ClassBuilder& b) {
  b.field("profundidad", FloatField{.verbose_name = "Profundidad", .required = true});
}

void SueloTerrenoConocido::schema(ClassBuilder& b) { b.bases<CerramientoConocido>(); }

void SueloTerrenoDefecto::schema(ClassBuilder& b) { b.bases<SueloTerreno, CerramientoDefecto>(); }

void SueloTerrenoEstimado::schema(ClassBuilder& b) {
  b.bases<SueloTerreno, Cerramiento>()
      .field("tieneAislamiento",
             BooleanField{.val = false, .verbose_name = "Indique si tiene aislamiento la solera.", .required = true})
      .field("perimetro",
             FloatField{.verbose_name = "Perímetro de la solera en contacto con el exterior", .required = true})
      .field("tipoInstalacionAislamiento",
             ChoiceField{.verbose_name = "Tipo de instalación del aislamiento: continuo o perimetral",
                         .choices = Value::makeList({"Continuo", "Perimetral"}),
                         .required = false})
      .field("modoDefinirResistencia",
             ChoiceField{.verbose_name = "La resistencia del aislamiento es conocida o no conocida.",
                         .choices = Value::makeList({"Conocida", "No conocida"}),
                         .required = false})
      .field("espesorAislamiento",
             FloatField{
                 .verbose_name = "Espesor del valor de aislamiento [m].", .min = 0.0, .max = 1.0, .required = false})
      .field("resistenciaAislamiento",
             FloatField{.verbose_name = "Resistencia del aislamiento [m²K/W].", .min = 0.0, .required = false})
      .field("definidoPorEspesorAislamiento",
             BooleanField{.val = false, .verbose_name = "La resistencia está definida por espesor.", .required = false})
      .field("resistenciaForjado",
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
