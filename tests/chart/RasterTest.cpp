// SPDX-License-Identifier: MIT

#include "Raster.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <string>

namespace {

// Every text a solid block: its cell fully inked, a pixel of ink around it.
class BlockGlyphs : public GlyphSource {
 public:
  const GlyphMask* Glyphs(std::string_view text) override {
    if (text == "none") return nullptr;
    m_mask = {};
    m_mask.advance = text == "wrong" ? 3 : static_cast<int>(text.size());
    m_mask.height = 4;
    m_mask.margin = 1;
    const std::size_t size = text == "wrong" ? 5 : static_cast<std::size_t>((m_mask.advance + 2) * 6);
    m_mask.coverage.assign(size, 255);
    return &m_mask;
  }

 private:
  GlyphMask m_mask;
};

// A cleared picture is white wherever the next drawing does not reach, whether it
// is read at once, after a rectangle over part of it, or after a line.
TEST(Raster, ClearingWhitensEveryPixelTheNextDrawingLeaves) {
  BlockGlyphs glyphs;
  Raster r(12, 8, 1, 1, glyphs);
  r.SetPenColor(clRed);
  r.SetBrushColor(clRed);
  r.Rectangle(0, 0, 12, 8);
  r.Clear();
  EXPECT_EQ(r.Pixel(11, 7), clWhite);
  r.Rectangle(0, 0, 12, 8);
  r.Clear();
  r.SetBrushColor(clBlue);
  r.Rectangle(2, 2, 6, 6);
  r.MoveTo(0, 7);
  r.LineTo(3, 7);
  EXPECT_EQ(r.Pixel(4, 4), clBlue);
  EXPECT_EQ(r.Pixel(2, 2), clRed) << "the outline";
  EXPECT_EQ(r.Pixel(1, 7), clRed) << "the line";
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{11, 7}, std::pair{7, 3}, std::pair{5, 7}}) {
    EXPECT_EQ(r.Pixel(x, y), clWhite) << x << ", " << y;
  }
}

// The byte order changes where a pixel's red and blue lie in memory, and nothing of
// what is drawn: the same colours over every pixel, texts blended included.
TEST(Raster, EitherByteOrderDrawsTheSamePixels) {
  BlockGlyphs glyphs;
  Raster rgba(16, 10, 1, 1, glyphs, PixelOrder::Rgba);
  Raster bgra(16, 10, 1, 1, glyphs, PixelOrder::Bgra);
  for (Raster* r : {&rgba, &bgra}) {
    r->SetPenColor(clRed);
    r->SetBrushColor(clBlue);
    r->Rectangle(1, 1, 9, 8);
    r->SetFontColor(clGreen);
    r->SetBrushColor(clYellow);
    r->TextOut(8, 4, "abc");
    r->MoveTo(0, 9);
    r->LineTo(15, 0);
  }
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 16; ++x) ASSERT_EQ(bgra.Pixel(x, y), rgba.Pixel(x, y)) << x << ", " << y;
  }
  const std::uint8_t* a = rgba.Bytes();
  const std::uint8_t* b = bgra.Bytes();
  EXPECT_EQ((std::array<int, 4>{a[0], a[1], a[2], a[3]}), (std::array<int, 4>{255, 255, 255, 255}));
  const std::size_t blue = 4 * (2 * 16 + 2);  // inside the rectangle
  EXPECT_EQ((std::array<int, 4>{a[blue], a[blue + 1], a[blue + 2], a[blue + 3]}), (std::array<int, 4>{0, 0, 255, 255}));
  EXPECT_EQ((std::array<int, 4>{b[blue], b[blue + 1], b[blue + 2], b[blue + 3]}), (std::array<int, 4>{255, 0, 0, 255}));
}

constexpr int Huge = std::numeric_limits<int>::max();
constexpr int Tiny = std::numeric_limits<int>::min();

