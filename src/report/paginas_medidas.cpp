// The measure pages of a set.
#include "report/informe.hpp"

namespace report {

void paginasMedidas(Historia&, const Informe&, const addon::ConjuntoComplemento&) {}

}  // namespace report
