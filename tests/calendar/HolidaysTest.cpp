// SPDX-License-Identifier: MIT

#include "Calendar.h"
#include "Holidays.h"
#include "Holidays2026.h"
#include "Sexagenary.h"
#include "SolarTerms.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t Min64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Max64 = std::numeric_limits<std::int64_t>::max();
// 400 Gregorian years, a whole number of weeks.
constexpr std::int64_t FourCenturies = 146097;

struct HolidayRow {
  std::int64_t year;
  int month, day;
  std::string_view name;
};

std::string Describe(std::int64_t year, int month, int day, std::string_view name) {
  return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) + " " +
         std::string(name);
}

// Whole years as the Cabinet Office lists them, written out by hand; the weekdays
// that make a 休日 are noted beside it.
constexpr HolidayRow WholeYears[] = {
    // 1948: the law came into force on 20 July, so the year has only its last three.
    {1948, 9, 23, "秋分の日"}, {1948, 11, 3, "文化の日"}, {1948, 11, 23, "勤労感謝の日"},
    // 1973: 11 February was a Sunday before 振替休日 existed; 29 April the first
    // Sunday 祝日 after 12 April, so 30 April the first 振替休日; 23 September a Sunday.
    {1973, 1, 1, "元日"}, {1973, 1, 15, "成人の日"}, {1973, 2, 11, "建国記念の日"},
    {1973, 3, 21, "春分の日"}, {1973, 4, 29, "天皇誕生日"}, {1973, 4, 30, "休日"},
    {1973, 5, 3, "憲法記念日"}, {1973, 5, 5, "こどもの日"}, {1973, 9, 15, "敬老の日"},
    {1973, 9, 23, "秋分の日"}, {1973, 9, 24, "休日"}, {1973, 10, 10, "体育の日"},
    {1973, 11, 3, "文化の日"}, {1973, 11, 23, "勤労感謝の日"},
    // 1988: 春分 on Sunday 20 March; 4 May a Wednesday, the first 国民の休日.
    {1988, 1, 1, "元日"}, {1988, 1, 15, "成人の日"}, {1988, 2, 11, "建国記念の日"},
    {1988, 3, 20, "春分の日"}, {1988, 3, 21, "休日"}, {1988, 4, 29, "天皇誕生日"},
    {1988, 5, 3, "憲法記念日"}, {1988, 5, 4, "休日"}, {1988, 5, 5, "こどもの日"},
    {1988, 9, 15, "敬老の日"}, {1988, 9, 23, "秋分の日"}, {1988, 10, 10, "体育の日"},
    {1988, 11, 3, "文化の日"}, {1988, 11, 23, "勤労感謝の日"},
    // 2007: 昭和の日 and みどりの日 on 4 May begin; four Sunday 祝日 (2/11, 4/29, 9/23, 12/23).
    {2007, 1, 1, "元日"}, {2007, 1, 8, "成人の日"}, {2007, 2, 11, "建国記念の日"},
    {2007, 2, 12, "休日"}, {2007, 3, 21, "春分の日"}, {2007, 4, 29, "昭和の日"},
    {2007, 4, 30, "休日"}, {2007, 5, 3, "憲法記念日"}, {2007, 5, 4, "みどりの日"},
    {2007, 5, 5, "こどもの日"}, {2007, 7, 16, "海の日"}, {2007, 9, 17, "敬老の日"},
    {2007, 9, 23, "秋分の日"}, {2007, 9, 24, "休日"}, {2007, 10, 8, "体育の日"},
    {2007, 11, 3, "文化の日"}, {2007, 11, 23, "勤労感謝の日"}, {2007, 12, 23, "天皇誕生日"},
    {2007, 12, 24, "休日"},
    // 2009: 3 May a Sunday, so 振替休日 passes 4 and 5 May to the 6th; 22 September
    // between 敬老の日 and 秋分の日.
    {2009, 1, 1, "元日"}, {2009, 1, 12, "成人の日"}, {2009, 2, 11, "建国記念の日"},
    {2009, 3, 20, "春分の日"}, {2009, 4, 29, "昭和の日"}, {2009, 5, 3, "憲法記念日"},
    {2009, 5, 4, "みどりの日"}, {2009, 5, 5, "こどもの日"}, {2009, 5, 6, "休日"},
    {2009, 7, 20, "海の日"}, {2009, 9, 21, "敬老の日"}, {2009, 9, 22, "休日"},
    {2009, 9, 23, "秋分の日"}, {2009, 10, 12, "体育の日"}, {2009, 11, 3, "文化の日"},
    {2009, 11, 23, "勤労感謝の日"}, {2009, 12, 23, "天皇誕生日"},
    // 2019: the accession, ten days from 27 April to 6 May; no 天皇誕生日 at all.
    {2019, 1, 1, "元日"}, {2019, 1, 14, "成人の日"}, {2019, 2, 11, "建国記念の日"},
    {2019, 3, 21, "春分の日"}, {2019, 4, 29, "昭和の日"}, {2019, 4, 30, "休日"},
    {2019, 5, 1, "天皇の即位の日"}, {2019, 5, 2, "休日"}, {2019, 5, 3, "憲法記念日"},
    {2019, 5, 4, "みどりの日"}, {2019, 5, 5, "こどもの日"}, {2019, 5, 6, "休日"},
    {2019, 7, 15, "海の日"}, {2019, 8, 11, "山の日"}, {2019, 8, 12, "休日"},
    {2019, 9, 16, "敬老の日"}, {2019, 9, 23, "秋分の日"}, {2019, 10, 14, "体育の日"},
    {2019, 10, 22, "即位礼正殿の儀"}, {2019, 11, 3, "文化の日"}, {2019, 11, 4, "休日"},
    {2019, 11, 23, "勤労感謝の日"},
    // 2020: 天皇誕生日 on Sunday 23 February; the Olympic moves in July and August.
    {2020, 1, 1, "元日"}, {2020, 1, 13, "成人の日"}, {2020, 2, 11, "建国記念の日"},
    {2020, 2, 23, "天皇誕生日"}, {2020, 2, 24, "休日"}, {2020, 3, 20, "春分の日"},
    {2020, 4, 29, "昭和の日"}, {2020, 5, 3, "憲法記念日"}, {2020, 5, 4, "みどりの日"},
    {2020, 5, 5, "こどもの日"}, {2020, 5, 6, "休日"}, {2020, 7, 23, "海の日"},
    {2020, 7, 24, "スポーツの日"}, {2020, 8, 10, "山の日"}, {2020, 9, 21, "敬老の日"},
    {2020, 9, 22, "秋分の日"}, {2020, 11, 3, "文化の日"}, {2020, 11, 23, "勤労感謝の日"},
    // 2021: the moves again, 山の日 on Sunday 8 August.
    {2021, 1, 1, "元日"}, {2021, 1, 11, "成人の日"}, {2021, 2, 11, "建国記念の日"},
    {2021, 2, 23, "天皇誕生日"}, {2021, 3, 20, "春分の日"}, {2021, 4, 29, "昭和の日"},
    {2021, 5, 3, "憲法記念日"}, {2021, 5, 4, "みどりの日"}, {2021, 5, 5, "こどもの日"},
    {2021, 7, 22, "海の日"}, {2021, 7, 23, "スポーツの日"}, {2021, 8, 8, "山の日"},
    {2021, 8, 9, "休日"}, {2021, 9, 20, "敬老の日"}, {2021, 9, 23, "秋分の日"},
    {2021, 11, 3, "文化の日"}, {2021, 11, 23, "勤労感謝の日"},
};

