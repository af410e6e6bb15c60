// SPDX-License-Identifier: MIT

#include "ChartImage.h"

#include "Chart.h"
#include "Screen.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPalette>
#include <QScreen>
#include <QToolTip>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

// The day columns starting within the picture.
constexpr int ColumnsWithin = (ChartPictureWidth - 1) / DayColumnWidth + 1;

}  // namespace

ChartImage::ChartImage(const QFont& font, QWidget* parent) : QWidget(parent), m_font(font) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // By Tab only: a click on the picture leaves the focus where the user was typing.
  setFocusPolicy(Qt::TabFocus);
  NewRaster();
  FollowScreen();
}

ChartImage::~ChartImage() = default;

void ChartImage::NewRaster() {
  m_glyphs = std::make_unique<QtGlyphs>(m_font, RasterFontPixelSize(m_ratio));
  m_raster = std::make_unique<Raster>(DeviceLength(ChartPictureWidth, m_ratio), DeviceLength(ChartPictureHeight, m_ratio),
                                      m_ratio, RasterPenWidth(m_ratio), *m_glyphs, PixelOrder::Bgra);
  // The raster's pixels, shown as they are: Qt only reads them, the image is never
  // painted on, and they stay where they are for the raster's life.
  m_shown = QImage(m_raster->Bytes(), m_raster->Width(), m_raster->Height(),
                   qsizetype{m_raster->Width()} * 4, QImage::Format_RGB32);
  m_shown.setDevicePixelRatio(m_ratio);
}

void ChartImage::Replace(const Drawing& drawing) {
  m_raster->Clear();
  Play(drawing);
}

void ChartImage::Overlay(const Drawing& drawing) { Play(drawing); }

void ChartImage::Play(const Drawing& drawing) {
  drawing.Play(*m_raster);
  Q_EMIT Played(drawing);
  // A box shown in the middle of a command runs the event loop: the repaint asked
  // for here then shows the picture behind it.
  update();
}

void ChartImage::SetPictureSource(std::function<const Drawing&()> source) { m_source = std::move(source); }

QImage ChartImage::Picture() {
  m_raster->Bytes();  // the fills held back, written
  return m_shown.copy();
}

void ChartImage::SetDevicePixelRatio(qreal ratio) {
  const qreal stepped = SteppedRatio(ratio);
  if (stepped == m_ratio) return;
  m_ratio = stepped;
  NewRaster();
  if (m_source) {
    const Drawing& picture = m_source();
    const CanvasState& start = picture.Start();
    m_raster->SetPenColor(start.pen);
    m_raster->SetBrushColor(start.brush);
    m_raster->SetFontColor(start.font);
    m_raster->MoveTo(start.x, start.y);
    picture.Play(*m_raster);
  }
  update();
}

bool ChartImage::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const int column = DayColumnAt(help->pos().x(), help->pos().y(), m_dayCount);
    const QString text = DayWords(column);
    if (text.isEmpty()) {
      event->ignore();
      return true;
    }
    m_toolTip = text;
    // Leaving the column takes the tooltip down, and the next one comes up at once.
    QToolTip::showText(WithinWindow(help->globalPos(), text), text, this, ColumnRect(column));
    return true;
  }
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    // The window moved to another screen, or was made on another one than the
    // widget was made for. Qt 6.4 sends no event of its own when only the screen's
    // resolution changes: the screen's signal covers that.
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
      FollowScreen();
      break;
    default:
      break;
  }
  return handled;
}

void ChartImage::FollowScreen() {
  QScreen* const now = screen();
  if (now != m_screen) {
    disconnect(m_screenResolution);
    m_screen = now;
    if (now != nullptr) {
      m_screenResolution =
          connect(now, &QScreen::logicalDotsPerInchChanged, this, &ChartImage::FollowScreen);
    }
  }
  SetDevicePixelRatio(devicePixelRatio());
}

void ChartImage::paintEvent(QPaintEvent*) {
  m_raster->Bytes();  // the fills held back, written
  // The whole picture, clipped to the area to repaint: the painter's scale and the
  // picture's ratio cancel out, so each picture pixel lands on one device pixel. Only
  // the dirty part would need a source rectangle in device pixels, which at a
  // fractional ratio can start between two and be resampled.
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), m_shown);
  if (hasFocus()) DrawFocusFrame(painter);
}

