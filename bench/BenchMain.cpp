// SPDX-License-Identifier: MIT

// norbex_bench: every measurement beside its floor, in one run, and at the end the
// ratios, which survive a noisy machine better than the times themselves.
//
// With --benchmark_repetitions the ratios use the medians.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

namespace {

// Two benchmark names, as registered with Name(), and the text printed beside their quotient.
struct Ratio {
  const char* measured;
  const char* floor;
  const char* meaning;
};

// A row is printed only when both of its names ran, so a filtered run just prints fewer rows.
constexpr Ratio Ratios[] = {
    {"StartUp/Norbex", "StartUp/BareWindow", "start-up in the process, window after window (no target)"},
    {"NextMonth/Command", "NextMonth/FillPicture", "next-month command over one fill of the picture"},
    {"NextMonth/CommandAtRatio2", "NextMonth/FillPictureAtRatio2", "the same at device pixel ratio 2"},
    {"NextMonth/CommandAtRatio2", "NextMonth/Command", "ratio 2 over ratio 1"},
    {"Print/ChartToPdf", "Print/BlankPageToPdf", "printed chart over a blank PDF page"},
    {"Calendar/DrawOnNullCanvas", "NextMonth/Command", "chart routine without pixels, share of the command"},
    {"Calendar/ComputeMonth", "NextMonth/Command", "the chart month's figures and texts, share of the command"},
    {"Calendar/ChartMonthSolarTerms", "NextMonth/Command", "solar terms of one month, share of the command"},
    {"Calendar/SolarTermAfterAvx", "Calendar/SolarTermMoment", "a solar term after AVX code, over one alone (3 without the clearing)"},
};

// These targets are only printed beside the measured times and never fail the run.
constexpr double NextMonthTargetMicroseconds = 300;
constexpr double NextMonthAtRatio2TargetMicroseconds = 600;

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that a saved log reads plainly.
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

  // Prints as the console reporter does, then records each benchmark's CPU time. Failed runs and
  // every aggregate except the median are left out.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool aggregate = run.run_type == Run::RT_Aggregate;
      if (aggregate && run.aggregate_name != "median") continue;
      const std::string& name = run.run_name.function_name;
      // A median replaces the single repetitions it was taken from.
      if (!aggregate && m_fromMedian.count(name) != 0) continue;
      // The median is marked under its name, so any later single repetition cannot overwrite it.
      if (aggregate) m_fromMedian[name] = true;
      // Converts from the run's own unit to microseconds. For example, 0.25 ms becomes 0.25 × 1e6
      // / 1e3 = 250 µs.
      m_cpuMicroseconds[name] =
          run.GetAdjustedCPUTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
          benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  // Runs once after all benchmarks have run, so the table holds every name that was measured.
  void Finalize() override {
    ConsoleReporter::Finalize();
    // The header says "medians" as soon as any median was recorded.
    std::printf("\nRatios (CPU time%s):\n", m_fromMedian.empty() ? "" : ", medians");
    for (const Ratio& ratio : Ratios) {
      const auto measured = m_cpuMicroseconds.find(ratio.measured);
      const auto floor = m_cpuMicroseconds.find(ratio.floor);
      if (measured == m_cpuMicroseconds.end() || floor == m_cpuMicroseconds.end()) continue;
      // The quotient of the two recorded CPU times: 450 µs over 150 µs prints 3.000.
      std::printf("  %-26s / %-22s = %7.3f  %s\n", ratio.measured, ratio.floor,
                  measured->second / floor->second, ratio.meaning);
    }
    // The two next-month commands are printed against their absolute targets, and only if they
    // ran.
    for (const auto& [name, target] : {std::pair{"NextMonth/Command", NextMonthTargetMicroseconds},
                                       std::pair{"NextMonth/CommandAtRatio2",
                                                 NextMonthAtRatio2TargetMicroseconds}}) {
      if (const auto command = m_cpuMicroseconds.find(name); command != m_cpuMicroseconds.end()) {
        std::printf("  %s = %.1f us (target <= %.0f us)\n", name, command->second, target);
      }
    }
    std::fflush(stdout);
  }

 private:
  // Keyed by function_name, which holds the name given by Name().
  std::map<std::string, double> m_cpuMicroseconds;
  // Only the presence of a name counts; each value stored is true.
  std::map<std::string, bool> m_fromMedian;
};

}  // namespace

int main(int argc, char** argv) {
  // The window is measured, not shown: no display is needed.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // QApplication takes its own options out of argc and argv first. Whatever is left and unknown to
  // the benchmark library then ends the run with status 1.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  // The reporter replaces the default display reporter, so its output includes the ratios.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
