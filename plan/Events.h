// SPDX-License-Identifier: MIT

#pragma once

// The events of a person over a run of months, as a calendar program takes them: the
// critical days, the runs of 天中殺 days, the 月運天中殺 and 年運天中殺 periods and,
// on request, the almanac's good days. Each is read off the month charts
// (ComputeChartMonth), so an event stands exactly where the chart shows it.

#include "Calendar.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class EventKind {
  CriticalDay,        // a day with a circle on the chart
  TenchusatsuDays,    // a run of consecutive 天中殺 days
  TenchusatsuMonths,  // 月運天中殺, as the chart's band: one event per period
  TenchusatsuYear,    // 年運天中殺, as the chart's band: one event per 天中殺 year
  Tenshanichi,        // the almanac's days, with the option
  Ichiryumanbaibi,
  Taian,
};

// How many kinds there are: EventKind's values are [0, EventKindCount).
inline constexpr std::size_t EventKindCount = 7;
static_assert(static_cast<std::size_t>(EventKind::Taian) + 1 == EventKindCount);

// One all-day event from FirstDay to LastDay (day numbers, both within the range).
// WholeFirstDay is the first day of the whole event, before the range cut it: the
// same for every range that holds part of it, so an export names it the same way.
struct PersonEvent {
  EventKind Kind = EventKind::CriticalDay;
  std::int64_t FirstDay = 0;
  std::int64_t LastDay = 0;
  std::int64_t WholeFirstDay = 0;
  std::string Summary;      // UTF-8, one line: 「要注意日（身体・知性）」, 「天中殺」, ...
  std::string Description;  // UTF-8, one line: the day's curve values, the period, ...
  friend bool operator==(const PersonEvent&, const PersonEvent&) = default;
};

// The most months one call covers: ten years.
inline constexpr int MaxEventMonths = 120;

// The events of the person born on birth over `months` months from fromMonth of
// fromYear (a month outside [1, 12] counts on from January of fromYear), ordered by
// first day and then by kind. months is taken within [0, MaxEventMonths]. A critical
// day's crossing between two days belongs to the earlier day, as on the chart;
// several cycles on one day make one event naming them in the chart's order. A
// month that begins before the birth date has no events, as the chart draws none.
// almanac adds 天赦日, 一粒万倍日 and 大安, where the almanac of the day is known.
std::vector<PersonEvent> PersonEvents(const CivilDate& birth, std::int64_t fromYear, std::int64_t fromMonth,
                                      int months, bool almanac);
