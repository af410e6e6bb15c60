// SPDX-License-Identifier: MIT

// The chart's canvas on the page: the core draws the picture's pixels (its Raster,
// through the norbex_raster_* exports of Raster.cpp), with exactly the pixels of the
// window's, and this file only lends it the browser's glyphs and puts its pixels on
// the canvas. The drawings come as the core's words and texts (DrawingBuffer).
//
// Glyphs are lent as coverage: drawn once, opaque on a clear scratch canvas, at the
// core's text size for the ratio, with a margin of a sixth of that size for ink that
// leaves the cell (a parenthesis reaches a pixel below it). What a drawing needs that
// is not lent yet is drawn together and read back at once, as reading pixels back
// costs more than drawing them. A text of digits, kana and kanji is lent as its
// characters, each at the fraction of a pixel where the text puts it, and the core
// puts it together as the browser draws it: a new month's new texts (the 節入り's
// date and time) then need no reading back. Other texts are lent whole.

// A wide ideograph (U+56FD), whose ascent and descent are the font's cell's.
const SampleGlyph = '\u56fd';
// The window's font, as the core names it (setFont), for canvases made after.
let FontFamilies = 'sans-serif';
export function setFont(families) {
  FontFamilies = families;
}

// Notes over notes without a clearing keep the first drawing and the latest ones.
const MaxKept = 64;
// The scratch canvas's height for the glyphs read back at once, well within the
// browsers' limits.
const MaxScratchHeight = 8192;

const utf8 = new TextDecoder();
const encoder = new TextEncoder();

export class ChartCanvas {
  // canvas: the <canvas>; core: the module; size: the picture's {width, height} in
  // its units, as the core gives them; penWidth: the lines' width in device pixels,
  // 0 for the screen's at each ratio as the core sets it; textScale: the texts' size
  // as for that ratio, for a drawing whose units are already device pixels (the
  // printed page).
  constructor(canvas, core, size, penWidth = 0, textScale = 0) {
    this.canvas = canvas;
    this.core = core;
    this.size = size;
    this.penWidth = penWidth;
    this.textScale = textScale;
    // Given nothing but whole pictures from the core's rasterizer: kept in memory, not
    // on the GPU, a picture put is a copy rather than an upload.
    this.ctx = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
    // Off the document where the browser has it: reading its pixels back costs less.
    const scratch = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(1, 1) : document.createElement('canvas');
    this.scratch = scratch.getContext('2d', { willReadFrequently: true });
    this.picture = 0;
    // Texts of digits, kana and kanji are lent character by character (off: whole).
    this.byCharacters = true;
    // The drawings since the picture was last cleared whole, to draw it again at
    // another ratio (a picture can be a chart with notes over it), and the colours
    // (pen, brush, font) the first of them started from.
    this.kept = [];
    this.keptColours = [0x000000, 0xffffff, 0x000000];
    this.setRatio(1);
  }

  // Draws at ratio from now on, on a picture of width by height device pixels (by
  // default the size times r, rounded up); what the picture shows is drawn again.
  setRatio(ratio, width, height) {
    const core = this.core;
    this.ratio = ratio > 0 && Number.isFinite(ratio) ? ratio : 1;
    this.canvas.width = width || Math.max(1, Math.ceil(this.size.width * this.ratio));
    this.canvas.height = height || Math.max(1, Math.ceil(this.size.height * this.ratio));
    this.width = this.canvas.width;
    this.height = this.canvas.height;
    if (this.picture) core._norbex_raster_delete(this.picture);
    this.picture = core._norbex_raster_new(this.width, this.height, this.ratio, this.penWidth);
    this.advances = new Map();
    this.fontPixels = core._norbex_raster_font_pixel_size(this.textScale || this.ratio);
    // How far ink may reach beyond a text's cell (a parenthesis reaches a pixel below it).
    this.margin = Math.ceil(this.fontPixels / 6);
    const ctx = this.scratch;
    // The font's ascent and descent, each rounded up to a whole pixel as a hinted
    // font's are: the context gives them rounded, so they are measured at a hundred
    // times the size.
    ctx.font = `${this.fontPixels * 100}px ${FontFamilies}`;
    const m = ctx.measureText(SampleGlyph);
    this.ascent = Math.ceil(m.fontBoundingBoxAscent / 100 - 0.01);
    this.textHeight = this.ascent + Math.ceil(m.fontBoundingBoxDescent / 100 - 0.01);
    ctx.font = `${this.fontPixels}px ${FontFamilies}`;
    this.replay(this.kept, this.keptColours);
    this.show();
  }

