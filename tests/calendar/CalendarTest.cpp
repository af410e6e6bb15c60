// SPDX-License-Identifier: MIT

#include "Calendar.h"
#include "Sexagenary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>

namespace {

struct DayNumberCase {
  std::int64_t year, month, day;
  std::int64_t expected;
};

void PrintTo(const DayNumberCase& c, std::ostream* os) {
  *os << c.year << "-" << c.month << "-" << c.day << " -> " << c.expected;
}

class DayNumberTable : public ::testing::TestWithParam<DayNumberCase> {};

TEST_P(DayNumberTable, GivesTheCount) {
  const auto& c = GetParam();
  EXPECT_EQ(DayNumber(c.year, c.month, c.day), c.expected) << c.year << "-" << c.month << "-" << c.day;
}

// Known dates, counted apart as Python's date.toordinal() + 336; the year-0 rows are
// the floor-division values (February of year 0 has 29 days, so 1 February is day 2
// and 1 March day 31).
INSTANTIATE_TEST_SUITE_P(KnownDates, DayNumberTable, ::testing::Values(
    DayNumberCase{2000, 1, 1, 730456},
    DayNumberCase{1999, 12, 31, 730455},
    DayNumberCase{1970, 10, 26, 719797},
    DayNumberCase{1989, 1, 8, 726446},
    DayNumberCase{2024, 2, 29, 739281},
    DayNumberCase{2024, 3, 1, 739282},
    DayNumberCase{1900, 2, 1, 693963},
    DayNumberCase{1900, 3, 1, 693991},
    DayNumberCase{0, 1, 1, -29},
    DayNumberCase{0, 2, 1, 2},
    DayNumberCase{0, 2, 29, 30},
    DayNumberCase{0, 3, 1, 31}));

TEST(DayNumber, OutOfRangeMonthsAndDaysRollOver) {
  EXPECT_EQ(DayNumber(2000, 0, 1), DayNumber(1999, 12, 1));
  EXPECT_EQ(DayNumber(1999, 13, 1), DayNumber(2000, 1, 1));
  EXPECT_EQ(DayNumber(1999, 14, 1), DayNumber(2000, 2, 1));
  EXPECT_EQ(DayNumber(2000, 3, 0), DayNumber(2000, 2, 29));
  EXPECT_EQ(DayNumber(2000, -1, 1), DayNumber(1999, 11, 1));
}

// Every date from 1 January of year -400 to the end of 2800, against std::chrono's
// own civil calendar: consecutive numbers, the same offsets, the same weekdays, and
// the date read back from each number.
TEST(DayNumber, AgreesWithChronoOverTwelveCenturies) {
  using namespace std::chrono;
  const std::int64_t epoch = DayNumber(1970, 1, 1);
  std::int64_t previous = DayNumber(-400, 1, 1) - 1;
  for (int y = -400; y <= 2800; ++y) {
    for (unsigned m = 1; m <= 12; ++m) {
      const int length = DaysInMonth(y, m);
      ASSERT_EQ(static_cast<unsigned>(length),
                static_cast<unsigned>((year{y} / month{m} / last).day()))
          << y << "-" << m;
      for (unsigned d = 1; d <= static_cast<unsigned>(length); ++d) {
        const std::int64_t n = DayNumber(y, m, d);
        const sys_days chrono{year{y} / month{m} / day{d}};
        ASSERT_EQ(n, previous + 1) << y << "-" << m << "-" << d;
        ASSERT_EQ(n - epoch, chrono.time_since_epoch().count()) << y << "-" << m << "-" << d;
        ASSERT_EQ(static_cast<unsigned>(WeekdayIndex(n)), weekday{chrono}.c_encoding())
            << y << "-" << m << "-" << d;
        ASSERT_EQ(CivilFromDayNumber(n), (CivilDate{y, static_cast<int>(m), static_cast<int>(d)}))
            << y << "-" << m << "-" << d;
        previous = n;
      }
    }
  }
}

// Without 64-bit arithmetic these overflowed 32 bits (undefined behaviour);
// the differences must still be exact.
TEST(DayNumber, ExactAtTheLargestFieldValues) {
  constexpr std::int64_t Max = std::numeric_limits<std::int32_t>::max();
  const std::int64_t y = GregorianYear(1, Max);
  EXPECT_EQ(DayNumber(y, 3, Max) - DayNumber(y, 3, 0), Max);
  EXPECT_EQ(DayNumber(y + 1, 3, 1) - DayNumber(y, 3, 1), IsLeapYear(y + 1) ? 366 : 365);
  const std::int64_t monthLength = DayNumber(Max, Max, 1) - DayNumber(Max, Max - 1, 1);
  EXPECT_TRUE(monthLength == 30 || monthLength == 31) << monthLength;
  EXPECT_GT(DayNumber(y, Max, Max), 0);
  EXPECT_LT(DayNumber(0, 0, 0), 0);
  for (const std::int64_t year : {y, -y}) {
    const std::int64_t n = DayNumber(year, 2, 29);
    EXPECT_EQ(CivilFromDayNumber(n), (CivilDate{year, IsLeapYear(year) ? 2 : 3, IsLeapYear(year) ? 29 : 1}));
  }
}

TEST(DaysInMonth, FullGregorianRule) {
  struct Row { std::int64_t year, month; int expected; };
  constexpr Row rows[] = {
      {2023, 1, 31}, {2023, 4, 30}, {2023, 6, 30}, {2023, 9, 30}, {2023, 11, 30}, {2023, 12, 31},
      {2023, 2, 28}, {2024, 2, 29}, {2000, 2, 29}, {0, 2, 29},
      {1900, 2, 28}, {2100, 2, 28},  // century years: no 29th of February
      {2000, 0, 31}, {2000, 13, 31}, {2000, 2147483647, 31},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(DaysInMonth(r.year, r.month), r.expected) << r.year << "-" << r.month;
  }
}

TEST(GregorianYear, EraOffsets) {
  struct Row { EraCode era; std::int64_t year, expected; };
  constexpr Row rows[] = {
      {1, 1, 1989}, {2, 64, 1989}, {2, 1, 1926}, {3, 15, 1926}, {3, 1, 1912},
      {4, 45, 1912}, {4, 1, 1868}, {0, 1970, 1970}, {5, 1, 2019}, {5, 8, 2026},
      {1, 31, 2019}, {6, 7, 7}, {-1, 7, 7},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(GregorianYear(r.era, r.year), r.expected) << r.era << " " << r.year;
  }
}

// Dates and numbers as files write them: padded after the sign, the year in four
// digits or more.
TEST(DateDigits, PadsEachPartAndKeepsEveryDigitOfALongYear) {
  EXPECT_EQ(DateDigits({2026, 12, 7}, "-"), "2026-12-07");
  EXPECT_EQ(DateDigits({987, 1, 2}, ""), "09870102");
  EXPECT_EQ(DateDigits({123456, 3, 4}, "-"), "123456-03-04");
  EXPECT_EQ(PaddedNumber(-44, 4), "-044");
  EXPECT_EQ(TenthsText(26), "2.6");
}

}  // namespace
