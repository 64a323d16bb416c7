// The host's measure groups, its financial functions and its certificate writers.
#include "core/errors.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace tarvo::standin {

core::ObjectPtr Host::grupoMedidasMejora(const core::Value&, const core::Value&, const core::Value&) {
  throw core::InternalError("tarvo::standin::Host::grupoMedidasMejora: not available yet");
}
void Host::calificacionGrupoMedidasMejora(core::HostObject&) {
  throw core::InternalError("tarvo::standin::Host::calificacionGrupoMedidasMejora: not available yet");
}
core::Value Host::tir(const ArgumentosNombrados&) { throw core::InternalError("tarvo::standin::Host::tir: not available yet"); }
core::Value Host::van(const ArgumentosNombrados&) { throw core::InternalError("tarvo::standin::Host::van: not available yet"); }
core::Value Host::payBack(const ArgumentosNombrados&) {
  throw core::InternalError("tarvo::standin::Host::payBack: not available yet");
}
void Host::generaInforme(const ArgumentosNombrados&) {
  throw core::InternalError("tarvo::standin::Host::generaInforme: not available yet");
}
void Host::escribirXML(const ArgumentosNombrados&) {
  throw core::InternalError("tarvo::standin::Host::escribirXML: not available yet");
}

}  // namespace tarvo::standin
