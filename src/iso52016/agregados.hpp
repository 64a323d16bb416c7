// The hourly engine's elements: opaque-element copies and opening copies merged when they agree on
// every key, with their areas added and their names joined by "-".
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "iso52016/copias.hpp"

namespace iso52016 {

// What opaque copies must share to merge.
struct ClaveCerramiento {
  std::string subTipo;
  double uSinResistenciasSuperficiales = 0.0;
  double masaM2 = 0.0;
  std::string orientacionISO52016Horario;
  bool operator==(const ClaveCerramiento&) const = default;
};

// What opening copies must share to merge; no threshold equals only no threshold.
struct ClaveHueco {
  double U = 0.0;
  double Gvidrio = 0.0;
  std::string orientacion{};
  double correctorFSInvierno = 1.0;
  double correctorFSVerano = 1.0;
  std::optional<double> umbralActivacionProteccionSolar{};
  ClaseHueco tipo = ClaseHueco::Hueco;
  double anguloOrientacion = 0.0;
  double anguloInclinacion = 0.0;
  bool operator==(const ClaveHueco&) const = default;
};

ClaveCerramiento claveDe(const CerramientoISO52016& c);
ClaveHueco claveDe(const HuecoISO52016& h);

// `CerramientoAuxiliar`: the keys and the non-key values of its first member, the summed area.
struct CerramientoAuxiliar {
  std::string nombre;
  double superficie = 0.0;
  ClaveCerramiento clave;
  // W/m²K at the interior and exterior air temperatures 10.0 and 22.5 °C.
  double coeficienteConveccionInterior = 0.0;
  double coeficienteConveccionExterior = 0.0;
  // Shared by every member: it follows from the class, contact and orientation in the key.
  double factorVistaCielo = 0.0;

  // Writes the aggregate's values to `salida`, one a line, in the order a new aggregate takes them:
  // superficie, nombre, subTipo, uSinResistenciasSuperficiales, masaM2, orientacionISO52016Horario,
  // coeficienteConveccionInterior, coeficienteConveccionExterior, factorVistaCielo. Reals as the host
  // prints them (12 significant digits).
  void muestra(std::ostream& salida) const;
};

// `HuecoAuxiliar`.
struct HuecoAuxiliar {
  std::string nombre;
  double superficie = 0.0;
  ClaveHueco clave;
  double uSinResistenciasSuperficiales = 0.0;
  std::string orientacionISO52016Horario;
  double coeficienteConveccionInterior = 0.0;
  double coeficienteConveccionExterior = 0.0;
  double factorVistaCielo = 0.0;
  // One factor of the glazing's solar transmittance per simulated hour.
  std::vector<double> correccionHorariaTransmisionSolar;

  // Writes the aggregate's values to `salida`, one a line (16 lines; the hourly correction is left
  // out): superficie, nombre, U, Gvidrio, orientacion, correctorFSInvierno, correctorFSVerano,
  // umbralActivacionProteccionSolar ("None" for no threshold), tipo, anguloOrientacion,
  // anguloInclinacion, uSinResistenciasSuperficiales, orientacionISO52016Horario,
  // coeficienteConveccionInterior, coeficienteConveccionExterior, factorVistaCielo. Reals as the
  // host prints them (12 significant digits).
  void muestra(std::ostream& salida) const;
};

// The aggregates of one hourly run, in the order of their first members. An element whose values
// cannot be read adds nothing (no half-filled aggregate is left).
class AgregadosHorarios {
 public:
  // The hourly correction of an opening's solar transmittance over the run's climate table.
  using CorreccionHoraria = std::function<std::vector<double>(const HuecoISO52016&)>;

  void agregaCerramiento(const CerramientoISO52016& nuevoCerramiento);
  void agregaHueco(const HuecoISO52016& nuevoHueco, const CorreccionHoraria& correccion);
  // Every copy of the engine project, opaque in list order, then openings.
  void agregaProyecto(const ProyectoISO52016& proyecto, const CorreccionHoraria& correccion);

  const std::vector<CerramientoAuxiliar>& cerramientos() const { return cerramientos_; }
  const std::vector<HuecoAuxiliar>& huecos() const { return huecos_; }
  // The openings' aggregates handed over whole, leaving none: a run moves each one's hourly
  // correction (one factor per simulated hour, megabytes over a building) into the engine's inputs
  // instead of copying it.
  std::vector<HuecoAuxiliar> extraeHuecos() { return std::exchange(huecos_, {}); }

 private:
  std::vector<CerramientoAuxiliar> cerramientos_;
  std::vector<HuecoAuxiliar> huecos_;
};

}  // namespace iso52016
