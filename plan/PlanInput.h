// SPDX-License-Identifier: MIT

#pragma once

// The values an export is asked for, as a command line or a dialog types them: a
// birth date, a first month, a count of months and an alarm time. Each reader takes
// ASCII digits in a fixed form only and refuses everything else, so a face passes
// the text on and shows the refusal the core words.

#include "Calendar.h"
#include "Events.h"
#include "ICalendar.h"
#include "SolarTerms.h"
#include "Texts.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The months an export covers by default, and its bounds.
inline constexpr int DefaultPlanMonths = 12;
inline constexpr int FirstPlanMonths = 1;
inline constexpr int LastPlanMonths = MaxEventMonths;

// The reminder's time a dialog offers when one is asked for: 08:00.
inline constexpr int DefaultAlarmMinutes = 8 * 60;

struct PlanMonth {
  std::int64_t Year = 0;
  int Month = 1;  // [1, 12]
  friend constexpr bool operator==(const PlanMonth&, const PlanMonth&) = default;
};

// "1970-10-26": four digits, two, two, a day the month has, a year within the plan's.
std::optional<CivilDate> ReadPlanDate(std::string_view text);

// "2026-12": four digits and two, a month [1, 12], a year within the plan's.
std::optional<PlanMonth> ReadPlanMonth(std::string_view text);

// "12": one to three digits, [FirstPlanMonths, LastPlanMonths].
std::optional<int> ReadPlanMonths(std::string_view text);

// "08:30" or "8:30": the minutes after midnight, [0, 1439].
std::optional<int> ReadAlarmTime(std::string_view text);

// The forms the readers take, written: "2026-12" (the year in at least four digits)
// and "08:30" (minutes taken within a day).
std::string PlanMonthText(std::int64_t year, int month);
std::string AlarmTimeText(int minutes);

// An export's choices as typed: the first month, how many months, a reminder's time;
// none takes the default (the first month given, DefaultPlanMonths, no reminder).
struct CalendarTexts {
  std::optional<std::string> From;
  std::optional<std::string> Months;
  std::optional<std::string> Alarm;
};

struct CalendarRequest {
  PlanMonth From;
  int Months = DefaultPlanMonths;
  std::optional<int> AlarmMinutes;
};

// How a face words a refusal of the first month, the months and the reminder: {0} the
// value's name, {1} what was typed, {2} and {3} the lowest and highest value.
struct RequestWording {
  TextId Month;
  TextId Months;
  TextId Alarm;
};
inline constexpr RequestWording CommandLineWording{TextId::PlanMonthError, TextId::PlanMonthsError,
                                                   TextId::PlanAlarmError};
inline constexpr RequestWording DialogWording{TextId::CalendarFromError, TextId::CalendarMonthsError,
                                              TextId::CalendarAlarmError};

// The choices read in that order, or the one message refusing the first that cannot
// be read: it names the value as names gives it (from, months, alarm) and shows what
// was typed through shown. The months may not run past LastChartYear: their highest
// count is then what is left of it.
std::variant<CalendarRequest, std::string> ReadCalendarRequest(
    const CalendarTexts& texts, PlanMonth defaultFrom, const std::array<std::string, 3>& names,
    const std::function<std::string(std::string_view)>& shown, const RequestWording& wording);

// The .ics of the person's events over request (koyomi: the almanac's good days too),
// or, when those months hold none (all before the birth), the message saying so.
struct CalendarExport {
  std::optional<std::string> Ics;
  std::string Refusal;
};
CalendarExport ExportCalendarFile(const CivilDate& birth, const CalendarRequest& request, bool koyomi,
                                  const CalendarOptions& options);
