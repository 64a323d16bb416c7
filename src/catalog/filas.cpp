// Catalogue rows, their order and the Catalan-column choice.
#include "catalog/filas.hpp"

#include <algorithm>
#include <compare>

#include "core/encoding.hpp"
#include "core/errors.hpp"

namespace catalog {
namespace {

// Python 2's order across kinds, which the catalogue's sorted reads keep: None first, numbers,
// then the rest by kind.
int rangoClase(const core::Value& v) {
  if (v.isNull()) return 0;
  if (v.isNumber()) return 1;
  if (v.isText()) return 2;
  if (v.isBytes()) return 3;
  return 4;
}

// The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass as
// below 0x80.
bool esAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// <0, 0 or >0.
int comparaValores(const core::Value& a, const core::Value& b) {
  const int ra = rangoClase(a), rb = rangoClase(b);
  // Kinds of different rank are settled here without looking at the values: the number 10 sorts
  // before the text "5", rank 1 against 2.
  if (ra != rb) return ra < rb ? -1 : 1;
  switch (ra) {
    case 0:
      return 0;
    case 1: {
      // A pair that has no order counts as a tie, so filaMenor goes on to the next column.
      const auto o = core::compare(a, b);
      return o == std::partial_ordering::less ? -1 : o == std::partial_ordering::greater ? 1 : 0;
    }
    case 2: {
      const std::string& x = a.text();
      const std::string& y = b.text();
      // Texts the catalogue holds are always encodable (the query drops what is not); ASCII needs no
      // conversion to compare as cp1252 bytes.
      if (esAscii(x) && esAscii(y)) return x.compare(y);
      // UTF-8 bytes would order some texts differently: "€" is 0x80 in cp1252 and sorts before "é"
      // (0xE9), while in UTF-8 it starts with 0xE2, after the 0xC3 of "é".
      return core::encodeCp1252(x, core::OnError::Ignore).compare(core::encodeCp1252(y, core::OnError::Ignore));
    }
    case 3:
      return a.bytesData().compare(b.bytesData());
    default:
      return a == b ? 0 : (a.typeName() < b.typeName() ? -1 : 1);
  }
}

}  // namespace

ColumnasCatalogo::ColumnasCatalogo(std::string t, std::vector<std::string> n) : tabla(std::move(t)), nombres(std::move(n)) {
  // Starts as the identity and is sorted through the names: {"nombre", "ID", "Precio"} gives {1,
  // 2, 0}. `nombres` itself keeps the query's order, which the values follow.
  ordenComparacion.resize(nombres.size());
  for (std::size_t i = 0; i < nombres.size(); ++i) ordenComparacion[i] = i;
  std::stable_sort(ordenComparacion.begin(), ordenComparacion.end(),
                   [this](std::size_t i, std::size_t j) { return nombres[i] < nombres[j]; });
}

std::size_t ColumnasCatalogo::posicion(std::string_view columna) const noexcept {
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    if (nombres[i] == columna) return i;
  }
  return npos;
}

FilaCatalogo::FilaCatalogo(std::shared_ptr<const ColumnasCatalogo> columnas, std::vector<core::Value> valores)
    : columnas_(std::move(columnas)), valores_(std::move(valores)) {
  // Every later lookup relies on this: a position found among the names is also a valid index into
  // the values.
  if (!columnas_ || columnas_->nombres.size() != valores_.size()) {
    throw core::InternalError("FilaCatalogo: el número de valores no es el de columnas");
  }
}

bool FilaCatalogo::contiene(std::string_view columna) const noexcept {
  return columnas_->posicion(columna) != ColumnasCatalogo::npos;
}

// The reference points into this row, so it must not outlive it.
const core::Value& FilaCatalogo::at(std::string_view columna) const {
  const std::size_t i = columnas_->posicion(columna);
  if (i == ColumnasCatalogo::npos) {
    throw core::FileError("La tabla «" + columnas_->tabla + "» del catálogo no tiene la columna «" +
                          std::string(columna) + "»");
  }
  return valores_[i];
}

bool filaMenor(const FilaCatalogo& a, const FilaCatalogo& b) {
  // Both rows of one query share their columns; rows of different queries compare by name.
  const ColumnasCatalogo& ca = *a.columnas();
  // Compares the pointers, not the names: with one shared object, the same index means the same
  // column in both rows.
  if (a.columnas() == b.columnas()) {
    for (std::size_t i : ca.ordenComparacion) {
      const int c = comparaValores(a.valores()[i], b.valores()[i]);
      if (c != 0) return c < 0;
    }
    return false;
  }
  const ColumnasCatalogo& cb = *b.columnas();
  std::size_t i = 0, j = 0;
  // Walks both name lists in step, as a merge does. With {ID, Precio} against {ID, Nombre, Precio}
  // and equal IDs, "Precio" > "Nombre" puts the first row before.
  while (i < ca.ordenComparacion.size() && j < cb.ordenComparacion.size()) {
    const std::string& na = ca.nombres[ca.ordenComparacion[i]];
    const std::string& nb = cb.nombres[cb.ordenComparacion[j]];
    if (na != nb) return na > nb;  // the row lacking the smaller name sorts first
    const int c = comparaValores(a.valores()[ca.ordenComparacion[i]], b.valores()[cb.ordenComparacion[j]]);
    if (c != 0) return c < 0;
    ++i;
    ++j;
  }
  // All shared columns tied: the row that ran out of columns first is the lesser, and two that end
  // together are equal.
  return i == ca.ordenComparacion.size() && j < cb.ordenComparacion.size();
}

bool esCatalan(std::string_view idioma) noexcept { return idioma == "ca"; }

std::string columnaIdioma(std::string_view columna, std::string_view idioma) {
  std::string c(columna);
  if (esCatalan(idioma)) c += "Catalan";
  return c;
}

// The built name is only needed for the lookup; the result refers to the row's own value. A
// missing twin throws from at(), with no return to the base column.
const core::Value& valorIdioma(const FilaCatalogo& fila, std::string_view columna, std::string_view idioma) {
  return fila.at(columnaIdioma(columna, idioma));
}

}  // namespace catalog
