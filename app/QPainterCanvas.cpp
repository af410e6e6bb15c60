// SPDX-License-Identifier: MIT

#include "QPainterCanvas.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

QColor ToQColor(Color color) { return QColor(color.r, color.g, color.b); }

QFont WithPixelSize(QFont font, int pixelSize) {
  font.setPixelSize(pixelSize);
  return font;
}

// A width of 0 makes the pen cosmetic: one device pixel under any transform. The flat
// cap leaves out a line's last pixel.
QPen CosmeticPen(Color color) {
  QPen pen(ToQColor(color), 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  return pen;
}

// The box of a rectangle or ellipse whose outline covers x1..x2-1 and y1..y2-1:
// an aliased one-pixel outline of QRect(x, y, w, h) covers x..x+w. An empty box
// draws nothing; callers leave it out.
QRect OutlineBox(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  return QRect(x1, y1, std::max(x2 - x1 - 1, 0), std::max(y2 - y1 - 1, 0));
}

}  // namespace

QPainterCanvas::QPainterCanvas(const QFont& font, int fontPixelSize)
    : m_font(WithPixelSize(font, fontPixelSize)),
      m_metrics(m_font),
      m_textHeight(m_metrics.height()) {}

void QPainterCanvas::Attach(QPainter* painter) {
  m_painter = painter;
  m_painterPen = PainterPen::Unknown;
  if (m_painter == nullptr) return;
  m_painter->setRenderHint(QPainter::Antialiasing, false);
  // The combined transform, unlike the world transform, includes the scale of a
  // device whose pixel ratio is not 1.
  m_pixelGrid = m_painter->paintEngine() != nullptr &&
                m_painter->paintEngine()->type() == QPaintEngine::Raster &&
                m_painter->combinedTransform().isIdentity();
  m_painter->setFont(m_font);
  m_painter->setBrush(ToQColor(m_brush));
  UsePenForLines();
}

void QPainterCanvas::SetPenColor(Color color) {
  m_pen = color;
  if (m_painterPen == PainterPen::Lines) m_painterPen = PainterPen::Unknown;
}

void QPainterCanvas::SetBrushColor(Color color) {
  m_brush = color;
  if (m_painter != nullptr) m_painter->setBrush(ToQColor(m_brush));
}

void QPainterCanvas::SetFontColor(Color color) {
  m_fontColor = color;
  if (m_painterPen == PainterPen::Text) m_painterPen = PainterPen::Unknown;
}

void QPainterCanvas::UsePenForLines() {
  if (m_painterPen == PainterPen::Lines) return;
  m_painter->setPen(CosmeticPen(m_pen));
  m_painterPen = PainterPen::Lines;
}

void QPainterCanvas::UsePenForText() {
  if (m_painterPen == PainterPen::Text) return;
  m_painter->setPen(ToQColor(m_fontColor));
  m_painterPen = PainterPen::Text;
}

void QPainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (m_painter == nullptr) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return;
  if (!m_pixelGrid) {
    UsePenForLines();
    m_painter->drawRect(OutlineBox(x1, y1, x2, y2));
    return;
  }
  // The same pixels as the stroked outline, as five solid fills: the stroker draws a
  // one-pixel pen pixel by pixel, and the stripes' outlines alone are thousands.
  const int width = x2 - x1;   // >= 1
  const int height = y2 - y1;  // >= 1
  const QColor pen = ToQColor(m_pen);
  if (width <= 2 || height <= 2) {
    m_painter->fillRect(x1, y1, width, height, pen);
    return;
  }
  m_painter->fillRect(x1, y1, width, 1, pen);
  m_painter->fillRect(x1, y2 - 1, width, 1, pen);
  m_painter->fillRect(x1, y1 + 1, 1, height - 2, pen);
  m_painter->fillRect(x2 - 1, y1 + 1, 1, height - 2, pen);
  m_painter->fillRect(x1 + 1, y1 + 1, width - 2, height - 2, ToQColor(m_brush));
}

void QPainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (m_painter == nullptr || x1 == x2 || y1 == y2) return;
  UsePenForLines();
  m_painter->drawEllipse(OutlineBox(x1, y1, x2, y2));
}

void QPainterCanvas::MoveTo(int x, int y) { m_current = QPoint(x, y); }

void QPainterCanvas::LineTo(int x, int y) {
  const QPoint to(x, y);
  if (m_painter != nullptr && to != m_current) {
    const QPoint from = m_current;
    const int dx = x - from.x();
    const int dy = y - from.y();
    const QColor pen = ToQColor(m_pen);
    if (m_pixelGrid && dy == 0) {  // from.x() up to x, x left out
      m_painter->fillRect(dx > 0 ? from.x() : x + 1, y, std::abs(dx), 1, pen);
    } else if (m_pixelGrid && dx == 0) {
      m_painter->fillRect(x, dy > 0 ? from.y() : y + 1, 1, std::abs(dy), pen);
    } else {
      UsePenForLines();
      // The stroker walks its major axis upwards and leaves out the pixel it reaches
      // last. For a line running the other way that is the start, not the end: on the
      // pixel grid the end's column (or row) is clipped away and the start added.
      const bool xMajor = std::abs(dx) >= std::abs(dy);
      const bool backwards = xMajor ? dx < 0 : dy < 0;
      if (m_pixelGrid && backwards) {
        const QRect keep = xMajor ? QRect(x + 1, std::min(y, from.y()), -dx, std::abs(dy) + 1)
                                  : QRect(std::min(x, from.x()), y + 1, std::abs(dx) + 1, -dy);
        m_painter->setClipRect(keep);
        m_painter->drawLine(from, to);
        m_painter->setClipping(false);
        m_painter->fillRect(from.x(), from.y(), 1, 1, pen);
      } else {
        m_painter->drawLine(from, to);
      }
    }
  }
  m_current = to;
}

