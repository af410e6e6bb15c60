// SPDX-License-Identifier: MIT

#include "Characters.h"
#include "Nfc.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Encodes through AppendUtf8, the function under test elsewhere, so a surrogate would come out as
// U+FFFD. The loop over all code points skips surrogates for this reason.
std::string Utf8(const std::u32string& codes) {
  std::string out;
  for (const char32_t code : codes) AppendUtf8(out, code);
  return out;
}

// Lower-case hex with no zero padding, each byte followed by a space: "\x0A\xC3" gives "a c3 ".
// Comparing these strings makes failures show bytes instead of raw text.
std::string Hex(std::string_view bytes) {
  std::ostringstream out;
  out << std::hex;
  for (const char byte : bytes) out << static_cast<int>(static_cast<unsigned char>(byte)) << ' ';
  return out.str();
}

// Covers composition, decomposition, canonical reordering of marks, blocking, Hangul jamo,
// composition exclusions and characters outside the Basic Multilingual Plane.
TEST(ToNfc, ComposesDecomposesAndOrdersAsUnicodeDefines) {
  struct Case {
    const char* what;
    std::u32string text;
    std::u32string expected;
  };
  for (const Case& c : {
           Case{"plain text", U"Abc 山田", U"Abc 山田"},
           Case{"ka and the voiced mark", U"\u304B\u3099", U"\u304C"},
           Case{"ha and the semi-voiced mark", U"\u30CF\u309A", U"\u30D1"},
           Case{"half-width katakana and marks stay", U"\uFF8A\uFF9F\uFF76\uFF9E", U"\uFF8A\uFF9F\uFF76\uFF9E"},
           Case{"e and an acute", U"e\u0301", U"\u00E9"},
           Case{"a composite of a composite", U"\u03B1\u0313\u0300\u0345", U"\u1F82"},
           Case{"leading and vowel jamo", U"\u1100\u1161", U"\uAC00"},
           Case{"leading, vowel and trailing jamo", U"\u1112\u1175\u11C2", U"\uD7A3"},
           Case{"a syllable and a trailing jamo", U"\uAC00\u11A8", U"\uAC01"},
           Case{"a full syllable takes no trailing jamo", U"\uAC01\u11A8", U"\uAC01\u11A8"},
           Case{"the angstrom sign becomes the letter", U"\u212B", U"\u00C5"},
           Case{"a CJK compatibility ideograph", U"\uF900", U"\u8C48"},
           Case{"an excluded composite stays decomposed", U"\u0958", U"\u0915\u093C"},
           Case{"an excluded composite's pair stays a pair", U"\u0915\u093C", U"\u0915\u093C"},
           Case{"a mark of lower class moves first and composes", U"a\u0301\u0323", U"\u1EA1\u0301"},
           Case{"marks of one class keep their order", U"a\u0301\u0300", U"\u00E1\u0300"},
           Case{"a mark before the base blocks nothing after", U"\u0301a\u0301", U"\u0301\u00E1"},
           Case{"a starter between blocks", U"a b\u0301", U"a b\u0301"},
           Case{"two starters compose", U"\u0B47\u0B3E", U"\u0B4B"},
           Case{"a mark of the same class blocks", U"a\u0350\u0301", U"a\u0350\u0301"},
           Case{"beyond the plane of the ideographs", U"\U0001D15E", U"\U0001D157\U0001D165"},
       }) {
    EXPECT_EQ(Hex(ToNfc(Utf8(c.text))), Hex(Utf8(c.expected))) << c.what;
  }
}

