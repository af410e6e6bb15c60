// SPDX-License-Identifier: MIT

#include "Raster.h"

#include "Chart.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

static_assert(std::endian::native == std::endian::little, "a pixel's bytes are r, g, b, a in memory");

namespace {

constexpr int MaxSide = 16384;
constexpr int MaxPenWidth = 64;
static_assert(RasterPenWidth(PrintScale) == PrintPenWidth, "the printed page's lines are its screen lines at its scale");
static_assert(RasterPenWidth(1) == 1 && RasterPenWidth(1.25) == 1 && RasterPenWidth(2.5) == 3);

// A pixel as a little-endian word: r, g, b, 255 or b, g, r, 255 in memory. Blending
// works channel by channel, the same in either order.
constexpr std::uint32_t Packed(Color c, PixelOrder order) {
  const std::uint32_t first = order == PixelOrder::Rgba ? c.r : c.b;
  const std::uint32_t third = order == PixelOrder::Rgba ? c.b : c.r;
  return 0xFF000000u | third << 16 | std::uint32_t{c.g} << 8 | first;
}

constexpr std::uint32_t White = Packed(clWhite, PixelOrder::Rgba);
static_assert(White == Packed(clWhite, PixelOrder::Bgra));

// From this many pixels a row is copied rather than stored pixel by pixel.
constexpr std::size_t WideRow = 64;

// count pixels from p in value, two at a time.
void FillRow(std::uint32_t* p, std::size_t count, std::uint32_t value) {
  const std::uint64_t two = std::uint64_t{value} << 32 | value;
  std::size_t i = 0;
  for (; i + 2 <= count; i += 2) std::memcpy(p + i, &two, sizeof two);
  if (i < count) p[i] = value;
}

// Inside the reach every sum and product below stays far inside 64 bits.
bool Within(std::int64_t c) { return c >= -Raster::MaxReach && c <= Raster::MaxReach + MaxSide; }

}  // namespace

int RasterFontPixelSize(double ratio) {
  if (!(ratio > 0) || !std::isfinite(ratio)) ratio = 1;
  const double size = std::round(ChartFontPixelSize * std::min(ratio, 1e6));
  return std::max(1, static_cast<int>(size));  // [1, 12e6]
}

Raster::Raster(int width, int height, double ratio, int penWidth, GlyphSource& glyphs, PixelOrder order)
    : m_width(std::clamp(width, 0, MaxSide)),
      m_height(std::clamp(height, 0, MaxSide)),
      m_ratio(ratio > 0 && std::isfinite(ratio) ? ratio : 1),
      m_order(order),
      m_penWidth(std::clamp(penWidth, 1, MaxPenWidth)),
      m_penBefore(RasterPenSpread(m_ratio) == PenSpread::Centred ? m_penWidth / 2 : 0),
      m_glyphs(glyphs),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), White) {}

int Raster::Device(int coordinate) const {
  if (m_ratio == 1) return coordinate;
  const double device = std::round(coordinate * m_ratio);  // halves away from 0
  return static_cast<int>(std::clamp(device, double{std::numeric_limits<int>::min()},
                                     double{std::numeric_limits<int>::max()}));
}

Color Raster::Pixel(int x, int y) {
  Flush();
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return clWhite;
  const std::uint32_t p = m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                                   static_cast<std::size_t>(x)];
  const auto first = static_cast<std::uint8_t>(p), third = static_cast<std::uint8_t>(p >> 16);
  return Color{m_order == PixelOrder::Rgba ? first : third, static_cast<std::uint8_t>(p >> 8),
               m_order == PixelOrder::Rgba ? third : first};
}

const std::uint8_t* Raster::Bytes() {
  Flush();
  return reinterpret_cast<const std::uint8_t*>(m_pixels.data());
}

void Raster::Clear() {
  // Held back as a fill, as a rectangle's inside is: the part the next drawing's
  // clearing covers is written once.
  m_held.clear();
  Hold(0, 0, m_width, m_height, clWhite);
}

void Raster::Hold(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, Color colour) {
  const Box box{std::max<std::int64_t>(x, 0), std::max<std::int64_t>(y, 0), std::min<std::int64_t>(x + w, m_width),
                std::min<std::int64_t>(y + h, m_height)};
  if (box.left < box.right && box.top < box.bottom) m_held.push_back({box, Packed(colour, m_order)});
}