class HolidaysOfYearTable : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(HolidaysOfYearTable, ListsTheYear) {
  const std::int64_t year = GetParam();
  std::vector<std::string> expected;
  for (const HolidayRow& row : WholeYears) {
    if (row.year == year) expected.push_back(Describe(row.year, row.month, row.day, row.name));
  }
  if (year == 2026) {
    for (const ListedHoliday& row : Holidays2026) expected.push_back(Describe(2026, row.month, row.day, row.name));
  }
  ASSERT_FALSE(expected.empty());
  std::vector<std::string> listed;
  for (const Holiday& holiday : HolidaysOfYear(year)) {
    const CivilDate date = CivilFromDayNumber(holiday.Day);
    listed.push_back(Describe(date.Year, date.Month, date.Day, holiday.Name));
    EXPECT_EQ(HolidayName(holiday.Day), holiday.Name) << listed.back();
  }
  EXPECT_EQ(listed, expected);
}

INSTANTIATE_TEST_SUITE_P(CabinetOfficeList, HolidaysOfYearTable,
                         ::testing::Values(1948, 1973, 1988, 2007, 2009, 2019, 2020, 2021, 2026));

TEST(HolidayName, SingleDays) {
  constexpr HolidayRow rows[] = {
      {1948, 7, 19, ""},  // the day before the law
      {1948, 5, 5, ""},   // a 祝日's date before the law
      {1949, 1, 1, "元日"},
      {1949, 3, 21, "春分の日"},  // the first 春分の日
      {1959, 4, 10, "皇太子明仁親王の結婚の儀"},
      {1966, 2, 11, ""}, {1967, 2, 11, "建国記念の日"},
      {1965, 9, 15, ""}, {1966, 9, 15, "敬老の日"}, {1966, 10, 10, "体育の日"},
      {1984, 5, 4, ""},           // between two 祝日, before 国民の休日 existed
      {1986, 5, 4, ""},           // a Sunday between two 祝日, excluded until 2006
      {1987, 5, 4, "休日"},       // 振替休日 for Sunday 3 May
      {1989, 2, 24, "昭和天皇の大喪の礼"},
      {1989, 4, 29, "みどりの日"}, {1989, 12, 23, "天皇誕生日"},
      {1990, 11, 12, "即位礼正殿の儀"},
      {1993, 6, 9, "皇太子徳仁親王の結婚の儀"},
      {1995, 7, 20, ""}, {1996, 7, 20, "海の日"},
      {1999, 1, 15, "成人の日"}, {2000, 1, 10, "成人の日"}, {2000, 1, 15, ""},  // the second Monday
      {1999, 10, 10, "体育の日"}, {2000, 10, 9, "体育の日"},
      {2002, 7, 20, "海の日"}, {2003, 7, 21, "海の日"},
      {2002, 9, 15, "敬老の日"}, {2003, 9, 15, "敬老の日"}, {2004, 9, 20, "敬老の日"},
      {2006, 4, 29, "みどりの日"}, {2006, 5, 4, "休日"},
      {2008, 5, 6, "休日"},       // みどりの日 on Sunday 4 May passes to the 6th
      {2012, 9, 22, "秋分の日"},  // 23:49 JST, 11 minutes before midnight
      {2015, 8, 11, ""}, {2016, 8, 11, "山の日"},
      {2015, 9, 22, "休日"},      // between 敬老の日 and 秋分の日
      {2018, 12, 23, "天皇誕生日"}, {2018, 12, 24, "休日"}, {2019, 12, 23, ""},
      {2020, 7, 20, ""}, {2020, 8, 11, ""}, {2020, 10, 12, ""},  // moved for the Olympics
      {2021, 7, 19, ""}, {2021, 8, 11, ""}, {2021, 10, 11, ""},
      {2022, 10, 10, "スポーツの日"},
      {2026, 3, 20, "春分の日"}, {2026, 3, 21, ""},  // 春分 at about 23:46 JST
      {2876, 9, 21, "敬老の日・秋分の日"},  // the first time the two fall on one day
      {3001, 1, 1, "元日"}, {5000, 5, 3, "憲法記念日"}, {5000, 11, 23, "勤労感謝の日"},
  };
  for (const HolidayRow& row : rows) {
    EXPECT_EQ(HolidayName(DayNumber(row.year, row.month, row.day)), row.name)
        << Describe(row.year, row.month, row.day, row.name);
  }
}

