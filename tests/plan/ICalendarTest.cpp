// SPDX-License-Identifier: MIT

#include "ICalendar.h"

#include "Person.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Each physical line of a folded text: CR LF ended, at most 75 octets, and a
// continuation line (one opening with a blank) starting on a whole UTF-8 character.
void ExpectFoldedWell(std::string_view folded, bool utf8 = true) {
  ASSERT_GE(folded.size(), 2u);
  ASSERT_EQ(folded.substr(folded.size() - 2), "\r\n");
  std::size_t start = 0;
  while (start < folded.size()) {
    const std::size_t end = folded.find("\r\n", start);
    ASSERT_NE(end, std::string_view::npos);
    const std::string_view piece = folded.substr(start, end - start);
    EXPECT_LE(piece.size(), MaxLineOctets) << piece;
    EXPECT_EQ(piece.find('\n'), std::string_view::npos);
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
  ExpectFoldedWell(FoldedLine(broken), false);
  EXPECT_EQ(Unfolded(FoldedLine(broken)), broken + "\n");
}

TEST(EscapedText, EscapesTheSeparatorsAndDropsControls) {
  EXPECT_EQ(EscapedText("a,b;c\\d\ne\r\tf\x7fg"), "a\\,b\\;c\\\\d\\nefg");
  EXPECT_EQ(EscapedText("要注意日（身体・知性）"), "要注意日（身体・知性）");
}

std::vector<PersonEvent> TwoEvents() {
  return {{EventKind::CriticalDay, DayNumber(2026, 12, 31), DayNumber(2026, 12, 31), DayNumber(2026, 12, 31),
           "要注意日（身体）", "身体 0% 感情 −43% 知性 12%"},
          {EventKind::TenchusatsuMonths, DayNumber(2027, 1, 1), DayNumber(2027, 2, 3), DayNumber(2026, 12, 7),
           "月運天中殺", "2026年12月7日から2027年2月3日まで"}};
}

TEST(ICalendarText, WritesAllDayEventsWithAnExclusiveEnd) {
  const std::string file = ICalendarText(TwoEvents(), Birth, {"山田, 花子", 1797433740, std::nullopt});
  ExpectFoldedWell(file);
  const std::string text = Unfolded(file);
  for (const std::string_view expected : {
           "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Norbex//Norbex ",
           "X-WR-CALNAME:山田\\, 花子さんのバイオリズムと天中殺\n",
           "BEGIN:VEVENT\nUID:19701026-critical-20261231@norbex\nDTSTAMP:20261216T150900Z\n"
           "DTSTART;VALUE=DATE:20261231\nDTEND;VALUE=DATE:20270101\nSUMMARY:要注意日（身体）\n",
           "UID:19701026-tenchusatsu-month-20261207@norbex\n",
           "DTSTART;VALUE=DATE:20270101\nDTEND;VALUE=DATE:20270204\n",
           "END:VEVENT\nEND:VCALENDAR\n",
       }) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(text.find("VALARM"), std::string::npos);
  EXPECT_EQ(text.find('\r'), std::string::npos);  // every line end was CR LF
  for (std::size_t at = file.find('\n'); at != std::string::npos; at = file.find('\n', at + 1)) {
    EXPECT_EQ(file[at - 1], '\r');
  }
}

TEST(ICalendarText, RemindsAtTheTimeOfTheDay) {
  struct Case {
    std::optional<int> minutes;
    std::string_view trigger;  // empty: no alarm
  };
  for (const Case& c : {Case{8 * 60, "TRIGGER:PT8H\n"}, Case{8 * 60 + 30, "TRIGGER:PT8H30M\n"},
                        Case{45, "TRIGGER:PT45M\n"}, Case{0, "TRIGGER:PT0M\n"},
                        Case{23 * 60 + 59, "TRIGGER:PT23H59M\n"}, Case{MinutesPerDay, ""}, Case{-1, ""}}) {
    const std::string text = Unfolded(ICalendarText(TwoEvents(), Birth, {"", 0, c.minutes}));
    std::size_t alarms = 0;
    for (std::size_t at = text.find("BEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:"); at != std::string::npos;
         at = text.find("BEGIN:VALARM", at + 1)) {
      ++alarms;
    }
    EXPECT_EQ(alarms, c.trigger.empty() ? 0u : 2u) << c.trigger;
    if (!c.trigger.empty()) {
      EXPECT_NE(text.find(c.trigger), std::string::npos) << c.trigger;
    }
  }
}

TEST(ICalendarText, NamesTheBirthDateWithoutANameAndLeavesOutUnwritableDays) {
  std::vector<PersonEvent> events = TwoEvents();
  events.push_back({EventKind::Taian, DayNumber(10000, 1, 1), DayNumber(10000, 1, 1), 0, "大安", ""});
  events.push_back({EventKind::Taian, DayNumber(9999, 12, 31), DayNumber(9999, 12, 31), 0, "大安", ""});
  const std::string text = Unfolded(ICalendarText(events, Birth, {"", INT64_MIN, std::nullopt}));
  EXPECT_NE(text.find("X-WR-CALNAME:1970-10-26生まれのバイオリズムと天中殺\n"), std::string::npos);
  EXPECT_NE(text.find("DTSTAMP:00000101T000000Z\n"), std::string::npos);
  EXPECT_EQ(text.find("SUMMARY:大安"), std::string::npos);  // the year 10000 has no writing
  EXPECT_EQ(CalendarNameOf("", {-5, 1, 2}), "-005-01-02生まれのバイオリズムと天中殺");
}

TEST(CalendarFileName, IsTheNameOrTheBirthDateAsAFileTakesIt) {
  EXPECT_EQ(CalendarFileName("山田花子", Birth), "山田花子.ics");
  EXPECT_EQ(CalendarFileName("", Birth), "1970-10-26.ics");
  EXPECT_EQ(CalendarFileName("..", Birth), "1970-10-26.ics");
  EXPECT_EQ(CalendarFileName("a/b\\c:d*e?f\"g<h>i|j\nk", Birth), "a_b_c_d_e_f_g_h_i_j_k.ics");
}

}  // namespace
