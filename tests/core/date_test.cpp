// Dates and their "%d/%m/%Y" text form.
#include "core/date.hpp"

#include <gtest/gtest.h>

#include "core/errors.hpp"

namespace core {
namespace {

// Checks what the date parser takes and rejects, then how dates are written back: day and month
// may have one digit but the year needs four, and a date must exist in the calendar, so 29/02
// passes in 2024 and not in 2023.
TEST(DateTest, ParsesDayMonthYear) {
  struct Case {
    const char* text;
    std::optional<Date> expected;
  } cases[] = {
      {"05/03/2021", Date{2021, 3, 5}},  {"5/3/2021", Date{2021, 3, 5}},
      {" 5/03/2021", Date{2021, 3, 5}},  // one blank may stand before a one-digit day
      {"29/02/2024", Date{2024, 2, 29}}, {"29/02/2023", std::nullopt},
      {"31/04/2021", std::nullopt},      {"  5/3/2021", std::nullopt},
      {" 15/3/2021", std::nullopt},      {"2021-03-05", std::nullopt},
      {"05/03/21", std::nullopt},        {"05/03/20211", std::nullopt},
      {"05-03-2021", std::nullopt},      {"", std::nullopt},
      {"005/03/2021", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Date::parse(c.text), c.expected) << c.text;
  EXPECT_THROW(Date::parseOrThrow("x"), ValueError);
}

TEST(DateTest, FormatsWithTwoDigitDayAndMonth) {
  EXPECT_EQ((Date{2021, 3, 5}).format(), "05/03/2021");
  // The year is padded to four digits, so 999 becomes "0999".
  EXPECT_EQ((Date{999, 12, 25}).format(), "25/12/0999");
  // February 2021 has 28 days, so make throws instead of rolling over into March.
  EXPECT_THROW(Date::make(2021, 2, 30), ValueError);
}

}  // namespace
}  // namespace core
