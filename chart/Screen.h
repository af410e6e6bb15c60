// SPDX-License-Identifier: MIT

#pragma once

// What a face does with the chart on its screen, the same on every face: the device
// pixel ratio it draws at, the day column under a point, the box a column covers and
// where the keyboard's cursor goes.

// A device pixel ratio as the chart is drawn at it: within [1/4, 4], to the nearest
// 1/64, so that a platform's 1.4999999 draws as 1.5 and 1.25, 1.5 and 1.75 stay exact.
// Not a number counts as 1.
double SteppedRatio(double ratio);

// The device pixels covering length units at ratio: at least one.
int DeviceLength(int length, double ratio);

// The day column at (x, y) in the picture's units, [0, dayCount); -1 where there is
// none (outside the columns' height, left of the first, right of the last).
int DayColumnAt(double x, double y, int dayCount);

// A box in the picture's units.
struct UnitBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const UnitBox&, const UnitBox&) = default;
};

// The box of day column `column` (a day's column of the chart).
UnitBox DayColumnBox(int column);

// The keys that move the cursor over the day columns.
enum class CursorKey { Left, Right, Home, End };

// The cursor's column after key, from column cursor among dayCount columns: within
// [0, dayCount - 1]; 0 when there are none.
int CursorAfter(CursorKey key, int cursor, int dayCount);
