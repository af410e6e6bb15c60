// SPDX-License-Identifier: MIT

// The page's pictures: the core's Raster behind a handful of C exports, so that the
// page's canvas shows exactly the window's pixels and the browser draws only the
// glyphs. A picture plays the drawings the page hands over as DrawingBuffer's words
// and texts; the page lends each text's glyphs as coverage before the first drawing
// that needs them, and puts the pixels on its canvas.

#include "Chart.h"
#include "DrawingBuffer.h"
#include "Raster.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// The glyphs the page has lent, by text, looked up without copying the text.
class LentGlyphs : public GlyphSource {
 public:
  const GlyphMask* Glyphs(std::string_view text) override {
    const auto found = m_masks.find(text);
    return found == m_masks.end() ? nullptr : &found->second;
  }
  bool Has(std::string_view text) const { return m_masks.find(text) != m_masks.end(); }
  void Lend(std::string text, GlyphMask mask) { m_masks[std::move(text)] = std::move(mask); }
  void Forget() { m_masks.clear(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, GlyphMask, Hash, std::equal_to<>> m_masks;
};

struct Picture {
  Picture(int width, int height, double ratio, int penWidth) : raster(width, height, ratio, penWidth, glyphs) {}
  LentGlyphs glyphs;
  Raster raster;
  std::vector<std::uint8_t> buffer;   // the glyphs the page lends
  std::vector<std::uint8_t> drawing;  // the drawing the page writes to be played
  std::vector<std::int32_t> cells;   // norbex_raster_cells' answer
  std::string cellTexts;
  std::string missing;               // norbex_raster_missing's answer
};

// True for a rectangle over the whole area a chart clears: what follows replaces the
// picture.
bool ClearsArea(const std::int32_t* call) {
  return call[0] == DrawingBuffer::RectangleOp && std::min(call[1], call[3]) <= 0 && std::min(call[2], call[4]) <= 0 &&
         std::max(call[1], call[3]) >= ClearedWidth && std::max(call[2], call[4]) >= ClearedHeight;
}

// A drawing as the page writes it into a picture's drawing buffer: wordCount words of
// DrawingBuffer's calls, then the texts they point into; none when the buffer is
// shorter than the words.
struct BufferedDrawing {
  BufferedDrawing(const std::vector<std::uint8_t>& b, int wordCount) {
    if (wordCount < 0 || static_cast<std::size_t>(wordCount) * 4 > b.size()) return;
    words.resize(static_cast<std::size_t>(wordCount));
    std::copy_n(b.begin(), words.size() * 4, reinterpret_cast<std::uint8_t*>(words.data()));
    texts = std::string_view(reinterpret_cast<const char*>(b.data()) + words.size() * 4, b.size() - words.size() * 4);
  }
  // The text of the TextOut call at w, none when it points outside the texts.
  std::optional<std::string_view> Text(const std::int32_t* w) const {
    if (w[3] < 0 || w[4] < 0 || static_cast<std::size_t>(w[3]) > texts.size() ||
        static_cast<std::size_t>(w[4]) > texts.size() - static_cast<std::size_t>(w[3])) {
      return std::nullopt;
    }
    return texts.substr(static_cast<std::size_t>(w[3]), static_cast<std::size_t>(w[4]));
  }
  template <typename F>
  void ForEachText(F&& f) const {
    for (std::size_t i = 0; i + DrawingBuffer::WordsPerCall <= words.size(); i += DrawingBuffer::WordsPerCall) {
      if (words[i] != DrawingBuffer::TextOutOp) continue;
      if (const auto text = Text(words.data() + i)) f(*text);
    }
  }
  std::vector<std::int32_t> words;
  std::string_view texts;
};

Color Unpacked(std::int32_t rgb) {
  return Color{static_cast<std::uint8_t>(rgb >> 16 & 0xFF), static_cast<std::uint8_t>(rgb >> 8 & 0xFF),
               static_cast<std::uint8_t>(rgb & 0xFF)};
}

std::int32_t Packed(Color c) { return c.r << 16 | c.g << 8 | c.b; }

}  // namespace

extern "C" {

// A white picture of width by height device pixels drawing at ratio (device pixels
// per unit of the drawings) with lines penWidth pixels wide; free it with
// norbex_raster_delete.
EMSCRIPTEN_KEEPALIVE Picture* norbex_raster_new(int width, int height, double ratio, int penWidth) {
  return new Picture(width, height, ratio, penWidth);
}

EMSCRIPTEN_KEEPALIVE void norbex_raster_delete(Picture* picture) { delete picture; }

// The texts' pixel size at ratio, for the glyphs the page lends.
EMSCRIPTEN_KEEPALIVE int norbex_raster_font_pixel_size(double ratio) { return RasterFontPixelSize(ratio); }

// The printed page's scale (device pixels per unit of the screen's drawings at 384
// pixels per inch) and its lines' width in device pixels.
EMSCRIPTEN_KEEPALIVE int norbex_raster_print_scale() { return PrintScale; }
EMSCRIPTEN_KEEPALIVE int norbex_raster_print_pen_width() { return PrintPenWidth; }

// A buffer of at least size bytes for the page to write a text and its glyphs into
// for norbex_raster_lend_glyphs; valid until the next call of this.
EMSCRIPTEN_KEEPALIVE std::uint8_t* norbex_raster_buffer(Picture* picture, int size) {
  picture->buffer.resize(static_cast<std::size_t>(std::max(size, 0)));
  return picture->buffer.data();
}

// A buffer of at least size bytes for the page to write a drawing into, for
// norbex_raster_missing and norbex_raster_play: wordCount words of DrawingBuffer's
// calls, then the texts they point into. Valid until the next call of this.
EMSCRIPTEN_KEEPALIVE std::uint8_t* norbex_raster_drawing_buffer(Picture* picture, int size) {
  picture->drawing.resize(static_cast<std::size_t>(std::max(size, 0)));
  return picture->drawing.data();
}

// Lends the glyphs of the text in the buffer's first textSize bytes, followed by its
// coverage ((advance + 2 margin) x (height + 2 margin) bytes, the cell's top-left at
// (margin, margin)); a text of no advance draws nothing.
EMSCRIPTEN_KEEPALIVE void norbex_raster_lend_glyphs(Picture* picture, int textSize, int advance, int height,
                                                    int margin) {
  const std::vector<std::uint8_t>& b = picture->buffer;
  if (textSize < 0 || static_cast<std::size_t>(textSize) > b.size()) return;
  // No text on a picture of at most 16384 pixels a side needs more.
  constexpr int MaxGlyphs = 1 << 16;
  GlyphMask mask;
  mask.advance = std::clamp(advance, 0, MaxGlyphs);
  mask.height = std::clamp(height, 0, MaxGlyphs);
  mask.margin = std::clamp(margin, 0, MaxGlyphs);
  const std::size_t size = static_cast<std::size_t>(mask.advance + 2 * mask.margin) *
                           static_cast<std::size_t>(mask.height + 2 * mask.margin);
  const auto coverage = b.begin() + textSize;
  if (static_cast<std::size_t>(b.end() - coverage) >= size) mask.coverage.assign(coverage, coverage + static_cast<std::ptrdiff_t>(size));
  picture->glyphs.Lend(std::string(b.begin(), coverage), std::move(mask));
}

// Forgets every glyph lent.
EMSCRIPTEN_KEEPALIVE void norbex_raster_forget_glyphs(Picture* picture) { picture->glyphs.Forget(); }

EMSCRIPTEN_KEEPALIVE void norbex_raster_set_colours(Picture* picture, int pen, int brush, int font) {
  picture->raster.SetPenColor(Unpacked(pen));
  picture->raster.SetBrushColor(Unpacked(brush));
  picture->raster.SetFontColor(Unpacked(font));
}

// The colour 0xRRGGBB of the pen (0), brush (1) or font (2).
EMSCRIPTEN_KEEPALIVE int norbex_raster_colour(Picture* picture, int which) {
  const Raster& r = picture->raster;
  return Packed(which == 0 ? r.PenColor() : which == 1 ? r.BrushColor() : r.FontColor());
}

// The texts that the drawing in the drawing buffer (of wordCount words) draws
// without glyphs lent for them, each once, in the order drawn and each followed by a
// NUL, at norbex_raster_missing_texts: what the page lends before playing it. Gives
// how many.
EMSCRIPTEN_KEEPALIVE int norbex_raster_missing(Picture* picture, int wordCount) {
  picture->missing.clear();
  int count = 0;
  const BufferedDrawing drawing(picture->drawing, wordCount);
  drawing.ForEachText([&](std::string_view text) {
    if (picture->glyphs.Has(text)) return;
    for (std::size_t at = 0; at < picture->missing.size();) {
      const std::size_t end = picture->missing.find('\0', at);
      if (std::string_view(picture->missing).substr(at, end - at) == text) return;
      at = end + 1;
    }
    picture->missing.append(text);
    picture->missing += '\0';
    ++count;
  });
  return count;
}

EMSCRIPTEN_KEEPALIVE const char* norbex_raster_missing_texts(Picture* picture) { return picture->missing.data(); }
EMSCRIPTEN_KEEPALIVE int norbex_raster_missing_size(Picture* picture) {
  return static_cast<int>(picture->missing.size());
}

// Plays the drawing in the drawing buffer, of wordCount words. Gives 1 when the drawing starts by clearing the whole area:
// the picture then shows only this drawing and what follows, and the text cells
// start anew; 0 otherwise.
EMSCRIPTEN_KEEPALIVE int norbex_raster_play(Picture* picture, int wordCount) {
  const BufferedDrawing drawing(picture->drawing, wordCount);
  const std::vector<std::int32_t>& words = drawing.words;
  Raster& r = picture->raster;
  constexpr std::size_t N = DrawingBuffer::WordsPerCall;
  const bool clears = words.size() >= N && ClearsArea(words.data());
  if (clears) r.ForgetCells();
  for (std::size_t i = 0; i + N <= words.size(); i += N) {
    const std::int32_t* w = words.data() + i;
    switch (w[0]) {
      case DrawingBuffer::PenColor: r.SetPenColor(Unpacked(w[1])); break;
      case DrawingBuffer::BrushColor: r.SetBrushColor(Unpacked(w[1])); break;
      case DrawingBuffer::FontColor: r.SetFontColor(Unpacked(w[1])); break;
      case DrawingBuffer::RectangleOp: r.Rectangle(w[1], w[2], w[3], w[4]); break;
      case DrawingBuffer::EllipseOp: r.Ellipse(w[1], w[2], w[3], w[4]); break;
      case DrawingBuffer::MoveToOp: r.MoveTo(w[1], w[2]); break;
      case DrawingBuffer::LineToOp: r.LineTo(w[1], w[2]); break;
      case DrawingBuffer::TextOutOp:
        if (const auto text = drawing.Text(w)) r.TextOut(w[1], w[2], *text);
        break;
      default: break;
    }
  }
  return clears ? 1 : 0;
}

// The pixels, four bytes r, g, b, 255 each, row by row: what ImageData holds.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* norbex_raster_pixels(Picture* picture) { return picture->raster.Bytes(); }

// The cells of the texts drawn since the area was last cleared, as six words each:
// x, y, width and height in device pixels, then the offset and size of the text in
// norbex_raster_cell_texts. norbex_raster_cell_count gives how many.
EMSCRIPTEN_KEEPALIVE const std::int32_t* norbex_raster_cells(Picture* picture) {
  picture->cells.clear();
  picture->cellTexts.clear();
  for (const TextCell& cell : picture->raster.Cells()) {
    picture->cells.insert(picture->cells.end(), {cell.x, cell.y, cell.width, cell.height,
                                                 static_cast<std::int32_t>(picture->cellTexts.size()),
                                                 static_cast<std::int32_t>(cell.text.size())});
    picture->cellTexts += cell.text;
  }
  return picture->cells.data();
}

EMSCRIPTEN_KEEPALIVE int norbex_raster_cell_count(Picture* picture) {
  return static_cast<int>(picture->raster.Cells().size());
}

EMSCRIPTEN_KEEPALIVE const char* norbex_raster_cell_texts(Picture* picture) { return picture->cellTexts.data(); }

}  // extern "C"
