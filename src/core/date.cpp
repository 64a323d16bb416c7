// Calendar dates and their "%d/%m/%Y" text form.
#include "core/date.hpp"

#include <cstdio>

#include "core/errors.hpp"

namespace core {
namespace {

// Checks, reads and writes calendar dates. Parsing moves one position through the text, field by
// field, and gives nothing at the first mismatch; only then are the three numbers checked together
// against the calendar. The throwing variants rest on the same checks. Leap years follow the
// Gregorian rule: 2000 and 2024 are leap, 1900 is not.
bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Needs m in 1..12, as it indexes the table; isValid tests the month first and its && stops there.
int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads 1..maxDigits digits at `pos`; a number with fewer digits stops at the first non-digit.
std::optional<int> readNumber(std::string_view s, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits) {
  std::size_t start = pos;
  int value = 0;
  while (pos < s.size() && pos - start < maxDigits && isDigit(s[pos])) {
    value = value * 10 + (s[pos] - '0');
    ++pos;
  }
  // On failure pos stays after the digits read.
  if (pos - start < minDigits) return std::nullopt;
  return value;
}

}  // namespace

bool Date::isValid(int y, int m, int d) {
  return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

Date Date::make(int y, int m, int d) {
  if (!isValid(y, m, d))
    throw ValueError("day " + std::to_string(d) + " is not in month " + std::to_string(m) + " of year " +
                     std::to_string(y));
  return Date{y, m, d};
}

std::optional<Date> Date::parse(std::string_view s) {
  std::size_t pos = 0;
  bool blank = false;
  if (pos < s.size() && s[pos] == ' ') {
    blank = true;
    ++pos;
  }
  // After a blank only one digit is read: " 5/3/2024" passes, while " 15/3/2024" stops at the 5,
  // where a slash must stand.
  auto day = readNumber(s, pos, 1, blank ? 1 : 2);
  if (!day || pos >= s.size() || s[pos] != '/') return std::nullopt;
  ++pos;
  auto month = readNumber(s, pos, 1, 2);
  if (!month || pos >= s.size() || s[pos] != '/') return std::nullopt;
  ++pos;
  auto year = readNumber(s, pos, 4, 4);
  // A fifth year digit is left unread and so fails here.
  if (!year || pos != s.size()) return std::nullopt;
  if (!isValid(*year, *month, *day)) return std::nullopt;
  return Date{*year, *month, *day};
}

Date Date::parseOrThrow(std::string_view text) {
  auto d = parse(text);
  if (!d) throw ValueError("'" + std::string(text) + "' is not a date written day/month/year");
  return *d;
}

std::string Date::format() const {
  // A valid date takes ten characters and the terminator.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", day, month, year);
  return buf;
}

}  // namespace core
