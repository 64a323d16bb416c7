// The catalogue's log.
#include "catalog/registro.hpp"

#include <spdlog/spdlog.h>

#include <utility>

#include "core/diagnostics.hpp"

namespace catalog {
namespace {

// Chooses where the catalogue's warnings go: this thread's replacement while desviaRegistro has
// one set, otherwise the shared logger, obtained on first use and kept from then on.
thread_local std::shared_ptr<spdlog::logger> tDesvio;

}  // namespace

spdlog::logger& registro() {
  if (tDesvio) return *tDesvio;
  static const std::shared_ptr<spdlog::logger> logger = core::registroConNombre("catalogo");
  return *logger;
}

std::shared_ptr<spdlog::logger> desviaRegistro(std::shared_ptr<spdlog::logger> otro) {
  return std::exchange(tDesvio, std::move(otro));
}

}  // namespace catalog