// Coordinates anywhere in int, ratios of any size, masks of the wrong size and
// pictures of no size draw within the picture or not at all.
TEST(Raster, AnyInputStaysWithinThePicture) {
  BlockGlyphs glyphs;
  for (const double ratio : {1.0, 1.5, 1e300, -2.0, std::nan("")}) {
    for (const int pen : {1, 4, 1000, -3}) {
      for (const auto& [width, height] : {std::pair{20, 10}, std::pair{0, 0}, std::pair{1, 100000}}) {
        Raster r(width, height, ratio, pen, glyphs);
        r.Rectangle(Tiny, Tiny, Huge, Huge);
        r.Ellipse(Tiny, 0, Huge, 5);
        r.Ellipse(-3, -3, 40, 30);
        r.MoveTo(Tiny, Tiny);
        r.LineTo(Huge, Huge - 1);
        r.LineTo(Tiny, 3);
        r.LineTo(Tiny, Huge);
        r.TextOut(Huge, Tiny, "abc");
        r.TextOut(-1, -1, "wrong");
        r.TextOut(2, 2, "none");
        EXPECT_LE(r.Width(), 16384);
        EXPECT_LE(r.Height(), 16384);
        EXPECT_EQ(r.ByteCount(), std::size_t{4} * static_cast<std::size_t>(r.Width()) * static_cast<std::size_t>(r.Height()));
      }
    }
  }
}

// The rows (or columns) of colour along a line from (x, y) stepping by (dx, dy): the
// first one of colour and how many follow in a run.
std::pair<int, int> StrokeRun(Raster& r, int x, int y, int dx, int dy, Color colour) {
  int first = -1, count = 0;
  for (int i = 0; i < 64; ++i) {
    const bool hit = r.Pixel(x + i * dx, y + i * dy) == colour;
    if (hit && first < 0) first = i;
    if (hit) ++count;
    if (!hit && first >= 0) break;
  }
  return {first, count};
}

// At a screen's ratio the lines, outlines and ellipses' rings are the ratio rounded
// wide, from the pixel the one-pixel figure covers right and down, so that the frame
// along the picture's top-left edges keeps its width; on a page drawn in its own
// pixels (ratio 1) a wider pen is centred on it.
TEST(Raster, PenWidthFollowsTheRatio) {
  struct Case {
    double ratio;
    int pen;  // RasterPenWidth(ratio)
  };
  for (const Case& c : {Case{1, 1}, Case{1.25, 1}, Case{1.5, 2}, Case{2, 2}, Case{2.5, 3}, Case{3, 3}, Case{4, 4},
                        Case{0.5, 1}}) {
    SCOPED_TRACE(testing::Message() << "ratio " << c.ratio);
    ASSERT_EQ(RasterPenWidth(c.ratio), c.pen);
    BlockGlyphs glyphs;
    Raster r(300, 300, c.ratio, RasterPenWidth(c.ratio), glyphs);
    const auto d = [&](int unit) { return r.Device(unit); };
    r.SetPenColor(clBlue);
    r.MoveTo(2, 10);
    r.LineTo(30, 10);  // horizontal
    r.MoveTo(10, 14);
    r.LineTo(10, 40);  // vertical
    r.MoveTo(14, 14);
    r.LineTo(40, 20);  // a curve's slope
    r.SetPenColor(clRed);
    r.Rectangle(0, 44, 30, 60);  // at the picture's left edge
    r.SetPenColor(clGreen);
    r.Ellipse(34, 34, 54, 54);
    EXPECT_EQ(StrokeRun(r, d(20), 0, 0, 1, clBlue), std::pair(d(10), c.pen)) << "horizontal";
    EXPECT_EQ(StrokeRun(r, 0, d(30), 1, 0, clBlue), std::pair(d(10), c.pen)) << "vertical";
    // Each column of a sloping line also takes the pixel the square's offsets
    // bring over from the one beside.
    const int sloping = StrokeRun(r, d(27), d(14), 0, 1, clBlue).second;
    EXPECT_GE(sloping, c.pen);
    EXPECT_LE(sloping, c.pen + 1);
    EXPECT_EQ(StrokeRun(r, 0, d(50), 1, 0, clRed), std::pair(0, c.pen)) << "left outline";
    EXPECT_EQ(StrokeRun(r, d(15), d(40), 0, 1, clRed), std::pair(d(44) - d(40), c.pen)) << "top outline";
    EXPECT_EQ(StrokeRun(r, d(15), d(58), 0, 1, clRed).second, c.pen) << "bottom outline";
    EXPECT_EQ(StrokeRun(r, d(44), d(30), 0, 1, clGreen), std::pair(d(34) - d(30), c.pen)) << "the ellipse's top";
  }
  // A page drawn in its own pixels: the printing pen about its point; at a ratio,
  // as wide, right and down of it, so that the frame at the page's top edge keeps
  // its width.
  BlockGlyphs glyphs;
  Raster page(200, 200, 1, 4, glyphs);
  page.MoveTo(0, 40);
  page.LineTo(100, 40);
  EXPECT_EQ(StrokeRun(page, 50, 30, 0, 1, clBlack), std::pair(8, 4));
  Raster scaled(200, 200, 1.25, 5, glyphs);
  scaled.MoveTo(0, 0);
  scaled.LineTo(100, 0);
  EXPECT_EQ(StrokeRun(scaled, 50, 0, 0, 1, clBlack), std::pair(0, 5));
}

