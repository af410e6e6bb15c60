// SPDX-License-Identifier: MIT

#pragma once

// The month chart: its figures and texts, each computed once from the typed dates,
// and the drawing of them on a Canvas, on screen (scale 1) or on paper (PrintScale).
// The drawing reads nothing but the figures: every rule of the calendar has been
// applied before it starts.

#include "Biorhythm.h"
#include "Canvas.h"
#include "Calendar.h"
#include "DayAlmanac.h"
#include "Sexagenary.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The dates as read from the fields: era codes and the numbers as typed.
struct ChartDates {
  EraCode BirthEra = 0;
  std::int64_t BirthYear = 0;  // within the era
  std::int64_t BirthMonth = 0;
  std::int64_t BirthDay = 0;
  EraCode ExaminedEra = 0;
  std::int64_t ExaminedYear = 0;  // within the era
  std::int64_t ExaminedMonth = 0;
  // The person's name for the printed title (UTF-8); empty leaves the place for a
  // name written by hand.
  std::string Name{};
};

inline constexpr std::size_t CycleCount = BiorhythmCycles.size();
// Each cycle's colour, in the order of BiorhythmCycles: its curve, circles, legend
// and, on the year's page, its letter.
inline constexpr std::array<Color, CycleCount> CycleColours = {clBlue, clRed, clGreen};

// The small signs under a day's weekday, each told by its shape as well as its
// colour, so that no reader depends on telling red from green and none reads as a
// digit: 天赦日 a red disc, 一粒万倍日 a green triangle, 大安 a small black square.
enum class AlmanacSign { None, Tenshanichi, Ichiryumanbaibi, Taian };
inline constexpr std::size_t MaxAlmanacSigns = 2;  // a day's
// The box each sign stands in, in units of the screen.
inline constexpr int AlmanacSignWidth = 7;
inline constexpr int AlmanacSignHeight = 6;

// What the chart tells of one of its days.
struct ChartDay {
  std::int64_t DayNumber = 0;
  CivilDate Date;
  int Weekday = 0;           // [0, 6], 0 is Sunday
  int Stem = 0;              // the day's own stem [0, 9] and branch [0, 11]
  int Branch = 0;
  // The texts of its rows (UTF-8): "1" .. "31", the weekday, stem and branch names.
  std::string_view NumberText;
  std::string_view WeekdayName;
  std::string_view StemName;
  std::string_view BranchName;
  std::string_view Holiday;  // the national holiday's name, empty on other days
  // The month pillar counted from 節入り days, with its year counted from 立春 and
  // that year's stem and branch; known where the calendar knows the sexagenary month
  // (SexagenaryMonthOfDay: from the 小寒 day of 1000 to the day before 大雪 of 3000).
  bool HasPillars = false;
  MonthPillar Month;
  int YearStem = 0;          // [0, 9]
  int YearBranch = 0;        // [0, 11]
  int SetsuTerm = -1;        // the 節 whose 節入り day this is, -1 on other days
  double SetsuSecond = 0;    // its moment: seconds after JST midnight, [0, 86400)
  bool TenchusatsuDay = false;    // 天中殺: the day's branch is one of the pair's
  bool TenchusatsuMonth = false;  // 月運天中殺: in a 天中殺 month, counted by 節入り days
  bool TenchusatsuYear = false;   // 年運天中殺: in a 天中殺 year, counted from 立春
  // The day's almanac (旧暦, 六曜, 選日, 雑節, the Moon's age), known with the pillars
  // within the years AlmanacOfDay gives.
  bool HasAlmanac = false;
  DayAlmanac Almanac;
  // The chart's signs for the day, left to right: 天赦日 and 一粒万倍日 where they
  // hold, 大安 on a day of neither; None after the last.
  std::array<AlmanacSign, MaxAlmanacSigns> Signs{};
  // Each cycle of BiorhythmCycles, in its order: the curve's value on the day,
  // [-79, 79], the same as a percentage of the curve's height of 80, rounded half
  // away from zero, [-99, 99], and the critical-day mark the day gets.
  std::array<int, CycleCount> Values{};
  std::array<int, CycleCount> Percents{};
  std::array<CriticalMark, CycleCount> Marks{};
};

// A run of 天中殺 months or a 天中殺 year: from a 節入り day to the day before a later one.
struct TenchusatsuPeriod {
  std::int64_t FirstDay = 0;
  int FirstTerm = 0;        // the 節 on FirstDay
  std::int64_t LastDay = 0;
  int NextTerm = 0;         // the 節 on the day after LastDay
  friend constexpr bool operator==(const TenchusatsuPeriod&, const TenchusatsuPeriod&) = default;
};