  // A white picture with nothing kept.
  clear() {
    this.kept = [];
    this.keptColours = [0x000000, 0xffffff, 0x000000];
    this.setRatio(this.ratio, this.width, this.height);
  }

  // Draws drawings again from the colours colours, as a fresh picture.
  replay(drawings, colours) {
    this.kept = [];
    this.keptColours = colours;
    this.core._norbex_raster_set_colours(this.picture, ...colours);
    for (const [words, texts] of drawings) this.play(words, texts);
  }

  // Plays one drawing: words is an Int32Array of calls, texts the bytes their texts
  // point into. Both are copied, so they may be views into the module's memory.
  play(words, texts) {
    const core = this.core;
    words = words.slice();
    texts = texts.slice();
    const colours = [0, 1, 2].map((which) => core._norbex_raster_colour(this.picture, which));
    this.write(words, texts);
    this.lendMissing(words);
    if (core._norbex_raster_play(this.picture, words.length)) {
      this.kept = [];
      this.keptColours = colours;
    }
    if (this.kept.length >= MaxKept) this.kept.splice(1, 1);
    this.kept.push([words, texts]);
    this.show();
  }

  // The text cells on the picture since it was last cleared whole, in device pixels.
  get cells() {
    const core = this.core;
    const count = core._norbex_raster_cell_count(this.picture);
    const at = core._norbex_raster_cells(this.picture) >> 2;
    const texts = core._norbex_raster_cell_texts(this.picture);
    const cells = [];
    for (let i = 0; i < count; ++i) {
      const [x, y, w, h, offset, size] = core.HEAP32.subarray(at + 6 * i, at + 6 * i + 6);
      cells.push({ x, y, w, h, text: utf8.decode(core.HEAPU8.subarray(texts + offset, texts + offset + size)) });
    }
    return cells;
  }

  // A copy of the core's pixels: four bytes r, g, b, 255 each, row by row.
  pixels() {
    const at = this.core._norbex_raster_pixels(this.picture);
    return this.core.HEAPU8.slice(at, at + this.width * this.height * 4);
  }

  // The core's pixels onto the canvas.
  show() {
    const core = this.core;
    const at = core._norbex_raster_pixels(this.picture);
    const pixels = new Uint8ClampedArray(core.HEAPU8.buffer, at, this.width * this.height * 4);
    this.ctx.putImageData(new ImageData(pixels, this.width, this.height), 0, 0);
  }

  // The drawing into the picture's drawing buffer, for norbex_raster_missing and
  // norbex_raster_play.
  write(words, texts) {
    const core = this.core;
    const at = core._norbex_raster_drawing_buffer(this.picture, words.byteLength + texts.length);
    core.HEAPU8.set(new Uint8Array(words.buffer, words.byteOffset, words.byteLength), at);
    core.HEAPU8.set(texts, at + words.byteLength);
  }

  // The texts of the drawing written that the core has no glyphs for: those to lend
  // character by character, and those to lend whole.
  missing(words) {
    const core = this.core;
    const wanted = { characters: [], whole: [] };
    if (core._norbex_raster_missing(this.picture, words.length, this.byCharacters ? 1 : 0) === 0) return wanted;
    const at = core._norbex_raster_missing_texts(this.picture);
    const texts = utf8.decode(core.HEAPU8.subarray(at, at + core._norbex_raster_missing_size(this.picture)));
    for (const entry of texts.split('\0').slice(0, -1)) {
      (entry[0] === 'c' ? wanted.characters : wanted.whole).push(entry.slice(1));
    }
    return wanted;
  }