void Raster::Uncover(const Box& box) {
  m_scratch.clear();
  for (const HeldFill& fill : m_held) {
    const Box& r = fill.box;
    if (r.right <= box.left || r.left >= box.right || r.bottom <= box.top || r.top >= box.bottom) {
      m_scratch.push_back(fill);
      continue;
    }
    // What lies above, below, left and right of the box.
    if (r.top < box.top) m_scratch.push_back({{r.left, r.top, r.right, box.top}, fill.colour});
    if (r.bottom > box.bottom) m_scratch.push_back({{r.left, box.bottom, r.right, r.bottom}, fill.colour});
    const std::int64_t top = std::max(r.top, box.top), bottom = std::min(r.bottom, box.bottom);
    if (r.left < box.left) m_scratch.push_back({{r.left, top, box.left, bottom}, fill.colour});
    if (r.right > box.right) m_scratch.push_back({{box.right, top, r.right, bottom}, fill.colour});
  }
  m_held.swap(m_scratch);
}

void Raster::Flush() {
  if (m_held.empty()) return;
  // The fills are disjoint. Between two consecutive top or bottom edges every fill
  // covers either all rows or none, so such a band's rows are all alike: the first is
  // filled span by span, and the others copy it, one copy per unbroken run of spans
  // (a chart area with its outlined stripes is one run a row).
  m_edges.clear();
  for (const HeldFill& fill : m_held) {
    m_edges.push_back(fill.box.top);
    m_edges.push_back(fill.box.bottom);
  }
  std::sort(m_edges.begin(), m_edges.end());
  m_edges.erase(std::unique(m_edges.begin(), m_edges.end()), m_edges.end());
  std::sort(m_held.begin(), m_held.end(), [](const HeldFill& a, const HeldFill& b) { return a.box.left < b.box.left; });
  for (std::size_t band = 0; band + 1 < m_edges.size(); ++band) {
    const std::int64_t top = m_edges[band], end = m_edges[band + 1];
    std::uint32_t* const first = m_pixels.data() + top * m_width;
    std::int64_t runLeft = 0, runRight = -1;  // exclusive; none yet
    const auto copyRun = [&] {
      if (runRight <= runLeft) return;
      const std::size_t bytes = static_cast<std::size_t>(runRight - runLeft) * sizeof(std::uint32_t);
      for (std::int64_t row = top + 1; row < end; ++row) std::memcpy(first + (row - top) * m_width + runLeft, first + runLeft, bytes);
    };
    for (const HeldFill& fill : m_held) {
      const Box& r = fill.box;
      if (r.top > top || r.bottom <= top) continue;
      FillRow(first + r.left, static_cast<std::size_t>(r.right - r.left), fill.colour);
      if (r.left != runRight) {
        copyRun();
        runLeft = r.left;
      }
      runRight = r.right;
    }
    copyRun();
  }
  m_held.clear();
}

void Raster::Fill(Color colour, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
  const std::int64_t x0 = std::max<std::int64_t>(x, 0);
  const std::int64_t x1 = std::min<std::int64_t>(x + w, m_width);
  const std::int64_t y0 = std::max<std::int64_t>(y, 0);
  const std::int64_t y1 = std::min<std::int64_t>(y + h, m_height);
  if (x0 >= x1 || y0 >= y1) return;
  const std::size_t count = static_cast<std::size_t>(x1 - x0);
  const std::uint32_t value = Packed(colour, m_order);
  std::uint32_t* first = m_pixels.data() + y0 * m_width + x0;
  if (count < WideRow) {
    for (std::int64_t row = y0; row < y1; ++row) FillRow(m_pixels.data() + row * m_width + x0, count, value);
    return;
  }
  // A wide area's rows after the first are block copies of it (memory.copy in
  // WebAssembly, where a loop of stores does not vectorize).
  FillRow(first, count, value);
  for (std::int64_t row = y0 + 1; row < y1; ++row) {
    std::memcpy(m_pixels.data() + row * m_width + x0, first, count * sizeof(std::uint32_t));
  }
}

