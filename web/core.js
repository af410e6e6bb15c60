// SPDX-License-Identifier: MIT

// The core (norbex.wasm) as the page asks it: every request and answer is JSON
// through one command call, and one call plays a named picture into pixels. Bytes
// (a file's, the register's) go in JSON texts as the characters U+0000 to U+00FF,
// one a byte.

import createNorbex from './norbex.js';
import { fromCp932, toCp932 } from './cp932.js';
import { lendGlyphs } from './canvas.js';

// The register is kept as the bytes of its file, exactly as the desktop writes it,
// one character per byte.
export const StoreKey = 'Norbex/Biodata.txt';
const norbexStore = {
  read() {
    const text = localStorage.getItem(StoreKey);
    return text === null ? null : bytesOf(text);
  },
  write(bytes) {
    localStorage.setItem(StoreKey, textOf(bytes));
  },
};

export function bytesOf(text) {
  return Uint8Array.from(text, (c) => c.charCodeAt(0));
}

export function textOf(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
  return text;
}

const core = await createNorbex({ norbexCodec: { fromCp932, toCp932 }, norbexStore, norbexGlyphs: lendGlyphs });
const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The request into the core's input; its byte count. Encoded in place: a character
// takes at most three bytes of UTF-8.
function write(request) {
  const text = JSON.stringify(request);
  const at = core._norbex_input(3 * text.length);
  return encoder.encodeInto(text, core.HEAPU8.subarray(at, at + 3 * text.length)).written;
}

function output() {
  const at = core._norbex_output();
  return JSON.parse(decoder.decode(core.HEAPU8.subarray(at, at + core._norbex_output_size())));
}

// The core's answer to a request ({command, ...}).
export function ask(request) {
  core._norbex_command(write(request));
  return output();
}

// Where each picture's pixels were last played, by name.
const played = new Map();

// Plays a picture ({picture, width, height, ratio}, see Pictures.h); its size in
// device pixels and its pixels, in the core's memory until the next play of it.
export function play(request) {
  const at = core._norbex_play(write(request));
  const { width, height } = output();
  played.set(request.picture === 'note' ? 'chart' : request.picture, { at, width, height });
  return { width, height, pixels: new Uint8ClampedArray(core.HEAPU8.buffer, at, width * height * 4) };
}

// A copy of the pixels of the picture name was last played into.
export function pixels(name) {
  const picture = played.get(name);
  return picture ? core.HEAPU8.slice(picture.at, picture.at + picture.width * picture.height * 4) : new Uint8Array(0);
}
