// SPDX-License-Identifier: MIT

#include "Calendar.h"
#include "Sexagenary.h"
#include "SolarTerms.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

std::string DayName(std::int64_t n) {
  return std::string(StemNames[DayStemIndex(n)]) + std::string(BranchNames[DayBranchIndex(n)]) +
         std::string(WeekdayNames[WeekdayIndex(n)]);
}

TEST(DayIndices, AlmanacDates) {
  struct Row { std::int64_t dayNumber; const char* expected; };
  const Row rows[] = {
      {730456, "戊午土"},  // 1 January 2000
      {739281, "癸亥木"},  // 29 February 2024
      {739282, "甲子金"},  // 1 March 2024: stem and branch wrap on the same day
      {0, "壬寅日"},
      {719797, "己卯月"},  // 26 October 1970
  };
  for (const auto& r : rows) EXPECT_EQ(DayName(r.dayNumber), r.expected) << r.dayNumber;
}

// Without floor remainders the days of January and February of year 0 gave
// negative indices and read in front of the name tables.
TEST(DayIndices, StayInRangeForNegativeDayNumbers) {
  for (std::int64_t n = -400; n < 400; ++n) {
    EXPECT_GE(DayStemIndex(n), 0);
    EXPECT_LT(DayStemIndex(n), StemCount);
    EXPECT_GE(DayBranchIndex(n), 0);
    EXPECT_LT(DayBranchIndex(n), BranchCount);
    EXPECT_GE(WeekdayIndex(n), 0);
    EXPECT_LT(WeekdayIndex(n), WeekdayCount);
    EXPECT_EQ(DayStemIndex(n + 1), (DayStemIndex(n) + 1) % StemCount);
    EXPECT_EQ(DayBranchIndex(n + 1), (DayBranchIndex(n) + 1) % BranchCount);
  }
  EXPECT_EQ(DayName(DayNumber(0, 1, 1)), DayName(DayNumber(0, 1, 1) + 60 * 7));
}

TEST(YearIndices, AlmanacYears) {
  struct Row { std::int64_t year; const char* expected; };
  const Row rows[] = {{2000, "庚辰"}, {2024, "甲辰"}, {1989, "己巳"}, {1900, "庚子"}, {1999, "己卯"}, {2021, "辛丑"}};
  for (const auto& r : rows) {
    EXPECT_EQ(std::string(StemNames[YearStemIndex(r.year)]) + std::string(BranchNames[YearBranchIndex(r.year)]),
              r.expected)
        << r.year;
  }
  EXPECT_EQ(YearStemIndex(-1), 5);
  EXPECT_EQ(YearBranchIndex(-1), 7);
}

// Stepping the three indices through a month, as the chart does, equals computing
// them afresh for each day.
TEST(DayIndices, SteppingThroughAMonthEqualsComputing) {
  for (std::int64_t year : {1900, 1999, 2000, 2024}) {
    for (std::int64_t month = 1; month <= 12; ++month) {
      const std::int64_t start = DayNumber(year, month, 1);
      int w = WeekdayIndex(start), s = DayStemIndex(start), b = DayBranchIndex(start);
      for (int d = 1; d <= DaysInMonth(year, month); ++d) {
        const std::int64_t n = DayNumber(year, month, d);
        ASSERT_EQ(w, WeekdayIndex(n));
        ASSERT_EQ(s, DayStemIndex(n));
        ASSERT_EQ(b, DayBranchIndex(n));
        w = (w + 1) % WeekdayCount;
        s = (s + 1) % StemCount;
        b = (b + 1) % BranchCount;
      }
    }
  }
}

TEST(FindTenchusatsuPair, EachDecadeOfTheCycle) {
  // Row per decade: its first and last day (stem, branch) and the expected pair.
  struct Row { int stem, branch; TenchusatsuPair expected; };
  constexpr Row rows[] = {
      {0, 0, {10, 11, 10, 11}}, {9, 9, {10, 11, 10, 11}},
      {0, 10, {8, 9, 8, 9}},    {9, 7, {8, 9, 8, 9}},
      {0, 8, {6, 7, 6, 7}},     {9, 5, {6, 7, 6, 7}},
      {0, 6, {4, 5, 4, 5}},     {9, 3, {4, 5, 4, 5}},
      {0, 4, {2, 3, 2, 3}},     {9, 1, {2, 3, 2, 3}},
      {0, 2, {0, 1, 12, 1}},    {9, 11, {0, 1, 12, 1}},
  };
  for (const auto& r : rows) EXPECT_EQ(FindTenchusatsuPair(r.stem, r.branch), r.expected) << r.stem << "," << r.branch;
  // Decade from the day number directly, for every place of the cycle.
  for (std::int64_t n = 0; n < 60; ++n) {
    const int decade = static_cast<int>(((n + 38) % 60) / 10);
    EXPECT_EQ(FindTenchusatsuPair(DayStemIndex(n), DayBranchIndex(n)).Branch1, 10 - 2 * decade) << n;
  }
}

