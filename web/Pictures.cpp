// SPDX-License-Identifier: MIT

#include "Pictures.h"

#include "Chart.h"
#include "Screen.h"
#include "TextHash.h"
#include "YearChart.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The glyphs of a text at a pixel size, from the page's norbexGlyphs: the browser
// draws the whole text, as it would on its own canvas, and its coverage comes back
// into out as three 32-bit words (the cell's advance and height, and the margin all
// round it) and then (advance + 2 margin) x (height + 2 margin) bytes. Gives the
// bytes that takes; nothing is written when they exceed capacity.
EM_JS(int, NorbexGlyphs, (const char* text, int size, int pixelSize, std::uint8_t* out, int capacity), {
  const glyphs = Module.norbexGlyphs(new TextDecoder().decode(HEAPU8.slice(text, text + size)), pixelSize);
  const need = 12 + glyphs.coverage.length;
  if (need > capacity) return need;
  HEAP32.set([glyphs.advance, glyphs.height, glyphs.margin], out >> 2);
  HEAPU8.set(glyphs.coverage, out + 12);
  return need;
});

namespace {

// The glyphs lent so far, by pixel size and text, for every picture. Every month
// brings new texts: beyond MaxKept all are forgotten, between two plays, and the
// next play's own are lent again.
class LentGlyphs {
 public:
  const GlyphMask* Glyphs(std::string_view text, int pixelSize) {
    auto& texts = m_masks[pixelSize];
    const auto found = texts.find(text);
    if (found != texts.end()) return &found->second;
    ++m_count;
    return &(texts[std::string(text)] = Lent(text, pixelSize));
  }
  void ForgetIfFull() {
    if (m_count < MaxKept) return;
    m_masks.clear();
    m_count = 0;
  }

 private:
  static constexpr std::size_t MaxKept = 4096;
  // No text on a picture of at most 16384 pixels a side needs more.
  static constexpr int MaxGlyphs = 1 << 16;

  GlyphMask Lent(std::string_view text, int pixelSize) {
    int need = NorbexGlyphs(text.data(), static_cast<int>(text.size()), pixelSize, m_buffer.data(),
                            static_cast<int>(m_buffer.size()));
    if (need > static_cast<int>(m_buffer.size())) {
      m_buffer.resize(static_cast<std::size_t>(need));
      need = NorbexGlyphs(text.data(), static_cast<int>(text.size()), pixelSize, m_buffer.data(),
                          static_cast<int>(m_buffer.size()));
    }
    GlyphMask mask;
    if (need < 12 || need > static_cast<int>(m_buffer.size())) return mask;
    std::int32_t words[3];
    std::copy_n(m_buffer.begin(), sizeof words, reinterpret_cast<std::uint8_t*>(words));
    mask.advance = std::clamp(words[0], 0, MaxGlyphs);
    mask.height = std::clamp(words[1], 0, MaxGlyphs);
    mask.margin = std::clamp(words[2], 0, MaxGlyphs);
    // A mask of another size than its cell's draws the cell without glyphs.
    mask.coverage.assign(m_buffer.begin() + 12, m_buffer.begin() + need);
    return mask;
  }

  std::map<int, std::unordered_map<std::string, GlyphMask, TextHash, std::equal_to<>>> m_masks;
  std::size_t m_count = 0;
  std::vector<std::uint8_t> m_buffer = std::vector<std::uint8_t>(1 << 16);
};

LentGlyphs g_lent;

// A raster's glyphs: the lent ones at its text size.
class PageGlyphs final : public GlyphSource {
 public:
  explicit PageGlyphs(int pixelSize) : m_pixelSize(pixelSize) {}
  const GlyphMask* Glyphs(std::string_view text) override { return g_lent.Glyphs(text, m_pixelSize); }
  int PixelSize() const { return m_pixelSize; }

