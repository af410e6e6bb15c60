// SPDX-License-Identifier: MIT

#pragma once

// The five drawing primitives the chart is made of, with the drawing state they
// use. The chart draws through this interface and not through QPainter: that keeps
// chart/ free of Qt, lets the tests record every stroke as a value, and lets one
// routine serve the screen and the printer.
//
// Pixel semantics every implementation keeps:
//  - Rectangle (x1, y1)-(x2, y2): outline in the pen colour, filled with the brush
//    colour, covering x1..x2-1 and y1..y2-1.
//  - Ellipse (x1, y1)-(x2, y2): the ellipse inscribed in the same box, outlined and
//    filled the same way.
//  - MoveTo sets the current position; LineTo draws in the pen colour from it to
//    (x, y) without the last pixel and makes (x, y) the current position.
//  - TextOut: text in the font colour, the top-left corner of its cell at (x, y),
//    on an opaque background of the brush colour. It leaves the current position
//    where it was: a line after a text starts from the last MoveTo or LineTo.
// The pen is solid and one screen unit wide (PrintPenWidth units on the printed
// page; on a screen of several device pixels a unit, the ratio rounded, as
// RasterPenWidth gives it), the brush solid. A new canvas starts with a black pen, a white brush and a
// black font, and keeps its colours between drawings.

#include <cstdint>
#include <string_view>

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color clBlack{0, 0, 0};
inline constexpr Color clWhite{255, 255, 255};
inline constexpr Color clYellow{255, 255, 0};
inline constexpr Color clBlue{0, 0, 255};
inline constexpr Color clRed{255, 0, 0};
inline constexpr Color clGreen{0, 128, 0};  // half-intensity green
inline constexpr Color clFuchsia{255, 0, 255};  // today's mark, unlike every other colour

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetPenColor(Color color) = 0;
  virtual void SetBrushColor(Color color) = 0;
  virtual void SetFontColor(Color color) = 0;

  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  // text is UTF-8.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
};
