// Tests for number text: Python 2.7's str, repr, "%.Nf", round, float() and int().
#include "core/numtext.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/errors.hpp"

namespace core::num {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

// A double by its bits, so a failing row shows the value exactly.
std::string show(double x) {
  return testing::PrintToString(x) + " (0x" + testing::PrintToString(std::bit_cast<std::uint64_t>(x)) + ")";
}

struct FormatCase {
  const char* name;
  double x;
  const char* text;
};

const FormatCase kStrCases[] = {
    {"zero", 0.0, "0.0"},
    {"negative zero", -0.0, "-0.0"},
    {"half", 0.5, "0.5"},
    {"integral", 100.0, "100.0"},
    {"negative", -1.5, "-1.5"},
    {"twelve digits kept", 1.0 / 3.0, "0.333333333333"},
    {"binary noise hidden", 0.1 + 0.2, "0.3"},
    {"last fixed small", 0.0001, "0.0001"},
    {"first exponent small", 0.00001, "1e-05"},
    {"eleven digits fixed", 1e10, "10000000000.0"},
    {"eleven digits with decimal", 99999999999.9, "99999999999.9"},
    // Exponent form from 1e11 on, one digit earlier than "%.12g", so ".0" never makes a 13th.
    {"twelve integral digits", 1e11, "1e+11"},
    {"twelve digits all significant", 123456789012.0, "1.23456789012e+11"},
    {"rounding carries into a new digit", 99999999999.99, "1e+11"},
    {"large", 1e16, "1e+16"},
    {"fifteen digits", 123456789012345.0, "1.23456789012e+14"},
    // An integral value below 1e15 exactly halfway keeps its zeros when rounding down to even.
    {"integral tie rounded down", 100000000000500.0, "1.00000000000e+14"},
    {"integral tie negative", -1200000000005.0, "-1.20000000000e+12"},
    {"integral below the tie", 100000000000400.0, "1e+14"},
    {"integral tie rounded up", 100000000001500.0, "1.00000000002e+14"},
    {"fractional tie", 100000000000.5, "1e+11"},
    // Where the shortest digits stop being the twelve: twelve of them are kept as they are, a
    // thirteenth rounds, also into a new digit, and a short decimal's binary noise stays hidden.
    {"twelve shortest digits", 0.123456789012, "0.123456789012"},
    {"thirteen shortest digits rounded up", 0.1234567890126, "0.123456789013"},
    {"thirteen shortest digits rounded down", 0.9999999999994, "0.999999999999"},
    {"thirteen shortest digits carry", 0.9999999999996, "1.0"},
    {"seventeen shortest digits", 1234.56789012345678, "1234.56789012"},
    {"noise past the twelfth digit", 1e-5 + 1e-17, "1e-05"},
    {"integral tie past 1e15", 1000000000005000.0, "1e+15"},
    {"smallest subnormal", kTiny, "4.94065645841e-324"},
    {"largest", kMax, "1.79769313486e+308"},
    {"inf", kInf, "inf"},
    {"minus inf", -kInf, "-inf"},
    {"nan", kNan, "nan"},
    {"nan with sign bit", -kNan, "nan"},
};

TEST(NumTextTest, StrWritesAsPython) {
  for (const auto& c : kStrCases) {
    SCOPED_TRACE(std::string(c.name) + ": " + show(c.x) + " -> " + c.text);
    EXPECT_EQ(pyStr(c.x), c.text);
  }
}

const FormatCase kReprCases[] = {
    {"zero", 0.0, "0.0"},
    {"negative zero", -0.0, "-0.0"},
    {"integral", 100.0, "100.0"},
    {"shortest digits", 0.1, "0.1"},
    {"binary noise shown", 0.1 + 0.2, "0.30000000000000004"},
    {"seventeen digits", 1.0 / 3.0, "0.3333333333333333"},
    {"last fixed small", 0.0001, "0.0001"},
    {"first exponent small", 0.00001, "1e-05"},
    {"last fixed large", 1e15, "1000000000000000.0"},
    {"sixteen digits", 1234567890123456.0, "1234567890123456.0"},
    {"first exponent large", 1e16, "1e+16"},
    // Not padded with zeros that were never in the value.
    {"exponent with digits", 2e16 + 8, "2.000000000000001e+16"},
    {"large mantissa", 123456789012345678.0, "1.2345678901234568e+17"},
    {"three-digit exponent", 1.5e-300, "1.5e-300"},
    {"smallest subnormal", kTiny, "5e-324"},
    {"largest", kMax, "1.7976931348623157e+308"},
    {"inf", kInf, "inf"},
    {"minus inf", -kInf, "-inf"},
    {"nan", kNan, "nan"},
};

TEST(NumTextTest, ReprWritesAsPython) {
  for (const auto& c : kReprCases) {
    SCOPED_TRACE(std::string(c.name) + ": " + show(c.x) + " -> " + c.text);
    EXPECT_EQ(pyRepr(c.x), c.text);
  }
}

TEST(NumTextTest, ReprReadsBackToTheSameBits) {
  const double values[] = {0.1,  0.1 + 0.2,          1.0 / 3.0,          2.0 / 3.0, 5e-324,  2.2250738585072014e-308,
                           kMax, 9007199254740993.0, 0.3000000000000001, 1e23,      8.41e21, -123.456e-200};
  for (double x : values) {
    SCOPED_TRACE(show(x));
    const auto back = parseReal(pyRepr(x));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(x));
  }
}

