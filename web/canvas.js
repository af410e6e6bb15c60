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

// The glyphs of text at pixelSize, for the core: the cell's advance and height, the
// margin, and the coverage, (advance + 2 margin) x (height + 2 margin) bytes.
export function lendGlyphs(text, pixelSize) {
  const { ascent, height, margin } = cellAt(pixelSize);
  const font = `${pixelSize}px ${FontFamilies}`;
  setScratchFont(font);
  const advance = Math.max(0, Math.round(scratch.measureText(text).width));
  const w = advance + 2 * margin, h = height + 2 * margin;
  const c = scratch.canvas;
  if (c.width < w || c.height < h) {
    c.width = Math.max(c.width, w);
    c.height = Math.max(c.height, h);
    // A new size starts the context afresh (black fill, its default font).
    scratch.font = font;
  }
  scratch.clearRect(0, 0, w, h);
  scratch.fillText(text, margin, margin + ascent);
  const coverage = new Uint8Array(w * h);
  if (w > 0 && h > 0) {
    const data = scratch.getImageData(0, 0, w, h).data;
    for (let i = 0; i < coverage.length; ++i) coverage[i] = data[4 * i + 3];
  }
  return { advance, height, margin, coverage };
}

// A played picture ({width, height, pixels}) onto canvas, which takes its size.
export function show(canvas, picture) {
  if (canvas.width !== picture.width) canvas.width = picture.width;
  if (canvas.height !== picture.height) canvas.height = picture.height;
  if (picture.width === 0 || picture.height === 0) return;
  // Given nothing but whole pictures: kept in memory, not on the GPU, a picture put
  // is a copy rather than an upload.
  const ctx = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
  ctx.putImageData(new ImageData(picture.pixels, picture.width, picture.height), 0, 0);
}