// A text draws its cell in the brush colour, the ink in the font colour around
// it, and records the cell; one without glyphs, or with a mask of another size,
// draws at most its cell.
TEST(Raster, TextCellBrushThenInk) {
  BlockGlyphs glyphs;
  Raster r(20, 10, 1, 1, glyphs);
  r.SetBrushColor(clYellow);
  r.SetFontColor(clRed);
  r.TextOut(5, 3, "ab");
  EXPECT_EQ(r.Pixel(4, 2), clRed);   // the margin's ink
  EXPECT_EQ(r.Pixel(7, 7), clRed);
  EXPECT_EQ(r.Pixel(8, 3), clWhite);
  r.TextOut(12, 3, "wrong");
  EXPECT_EQ(r.Pixel(12, 3), clYellow);
  EXPECT_EQ(r.Pixel(11, 3), clWhite);
  r.TextOut(0, 0, "none");
  ASSERT_EQ(r.Cells().size(), 2U);
  EXPECT_EQ(r.Cells()[0], (TextCell{5, 3, 2, 4, "ab"}));
  EXPECT_EQ(r.Cells()[1], (TextCell{12, 3, 3, 4, "wrong"}));
}

// Every coverage from 0 to 255 (a cell 16 wide, 4 high, a margin of 2), for the
// blending's arithmetic: "ramp" with ink all around its cell, "inside" with its ink
// within the cell.
class RampGlyphs : public GlyphSource {
 public:
  RampGlyphs() {
    for (GlyphMask* mask : {&m_ramp, &m_inside}) {
      mask->advance = 16;
      mask->height = 4;
      mask->margin = 2;
      mask->coverage.resize(20 * 8);
    }
    for (std::size_t i = 0; i < m_ramp.coverage.size(); ++i) {
      const auto a = static_cast<std::uint8_t>(i * 37 % 256);
      m_ramp.coverage[i] = a;
      const std::size_t x = i % 20, y = i / 20;
      if (x >= 2 && x < 18 && y >= 2 && y < 6) m_inside.coverage[i] = a;
    }
  }
  const GlyphMask* Glyphs(std::string_view text) override { return text == "ramp" ? &m_ramp : &m_inside; }
  // Other glyphs for the same text, as a font engine gives after a change of font.
  void Invert() {
    for (std::uint8_t& a : m_inside.coverage) a = a == 0 ? 0 : static_cast<std::uint8_t>(256 - a);
  }

 private:
  GlyphMask m_ramp;
  GlyphMask m_inside;
};

// The ink's coverage blends the font colour over what lies under it, each channel
// rounded: the cell's brush inside it, and a figure drawn before under the margin.
// More pairs of colours than the raster keeps ready, each used twice (the second time
// with other glyphs for the same text), the cell whole on the picture and cut by its
// edge.
TEST(Raster, InkBlendsOverWhatLiesUnderIt) {
  RampGlyphs glyphs;
  constexpr Color Slate{100, 150, 200}, Olive{128, 128, 0}, Teal{0, 128, 128};
  const Color pairs[][3] = {{clBlack, clWhite, Slate},  {clBlack, clYellow, clBlue}, {clRed, Teal, clBlack},
                            {clRed, clWhite, Olive}, {clBlack, Slate, clWhite}, {clGreen, clWhite, Teal}};
  Raster r(24, 12, 1, 1, glyphs);
  for (int round = 0; round < 2; ++round) {
    if (round == 1) glyphs.Invert();
    for (const auto& [font, brush, under] : pairs) {
      for (const char* text : {"ramp", "inside"}) {
        for (const auto& [left, top] : {std::pair{4, 4}, std::pair{14, 6}}) {
          SCOPED_TRACE(testing::Message() << text << " at " << left << ", " << top << ", round " << round << ", font "
                                          << int{font.r} << " " << int{font.g} << " " << int{font.b});
          r.SetPenColor(under);
          r.SetBrushColor(under);
          r.Rectangle(0, 0, 24, 12);
          r.SetFontColor(font);
          r.SetBrushColor(brush);
          r.TextOut(left, top, text);
          const GlyphMask& mask = *glyphs.Glyphs(text);
          for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 20; ++x) {
              const int a = mask.coverage[static_cast<std::size_t>(y * 20 + x)];
              const bool inCell = x >= 2 && x < 18 && y >= 2 && y < 6;
              const Color ground = inCell ? brush : under;
              const auto channel = [&](std::uint8_t f, std::uint8_t g) {
                return static_cast<std::uint8_t>((f * a + g * (255 - a) + 127) / 255);
              };
              const Color expected{channel(font.r, ground.r), channel(font.g, ground.g), channel(font.b, ground.b)};
              const int px = left - 2 + x, py = top - 2 + y;
              if (px >= 24 || py >= 12) continue;
              ASSERT_EQ(r.Pixel(px, py), expected) << "at " << x << ", " << y << ", coverage " << a;
            }
          }
        }
      }
    }
  }
}

