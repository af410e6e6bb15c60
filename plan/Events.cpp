// SPDX-License-Identifier: MIT

#include "Events.h"

#include "Chart.h"
#include "DayAlmanac.h"
#include "Texts.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace {

// "2026年12月7日"
std::string DateWords(std::int64_t dayNumber) {
  // Converts the day number to a civil date and fills OtherYearDate with the year and, as its
  // second argument, the MonthDay text built from month and day.
  const CivilDate date = CivilFromDayNumber(dayNumber);
  return Text(TextId::OtherYearDate,
              {std::to_string(date.Year),
               Text(TextId::MonthDay, {std::to_string(date.Month), std::to_string(date.Day)})});
}

// A run of days of one kind still open at the day before the one being read.
struct OpenRun {
  bool Open = false;
  std::int64_t FirstDay = 0;
  std::int64_t LastDay = 0;
  // The first day of the whole run or period. It can be earlier than FirstDay when the run began
  // before the range, and it becomes the event's WholeFirstDay, which EventUid builds on.
  std::int64_t WholeFirstDay = 0;
  std::string Description;
};

// Emits the run as one event of the given kind and summary and marks it closed. A closed run emits
// nothing, so callers can call this on every day that breaks a run without checking first.
void CloseRun(OpenRun& run, EventKind kind, std::string_view summary, std::vector<PersonEvent>& events) {
  if (!run.Open) return;
  events.push_back({kind, run.FirstDay, run.LastDay, run.WholeFirstDay, std::string(summary), run.Description});
  run.Open = false;
}

// The period among periods that holds day, if any.
std::optional<TenchusatsuPeriod> PeriodHolding(const std::vector<TenchusatsuPeriod>& periods, std::int64_t day) {
  // A linear scan over inclusive ranges that returns the first period covering day.
  for (const TenchusatsuPeriod& period : periods) {
    if (period.FirstDay <= day && day <= period.LastDay) return period;
  }
  return std::nullopt;
}

void AddPeriod(std::vector<TenchusatsuPeriod>& periods, const std::optional<TenchusatsuPeriod>& period) {
  // A period reported by several months' charts is kept once, and an empty optional adds nothing.
  if (period && std::find(periods.begin(), periods.end(), *period) == periods.end()) periods.push_back(*period);
}

}  // namespace

