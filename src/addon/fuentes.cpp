// Face substitutes: the faces the original program names are not free, so free faces of the same
// widths stand in for them everywhere the add-on draws text.
#include "addon/fuentes.hpp"

namespace addon {

std::string caraInstalada(std::string_view cara) {
  if (cara == "Verdana") return "Veranda";
  if (cara == "Arial") return "Liberation Sans";
  return std::string(cara);
}

}  // namespace addon
