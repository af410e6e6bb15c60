// SPDX-License-Identifier: MIT

#pragma once

// Image1: an image control that keeps its own picture. Commands draw into the
// picture through Surface(); the widget only shows the picture and never draws the
// chart in answer to a repaint.
//
// The picture has the screen's device pixels: at a device pixel ratio of 2 it is
// 1442 x 834 pixels shown at 721 x 417, every coordinate doubled, the lines two
// device pixels wide (the ratio rounded, as the core's Raster draws them) and the
// texts laid out at 24 pixels, so that glyphs are rasterised at their real size
// instead of enlarged. Fractional ratios (1.25, 1.5) are drawn
// the same way on their own grid, each coordinate rounded to the nearest device
// pixel: drawing at the next whole ratio and scaling down would blur every line
// over two pixels. At ratio 1 the pixels are those of a plain 721 x 417 picture.
//
// The owner may name columns of the picture (the days of a chart) with a text each:
// the pointer over a column shows its text as a tooltip, and the keyboard moves a
// cursor over them. The cursor's frame is drawn on the screen only, over the picture.

#include "Canvas.h"
#include "CanvasPair.h"
#include "Drawing.h"
#include "QPainterCanvas.h"

#include <QFont>
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

class QScreen;

class ChartImage : public QWidget {
  Q_OBJECT

 public:
  // The picture starts white, at the device pixel ratio of the screen the widget
  // would show on; font is the chart's text font.
  ChartImage(const QFont& font, QWidget* parent);
  ~ChartImage() override;

  // The canvas of the picture, in the coordinates of the 721 x 417 picture at any
  // ratio. Its colours persist from one command to the next. The first primitive
  // opens a painter on the picture, which stays open until EndDrawing.
  Canvas& Surface() { return m_mirrored ? static_cast<Canvas&>(*m_mirrored) : m_surface; }
  // What was drawn on Surface() since the whole area was last cleared, that clearing
  // first: what the picture shows over its background.
  const Drawing& Recorded() const { return m_recorded; }
  // Ends the drawing in progress, if any, and schedules a repaint of the widget.
  void EndDrawing();
  // True between the first primitive of a drawing and its end.
  bool IsDrawing() const { return m_painter.isActive(); }

  // The picture with everything drawn so far, in device pixels: ceil(721 x ratio)
  // by ceil(417 x ratio), carrying the ratio so that it shows at 721 x 417.
  const QImage& Picture();
  // The colours the picture's canvas keeps.
  Color PenColor() const { return m_recorded.PenColor(); }
  Color BrushColor() const { return m_recorded.BrushColor(); }
  Color FontColor() const { return m_recorded.FontColor(); }

  // The device pixel ratio the picture is drawn at: a multiple of 1/64 in [1/4, 4].
  qreal DevicePixelRatio() const { return m_ratio; }
  // Draws the picture at ratio from now on, taken to the nearest multiple of 1/64
  // within [1/4, 4]; a drawing in progress is ended first. What was drawn since the
  // whole area was last cleared is drawn again at once at the new ratio, so a note
  // over a chart stays. The widget calls it itself whenever its screen or the
  // screen's resolution changes; a caller's ratio holds until then.
  void SetDevicePixelRatio(qreal ratio);

  // Test seam: every primitive and colour change drawn on Surface() from now on is
  // also sent to mirror (nullptr: to none). The mirror must outlive its use.
  void SetMirror(Canvas* mirror);

  // Names count columns of size column side by side from the picture's top left
  // corner: column j covers x in [j * width, (j + 1) * width) and y in [0, height).
  // describe(j) gives column j's text, asked for only when it is to be shown. A
  // cursor beyond the new last column moves onto it. Columns starting beyond the
  // picture are dropped and a size beyond the picture's is cut to it; a count below
  // 1 or an empty size names none.
  void SetDayColumns(int count, QSize column, std::function<QString(int)> describe);
  // No columns: no tooltip and no cursor. The focus then frames the whole picture.
  void ClearDayColumns();
  // The number of columns named, [0, 721].
  int DayColumnCount() const { return m_dayCount; }
  // The column the keyboard cursor is on while it is shown (with the focus and at
  // least one column), [0, DayColumnCount()); -1 otherwise.
  int CursorColumn() const;

 protected:
  // Answers a tooltip request with the text of the column under the pointer.
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Left, Right, Home and End move the cursor within the columns.
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Records each call, then draws it on the picture.
  class SurfaceCanvas : public Canvas {
   public:
    explicit SurfaceCanvas(ChartImage& owner) : m_owner(owner) {}
    void SetPenColor(Color color) override;
    void SetBrushColor(Color color) override;
    void SetFontColor(Color color) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view text) override;

   private:
    ChartImage& m_owner;
  };
  // Draws on the picture at its ratio: each coordinate on its nearest device pixel.
  class DeviceCanvas : public Canvas {
   public:
    explicit DeviceCanvas(ChartImage& owner) : m_owner(owner) {}
    void SetPenColor(Color color) override;
    void SetBrushColor(Color color) override;
    void SetFontColor(Color color) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view text) override;

   private:
    ChartImage& m_owner;
  };

  // A long run of drawing without a clearing (notes over notes) is not kept beyond
  // this many calls: the picture so far becomes the background instead.
  static constexpr std::size_t MaxRecordedCalls = std::size_t{1} << 16;

  // Before each call on Surface(): a clearing of the whole area starts the record
  // anew, and so does a record grown to its limit.
  void BeforeCall(bool clearsArea);
  // Empties the record, which then starts from the present colours and position.
  // With keepPicture, or when something recorded reached beyond the cleared area,
  // the picture as it stands becomes the background of later redraws.
  void Restart(bool keepPicture);
  // True when the record reached pixels of the picture beyond the cleared area.
  bool ReachesBeyondClearedArea();
  // The device pixel nearest to a picture coordinate, within int.
  int Device(int coordinate) const;
  QPainterCanvas& Open();
  // Follows the ratio of the screen the widget is on, and that screen's resolution.
  void FollowScreen();
  // The column at a point of the widget, or -1.
  int ColumnAt(QPoint point) const;
  QRect ColumnRect(int column) const;
  QString ColumnText(int column) const;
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
  QImage m_picture;
  QPainter m_painter;
  std::unique_ptr<QPainterCanvas> m_canvas;
  SurfaceCanvas m_surface{*this};
  DeviceCanvas m_device{*this};
  std::unique_ptr<CanvasPair> m_mirrored;

  // What the picture holds since the whole area was last cleared, to draw it again
  // at another ratio: the drawing is made only on a command, and a picture can be a
  // chart with a note over it. A clearing leaves visible only what reached beyond
  // the cleared area (720 x 420 within the 721 x 417 picture), so the record is cut
  // there; in the rare case something did reach beyond, the picture is kept as the
  // background (scaled when the ratio changes) rather than the record growing.
  Drawing m_recorded;
  QImage m_background;  // null: white
  int m_clearedRight = 0;   // the cleared area in device pixels
  int m_clearedBottom = 0;

  QPointer<QScreen> m_screen;
  QMetaObject::Connection m_screenResolution;

  int m_dayCount = 0;
  QSize m_dayColumn;
  std::function<QString(int)> m_describe;
  int m_cursor = 0;  // [0, 720], within the columns while there are any; kept without focus
  QString m_toolTip;  // the text of the last tooltip this widget showed
};
