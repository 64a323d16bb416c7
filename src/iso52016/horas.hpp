// The hourly engine's year of 9504 hours: a warm-up month that repeats December, then January to
// December of a year of 365 days.
#pragma once

#include <array>
#include <cstddef>

namespace iso52016 {

inline constexpr std::size_t horasCalentamiento = 744;
inline constexpr std::size_t horasSimuladas = 9504;
inline constexpr std::array<std::size_t, 12> horasMes{744, 672, 744, 720, 744, 720, 744, 744, 720, 744, 720, 744};

// The month (0 = January … 11 = December) of simulated hour `hora` (0 … 9503); the warm-up hours
// 0 … 743 are December's.
constexpr std::size_t mesDeHora(std::size_t hora) {
  if (hora < horasCalentamiento) return 11;
  std::size_t resto = hora - horasCalentamiento;
  for (std::size_t mes = 0; mes < horasMes.size(); ++mes) {
    if (resto < horasMes[mes]) return mes;
    resto -= horasMes[mes];
  }
  return 11;
}

}  // namespace iso52016
