// The linear thermal bridge: its schema, construction and text form.
#include "model/envolvente/puentes_termicos.hpp"

#include <string>

#include "model/envolvente/cerramiento.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

// The base record gets the class but an empty argument list, so the two accepted arguments are
// handled here and set by hand.
PuenteTermico::PuenteTermico(orm::Init init) : Record(orm::Init{init.cls, {}}) {
  ArgumentosConstruccion argumentos(std::move(init.kw));
  const Value elemento = argumentos.toma(cerramiento).value_or(Value());
  // With no row given the bridge keeps an empty list; importarDeTarvo called without a row then
  // counts 0 entries, under the 8 it needs, and throws UserDataError.
  const Value datos = argumentos.toma(datosOriginalTarvo).value_or(Value::makeList());
  // Must follow both takes, since it looks at what they leave over.
  argumentos.exigeVacio(*init.cls);
  set(cerramiento, elemento);
  set(datosOriginalTarvo, datos);
  // Without an element the project stays unset; importarDeTarvoPuentesTermicos sets it itself
  // before reading the row, because the element is looked up within that project.
  if (const Cerramiento* e = parent(cerramiento)) set(proyecto, e->value(Cerramiento::proyecto));
}

// A required member may still be unset after construction: the host import makes a bridge with no
// arguments and fills it later.
void PuenteTermico::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(proyecto, orm::ForeignKey{.model = "Proyecto", .related_name = Proyecto::puentesTermicos, .required = true})
      .link(cerramiento,
            orm::ForeignKey{.model = "Cerramiento", .related_name = Cerramiento::puentesTermicos, .required = true})
      .field(nombre, orm::CharField{.verbose_name = "Nombre", .required = true})
      .field(tipo, orm::ChoiceField{.choices = orm::choiceList<TipoPuenteTermico>(), .required = true})
      // W/(m·K): the heat lost per metre of bridge and kelvin of difference.
      .field(transmitanciaTermicaLineal,
             orm::FloatField{.verbose_name = "Transmitancia térmica lineal", .required = true})
      .field(longitud, orm::FloatField{.verbose_name = "Longitud", .min = 0.0, .required = true});
  b.attribute(datosOriginalTarvo);
}

std::string PuenteTermico::repr() const { return "PT: " + soloAscii(value(nombre)); }

}  // namespace model