// The 12 digits are the exact binary value correctly rounded, an exact half to the even digit, as
// the C library's "%.12g" gives them, on every path of their making: random values over the range
// the documents' figures take and past it, exact halves at the twelfth digit in every decade (the
// rounding rule), and runs of neighbouring doubles around each power of ten and each 12-digit
// carry (the decade, and the carry into a new digit).
TEST(NumTextTest, TwelveDigitsAreTheExactValueCorrectlyRounded) {
  const auto porC = [](double x) {
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.12g", x);
    std::string out = texto;
    if (out.find_first_of(".e") == std::string::npos) out += ".0";
    return out;
  };
  std::size_t comprobados = 0;
  const auto comprueba = [&](double x) {
    // Integral values from 1e12 keep trailing zeros on a half (StrWritesAsPython's rows).
    if (std::fabs(x) >= 1e12 && std::trunc(x) == x) return;
    for (double v : {x, -x}) {
      ++comprobados;
      ASSERT_EQ(textoHost(v), porC(v)) << show(v);
    }
  };
  std::mt19937_64 azar(66);
  std::uniform_int_distribution<std::uint64_t> bits(std::bit_cast<std::uint64_t>(1e-13),
                                                    std::bit_cast<std::uint64_t>(1e14));
  for (int i = 0; i < 100000; ++i) comprueba(std::bit_cast<double>(bits(azar)));
  // x = t * 2^-(k+1) with t odd: x * 10^k = t * 5^k / 2, a half, for twelve-digit quotients.
  for (int k = 0; k <= 21; ++k) {
    const double cinco = std::pow(5.0, k);
    std::uniform_real_distribution<double> impar(2e11 / cinco, 2e12 / cinco);
    if (2e12 / cinco < 2) break;
    for (int i = 0; i < 2000; ++i) {
      const auto t = static_cast<std::uint64_t>(impar(azar)) | 1;
      comprueba(std::ldexp(static_cast<double>(t), -(k + 1)));
    }
  }
  for (int e = -13; e <= 14; ++e) {
    const double potencia = std::pow(10.0, e);
    for (double centro : {potencia, potencia * 9.9999999999995, potencia * 1.0000000000005}) {
      double x = centro;
      for (int i = 0; i < 300; ++i) x = std::nextafter(x, 0.0);
      for (int i = 0; i < 600; ++i, x = std::nextafter(x, kInf)) comprueba(x);
    }
  }
  EXPECT_GT(comprobados, 200000u);
}

