// Diagnostic lines of library code, and the program's log.
#include "core/diagnostics.hpp"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>
#include <string_view>
#include <vector>

namespace core {
namespace {

DiagnosticHandler& handler() {
  static DiagnosticHandler h = [](const std::string& line) { spdlog::warn("{}", line); };
  return h;
}

// The record of a handled failure carries the mark of the original's log before its cause; the
// user reads the cause.
constexpr std::string_view kMarcaExcepcion = "Exception: ";

class FormatoPrograma final : public spdlog::formatter {
 public:
  void format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest) override {
    std::string_view texto(msg.payload.data(), msg.payload.size());
    if (texto.starts_with(kMarcaExcepcion)) {
      texto.remove_prefix(kMarcaExcepcion.size());
      // The cause went after the mark; alone on its line it opens a sentence.
      if (!texto.empty() && texto.front() >= 'a' && texto.front() <= 'z') {
        dest.push_back(static_cast<char>(texto.front() - 'a' + 'A'));
        texto.remove_prefix(1);
      }
    }
    dest.append(texto.data(), texto.data() + texto.size());
    dest.push_back('\n');
  }
  std::unique_ptr<spdlog::formatter> clone() const override { return std::make_unique<FormatoPrograma>(); }
};

struct Registros {
  std::mutex cerrojo;
  // Set by registroDePrograma; until then each named log writes to standard error as spdlog would.
  spdlog::sink_ptr sumidero;
};

Registros& registros() {
  static Registros r;
  return r;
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

std::shared_ptr<spdlog::logger> registroConNombre(const std::string& nombre) {
  Registros& r = registros();
  const std::lock_guard<std::mutex> guarda(r.cerrojo);
  if (auto propio = spdlog::get(nombre)) return propio;
  if (!r.sumidero) return spdlog::stderr_color_mt(nombre);
  auto registro = std::make_shared<spdlog::logger>(nombre, r.sumidero);
  // initialize_logger gives it the program's format and level, as registroDePrograma set them.
  spdlog::initialize_logger(registro);
  return registro;
}

void registroDePrograma() {
  Registros& r = registros();
  const std::lock_guard<std::mutex> guarda(r.cerrojo);
  r.sumidero = std::make_shared<spdlog::sinks::stderr_sink_mt>();
  spdlog::default_logger()->sinks().assign({r.sumidero});
  // Every logger, the ones already made and those made later, formats and filters alike.
  spdlog::apply_all([&](const std::shared_ptr<spdlog::logger>& l) { l->sinks().assign({r.sumidero}); });
  spdlog::set_formatter(std::make_unique<FormatoPrograma>());
  spdlog::set_level(spdlog::level::warn);
}

}  // namespace core
