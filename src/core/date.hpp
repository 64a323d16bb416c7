// Calendar dates (no time of day) and their "%d/%m/%Y" text form.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace core {

struct Date {
  int year = 1;
  int month = 1;
  int day = 1;

  // Throws ValueError when the three numbers are not a real calendar date.
  static Date make(int year, int month, int day);
  static bool isValid(int year, int month, int day);

  // Reads "%d/%m/%Y": day and month of one or two digits (a one-digit day may also be preceded by
  // one blank), a four-digit year, nothing after it, and a real calendar date.
  static std::optional<Date> parse(std::string_view text);
  // Throws ValueError with the offending text when parse() finds no date.
  static Date parseOrThrow(std::string_view text);

  // Two-digit day, two-digit month and four-digit year separated by "/".
  std::string format() const;

  friend bool operator==(const Date&, const Date&) = default;
  friend auto operator<=>(const Date&, const Date&) = default;
};

}  // namespace core
