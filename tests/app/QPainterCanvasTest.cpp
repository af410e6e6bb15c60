// SPDX-License-Identifier: MIT

#include "QPainterCanvas.h"

#include "Form1.h"
#include "Drawing.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace {

const QColor Background(128, 128, 128);

// A small gray image and a canvas drawing on it, with the window's font.
class QPainterCanvasSmoke : public ::testing::Test {
 protected:
  QPainterCanvasSmoke() : image(80, 40, QImage::Format_RGB32), canvas(WindowFont(), 12) {
    image.fill(Background);
    painter.begin(&image);
    canvas.Attach(&painter);
  }
  // Ends the drawing and gives the colour of one pixel.
  QColor At(int x, int y) {
    if (painter.isActive()) {
      canvas.Attach(nullptr);
      painter.end();
    }
    return image.pixelColor(x, y);
  }

  QImage image;
  QPainter painter;
  QPainterCanvas canvas;
};

TEST_F(QPainterCanvasSmoke, RectangleCoversX1ToX2MinusOne) {
  canvas.SetPenColor(clRed);
  canvas.SetBrushColor(clBlue);
  canvas.Rectangle(2, 3, 7, 9);
  EXPECT_EQ(At(2, 3), Qt::red);
  EXPECT_EQ(At(6, 3), Qt::red);
  EXPECT_EQ(At(2, 8), Qt::red);
  EXPECT_EQ(At(6, 8), Qt::red);
  EXPECT_EQ(At(3, 4), Qt::blue);
  EXPECT_EQ(At(5, 7), Qt::blue);
  EXPECT_EQ(At(7, 5), Background);
  EXPECT_EQ(At(4, 9), Background);
  EXPECT_EQ(At(1, 5), Background);
  EXPECT_EQ(At(4, 2), Background);
}

TEST_F(QPainterCanvasSmoke, EllipseIsInscribedInTheSameBox) {
  canvas.SetPenColor(clRed);
  canvas.SetBrushColor(clBlue);
  canvas.Ellipse(10, 3, 20, 13);
  EXPECT_EQ(At(15, 8), Qt::blue);  // centre
  // The outline touches each side of the box x 10..19, y 3..12 and goes no further.
  EXPECT_EQ(At(15, 3), Qt::red);
  EXPECT_EQ(At(15, 12), Qt::red);
  EXPECT_EQ(At(10, 8), Qt::red);
  EXPECT_EQ(At(19, 8), Qt::red);
  EXPECT_EQ(At(15, 13), Background);
  EXPECT_EQ(At(20, 8), Background);
  EXPECT_EQ(At(10, 3), Background);  // corner of the box
}

TEST_F(QPainterCanvasSmoke, LineToLeavesOutItsLastPixel) {
  canvas.SetPenColor(clGreen);
  canvas.MoveTo(2, 20);
  canvas.LineTo(10, 20);  // horizontal
  canvas.LineTo(10, 30);  // vertical, from where the last one ended
  canvas.MoveTo(30, 10);
  canvas.LineTo(35, 15);  // diagonal
  const QColor green(0, 128, 0);
  EXPECT_EQ(At(2, 20), green);
  EXPECT_EQ(At(9, 20), green);
  EXPECT_EQ(At(10, 20), green);  // first pixel of the vertical line
  EXPECT_EQ(At(10, 29), green);
  EXPECT_EQ(At(10, 30), Background);
  EXPECT_EQ(At(11, 20), Background);
  EXPECT_EQ(At(30, 10), green);
  EXPECT_EQ(At(34, 14), green);
  EXPECT_EQ(At(35, 15), Background);
}

// The screen's canvas and the recorded drawing keep one contract: a text leaves the
// current position alone, so a line after a text starts where the tests see it start.
TEST_F(QPainterCanvasSmoke, TextLeavesTheCurrentPositionAsTheRecordingDoes) {
  Drawing recorded;
  for (Canvas* c : std::array<Canvas*, 2>{&canvas, &recorded}) {
    c->SetPenColor(clRed);
    c->MoveTo(2, 36);
    c->TextOut(40, 2, "要注意日");
    c->LineTo(20, 36);
  }
  ASSERT_EQ(recorded.Lines().size(), 1u);
  EXPECT_EQ(recorded.Lines().front(), (LineSegment{2, 36, 20, 36, clRed}));
  EXPECT_EQ(At(2, 36), QColor(255, 0, 0));
  EXPECT_EQ(At(19, 36), QColor(255, 0, 0));
  EXPECT_EQ(At(20, 36), Background);
}

