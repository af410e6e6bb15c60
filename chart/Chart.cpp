// SPDX-License-Identifier: MIT

#include "Chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "Holidays.h"
#include "ScaledCanvas.h"
#include "SolarTerms.h"
#include "Texts.h"

static_assert(sizeof(int) >= 4);

namespace {

// Every number a field can hold (0 .. 2^31 - 1) lies inside this bound, and the
// calendar is exact within it, so clamping changes no real chart and keeps any
// other value from overflowing.
constexpr std::int64_t CalendarBound = std::int64_t{1} << 32;

std::int64_t WithinCalendar(std::int64_t value) {
  return std::clamp(value, -CalendarBound, CalendarBound);
}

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

// ---------------------------------------------------------------------------
// The figures and texts

// The day numbers' texts, index 0 for day 1.
constexpr std::array<std::string_view, 31> DayNumerals = {
    "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16",
    "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31"};

// The calendar month of 立春, February's 節, which opens each sexagenary year.
constexpr std::int64_t RisshunMonth = 2;

std::string_view TermName(int term) {
  return SolarTermNames[static_cast<std::size_t>(FloorMod(term, SolarTermCount))];
}

// The 節 that opens the sexagenary month of a branch: the 節 of the calendar month
// of the same number (子 0 is December's 大雪).
int OpeningTerm(int branch) { return SetsuTermOfMonth(branch); }

// "12月7日" (MonthDay), marked as in the year after or before the examined one, or
// with its own year further away.
std::string MonthAndDay(std::int64_t dayNumber, std::int64_t examinedYear) {
  const CivilDate date = CivilFromDayNumber(dayNumber);
  const std::string monthDay = Text(TextId::MonthDay, {std::to_string(date.Month), std::to_string(date.Day)});
  if (date.Year == examinedYear + 1) return Text(TextId::NextYearDate, {monthDay});
  if (date.Year == examinedYear - 1) return Text(TextId::PreviousYearDate, {monthDay});
  if (date.Year != examinedYear) return Text(TextId::OtherYearDate, {std::to_string(date.Year), monthDay});
  return monthDay;
}

// "（正しくは、12月7日の大雪から、翌年2月3日まで）"; the year's ends are 立春 and 節分.
std::string ExactPeriod(const TenchusatsuPeriod& period, std::int64_t examinedYear, bool year) {
  return Text(year ? TextId::TenchusatsuYearPeriod : TextId::TenchusatsuMonthsPeriod,
              {MonthAndDay(period.FirstDay, examinedYear), TermName(period.FirstTerm),
               MonthAndDay(period.LastDay, examinedYear)});
}

// "11:53": the moment to the nearest minute, as almanacs give it, where the year's
// moments are measured; elsewhere "12時頃", to the nearest hour. Either way a moment at
// the very end of a day stays on its day.
std::string ClockTime(double second, bool measured) {
  std::array<char, 16> text{};
  if (measured) {
    const int minutes = std::clamp(static_cast<int>(std::lround(second / 60)), 0, 24 * 60 - 1);
    std::snprintf(text.data(), text.size(), "%d:%02d", minutes / 60, minutes % 60);
  } else {
    const int hours = std::clamp(static_cast<int>(std::lround(second / 3600)), 0, 23);
    return Text(TextId::AboutHour, {std::to_string(hours)});
  }
  return text.data();
}

// The first and second 天中殺 months' period, the first opened in calendar month
// `month` of `year`: from its 節入り day to the day before the 節入り after the second.
std::optional<TenchusatsuPeriod> TwoMonthsFrom(std::int64_t year, std::int64_t month) {
  const auto first = SexagenaryMonthOpenedIn(year, month);
  if (!first) return std::nullopt;
  const auto second = SexagenaryMonthOfDay(first->NextFirstDay);
  if (!second) return std::nullopt;
  return TenchusatsuPeriod{first->FirstDay, OpeningTerm(first->Branch), second->NextFirstDay - 1,
                    OpeningTerm(second->Branch + 1)};
}

// The sexagenary year opened by the 立春 of `year`: to the day before the next 立春.
std::optional<TenchusatsuPeriod> YearFrom(std::int64_t year) {
  const auto first = SexagenaryMonthOpenedIn(year, RisshunMonth);
  const auto next = SexagenaryMonthOpenedIn(year + 1, RisshunMonth);
  if (!first || !next) return std::nullopt;
  return TenchusatsuPeriod{first->FirstDay, RisshunTerm, next->FirstDay - 1, RisshunTerm};
}

// Each column's day: its date, names, holiday, pillars, 節入り, 天中殺 marks and curves.
void FillDays(ChartMonth& month, int n) {
  std::array<std::string_view, 31> holidays{};
  HolidayNames(month.MonthStartDayNumber, std::span(holidays).first(static_cast<std::size_t>(n)));
  // The sexagenary month of the day at hand: looked up again only where it ends.
  std::optional<SexagenaryMonth> sexagenary;
  std::array<int, CycleCount> phases{};
  for (std::size_t i = 0; i < CycleCount; ++i) phases[i] = StartPhase(month.ElapsedDays, BiorhythmCycles[i].Period);
  for (int j = 0; j < n; ++j) {
    ChartDay& day = month.Days[static_cast<std::size_t>(j)];
    day.DayNumber = month.MonthStartDayNumber + j;
    day.Date = CivilFromDayNumber(day.DayNumber);
    day.Weekday = WeekdayIndex(day.DayNumber);
    day.Stem = DayStemIndex(day.DayNumber);
    day.Branch = DayBranchIndex(day.DayNumber);
    day.NumberText = DayNumerals[static_cast<std::size_t>(j)];
    day.WeekdayName = WeekdayNames[static_cast<std::size_t>(day.Weekday)];
    day.StemName = StemNames[static_cast<std::size_t>(day.Stem)];
    day.BranchName = BranchNames[static_cast<std::size_t>(day.Branch)];
    day.Holiday = holidays[static_cast<std::size_t>(j)];
    day.TenchusatsuDay = IsTenchusatsuDay(day.Branch, month.Pair);
    for (std::size_t i = 0; i < CycleCount; ++i) {
      const BiorhythmCycle& cycle = BiorhythmCycles[i];
      const int value = BiorhythmValue(phases[i], cycle.Period);  // [-79, 79]
      day.Values[i] = value;
      day.Percents[i] = (value * 100 + (value < 0 ? -40 : 40)) / 80;  // [-99, 99]
      day.Marks[i] = CriticalMarkAt(phases[i], cycle);
      phases[i] = NextPhase(phases[i], cycle.Period);
    }
    if (!sexagenary || day.DayNumber >= sexagenary->NextFirstDay) {
      sexagenary = SexagenaryMonthOfDay(day.DayNumber);
    }
    if (!sexagenary) continue;
    day.HasPillars = true;
    day.Month = {sexagenary->Year, sexagenary->Stem, sexagenary->Branch};
    day.YearStem = YearStemIndex(sexagenary->Year);
    day.YearBranch = YearBranchIndex(sexagenary->Year);
    day.TenchusatsuMonth = IsTenchusatsuDay(sexagenary->Branch, month.Pair);
    day.TenchusatsuYear = IsTenchusatsuDay(day.YearBranch, month.Pair);
    if (const std::optional<DayAlmanac> almanac = AlmanacOfDay(day.DayNumber, sexagenary->Branch)) {
      day.HasAlmanac = true;
      day.Almanac = *almanac;
      std::size_t signs = 0;
      if (almanac->Senjitsu & Tenshanichi) day.Signs[signs++] = AlmanacSign::Tenshanichi;
      if (almanac->Senjitsu & Ichiryumanbaibi) day.Signs[signs++] = AlmanacSign::Ichiryumanbaibi;
      if (signs == 0 && almanac->Rokuyo == Taian) day.Signs[signs++] = AlmanacSign::Taian;
    }
    if (day.DayNumber == sexagenary->FirstDay) {
      day.SetsuTerm = OpeningTerm(sexagenary->Branch);
      if (const auto moment = SolarTermMoment(day.Date.Year, day.SetsuTerm)) day.SetsuSecond = moment->Second;
    }
  }
}

// The exact periods behind the notes of a month typed as 1 to 12.
void FillTenchusatsuPeriods(ChartMonth& month) {
  const std::int64_t y = month.ExaminedYear;
  const std::int64_t m = month.ExaminedMonth;
  if (m < 1 || m > 12) return;
  const TenchusatsuPair& pair = month.Pair;
  // The month after the second 天中殺 one.
  const std::int64_t after = pair.Month2 % 12 + 1;  // [1, 12]
  if (IsTenchusatsuMonth(m, pair)) {
    month.TenchusatsuMonthsPeriod = TwoMonthsFrom(y, m == pair.Month1 ? m : m - 1);  // 0 is December before
  } else if (m == after) {
    month.TenchusatsuMonthsEndingPeriod = TwoMonthsFrom(y, m - 2);
  }
  if (IsTenchusatsuYear(y, pair)) {
    month.TenchusatsuYearPeriod = YearFrom(y);
  } else if ((m == 1 || m == 2) && IsTenchusatsuYear(y - 1, pair)) {
    month.TenchusatsuYearEndingPeriod = YearFrom(y - 1);
  }
}

// The red notes, with the exact periods where they are known, or the notes of a month
// or January that still lies in the 天中殺 period before it; the black year line.
void FillNotes(ChartMonth& month) {
  const std::int64_t y = month.ExaminedYear;
  if (IsTenchusatsuMonth(month.ExaminedMonth, month.Pair)) {
    month.MonthNote = Text(TextId::TenchusatsuMonthNote);
    // Where the solar terms are not computed, the note says how the period is counted.
    month.MonthNote += month.TenchusatsuMonthsPeriod ? ExactPeriod(*month.TenchusatsuMonthsPeriod, y, false)
                                                     : std::string(Text(TextId::TenchusatsuMonthsRule));
  } else if (month.TenchusatsuMonthsEndingPeriod) {
    // "10月7日までは、月運天中殺です。（10月8日の寒露まで）"
    const TenchusatsuPeriod& period = *month.TenchusatsuMonthsEndingPeriod;
    month.MonthNote = Text(TextId::TenchusatsuMonthsEndingNote,
                           {MonthAndDay(period.LastDay, y), MonthAndDay(period.LastDay + 1, y), TermName(period.NextTerm)});
  }
  if (IsTenchusatsuYear(y, month.Pair)) {
    month.YearNote = Text(TextId::TenchusatsuYearNote);
    month.YearNote += month.TenchusatsuYearPeriod
                          ? ExactPeriod(*month.TenchusatsuYearPeriod, y, true)
                          : Text(TextId::TenchusatsuYearRule, {std::to_string(RisshunMonth)});
  } else if (month.TenchusatsuYearEndingPeriod) {
    // "2月3日の節分までは、年運天中殺です。"
    month.YearNote = Text(TextId::TenchusatsuYearEndingNote, {MonthAndDay(month.TenchusatsuYearEndingPeriod->LastDay, y)});
  }
  month.YearLine = Text(TextId::YearLine, {std::string(StemNames[static_cast<std::size_t>(YearStemIndex(y))]) +
                                               std::string(BranchNames[static_cast<std::size_t>(YearBranchIndex(y))])});
}

// The label beside the chart of the month's 節入り day, and its time for the words.
void FillSetsuLabel(ChartMonth& month, int n) {
  for (int j = 0; j < n; ++j) {
    const ChartDay& day = month.Days[static_cast<std::size_t>(j)];
    if (day.SetsuTerm < 0) continue;
    month.SetsuColumn = j;
    month.SetsuName = Text(TextId::SetsuIriLabel, {TermName(day.SetsuTerm)});
    const bool measured = day.Date.Year >= FirstMeasuredSolarTermYear && day.Date.Year <= LastMeasuredSolarTermYear;
    month.SetsuClock = ClockTime(day.SetsuSecond, measured);
    // "12月7日 11:53", and "12月7日17時頃" as Japanese writes it: with a blank the
    // hour's wider label would reach beyond the cleared area.
    month.SetsuTime = Text(TextId::MonthDay, {std::to_string(day.Date.Month), std::to_string(day.Date.Day)}) +
                      (measured ? " " : "") + month.SetsuClock;
    return;  // a month holds one 節
  }
}

// ---------------------------------------------------------------------------
// The drawing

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

// "丙午年 庚子月 辛未日", or the day's own pillar where the others are not known.
std::string Pillars(const ChartDay& day) {
  std::string text;
  if (day.HasPillars) {
    text += Text(TextId::YearPillar, {StemNames[static_cast<std::size_t>(day.YearStem)],
                                      BranchNames[static_cast<std::size_t>(day.YearBranch)]});
    text += " ";
    text += Text(TextId::MonthPillar, {StemNames[static_cast<std::size_t>(day.Month.Stem)],
                                       BranchNames[static_cast<std::size_t>(day.Month.Branch)]});
    text += " ";
  }
  text += Text(TextId::DayPillar, {day.StemName, day.BranchName});
  return text;
}

// A percentage with a true minus sign, as typeset text has it: "−71%".
std::string SignedPercent(int value) {
  return value < 0 ? Text(TextId::NegativePercent, {std::to_string(-value)})
                   : Text(TextId::Percent, {std::to_string(value)});
}

// The cycle's legend without its letter: "身体(P)" is 身体.
std::string_view CycleName(std::size_t i) {
  const std::string_view legend = BiorhythmCycles[i].Legend;
  return legend.substr(0, legend.find('('));
}

// "天中殺 月運天中殺 年運天中殺", those that hold.
// The 天中殺 day named by the person's group ("辰巳天中殺"), then 月運天中殺 and
// 年運天中殺, each only where it holds.
std::string VoidWords(const ChartDay& day, std::string_view group) {
  std::string voids;
  for (const auto& [holds, name] : {std::pair{day.TenchusatsuDay, group},
                                    std::pair{day.TenchusatsuMonth, Text(TextId::TenchusatsuMonthWord)},
                                    std::pair{day.TenchusatsuYear, Text(TextId::TenchusatsuYearWord)}}) {
    if (!holds) continue;
    if (!voids.empty()) voids += " ";
    voids += name;
  }
  return voids;
}

}  // namespace

