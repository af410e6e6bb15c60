// SPDX-License-Identifier: MIT

#include "Nfc.h"

#include "Characters.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Sorted arrays, searched by halving: a name is a few dozen characters, so a search
// per character costs little, and the arrays keep the page small.
#include "NfcData.inc"

// A byte that belongs to no well-formed character travels as StrayByte + byte, a
// value beyond every code point: class 0, no decomposition, no composition.
constexpr char32_t StrayByte = 0x110000;
static_assert(StrayByte + 0xFF > 0x10FFFF && StrayByte + 0xFF < (char32_t{1} << 21));

// Hangul syllables: 19 leading x 21 vowel x 28 trailing (the first "no trailing").
constexpr char32_t SyllableBase = 0xAC00, LeadingBase = 0x1100, VowelBase = 0x1161, TrailingBase = 0x11A7;
constexpr char32_t LeadingCount = 19, VowelCount = 21, TrailingCount = 28;
constexpr char32_t SyllableCount = LeadingCount * VowelCount * TrailingCount;  // 11172

constexpr std::size_t DecompositionCount = std::size(DecompositionKeys);
static_assert(std::size(DecompositionFirsts) == DecompositionCount);

char32_t Composite(std::size_t index) { return DecompositionKeys[index] >> 10; }
char32_t First(std::size_t index) {
  return char32_t{DecompositionKeys[index] >> 8 & 3} << 16 | DecompositionFirsts[index];
}
// 0 for a singleton.
char32_t Second(std::size_t index) { return Seconds[DecompositionKeys[index] >> 1 & 0x7F]; }

// The well-formed character at text[at] and its bytes, or StrayByte + the byte and 1:
// no overlong form, no surrogate, nothing beyond U+10FFFF.
char32_t Decode(std::string_view text, std::size_t at, std::size_t& bytes) {
  const auto lead = static_cast<unsigned char>(text[at]);
  bytes = 1;
  if (lead < 0x80) return lead;
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (lead < 0xC2 || lead > 0xF4 || text.size() - at < length) return StrayByte + lead;
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if ((byte & 0xC0) != 0x80) return StrayByte + lead;
    code = code << 6 | (byte & 0x3F);
  }
  constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < Smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return StrayByte + lead;
  bytes = length;
  return code;
}

void Encode(char32_t code, std::string& out) {
  if (code >= StrayByte) {
    out.push_back(static_cast<char>(code - StrayByte));
  } else {
    AppendUtf8(out, code);
  }
}

int CombiningClass(char32_t code) {
  if (code > 0x10FFFF) return 0;
  const std::uint32_t key = static_cast<std::uint32_t>(code) << 8 | 0xFF;
  const auto run = std::upper_bound(std::begin(CombiningClassRuns), std::end(CombiningClassRuns), key);
  return static_cast<int>(run[-1] & 0xFF);  // [0, 254]; the first run starts at 0
}

// The index of code's one-level canonical decomposition, or DecompositionCount.
std::size_t FindDecomposition(char32_t code) {
  if (code > 0x10FFFF) return DecompositionCount;
  const std::uint32_t key = static_cast<std::uint32_t>(code) << 10;
  const auto entry = std::lower_bound(std::begin(DecompositionKeys), std::end(DecompositionKeys), key);
  const auto index = static_cast<std::size_t>(entry - std::begin(DecompositionKeys));
  return index < DecompositionCount && Composite(index) == code ? index : DecompositionCount;
}

void Decompose(char32_t code, std::vector<char32_t>& out) {
  if (code >= SyllableBase && code < SyllableBase + SyllableCount) {
    const char32_t index = code - SyllableBase;  // [0, 11171]
    out.push_back(LeadingBase + index / (VowelCount * TrailingCount));
    out.push_back(VowelBase + index % (VowelCount * TrailingCount) / TrailingCount);
    if (index % TrailingCount != 0) out.push_back(TrailingBase + index % TrailingCount);
    return;
  }
  const std::size_t index = FindDecomposition(code);
  if (index == DecompositionCount) {
    out.push_back(code);
    return;
  }
  Decompose(First(index), out);
  if (Second(index) != 0) Decompose(Second(index), out);
}

// The primary composite of first and second, or 0 when they do not compose.
char32_t Compose(char32_t first, char32_t second) {
  if (first >= LeadingBase && first < LeadingBase + LeadingCount && second >= VowelBase &&
      second < VowelBase + VowelCount) {
    return SyllableBase + ((first - LeadingBase) * VowelCount + second - VowelBase) * TrailingCount;
  }
  if (first >= SyllableBase && first < SyllableBase + SyllableCount && (first - SyllableBase) % TrailingCount == 0 &&
      second > TrailingBase && second < TrailingBase + TrailingCount) {
    return first + (second - TrailingBase);
  }
  const auto before = [](std::uint16_t index, std::pair<char32_t, char32_t> pair) {
    return std::pair(First(index), Second(index)) < pair;
  };
  const auto found = std::lower_bound(std::begin(Compositions), std::end(Compositions), std::pair(first, second), before);
  if (found == std::end(Compositions) || First(*found) != first || Second(*found) != second) return 0;
  return Composite(*found);
}

}  // namespace

std::string ToNfc(std::string_view text) {
  // Decompose every character fully.
  std::vector<char32_t> codes;
  codes.reserve(text.size());
  for (std::size_t at = 0, bytes = 0; at < text.size(); at += bytes) Decompose(Decode(text, at, bytes), codes);

  // Order each run of combining marks by class, keeping the order of equal classes.
  std::vector<int> classes(codes.size());
  std::transform(codes.begin(), codes.end(), classes.begin(), CombiningClass);
  for (std::size_t i = 1; i < codes.size(); ++i) {
    for (std::size_t j = i; j > 0 && classes[j] != 0 && classes[j - 1] > classes[j]; --j) {
      std::swap(codes[j], codes[j - 1]);
      std::swap(classes[j], classes[j - 1]);
    }
  }

  // Compose each character with the last starter unless a character between them
  // blocks it: one of class 0, or of a class at least its own. Those between are
  // ordered by class, so the last of them has the greatest.
  std::size_t kept = 0;  // codes[0, kept) is the composed text
  std::size_t starter = codes.size();
  int lastClass = 0;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int ccc = classes[i];
    if (starter < kept && (kept == starter + 1 || lastClass < ccc)) {
      if (const char32_t composite = Compose(codes[starter], codes[i])) {
        codes[starter] = composite;
        continue;
      }
    }
    if (ccc == 0) starter = kept;
    lastClass = ccc;
    codes[kept++] = codes[i];
  }

  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < kept; ++i) Encode(codes[i], out);
  return out;
}

std::string_view NfcUnicodeVersion() { return UnicodeVersion; }
