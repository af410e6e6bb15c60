// SPDX-License-Identifier: MIT

#include "ICalendar.h"

#include "Characters.h"
#include "Texts.h"
#include "Version.h"

namespace {

// The Unix epoch as a day number, used to convert between seconds since 1970 and day numbers.
constexpr std::int64_t UnixEpochDay = DayNumber(1970, 1, 1);
constexpr std::int64_t SecondsPerDay = 86400;

// The years the format's four-digit dates can write.
bool Writable(std::int64_t dayNumber) {
  return dayNumber >= DayNumber(0, 1, 1) && dayNumber <= DayNumber(9999, 12, 31);
}

// "20261207"; the caller keeps the day writable.
std::string DateValue(std::int64_t dayNumber) {
  const CivilDate date = CivilFromDayNumber(dayNumber);
  return DateDigits(date, "");
}

}  // namespace

// Seconds are clamped to 0000-01-01T00:00:00 through 9999-12-31T23:59:59. FloorDiv and FloorMod
// map a moment before 1970 to the earlier day with a non-negative second: -1 gives day 1969-12-31
// and second 86399, "19691231T235959Z".
std::string UtcMomentValue(std::int64_t seconds) {
  constexpr std::int64_t First = (DayNumber(0, 1, 1) - UnixEpochDay) * SecondsPerDay;
  constexpr std::int64_t Last = (DayNumber(10000, 1, 1) - UnixEpochDay) * SecondsPerDay - 1;
  seconds = seconds < First ? First : seconds > Last ? Last : seconds;
  const std::int64_t day = UnixEpochDay + FloorDiv(seconds, SecondsPerDay);
  const int second = static_cast<int>(FloorMod(seconds, SecondsPerDay));  // [0, 86399]
  return DateValue(day) + "T" + PaddedNumber(second / 3600, 2) + PaddedNumber(second / 60 % 60, 2) +
         PaddedNumber(second % 60, 2) + "Z";
}

namespace {

// Each key becomes part of every UID of its kind, so changing a key gives the same events new
// UIDs.
std::string_view KindKey(EventKind kind) {
  switch (kind) {
    case EventKind::CriticalDay: return "critical";
    case EventKind::TenchusatsuDays: return "tenchusatsu";
    case EventKind::TenchusatsuMonths: return "tenchusatsu-month";
    case EventKind::TenchusatsuYear: return "tenchusatsu-year";
    case EventKind::Tenshanichi: return "tenshanichi";
    case EventKind::Ichiryumanbaibi: return "ichiryumanbaibi";
    case EventKind::Taian: return "taian";
  }
  return "event";
}

}  // namespace

// The first piece holds up to 75 octets and later ones 74 plus the leading blank. A character that
// would cross the limit moves whole to the next piece. For example, 80 ASCII bytes become 75, then
// CR LF, a blank and 5.
std::string FoldedLine(std::string_view line) {
  std::string folded;
  std::size_t room = MaxLineOctets;
  std::size_t used = 0;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t bytes = CharacterBytes(line, at);  // [1, 4]
    if (used + bytes > room) {
      folded += "\r\n ";
      used = 0;
      room = MaxLineOctets - 1;  // the blank counts
    }
    folded.append(line.substr(at, bytes));
    used += bytes;
    at += bytes;
  }
  folded += "\r\n";
  return folded;
}

// Bytes from 0x80 up pass unchanged, so UTF-8 survives, while CR, tab and other controls are
// dropped.
std::string EscapedText(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case ';': escaped += "\\;"; break;
      case ',': escaped += "\\,"; break;
      case '\n': escaped += "\\n"; break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) escaped += c;
    }
  }
  return escaped;
}

// Built on WholeFirstDay, so ranges cutting the same run differently give the same UID. A whole
// first day outside the writable years is written as its raw day number.
std::string EventUid(const PersonEvent& event, const CivilDate& birth) {
  std::string uid = DateDigits(birth, "");
  uid += '-';
  uid += KindKey(event.Kind);
  uid += '-';
  uid += Writable(event.WholeFirstDay) ? DateValue(event.WholeFirstDay) : std::to_string(event.WholeFirstDay);
  uid += "@norbex";
  return uid;
}

std::string EventSummary(const PersonEvent& event, std::string_view name) {
  if (name.empty()) return event.Summary;
  return Text(TextId::NamedEventSummary, {name, event.Summary});
}

std::string CalendarNameOf(std::string_view name, const CivilDate& birth) {
  if (name.empty()) return Text(TextId::UnnamedCalendarName, {DateDigits(birth, "-")});
  return Text(TextId::CalendarName, {name});
}

std::string CalendarFileName(std::string_view name, const CivilDate& birth) {
  std::string file;
  for (const char c : name) {
    const bool refused = static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
                         std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
    file += refused ? '_' : c;
  }
  if (file.find_first_not_of('.') == std::string::npos) file = DateDigits(birth, "-");
  return file + ".ics";
}

std::string ICalendarText(const std::vector<PersonEvent>& events, const CivilDate& birth,
                          const CalendarOptions& options) {
  const std::optional<int> alarm =
      options.AlarmMinutes && *options.AlarmMinutes >= 0 && *options.AlarmMinutes < MinutesPerDay
          ? options.AlarmMinutes
          : std::nullopt;
  // One stamp serves every event.
  const std::string stamp = UtcMomentValue(options.StampSeconds);
  std::string file;
  // Every line goes through FoldedLine, so each ends in CR LF.
  const auto line = [&file](std::string_view text) { file += FoldedLine(text); };
  line("BEGIN:VCALENDAR");
  line("VERSION:2.0");
  line(std::string("PRODID:-//Norbex//Norbex ") + NorbexVersion + "//JA");
  line("CALSCALE:GREGORIAN");
  line("METHOD:PUBLISH");
  line("X-WR-CALNAME:" + EscapedText(CalendarNameOf(options.Name, birth)));
  for (const PersonEvent& event : events) {
    // The exclusive end day must be writable too, so an event ending on 9999-12-31 is left out.
    if (!Writable(event.FirstDay) || !Writable(event.LastDay + 1) || event.LastDay < event.FirstDay) continue;
    line("BEGIN:VEVENT");
    line("UID:" + EventUid(event, birth));
    line("DTSTAMP:" + stamp);
    line("DTSTART;VALUE=DATE:" + DateValue(event.FirstDay));
    line("DTEND;VALUE=DATE:" + DateValue(event.LastDay + 1));
    const std::string summary = EscapedText(EventSummary(event, options.Name));
    line("SUMMARY:" + summary);
    if (!event.Description.empty()) line("DESCRIPTION:" + EscapedText(event.Description));
    line("TRANSP:TRANSPARENT");
    if (alarm && options.AlarmKinds.test(static_cast<std::size_t>(event.Kind))) {
      const CivilDate first = CivilFromDayNumber(event.FirstDay);
      // Without a zone the minute is read as UTC: first day 1970-01-02 with minute 540 gives 86400
      // + 32400 = 118800, "19700102T090000Z".
      const std::int64_t moment = options.Zone ? options.Zone(first, *alarm)
                                               : (event.FirstDay - UnixEpochDay) * SecondsPerDay + *alarm * 60;
      line("BEGIN:VALARM");
      line("ACTION:DISPLAY");
      // The alarm reuses the already escaped summary.
      line("DESCRIPTION:" + summary);
      line("TRIGGER;VALUE=DATE-TIME:" + UtcMomentValue(moment));
      line("END:VALARM");
    }
    line("END:VEVENT");
  }
  line("END:VCALENDAR");
  return file;
}
