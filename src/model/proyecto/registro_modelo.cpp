// The members every family of the building model may have, read on a record of any family.
#include "model/proyecto/registro_modelo.hpp"

#include "model/proyecto/proyecto.hpp"

namespace model {

// The members are optional per class: the class says whether it has one.
bool RegistroModelo::tiene(const orm::Handle& h) const { return cls().declares(h); }

std::optional<std::string> RegistroModelo::nombreRegistro() const {
  if (!tiene(nombre)) return std::nullopt;
  return get(nombre);
}

Proyecto* RegistroModelo::proyectoRegistro() const { return tiene(proyecto) ? parent(proyecto) : nullptr; }

core::Value RegistroModelo::datosTarvoRegistro() const {
  return tiene(datosOriginalTarvo) ? value(datosOriginalTarvo) : core::Value();
}

std::string RegistroModelo::nombreEnListados() const { return nombreRegistro().value_or("-"); }

}  // namespace model
