// SPDX-License-Identifier: MIT

#pragma once

// Era years, day numbers and month lengths. Pure integer routines: no state,
// no failure, defined for every argument a 32-bit field can hold. All results
// are 64-bit so that nothing a digit-only field lets through can overflow.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

static_assert(sizeof(std::int64_t) == 8);

// The era of a typed year: 0 西暦, 1 平成, 2 昭和, 3 大正, 4 明治, 5 令和. The codes are
// what the register file stores, so they keep their numbers; 令和 came last.
using EraCode = int;
inline constexpr EraCode Seireki = 0;
inline constexpr EraCode Heisei = 1;
inline constexpr EraCode Showa = 2;
inline constexpr EraCode Taisho = 3;
inline constexpr EraCode Meiji = 4;
inline constexpr EraCode Reiwa = 5;
inline constexpr int EraCount = 6;

// The era names in EraCode order (UTF-8), as the selectors and the register list show them.
inline constexpr std::array<std::string_view, EraCount> EraNames = {
    "西暦", "平成", "昭和", "大正", "明治", "令和"};

// Added to a year typed in the era to get the Gregorian year; 0 for any other code.
constexpr std::int64_t EraYearOffset(EraCode era) {
  constexpr std::array<std::int64_t, EraCount> offsets = {0, 1988, 1925, 1911, 1867, 2018};
  return era >= 0 && era < EraCount ? offsets[static_cast<std::size_t>(era)] : 0;
}

// 令和 began on 1 May 2019. Its first month as year * 12 + month, the count every
// comparison of a month with it uses: a typed month 13 is January of the next year.
inline constexpr std::int64_t ReiwaFirstMonth = 2019 * 12 + 5;
static_assert(ReiwaFirstMonth / 12 == EraYearOffset(Reiwa) + 1);

// The Gregorian year of a year typed in an era (平成 1 is 1989, 令和 1 is 2019).
constexpr std::int64_t GregorianYear(EraCode era, std::int64_t eraYear) {
  return eraYear + EraYearOffset(era);
}

// Division and remainder rounding toward minus infinity; the remainder is in [0, divisor).
// Precondition: divisor > 0.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t divisor) {
  const std::int64_t q = a / divisor;
  return (a % divisor < 0) ? q - 1 : q;
}
constexpr std::int64_t FloorMod(std::int64_t a, std::int64_t divisor) {
  const std::int64_t r = a % divisor;
  return r < 0 ? r + divisor : r;  // [0, divisor - 1]
}

// Consecutive Gregorian days get consecutive numbers; 1 January 2000 is 730456.
// January and February count as months 13 and 14 of the year before; month 0 is
// December of the year before and day 0 the last day of the month before.
// Floor division keeps the year 0 (a leap year) exact: DayNumber(0, 1, 1) is -29.
// Exact for any year, month and day within +-2^32.
constexpr std::int64_t DayNumber(std::int64_t year, std::int64_t month, std::int64_t day) {
  if (month < 3) {
    const std::int64_t yearsBack = FloorDiv(14 - month, 12);  // >= 1
    year -= yearsBack;
    month += 12 * yearsBack;  // [3, 14]
  }
  return FloorDiv(1461 * year, 4)        // |.| < 2^44
         - FloorDiv(year, 100)           //
         + FloorDiv(year, 400)           //
         + (3059 * (month - 2)) / 100    // month - 2 >= 1: [30, 2^44]
         + day;
}

// True for the leap years of the full Gregorian rule, year 0 included.
constexpr bool IsLeapYear(std::int64_t year) {
  return FloorMod(year, 4) == 0 && (FloorMod(year, 100) != 0 || FloorMod(year, 400) == 0);
}

// Columns the chart shows for a month: 30 for April, June, September and November,
// 28 or 29 for February, 31 for every other month number (0 and 13 included). [28, 31]
constexpr int DaysInMonth(std::int64_t year, std::int64_t month) {
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  if (month == 2) return IsLeapYear(year) ? 29 : 28;
  return 31;
}

// A Gregorian date; the month is [1, 12] and the day [1, 31].
struct CivilDate {
  std::int64_t Year = 0;
  int Month = 1;
  int Day = 1;
  friend constexpr bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The date of a day number: the inverse of DayNumber for every date it gives.
// Exact for any day number within +-2^62.
constexpr CivilDate CivilFromDayNumber(std::int64_t dayNumber) {
  // Counted from 1 March of the year 0, so that a leap day ends its year.
  const std::int64_t z = dayNumber - DayNumber(0, 3, 1);
  const std::int64_t era = FloorDiv(z, 146097);                          // 400-year cycles
  const std::int64_t dayOfEra = z - era * 146097;                        // [0, 146096]
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;  // [0, 399]
  const std::int64_t dayOfYear =
      dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);    // [0, 365]
  const std::int64_t shifted = (5 * dayOfYear + 2) / 153;                // [0, 11], March = 0
  const int day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);  // [1, 31]
  const int month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);  // [1, 12]
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Numbers as dates and times are written in files: n in at least width characters,
// zeros after a minus sign ("0007", "-044"); a date's digits with separator between
// them, the year in at least four ("2026-12-07" or "20261207"); tenths as "2.6".
std::string PaddedNumber(std::int64_t n, int width);
std::string DateDigits(const CivilDate& date, std::string_view separator);
std::string TenthsText(int tenths);

static_assert(DayNumber(2000, 1, 1) == 730456);
static_assert(DayNumber(0, 1, 1) == -29 && DayNumber(0, 3, 1) == 31);
static_assert(CivilFromDayNumber(730456) == CivilDate{2000, 1, 1});
static_assert(CivilFromDayNumber(-29) == CivilDate{0, 1, 1});
