// SPDX-License-Identifier: MIT

// The page's pictures: the core's Raster behind a handful of C exports, so that the
// page's canvas shows exactly the window's pixels and the browser draws only the
// glyphs. A picture plays the drawings the page hands over as DrawingBuffer's words
// and texts; the page lends each text's glyphs as coverage before the first drawing
// that needs them, and puts the pixels on its canvas.

#include "Characters.h"
#include "Chart.h"
#include "DrawingBuffer.h"
#include "Raster.h"
#include "TextHash.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// True for a character the browser draws in a text as it draws it alone at the same
// pen position: digits, ASCII punctuation and the blank, and the kana, kanji, CJK
// punctuation and full-width forms, where no shaping joins or kerns two characters.
// Letters (which fonts kern), marks and everything else are lent in whole texts.
bool Composable(char32_t c) {
  return (c >= 0x20 && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E) ||
         (c >= 0x3000 && c <= 0x30FF && c != 0x3099 && c != 0x309A) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF01 && c <= 0xFF5E) || c == 0x2212;
}

bool Composable(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); at += CharacterBytes(text, at)) {
    if (!Composable(CodePointAt(text, at))) return false;
  }
  return !text.empty();
}

// The glyphs the page has lent: of whole texts, and of single characters at the
// fractions of a pixel where texts put them, from which a text of such characters is
// put together as the browser draws it (each character at the pen's position, over
// the ones before it). Looked up without copying the text.
class LentGlyphs : public GlyphSource {
 public:
  const GlyphMask* Glyphs(std::string_view text) override {
    const auto found = m_masks.find(text);
    if (found != m_masks.end()) return &found->second;
    return Composed(text);
  }
  // True when the text's glyphs are at hand, lent or put together from characters.
  bool Has(std::string_view text) { return Glyphs(text) != nullptr; }
  void Lend(std::string text, GlyphMask mask) { m_masks[std::move(text)] = std::move(mask); }
  // A character's glyphs drawn at phase (a fraction of a pixel right of its cell's
  // left edge) and its advance, in pixels.
  void LendCharacter(std::string_view character, double phase, double advance, GlyphMask mask) {
    m_advances[std::string(character)] = advance;
    m_characters[Key(character, phase)] = std::move(mask);
  }
  // The glyphs kept: texts lent whole or put together, and characters.
  std::size_t Count() const { return m_masks.size() + m_characters.size(); }
  std::size_t CharacterCount() const { return m_characters.size(); }
  void Forget() {
    m_masks.clear();
    m_characters.clear();
    m_advances.clear();
  }

 private:
  static std::string Key(std::string_view character, double phase) {
    std::string key(character);
    key.append(reinterpret_cast<const char*>(&phase), sizeof phase);
    return key;
  }

  // The glyphs of text put together from its characters', kept as the text's; none
  // when a character's are not lent.
  const GlyphMask* Composed(std::string_view text) {
    if (!Composable(text)) return nullptr;
    struct Placed {
      std::int64_t left;
      const GlyphMask* mask;
    };
    std::vector<Placed> placed;
    double pen = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterBytes(text, at)) {
      const std::string_view character = text.substr(at, CharacterBytes(text, at));
      const auto advance = m_advances.find(character);
      if (advance == m_advances.end()) return nullptr;
      const double phase = pen - std::floor(pen);
      const auto glyph = m_characters.find(Key(character, phase));
      if (glyph == m_characters.end()) return nullptr;
      if (!placed.empty() && (glyph->second.height != placed[0].mask->height || glyph->second.margin != placed[0].mask->margin)) {
        return nullptr;
      }
      placed.push_back({static_cast<std::int64_t>(std::floor(pen)), &glyph->second});
      pen += advance->second;
    }
    GlyphMask mask;
    mask.advance = static_cast<int>(std::round(pen));
    mask.height = placed[0].mask->height;
    mask.margin = placed[0].mask->margin;
    const std::int64_t width = mask.advance + 2 * std::int64_t{mask.margin};
    const std::int64_t height = mask.height + 2 * std::int64_t{mask.margin};
    mask.coverage.assign(static_cast<std::size_t>(width * height), 0);
    for (const Placed& p : placed) {
      const GlyphMask& g = *p.mask;
      const std::int64_t from = g.advance + 2 * std::int64_t{g.margin};
      if (static_cast<std::int64_t>(g.coverage.size()) != from * height) continue;
      for (std::int64_t j = 0; j < height; ++j) {
        for (std::int64_t i = 0; i < from && p.left + i < width; ++i) {
          const std::uint32_t a = g.coverage[static_cast<std::size_t>(j * from + i)];
          if (a == 0) continue;
          std::uint8_t& d = mask.coverage[static_cast<std::size_t>(j * width + p.left + i)];
          // The character over those before it.
          d = static_cast<std::uint8_t>(a + (d * (255 - a) + 127) / 255);
        }
      }
    }
    return &(m_masks[std::string(text)] = std::move(mask));
  }

  // Texts lent whole or put together: one lookup finds either.
  std::unordered_map<std::string, GlyphMask, TextHash, std::equal_to<>> m_masks;
  std::unordered_map<std::string, GlyphMask, TextHash, std::equal_to<>> m_characters;  // by Key
  std::unordered_map<std::string, double, TextHash, std::equal_to<>> m_advances;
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

