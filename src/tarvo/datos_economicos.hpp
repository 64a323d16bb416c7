// The host cost table of the measures: finding a measure's row and reading its three costs.
#pragma once

#include <array>
#include <optional>

#include "core/value.hpp"

namespace tarvo {

// A cost cell of a measure's row: its value, and whether the cell held a text that reads as no
// number (not the empty text, which stands for a cost not given).
struct CosteLeido {
  std::optional<double> valor;
  bool ilegible = false;
};

// Service life (years), investment and yearly maintenance (€) of a measure's row, in that order.
using DatosEconomicos = std::array<CosteLeido, 3>;

// The row of a measure in the host cost table: for a whole-building measure the first row whose
// set column (index 1) is `nombreMedida`, for any other the first whose measure column (index 0)
// is `nombreMedida` and whose set column is `nombreConjunto`; names compared as the characters
// they stand for. Its indexes 3 to 5 read as numbers, with a decimal point or a decimal comma
// ("1200,50" is 1200.5). Nullopt when no row is the measure's. core::FileError for a table that is
// no list, a row too short to compare, or a found row of fewer than six cells.
std::optional<DatosEconomicos> getDatosEconomicosMedidas(const core::Value& datosEconomicosMMTarvo,
                                                         const core::Value& nombreMedida,
                                                         const core::Value& nombreConjunto,
                                                         bool esMedidaMejoraEdificioCompleto);

}  // namespace tarvo
