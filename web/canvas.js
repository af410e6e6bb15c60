// SPDX-License-Identifier: MIT

// The chart's canvas on the page: plays the core's drawing (the five primitives and
// the three colours, as words out of the module's memory) onto a 2D context with the
// pixel semantics every Norbex canvas keeps. Rectangles cover x1..x2-1 and
// y1..y2-1, outlined in the pen colour and filled with the brush colour; ellipses are
// inscribed in the same box; a line leaves out its last pixel; a text's cell, its
// top-left corner at the point, is opaque in the brush colour.
//
// The 2D context antialiases every path it strokes, so the picture is composed
// here in a buffer of pixels: outlines, lines and ellipses are set pixel by pixel,
// as the desktop's raster engine sets them with its aliased one-pixel pen, so the
// same figures on both faces cover the same pixels. Only the glyphs are the
// browser's: each text is drawn once on a scratch canvas and its pixels are then
// blended into the buffer, which goes to the canvas in one piece after each
// drawing. Drawing the chart's few hundred texts and few thousand runs of pixels
// through the context, call by call, takes several times longer.
//
// The picture has device pixels: at a ratio r every coordinate becomes the nearest
// device pixel of r times it and texts are laid out at 12 r pixels, so lines stay
// one device pixel wide on any screen, as on the desktop.

export const PictureWidth = 721;
export const PictureHeight = 417;
// The window's font, as the core names it (setFont), for canvases made after.
let FontFamilies = 'sans-serif';
let FontPixelSize = 12;
export function setFont(families, pixelSize) {
  FontFamilies = families;
  FontPixelSize = pixelSize;
}

// What each call's first word says; the four words after it are its arguments.
const PenColor = 0, BrushColor = 1, FontColor = 2, Rectangle = 3, Ellipse = 4,
  MoveTo = 5, LineTo = 6, TextOut = 7, WordsPerCall = 5;
// The area a full clearing covers: a drawing that starts with it replaces the picture.
const ClearedWidth = 720, ClearedHeight = 420;
const MaxKept = 64;

const utf8 = new TextDecoder();

// A font colour and a brush colour as one number.
function colourPair(font, brush) {
  return font * 16777216 + brush;
}

// A colour as a pixel of the buffer: bytes r, g, b, a in memory order.
function pixelOf(rgb) {
  return (0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff)) >>> 0;
}

function cssColor(rgb) {
  return `rgb(${(rgb >> 16) & 255},${(rgb >> 8) & 255},${rgb & 255})`;
}

// Rounds half away from zero, as C's round does.
function roundAway(v) {
  return v < 0 ? -Math.round(-v) : Math.round(v);
}

export class ChartCanvas {
  constructor(canvas) {
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d', { alpha: false });
    this.scratch = document.createElement('canvas').getContext('2d', { willReadFrequently: true });
    this.ratio = 1;
    this.pen = 0x000000;
    this.brush = 0xffffff;
    this.font = 0x000000;
    this.x = 0;
    this.y = 0;
    // The drawings since the picture was last cleared whole, to draw it again at
    // another ratio (a picture can be a chart with notes over it), and the colours
    // the first of them started from.
    this.kept = [];
    this.keptColours = [this.pen, this.brush, this.font];
    // The cells of the texts on the picture, in picture coordinates (for tests and
    // the print).
    this.cells = [];
    this.widths = new Map();
    this.pictures = new Map();
    this.setRatio(1);
  }

  // Draws at ratio from now on, on a picture of width by height device pixels (by
  // default ceil(721 r) by ceil(417 r)); what the picture shows is drawn again.
  setRatio(ratio, width, height) {
    this.ratio = ratio > 0 && Number.isFinite(ratio) ? ratio : 1;
    this.canvas.width = width || Math.max(1, Math.ceil(PictureWidth * this.ratio));
    this.canvas.height = height || Math.max(1, Math.ceil(PictureHeight * this.ratio));
    this.fontPixels = Math.max(1, roundAway(FontPixelSize * this.ratio));
    this.widths.clear();
    this.pictures.clear();
    const ctx = this.scratch;
    // The font's ascent and descent, each rounded up to a whole pixel as a hinted
    // font's are: the context gives them rounded, so they are measured at a hundred
    // times the size.
    ctx.font = `${this.fontPixels * 100}px ${FontFamilies}`;
    const m = ctx.measureText('国');
    this.ascent = Math.ceil(m.fontBoundingBoxAscent / 100 - 0.01);
    this.textHeight = this.ascent + Math.ceil(m.fontBoundingBoxDescent / 100 - 0.01);
    ctx.font = `${this.fontPixels}px ${FontFamilies}`;
    this.width = this.canvas.width;
    this.height = this.canvas.height;
    this.image = new ImageData(this.width, this.height);
    this.pixels = new Uint32Array(this.image.data.buffer);
    this.pixels.fill(0xffffffff);
    this.replay(this.kept, this.keptColours);
    this.show();
  }

