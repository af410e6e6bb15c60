// SPDX-License-Identifier: MIT

// Code page 932 for the register file, converted as glibc's iconv "CP932" on the
// desktop converts it. The browser's decoder for shift_jis knows the same double-byte
// codes (NEC and IBM rows included), but it has no encoder, reads 0x80 as a
// character, and passes over a refused pair's second byte, so both tables are built
// once from the decoder over every double-byte code. Where several codes give one
// character, the first code wins, except that the NEC-selected IBM rows (lead bytes
// 0xED and 0xEE) yield to the IBM rows: the choice Windows makes when it writes the
// same text, and glibc's.

const decoder = new TextDecoder('shift_jis');
let tables = null;

// Characters glibc writes one way only, in the bytes of the character beside each:
// other forms of the yen sign and overline (ASCII's backslash and tilde), and of the
// cent, pound, not sign, dash, double bar, minus and wave dash.
const alike = [[0xa5, 0x5c], [0x203e, 0x7e], [0xa2, 0xffe0], [0xa3, 0xffe1], [0xac, 0xffe2],
               [0x2014, 0x2015], [0x2016, 0x2225], [0x2212, 0xff0d], [0x301c, 0xff5e]];

// text: the character of each double-byte code; code: the code of each character
// beyond ASCII, below 0x100 for one byte.
function codeTables() {
  if (tables) return tables;
  tables = { text: new Map(), code: new Map() };
  const pair = new Uint8Array(2);
  const add = (lead) => {
    for (let trail = 0x40; trail <= 0xfc; ++trail) {
      pair[0] = lead;
      pair[1] = trail;
      const text = decoder.decode(pair);
      if (text.length !== 1 || text === '\ufffd') continue;
      const code = (lead << 8) | trail;
      tables.text.set(code, text);
      if (!tables.code.has(text)) tables.code.set(text, code);
    }
  };
  for (let lead = 0x81; lead <= 0xfc; ++lead) {
    if ((lead >= 0xa0 && lead <= 0xdf) || lead === 0xed || lead === 0xee) continue;
    add(lead);
  }
  add(0xed);
  add(0xee);
  for (let byte = 0xa1; byte <= 0xdf; ++byte) tables.code.set(String.fromCharCode(0xff61 - 0xa1 + byte), byte);
  for (const [ch, like] of alike) {
    tables.code.set(String.fromCharCode(ch), like < 0x80 ? like : tables.code.get(String.fromCharCode(like)));
  }
  return tables;
}

// The text of bytes. A byte that starts no character, and a lead byte whose pair is
// no character, read as '?', and reading goes on at the next byte.
export function fromCp932(bytes) {
  const out = [];
  for (let i = 0; i < bytes.length; ++i) {
    const b = bytes[i];
    if (b < 0x80) {
      out.push(String.fromCharCode(b));
    } else if (b >= 0xa1 && b <= 0xdf) {
      out.push(String.fromCharCode(0xff61 - 0xa1 + b));
    } else {
      const text = i + 1 < bytes.length ? codeTables().text.get((b << 8) | bytes[i + 1]) : undefined;
      if (text === undefined) {
        out.push('?');
      } else {
        out.push(text);
        ++i;
      }
    }
  }
  return out.join('');
}

// The bytes of text (UTF-8 decoded already); a character code page 932 lacks is
// written as '?'. Language tags (U+E0000 to U+E007F), which are invisible, are left
// out, as glibc leaves them.
export function toCp932(text) {
  const out = [];
  for (const ch of text) {
    const c = ch.codePointAt(0);
    if (c < 0x80) {
      out.push(c);
    } else if (c < 0xe0000 || c > 0xe007f) {
      const code = codeTables().code.get(ch);
      if (code === undefined) out.push(0x3f);
      else if (code < 0x100) out.push(code);
      else out.push(code >> 8, code & 0xff);
    }
  }
  return Uint8Array.from(out);
}
