// SPDX-License-Identifier: MIT

#include "Biorhythm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The curve values, phase 0 first: 80 sin(2π phase / period) truncated toward zero,
// π taken as 3.14159265 and the sine exact, for each of the three periods.
const std::vector<int> Physical = {0, 21, 41, 58, 71, 78, 79, 75, 65, 50, 31, 10,
                                   -10, -31, -50, -65, -75, -79, -78, -71, -58, -41, -21};
const std::vector<int> Emotional = {0, 17, 34, 49, 62, 72, 77, 79, 77, 72, 62, 49, 34, 17,
                                    0, -17, -34, -49, -62, -72, -77, -79, -77, -72, -62, -49, -34, -17};
const std::vector<int> Intellectual = {0, 15, 29, 43, 55, 65, 72, 77, 79, 79, 75, 69, 60, 49, 36, 22, 7,
                                       -7, -22, -36, -49, -60, -69, -75, -79, -79, -77, -72, -65, -55, -43, -29, -15};

TEST(BiorhythmValue, TheEightyFourValues) {
  const std::pair<int, const std::vector<int>*> cycles[] = {{23, &Physical}, {28, &Emotional}, {33, &Intellectual}};
  for (const auto& [period, values] : cycles) {
    ASSERT_EQ(values->size(), static_cast<std::size_t>(period));
    for (int p = 0; p < period; ++p) EXPECT_EQ(BiorhythmValue(p, period), (*values)[p]) << period << ":" << p;
  }
}

// An independent evaluation in long double agrees everywhere except where the
// short pi puts the sine within 1e-17 of 1: plain double gives 80 there.
TEST(BiorhythmValue, NeverEighty) {
  for (const auto& c : BiorhythmCycles) {
    for (int p = 0; p < c.Period; ++p) {
      const long double x = 80.0L * std::sin(static_cast<long double>(p) * 3.14159265L * 2.0L / c.Period);
      EXPECT_EQ(BiorhythmValue(p, c.Period), static_cast<int>(x)) << c.Period << ":" << p;
      EXPECT_LT(std::abs(BiorhythmValue(p, c.Period)), 80);
    }
  }
  EXPECT_EQ(BiorhythmValue(7, 28), 79);
  EXPECT_EQ(BiorhythmValue(21, 28), -79);
}

TEST(Phases, StartAndStep) {
  EXPECT_EQ(StartPhase(0, 23), 0);
  EXPECT_EQ(StartPhase(22, 23), 22);
  EXPECT_EQ(StartPhase(21252, 23), 0);
  EXPECT_EQ(StartPhase(21252, 28), 0);
  EXPECT_EQ(StartPhase(21252, 33), 0);
  EXPECT_EQ(StartPhase(-1, 28), 27);
  EXPECT_EQ(NextPhase(22, 23), 0);
  EXPECT_EQ(NextPhase(5, 23), 6);
  for (const auto& c : BiorhythmCycles) {
    int phase = StartPhase(1000, c.Period);
    for (int i = 0; i < c.Period; ++i) phase = NextPhase(phase, c.Period);
    EXPECT_EQ(phase, StartPhase(1000, c.Period)) << c.Period;
  }
}

TEST(CriticalMarkAt, MarksPerCycle) {
  const auto& [p, s, i] = BiorhythmCycles;
  EXPECT_EQ(p.Period, 23);
  EXPECT_EQ(s.Period, 28);
  EXPECT_EQ(i.Period, 33);
  EXPECT_EQ(CriticalMarkAt(0, p), CriticalMark::OnDay);
  EXPECT_EQ(CriticalMarkAt(11, p), CriticalMark::HalfDayLater);
  EXPECT_EQ(CriticalMarkAt(12, p), CriticalMark::NoMark);
  EXPECT_EQ(CriticalMarkAt(14, s), CriticalMark::OnDay);
  EXPECT_EQ(CriticalMarkAt(13, s), CriticalMark::NoMark);
  EXPECT_EQ(CriticalMarkAt(16, i), CriticalMark::HalfDayLater);
  EXPECT_EQ(CriticalMarkAt(0, i), CriticalMark::OnDay);
  // Each mark sits at a zero crossing: the value changes sign across the mark.
  for (const auto& c : BiorhythmCycles) {
    const int v = BiorhythmValue(c.MidPhase, c.Period);
    const int next = BiorhythmValue(c.MidPhase + 1, c.Period);
    if (c.MidMark == CriticalMark::OnDay) EXPECT_EQ(v, 0) << c.Period;
    else EXPECT_TRUE(v > 0 && next < 0) << c.Period;
  }
}

}  // namespace