// Lines running right or down, straight or slanted: the start pixel is drawn, the
// end pixel is not.
TEST(QPainterCanvas, LineToLeavesOutItsLastPixel) {
  const std::array<QPoint, 5> ends = {{{25, 20}, {20, 25}, {25, 25}, {25, 22}, {22, 25}}};
  for (const QPoint end : ends) {
    QImage single(40, 40, QImage::Format_RGB32);
    single.fill(Background);
    QPainter linePainter(&single);
    QPainterCanvas lineCanvas(WindowFont(), 12);
    lineCanvas.Attach(&linePainter);
    lineCanvas.SetPenColor(clRed);
    lineCanvas.MoveTo(20, 20);
    lineCanvas.LineTo(end.x(), end.y());
    lineCanvas.Attach(nullptr);
    linePainter.end();
    const std::string to = std::to_string(end.x()) + "," + std::to_string(end.y());
    EXPECT_EQ(single.pixelColor(20, 20), Qt::red) << "start of the line to " << to;
    EXPECT_EQ(single.pixelColor(end), Background) << "end " << to;
    int drawn = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) drawn += single.pixelColor(x, y) == Qt::red ? 1 : 0;
    }
    EXPECT_EQ(drawn, std::max(std::abs(end.x() - 20), std::abs(end.y() - 20)))
        << "one pixel per step of the major axis, to " << to;
  }
}

TEST_F(QPainterCanvasSmoke, TextCellIsOpaqueInTheBrushColourWithItsTopLeftAtThePoint) {
  canvas.SetBrushColor(clYellow);
  canvas.SetFontColor(clRed);
  const int width = canvas.TextWidth("日1");
  const int height = canvas.TextHeight();
  ASSERT_GE(width, 12);
  ASSERT_GE(height, 12);
  canvas.TextOut(5, 6, "日1");
  int ink = 0;
  for (int y = 6; y < 6 + height; ++y) {
    for (int x = 5; x < 5 + width; ++x) {
      const QColor c = At(x, y);
      ASSERT_NE(c, Background) << x << "," << y;
      if (c != Qt::yellow) {
        ++ink;
        EXPECT_GT(c.red(), c.blue()) << "text in the font colour at " << x << "," << y;
      }
    }
  }
  EXPECT_GT(ink, 10);
  EXPECT_EQ(At(5, 6), Qt::yellow);
  EXPECT_EQ(At(4, 6), Background);
  EXPECT_EQ(At(5, 5), Background);
  EXPECT_EQ(At(5 + width, 6), Background);
  EXPECT_EQ(At(5, 6 + height), Background);
}

TEST_F(QPainterCanvasSmoke, ALaidOutTextFollowsLaterFontColours) {
  canvas.SetBrushColor(clWhite);
  canvas.TextOut(2, 2, "8");
  canvas.SetFontColor(clBlue);
  canvas.TextOut(30, 2, "8");
  bool blackInk = false;
  bool blueInk = false;
  for (int y = 2; y < 2 + canvas.TextHeight(); ++y) {
    for (int x = 0; x < canvas.TextWidth("8"); ++x) {
      // Text is antialiased: look for the darkest strokes, not exact colours.
      const QColor first = At(2 + x, y);
      const QColor second = At(30 + x, y);
      blackInk = blackInk || (first.red() < 96 && first.blue() < 96);
      blueInk = blueInk || (second.blue() > 200 && second.red() < 96);
    }
  }
  EXPECT_TRUE(blackInk);
  EXPECT_TRUE(blueInk);
}

TEST_F(QPainterCanvasSmoke, ColoursStayWithTheCanvasFromOnePainterToTheNext) {
  canvas.SetPenColor(clBlue);
  canvas.SetBrushColor(clYellow);
  At(0, 0);  // ends the first painter
  QPainter second(&image);
  canvas.Attach(&second);
  canvas.Rectangle(40, 10, 50, 20);
  canvas.Attach(nullptr);
  second.end();
  EXPECT_EQ(image.pixelColor(40, 10), Qt::blue);
  EXPECT_EQ(image.pixelColor(45, 15), Qt::yellow);
}

// A painter on an image of device pixel ratio 2 scales beyond its transform: the
// canvas must not take its units for pixels. Filled as on a pixel grid, the outline
// came out two device pixels wide.
TEST(QPainterCanvas, OnADeviceOfRatio2TheOutlineStaysOneDevicePixelWide) {
  QImage image(80, 40, QImage::Format_RGB32);
  image.setDevicePixelRatio(2);
  image.fill(Background);
  QPainter painter(&image);
  QPainterCanvas canvas(WindowFont(), 12);
  canvas.Attach(&painter);
  canvas.SetPenColor(clRed);
  canvas.SetBrushColor(clBlue);
  canvas.Rectangle(2, 3, 7, 9);
  canvas.Attach(nullptr);
  painter.end();
  EXPECT_EQ(image.pixelColor(4, 10), Qt::red);
  EXPECT_EQ(image.pixelColor(5, 10), Qt::blue);
  EXPECT_EQ(image.pixelColor(8, 6), Qt::red);
  EXPECT_EQ(image.pixelColor(8, 7), Qt::blue);
}

TEST(QPainterCanvas, FontPixelSizeScalesTheTextCell) {
  QPainterCanvas screen(WindowFont(), 12);
  QPainterCanvas paper(WindowFont(), 48);
  EXPECT_NEAR(paper.TextHeight(), 4 * screen.TextHeight(), 4);
  EXPECT_NEAR(paper.TextWidth("身体(P)"), 4 * screen.TextWidth("身体(P)"), 8);
}

}  // namespace
