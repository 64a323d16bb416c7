// The stand-in's zone objects and wall compositions, in the host's own classes.
#include "tarvo/envolvente.hpp"

namespace tarvo::standin {

core::ObjectPtr nuevaZonaTarvo() {
  auto zona = std::make_shared<core::pickle::PickledObject>("ventanaSubgrupo", "claseZona",
                                                            core::pickle::PickledObject::Form::OldStyle);
  for (const char* nombre : {"nombre", "superficie", "raiz"}) zona->set(nombre, core::Value::bytes(""));
  return zona;
}

core::ObjectPtr composicionCerramiento(const core::Value& nombre, const core::Value& transmitancia,
                                       const core::Value& peso, const core::Value& materiales) {
  auto c = std::make_shared<core::pickle::PickledObject>("LibreriasTarvo.menuCerramientos", "composicionCerramiento",
                                                         core::pickle::PickledObject::Form::OldStyle);
  c->set("nombre", nombre);
  c->set("transmitancia", transmitancia);
  c->set("peso", peso);
  c->set("materiales", materiales);
  return c;
}

}  // namespace tarvo::standin
