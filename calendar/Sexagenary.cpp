#include "Sexagenary.h"

#include "SolarTerms.h"

namespace {

// The JST date of the 節 of calendar month `month` of `year`; month 0 is December of
// the year before and 13 January of the next. nullopt outside the computed years.
std::optional<std::int64_t> SetsuDay(std::int64_t year, std::int64_t month) {
  const auto moment =
      SolarTermMoment(year + FloorDiv(month - 1, 12), SetsuTermOfMonth(FloorMod(month - 1, 12) + 1));
  if (!moment) return std::nullopt;
  return moment->Day;
}

// The days whose Gregorian year SolarTermMoment computes; checked first, so that no
// arithmetic below sees an extreme day number.
constexpr std::int64_t FirstDay = DayNumber(FirstSolarTermYear, 1, 1);
constexpr std::int64_t LastDay = DayNumber(LastSolarTermYear, 12, 31);

}  // namespace

std::optional<SexagenaryMonth> SexagenaryMonthOfDay(std::int64_t dayNumber) {
  if (dayNumber < FirstDay || dayNumber > LastDay) return std::nullopt;
  const CivilDate date = CivilFromDayNumber(dayNumber);
  // The month opened by this calendar month's 節, or else by the one before.
  std::int64_t openingMonth = date.Month;  // [0, 12]
  std::optional<std::int64_t> first = SetsuDay(date.Year, openingMonth);
  if (first && dayNumber < *first) first = SetsuDay(date.Year, --openingMonth);
  const std::optional<std::int64_t> next = SetsuDay(date.Year, openingMonth + 1);
  if (!first || !next) return std::nullopt;

  const std::int64_t calendarMonth = FloorMod(openingMonth - 1, 12) + 1;  // [1, 12]
  const std::int64_t calendarYear = date.Year + FloorDiv(openingMonth - 1, 12);
  SexagenaryMonth month;
  // 丑, opened by 小寒 in January, is the last month of the year before.
  month.Year = calendarMonth == 1 ? calendarYear - 1 : calendarYear;
  month.Branch = SetsuMonthBranch(calendarMonth);
  month.Stem = MonthStemIndex(YearStemIndex(month.Year), month.Branch);
  month.FirstDay = *first;
  month.NextFirstDay = *next;
  return month;
}

std::optional<std::int64_t> SexagenaryYearOfDay(std::int64_t dayNumber) {
  if (dayNumber < FirstDay || dayNumber > LastDay) return std::nullopt;
  const std::int64_t year = CivilFromDayNumber(dayNumber).Year;
  const auto risshun = SolarTermMoment(year, RisshunTerm);
  if (!risshun) return std::nullopt;
  return dayNumber >= risshun->Day ? year : year - 1;
}
