// Shared checks of the fuzz targets: a broken property stops the run with what was expected.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "core/errors.hpp"

namespace fuzz {

[[noreturn]] inline void broken(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "property broken: %s %s\n", what, detail.c_str());
  std::abort();
}

inline void require(bool ok, const char* what, const std::string& detail = {}) {
  if (!ok) broken(what, detail);
}

// Runs a read that may fail: only the system's own error kinds may come out of it. Returns whether
// it succeeded.
template <class F>
bool reads(F&& f) {
  try {
    f();
    return true;
  } catch (const core::Error&) {
    return false;
  } catch (const std::exception& e) {
    broken("an exception outside the system's error kinds:", e.what());
  } catch (...) {
    broken("an exception that is not an std::exception");
  }
}

inline std::string_view asText(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
