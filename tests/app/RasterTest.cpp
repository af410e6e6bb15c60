// SPDX-License-Identifier: MIT

#include "Raster.h"

#include "ChartImage.h"
#include "PrintedChart.h"
#include "QPainterCanvas.h"
#include "WindowFont.h"

#include "Chart.h"
#include "Drawing.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The window's glyphs as coverage: each text drawn black on white by the window's
// own canvas, at the raster's text size.
class QtGlyphs : public GlyphSource {
 public:
  explicit QtGlyphs(int pixelSize) : m_measure(WindowFont(), pixelSize), m_pixelSize(pixelSize) {}

  const GlyphMask* Glyphs(std::string_view text) override {
    const auto found = m_masks.find(std::string(text));
    if (found != m_masks.end()) return &found->second;
    GlyphMask mask;
    mask.advance = m_measure.TextWidth(text);
    mask.height = m_measure.TextHeight();
    mask.margin = mask.height;
    const int width = mask.advance + 2 * mask.margin;
    const int height = mask.height + 2 * mask.margin;
    if (mask.advance > 0) {
      QImage picture(width, height, QImage::Format_RGB32);
      picture.fill(Qt::white);
      QPainter painter(&picture);
      QPainterCanvas canvas(WindowFont(), m_pixelSize);
      canvas.Attach(&painter);
      canvas.TextOut(mask.margin, mask.margin, text);
      canvas.Attach(nullptr);
      painter.end();
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) mask.coverage.push_back(static_cast<std::uint8_t>(255 - qRed(picture.pixel(x, y))));
      }
    }
    return &m_masks.emplace(std::string(text), std::move(mask)).first->second;
  }

 private:
  QPainterCanvas m_measure;
  int m_pixelSize;
  std::map<std::string, GlyphMask> m_masks;
};

// Compares the raster with the window's picture pixel for pixel, outside the pixels
// any glyph inks; gives the number of others that differ and the first of them.
struct Difference {
  int count = 0;
  int x = -1;
  int y = -1;
  QRgb window = 0;
  Color raster;
  int compared = 0;  // pixels neither white nor ink
};

std::ostream& operator<<(std::ostream& out, const Difference& d) {
  return out << d.count << " pixels differ, the first at (" << d.x << ", " << d.y << "): window "
             << QColor::fromRgb(d.window).name().toStdString() << ", raster " << d.raster;
}

Difference Compare(const QImage& window, Raster& raster, QtGlyphs& glyphs) {
  Difference d;
  if (window.width() != raster.Width() || window.height() != raster.Height()) {
    d.count = -1;
    return d;
  }
  std::vector<bool> ink(static_cast<std::size_t>(raster.Width()) * static_cast<std::size_t>(raster.Height()));
  for (const TextCell& cell : raster.Cells()) {
    const GlyphMask& mask = *glyphs.Glyphs(cell.text);
    const int width = mask.advance + 2 * mask.margin;
    for (int j = 0; j < mask.height + 2 * mask.margin; ++j) {
      for (int i = 0; i < width; ++i) {
        const int x = cell.x - mask.margin + i;
        const int y = cell.y - mask.margin + j;
        if (mask.coverage[static_cast<std::size_t>(j * width + i)] == 0 || x < 0 || y < 0 || x >= raster.Width() ||
            y >= raster.Height()) {
          continue;
        }
        ink[static_cast<std::size_t>(y * raster.Width() + x)] = true;
      }
    }
  }
  for (int y = 0; y < raster.Height(); ++y) {
    for (int x = 0; x < raster.Width(); ++x) {
      if (ink[static_cast<std::size_t>(y * raster.Width() + x)]) continue;
      const QRgb w = window.pixel(x, y);
      const Color r = raster.Pixel(x, y);
      if (r != clWhite) ++d.compared;
      if (qRed(w) == r.r && qGreen(w) == r.g && qBlue(w) == r.b) continue;
      if (d.count++ == 0) {
        d.x = x;
        d.y = y;
        d.window = w;
        d.raster = r;
      }
    }
  }
  return d;
}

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

class RasterAgainstWindow : public ::testing::TestWithParam<double> {};

// The page's picture is the core's raster: any rule that drifts from what the
// window's canvas draws shows here as a pixel of another colour.
TEST_P(RasterAgainstWindow, SameScreenPixelsOutsideTheGlyphs) {
  const double ratio = GetParam();
  for (const ScreenCase& c : ScreenCases()) {
    SCOPED_TRACE(c.name);
    ChartImage image(WindowFont(), nullptr);
    image.SetDevicePixelRatio(ratio);
    c.drawing.Play(image.Surface());
    const QImage& picture = image.Picture();
    QtGlyphs glyphs(RasterFontPixelSize(ratio));
    Raster raster(picture.width(), picture.height(), ratio, RasterPenWidth(ratio), glyphs);
    c.drawing.Play(raster);
    const Difference d = Compare(picture, raster, glyphs);
    EXPECT_EQ(d.count, 0) << d;
    EXPECT_GT(d.compared, 1000);
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, RasterAgainstWindow, ::testing::Values(1.0, 1.5, 2.0, 3.0, double{PrintScale}));

// What the printing canvas draws of drawing on a 384-dpi pixel grid of size.
QImage PrintingPicture(const Drawing& drawing, QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  QPainterCanvas canvas(WindowFont(), PrintFontPixelSize, PrintPenWidth);
  canvas.Attach(&painter);
  drawing.Play(canvas);
  canvas.Attach(nullptr);
  painter.end();
  return picture;
}

// The raster of drawing with the printing pen, at picture's size, against picture.
Difference PrintedDifference(const Drawing& drawing, const QImage& picture) {
  QtGlyphs glyphs(PrintFontPixelSize);
  Raster raster(picture.width(), picture.height(), 1, PrintPenWidth, glyphs);
  drawing.Play(raster);
  return Compare(picture, raster, glyphs);
}

// The wide pen on every rule's corner cases, lines cut at the picture's edges
// included: each offset of the pen's square is cut on its own.
TEST(RasterWidePen, SamePixelsAsThePrintingCanvas) {
  const Drawing corners = ScreenCases().back().drawing;
  const Difference d = PrintedDifference(corners, PrintingPicture(corners, QSize(ChartPictureWidth, ChartPictureHeight)));
  EXPECT_EQ(d.count, 0) << d;
  EXPECT_GT(d.compared, 10000);
}

// The printed page at its own scale with its wide pen: the window's printing canvas
// on a 384-dpi pixel grid and the raster cover the same pixels, and the lines on
// paper are at least 0.2 mm wide.
TEST(RasterPrintedPage, SamePixelsAsThePrintingCanvasAndReadableLines) {
  const ChartMonth month = Month(2000, 1, 1, 2026, 12);
  Drawing page;
  DrawPrintedPage(page, month);
  const QImage picture = PrintingPicture(page, PrintedPageExtent(WindowFont(), page));
  const Difference d = PrintedDifference(page, picture);
  EXPECT_EQ(d.count, 0) << d;
  EXPECT_GT(d.compared, 10000);

  // Every long horizontal stroke of the page: as many rows of its colour as the pen
  // is wide somewhere along its middle half (elsewhere another stroke may cross it),
  // at least 0.2 mm at the page's 384 units per inch.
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
