// SPDX-License-Identifier: MIT

#pragma once

// The printed page on a device: how large its layout units come out and how wide
// its lines are, the same for every printer and PDF.

#include "ChartDrawing.h"

// The printed page's layout units: the screen's 96 pixels per inch at PrintScale.
inline constexpr int PrintUnitsPerInch = 96 * PrintScale;  // 384

// Device units per layout unit for a page extentWidth x extentHeight layout units on
// a device of dotsPerInch whose printable area is printableWidth x printableHeight
// device units: the largest that fits the whole extent with its proportions kept.
// Without a printable area or an extent, the screen's size on the device:
// dotsPerInch / PrintUnitsPerInch, 1 / PrintUnitsPerInch below 1 dot per inch.
double PrintedPageScale(int dotsPerInch, int printableWidth, int printableHeight, int extentWidth,
                        int extentHeight);

// The lines' width in layout units on a device of dotsPerInch at scale device units
// per layout unit: PrintPenWidth, or the fewest units that make PrintLineTenthsMm on
// paper where PrintPenWidth would be thinner; within [PrintPenWidth, 64].
int PrintedPenWidth(int dotsPerInch, double scale);
