// The interface library's helpers the building model calls: a measure's economic data from the
// host cost table, and the combination of three-state check results.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "core/value.hpp"

namespace hostlib {

// A cost cell of a measure's row: its value, and whether the cell held something that reads as no
// number (not the empty text, which stands for a cost not given).
struct CosteLeido {
  std::optional<double> valor;
  bool ilegible = false;
};

// Service life (years), investment and yearly maintenance (€) of a measure's row, in that order.
using DatosEconomicos = std::array<CosteLeido, 3>;

// The row of a measure in the host cost table: for a whole-building measure the first row whose
// set column (index 1) is `nombreMedida`, for any other the first whose measure column (index 0)
// is `nombreMedida` and whose set column is `nombreConjunto`; names compared exactly as the
// characters they stand for. Its indexes 3 to 5 read as the host's float() reads them (blanks
// around, a decimal point, an exponent; never a decimal comma); a number is taken as it is. A text
// that reads as no number, inf or nan, or any other value, gives no value for that cost alone.
// Nullopt when no row is the measure's: the three costs are then none. core::FileError for a table
// that is no list or a row too short to compare; core::UserDataError naming the measure for its row
// with fewer than six cells.
std::optional<DatosEconomicos> getDatosEconomicosMedidas(const core::Value& datosEconomicosMMTarvo,
                                                         const core::Value& nombreMedida,
                                                         const core::Value& nombreConjunto,
                                                         bool esMedidaMejoraEdificioCompleto);

// A check result under the name of the check it comes from; names play no part in the combination.
using ResultadoNombrado = std::pair<std::string_view, core::Value>;

// The combination of check results, gathered one by one. A result counts as false when it equals
// false (false, or a number equal to 0), as true when it equals true (true, or a number equal to 1),
// and as neither otherwise (none, a text, any other number).
class CombinacionResultados {
 public:
  void annadir(const core::Value& resultado);
  // None when no result counted either way (no results at all included); otherwise false when any
  // counted as false, and true else.
  core::Value resultado() const;

 private:
  bool algunoCumple_ = false;
  bool algunoNoCumple_ = false;
};

// The same over named results given at once.
core::Value comprobacionArgumentosBoolean(std::initializer_list<ResultadoNombrado> resultados);

}  // namespace hostlib
