// SPDX-License-Identifier: MIT

#include "Drawing.h"

#include <algorithm>
#include <array>
#include <ostream>

// Each recorded call is appended, so Play, Walk and Reach see the calls in the order they were
// made.
void Drawing::Add(const Call& call) { m_calls.push_back(call); }

// The colour is kept in m_state as well as recorded, so that Clear can hand it on as the starting
// colour of the next recording.
void Drawing::SetPenColor(Color color) {
  m_state.pen = color;
  Add({CallKind::PenColor, color});
}

void Drawing::SetBrushColor(Color color) {
  m_state.brush = color;
  Add({CallKind::BrushColor, color});
}

void Drawing::SetFontColor(Color color) {
  m_state.font = color;
  Add({CallKind::FontColor, color});
}

void Drawing::Rectangle(int x1, int y1, int x2, int y2) {
  Add({CallKind::Rectangle, {}, x1, y1, x2, y2});
}

void Drawing::Ellipse(int x1, int y1, int x2, int y2) {
  Add({CallKind::Ellipse, {}, x1, y1, x2, y2});
}

// The position is kept in m_state, like the colours, so that Lines and Reach can start the next
// recording from it after a Clear.
void Drawing::MoveTo(int x, int y) {
  m_state.x = x;
  m_state.y = y;
  Add({CallKind::MoveTo, {}, x, y});
}

void Drawing::LineTo(int x, int y) {
  m_state.x = x;
  m_state.y = y;
  Add({CallKind::LineTo, {}, x, y});
}

// All texts share one buffer, and the call keeps only an offset and a length. The offset is read
// before the append, so it points at this text: with "ab" already stored, TextOut of "cde" records
// start 2, size 3.
void Drawing::TextOut(int x, int y, std::string_view text) {
  Add({CallKind::TextOut, {}, x, y, 0, 0, m_texts.size(), text.size()});
  m_texts.append(text);
}

// This view points into m_texts, so it lasts only until a later TextOut or Clear changes that
// buffer.
std::string_view Drawing::TextOf(const Call& call) const {
  return std::string_view(m_texts).substr(call.textStart, call.textSize);
}

// The calls are replayed onto the canvas in the order they were recorded. Colour calls therefore
// reach the canvas before the shapes that were drawn after them.
void Drawing::Play(Canvas& canvas) const {
  for (const Call& call : m_calls) {
    switch (call.kind) {
      case CallKind::PenColor: canvas.SetPenColor(call.color); break;
      case CallKind::BrushColor: canvas.SetBrushColor(call.color); break;
      case CallKind::FontColor: canvas.SetFontColor(call.color); break;
      case CallKind::Rectangle: canvas.Rectangle(call.x1, call.y1, call.x2, call.y2); break;
      case CallKind::Ellipse: canvas.Ellipse(call.x1, call.y1, call.x2, call.y2); break;
      case CallKind::MoveTo: canvas.MoveTo(call.x1, call.y1); break;
      case CallKind::LineTo: canvas.LineTo(call.x1, call.y1); break;
      case CallKind::TextOut: canvas.TextOut(call.x1, call.y1, TextOf(call)); break;
    }
  }
}

// The state in force is saved before the calls are dropped. Without this, Walk, Lines and Reach on
// the new recording would start from older colours and an older position.
void Drawing::Clear() {
  m_start = m_state;
  m_calls.clear();
  m_texts.clear();
}

// Colour calls only update the running state and `continue`, so they yield no primitive. Every
// other call yields one that carries the pen, brush and font colours in force at that point.
void Drawing::Walk(const std::function<void(const Primitive&)>& visit) const {
  CanvasState state = m_start;
  Primitive p;
  for (const Call& call : m_calls) {
    switch (call.kind) {
      case CallKind::PenColor: state.pen = call.color; continue;
      case CallKind::BrushColor: state.brush = call.color; continue;
      case CallKind::FontColor: state.font = call.color; continue;
      case CallKind::Rectangle: p.kind = PrimitiveKind::Rectangle; break;
      case CallKind::Ellipse: p.kind = PrimitiveKind::Ellipse; break;
      case CallKind::MoveTo: p.kind = PrimitiveKind::MoveTo; break;
      case CallKind::LineTo: p.kind = PrimitiveKind::LineTo; break;
      case CallKind::TextOut: p.kind = PrimitiveKind::TextOut; break;
    }
    p.x1 = call.x1;
    p.y1 = call.y1;
    p.x2 = call.x2;
    p.y2 = call.y2;
    p.text = TextOf(call);
    p.pen = state.pen;
    p.brush = state.brush;
    p.font = state.font;
    visit(p);
  }
}

std::vector<Primitive> Drawing::Primitives() const {
  std::vector<Primitive> all;
  Walk([&all](const Primitive& p) { all.push_back(p); });
  return all;
}

std::vector<Primitive> Drawing::OfKind(PrimitiveKind kind) const {
  std::vector<Primitive> found;
  Walk([&](const Primitive& p) {
    if (p.kind == kind) found.push_back(p);
  });
  return found;
}

