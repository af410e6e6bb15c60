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

// A kind a reminder may go on: its key on the command line and in a dialog's choice,
// and the dialog's label.
struct AlarmKindChoice {
  EventKind Kind;
  std::string_view Key;
  TextId Label;
};
inline constexpr std::array<AlarmKindChoice, EventKindCount> AlarmKindChoices = {
    AlarmKindChoice{EventKind::CriticalDay, "critical", TextId::AlarmKindCritical},
    AlarmKindChoice{EventKind::TenchusatsuDays, "tenchusatsu", TextId::AlarmKindTenchusatsu},
    AlarmKindChoice{EventKind::TenchusatsuMonths, "tenchusatsu-month", TextId::AlarmKindTenchusatsuMonth},
    AlarmKindChoice{EventKind::TenchusatsuYear, "tenchusatsu-year", TextId::AlarmKindTenchusatsuYear},
    AlarmKindChoice{EventKind::Tenshanichi, "tensha", TextId::AlarmKindTensha},
    AlarmKindChoice{EventKind::Ichiryumanbaibi, "ichiryu", TextId::AlarmKindIchiryu},
    AlarmKindChoice{EventKind::Taian, "taian", TextId::AlarmKindTaian},
};

// "critical,tenchusatsu": keys of AlarmKindChoices separated by commas, each at most
// once; "" is no kind. Anything else (a blank, an unknown key, an empty item) is
// refused.
std::optional<AlarmKindSet> ReadAlarmKinds(std::string_view text);

// The kinds in the form ReadAlarmKinds reads, in the order of AlarmKindChoices.
std::string AlarmKindsText(const AlarmKindSet& kinds);

// The kinds a dialog shows checked for its prefill: those text names, or
// DefaultAlarmKinds when there is no text or it cannot be read.
AlarmKindSet OfferedAlarmKinds(const std::optional<std::string>& text);

// The forms the readers take, written: "2026-12" (the year in at least four digits)
// and "08:30" (minutes taken within a day).
std::string PlanMonthText(std::int64_t year, int month);
std::string AlarmTimeText(int minutes);

// An export's choices as typed: the first month, how many months, a reminder's time,
// the kinds it goes on; none takes the default (the first month given,
// DefaultPlanMonths, no reminder, DefaultAlarmKinds).
struct CalendarTexts {
  std::optional<std::string> From;
  std::optional<std::string> Months;
  std::optional<std::string> Alarm;
  std::optional<std::string> AlarmKinds;
};

struct CalendarRequest {
  PlanMonth From;
  int Months = DefaultPlanMonths;
  std::optional<int> AlarmMinutes;
  AlarmKindSet AlarmKinds = DefaultAlarmKinds;
};

// How a face words a refusal of the first month, the months, the reminder and its
// kinds: {0} the value's name, {1} what was typed, {2} and {3} the lowest and highest
// value, or {2} the kinds' keys.
struct RequestWording {
  TextId Month;
  TextId Months;
  TextId Alarm;
  TextId AlarmKinds;
};
inline constexpr RequestWording CommandLineWording{TextId::PlanMonthError, TextId::PlanMonthsError,
                                                   TextId::PlanAlarmError, TextId::PlanAlarmKindsError};
inline constexpr RequestWording DialogWording{TextId::CalendarFromError, TextId::CalendarMonthsError,
                                              TextId::CalendarAlarmError, TextId::CalendarAlarmKindsError};

// The choices read in that order, or the one message refusing the first that cannot
// be read: it names the value as names gives it (from, months, alarm, kinds) and shows what
// was typed through shown. The months may not run past LastChartYear: their highest
// count is then what is left of it.
std::variant<CalendarRequest, std::string> ReadCalendarRequest(
    const CalendarTexts& texts, PlanMonth defaultFrom, const std::array<std::string, 4>& names,
    const std::function<std::string(std::string_view)>& shown, const RequestWording& wording);

// The .ics of the person's events over request (almanacDays: the almanac's good days too),
// or, when those months hold none (all before the birth), the message saying so.
struct CalendarExport {
  std::optional<std::string> Ics;
  std::string Refusal;
};
CalendarExport ExportCalendarFile(const CivilDate& birth, const CalendarRequest& request, bool almanacDays,
                                  const CalendarOptions& options);
