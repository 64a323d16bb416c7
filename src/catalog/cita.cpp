// Names quoted for the catalogue's messages and log, and the maker's name put in its messages.
#include "catalog/cita.hpp"

#include <cstdio>

#include "core/encoding.hpp"

namespace catalog {

std::string cita(std::string_view nombre) {
  std::string_view cabeza = nombre;
  if (nombre.size() > kLargoCita) {
    // Back to the start of the character the cut falls in: at most three bytes of a UTF-8 one.
    std::size_t largo = kLargoCita;
    for (int i = 0; i < 3 && (static_cast<unsigned char>(nombre[largo]) & 0xC0) == 0x80; ++i) --largo;
    cabeza = nombre.substr(0, largo);
  }
  std::string texto;
  texto.reserve(cabeza.size());
  for (const char c : cabeza) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      char escrito[8];
      std::snprintf(escrito, sizeof escrito, "\\u%04x", byte);
      texto += escrito;
    } else {
      texto += c;
    }
  }
  return "«" + core::escapeInvalidUtf8(texto) + (cabeza.size() < nombre.size() ? "…»" : "»");
}

std::string rellenaFabricante(std::string_view texto, std::string_view fabricante) {
  std::string r(texto);
  if (const std::size_t p = r.find("{0}"); p != std::string::npos) r.replace(p, 3, fabricante);
  return r;
}

}  // namespace catalog
