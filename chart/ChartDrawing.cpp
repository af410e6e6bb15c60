// SPDX-License-Identifier: MIT

#include "ChartDrawing.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "ScaledCanvas.h"
#include "SolarTerms.h"
#include "Texts.h"

namespace {

// Coordinates stay far inside int for these: 760 x 420 units at most, times 100.
constexpr int MinScale = 1;
constexpr int MaxScale = 100;

constexpr int ChartHeight = 260;
constexpr int BaselineY = 130;
constexpr int CurveOffset = 10;  // curve point within a column
constexpr int TextOffset = 5;    // texts within a column

// The drawing data of each cycle of BiorhythmCycles, in the same order.
struct CycleLook {
  Color Colour;
  int LegendY;
  int CircleTop;
  int CircleBottom;
};
constexpr std::array<CycleLook, CycleCount> CycleLooks = {{
    {CycleColours[0], 365, 230, 250},
    {CycleColours[1], 380, 235, 255},
    {CycleColours[2], 395, 240, 260},
}};

struct ZoneArrow {
  std::string_view Label;
  int Y;  // the arrow; the label stands 5 above it
};
constexpr std::array<ZoneArrow, 4> ZoneArrows = {{
    {Text(TextId::StableHighZone), 55},
    {Text(TextId::UnstableZone), 130},
    {Text(TextId::StableLowZone), 205},
    {Text(TextId::CriticalZone), 245},
}};

constexpr int DayNumberRowY = 265;
constexpr int WeekdayRowY = 280;
constexpr int StemRowY = 300;
constexpr int BranchRowY = 315;
constexpr std::array<std::string_view, 3> TenchusatsuMarks = {
    Text(TextId::TenchusatsuMark1), Text(TextId::TenchusatsuMark2), Text(TextId::TenchusatsuMark3)};
constexpr std::array<int, 3> TenchusatsuRowsY = {330, 345, 360};
// A day's column ends one row below its last mark.
static_assert(DayColumnHeight == TenchusatsuRowsY.back() + 15);

// The band between the chart area's bottom edge and the day numbers: a red bar under
// the days of 天中殺 months, and a dot on the examined month's 節入り day.
constexpr int BandTop = 260;
constexpr int BandBottom = 264;
constexpr int SetsuDotTop = 259;
constexpr int SetsuDotSize = 6;
// The 節入り, with the same dot, in the free corner right of the day rows and below
// the zone arrows, which every month length leaves free.
constexpr int SetsuLabelDotX = 626;
constexpr int SetsuLabelX = 634;
constexpr int SetsuLabelNameY = 265;
constexpr int SetsuLabelTimeY = 280;

// The almanac's signs: in the gap between the weekday row (its ink to y = 292) and
// the stem row (from y = 300), which no month fills, one centred in the day's
// column or two side by side; their legend in the free corner between the 節入り
// label (to y = 292) and 「今日」 (from y = 345), a sign and the name on each of three
// rows. A sign ends a row above the stem row: a screen's wider pen reaches right and
// down from it by less than a unit.
constexpr int AlmanacSignTop = 293;
static_assert(AlmanacSignTop >= WeekdayRowY + ChartFontPixelSize && AlmanacSignTop + AlmanacSignHeight < StemRowY);
constexpr int OneSignX = (DayColumnWidth - AlmanacSignWidth + 1) / 2;  // at the curves' x
constexpr std::array<int, 2> TwoSignsX = {2, 11};
static_assert(TwoSignsX[0] + AlmanacSignWidth < TwoSignsX[1] && TwoSignsX[1] + AlmanacSignWidth + 2 <= DayColumnWidth);
constexpr std::array<int, 3> AlmanacLegendY = {298, 313, 328};  // the names' tops
static_assert(AlmanacLegendY.back() + ChartFontPixelSize < 345);
constexpr int AlmanacLegendSignY = 4;  // below a name's top
static_assert(SetsuLabelDotX + AlmanacSignWidth < SetsuLabelX);

// Today's mark: a line at the centre of its column, inside the chart area's outline,
// and 「今日」 with a sample line one legend row above the cycles' rows, where the
// day rows (up to x = 620) and the 節入り label (down to y = 292) leave it free.
constexpr Color TodayColour = clFuchsia;
constexpr int TodayLegendY = 350;
static_assert(TodayLegendY + 15 == 365, "one row above the first cycle's");
// The group's name under the year line, left of the month note at x = 160.
constexpr int GroupNameX = 10;
constexpr int GroupNameY = 395;

constexpr int SundayIndex = 0;
constexpr int SaturdayIndex = 6;


// The chart area with a yellow stripe on every even day.
void DrawChartArea(ScaledCanvas& c, int n) {
  c.Rectangle(0, 0, DayColumnWidth * n, ChartHeight);
  c.Brush(clYellow);
  for (int j = 1; j < n; j += 2) {
    c.Rectangle(DayColumnWidth * j, 0, DayColumnWidth * j + DayColumnWidth, ChartHeight);
  }
  c.Brush(clWhite);
}

// The legend: a text and a sample line per cycle, in the cycle's colour.
void DrawLegend(ScaledCanvas& c) {
  for (std::size_t i = 0; i < BiorhythmCycles.size(); ++i) {
    const CycleLook& look = CycleLooks[i];
    c.Font(look.Colour);
    c.Text(670, look.LegendY - 5, BiorhythmCycles[i].Legend);
    c.Pen(look.Colour);
    c.MoveTo(630, look.LegendY);
    c.LineTo(665, look.LegendY);
  }
  c.Pen(clBlack);
  c.Font(clBlack);
}

// The zone labels right of the chart, each with an arrow pointing back at it.
void DrawZoneArrows(ScaledCanvas& c, int n) {
  const int tipX = DayColumnWidth * n + 5;
  for (const ZoneArrow& arrow : ZoneArrows) {
    const int y = arrow.Y;
    c.Text(660, y - 5, arrow.Label);
    c.MoveTo(tipX, y);
    c.LineTo(655, y);
    c.MoveTo(tipX + 5, y - 5);
    c.LineTo(tipX, y);
    c.LineTo(tipX + 5, y + 5);
  }
}

// Today's line through the chart area; drawn first, so every figure in the area
// lies over it.
void DrawTodayMark(ScaledCanvas& c, int column, int n) {
  if (column < 0 || column >= n) return;
  const int x = DayColumnWidth * column + DayColumnWidth / 2;
  c.Pen(TodayColour);
  c.MoveTo(x, 1);
  c.LineTo(x, ChartHeight - 1);
  c.Pen(clBlack);
}

// 「今日」 beside the legend, in the mark's colour with its sample line.
void DrawTodayLegend(ScaledCanvas& c, int column, int n) {
  if (column < 0 || column >= n) return;
  c.Font(TodayColour);
  c.Text(670, TodayLegendY - 5, Text(TextId::TodayLegend));
  c.Pen(TodayColour);
  c.MoveTo(630, TodayLegendY);
  c.LineTo(665, TodayLegendY);
  c.Pen(clBlack);
  c.Font(clBlack);
}

// The baseline, the curves' value 0.
void DrawBaseline(ScaledCanvas& c, int n) {
  c.MoveTo(0, BaselineY);
  c.LineTo(DayColumnWidth * n, BaselineY);
}

// The curves, their letters (black: the font is not changed here) and the
// critical-day circles, day 1's included: a day is marked in whichever month's chart
// it stands, first or last.
void DrawCurves(ScaledCanvas& c, int n, const std::array<ChartDay, 31>& days) {
  for (std::size_t i = 0; i < CycleCount; ++i) {
    const CycleLook& look = CycleLooks[i];
    const int first = days[0].Values[i];  // [-79, 79]
    c.Pen(look.Colour);
    c.Text(2, BaselineY - 5 - first, BiorhythmCycles[i].Letter);
    c.MoveTo(CurveOffset, BaselineY - first);
    c.Brush(look.Colour);
    for (int j = 0; j < n; ++j) {
      const ChartDay& day = days[static_cast<std::size_t>(j)];
      const int left = DayColumnWidth * j;
      if (j > 0) c.LineTo(left + CurveOffset, BaselineY - day.Values[i]);
      switch (day.Marks[i]) {
        case CriticalMark::OnDay:
          c.Ellipse(left, look.CircleTop, left + DayColumnWidth, look.CircleBottom);
          break;
        case CriticalMark::HalfDayLater:
          c.Ellipse(left + DayColumnWidth / 2, look.CircleTop, left + DayColumnWidth * 3 / 2,
                    look.CircleBottom);
          break;
        case CriticalMark::NoMark:
          break;
      }
    }
    c.Brush(clWhite);
  }
  c.Pen(clBlack);
}

// The day rows: number, weekday, stem and branch under each day, and 天中殺 on its 天中殺 days.
void DrawDayRows(ScaledCanvas& c, int n, const std::array<ChartDay, 31>& days) {
  for (int j = 0; j < n; ++j) {
    const ChartDay& day = days[static_cast<std::size_t>(j)];
    const int x = DayColumnWidth * j + TextOffset;
    c.Font(DayNameColour(day));
    c.Text(x, DayNumberRowY, day.NumberText);
    c.Text(x, WeekdayRowY, day.WeekdayName);
    c.Font(clBlack);
    c.Text(x, StemRowY, day.StemName);
    c.Text(x, BranchRowY, day.BranchName);
    if (day.TenchusatsuDay) {
      c.Font(clRed);
      for (std::size_t k = 0; k < TenchusatsuMarks.size(); ++k) {
        c.Text(x, TenchusatsuRowsY[k], TenchusatsuMarks[k]);
      }
      c.Font(clBlack);
    }
  }
}

// The notes: the red month and year notes where the month has them, then the black
// year line.
void DrawNotes(ScaledCanvas& c, const ChartMonth& month) {
  c.Font(clRed);
  if (!month.MonthNote.empty()) c.Text(160, 395, month.MonthNote);
  if (!month.YearNote.empty()) c.Text(160, 380, month.YearNote);
  c.Font(clBlack);
  c.Text(10, 380, month.YearLine);
  c.Text(GroupNameX, GroupNameY, month.GroupName);
}

// The marks of the sexagenary months: a red bar in the band under each run of days in
// a 天中殺 month, and a dot on the 節入り day with its name and time beside the chart.
void DrawSexagenaryMarks(ScaledCanvas& c, const ChartMonth& month, int n) {
  c.Pen(clRed);
  c.Brush(clRed);
  for (int j = 0; j < n;) {
    if (!month.Days[static_cast<std::size_t>(j)].TenchusatsuMonth) {
      ++j;
      continue;
    }
    const int first = j;
    while (j < n && month.Days[static_cast<std::size_t>(j)].TenchusatsuMonth) ++j;
    c.Rectangle(DayColumnWidth * first, BandTop, DayColumnWidth * j, BandBottom);
  }
  c.Pen(clBlack);
  c.Brush(clWhite);
  if (month.SetsuColumn < 0 || month.SetsuColumn >= n) return;
  const int dotX = DayColumnWidth * month.SetsuColumn + (DayColumnWidth - SetsuDotSize) / 2;
  c.Brush(clBlack);
  c.Ellipse(dotX, SetsuDotTop, dotX + SetsuDotSize, SetsuDotTop + SetsuDotSize);
  c.Ellipse(SetsuLabelDotX, SetsuLabelNameY + 3, SetsuLabelDotX + SetsuDotSize,
            SetsuLabelNameY + 3 + SetsuDotSize);
  c.Brush(clWhite);
  c.Text(SetsuLabelX, SetsuLabelNameY, month.SetsuName);
  c.Text(SetsuLabelX, SetsuLabelTimeY, month.SetsuTime);
}

// The signs under the weekdays, and their legend where any day has its almanac.
void DrawAlmanacSigns(ScaledCanvas& c, const ChartMonth& month, int n) {
  bool known = false;
  for (int j = 0; j < n; ++j) {
    const ChartDay& day = month.Days[static_cast<std::size_t>(j)];
    known = known || day.HasAlmanac;
    const bool two = day.Signs[1] != AlmanacSign::None;
    for (std::size_t k = 0; k < day.Signs.size() && day.Signs[k] != AlmanacSign::None; ++k) {
      DrawAlmanacSign(c, day.Signs[k], DayColumnWidth * j + (two ? TwoSignsX[k] : OneSignX), AlmanacSignTop);
    }
  }
  if (known) {
    const std::array<std::string_view, 3> names = {SenjitsuNames[0], SenjitsuNames[1], RokuyoNames[Taian]};
    constexpr std::array<AlmanacSign, 3> signs = {AlmanacSign::Tenshanichi, AlmanacSign::Ichiryumanbaibi,
                                                  AlmanacSign::Taian};
    for (std::size_t i = 0; i < signs.size(); ++i) {
      DrawAlmanacSign(c, signs[i], SetsuLabelDotX, AlmanacLegendY[i] + AlmanacLegendSignY);
      c.Pen(clBlack);
      c.Brush(clWhite);
      c.Text(SetsuLabelX, AlmanacLegendY[i], names[i]);
    }
  }
  c.Pen(clBlack);
  c.Brush(clWhite);
}

}  // namespace

