// SPDX-License-Identifier: MIT

#pragma once

// A drawing kept as a value: every call made on it as a Canvas (the colour changes
// and the five primitives, with their texts), in order, to be played again onto any
// canvas. The chart draws into one, the screen and the printer play it, and the
// tests read it. Not QPicture: the core has no Qt, and a QPicture keeps
// floating-point paths instead of the integer calls the chart makes.

#include "Canvas.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

enum class PrimitiveKind : std::uint8_t { Rectangle, Ellipse, MoveTo, LineTo, TextOut };

// One primitive with the colours in force when it was drawn. MoveTo, LineTo and
// TextOut use x1, y1 only; x2, y2 stay 0 for them.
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

// The colours a canvas keeps and its current position; a new canvas is in the
// default state.
struct CanvasState {
  Color pen = clBlack;
  Color brush = clWhite;
  Color font = clBlack;
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(const CanvasState&, const CanvasState&) = default;
};

// How far right and down something reaches: exclusive edges, from (0, 0).
struct Extent {
  std::int64_t right = 0;
  std::int64_t bottom = 0;
  friend constexpr bool operator==(const Extent&, const Extent&) = default;
};

class Drawing final : public Canvas {
 public:
  // A drawing made on a canvas in the default state.
  Drawing() = default;
  // A drawing made on a canvas already in state start.
  explicit Drawing(const CanvasState& start) : m_start(start), m_state(start) {}

  void SetPenColor(Color color) override;
  void SetBrushColor(Color color) override;
  void SetFontColor(Color color) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view text) override;

  // Makes the same calls on canvas, in the same order. The canvas is expected in
  // Start(); nothing is called to put it there.
  void Play(Canvas& canvas) const;

  // Forgets the calls and keeps the state, as a real canvas keeps its colours and
  // position: the state reached becomes the start. The memory is kept for the next.
  void Clear();
  // The number of calls, colour changes included.
  std::size_t Size() const { return m_calls.size(); }
  bool Empty() const { return m_calls.empty(); }

  // The state the drawing starts from and the one its calls leave.
  const CanvasState& Start() const { return m_start; }
  const CanvasState& State() const { return m_state; }
  Color PenColor() const { return m_state.pen; }
  Color BrushColor() const { return m_state.brush; }
  Color FontColor() const { return m_state.font; }

  // One line per primitive, each ending in '\n', with the colours in force:
  //   rect 0 0 620 260 pen=000000 brush=FFFFFF
  //   ellipse 210 120 230 140 pen=0000FF brush=0000FF
  //   move 10 130
  //   line 20 150 pen=0000FF
  //   text 670 360 "身体(P)" font=0000FF brush=FFFFFF
  std::string Dump() const;

  std::vector<Primitive> Primitives() const;
  std::vector<Primitive> OfKind(PrimitiveKind kind) const;
  std::vector<Primitive> Rectangles() const { return OfKind(PrimitiveKind::Rectangle); }
  std::vector<Primitive> Ellipses() const { return OfKind(PrimitiveKind::Ellipse); }
  std::vector<Primitive> Texts() const { return OfKind(PrimitiveKind::TextOut); }
  // Every LineTo with the point it started from.
  std::vector<LineSegment> Lines() const;
  // The texts drawn with their top-left corner at (x, y), in drawing order.
  std::vector<std::string> TextsAt(int x, int y) const;
  std::vector<Primitive> TextPrimitivesAt(int x, int y) const;

  // The extent of the primitives: a rectangle or ellipse reaches its box's far
  // edges, a line the unit after its far end, a text its point plus what textBox
  // gives (its cell's width and height, and any ink beyond). Colour changes and moves
  // reach nothing; nothing drawn is (0, 0).
  Extent Reach(const std::function<Extent(std::string_view text)>& textBox) const;

  // The same calls, with the same colours, coordinates and texts; where the two
  // start from is not compared.
  friend bool operator==(const Drawing& a, const Drawing& b);

 private:
  enum class CallKind : std::uint8_t {
    PenColor, BrushColor, FontColor, Rectangle, Ellipse, MoveTo, LineTo, TextOut
  };
  // MoveTo, LineTo and TextOut use x1, y1; a text lies in m_texts.
  struct Call {
    CallKind kind = CallKind::MoveTo;
    Color color;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    std::size_t textStart = 0;
    std::size_t textSize = 0;
  };

  void Add(const Call& call);
  std::string_view TextOf(const Call& call) const;
  // Calls visit(primitive) for each primitive in order, with the colours in force.
  void Walk(const std::function<void(const Primitive&)>& visit) const;

  CanvasState m_start;
  CanvasState m_state;
  std::vector<Call> m_calls;
  std::string m_texts;
};

// "RRGGBB" in upper-case hex.
std::string ColorHex(Color color);
// The primitive's line of Drawing::Dump(), without the line end.
std::string DumpLine(const Primitive& primitive);

// Readable test failures and logs.
std::ostream& operator<<(std::ostream& out, Color color);
std::ostream& operator<<(std::ostream& out, const Primitive& primitive);
std::ostream& operator<<(std::ostream& out, const LineSegment& line);