// The equinox holidays fall on the JST days SolarTermMoment gives, once a year, over
// every year it computes, and stop with it.
TEST(HolidaysOfYear, EquinoxesOnTheSolarTermDays) {
  for (std::int64_t year = 1948; year <= LastSolarTermYear + 2; ++year) {
    std::vector<std::int64_t> vernal, autumnal;
    for (const Holiday& holiday : HolidaysOfYear(year)) {
      if (holiday.Name == "春分の日") vernal.push_back(holiday.Day);
      if (holiday.Name.ends_with("秋分の日")) autumnal.push_back(holiday.Day);
    }
    std::vector<std::int64_t> expectedVernal, expectedAutumnal;
    if (year <= LastSolarTermYear) {
      if (year > 1948) expectedVernal.push_back(SolarTermMoment(year, VernalEquinoxTerm)->Day);
      expectedAutumnal.push_back(SolarTermMoment(year, AutumnalEquinoxTerm)->Day);
    }
    ASSERT_EQ(vernal, expectedVernal) << year;
    ASSERT_EQ(autumnal, expectedAutumnal) << year;
  }
}

// The walk over one span of 153 years, over each month, over single days, single
// days looked up alone and the year's list agree on every day from 1948 to 2100.
TEST(HolidayNames, AgreesWithHolidayNameAndHolidaysOfYear) {
  const std::int64_t sweepStart = DayNumber(1948, 1, 1);
  std::vector<std::string_view> sweep(static_cast<std::size_t>(DayNumber(2101, 1, 1) - sweepStart));
  HolidayNames(sweepStart, sweep);
  for (std::int64_t year = 1948; year <= 2100; ++year) {
    std::vector<Holiday> byDay;
    for (int month = 1; month <= 12; ++month) {
      const std::int64_t first = DayNumber(year, month, 1);
      std::array<std::string_view, 31> names;
      const int length = DaysInMonth(year, month);
      HolidayNames(first, std::span(names).first(static_cast<std::size_t>(length)));
      for (int i = 0; i < length; ++i) {
        const std::int64_t day = first + i;
        const std::string_view name = HolidayName(day);
        ASSERT_EQ(names[static_cast<std::size_t>(i)], name) << Describe(year, month, i + 1, name);
        std::string_view single;
        HolidayNames(day, std::span(&single, 1));
        ASSERT_EQ(single, name) << Describe(year, month, i + 1, name);
        ASSERT_EQ(sweep[static_cast<std::size_t>(day - sweepStart)], name)
            << Describe(year, month, i + 1, name);
        if (!name.empty()) byDay.push_back({day, name});
      }
    }
    ASSERT_EQ(HolidaysOfYear(year), byDay) << year;
  }
}

