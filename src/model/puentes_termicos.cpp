// Schema of the linear thermal bridge.
#include "model/puentes_termicos.hpp"

namespace model {

void PuenteTermico::schema(orm::ClassBuilder& b) {
  b.registry()
      .link("proyecto", orm::ForeignKey{.model = "Proyecto", .related_name = "puentesTermicos", .required = true})
      .link("cerramiento", orm::ForeignKey{.model = "Cerramiento", .related_name = "puentesTermicos", .required = true})
      .field("nombre", orm::CharField{.verbose_name = "Nombre", .required = true})
      .field("tipo", orm::ChoiceField{.choices = Value::makeList(
                                          {"Pilar integrado en fachada", "Pilar en Esquina", "Contorno de hueco",
                                           "Caja de Persiana", "Encuentro de fachada con forjado",
                                           "Encuentro de fachada con voladizo", "Encuentro de fachada con cubierta",
                                           "Encuentro de fachada con suelo en contacto con el aire",
                                           "Encuentro de fachada con solera", "Jamba", "Dintel", "Alfeizar",
                                           "Esquina hacia el exterior", "Esquina hacia el interior"}),
                                      .required = true})
      // W/(m·K): the heat lost per metre of bridge and kelvin of difference.
      .field("transmitanciaTermicaLineal",
             orm::FloatField{.verbose_name = "Transmitancia térmica lineal", .required = true})
      .field("longitud", orm::FloatField{.verbose_name = "Longitud", .min = 0.0, .required = true});
}

}  // namespace model
