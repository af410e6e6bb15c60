// SPDX-License-Identifier: MIT

// Writes two exports of one person (2028 from January, with alarms and the almanac,
// and a year from September that overlaps it and cuts two periods) and, beside each, the events it must hold, one
// a line: UID, first day, day after the last, summary, description, tab-separated.
// Usage: plan_ics FOLDER

#include "Events.h"
#include "ICalendar.h"
#include "Person.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Long enough that the calendar's name folds.
constexpr char Name[] = "寿限無寿限無五劫の擦り切れ";

std::string Day(std::int64_t dayNumber) {
  const CivilDate date = CivilFromDayNumber(dayNumber);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", static_cast<int>(date.Year), date.Month, date.Day);
  return text;
}

bool Export(const std::string& folder, const char* name, std::int64_t fromMonth, int alarm) {
  const std::vector<PersonEvent> events = PersonEvents(Birth, 2028, fromMonth, 12, true);
  std::ofstream ics(folder + "/" + name + ".ics", std::ios::binary);
  CalendarOptions options;
  options.Name = Name;
  options.StampSeconds = 1797433740;
  options.AlarmMinutes = alarm;
  // Japan's time, as a face would answer for it.
  options.Zone = [](const CivilDate& day, int minutes) {
    return (DayNumber(day.Year, day.Month, day.Day) - DayNumber(1970, 1, 1)) * 86400 + (minutes - 9 * 60) * 60;
  };
  ics << ICalendarText(events, Birth, options);
  std::ofstream list(folder + "/" + name + ".tsv", std::ios::binary);
  for (const PersonEvent& event : events) {
    list << EventUid(event, Birth) << '\t' << Day(event.FirstDay) << '\t' << Day(event.LastDay + 1) << '\t'
         << EventSummary(event, Name) << '\t' << event.Description << '\n';
  }
  return ics.good() && list.good();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const bool written = Export(argv[1], "year", 1, 8 * 60 + 30) && Export(argv[1], "later", 9, 7 * 60);
  return written ? 0 : 1;
}
