// The catalogue's log.
#include "catalog/registro.hpp"

#include <spdlog/spdlog.h>

#include "core/diagnostics.hpp"

namespace catalog {

spdlog::logger& registro() {
  static const std::shared_ptr<spdlog::logger> logger = core::registroConNombre("catalogo");
  return *logger;
}

}  // namespace catalog
