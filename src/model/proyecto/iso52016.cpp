// The ISO 52016 seam: the calculation installed.
#include "model/proyecto/iso52016.hpp"

#include "core/errors.hpp"

namespace model {
namespace {

// Holds the one pointer to the engine in use, which setCalculoIso52016 swaps and calculoIso52016
// dereferences; it starts null, so an engine must be installed before the first run.
CalculoIso52016*& calculoInstalado() {
  static CalculoIso52016* calculo = nullptr;
  return calculo;
}

}  // namespace

CalculoIso52016& calculoIso52016() {
  CalculoIso52016* c = calculoInstalado();
  if (!c)
    throw core::InternalError(
        "model::calculoIso52016: no ISO 52016 calculation is installed (the library iso52016_provisional installs "
        "one at the program's start)");
  return *c;
}

// Returning the replaced pointer lets a caller reinstall it afterwards.
CalculoIso52016* setCalculoIso52016(CalculoIso52016* calculo) {
  CalculoIso52016* anterior = calculoInstalado();
  calculoInstalado() = calculo;
  return anterior;
}

}  // namespace model
