// The windows' texts that carry the maker's display name.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// `texto` with every "{0}" replaced by the maker's display name, then translated: the catalogue is
// looked up with the name already in place.
std::string conFabricante(std::string_view texto);

}  // namespace ui