 private:
  int m_pixelSize;
};

// A picture's raster and its glyphs, made again when its size, ratio, pen or text
// size changes.
struct Picture {
  Picture(int width, int height, double ratio, int penWidth, int pixelSize)
      : glyphs(pixelSize), raster(width, height, ratio, penWidth, glyphs) {}
  bool Fits(int width, int height, double ratio, int penWidth, int pixelSize) const {
    return raster.Width() == width && raster.Height() == height && raster.Ratio() == ratio &&
           raster.PenWidth() == penWidth && glyphs.PixelSize() == pixelSize;
  }
  PageGlyphs glyphs;
  Raster raster;
};

std::map<std::string, std::unique_ptr<Picture>, std::less<>> g_pictures;

// name's raster of width by height device pixels at ratio, with lines penWidth
// device pixels wide and texts of pixelSize, white and without cells.
Raster& Fresh(std::string_view name, int width, int height, double ratio, int penWidth, int pixelSize) {
  std::unique_ptr<Picture>& picture = g_pictures[std::string(name)];
  if (picture && picture->Fits(width, height, ratio, penWidth, pixelSize)) {
    picture->raster.Clear();
    picture->raster.ForgetCells();
  } else {
    picture.reset();
    picture = std::make_unique<Picture>(width, height, ratio, penWidth, pixelSize);
  }
  return picture->raster;
}

Raster& Played(Raster& raster, const Drawing& drawing) {
  raster.SetPenColor(drawing.Start().pen);
  raster.SetBrushColor(drawing.Start().brush);
  raster.SetFontColor(drawing.Start().font);
  raster.MoveTo(drawing.Start().x, drawing.Start().y);
  drawing.Play(raster);
  return raster;
}

}  // namespace

Raster* PlayPicture(const ProgramModel& model, std::string_view name, int width, int height, double ratio) {
  g_lent.ForgetIfFull();
  ratio = SteppedRatio(ratio);
  // The printed pages' units are screen pixels at PrintScale, drawn at
  // PagePrintScale with that scale's texts and lines.
  constexpr double printRatio = static_cast<double>(PagePrintScale) / PrintScale;
  const int printFont = RasterFontPixelSize(PagePrintScale);
  if (name == "chart" || name == "note") {
    if (width <= 0 || height <= 0) {
      width = DeviceLength(ChartPictureWidth, ratio);
      height = DeviceLength(ChartPictureHeight, ratio);
    }
    Raster& raster = Fresh("chart", width, height, ratio, RasterPenWidth(ratio), RasterFontPixelSize(ratio));
    return &Played(raster, name == "note" ? model.Picture() : model.PictureBeforeNote());
  }
  if (name == "year") {
    Raster& raster = Fresh(name, DeviceLength(YearPageWidth, ratio), DeviceLength(YearPageHeight, ratio), ratio,
                           RasterPenWidth(ratio), RasterFontPixelSize(ratio));
    return &Played(raster, model.YearPage(1));
  }
  if (name == "print") {
    const int w = std::max(ChartPictureWidth, ClearedWidth) * PrintScale;
    const int h = std::max(ChartPictureHeight, ClearedHeight) * PrintScale;
    Raster& raster = Fresh(name, DeviceLength(w, printRatio), DeviceLength(h, printRatio), printRatio,
                           PagePrintPenWidth(std::max(ChartPictureWidth, ClearedWidth) * PagePrintScale), printFont);
    return &Played(raster, model.PrintedPage());
  }
  if (name == "printYear") {
    Raster& raster = Fresh(name, DeviceLength(YearPageWidth * PrintScale, printRatio),
                           DeviceLength(YearPageHeight * PrintScale, printRatio), printRatio,
                           PagePrintPenWidth(YearPageWidth * PagePrintScale), printFont);
    return &Played(raster, model.YearPage(PrintScale));
  }
  return nullptr;
}

const Raster* PlayedPicture(std::string_view name) {
  const auto found = g_pictures.find(name == "note" ? std::string_view("chart") : name);
  return found == g_pictures.end() ? nullptr : &found->second->raster;
}