void Raster::Rectangle(int x1, int y1, int x2, int y2) {
  std::int64_t l = Device(x1), t = Device(y1), r = Device(x2), b = Device(y2);
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  if (l == r || t == b) return;
  // The outline's pixels x1 and x2 - 1 widened by the pen; what the widened outline
  // leaves inside is the brush's.
  const std::int64_t w = m_penWidth, a = m_penBefore;
  const std::int64_t outerLeft = l - a, outerTop = t - a;
  const std::int64_t outerWidth = r - l + w - 1, outerHeight = b - t + w - 1;
  const std::int64_t insideLeft = l + w - a, insideRight = r - 1 - a;  // exclusive
  const std::int64_t insideTop = t + w - a, insideBottom = b - 1 - a;
  // The box is opaque: nothing held under it needs filling any more.
  Uncover({outerLeft, outerTop, outerLeft + outerWidth, outerTop + outerHeight});
  if (insideLeft >= insideRight || insideTop >= insideBottom) {
    Hold(outerLeft, outerTop, outerWidth, outerHeight, m_pen);
    return;
  }
  // The outline's four sides around the brush's inside.
  Hold(outerLeft, outerTop, outerWidth, insideTop - outerTop, m_pen);
  Hold(outerLeft, insideBottom, outerWidth, outerTop + outerHeight - insideBottom, m_pen);
  Hold(outerLeft, insideTop, insideLeft - outerLeft, insideBottom - insideTop, m_pen);
  Hold(insideRight, insideTop, outerLeft + outerWidth - insideRight, insideBottom - insideTop, m_pen);
  Hold(insideLeft, insideTop, insideRight - insideLeft, insideBottom - insideTop, m_brush);
}

void Raster::Ellipse(int x1, int y1, int x2, int y2) {
  Flush();
  std::int64_t l = Device(x1), t = Device(y1), r = Device(x2), b = Device(y2);
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  if (l == r || t == b || !Within(l) || !Within(t) || !Within(r) || !Within(b)) return;
  // The one-pixel ellipse with its inside, then its outline widened by the pen.
  EllipseAt(l, t, r - l - 1, b - t - 1, 0, 0, true);
  if (m_penWidth > 1) EllipseAt(l, t, r - l - 1, b - t - 1, m_penBefore, m_penWidth - 1, false);
}

// The ellipse inscribed in the box of width w and height h from (left, top), w and
// h one less than the pixels it covers: the integer midpoint algorithm, which walks
// one quadrant and mirrors each run of outline pixels into the other three, filling
// between the two halves of each row first (with fill). Each outline run is widened
// by grow pixels right and down after moving before pixels up and left.
void Raster::EllipseAt(std::int64_t left, std::int64_t top, std::int64_t w, std::int64_t h, std::int64_t before,
                       std::int64_t grow, bool fill) {
  const std::int64_t midX = left + ((w + 1) >> 1);
  const std::int64_t midY = top + ((h + 1) >> 1);
  const auto runs = [&](std::int64_t x, std::int64_t y, std::int64_t length) {
    if (length == 0) return;
    const std::int64_t rx = x + midX;
    const std::int64_t ry = midY - y;
    const std::int64_t lx = midX + (midX - rx) - (length - 1) - (w & 1);
    const std::int64_t lLength = std::min(length, rx - lx);
    const std::int64_t by = midY + (midY - ry) - (h & 1);
    if (fill && lx + lLength < rx) {
      const std::int64_t fx = lx + lLength - 1;
      const std::int64_t fLength = std::max<std::int64_t>(0, rx - fx);
      Fill(m_brush, fx, ry, fLength, 1);
      if (ry < by) Fill(m_brush, fx, by, fLength, 1);
    }
    const auto pen = [&](std::int64_t px, std::int64_t py, std::int64_t n) {
      Fill(m_pen, px - before, py - before, n + grow, 1 + grow);
    };
    pen(lx, ry, lLength);
    pen(rx, ry, length);
    if (ry < by) {
      pen(lx, by, lLength);
      pen(rx, by, length);
    }
  };
  const double a = static_cast<double>(w) / 2;
  const double b = static_cast<double>(h) / 2;
  const double aa = a * a;
  const double bb = b * b;
  std::int64_t x = 0;
  std::int64_t y = (h + 1) >> 1;
  std::int64_t startX = 0;
  double d = bb - aa * b + 0.25 * aa;
  while (aa * static_cast<double>(2 * y - 1) > 2 * bb * static_cast<double>(x + 1)) {
    if (d < 0) {
      d += bb * static_cast<double>(2 * x + 3);
      ++x;
    } else {
      d += bb * static_cast<double>(2 * x + 3) + aa * static_cast<double>(-2 * y + 2);
      runs(startX, y, x - startX + 1);
      startX = ++x;
      --y;
    }
  }
  runs(startX, y, x - startX + 1);
  const double half = static_cast<double>(x) + 0.5;
  d = bb * half * half + aa * (static_cast<double>((y - 1) * (y - 1)) - bb);
  const std::int64_t minY = h & 1;
  while (y > minY) {
    if (d < 0) {
      d += bb * static_cast<double>(2 * x + 2) + aa * static_cast<double>(-2 * y + 3);
      ++x;
    } else {
      d += aa * static_cast<double>(-2 * y + 3);
    }
    --y;
    runs(x, y, 1);
  }
}

