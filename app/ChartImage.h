// SPDX-License-Identifier: MIT

#pragma once

// Image1: the chart's picture on the screen. Its pixels are the core's Raster at the
// screen's device pixel ratio, with the glyphs Qt lays out at the texts' size there,
// so that the window and the page show the same figure; the widget shows them one
// picture pixel on one device pixel and never draws the chart in answer to a repaint.
// At a new ratio the picture is drawn again from its source, the drawing the picture
// shows.
//
// The owner may name the chart's day columns with a text each: the pointer over a
// column shows its text as a tooltip, and the keyboard moves a cursor over them. The
// cursor's frame is drawn on the screen only, over the picture.

#include "Drawing.h"
#include "QtGlyphs.h"
#include "Raster.h"

#include <QFont>
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QScreen;

class ChartImage : public QWidget {
  Q_OBJECT

 public:
  // The picture starts white, at the device pixel ratio of the screen the widget
  // would show on; font is the chart's text font.
  ChartImage(const QFont& font, QWidget* parent);
  ~ChartImage() override;

  // The picture white, then drawing played on it, in picture units at any ratio,
  // from the colours the picture's canvas keeps.
  void Replace(const Drawing& drawing);
  // drawing played over the picture as it stands.
  void Overlay(const Drawing& drawing);
  // What the picture shows, drawn again on white at a new ratio from its start's
  // colours and position: the drawing since the picture was last replaced, that
  // replacing first. Without a source a new ratio leaves the picture white.
  void SetPictureSource(std::function<const Drawing&()> source);

  // A copy of the picture, in device pixels: ceil(721 x ratio) by ceil(417 x ratio),
  // carrying the ratio so that it shows at 721 x 417.
  QImage Picture();

  // The device pixel ratio the picture is drawn at, as SteppedRatio takes it.
  qreal DevicePixelRatio() const { return m_ratio; }
  // Draws the picture at ratio from now on, as SteppedRatio takes it, drawn again
  // at once from its source. The widget calls it itself whenever its screen or the
  // screen's resolution changes; a caller's ratio holds until then.
  void SetDevicePixelRatio(qreal ratio);

  // Names the first count day columns of the chart (DayColumnBox): dayWords(j) gives
  // column j's text, asked for only when it is to be shown. A cursor beyond the new
  // last column moves onto it. Columns starting beyond the picture are dropped; a
  // count below 1 names none.
  void SetDayColumns(int count, std::function<QString(int)> dayWords);
  // No columns: no tooltip and no cursor. The focus then frames the whole picture.
  void ClearDayColumns();
  // The number of columns named, within the picture.
  int DayColumnCount() const { return m_dayCount; }
  // The column the keyboard cursor is on while it is shown (with the focus and at
  // least one column), [0, DayColumnCount()); -1 otherwise.
  int CursorColumn() const;

 Q_SIGNALS:
  // drawing was played on the picture: replacing it, or over it.
  void Played(const Drawing& drawing);

 protected:
  // Answers a tooltip request with the text of the column under the pointer.
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Left, Right, Home and End move the cursor within the columns.
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // A white raster at the ratio, its glyphs laid out at the ratio's text size.
  void NewRaster();
  // Plays drawing on the raster, tells so and schedules a repaint.
  void Play(const Drawing& drawing);
  // Follows the ratio of the screen the widget is on, and that screen's resolution.
  void FollowScreen();
  QRect ColumnRect(int column) const;
  QString DayWords(int column) const;
  // global moved left where the tip of text would reach past the window's right edge.
  QPoint WithinWindow(QPoint global, const QString& text) const;
  // Puts the cursor on column, shows its text at it and gives the text to
  // assistive technology.
  void MoveCursor(int column);
  // The cursor's text as a tooltip under its column, while the cursor is shown.
  void ShowCursorToolTip();
  // Takes down a tooltip this widget showed, whose text may be out of date.
  void HideOwnToolTip();
  // The focus frame, around the cursor's column or the whole picture, in whole
  // device pixels: about one picture pixel wide, never spread over two.
  void DrawFocusFrame(QPainter& painter) const;

  QFont m_font;
  qreal m_ratio = 1;
  std::unique_ptr<QtGlyphs> m_glyphs;
  std::unique_ptr<Raster> m_raster;
  // The raster's pixels as Qt shows them, without a copy: in Qt's own byte order,
  // since Qt blends any other format pixel by pixel on every paint.
  QImage m_shown;
  std::function<const Drawing&()> m_source;

  QPointer<QScreen> m_screen;
  QMetaObject::Connection m_screenResolution;

  int m_dayCount = 0;
  std::function<QString(int)> m_dayWords;
  int m_cursor = 0;  // [0, 720], within the columns while there are any; kept without focus
  QString m_toolTip;  // the text of the last tooltip this widget showed
};
