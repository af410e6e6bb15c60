// SPDX-License-Identifier: MIT

#include "Calendar.h"
#include "DeltaT.h"
#include "SolarTerms.h"
#include "Sun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace {

int TermIndex(std::string_view name) {
  for (int k = 0; k < SolarTermCount; ++k) {
    if (SolarTermNames[static_cast<std::size_t>(k)] == name) return k;
  }
  return -1;
}

// "2008-01-06 08:25" as minutes from DayNumber 0; -1 when the text does not parse.
std::int64_t PublishedMinute(const std::string& text) {
  int y = 0, m = 0, d = 0, hour = 0, minute = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d", &y, &m, &d, &hour, &minute) != 5) return -1;
  return DayNumber(y, m, d) * 1440 + hour * 60 + minute;
}

std::int64_t RoundedMinute(const JstMoment& moment) {
  return moment.Day * 1440 + std::llround(moment.Second / 60);
}

// Every 節入り minute kept as test data (published almanac values, rounded to the
// minute): half of them fall between 22:00 and midnight, where an error of a few
// minutes would move the 節入り day.
TEST(SolarTermMoment, ReproducesThePublishedMinutes) {
  std::ifstream file(NORBEX_CALENDAR_TEST_DATA "/setsu_published_jst.csv");
  ASSERT_TRUE(file) << "missing " NORBEX_CALENDAR_TEST_DATA "/setsu_published_jst.csv";
  std::string line;
  std::getline(file, line);  // year,term,published_jst,source
  int rows = 0;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string year, name, published;
    std::getline(fields, year, ',');
    std::getline(fields, name, ',');
    std::getline(fields, published, ',');
    const int k = TermIndex(name);
    ASSERT_GE(k, 0) << line;
    ASSERT_EQ(k % 2, 1) << line;  // only 節 are listed
    const auto moment = SolarTermMoment(std::stoll(year), k);
    ASSERT_TRUE(moment) << line;
    EXPECT_EQ(RoundedMinute(*moment), PublishedMinute(published))
        << line << ": computed " << CivilFromDayNumber(moment->Day).Day << " day, " << moment->Second << " s";
    ++rows;
  }
  EXPECT_EQ(rows, PublishedSetsuMinutes);  // the whole file was read, as many as the About box states
}

// Years whose 立春 lies close to midnight, so that 節分 (the day before) moves.
TEST(SolarTermMoment, RisshunNearMidnight) {
  struct Row { std::int64_t year; int month, day, hour, minute; };
  constexpr Row rows[] = {
      {2021, 2, 3, 23, 59},  // NAOJ: 節分 on 2 February for the first time since 1897
      {2025, 2, 3, 23, 10},  // NAOJ 2025 暦要項
      {1984, 2, 5, 0, 19},   // NAOJ: 節分 on 4 February
  };
  for (const Row& r : rows) {
    const auto moment = SolarTermMoment(r.year, RisshunTerm);
    ASSERT_TRUE(moment);
    EXPECT_EQ(moment->Day, DayNumber(r.year, r.month, r.day)) << r.year;
    EXPECT_EQ(RoundedMinute(*moment), DayNumber(r.year, r.month, r.day) * 1440 + r.hour * 60 + r.minute)
        << r.year;
  }
  // 1897: 節分 on 2 February, the case 2021 repeated after 124 years.
  EXPECT_EQ(SolarTermMoment(1897, RisshunTerm)->Day, DayNumber(1897, 2, 3));
}

// Each year: the 24 terms from 小寒 to 冬至 in order, each in its calendar month (two
// a month), 14.5 to 16 days apart, also across the turn of the year.
TEST(SolarTermMoment, EveryYearInOrder) {
  double previous = 0;  // days since DayNumber 0 of the term before
  for (std::int64_t year = 1900; year <= 2100; ++year) {
    for (int i = 0; i < SolarTermCount; ++i) {
      const int k = (i + 19) % SolarTermCount;  // 小寒 first
      const auto moment = SolarTermMoment(year, k);
      ASSERT_TRUE(moment) << year << " " << k;
      ASSERT_GE(moment->Second, 0);
      ASSERT_LT(moment->Second, 86400);
      const CivilDate date = CivilFromDayNumber(moment->Day);
      ASSERT_EQ(date.Year, year) << k;
      ASSERT_EQ(date.Month, i / 2 + 1) << year << " " << SolarTermNames[static_cast<std::size_t>(k)];
      const double at = static_cast<double>(moment->Day) + moment->Second / 86400;
      if (previous != 0) {
        ASSERT_GT(at - previous, 14.5) << year << " " << k;
        ASSERT_LT(at - previous, 16.0) << year << " " << k;
      }
      previous = at;
    }
  }
}

