// The maker's web pages the sample data link to, on the web host the add-on's settings name by
// default: a test compares what it read without restating the address.
#pragma once

#include <string>
#include <string_view>

#include "addon/fixeddata.hpp"

namespace modeltest {

inline std::string paginaDelFabricante(std::string_view ruta) {
  return "https://" + addon::fixeddata::Ajustes{}.hostWeb + std::string(ruta);
}

}  // namespace modeltest
