// The host windows' members the add-on may find missing.
#include "tarvo/ventana_host.hpp"

#include <string>

#include "core/errors.hpp"

namespace tarvo {

void VentanaHost::actualizarDatosDesdeNorvane() {
  throw core::InternalError(std::string(nombreClase()) + "::actualizarDatosDesdeNorvane: la ventana no lo ofrece");
}

}  // namespace tarvo
