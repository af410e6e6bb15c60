// SPDX-License-Identifier: MIT

#include "Texts.h"

#include "Characters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

TEST(Text, FillsEachPlaceholderWithItsArgument) {
  struct Case {
    TextId id;
    std::initializer_list<std::string_view> arguments;
    std::string expected;
  };
  for (const Case& c : {
           Case{TextId::DayRangeMessage, {"1", "30", "生年月日"}, "生年月日の日は1から30までの数字で入力してください。"},
           // The same argument may stand twice, and arguments are not read again.
           Case{TextId::TenchusatsuYearRule, {"{0}"}, "（正しくは、{0}月立春から、翌年{0}月節分まで）"},
           // A placeholder without its argument stays; extra arguments are left unused.
           Case{TextId::DayRangeMessage, {"1"}, "{2}の日は1から{1}までの数字で入力してください。"},
           Case{TextId::InputErrorMessage, {"x"}, "正しく入力してください。"},
           Case{TextId::NamedEntryLabel, {"", ""}, "（）"},
       }) {
    EXPECT_EQ(Text(c.id, c.arguments), c.expected) << Text(c.id);
  }
}

TEST(Text, OfAnIdOutsideTheCatalogueIsEmpty) {
  EXPECT_EQ(Text(static_cast<TextId>(TextCount)), "");
  EXPECT_EQ(Text(static_cast<TextId>(-1)), "");
  EXPECT_EQ(Text(static_cast<TextId>(TextCount), {"a"}), "");
}

// The page reads the whole catalogue by name: every id once, in order, by a name it
// can use as a key, with a text.
TEST(Catalogue, HoldsEveryIdOnceUnderItsOwnName) {
  std::set<std::string_view> names;
  std::size_t index = 0;
  for (const CataloguedText& entry : JapaneseTexts) {
    EXPECT_EQ(static_cast<std::size_t>(entry.Id), index);
    EXPECT_EQ(Text(entry.Id), entry.Text);
    EXPECT_TRUE(names.insert(entry.Name).second) << "twice: " << entry.Name;
    EXPECT_FALSE(entry.Text.empty()) << entry.Name;
    ++index;
  }
  EXPECT_EQ(index, TextCount);
  EXPECT_EQ(JapaneseTexts[static_cast<std::size_t>(TextId::RefusalMessage)].Name, "RefusalMessage");
}

// A typo in a placeholder ("{O}", "{1") would reach the user as it stands, and a
// broken byte would show as a box.
TEST(Catalogue, HoldsWellFormedUtf8AndOnlyNumberedPlaceholders) {
  for (const CataloguedText& entry : JapaneseTexts) {
    const std::string_view text = entry.Text;
    for (std::size_t at = 0; at < text.size(); at += CharacterBytes(text, at)) {
      EXPECT_TRUE(static_cast<unsigned char>(text[at]) < 0x80 || CharacterBytes(text, at) > 1)
          << entry.Name << " at byte " << at;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (text[at] == '{') {
        EXPECT_TRUE(at + 2 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9' && text[at + 2] == '}')
            << entry.Name << " at byte " << at;
      } else if (text[at] == '}') {
        EXPECT_TRUE(at >= 2 && text[at - 2] == '{') << entry.Name << " at byte " << at;
      }
    }
  }
}

}  // namespace
