// SPDX-License-Identifier: MIT

#pragma once

#include "Canvas.h"

#include <string_view>

// Sends every colour change and primitive to two canvases, first to first: the
// screen's or the printer's, and a test's recording.
class CanvasPair : public Canvas {
 public:
  // Both canvases are held by reference and are neither owned nor copied, so each must outlive the
  // pair.
  CanvasPair(Canvas& first, Canvas& second) : m_first(first), m_second(second) {}

  // Should a call on the first canvas throw, the second never receives it, and the two pictures
  // can then differ.
  void SetPenColor(Color color) override {
    m_first.SetPenColor(color);
    m_second.SetPenColor(color);
  }
  void SetBrushColor(Color color) override {
    m_first.SetBrushColor(color);
    m_second.SetBrushColor(color);
  }
  void SetFontColor(Color color) override {
    m_first.SetFontColor(color);
    m_second.SetFontColor(color);
  }
  // The same numbers go to both canvases unchanged, so each draws the figure in the same units.
  void Rectangle(int x1, int y1, int x2, int y2) override {
    m_first.Rectangle(x1, y1, x2, y2);
    m_second.Rectangle(x1, y1, x2, y2);
  }
  void Ellipse(int x1, int y1, int x2, int y2) override {
    m_first.Ellipse(x1, y1, x2, y2);
    m_second.Ellipse(x1, y1, x2, y2);
  }
  void MoveTo(int x, int y) override {
    m_first.MoveTo(x, y);
    m_second.MoveTo(x, y);
  }
  void LineTo(int x, int y) override {
    m_first.LineTo(x, y);
    m_second.LineTo(x, y);
  }
  void TextOut(int x, int y, std::string_view text) override {
    m_first.TextOut(x, y, text);
    m_second.TextOut(x, y, text);
  }

 private:
  // Reference members make the pair impossible to copy-assign or point at other canvases.
  Canvas& m_first;
  Canvas& m_second;
};
