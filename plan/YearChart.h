// SPDX-License-Identifier: MIT

#pragma once

// The year at a glance: one landscape page for one person and one year, twelve rows
// of day cells read off the twelve month charts, drawn on a Canvas so that the
// screen, the printer and the PDF share one drawing.

#include "Canvas.h"
#include "Chart.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct YearChart {
  std::int64_t Year = 0;
  // January first; a month that begins before the birth date is refused and its
  // cells stay empty.
  std::array<ChartMonth, 12> Months{};
  std::string Title;  // 「山田花子さん（1970年10月26日生まれ）の2026年です。」
};

// The twelve months of year for the person born on birth; name as the printed chart
// takes it (empty leaves ○○ for the hand). Total for any year and date.
YearChart ComputeYearChart(const CivilDate& birth, std::int64_t year, std::string_view name);

// The page in its units at scale 1: landscape, a title line, the day numbers, the
// twelve rows and the legend below them.
inline constexpr int YearPageWidth = 1080;
inline constexpr int YearPageHeight = 720;
// The cell of day d (1 .. 31) of month m (1 .. 12) at scale 1.
inline constexpr int YearCellLeft = 40;
inline constexpr int YearCellTop = 60;
inline constexpr int YearCellWidth = 32;
inline constexpr int YearCellHeight = 48;
static_assert(YearCellLeft + 31 * YearCellWidth <= YearPageWidth);

// The page at scale (taken within [1, 100]): the title at the top left, the day
// numbers over the columns, each month's label and cells — its weekday (red on
// Sundays and holidays, blue on Saturdays, as on the chart), the letters P, S and I
// of the critical days in their curves' colours, 天 on a 天中殺 day, a red bar under
// the 月運天中殺 days and a black bar over the 年運天中殺 days, the 天赦日 and
// 一粒万倍日 dots — then the legend. Expects and leaves the canvas with pen black,
// brush white, font black.
void DrawYearPage(Canvas& canvas, const YearChart& chart, int scale);
