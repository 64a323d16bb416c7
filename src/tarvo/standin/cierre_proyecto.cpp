// The host's main frame's close over unsaved changes.
#include "tarvo/standin/cierre_proyecto.hpp"

#include <exception>

namespace tarvo::standin {

bool puedeCerrar(MarcoProyecto& marco) {
  bool modificado = true;
  try {
    modificado = marco.modificado();
  } catch (const std::exception&) {
    // Not knowing is no reason to lose the work: the user is asked.
  }
  if (!modificado) return true;
  switch (marco.preguntarGuardar()) {
    case RespuestaGuardar::Guardar:
      return marco.guardar();
    case RespuestaGuardar::NoGuardar:
      return true;
    case RespuestaGuardar::Cancelar:
      return false;
  }
  return false;
}

}  // namespace tarvo::standin
