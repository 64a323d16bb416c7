// Windows path text by the host's rules.
#include "core/winpath.hpp"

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
