// The catalogue's log: handled failures of the catalogue operations, at warning level.
#pragma once

#include <spdlog/logger.h>

namespace catalog {

// The logger named "catalogo" (core::registroConNombre): the program's own when it registered one,
// otherwise one on the program's log.
spdlog::logger& registro();

}  // namespace catalog
