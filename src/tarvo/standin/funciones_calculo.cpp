// The host's building-load and fuel-cost functions.
#include "tarvo/standin/funciones_calculo.hpp"

#include <array>
#include <string>

#include "core/errors.hpp"

namespace tarvo::standin {
namespace {

// W/m² of sensible occupancy and of equipment by intensity.
struct Intensidad {
  const char* nombre;
  double ocupacion;
  double equipos;
};
constexpr std::array<Intensidad, 3> kIntensidades{{{"Baja", 2.0, 1.5}, {"Media", 6.0, 4.5}, {"Alta", 10.0, 4.5}}};
// These hours and the intensities above form the twelve accepted profile names.
constexpr std::array<int, 4> kHoras{8, 12, 16, 24};

}  // namespace

// Rebuilds each profile name from the two tables and compares it whole, so spacing and capitals
// must match exactly.
double calculoCargasEdificio(const core::Value& tipoUso, double potenciaIluminacion, double area) {
  const std::string perfil = core::hostText(tipoUso);
  for (const Intensidad& i : kIntensidades)
    for (int h : kHoras) {
      if (perfil != "Intensidad " + std::string(i.nombre) + " - " + std::to_string(h) + "h") continue;
      // Tested only once a profile matches, so an unknown profile is reported first even when the
      // area is also 0.
      if (area == 0.0)
        throw core::ValueError("No se puede calcular la carga interna media del edificio: su superficie es nula");
      // "Media" at 12h gives 12/24 × 5/7 ≈ 0.357; with 1000 W over 100 m², (6 + 4.5 + 10) × 0.357
      // ≈ 7.3 W/m². The 24.0 keeps the division from being an integer one.
      double fraccion = h / 24.0 * (h == 24 ? 1.0 : 5.0 / 7.0);
      return (i.ocupacion + i.equipos + potenciaIluminacion / area) * fraccion;
    }
  throw core::ValueError("El perfil de uso «" + perfil + "» no es uno de los perfiles de Tarvo");
}

double calculoPrecioCombustibleConsumido(const core::Value& diccConsumoCombustible,
                                         const core::Value& diccPreciosCombustibles, double area) {
  if (!diccConsumoCombustible.isDict() || !diccPreciosCombustibles.isDict())
    throw core::FileError("El consumo y los precios de los combustibles no son diccionarios");
  double coste = 0.0;
  for (const auto& [combustible, consumo] : diccConsumoCombustible.dict()) {
    const std::string nombre = core::hostText(combustible);
    if (!consumo.isInt() && !consumo.isReal())
      throw core::FileError("El consumo de «" + nombre + "» no es un número: " + core::toRepr(consumo));
    // Skipped before the price lookup, so an unused fuel needs no price.
    if (consumo.asReal() == 0.0) continue;
    // Looks up by the original key; the text form serves only the messages.
    const core::Value* precio = diccPreciosCombustibles.dict().find(combustible);
    if (!precio || precio->isNull())
      throw core::UserDataError("Falta el precio de «" + nombre + "» (€/kWh), que el edificio consume");
    if (!precio->isInt() && !precio->isReal())
      throw core::FileError("El precio de «" + nombre + "» no es un número: " + core::toRepr(*precio));
    // 50 kWh/m² over 100 m² at 0.2 €/kWh adds 1000 €. An empty consumption map leaves the cost at
    // 0.
    coste += consumo.asReal() * area * precio->asReal();
  }
  return coste;
}

}  // namespace tarvo::standin
