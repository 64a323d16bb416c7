// Number text as Python 2.7 writes and reads it, built on std::to_chars and std::from_chars.
#include "core/numtext.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "core/errors.hpp"

namespace core::num {
namespace {

// Python 2.7's whitespace for str: the C locale's isspace, whatever the process locale is.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimLeft(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view trim(std::string_view s) {
  s = trimLeft(s);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool equalsIgnoringCase(std::string_view s, std::string_view lowerWord) {
  if (s.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
    if (c != lowerWord[i]) return false;
  }
  return true;
}

// A finite double as significant digits d1 d2 d3 ... meaning d1.d2d3... x 10^exponent.
struct Scientific {
  bool negative = false;
  std::string digits;  // no trailing zeros, at least one digit
  int exponent = 0;
};

// precision: digits after the first one; none asks for the shortest text that reads back to x.
Scientific toScientific(double x, std::optional<int> precision) {
  char buffer[64];
  const auto result = precision
                          ? std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, *precision)
                          : std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  Scientific s;
  if (text.front() == '-') {
    s.negative = true;
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') s.digits += c;
  }
  while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
  std::string_view exponentText = text.substr(e + 1);
  const bool negativeExponent = exponentText.front() == '-';
  exponentText.remove_prefix(1);  // to_chars always writes the exponent's sign
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), s.exponent);
  if (negativeExponent) s.exponent = -s.exponent;
  return s;
}

// Python's layout of a digit string: at least two exponent digits with a sign, and ".0" on an
// integral value written without exponent.
std::string layout(const Scientific& s, bool useExponent) {
  std::string out = s.negative ? "-" : "";
  const std::string& d = s.digits;
  if (useExponent) {
    out += d.front();
    if (d.size() > 1) {
      out += '.';
      out.append(d, 1);
    }
    out += s.exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(s.exponent);
    if (magnitude < 10) out += '0';
    out += pyStr(std::int64_t{magnitude});
    return out;
  }
  const int before = s.exponent + 1;  // digits before the decimal point
  const int count = static_cast<int>(d.size());
  if (before <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-before), '0');
    out += d;
  } else if (before < count) {
    out.append(d, 0, static_cast<std::size_t>(before));
    out += '.';
    out.append(d, static_cast<std::size_t>(before));
  } else {
    out += d;
    out.append(static_cast<std::size_t>(before - count), '0');
    out += ".0";
  }
  return out;
}

std::optional<std::string> nonFiniteText(double x) {
  if (std::isnan(x)) return "nan";  // Python never shows the sign of a nan
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  return std::nullopt;
}

}  // namespace

namespace {

// x's 12 significant digits, its exact binary value correctly rounded (an exact half to the even
// digit), as to_chars gives them, worked out in integers: x = m * 2^-s exactly, so x * 10^k is
// (m * 10^k) >> s with the bits shifted out as the remainder. Only for 1e-10 <= |x| < 1e12, where
// m * 10^k and 2^s both fit in 128 bits; nullopt elsewhere.
std::optional<Scientific> doceDigitos(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const int exponenteBinario = static_cast<int>((bits >> 52) & 0x7ff);
  // Zero, subnormals, and anything from 2^52 up (no bits below the point) go the general way.
  if (exponenteBinario == 0 || exponenteBinario >= 1023 + 52) return std::nullopt;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  // |x| = m * 2^-s, 2^(52 - s) <= |x| < 2^(53 - s).
  const int s = 1075 - exponenteBinario;
  const int p = 52 - s;
  // floor(p * log10(2)), give or take one: the loop below settles it.
  int e10 = (p * 78913) >> 18;
  if (e10 < -10 || e10 > 11) return std::nullopt;
  using U128 = unsigned __int128;
  static constexpr std::uint64_t kPotencias[] = {1ull,
                                                 10ull,
                                                 100ull,
                                                 1000ull,
                                                 10000ull,
                                                 100000ull,
                                                 1000000ull,
                                                 10000000ull,
                                                 100000000ull,
                                                 1000000000ull,
                                                 10000000000ull,
                                                 100000000000ull,
                                                 1000000000000ull,
                                                 10000000000000ull,
                                                 100000000000000ull,
                                                 1000000000000000ull,
                                                 10000000000000000ull,
                                                 100000000000000000ull,
                                                 1000000000000000000ull,
                                                 10000000000000000000ull};
  constexpr std::uint64_t kMenor = 100000000000ull, kMayor = 1000000000000ull;  // 10^11, 10^12
  for (int intento = 0; intento < 3; ++intento) {
    // k = 11 - e10 lies in [0, 21]; 10^k = 10^a * 10^b with both from the table.
    const int k = 11 - e10;
    if (k < 0 || k > 21) return std::nullopt;
    const U128 escala = U128{kPotencias[std::min(k, 19)]} * kPotencias[k - std::min(k, 19)];
    // m < 2^53 and 10^21 < 2^70: the product fits; s <= 86 (|x| >= 2^-34 in this range).
    const U128 a = U128{m} * escala;
    const U128 q128 = a >> s;
    if (q128 >= kMayor) {
      ++e10;
      continue;
    }
    if (q128 < kMenor) {
      --e10;
      continue;
    }
    auto q = static_cast<std::uint64_t>(q128);
    const U128 resto = a & ((U128{1} << s) - 1);
    const U128 mitad = U128{1} << (s - 1);
    if (resto > mitad || (resto == mitad && (q & 1))) ++q;
    int exponente = e10;
    if (q == kMayor) {
      q = kMenor;
      ++exponente;
    }
    Scientific out;
    out.negative = std::signbit(x);
    char d[12];
    for (int i = 11; i >= 0; --i) {
      d[i] = static_cast<char>('0' + q % 10);
      q /= 10;
    }
    int n = 12;
    while (n > 1 && d[n - 1] == '0') --n;
    out.digits.assign(d, static_cast<std::size_t>(n));
    out.exponent = exponente;
    return out;
  }
  return std::nullopt;
}

// str(float)'s digits: 12 significant ones, as Python generates them.
Scientific strDigits(double x) {
  std::optional<Scientific> rapido = doceDigitos(x);
  Scientific s = rapido ? std::move(*rapido) : toScientific(x, 11);
  // Compatibility: Python's digit generator keeps the trailing zeros of the 12 digits when an
  // integral value below 1e15 lies exactly halfway and rounds down to even, so
  // str(100000000000500.0) is "1.00000000000e+14" while str(100000000000400.0) is "1e+14".
  if (std::fabs(x) < 1e15 && std::trunc(x) == x) {
    const std::string all = pyStr(static_cast<std::int64_t>(std::fabs(x)));
    if (all.size() > 12 && all[12] == '5' && all.find_first_not_of('0', 13) == std::string::npos &&
        (all[11] - '0') % 2 == 0) {
      s.digits = all.substr(0, 12);
    }
  }
  return s;
}

}  // namespace

std::string pyStr(double x) {
  if (auto text = nonFiniteText(x)) return *text;
  const Scientific s = strDigits(x);
  return layout(s, s.exponent < -4 || s.exponent >= 11);
}

std::string textoHost(double x) {
  if (auto text = nonFiniteText(x)) return *text;
  const Scientific s = strDigits(x);
  return layout(s, s.exponent < -4 || s.exponent >= 12);
}

std::optional<std::string> pyStrDecimal(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  return layout(strDigits(x), false);
}

std::string pyRepr(double x) {
  if (auto text = nonFiniteText(x)) return *text;
  const Scientific s = toScientific(x, std::nullopt);
  return layout(s, s.exponent < -4 || s.exponent >= 16);
}

std::string pyStr(std::int64_t n) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
  return std::string(buffer, result.ptr);
}

std::string fixed(double x, int decimals) {
  if (decimals < 0) throw InternalError("fixed() needs a non-negative number of decimals");
  if (auto text = nonFiniteText(x)) return *text;
  // 309 integer digits, a sign and a point at most.
  std::string out(320 + static_cast<std::size_t>(decimals), '\0');
  const auto result = std::to_chars(out.data(), out.data() + out.size(), x, std::chars_format::fixed, decimals);
  out.resize(static_cast<std::size_t>(result.ptr - out.data()));
  return out;
}

