// The display texts: the result panel's and the report's "-" rules on their edge values, number
// text, letters, verdicts, and the one verdict type read from every form a stored check takes.
#include "resultados/texto.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace resultados {
namespace {

using core::Value;

struct CasoTexto {
  const char* nombre;
  Value valor;  // as the result record may hold it: a number, a text, or nothing
  const char* texto;
};

void PrintTo(const CasoTexto& c, std::ostream* os) { *os << c.nombre << " -> " << c.texto; }

// The result panel's yearly saving: rounded first, shown only above 0.
TEST(TextoPanelTest, TheSavingShowsOnlyWhatRoundsAboveZero) {
  const CasoTexto casos[] = {
      {"exact half goes away from zero", 950.25, "950.3"},
      // 0.05 is stored just above the half.
      {"five hundredths", 0.05, "0.1"},
      // 0.15 is stored just below the half, 0.25 exactly on it.
      {"stored below the half", 0.15, "0.1"},
      {"exact quarter", 0.25, "0.3"},
      {"rounds to zero", 0.04, "-"},
      {"zero", 0.0, "-"},
      {"negative", -12.5, "-"},
      {"whole keeps one decimal", 500.0, "500.0"},
      {"whole number", Value(std::int64_t{500}), "500.0"},
      {"text holding a number", Value("87.5"), "87.5"},
      {"text with blanks", Value(" 87.5 "), "87.5"},
      {"decimal comma", Value("87,5"), "-"},
      {"text no number", Value("mucho"), "-"},
      {"absent", Value(), "-"},
  };
  for (const CasoTexto& c : casos) {
    SCOPED_TRACE(testing::PrintToString(c));
    EXPECT_EQ(ahorroPanel(numeroDe(c.valor)), c.texto);
  }
}

// The value increase is judged before rounding and only a negative value hides it.
TEST(TextoPanelTest, TheValueIncreaseHidesOnlyNegativeValues) {
  const CasoTexto casos[] = {
      {"zero", 0.0, "0.0"},
      {"rounds to zero", 0.04, "0.0"},
      {"small negative", -0.04, "-"},
      {"rounds down", 876.54, "876.5"},
      {"exact half", 12.25, "12.3"},
      {"large", 123456.0, "123456.0"},
      {"text no number", Value("876,5"), "-"},
      {"absent", Value(), "-"},
  };
  for (const CasoTexto& c : casos) {
    SCOPED_TRACE(testing::PrintToString(c));
    EXPECT_EQ(incrementoValorPanel(numeroDe(c.valor)), c.texto);
  }
}

// The report's demand reductions: one decimal and " %", "-" for what rounds to 0 or below.
TEST(TextoInformeTest, PercentagesRoundToOneDecimalAndHideWhatIsNotAReduction) {
  const struct {
    const char* nombre;
    std::optional<double> p;
    const char* texto;
  } casos[] = {
      {"plain", 23.4, "23.4 %"},
      {"rounds up to a whole", 14.96, "15.0 %"},
      {"stored just below the half", 49.65, "49.6 %"},
      {"whole", 15.0, "15.0 %"},
      {"all", 100.0, "100.0 %"},
      {"exact zero", 0.0, "-"},
      {"rounds to zero", 0.04, "-"},
      {"just below zero", -0.01, "-"},
      {"a rise", -13.16, "-"},
      {"none", std::nullopt, "-"},
      {"infinite", std::numeric_limits<double>::infinity(), "-"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(porcentaje(c.p), c.texto);
  }
}

// The report's money figures: rounded, then "-" for 0 or below; the arrow takes the rounded saving.
TEST(TextoInformeTest, MoneyFiguresCarryTheirUnitOrADash) {
  const struct {
    const char* nombre;
    std::optional<double> euros;
    const char* texto;
    std::optional<double> flecha;
  } casos[] = {
      {"half up", 987.25, "987.3 (€)", 987.3},
      {"down", 12.04, "12.0 (€)", 12.0},
      {"whole", 450.0, "450.0 (€)", 450.0},
      {"rounds to zero", 0.04, "-", std::nullopt},
      {"zero", 0.0, "-", std::nullopt},
      {"negative", -3.0, "-", std::nullopt},
      {"none", std::nullopt, "-", std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(cifraInforme(c.euros), c.texto);
    EXPECT_EQ(cifraInformeRedondeada(c.euros), c.flecha);
  }
}

TEST(TextoNumerosTest, NumberFormsKeepTheirRules) {
  // The host's "%.12g" with ".0" against str(float), which goes to exponents one digit earlier.
  EXPECT_EQ(textoHost(1500.0), "1500.0");
  EXPECT_EQ(textoHost(12.34), "12.34");
  EXPECT_EQ(textoHost(3.5e15), "3.5e+15");
  EXPECT_EQ(textoHost(1e11), "100000000000.0");
  EXPECT_EQ(numero(1e11), "1e+11");
  EXPECT_EQ(numero(std::optional<double>(), "sin valor"), "sin valor");
  EXPECT_EQ(fijo(2.675, 2), "2.67");  // the exact value is 2.67499...
  EXPECT_EQ(fijo(std::optional<double>(), 1), "-");
  // What rounds to zero is zero, without the sign of the side it came from; the rest keeps its sign.
  const struct {
    double x;
    int decimales;
    const char* texto;
  } ceros[] = {
      {-0.04, 1, "0.0"},
      {-0.0, 1, "0.0"},
      {-0.0, 0, "0"},
      {-1e-300, 3, "0.000"},
      {-0.05, 1, "-0.1"},  // the exact value is -0.05000...03, past the half
      {-0.006, 2, "-0.01"},
      {-4.9, 1, "-4.9"},
      {-10.0, 0, "-10"},
      {-std::numeric_limits<double>::infinity(), 1, "-inf"},
  };
  for (const auto& c : ceros) EXPECT_EQ(fijo(c.x, c.decimales), c.texto) << c.x << " to " << c.decimales;
  // The label arrows' whole numbers: halves away from zero.
  EXPECT_EQ(entero(12.5), "13");
  EXPECT_EQ(entero(30.49), "30");
  EXPECT_EQ(entero(0.4), "0");
  EXPECT_EQ(entero(-0.5), "-1");
  EXPECT_EQ(entero(-0.4), "0");
}

TEST(TextoValoresTest, HostValuesAndTheReportsTextForm) {
  const struct {
    const char* nombre;
    Value v;
    const char* host;
    const char* forma;
  } casos[] = {
      {"none", Value(), "-", "None"},
      // A whole number stands for the real the host meant; the report writes it in digits.
      {"whole number", Value(std::int64_t{1975}), "1975.0", "1975"},
      {"real", 120.5, "120.5", "120.5"},
      {"whole real", 120.0, "120.0", "120.0"},
      {"host text in its code page", Value::bytes("Calle Mayor 1, Espa\xf1" "a"), "Calle Mayor 1, España",
       "Calle Mayor 1, España"},
      {"text", Value("Unifamiliar"), "Unifamiliar", "Unifamiliar"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(valorHost(c.v), c.host);
    EXPECT_EQ(formaDeTexto(c.v), c.forma);
  }
}

TEST(TextoLetrasTest, LettersAndListsHaveTheirTextOrADash) {
  EXPECT_EQ(letra(tarvo::Letra::A), "A");
  EXPECT_EQ(letra(tarvo::Letra::G), "G");
  EXPECT_EQ(letra(std::nullopt), "-");
  EXPECT_EQ(letra(std::nullopt, "sin nota"), "sin nota");
  EXPECT_EQ(unir({"a", "b", "c"}, ", ", "ninguno"), "a, b, c");
  EXPECT_EQ(unir({"", "b"}, "/", "ninguno"), "/b");
  EXPECT_EQ(unir({}, ", ", "ninguno"), "ninguno");
}

// The one verdict type over the forms a stored check field takes, and its texts.
TEST(VeredictoTest, StoredChecksReadAsOneOfFourVerdicts) {
  using model::Cumplimiento;
  const struct {
    const char* nombre;
    Value almacenado;
    Cumplimiento verdicto;
    const char* texto;
  } casos[] = {
      {"true", true, Cumplimiento::Cumple, "cumple"},
      {"false", false, Cumplimiento::NoCumple, "no cumple"},
      // Numbers compare as the stored results always did: 1 and 0 are the flags.
      {"one", Value(std::int64_t{1}), Cumplimiento::Cumple, "cumple"},
      {"one real", 1.0, Cumplimiento::Cumple, "cumple"},
      {"zero real", 0.0, Cumplimiento::NoCumple, "no cumple"},
      {"data missing", Value("faltanDatos"), Cumplimiento::FaltanDatos, "faltan datos"},
      {"null", Value(), Cumplimiento::SinValor, "exento"},
      // Anything else is no result, not a truthy pass.
      {"another number", 2.0, Cumplimiento::SinValor, "exento"},
      {"another text", Value("cumple"), Cumplimiento::SinValor, "exento"},
      {"data missing in other case", Value("FaltanDatos"), Cumplimiento::SinValor, "exento"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(model::cumplimientoDe(c.almacenado), c.verdicto);
    EXPECT_EQ(veredicto(model::cumplimientoDe(c.almacenado), "exento"), c.texto);
  }
  EXPECT_EQ(veredicto(Cumplimiento::SinValor, "-"), "-");
  EXPECT_EQ(veredicto(Cumplimiento::SinValor, "sin resultado"), "sin resultado");
}

}  // namespace
}  // namespace resultados