// A text and its glyphs as the page writes them into a picture's buffer: the text's
// textSize bytes, then the coverage of a cell advance by height with margin all
// round; the coverage left empty (the cell drawn without glyphs) when the buffer is
// shorter. None when the text does not fit the buffer.
struct LentText {
  std::string text;
  GlyphMask mask;
};
std::optional<LentText> BufferedGlyphs(const std::vector<std::uint8_t>& b, int textSize, int advance, int height,
                                       int margin) {
  if (textSize < 0 || static_cast<std::size_t>(textSize) > b.size()) return std::nullopt;
  // No text on a picture of at most 16384 pixels a side needs more.
  constexpr int MaxGlyphs = 1 << 16;
  LentText lent;
  GlyphMask& mask = lent.mask;
  mask.advance = std::clamp(advance, 0, MaxGlyphs);
  mask.height = std::clamp(height, 0, MaxGlyphs);
  mask.margin = std::clamp(margin, 0, MaxGlyphs);
  const std::size_t size = static_cast<std::size_t>(mask.advance + 2 * mask.margin) *
                           static_cast<std::size_t>(mask.height + 2 * mask.margin);
  const auto coverage = b.begin() + textSize;
  if (static_cast<std::size_t>(b.end() - coverage) >= size) mask.coverage.assign(coverage, coverage + static_cast<std::ptrdiff_t>(size));
  lent.text.assign(b.begin(), coverage);
  return lent;
}

// Glyphs kept beyond this many (texts and characters) are all forgotten.
constexpr std::size_t MaxGlyphsKept = 4096;

Color Unpacked(std::int32_t rgb) {
  return Color{static_cast<std::uint8_t>(rgb >> 16 & 0xFF), static_cast<std::uint8_t>(rgb >> 8 & 0xFF),
               static_cast<std::uint8_t>(rgb & 0xFF)};
}

std::int32_t Packed(Color c) { return c.r << 16 | c.g << 8 | c.b; }

}  // namespace

extern "C" {

// A white picture of width by height device pixels drawing at ratio (device pixels
// per unit of the drawings) with lines penWidth pixels wide, or with the screen's
// lines at the ratio (RasterPenWidth) for a penWidth of 0; free it with
// norbex_raster_delete.
EMSCRIPTEN_KEEPALIVE Picture* norbex_raster_new(int width, int height, double ratio, int penWidth) {
  return new Picture(width, height, ratio, penWidth > 0 ? penWidth : RasterPenWidth(ratio));
}

EMSCRIPTEN_KEEPALIVE void norbex_raster_delete(Picture* picture) { delete picture; }

// The texts' pixel size at ratio, for the glyphs the page lends.
EMSCRIPTEN_KEEPALIVE int norbex_raster_font_pixel_size(double ratio) { return RasterFontPixelSize(ratio); }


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
  if (auto lent = BufferedGlyphs(picture->buffer, textSize, advance, height, margin)) {
    picture->glyphs.Lend(std::move(lent->text), std::move(lent->mask));
  }
}

// Lends the glyphs of one character, the buffer's first textSize bytes, drawn at
// phase (a fraction of a pixel right of its cell's left edge) in a cell width
// pixels wide, followed by their coverage as for norbex_raster_lend_glyphs; advance
// is the character's in pixels.
EMSCRIPTEN_KEEPALIVE void norbex_raster_lend_character(Picture* picture, int textSize, double phase, double advance,
                                                       int width, int height, int margin) {
  if (!(phase >= 0 && phase < 1) || !(advance >= 0 && advance < 1 << 16)) return;
  auto lent = BufferedGlyphs(picture->buffer, textSize, width, height, margin);
  if (!lent || lent->mask.coverage.empty()) return;
  picture->glyphs.LendCharacter(lent->text, phase, advance, std::move(lent->mask));
}

// How many characters' glyphs are lent, each at a fraction of a pixel.
EMSCRIPTEN_KEEPALIVE int norbex_raster_character_count(Picture* picture) {
  return static_cast<int>(picture->glyphs.CharacterCount());
}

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
// without glyphs at hand, each once, in the order drawn, at
// norbex_raster_missing_texts: what the page lends before playing it. Each is "c"
// (lend its characters, from which it is put together: byCharacters only) or "w"
// (lend it whole), then the text and a NUL. Gives how many.
EMSCRIPTEN_KEEPALIVE int norbex_raster_missing(Picture* picture, int wordCount, int byCharacters) {
  picture->missing.clear();
  // Every month brings new texts: beyond MaxGlyphsKept all are forgotten, before the
  // drawing's own are lent again.
  if (picture->glyphs.Count() >= MaxGlyphsKept) picture->glyphs.Forget();
  int count = 0;
  const BufferedDrawing drawing(picture->drawing, wordCount);
  drawing.ForEachText([&](std::string_view text) {
    if (picture->glyphs.Has(text)) return;
    const char how = byCharacters != 0 && Composable(text) ? 'c' : 'w';
    for (std::size_t at = 0; at < picture->missing.size();) {
      const std::size_t end = picture->missing.find('\0', at);
      if (std::string_view(picture->missing).substr(at + 1, end - at - 1) == text) return;
      at = end + 1;
    }
    picture->missing += how;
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
