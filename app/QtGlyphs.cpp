// SPDX-License-Identifier: MIT

#include "QtGlyphs.h"

#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

QFont AtPixelSize(QFont font, int pixelSize) {
  font.setPixelSize(std::max(pixelSize, 1));
  return font;
}

}  // namespace

QtGlyphs::QtGlyphs(const QFont& font, int pixelSize) : m_font(AtPixelSize(font, pixelSize)), m_metrics(m_font) {}

const GlyphMask* QtGlyphs::Glyphs(std::string_view text) {
  if (const auto found = m_masks.find(text); found != m_masks.end()) return &found->second;
  if (m_masks.size() >= MaxKeptTexts) m_masks.clear();
  return &m_masks.emplace(std::string(text), Made(text)).first->second;
}

GlyphMask QtGlyphs::Made(std::string_view text) const {
  const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // Shaping is most of a text's first cost: shaped once, for the glyphs and the
  // advance together. The laid-out width leaves out trailing blanks, and blanks or
  // line ends inside change the layout, so only such texts are measured apart.
  QStaticText glyphs;
  glyphs.setTextFormat(Qt::PlainText);
  glyphs.setText(qtext);
  glyphs.prepare(QTransform(), m_font);
  const bool plain = std::none_of(qtext.cbegin(), qtext.cend(), [](QChar c) {
    return c.isSpace() || c.category() == QChar::Other_Control;
  });
  GlyphMask mask;
  mask.advance = plain ? qRound(glyphs.size().width()) : m_metrics.horizontalAdvance(qtext);
  mask.height = m_metrics.height();
  if (mask.advance <= 0 || mask.height <= 0) return mask;

  // Drawn with a cell's height of room all round, then cut to the room the ink takes.
  const int room = mask.height;
  QImage picture(mask.advance + 2 * room, mask.height + 2 * room, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setFont(m_font);
  painter.setPen(Qt::black);
  painter.drawStaticText(QPoint(room, room), glyphs);
  painter.end();
  // The darkness of each pixel, the mean of its channels where a font engine
  // colours the edges.
  const int width = picture.width();
  std::vector<std::uint8_t> dark(static_cast<std::size_t>(width) * static_cast<std::size_t>(picture.height()));
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      dark[static_cast<std::size_t>(y * width + x)] =
          static_cast<std::uint8_t>(255 - (qRed(line[x]) + qGreen(line[x]) + qBlue(line[x]) + 1) / 3);
    }
  }
  const int cellRight = room + mask.advance;  // exclusive
  const int cellBottom = room + mask.height;
  int margin = 0;  // [0, room]
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < width; ++x) {
      if (dark[static_cast<std::size_t>(y * width + x)] == 0) continue;
      const int beyondX = x < room ? room - x : x >= cellRight ? x - cellRight + 1 : 0;
      const int beyondY = y < room ? room - y : y >= cellBottom ? y - cellBottom + 1 : 0;
      margin = std::max({margin, beyondX, beyondY});
    }
  }
  mask.margin = margin;
  const int maskWidth = mask.advance + 2 * margin;
  const int maskHeight = mask.height + 2 * margin;
  mask.coverage.reserve(static_cast<std::size_t>(maskWidth) * static_cast<std::size_t>(maskHeight));
  for (int y = room - margin; y < room - margin + maskHeight; ++y) {
    const auto row = dark.begin() + y * width + room - margin;
    mask.coverage.insert(mask.coverage.end(), row, row + maskWidth);
  }
  return mask;
}
