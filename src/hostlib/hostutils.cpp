// A measure's economic data from the host cost table and the combination of check results.
#include "hostlib/hostutils.hpp"

#include <cmath>
#include <string>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "tarvo/grupo_medidas.hpp"

namespace hostlib {
namespace {

// Finds a measure's row in a table of loosely typed cells and turns its three cost cells into
// optional numbers; apart from that, folds check results into true, false or none. The row search
// goes from getDatosEconomicosMedidas through filasDeLaMedida to esFilaDeLaMedida and comes back
// as positions in the table, of which only the first is used for the costs. Lists and tuples serve
// alike as table or row, and a value of any other kind becomes a null pointer that the callers
// test. The combination keeps two flags that only go from false to true, so the order of the
// results does not matter.
const core::List* elementos(const core::Value& v) { return v.isList() || v.isTuple() ? &v.items() : nullptr; }

// The kinds are tested before the conversion, so two none cells are not the same name, while a
// text and a bytes cell with the same characters are.
bool mismoNombre(const core::Value& celda, const core::Value& nombre) {
  return (celda.isText() || celda.isBytes()) && (nombre.isText() || nombre.isBytes()) &&
         core::hostText(celda) == core::hostText(nombre);
}

// A whole-building set's name, as the texts of the row and of the measure stand for it.
bool mismoConjuntoEdificioCompleto(const core::Value& celda, const core::Value& nombre) {
  return (celda.isText() || celda.isBytes()) && (nombre.isText() || nombre.isBytes()) &&
         tarvo::nombreConjuntoEdificioCompleto(core::hostText(celda)) ==
             tarvo::nombreConjuntoEdificioCompleto(core::hostText(nombre));
}

// An empty text finds no such character either, so it counts as blank.
bool soloBlancos(const std::string& texto) { return texto.find_first_not_of(" \t\n\r\f\v") == std::string::npos; }

CosteLeido coste(const core::Value& celda) {
  CosteLeido c;
  if (celda.isNumber()) {
    c.valor = celda.asReal();
    // The test for a missing value comes first because isfinite dereferences it.
    c.ilegible = !c.valor || !std::isfinite(*c.valor);
    // Keeps the rule that an unreadable cost carries no value.
    if (c.ilegible) c.valor.reset();
  } else if (celda.isText() || celda.isBytes()) {
    const std::string texto = core::hostText(celda);
    c.valor = core::num::parseFiniteReal(texto);
    // Text has three outcomes: "12.5" gives a value, "  " gives neither value nor flag, and "abc"
    // gives no value and sets the flag.
    c.ilegible = !c.valor && !soloBlancos(texto);
  } else {
    c.ilegible = !celda.isNull();
  }
  return c;
}

}  // namespace

bool esFilaDeLaMedida(const core::List& fila, const core::Value& nombreMedida, const core::Value& nombreConjunto,
                      bool esMedidaMejoraEdificioCompleto) {
  // Both columns must exist before either is indexed below.
  if (fila.size() < 2) return false;
  // The conditional binds more loosely than &&, so both name comparisons belong to the second
  // branch; the first one ignores `nombreConjunto`.
  return esMedidaMejoraEdificioCompleto
             ? mismoConjuntoEdificioCompleto(fila[1], nombreMedida)
             : mismoNombre(fila[0], nombreMedida) && mismoNombre(fila[1], nombreConjunto);
}

std::vector<std::size_t> filasDeLaMedida(const core::List& tabla, const core::Value& nombreMedida,
                                         const core::Value& nombreConjunto, bool esMedidaMejoraEdificioCompleto,
                                         bool porNombreDeConjunto) {
  // Both lists are filled in one pass and the choice waits for the end, since an exact name may
  // come after a row that only stands for the same set. For the group "casa" and the rows
  // "casa.tarvo", "casa", `exactas` is {1} and `delConjunto` {0, 1}, so the result is {1}.
  std::vector<std::size_t> exactas;
  std::vector<std::size_t> delConjunto;
  for (std::size_t i = 0; i < tabla.size(); ++i) {
    const core::List* fila = elementos(tabla[i]);
    if (!fila) continue;
    if (esMedidaMejoraEdificioCompleto && fila->size() >= 2 && mismoNombre((*fila)[1], nombreMedida))
      exactas.push_back(i);
    if (esFilaDeLaMedida(*fila, nombreMedida, nombreConjunto, esMedidaMejoraEdificioCompleto))
      delConjunto.push_back(i);
  }
  if (!esMedidaMejoraEdificioCompleto) return delConjunto;
  if (!exactas.empty() || !porNombreDeConjunto) return exactas;
  return delConjunto;
}

std::optional<DatosEconomicos> getDatosEconomicosMedidas(const core::Value& datosEconomicosMMTarvo,
                                                         const core::Value& nombreMedida,
                                                         const core::Value& nombreConjunto,
                                                         bool esMedidaMejoraEdificioCompleto,
                                                         bool porNombreDeConjunto) {
  const core::List* tabla = elementos(datosEconomicosMMTarvo);
  if (!tabla)
    throw core::FileError("La tabla de costes de Tarvo no es una lista, sino " + core::toRepr(datosEconomicosMMTarvo));
  const std::vector<std::size_t> suyas =
      filasDeLaMedida(*tabla, nombreMedida, nombreConjunto, esMedidaMejoraEdificioCompleto, porNombreDeConjunto);
  // The rows up to the measure's are looked at as the host reads them.
  for (std::size_t i = 0; i < (suyas.empty() ? tabla->size() : suyas.front()); ++i) {
    const core::List* fila = elementos((*tabla)[i]);
    // With the measure at index 2 only rows 0 and 1 are checked here, and a malformed row after it
    // goes unnoticed. With no match all rows are checked, so a malformed table raises an error
    // instead of passing for one without the measure.
    if (!fila || fila->size() < 2)
      throw core::FileError("La fila " + std::to_string(i + 1) +
                            " de la tabla de costes de Tarvo no tiene el nombre de su medida y de su conjunto");
  }
  if (suyas.empty()) return std::nullopt;
  // The row can be read without a kind test because filasDeLaMedida gives only positions that
  // `elementos` accepted.
  const core::List& fila = (*tabla)[suyas.front()].items();
  if (fila.size() < 6)
    throw core::UserDataError("La fila de la medida de mejora «" + core::hostText(nombreMedida) +
                              "» en la tabla de costes de Tarvo tiene " + std::to_string(fila.size()) +
                              " datos de los 6 que debe tener");
  return DatosEconomicos{coste(fila[3]), coste(fila[4]), coste(fila[5])};
}

void CombinacionResultados::annadir(const core::Value& resultado) {
  // Equality as the host compares: 0 and 0.0 equal false, 1 and 1.0 equal true.
  if (resultado == core::Value(false))
    algunoNoCumple_ = true;
  else if (resultado == core::Value(true))
    algunoCumple_ = true;
}

core::Value CombinacionResultados::resultado() const {
  if (algunoNoCumple_) return false;
  if (algunoCumple_) return true;
  return core::Value();
}

// Each call starts from a fresh accumulator. The results true, none and 0 give false, because one
// false outweighs any number of true ones; true and none give true.
core::Value comprobacionArgumentosBoolean(std::initializer_list<ResultadoNombrado> resultados) {
  CombinacionResultados c;
  for (const auto& r : resultados) c.annadir(r.second);
  return c.resultado();
}

}  // namespace hostlib