Color DayNameColour(const ChartDay& day) {
  // A holiday is red like a Sunday, also on a Saturday.
  if (day.Weekday == SundayIndex || !day.Holiday.empty()) return clRed;
  return day.Weekday == SaturdayIndex ? clBlue : clBlack;
}

void DrawAlmanacSign(ScaledCanvas& c, AlmanacSign sign, int x, int y) {
  // Filled shapes built of the canvas's rectangles and ellipses: rectangles tile
  // without gaps at every ratio, where a triangle of lines would not.
  const int bottom = y + AlmanacSignHeight;
  switch (sign) {
    case AlmanacSign::Tenshanichi:
      c.Pen(clRed);
      c.Brush(clRed);
      c.Ellipse(x, y, x + AlmanacSignWidth, bottom);
      break;
    case AlmanacSign::Ichiryumanbaibi:
      // Rows 1, 3, 3, 5, 5 and 7 wide from the apex.
      c.Pen(clGreen);
      c.Brush(clGreen);
      c.Rectangle(x + 3, y, x + 4, y + 1);
      c.Rectangle(x + 2, y + 1, x + 5, y + 3);
      c.Rectangle(x + 1, y + 3, x + 6, y + 5);
      c.Rectangle(x, y + 5, x + 7, bottom);
      break;
    case AlmanacSign::Taian:
      c.Pen(clBlack);
      c.Brush(clBlack);
      c.Rectangle(x + 1, bottom - 5, x + 6, bottom);
      break;
    case AlmanacSign::None:
      break;
  }
}

