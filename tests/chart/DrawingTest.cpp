// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Drawing.h"

namespace {

// A bit of every call, in colours other than the default ones.
void DrawSample(Canvas& canvas) {
  // Drawn before any colour change, so the dump shows the default black pen and white brush.
  canvas.Rectangle(0, 0, 620, 260);
  canvas.SetFontColor(clBlue);
  // A text records the font colour and the brush in force, here blue on the still-white brush.
  canvas.TextOut(670, 360, "身体(P)");
  canvas.SetPenColor(clGreen);
  canvas.SetBrushColor(clGreen);
  canvas.Ellipse(330, 240, 350, 260);
  canvas.MoveTo(10, 130);
  // The line runs from the point set by MoveTo, and a negative coordinate is kept as given.
  canvas.LineTo(30, -5);
}

TEST(Drawing, DumpsEachPrimitiveWithTheColoursInForce) {
  Drawing drawing;
  DrawSample(drawing);
  EXPECT_EQ(drawing.Dump(),
            "rect 0 0 620 260 pen=000000 brush=FFFFFF\n"
            "text 670 360 \"身体(P)\" font=0000FF brush=FFFFFF\n"
            "ellipse 330 240 350 260 pen=008000 brush=008000\n"
            "move 10 130\n"
            "line 30 -5 pen=008000\n");
  // Five primitives plus three colour setters make eight calls.
  EXPECT_EQ(drawing.Size(), 8u) << "the three colour changes are calls too";
}

// Played onto another drawing, the calls come out the same, in the same order; the
// colours reached are the same.
TEST(Drawing, PlaysTheSameCallsOntoAnyCanvas) {
  Drawing first;
  DrawSample(first);
  // An empty text is still a call, so Play has to carry it over for the two drawings to compare
  // equal.
  first.TextOut(1, 2, "");
  Drawing second;
  first.Play(second);
  EXPECT_EQ(second, first);
  EXPECT_EQ(second.Dump(), first.Dump());
  EXPECT_EQ(second.State(), first.State());
  Drawing other;
  DrawSample(other);
  other.TextOut(1, 2, "x");
  EXPECT_FALSE(other == first) << "a text differs";
  // After Clear the drawing holds no calls, and that still differs from the recorded ones.
  other.Clear();
  EXPECT_FALSE(other == first);
}

TEST(Drawing, StartsInTheDefaultStateAndClearingKeepsTheStateReached) {
  Drawing drawing;
  EXPECT_EQ(drawing.State(), CanvasState{});
  EXPECT_EQ(drawing.PenColor(), clBlack);
  EXPECT_EQ(drawing.BrushColor(), clWhite);
  EXPECT_EQ(drawing.FontColor(), clBlack);
  DrawSample(drawing);
  drawing.TextOut(5, 5, "text leaves the position");
  // Pen and brush green, font blue, position (30, -5) from the last LineTo; the TextOut at (5, 5)
  // leaves the position where it was.
  const CanvasState reached{clGreen, clGreen, clBlue, 30, -5};
  EXPECT_EQ(drawing.State(), reached);
  drawing.Clear();
  EXPECT_TRUE(drawing.Empty());
  // Clearing makes the state reached the new starting state.
  EXPECT_EQ(drawing.Start(), reached);
  EXPECT_EQ(drawing.State(), reached);
  // A drawing started elsewhere compares by its calls only.
  Drawing fresh;
  drawing.LineTo(60, 100);
  fresh.LineTo(60, 100);
  // Equality looks only at the calls, not at the state each drawing started from.
  EXPECT_EQ(drawing, fresh);
  EXPECT_NE(drawing.Dump(), fresh.Dump()) << "its line keeps the green pen";
  // The segment starts at (30, -5), the position kept through Clear.
  EXPECT_EQ(drawing.Lines(), (std::vector<LineSegment>{{30, -5, 60, 100, clGreen}}));
}

TEST(Drawing, QueriesByKindPlaceAndStroke) {
  // The starting position (7, 8) is where the first LineTo starts its segment.
  Drawing drawing(CanvasState{clBlack, clWhite, clBlack, 7, 8});
  drawing.LineTo(5, 5);  // from where the canvas stood
  drawing.TextOut(2, 125, "P");
  drawing.SetPenColor(clRed);
  drawing.MoveTo(10, 130);
  drawing.LineTo(30, 120);
  drawing.TextOut(2, 125, "S");  // a text does not move the pen
  drawing.LineTo(50, 110);
  drawing.TextOut(3, 125, "I");
  drawing.Ellipse(1, 2, 3, 4);

  // Only texts at exactly this point, in the order they were drawn.
  EXPECT_EQ(drawing.TextsAt(2, 125), (std::vector<std::string>{"P", "S"}));
  EXPECT_TRUE(drawing.TextsAt(2, 126).empty());
  EXPECT_EQ(drawing.Texts().size(), 3u);
  // Nine calls less the one colour change: moves count as primitives, colour setters do not.
  EXPECT_EQ(drawing.Primitives().size(), 8u);
  EXPECT_EQ(drawing.Ellipses().size(), 1u);
  // The ellipse takes the red pen set before the move.
  EXPECT_EQ(drawing.Ellipses()[0].pen, clRed);
  EXPECT_TRUE(drawing.Rectangles().empty());
  EXPECT_EQ(drawing.Lines(), (std::vector<LineSegment>{{7, 8, 5, 5, clBlack},
                                                       {10, 130, 30, 120, clRed},
                                                       {30, 120, 50, 110, clRed}}));
}

// Boxes reach their far edges, lines the unit after their far end, texts their
// point plus their box; moves and colours reach nothing.
TEST(Drawing, ReachIsWhatThePrimitivesCover) {
  // Ten units per byte of text by twelve high, so "abc" at (100, 200) reaches (130, 212).
  const auto box = [](std::string_view text) { return Extent{10 * static_cast<std::int64_t>(text.size()), 12}; };
  struct Row {
    const char* what;
    void (*draw)(Canvas&);
    Extent reached;
  };
  const Row rows[] = {
      {"nothing", [](Canvas& c) { c.SetPenColor(clRed); c.MoveTo(900, 900); }, {0, 0}},
      {"a box drawn backwards", [](Canvas& c) { c.Rectangle(40, 30, 10, 5); }, {40, 30}},
      {"an ellipse", [](Canvas& c) { c.Ellipse(10, 5, 41, 31); }, {41, 31}},
      {"a line from the start", [](Canvas& c) { c.LineTo(20, 3); }, {21, 4}},
      {"a line back", [](Canvas& c) { c.MoveTo(50, 60); c.LineTo(20, 3); }, {51, 61}},
      {"a text", [](Canvas& c) { c.TextOut(100, 200, "abc"); }, {130, 212}},
  };
  for (const Row& row : rows) {
    Drawing drawing;
    row.draw(drawing);
    // A fresh drawing per row, so "a line from the start" begins at the origin and reaches (21,
    // 4).
    EXPECT_EQ(drawing.Reach(box), row.reached) << row.what;
  }
}

TEST(Drawing, ColorHexIsUpperCaseRgb) {
  // Red, green, then blue, each as two upper-case hex digits.
  EXPECT_EQ(ColorHex(Color{0x12, 0xAB, 0x0F}), "12AB0F");
  EXPECT_EQ(ColorHex(clYellow), "FFFF00");
}

}  // namespace
