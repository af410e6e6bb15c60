#pragma once

// A Canvas that keeps every primitive as a plain value, with the colours in force
// when it was drawn, so tests can assert on the picture without pixels. Not
// QPicture: that would pull Qt into the chart tests and keep floating-point paths
// instead of the integer calls the chart actually makes.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "Canvas.h"

enum class PrimitiveKind { Rectangle, Ellipse, MoveTo, LineTo, TextOut };

// MoveTo, LineTo and TextOut use x1, y1 only; x2, y2 stay 0 for them.
struct Primitive {
  PrimitiveKind kind = PrimitiveKind::Rectangle;
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  std::string text;
  Color pen = clBlack;
  Color brush = clWhite;
  Color font = clBlack;
  friend bool operator==(const Primitive&, const Primitive&) = default;
};

// A stroke of LineTo, from the current position before it to its point.
struct LineSegment {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  Color pen = clBlack;
  friend bool operator==(const LineSegment&, const LineSegment&) = default;
};

// "RRGGBB" in upper-case hex.
std::string ColorHex(Color color);

// The primitive's line of RecordingCanvas::Dump(), without the line end.
std::string DumpLine(const Primitive& primitive);

// Readable GoogleTest failure messages.
void PrintTo(Color color, std::ostream* os);
void PrintTo(const Primitive& primitive, std::ostream* os);
void PrintTo(const LineSegment& line, std::ostream* os);

class RecordingCanvas : public Canvas {
 public:
  void SetPenColor(Color color) override { m_pen = color; }
  void SetBrushColor(Color color) override { m_brush = color; }
  void SetFontColor(Color color) override { m_font = color; }

  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view text) override;

  Color PenColor() const { return m_pen; }
  Color BrushColor() const { return m_brush; }
  Color FontColor() const { return m_font; }

  const std::vector<Primitive>& Primitives() const { return m_primitives; }
  // Forgets the primitives; colours and the current position stay, as on a real canvas.
  void ClearPrimitives();

  // One line per primitive, each ending in '\n':
  //   rect 0 0 620 260 pen=000000 brush=FFFFFF
  //   ellipse 210 120 230 140 pen=0000FF brush=0000FF
  //   move 10 130
  //   line 20 150 pen=0000FF
  //   text 670 360 "身体(P)" font=0000FF brush=FFFFFF
  std::string Dump() const;

  std::vector<Primitive> OfKind(PrimitiveKind kind) const;
  std::vector<Primitive> Rectangles() const { return OfKind(PrimitiveKind::Rectangle); }
  std::vector<Primitive> Ellipses() const { return OfKind(PrimitiveKind::Ellipse); }
  std::vector<Primitive> Texts() const { return OfKind(PrimitiveKind::TextOut); }
  // Every LineTo with the point it started from.
  std::vector<LineSegment> Lines() const;
  // The texts drawn with their top-left corner at (x, y), in drawing order.
  std::vector<std::string> TextsAt(int x, int y) const;
  // The text primitives drawn with their top-left corner at (x, y), in drawing order.
  std::vector<Primitive> TextPrimitivesAt(int x, int y) const;

 private:
  void Add(PrimitiveKind kind, int x1, int y1, int x2, int y2, std::string_view text = {});

  Color m_pen = clBlack;
  Color m_brush = clWhite;
  Color m_font = clBlack;
  std::vector<Primitive> m_primitives;
  int m_x = 0;  // the current position
  int m_y = 0;
  int m_firstX = 0;  // the current position before the first recorded primitive
  int m_firstY = 0;
};
