// Diagnostic lines of library code.
#include "core/diagnostics.hpp"

#include <spdlog/spdlog.h>

namespace core {
namespace {

DiagnosticHandler& handler() {
  static DiagnosticHandler h = [](const std::string& line) { spdlog::warn("{}", line); };
  return h;
}

}  // namespace

void reportDiagnostic(const std::string& line) {
  if (handler()) handler()(line);
}

DiagnosticHandler setDiagnosticHandler(DiagnosticHandler h) {
  DiagnosticHandler previous = std::move(handler());
  handler() = std::move(h);
  return previous;
}

}  // namespace core
