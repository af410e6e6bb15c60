// SPDX-License-Identifier: MIT

#include "Characters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Each well-formed code point counts once, whatever its length. Each byte that cannot start a
// complete sequence also counts once.
TEST(CharacterCount, CountsCodePointsAndEachStrayByteAsOne) {
  struct Case {
    std::string text;
    std::size_t expected;
  };
  for (const Case& c : {
           Case{"", 0},
           Case{"abc", 3},
           Case{"é", 1},          // two bytes
           Case{"山田", 2},        // three bytes each
           Case{"😀x", 2},        // four bytes
           Case{"\x80\x80x", 3},  // continuation bytes without a lead
           Case{"\xE5\xB1", 2},   // a cut sequence: its bytes one each
           Case{"\xC0\xAF", 2},   // an overlong form is no character
           Case{"\xF5\x80\x80\x80", 4},  // beyond U+10FFFF
           Case{"a\xFF", 2},
       }) {
    // The raw bytes go into the failure message, so an ill-formed case may print unreadably.
    EXPECT_EQ(CharacterCount(c.text), c.expected) << c.text;
  }
}

// The position is a byte offset, not a character index: 田 starts at byte 3 because 山 takes three
// bytes.
TEST(CodePointAt, GivesEachCharactersCodePointAndAStrayByteAsReplacement) {
  struct Case {
    std::string text;
    std::size_t at;
    char32_t expected;
  };
  for (const Case& c : {
           Case{"a", 0, U'a'},
           Case{"xé", 1, U'é'},
           Case{"山田", 3, U'田'},
           Case{"😀", 0, U'😀'},
           Case{"−", 0, U'−'},
           Case{"\x80" "a", 0, 0xFFFD},
           Case{"\xE5\xB1", 0, 0xFFFD},
           Case{"\xC0\xAF", 0, 0xFFFD},
           Case{"\xF5\x80\x80\x80", 0, 0xFFFD},
       }) {
    EXPECT_EQ(CodePointAt(c.text, c.at), c.expected) << c.text << " at " << c.at;
  }
}

// Each case appends to "x", which checks that earlier content stays. A surrogate and a value above
// U+10FFFF both come out as EF BF BD, the UTF-8 form of U+FFFD.
TEST(AppendUtf8, WritesEachLengthAndReplacesWhatIsNoCharacter) {
  const struct {
    char32_t code;
    std::string_view bytes;
  } cases[] = {{U'A', "A"},          {U'\u00E9', "\xC3\xA9"},     {U'\u304C', "\xE3\x81\x8C"},
               {U'\U0001F600', "\xF0\x9F\x98\x80"}, {0xD800, "\xEF\xBF\xBD"}, {0x110000, "\xEF\xBF\xBD"}};
  for (const auto& c : cases) {
    std::string out = "x";
    AppendUtf8(out, c.code);
    EXPECT_EQ(out, "x" + std::string(c.bytes)) << static_cast<std::uint32_t>(c.code);
  }
}

TEST(FirstCharacters, CutsOnlyBetweenCharacters) {
  EXPECT_EQ(FirstCharacters("山田花子", 2), "山田");
  // The emoji's four bytes count as one character, so the cut falls after it.
  EXPECT_EQ(FirstCharacters("a😀b", 2), "a😀");
  // Asking for more characters than the text holds gives the whole text.
  EXPECT_EQ(FirstCharacters("山田", 5), "山田");
  EXPECT_EQ(FirstCharacters("山田", 0), "");
  // The two bytes of the cut sequence count as two characters, so the cut falls before 'x'.
  EXPECT_EQ(FirstCharacters("\xE5\xB1x", 2), "\xE5\xB1");
}

TEST(Trimmed, DropsBlanksAndControlsAtEitherEndOnly) {
  EXPECT_EQ(Trimmed(" \t山田 花子\r\n"), "山田 花子");
  // Every byte up to and including 0x20 is dropped, so text made only of them trims to empty.
  EXPECT_EQ(Trimmed("\x01\x1F "), "");
  EXPECT_EQ(Trimmed(""), "");
  // A full-width blank is a character, and code page 932's trail bytes are >= 0x40.
  EXPECT_EQ(Trimmed("　x　"), "　x　");
  EXPECT_EQ(Trimmed("\x83\x40"), "\x83\x40");
}

}  // namespace
