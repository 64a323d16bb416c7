// The fuel-name table's look-up.
#include "hostlib/hostlists.hpp"

namespace hostlib::hostlists {

std::optional<std::string_view> nombreCombustible(std::string_view clave) {
  for (const auto& [k, nombre] : diccCombustibles)
    if (k == clave) return nombre;
  return std::nullopt;
}

}  // namespace hostlib::hostlists