// Everything one chart shows.
struct ChartMonth {
  std::int64_t BirthDayNumber = 0;
  std::int64_t ExaminedYear = 0;   // Gregorian
  std::int64_t ExaminedMonth = 0;  // as typed
  int DaysInMonth = 31;            // [28, 31]
  std::int64_t MonthStartDayNumber = 0;
  std::int64_t ElapsedDays = 0;    // negative: the month begins before the birth date
  TenchusatsuPair Pair;
  std::string GroupName;  // the pair's group, "子丑天中殺"
  int TodayColumn = -1;   // today's column, -1 when the month does not hold today
  // The columns, day 1 first; only the first DaysInMonth are filled.
  std::array<ChartDay, 31> Days{};
  // The exact periods behind the notes, where the solar terms are known. For a 天中殺
  // month by its number: the two 天中殺 months' period around it (from the 節入り of
  // the first to the day before the 節入り after the second). For a month whose first
  // days close the 天中殺 months: that period. For a 天中殺 year: 立春 to 節分. For
  // January and February after a 天中殺 year: that year's 立春 to this 節分.
  std::optional<TenchusatsuPeriod> TenchusatsuMonthsPeriod;
  std::optional<TenchusatsuPeriod> TenchusatsuMonthsEndingPeriod;
  std::optional<TenchusatsuPeriod> TenchusatsuYearPeriod;
  std::optional<TenchusatsuPeriod> TenchusatsuYearEndingPeriod;

  // The texts drawn beside the days (UTF-8); a note is empty where none is drawn.
  std::string MonthNote;   // "今月は、月運天中殺です。（正しくは、…）", or how long the 天中殺 months last
  std::string YearNote;    // "今年は、年運天中殺です。（正しくは、…）", or how long the 天中殺 year lasts
  std::string YearLine;    // "今年は、丙午です。"
  // The examined month's 節入り: its column (-1 where none is known), its label's two
  // lines, "大雪の節入り" and "12月7日 11:53", and the time alone as the day's words
  // give it. Within the years whose solar terms are measured the time is to the
  // minute; outside them only to the hour, "12月7日12時頃".
  int SetsuColumn = -1;
  std::string SetsuName;
  std::string SetsuTime;
  std::string SetsuClock;
  // The printed title line, TitleLine(month, dates): left empty by ComputeChartMonth,
  // since only the printed page shows it, and filled by whoever prints.
  std::string Title;
};

// The figures of one chart. Total: any field values give a defined result (numbers
// beyond +-2^32, which no field can hold, are taken as that bound).
// today is today's day number from the face's clock, for the mark of its column;
// none marks no day.
ChartMonth ComputeChartMonth(const ChartDates& dates, std::optional<std::int64_t> today = std::nullopt);

// An examined month that begins before the birth date cannot be drawn.
inline bool IsRefused(const ChartMonth& month) { return month.ElapsedDays < 0; }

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

// The person's age in full years on the first day of the examined month: one more on
// each birthday (a 29 February birthday counts on 1 March in other years). Negative
// only for a refused month.
std::int64_t AgeInYears(const ChartMonth& month);

// The day of column (0 for day 1) in words, for the tooltip and the day list, as short
// lines joined by "\n", each only where it has something to say:
//   the date, weekday and holiday: "2026年12月23日（水）　天皇誕生日"
//   the pillars: "丙午年 庚子月 辛未日"
//   the almanac (AlmanacWords) with the day's 雑節 and, on a 節入り day, the 節 and its
//     JST time before the Moon's age: "旧暦11月4日 先勝 大雪 12月7日 11:53 月齢3.1"
//   the curves and the critical marks the chart circles in the day's column:
//     "身体 −89% 感情 −43% 知性 −45%　要注意日（身体・知性）"
//   the person's 天中殺 day by the group's name, 月運天中殺 and 年運天中殺 where they
//     hold: "子丑天中殺 月運天中殺"
// Made from the month's figures alone. Empty for a column the month does not have or
// a refused month.
std::string DescribeDay(const ChartMonth& month, int column);

// The day of column in two short lines, for a glance at today: the date with its
// 六曜 and good days (天赦日, 一粒万倍日) where the almanac is known,
// "2026年12月16日（水）　赤口 天赦日 一粒万倍日", then after a "\n" the curves with the
// critical marks, the 天中殺 day by the group's name, 月運天中殺 and 年運天中殺 that
// hold, "身体 0% 感情 0% 知性 −99%　要注意日（身体・感情）　子丑天中殺". Empty where
// DescribeDay is.
std::string SummarizeDay(const ChartMonth& month, int column);

// The colour of the day's number and weekday: red on Sundays and holidays, blue on
// Saturdays, black on other days.
Color DayNameColour(const ChartDay& day);

// The day's three curves in words: "身体 −89% 感情 −43% 知性 −45%".
std::string CurveWords(const ChartDay& day);
// "要注意日（身体・知性）" for the cycles whose circle the chart draws in the day's
// column, in the chart's order; empty when there is none.
std::string CriticalWords(const ChartDay& day);

// The printed title line, e.g. "○○さん（昭和45年10月26日生まれ、56才）の2026年12月の
// リズムです。": the birth year as typed after its era name, the birth month and day,
// the age and the examined Gregorian year and month. name stands before さん; an empty
// name gives "○○", where the user writes the name by hand.
std::string TitleLine(std::string_view birthYearText, std::string_view birthMonthText,
                      std::string_view birthDayText, std::int64_t age,
                      std::string_view examinedYearText, std::string_view examinedMonthText,
                      std::string_view name = {});

// The title line of a month computed from dates: the birth year, month and day in
// decimal as converted (a typed "045" is 45), after the birth era's name (none for a
// code outside the selectors'), the age, and the Gregorian examined year and month.
std::string TitleLine(const ChartMonth& month, const ChartDates& dates);
