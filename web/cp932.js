// SPDX-License-Identifier: MIT

// Code page 932 for the register file, as the browser knows it. The browser's
// decoder for shift_jis is the Windows code page (NEC and IBM rows included); it has
// no encoder, so the reverse table is built once from the decoder over every
// double-byte code. Where several codes give one character, the first code wins,
// except that the NEC-selected IBM rows (lead bytes 0xED and 0xEE) yield to the IBM
// rows: the choice Windows makes when it writes the same text.

const decoder = new TextDecoder('shift_jis');
let table = null;

function reverseTable() {
  if (table) return table;
  table = new Map();
  const pair = new Uint8Array(2);
  const add = (lead) => {
    for (let trail = 0x40; trail <= 0xfc; ++trail) {
      if (trail === 0x7f) continue;
      pair[0] = lead;
      pair[1] = trail;
      const text = decoder.decode(pair);
      if (text.length === 1 && text !== '\ufffd' && !table.has(text)) table.set(text, (lead << 8) | trail);
    }
  };
  for (let lead = 0x81; lead <= 0xfc; ++lead) {
    if ((lead >= 0xa0 && lead <= 0xdf) || lead === 0xed || lead === 0xee) continue;
    add(lead);
  }
  add(0xed);
  add(0xee);
  return table;
}

// The text of bytes; a byte that is not code page 932 reads as '?'.
export function fromCp932(bytes) {
  return decoder.decode(bytes).replace(/\ufffd/g, '?');
}

// The bytes of text (UTF-8 decoded already); a character code page 932 lacks is
// written as '?'.
export function toCp932(text) {
  const out = [];
  for (const ch of text) {
    const c = ch.codePointAt(0);
    if (c < 0x80) {
      out.push(c);
    } else if (c >= 0xff61 && c <= 0xff9f) {
      out.push(c - 0xff61 + 0xa1);
    } else {
      const code = reverseTable().get(ch);
      if (code === undefined) out.push(0x3f);
      else out.push(code >> 8, code & 0xff);
    }
  }
  return Uint8Array.from(out);
}
