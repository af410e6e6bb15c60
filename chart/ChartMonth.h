// SPDX-License-Identifier: MIT

#pragma once

// The month chart's figures and texts, each computed once from the typed dates: every
// rule of the calendar is applied here, so that drawing and words read only these.

#include "Biorhythm.h"
#include "Calendar.h"
#include "Canvas.h"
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
  // which has no name, and filled by AskChart for every chart it answers.
  std::string Title;
};

// The figures of one chart. Total: any field values give a defined result (numbers
// beyond +-2^32, which no field can hold, are taken as that bound).
// today is today's day number from the face's clock, for the mark of its column;
// none marks no day.
ChartMonth ComputeChartMonth(const ChartDates& dates, std::optional<std::int64_t> today = std::nullopt);

// An examined month that begins before the birth date cannot be drawn.
inline bool IsRefused(const ChartMonth& month) { return month.ElapsedDays < 0; }

// The person's age in full years on the first day of the examined month: one more on
// each birthday (a 29 February birthday counts on 1 March in other years). Negative
// only for a refused month.
std::int64_t AgeInYears(const ChartMonth& month);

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
