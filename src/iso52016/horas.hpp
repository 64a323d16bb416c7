// The hours of an hourly ISO 52016 run: a 744-hour lead-in that repeats December, then January to
// December of a non-leap year, 9504 hours in all.
#pragma once

#include <array>
#include <cstddef>

namespace iso52016 {

inline constexpr std::size_t kHorasCalculoHorario = 9504;

// The month (0 January ... 11 December) whose values hour `hora` of the run takes; the lead-in's
// hours are December's.
constexpr std::size_t mesDeHora(std::size_t hora) {
  constexpr std::array<std::size_t, 12> kHorasMes{744, 672, 744, 720, 744, 720, 744, 744, 720, 744, 720, 744};
  if (hora < kHorasMes[11]) return 11;
  hora -= kHorasMes[11];
  std::size_t mes = 0;
  while (mes < 11 && hora >= kHorasMes[mes]) hora -= kHorasMes[mes++];
  return mes;
}

}  // namespace iso52016