void Raster::MoveTo(int x, int y) {
  m_x = Device(x);
  m_y = Device(y);
}

void Raster::LineTo(int x, int y) {
  Flush();
  const std::int64_t fromX = m_x, fromY = m_y;
  const std::int64_t toX = Device(x), toY = Device(y);
  m_x = static_cast<int>(toX);
  m_y = static_cast<int>(toY);
  const std::int64_t dx = toX - fromX, dy = toY - fromY;
  if (dx == 0 && dy == 0) return;
  const std::int64_t w = m_penWidth, a = m_penBefore;
  if (dy == 0) {
    Fill(m_pen, (dx > 0 ? fromX : toX + 1) - a, toY - a, std::abs(dx) + w - 1, w);
    return;
  }
  if (dx == 0) {
    Fill(m_pen, toX - a, (dy > 0 ? fromY : toY + 1) - a, w, std::abs(dy) + w - 1);
    return;
  }
  // A line running the other way has the pixels of the one running up its major
  // axis but for the end's column (or row), and its start.
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const bool backwards = xMajor ? dx < 0 : dy < 0;
  Box keep;
  if (backwards) {
    keep = xMajor ? Box{toX + 1, std::min(toY, fromY), fromX + 1, std::max(toY, fromY) + 1}
                  : Box{std::min(toX, fromX), toY + 1, std::max(toX, fromX) + 1, fromY + 1};
  }
  for (std::int64_t oy = -a; oy < w - a; ++oy) {
    for (std::int64_t ox = -a; ox < w - a; ++ox) {
      const Box shifted{keep.left + ox, keep.top + oy, keep.right + ox, keep.bottom + oy};
      Hairline(fromX + ox, fromY + oy, toX + ox, toY + oy, backwards ? &shifted : nullptr);
    }
  }
  if (backwards) Fill(m_pen, fromX - a, fromY - a, w, w);
}

namespace {

// Cuts the segment (a1, b1)-(a2, b2) to a in [low, high], moving b along the line:
// the first end, then the second; false when it lies wholly beyond one edge.
bool ClipAxis(double& a1, double& b1, double& a2, double& b2, double low, double high) {
  if (a1 < low || a1 > high) {
    const bool below = a1 < low;
    if (below ? a2 <= low : a2 >= high) return false;
    const double edge = below ? low : high;
    b1 += (b2 - b1) / (a2 - a1) * (edge - a1);
    a1 = edge;
  }
  if (a2 < low || a2 > high) {
    const double edge = a2 < low ? low : high;
    b2 += (b2 - b1) / (a2 - a1) * (edge - a2);
    a2 = edge;
  }
  return true;
}

}  // namespace

bool Raster::ClipToDevice(double& x1, double& y1, double& x2, double& y2) const {
  // A pixel's width beyond the picture on each side (two on the right and bottom),
  // whatever part of the picture is drawn on.
  return ClipAxis(x1, y1, x2, y2, -1, m_width + 1) && ClipAxis(y1, x1, y2, x2, -1, m_height + 1);
}

