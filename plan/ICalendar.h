// SPDX-License-Identifier: MIT

#pragma once

// The iCalendar file (RFC 5545) of a person's events: all-day events a calendar
// program imports, each with an optional reminder at a time of its day. Written here,
// byte for byte, because the format is small and exact: CR LF line ends, lines folded
// at 75 octets between UTF-8 characters, and stable UIDs, so that importing a later
// export again updates the events instead of doubling them.

#include "Events.h"

#include <cstdint>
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

struct CalendarOptions {
  std::string Name;                   // the person's name (UTF-8); empty names the birth date
  std::int64_t StampSeconds = 0;      // DTSTAMP: seconds since 1970-01-01 00:00 UTC
  std::optional<int> AlarmMinutes;    // a reminder this many minutes after the day's start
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

// The calendar's name: CalendarName with the person's name, or UnnamedCalendarName
// with the birth date "1970-10-26" when the name is empty.
std::string CalendarNameOf(std::string_view name, const CivilDate& birth);

// The name a save dialog offers: "山田花子.ics", or "1970-10-26.ics" without a name. A
// character no file system takes in a name (/ \ : * ? " < > | and controls) becomes
// "_", and a name of dots only is taken as none.
std::string CalendarFileName(std::string_view name, const CivilDate& birth);

// The whole file: VCALENDAR with VERSION, PRODID, CALSCALE, METHOD and X-WR-CALNAME,
// then one VEVENT per event (DTSTART;VALUE=DATE, exclusive DTEND, DTSTAMP, UID,
// SUMMARY, DESCRIPTION, TRANSP) with a VALARM where options ask for one; an alarm
// minute outside [0, MinutesPerDay) is taken as none. An event with a day outside
// the years 0000 to 9999, which the format cannot write, is left out.
std::string ICalendarText(const std::vector<PersonEvent>& events, const CivilDate& birth,
                          const CalendarOptions& options);
