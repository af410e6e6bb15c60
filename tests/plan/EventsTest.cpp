// SPDX-License-Identifier: MIT

#include "Events.h"

#include "Chart.h"
#include "Person.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

ChartMonth Chart(const CivilDate& birth, std::int64_t year, std::int64_t month) {
  return ComputeChartMonth({Seireki, birth.Year, birth.Month, birth.Day, Seireki, year, month});
}

// The days each kind of event covers, and the event of each covered day.
std::map<std::int64_t, const PersonEvent*> DaysOf(const std::vector<PersonEvent>& events, EventKind kind) {
  std::map<std::int64_t, const PersonEvent*> days;
  for (const PersonEvent& event : events) {
    if (event.Kind != kind) continue;
    for (std::int64_t n = event.FirstDay; n <= event.LastDay; ++n) {
      EXPECT_TRUE(days.emplace(n, &event).second) << "two events on day " << n;
    }
  }
  return days;
}

// Every day of each month of a year: an event exactly where the chart marks the day,
// and each run of marked days one event, not two that touch.
TEST(PersonEvents, StandWhereEachMonthsChartMarksTheDays) {
  for (const std::int64_t year : {2026, 2028}) {
    const std::vector<PersonEvent> events = PersonEvents(Birth, year, 1, 12, true);
    const auto critical = DaysOf(events, EventKind::CriticalDay);
    const std::map<EventKind, std::map<std::int64_t, const PersonEvent*>> runs = {
        {EventKind::TenchusatsuDays, DaysOf(events, EventKind::TenchusatsuDays)},
        {EventKind::TenchusatsuMonths, DaysOf(events, EventKind::TenchusatsuMonths)},
        {EventKind::TenchusatsuYear, DaysOf(events, EventKind::TenchusatsuYear)}};
    const auto tensha = DaysOf(events, EventKind::Tenshanichi);
    const auto manbai = DaysOf(events, EventKind::Ichiryumanbaibi);
    const auto taian = DaysOf(events, EventKind::Taian);
    std::size_t marked = 0, bandDays = 0;
    for (int month = 1; month <= 12; ++month) {
      const ChartMonth chart = Chart(Birth, year, month);
      for (int column = 0; column < chart.DaysInMonth; ++column) {
        const ChartDay& day = chart.Days[static_cast<std::size_t>(column)];
        const std::int64_t n = day.DayNumber;
        SCOPED_TRACE(DayWords(chart, column));
        std::string cycles;
        for (std::size_t i = 0; i < CycleCount; ++i) {
          if (day.Marks[i] == CriticalMark::NoMark) continue;
          const std::string_view legend = BiorhythmCycles[i].Legend;
          cycles += (cycles.empty() ? "" : "・") + std::string(legend.substr(0, legend.find('(')));
        }
        ASSERT_EQ(critical.contains(n), !cycles.empty());
        if (!cycles.empty()) {
          ++marked;
          EXPECT_EQ(critical.at(n)->Summary, "要注意日（" + cycles + "）");
          EXPECT_NE(critical.at(n)->Description.find("身体 "), std::string::npos);
        }
        for (const auto& [kind, holds] : {std::pair{EventKind::TenchusatsuDays, day.TenchusatsuDay},
                                          std::pair{EventKind::TenchusatsuMonths, day.TenchusatsuMonth},
                                          std::pair{EventKind::TenchusatsuYear, day.TenchusatsuYear}}) {
          const auto& covered = runs.at(kind);
          ASSERT_EQ(covered.contains(n), holds) << static_cast<int>(kind);
          if (!holds) continue;
          bandDays += kind != EventKind::TenchusatsuDays;
          // A run ends only where the next day is not marked, or a band where the
          // next period begins.
          const PersonEvent& event = *covered.at(n);
          if (event.LastDay == n && covered.contains(n + 1)) {
            EXPECT_NE(kind, EventKind::TenchusatsuDays) << "runs touch at " << n;
            EXPECT_EQ(covered.at(n + 1)->WholeFirstDay, n + 1);
          }
        }
        EXPECT_EQ(tensha.contains(n), (day.Almanac.Senjitsu & Tenshanichi) != 0);
        EXPECT_EQ(manbai.contains(n), (day.Almanac.Senjitsu & Ichiryumanbaibi) != 0);
        EXPECT_EQ(taian.contains(n), day.Almanac.Rokuyo == Taian);
      }
    }
    EXPECT_GT(marked, 30u);
    EXPECT_GT(bandDays, 0u) << year;  // the years hold a band, so the check above bites
  }
}

