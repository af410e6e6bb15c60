// SPDX-License-Identifier: MIT

#pragma once

// The chart's Canvas over a QPainter: Image1's picture on screen, and later the
// printer's page under a transform. Keeps the pixel semantics of Canvas.h: aliased
// drawing with a one-pixel cosmetic pen (or the printed page's wider one),
// rectangles and ellipses covering x1..x2-1 and y1..y2-1, lines without their last
// pixel, texts on an opaque cell of the brush colour with the cell's top-left corner
// at the point. On a pixel grid these are the pixels of the core's Raster.

#include "Canvas.h"
#include "Raster.h"
#include "TextHash.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QSize>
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
  // coordinates (12 on screen, times the device pixel ratio). Lines and outlines are
  // penWidth logical units wide, within [1, 64]: 1 is one device pixel under any
  // transform; a wider pen on a pixel grid widens each pixel of the one-pixel figure
  // into a square spread as the core's Raster spreads it (Raster.h): centred, from
  // penWidth / 2 up and left, or right and down from the pixel.
  // The colours start black, white and black.
  QPainterCanvas(const QFont& font, int fontPixelSize, int penWidth = 1, PenSpread spread = PenSpread::Centred);

  // Draws on painter from now on; nullptr draws nothing. The canvas's colours and
  // font are set on the painter, which the canvas then owns in all but lifetime:
  // give the painter its transform before, and change nothing on it after.
  // The colours stay with the canvas from one painter to the next. Whatever the last
  // painter still owes (Flush) is drawn first.
  void Attach(QPainter* painter);
  bool IsAttached() const { return m_painter != nullptr; }
  // Draws what is held back: on a pixel grid the interiors of rectangles wait until
  // something else is drawn, so that the part a later rectangle covers is never
  // filled (a chart's area lies on the cleared picture and its stripes on the area).
  // Call it before reading the device's pixels while the painter is attached.
  void Flush();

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
  // How far right of and below its point the text's ink may reach: its cell's width
  // and height with InkMargin added, looked up once.
  QSize InkReach(std::string_view text);

 private:
  // A text laid out once: a chart draws the same few dozen short texts on every
  // drawing, and laying them out again each time costs more than the rest of the
  // chart together.
  // On a pixel grid a text's whole cell is opaque, so once drawn in a pair of
  // colours it is kept as a picture and copied: blending the glyphs again would give
  // the same pixels at many times the cost. A text whose ink reaches beyond its cell
  // (parentheses reach below it) blends into what lies around the cell: it is kept
  // with that margin drawn on the brush colour, and copied only where the margin on
  // the device is the brush colour too; elsewhere it is drawn afresh.
  struct Cell {
    Color font;
    Color brush;
    QImage picture;
  };
  struct LaidOutText {
    QStaticText glyphs;
    int advance = 0;
    std::vector<Cell> cells;  // a handful of colour pairs at most, with the margin if any
    // How many pixels the ink reaches beyond the cell, once measured on a pixel
    // grid: 0 when it stays inside.
    std::optional<int> overhang;
  };
  // Texts beyond this many distinct ones empty the cache first; only the title and
  // year lines vary, so a chart never comes near it.
  static constexpr std::size_t MaxLaidOutTexts = 1024;

  LaidOutText& LayOut(std::string_view text);
  // The kept picture of the text's cell with its overhang all round.
  const QImage& CellPicture(LaidOutText& text);
  // True when the pixels of the image around the cell at (x, y), as far as the
  // text's overhang, all have the brush colour.
  bool MarginIsBrush(const LaidOutText& text, int x, int y) const;
  // A solid fill and a copy of a kept picture, written into m_image where there is
  // one: QPainter's own fill costs a call per row, and the outlines are columns.
  void Fill(const QRect& rect, const QColor& colour);
  void Blit(const QImage& picture, QPoint at);
  // Takes box out of the interiors held back: a rectangle is about to cover it.
  void Uncover(const QRect& box);
  // How far the text's ink reaches beyond its cell, in pixels: 0 when it stays
  // inside, at most a cell's height.
  int InkOverhang(const LaidOutText& text) const;
  int MarginOf(LaidOutText& text);
  void UsePenForLines();
  void UsePenForText();

  QFont m_font;
  QFontMetrics m_metrics;
  int m_textHeight = 0;
  static constexpr int MaxPenWidth = 64;
  int m_penWidth = 1;
  int m_penBefore = 0;  // how far the pen's square reaches up and left of its pixel
  std::unordered_map<std::string, LaidOutText, TextHash, std::equal_to<>> m_texts;

  QPainter* m_painter = nullptr;
  // Logical units are the pixels of a raster image: outlines and straight lines can be
  // filled instead of stroked, with the same pixels.
  bool m_pixelGrid = false;
  // On a pixel grid, the device when it is an image of opaque 32-bit pixels; the
  // painter writes into it directly too, so both see each other's pixels at once.
  QImage* m_image = nullptr;
  Color m_pen = clBlack;
  Color m_brush = clWhite;
  Color m_fontColor = clBlack;
  QPoint m_current;
  // Interiors held back for Flush, pairwise disjoint; the scratch list is kept for
  // its memory.
  struct Held {
    QRect rect;
    QRgb colour;  // opaque
  };
  std::vector<Held> m_heldFills;
  std::vector<Held> m_scratchFills;
  std::vector<int> m_scratchEdges;
  // The painter's pen serves lines in the pen colour and texts in the font colour;
  // it is switched only when the other use comes, as most texts follow texts.
  enum class PainterPen { Unknown, Lines, Text } m_painterPen = PainterPen::Unknown;
};
