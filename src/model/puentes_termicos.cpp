// Schema of the linear thermal bridge.
#include "model/puentes_termicos.hpp"

#include "model/cerramiento.hpp"
#include "model/proyecto.hpp"

namespace model {

void PuenteTermico::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(PuenteTermicoCampos::proyecto,
            orm::ForeignKey{.model = "Proyecto", .related_name = ProyectoCampos::puentesTermicos, .required = true})
      .link(
          PuenteTermicoCampos::cerramiento,
          orm::ForeignKey{.model = "Cerramiento", .related_name = CerramientoCampos::puentesTermicos, .required = true})
      .field(PuenteTermicoCampos::nombre, orm::CharField{.verbose_name = "Nombre", .required = true})
      .field(PuenteTermicoCampos::tipo,
             orm::ChoiceField{
                 .choices = Value::makeList({"Pilar integrado en fachada", "Pilar en Esquina", "Contorno de hueco",
                                             "Caja de Persiana", "Encuentro de fachada con forjado",
                                             "Encuentro de fachada con voladizo", "Encuentro de fachada con cubierta",
                                             "Encuentro de fachada con suelo en contacto con el aire",
                                             "Encuentro de fachada con solera", "Jamba", "Dintel", "Alfeizar",
                                             "Esquina hacia el exterior", "Esquina hacia el interior"}),
                 .required = true})
      // W/(m·K): the heat lost per metre of bridge and kelvin of difference.
      .field(PuenteTermicoCampos::transmitanciaTermicaLineal,
             orm::FloatField{.verbose_name = "Transmitancia térmica lineal", .required = true})
      .field(PuenteTermicoCampos::longitud, orm::FloatField{.verbose_name = "Longitud", .min = 0.0, .required = true});
  b.attribute(DatosTarvoCampos::datosOriginalTarvo);
}

}  // namespace model
