// SPDX-License-Identifier: MIT

#include "YearChart.h"

#include "DayAlmanac.h"
#include "ScaledCanvas.h"
#include "Texts.h"

#include <algorithm>
#include <array>

namespace {


// Within a cell: the weekday at the top left, the letters below it, 天 below them,
// the almanac's signs at the top right, the bars along the top and bottom edges.
constexpr int TextInset = 3;
constexpr int WeekdayY = 4;
constexpr int LettersY = 18;
constexpr int TenchusatsuY = 32;
constexpr int LetterWidth = 9;
constexpr int BarHeight = 3;
// The signs' boxes: one beside the weekday, or two one over the other, clear of the
// weekday's cell, the year's bar, the cell's outline and each other by a unit or two,
// which the printed page's wider pen does not close, and above the letters' row.
constexpr int SignX = YearCellWidth - AlmanacSignWidth - 2;
constexpr int OneSignY = WeekdayY + 3;
constexpr std::array<int, 2> TwoSignsY = {BarHeight + 1, BarHeight + AlmanacSignHeight + 3};
static_assert(SignX >= TextInset + 12 + 1, "a unit right of the weekday's cell");
static_assert(TwoSignsY[1] + AlmanacSignHeight <= LettersY);
constexpr int TitleX = 10;
constexpr int TitleY = 15;
constexpr int DayNumbersY = YearCellTop - 16;
constexpr int LegendY = YearCellTop + 12 * YearCellHeight + 15;
static_assert(LegendY + 30 <= YearPageHeight);

std::string_view CycleLetter(std::size_t cycle) { return BiorhythmCycles[cycle].Letter; }

}  // namespace

YearChart ComputeYearChart(const CivilDate& birth, std::int64_t year, std::string_view name) {
  YearChart chart;
  chart.Year = year;
  for (int m = 1; m <= 12; ++m) {
    chart.Months[static_cast<std::size_t>(m - 1)] =
        ComputeChartMonth({Seireki, birth.Year, birth.Month, birth.Day, Seireki, year, m});
  }
  const std::string birthYear = std::string(EraNames[Seireki]) + std::to_string(birth.Year);
  chart.Title = Text(TextId::YearTitleLine, {name.empty() ? ::Text(TextId::NoName) : name, birthYear,
                                             std::to_string(birth.Month), std::to_string(birth.Day),
                                             std::to_string(year)});
  return chart;
}

void DrawYearPage(Canvas& canvas, const YearChart& chart, int scale) {
  ScaledCanvas c(canvas, std::clamp(scale, 1, 100));
  c.Text(TitleX, TitleY, chart.Title);
  for (int d = 1; d <= 31; ++d) {
    c.Text(YearCellLeft + YearCellWidth * (d - 1) + TextInset, DayNumbersY, std::to_string(d));
  }
  for (std::size_t m = 0; m < chart.Months.size(); ++m) {
    const ChartMonth& month = chart.Months[m];
    const int top = YearCellTop + YearCellHeight * static_cast<int>(m);
    c.Text(TextInset, top + WeekdayY, Text(TextId::YearMonthLabel, {std::to_string(m + 1)}));
    const bool refused = IsRefused(month);
    const int n = std::clamp(month.DaysInMonth, 28, 31);
    for (int j = 0; j < n; ++j) {
      const int left = YearCellLeft + YearCellWidth * j;
      c.Rectangle(left, top, left + YearCellWidth + 1, top + YearCellHeight + 1);
      if (refused) continue;
      const ChartDay& day = month.Days[static_cast<std::size_t>(j)];
      c.Font(DayNameColour(day));
      c.Text(left + TextInset, top + WeekdayY, day.WeekdayName);
      int x = left + TextInset;
      for (std::size_t i = 0; i < CycleCount; ++i) {
        if (day.Marks[i] == CriticalMark::NoMark) continue;
        c.Font(CycleColours[i]);
        c.Text(x, top + LettersY, CycleLetter(i));
        x += LetterWidth;
      }
      if (day.TenchusatsuDay) {
        c.Font(clRed);
        c.Text(left + TextInset, top + TenchusatsuY, Text(TextId::TenchusatsuMark1));
      }
      c.Font(clBlack);
      // The good days' signs, as the month's chart draws them; 大安 is left to it.
      std::size_t count = 0;
      std::array<AlmanacSign, MaxAlmanacSigns> good{};
      for (const AlmanacSign sign : day.Signs) {
        if (sign == AlmanacSign::Tenshanichi || sign == AlmanacSign::Ichiryumanbaibi) good[count++] = sign;
      }
      for (std::size_t k = 0; k < count; ++k) {
        DrawAlmanacSign(c, good[k], left + SignX, top + (count == 1 ? OneSignY : TwoSignsY[k]));
      }
      if (day.TenchusatsuYear) {
        c.Pen(clBlack);
        c.Brush(clBlack);
        c.Rectangle(left, top, left + YearCellWidth + 1, top + BarHeight);
      }
      if (day.TenchusatsuMonth) {
        c.Pen(clRed);
        c.Brush(clRed);
        c.Rectangle(left, top + YearCellHeight - BarHeight + 1, left + YearCellWidth + 1, top + YearCellHeight + 1);
      }
      c.Pen(clBlack);
      c.Brush(clWhite);
    }
  }
  // The legend: each mark and what it means, in one row.
  int x = YearCellLeft;
  constexpr int Gap = 90;
  for (std::size_t i = 0; i < CycleCount; ++i) {
    c.Font(CycleColours[i]);
    c.Text(x, LegendY, BiorhythmCycles[i].Legend);
    x += Gap;
  }
  c.Font(clRed);
  c.Text(x, LegendY, Text(TextId::TenchusatsuMark1));
  c.Font(clBlack);
  c.Text(x + 16, LegendY, Text(TextId::TenchusatsuDayWord));
  x += Gap;
  for (const auto& [colour, name] : {std::pair{clRed, Text(TextId::TenchusatsuMonthWord)},
                                     std::pair{clBlack, Text(TextId::TenchusatsuYearWord)}}) {
    c.Pen(colour);
    c.Brush(colour);
    c.Rectangle(x, LegendY + 5, x + 20, LegendY + 5 + BarHeight);
    c.Brush(clWhite);
    c.Text(x + 26, LegendY, name);
    x += Gap + 20;
  }
  for (const auto& [sign, name] : {std::pair{AlmanacSign::Tenshanichi, SenjitsuNames[0]},
                                   std::pair{AlmanacSign::Ichiryumanbaibi, SenjitsuNames[1]}}) {
    DrawAlmanacSign(c, sign, x, LegendY + 4);
    c.Pen(clBlack);
    c.Brush(clWhite);
    c.Text(x + 10, LegendY, name);
    x += Gap + 10;
  }
}
