// SPDX-License-Identifier: MIT

#include "Moon.h"

#include "Calendar.h"
#include "Sun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Meeus' example 47.a: 1992 April 12, 0h TT, apparent longitude 133.167265° (his
// nutation; ours, with 20 terms, differs by under 0.0001°).
TEST(ApparentLunarLongitude, MatchesMeeusExample) {
  EXPECT_NEAR(ApparentLunarLongitude(2448724.5), 133.167265, 0.0002);
}

TEST(ApparentLunarLongitude, NaNStaysNaN) { EXPECT_TRUE(std::isnan(ApparentLunarLongitude(NAN))); }

// At the solved moment the two longitudes meet: 0.1 s of the Moon's relative motion
// is about 0.05″.
TEST(NewMoonJde, TheMoonMeetsTheSun) {
  for (const std::int64_t k : {FirstLunation, std::int64_t{-1200}, std::int64_t{0}, std::int64_t{212},
                               std::int64_t{1236}, LastLunation}) {
    const double jde = NewMoonJde(k);
    double apart = ApparentLunarLongitude(jde) - ApparentSolarLongitude(jde);
    apart -= 360 * std::round(apart / 360);
    EXPECT_LT(std::abs(apart), 0.1 / 3600) << "lunation " << k;
  }
}

// 2017-02-26 23:58 JST: a minute before midnight, so the month 2 starts that day.
TEST(NewMoonMoment, JustBeforeMidnight) {
  const JstMoment moment = NewMoonMoment(212);
  EXPECT_EQ(moment.Day, DayNumber(2017, 2, 26));
  EXPECT_GE(moment.Second, 23 * 3600 + 58 * 60);
  EXPECT_LT(moment.Second, 23 * 3600 + 59 * 60);
}

// Lunations far out of range are taken into it, and any day gives a lunation.
TEST(NewMoonJde, OutOfRangeLunationsAreClamped) {
  EXPECT_EQ(NewMoonJde(INT64_MIN), NewMoonJde(FirstLunation));
  EXPECT_EQ(NewMoonJde(INT64_MAX), NewMoonJde(LastLunation));
  EXPECT_LT(MeanLunationOfDay(INT64_MIN), 0);
  EXPECT_GT(MeanLunationOfDay(INT64_MAX), 0);
}

}  // namespace

// The cheap forms stay within their stated margins of the solved moment over every
// other lunation of 1000..3000, and so give its day (and the age's rounding) wherever
// they are used unsolved.
TEST(NewMoonEstimates, WithinTheirMarginsEverywhere) {
  double worstEstimate = 0;
  double worstGuess = 0;
  for (std::int64_t k = FirstLunation; k <= LastLunation; k += 2) {
    const JstMoment solved = NewMoonMoment(k);
    const double estimate = std::abs(NewMoonEstimateJde(k) - NewMoonJde(k)) * 86400;
    const JstMoment quick = NewMoonDayMoment(k);
    const double guess = std::abs(static_cast<double>(quick.Day - solved.Day) * 86400 + quick.Second - solved.Second);
    worstEstimate = std::max(worstEstimate, estimate);
    worstGuess = std::max(worstGuess, guess);
    ASSERT_EQ(quick.Day, solved.Day) << "lunation " << k;
    const JstMoment forAge = NewMoonAgeMoment(k);
    ASSERT_EQ(forAge.Day, solved.Day) << "lunation " << k;
    ASSERT_EQ(std::floor((43200 - forAge.Second) / 8640 + 0.5), std::floor((43200 - solved.Second) / 8640 + 0.5))
        << "lunation " << k;
  }
  EXPECT_LT(worstEstimate, NewMoonEstimateMargin / 2);
  EXPECT_LT(worstGuess, NewMoonGuessMargin / 2);
}

// SolarLongitudeDay is the day of SolarLongitudeMoment for every longitude the
// almanac asks for, in years spread over 1000..3000.
TEST(SolarLongitudeDay, IsTheDayOfTheSolvedMoment) {
  for (std::int64_t year = FirstSolarTermYear; year <= LastSolarTermYear; year += 7) {
    for (const double degrees : {0.0, 27.0, 80.0, 100.0, 117.0, 180.0, 207.0, 270.0, 297.0, 315.0, 330.0}) {
      ASSERT_EQ(SolarLongitudeDay(year, degrees), SolarLongitudeMoment(year, degrees)->Day)
          << year << " " << degrees;
    }
  }
  EXPECT_FALSE(SolarLongitudeDay(FirstSolarTermYear - 1, 0));
  EXPECT_FALSE(SolarLongitudeDay(2026, 360));
  EXPECT_FALSE(SolarLongitudeDay(2026, NAN));
  EXPECT_FALSE(SolarLongitudeMoment(2026, -1));
}
