// SPDX-License-Identifier: MIT

#include "ICalendar.h"

#include "Person.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Each physical line of a folded text: CR LF ended, at most 75 octets, and a
// continuation line (one opening with a blank) starting on a whole UTF-8 character.
void ExpectFoldedWell(std::string_view folded, bool utf8 = true) {
  // A folded text always ends in CR LF, even an empty line (FoldedLine("") gives "\r\n"), so the
  // end check needs at least two octets; because the last two are CR LF, the search for each
  // piece's end cannot run off the text.
  ASSERT_GE(folded.size(), 2u);
  ASSERT_EQ(folded.substr(folded.size() - 2), "\r\n");
  std::size_t start = 0;
  while (start < folded.size()) {
    const std::size_t end = folded.find("\r\n", start);
    ASSERT_NE(end, std::string_view::npos);
    const std::string_view piece = folded.substr(start, end - start);
    EXPECT_LE(piece.size(), MaxLineOctets) << piece;
    // A bare LF inside a piece would be a line end without its CR, which the pieces split on CR LF
    // would otherwise hide.
    EXPECT_EQ(piece.find('\n'), std::string_view::npos);
    // A continuation piece opens with one blank; the octet after it must not match 10xxxxxx
    // (masked with 0xC0 it would be 0x80), or a character was split across the fold. The check is
    // skipped for bytes that are not UTF-8, where every octet is 0x80.
    if (utf8 && piece.size() > 1 && piece[0] == ' ') {
      EXPECT_NE(static_cast<unsigned char>(piece[1]) & 0xC0, 0x80) << piece;
    }
    start = end + 2;
  }
}

// Unfolding (RFC 5545 3.1), each line end as LF.
std::string Unfolded(std::string_view folded) {
  std::string text;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    // A CR LF followed by a blank is a fold: i += 2 and the loop's ++i step over all three octets,
    // so the continuation joins the text before it without its blank.
    if (folded.substr(i, 3) == "\r\n ") {
      i += 2;
    } else if (folded.substr(i, 2) == "\r\n") {
      text += '\n';
      ++i;
    } else {
      text += folded[i];
    }
  }
  return text;
}

// 75 octets fit on one line; a 76th ("b") goes to a continuation written as " b". Each kanji takes
// three octets, so sixty of them make 180 octets that must fold several times after prefixes of
// different lengths, and each folded text must unfold back to the line plus "\n".
TEST(FoldedLine, CutsAt75OctetsBetweenCharacters) {
  const std::string ascii75(75, 'a');
  EXPECT_EQ(FoldedLine(ascii75), ascii75 + "\r\n");
  EXPECT_EQ(FoldedLine(ascii75 + "b"), ascii75 + "\r\n b\r\n");
  EXPECT_EQ(FoldedLine(""), "\r\n");
  std::string kanji;  // three octets each
  for (int i = 0; i < 60; ++i) kanji += "殺";
  for (const std::string& line : {"SUMMARY:" + kanji, "X:" + kanji, "AB" + std::string(1, 'c') + kanji,
                                  std::string(74, 'a') + "殺", std::string(73, 'a') + "😀" + kanji}) {
    const std::string folded = FoldedLine(line);
    ExpectFoldedWell(folded);
    EXPECT_EQ(Unfolded(folded), line + "\n");
  }
  // 74 ASCII and a three-octet character: the character moves whole to the next piece.
  EXPECT_EQ(FoldedLine(std::string(74, 'a') + "殺"), std::string(74, 'a') + "\r\n 殺\r\n");
  // Bytes that are not UTF-8 still come out folded within the limit.
  const std::string broken(200, '\x80');
  // Every octet here is 0x80, so the character-boundary check is turned off; unfolding must still
  // give back all 200 bytes, showing folding neither dropped nor replaced any.
  ExpectFoldedWell(FoldedLine(broken), false);
  EXPECT_EQ(Unfolded(FoldedLine(broken)), broken + "\n");
}

