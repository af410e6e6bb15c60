// SPDX-License-Identifier: MIT

#include "Sexagenary.h"

#include "SolarTerms.h"

namespace {

// The days whose Gregorian year SolarTermMoment computes; checked first, so that no
// arithmetic below sees an extreme day number.
constexpr std::int64_t FirstDay = DayNumber(FirstSolarTermYear, 1, 1);
constexpr std::int64_t LastDay = DayNumber(LastSolarTermYear, 12, 31);

}  // namespace

std::optional<std::int64_t> SetsuDayOfMonth(std::int64_t year, std::int64_t month) {
  // Far outside the computed years, and before any arithmetic could overflow.
  if (year < FirstSolarTermYear - 1 || year > LastSolarTermYear + 1) return std::nullopt;
  const std::int64_t calendarYear = year + FloorDiv(month - 1, 12);
  const auto moment = SolarTermMoment(calendarYear, SetsuTermOfMonth(FloorMod(month - 1, 12) + 1));
  if (!moment) return std::nullopt;
  return moment->Day;
}

std::optional<SexagenaryMonth> SexagenaryMonthOfDay(std::int64_t dayNumber) {
  if (dayNumber < FirstDay || dayNumber > LastDay) return std::nullopt;
  const CivilDate date = CivilFromDayNumber(dayNumber);
  const std::optional<std::int64_t> setsu = SetsuDayOfMonth(date.Year, date.Month);
  if (!setsu) return std::nullopt;
  const MonthPillar pillar = MonthPillarOfDay(dayNumber, date, *setsu);
  // The calendar month whose 節 opened it, and the one whose 節 ends it.
  const std::int64_t openingMonth = dayNumber >= *setsu ? date.Month : date.Month - 1;  // [0, 12]
  const std::optional<std::int64_t> first =
      openingMonth == date.Month ? setsu : SetsuDayOfMonth(date.Year, openingMonth);
  const std::optional<std::int64_t> next =
      openingMonth == date.Month ? SetsuDayOfMonth(date.Year, openingMonth + 1) : setsu;
  if (!first || !next) return std::nullopt;
  return SexagenaryMonth{pillar.Year, pillar.Branch, pillar.Stem, *first, *next};
}

std::optional<SexagenaryMonth> SexagenaryMonthOpenedIn(std::int64_t year, std::int64_t month) {
  const std::optional<std::int64_t> setsu = SetsuDayOfMonth(year, month);
  if (!setsu) return std::nullopt;
  return SexagenaryMonthOfDay(*setsu);
}

std::optional<std::int64_t> SexagenaryYearOfDay(std::int64_t dayNumber) {
  if (dayNumber < FirstDay || dayNumber > LastDay) return std::nullopt;
  const std::int64_t year = CivilFromDayNumber(dayNumber).Year;
  const auto risshun = SolarTermMoment(year, RisshunTerm);
  if (!risshun) return std::nullopt;
  return dayNumber >= risshun->Day ? year : year - 1;
}
