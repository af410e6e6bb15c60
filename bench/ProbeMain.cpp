// SPDX-License-Identifier: MIT

// norbex_probe: whole-process measurements of the program, for /usr/bin/time and
// valgrind, where a benchmark library would only add noise.
//
//   norbex_probe window         the steps of the program's main() (translations,
//                               RunProgram with the real platform, the register
//                               under $XDG_DATA_HOME) up to the first frame on the
//                               screen, then exits
//   norbex_probe next-month N   one window offscreen, then N next-month commands
//   norbex_probe print N        one window offscreen, then N print commands, each
//                               to the same PDF file
//   norbex_probe batches N      one window offscreen stepped from January 2020 by N
//                               next-month commands, then 15 batches of N timed: the
//                               microseconds a command of the fastest batch took, as
//                               the page's benchmark times its own; then the same
//                               with the window shown and each command followed by
//                               the paint of what it changed
//   norbex_probe construct N    N windows constructed and destroyed offscreen
//   norbex_probe page FILE      prints one chart (born 1 January 2000, December 2026:
//                               天中殺 months, their bar and notes, the 節入り) to the
//                               PDF file FILE, to look at the page
//   norbex_probe charts DIR     writes Image1's picture after each of a fixed series
//                               of commands as DIR/chart-NNN.png; run it before and
//                               after a change of the drawing code and compare the
//                               files byte for byte to show that no pixel changed;
//                               beside each, chart-NNN.txt gives the fields that
//                               drew it and the cell of every text on the picture
//
// The cost of one command (or window) is the difference between runs with N and 0
// of them, divided by N: everything else cancels out.
//
// Under QT_SCALE_FACTOR=2 (or 1.5) the offscreen window draws at that device pixel
// ratio: next-month then measures the command on a high-density screen, and charts
// writes the pictures in device pixels.

#include "BenchForm.h"
#include "Controls.h"
#include "FirstFrame.h"
#include "Program.h"
#include "RegisterFile.h"

#include "Chart.h"
#include "QtGlyphs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The cells of the texts on the picture since it was last cleared whole, as the
// screen's canvas lays them out: what another face must place in the same boxes.
class TextCells : public Canvas {
 public:
  void SetPenColor(Color) override {}
  void SetBrushColor(Color) override {}
  void SetFontColor(Color) override {}
  void Rectangle(int x1, int y1, int x2, int y2) override {
    if (x1 <= 0 && y1 <= 0 && x2 >= ClearedWidth && y2 >= ClearedHeight) m_lines.clear();
  }
  void Ellipse(int, int, int, int) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void TextOut(int x, int y, std::string_view text) override {
    m_lines += QStringLiteral("text\t%1\t%2\t%3\t%4\t").arg(x).arg(y).arg(m_glyphs.TextWidth(text)).arg(m_glyphs.TextHeight()).toUtf8();
    m_lines.append(text.data(), static_cast<qsizetype>(text.size()));
    m_lines += '\n';
  }
  const QByteArray& Lines() const { return m_lines; }

 private:
  QtGlyphs m_glyphs{WindowFont(), ChartFontPixelSize};
  QByteArray m_lines;
};

int Usage() {
  std::fprintf(stderr, "usage: norbex_probe window | next-month N | print N | construct N | batches N | page FILE | charts DIR\n");
  return 2;
}

int RunWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallJapaneseTranslations(app);
  QuitAfterFirstFrame quit;
  app.installEventFilter(&quit);
  QtPlatform platform;
  return RunProgram(app, platform, DefaultRegisterPath());
}

enum class Repeated { NextMonth, Print, Construct };

int RunOffscreen(int argc, char** argv, Repeated what, long count) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  BenchPlatform platform;
  const QTemporaryDir directory;
  platform.pdfPath = directory.filePath(QStringLiteral("chart.pdf"));
  if (what == Repeated::Construct) {
    for (long i = 0; i < count; ++i) MakeBenchForm(platform).reset();
  } else {
    const auto form = MakeBenchForm(platform);
    void (TForm1::*command)() = what == Repeated::Print ? &TForm1::Print1Click : &TForm1::Button3Click;
    for (long i = 0; i < count; ++i) form->RunCommand(command);
  }
  if (platform.boxes != 0) {
    std::fprintf(stderr, "norbex_probe: a box appeared; the figures are not of the command\n");
    return 1;
  }
  return 0;
}

// The microseconds a next-month command took in the fastest of 15 batches of count,
// after count to warm up, each command followed by after.
template <typename After>
double FastestCommand(TForm1& form, long count, After after) {
  Ui(form).RadioGroup2->SetEra(Seireki);
  Ui(form).Edit4->setText(QStringLiteral("2020"));
  Ui(form).Edit5->setText(QStringLiteral("1"));
  for (long i = 0; i < count; ++i) {
    form.RunCommand(&TForm1::Button3Click);
    after();
  }
  double best = 0;
  for (int batch = 0; batch < 15; ++batch) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < count; ++i) {
      form.RunCommand(&TForm1::Button3Click);
      after();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (batch == 0 || seconds < best) best = seconds;
  }
  return best * 1e6 / static_cast<double>(count);
}

