#pragma once

// The month chart: its figures, computed once from the typed dates, and the
// drawing of those figures on a Canvas, on screen (scale 1) or on paper (scale 4).

#include "Canvas.h"
#include "Calendar.h"
#include "Sexagenary.h"

#include <cstdint>
#include <string>

// The dates as read from the fields: era codes and the numbers as typed.
struct ChartDates {
  EraCode BirthEra = 0;
  std::int64_t BirthYear = 0;  // within the era
  std::int64_t BirthMonth = 0;
  std::int64_t BirthDay = 0;
  EraCode ExaminedEra = 0;
  std::int64_t ExaminedYear = 0;  // within the era
  std::int64_t ExaminedMonth = 0;
};

// Everything one chart shows, computed by the calendar routines.
struct ChartMonth {
  std::int64_t BirthDayNumber = 0;
  std::int64_t ExaminedYear = 0;   // Gregorian
  std::int64_t ExaminedMonth = 0;  // as typed
  int DaysInMonth = 31;            // [28, 31]
  std::int64_t MonthStartDayNumber = 0;
  std::int64_t ElapsedDays = 0;    // negative: the month begins before the birth date
  TenchusatsuPair Pair;
};

// The figures of one chart. Total: any field values give a defined result (numbers
// beyond +-2^32, which no field can hold, are taken as that bound).
ChartMonth ComputeChartMonth(const ChartDates& dates);

// An examined month that begins before the birth date cannot be drawn.
inline bool IsRefused(const ChartMonth& month) { return month.ElapsedDays < 0; }

// The area a drawing clears, which holds everything the chart draws on screen.
inline constexpr int ClearedWidth = 720;
inline constexpr int ClearedHeight = 420;

// Clears the picture: rectangle (0, 0)-(720, 420) in the current pen and brush.
void ClearChart(Canvas& canvas);

// The note drawn at (250, 180) after a refused month, black on white.
void DrawRefusalNote(Canvas& canvas);

// The note drawn at (200, 180) after a field with a character that is not a digit,
// in the canvas's current colours.
void DrawInputNote(Canvas& canvas);

// The complete chart of a month: chart area and stripes, legend, zone arrows,
// baseline, curves and critical-day circles, day rows, notes and the year line, in
// that order, every coordinate multiplied by scale. Expects and leaves the canvas
// with pen black, brush white, font black. A scale outside [1, 100] and a
// DaysInMonth outside [28, 31] are taken as the nearest bound.
void DrawMonthChart(Canvas& canvas, const ChartMonth& month, int scale);

// The person's age in full years on the first day of the examined month: one more on
// each birthday (a 29 February birthday counts on 1 March in other years). Negative
// only for a refused month.
std::int64_t AgeInYears(const ChartMonth& month);

// The printed title line, e.g. "○○さん（昭和45年10月26日生まれ、56才）の2026年12月の
// リズムです。": the birth year as typed after its era name, the birth month and day,
// the age and the examined Gregorian year and month. "○○" is where the user writes the
// name by hand.
std::string TitleLine(std::string_view birthYearText, std::string_view birthMonthText,
                      std::string_view birthDayText, std::int64_t age,
                      std::string_view examinedYearText, std::string_view examinedMonthText);
