// SPDX-License-Identifier: MIT

#pragma once

// The month chart drawn on a Canvas from its figures, on screen (scale 1) or on paper
// (PrintScale), and the sizes of the screen's picture and the printed page.

#include "Canvas.h"
#include "ChartMonth.h"

#include <string_view>

// The screen's picture (Image1) in its own units; the area a drawing clears, which
// holds everything the chart draws (its last rows lie below the picture, and the
// picture's last column right of it); and the size of the chart's texts on screen,
// a character cell 12 units high.
inline constexpr int ChartPictureWidth = 721;
inline constexpr int ChartPictureHeight = 417;
inline constexpr int ClearedWidth = 720;
inline constexpr int ClearedHeight = 420;
inline constexpr int ChartFontPixelSize = 12;

// Day d of the month has the column from x = DayColumnWidth * (d - 1), a column
// wide, from the chart area's top to below the 殺 row.
inline constexpr int DayColumnWidth = 20;
inline constexpr int DayColumnHeight = 375;

// The printed page is the screen chart with every coordinate, and the texts' size,
// multiplied by this.
inline constexpr int PrintScale = 4;
// The printed page's lines and outlines are this many of its units wide: one screen
// pixel, so that no shape moves, and on paper 1/96 inch (0.26 mm), where a printer's
// single dot is a hairline many printers lose.
inline constexpr int PrintPenWidth = PrintScale;
// The browser prints a picture, not a drawing: the printed page is rasterised at this
// many device pixels per screen pixel, some 330 dots per inch across an A4 landscape
// page, with its lines as many pixels wide (0.35 mm there).
inline constexpr int PagePrintScale = 5;
static_assert(PagePrintScale >= PrintScale);
// No printed line is thinner than this, in tenths of a millimetre: thinner, many
// printers lose it.
inline constexpr int PrintLineTenthsMm = 3;
// The paper every face prints on: A4 landscape, in millimetres, with this margin on
// each side.
inline constexpr int PrintPaperWidthMm = 297;
inline constexpr int PrintPaperHeightMm = 210;
inline constexpr int PrintMarginMm = 10;
// The width across which the page's prints spread, in tenths of a millimetre: the
// paper's inside its margins.
inline constexpr int PagePrintTenthsMm = (PrintPaperWidthMm - 2 * PrintMarginMm) * 10;
// The lines' width in device pixels of a page's printed picture `pixels` wide, spread
// across PagePrintTenthsMm: PagePrintScale, or more where that would be thinner than
// PrintLineTenthsMm.
constexpr int PagePrintPenWidth(int pixels) {
  const int least = (pixels * PrintLineTenthsMm + PagePrintTenthsMm - 1) / PagePrintTenthsMm;  // rounded up
  return least > PagePrintScale ? least : PagePrintScale;
}

class ScaledCanvas;

// Draws sign (not None) filled in its colour, its box's top-left corner at (x, y),
// centred in the box's width and standing on its bottom. Leaves the pen and brush
// in the sign's colour.
void DrawAlmanacSign(ScaledCanvas& canvas, AlmanacSign sign, int x, int y);

// Clears the picture: rectangle (0, 0)-(720, 420) in the current pen and brush.
void ClearChart(Canvas& canvas);

// The note drawn at (250, 180) after a refused month, black on white.
void DrawRefusalNote(Canvas& canvas);

// The note drawn at (200, 180) over the last chart after a field the input check
// refused (note: UTF-8), in the canvas's current colours.
void DrawInputNote(Canvas& canvas, std::string_view note);

// The complete chart of a month as ComputeChartMonth gives it: chart area and
// stripes, legend, zone arrows, baseline, curves and critical-day circles, day rows,
// notes, the year line and the group's name, in that order, then the marks of the 天中殺 months and
// the 節入り, and last the almanac's signs under the weekdays with their legend (where a
// day of the month has its almanac), every coordinate multiplied by scale. A month holding today also gets its
// mark: a line through the chart area in today's column, drawn before everything
// in the area, and 「今日」 above the legend. Expects and leaves the canvas
// with pen black, brush white, font black. A scale outside [1, 100] and a
// DaysInMonth outside [28, 31] are taken as the nearest bound.
void DrawMonthChart(Canvas& canvas, const ChartMonth& month, int scale);

// The printed page in its layout units: the month chart at PrintScale, then its title
// line at (40, 40) over it. Expects and leaves the canvas with pen black, brush
// white, font black.
void DrawPrintedPage(Canvas& canvas, const ChartMonth& month);

// The colour of the day's number and weekday: red on Sundays and holidays, blue on
// Saturdays, black on other days.
Color DayNameColour(const ChartDay& day);
