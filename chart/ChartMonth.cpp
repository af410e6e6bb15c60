// SPDX-License-Identifier: MIT

#include "ChartMonth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "Holidays.h"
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

// The day numbers' texts, index 0 for day 1.
constexpr std::array<std::string_view, 31> DayNumerals = {
    "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16",
    "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31"};

// The calendar month of 立春, February's 節, which opens each sexagenary year.
constexpr std::int64_t RisshunMonth = 2;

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
              {MonthAndDay(period.FirstDay, examinedYear), SolarTermName(period.FirstTerm),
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
                           {MonthAndDay(period.LastDay, y), MonthAndDay(period.LastDay + 1, y), SolarTermName(period.NextTerm)});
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
    month.SetsuName = Text(TextId::SetsuIriLabel, {SolarTermName(day.SetsuTerm)});
    const bool measured = day.Date.Year >= FirstMeasuredSolarTermYear && day.Date.Year <= LastMeasuredSolarTermYear;
    month.SetsuClock = ClockTime(day.SetsuSecond, measured);
    // "12月7日 11:53", and "12月7日17時頃" as Japanese writes it: with a blank the
    // hour's wider label would reach beyond the cleared area.
    month.SetsuTime = Text(TextId::MonthDay, {std::to_string(day.Date.Month), std::to_string(day.Date.Day)}) +
                      (measured ? " " : "") + month.SetsuClock;
    return;  // a month holds one 節
  }
}

}  // namespace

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