int TimeBatches(int argc, char** argv, long count) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  BenchPlatform platform;
  const auto form = MakeBenchForm(platform);
  const double command = FastestCommand(*form, count, [] {});
  form->show();
  QApplication::processEvents();
  // The events a command posts are the updates of the widgets it changed: their paint.
  const double painted = FastestCommand(*form, count, [] { QApplication::processEvents(); });
  if (platform.boxes != 0 || count == 0) return 1;
  std::printf("%.0f %.0f\n", command, painted);
  return 0;
}

// Four birth dates, each with 24 months stepped forward from a Display (the later
// ones from kept text cells), then the input and refusal notes.
int WriteCharts(int argc, char** argv, const QString& directory) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  if (!QDir().mkpath(directory)) return 1;
  BenchPlatform platform;
  const auto form = MakeBenchForm(platform);
  TextCells cells;
  const PictureRecording recording(*Ui(*form).Image1, cells);
  int written = 0;
  const auto save = [&] {
    const QString name = QStringLiteral("%1/chart-%2").arg(directory).arg(written++, 3, 10, QLatin1Char('0'));
    QFile fields(name + QStringLiteral(".txt"));
    if (!fields.open(QIODevice::WriteOnly)) return false;
    // Tab-separated: the birth era code and fields, the examined era code and fields.
    const QStringList values = {QString::number(Ui(*form).RadioGroup1->Era()), Ui(*form).Edit1->text(),
                                Ui(*form).Edit2->text(), Ui(*form).Edit3->text(),
                                QString::number(Ui(*form).RadioGroup2->Era()), Ui(*form).Edit4->text(),
                                Ui(*form).Edit5->text()};
    const QByteArray text = "fields\t" + values.join(QLatin1Char('\t')).toUtf8() + '\n' + cells.Lines();
    if (fields.write(text) != text.size()) return false;
    fields.close();
    return Ui(*form).Image1->Picture().save(name + QStringLiteral(".png"));
  };
  struct Birth {
    int era;
    const char* year;
    const char* month;
    const char* day;
  };
  constexpr Birth Births[] = {{0, "1970", "10", "26"}, {2, "45", "2", "28"},
                              {1, "12", "12", "31"}, {4, "30", "1", "1"}};
  for (const Birth& birth : Births) {
    Ui(*form).RadioGroup1->SetEra(birth.era);
    Ui(*form).Edit1->setText(QString::fromLatin1(birth.year));
    Ui(*form).Edit2->setText(QString::fromLatin1(birth.month));
    Ui(*form).Edit3->setText(QString::fromLatin1(birth.day));
    Ui(*form).RadioGroup2->SetEra(Seireki);
    Ui(*form).Edit4->setText(QStringLiteral("2020"));
    Ui(*form).Edit5->setText(QStringLiteral("1"));
    form->RunCommand(&TForm1::Button1Click);
    if (!save()) return 1;
    for (int step = 1; step < 24; ++step) {
      form->RunCommand(&TForm1::Button3Click);
      if (!save()) return 1;
    }
  }
  Ui(*form).Edit5->setText(QStringLiteral("1x"));
  form->RunCommand(&TForm1::Button1Click);
  if (!save()) return 1;
  Ui(*form).Edit4->setText(QStringLiteral("1000"));
  Ui(*form).Edit5->setText(QStringLiteral("1"));
  form->RunCommand(&TForm1::Button1Click);
  return save() ? 0 : 1;
}

int PrintPage(int argc, char** argv, const QString& file) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  BenchPlatform platform;
  platform.pdfPath = file;
  const auto form = MakeBenchForm(platform);
  Ui(*form).RadioGroup1->SetEra(Seireki);
  Ui(*form).Edit1->setText(QStringLiteral("2000"));
  Ui(*form).Edit2->setText(QStringLiteral("1"));
  Ui(*form).Edit3->setText(QStringLiteral("1"));
  Ui(*form).RadioGroup2->SetEra(Seireki);
  Ui(*form).Edit4->setText(QStringLiteral("2026"));
  Ui(*form).Edit5->setText(QStringLiteral("12"));
  form->RunCommand(&TForm1::Print1Click);
  return platform.boxes == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "window") == 0) return RunWindow(argc, argv);
  if (argc != 3) return Usage();
  if (std::strcmp(argv[1], "charts") == 0) return WriteCharts(argc, argv, QString::fromLocal8Bit(argv[2]));
  if (std::strcmp(argv[1], "page") == 0) return PrintPage(argc, argv, QString::fromLocal8Bit(argv[2]));
  char* end = nullptr;
  const long count = std::strtol(argv[2], &end, 10);
  if (*end != '\0' || count < 0) return Usage();
  if (std::strcmp(argv[1], "next-month") == 0) return RunOffscreen(argc, argv, Repeated::NextMonth, count);
  if (std::strcmp(argv[1], "print") == 0) return RunOffscreen(argc, argv, Repeated::Print, count);
  if (std::strcmp(argv[1], "construct") == 0) return RunOffscreen(argc, argv, Repeated::Construct, count);
  if (std::strcmp(argv[1], "batches") == 0) return TimeBatches(argc, argv, count);
  return Usage();
}