  // Draws drawings again from the colours colours, as a fresh picture.
  replay(drawings, colours) {
    this.kept = [];
    this.cells = [];
    [this.pen, this.brush, this.font] = colours;
    this.keptColours = colours;
    for (const [words, texts] of drawings) this.play(words, texts);
  }

  device(c) {
    return this.ratio === 1 ? c : roundAway(c * this.ratio);
  }

  // Plays one drawing: words is an Int32Array of calls, texts the bytes their texts
  // point into. Both are copied, so they may be views into the module's memory.
  play(words, texts) {
    words = words.slice();
    texts = texts.slice();
    if (words.length >= WordsPerCall && words[0] === Rectangle && words[1] <= 0 && words[2] <= 0 &&
        words[3] >= ClearedWidth && words[4] >= ClearedHeight) {
      this.kept = [];
      this.keptColours = [this.pen, this.brush, this.font];
      this.cells = [];
    }
    // Notes over notes without a clearing keep the first drawing and the latest ones.
    if (this.kept.length >= MaxKept) this.kept.splice(1, 1);
    this.kept.push([words, texts]);
    // The texts in the order the calls draw them; no text of the core holds a NUL.
    const strings = utf8.decode(texts).split('\0');
    this.makePictures(words, strings);
    let next = 0;
    for (let i = 0; i + WordsPerCall <= words.length; i += WordsPerCall) {
      const a = words[i + 1], b = words[i + 2], c = words[i + 3], d = words[i + 4];
      switch (words[i]) {
        case PenColor: this.pen = a; break;
        case BrushColor: this.brush = a; break;
        case FontColor: this.font = a; break;
        case Rectangle: this.rectangle(this.device(a), this.device(b), this.device(c), this.device(d)); break;
        case Ellipse: this.ellipse(this.device(a), this.device(b), this.device(c), this.device(d)); break;
        case MoveTo: this.x = this.device(a); this.y = this.device(b); break;
        case LineTo: this.lineTo(this.device(a), this.device(b)); break;
        case TextOut: this.text(a, b, strings[next++]); break;
        default: break;
      }
    }
    this.show();
  }

  // The buffer onto the canvas.
  show() {
    this.ctx.putImageData(this.image, 0, 0);
  }

  // Sets the pixels of a rectangle, within the picture, to rgb.
  fill(rgb, x, y, w, h) {
    const x0 = Math.max(0, x), x1 = Math.min(this.width, x + w);
    const y0 = Math.max(0, y), y1 = Math.min(this.height, y + h);
    if (x0 >= x1) return;
    const value = pixelOf(rgb), pixels = this.pixels, W = this.width;
    if (x1 - x0 > 64) {
      // One row filled, the others copied from it.
      const first = y0 * W + x0;
      pixels.fill(value, first, first + x1 - x0);
      for (let row = y0 + 1; row < y1; ++row) pixels.copyWithin(row * W + x0, first, first + x1 - x0);
      return;
    }
    for (let row = y0; row < y1; ++row) {
      for (let i = row * W + x0, end = row * W + x1; i < end; ++i) pixels[i] = value;
    }
  }

  rectangle(x1, y1, x2, y2) {
    if (x2 < x1) [x1, x2] = [x2, x1];
    if (y2 < y1) [y1, y2] = [y2, y1];
    const w = x2 - x1, h = y2 - y1;
    if (w === 0 || h === 0) return;
    if (w <= 2 || h <= 2) {
      this.fill(this.pen, x1, y1, w, h);
      return;
    }
    this.fill(this.pen, x1, y1, w, 1);
    this.fill(this.pen, x1, y2 - 1, w, 1);
    this.fill(this.pen, x1, y1 + 1, 1, h - 2);
    this.fill(this.pen, x2 - 1, y1 + 1, 1, h - 2);
    this.fill(this.brush, x1 + 1, y1 + 1, w - 2, h - 2);
  }

