// The owner of a project's energy savings and the owner's representative.
#include "caes/propietario.hpp"

#include "model/proyecto/proyecto.hpp"

namespace caes {

using core::Value;
using orm::CharField;

namespace {

CharField texto(const char* etiqueta, int longitud, bool obligatorio) {
  return CharField{.verbose_name = etiqueta, .max_length = longitud, .required = obligatorio};
}

}  // namespace

void PropietarioAhorro::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(proyecto, orm::OneToOneField{.model = "Proyecto", .related_name = model::Proyecto::propietarioAhorro})
      .field(nombreYApellidos, texto("Nombre y apellidos o razón social", 100, true))
      .field(nif, texto("NIF/NIE", 9, true))
      .field(direccion, texto("Dirección", 200, true))
      .field(localidad, texto("Localidad", 200, true))
      .field(codigoPostal, texto("Código Postal", 5, true))
      // The province is labelled as the user knows it, not "Dirección" a second time.
      .field(provincia, texto("Provincia", 200, true))
      .field(telefono, texto("Teléfono", 200, true))
      .field(email, texto("Correo electrónico", 200, true))
      .field(titularCuentaBancaria, texto("Titular de la cuenta", 100, true))
      .field(Iban, texto("IBAN", 200, true));
  b.related(representante);
  b.computed(direccionCompleta, &PropietarioAhorro::direccionUnida);
  b.operations({"get_dict_datos"});
}

std::string PropietarioAhorro::direccionUnida() const {
  return getOr(direccion, "") + ", " + getOr(codigoPostal, "") + ", " + getOr(localidad, "") + " (" +
         getOr(provincia, "") + ")";
}

Value PropietarioAhorro::get_dict_datos() const {
  return Value::makeDict({{"nombreYApellidos", value(nombreYApellidos)},
                          {"nif", value(nif)},
                          {"direccion", direccionUnida()},
                          {"telefono", value(telefono)},
                          {"email", value(email)}});
}

void RepresentanteAhorro::schema(orm::ClassBuilder& b) {
  b.registry()
      .field(nombreYApellidos, texto("Nombre y apellidos o razón social", 100, false))
      .field(nif, texto("NIF/NIE", 100, false))
      .field(direccion, texto("Dirección", 200, false))
      .field(email, texto("Correo electrónico", 250, false))
      .field(telefono, texto("Teléfono", 250, false))
      .link(propietarioAhorro,
            orm::OneToOneField{.model = "PropietarioAhorro", .related_name = PropietarioAhorro::representante});
  b.operations({"get_dict_datos"});
}

Value RepresentanteAhorro::get_dict_datos() const {
  return Value::makeDict({{"nombreYApellidos", value(nombreYApellidos)},
                          {"nif", value(nif)},
                          {"direccion", value(direccion)},
                          {"telefono", value(telefono)},
                          {"email", value(email)}});
}

}  // namespace caes
