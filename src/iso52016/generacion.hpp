// The generation step of the ISO 52016 results: the reference generator of the area a heating or
// cooling installation leaves uncovered, and the final energy, emissions and primary energy of each
// generator, with the ambient heat of heat pumps.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.hpp"

namespace iso52016 {

// The three thermal services, coded "ACS", "Cal", "Ref" as the host's results pipeline names them.
enum class Servicio { ACS, Cal, Ref };
std::string_view texto(Servicio servicio);

// One of the host's generator records as the step reads it.
struct EquipoGeneracion {
  std::string nombre;
  std::string tipo;          // "referencia" marks a reference generator
  double rendimiento = 0.0;  // seasonal efficiency, %: 260.0 is 260 %
  std::string combustible;   // a fuel name of the host's list
  double coberturaM2 = 0.0;
  std::optional<double> coberturaPorc;  // covered fraction, set on reference generators
  std::optional<std::string> generador;  // the kind of generator, if the host gives one
};

// A service's generator list: its generators and the area they cover, m².
struct ListadoEquipos {
  std::vector<EquipoGeneracion> listado;
  double coberturaM2 = 0.0;
};

inline constexpr std::string_view kTipoReferencia = "referencia";

// A service's generator list as the host's results base holds it (`ACS`, `calefaccion`,
// `refrigeracion` of its building data): an object with `listado`, a list of generator records
// with `tipo`, `rendimiento`, `combustible`, `coberturaM2` and optionally `nombre`, `coberturaPorc`
// and `generador`, and `coberturaM2`. Numbers may come as numeric texts (decimal comma taken).
// core::FileError saying where for a member that is missing or of another kind.
ListadoEquipos leerListadoEquipos(const core::Value& instalacion, std::string_view donde);

// A copy of the list, completed, when it covers less than `areaM2`, with one reference generator
// for the uncovered part: "Gas Natural" at 92 % for heating, "Electricidad" at 260 % otherwise. The
// list given is not changed. core::UserDataError when the area is not above 0.
ListadoEquipos instalacionConReferencia(Servicio tipo, const ListadoEquipos& instalacionEdificio, double areaM2);

// Where the building stands, for the conversion factors.
struct Ubicacion {
  std::string provincia;
  bool extrapeninsular = false;
};

// The host's conversion factors from final energy of a fuel: emissions (kg CO2/kWh) and primary
// energy (kWh/kWh) total, renewable and non-renewable, in that order.
class FactoresDePaso {
 public:
  virtual ~FactoresDePaso() = default;
  virtual double emisiones(std::string_view combustible, const Ubicacion& ubicacion) const = 0;
  virtual std::array<double, 3> energiaPrimaria(std::string_view combustible, const Ubicacion& ubicacion) const = 0;
};

// The current host's factors (tarvo::host()).
class FactoresDelHost : public FactoresDePaso {
 public:
  double emisiones(std::string_view combustible, const Ubicacion& ubicacion) const override;
  std::array<double, 3> energiaPrimaria(std::string_view combustible, const Ubicacion& ubicacion) const override;
};

// Per fuel, per m² of building area.
using PorCombustible = std::map<std::string, double, std::less<>>;

// A service's partial results, as the host's results pipeline takes them.
struct ResultadosServicio {
  PorCombustible enFinalReal;  // the building's own generators only (reference ones add 0)
  PorCombustible enFinal;
  PorCombustible enFinalRen;    // always 0 here
  PorCombustible enFinalNoRen;  // equal to the final energy
  PorCombustible emisiones;
  PorCombustible enPrim;
  PorCombustible enPrimRen;
  PorCombustible enPrimNoRen;
};

// The accounting of one service: `dda` its net demand (kWh/m²), heating and cooling completed by
// `instalacionConReferencia`. For each generator E = dda / η × coberturaM2 / area; a heat pump in
// heating or hot water (its `generador` contains "Bomba de Calor") adds its ambient heat
// (η − 1) × E to total and renewable primary energy, never a negative amount: one under 100 % adds
// nothing. core::UserDataError naming the generator when its efficiency is not above 0, and when
// the area is not above 0.
ResultadosServicio calculoEquiposGeneracion(double dda, const ListadoEquipos& instalacion, Servicio servicio,
                                            double areaM2, const Ubicacion& ubicacion,
                                            const FactoresDePaso& factores);

}  // namespace iso52016
