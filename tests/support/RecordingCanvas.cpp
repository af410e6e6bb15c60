/*
 * Records each drawing call as a Primitive that carries the pen, brush and font colours in force
 * at that moment, and tracks the current position through MoveTo and LineTo. ClearPrimitives keeps
 * that position as the start point, so Lines can rebuild the first stroke drawn after a clear.
 * Dump, DumpLine and the PrintTo overloads turn the record into text. OfKind, TextsAt and
 * TextPrimitivesAt filter it and keep the drawing order.
 */
#include "RecordingCanvas.h"

#include <array>
#include <ostream>

std::string ColorHex(Color color) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  std::string hex;
  // Each channel becomes two hex digits, high nibble first, in red, green, blue order: a channel
  // of 0xAB gives "AB", and pure blue gives "0000FF".
  for (const std::uint8_t channel : std::array{color.r, color.g, color.b}) {
    hex += digits[channel >> 4];
    hex += digits[channel & 0x0F];
  }
  return hex;
}

void RecordingCanvas::Add(PrimitiveKind kind, int x1, int y1, int x2, int y2,
                          std::string_view text) {
  // The colours are copied into the primitive, so a later SetPenColor or SetBrushColor leaves what
  // is already recorded unchanged.
  m_primitives.push_back({kind, x1, y1, x2, y2, std::string(text), m_pen, m_brush, m_font});
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Add(PrimitiveKind::Rectangle, x1, y1, x2, y2);
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Add(PrimitiveKind::Ellipse, x1, y1, x2, y2);
}

void RecordingCanvas::MoveTo(int x, int y) {
  Add(PrimitiveKind::MoveTo, x, y, 0, 0);
  m_x = x;
  m_y = y;
}

void RecordingCanvas::LineTo(int x, int y) {
  Add(PrimitiveKind::LineTo, x, y, 0, 0);
  m_x = x;
  m_y = y;
}

void RecordingCanvas::ClearPrimitives() {
  m_primitives.clear();
  // Without this, Lines would start the first LineTo after a clear from a stale point instead of
  // from the real current position.
  m_firstX = m_x;
  m_firstY = m_y;
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
  Add(PrimitiveKind::TextOut, x, y, 0, 0, text);
}

std::string DumpLine(const Primitive& p) {
  std::string line;
  const auto number = [&line](int value) {
    line += ' ';
    line += std::to_string(value);
  };
  switch (p.kind) {
    case PrimitiveKind::Rectangle:
    case PrimitiveKind::Ellipse:
      line += p.kind == PrimitiveKind::Rectangle ? "rect" : "ellipse";
      number(p.x1);
      number(p.y1);
      number(p.x2);
      number(p.y2);
      line += " pen=" + ColorHex(p.pen) + " brush=" + ColorHex(p.brush);
      break;
    case PrimitiveKind::MoveTo:
      line += "move";
      number(p.x1);
      number(p.y1);
      break;
    case PrimitiveKind::LineTo:
      line += "line";
      number(p.x1);
      number(p.y1);
      line += " pen=" + ColorHex(p.pen);
      break;
    case PrimitiveKind::TextOut:
      line += "text";
      number(p.x1);
      number(p.y1);
      line += " \"" + p.text + "\" font=" + ColorHex(p.font) + " brush=" + ColorHex(p.brush);
      break;
  }
  return line;
}

void PrintTo(Color color, std::ostream* os) { *os << ColorHex(color); }

void PrintTo(const Primitive& primitive, std::ostream* os) { *os << DumpLine(primitive); }

// Prints as "x1 y1 -> x2 y2 pen=RRGGBB".
void PrintTo(const LineSegment& line, std::ostream* os) {
  *os << line.x1 << ' ' << line.y1 << " -> " << line.x2 << ' ' << line.y2
      << " pen=" << ColorHex(line.pen);
}

std::string RecordingCanvas::Dump() const {
  std::string out;
  for (const Primitive& p : m_primitives) {
    out += DumpLine(p);
    out += '\n';
  }
  return out;
}

std::vector<Primitive> RecordingCanvas::OfKind(PrimitiveKind kind) const {
  std::vector<Primitive> found;
  for (const Primitive& p : m_primitives) {
    if (p.kind == kind) found.push_back(p);
  }
  return found;
}

std::vector<LineSegment> RecordingCanvas::Lines() const {
  std::vector<LineSegment> lines;
  int x = m_firstX;
  int y = m_firstY;
  for (const Primitive& p : m_primitives) {
    if (p.kind == PrimitiveKind::LineTo) lines.push_back({x, y, p.x1, p.y1, p.pen});
    if (p.kind == PrimitiveKind::MoveTo || p.kind == PrimitiveKind::LineTo) {
      x = p.x1;
      y = p.y1;
    }
  }
  return lines;
}

std::vector<std::string> RecordingCanvas::TextsAt(int x, int y) const {
  std::vector<std::string> texts;
  for (const Primitive& p : TextPrimitivesAt(x, y)) texts.push_back(p.text);
  return texts;
}

std::vector<Primitive> RecordingCanvas::TextPrimitivesAt(int x, int y) const {
  std::vector<Primitive> found;
  for (const Primitive& p : m_primitives) {
    // Only an exact match of the top-left corner counts, so text drawn one pixel off is not found.
    if (p.kind == PrimitiveKind::TextOut && p.x1 == x && p.y1 == y) found.push_back(p);
  }
  return found;
}
