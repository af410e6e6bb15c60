// SPDX-License-Identifier: MIT

#include "PlanInput.h"

#include "ICalendar.h"
#include "Texts.h"

#include <algorithm>
#include <cstdint>

namespace {

// The number text's digits write; nothing when text is empty, longer than 4 or
// holds anything but ASCII digits. [0, 9999]
std::optional<int> Digits(std::string_view text) {
  // Signs and blanks are not digits, so "+1" or " 7" yields nothing.
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');  // [0, 9999]
  }
  return value;
}

bool IsPlanYear(int year) { return year >= FirstChartYear && year <= LastChartYear; }

}  // namespace

std::optional<PlanMonth> ReadPlanMonth(std::string_view text) {
  // Exactly "YYYY-MM": "2026-7" fails on length, and the year must lie within the chart's years.
  if (text.size() != 7 || text[4] != '-') return std::nullopt;
  const std::optional<int> year = Digits(text.substr(0, 4));
  const std::optional<int> month = Digits(text.substr(5, 2));
  if (!year || !month || !IsPlanYear(*year) || *month < 1 || *month > 12) return std::nullopt;
  return PlanMonth{*year, *month};
}

std::optional<CivilDate> ReadPlanDate(std::string_view text) {
  // Exactly "YYYY-MM-DD", with the day checked against DaysInMonth of that year and month, so a
  // day past the month's end is refused.
  if (text.size() != 10 || text[7] != '-') return std::nullopt;
  const std::optional<PlanMonth> month = ReadPlanMonth(text.substr(0, 7));
  const std::optional<int> day = Digits(text.substr(8, 2));
  if (!month || !day || *day < 1 || *day > DaysInMonth(month->Year, month->Month)) return std::nullopt;
  return CivilDate{month->Year, month->Month, *day};
}

std::optional<int> ReadPlanMonths(std::string_view text) {
  if (text.size() > 3) return std::nullopt;
  const std::optional<int> months = Digits(text);
  if (!months || *months < FirstPlanMonths || *months > LastPlanMonths) return std::nullopt;
  return months;
}

// "H:MM" or "HH:MM": the colon is at offset 1 or 2 and exactly two digits follow. For example,
// "9:05" gives 545, while "24:00" and "9:5" are refused.
std::optional<int> ReadAlarmTime(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 1 || colon > 2 || text.size() != colon + 3) return std::nullopt;
  const std::optional<int> hour = Digits(text.substr(0, colon));
  const std::optional<int> minute = Digits(text.substr(colon + 1));
  if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
  return *hour * 60 + *minute;  // [0, 1439]
}

// Comma-separated keys from AlarmKindChoices. An empty text is the empty set, meaning no
// reminders. An unknown or repeated key refuses the whole text, and a trailing comma gives an
// empty last key that is looked up like any other.
std::optional<AlarmKindSet> ReadAlarmKinds(std::string_view text) {
  AlarmKindSet kinds;
  if (text.empty()) return kinds;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string_view key = text.substr(at, comma - at);
    const auto choice = std::find_if(AlarmKindChoices.begin(), AlarmKindChoices.end(),
                                     [&](const AlarmKindChoice& c) { return c.Key == key; });
    if (choice == AlarmKindChoices.end()) return std::nullopt;
    const auto bit = static_cast<std::size_t>(choice->Kind);
    if (kinds.test(bit)) return std::nullopt;
    kinds.set(bit);
    at = comma + 1;
  }
  return kinds;
}

// Keys are written in AlarmKindChoices order, whatever order they were read in.
std::string AlarmKindsText(const AlarmKindSet& kinds) {
  std::string text;
  for (const AlarmKindChoice& choice : AlarmKindChoices) {
    if (!kinds.test(static_cast<std::size_t>(choice.Kind))) continue;
    if (!text.empty()) text += ',';
    text += choice.Key;
  }
  return text;
}

