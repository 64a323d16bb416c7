// The host's envelope objects that the building model builds and hands back: zones and layered
// wall compositions.
#pragma once

#include "core/pickle.hpp"
#include "core/value.hpp"

namespace tarvo {

// The name by which the host's rows and zone objects call the whole building.
inline constexpr const char* kEdificioObjeto = "Edificio Objeto";

namespace standin {

// A host zone object (the host's zone class), made without arguments: its `nombre`, `superficie`
// and `raiz` are empty texts until set.
core::ObjectPtr nuevaZonaTarvo();

// A host wall composition, as the host keeps it in `listadoComposicionesCerramientos` and in its
// project files: `nombre` (byte text), `transmitancia`, `peso` and `materiales` (the host material
// rows of its layers).
core::ObjectPtr composicionCerramiento(const core::Value& nombre, const core::Value& transmitancia,
                                       const core::Value& peso, const core::Value& materiales);

}  // namespace standin

}  // namespace tarvo
