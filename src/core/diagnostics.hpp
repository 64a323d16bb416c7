// Where library code reports the few lines the original wrote to standard output and went on, and
// the log every program sets up before anything else.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace spdlog {
class logger;
}  // namespace spdlog

namespace core {

using DiagnosticHandler = std::function<void(const std::string& line)>;

// Sends one line to the current handler (by default the log, at warning level).
void reportDiagnostic(const std::string& line);
// Replaces the handler; returns the previous one so a caller can put it back.
DiagnosticHandler setDiagnosticHandler(DiagnosticHandler handler);

// A named log of library code: the program's own when it registered one of that name, else one
// made on first use on the program's log (standard error until registroDePrograma runs: standard
// output belongs to the program).
std::shared_ptr<spdlog::logger> registroConNombre(const std::string& nombre);

// The log of a program run in a terminal, for the default log and every named one, made or still to
// be made: warnings and errors on standard error, one line each holding its text alone (no time, no
// level, no logger name), without the "Exception: " the add-on's records of a handled failure open
// with; information and debugging records are not shown. core::preparaPrograma calls it.
void registroDePrograma();

}  // namespace core
