// SPDX-License-Identifier: MIT

#include "Register.h"
#include "RegisterTesting.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(EntryLabel, EraNameOrAQuestionMark) {
  struct Case {
    RegisterEntry entry;
    int eraIndex;
    std::string label;
  };
  for (const Case& c : {Case{Entry("0", "1970", "10", "26"), 0, "西暦1970/10/26"},
                        Case{Entry("1", "1", "1", "8"), 1, "平成1/1/8"},
                        Case{Entry("2", "45", "10", "26"), 2, "昭和45/10/26"},
                        Case{Entry("3", "15", "12", "25"), 3, "大正15/12/25"},
                        Case{Entry("4", "45", "7", "30"), 4, "明治45/7/30"},
                        Case{Entry("5", "1", "5", "1"), 5, "令和1/5/1"},
                        // An unknown code never reads as a digit of the year.
                        Case{Entry("6", "1", "5", "1"), -1, "?1/5/1"},
                        Case{Entry("9", "45", "1", "2"), -1, "?45/1/2"},
                        Case{Entry("00", "1", "2", "3"), -1, "?1/2/3"},
                        Case{Entry("-1", "1", "2", "3"), -1, "?1/2/3"},
                        Case{Entry("昭和", "45", "1", "2"), -1, "?45/1/2"},
                        Case{Entry("x", "", "", ""), -1, "?//"},
                        Case{Entry("", "1", "2", "3"), -1, "?1/2/3"},
                        Case{Entry("*", "1", "2", "3"), -1, "?1/2/3"},
                        // A name comes first, the date in full-width brackets after it.
                        Case{Entry("2", "45", "10", "26", "山田花子"), 2, Text(TextId::NamedEntryLabel, {"山田花子", "昭和45/10/26"})},
                        Case{Entry("9", "1", "5", "1", "髙橋 一"), -1, Text(TextId::NamedEntryLabel, {"髙橋 一", "?1/5/1"})}}) {
    EXPECT_EQ(EntryEraIndex(c.entry), c.eraIndex) << c.label;
    EXPECT_EQ(EntryLabel(c.entry), c.label);
  }
}

TEST(EntryOf, EraAsItsDecimalText) {
  EXPECT_EQ(EntryOf(5, "1", "5", "1"), Entry("5", "1", "5", "1"));
  EXPECT_EQ(EntryOf(2, "45", "10", "26", " 山田\n花子 "), Entry("2", "45", "10", "26", "山田 花子"))
      << "the name as the register keeps it";
  EXPECT_EQ(EntryOf(0, "19 70", "", "x"), Entry("0", "19 70", "", "x"));
  EXPECT_EQ(EntryOf(-1, "1", "2", "3").EraCode, "-1") << "no era chosen is no era's code";
  EXPECT_EQ(EntryEraIndex(EntryOf(-1, "1", "2", "3")), -1);
}

// A name is one line of at most twenty characters with no blank at either end, however
// it was typed or whatever a file held.
TEST(KeptName, OneLineOfAtMostTwentyCharacters) {
  const std::string twenty = "あいうえおかきくけこさしすせそたちつてと";
  struct Case {
    const char* what;
    std::string typed;
    std::string kept;
  };
  for (const Case& c : {Case{"a name", "山田花子", "山田花子"},
                        Case{"no name", "", ""},
                        Case{"blanks and controls at the ends", " \t山田 花子\x01 ", "山田 花子"},
                        Case{"only blanks", " \r\n\t ", ""},
                        Case{"CR LF is one blank", "山田\r\n花子", "山田 花子"},
                        Case{"CR alone", "山田\r花子", "山田 花子"},
                        Case{"LF alone, twice", "山田\n\n花子", "山田  花子"},
                        Case{"LF CR is two breaks", "山田\n\r花子", "山田  花子"},
                        Case{"exactly twenty", twenty, twenty},
                        Case{"cut to twenty", twenty + "なにぬ", twenty},
                        Case{"counted after the trim", "   " + twenty, twenty},
                        Case{"a cut leaves no blank at the end", "あいうえおかきくけこさしすせそたちつて x", "あいうえおかきくけこさしすせそたちつて"},
                        Case{"a cut splits no character", "1234567890123456789髙x", "1234567890123456789髙"},
                        Case{"an emoji is one character", "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀",
                             "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"},
                        Case{"a stray byte is one character", std::string(25, '\x80'), std::string(20, '\x80')},
                        Case{"a cut-off character is bytes", "1234567890123456789\xe5\xb1x", "1234567890123456789\xe5"},
                        Case{"inner controls stay", "a\tb", "a\tb"},
                        Case{"combining marks composed", "\xE3\x81\x8B\xE3\x82\x99", "\xE3\x81\x8C"},  // か U+3099: が
                        Case{"counted once composed", [] {
                               std::string decomposed;  // twenty か U+3099: forty code points
                               for (int i = 0; i < 20; ++i) decomposed += "\xE3\x81\x8B\xE3\x82\x99";
                               return decomposed;
                             }(),
                             [] {
                               std::string composed;
                               for (int i = 0; i < 20; ++i) composed += "\xE3\x81\x8C";
                               return composed;
                             }()}}) {
    EXPECT_EQ(KeptName(c.typed), c.kept) << c.what;
    EXPECT_EQ(KeptName(c.kept), c.kept) << c.what << ": kept again";
  }
}

