// The economic values of a rebuilt installation or thermal-bridge measure: the host's cost rows
// first, the stored record where the host gives none.
#pragma once

#include <optional>
#include <string_view>

#include "addon/informacion_serializada.hpp"
#include "core/value.hpp"

namespace addon {

// The name of a set's installation measure, and the one under which the host's cost rows hold it:
// the host keeps no other name for it, so a set handed back as an ordinary group and read again
// names its measure so too.
inline constexpr std::string_view kMedidaInstalacionesEnCostes = "Nuevas Instalaciones";

// Service life (years), investment and maintenance (€) of a measure.
struct CostesMedida {
  double vidaUtil = 0.0;
  double costeMedida = 0.0;
  double costeMantenimiento = 0.0;
  friend bool operator==(const CostesMedida&, const CostesMedida&) = default;
};

// A set's three economic values as one host cost row holds them: service life (years), investment
// and yearly maintenance (€), each none where it is not given.
struct CostesFila {
  std::optional<double> vidaUtil;
  std::optional<double> inversion;
  std::optional<double> costeMantenimiento;
  friend bool operator==(const CostesFila&, const CostesFila&) = default;
};

// Whether a stored economic value of a measure is one the steps make: a finite number of 0 or more.
bool esCosteMedida(const core::Value& v) noexcept;

// The cost rows of the host's economic data (its item 2). Economic data of fewer than three items,
// or whose item 2 is no list, is a core::FileError.
const core::Value& filasCostesTarvo(const core::Value& listadoConjuntosMMCostesTarvo);

// The measure's three values from the last host cost row of the set and measure; each the host
// does not give (no row, a value that is no number, zero) is the stored one. A value neither gives
// is a core::FileError naming it, the measure and the set.
CostesMedida costesMedida(const core::Value& listadoConjuntosMMCostesTarvo, std::string_view nombreConjunto,
                          std::string_view nombreMedida, const CostesGuardados& guardados);

// The host's cost row of a whole-building group among the cost rows `filas`, read as the building
// model reads the row of the group's measure: the row whose set column is the group's name
// `nombreGrupo` exactly, else, when `porNombreDeConjunto` (no other group stands for the same set
// name), one under its set name. None when no row is the group's; a value the row does not give,
// or gives as no number, is none. core::FileError for a table that is no list.
std::optional<CostesFila> filaDelGrupo(const core::Value& filas, const core::Value& nombreGrupo,
                                       bool porNombreDeConjunto);

}  // namespace addon
