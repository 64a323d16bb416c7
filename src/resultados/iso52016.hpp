// What a project shows of its ISO 52016 inputs and of our own monthly calculation of its needs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "resultados/cifra.hpp"

namespace model {
class Proyecto;
}  // namespace model
namespace iso52016 {
class Climas;
class FabricaMotorHorario;
}  // namespace iso52016

namespace resultados {

// --- the inputs of the engines and the hourly stand-in ---

struct CopiaCerramientoISO {
  std::string nombre;
  double U = 0.0;  // W/m²K
  double superficieNeta = 0.0;  // m²
  Cifra Ucorregida;  // at 20 °C inside and January's mean outside; none with why
};
struct CopiaHuecoISO {
  std::string nombre;
  std::string tipo;  // "Hueco" or "Lucernario"
  std::optional<std::string> cerramiento;  // the copy of the element it sits in
  double superficie = 0.0;  // m²
  // The opening's U and its corrected U; both none, with why, when its U cannot be given.
  Cifra U;
  Cifra Ucorregida;
};
struct ElementoAgregadoISO {
  std::string nombre;
  std::string tipo;
  std::string orientacion;
  double superficie = 0.0;  // m²
  double resistencia = 0.0;  // m²K/W
};

// Each part is there once gathered; `error` is what stopped the gathering (the parts before it
// stay), none when all went through.
struct EntradasISO52016 {
  bool calificado = false;  // a building the host could not rate is not calculated
  struct Proyecto {
    std::string tipoEdificio;
    double area = 0.0;  // m²
    double altura = 0.0;  // m
    double tasaVentilacion = 0.0;  // 1/h
    std::string claseConstructiva;
    std::string clima;  // the climate key
    std::string zona;  // HE1 zone, peninsular or not
    double consignaCalefaccion = 0.0;  // °C
    double consignaRefrigeracion = 0.0;
    // Each use calendar's kind and name.
    std::vector<std::pair<std::string, std::string>> calendarios;
  };
  std::optional<Proyecto> proyecto;
  std::optional<double> temperaturaExterior;  // January's mean, °C, the corrections' outside
  std::optional<std::vector<CopiaCerramientoISO>> cerramientos;
  std::optional<std::vector<CopiaHuecoISO>> huecos;
  struct Horario {
    std::vector<ElementoAgregadoISO> elementos;
    double H_tb = 0.0;  // W/K
    double ddaBrutaCal = 0.0;  // kWh/m²
    double ddaBrutaRef = 0.0;  // kWh/m², as a need (positive)
    // The results record's primary energy on those demands, kWh/m².
    std::optional<double> enPrim;
    std::optional<double> enPrimNoRen;
    std::optional<double> enPrimRen;
  };
  std::optional<Horario> horario;
  std::optional<std::string> error;
};
// On the climate records `climas`, the hourly run by an engine of `horario`.
EntradasISO52016 entradasISO52016(model::Proyecto& proyecto, const iso52016::Climas& climas,
                                  iso52016::FabricaMotorHorario& horario);

// --- our own monthly calculation ---

struct VarianteMensual {
  std::string nombre;
  double ddaBrutaCal = 0.0;  // kWh/m²·year
  double ddaBrutaRef = 0.0;
  double enPrim = 0.0;
};
struct CalculoMensualISO52016 {
  bool calificado = false;
  struct Resultado {
    std::vector<double> calefaccionPorMes;  // kWh/m²
    std::vector<double> refrigeracionPorMes;
    double sumaCalefaccion = 0.0;
    double sumaRefrigeracion = 0.0;
    double ddaBrutaCal = 0.0;
    double ddaBrutaRef = 0.0;
    double enPrim = 0.0;
    double enPrimNoRen = 0.0;
  };
  std::optional<Resultado> resultado;
  // For a home: the house changed one way at a time.
  bool residencial = false;
  std::vector<VarianteMensual> variantes;
  std::optional<std::string> error;
};
// On the climate records `climas`.
CalculoMensualISO52016 calculoMensualISO52016(model::Proyecto& proyecto, const iso52016::Climas& climas);

}  // namespace resultados
