// SPDX-License-Identifier: MIT

#include "IconvCp932Codec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Microsoft's code page 932, not IBM-943: the controls 0x1A, 0x1C and 0x7F, the
// backslash and the tilde are themselves, and NEC and IBM extensions are there.
TEST(IconvCp932Codec, BothWaysByTheTable) {
  struct Case {
    std::string utf8;
    std::string cp932;
  };
  const IconvCp932Codec codec;
  ASSERT_TRUE(codec.IsValid());
  for (const Case& c : {Case{"1970", "1970"},
                        Case{"", ""},
                        Case{"①髙", "\x87\x40\xfb\xfc"},
                        Case{"昭和～", "\x8f\xba\x98\x61\x81\x60"},
                        Case{"ｱｲ", "\xb1\xb2"},
                        Case{"\\~", "\\~"},
                        Case{std::string("a\x1a\x1c\x7f\x00", 5), std::string("a\x1a\x1c\x7f\x00", 5)}}) {
    EXPECT_EQ(codec.ToCp932(c.utf8), c.cp932) << c.utf8;
    EXPECT_EQ(codec.FromCp932(c.cp932), c.utf8) << c.utf8;
  }
}

TEST(IconvCp932Codec, WhatDoesNotConvertBecomesAQuestionMark) {
  struct Case {
    std::string from;
    std::string to;
  };
  const IconvCp932Codec codec;
  // Characters the code page lacks, and bytes that are no UTF-8, one "?" each.
  for (const Case& c : {Case{"😀", "?"}, Case{"aㄅb", "a?b"}, Case{"x\xed\xa0\x80y", "x???y"},
                        Case{"\xe3\x81", "??"}, Case{"\xff" "1", "?1"}}) {
    EXPECT_EQ(codec.ToCp932(c.from), c.to) << c.from;
  }
  // Bytes that start no character, and a lead byte cut off by the end, one "?" each.
  for (const Case& c : {Case{"\x80\xff", "??"}, Case{"1\x81", "1?"}, Case{"\x81\x20" "2", "? 2"},
                        Case{"\xa0", "?"}}) {
    EXPECT_EQ(codec.FromCp932(c.from), c.to) << c.from;
  }
}

// What was read once saves and reads back the same, so a register survives every
// save after its first.
TEST(IconvCp932Codec, ReadTextSavesAndReadsBackTheSame) {
  const IconvCp932Codec codec;
  std::mt19937 random(932);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes(random() % 12, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    const std::string read = codec.FromCp932(bytes);
    ASSERT_EQ(codec.FromCp932(codec.ToCp932(read)), read) << ::testing::PrintToString(bytes);
  }
}

}  // namespace
