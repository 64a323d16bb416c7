// The add-on's current shared state.
#include "addon/estado.hpp"

#include "core/errors.hpp"

namespace addon {
namespace {
EstadoComplemento* gEstado = nullptr;
}  // namespace

EstadoComplemento& estado() {
  if (!gEstado) {
    throw core::InternalError("no hay estado del complemento: el programa lo fija con addon::setEstado al arrancar");
  }
  return *gEstado;
}

EstadoComplemento* estadoFijado() { return gEstado; }

EstadoComplemento* setEstado(EstadoComplemento* e) {
  EstadoComplemento* anterior = gEstado;
  gEstado = e;
  return anterior;
}

}  // namespace addon
