// The host's fuel names and result codes.
#include "tarvo/combustibles.hpp"

#include <cstddef>

namespace tarvo {

namespace {

struct Fila {
  std::string_view nombre;
  std::string_view codigo;
};
// In the enum's order.
constexpr std::array<Fila, kCombustibles.size()> kFilas{{
    {"Gas Natural", "GasNatural"},
    {"Gasóleo-C", "Gasoil"},
    {"Electricidad", "Electricidad"},
    {"GLP", "GLP"},
    {"Carbón", "Carbon"},
    {"Biocarburante", "Biocarburante"},
    {"Biomasa/Renovable", "BiomasaNoDens"},
    {"BiomasaDens", "BiomasaDens"},
}};

const Fila& fila(Combustible c) noexcept { return kFilas[static_cast<std::size_t>(c)]; }

}  // namespace

std::string_view nombre(Combustible c) noexcept { return fila(c).nombre; }
std::string_view codigo(Combustible c) noexcept { return fila(c).codigo; }

std::optional<Combustible> combustibleDeNombre(std::string_view nombreHost) noexcept {
  for (Combustible c : kCombustibles)
    if (fila(c).nombre == nombreHost) return c;
  return std::nullopt;
}

std::optional<Combustible> combustibleDeCodigo(std::string_view codigoHost) noexcept {
  for (Combustible c : kCombustibles)
    if (fila(c).codigo == codigoHost) return c;
  return std::nullopt;
}

}  // namespace tarvo
