// Line breaking of the windows' message texts.
#include "core/lineas.hpp"

namespace core {
namespace {

bool continuacionUtf8(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The end of the character that starts at `i`.
std::size_t finCaracter(std::string_view s, std::size_t i) {
  ++i;
  while (i < s.size() && continuacionUtf8(s[i])) ++i;
  return i;
}

// Where a word too wide for a line is cut: after the last separator of the longest start that fits,
// unless that leaves less than half of it on the line, else at the end of that start; never before
// its first character.
std::size_t corte(std::string_view palabra, int anchoMaximo, const AnchoTexto& ancho) {
  std::size_t cabe = finCaracter(palabra, 0);
  std::size_t separador = 0;
  for (std::size_t fin = cabe; fin <= palabra.size(); fin = finCaracter(palabra, fin)) {
    if (fin > cabe && ancho(palabra.substr(0, fin)) > anchoMaximo) break;
    cabe = fin;
    if (palabra[fin - 1] == '/' || palabra[fin - 1] == '\\') separador = fin;
    if (fin == palabra.size()) break;
  }
  return separador > 0 && separador < palabra.size() && 2 * separador >= cabe ? separador : cabe;
}

void partirParrafo(std::string_view parrafo, int anchoMaximo, const AnchoTexto& ancho, std::string& salida) {
  std::string linea;
  bool empezada = false;
  // The word at the start of a line: what of it does not fit goes on lines of its own.
  const auto colocar = [&](std::string_view palabra) {
    while (palabra.size() > finCaracter(palabra, 0) && ancho(palabra) > anchoMaximo) {
      const std::size_t c = corte(palabra, anchoMaximo, ancho);
      salida.append(palabra.substr(0, c));
      salida += '\n';
      palabra.remove_prefix(c);
    }
    linea.assign(palabra);
    empezada = true;
  };
  for (std::size_t i = 0;;) {
    std::size_t j = parrafo.find(' ', i);
    if (j == std::string_view::npos) j = parrafo.size();
    const std::string_view palabra = parrafo.substr(i, j - i);
    if (!empezada) {
      colocar(palabra);
    } else if (std::string con = linea + ' ' + std::string(palabra); ancho(con) <= anchoMaximo) {
      linea = std::move(con);
    } else {
      salida += linea;
      salida += '\n';
      colocar(palabra);
    }
    if (j == parrafo.size()) break;
    i = j + 1;
  }
  salida += linea;
}

}  // namespace

std::string partirEnLineas(std::string_view texto, int anchoMaximo, const AnchoTexto& ancho) {
  std::string salida;
  for (std::size_t inicio = 0;;) {
    const std::size_t fin = texto.find('\n', inicio);
    partirParrafo(texto.substr(inicio, fin == std::string_view::npos ? std::string_view::npos : fin - inicio),
                  anchoMaximo, ancho, salida);
    if (fin == std::string_view::npos) break;
    salida += '\n';
    inicio = fin + 1;
  }
  return salida;
}

}  // namespace core
