// The catalogue's log.
#include "catalog/registro.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace catalog {

spdlog::logger& registro() {
  static const std::shared_ptr<spdlog::logger> logger = [] {
    if (auto propio = spdlog::get("catalogo")) return propio;
    return spdlog::stderr_color_mt("catalogo");
  }();
  return *logger;
}

}  // namespace catalog