std::vector<int> MarkedDays(std::int64_t year, std::int64_t month, const TenchusatsuPair& pair) {
  std::vector<int> days;
  for (int d = 1; d <= DaysInMonth(year, month); ++d) {
    if (IsTenchusatsuDay(DayBranchIndex(DayNumber(year, month, d)), pair)) days.push_back(d);
  }
  return days;
}

TEST(IsTenchusatsuDay, MarksAndNotesOfTwoBirthDays) {
  struct Row {
    std::int64_t birthYear, birthMonth, birthDay;
    TenchusatsuPair pair;
    std::int64_t year, month;
    std::vector<int> markedDays;
    bool monthNote, yearNote;
  };
  const Row rows[] = {
      // Born 1 January 2000, 戊午: decade 6, void 子丑; 2021 is a 丑 year.
      {2000, 1, 1, {0, 1, 12, 1}, 2021, 1, {4, 5, 16, 17, 28, 29}, true, true},
      // Born 26 October 1970, 己卯: decade 2, void 申酉; 2016 is a 申 year.
      {1970, 10, 26, {8, 9, 8, 9}, 2016, 8, {6, 7, 18, 19, 30, 31}, true, true},
      {1970, 10, 26, {8, 9, 8, 9}, 2024, 6, {1, 2, 13, 14, 25, 26}, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "born " << r.birthYear << "-" << r.birthMonth << "-"
                                      << r.birthDay << ", " << r.year << "-" << r.month);
    const std::int64_t born = DayNumber(r.birthYear, r.birthMonth, r.birthDay);
    const TenchusatsuPair pair = FindTenchusatsuPair(DayStemIndex(born), DayBranchIndex(born));
    EXPECT_EQ(pair, r.pair);
    EXPECT_EQ(MarkedDays(r.year, r.month, pair), r.markedDays);
    EXPECT_EQ(IsTenchusatsuMonth(r.month, pair), r.monthNote);
    EXPECT_EQ(IsTenchusatsuYear(r.year, pair), r.yearNote);
  }
}

TEST(IsTenchusatsuMonth, FalseOutsideTheCalendarMonths) {
  for (int b = 0; b < 12; b += 2) {
    const auto pair = FindTenchusatsuPair(0, b);
    EXPECT_FALSE(IsTenchusatsuMonth(0, pair));
    EXPECT_FALSE(IsTenchusatsuMonth(13, pair));
  }
  EXPECT_TRUE(IsTenchusatsuMonth(12, FindTenchusatsuPair(0, 2)));
  EXPECT_FALSE(IsTenchusatsuMonth(0, FindTenchusatsuPair(0, 2)));
}

std::string PairName(int stem, int branch) {
  return std::string(StemNames[static_cast<std::size_t>(stem)]) + std::string(BranchNames[static_cast<std::size_t>(branch)]);
}

// The rule every almanac prints (五虎遁): the 寅 month of 甲 and 己 years is 丙寅, of
// 乙 and 庚 戊寅, of 丙 and 辛 庚寅, of 丁 and 壬 壬寅, of 戊 and 癸 甲寅.
TEST(MonthStemIndex, TigerMonthOfEachYearStem) {
  constexpr const char* tiger[] = {"丙寅", "戊寅", "庚寅", "壬寅", "甲寅", "丙寅", "戊寅", "庚寅", "壬寅", "甲寅"};
  for (int yearStem = 0; yearStem < StemCount; ++yearStem) {
    EXPECT_EQ(PairName(MonthStemIndex(yearStem, 2), 2), tiger[yearStem]) << yearStem;
    // 子 and 丑 close the year, ten and eleven months on.
    EXPECT_EQ(MonthStemIndex(yearStem, 0), (MonthStemIndex(yearStem, 2) + 10) % StemCount) << yearStem;
    EXPECT_EQ(MonthStemIndex(yearStem, 1), (MonthStemIndex(yearStem, 2) + 11) % StemCount) << yearStem;
  }
  for (int extreme : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    EXPECT_GE(MonthStemIndex(extreme, extreme), 0);
    EXPECT_LT(MonthStemIndex(extreme, extreme), StemCount);
  }
}

