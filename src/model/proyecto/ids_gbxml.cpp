// The ids of the gbXML document and the text of its decimals.
#include "model/proyecto/ids_gbxml.hpp"

#include <cstdio>

#include "core/errors.hpp"
#include "core/numtext.hpp"

namespace model::gbxml {

namespace {

bool tal(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

void escape(std::string& out, char marca, unsigned long valor, int digitos) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "_%c%0*lX_", marca, digitos, valor);
  out += buffer;
}

// The length of the UTF-8 sequence starting at `i` and its code point, or 0 for a byte that starts
// none (a lone continuation byte, a truncated or overlong sequence, a surrogate).
std::size_t secuencia(std::string_view t, std::size_t i, unsigned long& cp) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
  const unsigned char c = b(i);
  std::size_t n = 0;
  unsigned long minimo = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2, cp = c & 0x1F, minimo = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3, cp = c & 0x0F, minimo = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, cp = c & 0x07, minimo = 0x10000;
  } else {
    return 0;
  }
  if (i + n > t.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string paraId(std::string_view texto) {
  std::string out;
  out.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size();) {
    const auto c = static_cast<unsigned char>(texto[i]);
    if (tal(c)) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    unsigned long cp = c;
    std::size_t n = c < 0x80 ? 1 : secuencia(texto, i, cp);
    if (n == 0) {
      escape(out, 'y', c, 2);
      ++i;
      continue;
    }
    escape(out, 'x', cp, 4);
    i += n;
  }
  return out;
}

std::string idEdificio(std::int64_t idDatosAdministrativos) {
  return "Building" + std::to_string(idDatosAdministrativos);
}

std::string idEspacio(std::int64_t idZona, std::string_view nombre) {
  return "Space_" + paraId(nombre) + "_" + std::to_string(idZona);
}

// Every zone's space ends in "_" and digits; this one does not, so no zone's space is this one.
std::string idEspacioEdificioObjeto() { return "Space_" + paraId(kNombreEdificioObjeto); }

bool esEspacioEdificioObjeto(std::string_view id) {
  return id == kNombreEdificioObjeto || id == idEspacioEdificioObjeto();
}

std::string idZona(std::int64_t idZona) { return "Tz__Floor" + std::to_string(idZona); }

std::string idZonaEdificioObjeto() { return "Tz__Floor_" + paraId(kNombreEdificioObjeto); }

std::string idSuperficie(std::int64_t idCerramiento) { return "Surface_" + std::to_string(idCerramiento); }

std::string idVentana(std::int64_t idHueco) { return "Window_" + std::to_string(idHueco); }

std::string idConstruccion(std::string_view clase, std::int64_t idCerramiento) {
  return std::string(clase) + "_" + std::to_string(idCerramiento);
}

std::string idMaterial(std::int64_t idMaterial) { return "Material" + std::to_string(idMaterial); }

std::string idCapa(std::int64_t idMaterial) { return "Layer_" + gbxml::idMaterial(idMaterial); }

std::string numero(double x, std::string_view dato) {
  if (auto texto = core::num::pyStrDecimal(x)) return *texto;
  throw core::UserDataError("El dato " + std::string(dato) + " no es un número finito");
}

}  // namespace model::gbxml
