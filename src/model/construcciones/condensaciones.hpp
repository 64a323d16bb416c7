// The interstitial-condensation checker of an element's layers.
#pragma once

#include <string>

#include "core/value.hpp"

namespace model {

// The checker as the element checks build it: it keeps what it is given and, until asked, holds no
// verdict. Its verdict is true, false or the text "faltanDatos".
class CerramientoCondInterst {
 public:
  struct Argumentos {
    core::Value nombre;
    core::Value tipo;
    // The project's HE1 zone ("D3").
    core::Value zonaClimaticaInvierno;
    // "higrometria 3" or "higrometria 4".
    std::string higrometria;
    core::Value localidad;
    core::Value provincia;
    core::Value desnivelSobreCapitalProvincia;
    // The construction names, and the host material row of each layer in slot order.
    core::Value nombreListadoCapas = core::Value::makeList();
    core::Value listadoCapas = core::Value::makeList();
    bool tieneBarreraVapor = false;
  };

  explicit CerramientoCondInterst(Argumentos argumentos) : a_(std::move(argumentos)) {}

  // A vapour barrier complies; no layers, or a layer row without its vapour-diffusion factor
  // (ninth entry, a number), gives "faltanDatos". Any other case needs the monthly calculation of
  // vapour and saturation pressures across the layers, not available here: a UserDataError that
  // tells the user so, never a guessed verdict.
  void calculoCumpleCondInterst();

  const core::Value& cumpleCondInterst() const noexcept { return cumple_; }
  const Argumentos& argumentos() const noexcept { return a_; }

 private:
  Argumentos a_;
  core::Value cumple_;
};

}  // namespace model