void ClearChart(Canvas& canvas) { canvas.Rectangle(0, 0, ClearedWidth, ClearedHeight); }

void DrawRefusalNote(Canvas& canvas) {
  // Black on white is what every drawing leaves, so these change nothing in use.
  canvas.SetFontColor(clBlack);
  canvas.SetBrushColor(clWhite);
  canvas.TextOut(250, 180, Text(TextId::RefusalNote));
}

void DrawInputNote(Canvas& canvas, std::string_view note) { canvas.TextOut(200, 180, note); }

void DrawMonthChart(Canvas& canvas, const ChartMonth& month, int scale) {
  ScaledCanvas c(canvas, std::clamp(scale, MinScale, MaxScale));
  const int n = std::clamp(month.DaysInMonth, 28, 31);
  DrawChartArea(c, n);
  DrawTodayMark(c, month.TodayColumn, n);
  DrawLegend(c);
  DrawTodayLegend(c, month.TodayColumn, n);
  DrawZoneArrows(c, n);
  DrawBaseline(c, n);
  DrawCurves(c, n, month.Days);
  DrawDayRows(c, n, month.Days);
  DrawNotes(c, month);
  DrawSexagenaryMarks(c, month, n);
  DrawAlmanacSigns(c, month, n);
}

void DrawPrintedPage(Canvas& canvas, const ChartMonth& month) {
  DrawMonthChart(canvas, month, PrintScale);
  // The font is still black from the chart's last group.
  canvas.TextOut(40, 40, month.Title);
}
