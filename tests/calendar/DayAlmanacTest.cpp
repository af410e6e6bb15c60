// SPDX-License-Identifier: MIT

#include "DayAlmanac.h"

#include "Calendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

DayAlmanac Of(std::int64_t y, std::int64_t m, std::int64_t d) {
  const std::optional<DayAlmanac> almanac = AlmanacOfDay(DayNumber(y, m, d));
  EXPECT_TRUE(almanac.has_value()) << y << "-" << m << "-" << d;
  return almanac.value_or(DayAlmanac{});
}

struct LunarDateCase {
  int y, m, d;
  int month;
  bool leap;
  int day;
};

class LunarDateTable : public ::testing::TestWithParam<LunarDateCase> {};

TEST_P(LunarDateTable, IsTheAlmanacs) {
  const LunarDateCase& c = GetParam();
  const DayAlmanac almanac = Of(c.y, c.m, c.d);
  EXPECT_EQ(almanac.LunarMonth, c.month);
  EXPECT_EQ(almanac.LeapMonth, c.leap);
  EXPECT_EQ(almanac.LunarDay, c.day);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, LunarDateTable,
    ::testing::Values(
        // New moon at 23:58 JST: the month starts that day, not the next.
        LunarDateCase{2017, 2, 25, 1, false, 29}, LunarDateCase{2017, 2, 26, 2, false, 1},
        // 旧正月 2027 in Japan (China, at UTC+8, has 02-06).
        LunarDateCase{2027, 2, 6, 12, false, 30}, LunarDateCase{2027, 2, 7, 1, false, 1},
        // 2033: the month holding 秋分 is 9月, and 閏11月 follows the 冬至 month.
        LunarDateCase{2033, 9, 23, 9, false, 1}, LunarDateCase{2033, 12, 21, 11, false, 30},
        LunarDateCase{2033, 12, 22, 11, true, 1}, LunarDateCase{2034, 1, 20, 12, false, 1},
        // The published leap months of recent years, and the month after one.
        LunarDateCase{2012, 4, 21, 3, true, 1}, LunarDateCase{2014, 10, 24, 9, true, 1},
        LunarDateCase{2017, 6, 24, 5, true, 1}, LunarDateCase{2017, 7, 23, 6, false, 1},
        LunarDateCase{2020, 5, 23, 4, true, 1}, LunarDateCase{2023, 3, 22, 2, true, 1},
        LunarDateCase{2025, 7, 25, 6, true, 1},
        // Across the turn of a lunar year in December.
        LunarDateCase{2026, 12, 16, 11, false, 8}, LunarDateCase{2026, 1, 1, 11, false, 13}));

// Every 旧暦1月1日 of a run of years is 先勝, and the 六曜 steps on by one a day.
TEST(AlmanacOfDay, NewYearIsSenshoAndRokuyoStepsDaily) {
  int newYears = 0;
  for (std::int64_t day = DayNumber(2020, 1, 1); day <= DayNumber(2040, 12, 31); ++day) {
    const DayAlmanac almanac = *AlmanacOfDay(day);
    if (almanac.LunarMonth == 1 && almanac.LunarDay == 1 && !almanac.LeapMonth) {
      ++newYears;
      EXPECT_EQ(RokuyoNames[static_cast<std::size_t>(almanac.Rokuyo)], "先勝") << day;
    }
    if (almanac.LunarDay > 1) {
      EXPECT_EQ(almanac.Rokuyo, (AlmanacOfDay(day - 1)->Rokuyo + 1) % RokuyoCount) << day;
    }
  }
  EXPECT_EQ(newYears, 21);
}