// No overflow at either end of the day numbers: before the law nothing, and from
// 3001 on the holidays repeat every 400 years up to INT64_MAX.
TEST(HolidayNames, WholeRangeOfDayNumbers) {
  std::array<std::string_view, 40> names;
  names.fill("x");
  HolidayNames(Min64, names);
  for (const std::string_view name : names) EXPECT_EQ(name, "");
  EXPECT_EQ(HolidayName(Min64), "");
  EXPECT_TRUE(HolidaysOfYear(std::numeric_limits<std::int64_t>::min()).empty());
  EXPECT_TRUE(HolidaysOfYear(1947).empty());

  // A span from before the law into it: blank, then the law's days.
  HolidayNames(HolidayLawDay - 10, names);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(names[static_cast<std::size_t>(i)], i < 10 ? "" : HolidayName(HolidayLawDay - 10 + i)) << i;
  }

  const std::int64_t periods = (Max64 - DayNumber(3001, 1, 1)) / FourCenturies;
  for (const std::int64_t day : {Max64 - 39, DayNumber(3001, 5, 1) + periods * FourCenturies}) {
    HolidayNames(day, names);
    for (int i = 0; i < 40; ++i) {
      const std::int64_t back = day - periods * FourCenturies + i;
      EXPECT_EQ(names[static_cast<std::size_t>(i)], HolidayName(back)) << i;
      EXPECT_EQ(HolidayName(day + i), HolidayName(back)) << i;
    }
  }
  EXPECT_EQ(HolidayName(DayNumber(3001, 5, 3) + periods * FourCenturies), "憲法記念日");
}

// The last 400 years of day numbers: the yearly lists hold exactly the days up to
// INT64_MAX that have a name, and the year cut by INT64_MAX keeps its first part.
TEST(HolidaysOfYear, UpToTheLastDayNumber) {
  const std::int64_t periods = Max64 / FourCenturies;
  const std::int64_t firstYear = periods * 400;
  // DayNumber(0, 1, 1) is -29, and each 400 years later the year starts FourCenturies later.
  const std::int64_t firstDay = -29 + periods * FourCenturies;
  std::vector<Holiday> listed;
  for (std::int64_t year = firstYear; year < firstYear + 400; ++year) {
    for (const Holiday& holiday : HolidaysOfYear(year)) listed.push_back(holiday);
  }
  std::vector<Holiday> scanned;
  std::array<std::string_view, 1000> names;
  for (std::int64_t day = firstDay;;) {
    const std::uint64_t left = static_cast<std::uint64_t>(Max64 - day) + 1;
    const std::size_t count = left < names.size() ? static_cast<std::size_t>(left) : names.size();
    HolidayNames(day, std::span(names).first(count));
    for (std::size_t i = 0; i < count; ++i) {
      if (!names[i].empty()) scanned.push_back({day + static_cast<std::int64_t>(i), names[i]});
    }
    if (count < names.size() || Max64 - day < static_cast<std::int64_t>(count)) break;
    day += static_cast<std::int64_t>(count);
  }
  EXPECT_EQ(listed, scanned);
  // INT64_MAX is 25 August of the year firstYear + 154 (the remainder of INT64_MAX by
  // 146097 days, counted from 1 January of a year divisible by 400): that year lists
  // what 3354 lists up to 25 August, whole periods later.
  const std::int64_t later = (firstYear + 154 - 3354) / 400 * FourCenturies;
  std::vector<Holiday> expectedCut;
  for (const Holiday& holiday : HolidaysOfYear(3354)) {
    if (holiday.Day <= DayNumber(3354, 8, 25)) expectedCut.push_back({holiday.Day + later, holiday.Name});
  }
  ASSERT_EQ(expectedCut.back().Day, Max64 - 13);  // 12 August, after Sunday 11 August's 山の日
  EXPECT_EQ(HolidaysOfYear(firstYear + 154), expectedCut);
  EXPECT_TRUE(HolidaysOfYear(firstYear + 155).empty());
  EXPECT_TRUE(HolidaysOfYear(Max64).empty());
}

}  // namespace
