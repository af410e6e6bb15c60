#pragma once

// Image1: an image control that keeps its own picture. Commands draw into the
// picture through Surface(); the widget only shows the picture and never draws the
// chart in answer to a repaint.

#include "Canvas.h"
#include "CanvasPair.h"
#include "QPainterCanvas.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <memory>

class ChartImage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int PictureWidth = 721;
  static constexpr int PictureHeight = 417;
  static constexpr int FontPixelSize = 12;

  // The picture starts white; font is the chart's text font.
  ChartImage(const QFont& font, QWidget* parent);
  ~ChartImage() override;

  // The canvas of the picture. Its colours persist from one command to the next.
  // The first primitive opens a painter on the picture, which stays open until
  // EndDrawing.
  Canvas& Surface() { return m_mirrored ? static_cast<Canvas&>(*m_mirrored) : m_surface; }
  // Ends the drawing in progress, if any, and schedules a repaint of the widget.
  void EndDrawing();
  // True between the first primitive of a drawing and its end.
  bool IsDrawing() const { return m_painter.isActive(); }

  // The picture with everything drawn so far.
  const QImage& Picture();
  // The colours the picture's canvas keeps.
  Color PenColor() const { return m_canvas.PenColor(); }
  Color BrushColor() const { return m_canvas.BrushColor(); }
  Color FontColor() const { return m_canvas.FontColor(); }

  // Test seam: every primitive and colour change drawn on Surface() from now on is
  // also sent to mirror (nullptr: to none). The mirror must outlive its use.
  void SetMirror(Canvas* mirror);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Forwards to the picture's QPainterCanvas, opening the painter first.
  class PictureCanvas : public Canvas {
   public:
    explicit PictureCanvas(ChartImage& owner) : m_owner(owner) {}
    void SetPenColor(Color color) override;
    void SetBrushColor(Color color) override;
    void SetFontColor(Color color) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view text) override;

   private:
    QPainterCanvas& Open();
    ChartImage& m_owner;
  };

  QImage m_picture;
  QPainter m_painter;
  QPainterCanvas m_canvas;
  PictureCanvas m_surface{*this};
  std::unique_ptr<CanvasPair> m_mirrored;
};