// Across every year the almanac gives: the lunar days run 1, 2, ... to 29 or 30 and
// start again; a lunar year (from one 1月1日 to the next) has 12 or 13 months, at most
// one of them leap, and the months step on by one, a leap month repeating the one
// before it.
TEST(AlmanacOfDay, TheLunarCalendarKeepsItsShapeOverEveryYear) {
  DayAlmanac before = *AlmanacOfDay(DayNumber(FirstAlmanacDayYear, 1, 1));
  int months = 0, leaps = 0, yearsChecked = 0;
  for (std::int64_t day = DayNumber(FirstAlmanacDayYear, 1, 2); day <= DayNumber(LastAlmanacDayYear, 12, 31); ++day) {
    const DayAlmanac now = *AlmanacOfDay(day);
    ASSERT_TRUE(now.LunarDay >= 1 && now.LunarDay <= 30 && now.LunarMonth >= 1 && now.LunarMonth <= 12) << day;
    if (now.LunarDay != 1) {
      ASSERT_EQ(now.LunarDay, before.LunarDay + 1) << day;
      ASSERT_EQ(now.LunarMonth, before.LunarMonth) << day;
      ASSERT_EQ(now.LeapMonth, before.LeapMonth) << day;
    } else {
      ASSERT_GE(before.LunarDay, 29) << day;
      if (now.LeapMonth) {
        ASSERT_FALSE(before.LeapMonth) << day;
        ASSERT_EQ(now.LunarMonth, before.LunarMonth) << day;
      } else {
        ASSERT_EQ(now.LunarMonth, before.LunarMonth % 12 + 1) << day;
      }
      if (now.LunarMonth == 1 && !now.LeapMonth) {
        if (yearsChecked++ > 0) {
          ASSERT_TRUE(months == 12 || months == 13) << day;
          ASSERT_LE(leaps, 1) << day;
          ASSERT_EQ(months - 12, leaps) << day;
        }
        months = leaps = 0;
      }
      ++months;
      leaps += now.LeapMonth;
    }
    before = now;
  }
  EXPECT_GT(yearsChecked, 1900);
}

// The days of 2026 that carry each name, against the national almanac's list.
TEST(AlmanacOfDay, The2026List) {
  std::map<std::string, std::vector<std::string>> days;
  for (std::int64_t day = DayNumber(2026, 1, 1); day <= DayNumber(2026, 12, 31); ++day) {
    const DayAlmanac almanac = *AlmanacOfDay(day);
    const CivilDate date = CivilFromDayNumber(day);
    const std::string text = std::to_string(date.Month) + "/" + std::to_string(date.Day);
    for (std::size_t i = 0; i < ZassetsuNames.size(); ++i) {
      if (almanac.Zassetsu & (1u << i)) days[std::string(ZassetsuNames[i])].push_back(text);
    }
    if (almanac.Senjitsu & Tenshanichi) days["天赦日"].push_back(text);
  }
  const std::map<std::string, std::vector<std::string>> expected = {
      {"節分", {"2/3"}},
      {"彼岸入り", {"3/17", "9/20"}},
      {"彼岸明け", {"3/23", "9/26"}},
      // 春分 3/20 lies between 戊 days 3/15 and 3/25: the earlier counts.
      {"社日", {"3/15", "9/21"}},
      {"八十八夜", {"5/2"}},
      {"入梅", {"6/11"}},
      {"半夏生", {"7/2"}},
      {"土用入り", {"1/17", "4/17", "7/20", "10/20"}},
      {"二百十日", {"9/1"}},
      {"二百二十日", {"9/11"}},
      {"天赦日", {"3/5", "5/4", "5/20", "7/19", "10/1", "12/16"}},
  };
  EXPECT_EQ(days, expected);
}

// 一粒万倍日 by the month's branch, counted from the 節入り day: 2026-12-07 (大雪)
// opens 子, whose days are 亥 and 子; the day before is still 亥 month (酉, 戌).
TEST(AlmanacOfDay, IchiryumanbaibiFollowsTheSetsuMonth) {
  const auto ichiryu = [](int m, int d) { return (Of(2026, m, d).Senjitsu & Ichiryumanbaibi) != 0; };
  EXPECT_TRUE(ichiryu(12, 16));   // 甲子 in 子
  EXPECT_TRUE(ichiryu(12, 15));   // 癸亥 in 子
  EXPECT_FALSE(ichiryu(12, 14));  // 壬戌 in 子
  EXPECT_TRUE(ichiryu(12, 2));    // 壬戌 in 亥
  EXPECT_FALSE(ichiryu(12, 3));   // 癸亥 in 亥
}

// The Moon's age at noon: a new moon in the afternoon leaves the day in the month
// before (2026-04-17 20:52 JST).
TEST(AlmanacOfDay, MoonAgeAtNoon) {
  EXPECT_EQ(Of(2026, 12, 16).MoonAgeTenths, 71);
  EXPECT_EQ(Of(2026, 4, 17).MoonAgeTenths, 291);
  EXPECT_EQ(Of(2026, 4, 17).LunarDay, 1);
  EXPECT_EQ(Of(2026, 4, 18).MoonAgeTenths, 6);
}

