// SPDX-License-Identifier: MIT

#pragma once

// The iCalendar file (RFC 5545) of a person's events: all-day events a calendar
// program imports, those of the kinds asked for with a reminder at a time of their
// first day. Written here,
// byte for byte, because the format is small and exact: CR LF line ends, lines folded
// at 75 octets between UTF-8 characters, and stable UIDs, so that importing a later
// export again updates the events instead of doubling them.

#include "Events.h"

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The media type of the file, for a download or a share.
inline constexpr std::string_view CalendarMediaType = "text/calendar";

// A content line longest before folding, in octets, CR LF not counted.
inline constexpr std::size_t MaxLineOctets = 75;

// The minutes of a day an alarm may stand at: [0, MinutesPerDay).
inline constexpr int MinutesPerDay = 24 * 60;

// The kinds of event that get a reminder, one bit per EventKind.
using AlarmKindSet = std::bitset<EventKindCount>;

// The kinds reminded of unless asked otherwise: those that warn, not the good days.
inline const AlarmKindSet DefaultAlarmKinds =
    AlarmKindSet{}
        .set(static_cast<std::size_t>(EventKind::CriticalDay))
        .set(static_cast<std::size_t>(EventKind::TenchusatsuDays))
        .set(static_cast<std::size_t>(EventKind::TenchusatsuMonths))
        .set(static_cast<std::size_t>(EventKind::TenchusatsuYear));

// The user's zone as the face knows it: the moment, in seconds since 1970-01-01 00:00
// UTC, at which the user's clock shows `minutes` ([0, MinutesPerDay)) after midnight
// of `day`. A time the zone skips (a DST gap) is placed as the face's zone places it,
// past the gap. The core keeps no zone data: a reminder is written as that moment in
// UTC, which every calendar program reads alike, where a time relative to an all-day
// event's start is read by some from midnight UTC.
using LocalTimeToUtc = std::function<std::int64_t(const CivilDate& day, int minutes)>;

struct CalendarOptions {
  std::string Name;                   // the person's name (UTF-8); empty names the birth date
  std::int64_t StampSeconds = 0;      // DTSTAMP: seconds since 1970-01-01 00:00 UTC
  std::optional<int> AlarmMinutes;    // a reminder at this minute of the event's first day
  AlarmKindSet AlarmKinds = DefaultAlarmKinds;  // the kinds that get one
  LocalTimeToUtc Zone = {};           // the user's zone; none reads the time as UTC
};

// The line (UTF-8, without line end) as it goes into the file: cut into pieces of at
// most MaxLineOctets octets, never inside a UTF-8 character, each after the first
// opening with a blank, each ending in CR LF.
std::string FoldedLine(std::string_view line);

// A TEXT value: backslash, semicolon and comma escaped, a line feed as "\n", and
// every other control character left out.
std::string EscapedText(std::string_view text);

// "19701026-tenchusatsu-month-20261207@norbex": the birth date, the kind and the
// first day of the whole event.
std::string EventUid(const PersonEvent& event, const CivilDate& birth);

// The event's title: with a name, NamedEventSummary ("山田花子 要注意日（身体）"), so a
// calendar holding several people's days says whose each is; without one, the
// event's own summary.
std::string EventSummary(const PersonEvent& event, std::string_view name);

// "20261206T230000Z": the moment, seconds since 1970-01-01 00:00 UTC, taken within the
// years 0000 to 9999.
std::string UtcMomentValue(std::int64_t seconds);

// The calendar's name: CalendarName with the person's name, or UnnamedCalendarName
// with the birth date "1970-10-26" when the name is empty.
std::string CalendarNameOf(std::string_view name, const CivilDate& birth);

// The name a save dialog offers: "山田花子.ics", or "1970-10-26.ics" without a name. A
// character no file system takes in a name (/ \ : * ? " < > | and controls) becomes
// "_", and a name of dots only is taken as none.
std::string CalendarFileName(std::string_view name, const CivilDate& birth);

// The whole file: VCALENDAR with VERSION, PRODID, CALSCALE, METHOD and X-WR-CALNAME,
// then one VEVENT per event (DTSTART;VALUE=DATE, exclusive DTEND, DTSTAMP, UID,
// SUMMARY, DESCRIPTION, TRANSP) with a VALARM where options ask for one: on an event
// of the alarm kinds, an absolute TRIGGER at the alarm minute of its first day in
// options.Zone. An alarm minute outside [0, MinutesPerDay) is taken as none. An event with a day outside
// the years 0000 to 9999, which the format cannot write, is left out.
std::string ICalendarText(const std::vector<PersonEvent>& events, const CivilDate& birth,
                          const CalendarOptions& options);
