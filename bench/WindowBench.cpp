// SPDX-License-Identifier: MIT

// The window's costs, each beside the toolkit's floor for the same work.

#include "BareWindow.h"
#include "BenchForm.h"
#include "Controls.h"

#include <QFileInfo>
#include <QImage>
#include <QtMath>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <string>

namespace {

int WidgetCount(const QWidget& window) {
  return static_cast<int>(window.findChildren<QWidget*>().size());
}

// The floor is honest only while it holds what the window holds.
bool SameWidgets(benchmark::State& state) {
  BenchPlatform platform;
  const auto form = MakeBenchForm(platform);
  const auto bare = MakeBareWindow();
  if (WidgetCount(*form) != WidgetCount(*bare) || form->font() != bare->font()) {
    state.SkipWithError(("the bare window does not match TForm1: " +
                         std::to_string(WidgetCount(*form)) + " widgets against " +
                         std::to_string(WidgetCount(*bare)))
                            .c_str());
    return false;
  }
  return true;
}

// Constructing TForm1 runs every start-up step up to and including the first chart.
void StartUpNorbex(benchmark::State& state) {
  if (!SameWidgets(state)) return;
  BenchPlatform platform;
  for (auto _ : state) {
    auto form = MakeBenchForm(platform);
    benchmark::DoNotOptimize(form.get());
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
  if (platform.boxes != 0) state.SkipWithError("start-up showed a box");
}
BENCHMARK(StartUpNorbex)->Name("StartUp/Norbex")->Unit(benchmark::kMicrosecond);

void StartUpBareWindow(benchmark::State& state) {
  if (!SameWidgets(state)) return;
  for (auto _ : state) {
    auto window = MakeBareWindow();
    benchmark::DoNotOptimize(window.get());
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(StartUpBareWindow)->Name("StartUp/BareWindow")->Unit(benchmark::kMicrosecond);

// One next-month command as the button runs it: validation, the step, the
// computation and a full redraw of Image1's picture, at a device pixel ratio of
// Percent / 100 (a screen at 100 % or 200 %).
template <int Percent>
void NextMonthCommand(benchmark::State& state) {
  BenchPlatform platform;
  const auto form = MakeBenchForm(platform);
  const qreal ratio = qreal{Percent} / 100;
  Ui(*form).Image1->SetDevicePixelRatio(ratio);
  if (Ui(*form).Image1->Picture().width() != qCeil(721 * ratio)) {
    state.SkipWithError("the picture is not drawn at the ratio asked for");
    return;
  }
  for (auto _ : state) {
    form->RunCommand(&TForm1::Button3Click);
  }
  if (platform.boxes != 0) state.SkipWithError("the command showed a box");
}
BENCHMARK_TEMPLATE(NextMonthCommand, 100)->Name("NextMonth/Command")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(NextMonthCommand, 200)
    ->Name("NextMonth/CommandAtRatio2")
    ->Unit(benchmark::kMicrosecond);

// Filling the picture once, at a ratio of Percent / 100: what any redraw of Image1
// costs at least.
template <int Percent>
void NextMonthFillPicture(benchmark::State& state) {
  const qreal ratio = qreal{Percent} / 100;
  QImage picture(qCeil(721 * ratio), qCeil(417 * ratio), QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), Qt::white);
    painter.end();
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK_TEMPLATE(NextMonthFillPicture, 100)
    ->Name("NextMonth/FillPicture")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(NextMonthFillPicture, 200)
    ->Name("NextMonth/FillPictureAtRatio2")
    ->Unit(benchmark::kMicrosecond);

// The print command as the menu runs it, the print dialog answered with a PDF file:
// the page at four times the screen's coordinates with its title, then the screen
// chart drawn again.
void PrintChartToPdf(benchmark::State& state) {
  QTemporaryDir directory;
  BenchPlatform platform;
  platform.pdfPath = directory.filePath(QStringLiteral("chart.pdf"));
  const auto form = MakeBenchForm(platform);
  for (auto _ : state) {
    form->RunCommand(&TForm1::Print1Click);
  }
  if (platform.boxes != 0) state.SkipWithError("printing showed a box");
  if (QFileInfo(platform.pdfPath).size() == 0) state.SkipWithError("no PDF was written");
}
BENCHMARK(PrintChartToPdf)->Name("Print/ChartToPdf")->Unit(benchmark::kMicrosecond);

// One empty page to a PDF file on the same kind of printer: what any print costs.
void PrintBlankPageToPdf(benchmark::State& state) {
  QTemporaryDir directory;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(directory.filePath(QStringLiteral("blank.pdf")));
  for (auto _ : state) {
    QPainter painter;
    if (!painter.begin(&printer) || !painter.end()) {
      state.SkipWithError("the blank page could not be printed");
      break;
    }
  }
}
BENCHMARK(PrintBlankPageToPdf)->Name("Print/BlankPageToPdf")->Unit(benchmark::kMicrosecond);

}  // namespace
