// Windows path text by the host's rules.
#include "core/winpath.hpp"

#include "core/escritura.hpp"

namespace core::winpath {
namespace {

bool isSep(char c) { return c == '\\' || c == '/'; }

// The drive ("C:") or share ("\\server\share") the path starts with, or none.
std::size_t driveLength(std::string_view p) {
  if (p.size() >= 2 && isSep(p[0]) && isSep(p[1]) && (p.size() == 2 || !isSep(p[2]))) {
    std::size_t i = 2;
    while (i < p.size() && !isSep(p[i])) ++i;
    if (i >= p.size()) return 0;  // "\\server" alone is no share
    std::size_t j = i + 1;
    while (j < p.size() && !isSep(p[j])) ++j;
    if (j == i + 1) return 0;  // an empty share name
    return j;
  }
  if (p.size() >= 2 && p[1] == ':') return 2;
  return 0;
}

}  // namespace

std::pair<std::string, std::string> split(std::string_view path) {
  std::size_t d = driveLength(path);
  std::string_view drive = path.substr(0, d), rest = path.substr(d);
  std::size_t i = rest.size();
  while (i > 0 && !isSep(rest[i - 1])) --i;
  std::string_view head = rest.substr(0, i), tail = rest.substr(i);
  std::size_t h = head.size();
  while (h > 0 && isSep(head[h - 1])) --h;
  // A root keeps its separators.
  std::string_view trimmed = h == 0 ? head : head.substr(0, h);
  return {std::string(drive) + std::string(trimmed), std::string(tail)};
}

std::pair<std::string, std::string> splitext(std::string_view name) {
  std::size_t sep = std::string_view::npos;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (isSep(name[i])) sep = i;
  std::size_t dot = name.rfind('.');
  std::size_t start = sep == std::string_view::npos ? 0 : sep + 1;
  if (dot != std::string_view::npos && (sep == std::string_view::npos || dot > sep))
    for (std::size_t i = start; i < dot; ++i)
      if (name[i] != '.') return {std::string(name.substr(0, dot)), std::string(name.substr(dot))};
  return {std::string(name), std::string()};
}

std::string join(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  if (isSep(folder.back()) || (folder.size() == 2 && folder[1] == ':')) return std::string(folder) + std::string(name);
  char sep = '\\';
  for (char c : folder)
    if (isSep(c)) sep = c;
  return std::string(folder) + sep + std::string(name);
}

std::string normpath(std::string_view path) {
  std::string prefijo(path.substr(0, driveLength(path)));
  for (char& c : prefijo)
    if (c == '/') c = '\\';
  std::string_view resto = path.substr(prefijo.size());
  const bool raiz = !resto.empty() && isSep(resto.front());
  if (raiz) prefijo += '\\';
  std::vector<std::string_view> partes;
  std::size_t i = 0;
  while (i < resto.size()) {
    while (i < resto.size() && isSep(resto[i])) ++i;
    std::size_t j = i;
    while (j < resto.size() && !isSep(resto[j])) ++j;
    const std::string_view parte = resto.substr(i, j - i);
    i = j;
    if (parte.empty() || parte == ".") continue;
    if (parte == "..") {
      if (!partes.empty() && partes.back() != "..") {
        partes.pop_back();
        continue;
      }
      // Nothing lies above a root.
      if (raiz) continue;
    }
    partes.push_back(parte);
  }
  std::string out = prefijo;
  for (std::size_t k = 0; k < partes.size(); ++k) {
    if (k) out += '\\';
    out += partes[k];
  }
  return out.empty() ? "." : out;
}

std::vector<std::string> componentes(std::string_view path) {
  std::vector<std::string> out(1);
  for (char c : path) {
    if (isSep(c))
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

std::string nombreSeguro(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    bool bad = u < 0x20 || u == 0x7f || c == '<' || c == '>' || c == ':' || c == '"' || c == '/' || c == '\\' ||
               c == '|' || c == '?' || c == '*';
    out += bad ? '_' : c;
  }
  return out;
}

namespace {

std::string sinBlancosExtremos(std::string_view t) {
  constexpr std::string_view kBlancos = " \t\r\n\f\v";
  const std::size_t inicio = t.find_first_not_of(kBlancos);
  if (inicio == std::string_view::npos) return {};
  return std::string(t.substr(inicio, t.find_last_not_of(kBlancos) - inicio + 1));
}

}  // namespace

std::string nombreCarpetaConjuntos(std::string_view nombreArchivoProyecto) {
  return sinBlancosExtremos(splitext(nombreArchivoProyecto).first);
}

std::string carpetaConjuntos(std::string_view archivoProyecto) {
  const auto [carpeta, archivo] = split(archivoProyecto);
  return join(carpeta, nombreCarpetaConjuntos(archivo));
}

std::vector<std::string> candidatasDelProyecto(std::string_view carpeta, std::string_view archivoProyecto,
                                               std::string_view ruta) {
  std::vector<std::string> r = candidatasJuntoAlProyecto(carpeta, ruta);
  const std::string propia = nombreCarpetaConjuntos(split(archivoProyecto).second);
  // A project without a name of its own has no sets' folder.
  if (r.empty() || propia.empty()) return r;
  const std::string enSuCarpeta = join(join(carpeta, propia), split(ruta).second);
  std::erase(r, enSuCarpeta);
  r.insert(r.begin(), enSuCarpeta);
  return r;
}

namespace {

// Windows keeps these names for its devices, whatever their extension and letter case, and it
// matches them without the blanks that end the stem ("LPT7 .tarvo" is the device).
bool esNombreReservado(std::string_view nombre) {
  std::string_view base = nombre.substr(0, nombre.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  std::string mayusculas;
  for (char c : base) mayusculas += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  for (std::string_view r : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (mayusculas == r) return true;
  return mayusculas.size() == 4 && (mayusculas.starts_with("COM") || mayusculas.starts_with("LPT")) &&
         mayusculas[3] >= '1' && mayusculas[3] <= '9';
}

// Cuts `nombre` so that it and `resto` more bytes make a name the safe write can give a file
// (core::kLargoMaximoNombreEscrito), at the first byte of a character (continuation bytes are
// 10xxxxxx). Whether it was cut.
bool cortaParaEscribir(std::string& nombre, std::size_t resto) {
  const std::size_t cabe = resto < kLargoMaximoNombreEscrito ? kLargoMaximoNombreEscrito - resto : 0;
  if (nombre.size() <= cabe) return false;
  std::size_t corte = cabe;
  while (corte > 0 && (static_cast<unsigned char>(nombre[corte]) & 0xC0) == 0x80) --corte;
  nombre.resize(corte);
  return true;
}

}  // namespace

std::string nombreArchivoSeguro(std::string_view text, std::string_view extension, std::string_view siVacio) {
  std::string nombre = nombreSeguro(text);
  if (nombre.empty()) nombre = std::string(siVacio);
  for (char& c : nombre) {
    if (c != '.') break;
    c = '_';
  }
  // Windows drops blanks and dots at the end of a name: without an extension after them two names
  // would be one file.
  if (extension.empty())
    for (auto c = nombre.rbegin(); c != nombre.rend() && (*c == '.' || *c == ' '); ++c) *c = '_';
  if (esNombreReservado(nombre)) nombre.insert(nombre.begin(), '_');
  if (cortaParaEscribir(nombre, extension.size()) && extension.empty())
    for (auto c = nombre.rbegin(); c != nombre.rend() && (*c == '.' || *c == ' '); ++c) *c = '_';
  return nombre + std::string(extension);
}

std::string conSufijo(std::string_view nombreArchivo, std::string_view sufijo) {
  auto [raiz, extension] = splitext(nombreArchivo);
  cortaParaEscribir(raiz, sufijo.size() + extension.size());
  return raiz + std::string(sufijo) + extension;
}

std::string nombreLibre(std::string_view nombreArchivo, std::string_view sufijo,
                        const std::function<bool(const std::string& nombre)>& ocupado) {
  std::string nombre = conSufijo(nombreArchivo, sufijo);
  for (int k = 2; ocupado(nombre); ++k)
    nombre = conSufijo(nombreArchivo, std::string(sufijo) + " (" + std::to_string(k) + ")");
  return nombre;
}

std::vector<std::string> candidatasJuntoAlProyecto(std::string_view carpeta, std::string_view ruta) {
  const auto [carpetaGuardada, archivo] = split(ruta);
  std::vector<std::string> r;
  if (archivo == "..") return r;
  r.push_back(join(carpeta, archivo));
  const std::vector<std::string> c = componentes(normpath(carpetaGuardada));
  for (std::size_t k = 1; k < c.size(); ++k) {
    const std::string& componente = c[c.size() - k];
    if (componente == "..") break;
    // The empty text a root leaves after its separator adds no folder.
    if (componente.empty()) continue;
    // Joined one component at a time, so that each takes the separator the project's folder uses.
    std::string candidata(carpeta);
    for (std::size_t j = c.size() - k; j < c.size(); ++j) candidata = join(candidata, c[j]);
    r.push_back(join(candidata, archivo));
  }
  return r;
}

}  // namespace core::winpath
