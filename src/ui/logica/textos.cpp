// Texts with the maker's display name.
#include "ui/logica/textos.hpp"

#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"

namespace ui {

// Copies the text byte by byte, putting the name where "{0}" stands; the inserted name is not
// scanned again, so a "{0}" inside it stays.
std::string conFabricante(std::string_view texto) {
  const std::string& nombre = addon::fixeddata::datos().textoFabricante;
  std::string relleno;
  for (std::size_t i = 0; i < texto.size();) {
    if (texto.substr(i, 3) == "{0}") {
      relleno += nombre;
      i += 3;
    } else {
      relleno += texto[i++];
    }
  }
  return addon::traducir(relleno);
}

}  // namespace ui
