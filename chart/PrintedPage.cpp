// SPDX-License-Identifier: MIT

#include "PrintedPage.h"

#include <algorithm>
#include <cmath>

double PrintedPageScale(int dotsPerInch, int printableWidth, int printableHeight, int extentWidth,
                        int extentHeight) {
  if (printableWidth > 0 && printableHeight > 0 && extentWidth > 0 && extentHeight > 0) {
    return std::min(static_cast<double>(printableWidth) / extentWidth,
                    static_cast<double>(printableHeight) / extentHeight);
  }
  return static_cast<double>(std::max(dotsPerInch, 1)) / PrintUnitsPerInch;
}

int PrintedPenWidth(int dotsPerInch, double scale) {
  constexpr int MaxPenWidth = 64;
  if (!(scale > 0)) return PrintPenWidth;  // not a number too
  // The line's width on paper in device units, then in layout units; the small
  // allowance keeps a width that is whole but for rounding from the next unit.
  const double leastUnits = PrintLineTenthsMm / 254.0 * std::max(dotsPerInch, 1) / scale;
  const double units = std::ceil(std::min(leastUnits, double{MaxPenWidth}) - 1e-9);  // [0, 64]
  return std::max(PrintPenWidth, static_cast<int>(units));
}