TEST(EscapedText, EscapesTheSeparatorsAndDropsControls) {
  // Comma, semicolon and backslash each get a backslash before them, LF becomes the two characters
  // "\n", and CR, tab and DEL are removed, so "e\r\tf\x7fg" comes out as "efg". Full-width text
  // passes through unchanged.
  EXPECT_EQ(EscapedText("a,b;c\\d\ne\r\tf\x7fg"), "a\\,b\\;c\\\\d\\nefg");
  EXPECT_EQ(EscapedText("要注意日（身体・知性）"), "要注意日（身体・知性）");
}

// Builds options with the default alarm kinds and an empty zone unless a case asks otherwise.
CalendarOptions Options(std::string name, std::int64_t stamp, std::optional<int> alarm,
                        AlarmKindSet kinds = DefaultAlarmKinds, LocalTimeToUtc zone = {}) {
  CalendarOptions options;
  options.Name = std::move(name);
  options.StampSeconds = stamp;
  options.AlarmMinutes = alarm;
  options.AlarmKinds = kinds;
  options.Zone = std::move(zone);
  return options;
}

// A zone a fixed number of hours east of UTC, as a face answers for one.
LocalTimeToUtc FixedZone(int hours) {
  // Seconds since the epoch of the local time: for FixedZone(9), 2026-12-31 at 480 minutes is the
  // day's midnight plus 28800 minus 32400 seconds, i.e. 23:00 UTC on 2026-12-30, the first
  // expected trigger below.
  return [hours](const CivilDate& day, int minutes) {
    return (DayNumber(day.Year, day.Month, day.Day) - DayNumber(1970, 1, 1)) * 86400 + minutes * 60 - hours * 3600;
  };
}

// The TRIGGER lines of the text, in order.
std::vector<std::string> Triggers(const std::string& text) {
  std::vector<std::string> triggers;
  // Works on unfolded text so each TRIGGER line is whole; it matches only after a LF and takes the
  // line up to the next LF.
  for (std::size_t at = text.find("\nTRIGGER"); at != std::string::npos; at = text.find("\nTRIGGER", at + 1)) {
    triggers.push_back(text.substr(at + 1, text.find('\n', at + 1) - at - 1));
  }
  return triggers;
}

// The third day number is the one the UID carries: the month period's UID ends in 20261207
// although its DTSTART is 20270101.
std::vector<PersonEvent> TwoEvents() {
  return {{EventKind::CriticalDay, DayNumber(2026, 12, 31), DayNumber(2026, 12, 31), DayNumber(2026, 12, 31),
           "要注意日（身体）", "身体 0% 感情 −43% 知性 12%"},
          {EventKind::TenchusatsuMonths, DayNumber(2027, 1, 1), DayNumber(2027, 2, 3), DayNumber(2026, 12, 7),
           "月運天中殺", "2026年12月7日から2027年2月3日まで"}};
}

TEST(ICalendarText, WritesAllDayEventsWithAnExclusiveEnd) {
  // The comma in the name must come out as "\," in both X-WR-CALNAME and SUMMARY, and the stamp
  // seconds must appear as a UTC DTSTAMP.
  const std::string file = ICalendarText(TwoEvents(), Birth, Options("山田, 花子", 1797433740, std::nullopt));
  ExpectFoldedWell(file);
  const std::string text = Unfolded(file);
  for (const std::string_view expected : {
           "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Norbex//Norbex ",
           "X-WR-CALNAME:山田\\, 花子さんのバイオリズムと天中殺\n",
           "BEGIN:VEVENT\nUID:19701026-critical-20261231@norbex\nDTSTAMP:20261216T150900Z\n"
           "DTSTART;VALUE=DATE:20261231\nDTEND;VALUE=DATE:20270101\nSUMMARY:山田\\, 花子 要注意日（身体）\n",
           "UID:19701026-tenchusatsu-month-20261207@norbex\n",
           "DTSTART;VALUE=DATE:20270101\nDTEND;VALUE=DATE:20270204\n",
           "END:VEVENT\nEND:VCALENDAR\n",
       }) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  // With no alarm minutes there is no VALARM at all.
  EXPECT_EQ(text.find("VALARM"), std::string::npos);
  EXPECT_EQ(text.find('\r'), std::string::npos);  // every line end was CR LF
  // Checked on the raw file: each LF must follow a CR. The file opens with BEGIN, so no LF sits at
  // index 0.
  for (std::size_t at = file.find('\n'); at != std::string::npos; at = file.find('\n', at + 1)) {
    EXPECT_EQ(file[at - 1], '\r');
  }
}

