// SPDX-License-Identifier: MIT

#include "Raster.h"

#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace
