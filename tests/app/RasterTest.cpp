// SPDX-License-Identifier: MIT

#include "Raster.h"

#include "ChartImage.h"
#include "PrintedChart.h"
#include "QPainterCanvas.h"
#include "QtGlyphs.h"
#include "WindowFont.h"

#include "Chart.h"
#include "Drawing.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

ChartMonth Month(std::int64_t birthYear, std::int64_t birthMonth, std::int64_t birthDay, std::int64_t year,
                 std::int64_t month, std::optional<std::int64_t> today = std::nullopt) {
  ChartDates dates{Seireki, birthYear, birthMonth, birthDay, Seireki, year, month};
  ChartMonth chart = ComputeChartMonth(dates, today);
  chart.Title = TitleLine(chart, dates);
  return chart;
}

// The screen's drawings: whole charts, notes over a chart, and every rule's corner
// cases with a shape over a text.
struct ScreenCase {
  const char* name;
  Drawing drawing;
};

std::vector<ScreenCase> ScreenCases() {
  std::vector<ScreenCase> cases;
  {
    // Void months, their notes and the 節入り, with today's mark.
    const ChartMonth month = Month(2000, 1, 1, 2026, 12, DayNumber(2026, 12, 17));
    Drawing d;
    ClearChart(d);
    DrawMonthChart(d, month, 1);
    cases.push_back({"void months and today", d});
  }
  {
    Drawing d;
    ClearChart(d);
    DrawMonthChart(d, Month(1970, 10, 26, 2024, 2), 1);
    d.SetFontColor(clRed);
    d.SetBrushColor(clYellow);
    DrawInputNote(d, "生年月日を正しく入力してください。");
    d.SetFontColor(clBlack);
    d.SetBrushColor(clWhite);
    cases.push_back({"a leap February under the input note", d});
  }
  {
    Drawing d;
    ClearChart(d);
    DrawRefusalNote(d);
    cases.push_back({"the refusal note", d});
  }
  {
    Drawing d;
    ClearChart(d);
    d.SetPenColor(clBlue);
    d.SetBrushColor(clYellow);
    d.TextOut(30, 30, "(+)安定期");
    // Over the text: an outline, an ellipse and lines through it.
    d.Rectangle(25, 35, 80, 60);
    d.Ellipse(60, 28, 90, 41);
    d.MoveTo(20, 33);
    d.LineTo(95, 40);
    // Rectangles given backwards, thin, one pixel and empty.
    d.SetPenColor(clRed);
    d.Rectangle(150, 90, 110, 50);
    d.Rectangle(160, 50, 162, 90);
    d.Rectangle(170, 50, 171, 51);
    d.Rectangle(180, 50, 180, 90);
    // Ellipses of odd and even sizes, and two pixels.
    d.SetPenColor(clGreen);
    d.SetBrushColor(clFuchsia);
    d.Ellipse(200, 20, 221, 41);
    d.Ellipse(230, 20, 250, 33);
    d.Ellipse(260, 20, 263, 60);
    d.Ellipse(270, 20, 272, 22);
    d.Ellipse(330, 80, 280, 50);
    // Lines in every octant, forwards and back, from one point.
    d.SetPenColor(clBlack);
    const int ends[][2] = {{60, 3}, {60, 37}, {37, 60}, {3, 60}, {-20, 60}, {-60, 37}, {-60, 3},
                           {-60, -20}, {-37, -60}, {-3, -60}, {20, -60}, {60, -37}, {60, 0}, {0, 60}};
    for (const auto& e : ends) {
      d.MoveTo(420, 200);
      d.LineTo(420 + e[0], 200 + e[1]);
      d.LineTo(420, 200);
    }
    // A polyline, and figures reaching beyond the picture on every side.
    d.MoveTo(500, 300);
    for (int i = 1; i < 30; ++i) d.LineTo(500 + 7 * i, 300 + (i * i * 13) % 61);
    d.Rectangle(-10, -10, 30, 15);
    d.Ellipse(700, 400, 760, 440);
    d.MoveTo(-50, 410);
    d.LineTo(760, 380);
    d.TextOut(690, 405, "要注意日");
    d.SetBrushColor(clWhite);
    d.SetPenColor(clBlack);
    cases.push_back({"corner cases", d});
  }
  return cases;
}

class WindowScreen : public ::testing::TestWithParam<double> {};

// The window shows the core's raster of the picture, drawn again at a new ratio from
// its source: every pixel as a raster with the window's glyphs draws the drawing at
// that ratio.
TEST_P(WindowScreen, ShowsTheRastersPixelsAtEveryRatio) {
  const double ratio = GetParam();
  for (const ScreenCase& c : ScreenCases()) {
    SCOPED_TRACE(c.name);
    ChartImage image(WindowFont(), nullptr);
    image.SetDevicePixelRatio(1);
    image.SetPictureSource([&c]() -> const Drawing& { return c.drawing; });
    image.Replace(c.drawing);
    image.SetDevicePixelRatio(ratio);
    const QImage picture = image.Picture();
    QtGlyphs glyphs(WindowFont(), RasterFontPixelSize(ratio));
    Raster raster(picture.width(), picture.height(), ratio, RasterPenWidth(ratio), glyphs);
    c.drawing.Play(raster);
    EXPECT_EQ(picture.devicePixelRatio(), ratio);
    int differ = 0;
    int drawn = 0;
    for (int y = 0; y < raster.Height(); ++y) {
      for (int x = 0; x < raster.Width(); ++x) {
        const QRgb shown = picture.pixel(x, y);
        const Color r = raster.Pixel(x, y);
        differ += qRed(shown) != r.r || qGreen(shown) != r.g || qBlue(shown) != r.b ? 1 : 0;
        drawn += r != clWhite ? 1 : 0;
      }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(drawn, 1000);
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, WindowScreen, ::testing::Values(1.0, 1.5, 2.0, 0.5));

// The printed page's long horizontal strokes on a 384-dpi pixel grid: as many rows of
// their colour somewhere along their middle half (elsewhere another stroke may cross
// them) as make at least 0.2 mm on paper.
TEST(PrintedPage, LinesAreReadable) {
  const ChartMonth month = Month(2000, 1, 1, 2026, 12);
  Drawing page;
  DrawPrintedPage(page, month);
  QImage picture(PrintedPageExtent(WindowFont(), page), QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  QPainterCanvas canvas(WindowFont(), PrintFontPixelSize, PrintPenWidth);
  canvas.Attach(&painter);
  page.Play(canvas);
  canvas.Attach(nullptr);
  painter.end();

  int strokes = 0;
  for (const LineSegment& line : page.Lines()) {
    if (line.y1 != line.y2 || std::abs(line.x2 - line.x1) < 40) continue;
    const QRgb pen = qRgb(line.pen.r, line.pen.g, line.pen.b);
    const int from = std::min(line.x1, line.x2) + std::abs(line.x2 - line.x1) / 4;
    int rows = 0;
    for (int x = from; x < from + std::abs(line.x2 - line.x1) / 2; ++x) {
      int top = line.y1;
      while (top > 0 && picture.pixel(x, top - 1) == pen) --top;
      int bottom = line.y1;
      while (bottom + 1 < picture.height() && picture.pixel(x, bottom + 1) == pen) ++bottom;
      rows = std::max(rows, picture.pixel(x, line.y1) == pen ? bottom - top + 1 : 0);
    }
    EXPECT_GE(rows * 25.4 / PrintUnitsPerInch, 0.2) << line;
    ++strokes;
  }
  EXPECT_GT(strokes, 0);
}

}  // namespace
