// What the engines' solar side reads of the element copies: the effective solar collecting areas
// of the monthly method, with the element data its solar gains need.
#pragma once

#include <string>
#include <vector>

#include "iso52016/copias.hpp"

namespace iso52016 {

// A_sol = α × Rse × U × A, m²: the share of the radiation an opaque element absorbs outside that
// reaches the interior, as an area (absorptance, m²K/W, W/m²K, m²).
double getAreaSolarEfectivaElementoOpaco(double absortividadSolar = 0.6, double rSe = 0.0414, double Uc = 1.0,
                                         double Ac = 10.0);

// An opening's collecting areas, one per value of its `gEfectiva` (January first), with its
// orientation text, its kind (a roof light sees the whole sky), U (W/m²K) and area (m²).
struct AreaCaptadoraHueco {
  std::vector<double> aSol;
  std::string orientacion;
  ClaseHueco tipo = ClaseHueco::Hueco;
  double U = 0.0;
  double superficie = 0.0;
};

// An opaque element's collecting area (m²), its orientation class, its area (m²) and U (W/m²K).
struct AreaCaptadoraOpaco {
  double aSol = 0.0;
  std::string orientacion;
  double superficie = 0.0;
  double U = 0.0;
};

}  // namespace iso52016