void QPainterCanvas::TextOut(int x, int y, std::string_view text) {
  LaidOutText& laidOut = LayOut(text);
  if (m_painter != nullptr && laidOut.advance > 0) {
    if (m_pixelGrid && !laidOut.overhang) laidOut.overhang = InkOverhang(laidOut);
    const bool keptCell = m_pixelGrid && laidOut.overhang == 0;
    if (keptCell) {
      m_painter->drawImage(QPoint(x, y), CellPicture(laidOut));
    } else {
      m_painter->fillRect(QRect(x, y, laidOut.advance, m_textHeight), ToQColor(m_brush));
      UsePenForText();
      m_painter->drawStaticText(QPoint(x, y), laidOut.glyphs);
    }
  }
}

int QPainterCanvas::InkOverhang(const LaidOutText& text) const {
  // The text on a clear picture with a cell's height of margin all round.
  const int margin = m_textHeight;
  QImage probe(text.advance + 2 * margin, m_textHeight + 2 * margin,
               QImage::Format_ARGB32_Premultiplied);
  probe.fill(Qt::transparent);
  QPainter painter(&probe);
  // As the canvas draws: without antialiasing but for the glyphs'.
  painter.setRenderHints(m_painter != nullptr ? m_painter->renderHints() : QPainter::TextAntialiasing);
  painter.setFont(m_font);
  painter.setPen(Qt::black);
  painter.drawStaticText(QPoint(margin, margin), text.glyphs);
  painter.end();
  // Premultiplied: a pixel with any ink is non-zero. Only the margins are looked at,
  // and pixel by pixel only where they hold ink.
  const int width = probe.width();
  const int cellRight = margin + text.advance;  // exclusive
  const int cellBottom = margin + m_textHeight;
  int overhang = 0;  // [0, margin]
  const auto reach = [&](const QRgb* line, int begin, int end, int y) {
    if (std::all_of(line + begin, line + end, [](QRgb pixel) { return pixel == 0; })) return;
    const int beyondY = y < margin ? margin - y : y >= cellBottom ? y - cellBottom + 1 : 0;
    for (int x = begin; x < end; ++x) {
      if (line[x] == 0) continue;
      const int beyondX = x < margin ? margin - x : x >= cellRight ? x - cellRight + 1 : 0;
      overhang = std::max({overhang, beyondX, beyondY});
    }
  };
  for (int y = 0; y < probe.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
    if (y < margin || y >= cellBottom) {
      reach(line, 0, width, y);
    } else {
      reach(line, 0, margin, y);
      reach(line, cellRight, width, y);
    }
  }
  return overhang;
}

const QImage& QPainterCanvas::CellPicture(LaidOutText& text) {
  for (const Cell& cell : text.cells) {
    if (cell.font == m_fontColor && cell.brush == m_brush) return cell.picture;
  }
  // Drawn exactly as on the picture itself: the opaque cell, then the glyphs on it.
  QImage picture(text.advance, m_textHeight, QImage::Format_RGB32);
  picture.fill(ToQColor(m_brush));
  QPainter painter(&picture);
  painter.setRenderHints(m_painter->renderHints());
  painter.setFont(m_font);
  painter.setPen(ToQColor(m_fontColor));
  painter.drawStaticText(QPoint(0, 0), text.glyphs);
  painter.end();
  text.cells.push_back({m_fontColor, m_brush, std::move(picture)});
  return text.cells.back().picture;
}

int QPainterCanvas::TextWidth(std::string_view text) { return LayOut(text).advance; }

int QPainterCanvas::InkMargin(std::string_view text) {
  LaidOutText& laidOut = LayOut(text);
  if (laidOut.advance <= 0) return 0;
  // A text laid out again after the cache was emptied is measured again.
  if (!laidOut.overhang && m_pixelGrid) laidOut.overhang = InkOverhang(laidOut);
  return laidOut.overhang.value_or(m_textHeight);
}

QPainterCanvas::LaidOutText& QPainterCanvas::LayOut(std::string_view text) {
  if (const auto found = m_texts.find(text); found != m_texts.end()) return found->second;
  if (m_texts.size() >= MaxLaidOutTexts) m_texts.clear();
  const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  LaidOutText laidOut;
  laidOut.glyphs.setTextFormat(Qt::PlainText);
  laidOut.glyphs.setText(qtext);
  // Shaping is most of a text's first cost: shape once, for the glyphs and the
  // advance together. The laid-out width leaves out trailing blanks, and blanks or
  // line ends inside change the layout, so only such texts are measured apart.
  laidOut.glyphs.prepare(QTransform(), m_font);
  const bool plain = std::none_of(qtext.cbegin(), qtext.cend(), [](QChar c) {
    return c.isSpace() || c.category() == QChar::Other_Control;
  });
  laidOut.advance = plain ? qRound(laidOut.glyphs.size().width())
                          : m_metrics.horizontalAdvance(qtext);
  return m_texts.emplace(std::string(text), std::move(laidOut)).first->second;
}