  // The ellipse inscribed in the box of width w and height h from (left, top), with
  // w and h one less than the pixels it covers: the integer midpoint algorithm,
  // which walks one quadrant and mirrors each run of outline pixels into the other
  // three, filling between the two halves of each row first.
  ellipse(x1, y1, x2, y2) {
    if (x2 < x1) [x1, x2] = [x2, x1];
    if (y2 < y1) [y1, y2] = [y2, y1];
    if (x1 === x2 || y1 === y2) return;
    const left = x1, top = y1, w = Math.max(x2 - x1 - 1, 0), h = Math.max(y2 - y1 - 1, 0);
    const midX = left + ((w + 1) >> 1), midY = top + ((h + 1) >> 1);
    const runs = (x, y, length) => {
      if (length === 0) return;
      const rx = x + midX, ry = midY - y;
      const lx = midX + (midX - rx) - (length - 1) - (w & 1);
      const lLength = Math.min(length, rx - lx);
      const by = midY + (midY - ry) - (h & 1);
      if (lx + lLength < rx) {
        const fx = lx + lLength - 1, fLength = Math.max(0, rx - fx);
        this.fill(this.brush, fx, ry, fLength, 1);
        if (ry < by) this.fill(this.brush, fx, by, fLength, 1);
      }
      this.fill(this.pen, lx, ry, lLength, 1);
      this.fill(this.pen, rx, ry, length, 1);
      if (ry < by) {
        this.fill(this.pen, lx, by, lLength, 1);
        this.fill(this.pen, rx, by, length, 1);
      }
    };
    const a = w / 2, b = h / 2, aa = a * a, bb = b * b;
    let x = 0, y = (h + 1) >> 1, startX = 0;
    let d = bb - aa * b + 0.25 * aa;
    while (aa * (2 * y - 1) > 2 * bb * (x + 1)) {
      if (d < 0) {
        d += bb * (2 * x + 3);
        ++x;
      } else {
        d += bb * (2 * x + 3) + aa * (-2 * y + 2);
        runs(startX, y, x - startX + 1);
        startX = ++x;
        --y;
      }
    }
    runs(startX, y, x - startX + 1);
    d = bb * (x + 0.5) * (x + 0.5) + aa * ((y - 1) * (y - 1) - bb);
    const minY = h & 1;
    while (y > minY) {
      if (d < 0) {
        d += bb * (2 * x + 2) + aa * (-2 * y + 3);
        ++x;
      } else {
        d += aa * (-2 * y + 3);
      }
      --y;
      runs(x, y, 1);
    }
  }

  lineTo(x, y) {
    const fromX = this.x, fromY = this.y;
    this.x = x;
    this.y = y;
    const dx = x - fromX, dy = y - fromY;
    if (dx === 0 && dy === 0) return;
    if (dy === 0) {
      this.fill(this.pen, dx > 0 ? fromX : x + 1, y, Math.abs(dx), 1);
      return;
    }
    if (dx === 0) {
      this.fill(this.pen, x, dy > 0 ? fromY : y + 1, 1, Math.abs(dy));
      return;
    }
    // Walked along the major axis upwards, from its lower end: the pixel at the
    // upper end is left out. A line running the other way keeps its start and
    // leaves out its end instead.
    const xMajor = Math.abs(dx) >= Math.abs(dy);
    const backwards = xMajor ? dx < 0 : dy < 0;
    const [sx, sy, ex, ey] = backwards ? [x, y, fromX, fromY] : [fromX, fromY, x, y];
    this.walk(sx, sy, ex, ey, xMajor, backwards);
    if (backwards) this.set(fromX, fromY);
  }

  set(x, y) {
    if (x >= 0 && x < this.width && y >= 0 && y < this.height) this.pixels[y * this.width + x] = pixelOf(this.pen);
  }

  // Sets the pixels of the line from (sx, sy) to (ex, ey), its major coordinate
  // rising, without the last (and without the first when skipFirst): the minor
  // coordinate is carried in 16.16 fixed point from the end point, advanced at each
  // pixel by the slope truncated toward zero; a rising line starts half a step on,
  // so that it is sampled at the pixels' centres.
  walk(sx, sy, ex, ey, xMajor, skipFirst) {
    const [s, e, t, u] = xMajor ? [sx, ex, sy, ey] : [sy, ey, sx, ex];
    const step = Math.trunc(((u - t) * 65536) / (e - s));
    let minor = t * 65536 + (step > 0 ? Math.floor(step / 2) : 0);
    for (let major = s; major < e; ++major, minor += step) {
      if (skipFirst && major === s) continue;
      const m = Math.floor(minor / 65536);
      if (xMajor) this.set(major, m);
      else this.set(m, major);
    }
  }

  // The cell's width: the text's advance rounded to a whole pixel, measured once.
  advance(text) {
    let w = this.widths.get(text);
    if (w === undefined) {
      w = Math.round(this.scratch.measureText(text).width);
      if (this.widths.size > 1024) this.widths.clear();
      this.widths.set(text, w);
    }
    return w;
  }

