// Tests for what the widgets decide without a window: numbers in text fields and dropdown keys.
#include "ui/logica/logica.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "core/errors.hpp"

namespace ui {
namespace {

struct ConversionCase {
  const char* name;
  const char* texto;
  std::variant<double, std::string> esperado;
};

std::ostream& operator<<(std::ostream& os, const ConversionCase& c) {
  return os << c.name << ": \"" << c.texto << "\"";
}

class ConvertirEnFloat : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertirEnFloat, ReadsTheWholeTextAsOneNumberOrGivesTheTextBack) {
  const auto& c = GetParam();
  const auto leido = convertirEnFloat(c.texto);
  ASSERT_EQ(leido.index(), c.esperado.index()) << c;
  if (const double* numero = std::get_if<double>(&c.esperado)) {
    EXPECT_DOUBLE_EQ(std::get<double>(leido), *numero) << c;
  } else {
    EXPECT_EQ(std::get<std::string>(leido), std::get<std::string>(c.esperado)) << c;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Textos, ConvertirEnFloat,
    testing::Values(ConversionCase{"comma", "12,5", 12.5}, ConversionCase{"point", "12.5", 12.5},
                    ConversionCase{"blanks_around", " 7 ", 7.0}, ConversionCase{"tabs_and_newline", "\t3,0\n", 3.0},
                    ConversionCase{"negative_comma", "-0,25", -0.25}, ConversionCase{"exponent", "1e3", 1000.0},
                    ConversionCase{"no_integer_part", ",5", 0.5}, ConversionCase{"no_fraction", "5.", 5.0},
                    // Thousands separators never read: both spellings end as the same changed text.
                    ConversionCase{"thousands_point", "1.234,5", std::string("1.234.5")},
                    ConversionCase{"thousands_comma", "1,234.5", std::string("1.234.5")},
                    ConversionCase{"empty", "", std::string("")}, ConversionCase{"blank", " ", std::string(" ")},
                    ConversionCase{"lone_comma", ",", std::string(".")},
                    ConversionCase{"unit", "12 m", std::string("12 m")},
                    // Not finite: kept as text, so no caller can take them for a number.
                    ConversionCase{"nan", "nan", std::string("nan")},
                    ConversionCase{"minus_inf", "-Inf", std::string("-Inf")},
                    ConversionCase{"infinity", "infinity", std::string("infinity")},
                    ConversionCase{"overflow", "1e999", std::string("1e999")}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

struct LimitesCase {
  const char* name;
  const char* contenido;
  std::optional<double> min;
  std::optional<double> max;
  std::optional<double> esperado;
};

TEST(NumeroEntreLimites, BoundsAreStrictAndNonNumbersNeverPass) {
  const LimitesCase casos[] = {
      {"no_bounds", "12,5", {}, {}, 12.5},
      {"at_min", "0", 0.0, {}, {}},
      {"just_above_min", "0,001", 0.0, {}, 0.001},
      {"at_max", "100", {}, 100.0, {}},
      {"just_below_max", "99,9", {}, 100.0, 99.9},
      {"below_min", "-1", 0.0, 100.0, {}},
      {"inside_both", "50", 0.0, 100.0, 50.0},
      {"empty", "", {}, {}, {}},
      {"blank", " ", {}, {}, {}},
      // NaN compares false with both bounds; it must still be rejected.
      {"nan_within_bounds", "nan", 0.0, 100.0, {}},
      {"inf_below_no_max", "-inf", {}, 100.0, {}},
      {"inf_no_bounds", "inf", {}, {}, {}},
  };
  for (const auto& c : casos) {
    const auto resultado = numeroEntreLimites(c.contenido, c.min, c.max);
    ASSERT_EQ(resultado.has_value(), c.esperado.has_value()) << c.name;
    if (resultado) {
      EXPECT_DOUBLE_EQ(*resultado, *c.esperado) << c.name;
    }
  }
}

TEST(TextoDeNumero, RealsKeepAPointAndIntegersDoNot) {
  EXPECT_EQ(textoDeNumero(2.0), "2.0");
  EXPECT_EQ(textoDeNumero(std::int64_t{3}), "3");
  EXPECT_EQ(textoDeNumero(-0.25), "-0.25");
  EXPECT_EQ(textoDeNumero(1.0 / 3.0), "0.333333333333");  // 12 significant digits
  EXPECT_EQ(textoDeNumero(0.00001), "1e-05");
}

// A dropdown whose entries repeat a label and a key, and whose last entry is the typed-in value.
const Pares kPares = {
    {"k1", "Uno"},            // 0
    {"k2", "Igual"},          // 1: same label as entry 2
    {"k3", "Igual"},          // 2
    {"k4", ""},               // 3: empty label
    {"k5", "Cinco"},          // 4: same key as entry 5
    {"k5", "Otro"},           // 5
    {"libre", "Otro valor"},  // 6
};

TEST(ClaveEnPosicion, EachEntryAnswersWithItsOwnPairsKey) {
  const struct {
    int posicion;
    const char* esperado;
  } casos[] = {
      {0, "k1"}, {1, "k2"}, {2, "k3"},    {3, ""},   // an empty label answers empty whatever its key
      {4, "k5"}, {5, "k5"}, {6, "libre"}, {-1, ""},  // nothing selected
  };
  for (const auto& c : casos) {
    const std::string etiqueta = c.posicion >= 0 ? kPares[static_cast<std::size_t>(c.posicion)].etiqueta : "";
    EXPECT_EQ(claveEnPosicion(kPares, c.posicion, etiqueta), c.esperado) << "position " << c.posicion;
  }
}

TEST(ClaveEnPosicion, AnEntryWithoutPairIsAKeyErrorNamingItsLabel) {
  try {
    claveEnPosicion(kPares, 7, "Añadida");
    FAIL() << "no error";
  } catch (const core::KeyError& e) {
    EXPECT_STREQ(e.what(), "'Añadida'");
  }
}

TEST(PosicionDeClave, SelectsTheKeysOwnEntryOrTheTypedInEntry) {
  const struct {
    const char* valor;
    int esperado;
  } casos[] = {
      {"", 0},  // empty: entry 0 whatever its label
      {"k1", 0},    {"k2", 1},   {"k3", 2},
      {"k4", 3},    {"k5", 5},    // a repeated key: its last pair, as the key's label is its last pair's
      {"libre", 6}, {"12,5", 5},  // no key: six distinct keys, so entry 5
  };
  for (const auto& c : casos) EXPECT_EQ(posicionDeClave(kPares, c.valor), c.esperado) << c.valor;

  const Pares distintas = {{"a", "A"}, {"b", "B"}, {"c", "C"}};
  EXPECT_EQ(posicionDeClave(distintas, "tecleado"), 2) << "the last entry when all keys differ";
  EXPECT_EQ(posicionDeClave({}, ""), -1);
  EXPECT_EQ(posicionDeClave({}, "x"), -1);
}

}  // namespace
}  // namespace ui
