// SPDX-License-Identifier: MIT

#include "ChartImage.h"

#include "Chart.h"
#include "Raster.h"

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
#include <cstdint>
#include <limits>

namespace {

constexpr qreal MinRatio = 0.25;
constexpr qreal MaxRatio = 4;
constexpr qreal RatioSteps = 64;  // per unit: 1.25, 1.5 and 1.75 are exact

// A platform may report 1.5 as 1.4999999; the picture's size and every coordinate
// must not change with such noise. Not a number counts as 1.
qreal BoundedRatio(qreal ratio) {
  if (!(ratio == ratio)) return 1;
  return std::round(std::clamp(ratio, MinRatio, MaxRatio) * RatioSteps) / RatioSteps;
}

// The device pixels covering length picture units: at least one.
int DeviceLength(int length, qreal ratio) {
  return std::max(1, static_cast<int>(std::ceil(length * ratio)));  // [1, 4 * 721]
}

int FontPixelSizeAt(qreal ratio) {
  return std::max(1, static_cast<int>(std::lround(ChartFontPixelSize * ratio)));  // [3, 48]
}

QImage WhitePicture(qreal ratio) {
  QImage picture(DeviceLength(ChartPictureWidth, ratio), DeviceLength(ChartPictureHeight, ratio),
                 QImage::Format_RGB32);
  picture.fill(Qt::white);
  picture.setDevicePixelRatio(ratio);
  return picture;
}

bool CoversClearedArea(int x1, int y1, int x2, int y2) {
  return std::min(x1, x2) <= 0 && std::max(x1, x2) >= ClearedWidth && std::min(y1, y2) <= 0 &&
         std::max(y1, y2) >= ClearedHeight;
}

}  // namespace

ChartImage::ChartImage(const QFont& font, QWidget* parent)
    : QWidget(parent),
      m_font(font),
      m_picture(WhitePicture(1)),
      m_canvas(std::make_unique<QPainterCanvas>(m_font, ChartFontPixelSize)),
      m_clearedRight(ClearedWidth),
      m_clearedBottom(ClearedHeight) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // By Tab only: a click on the picture leaves the focus where the user was typing.
  setFocusPolicy(Qt::TabFocus);
  FollowScreen();
}

ChartImage::~ChartImage() { EndDrawing(); }

void ChartImage::EndDrawing() {
  if (!m_painter.isActive()) return;
  m_canvas->Attach(nullptr);
  m_painter.end();
  m_picture.setDevicePixelRatio(m_ratio);
  update();
}

void ChartImage::SetMirror(Canvas* mirror) {
  m_mirrored = mirror != nullptr ? std::make_unique<CanvasPair>(m_surface, *mirror) : nullptr;
}

const QImage& ChartImage::Picture() {
  EndDrawing();
  return m_picture;
}

void ChartImage::SetDevicePixelRatio(qreal ratio) {
  const qreal bounded = BoundedRatio(ratio);
  if (bounded == m_ratio) return;
  EndDrawing();
  m_ratio = bounded;
  m_picture = WhitePicture(m_ratio);
  m_clearedRight = Device(ClearedWidth);
  m_clearedBottom = Device(ClearedHeight);
  if (!m_background.isNull()) {
    m_picture.setDevicePixelRatio(1);
    QPainter painter(&m_picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(m_picture.rect(), m_background);
  }
  // A new canvas, put in the state the record starts from; its texts are laid out
  // again at the new size.
  // Its lines as wide as the core's raster draws them at the ratio, so that they
  // keep a unit's width on a dense screen.
  m_canvas = std::make_unique<QPainterCanvas>(m_font, FontPixelSizeAt(m_ratio), RasterPenWidth(m_ratio),
                                              RasterPenSpread(m_ratio));
  const CanvasState& start = m_recorded.Start();
  m_canvas->SetPenColor(start.pen);
  m_canvas->SetBrushColor(start.brush);
  m_canvas->SetFontColor(start.font);
  m_device.MoveTo(start.x, start.y);
  m_recorded.Play(m_device);
  EndDrawing();
  m_picture.setDevicePixelRatio(m_ratio);
  update();
}

bool ChartImage::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const int column = ColumnAt(help->pos());
    const QString text = ColumnText(column);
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
  // A repaint during a command (behind a modal box) shows what is drawn so far; the
  // next primitive opens the painter again.
  EndDrawing();
  // The whole picture, clipped to the area to repaint: the painter's scale and the
  // picture's ratio cancel out, so each picture pixel lands on one device pixel. Only
  // the dirty part would need a source rectangle in device pixels, which at a
  // fractional ratio can start between two and be resampled.
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), m_picture);
  if (hasFocus()) DrawFocusFrame(painter);
}

