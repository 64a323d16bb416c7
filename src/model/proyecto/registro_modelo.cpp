// The members every family of the building model may have, read on a record of any family.
#include "model/proyecto/registro_modelo.hpp"

#include "model/proyecto/proyecto.hpp"

namespace model {

std::optional<std::string> RegistroModelo::nombrePropio() const { return get(nombre); }

Proyecto* RegistroModelo::proyectoPropio() const { return parent(proyecto); }

core::Value RegistroModelo::datosTarvoPropios() const { return value(datosOriginalTarvo); }

std::string RegistroModelo::nombreEnListados() const { return nombreRegistro().value_or("-"); }

std::string RegistroModelo::conNombre(std::string_view familia) const {
  const std::optional<std::string> n = nombreRegistro();
  return n && !n->empty() ? std::string(familia) + " «" + *n + "»" : std::string(familia);
}

}  // namespace model
