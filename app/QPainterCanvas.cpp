// SPDX-License-Identifier: MIT

#include "QPainterCanvas.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

QColor ToQColor(Color color) { return QColor(color.r, color.g, color.b); }

// count pixels of value from to on: eight at a time as two 16-byte stores, which the
// compiler does not make of a plain loop at -O2.
void FillPixels(QRgb* to, qsizetype count, QRgb value) {
  const std::uint64_t pair = value | std::uint64_t{value} << 32;
  const std::array<std::uint64_t, 4> block = {pair, pair, pair, pair};
  qsizetype i = 0;
  for (; i + 8 <= count; i += 8) std::memcpy(to + i, block.data(), sizeof block);
  for (; i < count; ++i) to[i] = value;
}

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

QPainterCanvas::QPainterCanvas(const QFont& font, int fontPixelSize, int penWidth, PenSpread spread)
    : m_font(WithPixelSize(font, fontPixelSize)),
      m_metrics(m_font),
      m_textHeight(m_metrics.height()),
      m_penWidth(std::clamp(penWidth, 1, MaxPenWidth)),
      m_penBefore(spread == PenSpread::Centred ? m_penWidth / 2 : 0) {}

void QPainterCanvas::Attach(QPainter* painter) {
  Flush();
  m_painter = painter;
  m_painterPen = PainterPen::Unknown;
  m_image = nullptr;
  if (m_painter == nullptr) return;
  m_painter->setRenderHint(QPainter::Antialiasing, false);
  // The combined transform, unlike the world transform, includes the scale of a
  // device whose pixel ratio is not 1.
  m_pixelGrid = m_painter->paintEngine() != nullptr &&
                m_painter->paintEngine()->type() == QPaintEngine::Raster &&
                m_painter->combinedTransform().isIdentity();
  m_image = nullptr;
  if (m_pixelGrid && m_painter->device() != nullptr && m_painter->device()->devType() == QInternal::Image) {
    auto* image = static_cast<QImage*>(m_painter->device());
    if (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied) {
      m_image = image;
    }
  }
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
  // On a pixel grid a wider pen is the one-pixel figure drawn again at each offset
  // of its square: the pixels the core's Raster gives.
  m_painter->setPen(LinePen(m_pen, m_pixelGrid ? 1 : m_penWidth));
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
  // one-pixel pen pixel by pixel, and the stripes' outlines alone are thousands. The
  // whole box is opaque, so nothing held back under it needs filling any more. A
  // wider pen widens the outline's pixels x1 and x2 - 1 into squares from m_penBefore
  // up and left; the inside left over is the brush's.
  const int w = m_penWidth;
  const int a = m_penBefore;
  const QRect outer(x1 - a, y1 - a, x2 - x1 + w - 1, y2 - y1 + w - 1);  // >= 1 by 1
  const QRect inside(QPoint(x1 + w - a, y1 + w - a), QPoint(x2 - 2 - a, y2 - 2 - a));
  Uncover(outer);
  const QRgb pen = ToQColor(m_pen).rgb();
  if (inside.isEmpty()) {
    m_heldFills.push_back({outer, pen});
    return;
  }
  m_heldFills.push_back({QRect(QPoint(outer.left(), outer.top()), QPoint(outer.right(), inside.top() - 1)), pen});
  m_heldFills.push_back({QRect(QPoint(outer.left(), inside.bottom() + 1), QPoint(outer.right(), outer.bottom())), pen});
  m_heldFills.push_back({QRect(QPoint(outer.left(), inside.top()), QPoint(inside.left() - 1, inside.bottom())), pen});
  m_heldFills.push_back({QRect(QPoint(inside.right() + 1, inside.top()), QPoint(outer.right(), inside.bottom())), pen});
  m_heldFills.push_back({inside, ToQColor(m_brush).rgb()});
}

void QPainterCanvas::Uncover(const QRect& box) {
  m_scratchFills.clear();
  for (const Held& fill : m_heldFills) {
    const QRect& r = fill.rect;
    if (!r.intersects(box)) {
      m_scratchFills.push_back(fill);
      continue;
    }
    // What lies above, below, left and right of the box; QRect's right and bottom are
    // inclusive.
    if (r.top() < box.top()) m_scratchFills.push_back({QRect(QPoint(r.left(), r.top()), QPoint(r.right(), box.top() - 1)), fill.colour});
    if (r.bottom() > box.bottom()) {
      m_scratchFills.push_back({QRect(QPoint(r.left(), box.bottom() + 1), QPoint(r.right(), r.bottom())), fill.colour});
    }
    const int top = std::max(r.top(), box.top());
    const int bottom = std::min(r.bottom(), box.bottom());
    if (r.left() < box.left()) m_scratchFills.push_back({QRect(QPoint(r.left(), top), QPoint(box.left() - 1, bottom)), fill.colour});
    if (r.right() > box.right()) m_scratchFills.push_back({QRect(QPoint(box.right() + 1, top), QPoint(r.right(), bottom)), fill.colour});
  }
  m_heldFills.swap(m_scratchFills);
}

