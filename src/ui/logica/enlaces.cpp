// The web-address check of the link buttons.
#include "ui/logica/enlaces.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "addon/traduccion.hpp"

namespace ui {
namespace {

bool empiezaSinCaso(std::string_view texto, std::string_view prefijo) {
  if (texto.size() < prefijo.size()) return false;
  return std::equal(prefijo.begin(), prefijo.end(), texto.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

bool esLetraODigito(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool direccionWebValida(std::string_view direccion) {
  // Bytes above 127 (a text's UTF-8) and every control or blank are refused: a browser would read
  // them as the user cannot see them.
  for (char c : direccion) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f) return false;
  }
  std::string_view resto;
  if (empiezaSinCaso(direccion, "https://")) {
    resto = direccion.substr(8);
  } else if (empiezaSinCaso(direccion, "http://")) {
    resto = direccion.substr(7);
  } else {
    return false;
  }
  const std::size_t finHost = resto.find_first_of("/?#");
  std::string_view autoridad = resto.substr(0, finHost);
  // A user name before the host ("http://a@b") is how a link hides where it leads.
  if (autoridad.find('@') != std::string_view::npos) return false;
  if (const std::size_t dosPuntos = autoridad.find(':'); dosPuntos != std::string_view::npos) {
    const std::string_view puerto = autoridad.substr(dosPuntos + 1);
    if (puerto.empty() || puerto.size() > 5) return false;
    if (!std::all_of(puerto.begin(), puerto.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      return false;
    autoridad = autoridad.substr(0, dosPuntos);
  }
  if (autoridad.empty()) return false;
  if (!esLetraODigito(autoridad.front()) || !esLetraODigito(autoridad.back())) return false;
  return std::all_of(autoridad.begin(), autoridad.end(),
                     [](char c) { return esLetraODigito(c) || c == '.' || c == '-'; }) &&
         autoridad.find("..") == std::string_view::npos;
}

std::vector<std::string> textosAsistencia(std::span<const std::string> contactos) {
  std::vector<std::string> r{addon::traducir(kTituloAsistencia)};
  constexpr std::string_view kTel = "tel:";
  for (const std::string& c : contactos) {
    if (!empiezaSinCaso(c, kTel) || c.size() == kTel.size()) continue;
    r.push_back(addon::traducir("Teléfono") + ": " + c.substr(kTel.size()));
  }
  return r;
}

}  // namespace ui
