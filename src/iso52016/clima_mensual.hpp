// The monthly climate the monthly method reads: mean irradiance per climate surface and mean outdoor
// temperature of each month, and the one table from the model's orientation words to the climate's
// surfaces.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace iso52016 {

// The surfaces the climate data give irradiation for: eight compass points and the horizontal.
enum class SuperficieClima : std::uint8_t { N, NE, E, SE, S, SW, W, NW, HZ };
// As the climate files write them: "N" ... "NW", "HZ".
std::string_view texto(SuperficieClima s);
std::optional<SuperficieClima> superficieClimaDesdeTexto(std::string_view s);

// The model's orientation words to the climate's surfaces: "Norte" → N ... "SO" → SW, "NO" → NW, and
// "Cubierta" (a roof to the air) and "Techo" (an opening in a roof) → the horizontal. None for any
// other text.
std::optional<SuperficieClima> superficieClima(std::string_view orientacionTarvo);

// One climate key's months, January first.
class ClimaMensual {
 public:
  // Irradiance in W/m² per surface; outdoor temperatures in °C. A value that is not a finite number
  // is a user-data error naming the key.
  ClimaMensual(std::string clave, std::map<SuperficieClima, std::vector<double>> irradiancia,
               std::vector<double> temperaturasExteriores);

  const std::string& clave() const { return clave_; }
  const std::vector<double>& temperaturasExteriores() const { return temperaturas_; }
  // W/m² per month on the surface of an orientation text; an orientation without a surface, or one
  // the climate holds no data for, is a user-data error naming orientation and climate key.
  std::span<const double> radiacionPorOrientacion(std::string_view orientacionTarvo) const;

  // W/m² of a month's irradiation in kWh/m²: × 1000 ÷ the month's hours.
  static double irradianciaDesdeKWh(double kWhM2, int mes);

 private:
  std::string clave_;
  std::map<SuperficieClima, std::vector<double>> irradiancia_;
  std::vector<double> temperaturas_;
};

}  // namespace iso52016
