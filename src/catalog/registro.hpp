// The catalogue's log: handled failures of the catalogue operations, at warning level.
#pragma once

#include <spdlog/logger.h>

#include <memory>

namespace catalog {

// The logger named "catalogo" (core::registroConNombre): the program's own when it registered one,
// otherwise one on the program's log.
spdlog::logger& registro();

// The catalogue's log of this thread from now on: `otro`, or the shared one again when none (see
// RegistroEnRelevo); returns the one it replaces, none for the shared one.
std::shared_ptr<spdlog::logger> desviaRegistro(std::shared_ptr<spdlog::logger> otro);

}  // namespace catalog