// The current point starts at m_start and follows each MoveTo and LineTo. Each LineTo gives a
// segment from that point to its own point, so MoveTo(1,2) then LineTo(5,2) gives "1 2 -> 5 2".
std::vector<LineSegment> Drawing::Lines() const {
  std::vector<LineSegment> lines;
  int x = m_start.x;
  int y = m_start.y;
  Walk([&](const Primitive& p) {
    if (p.kind == PrimitiveKind::LineTo) lines.push_back({x, y, p.x1, p.y1, p.pen});
    if (p.kind == PrimitiveKind::MoveTo || p.kind == PrimitiveKind::LineTo) {
      x = p.x1;
      y = p.y1;
    }
  });
  return lines;
}

// A text is found only when its anchor matches x and y exactly.
std::vector<Primitive> Drawing::TextPrimitivesAt(int x, int y) const {
  std::vector<Primitive> found;
  Walk([&](const Primitive& p) {
    if (p.kind == PrimitiveKind::TextOut && p.x1 == x && p.y1 == y) found.push_back(p);
  });
  return found;
}

std::vector<std::string> Drawing::TextsAt(int x, int y) const {
  std::vector<std::string> texts;
  for (const Primitive& p : TextPrimitivesAt(x, y)) texts.push_back(p.text);
  return texts;
}

// One line per primitive. Colour changes give no line of their own; they show in the colours of
// the primitives that follow.
std::string Drawing::Dump() const {
  std::string out;
  Walk([&out](const Primitive& p) {
    out += DumpLine(p);
    out += '\n';
  });
  return out;
}

// Only the right and bottom reached are tracked, as the largest coordinates seen. The sums are
// made in 64 bits, so coordinates near the int limit do not overflow.
Extent Drawing::Reach(const std::function<Extent(std::string_view)>& textBox) const {
  Extent reached;
  const auto reach = [&reached](std::int64_t right, std::int64_t bottom) {
    reached.right = std::max(reached.right, right);
    reached.bottom = std::max(reached.bottom, bottom);
  };
  std::int64_t x = m_start.x;
  std::int64_t y = m_start.y;
  for (const Call& call : m_calls) {
    switch (call.kind) {
      case CallKind::PenColor:
      case CallKind::BrushColor:
      case CallKind::FontColor:
        break;
      case CallKind::Rectangle:
      case CallKind::Ellipse:
        // A rectangle or ellipse reaches its larger corner coordinate, whichever order its corners
        // were given in.
        reach(std::max(call.x1, call.x2), std::max(call.y1, call.y2));
        break;
      case CallKind::MoveTo:
        x = call.x1;
        y = call.y1;
        break;
      case CallKind::LineTo:
        // A line reaches one past the larger end on each axis: MoveTo(0,0) then LineTo(10,5)
        // reaches right 11, bottom 6.
        reach(std::max<std::int64_t>(x, call.x1) + 1, std::max<std::int64_t>(y, call.y1) + 1);
        x = call.x1;
        y = call.y1;
        break;
      case CallKind::TextOut: {
        // Text size comes from the caller's measure, which is added to the anchor point.
        const Extent box = textBox(TextOf(call));
        reach(call.x1 + box.right, call.y1 + box.bottom);
        break;
      }
    }
  }
  return reached;
}

// Only the calls and their texts are compared, not m_start or where each text lies in the buffer.
// Equal texts stored at different offsets therefore compare equal.
bool operator==(const Drawing& a, const Drawing& b) {
  if (a.m_calls.size() != b.m_calls.size()) return false;
  for (std::size_t i = 0; i < a.m_calls.size(); ++i) {
    const Drawing::Call& p = a.m_calls[i];
    const Drawing::Call& q = b.m_calls[i];
    if (p.kind != q.kind || p.color != q.color || p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 ||
        p.y2 != q.y2 || a.TextOf(p) != b.TextOf(q)) {
      return false;
    }
  }
  return true;
}

// Each channel gives two uppercase hex digits, in r, g, b order: r 255, g 0, b 128 gives "FF0080".
std::string ColorHex(Color color) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  std::string hex;
  for (const std::uint8_t channel : std::array{color.r, color.g, color.b}) {
    hex += digits[channel >> 4];
    hex += digits[channel & 0x0F];
  }
  return hex;
}

// Each kind prints only the colours it uses: rectangles and ellipses their pen and brush, lines
// their pen, and texts their font and brush; a move prints none.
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

std::ostream& operator<<(std::ostream& out, Color color) { return out << ColorHex(color); }

std::ostream& operator<<(std::ostream& out, const Primitive& primitive) {
  return out << DumpLine(primitive);
}

std::ostream& operator<<(std::ostream& out, const LineSegment& line) {
  return out << line.x1 << ' ' << line.y1 << " -> " << line.x2 << ' ' << line.y2
             << " pen=" << ColorHex(line.pen);
}
