// SPDX-License-Identifier: MIT

#pragma once

// Japanese national holidays from the holiday law (20 July 1948) on, derived from the
// date, its weekday and the two equinoxes. Only the days set by special laws are
// written out as dates. Every name is a UTF-8 literal that lives as long as the program.

#include "Calendar.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The day the holiday law came into force; every earlier day has no holiday.
inline constexpr std::int64_t HolidayLawDay = DayNumber(1948, 7, 20);

// The name of the holiday on a day, empty when there is none; 振替休日 and 国民の休日 are
// "休日". 春分の日 and 秋分の日 exist only in the years SolarTermMoment computes (up to
// LastSolarTermYear); later years follow the other rules. Any day number is accepted.
std::string_view HolidayName(std::int64_t dayNumber);

// names[i] = HolidayName(firstDay + i), in one walk that looks up each equinox at most
// once, and only when the span holds one of days 15..28 of March or September. Any
// firstDay and length; past INT64_MAX the days go on with the rules' 400-year period.
void HolidayNames(std::int64_t firstDay, std::span<std::string_view> names);

struct Holiday {
  std::int64_t Day = 0;  // DayNumber
  std::string_view Name;
  friend bool operator==(const Holiday&, const Holiday&) = default;
};

// Every holiday of a Gregorian year in date order: the days of that year with a
// HolidayName. Empty before 1948; a day whose number would pass INT64_MAX is left out.
std::vector<Holiday> HolidaysOfYear(std::int64_t year);
