// SPDX-License-Identifier: MIT

#include "Screen.h"

#include "ChartDrawing.h"

#include <algorithm>
#include <cmath>

namespace {

// The bounds SteppedRatio clamps a ratio to, and its steps per unit: a step of 1/64 is exact in
// binary, so 1.25, 1.5 and 1.75 survive the rounding unchanged.
constexpr double MinRatio = 0.25;
constexpr double MaxRatio = 4;
constexpr double RatioSteps = 64;  // per unit

}  // namespace

double SteppedRatio(double ratio) {
  // Not a number is the only value unequal to itself. Otherwise, 1.4999999 times 64 is 95.9999936,
  // which rounds to 96, giving 96 / 64 = 1.5.
  if (!(ratio == ratio)) return 1;
  return std::round(std::clamp(ratio, MinRatio, MaxRatio) * RatioSteps) / RatioSteps;
}

int DeviceLength(int length, double ratio) {
  // Rounds up so a partly covered device pixel counts: 3 units at 1.25 is 3.75, giving 4.
  return std::max(1, static_cast<int>(std::ceil(length * ratio)));
}

int DayColumnAt(double x, double y, int dayCount) {
  // Not a number fails every comparison and names no column.
  if (!(x >= 0 && y >= 0 && y < DayColumnHeight)) return -1;
  const double column = std::floor(x / DayColumnWidth);
  return column < dayCount ? static_cast<int>(column) : -1;
}

UnitBox DayColumnBox(int column) { return {column * DayColumnWidth, 0, DayColumnWidth, DayColumnHeight}; }

int CursorAfter(CursorKey key, int cursor, int dayCount) {
  if (dayCount <= 0) return 0;
  const int last = dayCount - 1;
  switch (key) {
    case CursorKey::Left:
      return std::clamp(cursor - 1, 0, last);
    case CursorKey::Right:
      return std::clamp(cursor + 1, 0, last);
    case CursorKey::Home:
      return 0;
    case CursorKey::End:
      return last;
  }
  // Reached only for a value outside the four keys; the cursor is kept within the columns.
  return std::clamp(cursor, 0, last);
}
