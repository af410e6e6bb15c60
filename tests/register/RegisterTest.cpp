// SPDX-License-Identifier: MIT

#include "Register.h"
#include "RegisterTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(EntryLabel, EraNameOrAQuestionMark) {
  struct Case {
    RegisterEntry entry;
    int eraIndex;
    const char* label;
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
                        Case{Entry("*", "1", "2", "3"), -1, "?1/2/3"}}) {
    EXPECT_EQ(EntryEraIndex(c.entry), c.eraIndex) << c.label;
    EXPECT_EQ(EntryLabel(c.entry), c.label);
  }
}

TEST(EntryOf, EraAsItsDecimalText) {
  EXPECT_EQ(EntryOf(5, "1", "5", "1"), Entry("5", "1", "5", "1"));
  EXPECT_EQ(EntryOf(0, "19 70", "", "x"), Entry("0", "19 70", "", "x"));
  EXPECT_EQ(EntryOf(-1, "1", "2", "3").EraCode, "-1") << "no era chosen is no era's code";
  EXPECT_EQ(EntryEraIndex(EntryOf(-1, "1", "2", "3")), -1);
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
    for (int i = 0; i < before; ++i) entries.push_back(EntryOf(i % 6, std::to_string(1980 + i), "1", "2"));
    const BirthRegister reg = RegisterOf(entries);
    const RegisterEntry typed = EntryOf(2, "50", "12", "31");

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

}  // namespace
