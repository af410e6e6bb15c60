// The chart's canvas on the page: plays the core's drawing (the five primitives and
// the three colours, as words out of the module's memory) onto a 2D context with the
// pixel semantics every Norbex canvas keeps. Rectangles cover x1..x2-1 and
// y1..y2-1, outlined in the pen colour and filled with the brush colour; ellipses are
// inscribed in the same box; a line leaves out its last pixel; a text's cell, its
// top-left corner at the point, is opaque in the brush colour.
//
// The 2D context antialiases every path it strokes, so outlines, lines and ellipses
// are set pixel by pixel here, as the desktop's raster engine sets them with its
// aliased one-pixel pen: the same figures on both faces then cover the same pixels.
// Only the glyphs are the browser's.
//
// The picture has device pixels: at a ratio r every coordinate becomes the nearest
// device pixel of r times it and texts are laid out at 12 r pixels, so lines stay
// one device pixel wide on any screen, as on the desktop.

export const FontFamilies =
  '"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPAexGothic", "Noto Sans CJK JP", sans-serif';
export const PictureWidth = 721;
export const PictureHeight = 417;
export const FontPixelSize = 12;

// What each call's first word says; the four words after it are its arguments.
const PenColor = 0, BrushColor = 1, FontColor = 2, Rectangle = 3, Ellipse = 4,
  MoveTo = 5, LineTo = 6, TextOut = 7, WordsPerCall = 5;
// The area a full clearing covers: a drawing that starts with it replaces the picture.
const ClearedWidth = 720, ClearedHeight = 420;
const MaxKept = 64;

const utf8 = new TextDecoder();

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
    const ctx = this.ctx;
    ctx.font = `${this.fontPixels}px ${FontFamilies}`;
    ctx.textBaseline = 'alphabetic';
    // The font's ascent and descent, each rounded up to a whole pixel as a hinted
    // font's are: the context gives them rounded, so they are measured at a hundred
    // times the size.
    ctx.font = `${this.fontPixels * 100}px ${FontFamilies}`;
    const m = ctx.measureText('国');
    this.ascent = Math.ceil(m.fontBoundingBoxAscent / 100 - 0.01);
    this.textHeight = this.ascent + Math.ceil(m.fontBoundingBoxDescent / 100 - 0.01);
    ctx.font = `${this.fontPixels}px ${FontFamilies}`;
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
    this.replay(this.kept, this.keptColours);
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
    words = Int32Array.from(words);
    texts = Uint8Array.from(texts);
    if (words.length >= WordsPerCall && words[0] === Rectangle && words[1] <= 0 && words[2] <= 0 &&
        words[3] >= ClearedWidth && words[4] >= ClearedHeight) {
      this.kept = [];
      this.keptColours = [this.pen, this.brush, this.font];
      this.cells = [];
    }
    // Notes over notes without a clearing keep the first drawing and the latest ones.
    if (this.kept.length >= MaxKept) this.kept.splice(1, 1);
    this.kept.push([words, texts]);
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
        case TextOut: this.text(a, b, utf8.decode(texts.subarray(c, c + d))); break;
        default: break;
      }
    }
  }

  fill(rgb, x, y, w, h) {
    this.ctx.fillStyle = cssColor(rgb);
    this.ctx.fillRect(x, y, w, h);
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
    let pixels = this.walk(sx, sy, ex, ey, xMajor);
    if (backwards) {
      pixels = pixels.filter(([px, py]) => (xMajor ? px !== sx : py !== sy));
      pixels.push([fromX, fromY]);
    }
    this.ctx.fillStyle = cssColor(this.pen);
    // Runs of pixels on one row go as one rectangle.
    for (let i = 0; i < pixels.length;) {
      const [px, py] = pixels[i];
      let n = 1;
      while (i + n < pixels.length && pixels[i + n][1] === py && pixels[i + n][0] === px + n) ++n;
      this.ctx.fillRect(px, py, n, 1);
      i += n;
    }
  }

  // The pixels of the line from (sx, sy) to (ex, ey), its major coordinate rising,
  // without the last: the minor coordinate is carried in 16.16 fixed point from the
  // end point, advanced at each pixel by the slope truncated toward zero; a rising
  // line starts half a step on, so that it is sampled at the pixels' centres.
  walk(sx, sy, ex, ey, xMajor) {
    const pixels = [];
    const [s, e, t, u] = xMajor ? [sx, ex, sy, ey] : [sy, ey, sx, ex];
    const step = Math.trunc(((u - t) * 65536) / (e - s));
    let minor = t * 65536 + (step > 0 ? Math.floor(step / 2) : 0);
    for (let major = s; major < e; ++major) {
      const m = Math.floor(minor / 65536);
      pixels.push(xMajor ? [major, m] : [m, major]);
      minor += step;
    }
    return pixels;
  }

  // The cell's width: the text's advance rounded to a whole pixel, measured once.
  advance(text) {
    let w = this.widths.get(text);
    if (w === undefined) {
      w = Math.round(this.ctx.measureText(text).width);
      if (this.widths.size > 1024) this.widths.clear();
      this.widths.set(text, w);
    }
    return w;
  }

  text(px, py, text) {
    const x = this.device(px), y = this.device(py);
    const ctx = this.ctx;
    ctx.font = `${this.fontPixels}px ${FontFamilies}`;
    const w = this.advance(text);
    if (w <= 0) return;
    this.fill(this.brush, x, y, w, this.textHeight);
    ctx.fillStyle = cssColor(this.font);
    ctx.fillText(text, x, y + this.ascent);
    this.cells.push({ x, y, w, h: this.textHeight, text });
  }
}
