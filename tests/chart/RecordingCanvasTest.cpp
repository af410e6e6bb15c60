/*
 * Checks a canvas that records drawing calls instead of painting them. Each primitive is stored
 * with the pen, brush or font colour in force when it was drawn, and the record can be dumped as
 * text or queried by kind and place. ClearPrimitives empties the record but leaves the colours and
 * the pen position as they were, so a later LineTo starts where the last line ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingCanvas.h"

namespace {

TEST(RecordingCanvas, StartsBlackWhiteBlackAndKeepsItsColours) {
  RecordingCanvas canvas;
  EXPECT_EQ(canvas.PenColor(), clBlack);
  EXPECT_EQ(canvas.BrushColor(), clWhite);
  EXPECT_EQ(canvas.FontColor(), clBlack);
  canvas.SetPenColor(clBlue);
  canvas.SetBrushColor(clYellow);
  canvas.SetFontColor(clGreen);
  canvas.ClearPrimitives();
  EXPECT_EQ(canvas.PenColor(), clBlue);
  EXPECT_EQ(canvas.BrushColor(), clYellow);
  EXPECT_EQ(canvas.FontColor(), clGreen);
}

// Each dump line carries only the colours its primitive uses: text shows font and brush, a line
// only its pen, and a move none. The text keeps the default white brush because only the font
// colour changed before it.
TEST(RecordingCanvas, DumpsEachPrimitiveWithTheColoursInForce) {
  RecordingCanvas canvas;
  canvas.Rectangle(0, 0, 620, 260);
  canvas.SetFontColor(clBlue);
  canvas.TextOut(670, 360, "身体(P)");
  canvas.SetPenColor(clGreen);
  canvas.SetBrushColor(clGreen);
  canvas.Ellipse(330, 240, 350, 260);
  canvas.MoveTo(10, 130);
  canvas.LineTo(30, -5);
  EXPECT_EQ(canvas.Dump(),
            "rect 0 0 620 260 pen=000000 brush=FFFFFF\n"
            "text 670 360 \"身体(P)\" font=0000FF brush=FFFFFF\n"
            "ellipse 330 240 350 260 pen=008000 brush=008000\n"
            "move 10 130\n"
            "line 30 -5 pen=008000\n");
}

TEST(RecordingCanvas, QueriesByKindPlaceAndStroke) {
  RecordingCanvas canvas;
  canvas.LineTo(5, 5);  // from the origin of a fresh canvas
  canvas.TextOut(2, 125, "P");
  canvas.SetPenColor(clRed);
  canvas.MoveTo(10, 130);
  canvas.LineTo(30, 120);
  canvas.TextOut(2, 125, "S");  // text at does not move the pen in the recording
  canvas.LineTo(50, 110);
  canvas.TextOut(3, 125, "I");
  canvas.Ellipse(1, 2, 3, 4);

  EXPECT_EQ(canvas.TextsAt(2, 125), (std::vector<std::string>{"P", "S"}));
  EXPECT_TRUE(canvas.TextsAt(2, 126).empty());
  EXPECT_EQ(canvas.Texts().size(), 3u);
  EXPECT_EQ(canvas.Ellipses().size(), 1u);
  EXPECT_EQ(canvas.Ellipses()[0].pen, clRed);
  EXPECT_TRUE(canvas.Rectangles().empty());
  // Each LineTo records a segment from the previous pen position, so the first starts at 0,0 and
  // each later one at the end of the one before; the TextOut calls between them do not break the
  // chain.
  EXPECT_EQ(canvas.Lines(),
            (std::vector<LineSegment>{
                {0, 0, 5, 5, clBlack}, {10, 130, 30, 120, clRed}, {30, 120, 50, 110, clRed}}));
  // The pen stays where it was when the record is emptied.
  canvas.ClearPrimitives();
  canvas.LineTo(60, 100);
  EXPECT_EQ(canvas.Lines(), (std::vector<LineSegment>{{50, 110, 60, 100, clRed}}));
}

TEST(RecordingCanvas, ColorHexIsUpperCaseRgb) {
  EXPECT_EQ(ColorHex(Color{0x12, 0xAB, 0x0F}), "12AB0F");
  EXPECT_EQ(ColorHex(clYellow), "FFFF00");
}

}  // namespace
