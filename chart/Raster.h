// SPDX-License-Identifier: MIT

#pragma once

// A Canvas that sets pixels: the chart's drawing played into a buffer of RGBA
// pixels, the one place that decides which device pixels a figure covers, so that
// every face's screen (the window's and the page's) shows the same figure and only
// the glyphs are left to a face's own font engine. Its one-pixel figures are those
// of Qt's raster engine drawing aliased with a cosmetic pen.
//
// The rules, for a pen w pixels wide (RasterPenWidth of the ratio on screen):
//  - A coordinate c lands on the device pixel nearest ratio * c, halves away from 0.
//  - A one-pixel rectangle outline covers x1..x2-1 and y1..y2-1, its inside brush.
//  - An ellipse is the integer midpoint ellipse inscribed in the same box, its rows
//    filled between the outline's halves.
//  - A horizontal or vertical line covers its pixels but the last. Another line is
//    cut to the picture and a pixel around it, then walked along its major axis
//    upwards in fixed point, leaving out the pixel reached last; a line running the
//    other way keeps its start and leaves out its end.
//  - A wider pen draws the one-pixel figure again at each offset of a w x w square.
//    At ratio 1, where the units are the pixels (a page drawn in its own pixels), the
//    square reaches w / 2 up and left, centred as a printer's stroke; at any other
//    ratio it reaches right and down, over the device pixels of the unit the
//    one-pixel figure stands on, so that the picture is the ratio-1 picture with
//    thicker strokes and a frame along the picture's top and left edges keeps its
//    width. A rectangle's
//    outline grows into its inside, and an ellipse's inside is the one-pixel
//    ellipse's.
//  - A text's cell (the font's cell height by the text's advance, top-left at the
//    point) is opaque in the brush colour, then the glyphs' coverage blends the
//    font colour over it and over the pixels its ink reaches beyond the cell.
// Every pixel stays opaque, and nothing beyond the picture is drawn. An ellipse
// further than MaxReach pixels from the picture is left out.

#include "Canvas.h"
#include "TextHash.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The glyphs of one text at the size a raster draws texts.
struct GlyphMask {
  int advance = 0;  // the cell's width in pixels; a text of no advance draws nothing
  int height = 0;   // the cell's height in pixels: the font's ascent plus descent
  int margin = 0;   // how far ink may reach beyond the cell on each side, >= 0
  // Coverage 0 (none) to 255 (full), (advance + 2 margin) by (height + 2 margin)
  // row by row, the cell's top-left at (margin, margin). A mask of another size
  // draws the cell without glyphs.
  std::vector<std::uint8_t> coverage;
};

// Where a raster gets the glyphs: the face's font engine at the raster's text size.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // The glyphs of text (UTF-8); nullptr where it has none, which draws nothing.
  // The mask stays valid until the next call.
  virtual const GlyphMask* Glyphs(std::string_view text) = 0;
};

// A text drawn on the picture: its cell in device pixels.
struct TextCell {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string text;
  friend bool operator==(const TextCell&, const TextCell&) = default;
};

// The texts' pixel size at a ratio of the screen's units: the screen's 12 pixels
// times the ratio to the nearest pixel, at least 1. A ratio of PrintScale gives the
// printed page's.
int RasterFontPixelSize(double ratio);

// The screen's lines at a ratio of its units: as many device pixels wide as the
// ratio to the nearest whole, halves up, within [1, 64], so that a line keeps the
// width of a unit on a dense screen and the ratio 1 keeps its one-pixel lines.
constexpr int RasterPenWidth(double ratio) {
  if (!(ratio >= 1.5)) return 1;  // not a number too
  if (ratio >= 63.5) return 64;
  return static_cast<int>(ratio + 0.5);  // [2, 63]
}

// Where a pen wider than a pixel lies around each pixel of the one-pixel figure, as
// the rules above say for a raster at a ratio: its square from w / 2 up and left of
// it, or from the pixel itself right and down.
enum class PenSpread { Centred, RightAndDown };
constexpr PenSpread RasterPenSpread(double ratio) {
  return ratio == 1 ? PenSpread::Centred : PenSpread::RightAndDown;
}

// The order of a pixel's bytes in memory: r, g, b, 255 as a browser's ImageData
// holds them, or b, g, r, 255 as Qt's 32-bit RGB image does on a little-endian
// machine, so that a face shows the pixels without converting them.
enum class PixelOrder { Rgba, Bgra };

class Raster final : public Canvas {
 public:
  // An ellipse with a coordinate further off the picture than this is not drawn.
  static constexpr int MaxReach = 1 << 20;

  // A white picture of width by height pixels (each taken within [0, 16384]),
  // drawing at ratio (taken as 1 unless finite and > 0) with a pen of penWidth
  // pixels (within [1, 64]), its texts from glyphs, which must outlive it, its
  // bytes in order. The colours start black, white and black, the position at (0, 0).
  Raster(int width, int height, double ratio, int penWidth, GlyphSource& glyphs,
         PixelOrder order = PixelOrder::Rgba);

