// Number text as Python 2.7 writes and reads it, independent of the process locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core::num {

// str(float): 12 significant digits; exponent form when the decimal exponent is below -4 or
// at least 11 (one less than "%.12g", so that the ".0" added to integral values never makes a
// 13th digit: 1e11 -> "1e+11", 1e10 -> "10000000000.0"); "inf", "-inf", "nan".
std::string pyStr(double x);

// The "%s" and "{0}" text of a number in the host's measure records and cost rows: "%.12g" (12
// significant digits, exponent form when the decimal exponent is below -4 or at least 12), then
// ".0" when it shows neither a point nor an exponent (2.0 -> "2.0", 0.65 -> "0.65",
// 1e11 -> "100000000000.0"); "inf", "-inf", "nan".
std::string textoHost(double x);

// str(float)'s 12 significant digits written out without an exponent, the form the exchange
// documents' decimals take (1e-05 -> "0.00001", 1.5e+12 -> "1500000000000.0"). Nullopt on inf
// and nan, which no decimal holds: the caller names the datum in its message.
std::optional<std::string> pyStrDecimal(double x);

// repr(float): the shortest text that reads back to x; exponent form when the decimal exponent
// is below -4 or at least 16; ".0" on integral values.
std::string pyRepr(double x);

// str(int): decimal digits.
std::string pyStr(std::int64_t n);

// "%.<decimals>f": the exact binary value correctly rounded, so exact ties go to even
// (0.125 -> "0.12") and 2.675 -> "2.67" because it is really 2.67499...; "inf", "-inf", "nan".
// Throws InternalError when decimals is negative.
std::string fixed(double x, int decimals);

// round(x, ndigits): the exact binary value rounded to ndigits decimals, halves away from zero;
// negative ndigits rounds to tens, hundreds... inf and nan come back unchanged. Throws
// UserDataError when the rounded value is too large for a double.
double pyRound(double x, int ndigits = 0);

// float(text): optional surrounding blanks (space \t \n \r \f \v), optional sign, then digits
// with an optional '.', and an optional exponent; or inf, infinity, nan in any case. Too large
// magnitudes read as inf and too small as 0, as Python does.
std::optional<double> parseReal(std::string_view text);

// parseReal for a quantity: nullopt also for the words inf, infinity and nan and for magnitudes past
// a double ("1e400"), which no quantity holds.
std::optional<double> parseFiniteReal(std::string_view text);

// parseFiniteReal held to str(float)'s 12 significant digits: float(str(float(text))), bit for bit.
// A text of at most 12 significant digits (from its first digit other than 0 to its last) already
// reads as that value, so only a longer one is written to 12 digits and read again.
std::optional<double> parseFiniteRealAsStr(std::string_view text);

// int(text): optional surrounding blanks, optional sign, decimal digits. As in Python 2.7,
// blanks may also follow the sign ("- 5" is -5). Nullopt on anything else or past 64 bits.
std::optional<std::int64_t> parseInt(std::string_view text);

// parseReal after every ',' becomes '.': numbers typed with a decimal comma ("1,5" -> 1.5).
std::optional<double> parseDecimal(std::string_view text);

}  // namespace core::num
