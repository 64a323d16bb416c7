// The interstitial-condensation checker: the verdicts that need no monthly calculation.
#include "model/construcciones/condensaciones.hpp"

#include <cmath>

#include "core/errors.hpp"
#include "core/numtext.hpp"

namespace model {
namespace {

// Position of the water-vapour diffusion factor in a host material row.
constexpr std::size_t kFactorDifusion = 8;

bool esNumero(const core::Value& v) {
  if (v.isNumber() && !v.isBool()) return std::isfinite(v.asReal());
  if (v.isText() || v.isBytes()) {
    const auto d = core::num::parseReal(v.isText() ? v.text() : v.bytesData());
    return d && std::isfinite(*d);
  }
  return false;
}

bool faltanDatos(const core::Value& capas) {
  if (!capas.isList() && !capas.isTuple()) return true;
  if (capas.items().empty()) return true;
  for (const core::Value& fila : capas.items()) {
    if (!fila.isList() && !fila.isTuple()) return true;
    if (fila.items().size() <= kFactorDifusion || !esNumero(fila.items()[kFactorDifusion])) return true;
  }
  return false;
}

}  // namespace

void CerramientoCondInterst::calculoCumpleCondInterst() {
  if (a_.tieneBarreraVapor) {
    cumple_ = true;
    return;
  }
  if (faltanDatos(a_.listadoCapas)) {
    if (!a_.listadoCapas.isList() || a_.listadoCapas.items().empty()) a_.nombreListadoCapas = "-";
    cumple_ = "faltanDatos";
    return;
  }
  // A layered element needs the monthly calculation, which this system does not carry yet: the
  // user is told so, and the verification stops there.
  throw core::UserDataError(
      "La comprobación de condensaciones intersticiales de un cerramiento definido por capas necesita el cálculo "
      "mensual, que aún no está disponible");
}

}  // namespace model
