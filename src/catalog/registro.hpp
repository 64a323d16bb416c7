// The catalogue's log: handled failures of the catalogue operations, at warning level.
#pragma once

#include <spdlog/logger.h>

namespace catalog {

// The logger named "catalogo": the program's own when it registered one, otherwise one writing to
// standard error (standard output belongs to the program).
spdlog::logger& registro();

}  // namespace catalog