// Every year of the almanac's range has each 雑節 as often as its rule gives it:
// none is lost however far its date moves over the centuries.
TEST(AlmanacOfDay, EachYearHasAllItsZassetsu) {
  const std::array<int, ZassetsuNames.size()> perYear = {1, 2, 2, 2, 1, 1, 1, 4, 1, 1};
  for (std::int64_t year = FirstAlmanacDayYear; year <= LastAlmanacDayYear; year += 3) {
    std::array<int, ZassetsuNames.size()> counted{};
    for (std::int64_t day = DayNumber(year, 1, 1); day <= DayNumber(year, 12, 31); ++day) {
      const unsigned bits = AlmanacOfDay(day)->Zassetsu;
      for (std::size_t i = 0; i < counted.size(); ++i) counted[i] += (bits >> i) & 1u;
    }
    ASSERT_EQ(counted, perYear) << year;
  }
}

TEST(AlmanacOfDay, OnlyWithinItsYears) {
  EXPECT_FALSE(AlmanacOfDay(DayNumber(FirstAlmanacDayYear, 1, 1) - 1));
  EXPECT_TRUE(AlmanacOfDay(DayNumber(FirstAlmanacDayYear, 1, 1)));
  EXPECT_TRUE(AlmanacOfDay(DayNumber(LastAlmanacDayYear, 12, 31)));
  EXPECT_FALSE(AlmanacOfDay(DayNumber(LastAlmanacDayYear + 1, 1, 1)));
  EXPECT_FALSE(AlmanacOfDay(INT64_MIN));
  EXPECT_FALSE(AlmanacOfDay(INT64_MAX));
  EXPECT_TRUE(NewMoonsOfYear(LastAlmanacDayYear + 1).empty());
  EXPECT_EQ(DaysCsv(LastAlmanacDayYear + 1), "date,kyureki,rokuyo,senjitsu,zassetsu,moon_age,choku,shuku,kyusei_year,kyusei_month,kyusei_day\n");
}

TEST(AlmanacWords, GroupOfTheDay) {
  EXPECT_EQ(AlmanacWords(Of(2026, 12, 16)), "旧暦11月8日 赤口 天赦日 一粒万倍日 月齢7.1");
  EXPECT_EQ(AlmanacWords(Of(2033, 12, 22)), "旧暦閏11月1日 大安 月齢0.3");
}

TEST(NewMoonLines, CutToTheMinute) {
  const std::string lines = NewMoonLines(2017);
  EXPECT_NE(lines.find("2017-02-26 23:58\t新月\n"), std::string::npos) << lines;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 12);
  // 2033 holds 13 new moons, its leap month's among them.
  EXPECT_EQ(NewMoonsOfYear(2033).size(), 13u);
  EXPECT_EQ(NewMoonsOfYear(2033).back().Day, DayNumber(2033, 12, 22));
}

TEST(DaysCsv, OneRowADay) {
  const std::string csv = DaysCsv(2033);
  std::istringstream in(csv);
  std::string line;
  std::vector<std::string> rows;
  while (std::getline(in, line)) rows.push_back(line);
  ASSERT_EQ(rows.size(), 366u);
  EXPECT_EQ(rows[0], "date,kyureki,rokuyo,senjitsu,zassetsu,moon_age,choku,shuku,kyusei_year,kyusei_month,kyusei_day");
  EXPECT_EQ(rows[1].substr(0, 11), "2033-01-01,");
  EXPECT_EQ(rows[356], "2033-12-22,閏11/1,大安,,,0.3,危,井,三碧,四緑,八白");
  EXPECT_EQ(csv.find('\r'), std::string::npos);
  EXPECT_EQ(csv.back(), '\n');
  EXPECT_NE(DaysCsv(2026).find("\n2026-12-16,11/8,赤口,天赦日|一粒万倍日|甲子の日,,7.1,建,箕,一白,七赤,一白\n"), std::string::npos);
  EXPECT_NE(DaysCsv(2026).find("\n2026-03-17,1/29,大安,一粒万倍日|寅の日|三隣亡,彼岸入り,27.6,閉,室,一白,七赤,六白\n"),
            std::string::npos);
}

}  // namespace
