// The vapour-pressure chart of an element's interstitial-condensation check: what it reads, its
// figure and its display.
#pragma once

#include <string>
#include <vector>

#include "graficas/figura.hpp"
#include "model/construcciones/condensaciones.hpp"

namespace model {

// What the chart reads of a checked element (`CerramientoCondInterst` after
// `calculoCumpleCondInterst`), every monthly list in the checker's month order.
struct DatosGraficaPresionesVapor {
  struct Capa {
    std::string material;
    // m
    double espesor = 0.0;
    // W/(m·K)
    double lambda = 0.0;
  };

  // The element's name, for the messages.
  std::string nombre;
  // The ordered layer list, exterior side first (`getListaMaterialesOrdenada`: a "Suelo" has its
  // stored list reversed).
  std::vector<Capa> capas;
  // The twelve month names, in panel order.
  std::vector<std::string> meses;
  // Per month, one pressure (Pa) per interface, exterior face first: n + 1 for n layers.
  std::vector<std::vector<double>> distribucionPresionesSaturacion;
  // The same, as the condensed-quantity calculation leaves them (a point holding water carries its
  // saturation pressure).
  std::vector<std::vector<double>> distribucionPresionesVapor;
  // Per month, the water held at interfaces 0 to n − 1 at its end, kg/m².
  std::vector<std::vector<double>> distribucionCondensadoAcumulado;
};

// What the chart reads of a checker, in its month order. The layers are read only when the check
// computed the monthly distributions: a check that stopped before them (a barrier, no layers, a row
// without its diffusion factor) gives empty distributions and no layers, and the chart's own
// message.
DatosGraficaPresionesVapor datosGraficaPresionesVapor(const CerramientoCondInterst& comprobacion);

// The resolution, in pixels per inch, at which the host is shown the chart.
inline constexpr double kPuntosPorPulgadaGrafica = 100.0;

// The chart's figure: twelve panels, one per month, of the pressures through the element and the
// water held, over bands for the air films and the layers of low conductivity; the legend, the
// disclaimer at the foot (none when empty) and the image of `imFile` at the top right (none when
// empty; the file is read only when the figure is drawn).
// core::UserDataError "No se ha calculado la comprobación de condensaciones del cerramiento «N»."
// when the check left no distributions; core::InternalError for lists that do not match each other.
graficas::Figura figuraPresionesVapor(const DatosGraficaPresionesVapor& datos, const std::string& textoDisclaimer = "",
                                      const std::string& imFile = "");

// Draws the figure and has the host show it (`mostrarFigura`). Every failure comes before the host
// is called: the errors of figuraPresionesVapor, and a core::FileError naming `imFile` when it is
// not a readable PNG file.
void graficaPresionesVapor(const DatosGraficaPresionesVapor& datos, const std::string& textoDisclaimer = "",
                           const std::string& imFile = "");

}  // namespace model
