// SPDX-License-Identifier: MIT

#pragma once

// The window's glyphs for the core's Raster: each text laid out once by Qt in the
// window's font at the raster's text size and drawn black on white, its darkness
// the coverage. The raster decides every other pixel of the picture.

#include "Raster.h"

#include <QFont>
#include <QFontMetrics>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

class QtGlyphs final : public GlyphSource {
 public:
  // Texts in font at pixelSize pixels (at least 1).
  QtGlyphs(const QFont& font, int pixelSize);

  // The mask of text, made on first use and kept: its margin is as far as the ink
  // reaches beyond the cell, 0 for most texts. Never nullptr.
  const GlyphMask* Glyphs(std::string_view text) override;
  // The cell's width of text and the cells' height, in pixels.
  int TextWidth(std::string_view text) { return Glyphs(text)->advance; }
  int TextHeight() const { return m_metrics.height(); }

 private:
  // Beyond this many distinct texts the kept masks are forgotten first; a chart
  // draws a few dozen, and only the title and year lines vary.
  static constexpr std::size_t MaxKeptTexts = 1024;

  GlyphMask Made(std::string_view text) const;

  QFont m_font;
  QFontMetrics m_metrics;
  std::unordered_map<std::string, GlyphMask, TextHash, std::equal_to<>> m_masks;
};
