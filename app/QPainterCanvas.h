// SPDX-License-Identifier: MIT

#pragma once

// The chart's Canvas over a QPainter: Image1's picture on screen, and later the
// printer's page under a transform. Keeps the pixel semantics of Canvas.h: aliased
// drawing with a one-pixel cosmetic pen, rectangles and ellipses covering x1..x2-1
// and y1..y2-1, lines without their last pixel, texts on an opaque cell of the brush
// colour with the cell's top-left corner at the point.

#include "Canvas.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QStaticText>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QPainter;

class QPainterCanvas : public Canvas {
 public:
  // Texts are drawn in font at fontPixelSize units of the painter's logical
  // coordinates (12 on screen, times the device pixel ratio). The colours start
  // black, white and black.
  QPainterCanvas(const QFont& font, int fontPixelSize);

  // Draws on painter from now on; nullptr draws nothing. The canvas's colours and
  // font are set on the painter, which the canvas then owns in all but lifetime:
  // give the painter its transform before, and change nothing on it after.
  // The colours stay with the canvas from one painter to the next.
  void Attach(QPainter* painter);
  bool IsAttached() const { return m_painter != nullptr; }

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
  // How far the text's ink may reach beyond its cell on any side: as measured when
  // it was drawn on a pixel grid (0: inside), a cell's height where it has not been;
  // 0 for a text without width, which draws nothing.
  int InkMargin(std::string_view text);

 private:
  // A text laid out once: a chart draws the same few dozen short texts on every
  // drawing, and laying them out again each time costs more than the rest of the
  // chart together.
  // On a pixel grid a text's whole cell is opaque, so once drawn in a pair of
  // colours it is kept as a picture and copied: blending the glyphs again would give
  // the same pixels at many times the cost. A text whose ink reaches beyond its cell
  // (parentheses reach below it) is always drawn afresh instead.
  struct Cell {
    Color font;
    Color brush;
    QImage picture;
  };
  struct LaidOutText {
    QStaticText glyphs;
    int advance = 0;
    std::vector<Cell> cells;  // a handful of colour pairs at most
    // How many pixels the ink reaches beyond the cell, once measured on a pixel
    // grid: 0 when it stays inside.
    std::optional<int> overhang;
  };
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  // Texts beyond this many distinct ones empty the cache first; only the title and
  // year lines vary, so a chart never comes near it.
  static constexpr std::size_t MaxLaidOutTexts = 1024;

  LaidOutText& LayOut(std::string_view text);
  const QImage& CellPicture(LaidOutText& text);
  // How far the text's ink reaches beyond its cell, in pixels: 0 when it stays
  // inside, at most a cell's height.
  int InkOverhang(const LaidOutText& text) const;
  void UsePenForLines();
  void UsePenForText();

  QFont m_font;
  QFontMetrics m_metrics;
  int m_textHeight = 0;
  std::unordered_map<std::string, LaidOutText, TextHash, std::equal_to<>> m_texts;

  QPainter* m_painter = nullptr;
  // Logical units are the pixels of a raster image: outlines and straight lines can be
  // filled instead of stroked, with the same pixels.
  bool m_pixelGrid = false;
  Color m_pen = clBlack;
  Color m_brush = clWhite;
  Color m_fontColor = clBlack;
  QPoint m_current;
  // The painter's pen serves lines in the pen colour and texts in the font colour;
  // it is switched only when the other use comes, as most texts follow texts.
  enum class PainterPen { Unknown, Lines, Text } m_painterPen = PainterPen::Unknown;
};