  // Lends the glyphs of the written drawing's texts the core has not got yet.
  lendMissing(words) {
    const wanted = this.missing(words);
    this.lendWhole(wanted.whole);
    this.lendCharacters(wanted.characters);
  }

  // Draws each piece ({text, phase, width}) on its own, phase pixels right of the
  // left edge of its cell width pixels wide, and lends its coverage through
  // lendOne(piece, textSize), with the text's UTF-8 and then the coverage in the
  // core's buffer. The pieces are drawn together and read back at once, as many as a
  // canvas holds.
  drawPieces(pieces, lendOne) {
    const c = this.scratch;
    const core = this.core;
    const m = this.margin;
    const height = this.textHeight + 2 * m;
    const perBatch = Math.max(1, Math.floor(MaxScratchHeight / height));
    for (let first = 0; first < pieces.length; first += perBatch) {
      const batch = pieces.slice(first, first + perBatch);
      const width = Math.max(1, ...batch.map((piece) => piece.width + 2 * m));
      if (c.canvas.width < width || c.canvas.height < height * batch.length) {
        c.canvas.width = Math.max(c.canvas.width, width);
        c.canvas.height = Math.max(c.canvas.height, height * batch.length);
        // A new size starts the context afresh (black fill, its default font).
        c.font = `${this.fontPixels}px ${FontFamilies}`;
      }
      c.clearRect(0, 0, width, height * batch.length);
      batch.forEach((piece, i) => c.fillText(piece.text, m + piece.phase, i * height + m + this.ascent));
      const all = c.getImageData(0, 0, width, height * batch.length).data;
      batch.forEach((piece, i) => {
        const bytes = encoder.encode(piece.text);
        const pw = piece.width + 2 * m;
        const at = core._norbex_raster_buffer(this.picture, bytes.length + pw * height);
        const heap = core.HEAPU8;
        heap.set(bytes, at);
        let to = at + bytes.length;
        for (let j = 0; j < height; ++j) {
          const row = (i * height + j) * width;
          for (let k = 0; k < pw; ++k) heap[to++] = all[4 * (row + k) + 3];
        }
        lendOne(piece, bytes.length);
      });
    }
  }

  // Lends the glyphs of whole texts, none lent yet.
  lendWhole(texts) {
    if (texts.length === 0) return;
    const pieces = texts.map((text) => ({ text, phase: 0, width: Math.max(0, Math.round(this.scratch.measureText(text).width)) }));
    this.drawPieces(pieces, (piece, size) =>
      this.core._norbex_raster_lend_glyphs(this.picture, size, piece.width, this.textHeight, this.margin));
  }

  // Lends the glyphs of the characters of texts at the fractions of a pixel where the
  // texts put them, each character and fraction once a call: the core puts the texts
  // together from them, as the browser draws a text one character after another.
  lendCharacters(texts) {
    const pieces = [];
    const whole = [];
    const drawn = new Set();
    for (const text of texts) {
      // A font that kerns two of its characters draws the text otherwise: it is lent
      // whole, and the core then takes it as lent.
      let width = 0;
      for (const character of text) width += this.advanceOf(character);
      if (width !== this.scratch.measureText(text).width) {
        whole.push(text);
        continue;
      }
      let pen = 0;
      for (const character of text) {
        const advance = this.advanceOf(character);
        const phase = pen - Math.floor(pen);
        const key = `${character}\0${phase}`;
        if (!drawn.has(key)) {
          drawn.add(key);
          pieces.push({ text: character, phase, advance, width: Math.ceil(phase + advance) });
        }
        pen += advance;
      }
    }
    this.drawPieces(pieces, (piece, size) => this.core._norbex_raster_lend_character(
      this.picture, size, piece.phase, piece.advance, piece.width, this.textHeight, this.margin));
    this.lendWhole(whole);
  }

  // A character's advance in pixels, measured once.
  advanceOf(character) {
    let advance = this.advances.get(character);
    if (advance === undefined) {
      advance = this.scratch.measureText(character).width;
      this.advances.set(character, advance);
    }
    return advance;
  }
}
