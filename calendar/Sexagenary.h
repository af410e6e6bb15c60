// SPDX-License-Identifier: MIT

#pragma once

// Heavenly stems, earthly branches and weekdays of days and years, the sexagenary
// months and years as counted from the solar terms (節入り, 立春), and the 天中殺
// determination. Every index is a floor remainder, so it stays inside its table for
// negative day numbers and years too.

#include "Calendar.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr int StemCount = 10;
inline constexpr int BranchCount = 12;
inline constexpr int WeekdayCount = 7;
inline constexpr int SexagenaryCycle = 60;

inline constexpr std::array<std::string_view, StemCount> StemNames = {
    "甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
inline constexpr std::array<std::string_view, BranchCount> BranchNames = {
    "子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
// Index 0 is Sunday, 6 Saturday.
inline constexpr std::array<std::string_view, WeekdayCount> WeekdayNames = {
    "日", "月", "火", "水", "木", "金", "土"};

// Day number 0 is 壬寅, a Sunday. [0, 9], [0, 11], [0, 6]
constexpr int DayStemIndex(std::int64_t dayNumber) {
  return static_cast<int>(FloorMod(dayNumber + 8, StemCount));
}
constexpr int DayBranchIndex(std::int64_t dayNumber) {
  return static_cast<int>(FloorMod(dayNumber + 2, BranchCount));
}
// The day's place in the sixty days from 甲子 (0): day number 0 is 壬寅, 38. [0, 59]
constexpr int DaySexagenaryIndex(std::int64_t dayNumber) { return static_cast<int>(FloorMod(dayNumber + 38, 60)); }
constexpr int WeekdayIndex(std::int64_t dayNumber) {
  return static_cast<int>(FloorMod(dayNumber, WeekdayCount));
}

// Stem and branch of a Gregorian year; 2000 is 庚辰. [0, 9], [0, 11]
constexpr int YearStemIndex(std::int64_t year) {
  return static_cast<int>(FloorMod(year + 6, StemCount));
}
constexpr int YearBranchIndex(std::int64_t year) {
  return static_cast<int>(FloorMod(year + 8, BranchCount));
}

// The two 天中殺 branches of a birth day and the calendar months that belong to them.
// Branch2 == Branch1 + 1; each month equals its branch, except branch 0 (子), month 12.
struct TenchusatsuPair {
  int Branch1 = 0;  // [0, 10], even
  int Branch2 = 0;  // [1, 11]
  int Month1 = 0;   // [1, 12]
  int Month2 = 0;   // [1, 11]
  friend constexpr bool operator==(const TenchusatsuPair&, const TenchusatsuPair&) = default;
};

// The pair of the decade of the sixty-day cycle in which the birth day's stem and
// branch fall. The walk from 甲子 matches one of its sixty steps whenever stem and
// branch have the same parity, as they do for every day; an impossible pair (odd
// sum or out of range) gets the last decade's pair.
constexpr TenchusatsuPair FindTenchusatsuPair(int birthStem, int birthBranch) {
  int decade = 5;  // [0, 5]
  int s = 0;
  int b = 0;
  for (int place = 0; place < SexagenaryCycle; ++place) {
    if (s == birthStem && b == birthBranch) {
      decade = place / 10;
      break;
    }
    s = (s + 1) % StemCount;
    b = (b + 1) % BranchCount;
  }
  const int branch1 = 10 - 2 * decade;  // [0, 10]
  return {branch1, branch1 + 1, branch1 == 0 ? 12 : branch1, branch1 + 1};
}

constexpr bool IsTenchusatsuDay(int branchIndex, const TenchusatsuPair& pair) {
  return branchIndex == pair.Branch1 || branchIndex == pair.Branch2;
}
// The month as typed (1 = January); false for any number outside 1..12.
constexpr bool IsTenchusatsuMonth(std::int64_t month, const TenchusatsuPair& pair) {
  return month == pair.Month1 || month == pair.Month2;
}
constexpr bool IsTenchusatsuYear(std::int64_t gregorianYear, const TenchusatsuPair& pair) {
  return IsTenchusatsuDay(YearBranchIndex(gregorianYear), pair);
}

// The branch of the sexagenary month opened by the 節 of calendar month `month`:
// 寅 (2) by 立春 in February ... 子 (0) by 大雪 in December, 丑 (1) by 小寒 in January.
// Any month is taken modulo 12. [0, 11]
constexpr int SetsuMonthBranch(std::int64_t month) {
  return static_cast<int>(FloorMod(month, BranchCount));
}

// The stem of the month with `branch` in a sexagenary year with stem `yearStem`: the
// 寅 month of a 甲 or 己 year is 丙寅 and each later month adds one, so that the months
// run through the sixty pairs without a break. Any ints are accepted. [0, 9]
constexpr int MonthStemIndex(int yearStem, int branch) {
  const std::int64_t monthsFromTiger = FloorMod(std::int64_t{branch} - 2, BranchCount);  // [0, 11]
  return static_cast<int>(FloorMod(2 * std::int64_t{yearStem} + 2 + monthsFromTiger, StemCount));
}

// A sexagenary month, counted in whole JST days from its 節入り day: a day belongs
// to the month whose 節 falls on it or before it.
struct SexagenaryMonth {
  std::int64_t Year = 0;          // the Gregorian year whose 立春 opened its sexagenary year
  int Branch = 0;                 // [0, 11]: 寅 2 opened by 立春 ... 子 0 by 大雪, 丑 1 by 小寒
  int Stem = 0;                   // [0, 9]
  std::int64_t FirstDay = 0;      // DayNumber of its 節入り day
  std::int64_t NextFirstDay = 0;  // DayNumber of the next 節入り day (the month's end, exclusive)
  friend constexpr bool operator==(const SexagenaryMonth&, const SexagenaryMonth&) = default;
};

// The JST day of the 節 that falls in calendar month `month` of `year`, its 節入り day;
// month 0 is December of the year before and 13 January of the next (any month is
// counted on so). nullopt outside the years the solar terms are computed for.
std::optional<std::int64_t> SetsuDayOfMonth(std::int64_t year, std::int64_t month);

// A day's month pillar with the sexagenary year it belongs to.
struct MonthPillar {
  std::int64_t Year = 0;  // the Gregorian year whose 立春 opened its sexagenary year
  int Stem = 0;           // [0, 9]
  int Branch = 0;         // [0, 11]
  friend constexpr bool operator==(const MonthPillar&, const MonthPillar&) = default;
};

// The month pillar of the day `date`, given the 節入り day of its calendar month
// (SetsuDayOfMonth): from that day on the month its 節 opens, before it the one opened
// in the calendar month before. 立春 is February's 節, so the year follows too.
constexpr MonthPillar MonthPillarOfDay(std::int64_t dayNumber, const CivilDate& date,
                                       std::int64_t setsuDay) {
  std::int64_t month = dayNumber >= setsuDay ? date.Month : date.Month - 1;  // [0, 12]
  std::int64_t year = date.Year;
  if (month == 0) {
    month = 12;
    --year;
  }
  // 丑, opened by 小寒 in January, is the last month of the year before.
  const std::int64_t sexagenaryYear = month == 1 ? year - 1 : year;
  const int branch = SetsuMonthBranch(month);
  return {sexagenaryYear, MonthStemIndex(YearStemIndex(sexagenaryYear), branch), branch};
}

// The sexagenary month a day belongs to. nullopt where the solar terms it needs are
// not computed: before the 小寒 day of 1000 and from the 大雪 day of 3000 on.
std::optional<SexagenaryMonth> SexagenaryMonthOfDay(std::int64_t dayNumber);

// The sexagenary month opened by the 節 of calendar month `month` of `year` (month 0
// is December of the year before, 13 January of the next): the one whose FirstDay is
// SetsuDayOfMonth(year, month). nullopt where SexagenaryMonthOfDay gives none.
std::optional<SexagenaryMonth> SexagenaryMonthOpenedIn(std::int64_t year, std::int64_t month);

// The Gregorian year whose 立春 day is on or before the day and the next one's after
// it: its stem and branch are YearStemIndex and YearBranchIndex of that year. nullopt
// for a day outside the years 1000..3000.
std::optional<std::int64_t> SexagenaryYearOfDay(std::int64_t dayNumber);

static_assert(DayStemIndex(730456) == 4 && DayBranchIndex(730456) == 6 && WeekdayIndex(730456) == 6);
static_assert(DaySexagenaryIndex(730456) % 10 == DayStemIndex(730456) && DaySexagenaryIndex(730456) % 12 == DayBranchIndex(730456));
static_assert(FindTenchusatsuPair(0, 0) == TenchusatsuPair{10, 11, 10, 11});
static_assert(FindTenchusatsuPair(9, 11) == TenchusatsuPair{0, 1, 12, 1});
static_assert(MonthStemIndex(0, 2) == 2 && MonthStemIndex(5, 2) == 2);  // 甲 and 己 years: 丙寅
static_assert(SetsuMonthBranch(2) == 2 && SetsuMonthBranch(12) == 0 && SetsuMonthBranch(1) == 1);
// 1 December 2026 is still in 己亥 (大雪 opens 庚子 on the 7th); 3 February 2026 in 己丑
// of 乙巳 (立春 on the 4th).
static_assert(MonthPillarOfDay(DayNumber(2026, 12, 1), {2026, 12, 1}, DayNumber(2026, 12, 7)) ==
              MonthPillar{2026, 5, 11});
static_assert(MonthPillarOfDay(DayNumber(2026, 12, 7), {2026, 12, 7}, DayNumber(2026, 12, 7)) ==
              MonthPillar{2026, 6, 0});
static_assert(MonthPillarOfDay(DayNumber(2026, 2, 3), {2026, 2, 3}, DayNumber(2026, 2, 4)) ==
              MonthPillar{2025, 5, 1});