void ChartImage::DrawFocusFrame(QPainter& painter) const {
  // In device pixels, as the picture is: the painter's scale and 1 / ratio cancel out.
  int left = 0;
  int top = 0;
  int right = m_raster->Width();
  int bottom = m_raster->Height();
  if (m_dayCount > 0) {
    const QRect column = ColumnRect(m_cursor);
    left = m_raster->Device(column.x());
    top = m_raster->Device(column.y());
    right = std::min(m_raster->Device(column.x() + column.width()), right);
    bottom = std::min(m_raster->Device(column.y() + column.height()), bottom);
  }
  const int width = std::max(1, static_cast<int>(std::lround(m_ratio)));  // [1, 4]
  const QColor colour = palette().color(QPalette::Highlight);
  painter.save();
  painter.scale(1 / m_ratio, 1 / m_ratio);
  painter.fillRect(QRect(left, top, right - left, width), colour);
  painter.fillRect(QRect(left, bottom - width, right - left, width), colour);
  painter.fillRect(QRect(left, top, width, bottom - top), colour);
  painter.fillRect(QRect(right - width, top, width, bottom - top), colour);
  painter.restore();
}

void ChartImage::SetDayColumns(int count, std::function<QString(int)> dayWords) {
  if (count < 1) {
    ClearDayColumns();
    return;
  }
  // Only what lies within the picture can be pointed at or framed.
  m_dayCount = std::min(count, ColumnsWithin);
  m_dayWords = std::move(dayWords);
  m_cursor = std::min(m_cursor, m_dayCount - 1);
  update();
  // Keyboard users learn what the cursor's day now shows; a pointer's tooltip of the
  // previous picture goes.
  if (hasFocus()) {
    MoveCursor(m_cursor);
  } else {
    HideOwnToolTip();
  }
}

void ChartImage::ClearDayColumns() {
  m_dayCount = 0;
  m_dayWords = nullptr;
  HideOwnToolTip();
  setAccessibleDescription(QString());
  update();
}

int ChartImage::CursorColumn() const { return hasFocus() && m_dayCount > 0 ? m_cursor : -1; }

QRect ChartImage::ColumnRect(int column) const {
  const UnitBox box = DayColumnBox(column);
  return QRect(box.x, box.y, box.width, box.height);
}

QPoint ChartImage::WithinWindow(QPoint global, const QString& text) const {
  // The tip's width as its label lays it out, with room for its frame and margins and
  // the step Qt puts between the point and the tip.
  const int tipWidth = QFontMetrics(QToolTip::font()).boundingRect(QRect(), 0, text).width() + 24;
  const QWidget* top = window();
  const int left = top->mapToGlobal(QPoint(0, 0)).x();
  const int right = top->mapToGlobal(QPoint(top->width(), 0)).x();
  global.setX(std::max(left, std::min(global.x(), right - tipWidth)));
  return global;
}

QString ChartImage::DayWords(int column) const {
  if (column < 0 || column >= m_dayCount || !m_dayWords) return QString();
  return m_dayWords(column);
}

void ChartImage::MoveCursor(int column) {
  m_cursor = column;
  update();
  setAccessibleDescription(DayWords(column));
  ShowCursorToolTip();
}

void ChartImage::ShowCursorToolTip() {
  if (CursorColumn() < 0) return;
  const int column = m_cursor;
  const QString text = DayWords(column);
  if (text.isEmpty()) {
    HideOwnToolTip();
    return;
  }
  m_toolTip = text;
  // Under the frame, where it covers the notes rather than the day rows; the pointer
  // leaving the column takes it down as it does a pointer's tooltip.
  const QRect rect = ColumnRect(column);
  QToolTip::showText(WithinWindow(mapToGlobal(QPoint(rect.x(), rect.y() + rect.height())), text), text, this, rect);
}

void ChartImage::HideOwnToolTip() {
  if (QToolTip::isVisible() && !m_toolTip.isEmpty() && QToolTip::text() == m_toolTip) QToolTip::hideText();
}

void ChartImage::keyPressEvent(QKeyEvent* event) {
  CursorKey key = CursorKey::Left;
  switch (event->key()) {
    case Qt::Key_Left:
      key = CursorKey::Left;
      break;
    case Qt::Key_Right:
      key = CursorKey::Right;
      break;
    case Qt::Key_Home:
      key = CursorKey::Home;
      break;
    case Qt::Key_End:
      key = CursorKey::End;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  if (m_dayCount == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  MoveCursor(CursorAfter(key, m_cursor, m_dayCount));
}

void ChartImage::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
  if (m_dayCount == 0) return;
  setAccessibleDescription(DayWords(m_cursor));
  // Qt passes the focus event on to the style after the widget, and a tooltip closes
  // on any focus event: the text comes up once the focus has settled.
  QMetaObject::invokeMethod(this, &ChartImage::ShowCursorToolTip, Qt::QueuedConnection);
}

void ChartImage::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}