// The endpoints are cut to a pixel beyond the picture in floating point and then
// taken in 26.6 fixed point, truncated; the line is walked along its major axis
// upwards over the pixels whose centres its span covers, the minor coordinate
// carried in 16.16 from where the span starts, by the slope truncated toward zero.
// For whole coordinates inside the picture this samples the line at the pixels'
// centres and leaves out the pixel reached last.
void Raster::Hairline(std::int64_t fromX, std::int64_t fromY, std::int64_t toX, std::int64_t toY, const Box* keep) {
  double rx1 = static_cast<double>(fromX), ry1 = static_cast<double>(fromY);
  double rx2 = static_cast<double>(toX), ry2 = static_cast<double>(toY);
  if (!ClipToDevice(rx1, ry1, rx2, ry2)) return;
  // Within a pixel or two of the picture now: every value below fits 40 bits.
  std::int64_t x1 = static_cast<std::int64_t>(rx1 * 64), y1 = static_cast<std::int64_t>(ry1 * 64);
  std::int64_t x2 = static_cast<std::int64_t>(rx2 * 64), y2 = static_cast<std::int64_t>(ry2 * 64);
  const bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
  if (!xMajor) {
    std::swap(x1, y1);
    std::swap(x2, y2);
  }
  if (x1 == x2) return;
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const std::int64_t step = (y2 - y1) * 65536 / (x2 - x1);  // 16.16, toward zero
  std::int64_t minor = y1 * 1024;                            // 26.6 to 16.16
  std::int64_t major = (x1 + 32) >> 6;
  const std::int64_t end = (x2 + 32) >> 6;
  if (major == end) return;
  minor += ((major * 64) + (step > 0 ? 32 : 0) - x1) * step >> 6;
  const std::uint32_t pen = Packed(m_pen, m_order);
  for (; major < end; ++major, minor += step) {
    const std::int64_t px = xMajor ? major : minor >> 16;
    const std::int64_t py = xMajor ? minor >> 16 : major;
    if (keep != nullptr && (px < keep->left || px >= keep->right || py < keep->top || py >= keep->bottom)) continue;
    if (px >= 0 && py >= 0 && px < m_width && py < m_height) m_pixels[static_cast<std::size_t>(py * m_width + px)] = pen;
  }
}

namespace {

// The font colour with coverage a (0 to 255) over the opaque pixel q, each channel
// rounded.
std::uint32_t Over(std::uint32_t font, std::uint32_t q, std::uint32_t a) {
  std::uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t c = (font >> shift & 0xFF) * a + (q >> shift & 0xFF) * (255 - a);  // [0, 65025]
    out |= ((c + 127) / 255) << shift;
  }
  return out;
}

}  // namespace

const Raster::BlendTable& Raster::TableFor(std::uint32_t font, std::uint32_t ground) {
  for (const BlendTable& table : m_tables) {
    if (table.made && table.font == font && table.ground == ground) return table;
  }
  BlendTable& table = m_tables[m_nextTable];
  m_nextTable = (m_nextTable + 1) % m_tables.size();
  table.made = true;
  table.font = font;
  table.ground = ground;
  for (std::uint32_t a = 0; a < table.over.size(); ++a) table.over[a] = Over(font, ground, a);
  return table;
}

void Raster::Blend(const GlyphMask& mask, std::int64_t x, std::int64_t y) {
  const std::int64_t width = std::int64_t{mask.advance} + 2 * std::int64_t{mask.margin};
  const std::int64_t height = std::int64_t{mask.height} + 2 * std::int64_t{mask.margin};
  if (mask.margin < 0 || static_cast<std::int64_t>(mask.coverage.size()) != width * height) return;
  const std::int64_t left = x - mask.margin, top = y - mask.margin;
  const std::uint32_t font = Packed(m_font, m_order);
  const BlendTable& table = TableFor(font, Packed(m_brush, m_order));
  const std::int64_t i0 = std::max<std::int64_t>(0, -left), i1 = std::min<std::int64_t>(width, m_width - left);
  const std::int64_t j0 = std::max<std::int64_t>(0, -top), j1 = std::min<std::int64_t>(height, m_height - top);
  for (std::int64_t j = j0; j < j1; ++j) {
    const std::uint8_t* from = mask.coverage.data() + j * width;
    std::uint32_t* to = m_pixels.data() + (top + j) * m_width + left;
    for (std::int64_t i = i0; i < i1;) {
      // Most of a mask is blank: four pixels without ink are passed at once.
      std::uint32_t four = 1;
      if (i1 - i >= 4) std::memcpy(&four, from + i, sizeof four);
      if (four == 0) {
        i += 4;
        continue;
      }
      const std::uint32_t a = from[i];
      if (a != 0) to[i] = to[i] == table.ground ? table.over[a] : Over(font, to[i], a);
      ++i;
    }
  }
}

namespace {

// Drawn cells beyond this many bytes are all forgotten first: a chart's texts at a
// phone's ratio fit, the printed page's (at the print scale) only in part.
constexpr std::size_t MaxDrawnBytes = std::size_t{4} << 20;

bool SameMask(const GlyphMask& a, const GlyphMask& b) {
  if (a.advance != b.advance || a.height != b.height || a.margin != b.margin) return false;
  if (a.coverage.size() != b.coverage.size()) return false;
  // Eight bytes at a time: WebAssembly's memcmp compares byte by byte.
  const std::size_t n = a.coverage.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a.coverage.data() + i, 8);
    std::memcpy(&y, b.coverage.data() + i, 8);
    if (x != y) return false;
  }
  return std::equal(a.coverage.begin() + static_cast<std::ptrdiff_t>(i), a.coverage.end(),
                    b.coverage.begin() + static_cast<std::ptrdiff_t>(i));
}

