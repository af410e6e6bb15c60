#include "ChartImage.h"

#include <QPaintEvent>

ChartImage::ChartImage(const QFont& font, QWidget* parent)
    : QWidget(parent),
      m_picture(PictureWidth, PictureHeight, QImage::Format_RGB32),
      m_canvas(font, FontPixelSize) {
  m_picture.fill(Qt::white);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

ChartImage::~ChartImage() { EndDrawing(); }

void ChartImage::EndDrawing() {
  if (!m_painter.isActive()) return;
  m_canvas.Attach(nullptr);
  m_painter.end();
  update();
}

void ChartImage::SetMirror(Canvas* mirror) {
  m_mirrored = mirror != nullptr ? std::make_unique<CanvasPair>(m_surface, *mirror) : nullptr;
}

const QImage& ChartImage::Picture() {
  EndDrawing();
  return m_picture;
}

void ChartImage::paintEvent(QPaintEvent* event) {
  // A repaint during a command (behind a modal box) shows what is drawn so far; the
  // next primitive opens the painter again.
  EndDrawing();
  QPainter painter(this);
  const QRect dirty = event->rect();
  painter.drawImage(dirty.topLeft(), m_picture, dirty);
}

QPainterCanvas& ChartImage::PictureCanvas::Open() {
  if (!m_owner.m_painter.isActive()) {
    m_owner.m_painter.begin(&m_owner.m_picture);
    m_owner.m_canvas.Attach(&m_owner.m_painter);
    // A box shown in the middle of a command runs the event loop: the repaint asked
    // for here then shows what is drawn so far behind it, the cleared area included.
    m_owner.update();
  }
  return m_owner.m_canvas;
}

// Colour changes need no painter: the canvas keeps them and applies them when it is
// attached.
void ChartImage::PictureCanvas::SetPenColor(Color color) {
  m_owner.m_canvas.SetPenColor(color);
}

void ChartImage::PictureCanvas::SetBrushColor(Color color) {
  m_owner.m_canvas.SetBrushColor(color);
}

void ChartImage::PictureCanvas::SetFontColor(Color color) {
  m_owner.m_canvas.SetFontColor(color);
}

void ChartImage::PictureCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Open().Rectangle(x1, y1, x2, y2);
}

void ChartImage::PictureCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Open().Ellipse(x1, y1, x2, y2);
}

void ChartImage::PictureCanvas::MoveTo(int x, int y) {
  m_owner.m_canvas.MoveTo(x, y);
}

void ChartImage::PictureCanvas::LineTo(int x, int y) {
  Open().LineTo(x, y);
}

void ChartImage::PictureCanvas::TextOut(int x, int y, std::string_view text) {
  Open().TextOut(x, y, text);
}