TEST(PersonEvents, AreOrderedAndSayWhatTheyAre) {
  const std::vector<PersonEvent> events = PersonEvents(Birth, 2028, 1, 12, false);
  ASSERT_FALSE(events.empty());
  std::set<EventKind> kinds;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const PersonEvent& e = events[i];
    kinds.insert(e.Kind);
    EXPECT_LE(e.FirstDay, e.LastDay);
    EXPECT_LE(e.WholeFirstDay, e.FirstDay);
    EXPECT_GE(e.FirstDay, DayNumber(2028, 1, 1));
    EXPECT_LE(e.LastDay, DayNumber(2028, 12, 31));
    if (i > 0) {
      EXPECT_LE(events[i - 1].FirstDay, e.FirstDay);
    }
    switch (e.Kind) {
      case EventKind::TenchusatsuDays: EXPECT_EQ(e.Summary, "天中殺"); break;
      case EventKind::TenchusatsuMonths: EXPECT_EQ(e.Summary, "月運天中殺"); break;
      case EventKind::TenchusatsuYear: EXPECT_EQ(e.Summary, "年運天中殺"); break;
      case EventKind::CriticalDay: break;
      default: ADD_FAILURE() << "an almanac day without the option";
    }
  }
  EXPECT_EQ(kinds.size(), 4u);
}

// The day of birth starts every cycle: all three on one day, in the chart's order,
// with the curve values in the description.
TEST(PersonEvents, JoinTheCyclesMeetingOnOneDay) {
  const std::vector<PersonEvent> events = PersonEvents({2000, 3, 1}, 2000, 3, 1, false);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0].FirstDay, DayNumber(2000, 3, 1));
  EXPECT_EQ(events[0].Summary, "要注意日（身体・感情・知性）");
  EXPECT_EQ(events[0].Description, "身体 0% 感情 0% 知性 0%");
}

// A range that starts inside a period cuts it there, and the cut part keeps the first
// day of the whole period; the part's last day is the whole one's.
TEST(PersonEvents, CutAtTheRangeKeepTheWholeEventsFirstDay) {
  const std::vector<PersonEvent> whole = PersonEvents(Birth, 2026, 1, 48, false);
  int checked = 0;
  for (const PersonEvent& event : whole) {
    if (event.Kind == EventKind::CriticalDay || event.LastDay == event.FirstDay) continue;
    if (event.FirstDay == DayNumber(2026, 1, 1)) continue;  // itself cut
    // Start the range on the period's second day, or the month after its first.
    const CivilDate inside = CivilFromDayNumber(event.FirstDay + 1);
    const CivilDate start = inside.Day == 1 ? inside : CivilFromDayNumber(DayNumber(inside.Year, inside.Month + 1, 1));
    const std::int64_t startDay = DayNumber(start.Year, start.Month, 1);
    if (startDay > event.LastDay) continue;
    const std::vector<PersonEvent> later = PersonEvents(Birth, start.Year, start.Month, 2, false);
    bool found = false;
    for (const PersonEvent& part : later) {
      if (part.Kind != event.Kind || part.FirstDay != startDay) continue;
      found = true;
      EXPECT_EQ(part.WholeFirstDay, event.FirstDay) << part.Summary;
      EXPECT_EQ(part.LastDay, std::min(event.LastDay, DayNumber(start.Year, start.Month + 2, 0)));
      EXPECT_EQ(part.Description, event.Description);
    }
    EXPECT_TRUE(found) << event.Summary << " " << event.FirstDay;
    ++checked;
  }
  EXPECT_GE(checked, 6);  // the 天中殺 months, both 天中殺 years, and some 天中殺 days
}

TEST(PersonEvents, OfMonthsBeforeBirthOrOfNoMonthsAreNone) {
  EXPECT_TRUE(PersonEvents(Birth, 2026, 1, 0, true).empty());
  EXPECT_TRUE(PersonEvents(Birth, 2026, 1, -5, true).empty());
  // Only the months from the first whole month after birth.
  const std::vector<PersonEvent> events = PersonEvents(Birth, 1970, 1, 12, false);
  ASSERT_FALSE(events.empty());
  EXPECT_GE(events.front().FirstDay, DayNumber(1970, 11, 1));
  // Beyond the ten years, the range stops; far years stay defined.
  EXPECT_LE(PersonEvents(Birth, 2000, 1, 100000, false).back().LastDay, DayNumber(2009, 12, 31));
  (void)PersonEvents(Birth, INT64_MAX, INT64_MIN, 2, true);
  // Month 13 is January of the next year.
  EXPECT_EQ(PersonEvents(Birth, 2026, 13, 1, false), PersonEvents(Birth, 2027, 1, 1, false));
}

}  // namespace
