// A stand-in for the set's `convierteEnCasoBase` while the improved project's builder is not in the
// program; to be removed with it once the builder is.
#include "caso_base_provisional.hpp"

#include "core/errors.hpp"

namespace modeltest {

std::function<model::Proyecto&(model::ConjuntoMedidaMejora&)> casoBaseProvisional;
int llamadasCasoBaseProvisional = 0;

}  // namespace modeltest

model::Proyecto& model::ConjuntoMedidaMejora::convierteEnCasoBase() {
  ++modeltest::llamadasCasoBaseProvisional;
  if (!modeltest::casoBaseProvisional)
    throw core::InternalError("ConjuntoMedidaMejora::convierteEnCasoBase: no test stand-in set");
  return modeltest::casoBaseProvisional(*this);
}