// The exchange documents' decimals: str's digits, the exponent written out in full.
const FormatCase kDecimalCases[] = {
    {"integral", 5.0, "5.0"},
    {"twelve digits", 12.3456789012345, "12.3456789012"},
    {"a third", 1.0 / 3.0, "0.333333333333"},
    {"sum shown short", 0.1 + 0.2, "0.3"},
    {"below 1e-4", 0.00001, "0.00001"},
    {"negative small", -2.5e-7, "-0.00000025"},
    {"twelve digits small", 1.23456789012e-07, "0.000000123456789012"},
    {"1e11", 1e11, "100000000000.0"},
    {"1.5e12", 1.5e12, "1500000000000.0"},
    {"negative large", -1.5e13, "-15000000000000.0"},
    {"twelve digits large", 1.23456789012e15, "1234567890120000.0"},
    {"1e16", 1e16, "10000000000000000.0"},
    {"halfway kept zeros", 100000000000500.0, "100000000000000.0"},
    {"minus zero", -0.0, "-0.0"},
};

TEST(NumTextTest, DecimalWritesStrDigitsWithoutExponent) {
  for (const auto& c : kDecimalCases) {
    SCOPED_TRACE(std::string(c.name) + ": " + show(c.x) + " -> " + c.text);
    EXPECT_EQ(pyStrDecimal(c.x), std::optional<std::string>(c.text));
  }
  for (double x : {kInf, -kInf, kNan}) EXPECT_EQ(pyStrDecimal(x), std::nullopt) << show(x);
}

