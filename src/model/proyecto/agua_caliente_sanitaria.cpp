// The mains-water temperatures of the provincial capitals and the hourly and monthly shares of the
// annual hot-water demand: pure functions of their arguments, which read no field of the project.
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "model/proyecto/proyecto.hpp"

namespace model {
namespace {

// A capital, its altitude (m; part of the table, not of the calculation) and the mean mains-water
// temperature (°C) of each month, January first.
struct AguaDeRedCapital {
  std::string_view capital;
  double altitud;
  std::array<double, 12> temperaturas;
};

// The keys are compared as they are written: accents, case, blanks and the double names count.
constexpr AguaDeRedCapital kAguaDeRed[] = {
    {"A Coruña", 26, {10, 10, 11, 12, 13, 14, 16, 16, 15, 14, 12, 11}},
    {"Albacete", 686, {7, 8, 9, 11, 14, 17, 19, 19, 17, 13, 9, 7}},
    {"Alicante/Alacant", 8, {11, 12, 13, 14, 16, 18, 20, 20, 19, 16, 13, 12}},
    {"Almería", 16, {12, 12, 13, 14, 16, 18, 20, 21, 19, 17, 14, 12}},
    {"Ávila", 1131, {6, 6, 7, 9, 11, 14, 17, 16, 14, 11, 8, 6}},
    {"Badajoz", 186, {9, 10, 11, 13, 15, 18, 20, 20, 18, 15, 12, 9}},
    {"Barcelona", 12, {9, 10, 11, 12, 14, 17, 19, 19, 17, 15, 12, 10}},
    {"Bilbao/Bilbo", 6, {9, 10, 10, 11, 13, 15, 17, 17, 16, 14, 11, 10}},
    {"Burgos", 929, {5, 6, 7, 9, 11, 13, 16, 16, 14, 11, 7, 6}},
    {"Cáceres", 459, {9, 10, 11, 12, 14, 18, 21, 20, 19, 15, 11, 9}},
    {"Cádiz", 14, {12, 12, 13, 14, 16, 18, 19, 20, 19, 17, 14, 12}},
    {"Castellón/Castelló", 27, {10, 11, 12, 13, 15, 18, 19, 20, 18, 16, 12, 11}},
    {"Ceuta", 40, {11, 11, 12, 13, 14, 16, 18, 18, 17, 15, 13, 12}},
    {"Ciudad Real", 628, {7, 8, 10, 11, 14, 17, 20, 20, 17, 13, 10, 7}},
    {"Córdoba", 106, {10, 11, 12, 14, 16, 19, 21, 21, 19, 16, 12, 10}},
    {"Cuenca", 999, {6, 7, 8, 10, 13, 16, 18, 18, 16, 12, 9, 7}},
    {"Girona", 70, {8, 9, 10, 11, 14, 16, 19, 18, 17, 14, 10, 9}},
    {"Granada", 683, {8, 9, 10, 12, 14, 17, 20, 19, 17, 14, 11, 8}},
    {"Guadalajara", 685, {7, 8, 9, 11, 14, 17, 19, 19, 16, 13, 9, 7}},
    {"Huelva", 30, {12, 12, 13, 14, 16, 18, 20, 20, 19, 17, 14, 12}},
    {"Huesca", 488, {7, 8, 10, 11, 14, 16, 19, 18, 17, 13, 9, 7}},
    {"Jaén", 568, {9, 10, 11, 13, 16, 19, 21, 21, 19, 15, 12, 9}},
    {"Las Palmas de Gran Canaria", 13, {15, 15, 16, 16, 17, 18, 19, 19, 19, 18, 17, 16}},
    {"León", 838, {6, 6, 8, 9, 12, 14, 16, 16, 15, 11, 8, 6}},
    {"Lleida", 182, {7, 9, 10, 12, 15, 17, 20, 19, 17, 14, 10, 7}},
    {"Logroño", 385, {7, 8, 10, 11, 13, 16, 18, 18, 16, 13, 10, 8}},
    {"Lugo", 454, {7, 8, 9, 10, 11, 13, 15, 15, 14, 12, 9, 8}},
    {"Madrid", 655, {8, 8, 10, 12, 14, 17, 20, 19, 17, 13, 10, 8}},
    {"Málaga", 11, {12, 12, 13, 14, 16, 18, 20, 20, 19, 16, 14, 12}},
    {"Melilla", 15, {12, 13, 13, 14, 16, 18, 20, 20, 19, 17, 14, 13}},
    {"Murcia", 39, {11, 11, 12, 13, 15, 17, 19, 20, 18, 16, 13, 11}},
    {"Ourense", 139, {8, 10, 11, 12, 14, 16, 18, 18, 17, 13, 11, 9}},
    {"Oviedo", 232, {9, 9, 10, 10, 12, 14, 15, 16, 15, 13, 10, 9}},
    {"Palencia", 734, {6, 7, 8, 10, 12, 15, 17, 17, 15, 12, 9, 6}},
    {"Palma de Mallorca", 15, {11, 11, 12, 13, 15, 18, 20, 20, 19, 17, 14, 12}},
    {"Pamplona/Iruña", 490, {7, 8, 9, 10, 12, 15, 17, 17, 16, 13, 9, 7}},
    {"Pontevedra", 27, {10, 11, 11, 13, 14, 16, 17, 17, 16, 14, 12, 10}},
    {"Salamanca", 800, {6, 7, 8, 10, 12, 15, 17, 17, 15, 12, 8, 6}},
    {"San Sebastián", 12, {9, 9, 10, 11, 12, 14, 16, 16, 15, 14, 11, 9}},
    {"Santa Cruz de Tenerife", 5, {15, 15, 16, 16, 17, 18, 20, 20, 20, 18, 17, 16}},
    {"Santander", 11, {10, 10, 11, 11, 13, 15, 16, 16, 16, 14, 12, 10}},
    {"Segovia", 1002, {6, 7, 8, 10, 12, 15, 18, 18, 15, 12, 8, 6}},
    {"Sevilla", 11, {11, 11, 13, 14, 16, 19, 21, 21, 20, 16, 13, 11}},
    {"Soria", 1063, {5, 6, 7, 9, 11, 14, 17, 16, 14, 11, 8, 6}},
    {"Tarragona", 69, {10, 11, 12, 14, 16, 18, 20, 20, 19, 16, 12, 11}},
    {"Teruel", 912, {6, 7, 8, 10, 12, 15, 18, 17, 15, 12, 8, 6}},
    {"Toledo", 629, {8, 9, 11, 12, 15, 18, 21, 20, 18, 14, 11, 8}},
    {"Valencia", 13, {10, 11, 12, 13, 15, 17, 19, 20, 18, 16, 13, 11}},
    {"Valladolid", 698, {6, 8, 9, 10, 12, 15, 18, 18, 16, 12, 9, 7}},
    {"Vitoria-Gasteiz", 540, {7, 7, 8, 10, 12, 14, 16, 16, 14, 12, 8, 7}},
    {"Zamora", 649, {6, 8, 9, 10, 13, 16, 18, 18, 16, 12, 9, 7}},
    {"Zaragoza", 199, {8, 9, 10, 12, 15, 17, 20, 19, 17, 14, 10, 8}},
};
static_assert(std::size(kAguaDeRed) == 52);

// °C of every month for a capital the table does not hold; no height correction applies to it.
constexpr double kTemperaturaAguaDeRedSinCapital = 12.8;
// °C per metre of height above the capital, in the cold months (January to March, October to
// December) and in the warm ones (April to September).
constexpr double kCorreccionAlturaInvierno = 0.0066;
constexpr double kCorreccionAlturaVerano = 0.0033;

// The share (%) of a day's hot water drawn in each hour, hour 0 first; they add up to 100.
constexpr std::array<double, 24> kPerfilDiarioACS = {1, 0, 0, 0, 0, 1, 3, 10, 7, 7, 6, 6,
                                                     5, 5, 4, 3, 4, 4, 5, 7, 6, 6, 5, 5};
// The days of each month of a year without leap day, and the factor (in 42ths) by which the colder
// mains water of the month raises its hot-water demand.
constexpr std::array<int, 12> kDiasMes = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<double, 12> kFactorMesAguaDeRed = {42, 41, 39, 38, 35, 32, 29, 30, 32, 36, 39, 42};

}  // namespace

std::vector<double> Proyecto::temperaturasAguaDeRed(std::string_view capital, double diferenciaAltura) {
  for (const AguaDeRedCapital& c : kAguaDeRed) {
    if (c.capital != capital) continue;
    std::vector<double> temperaturas(c.temperaturas.begin(), c.temperaturas.end());
    for (std::size_t i = 0; i < temperaturas.size(); ++i) {
      const bool verano = i >= 3 && i <= 8;
      temperaturas[i] -= (verano ? kCorreccionAlturaVerano : kCorreccionAlturaInvierno) * diferenciaAltura;
    }
    return temperaturas;
  }
  return std::vector<double>(12, kTemperaturaAguaDeRedSinCapital);
}

std::pair<std::vector<double>, std::vector<double>> Proyecto::valoresMensualesDemandaACS() {
  constexpr std::size_t kHorasAnno = 8760;
  // Each hour's share of a plain day-by-day spread, weighted by the factor of its month.
  std::vector<double> horarios;
  horarios.reserve(kHorasAnno);
  for (std::size_t mes = 0; mes < kDiasMes.size(); ++mes)
    for (int dia = 0; dia < kDiasMes[mes]; ++dia)
      for (double porcentaje : kPerfilDiarioACS)
        horarios.push_back(porcentaje / 100.0 / 365.0 * (kFactorMesAguaDeRed[mes] / 42.0));
  double factorNormalizacion = 0.0;
  for (double h : horarios) factorNormalizacion += h;
  for (double& h : horarios) h /= factorNormalizacion;
  std::vector<double> mensuales(12, 0.0);
  std::size_t hora = 0;
  for (std::size_t mes = 0; mes < kDiasMes.size(); ++mes)
    for (int k = 0; k < kDiasMes[mes] * 24; ++k) mensuales[mes] += horarios[hora++];
  return {std::move(horarios), std::move(mensuales)};
}

}  // namespace model