  void SetPenColor(Color color) override { m_pen = color; }
  void SetBrushColor(Color color) override { m_brush = color; }
  void SetFontColor(Color color) override { m_font = color; }
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view text) override;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  double Ratio() const { return m_ratio; }
  int PenWidth() const { return m_penWidth; }
  Color PenColor() const { return m_pen; }
  Color BrushColor() const { return m_brush; }
  Color FontColor() const { return m_font; }
  // The pixel at (x, y) within the picture; white outside it.
  Color Pixel(int x, int y);
  // The pixels row by row, each four bytes in the raster's PixelOrder. The pointer
  // lasts as long as the raster; the pixels are all written only until the next
  // drawing call, which may hold fills back.
  const std::uint8_t* Bytes();
  std::size_t ByteCount() const { return m_pixels.size() * sizeof(std::uint32_t); }
  // Every pixel white; the colours, position and cells stay.
  void Clear();
  // The texts drawn, in order, since the cells were last forgotten.
  const std::vector<TextCell>& Cells() const { return m_cells; }
  void ForgetCells() { m_cells.clear(); }
  // The device pixel nearest coordinate, within int.
  int Device(int coordinate) const;

 private:
  // Pixels of [x, x + w) x [y, y + h) in colour, clipped to the picture.
  void Fill(Color colour, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
  void EllipseAt(std::int64_t left, std::int64_t top, std::int64_t w, std::int64_t h, std::int64_t before,
                 std::int64_t grow, bool fill);
  // A box of pixels, right and bottom exclusive.
  struct Box {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
  };
  // A rectangle's fills wait until anything else is drawn or read, so that the part a
  // later rectangle covers is never filled (a chart's area lies on the cleared
  // picture, and its stripes on the area).
  struct HeldFill {
    Box box;
    std::uint32_t colour = 0;
  };
  void Hold(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, Color colour);
  // Takes box out of the fills held: a rectangle is about to cover it.
  void Uncover(const Box& box);
  // Writes the fills held.
  void Flush();
  // Cuts the line to the picture and a pixel around it; false when none is left.
  bool ClipToDevice(double& x1, double& y1, double& x2, double& y2) const;
  // The one-pixel line from one point to another, walked up its major axis, without
  // the pixel it reaches last; only its pixels within keep where given.
  void Hairline(std::int64_t fromX, std::int64_t fromY, std::int64_t toX, std::int64_t toY, const Box* keep);
  void Blend(const GlyphMask& mask, std::int64_t x, std::int64_t y);
  // The font colour over the ground colour at each coverage, for the last few pairs
  // of colours: a text's ink lies mostly on its own cell, in the brush colour.
  struct BlendTable {
    bool made = false;
    std::uint32_t font = 0;
    std::uint32_t ground = 0;
    std::array<std::uint32_t, 256> over{};
  };
  const BlendTable& TableFor(std::uint32_t font, std::uint32_t ground);
  // A text's cell as drawn in a pair of colours: the brush with the ink blended over
  // it. Kept for a mask whose ink stays within the cell; for another, pixels is
  // empty and the text is drawn pixel by pixel.
  struct DrawnCell {
    std::uint32_t font = 0;
    std::uint32_t brush = 0;
    GlyphMask mask;                     // what it was drawn from
    std::vector<std::uint32_t> pixels;  // advance by height, row by row
  };
  // The cell of text drawn from mask in the colours in force, made on first use.
  const DrawnCell& CellFor(std::string_view text, const GlyphMask& mask);

  int m_width = 0;
  int m_height = 0;
  double m_ratio = 1;
  PixelOrder m_order = PixelOrder::Rgba;
  int m_penWidth = 1;
  int m_penBefore = 0;  // how far the pen's square reaches up and left of its pixel
  GlyphSource& m_glyphs;
  std::vector<std::uint32_t> m_pixels;
  Color m_pen = clBlack;
  Color m_brush = clWhite;
  Color m_font = clBlack;
  int m_x = 0;  // the current position in device pixels
  int m_y = 0;
  std::vector<TextCell> m_cells;
  std::vector<HeldFill> m_held;     // pairwise disjoint, within the picture
  std::vector<HeldFill> m_scratch;  // kept for its memory
  std::vector<std::int64_t> m_edges;
  std::array<BlendTable, 4> m_tables;
  std::size_t m_nextTable = 0;
  std::unordered_map<std::string, std::vector<DrawnCell>, TextHash, std::equal_to<>> m_drawn;
  std::size_t m_drawnBytes = 0;  // about what m_drawn holds
  DrawnCell m_unkept;            // for a cell too large to keep: drawn pixel by pixel
};