std::vector<PersonEvent> PersonEvents(const CivilDate& birth, std::int64_t fromYear, std::int64_t fromMonth,
                                      int months, bool almanac) {
  // Negative months become 0, giving no charts and no events.
  months = std::clamp(months, 0, MaxEventMonths);
  // The field's reach: ComputeChartMonth takes years beyond it as its bound.
  constexpr std::int64_t YearReach = std::int64_t{1} << 32;
  // The zero-based month count year * 12 + month - 1 lets FloorDiv and FloorMod carry an
  // out-of-range month into the year. For example, 2026 and 13 give 24324, which is month 1 of
  // 2027. The clamp keeps the product far from int64 overflow.
  const std::int64_t firstMonthIndex =
      std::clamp(fromYear, -YearReach, YearReach) * 12 + std::clamp(fromMonth, -YearReach, YearReach) - 1;

  std::vector<ChartMonth> charts;
  charts.reserve(static_cast<std::size_t>(months));
  std::vector<TenchusatsuPeriod> monthPeriods;
  std::vector<TenchusatsuPeriod> yearPeriods;
  // In the first pass, every month's periods are gathered before any day is read, so a band's
  // period lookup in the second pass sees periods reported by any month.
  for (int i = 0; i < months; ++i) {
    const std::int64_t index = firstMonthIndex + i;
    const ChartDates dates{Seireki, birth.Year, birth.Month, birth.Day, Seireki, FloorDiv(index, 12),
                           FloorMod(index, 12) + 1};
    ChartMonth chart = ComputeChartMonth(dates);
    // A refused month adds no chart, so its days leave a gap in day numbers.
    if (IsRefused(chart)) continue;
    AddPeriod(monthPeriods, chart.TenchusatsuMonthsPeriod);
    AddPeriod(monthPeriods, chart.TenchusatsuMonthsEndingPeriod);
    AddPeriod(yearPeriods, chart.TenchusatsuYearPeriod);
    AddPeriod(yearPeriods, chart.TenchusatsuYearEndingPeriod);
    charts.push_back(std::move(chart));
  }

  std::vector<PersonEvent> events;
  const std::string tenchusatsu(Text(TextId::TenchusatsuDayWord));
  const std::string tenchusatsuMonths(Text(TextId::TenchusatsuMonthWord));
  const std::string tenchusatsuYear(Text(TextId::TenchusatsuYearWord));
  OpenRun dayRun, monthRun, yearRun;
  std::int64_t previousDay = 0;
  bool havePrevious = false;
  for (const ChartMonth& chart : charts) {
    for (int column = 0; column < chart.DaysInMonth; ++column) {
      const ChartDay& day = chart.Days[static_cast<std::size_t>(column)];
      const std::int64_t n = day.DayNumber;
      // A jump in day numbers closes every open run, so no event spans a refused month.
      if (havePrevious && n != previousDay + 1) {
        CloseRun(dayRun, EventKind::TenchusatsuDays, tenchusatsu, events);
        CloseRun(monthRun, EventKind::TenchusatsuMonths, tenchusatsuMonths, events);
        CloseRun(yearRun, EventKind::TenchusatsuYear, tenchusatsuYear, events);
      }
      previousDay = n;
      havePrevious = true;

      const std::string critical = CriticalWords(day);
      if (!critical.empty()) events.push_back({EventKind::CriticalDay, n, n, n, critical, CurveWords(day)});

      // On opening a run, this steps back over earlier 天中殺 days of chart.Pair, at most BranchCount
      // days, to find where the whole run began, even before the range or across a gap.
      if (day.TenchusatsuDay && !dayRun.Open) {
        // A run cut at the range's start keeps the first day of the whole run.
        std::int64_t whole = n;
        while (IsTenchusatsuDay(DayBranchIndex(whole - 1), chart.Pair) && whole > n - BranchCount) --whole;
        dayRun = {true, n, n, whole, chart.GroupName};
      }
      if (!day.TenchusatsuDay) CloseRun(dayRun, EventKind::TenchusatsuDays, tenchusatsu, events);
      if (day.TenchusatsuDay) dayRun.LastDay = n;

      // The month and year bands share the logic below; the run pointer tells which band is being
      // handled.
      const std::array<std::pair<bool, OpenRun*>, 2> bands = {std::pair{day.TenchusatsuMonth, &monthRun},
                                                               std::pair{day.TenchusatsuYear, &yearRun}};
      for (const auto& [holds, run] : bands) {
        const bool isMonths = run == &monthRun;
        const EventKind kind = isMonths ? EventKind::TenchusatsuMonths : EventKind::TenchusatsuYear;
        const std::string& summary = isMonths ? tenchusatsuMonths : tenchusatsuYear;
        if (!holds) {
          CloseRun(*run, kind, summary, events);
          continue;
        }
        // One event per period, as the chart's notes count them: two 天中殺 years in a
        // row are two events, each named by its own 立春.
        const std::optional<TenchusatsuPeriod> period = PeriodHolding(isMonths ? monthPeriods : yearPeriods, n);
        // When the period holding this day starts on a different day from the open run's, a new
        // period has begun without a break in the band. The old event closes so each period is its
        // own event.
        if (run->Open && period && period->FirstDay != run->WholeFirstDay) CloseRun(*run, kind, summary, events);
        if (!run->Open) {
          // Without a holding period the description is empty and the run's whole first day is
          // this day.
          std::string description =
              period ? Text(TextId::PeriodDescription, {DateWords(period->FirstDay), DateWords(period->LastDay)})
                     : std::string();
          *run = {true, n, n, period ? period->FirstDay : n, std::move(description)};
        }
        run->LastDay = n;
      }

      if (almanac && day.HasAlmanac) {
        const std::string words = AlmanacWords(day.Almanac);
        // Senjitsu is a bit mask, so one day can yield 天赦日, 一粒万倍日 and 大安 events, all with the same
        // words.
        if (day.Almanac.Senjitsu & Tenshanichi) {
          events.push_back({EventKind::Tenshanichi, n, n, n, std::string(SenjitsuNames[0]), words});
        }
        if (day.Almanac.Senjitsu & Ichiryumanbaibi) {
          events.push_back({EventKind::Ichiryumanbaibi, n, n, n, std::string(SenjitsuNames[1]), words});
        }
        if (day.Almanac.Rokuyo == Taian) {
          events.push_back({EventKind::Taian, n, n, n, std::string(RokuyoNames[Taian]), words});
        }
      }
    }
  }
  // Runs still open after the last day read end at that day.
  CloseRun(dayRun, EventKind::TenchusatsuDays, tenchusatsu, events);
  CloseRun(monthRun, EventKind::TenchusatsuMonths, tenchusatsuMonths, events);
  CloseRun(yearRun, EventKind::TenchusatsuYear, tenchusatsuYear, events);
  // The sort is stable, so events with the same first day and kind keep the order they were pushed
  // in. Kind compares by enum order, so critical days come before runs starting that day.
  std::stable_sort(events.begin(), events.end(), [](const PersonEvent& a, const PersonEvent& b) {
    return a.FirstDay != b.FirstDay ? a.FirstDay < b.FirstDay : a.Kind < b.Kind;
  });
  return events;
}