// Each reminder stands at the chosen time of the event's own first day in the user's
// zone, written in UTC, so that no calendar program reads it from midnight UTC. The
// second event starts 2027-01-01, its whole period 2026-12-07.
TEST(ICalendarText, RemindsAtTheChosenLocalTimeOfTheFirstDay) {
  struct Case {
    std::optional<int> minutes;
    LocalTimeToUtc zone;
    std::vector<std::string> triggers;
  };
  const std::string absolute = "TRIGGER;VALUE=DATE-TIME:";
  for (const Case& c : {
           // 08:30 at UTC−5 is 13:30 UTC on the same day; 23:59 at UTC+9 is 14:59 UTC on the same
           // day; an empty zone with 0 minutes gives midnight UTC. MinutesPerDay and −1 lie
           // outside a day and give no trigger.
           Case{8 * 60, FixedZone(9), {absolute + "20261230T230000Z", absolute + "20261231T230000Z"}},
           Case{8 * 60 + 30, FixedZone(-5), {absolute + "20261231T133000Z", absolute + "20270101T133000Z"}},
           Case{0, {}, {absolute + "20261231T000000Z", absolute + "20270101T000000Z"}},
           Case{23 * 60 + 59, FixedZone(9), {absolute + "20261231T145900Z", absolute + "20270101T145900Z"}},
           Case{MinutesPerDay, FixedZone(9), {}},
           Case{-1, {}, {}},
       }) {
    const std::string text = Unfolded(ICalendarText(TwoEvents(), Birth, Options("", 0, c.minutes, DefaultAlarmKinds, c.zone)));
    // value_or(-2) labels the failing case in the message.
    EXPECT_EQ(Triggers(text), c.triggers) << c.minutes.value_or(-2);
    for (std::size_t at = text.find("BEGIN:VALARM"); at != std::string::npos; at = text.find("BEGIN:VALARM", at + 1)) {
      // The 40 octets are exactly "BEGIN:VALARM\n" (13), "ACTION:DISPLAY\n" (15) and
      // "DESCRIPTION:" (12): every alarm is a display alarm whose description comes right after
      // its action.
      EXPECT_EQ(text.compare(at, 40, "BEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:"), 0);
    }
  }
}

// One event of each kind on consecutive days of 2028.
std::vector<PersonEvent> EachKind() {
  std::vector<PersonEvent> events;
  for (std::size_t k = 0; k < EventKindCount; ++k) {
    // Kind k falls on 2028-01-01 plus k days, and its summary "k<k>" names it in the alarm
    // descriptions.
    const std::int64_t day = DayNumber(2028, 1, 1) + static_cast<std::int64_t>(k);
    events.push_back({static_cast<EventKind>(k), day, day, day, "k" + std::to_string(k), ""});
  }
  return events;
}

TEST(ICalendarText, RemindsOnlyOfTheKindsAsked) {
  struct Case {
    AlarmKindSet kinds;
    std::vector<std::string> reminded;  // the summaries of the events with a VALARM
  };
  // The default set covers kinds 0 to 3; Taian is kind 6; an empty set reminds of nothing, and a
  // set with every bit on reminds of all seven kinds.
  for (const Case& c : {Case{DefaultAlarmKinds, {"k0", "k1", "k2", "k3"}},
                        Case{AlarmKindSet{}.set(static_cast<std::size_t>(EventKind::Taian)), {"k6"}},
                        Case{AlarmKindSet{}, {}}, Case{AlarmKindSet{}.set(), {"k0", "k1", "k2", "k3", "k4", "k5", "k6"}}}) {
    const std::string text = Unfolded(ICalendarText(EachKind(), Birth, Options("", 0, 8 * 60, c.kinds)));
    std::vector<std::string> reminded;
    for (std::size_t at = text.find("DESCRIPTION:k"); at != std::string::npos; at = text.find("DESCRIPTION:k", at + 1)) {
      // Twelve octets skip "DESCRIPTION:" and two take "kN"; the events' own descriptions are
      // empty, so only the alarms' descriptions start with "k".
      reminded.push_back(text.substr(at + 12, 2));
    }
    EXPECT_EQ(reminded, c.reminded) << c.kinds;
  }
}