// A missing or unreadable text falls back to the defaults, but an empty text reads as the empty
// set and is kept.
AlarmKindSet OfferedAlarmKinds(const std::optional<std::string>& text) {
  const std::optional<AlarmKindSet> kinds = text ? ReadAlarmKinds(*text) : std::nullopt;
  return kinds.value_or(DefaultAlarmKinds);
}

std::string PlanMonthText(std::int64_t year, int month) { return PaddedNumber(year, 4) + "-" + PaddedNumber(month, 2); }

std::string AlarmTimeText(int minutes) {
  // Wraps any minute count into one day: -1 gives 1439, "23:59".
  const int m = ((minutes % MinutesPerDay) + MinutesPerDay) % MinutesPerDay;
  return PaddedNumber(m / 60, 2) + ":" + PaddedNumber(m % 60, 2);
}

std::variant<CalendarRequest, std::string> ReadCalendarRequest(
    const CalendarTexts& texts, PlanMonth defaultFrom, const std::array<std::string, 4>& names,
    const std::function<std::string(std::string_view)>& shown, const RequestWording& wording) {
  // Index which picks the field's name from names: 0 month, 1 months, 2 alarm, 3 kinds.
  const auto refused = [&](TextId problem, std::size_t which, const std::string& value, std::string low,
                           std::string high) {
    return Text(problem, {names[which], shown(value), std::move(low), std::move(high)});
  };
  // Defaults, each replaced below only by a text that is given and reads.
  CalendarRequest request{defaultFrom, DefaultPlanMonths, std::nullopt, DefaultAlarmKinds};
  if (texts.From) {
    const std::optional<PlanMonth> from = ReadPlanMonth(*texts.From);
    if (!from) {
      return refused(wording.Month, 0, *texts.From, std::to_string(FirstChartYear),
                     std::to_string(LastChartYear));
    }
    request.From = *from;
  }
  // The months left from the first to the last month of the chart's years.
  const std::int64_t left = (LastChartYear - request.From.Year) * 12 + (12 - request.From.Month) + 1;
  const int most = static_cast<int>(std::min<std::int64_t>(LastPlanMonths, left));
  if (texts.Months) {
    const std::optional<int> months = ReadPlanMonths(*texts.Months);
    if (!months) {
      return refused(wording.Months, 1, *texts.Months, std::to_string(FirstPlanMonths), std::to_string(most));
    }
    request.Months = *months;
  }
  // This is checked even when no months text was given, since the default can exceed what is left
  // near the last chart year. The message then shows the default.
  if (request.Months > most) {
    return refused(wording.Months, 1, texts.Months.value_or(std::to_string(request.Months)),
                   std::to_string(FirstPlanMonths), std::to_string(most));
  }
  if (texts.Alarm) {
    request.AlarmMinutes = ReadAlarmTime(*texts.Alarm);
    // A given but unreadable alarm text refuses the request rather than dropping the reminder.
    if (!request.AlarmMinutes) return refused(wording.Alarm, 2, *texts.Alarm, {}, {});
  }
  if (texts.AlarmKinds) {
    const std::optional<AlarmKindSet> kinds = ReadAlarmKinds(*texts.AlarmKinds);
    if (!kinds) {
      std::string keys;
      // Every key, joined by ", ", goes in as the message's low bound.
      for (const AlarmKindChoice& choice : AlarmKindChoices) keys += (keys.empty() ? "" : ", ") + std::string(choice.Key);
      return refused(wording.AlarmKinds, 3, *texts.AlarmKinds, keys, {});
    }
    request.AlarmKinds = *kinds;
  }
  return request;
}

CalendarExport ExportCalendarFile(const CivilDate& birth, const CalendarRequest& request, bool almanacDays,
                                  const CalendarOptions& options) {
  const std::vector<PersonEvent> events =
      PersonEvents(birth, request.From.Year, request.From.Month, request.Months, almanacDays);
  // No events means no file, only a message naming the start and the length.
  if (events.empty()) {
    return {std::nullopt, Text(TextId::NoEventsMessage, {std::to_string(request.From.Year),
                                                         std::to_string(request.From.Month),
                                                         std::to_string(request.Months)})};
  }
  return {ICalendarText(events, birth, options), {}};
}
