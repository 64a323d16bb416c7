// A check that a call fails with one kind of error and exactly one message.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "core/errors.hpp"

namespace modeltest {

inline const char* nombreTipoError(core::ErrorKind kind) {
  switch (kind) {
    case core::ErrorKind::UserData:
      return "user data";
    case core::ErrorKind::File:
      return "file";
    case core::ErrorKind::Io:
      return "I/O";
    case core::ErrorKind::Network:
      return "network";
    case core::ErrorKind::Internal:
      return "internal";
  }
  return "?";
}

// Use as EXPECT_TRUE(fallaCon([&] { ... }, core::ErrorKind::File, "...")), so that a failure
// names the call site.
template <class F>
::testing::AssertionResult fallaCon(F&& llamada, core::ErrorKind kind, std::string_view mensaje) {
  try {
    std::forward<F>(llamada)();
  } catch (const core::Error& e) {
    if (e.kind() == kind && e.what() == mensaje) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "failed as a " << nombreTipoError(e.kind()) << " error: " << e.what()
                                         << "\nexpected a " << nombreTipoError(kind) << " error: " << mensaje;
  }
  return ::testing::AssertionFailure() << "did not fail; expected a " << nombreTipoError(kind) << " error: " << mensaje;
}

}  // namespace modeltest