// True for a mask of its own size whose ink lies within its cell.
bool InkWithinCell(const GlyphMask& mask) {
  const std::size_t margin = static_cast<std::size_t>(std::max(mask.margin, 0));
  const std::size_t width = static_cast<std::size_t>(mask.advance) + 2 * margin;
  const std::size_t height = static_cast<std::size_t>(mask.height) + 2 * margin;
  if (mask.margin < 0 || mask.advance <= 0 || mask.height < 0 || mask.coverage.size() != width * height) return false;
  for (std::size_t j = 0; j < height; ++j) {
    const bool cellRow = j >= margin && j < height - margin;
    for (std::size_t i = 0; i < width; ++i) {
      if (cellRow && i == margin) i = width - margin;
      if (i < width && mask.coverage[j * width + i] != 0) return false;
    }
  }
  return true;
}

}  // namespace

const Raster::DrawnCell& Raster::CellFor(std::string_view text, const GlyphMask& mask) {
  const std::uint32_t font = Packed(m_font, m_order), brush = Packed(m_brush, m_order);
  auto found = m_drawn.find(text);
  if (found != m_drawn.end()) {
    for (const DrawnCell& cell : found->second) {
      if (cell.font == font && cell.brush == brush && SameMask(cell.mask, mask)) return cell;
    }
  }
  const std::size_t bytes = text.size() + mask.coverage.size() +
                            static_cast<std::size_t>(std::max(mask.advance, 0)) *
                                static_cast<std::size_t>(std::max(mask.height, 0)) * sizeof(std::uint32_t);
  // At the print scale most texts are drawn once and their cells are large.
  if (bytes > MaxDrawnBytes / 128) return m_unkept;
  if (m_drawnBytes + bytes > MaxDrawnBytes) {
    m_drawn.clear();
    m_drawnBytes = 0;
    found = m_drawn.end();
  }
  if (found == m_drawn.end()) found = m_drawn.emplace(std::string(text), std::vector<DrawnCell>()).first;
  DrawnCell& cell = found->second.emplace_back(DrawnCell{font, brush, mask, {}});
  m_drawnBytes += bytes;
  if (InkWithinCell(mask)) {
    // Each pixel of the cell is the brush with the ink's coverage blended over it.
    const BlendTable& table = TableFor(font, brush);
    const std::size_t advance = static_cast<std::size_t>(mask.advance);
    const std::size_t margin = static_cast<std::size_t>(mask.margin);
    const std::size_t width = advance + 2 * margin;
    cell.pixels.resize(advance * static_cast<std::size_t>(mask.height));
    for (std::size_t j = 0; j < static_cast<std::size_t>(mask.height); ++j) {
      for (std::size_t i = 0; i < advance; ++i) {
        cell.pixels[j * advance + i] = table.over[mask.coverage[(j + margin) * width + margin + i]];
      }
    }
  }
  return cell;
}

void Raster::TextOut(int x, int y, std::string_view text) {
  Flush();
  const GlyphMask* mask = m_glyphs.Glyphs(text);
  if (mask == nullptr || mask->advance <= 0) return;
  const int dx = Device(x), dy = Device(y);
  const DrawnCell& cell = CellFor(text, *mask);
  if (!cell.pixels.empty() && dx >= 0 && dy >= 0 && dx <= m_width - mask->advance && dy <= m_height - mask->height) {
    // The same pixels as below: within the cell the ink lies on the brush alone.
    const std::size_t advance = static_cast<std::size_t>(mask->advance);
    for (int j = 0; j < mask->height; ++j) {
      std::memcpy(m_pixels.data() + static_cast<std::size_t>(dy + j) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(dx),
                  cell.pixels.data() + static_cast<std::size_t>(j) * advance, advance * sizeof(std::uint32_t));
    }
  } else {
    Fill(m_brush, dx, dy, mask->advance, mask->height);
    Blend(*mask, dx, dy);
  }
  m_cells.push_back({dx, dy, mask->advance, mask->height, std::string(text)});
}
