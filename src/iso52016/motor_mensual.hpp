// Our own monthly engine: the building's monthly heating and cooling needs worked out only with the
// monthly method's functions (iso52016/mensual.hpp) over plain arrays read once from the project.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "iso52016/cargas_internas.hpp"
#include "iso52016/clima_mensual.hpp"
#include "iso52016/copias.hpp"
#include "iso52016/mensual.hpp"

namespace iso52016 {

// What one monthly run reads: the elements as plain arrays and the building's few numbers.
struct EntradaMotorMensual {
  std::vector<mensual::CerramientoMensual> cerramientos;
  std::vector<mensual::HuecoMensual> huecos;
  std::vector<mensual::PuenteTermicoMensual> puentesTermicos;
  double superficieUtil = 0.0;  // m², the floor the needs are given per
  ClaseConstructiva claseConstruccion = ClaseConstructiva::Medio;
  double caudalVentilacion = 0.0;  // m³/s of outdoor air
  Mensual potenciaIluminacion{};        // W, mean of each month
  Mensual potenciaOcupacionSensible{};  // W, mean of each month
  // °C at each hour of a day, repeated over every day of each month.
  std::array<double, 24> consignaCalefaccion{};
  std::array<double, 24> consignaRefrigeracion{};
};

// One element's share of the needs, kWh/m² per month: its part of the heat transfer of the month.
struct RepartoElemento {
  std::string nombre;
  Mensual calefaccion{};
  Mensual refrigeracion{};
};

// What the run worked with in one month, kept instead of printed.
struct RegistroMes {
  double consignaCalefaccion = 0.0;    // °C, calculation set-point
  double consignaRefrigeracion = 0.0;  // °C
  double constanteTiempo = 0.0;        // h
  double transferenciaCalefaccion = 0.0;  // MJ, transmission and ventilation
  double transferenciaRefrigeracion = 0.0;
  double gananciasSolares = 0.0;   // MJ
  double gananciasInternas = 0.0;  // MJ
  double utilizacionCalefaccion = 0.0;
  double utilizacionRefrigeracion = 0.0;
  double reduccionCalefaccion = 1.0;  // intermittency factors
  double reduccionRefrigeracion = 1.0;
};

struct ResultadoMotorMensual {
  Mensual repartoMensualDdaCal{};  // kWh/m², 0 or positive
  Mensual repartoMensualDdaRef{};  // kWh/m², 0 or negative
  // Each element, in the order of the input (opaque, then openings), then the thermal bridges and the
  // ventilation: the shares add up to the month's needs.
  std::vector<RepartoElemento> repartoPorElemento;
  std::array<RegistroMes, 12> registro{};
};

// The transmittance a monthly balance takes for an element of transmittance U: U itself at every
// temperature, with the standard surface resistances (convection and long-wave radiation) it holds.
// The copies' corrected transmittance keeps the convective part of the surface films only; it is for
// an engine that works out the surfaces' radiation itself, and in a monthly balance it would leave
// out the radiative heat flow (a window of U 2.7 would count as 1.3 at 20 °C inside and 5 °C outside).
mensual::FuncionU transmitanciaDe(double U);

// The collecting-area records of the copies, as the copies' solar side gives them.
struct CaptacionCopias {
  struct Opaco {
    double areaCaptadora = 0.0;  // m²
    // "Norte" ... "NO", "Cubierta" for a roof to the air, "Suelo", "Medianera" or "Partición Interior".
    std::string orientacion;
  };
  std::function<Opaco(const CerramientoISO52016&)> opaco;
  // m² of each month, January first.
  std::function<mensual::Serie(const HuecoISO52016&)> hueco;
};

// Reads the engine project's copies once into the arrays: each opaque copy's kind, record
// orientation, net area, U and collecting area; each opening's kind, orientation, area, U and monthly
// collecting areas; the transmittance of the balance being the copy's U (transmitanciaDe); each
// bridge's length and ψ. A copy of a kind the monthly method has no
// class for, or a bridge without ψ, is a user-data error naming it.
void leeElementos(const ProyectoISO52016& proyecto, const CaptacionCopias& captacion, EntradaMotorMensual& entrada);

// The needs of one building in one climate. A floor area that is not above 0 and an orientation the
// climate lacks are user-data errors.
ResultadoMotorMensual calculaDemandasISO52016(const EntradaMotorMensual& entrada, const ClimaMensual& clima);

}  // namespace iso52016
