// SPDX-License-Identifier: MIT

#include "QPainterCanvas.h"

#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <utility>

namespace {

QColor ToQColor(Color color) { return QColor(color.r, color.g, color.b); }

QFont WithPixelSize(QFont font, int pixelSize) {
  font.setPixelSize(pixelSize);
  return font;
}

// A width of 0 makes the pen cosmetic: one device pixel under any transform. The flat
// cap leaves out a line's last pixel. A wider pen is in logical units, so it scales
// with the page; its square cap closes the joints between a curve's strokes.
QPen LinePen(Color color, int width) {
  if (width <= 1) return QPen(ToQColor(color), 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  return QPen(ToQColor(color), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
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

QPainterCanvas::QPainterCanvas(const QFont& font, int fontPixelSize, int penWidth)
    : m_font(WithPixelSize(font, fontPixelSize)),
      m_metrics(m_font),
      m_textHeight(m_metrics.height()),
      m_penWidth(std::clamp(penWidth, 1, MaxPenWidth)) {}

void QPainterCanvas::Attach(QPainter* painter) {
  m_painter = painter;
  m_painterPen = PainterPen::Unknown;
  if (m_painter == nullptr) return;
  m_painter->setRenderHint(QPainter::Antialiasing, false);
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
  m_painter->setPen(LinePen(m_pen, m_penWidth));
  m_painterPen = PainterPen::Lines;
}

void QPainterCanvas::UsePenForText() {
  if (m_painterPen == PainterPen::Text) return;
  m_painter->setPen(ToQColor(m_fontColor));
  m_painterPen = PainterPen::Text;
}

void QPainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (m_painter == nullptr || x1 == x2 || y1 == y2) return;
  UsePenForLines();
  m_painter->drawRect(OutlineBox(x1, y1, x2, y2));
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
    UsePenForLines();
    m_painter->drawLine(m_current, to);
  }
  m_current = to;
}

void QPainterCanvas::TextOut(int x, int y, std::string_view text) {
  const LaidOutText& laidOut = LayOut(text);
  if (m_painter == nullptr || laidOut.advance <= 0) return;
  m_painter->fillRect(QRect(x, y, laidOut.advance, m_textHeight), ToQColor(m_brush));
  UsePenForText();
  m_painter->drawStaticText(QPoint(x, y), laidOut.glyphs);
}

int QPainterCanvas::TextWidth(std::string_view text) { return LayOut(text).advance; }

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
