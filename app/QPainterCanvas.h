// SPDX-License-Identifier: MIT

#pragma once

// The chart's Canvas over a QPainter, where texts must stay texts: the printer's
// page and the PDF, under the page's transform. Keeps the pixel semantics of
// Canvas.h: aliased drawing with a one-pixel cosmetic pen (or the printed page's
// wider one), rectangles and ellipses covering x1..x2-1 and y1..y2-1, lines without
// the pixel Qt's stroker reaches last (the end of a line running right or down; of
// one running the other way its start, which the page's wide pen covers either
// way), texts on an opaque cell of the brush colour with the cell's top-left corner
// at the point. The screen's pixels come from the core's Raster.

#include "Canvas.h"
#include "TextHash.h"

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QStaticText>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class QPainter;

class QPainterCanvas : public Canvas {
 public:
  // Texts are drawn in font at fontPixelSize units of the painter's logical
  // coordinates. Lines and outlines are penWidth logical units wide, within [1, 64]:
  // 1 is one device pixel under any transform. The colours start black, white and
  // black.
  QPainterCanvas(const QFont& font, int fontPixelSize, int penWidth = 1);

  // Draws on painter from now on; nullptr draws nothing. The canvas's colours and
  // font are set on the painter, which the canvas then owns in all but lifetime:
  // give the painter its transform before, and change nothing on it after.
  // The colours stay with the canvas from one painter to the next.
  void Attach(QPainter* painter);

  void SetPenColor(Color color) override;
  void SetBrushColor(Color color) override;
  void SetFontColor(Color color) override;

  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view text) override;

  Color PenColor() const { return m_pen; }
  Color BrushColor() const { return m_brush; }
  Color FontColor() const { return m_fontColor; }
  // Height of a text cell in logical units: the font's ascent plus descent.
  int TextHeight() const { return m_textHeight; }
  // Width of the text's cell in logical units.
  int TextWidth(std::string_view text);
  // The current position: where the last MoveTo or LineTo went.
  QPoint CurrentPosition() const { return m_current; }

 private:
  // A text laid out once: a page draws the same few dozen short texts, and laying
  // them out again each time costs more than the rest of the page together.
  struct LaidOutText {
    QStaticText glyphs;
    int advance = 0;
  };
  // Texts beyond this many distinct ones empty the cache first.
  static constexpr std::size_t MaxLaidOutTexts = 1024;

  LaidOutText& LayOut(std::string_view text);
  void UsePenForLines();
  void UsePenForText();

  QFont m_font;
  QFontMetrics m_metrics;
  int m_textHeight = 0;
  static constexpr int MaxPenWidth = 64;
  int m_penWidth = 1;
  std::unordered_map<std::string, LaidOutText, TextHash, std::equal_to<>> m_texts;

  QPainter* m_painter = nullptr;
  Color m_pen = clBlack;
  Color m_brush = clWhite;
  Color m_fontColor = clBlack;
  QPoint m_current;
  // The painter's pen serves lines in the pen colour and texts in the font colour;
  // it is switched only when the other use comes, as most texts follow texts.
  enum class PainterPen { Unknown, Lines, Text } m_painterPen = PainterPen::Unknown;
};
