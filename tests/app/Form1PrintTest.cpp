// SPDX-License-Identifier: MIT

#include "FormFixture.h"
#include "PrintedChart.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <csignal>
#include <ostream>
#include <string>
#include <vector>

namespace {


// The number of pages pdfinfo finds in a PDF file; -1 when it cannot read it.
int PdfPages(const QString& pdf) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  if (!info.waitForFinished(30000) || info.exitCode() != 0) return -1;
  const QRegularExpressionMatch pages =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
          .match(QString::fromUtf8(info.readAllStandardOutput()));
  return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// The PDF's first page rendered at dpi by pdftoppm; a null image when that fails.
QImage RenderPage(const QString& pdf, int dpi) {
  const QString prefix = pdf + QStringLiteral("-page");
  const int exitCode = QProcess::execute(
      QStringLiteral("pdftoppm"),
      {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
       QStringLiteral("-f"), QStringLiteral("1"), pdf, prefix});
  if (exitCode != 0) return {};
  // A page at 600 dpi is larger than Qt reads by default.
  QImageReader::setAllocationLimit(1024);
  return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// A window whose print dialog prints to a PDF file in a folder of its own, with
// every printed primitive recorded.
class Printing : public FormFixture {
 protected:
  Printing() {
    platform.printFile = printDir.filePath(QStringLiteral("page.pdf"));
    form.SetPrintMirror(&printed);
  }
  ~Printing() override { form.SetPrintMirror(nullptr); }

  void Print() { Ui(form).Print1->trigger(); }
  bool Printed() const { return QFileInfo::exists(platform.printFile); }
  void Forget() {
    FormFixture::Forget();
    printed.Clear();
    platform.printDialogs = 0;
  }

  QTemporaryDir printDir;
  Drawing printed;
};

// ---- The page through the recorded drawing ----------------------------------------------------

struct PageCase {
  int birthEra;
  const char* birthYear;
  int era;
  const char* year;
  const char* month;
  int days;
  const char* title;
};

void PrintTo(const PageCase& c, std::ostream* out) { *out << c.era << " " << c.year << "/" << c.month; }

// The screen and the printer receive the core's one drawing of the month: Image1's
// record is the clearing and the chart at scale 1, the printer's page the core's
// printed page of the same month.
TEST_F(Printing, TheScreenAndThePrinterReceiveTheCoresDrawing) {
  Enter({2, "45", "10", "26", 0, "2026", "12"});
  Forget();
  Print();
  ASSERT_TRUE(Printed());
  const ChartMonth& month = form.LastAnswer().Month;
  ASSERT_EQ(month.ExaminedMonth, 12);
  Drawing screen;
  ClearChart(screen);
  DrawMonthChart(screen, month, 1);
  EXPECT_EQ(recorded.Dump(), screen.Dump());
  Drawing page;
  DrawPrintedPage(page, month);
  EXPECT_EQ(printed.Dump(), page.Dump());
  EXPECT_NE(printed.TextsAt(40, 40), std::vector<std::string>{}) << "the title line";
}

class PrintedPage : public Printing, public ::testing::WithParamInterface<PageCase> {};

// The page is the screen chart at four times its coordinates, without the clearing
// rectangle, then the title line; pen, brush and font end black, white, black.
TEST_P(PrintedPage, IsTheScreenChartAtFourTimesWithTheTitleLast) {
  const PageCase& c = GetParam();
  const int n = c.days;
  Enter({c.birthEra, c.birthYear, "05", "07", c.era, c.year, c.month});
  Forget();
  Print();
  ASSERT_TRUE(platform.messages.empty());
  ASSERT_TRUE(platform.errors.empty()) << platform.errors.front().toStdString();
  EXPECT_EQ(platform.printDialogs, 1);
  const std::vector<Primitive>& page = printed.Primitives();
  ASSERT_GT(page.size(), 100u);

  // Chart area, stripes, arrow tips, legend.
  Primitive area;
  area.x2 = 80 * n;
  area.y2 = 1040;
  EXPECT_EQ(page.front(), area) << "no clearing rectangle on paper";
  std::vector<int> stripes;
  for (const Primitive& r : printed.Rectangles()) {
    if (r.brush == clYellow && r.y1 == 0 && r.y2 == 1040 && r.x2 - r.x1 == 80) stripes.push_back(r.x1 / 80);
  }
  std::vector<int> odd;
  for (int j = 1; j < n; j += 2) odd.push_back(j);
  EXPECT_EQ(stripes, odd);
  const std::vector<LineSegment> lines = printed.Lines();
  for (const int y : {220, 520, 820, 980}) {
    const LineSegment shaft{80 * n + 20, y, 2620, y, clBlack};
    const LineSegment head{80 * n + 40, y - 20, 80 * n + 20, y, clBlack};
    EXPECT_NE(std::find(lines.begin(), lines.end(), shaft), lines.end()) << y;
    EXPECT_NE(std::find(lines.begin(), lines.end(), head), lines.end()) << y;
  }
  EXPECT_EQ(printed.TextsAt(2680, 1440), std::vector<std::string>{"身体(P)"});
  EXPECT_EQ(printed.TextsAt(2680, 1500), std::vector<std::string>{"感情(S)"});
  EXPECT_EQ(printed.TextsAt(2680, 1560), std::vector<std::string>{"知性(I)"});

  // Critical-day circles: 80 units wide, on their column or starting 40 right of it
  // (a half day later); P's 23-day cycle gives at least one of those in any month.
  // The 節入り dots, 24 units, and the 天赦日 discs, 28, lie below the chart area.
  int halfDayLater = 0;
  for (const Primitive& e : printed.Ellipses()) {
    if (e.y1 >= 1036) {
      EXPECT_EQ(e.x2 - e.x1, e.brush == clRed ? 28 : 24);
      continue;
    }
    EXPECT_EQ(e.x2 - e.x1, 80);
    EXPECT_EQ(e.y2 - e.y1, 80);
    EXPECT_TRUE(e.x1 % 80 == 0 || e.x1 % 80 == 40) << e.x1;
    halfDayLater += e.x1 % 80 == 40 ? 1 : 0;
  }
  EXPECT_GE(halfDayLater, 1);

  // The title line, last, black on white.
  Primitive title;
  title.kind = PrimitiveKind::TextOut;
  title.x1 = 40;
  title.y1 = 40;
  title.text = c.title;
  EXPECT_EQ(page.back(), title);
  EXPECT_EQ(printed.PenColor(), clBlack);
  EXPECT_EQ(printed.BrushColor(), clWhite);
  EXPECT_EQ(printed.FontColor(), clBlack);

  // Everything before the title is the screen chart drawn for the same command (after
  // its clearing), each coordinate times four.
  const std::vector<Primitive>& screen = recorded.Primitives();
  ASSERT_EQ(screen.size(), page.size());
  for (std::size_t i = 0; i + 1 < page.size(); ++i) {
    Primitive scaled = screen[i + 1];
    scaled.x1 *= 4;
    scaled.y1 *= 4;
    scaled.x2 *= 4;
    scaled.y2 *= 4;
    ASSERT_EQ(page[i], scaled) << "primitive " << i;
  }
}

// The title shows the birth year in its era as typed, the age on the first day of the
// month, the Gregorian examined year, and the months and days without zeros.
INSTANTIATE_TEST_SUITE_P(
    Months, PrintedPage,
    ::testing::Values(
        PageCase{2, "045", 1, "11", "06", 30, "○○さん（昭和45年5月7日生まれ、29才）の1999年6月のリズムです。"},
        PageCase{0, "1970", 0, "1999", "8", 31, "○○さん（西暦1970年5月7日生まれ、29才）の1999年8月のリズムです。"},
        PageCase{0, "1970", 2, "64", "2", 28, "○○さん（西暦1970年5月7日生まれ、18才）の1989年2月のリズムです。"}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

// Both jobs start from the same canvas colours, so the second page is the first.
TEST_F(Printing, PrintingTwiceGivesTheSamePageTwice) {
  Print();
  const std::string first = printed.Dump();
  printed.Clear();
  Print();
  EXPECT_EQ(printed.Dump(), first);
  EXPECT_EQ(platform.printDialogs, 2);
}

// ---- The real page -----------------------------------------------------------------------------

// One page of A4 that shows the chart: on the rendered page, the stripe of day 2 is
// yellow, days 1 and 3 white, and the legend is there in its colours.
TEST_F(Printing, APdfOfOnePageShowsTheChart) {
  Enter({0, "1970", "5", "7", 0, "1999", "8"});
  Print();
  ASSERT_TRUE(platform.errors.empty()) << platform.errors.front().toStdString();
  ASSERT_TRUE(Printed());
  EXPECT_EQ(PdfPages(platform.printFile), 1);
  constexpr int Dpi = 50;
  const QImage image = RenderPage(platform.printFile, Dpi);
  ASSERT_FALSE(image.isNull());
  EXPECT_NEAR(image.width(), 11.69 * Dpi, 2) << "A4 landscape, as the dialog starts";
  // Layout units to pixels of the rendered page: the 2880 x 1680 layout as large as
  // the printable area takes it, centred there.
  const QRectF area = platform.printableInches;
  const double inches = std::min(area.width() / 2880, area.height() / 1680);
  const QPointF corner = (area.topLeft() + QPointF(area.width() - 2880 * inches, area.height() - 1680 * inches) / 2) * Dpi;
  const auto at = [&](int x, int y) {
    return image.pixelColor(qRound(corner.x() + x * inches * Dpi), qRound(corner.y() + y * inches * Dpi));
  };
  // Between the title and the curves' highest point.
  EXPECT_EQ(at(40, 150), Qt::white) << "day 1";
  EXPECT_EQ(at(120, 150), Qt::yellow) << "day 2";
  EXPECT_EQ(at(200, 150), Qt::white) << "day 3";
  EXPECT_EQ(at(2360, 150), Qt::yellow) << "day 30";
  EXPECT_EQ(at(2440, 150), Qt::white) << "day 31";
  EXPECT_EQ(at(2560, 150), Qt::white) << "right of the chart";
  // The legend's sample lines and texts, the farthest right of the page.
  int blue = 0;
  int dark = 0;
  for (int x = 2520; x < 2880; x += 4) {
    for (int y = 1440; y < 1500; y += 4) {
      const QColor c = at(x, y);
      blue += c.blue() > 150 && c.red() < 120 && c.green() < 120 ? 1 : 0;
      dark += c.lightness() < 160 ? 1 : 0;
    }
  }
  EXPECT_GT(blue, 5) << "身体(P) in blue";
  EXPECT_GT(dark, 5);
}

// Printed as the dialog starts, the chart fills A4 landscape inside 10 mm margins,
// centred, and its lines are at least 0.3 mm wide: read from the PDF at 600 dpi.
TEST_F(Printing, TheChartFillsTheLandscapePageWithLinesThatShow) {
  Enter({0, "1970", "5", "7", 0, "1999", "8"});
  Print();
  ASSERT_TRUE(Printed());
  constexpr int Dpi = 600;
  const QImage image = RenderPage(platform.printFile, Dpi);
  ASSERT_FALSE(image.isNull());
  ASSERT_NEAR(image.width(), 297 / 25.4 * Dpi, 2) << "A4 landscape";
  const auto black = [&](int x, int y) {
    const QRgb c = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
    return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80;
  };
  // The ink's reach from left to right, every fourth row.
  int left = image.width();
  int right = -1;
  for (int y = 0; y < image.height(); y += 4) {
    for (int x = 0; x < image.width(); ++x) {
      if (!black(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  ASSERT_LT(left, right);
  const double inner = (297 - 2 * 10) / 25.4 * Dpi;
  EXPECT_LE(std::abs(left - (image.width() - 1 - right)), 0.05 * image.width()) << left << " " << right;
  // The chart area's frame: its top line down from the top, a third of the way in,
  // and how far to the right that line runs.
  const int x = left + (right - left) / 3;
  int top = 0;
  while (top < image.height() && !black(x, top)) ++top;
  int line = 0;
  while (top + line < image.height() && black(x, top + line)) ++line;
  EXPECT_GE(line, 0.3 / 25.4 * Dpi) << "the frame's top line, in dots";
  int frameRight = x;
  while (frameRight + 1 < image.width() && black(frameRight + 1, top + line / 2)) ++frameRight;
  EXPECT_GE(frameRight - left, 0.85 * inner) << left << " " << frameRight;
}

// The page is laid out in inches, not in printer dots: at 300 and at 600 dots per
// inch it is the same page. Laid out in dots, the chart would take half the paper at
// 600 with texts of the same height in dots, and run off the page at 300.
TEST_F(Printing, TheSamePageAtEveryResolution) {
  Enter({0, "1970", "5", "7", 0, "1999", "8"});
  std::vector<QImage> pages;
  for (const int dpi : {300, 600}) {
    platform.printResolution = dpi;
    platform.printFile = printDir.filePath(QStringLiteral("page%1.pdf").arg(dpi));
    Print();
    ASSERT_TRUE(platform.errors.empty()) << platform.errors.front().toStdString();
    EXPECT_EQ(PdfPages(platform.printFile), 1);
    pages.push_back(RenderPage(platform.printFile, 72));
    ASSERT_FALSE(pages.back().isNull());
  }
  ASSERT_EQ(pages[0].size(), pages[1].size());
  // A pixel differs when no pixel of the other page within one of its place comes
  // close: a line may fall on the next pixel at the other resolution.
  const auto distance = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
  };
  const QRect inside = pages[0].rect().adjusted(1, 1, -1, -1);
  int inked = 0;
  int differing = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QColor a = pages[0].pixelColor(x, y);
      inked += a != Qt::white ? 1 : 0;
      bool matched = false;
      for (int dy = -1; dy <= 1 && !matched; ++dy) {
        for (int dx = -1; dx <= 1 && !matched; ++dx) {
          matched = distance(a, pages[1].pixelColor(x + dx, y + dy)) <= 128;
        }
      }
      differing += matched ? 0 : 1;
    }
  }
  EXPECT_GT(inked, 20000) << "a chart on the page";
  EXPECT_LT(differing, inked / 100) << "the same chart at both resolutions";
}

// ---- What prints nothing -----------------------------------------------------------------------

// Cancel: no job, and the chart stays on the screen while the dialog is open and after.
TEST_F(Printing, CancelPrintsNothingAndTheChartStays) {
  platform.confirmPrint = false;
  QColor stripeAtDialog;
  platform.onPrintDialog = [&] {
    QCoreApplication::processEvents();
    stripeAtDialog = PixelAt(30, 5);
  };
  Forget();
  Print();
  EXPECT_EQ(platform.printDialogs, 1);
  EXPECT_EQ(stripeAtDialog, Qt::yellow) << "the chart behind the dialog";
  EXPECT_FALSE(Printed());
  EXPECT_TRUE(printed.Primitives().empty());
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(PixelAt(30, 5), Qt::yellow);
}

struct NoPrintCase {
  const char* name;
  Dates dates;
  std::vector<QString> messages;
  std::vector<QString> errors;
};

void PrintTo(const NoPrintCase& c, std::ostream* out) { *out << c.name; }

class NothingPrinted : public Printing, public ::testing::WithParamInterface<NoPrintCase> {};

// One box and one note, and no dialog.
TEST_P(NothingPrinted, OpensNoDialogAndReportsOnce) {
  const NoPrintCase& c = GetParam();
  Enter(c.dates);
  Forget();
  Print();
  EXPECT_EQ(platform.printDialogs, 0);
  EXPECT_FALSE(Printed());
  EXPECT_TRUE(printed.Primitives().empty());
  EXPECT_EQ(platform.messages, c.messages);
  EXPECT_EQ(platform.errors, c.errors);
  EXPECT_LE(recorded.TextsAt(200, 180).size(), 1u) << "one note at most";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, NothingPrinted,
    ::testing::Values(
        NoPrintCase{"LetterInTheYear", {0, "19a0", "5", "7", 0, "1999", "8"}, {InputMessage}, {}},
        NoPrintCase{"MonthBeforeBirth", {0, "2000", "5", "7", 0, "2000", "4"}, {RefusalBox}, {}},
        NoPrintCase{"EmptyDay",
                    {0, "1970", "5", "", 0, "1999", "8"},
                    {},
                    {"生年月日の日に数字を入力してください。"}},
        NoPrintCase{"ThirteenthMonth", {0, "2001", "1", "1", 0, "2001", "13"}, {MonthRange}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A job that cannot start is reported in the error box, and the screen chart still
// comes back; the program goes on and prints once the fault is gone.
TEST_F(Printing, APrinterThatFailsIsReportedAndTheScreenRedrawn) {
  platform.printFile = printDir.filePath(QStringLiteral("missing/page.pdf"));
  Forget();
  Print();
  EXPECT_EQ(platform.errors,
            std::vector<QString>{platform.printFile + " への印刷を開始できませんでした。"});
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_FALSE(Printed());
  EXPECT_EQ(PixelAt(30, 5), Qt::yellow);

  platform.printFile = printDir.filePath(QStringLiteral("page.pdf"));
  Forget();
  Print();
  EXPECT_TRUE(platform.errors.empty());
  EXPECT_TRUE(Printed());
}

// Qt's PDF engine says nothing when its writes fail: on a full disk the print left an
// empty file and no message. Here every write to a file fails, as on a full disk.
TEST_F(Printing, AFileThatCannotBeWrittenIsReportedAndRemoved) {
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit full = before;
  full.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  Forget();
  Print();
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(platform.errors,
            std::vector<QString>{platform.printFile + " への印刷を完了できませんでした。ファイルに書き込めません。"});
  EXPECT_FALSE(Printed()) << "the empty file is removed";
  EXPECT_EQ(PixelAt(30, 5), Qt::yellow) << "the screen chart comes back";

  Forget();
  Print();
  EXPECT_TRUE(platform.errors.empty()) << platform.errors.front().toStdString();
  EXPECT_TRUE(Printed());
}

// ---- Fitting the page ------------------------------------------------------------------------

// The extent holds the screen picture at four times, and every text the page draws.
TEST(PrintedPageExtent, HoldsThePictureAndEveryText) {
  ChartMonth month;
  month.DaysInMonth = 31;
  const auto page = [&month](std::string_view title) {
    ChartMonth titled = month;
    titled.Title = title;
    Drawing drawn;
    DrawPrintedPage(drawn, titled);
    return drawn;
  };
  const QSize extent = PrintedPageExtent(WindowFont(), page("○○さん"));
  EXPECT_GE(extent.width(), 2880);
  EXPECT_GE(extent.height(), 1680);
  const std::string wide(200, 'W');
  EXPECT_GT(PrintedPageExtent(WindowFont(), page(wide)).width(), 40 + 200 * 20)
      << "a title wider than the picture widens the page";
}

}  // namespace
