// SPDX-License-Identifier: MIT

#include "ChartImage.h"

#include "Chart.h"
#include "FormFixture.h"
#include "QtGlyphs.h"

#include <QImage>
#include <QtMath>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The device pixel of a picture coordinate: the nearest one, worked out here apart
// from the widget's own rounding.
int DeviceAt(int coordinate, qreal ratio) {
  return static_cast<int>(std::lround(coordinate * ratio));
}

int BlackInRow(const QImage& picture, int y, int width) {
  int black = 0;
  for (int x = 0; x < width; ++x) black += picture.pixelColor(x, y) == Qt::black ? 1 : 0;
  return black;
}

// ---- The chart at the screen's ratio ----------------------------------------------

struct RatioCase {
  qreal ratio;
  int width;  // ceil(721 x ratio)
  int height;  // ceil(417 x ratio)
  int pen;     // the ratio rounded, halves up
};

void PrintTo(const RatioCase& c, std::ostream* out) { *out << "ratio " << c.ratio; }

class ChartAtRatio : public FormFixture, public ::testing::WithParamInterface<RatioCase> {};

// 1999-08 from the start-up defaults, 31 days, drawn at the ratio: every coordinate
// on its nearest device pixel, with the same rules as at ratio 1 (a rectangle covers
// x1..x2-1), the outlines, the frame and the baseline as many device pixels wide as
// the ratio rounded, from their ratio-1 pixel right and down: a line of one device
// pixel all but vanishes on a dense screen.
TEST_P(ChartAtRatio, OutlinesAndBaselineAreTheRatioRoundedWide) {
  const RatioCase& c = GetParam();
  Ui(form).Image1->SetDevicePixelRatio(c.ratio);
  Click(Ui(form).Button1);
  ASSERT_TRUE(platform.messages.empty());
  const QImage& picture = Ui(form).Image1->Picture();
  ASSERT_EQ(picture.size(), QSize(c.width, c.height));
  EXPECT_EQ(picture.devicePixelRatio(), c.ratio);
  EXPECT_EQ(qFloor(picture.deviceIndependentSize().width()), 721);
  EXPECT_EQ(qFloor(picture.deviceIndependentSize().height()), 417);
  EXPECT_EQ(Ui(form).Image1->size(), QSize(721, 417)) << "the widget keeps its size";

  const auto at = [&](int x, int y) { return picture.pixelColor(x, y); };
  const auto d = [&](int coordinate) { return DeviceAt(coordinate, c.ratio); };
  const int w = c.pen;
  const int row = d(3);  // above the curves
  // A vertical outline from device column x: w black columns, then after.
  const auto column = [&](int x, Qt::GlobalColor before, Qt::GlobalColor after, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(at(x - 1, row), before);
    for (int k = 0; k < w; ++k) EXPECT_EQ(at(x + k, row), Qt::black) << k;
    EXPECT_EQ(at(x + w, row), after);
  };
  column(d(20), Qt::white, Qt::yellow, "left outline of the stripe of day 2");
  column(d(40) - 1, Qt::yellow, Qt::white, "its right outline, from x2 - 1");
  column(d(620) - 1, Qt::white, Qt::white, "right edge of the chart area, cleared beside it");
  for (int k = 0; k < w; ++k) {
    EXPECT_EQ(at(d(30), k), Qt::black) << "the top outline, whole at the picture's edge";
    EXPECT_EQ(at(k, row), Qt::black) << "the left outline, whole at the picture's edge";
  }
  EXPECT_EQ(at(d(30), w), Qt::yellow);
  EXPECT_EQ(at(w, row), Qt::white);
  // Only the curves and the stripes' outlines cross the baseline's rows and the next.
  const int chartWidth = d(620);
  for (int k = 0; k < w; ++k) EXPECT_GT(BlackInRow(picture, d(130) + k, chartWidth), chartWidth * 9 / 10) << k;
  EXPECT_LT(BlackInRow(picture, d(130) + w, chartWidth), chartWidth / 10);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ChartAtRatio,
                         ::testing::Values(RatioCase{1, 721, 417, 1}, RatioCase{1.25, 902, 522, 1},
                                           RatioCase{1.5, 1082, 626, 2}, RatioCase{2, 1442, 834, 2},
                                           RatioCase{3, 2163, 1251, 3}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

class AlmanacSignsAtRatio : public FormFixture, public ::testing::WithParamInterface<qreal> {};

// 16 December 2026 is both 天赦日 and 一粒万倍日: under its weekday a red disc and a
// green triangle side by side, told apart by their shapes, and clear of the stem's
// cell below at every ratio.
TEST_P(AlmanacSignsAtRatio, ADayOfTwoShowsADiscAndATriangle) {
  const qreal ratio = GetParam();
  Ui(form).Image1->SetDevicePixelRatio(ratio);
  Enter({0, "1970", "10", "26", 0, "2026", "12"});
  Click(Ui(form).Button1);
  ASSERT_TRUE(platform.messages.empty());
  const QImage& picture = Ui(form).Image1->Picture();
  // The colour of the unit pixel (x, y) at its last device pixel: a wider pen reaches
  // right and down from a figure into less than the next unit.
  const auto unit = [&](int x, int y) { return picture.pixelColor(DeviceAt(x + 1, ratio) - 1, DeviceAt(y + 1, ratio) - 1); };
  const QColor red(255, 0, 0), green(0, 128, 0), white(255, 255, 255);
  const struct {
    int x, y;
    QColor colour;
  } units[] = {
      // The disc in (302, 293)-(309, 299): round, its box's corners left white.
      {305, 296, red}, {302, 296, red}, {305, 293, red}, {302, 293, white}, {308, 298, white},
      // The triangle in (311, 293)-(318, 299): a one-unit apex over a base of seven.
      {314, 293, green}, {313, 293, white}, {315, 293, white}, {311, 298, green}, {317, 298, green},
      {311, 294, white}, {317, 294, white},
  };
  for (const auto& u : units) EXPECT_EQ(unit(u.x, u.y), u.colour) << u.x << ", " << u.y;
  // Nothing of them in the device row over the stem's cell, nor between them.
  for (int x = DeviceAt(300, ratio); x < DeviceAt(320, ratio); ++x) {
    EXPECT_EQ(picture.pixelColor(x, DeviceAt(300, ratio) - 1), white) << x;
  }
  EXPECT_EQ(unit(310, 296), white);
}

INSTANTIATE_TEST_SUITE_P(Ratios, AlmanacSignsAtRatio, ::testing::Values(1.0, 2.0, 3.0));

class ChartWithinTheClearedArea : public FormFixture {};

// The widest labels of a 節入り, two-digit months with the hour ("10月8日23時頃"),
// stay left of the picture's last column, which no clearing reaches: ink there would
// stay under every later chart.
TEST_F(ChartWithinTheClearedArea, TheSetsuLabelLeavesTheLastColumnWhite) {
  for (const char* year : {"2110", "2111", "2112"}) {
    for (const char* month : {"10", "11", "12"}) {
      Enter({0, "1970", "10", "26", 0, year, month});
      Click(Ui(form).Button1);
      ASSERT_TRUE(platform.messages.empty());
      for (int y = 0; y < 417; ++y) ASSERT_EQ(PixelAt(720, y), Qt::white) << year << "/" << month << " row " << y;
    }
  }
}

class ChartImageRatio : public FormFixture {
 protected:
  // The picture of the start-up chart after drawing it again at ratio.
  QImage DrawnAt(qreal ratio) {
    Ui(form).Image1->SetDevicePixelRatio(ratio);
    Click(Ui(form).Button1);
    return Ui(form).Image1->Picture();
  }
};

// The ink of the stem under day 1 (logical cell at 5, 300), as a box in picture units.
QRect StemInk(const QImage& picture, qreal ratio) {
  QRect ink;
  const int left = DeviceAt(5, ratio);
  const int top = DeviceAt(300, ratio);
  for (int y = top; y < DeviceAt(314, ratio); ++y) {
    for (int x = left; x < DeviceAt(19, ratio); ++x) {
      if (picture.pixelColor(x, y).lightness() < 128) ink |= QRect(x - left, y - top, 1, 1);
    }
  }
  return ink;
}

// At ratio 2 a text is laid out at 24 pixels, not drawn at 12 and enlarged: its ink
// is twice as tall, and inside its cell some 2 x 2 block aligned on the picture
// units has pixels of different colours, which an enlarged copy never has.
TEST_F(ChartImageRatio, TextsAreRasterisedAtDeviceSize) {
  const QRect plain = StemInk(DrawnAt(1), 1);
  const QImage sharp = DrawnAt(2);
  const QRect doubled = StemInk(sharp, 2);
  ASSERT_GT(plain.height(), 6);
  EXPECT_NEAR(doubled.height(), 2 * plain.height(), 2);
  EXPECT_NEAR(doubled.width(), 2 * plain.width(), 2);

  const int cellHeight = QtGlyphs(WindowFont(), 24).TextHeight();
  int mixedBlocks = 0;
  for (int y = 600; y + 1 < 600 + cellHeight; y += 2) {
    for (int x = 10; x + 1 < 38; x += 2) {
      const QRgb corner = sharp.pixel(x, y);
      mixedBlocks += sharp.pixel(x + 1, y) != corner || sharp.pixel(x, y + 1) != corner ||
                             sharp.pixel(x + 1, y + 1) != corner
                         ? 1
                         : 0;
    }
  }
  EXPECT_GT(mixedBlocks, 4);
}

// What is played on the picture, and every caller, is in picture coordinates.
TEST_F(ChartImageRatio, TheRecordingHoldsPictureCoordinatesAtAnyRatio) {
  Forget();
  DrawnAt(2);
  const std::string atRatio2 = recorded.Dump();
  ASSERT_FALSE(recorded.Rectangles().empty());
  EXPECT_EQ(recorded.Rectangles().front().x2, 720) << "the clearing rectangle";
  Forget();
  DrawnAt(1);
  EXPECT_EQ(recorded.Dump(), atRatio2);
}

// ---- Drawing again at another ratio ---------------------------------------------------

// A picture of its own, without a window, drawn again from source.
struct BareImage {
  BareImage() {
    image.SetDevicePixelRatio(1);
    image.SetPictureSource([this]() -> const Drawing& { return source; });
  }
  ChartImage image{WindowFont(), nullptr};
  Drawing source;
};

// A replaced picture is the drawing on white: nothing of the one before stays, not
// even where the drawing's clearing does not reach (the picture's last column), at
// the ratio it was drawn at or drawn again at another.
TEST(ChartImageRedraw, AReplacedPictureKeepsNothingOfTheOneBefore) {
  BareImage bare;
  Drawing before;
  before.SetPenColor(clRed);
  before.SetBrushColor(clRed);
  before.Rectangle(700, 100, 730, 110);
  bare.image.Replace(before);
  ASSERT_EQ(bare.image.Picture().pixelColor(720, 105), Qt::red);
  bare.source = Drawing(before.State());
  ClearChart(bare.source);
  bare.image.Replace(bare.source);
  EXPECT_EQ(bare.image.Picture().pixelColor(720, 105), Qt::white);
  EXPECT_EQ(bare.image.Picture().pixelColor(719, 105), Qt::red) << "the clearing's outline in the pen kept";
  bare.image.SetDevicePixelRatio(2);
  EXPECT_EQ(bare.image.Picture().pixelColor(1441, 210), Qt::white);
  EXPECT_EQ(bare.image.Picture().pixelColor(1439, 210), Qt::red);
}

// A note played over a chart stays over it when the picture is drawn again from a
// source holding both, and the colours the drawing left carry on.
TEST(ChartImageRedraw, ANoteOverAChartIsDrawnAgainAtANewRatio) {
  BareImage changed;
  Drawing chart;
  ClearChart(chart);
  chart.SetBrushColor(clYellow);
  chart.Rectangle(10, 10, 50, 50);
  Drawing note(chart.State());
  note.SetFontColor(clRed);
  note.TextOut(20, 20, "(-)安定期");
  changed.source = chart;
  note.Play(changed.source);
  changed.image.Replace(chart);
  changed.image.Overlay(note);
  changed.image.SetDevicePixelRatio(2);

  BareImage direct;
  direct.image.SetDevicePixelRatio(2);
  direct.image.Replace(changed.source);
  EXPECT_TRUE(changed.image.Picture() == direct.image.Picture());
  Drawing more(changed.source.State());
  more.Rectangle(60, 60, 70, 70);  // in the brush the note left: yellow
  changed.image.Overlay(more);
  EXPECT_EQ(changed.image.Picture().pixelColor(130, 130), Qt::yellow);
}

// Platforms report ratios with noise; the picture must not gain a column from it.
TEST(ChartImageRedraw, RatiosAreTakenToTheNearestStepWithinBounds) {
  struct Row {
    qreal asked;
    qreal taken;
  };
  const Row rows[] = {{1.4999999, 1.5}, {1.0000001, 1}, {0.1, 0.25}, {20, 4}, {std::nan(""), 1}};
  for (const Row& row : rows) {
    BareImage bare;
    bare.image.SetDevicePixelRatio(row.asked);
    EXPECT_EQ(bare.image.DevicePixelRatio(), row.taken) << row.asked;
    EXPECT_EQ(bare.image.Picture().width(), static_cast<int>(std::ceil(721 * row.taken)));
  }
}

}  // namespace
