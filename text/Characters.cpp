// SPDX-License-Identifier: MIT

#include "Characters.h"

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The cast keeps bytes of 0x80 and above out of the range, where a signed char would make them
// negative. As a result, bytes of multi-byte characters are never trimmed.
bool IsBlankOrControl(char byte) { return static_cast<unsigned char>(byte) <= 32; }

}  // namespace

std::size_t CharacterBytes(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // Leads C0 and C1 get length 1 because they could only start an overlong two-byte form. Leads
  // above F4 are caught on the next line.
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
  // A sequence cut off by the end of the text counts as a single byte, as does any byte that is
  // not a lead. at must be below text.size().
  if (length == 1 || lead > 0xF4 || text.size() - at < length) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return 1;
  }
  return length;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  const auto put = [&out](char32_t byte) { out.push_back(static_cast<char>(byte)); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0 | code >> 6);
    put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // For U+304C this gives E3, then (0x304C >> 6) & 0x3F = 0x01 becomes 81, then 0x4C & 0x3F
    // becomes 8C.
    put(0xE0 | code >> 12);
    put(0x80 | (code >> 6 & 0x3F));
    put(0x80 | (code & 0x3F));
  } else {
    put(0xF0 | code >> 18);
    put(0x80 | (code >> 12 & 0x3F));
    put(0x80 | (code >> 6 & 0x3F));
    put(0x80 | (code & 0x3F));
  }
}

char32_t CodePointAt(std::string_view text, std::size_t at) {
  const std::size_t bytes = CharacterBytes(text, at);
  const auto lead = static_cast<unsigned char>(text[at]);
  if (bytes == 1) return lead < 0x80 ? lead : char32_t{0xFFFD};
  // The mask keeps the lead's payload bits. For C3 A9, 0xC3 & 0x1F = 3, and 3 << 6 | 0x29 = 0xE9.
  char32_t code = lead & (0x7F >> bytes);
  for (std::size_t i = 1; i < bytes; ++i) code = code << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  return code;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += CharacterBytes(text, at)) ++count;
  return count;  // [0, text.size()]
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  // Each stray byte uses up one of count. A count larger than the number of characters returns the
  // whole text.
  for (; count > 0 && end < text.size(); --count) end += CharacterBytes(text, end);
  return text.substr(0, end);
}

std::string_view Trimmed(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlankOrControl(text[begin])) ++begin;
  while (end > begin && IsBlankOrControl(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}