Color DayNameColour(const ChartDay& day) {
  // A holiday is red like a Sunday, also on a Saturday.
  if (day.Weekday == SundayIndex || !day.Holiday.empty()) return clRed;
  return day.Weekday == SaturdayIndex ? clBlue : clBlack;
}

std::string CurveWords(const ChartDay& day) {
  std::string text;
  for (std::size_t i = 0; i < CycleCount; ++i) {
    if (i > 0) text += " ";
    text += CycleName(i);
    text += " " + SignedPercent(day.Percents[i]);
  }
  return text;
}

std::string CriticalWords(const ChartDay& day) {
  std::string names;
  for (std::size_t i = 0; i < CycleCount; ++i) {
    if (day.Marks[i] == CriticalMark::NoMark) continue;
    if (!names.empty()) names += Text(TextId::CriticalCyclesJoin);
    names += CycleName(i);
  }
  return names.empty() ? names : Text(TextId::CriticalDayWords, {names});
}

ChartMonth ComputeChartMonth(const ChartDates& dates, std::optional<std::int64_t> today) {
  ChartMonth month;
  const std::int64_t birthYear =
      GregorianYear(dates.BirthEra, WithinCalendar(dates.BirthYear));  // |.| <= 2^32 + 1988
  month.BirthDayNumber = DayNumber(birthYear, WithinCalendar(dates.BirthMonth),
                                   WithinCalendar(dates.BirthDay));  // |.| < 2^45
  month.ExaminedYear = GregorianYear(dates.ExaminedEra, WithinCalendar(dates.ExaminedYear));
  month.ExaminedMonth = WithinCalendar(dates.ExaminedMonth);
  month.DaysInMonth = DaysInMonth(month.ExaminedYear, month.ExaminedMonth);  // [28, 31]
  month.MonthStartDayNumber = DayNumber(month.ExaminedYear, month.ExaminedMonth, 1);
  month.ElapsedDays = month.MonthStartDayNumber - month.BirthDayNumber;  // |.| < 2^46
  month.Pair =
      FindTenchusatsuPair(DayStemIndex(month.BirthDayNumber), DayBranchIndex(month.BirthDayNumber));
  month.GroupName = Text(TextId::TenchusatsuGroup, {BranchNames[static_cast<std::size_t>(month.Pair.Branch1)],
                                                    BranchNames[static_cast<std::size_t>(month.Pair.Branch2)]});
  if (today) {
    // Compared before subtracting: any day number is accepted without overflow.
    const std::int64_t start = month.MonthStartDayNumber;
    if (*today >= start && *today < start + month.DaysInMonth) {
      month.TodayColumn = static_cast<int>(*today - start);  // [0, 30]
    }
  }
  FillDays(month, month.DaysInMonth);
  FillTenchusatsuPeriods(month);
  FillNotes(month);
  FillSetsuLabel(month, month.DaysInMonth);
  return month;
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

std::int64_t AgeInYears(const ChartMonth& month) {
  const CivilDate birth = CivilFromDayNumber(month.BirthDayNumber);
  const CivilDate first = CivilFromDayNumber(month.MonthStartDayNumber);
  const bool beforeBirthday =
      first.Month < birth.Month || (first.Month == birth.Month && first.Day < birth.Day);
  return first.Year - birth.Year - (beforeBirthday ? 1 : 0);
}

std::string TitleLine(std::string_view birthYearText, std::string_view birthMonthText,
                      std::string_view birthDayText, std::int64_t age,
                      std::string_view examinedYearText, std::string_view examinedMonthText,
                      std::string_view name) {
  return Text(TextId::TitleLine, {name.empty() ? Text(TextId::NoName) : name, birthYearText, birthMonthText,
                                  birthDayText, std::to_string(age), examinedYearText, examinedMonthText});
}

std::string TitleLine(const ChartMonth& month, const ChartDates& dates) {
  const std::string_view era = dates.BirthEra >= 0 && dates.BirthEra < EraCount
                                   ? EraNames[static_cast<std::size_t>(dates.BirthEra)]
                                   : std::string_view();
  return TitleLine(std::string(era) + std::to_string(dates.BirthYear), std::to_string(dates.BirthMonth),
                   std::to_string(dates.BirthDay), AgeInYears(month), std::to_string(month.ExaminedYear),
                   std::to_string(month.ExaminedMonth), dates.Name);
}

namespace {

// The day of the chart's column, none when the chart is refused or has no such column.
const ChartDay* DayOfColumn(const ChartMonth& month, int column) {
  if (IsRefused(month) || column < 0 || column >= std::clamp(month.DaysInMonth, 28, 31)) return nullptr;
  return &month.Days[static_cast<std::size_t>(column)];
}

// The day's words begin with its date and weekday.
std::string DateWords(const ChartDay& day) {
  return Text(TextId::DayDate, {std::to_string(day.Date.Year), std::to_string(day.Date.Month),
                                std::to_string(day.Date.Day), day.WeekdayName});
}

}  // namespace

std::string DescribeDay(const ChartMonth& month, int column) {
  const ChartDay* shown = DayOfColumn(month, column);
  if (shown == nullptr) return {};
  const ChartDay& day = *shown;
  constexpr std::string_view Gap = Text(TextId::WordsGap);
  std::string text = DateWords(day);
  if (!day.Holiday.empty()) {
    text += Gap;
    text += day.Holiday;
  }
  text += '\n';
  text += Pillars(day);
  // The day's 雑節 and 節 stand among the almanac's words, before the Moon's age.
  std::string season;
  if (day.HasAlmanac) {
    for (std::size_t i = 0; i < ZassetsuNames.size(); ++i) {
      if ((day.Almanac.Zassetsu & (1u << i)) == 0) continue;
      if (!season.empty()) season += " ";
      season += ZassetsuNames[i];
    }
  }
  if (day.SetsuTerm >= 0) {
    if (!season.empty()) season += " ";
    season += TermName(day.SetsuTerm);
    season += " " + month.SetsuClock;
  }
  if (day.HasAlmanac) {
    text += '\n';
    text += AlmanacWords(day.Almanac, season);
  } else if (!season.empty()) {
    text += '\n';
    text += season;
  }
  text += '\n';
  text += CurveWords(day);
  const std::string critical = CriticalWords(day);
  if (!critical.empty()) {
    text += Gap;
    text += critical;
  }
  const std::string voids = VoidWords(day, month.GroupName);
  if (!voids.empty()) {
    text += '\n';
    text += voids;
  }
  return text;
}

std::string SummarizeDay(const ChartMonth& month, int column) {
  const ChartDay* shown = DayOfColumn(month, column);
  if (shown == nullptr) return {};
  const ChartDay& day = *shown;
  constexpr std::string_view Gap = Text(TextId::WordsGap);
  std::string text = DateWords(day);
  if (day.HasAlmanac) {
    text += Gap;
    text += RokuyoNames[static_cast<std::size_t>(day.Almanac.Rokuyo) % RokuyoNames.size()];
    // The good days people plan by, after the 六曜 (大安 is one of them).
    for (std::size_t i = 0; i < SenjitsuNames.size(); ++i) {
      if ((day.Almanac.Senjitsu & (1u << i)) == 0) continue;
      text += " ";
      text += SenjitsuNames[i];
    }
  }
  text += "\n";
  text += CurveWords(day);
  for (const std::string& part : {CriticalWords(day), VoidWords(day, month.GroupName)}) {
    if (part.empty()) continue;
    text += Gap;
    text += part;
  }
  return text;
}
