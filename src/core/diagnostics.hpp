// Where library code reports the few lines the original wrote to standard output and went on.
#pragma once

#include <functional>
#include <string>

namespace core {

using DiagnosticHandler = std::function<void(const std::string& line)>;

// Sends one line to the current handler (by default the log, at warning level).
void reportDiagnostic(const std::string& line);
// Replaces the handler; returns the previous one so a caller can put it back.
DiagnosticHandler setDiagnosticHandler(DiagnosticHandler handler);

}  // namespace core
