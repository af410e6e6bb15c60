// SPDX-License-Identifier: MIT

// The canvases' side of the core's pictures: the glyphs the core asks for, and the
// pixels it gives put on a canvas as they are.
//
// A text's glyphs are its coverage as the browser draws the whole text, opaque on a
// clear scratch canvas at the pixel size the core asks for, with a margin of a sixth
// of that size for ink that leaves the cell (a parenthesis reaches a pixel below it).

// A wide ideograph (U+56FD), whose ascent and descent are the font's cell's.
const SampleGlyph = '\u56fd';
// The window's font, as the core names it.
let FontFamilies = 'sans-serif';
export function setFont(families) {
  FontFamilies = families;
  cells.clear();
  characters.clear();
  advances.clear();
}

// Off the document where the browser has it: reading its pixels back costs less.
const scratch = (typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(1, 1) : document.createElement('canvas'))
  .getContext('2d', { willReadFrequently: true });
// The font set on it last (what the context gives back is written otherwise).
let scratchFont = '';
function setScratchFont(font) {
  if (scratchFont !== font) scratch.font = scratchFont = font;
}

// The font's cell at a pixel size: its ascent and height, each rounded up to a whole
// pixel as a hinted font's are (the context gives them rounded, so they are measured
// at a hundred times the size), and the margin.
const cells = new Map();
function cellAt(pixelSize) {
  let cell = cells.get(pixelSize);
  if (!cell) {
    setScratchFont(`${pixelSize * 100}px ${FontFamilies}`);
    const m = scratch.measureText(SampleGlyph);
    const ascent = Math.ceil(m.fontBoundingBoxAscent / 100 - 0.01);
    cell = { ascent, height: ascent + Math.ceil(m.fontBoundingBoxDescent / 100 - 0.01), margin: Math.ceil(pixelSize / 6) };
    cells.set(pixelSize, cell);
  }
  return cell;
}

// Characters the browser draws in a text as it draws each alone at the same pen
// position: digits, ASCII punctuation and the blank, kana, kanji, CJK punctuation and
// full-width forms, where no shaping joins or kerns two characters. Letters (which
// fonts kern), marks and everything else are drawn in whole texts.
const Composable = /^[\u0020-\u0040\u005B-\u0060\u007B-\u007E\u2212\u3000-\u3098\u309B-\u30FF\u3400-\u4DBF\u4E00-\u9FFF\uFF01-\uFF5E]+$/u;
// Characters' glyphs drawn alone, by pixel size, character and the fraction of a pixel
// right of their cell's left edge where a text puts them; their advances. Every month
// brings new texts (the 節入り's date and time) of characters drawn before: those are
// put together here, without reading pixels back, which costs more than drawing them.
const characters = new Map();
const advances = new Map();
const MaxCharacters = 4096;

function advanceOf(character, pixelSize) {
  const key = `${pixelSize}\0${character}`;
  let advance = advances.get(key);
  if (advance === undefined) {
    advance = scratch.measureText(character).width;
    advances.set(key, advance);
  }
  return advance;
}

// The characters of text at their pens and phases; none when the font kerns them.
function piecesOf(text, pixelSize, width) {
  if (!Composable.test(text)) return null;
  const pieces = [];
  let pen = 0;
  for (const character of text) {
    const advance = advanceOf(character, pixelSize);
    const phase = pen - Math.floor(pen);
    pieces.push({ text: character, key: `${pixelSize}\0${character}\0${phase}`, left: Math.floor(pen), phase,
      width: Math.ceil(phase + advance) });
    pen += advance;
  }
  return pen === width ? pieces : null;
}

