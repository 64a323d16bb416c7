// One row of a catalogue table as the catalogue query returns it, the one order every sorted reader
// uses, and the choice between a text column and its Catalan twin.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.hpp"

namespace catalog {

// The columns of one query's rows, shared by all of them: the table they come from and the column
// names in the order the query returns them.
struct ColumnasCatalogo {
  std::string tabla;
  std::vector<std::string> nombres;
  // Positions of `nombres` in ascending byte order of the names (upper-case names first): the
  // order in which two rows are compared.
  std::vector<std::size_t> ordenComparacion;

  ColumnasCatalogo(std::string tabla, std::vector<std::string> nombres);
  // The position of a column, or npos.
  std::size_t posicion(std::string_view columna) const noexcept;
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
};

// A catalogue row: from column name to value. Values are null, booleans, integers, reals, texts
// (UTF-8, holding only characters cp1252 can hold) or, for a blob, bytes.
class FilaCatalogo {
 public:
  FilaCatalogo(std::shared_ptr<const ColumnasCatalogo> columnas, std::vector<core::Value> valores);

  const std::string& tabla() const noexcept { return columnas_->tabla; }
  const std::vector<std::string>& nombres() const noexcept { return columnas_->nombres; }
  const std::vector<core::Value>& valores() const noexcept { return valores_; }
  std::size_t size() const noexcept { return valores_.size(); }
  bool contiene(std::string_view columna) const noexcept;
  // The value of a column; a column the row lacks is a core::FileError naming table and column
  // (the catalogue file does not hold what the add-on reads).
  const core::Value& at(std::string_view columna) const;
  const std::shared_ptr<const ColumnasCatalogo>& columnas() const noexcept { return columnas_; }

 private:
  std::shared_ptr<const ColumnasCatalogo> columnas_;
  std::vector<core::Value> valores_;
};

// The order of rows read whole: column by column in ascending byte order of the column names, the
// first column whose values differ deciding (on a table whose first name in that order is `ID`,
// ascending ID). Null sorts before everything, numbers (booleans included) by value before texts,
// texts by their cp1252 bytes, as the catalogue's texts sort for the host; a column one row lacks
// sorts before a column it has. Both rows should come from the same query.
bool filaMenor(const FilaCatalogo& a, const FilaCatalogo& b);

// The Catalan twin of a text column is read exactly when the language code is "ca".
bool esCatalan(std::string_view idioma) noexcept;
// `columna`, or its twin `columna` + "Catalan" when the language is Catalan.
std::string columnaIdioma(std::string_view columna, std::string_view idioma);
// The row's value of the column chosen by the language; the twin even when it is empty.
const core::Value& valorIdioma(const FilaCatalogo& fila, std::string_view columna, std::string_view idioma);

}  // namespace catalog