  // A text's cell and glyphs as pixels, with a margin of a sixth of the font's size
  // where ink that leaves the cell (a parenthesis reaches a pixel below it) blends
  // with the picture beneath, as it does when drawn in place. Made once per text
  // and pair of colours, since a chart draws the same few dozen short texts again
  // and again; the texts a drawing needs that are not made yet are drawn together
  // and read back at once, as reading pixels back costs more than drawing them.
  makePictures(words, strings) {
    let font = this.font, brush = this.brush, next = 0;
    const wanted = new Map();
    for (let i = 0; i + WordsPerCall <= words.length; i += WordsPerCall) {
      if (words[i] === BrushColor) brush = words[i + 1];
      else if (words[i] === FontColor) font = words[i + 1];
      else if (words[i] === TextOut) {
        const text = strings[next++];
        const w = this.advance(text);
        const key = colourPair(font, brush);
        const made = this.pictures.get(text);
        if (w > 0 && !(made && made.has(key)) && !(wanted.has(text) && wanted.get(text).has(key))) {
          if (!wanted.has(text)) wanted.set(text, new Map());
          wanted.get(text).set(key, { text, font, brush, w });
        }
      }
    }
    if (wanted.size === 0) return;
    const list = [];
    for (const byColours of wanted.values()) for (const [key, want] of byColours) list.push([key, want]);
    const m = Math.ceil(this.fontPixels / 6);
    const height = this.textHeight + 2 * m;
    let width = 1;
    for (const [, { w }] of list) width = Math.max(width, w + 2 * m);
    const c = this.scratch;
    if (c.canvas.width < width || c.canvas.height < height * list.length) {
      c.canvas.width = Math.max(c.canvas.width, width);
      c.canvas.height = Math.max(c.canvas.height, height * list.length);
      c.font = `${this.fontPixels}px ${FontFamilies}`;
    }
    c.clearRect(0, 0, width, height * list.length);
    let top = 0;
    for (const [, { text, font: f, brush: b, w }] of list) {
      c.fillStyle = cssColor(b);
      c.fillRect(m, top + m, w, this.textHeight);
      c.fillStyle = cssColor(f);
      c.fillText(text, m, top + m + this.ascent);
      top += height;
    }
    const all = new Uint32Array(c.getImageData(0, 0, width, top).data.buffer);
    if (this.pictures.size + list.length > 4096) this.pictures.clear();
    top = 0;
    for (const [key, { text, w }] of list) {
      const pw = w + 2 * m;
      const pixels = new Uint32Array(pw * height);
      for (let j = 0; j < height; ++j) {
        for (let i = 0; i < pw; ++i) pixels[j * pw + i] = all[(top + j) * width + i];
      }
      top += height;
      // Per row with ink, four numbers: the row, where its ink begins and ends, and
      // whether all of it is opaque (then it is copied instead of blended).
      const rows = [];
      for (let j = 0; j < height; ++j) {
        let first = -1, last = -1, opaque = 1;
        for (let i = 0; i < pw; ++i) {
          const a = pixels[j * pw + i] >>> 24;
          if (a === 0) continue;
          if (first < 0) first = i;
          last = i;
        }
        for (let i = first; i <= last && first >= 0; ++i) if ((pixels[j * pw + i] >>> 24) !== 255) opaque = 0;
        if (first >= 0) rows.push(j, first, last + 1, opaque);
      }
      if (!this.pictures.has(text)) this.pictures.set(text, new Map());
      this.pictures.get(text).set(key, { width: pw, height, m, pixels, rows: Int32Array.from(rows) });
    }
  }

  text(px, py, text) {
    const x = this.device(px), y = this.device(py);
    const w = this.advance(text);
    if (w <= 0) return;
    const made = this.pictures.get(text);
    const picture = made && made.get(colourPair(this.font, this.brush));
    if (picture === undefined) return;
    const left = x - picture.m, top = y - picture.m;
    const W = this.width, H = this.height, to = this.pixels, from = picture.pixels;
    const rows = picture.rows;
    for (let r = 0; r < rows.length; r += 4) {
      const j = rows[r], row = top + j;
      if (row < 0 || row >= H) continue;
      const i0 = Math.max(rows[r + 1], -left), i1 = Math.min(rows[r + 2], W - left);
      if (i0 >= i1) continue;
      let k = j * picture.width + i0, t = row * W + left + i0;
      if (rows[r + 3]) {
        for (const end = k + i1 - i0; k < end; ++k, ++t) to[t] = from[k];
        continue;
      }
      for (let i = i0; i < i1; ++i, ++k, ++t) {
        const p = from[k];
        const a = p >>> 24;
        if (a === 255) {
          to[t] = p;
        } else if (a !== 0) {
          // Unpremultiplied source over an opaque picture.
          const q = to[t], b = 255 - a;
          const r = ((p & 0xff) * a + (q & 0xff) * b + 127) / 255 | 0;
          const g = (((p >>> 8) & 0xff) * a + ((q >>> 8) & 0xff) * b + 127) / 255 | 0;
          const bl = (((p >>> 16) & 0xff) * a + ((q >>> 16) & 0xff) * b + 127) / 255 | 0;
          to[t] = (0xff000000 | (bl << 16) | (g << 8) | r) >>> 0;
        }
      }
    }
    this.cells.push({ x, y, w, h: this.textHeight, text });
  }
}
