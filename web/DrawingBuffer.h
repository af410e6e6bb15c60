// SPDX-License-Identifier: MIT

#pragma once

// A Canvas that writes every call into flat arrays the page reads straight out of
// the module's memory: one call is five 32-bit words (what, then four arguments) and
// a text lies in a byte buffer beside them, each followed by a NUL byte. The page
// hands the words back to its picture (Raster.cpp) and keeps them to draw again at
// another ratio; one buffer per command keeps the crossings between WebAssembly and
// JavaScript to a handful, whatever the chart draws.

#include "Canvas.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DrawingBuffer : public Canvas {
 public:
  // The first word of a call. Colours are 0xRRGGBB; a text's arguments are x, y, the
  // offset of its UTF-8 bytes in Texts() and their count.
  enum Op : std::int32_t {
    PenColor = 0,
    BrushColor = 1,
    FontColor = 2,
    RectangleOp = 3,
    EllipseOp = 4,
    MoveToOp = 5,
    LineToOp = 6,
    TextOutOp = 7,
  };
  static constexpr int WordsPerCall = 5;

  void SetPenColor(Color color) override { Add(PenColor, Packed(color)); }
  void SetBrushColor(Color color) override { Add(BrushColor, Packed(color)); }
  void SetFontColor(Color color) override { Add(FontColor, Packed(color)); }
  void Rectangle(int x1, int y1, int x2, int y2) override { Add(RectangleOp, x1, y1, x2, y2); }
  void Ellipse(int x1, int y1, int x2, int y2) override { Add(EllipseOp, x1, y1, x2, y2); }
  void MoveTo(int x, int y) override { Add(MoveToOp, x, y); }
  void LineTo(int x, int y) override { Add(LineToOp, x, y); }
  void TextOut(int x, int y, std::string_view text) override;

  void Clear() {
    m_words.clear();
    m_texts.clear();
  }
  const std::vector<std::int32_t>& Words() const { return m_words; }
  const std::string& Texts() const { return m_texts; }

 private:
  static std::int32_t Packed(Color color) { return (color.r << 16) | (color.g << 8) | color.b; }
  void Add(Op op, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0, std::int32_t d = 0) {
    m_words.insert(m_words.end(), {op, a, b, c, d});
  }

  std::vector<std::int32_t> m_words;
  std::string m_texts;
};
