// SPDX-License-Identifier: MIT

// The calendar computations of one month, without any pixel.

#include "Canvas.h"
#include "Chart.h"
#include "DayAlmanac.h"
#include "Holidays.h"
#include "SolarTerms.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// Draws nothing: what remains is the chart's own walk over the month.
class NullCanvas : public Canvas {
 public:
  void SetPenColor(Color) override {}
  void SetBrushColor(Color) override {}
  void SetFontColor(Color) override {}
  void Rectangle(int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void TextOut(int, int, std::string_view text) override { benchmark::DoNotOptimize(text); }
};

// A different month on every iteration, as the next-month command gives.
ChartDates MonthAfter(ChartDates dates) {
  if (++dates.ExaminedMonth > 12) {
    dates.ExaminedMonth = 1;
    ++dates.ExaminedYear;
  }
  return dates;
}

constexpr ChartDates FirstMonth = {0, 2004, 5, 1, 0, 2024, 5};

// ComputeChartMonth: every figure and text the chart shows, each computed once.
void ComputeMonth(benchmark::State& state) {
  ChartDates dates = FirstMonth;
  for (auto _ : state) {
    dates = MonthAfter(dates);
    benchmark::DoNotOptimize(ComputeChartMonth(dates));
  }
}
BENCHMARK(ComputeMonth)->Name("Calendar/ComputeMonth")->Unit(benchmark::kMicrosecond);

// The same month through the chart routine itself, on a canvas that draws nothing.
void DrawOnNullCanvas(benchmark::State& state) {
  NullCanvas canvas;
  ChartDates dates = FirstMonth;
  for (auto _ : state) {
    dates = MonthAfter(dates);
    DrawMonthChart(canvas, ComputeChartMonth(dates), 1);
  }
}
BENCHMARK(DrawOnNullCanvas)->Name("Calendar/DrawOnNullCanvas")->Unit(benchmark::kMicrosecond);

// One solar term, a different year and term on every iteration.
void OneSolarTerm(benchmark::State& state) {
  std::int64_t year = 1990;
  int k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SolarTermMoment(year, k));
    if (++k == SolarTermCount) {
      k = 0;
      year = year == 2060 ? 1990 : year + 1;
    }
  }
}
BENCHMARK(OneSolarTerm)->Name("Calendar/SolarTermMoment")->Unit(benchmark::kMicrosecond);

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// What AVX code that skips vzeroupper leaves behind (a redraw by Qt's raster engine
// has done so): the upper half of a YMM register in use.
void LeaveUpperHalvesInUse() {
  if (__builtin_cpu_supports("avx")) __asm__ volatile("vcmpps $15, %%ymm1, %%ymm1, %%ymm1" ::: "xmm1");
}
#else
void LeaveUpperHalvesInUse() {}
#endif

// The same after each such use of the upper halves: without the clearing at the
// series' entry a term took about three times as long as Calendar/SolarTermMoment.
void SolarTermAfterAvx(benchmark::State& state) {
  std::int64_t year = 1990;
  int k = 0;
  for (auto _ : state) {
    LeaveUpperHalvesInUse();
    benchmark::DoNotOptimize(SolarTermMoment(year, k));
    if (++k == SolarTermCount) {
      k = 0;
      year = year == 2060 ? 1990 : year + 1;
    }
  }
}
BENCHMARK(SolarTermAfterAvx)->Name("Calendar/SolarTermAfterAvx")->Unit(benchmark::kMicrosecond);

// The terms one chart month needs: the 節 that opens the month and the next one, and
// the 立春 of the year and of the next, for the month after the last (kept within the
// computed years, where the work is).
void ChartMonthSolarTerms(benchmark::State& state) {
  std::int64_t year = 2024;
  std::int64_t month = 5;
  for (auto _ : state) {
    if (++month > 12) {
      month = 1;
      year = year == 2060 ? 2024 : year + 1;
    }
    benchmark::DoNotOptimize(SolarTermMoment(year, SetsuTermOfMonth(month)));
    benchmark::DoNotOptimize(SolarTermMoment(month == 12 ? year + 1 : year, SetsuTermOfMonth(month + 1)));
    benchmark::DoNotOptimize(SolarTermMoment(year, RisshunTerm));
    benchmark::DoNotOptimize(SolarTermMoment(year + 1, RisshunTerm));
  }
}
BENCHMARK(ChartMonthSolarTerms)->Name("Calendar/ChartMonthSolarTerms")->Unit(benchmark::kMicrosecond);

// The holiday names of one chart month, a different month each time, so that two in
// twelve look up an equinox.
void HolidayNamesOfMonth(benchmark::State& state) {
  std::int64_t year = 2024;
  int month = 5;
  std::array<std::string_view, 31> names;
  for (auto _ : state) {
    if (++month > 12) {
      month = 1;
      ++year;
    }
    HolidayNames(DayNumber(year, month, 1), std::span(names).first(
                                                static_cast<std::size_t>(DaysInMonth(year, month))));
    benchmark::DoNotOptimize(names.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(HolidayNamesOfMonth)->Name("Calendar/HolidayNames")->Unit(benchmark::kMicrosecond);

// The worst month: March of a different year each time, which always computes its equinox.
void HolidayNamesOfMarch(benchmark::State& state) {
  std::int64_t year = 1950;
  std::array<std::string_view, 31> names;
  for (auto _ : state) {
    year = year == 2100 ? 1950 : year + 1;
    HolidayNames(DayNumber(year, 3, 1), names);
    benchmark::DoNotOptimize(names.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(HolidayNamesOfMarch)->Name("Calendar/HolidayNamesMarch")->Unit(benchmark::kMicrosecond);

// The almanac of every day of a month not computed before: a different year on each
// iteration, so that its new moons, 雑節 and solar terms are all computed anew.
void AlmanacOfMonth(benchmark::State& state) {
  std::int64_t year = 1950;
  int month = 5;
  for (auto _ : state) {
    year = year == 2100 ? 1950 : year + 1;
    month = month == 12 ? 1 : month + 1;
    const std::int64_t first = DayNumber(year, month, 1);
    for (std::int64_t day = first; day < first + DaysInMonth(year, month); ++day) {
      benchmark::DoNotOptimize(AlmanacOfDay(day));
    }
  }
}
BENCHMARK(AlmanacOfMonth)->Name("Calendar/AlmanacOfMonth")->Unit(benchmark::kMicrosecond);

}  // namespace