double pyRound(double x, int ndigits) {
  if (!std::isfinite(x) || x == 0.0) return x;
  int binaryExponent = 0;
  std::frexp(x, &binaryExponent);
  // x is a whole multiple of 2^(binaryExponent - 53), and 2^-k has exactly k decimals, so this
  // many decimals write x exactly (1074 for the smallest subnormal).
  const int exactDecimals = std::clamp(53 - binaryExponent, 0, 1074);
  std::string text(320 + static_cast<std::size_t>(exactDecimals), '\0');
  const auto written =
      std::to_chars(text.data(), text.data() + text.size(), std::fabs(x), std::chars_format::fixed, exactDecimals);
  text.resize(static_cast<std::size_t>(written.ptr - text.data()));

  const std::size_t point = text.find('.');
  const auto integerDigits = static_cast<std::int64_t>(point == std::string::npos ? text.size() : point);
  if (point != std::string::npos) text.erase(point, 1);
  const std::int64_t keep = integerDigits + ndigits;
  if (keep >= static_cast<std::int64_t>(text.size())) return x;
  if (keep < 0) return std::copysign(0.0, x);

  std::string kept = text.substr(0, static_cast<std::size_t>(keep));
  // The digits are exact, so a first dropped digit of 5 or more means at least half a unit:
  // rounding up there is round-half-away-from-zero on the true binary value.
  if (text[static_cast<std::size_t>(keep)] >= '5') {
    std::int64_t i = keep - 1;
    for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) kept[static_cast<std::size_t>(i)] = '0';
    if (i < 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  if (kept.empty()) kept = "0";
  const std::string literal = kept + "e" + pyStr(-static_cast<std::int64_t>(ndigits));
  double result = 0.0;
  const auto read = std::from_chars(literal.data(), literal.data() + literal.size(), result);
  // The result is within half a unit of a nonzero x, so only overflow can leave the range.
  if (read.ec == std::errc::result_out_of_range) throw UserDataError("rounded value too large to represent");
  return std::copysign(result, x);
}

std::optional<double> parseReal(std::string_view text) {
  std::string_view s = trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  constexpr double kInf = std::numeric_limits<double>::infinity();
  if (equalsIgnoringCase(s, "inf") || equalsIgnoringCase(s, "infinity")) return negative ? -kInf : kInf;
  if (equalsIgnoringCase(s, "nan")) return std::numeric_limits<double>::quiet_NaN();

  // Checked here because from_chars would also take hex digits after "0x" and stop silently
  // at the first character it does not want.
  std::size_t i = 0;
  std::size_t digitCount = 0;
  std::int64_t order = 0;  // decimal position of the first nonzero digit relative to the point
  bool seenNonZero = false;
  // The digits as one integer and how many follow the point (meaningful up to 15 digits).
  std::uint64_t mantissa = 0;
  std::size_t fractionDigits = 0;
  for (; i < s.size() && isDigit(s[i]); ++i, ++digitCount) {
    if (s[i] != '0') seenNonZero = true;
    if (seenNonZero) ++order;
    if (digitCount < 16) mantissa = mantissa * 10 + static_cast<std::uint64_t>(s[i] - '0');
  }
  const std::size_t integerDigits = digitCount;
  bool point = false;
  if (i < s.size() && s[i] == '.') {
    point = true;
    for (++i; i < s.size() && isDigit(s[i]); ++i, ++digitCount) {
      if (digitCount < 16) mantissa = mantissa * 10 + static_cast<std::uint64_t>(s[i] - '0');
      ++fractionDigits;
      if (seenNonZero) continue;
      if (s[i] != '0') {
        seenNonZero = true;
      } else {
        --order;
      }
    }
  }
  if (digitCount == 0) return std::nullopt;
  std::int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
    const std::size_t start = i;
    for (; i < s.size() && isDigit(s[i]); ++i) {
      exponent = std::min<std::int64_t>(exponent * 10 + (s[i] - '0'), 1'000'000);  // saturates far past any double
    }
    if (i == start) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != s.size()) return std::nullopt;

  // Up to 15 digits and 10^k for k <= 22 are exact doubles, so one division rounds the decimal
  // value correctly: the bits from_chars gives, for the plain figures most files hold.
  if (i == integerDigits + (point ? 1 + fractionDigits : 0) && digitCount <= 15 && integerDigits > 0 &&
      (!point || fractionDigits > 0)) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double value = static_cast<double>(mantissa) / kPowersOfTen[fractionDigits];
    return negative ? -value : value;
  }

  double value = 0.0;
  const auto read = std::from_chars(s.data(), s.data() + s.size(), value);
  if (read.ec == std::errc::result_out_of_range) {
    // Python reads past-range magnitudes as inf and tiny ones as zero rather than failing.
    value = order + exponent > 0 ? kInf : 0.0;
  } else if (read.ec != std::errc{} || read.ptr != s.data() + s.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::optional<double> parseFiniteReal(std::string_view text) {
  const std::optional<double> d = parseReal(text);
  if (!d || !std::isfinite(*d)) return std::nullopt;
  return d;
}

namespace {

// The significant digits of a text parseReal reads as a finite number: from its first digit other
// than 0 to its last, the exponent's left out ("0.00120" has 2, "1.5e+20" 2).
std::size_t significantDigits(std::string_view s) {
  std::size_t n = 0, first = 0, last = 0;
  bool seen = false;
  for (const char c : s) {
    if (c == 'e' || c == 'E') break;
    if (!isDigit(c)) continue;
    ++n;
    if (c == '0') continue;
    if (!seen) first = n;
    seen = true;
    last = n;
  }
  return seen ? last - first + 1 : 0;
}

}  // namespace

std::optional<double> parseFiniteRealAsStr(std::string_view text) {
  const std::optional<double> d = parseFiniteReal(text);
  // Up to 12 digits the nearest double lies far closer to the text's value than half a unit of its
  // 12th digit, so str() gives those digits back and they read as the same double.
  if (!d || significantDigits(text) <= 12) return d;
  return parseReal(pyStr(*d)).value_or(*d);
}

std::optional<std::int64_t> parseInt(std::string_view text) {
  std::string_view s = trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s = trimLeft(s.substr(1));
  }
  if (s.empty() || !std::all_of(s.begin(), s.end(), isDigit)) return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto read = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  if (read.ec != std::errc{} || read.ptr != s.data() + s.size()) return std::nullopt;
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (!negative) {
    if (magnitude > kMax) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
  }
  if (magnitude > kMax + 1) return std::nullopt;
  if (magnitude == kMax + 1) return std::numeric_limits<std::int64_t>::min();
  return -static_cast<std::int64_t>(magnitude);
}

std::optional<double> parseDecimal(std::string_view text) {
  std::string dotted(text);
  std::replace(dotted.begin(), dotted.end(), ',', '.');
  return parseReal(dotted);
}

}  // namespace core::num