TEST(NumTextTest, IntegersWriteAllDigits) {
  EXPECT_EQ(pyStr(std::int64_t{0}), "0");
  EXPECT_EQ(pyStr(std::int64_t{-42}), "-42");
  EXPECT_EQ(pyStr(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
  EXPECT_EQ(pyStr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

struct FixedCase {
  const char* name;
  double x;
  int decimals;
  const char* text;
};

const FixedCase kFixedCases[] = {
    {"plain", 3.14159, 2, "3.14"},
    {"no decimals", 3.7, 0, "4"},
    {"padded", 2.5, 3, "2.500"},
    // Exact binary ties go to the even digit.
    {"exact tie down to even", 0.125, 2, "0.12"},
    {"exact tie up to even", 0.375, 2, "0.38"},
    {"half to even zero", 0.5, 0, "0"},
    {"half to even two", 1.5, 0, "2"},
    {"half to even stays two", 2.5, 0, "2"},
    {"negative exact tie", -0.125, 2, "-0.12"},
    // These look like ties in decimal but the binary value lies below.
    {"2.675 is below the tie", 2.675, 2, "2.67"},
    {"1.005 is below the tie", 1.005, 2, "1.00"},
    {"tiny negative keeps its sign", -0.001, 2, "-0.00"},
    {"negative zero", -0.0, 1, "-0.0"},
    // Every integer digit is written, never an exponent.
    {"huge", 1e50, 2, "100000000000000007629769841091887003294964970946560.00"},
    {"many decimals show the binary value", 0.1, 20, "0.10000000000000000555"},
    {"inf", kInf, 3, "inf"},
    {"minus inf", -kInf, 2, "-inf"},
    {"nan", -kNan, 2, "nan"},
};

TEST(NumTextTest, FixedRoundsTheExactBinaryValue) {
  for (const auto& c : kFixedCases) {
    SCOPED_TRACE(std::string(c.name) + ": " + show(c.x) + " %." + std::to_string(c.decimals) + "f -> " + c.text);
    EXPECT_EQ(fixed(c.x, c.decimals), c.text);
  }
}

TEST(NumTextTest, FixedRefusesNegativeDecimals) { EXPECT_THROW(fixed(1.0, -1), InternalError); }

struct RoundCase {
  const char* name;
  double x;
  int ndigits;
  double expected;
};

const RoundCase kRoundCases[] = {
    {"half up", 0.5, 0, 1.0},
    {"one and a half", 1.5, 0, 2.0},
    {"halves away from zero, not to even", 2.5, 0, 3.0},
    {"negative half", -2.5, 0, -3.0},
    {"negative small half", -0.5, 0, -1.0},
    {"carry through nines", 9.5, 0, 10.0},
    {"below half", 2.4999, 0, 2.0},
    // The largest double below 0.5: adding 0.5 and truncating would give 1.
    {"just below half", 0.49999999999999994, 0, 0.0},
    // An odd integer at 2^52: adding 0.5 would round to the next even integer.
    {"large odd integer", 4503599627370497.0, 0, 4503599627370497.0},
    // The half is the value's last bit, so every binary digit must reach the decimal text.
    {"half at the last bit", -3625751544407366.5, 0, -3625751544407367.0},
    {"large value to many decimals", 1318.8539709888994, 10, 1318.8539709889},
    {"exact tie in decimals", 0.125, 2, 0.13},
    {"negative exact tie in decimals", -0.375, 2, -0.38},
    // These look like ties in decimal but the binary value lies below.
    {"2.675 is below the tie", 2.675, 2, 2.67},
    {"1.005 is below the tie", 1.005, 2, 1.0},
    {"0.285 is below the tie", 0.285, 2, 0.28},
    {"carry across the point", 9.995, 2, 9.99},  // 9.995 is really 9.99499...
    {"carry across the point for real", 9.9951, 2, 10.0},
    {"tens", 1234.5, -1, 1230.0},
    {"hundreds tie", 1250.0, -2, 1300.0},
    {"negative hundreds tie", -1250.0, -2, -1300.0},
    {"to thousands from below", 499.0, -3, 0.0},
    {"to thousands from half", 500.0, -3, 1000.0},
    {"more digits than the value has", 123.456, 400, 123.456},
    {"far left of the value", 123.456, -400, 0.0},
    {"subnormal kept", kTiny, 330, kTiny},
    {"subnormal rounded away", kTiny, 323, 0.0},
    {"largest to 300 places left", kMax, -300, 1.79769313e+308},
    {"inf unchanged", kInf, 2, kInf},
    {"minus inf unchanged", -kInf, 0, -kInf},
};

// Results are compared exactly: each is the double nearest a short decimal, which is the point.
TEST(NumTextTest, RoundMatchesPython) {
  for (const auto& c : kRoundCases) {
    SCOPED_TRACE(std::string(c.name) + ": round(" + show(c.x) + ", " + std::to_string(c.ndigits) + ") -> " +
                 show(c.expected));
    const double got = pyRound(c.x, c.ndigits);
    EXPECT_EQ(got, c.expected) << show(got);
    EXPECT_EQ(std::signbit(got), std::signbit(c.expected));
  }
}

TEST(NumTextTest, RoundKeepsTheSignOfZero) {
  EXPECT_TRUE(std::signbit(pyRound(-0.4)));
  EXPECT_TRUE(std::signbit(pyRound(-0.001, 2)));
  EXPECT_TRUE(std::signbit(pyRound(-0.0, 3)));
  EXPECT_FALSE(std::signbit(pyRound(0.4)));
}

TEST(NumTextTest, RoundPassesNanThrough) { EXPECT_TRUE(std::isnan(pyRound(kNan, 2))); }

TEST(NumTextTest, RoundPastTheLargestDoubleThrows) {
  try {
    pyRound(kMax, -308);
    ADD_FAILURE() << "no UserDataError";
  } catch (const UserDataError& e) {
    EXPECT_STREQ(e.what(), "rounded value too large to represent");
  }
}

struct ParseCase {
  const char* name;
  std::string_view text;
  double value;
};

const ParseCase kRealAccepted[] = {
    {"integer", "42", 42.0},
    {"decimal", "3.25", 3.25},
    {"leading point", ".5", 0.5},
    {"trailing point", "1.", 1.0},
    {"signs", "+2.5", 2.5},
    {"negative leading point", "-.5e-3", -0.0005},
    {"exponent", "1e5", 1e5},
    {"capital exponent with sign", "2.5E+3", 2500.0},
    {"leading zeros", "007.50", 7.5},
    {"surrounding blanks", " \t\n\r\f\v12.5 \n", 12.5},
    {"many digits", "0.1000000000000000055511151231257827", 0.1},
    {"inf", "inf", kInf},
    {"infinity any case", " -InFiNiTy ", -kInf},
    {"signed inf", "+INF", kInf},
    // Python reads past-range magnitudes as inf and tiny ones as zero.
    {"overflow", "1e400", kInf},
    {"negative overflow", "-123456789e999999999999", -kInf},
    {"underflow", "-1e-400", -0.0},
    {"zero with a huge exponent", "0e99999", 0.0},
    {"smallest subnormal", "5e-324", kTiny},
};

TEST(NumTextTest, ParseRealAcceptsPythonFloatTexts) {
  for (const auto& c : kRealAccepted) {
    SCOPED_TRACE(std::string(c.name) + ": \"" + std::string(c.text) + "\" -> " + show(c.value));
    const auto got = parseReal(c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, c.value);
    EXPECT_EQ(std::signbit(*got), std::signbit(c.value));
  }
  for (std::string_view nan : {"nan", "NaN", " -nan ", "+NAN"}) {
    SCOPED_TRACE(nan);
    const auto got = parseReal(nan);
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(std::isnan(*got));
  }
}

// Figures of up to 15 digits are read by one division, longer ones by from_chars: both must give
// from_chars's bits, around the 15-digit limit too, where a division of a rounded mantissa would
// round twice.
TEST(NumTextTest, ParseRealGivesTheCorrectlyRoundedBitsAtEveryDigitCount) {
  auto reference = [](std::string_view text) {
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    double d = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return negative ? -d : d;
  };
  const char* const kRows[] = {"0.3",   "-0.0",          "0.1",  "00.5", "5.",   ".5",   "999999999999999",
                               "0.000000000000001",      "9999999999999999", "1234567890.12345",
                               "1234567890.123456", "900719925474099.3", "12.5", "-12.75", "0.115"};
  std::vector<std::string> texts(std::begin(kRows), std::end(kRows));
  // Every digit count from 1 to 18, the point at every place, digits from a fixed sequence.
  std::uint64_t seed = 12345;
  for (int digits = 1; digits <= 18; ++digits) {
    for (int point = 0; point <= digits; ++point) {
      for (int k = 0; k < 20; ++k) {
        std::string t = k % 2 ? "-" : "";
        for (int i = 0; i < digits; ++i) {
          if (i == point && point > 0) t += '.';
          seed = seed * 6364136223846793005u + 1442695040888963407u;
          t += static_cast<char>('0' + (seed >> 33) % 10);
        }
        texts.push_back(t);
      }
    }
  }
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    const auto got = parseReal(t);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(reference(t))) << show(*got);
  }
}

struct RefusedCase {
  const char* name;
  std::string_view text;
};

const RefusedCase kRealRefused[] = {
    {"empty", ""},
    {"blanks only", " \t "},
    {"point only", "."},
    {"sign only", "-"},
    {"exponent only", "e5"},
    {"exponent without digits", "1e"},
    {"exponent with sign only", "1e+"},
    {"no mantissa digits", "+.e1"},
    {"two points", "1.5."},
    {"decimal comma", "1,5"},
    {"thousands comma", "1,000.5"},
    {"underscore", "1_000"},
    {"hex", "0x10"},
    {"fortran exponent", "1d5"},
    {"two signs", "+-1"},
    // float() allows no blank after the sign, unlike int().
    {"blank after sign", "- 1"},
    {"inner blank", "1 2"},
    {"truncated infinity", "infinit"},
    {"trailing letters", "infinityx"},
    {"two nans", "nan nan"},
    {"trailing unit", "2.5m"},
    {"embedded nul", std::string_view("1\0", 2)},
    {"no-break space is no blank",
     "\xA0"
     "1"},
    {"file separator is no blank",
     "\x1C"
     "1"},
};

TEST(NumTextTest, ParseRealRefusesOtherTexts) {
  for (const auto& c : kRealRefused) {
    SCOPED_TRACE(std::string(c.name) + ": \"" + std::string(c.text) + "\"");
    EXPECT_FALSE(parseReal(c.text).has_value());
  }
}

// A quantity: every finite text parseReal reads, and none of the words or magnitudes past a double.
TEST(NumTextTest, ParseFiniteRealKeepsOnlyFiniteQuantities) {
  for (const auto& c : kRealAccepted) {
    SCOPED_TRACE(std::string(c.name) + ": \"" + std::string(c.text) + "\"");
    if (std::isfinite(c.value))
      EXPECT_EQ(parseFiniteReal(c.text), std::optional<double>(c.value));
    else
      EXPECT_EQ(parseFiniteReal(c.text), std::nullopt);
  }
  for (std::string_view texto : {"nan", " -NaN ", "1e400", "-1e309"}) {
    SCOPED_TRACE(texto);
    EXPECT_EQ(parseFiniteReal(texto), std::nullopt);
  }
  for (const auto& c : kRealRefused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parseFiniteReal(c.text), std::nullopt);
  }
}

// A number held to str()'s 12 digits reads each text as float(str(float(text))) did, bit for bit:
// the texts of at most 12 significant digits, which skip the round trip, and the longer ones, at
// every digit count, the point at every place, with exponents, signs, blanks and leading zeros.
TEST(NumTextTest, ParseFiniteRealAsStrIsTheRoundTripThroughStr) {
  const auto idaYVuelta = [](std::string_view text) -> std::optional<double> {
    const std::optional<double> d = parseFiniteReal(text);
    if (!d) return std::nullopt;
    return parseReal(pyStr(*d)).value_or(*d);
  };
  const char* const kRows[] = {
      // Twelve significant digits or fewer.
      "0", "-0.0", "+7", " 2.5 ", "\t-12.75\n", "007.50", "0.000123", "1.5e+20", "1E-5", "123456789012",
      "1234567.89012", "0.123456789012", "-999999999999e-3", "1.50000000000000000000", "100000000000000000000000",
      "0.00000000000000000000001", "4.9e-324", "2.2250738585072014e-308", "1e-400", "-1e-400", "1.7976931348623157e308",
      // Thirteen and more: what str() rounds.
      "1234567890123", "0.1234567890126", "0.9999999999996", "-0.9999999999994", "2.8284233333333712475",
      "7.999989276275918", "100000000000500", "1200000000005.0", "1.00000000000050e+14", "3.14159265358979323846",
      "4.94065645841246544e-324", "1.00000000000049e-310", "9.99999999999999e+307", "0000.00001234567890123",
      // No number for a quantity.
      "nan", "-inf", "1e999", "1,5", "", "x"};
  std::vector<std::string> texts(std::begin(kRows), std::end(kRows));
  std::uint64_t seed = 2024;
  const char* const kExponentes[] = {"", "e0", "e-7", "E+11", "e300", "e-320"};
  for (int digits = 1; digits <= 20; ++digits)
    for (int point = 0; point <= digits; ++point)
      for (const char* exponente : kExponentes) {
        std::string t = seed % 3 == 0 ? "-" : seed % 3 == 1 ? "+" : "";
        if (seed % 5 == 0) t += "00";
        for (int i = 0; i < digits; ++i) {
          if (i == point && point > 0) t += '.';
          seed = seed * 6364136223846793005u + 1442695040888963407u;
          t += static_cast<char>('0' + (seed >> 33) % 10);
        }
        texts.push_back(t + exponente);
      }
  for (const std::string& t : texts) {
    SCOPED_TRACE("\"" + t + "\"");
    const std::optional<double> esperado = idaYVuelta(t);
    const std::optional<double> leido = parseFiniteRealAsStr(t);
    ASSERT_EQ(leido.has_value(), esperado.has_value());
    if (leido) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(*leido), std::bit_cast<std::uint64_t>(*esperado)) << show(*leido);
    }
  }
  // The 19-digit width a pair of another writer gave: its twelve digits.
  EXPECT_EQ(parseFiniteRealAsStr("2.8284233333333712475"), parseReal("2.82842333333"));
}