// Draws each piece ({text, phase, width}) on its own row of the scratch canvas, phase
// pixels right of the left edge of its cell, and reads all back at once: each one's
// coverage, (width + 2 margin) x (height + 2 margin).
function drawn(pieces, cell) {
  const { ascent, margin } = cell;
  const h = cell.height + 2 * margin;
  const w = Math.max(1, ...pieces.map((piece) => piece.width + 2 * margin));
  const c = scratch.canvas;
  if (c.width < w || c.height < h * pieces.length) {
    c.width = Math.max(c.width, w);
    c.height = Math.max(c.height, h * pieces.length);
    // A new size starts the context afresh (black fill, its default font).
    scratch.font = scratchFont;
  }
  scratch.clearRect(0, 0, w, h * pieces.length);
  pieces.forEach((piece, i) => scratch.fillText(piece.text, margin + piece.phase, i * h + margin + ascent));
  const data = scratch.getImageData(0, 0, w, h * pieces.length).data;
  return pieces.map((piece, i) => {
    const pw = piece.width + 2 * margin;
    const coverage = new Uint8Array(pw * h);
    for (let j = 0; j < h; ++j) {
      for (let k = 0; k < pw; ++k) coverage[j * pw + k] = data[4 * ((i * h + j) * w + k) + 3];
    }
    return coverage;
  });
}

// The coverage of a text put together from its pieces' glyphs, each character over
// those before it, as the browser draws a text.
function composed(pieces, advance, cell) {
  const h = cell.height + 2 * cell.margin;
  const w = advance + 2 * cell.margin;
  const coverage = new Uint8Array(w * h);
  for (const piece of pieces) {
    const glyph = characters.get(piece.key);
    const pw = piece.width + 2 * cell.margin;
    for (let j = 0; j < h; ++j) {
      for (let i = 0; i < pw && piece.left + i < w; ++i) {
        const a = glyph[j * pw + i];
        if (a === 0) continue;
        const at = j * w + piece.left + i;
        coverage[at] = a + Math.floor((coverage[at] * (255 - a) + 127) / 255);
      }
    }
  }
  return coverage;
}

// The glyphs of text at pixelSize, for the core: the cell's advance and height, the
// margin, and the coverage, (advance + 2 margin) x (height + 2 margin) bytes; put
// when put together. A text of characters is put together from theirs (whole:
// false), those not drawn yet drawn with the text itself.
export function lendGlyphs(text, pixelSize, whole = false) {
  const cell = cellAt(pixelSize);
  setScratchFont(`${pixelSize}px ${FontFamilies}`);
  const width = scratch.measureText(text).width;
  const advance = Math.max(0, Math.round(width));
  const result = (coverage, put = false) => ({ advance, height: cell.height, margin: cell.margin, coverage, put });
  const pieces = whole ? null : piecesOf(text, pixelSize, width);
  const missing = pieces ? pieces.filter((piece, i) => !characters.has(piece.key) &&
    pieces.findIndex((p) => p.key === piece.key) === i) : [];
  if (pieces && missing.length === 0) return result(composed(pieces, advance, cell), true);
  const [coverage, ...glyphs] = drawn([{ text, phase: 0, width: advance }, ...missing], cell);
  if (characters.size + missing.length > MaxCharacters) characters.clear();
  missing.forEach((piece, i) => characters.set(piece.key, glyphs[i]));
  return result(coverage);
}

// A played picture ({width, height, pixels}) onto canvas, which takes its size.
export function show(canvas, picture) {
  if (canvas.width !== picture.width) canvas.width = picture.width;
  if (canvas.height !== picture.height) canvas.height = picture.height;
  if (picture.width === 0 || picture.height === 0) return;
  contextOf(canvas).putImageData(new ImageData(picture.pixels, picture.width, picture.height), 0, 0);
}

// Given nothing but whole pictures: kept in memory, not on the GPU, a picture put is
// a copy rather than an upload. Asked once a canvas: asking costs a tenth of a put.
const contexts = new WeakMap();
function contextOf(canvas) {
  let ctx = contexts.get(canvas);
  if (!ctx) {
    ctx = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
    contexts.set(canvas, ctx);
  }
  return ctx;
}

// For the tests: of texts, those put together from their characters at pixelSize,
// and those among them whose coverage differs from the text drawn whole.
export function composedAsDrawn(texts, pixelSize) {
  const found = { composed: [], differ: [] };
  for (const text of texts) {
    const whole = lendGlyphs(text, pixelSize, true).coverage;
    lendGlyphs(text, pixelSize);
    const put = lendGlyphs(text, pixelSize);
    if (!put.put) continue;
    found.composed.push(text);
    if (put.coverage.length !== whole.length || put.coverage.some((v, i) => v !== whole[i])) found.differ.push(text);
  }
  return found;
}
