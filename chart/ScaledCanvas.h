// SPDX-License-Identifier: MIT

#pragma once

// A Canvas seen at a scale: every coordinate is multiplied, so one routine draws the
// screen (scale 1) and the printed page.

#include "Canvas.h"

#include <string_view>

class ScaledCanvas {
 public:
  ScaledCanvas(Canvas& canvas, int scale) : m_canvas(canvas), m_scale(scale) {}

  void Pen(Color color) { m_canvas.SetPenColor(color); }
  void Brush(Color color) { m_canvas.SetBrushColor(color); }
  void Font(Color color) { m_canvas.SetFontColor(color); }
  void Rectangle(int x1, int y1, int x2, int y2) {
    m_canvas.Rectangle(x1 * m_scale, y1 * m_scale, x2 * m_scale, y2 * m_scale);
  }
  void Ellipse(int x1, int y1, int x2, int y2) {
    m_canvas.Ellipse(x1 * m_scale, y1 * m_scale, x2 * m_scale, y2 * m_scale);
  }
  void MoveTo(int x, int y) { m_canvas.MoveTo(x * m_scale, y * m_scale); }
  void LineTo(int x, int y) { m_canvas.LineTo(x * m_scale, y * m_scale); }
  void Text(int x, int y, std::string_view text) { m_canvas.TextOut(x * m_scale, y * m_scale, text); }

 private:
  Canvas& m_canvas;
  int m_scale;
};
