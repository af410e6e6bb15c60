// SPDX-License-Identifier: MIT

#pragma once

// A name is kept composed (Unicode's normalization form C), so that the same name
// typed on two keyboards, or pasted from two programs, is the same bytes in the
// register: か followed by a combining voiced mark becomes が, e and a combining acute
// become é, Hangul jamo become their syllable. Standard C++ only; the data comes from
// Python's unicodedata at build time (NfcUnicodeVersion gives its version).

#include <string>
#include <string_view>

// text in normalization form C. Only well-formed UTF-8 characters change: a byte
// that belongs to no well-formed character (a stray continuation byte, a cut or
// overlong sequence, a surrogate, a lead byte beyond U+10FFFF) is copied unchanged
// and stands between characters as a starter that nothing composes with.
std::string ToNfc(std::string_view text);

// The Unicode version of ToNfc's data, such as "14.0.0".
std::string_view NfcUnicodeVersion();