void QPainterCanvas::Flush() {
  if (m_painter == nullptr || m_heldFills.empty()) {
    m_heldFills.clear();
    return;
  }
  if (m_image == nullptr) {
    for (const Held& fill : m_heldFills) m_painter->fillRect(fill.rect, QColor::fromRgb(fill.colour));
    m_heldFills.clear();
    return;
  }
  // The fills are disjoint. Between two consecutive top or bottom edges every fill
  // covers either all rows or none, so such a band's rows are all alike: the first is
  // filled span by span, and the others copy it, one copy per unbroken run of spans
  // (a chart area with its outlined stripes is one run of 620 pixels a row).
  std::vector<int>& edges = m_scratchEdges;
  edges.clear();
  for (Held& fill : m_heldFills) {
    fill.rect = fill.rect.intersected(m_image->rect());
    if (fill.rect.isEmpty()) continue;
    edges.push_back(fill.rect.top());
    edges.push_back(fill.rect.bottom() + 1);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::sort(m_heldFills.begin(), m_heldFills.end(),
            [](const Held& a, const Held& b) { return a.rect.left() < b.rect.left(); });
  const qsizetype stride = m_image->bytesPerLine();
  uchar* const bits = m_image->bits();
  for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
    const int top = edges[band];
    const int end = edges[band + 1];  // exclusive
    uchar* const first = bits + top * stride;
    int runLeft = 0;
    int runRight = -1;  // exclusive; none yet
    const auto copyRun = [&] {
      if (runRight <= runLeft) return;
      const std::size_t bytes = static_cast<std::size_t>(runRight - runLeft) * sizeof(QRgb);
      for (int row = top + 1; row < end; ++row) {
        std::memcpy(bits + row * stride + runLeft * qsizetype{sizeof(QRgb)}, first + runLeft * qsizetype{sizeof(QRgb)}, bytes);
      }
    };
    for (const Held& fill : m_heldFills) {
      const QRect& r = fill.rect;
      if (r.isEmpty() || r.top() > top || r.bottom() < top) continue;
      FillPixels(reinterpret_cast<QRgb*>(first) + r.left(), r.width(), fill.colour);
      if (r.left() != runRight) {
        copyRun();
        runLeft = r.left();
      }
      runRight = r.left() + r.width();
    }
    copyRun();
  }
  m_heldFills.clear();
}

void QPainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (m_painter == nullptr || x1 == x2 || y1 == y2) return;
  Flush();
  UsePenForLines();
  const QRect box = OutlineBox(x1, y1, x2, y2);
  m_painter->drawEllipse(box);
  if (!m_pixelGrid || m_penWidth == 1) return;
  // The outline again at every other offset of the pen's square, over the inside.
  m_painter->setBrush(Qt::NoBrush);
  for (int dy = -m_penBefore; dy < m_penWidth - m_penBefore; ++dy) {
    for (int dx = -m_penBefore; dx < m_penWidth - m_penBefore; ++dx) {
      if (dx != 0 || dy != 0) m_painter->drawEllipse(box.translated(dx, dy));
    }
  }
  m_painter->setBrush(ToQColor(m_brush));
}

void QPainterCanvas::MoveTo(int x, int y) { m_current = QPoint(x, y); }

void QPainterCanvas::LineTo(int x, int y) {
  const QPoint to(x, y);
  if (m_painter != nullptr && to != m_current) {
    Flush();
    const QPoint from = m_current;
    const int dx = x - from.x();
    const int dy = y - from.y();
    const QColor pen = ToQColor(m_pen);
    const int w = m_penWidth;
    const int a = m_penBefore;
    if (m_pixelGrid && dy == 0) {  // from.x() up to x, x left out
      Fill(QRect((dx > 0 ? from.x() : x + 1) - a, y - a, std::abs(dx) + w - 1, w), pen);
    } else if (m_pixelGrid && dx == 0) {
      Fill(QRect(x - a, (dy > 0 ? from.y() : y + 1) - a, w, std::abs(dy) + w - 1), pen);
    } else if (!m_pixelGrid) {
      UsePenForLines();
      m_painter->drawLine(from, to);
    } else {
      UsePenForLines();
      // The stroker walks its major axis upwards and leaves out the pixel it reaches
      // last. For a line running the other way that is the start, not the end: the
      // end's column (or row) is clipped away and the start added. A wider pen draws
      // the line at each offset of its square.
      const bool xMajor = std::abs(dx) >= std::abs(dy);
      const bool backwards = xMajor ? dx < 0 : dy < 0;
      for (int oy = -a; oy < w - a; ++oy) {
        for (int ox = -a; ox < w - a; ++ox) {
          const QPoint shift(ox, oy);
          if (backwards) {
            const QRect keep = xMajor ? QRect(x + 1, std::min(y, from.y()), -dx, std::abs(dy) + 1)
                                      : QRect(std::min(x, from.x()), y + 1, std::abs(dx) + 1, -dy);
            m_painter->setClipRect(keep.translated(shift));
            m_painter->drawLine(from + shift, to + shift);
            m_painter->setClipping(false);
          } else {
            m_painter->drawLine(from + shift, to + shift);
          }
        }
      }
      if (backwards) Fill(QRect(from.x() - a, from.y() - a, w, w), pen);
    }
  }
  m_current = to;
}