// The name offered for the birth date in the fields: the most recent entry of that
// very date counts, named or not, and only entries in use.
TEST(RegisteredName, OfTheMostRecentEntryOfTheSameDate) {
  BirthRegister reg = RegisterOf({Entry("2", "45", "10", "26", "山田花子"), Entry("0", "1970", "10", "26"),
                                  Entry("2", "45", "10", "26", "旧姓"), Entry("0", "1970", "10", "26", "前の名"),
                                  Entry("1", "3", "5", "7", "平成")});
  reg[6] = Entry("3", "1", "2", "3", "使われない");  // after the end mark
  struct Case {
    RegisterEntry date;
    const char* name;
  };
  for (const Case& c : {Case{Entry("2", "45", "10", "26"), "山田花子"},
                        Case{Entry("2", "45", "10", "26", "別名"), "山田花子"},
                        Case{Entry("0", "1970", "10", "26"), ""},
                        Case{Entry("1", "3", "5", "7"), "平成"},
                        Case{Entry("2", "045", "10", "26"), ""},
                        Case{Entry("5", "45", "10", "26"), ""},
                        Case{Entry("2", "45", "10", "27"), ""},
                        Case{Entry("3", "1", "2", "3"), ""}}) {
    EXPECT_EQ(RegisteredName(reg, c.date), c.name) << c.date;
  }
}

TEST(PushEntry, KeepsTenSlotsMostRecentFirst) {
  BirthRegister reg = EmptyRegister();
  EXPECT_EQ(EntriesInUse(reg), 0);
  for (int i = 1; i <= 12; ++i) {
    PushEntry(reg, EntryOf(0, std::to_string(i), "1", "1"));
    EXPECT_EQ(EntriesInUse(reg), std::min(i, RegisterSlotCount));
  }
  EXPECT_EQ(reg[0].Year, "12");
  EXPECT_EQ(reg[9].Year, "3");
}

// Choosing a listed entry and registering it again pushes one of the register's own slots.
TEST(PushEntry, OneOfItsOwnSlots) {
  BirthRegister reg = RegisterOf({Entry("0", "1970", "10", "26"), Entry("2", "45", "1", "2")});
  PushEntry(reg, reg[1]);
  EXPECT_EQ(InUse(reg), (std::vector{Entry("2", "45", "1", "2"), Entry("0", "1970", "10", "26"),
                                     Entry("2", "45", "1", "2")}));
}

// From every number of entries in use (nine and ten only from a hand-edited file), a
// registration leaves the new entry first, the earlier ones after it and at most eight;
// the given-up entry's date stays in the end mark's slot.
TEST(Registered, PushesAndGivesUpTheOldestOfNine) {
  for (int before = 0; before <= RegisterSlotCount; ++before) {
    std::vector<RegisterEntry> entries;
    for (int i = 0; i < before; ++i) {
      entries.push_back(EntryOf(i % 6, std::to_string(1980 + i), "1", "2", i % 2 ? "名" + std::to_string(i) : ""));
    }
    const BirthRegister reg = RegisterOf(entries);
    const RegisterEntry typed = EntryOf(2, "50", "12", "31", "山田花子");

    const BirthRegister next = Registered(reg, typed);

    const int kept = std::min(before + 1, RegisterFileEntries);
    EXPECT_EQ(EntriesInUse(next), kept) << before << " before";
    std::vector<RegisterEntry> expected{typed};
    expected.insert(expected.end(), entries.begin(), entries.begin() + (kept - 1));
    EXPECT_EQ(InUse(next), expected) << before << " before";
    if (before >= RegisterFileEntries) {
      EXPECT_EQ(next[8], (RegisterEntry{"*", entries[7].Year, entries[7].Month, entries[7].Day}))
          << before << " before";
    }
    EXPECT_EQ(reg, RegisterOf(entries)) << "the register it starts from stays";
  }
}

TEST(KeptOnFile, ChangesNothingUpToEightEntries) {
  for (int n = 0; n <= RegisterFileEntries; ++n) {
    const BirthRegister reg = RegisterOf(std::vector<RegisterEntry>(static_cast<std::size_t>(n), Entry("0", "1", "2", "3")));
    EXPECT_EQ(KeptOnFile(reg), reg) << n;
  }
  BirthRegister full;  // ten entries, no end mark at all
  EXPECT_EQ(EntriesInUse(KeptOnFile(full)), RegisterFileEntries);
}

// The file keeps names as KeptName leaves them, and none for the end mark's slot, which
// holds no entry.
TEST(KeptOnFile, NamesAsKeptAndNoneForTheEndMark) {
  BirthRegister reg = RegisterOf({Entry("0", "1", "2", "3", " 山田\r\n花子 "), Entry("1", "4", "5", "6", "髙橋")});
  reg[2].Name = "given up";
  const BirthRegister kept = KeptOnFile(reg);
  EXPECT_EQ(InUse(kept), (std::vector{Entry("0", "1", "2", "3", "山田 花子"), Entry("1", "4", "5", "6", "髙橋")}));
  EXPECT_EQ(kept[2], Entry("*", "", "", ""));
}

}  // namespace