struct IntCase {
  const char* name;
  std::string_view text;
  std::int64_t value;
};

const IntCase kIntAccepted[] = {
    {"zero", "0", 0},
    {"leading zeros are decimal", "007", 7},
    {"plus and blanks", " +7 ", 7},
    {"tab and newline", "\t-12\n", -12},
    // Python 2.7 skips blanks after the sign.
    {"blank after sign", "- 1", -1},
    {"largest", "9223372036854775807", std::numeric_limits<std::int64_t>::max()},
    {"smallest", "-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
};

TEST(NumTextTest, ParseIntAcceptsPythonIntTexts) {
  for (const auto& c : kIntAccepted) {
    SCOPED_TRACE(std::string(c.name) + ": \"" + std::string(c.text) + "\" -> " + std::to_string(c.value));
    EXPECT_EQ(parseInt(c.text), std::optional<std::int64_t>(c.value));
  }
}

const RefusedCase kIntRefused[] = {
    {"empty", ""},
    {"blank", " "},
    {"sign only", "+"},
    {"two signs", "+-1"},
    {"decimal point", "1.0"},
    {"exponent", "1e3"},
    {"hex", "0x10"},
    {"underscore", "1_000"},
    {"comma", "1,000"},
    {"inner blank", " 1 2"},
    {"embedded nul", std::string_view("1\0", 2)},
    {"one past the largest", "9223372036854775808"},
    {"one past the smallest", "-9223372036854775809"},
    {"far past 64 bits", "123456789012345678901234567890"},
};

TEST(NumTextTest, ParseIntRefusesOtherTexts) {
  for (const auto& c : kIntRefused) {
    SCOPED_TRACE(std::string(c.name) + ": \"" + std::string(c.text) + "\"");
    EXPECT_FALSE(parseInt(c.text).has_value());
  }
}

TEST(NumTextTest, ParseDecimalReadsADecimalComma) {
  EXPECT_EQ(parseDecimal("1,5"), std::optional<double>(1.5));
  EXPECT_EQ(parseDecimal(" -0,25 "), std::optional<double>(-0.25));
  EXPECT_EQ(parseDecimal("2.75"), std::optional<double>(2.75));
  EXPECT_EQ(parseDecimal("1,5e3"), std::optional<double>(1500.0));
  EXPECT_EQ(parseDecimal("3"), std::optional<double>(3.0));
  // A grouping comma becomes a second decimal point.
  EXPECT_FALSE(parseDecimal("1,000.5").has_value());
  EXPECT_FALSE(parseDecimal("1,2,3").has_value());
  EXPECT_FALSE(parseDecimal(",").has_value());
  EXPECT_FALSE(parseDecimal("").has_value());
}

// A process locale with a decimal comma must not leak into number text.
TEST(NumTextTest, ProcessLocaleDoesNotMatter) {
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  bool switched = false;
  for (const char* name : {"es_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_ALL, name)) {
      switched = true;
      break;
    }
  }
  if (!switched) GTEST_SKIP() << "no locale with a decimal comma is installed";
  EXPECT_EQ(pyStr(1.5), "1.5");
  EXPECT_EQ(pyRepr(0.1), "0.1");
  EXPECT_EQ(fixed(1234.5, 1), "1234.5");
  EXPECT_EQ(parseReal("1.5"), std::optional<double>(1.5));
  EXPECT_FALSE(parseReal("1,5").has_value());
  EXPECT_EQ(pyRound(2.675, 2), 2.67);
  std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
}  // namespace core::num
