// Shared setup of the fuzz targets that read into the building model: the model declared once with
// the stand-in host, and an empty store for every input.
#pragma once

#include <cmath>

#include "core/value.hpp"
#include "model/proyecto/models.hpp"
#include "orm/model.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace fuzz {

// Declares the model on the first call (it reads the host's lists as it declares its classes) and
// empties the store, so that no input sees the records of another.
inline void modeloVacio() {
  static tarvo::standin::Host host;
  static const bool declarado = [] {
    tarvo::setHost(&host);
    model::loadModels();
    return true;
  }();
  (void)declarado;
  tarvo::setHost(&host);
  orm::Store::instance().clear();
}

// Equal values, a nan being the same as a nan (a number read as nan writes back as nan).
inline bool mismo(const core::Value& a, const core::Value& b) {
  const double* x = a.realIf();
  const double* y = b.realIf();
  if (x && y && std::isnan(*x) && std::isnan(*y)) return true;
  return a == b;
}

}  // namespace fuzz
