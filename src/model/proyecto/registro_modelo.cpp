// The members every family of the building model may have, read on a record of any family.
#include "model/proyecto/registro_modelo.hpp"

#include "model/proyecto/proyecto.hpp"

namespace model {

std::optional<std::string> RegistroModelo::nombrePropio() const { return get(nombre); }

Proyecto* RegistroModelo::proyectoPropio() const { return parent(proyecto); }

core::Value RegistroModelo::datosTarvoPropios() const { return value(datosOriginalTarvo); }

std::string RegistroModelo::nombreEnListados() const { return nombreRegistro().value_or("-"); }

core::Mensaje RegistroModelo::conNombre(const char* familia) const {
  const std::optional<std::string> n = nombreRegistro();
  if (!n || n->empty()) return core::Mensaje(familia);
  return {core::traducible("%s «%s»"), {core::Mensaje(familia), *n}};
}

}  // namespace model
