// The host's building-load function.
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
constexpr std::array<int, 4> kHoras{8, 12, 16, 24};

}  // namespace

double calculoCargasEdificio(const core::Value& tipoUso, double potenciaIluminacion, double area) {
  const std::string perfil = core::hostText(tipoUso);
  for (const Intensidad& i : kIntensidades)
    for (int h : kHoras) {
      if (perfil != "Intensidad " + std::string(i.nombre) + " - " + std::to_string(h) + "h") continue;
      if (area == 0.0)
        throw core::ValueError("No se puede calcular la carga interna media del edificio: su superficie es nula");
      double fraccion = h / 24.0 * (h == 24 ? 1.0 : 5.0 / 7.0);
      return (i.ocupacion + i.equipos + potenciaIluminacion / area) * fraccion;
    }
  throw core::ValueError("El perfil de uso «" + perfil + "» no es uno de los perfiles de Tarvo");
}

}  // namespace tarvo::standin
