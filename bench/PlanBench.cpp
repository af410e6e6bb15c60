// SPDX-License-Identifier: MIT

// The events of a person over twelve months and their calendar file; at most 1 ms
// for the events.

#include "Events.h"
#include "ICalendar.h"

#include <benchmark/benchmark.h>

namespace {

constexpr CivilDate Birth{1970, 10, 26};

// A different first month on every iteration, as exports from month to month give.
void TwelveMonthsOfEvents(benchmark::State& state) {
  std::int64_t month = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PersonEvents(Birth, 2020 + month / 12, month % 12 + 1, 12, false));
    month = (month + 1) % 120;
  }
}
BENCHMARK(TwelveMonthsOfEvents)->Name("Plan/TwelveMonthsOfEvents")->Unit(benchmark::kMicrosecond);

// The same with the almanac's days, written out with alarms.
void TwelveMonthsToICalendar(benchmark::State& state) {
  std::int64_t month = 0;
  for (auto _ : state) {
    const std::vector<PersonEvent> events = PersonEvents(Birth, 2020 + month / 12, month % 12 + 1, 12, true);
    benchmark::DoNotOptimize(ICalendarText(events, Birth, {"", 0, 8 * 60}));
    month = (month + 1) % 120;
  }
}
BENCHMARK(TwelveMonthsToICalendar)->Name("Plan/TwelveMonthsToICalendar")->Unit(benchmark::kMicrosecond);

}  // namespace