void QPainterCanvas::TextOut(int x, int y, std::string_view text) {
  LaidOutText& laidOut = LayOut(text);
  if (m_painter != nullptr && laidOut.advance > 0) {
    Flush();
    if (m_pixelGrid && !laidOut.overhang) laidOut.overhang = InkOverhang(laidOut);
    const bool keptCell = m_pixelGrid && (laidOut.overhang == 0 || MarginIsBrush(laidOut, x, y));
    if (keptCell) {
      const int margin = *laidOut.overhang;
      Blit(CellPicture(laidOut), QPoint(x - margin, y - margin));
    } else {
      Fill(QRect(x, y, laidOut.advance, m_textHeight), ToQColor(m_brush));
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
  // Drawn exactly as on the picture itself: the opaque cell, then the glyphs on it,
  // whose ink beyond the cell falls on the brush colour around it.
  const int margin = text.overhang.value_or(0);
  QImage picture(text.advance + 2 * margin, m_textHeight + 2 * margin, QImage::Format_RGB32);
  picture.fill(ToQColor(m_brush));
  QPainter painter(&picture);
  painter.setRenderHints(m_painter->renderHints());
  painter.setFont(m_font);
  painter.setPen(ToQColor(m_fontColor));
  painter.drawStaticText(QPoint(margin, margin), text.glyphs);
  painter.end();
  text.cells.push_back({m_fontColor, m_brush, std::move(picture)});
  return text.cells.back().picture;
}

void QPainterCanvas::Fill(const QRect& rect, const QColor& colour) {
  if (m_image == nullptr) {
    m_painter->fillRect(rect, colour);
    return;
  }
  const QRect within = rect.intersected(m_image->rect());
  if (within.isEmpty()) return;
  const QRgb value = colour.rgb();  // opaque
  const qsizetype stride = m_image->bytesPerLine();
  uchar* line = m_image->bits() + within.top() * stride + within.left() * qsizetype{sizeof(QRgb)};
  if (within.width() == 1) {  // an outline's side: one pixel a row
    for (int row = within.top(); row <= within.bottom(); ++row, line += stride) {
      std::memcpy(line, &value, sizeof value);
    }
    return;
  }
  for (int row = within.top(); row <= within.bottom(); ++row, line += stride) {
    FillPixels(reinterpret_cast<QRgb*>(line), within.width(), value);
  }
}

void QPainterCanvas::Blit(const QImage& picture, QPoint at) {
  if (m_image == nullptr || picture.format() != QImage::Format_RGB32) {
    m_painter->drawImage(at, picture);
    return;
  }
  const QRect within = QRect(at, picture.size()).intersected(m_image->rect());
  if (within.isEmpty()) return;
  uchar* const bits = m_image->bits();
  const qsizetype stride = m_image->bytesPerLine();
  for (int row = within.top(); row <= within.bottom(); ++row) {
    const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(row - at.y())) + (within.left() - at.x());
    auto* to = reinterpret_cast<QRgb*>(bits + row * stride) + within.left();
    std::copy_n(from, within.width(), to);
  }
}

bool QPainterCanvas::MarginIsBrush(const LaidOutText& text, int x, int y) const {
  if (m_image == nullptr) return false;
  const QImage* image = m_image;
  const int margin = text.overhang.value_or(0);
  const QRect cell(x, y, text.advance, m_textHeight);
  // Pixels beyond the image are never drawn, whichever way the text is drawn.
  const QRect around = cell.adjusted(-margin, -margin, margin, margin).intersected(image->rect());
  const QRgb brush = ToQColor(m_brush).rgb();  // opaque, as every pixel of these formats here
  for (int row = around.top(); row <= around.bottom(); ++row) {
    const auto* line = reinterpret_cast<const QRgb*>(image->constScanLine(row));
    const bool inCellRows = row >= cell.top() && row <= cell.bottom();
    for (int column = around.left(); column <= around.right(); ++column) {
      if (inCellRows && column == cell.left()) {
        column = cell.right();  // the cell itself is filled whatever it holds
        continue;
      }
      if (line[column] != brush) return false;
    }
  }
  return true;
}

int QPainterCanvas::TextWidth(std::string_view text) { return LayOut(text).advance; }

int QPainterCanvas::InkMargin(std::string_view text) { return MarginOf(LayOut(text)); }

QSize QPainterCanvas::InkReach(std::string_view text) {
  LaidOutText& laidOut = LayOut(text);
  const int margin = MarginOf(laidOut);
  return QSize(laidOut.advance + margin, m_textHeight + margin);
}

int QPainterCanvas::MarginOf(LaidOutText& text) {
  if (text.advance <= 0) return 0;
  // A text laid out again after the cache was emptied is measured again.
  if (!text.overhang && m_pixelGrid) text.overhang = InkOverhang(text);
  return text.overhang.value_or(m_textHeight);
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
