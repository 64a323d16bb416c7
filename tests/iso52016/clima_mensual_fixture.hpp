// Monthly climates of three zones for the monthly engine's tests and benchmark: the direct plus
// diffuse irradiation (kWh/m²) per surface and the mean outdoor temperature (°C) of each month, copied
// from data/radiacion-mensual-cte.csv and data/temperatura-mensual-cte.csv (see data/README.md) as the
// reader takes them: each surface's figures from the row its reader maps to it, the file's "W" row as
// the east.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "iso52016/clima_mensual.hpp"

namespace iso52016test {

struct ZonaMensual {
  const char* clave;
  // N, NE, E, SE, S, SW, W, NW, HZ; kWh/m² of each month.
  std::array<std::array<double, 12>, 9> irradiacion;
  std::array<double, 12> temperatura;
};

inline constexpr ZonaMensual kA3{"A3",
  {{
    {23.66, 25.90, 34.75, 40.62, 54.39, 59.71, 59.19, 46.64, 35.67, 31.06, 24.12, 22.00},  // N
    {25.28, 31.04, 50.22, 66.91, 89.18, 89.82, 94.15, 79.56, 54.20, 39.46, 26.84, 22.70},  // NE
    {56.87, 64.19, 89.72, 101.05, 121.10, 113.63, 124.76, 118.20, 92.96, 78.81, 59.85, 51.04},  // E
    {112.67, 105.94, 119.58, 112.44, 116.33, 102.66, 116.15, 124.91, 119.15, 121.93, 113.70, 108.14},  // SE
    {147.60, 133.02, 131.67, 106.43, 92.28, 78.53, 89.99, 110.79, 126.78, 149.81, 145.66, 143.92},  // S
    {113.22, 107.63, 117.64, 112.37, 112.10, 105.66, 118.11, 125.62, 119.36, 125.18, 111.49, 109.67},  // SW
    {57.29, 65.40, 88.15, 99.54, 115.63, 117.22, 127.85, 119.19, 94.00, 81.29, 58.03, 52.11},  // W
    {25.32, 31.05, 49.94, 64.83, 85.67, 91.89, 96.56, 80.25, 55.45, 39.72, 26.46, 22.69},  // NW
    {81.34, 94.71, 136.54, 162.68, 202.49, 204.54, 219.96, 198.11, 150.38, 121.49, 85.88, 73.87},  // HZ
  }},
  {12.7, 13.3, 14.3, 15.9, 18.7, 20.8, 24.3, 24.5, 21.7, 19.9, 15.8, 13.4}};

inline constexpr ZonaMensual kE1{"E1",
  {{
    {17.58, 21.04, 31.42, 37.91, 51.38, 57.19, 56.51, 44.59, 33.79, 26.50, 18.44, 15.88},  // N
    {18.68, 24.87, 43.37, 56.93, 78.31, 82.87, 82.45, 69.06, 47.93, 32.62, 20.05, 16.28},  // NE
    {37.31, 47.61, 74.30, 82.92, 103.70, 102.59, 106.73, 99.27, 75.07, 62.74, 40.30, 32.32},  // E
    {67.34, 76.03, 97.02, 91.62, 100.69, 93.14, 101.39, 105.64, 93.68, 96.77, 72.37, 61.85},  // SE
    {85.65, 91.91, 103.29, 87.60, 83.08, 71.97, 82.48, 96.16, 101.17, 117.67, 92.70, 81.79},  // S
    {66.11, 73.14, 88.61, 93.27, 99.44, 92.73, 106.60, 108.81, 97.96, 97.01, 72.68, 63.96},  // SW
    {36.33, 45.00, 66.41, 84.63, 101.88, 101.76, 114.92, 103.91, 78.45, 62.64, 40.46, 33.85},  // W
    {18.51, 24.07, 40.63, 57.68, 76.99, 82.11, 88.82, 72.46, 48.43, 32.24, 19.97, 16.32},  // NW
    {53.21, 69.41, 111.62, 137.50, 177.66, 179.63, 195.46, 174.00, 126.06, 95.63, 59.51, 46.32},  // HZ
  }},
  {2.9, 4.1, 5.9, 7.9, 11.7, 16.1, 19.3, 19.3, 17.2, 11.4, 6.1, 3.5}};

inline constexpr ZonaMensual kD3{"D3",
  {{
    {18.18, 22.20, 31.99, 38.85, 52.81, 57.95, 58.74, 46.40, 35.75, 27.79, 19.35, 16.24},  // N
    {19.46, 26.79, 43.59, 60.39, 78.46, 88.92, 94.82, 78.48, 55.00, 35.10, 21.14, 16.58},  // NE
    {39.50, 51.87, 74.32, 89.46, 102.80, 113.71, 125.31, 116.54, 93.25, 68.23, 42.32, 31.54},  // E
    {70.99, 82.31, 99.29, 99.18, 98.87, 103.59, 116.21, 123.32, 118.50, 101.81, 76.67, 61.30},  // SE
    {87.21, 101.84, 111.49, 92.62, 82.39, 78.35, 89.60, 110.19, 126.99, 119.03, 97.27, 81.70},  // S
    {65.19, 82.71, 100.51, 95.85, 105.80, 103.09, 116.32, 124.23, 121.08, 96.82, 75.40, 64.44},  // SW
    {35.15, 51.31, 75.31, 85.84, 111.88, 113.35, 124.85, 117.45, 95.47, 64.28, 41.13, 33.77},  // W
    {19.11, 25.61, 43.77, 58.59, 84.38, 88.91, 94.06, 78.86, 55.55, 34.50, 20.73, 16.58},  // NW
    {54.07, 73.86, 115.80, 143.23, 180.39, 204.53, 219.93, 198.13, 150.38, 99.71, 61.66, 46.94},  // HZ
  }},
  {4.9, 6.4, 8.3, 10.6, 14.4, 20.8, 24.3, 24.5, 21.7, 13.8, 8.2, 5.3}};

// W/m² = kWh/m² × 1000 ÷ the month's hours.
inline iso52016::ClimaMensual climaMensual(const ZonaMensual& z) {
  using iso52016::SuperficieClima;
  constexpr SuperficieClima kOrden[] = {SuperficieClima::N,  SuperficieClima::NE, SuperficieClima::E,
                                        SuperficieClima::SE, SuperficieClima::S,  SuperficieClima::SW,
                                        SuperficieClima::W,  SuperficieClima::NW, SuperficieClima::HZ};
  std::map<SuperficieClima, std::vector<double>> irradiancia;
  for (std::size_t s = 0; s < 9; ++s)
    for (int m = 0; m < 12; ++m)
      irradiancia[kOrden[s]].push_back(
          iso52016::ClimaMensual::irradianciaDesdeKWh(z.irradiacion[s][static_cast<std::size_t>(m)], m + 1));
  return iso52016::ClimaMensual(z.clave, std::move(irradiancia),
                                std::vector<double>(z.temperatura.begin(), z.temperatura.end()));
}

}  // namespace iso52016test