// A name heads every title and reminder, and changes no UID: exporting again with a
// name, another alarm and another stamp updates the same events.
TEST(ICalendarText, TitlesWithTheNameAndKeepsTheUids) {
  // Takes only matches at the start of a line, so a field name found in the middle of another line
  // is not counted.
  const auto lines = [](const std::string& text, std::string_view field) {
    std::vector<std::string> found;
    for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + 1)) {
      if (at == 0 || text[at - 1] == '\n') found.push_back(text.substr(at, text.find('\n', at) - at));
    }
    return found;
  };
  const std::string unnamed = Unfolded(ICalendarText(TwoEvents(), Birth, Options("", 0, std::nullopt)));
  const std::string named = Unfolded(ICalendarText(TwoEvents(), Birth, Options("山田花子", 99, 8 * 60)));
  EXPECT_EQ(lines(unnamed, "SUMMARY:"), (std::vector<std::string>{"SUMMARY:要注意日（身体）", "SUMMARY:月運天中殺"}));
  EXPECT_EQ(lines(named, "SUMMARY:"),
            (std::vector<std::string>{"SUMMARY:山田花子 要注意日（身体）", "SUMMARY:山田花子 月運天中殺"}));
  EXPECT_EQ(lines(named, "DESCRIPTION:山田花子"),
            (std::vector<std::string>{"DESCRIPTION:山田花子 要注意日（身体）", "DESCRIPTION:山田花子 月運天中殺"}));
  // The UIDs are the same whatever the name, stamp or alarm, so importing the file again replaces
  // the same events.
  EXPECT_EQ(lines(named, "UID:"), lines(unnamed, "UID:"));
  EXPECT_EQ(lines(named, "UID:"), (std::vector<std::string>{"UID:19701026-critical-20261231@norbex",
                                                              "UID:19701026-tenchusatsu-month-20261207@norbex"}));
}

TEST(ICalendarText, NamesTheBirthDateWithoutANameAndLeavesOutUnwritableDays) {
  std::vector<PersonEvent> events = TwoEvents();
  // A day in the year 10000 cannot be written with four digits. The 9999-12-31 event would need a
  // DTEND in 10000, so it is left out too, and no 大安 summary appears.
  events.push_back({EventKind::Taian, DayNumber(10000, 1, 1), DayNumber(10000, 1, 1), 0, "大安", ""});
  events.push_back({EventKind::Taian, DayNumber(9999, 12, 31), DayNumber(9999, 12, 31), 0, "大安", ""});
  // INT64_MIN as the stamp comes out as the earliest writable stamp, 00000101T000000Z.
  const std::string text = Unfolded(ICalendarText(events, Birth, Options("", INT64_MIN, std::nullopt)));
  EXPECT_NE(text.find("X-WR-CALNAME:1970-10-26生まれのバイオリズムと天中殺\n"), std::string::npos);
  EXPECT_NE(text.find("DTSTAMP:00000101T000000Z\n"), std::string::npos);
  EXPECT_EQ(text.find("SUMMARY:大安"), std::string::npos);  // the year 10000 has no writing
  // With no name the calendar is named after the birth date; year −5 is written with its sign in
  // four characters, "-005".
  EXPECT_EQ(CalendarNameOf("", {-5, 1, 2}), "-005-01-02生まれのバイオリズムと天中殺");
}

TEST(CalendarFileName, IsTheNameOrTheBirthDateAsAFileTakesIt) {
  EXPECT_EQ(CalendarFileName("山田花子", Birth), "山田花子.ics");
  // An empty name, or "..", falls back to the birth date.
  EXPECT_EQ(CalendarFileName("", Birth), "1970-10-26.ics");
  EXPECT_EQ(CalendarFileName("..", Birth), "1970-10-26.ics");
  EXPECT_EQ(CalendarFileName("a/b\\c:d*e?f\"g<h>i|j\nk", Birth), "a_b_c_d_e_f_g_h_i_j_k.ics");
}

}  // namespace