// Ill-formed bytes pass through unchanged and act as a barrier. The last case shows that
// composition resumes after one: e followed by U+0301 still becomes C3 A9.
TEST(ToNfc, CopiesABrokenByteAndComposesNothingAcrossIt) {
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  };
  for (const Case& c : {
           Case{"a stray continuation byte", "a\x80" "b", "a\x80" "b"},
           Case{"a cut sequence at the end", "e\xE3\x82", "e\xE3\x82"},
           Case{"a cut sequence before a mark", "\xE3\x82\xCC\x81", "\xE3\x82\xCC\x81"},
           Case{"an overlong slash", "\xC0\xAF", "\xC0\xAF"},
           Case{"an overlong three-byte form", "\xE0\x80\xAF", "\xE0\x80\xAF"},
           Case{"a surrogate", "\xED\xA0\x80", "\xED\xA0\x80"},
           Case{"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},
           Case{"a lead byte of no length", "\xFF\xFE", "\xFF\xFE"},
           Case{"a broken byte between base and mark", "e\xFF\xCC\x81", "e\xFF\xCC\x81"},
           Case{"a good character after a broken one", "\xFF" "e\xCC\x81", "\xFF\xC3\xA9"},
       }) {
    EXPECT_EQ(Hex(ToNfc(c.text)), Hex(c.expected)) << c.what;
  }
}

// Lines "input;NFC", code points in hex, as Python's unicodedata.normalize gives them.
struct Expected {
  std::u32string text;
  std::u32string nfc;
};

// Reads whitespace-separated hex numbers, so "0041 0301" gives {0x41, 0x301}. std::stoul throws
// std::invalid_argument on a token that is not hex.
std::u32string CodePoints(const std::string& hex) {
  std::u32string codes;
  std::istringstream in(hex);
  for (std::string code; in >> code;) codes.push_back(static_cast<char32_t>(std::stoul(code, nullptr, 16)));
  return codes;
}

std::vector<Expected> ReadExpected() {
  std::vector<Expected> all;
  // NFC_EXPECTED is the path of the data file. If the file cannot be opened, getline fails at once
  // and the result is empty.
  std::ifstream in(NFC_EXPECTED);
  for (std::string line; std::getline(in, line);) {
    const std::size_t semicolon = line.find(';');
    // Lines without a semicolon, such as blank ones, are skipped.
    if (semicolon == std::string::npos) continue;
    all.push_back({CodePoints(line.substr(0, semicolon)), CodePoints(line.substr(semicolon + 1))});
  }
  return all;
}

TEST(ToNfc, AgreesWithPythonOnEveryCodePoint) {
  std::unordered_map<char32_t, std::u32string> changed;
  for (const Expected& e : ReadExpected()) {
    // Only single-code-point lines go into the map. Every code point missing from it is expected
    // to come back unchanged.
    if (e.text.size() == 1) changed[e.text[0]] = e.nfc;
  }
  // Stops here if the file was missing or empty, which would otherwise make every unchanged code
  // point pass without checking anything.
  ASSERT_FALSE(changed.empty()) << NFC_EXPECTED;
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    // Surrogates cannot be written as UTF-8 code points, so they are not tried.
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    const auto found = changed.find(code);
    const std::string expected = Utf8(found != changed.end() ? found->second : std::u32string(1, code));
    const std::string nfc = ToNfc(Utf8({code}));
    // Only mismatches are reported, each with its code point in upper-case hex. Hex ends in a
    // space, which separates it from "instead of".
    if (nfc != expected) {
      ADD_FAILURE() << "U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(code) << ": " << Hex(nfc)
                    << "instead of " << Hex(expected);
    }
  }
}

// Lines with two or more code points check ordering and composition across characters, which the
// single-code-point pass cannot reach.
TEST(ToNfc, AgreesWithPythonOnSequences) {
  const std::vector<Expected> all = ReadExpected();
  std::size_t sequences = 0;
  for (const Expected& e : all) {
    if (e.text.size() < 2) continue;
    ++sequences;
    EXPECT_EQ(Hex(ToNfc(Utf8(e.text))), Hex(Utf8(e.nfc))) << Hex(Utf8(e.text));
  }
  // Fails when the file holds no sequences, so an incomplete file cannot pass unnoticed.
  EXPECT_GT(sequences, 0u) << NFC_EXPECTED;
}

TEST(NfcUnicodeVersion, IsAtLeast13) {
  // std::stoi reads the leading integer of the version string, so "15.1.0" gives 15. It throws if
  // the string does not start with a number.
  EXPECT_GE(std::stoi(std::string(NfcUnicodeVersion())), 13) << NfcUnicodeVersion();
}

}  // namespace