// Days on both sides of a 節入り day; the months and their ends as the almanac's 節入り
// dates give them (大雪 7 December 2026, 小寒 5 January 2027, 立春 3 February 2021 at
// 23:59, 立春 4 February 2026).
TEST(SexagenaryMonthOfDay, AroundTheSetsuDays) {
  struct Row {
    int y, m, d;
    std::int64_t year;
    const char* month;
    int firstY, firstM, firstD, nextY, nextM, nextD;
  };
  constexpr Row rows[] = {
      {2026, 12, 1, 2026, "己亥", 2026, 11, 7, 2026, 12, 7},   // still the 立冬 month
      {2026, 12, 6, 2026, "己亥", 2026, 11, 7, 2026, 12, 7},
      {2026, 12, 7, 2026, "庚子", 2026, 12, 7, 2027, 1, 5},    // 大雪 opens 庚子 before noon
      {2027, 1, 4, 2026, "庚子", 2026, 12, 7, 2027, 1, 5},
      {2027, 1, 5, 2026, "辛丑", 2027, 1, 5, 2027, 2, 4},      // 丑 closes the year 2026
      {2021, 2, 2, 2020, "己丑", 2021, 1, 5, 2021, 2, 3},      // 節分
      {2021, 2, 3, 2021, "庚寅", 2021, 2, 3, 2021, 3, 5},      // 立春 at 23:59 still counts the day
      {2026, 2, 3, 2025, "己丑", 2026, 1, 5, 2026, 2, 4},
      {2026, 2, 4, 2026, "庚寅", 2026, 2, 4, 2026, 3, 5},
      {2000, 1, 1, 1999, "丙子", 1999, 12, 7, 2000, 1, 6},     // 己卯 year, 丙子 month
  };
  for (const Row& r : rows) {
    const auto month = SexagenaryMonthOfDay(DayNumber(r.y, r.m, r.d));
    ASSERT_TRUE(month) << r.y << "-" << r.m << "-" << r.d;
    EXPECT_EQ(month->Year, r.year) << r.y << "-" << r.m << "-" << r.d;
    EXPECT_EQ(PairName(month->Stem, month->Branch), r.month) << r.y << "-" << r.m << "-" << r.d;
    EXPECT_EQ(month->FirstDay, DayNumber(r.firstY, r.firstM, r.firstD)) << r.y << "-" << r.m << "-" << r.d;
    EXPECT_EQ(month->NextFirstDay, DayNumber(r.nextY, r.nextM, r.nextD)) << r.y << "-" << r.m << "-" << r.d;
    EXPECT_EQ(SexagenaryYearOfDay(DayNumber(r.y, r.m, r.d)), r.year) << r.y << "-" << r.m << "-" << r.d;
  }
}

// Day by day: each month runs from its 節入り day to the next without gap or overlap,
// the months step through the sixty pairs one by one, and the year turns exactly
// where a 寅 month opens.
TEST(SexagenaryMonthOfDay, MonthsFollowEachOther) {
  std::optional<SexagenaryMonth> previous;
  for (std::int64_t n = DayNumber(2015, 1, 1); n < DayNumber(2031, 1, 1); ++n) {
    const auto month = SexagenaryMonthOfDay(n);
    ASSERT_TRUE(month) << n;
    ASSERT_LE(month->FirstDay, n);
    ASSERT_LT(n, month->NextFirstDay);
    ASSERT_EQ(SexagenaryYearOfDay(n), month->Year) << n;
    if (previous && n == previous->NextFirstDay) {
      ASSERT_EQ(month->FirstDay, n);
      ASSERT_EQ(month->Branch, (previous->Branch + 1) % BranchCount) << n;
      ASSERT_EQ(month->Stem, (previous->Stem + 1) % StemCount) << n;
      ASSERT_EQ(month->Year, previous->Year + (month->Branch == 2 ? 1 : 0)) << n;
      ASSERT_GE(month->NextFirstDay - month->FirstDay, 29);
      ASSERT_LE(month->NextFirstDay - month->FirstDay, 32);
    } else if (previous) {
      ASSERT_EQ(*month, *previous) << n;
    }
    previous = month;
  }
}

TEST(SexagenaryMonthOfDay, NulloptWhereTheSolarTermsEnd) {
  constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
  const std::int64_t firstShoukan = SolarTermMoment(FirstSolarTermYear, 19)->Day;
  const std::int64_t lastTaisetsu = SolarTermMoment(LastSolarTermYear, 17)->Day;
  EXPECT_FALSE(SexagenaryMonthOfDay(firstShoukan - 1));
  EXPECT_TRUE(SexagenaryMonthOfDay(firstShoukan));
  EXPECT_TRUE(SexagenaryMonthOfDay(lastTaisetsu - 1));
  EXPECT_FALSE(SexagenaryMonthOfDay(lastTaisetsu));
  EXPECT_FALSE(SexagenaryMonthOfDay(Min));
  EXPECT_FALSE(SexagenaryMonthOfDay(Max));

  EXPECT_EQ(SexagenaryYearOfDay(DayNumber(FirstSolarTermYear, 1, 1)), FirstSolarTermYear - 1);
  EXPECT_EQ(SexagenaryYearOfDay(DayNumber(LastSolarTermYear, 12, 31)), LastSolarTermYear);
  EXPECT_FALSE(SexagenaryYearOfDay(DayNumber(FirstSolarTermYear, 1, 1) - 1));
  EXPECT_FALSE(SexagenaryYearOfDay(DayNumber(LastSolarTermYear + 1, 1, 1)));
  EXPECT_FALSE(SexagenaryYearOfDay(Min));
  EXPECT_FALSE(SexagenaryYearOfDay(Max));
}

}  // namespace