void ChartImage::DrawFocusFrame(QPainter& painter) const {
  // In device pixels, as the picture is: the painter's scale and 1 / ratio cancel out.
  int left = 0;
  int top = 0;
  int right = m_picture.width();
  int bottom = m_picture.height();
  if (m_dayCount > 0) {
    const QRect column = ColumnRect(m_cursor);
    left = Device(column.x());
    top = Device(column.y());
    right = std::min(Device(column.x() + column.width()), right);
    bottom = std::min(Device(column.y() + column.height()), bottom);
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

void ChartImage::SetDayColumns(int count, QSize column, std::function<QString(int)> describe) {
  if (count < 1 || column.isEmpty()) {
    ClearDayColumns();
    return;
  }
  // Only what lies within the picture can be pointed at or framed; this also keeps
  // every column's edges far from the bounds of int.
  m_dayColumn = column.boundedTo(QSize(ChartPictureWidth, ChartPictureHeight));
  const int starting = (ChartPictureWidth - 1) / m_dayColumn.width() + 1;  // [1, 721]
  m_dayCount = std::min(count, starting);
  m_describe = std::move(describe);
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
  m_describe = nullptr;
  HideOwnToolTip();
  setAccessibleDescription(QString());
  update();
}

int ChartImage::CursorColumn() const { return hasFocus() && m_dayCount > 0 ? m_cursor : -1; }

int ChartImage::ColumnAt(QPoint point) const {
  if (m_dayCount == 0 || point.x() < 0 || point.y() < 0 || point.y() >= m_dayColumn.height()) return -1;
  const int column = point.x() / m_dayColumn.width();
  return column < m_dayCount ? column : -1;
}

QRect ChartImage::ColumnRect(int column) const {
  return QRect(column * m_dayColumn.width(), 0, m_dayColumn.width(), m_dayColumn.height());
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

QString ChartImage::ColumnText(int column) const {
  if (column < 0 || column >= m_dayCount || !m_describe) return QString();
  return m_describe(column);
}

void ChartImage::MoveCursor(int column) {
  m_cursor = column;
  update();
  setAccessibleDescription(ColumnText(column));
  ShowCursorToolTip();
}

void ChartImage::ShowCursorToolTip() {
  if (CursorColumn() < 0) return;
  const int column = m_cursor;
  const QString text = ColumnText(column);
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
  if (m_dayCount == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  const int last = m_dayCount - 1;
  switch (event->key()) {
    case Qt::Key_Left:
      MoveCursor(std::max(m_cursor - 1, 0));
      return;
    case Qt::Key_Right:
      MoveCursor(std::min(m_cursor + 1, last));
      return;
    case Qt::Key_Home:
      MoveCursor(0);
      return;
    case Qt::Key_End:
      MoveCursor(last);
      return;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
}

void ChartImage::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
  if (m_dayCount == 0) return;
  setAccessibleDescription(ColumnText(m_cursor));
  // Qt passes the focus event on to the style after the widget, and a tooltip closes
  // on any focus event: the text comes up once the focus has settled.
  QMetaObject::invokeMethod(this, &ChartImage::ShowCursorToolTip, Qt::QueuedConnection);
}

void ChartImage::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

QPainterCanvas& ChartImage::Open() {
  if (!m_painter.isActive()) {
    // Device pixels on an identity transform: the canvas fills lines and copies kept
    // text cells only on a plain pixel grid.
    m_picture.setDevicePixelRatio(1);
    m_painter.begin(&m_picture);
    m_canvas->Attach(&m_painter);
    // A box shown in the middle of a command runs the event loop: the repaint asked
    // for here then shows what is drawn so far behind it, the cleared area included.
    update();
  }
  return *m_canvas;
}

int ChartImage::Device(int coordinate) const {
  if (m_ratio == 1) return coordinate;
  const double device = std::round(coordinate * m_ratio);  // |.| <= 4 * 2^31
  return static_cast<int>(std::clamp(device, double{std::numeric_limits<int>::min()},
                                     double{std::numeric_limits<int>::max()}));
}

bool ChartImage::ReachesBeyondClearedArea() {
  // In device pixels, texts with the ink they left beyond their cells when drawn.
  const auto textBox = [this](std::string_view text) {
    const QSize reach = m_canvas->InkReach(text);
    return Extent{reach.width(), reach.height()};
  };
  const Extent reached = m_ratio == 1 ? m_recorded.Reach(textBox)
                                      : m_recorded.Reach(textBox, [this](int coordinate) { return Device(coordinate); });
  // Beyond it, but only where the picture has pixels: it ends one column right of the
  // area and above its bottom.
  const bool beyondRight = reached.right > m_clearedRight && m_clearedRight < m_picture.width();
  const bool beyondBottom = reached.bottom > m_clearedBottom && m_clearedBottom < m_picture.height();
  return beyondRight || beyondBottom;
}

void ChartImage::BeforeCall(bool clearsArea) {
  if (clearsArea) {
    Restart(false);
  } else if (m_recorded.Size() >= MaxRecordedCalls) {
    Restart(true);
  }
}

void ChartImage::Restart(bool keepPicture) {
  if (keepPicture || ReachesBeyondClearedArea()) {
    // The painter may be open: what it holds back first, then a deep copy, so that
    // later drawing does not reach it.
    m_canvas->Flush();
    m_background = m_picture.copy();
  }
  // Keeps its memory: a chart fills it to the same size every time.
  m_recorded.Clear();
}

void ChartImage::SurfaceCanvas::SetPenColor(Color color) {
  m_owner.BeforeCall(false);
  m_owner.m_recorded.SetPenColor(color);
  m_owner.m_device.SetPenColor(color);
}

void ChartImage::SurfaceCanvas::SetBrushColor(Color color) {
  m_owner.BeforeCall(false);
  m_owner.m_recorded.SetBrushColor(color);
  m_owner.m_device.SetBrushColor(color);
}

void ChartImage::SurfaceCanvas::SetFontColor(Color color) {
  m_owner.BeforeCall(false);
  m_owner.m_recorded.SetFontColor(color);
  m_owner.m_device.SetFontColor(color);
}

void ChartImage::SurfaceCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  m_owner.BeforeCall(CoversClearedArea(x1, y1, x2, y2));
  m_owner.m_recorded.Rectangle(x1, y1, x2, y2);
  m_owner.m_device.Rectangle(x1, y1, x2, y2);
}

void ChartImage::SurfaceCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  m_owner.BeforeCall(false);
  m_owner.m_recorded.Ellipse(x1, y1, x2, y2);
  m_owner.m_device.Ellipse(x1, y1, x2, y2);
}

void ChartImage::SurfaceCanvas::MoveTo(int x, int y) {
  m_owner.BeforeCall(false);
  m_owner.m_recorded.MoveTo(x, y);
  m_owner.m_device.MoveTo(x, y);
}

void ChartImage::SurfaceCanvas::LineTo(int x, int y) {
  m_owner.BeforeCall(false);
  m_owner.m_recorded.LineTo(x, y);
  m_owner.m_device.LineTo(x, y);
}

void ChartImage::SurfaceCanvas::TextOut(int x, int y, std::string_view text) {
  m_owner.BeforeCall(false);
  m_owner.m_recorded.TextOut(x, y, text);
  m_owner.m_device.TextOut(x, y, text);
}

// Colours and moves need no painter: the canvas keeps them and applies them when it
// is attached.
void ChartImage::DeviceCanvas::SetPenColor(Color color) { m_owner.m_canvas->SetPenColor(color); }

void ChartImage::DeviceCanvas::SetBrushColor(Color color) { m_owner.m_canvas->SetBrushColor(color); }

void ChartImage::DeviceCanvas::SetFontColor(Color color) { m_owner.m_canvas->SetFontColor(color); }

void ChartImage::DeviceCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  m_owner.Open().Rectangle(m_owner.Device(x1), m_owner.Device(y1), m_owner.Device(x2), m_owner.Device(y2));
}

void ChartImage::DeviceCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  m_owner.Open().Ellipse(m_owner.Device(x1), m_owner.Device(y1), m_owner.Device(x2), m_owner.Device(y2));
}

void ChartImage::DeviceCanvas::MoveTo(int x, int y) { m_owner.m_canvas->MoveTo(m_owner.Device(x), m_owner.Device(y)); }

void ChartImage::DeviceCanvas::LineTo(int x, int y) { m_owner.Open().LineTo(m_owner.Device(x), m_owner.Device(y)); }

void ChartImage::DeviceCanvas::TextOut(int x, int y, std::string_view text) {
  m_owner.Open().TextOut(m_owner.Device(x), m_owner.Device(y), text);
}
