// SPDX-License-Identifier: MIT

#pragma once

// What "a character" of a text is, and trimming: the one definition every count, cut
// and trim of a name, a field or a message uses. A character is one code point of
// UTF-8, never split; a byte that belongs to no well-formed UTF-8 character (a stray
// continuation byte, a cut sequence, a lead byte beyond U+10FFFF) counts as one.

#include <cstddef>
#include <string>
#include <string_view>

// The bytes of the character that starts at text[at]: a lead byte with all its
// continuation bytes, or one byte. Precondition: at < text.size(). [1, 4]
std::size_t CharacterBytes(std::string_view text, std::size_t at);

// The code point of the character that starts at text[at] (its CharacterBytes),
// U+FFFD for a byte that belongs to no well-formed character. Precondition:
// at < text.size().
char32_t CodePointAt(std::string_view text, std::size_t at);

// code as UTF-8 after out; a code beyond U+10FFFF or a surrogate as U+FFFD.
void AppendUtf8(std::string& out, char32_t code);

// The characters in text. [0, text.size()]
std::size_t CharacterCount(std::string_view text);

// The first `count` characters of text (all of it when it has fewer).
std::string_view FirstCharacters(std::string_view text, std::size_t count);

// text without the bytes <= 32 at either end: blanks, line ends and other controls.
// No such byte is part of a UTF-8 character, nor the trail byte of a code page 932
// character (never below 0x40), so trimming cuts no character in either.
std::string_view Trimmed(std::string_view text);
