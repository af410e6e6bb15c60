// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ChartDrawing.h"
#include "Screen.h"

namespace {

// The requested ratio is clamped to 0.25..4 and rounded to the nearest sixty-fourth: 2.6 is
// 166.4/64, so it is drawn as 166/64 = 2.59375. NaN falls back to 1, and the infinities clamp to
// the nearer bound.
TEST(Screen, RatiosAreSteppedToSixtyFourthsWithinAQuarterAndFour) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double given, drawn;
  } cases[] = {{1, 1}, {1.4999999, 1.5}, {1.25, 1.25}, {1.75, 1.75}, {2.6, 2.59375}, {0.1, 0.25},
               {9, 4},  {inf, 4},         {-inf, 0.25}, {nan, 1}};
  for (const auto& c : cases) EXPECT_EQ(SteppedRatio(c.given), c.drawn) << c.given;
}

// A column is counted in whole widths from the left edge, so a point a hundredth short of
// DayColumnWidth is still column 0. A point right of the month's last day, at or below the height,
// at a negative coordinate, with zero days or at NaN gives -1.
TEST(Screen, APointNamesTheDayColumnUnderIt) {
  const struct {
    double x, y;
    int days, column;
  } cases[] = {
      {0, 0, 31, 0},
      {DayColumnWidth - 0.01, 10, 31, 0},
      {DayColumnWidth, 10, 31, 1},
      {DayColumnWidth * 30.5, DayColumnHeight - 0.5, 31, 30},
      {DayColumnWidth * 28.5, 10, 28, -1},  // right of the month's last day
      {10, DayColumnHeight, 31, -1},        // below the columns
      {-0.5, 10, 31, -1},
      {10, -0.5, 31, -1},
      {10, 10, 0, -1},  // no chart
      {std::nan(""), 10, 31, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(DayColumnAt(c.x, c.y, c.days), c.column) << c.x << "," << c.y;
}

TEST(Screen, AColumnsBoxIsWhereItsPointsAre) {
  const UnitBox box = DayColumnBox(3);
  EXPECT_EQ(box, (UnitBox{3 * DayColumnWidth, 0, DayColumnWidth, DayColumnHeight}));
  EXPECT_EQ(DayColumnAt(box.x, box.y, 31), 3);
  EXPECT_EQ(DayColumnAt(box.x + box.width - 0.5, box.y + box.height - 0.5, 31), 3);
}

// Keys move the cursor by one or to either end, and the result stays within 0..days-1; a month of
// zero days gives 0.
TEST(Screen, TheCursorKeysStayWithinTheMonth) {
  const struct {
    CursorKey key;
    int cursor, days, after;
  } cases[] = {
      {CursorKey::Left, 5, 31, 4},   {CursorKey::Left, 0, 31, 0},  {CursorKey::Right, 5, 31, 6},
      {CursorKey::Right, 30, 31, 30}, {CursorKey::Home, 17, 31, 0}, {CursorKey::End, 3, 28, 27},
      {CursorKey::Right, 30, 28, 27},  // a cursor left beyond a shorter month comes onto its last day
      {CursorKey::End, 0, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CursorAfter(c.key, c.cursor, c.days), c.after);
}

}  // namespace
