// The message of the user-data error a call throws, for tests that check the engine's refusals.
#pragma once

#include <string>

#include "core/errors.hpp"

namespace iso52016test {

template <class F>
std::string mensajeUserData(F&& f) {
  try {
    f();
  } catch (const core::UserDataError& e) {
    return e.what();
  }
  return "(sin error de datos)";
}

}  // namespace iso52016test