// Rectangles over rectangles, overlapping in every way, give the same pixels whether
// each is written at once (a read between them) or the later ones cover the earlier
// ones before any is written, with a thin and a wide pen.
TEST(Raster, RectanglesOverRectanglesWriteWhatShows) {
  BlockGlyphs glyphs;
  struct Box {
    int x1, y1, x2, y2;
    Color pen, brush;
  };
  const Box boxes[] = {{-5, -5, 60, 40, clBlack, clWhite},   {10, 5, 50, 30, clRed, clYellow},
                       {20, -3, 30, 45, clBlue, clGreen},    {0, 12, 70, 18, clFuchsia, clWhite},
                       {40, 20, 45, 25, clBlack, clRed},     {42, 22, 43, 23, clYellow, clBlue},
                       {55, 35, 25, 10, clGreen, clFuchsia}, {5, 5, 5, 30, clRed, clRed}};
  for (const int pen : {1, 3}) {
    Raster held(64, 36, 1, pen, glyphs);
    Raster written(64, 36, 1, pen, glyphs);
    for (const Box& b : boxes) {
      for (Raster* r : {&held, &written}) {
        r->SetPenColor(b.pen);
        r->SetBrushColor(b.brush);
        r->Rectangle(b.x1, b.y1, b.x2, b.y2);
      }
      written.Pixel(0, 0);
    }
    for (int y = 0; y < 36; ++y) {
      for (int x = 0; x < 64; ++x) ASSERT_EQ(held.Pixel(x, y), written.Pixel(x, y)) << "pen " << pen << " at " << x << ", " << y;
    }
  }
}

// More cells than the raster keeps, and cells too large to keep: each text is drawn
// the same the first time and after the raster forgot it.
TEST(Raster, CellsForgottenAreDrawnAgainTheSame) {
  // Texts "0" to "199" with ink within cells of 100 by 60 pixels, each its own
  // coverage, and "large" with a cell of 1000 by 600.
  class ManyGlyphs : public GlyphSource {
   public:
    const GlyphMask* Glyphs(std::string_view text) override {
      const bool large = text == "large";
      const int k = large ? 3 : std::stoi(std::string(text));
      m_mask.advance = large ? 1000 : 100;
      m_mask.height = large ? 600 : 60;
      m_mask.margin = 0;
      m_mask.coverage.assign(static_cast<std::size_t>(m_mask.advance * m_mask.height), 0);
      for (std::size_t i = static_cast<std::size_t>(k); i < m_mask.coverage.size(); i += 7) m_mask.coverage[i] = 255;
      return &m_mask;
    }

   private:
    GlyphMask m_mask;
  };
  ManyGlyphs glyphs;
  Raster r(1000, 600, 1, 1, glyphs);
  r.SetBrushColor(clWhite);
  r.SetFontColor(clBlack);
  for (int round = 0; round < 2; ++round) {
    for (int k = 0; k <= 200; ++k) {
      const std::string text = k == 200 ? "large" : std::to_string(k);
      const int ink = k == 200 ? 3 : k;
      const int width = k == 200 ? 1000 : 100;
      r.TextOut(0, 0, text);
      for (const int i : {ink, ink + 1, ink + 7 * 50, ink + 7 * 800}) {
        const Color expected = (i - ink) % 7 == 0 ? clBlack : clWhite;
        ASSERT_EQ(r.Pixel(i % width, i / width), expected) << text << " at " << i << ", round " << round;
      }
    }
  }
}

}  // namespace
