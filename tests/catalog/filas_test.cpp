// Tests for catalogue rows: the one row order of the sorted readers and the Catalan-column choice.
#include "catalog/filas.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/errors.hpp"

namespace catalog {
namespace {

using core::Value;

std::vector<FilaCatalogo> filas(const std::string& tabla, std::vector<std::string> columnas,
                                std::vector<std::vector<Value>> valores) {
  auto c = std::make_shared<const ColumnasCatalogo>(tabla, std::move(columnas));
  std::vector<FilaCatalogo> r;
  for (auto& v : valores) r.emplace_back(c, std::move(v));
  return r;
}

std::vector<Value> columna(const std::vector<FilaCatalogo>& fs, std::string_view nombre) {
  std::vector<Value> r;
  for (const auto& f : fs) r.push_back(f.at(nombre));
  return r;
}

TEST(FilaMenor, RowsSortByTheirColumnsInByteOrderOfTheNames) {
  // "ID" comes before "nombre" (upper case first): ascending ID whatever the names.
  auto tipos = filas("Norvane_TipoSolucion", {"nombre", "ID"}, {{"b", 3}, {"c", 1}, {"a", 2}});
  std::sort(tipos.begin(), tipos.end(), filaMenor);
  EXPECT_EQ(columna(tipos, "ID"), (std::vector<Value>{1, 2, 3}));

  // The glass table: "FS" < "ID" < "U" < "nombre", so ascending FS, then ID.
  auto vidrios = filas("Norvane_Vidrio", {"ID", "nombre", "U", "FS"},
                       {{1, "x", 1.1, 0.6}, {2, "y", 1.0, 0.35}, {3, "z", 0.7, 0.6}, {4, "w", 0.9, 0.35}});
  std::sort(vidrios.begin(), vidrios.end(), filaMenor);
  EXPECT_EQ(columna(vidrios, "ID"), (std::vector<Value>{2, 4, 1, 3}));
}

TEST(FilaMenor, KindsAndTextsCompareAsTheCataloguesTextsDo) {
  const struct {
    const char* name;
    Value menor;
    Value mayor;
  } casos[] = {
      {"null_before_numbers", Value(), Value(-5)},
      {"numbers_by_value_across_kinds", Value(1), Value(1.5)},
      {"false_before_one", Value(false), Value(1.0)},
      {"numbers_before_texts", Value(1000), Value("1")},
      {"upper_case_first", Value("Z"), Value("a")},
      // cp1252 puts the euro sign (0x80) before é (0xE9); their UTF-8 bytes are the other way round.
      {"cp1252_byte_order", Value("€"), Value("é")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    const auto fs = filas("Norvane_Icono", {"v"}, {{c.menor}, {c.mayor}});
    EXPECT_TRUE(filaMenor(fs[0], fs[1]));
    EXPECT_FALSE(filaMenor(fs[1], fs[0]));
    EXPECT_FALSE(filaMenor(fs[0], fs[0]));
  }
}

TEST(FilaCatalogo, AColumnTheRowLacksIsAFileError) {
  const auto fs = filas("Norvane_Marco", {"ID"}, {{1}});
  try {
    (void)fs[0].at("solucion");
    ADD_FAILURE() << "a missing column was read";
  } catch (const core::FileError& e) {
    EXPECT_STREQ(e.what(), "La tabla «Norvane_Marco» del catálogo no tiene la columna «solucion»");
  }
}

TEST(ColumnaIdioma, TheTwinIsReadExactlyForCatalan) {
  const auto fs = filas("Norvane_Icono", {"tip", "tipCatalan"}, {{"Térmico", ""}});
  const struct {
    const char* idioma;
    const char* columna;
    Value valor;
  } casos[] = {
      {"ca", "tipCatalan", Value("")},  // the twin even when empty
      {"es", "tip", Value("Térmico")},    {"CA", "tip", Value("Térmico")},
      {"ca_ES", "tip", Value("Térmico")}, {"", "tip", Value("Térmico")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    EXPECT_EQ(columnaIdioma("tip", c.idioma), c.columna);
    EXPECT_EQ(valorIdioma(fs[0], "tip", c.idioma), c.valor);
  }
}

}  // namespace
}  // namespace catalog
