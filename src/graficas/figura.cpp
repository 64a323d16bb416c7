// Figures as data: the round ticks of an axis.
#include "graficas/figura.hpp"

#include <cmath>

namespace graficas {

std::vector<double> marcasRedondas(double min, double max, int cuantas) {
  if (!(max > min) || !std::isfinite(min) || !std::isfinite(max) || cuantas < 1) return {};
  const double bruto = (max - min) / cuantas;
  const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
  double paso = potencia * 10.0;
  for (double f : {1.0, 2.0, 5.0}) {
    if (potencia * f >= bruto) {
      paso = potencia * f;
      break;
    }
  }
  std::vector<double> marcas;
  // Steps counted from zero, so that 0.1 + 0.2 never shows as 0.30000000000000004.
  const double tolerancia = paso * 1e-9;
  for (double k = std::ceil((min - tolerancia) / paso); k * paso <= max + tolerancia; k += 1.0)
    marcas.push_back(k * paso == 0.0 ? 0.0 : k * paso);
  return marcas;
}

}  // namespace graficas
