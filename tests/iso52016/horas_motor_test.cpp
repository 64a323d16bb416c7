// The 9504-hour year of the hourly engine: month of each hour at the block boundaries.
#include <gtest/gtest.h>

#include <numeric>

#include "iso52016/horas.hpp"

namespace {

TEST(HorasMotor, MesDeCadaHoraEnLosLimitesDeBloque) {
  struct Caso {
    std::size_t hora;
    std::size_t mes;
  };
  const Caso casos[] = {
      {0, 11},   {743, 11},  // warm-up: December repeated
      {744, 0},  {1487, 0}, {1488, 1}, {2159, 1}, {2160, 2},  {2904, 3},  {3624, 4},  {4368, 5},
      {5088, 6}, {5832, 7}, {6576, 8}, {7296, 9}, {8040, 10}, {8759, 10}, {8760, 11}, {9503, 11},
  };
  for (const auto& c : casos) EXPECT_EQ(iso52016::mesDeHora(c.hora), c.mes) << "hora " << c.hora;
}

TEST(HorasMotor, UnAnnoDe8760HorasTrasElMesDeCalentamiento) {
  const auto anno = std::accumulate(iso52016::horasMes.begin(), iso52016::horasMes.end(), std::size_t{0});
  EXPECT_EQ(anno, 8760u);
  EXPECT_EQ(iso52016::horasCalentamiento + anno, iso52016::horasSimuladas);
}

}  // namespace
