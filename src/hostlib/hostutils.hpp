// The interface library's helpers the building model calls: a measure's economic data from the
// host cost table, and the combination of three-state check results.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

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

// Whether a row of the host cost table (at least its measure and set columns, indexes 0 and 1) is
// the measure's: for a whole-building measure when its set column and `nombreMedida` (the measure's
// name, its group's) stand for one set name (tarvo::nombreConjuntoEdificioCompleto: "casa.tarvo"
// and "casa" are one; the measure column is not looked at), for any other when its measure column
// is `nombreMedida` and its set column `nombreConjunto`; names compared as the characters they
// stand for. False for a row whose columns are no texts.
bool esFilaDeLaMedida(const core::List& fila, const core::Value& nombreMedida, const core::Value& nombreConjunto,
                      bool esMedidaMejoraEdificioCompleto);

// The rows of the host cost table that are the measure's, in the table's order. A whole-building
// measure's are the rows whose set column is its group's name (`nombreMedida`) exactly; only where
// no row is so named, and `porNombreDeConjunto` (no other group stands for the same set name, so
// that two groups never share one row), those esFilaDeLaMedida takes. Any other measure's, those
// esFilaDeLaMedida takes. A row that is no list is none.
std::vector<std::size_t> filasDeLaMedida(const core::List& tabla, const core::Value& nombreMedida,
                                         const core::Value& nombreConjunto, bool esMedidaMejoraEdificioCompleto,
                                         bool porNombreDeConjunto = true);

// The row of a measure in the host cost table: the first that filasDeLaMedida takes. Its indexes 3 to 5 read as the host's float() reads them (blanks
// around, a decimal point, an exponent; never a decimal comma); a number is taken as it is. A text
// that reads as no number, inf or nan, or any other value, gives no value for that cost alone.
// Nullopt when no row is the measure's: the three costs are then none. core::FileError for a table
// that is no list or a row too short to compare; core::UserDataError naming the measure for its row
// with fewer than six cells.
std::optional<DatosEconomicos> getDatosEconomicosMedidas(const core::Value& datosEconomicosMMTarvo,
                                                         const core::Value& nombreMedida,
                                                         const core::Value& nombreConjunto,
                                                         bool esMedidaMejoraEdificioCompleto,
                                                         bool porNombreDeConjunto = true);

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