// The first and last terms stay in their year over the whole range.
TEST(SolarTermMoment, FirstAndLastTermsStayInTheirYear) {
  for (std::int64_t year = FirstSolarTermYear; year <= LastSolarTermYear; year += 7) {
    const auto first = SolarTermMoment(year, 19);  // 小寒
    const auto last = SolarTermMoment(year, 18);   // 冬至
    ASSERT_TRUE(first && last) << year;
    EXPECT_EQ(CivilFromDayNumber(first->Day).Month, 1) << year;
    EXPECT_EQ(CivilFromDayNumber(last->Day).Month, 12) << year;
    EXPECT_EQ(CivilFromDayNumber(first->Day).Year, year);
    EXPECT_EQ(CivilFromDayNumber(last->Day).Year, year);
  }
}

TEST(SolarTermMoment, NulloptOutsideItsDomain) {
  constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
  struct Row { std::int64_t year; int k; bool computed; };
  constexpr Row rows[] = {
      {FirstSolarTermYear, 19, true},  {LastSolarTermYear, 18, true},
      {FirstSolarTermYear - 1, 0, false}, {LastSolarTermYear + 1, 0, false},
      {Min, 0, false}, {Max, 0, false},
      {2000, -1, false}, {2000, SolarTermCount, false},
      {2000, std::numeric_limits<int>::min(), false}, {2000, std::numeric_limits<int>::max(), false},
  };
  for (const Row& r : rows) EXPECT_EQ(SolarTermMoment(r.year, r.k).has_value(), r.computed) << r.year << " " << r.k;
}

TEST(SetsuTermOfMonth, TheTwelveSetsu) {
  constexpr const char* names[] = {"大雪", "小寒", "立春", "啓蟄", "清明", "立夏", "芒種",
                                   "小暑", "立秋", "白露", "寒露", "立冬", "大雪"};  // months 0..12
  for (int month = 0; month <= 12; ++month) {
    EXPECT_EQ(SolarTermNames[static_cast<std::size_t>(SetsuTermOfMonth(month))], names[month]) << month;
  }
  EXPECT_EQ(SetsuTermOfMonth(std::numeric_limits<std::int64_t>::min()), SetsuTermOfMonth(4));  // -2^63 ≡ 4
  EXPECT_EQ(SetsuTermOfMonth(std::numeric_limits<std::int64_t>::max()), SetsuTermOfMonth(7));  // 2^63-1 ≡ 7
}

// Expected longitudes from an IAU 2006/2000A computation (ERFA: Earth from EPV00,
// light time, aberration, mean ecliptic of date, nutation IAU 2000A).
TEST(ApparentSolarLongitude, AgreesWithTheIauModel) {
  struct Row { double jde, degrees; };
  constexpr Row rows[] = {
      {2415020.0, 279.6434643},  // 0.5 January 1900
      {2433282.5, 280.0045151},  // 1 January 1950
      {2448908.5, 199.9059993},  // 13 October 1992 (Meeus' example 25.b)
      {2451545.0, 280.3681638},  // J2000
      {2460000.5, 336.1061376},  // 25 February 2023
      {2488069.5, 280.6033259},  // 1 January 2100
  };
  for (const Row& r : rows) {
    const double arcseconds = std::remainder(ApparentSolarLongitude(r.jde) - r.degrees, 360.0) * 3600;
    EXPECT_LT(std::fabs(arcseconds), 0.1) << r.jde;
  }
  EXPECT_TRUE(std::isnan(ApparentSolarLongitude(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(ApparentSolarLongitude(std::numeric_limits<double>::infinity())));
}

// Observed ΔT between the years it keeps: TAI − UTC + 32.184 s − (UT1 − UTC), with
// UT1 − UTC from IERS EOP 14 C04 (to 2022) and Bulletin A monthly means (after).
TEST(DeltaT, ObservedValues) {
  struct Row { double year, seconds; };
  constexpr Row rows[] = {
      {1975.5, 45.987}, {1987.25, 55.465}, {1999.5, 63.664},
      {2017.5, 68.825}, {2023.5, 69.217},  {2025.5, 69.139},
  };
  for (const Row& r : rows) EXPECT_NEAR(DeltaT(r.year), r.seconds, 0.12) << r.year;
  EXPECT_NEAR(DeltaT(1910), 10.4, 0.05);  // Meeus' value
}

// A coefficient typed wrong shows as a step where two pieces meet.
TEST(DeltaT, ContinuousWhereItsPiecesMeet) {
  for (const double year : {1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 2026.0}) {
    EXPECT_NEAR(DeltaT(year - 1e-6), DeltaT(year + 1e-6), 0.3) << year;
  }
  EXPECT_NEAR(DeltaT(1000), 1574.2, 0.1);  // Espenak and Meeus
  EXPECT_GT(DeltaT(2100), DeltaT(2050));
  EXPECT_TRUE(std::isnan(DeltaT(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
