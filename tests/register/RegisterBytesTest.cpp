// SPDX-License-Identifier: MIT

#include "RegisterBytes.h"
#include "RegisterTesting.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

const TestCodec Codec;

// For lines of a mebibyte, where the code page is beside the point: bytes stay bytes.
class IdentityCodec final : public Cp932Codec {
 public:
  std::string ToCp932(std::string_view utf8) const override { return std::string(utf8); }
  std::string FromCp932(std::string_view bytes) const override { return std::string(bytes); }
};
const IdentityCodec Bytes;

const std::string DefaultBytes = Crlf({"0", "1970", "10", "26", "*"});
const std::vector<RegisterEntry> OneDefault = {Entry("0", "1970", "10", "26")};

std::size_t LineCount(const std::string& bytes) {
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

// reg with every slot after its first end mark's emptied.
BirthRegister UpToEndMark(BirthRegister reg) {
  for (std::size_t k = static_cast<std::size_t>(EntriesInUse(reg)) + 1; k < reg.size(); ++k) reg[k] = {};
  return reg;
}

TEST(DefaultRegisterFileBytes, FiveLinesForOneEntry) {
  EXPECT_EQ(DefaultRegisterFileBytes, DefaultBytes);
  EXPECT_EQ(ReadRegisterBytes(DefaultRegisterFileBytes, Codec), RegisterOf(OneDefault));
}

// --- ReadRegisterBytes -----------------------------------------------------------

struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<RegisterEntry> expected;
  RegisterEntry endMark = {"*", "", "", ""};  // when fewer than ten entries
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// n groups "1".."n" with no end mark.
std::string Groups(int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i) bytes += std::to_string(i % 5) + "\n" + std::to_string(i) + "\n1\n2\n";
  return bytes;
}
std::vector<RegisterEntry> GroupEntries(int n) {
  std::vector<RegisterEntry> entries;
  for (int i = 1; i <= n; ++i) entries.push_back({std::to_string(i % 5), std::to_string(i), "1", "2"});
  return entries;
}

class ReadRegisterBytesTable : public ::testing::TestWithParam<ReadCase> {};

// The slots before the end mark hold the entries, the end mark's slot its group, and
// every later slot is empty.
TEST_P(ReadRegisterBytesTable, FillsTheSlotsUpToTheEndMark) {
  const ReadCase& c = GetParam();
  BirthRegister expected = RegisterOf(c.expected);
  if (c.expected.size() < expected.size()) expected[c.expected.size()] = c.endMark;
  EXPECT_EQ(ReadRegisterBytes(c.bytes, Codec), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadRegisterBytesTable, ::testing::Values(
    ReadCase{"DefaultCrLf", DefaultBytes, OneDefault},
    ReadCase{"LineFeedsAlone", "0\n1970\n10\n26\n*\n", OneDefault},
    ReadCase{"BlanksAndControlsAroundFields", " \t0 \r\n  1970\t\r\n\x01" "10\x1f\r\n26   \r\n  *  \r\n", OneDefault},
    ReadCase{"NoLineEndAfterTheEndMark", "0\r\n1970\r\n10\r\n26\r\n*", OneDefault},
    ReadCase{"TheEndMarksGroupThenNothing", DefaultBytes + Crlf({" 1968", "1", "8 ", "4", "9", "9", "9"}), OneDefault,
             {"*", "1968", "1", "8"}},
    ReadCase{"TheEndMarksGroupCutOff", "0\n1\n2\n3\n*\n1968", {Entry("0", "1", "2", "3")}, {"*", "1968", "", ""}},
    ReadCase{"EmptyLinesAreEmptyFields", Crlf({"", "", "", "", "*"}), {Entry("", "", "", "")}},
    ReadCase{"InnerBlanksStay", Crlf({"0", "19 70", "1\t0", "26", "*"}), {Entry("0", "19 70", "1\t0", "26")}},
    ReadCase{"FortyByteFieldWhole",
             Crlf({"0", "1234567890123456789012345678901234567890", "10", "26", "2", "45", "1", "2", "*"}),
             {Entry("0", "1234567890123456789012345678901234567890", "10", "26"), Entry("2", "45", "1", "2")}},
    ReadCase{"EmptyFile", "", {}},
    ReadCase{"OnlyTheEndMark", "*\r\n", {}},
    ReadCase{"MissingEndMark", "0\r\n1970\r\n10\r\n26\r\n", OneDefault},
    ReadCase{"GroupCutOffByTheEnd", "0\n1970", {Entry("0", "1970", "", "")}},
    ReadCase{"NineGroupsThenEndMark", Groups(9) + "*\n", GroupEntries(9)},
    ReadCase{"ElevenGroupsNoEndMark", Groups(11), GroupEntries(10)},
    ReadCase{"EndMarkInTheEleventhGroup", Groups(10) + "*\n", GroupEntries(10)},
    ReadCase{"EndMarkAmongBlanks", Crlf({"0", "1", "2", "3", " \t* \x01", "9", "9", "9", "1"}), {Entry("0", "1", "2", "3")},
             {"*", "9", "9", "9"}},
    ReadCase{"StarInsideAFieldIsNoEndMark", Crlf({"**", "1", "2", "3", "*"}), {Entry("**", "1", "2", "3")}},
    // Each field goes through the code page once trimmed: a lead byte before a blank is
    // no character, and a trail byte is never taken for a line end or a blank.
    ReadCase{"ThroughTheCodePage", Crlf({"0", "\x87\x40\xfb\xfc", "\x8f\xba\x98\x61", "\x81\x20" "2", "*"}),
             {Entry("0", "①髙", "昭和", "? 2")}},
    ReadCase{"BytesOutsideTheCodePage", Crlf({"\x80", "\x80\xff", "1\x81", "\xfb", "*"}),
             {Entry("?", "??", "1?", "?")}},
    ReadCase{"Names", Crlf({"0", "1", "2", "3", "4", "5", "6", "7", "*", "", "", "", "name2=\xfb\xfc", "name1=x y"}),
             {Entry("0", "1", "2", "3", "x y"), Entry("4", "5", "6", "7", "髙")}},
    ReadCase{"NamesOnLinesOfLineFeedsAlone", "0\n1\n2\n3\n*\n\n\n\nname1=\x87\x40", {Entry("0", "1", "2", "3", "①")}},
    // The end mark's group comes first whole: right after the "*" a name line is its year.
    ReadCase{"NameLinesOnlyAfterTheEndMarksGroup", Crlf({"0", "1", "2", "3", "*", "name1=x", "name1=y"}),
             {Entry("0", "1", "2", "3")}, {"*", "name1=x", "name1=y", ""}},
    ReadCase{"NoNamesAfterAGroupCutOff", "0\n1\n2\n3\n*\nname1=x", {Entry("0", "1", "2", "3")}, {"*", "name1=x", "", ""}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Lines are read whole up to 1 MiB with their line end; a longer one makes the bytes
// unreadable rather than letting a hostile file take all memory.
TEST(ReadRegisterBytes, LineLengthLimit) {
  struct Case {
    std::size_t fieldBytes;
    const char* lineEnd;
    bool ok;
  };
  for (const Case& c : {Case{RegisterMaxLineBytes - 2, "\r\n", true},
                        Case{RegisterMaxLineBytes - 1, "\n", true},
                        Case{RegisterMaxLineBytes - 1, "\r\n", false},
                        Case{RegisterMaxLineBytes, "", true},
                        Case{RegisterMaxLineBytes + 1, "", false}}) {
    const std::string bytes = "0\r\n" + std::string(c.fieldBytes, '7') + c.lineEnd;
    const std::optional<BirthRegister> read = ReadRegisterBytes(bytes, Bytes);
    ASSERT_EQ(read.has_value(), c.ok) << c.fieldBytes << " bytes + " << std::string(c.lineEnd).size();
    if (c.ok) {
      EXPECT_EQ((*read)[0].Year.size(), c.fieldBytes);
      EXPECT_EQ(EntriesInUse(*read), 1);
    }
  }
  // After the end mark a line of any length is no fault: it ends the reading.
  EXPECT_EQ(ReadRegisterBytes(DefaultBytes + std::string(RegisterMaxLineBytes + 1, '7'), Bytes), RegisterOf(OneDefault));
  BirthRegister tailCut = RegisterOf(OneDefault);
  tailCut[1].Year = "1968";
  EXPECT_EQ(ReadRegisterBytes(DefaultBytes + "1968\n" + std::string(RegisterMaxLineBytes, '7') + "\n8\n", Bytes), tailCut);
}

// A reader may hand over only the first RegisterMaxReadBytes of a longer file: ten
// groups of the longest lines fit, and so does the byte that tells the last line of
// the longest length without a line end from a longer one.
TEST(ReadRegisterBytes, LooksNoFurtherThanItsLimit) {
  const std::string longestLine = std::string(RegisterMaxLineBytes - 1, '1') + "\n";
  std::string bytes;
  bytes.reserve(RegisterMaxReadBytes + RegisterMaxLineBytes);
  for (int i = 0; i < 39; ++i) bytes += longestLine;
  const std::size_t thirtyNine = bytes.size();
  struct Case {
    const char* name;
    std::string fortieth;  // the fortieth line and what follows, after thirty-nine of the longest
    bool ok;
  };
  for (const Case& c : {Case{"ten groups", longestLine + "0\n1\n2\n3\n*\n", true},
                        Case{"a last line of the limit", std::string(RegisterMaxLineBytes, '1'), true},
                        Case{"a last line a byte too long", std::string(RegisterMaxLineBytes + 1, '1'), false},
                        Case{"a line too long, then more", std::string(RegisterMaxLineBytes + 1, '1') + "\n*\n", false}}) {
    bytes.resize(thirtyNine);
    bytes += c.fortieth;
    const std::optional<BirthRegister> whole = ReadRegisterBytes(bytes, Bytes);
    EXPECT_EQ(whole.has_value(), c.ok) << c.name;
    EXPECT_EQ(ReadRegisterBytes(std::string_view(bytes).substr(0, RegisterMaxReadBytes), Bytes) == whole, true) << c.name;
    if (whole) {
      EXPECT_EQ(EntriesInUse(*whole), RegisterSlotCount) << c.name;
    }
  }
}

// A damaged name line loses its own name, never another entry's, and never makes the
// file unreadable.
TEST(ReadRegisterBytes, ADamagedNameLineLosesThatNameOnly) {
  struct Case {
    const char* what;
    std::string line;  // between the lines of names 1 and 3
    const char* name2;
  };
  const std::string entries = Crlf({"2", "45", "10", "26", "1", "3", "5", "7", "0", "1999", "1", "1", "*", "", "", ""});
  for (const Case& c : {Case{"a sound line", "name2=\x8f\xba\x98\x61", "昭和"},
                        Case{"blanks around it and its name", " \tname2=  x y \t", "x y"},
                        Case{"an equals sign in the name", "name2=x=y", "x=y"},
                        Case{"bytes outside the code page", "name2=\x80\xff\x81", "???"},
                        Case{"a CR inside", "name2=a\rb", "a b"},
                        Case{"longer than twenty characters", "name2=" + std::string(25, 'y'), "yyyyyyyyyyyyyyyyyyyy"},
                        Case{"a line of 60000 bytes", "name2=" + std::string(60000, 'z'), "zzzzzzzzzzzzzzzzzzzz"},
                        Case{"an empty name", "name2=", ""},
                        Case{"an empty line", "", ""},
                        Case{"no equals sign", "name2", ""},
                        Case{"no equals sign, text after", "name2\x8f\xba", ""},
                        Case{"no place", "name=x", ""},
                        Case{"place 0", "name0=x", ""},
                        Case{"a leading zero", "name02=x", ""},
                        Case{"a sign", "name+2=x", ""},
                        Case{"a place past the entries", "name4=x", ""},
                        Case{"a place past the slots", "name11=x", ""},
                        Case{"a place of twenty digits", "name99999999999999999999=x", ""},
                        Case{"a blank before the place", "name 2=x", ""},
                        Case{"a blank before the equals sign", "name2 =x", ""},
                        Case{"capitals", "Name2=x", ""},
                        Case{"text before the key", "x name2=x", ""},
                        Case{"a second line for entry 1", "name1=x", ""},
                        Case{"another end mark", "*", ""},
                        Case{"an era code", "2", ""},
                        Case{"binary", std::string("\x00\xff\xfe=\x01", 5), ""}}) {
    const std::string bytes = entries + "name1=\x87\x40\r\n" + c.line + "\r\nname3=\xfb\xfc\r\n";
    const std::optional<BirthRegister> read = ReadRegisterBytes(bytes, Codec);
    ASSERT_TRUE(read.has_value()) << c.what;
    EXPECT_EQ(InUse(*read), (std::vector{Entry("2", "45", "10", "26", "①"), Entry("1", "3", "5", "7", c.name2),
                                         Entry("0", "1999", "1", "1", "髙")}))
        << c.what;
    EXPECT_EQ((*read)[3], Entry("*", "", "", "")) << c.what;
  }
}

// The names are looked for no further than RegisterMaxNameBytes after the end mark's
// group, so a reader handing over only RegisterMaxReadBytes gets the same names, even
// when the group ends as late as it can.
TEST(ReadRegisterBytes, LooksForNamesNoFurtherThanItsLimit) {
  // Nine entries and the end mark's group, once short and once ending at the last
  // byte that ten groups of the longest lines can reach.
  const std::string shortGroups = Groups(9) + "*\n\n\n\n";
  const std::string longestLine = std::string(RegisterMaxLineBytes - 1, '1') + "\n";
  std::string longestGroups;
  for (int i = 0; i < 36; ++i) longestGroups += longestLine;
  longestGroups += "*" + std::string(RegisterMaxLineBytes - 2, ' ') + "\n";
  for (int i = 0; i < 3; ++i) longestGroups += longestLine;
  ASSERT_EQ(longestGroups.size(), RegisterSlotCount * 4 * RegisterMaxLineBytes);

  const std::string first = "name9=a\n";
  struct Case {
    const char* what;
    std::string last;   // ends at the limit
    std::string after;  // beyond it
    const char* name1;
    const char* name2;
    bool longest;  // also after the longest groups
  };
  for (const Case& c : {Case{"a last line ending at the limit", "name1=b", "", "b", "", true},
                        Case{"a line going on past the limit", "name1=b", "c\nname2=d", "", "", true},
                        Case{"a line whose line end is the last byte", "name1=b\n", "name2=c", "b", "", false},
                        Case{"a line ending one byte past the limit", "name1=b", "\nname2=c", "", "", false}}) {
    const std::size_t filler = RegisterMaxNameBytes - first.size() - c.last.size();
    const std::string names = first + "#" + std::string(filler - 2, 'x') + "\n" + c.last + c.after;
    for (const std::string* groups : {&shortGroups, static_cast<const std::string*>(&longestGroups)}) {
      if (groups == &longestGroups && !c.longest) continue;
      const std::string bytes = *groups + names;
      const std::string_view handedOver = std::string_view(bytes).substr(0, groups->size() + RegisterMaxNameBytes + 1);
      ASSERT_LE(handedOver.size(), RegisterMaxReadBytes);
      const std::optional<BirthRegister> whole = ReadRegisterBytes(bytes, Bytes);
      ASSERT_TRUE(whole.has_value()) << c.what;
      EXPECT_EQ(EntriesInUse(*whole), 9) << c.what;
      EXPECT_EQ((*whole)[8].Name, "a") << c.what;
      EXPECT_EQ((*whole)[0].Name, c.name1) << c.what;
      EXPECT_EQ((*whole)[1].Name, c.name2) << c.what;
      EXPECT_EQ(ReadRegisterBytes(handedOver, Bytes) == whole, true) << c.what;
    }
  }
}

// A name line for each of places 1..n, last place first, as "name<i>=n<i>".
std::string NameLines(int n) {
  std::string lines;
  for (int i = n; i >= 1; --i) lines += "name" + std::to_string(i) + "=n" + std::to_string(i) + "\r\n";
  return lines;
}

// A file of more entries than the slots hold keeps the names of the entries it
// keeps, whatever the number: the name lines after the end mark are reached past the
// entries given up, and a save keeps the newest eight with their names.
TEST(ReadRegisterBytes, MoreEntriesThanSlotsKeepTheirNames) {
  for (const int n : {8, 9, 10, 11, 20, 400}) {
    const std::string bytes = Groups(n) + "*\n1968\n1\n8\n" + NameLines(n);
    int entries = -1;
    const std::optional<BirthRegister> read = ReadRegisterBytes(bytes, Codec, entries);
    ASSERT_TRUE(read.has_value()) << n;
    EXPECT_EQ(entries, n);
    const int slots = std::min(n, RegisterSlotCount);
    std::vector<RegisterEntry> expected = GroupEntries(slots);
    for (int k = 0; k < slots; ++k) expected[static_cast<std::size_t>(k)].Name = "n" + std::to_string(k + 1);
    EXPECT_EQ(InUse(*read), expected) << n;

    const std::optional<BirthRegister> saved = ReadRegisterBytes(RegisterFileBytes(*read, Codec), Codec, entries);
    ASSERT_TRUE(saved.has_value()) << n;
    EXPECT_EQ(entries, std::min(n, RegisterFileEntries));
    expected.resize(static_cast<std::size_t>(std::min(n, RegisterFileEntries)));
    EXPECT_EQ(InUse(*saved), expected) << n;
  }
}

// Past the tenth entry the lines are only counted up to the end mark, within
// RegisterMaxSkippedBytes: an end mark's group that ends there brings the names, one
// that ends a byte later brings none, and a reader handing over only
// RegisterMaxReadBytes of the file gets the same, even after ten groups of the
// longest lines.
TEST(ReadRegisterBytes, LooksPastTheTenthEntryNoFurtherThanItsLimit) {
  const std::string shortGroups = Groups(10);
  const std::string longestLine = std::string(RegisterMaxLineBytes - 1, '1') + "\n";
  std::string longestGroups;
  for (int i = 0; i < 40; ++i) longestGroups += longestLine;
  ASSERT_EQ(longestGroups.size(), RegisterSlotCount * 4 * RegisterMaxLineBytes);
  const std::string endMarksGroup = "*\n\n\n\n";
  // Name lines, then more than the reader looks at.
  const std::string names = "name1=a\nname10=b\n" + std::string(RegisterMaxNameBytes, 'z');
  struct Case {
    const char* what;
    std::size_t endsAt;  // the end mark's group's last byte, from the first past the tenth group
    bool named;
  };
  for (const Case& c : {Case{"a group ending well within", 100, true},
                        Case{"a group ending at the limit", RegisterMaxSkippedBytes, true},
                        Case{"a group ending a byte past the limit", RegisterMaxSkippedBytes + 1, false}}) {
    // Two groups given up, the first with a long era line that puts the end mark's
    // group where the case wants it.
    const std::string second = "2\n2\n2\n2\n";
    const std::size_t eraLine = c.endsAt - endMarksGroup.size() - second.size() - std::string("\n1\n1\n1\n").size();
    const std::string past = std::string(eraLine, '9') + "\n1\n1\n1\n" + second + endMarksGroup + names;
    for (const std::string* groups : {&shortGroups, static_cast<const std::string*>(&longestGroups)}) {
      const std::string bytes = *groups + past;
      int entries = -1;
      const std::optional<BirthRegister> whole = ReadRegisterBytes(bytes, Bytes, entries);
      ASSERT_TRUE(whole.has_value()) << c.what;
      EXPECT_EQ(entries, 12) << c.what;
      EXPECT_EQ(EntriesInUse(*whole), RegisterSlotCount) << c.what;
      EXPECT_EQ((*whole)[0].Name, c.named ? "a" : "") << c.what;
      EXPECT_EQ((*whole)[9].Name, c.named ? "b" : "") << c.what;
      int handedOverEntries = -1;
      EXPECT_EQ(ReadRegisterBytes(std::string_view(bytes).substr(0, RegisterMaxReadBytes), Bytes,
                                  handedOverEntries) == whole,
                true)
          << c.what;
      EXPECT_EQ(handedOverEntries, entries) << c.what;
    }
  }
}

// Past the tenth entry, no end mark, one whose group is cut off, or one behind a line
// going past the limit gives no names and leaves the bytes readable; a group cut off
// by the end still counts.
TEST(ReadRegisterBytes, CountsTheEntriesItGivesUp) {
  struct Case {
    const char* what;
    std::string bytes;
    int entries;
  };
  for (const Case& c : {Case{"no end mark", Groups(25) + NameLines(2), 26},
                        Case{"a group cut off by the end", Groups(12) + "0\n19", 13},
                        Case{"the end mark's group cut off", Groups(12) + "*\n\nname1=x", 12},
                        Case{"a line going past the limit", Groups(11) + std::string(RegisterMaxSkippedBytes, '7') +
                                                                 "\n1\n1\n*\n\n\n\n" + NameLines(2), 11}}) {
    int entries = -1;
    const std::optional<BirthRegister> read = ReadRegisterBytes(c.bytes, Codec, entries);
    ASSERT_TRUE(read.has_value()) << c.what;
    EXPECT_EQ(entries, c.entries) << c.what;
    EXPECT_EQ(InUse(*read), GroupEntries(10)) << c.what;
  }
}

// --- RegisterFileBytes -----------------------------------------------------------

TEST(RegisterFileBytes, OneRegistrationOnTheDefaultFileGivesTwelveLines) {
  const BirthRegister reg = Registered(*ReadRegisterBytes(DefaultRegisterFileBytes, Codec), Entry("2", "45", "10", "26"));
  EXPECT_EQ(RegisterFileBytes(reg, Codec), Crlf({"2", "45", "10", "26", "0", "1970", "10", "26", "*", "", "", ""}));
}

// The default entry plus seven registrations fill the file; the eighth registration
// gives up the default entry, whose year, month and day follow the "*".
TEST(RegisterFileBytes, NinthEntryDropsTheOldestBehindTheEndMark) {
  BirthRegister reg = *ReadRegisterBytes(DefaultRegisterFileBytes, Codec);
  std::string bytes;
  for (int i = 1; i <= 8; ++i) {
    reg = Registered(reg, EntryOf(i % 5, std::to_string(1980 + i), std::to_string(i), std::to_string(10 + i)));
    bytes = RegisterFileBytes(reg, Codec);
    EXPECT_EQ(LineCount(bytes), 4u * static_cast<std::size_t>(std::min(i + 1, RegisterFileEntries)) + 4) << "after " << i;
    // Saving and reading back is a start after the save.
    reg = *ReadRegisterBytes(bytes, Codec);
  }
  EXPECT_EQ(bytes, Crlf({"3", "1988", "8", "18",
                         "2", "1987", "7", "17",
                         "1", "1986", "6", "16",
                         "0", "1985", "5", "15",
                         "4", "1984", "4", "14",
                         "3", "1983", "3", "13",
                         "2", "1982", "2", "12",
                         "1", "1981", "1", "11",
                         "*", "1970", "10", "26"}));
  EXPECT_EQ(EntriesInUse(reg), RegisterFileEntries);
  EXPECT_EQ(reg[8], Entry("*", "1970", "10", "26")) << "read back as the save had it";
}

// The save gives up what the Register command gives up, even for a register that did
// not come from it.
TEST(RegisterFileBytes, AtMostEightEntries) {
  BirthRegister tenEmpty;  // no end mark at all
  std::string eightEmpty;
  for (int line = 0; line < 32; ++line) eightEmpty += "\r\n";
  EXPECT_EQ(RegisterFileBytes(tenEmpty, Codec), eightEmpty + Crlf({"*", "", "", ""}));
  const BirthRegister ten = RegisterOf(GroupEntries(10));
  EXPECT_EQ(RegisterFileBytes(ten, Codec), RegisterFileBytes(KeptOnFile(ten), Codec));
  EXPECT_EQ(ReadRegisterBytes(RegisterFileBytes(ten, Codec), Codec), UpToEndMark(KeptOnFile(ten)));
  EXPECT_EQ(EntriesInUse(KeptOnFile(ten)), RegisterFileEntries);
}

// The lines of a file that a reader stopping at the "*" line lists: groups of four
// lines, each trimmed of blanks and line ends, the first "*" ending them. It knows
// nothing of names.
std::vector<RegisterEntry> ListedByAReaderThatStopsAtTheEndMark(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t lf = bytes.find('\n');
    std::string line(bytes.substr(0, lf));
    bytes = lf == std::string_view::npos ? std::string_view() : bytes.substr(lf + 1);
    line.erase(0, line.find_first_not_of(" \t\r"));
    line.erase(line.find_last_not_of(" \t\r") + 1);
    lines.push_back(Codec.FromCp932(line));
  }
  std::vector<RegisterEntry> entries;
  for (std::size_t i = 0; i < lines.size() && lines[i] != "*"; i += 4) {
    RegisterEntry entry{lines[i], "", "", ""};
    if (i + 1 < lines.size()) entry.Year = lines[i + 1];
    if (i + 2 < lines.size()) entry.Month = lines[i + 2];
    if (i + 3 < lines.size()) entry.Day = lines[i + 3];
    entries.push_back(entry);
  }
  return entries;
}

BirthRegister WithoutNames(BirthRegister reg) {
  for (RegisterEntry& entry : reg) entry.Name.clear();
  return reg;
}

// Names cost a file nothing that a reader stopping at the "*" line reads: the groups
// are the bytes of the same register without names, byte for byte, and the name lines
// follow the end mark's group. The names read back, after a restart as after a save;
// what code page 932 lacks is "?", and the entry given up takes its name with it.
TEST(RegisterFileBytes, NamesFollowTheEndMarksGroupAndReadBack) {
  BirthRegister reg = *ReadRegisterBytes(DefaultRegisterFileBytes, Codec);
  reg = Registered(reg, EntryOf(2, "45", "10", "26", "①髙"));
  reg = Registered(reg, EntryOf(1, "3", "5", "7"));
  reg = Registered(reg, EntryOf(0, "1999", "1", "1", "昭和 ä😀"));
  const std::string bytes = RegisterFileBytes(reg, Codec);
  const std::string groups = RegisterFileBytes(WithoutNames(reg), Codec);
  EXPECT_EQ(bytes, groups + Crlf({"name1=\x8f\xba\x98\x61 ??", "name3=\x87\x40\xfb\xfc"}));
  const std::optional<BirthRegister> back = ReadRegisterBytes(bytes, Codec);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(InUse(*back), (std::vector{Entry("0", "1999", "1", "1", "昭和 ??"), Entry("1", "3", "5", "7"),
                                       Entry("2", "45", "10", "26", "①髙"), Entry("0", "1970", "10", "26")}));
  EXPECT_EQ(RegisterFileBytes(*back, Codec), bytes) << "saving what was read writes the same bytes";
  EXPECT_EQ(ListedByAReaderThatStopsAtTheEndMark(bytes), InUse(WithoutNames(*back)));
  EXPECT_EQ(ListedByAReaderThatStopsAtTheEndMark(bytes), ListedByAReaderThatStopsAtTheEndMark(groups));

  // Nine named registrations: eight entries and eight names stay, the oldest goes.
  for (int i = 1; i <= 9; ++i) reg = Registered(reg, EntryOf(0, std::to_string(2000 + i), "1", "1", "n" + std::to_string(i)));
  const std::string full = RegisterFileBytes(reg, Codec);
  EXPECT_EQ(full, RegisterFileBytes(WithoutNames(reg), Codec) +
                      Crlf({"name1=n9", "name2=n8", "name3=n7", "name4=n6", "name5=n5", "name6=n4", "name7=n3", "name8=n2"}));
  EXPECT_EQ(LineCount(full), 44u);
  EXPECT_EQ(*ReadRegisterBytes(full, Codec), UpToEndMark(reg));
  EXPECT_EQ(ListedByAReaderThatStopsAtTheEndMark(full), InUse(WithoutNames(reg)));
}

// A reader that stops at the "*" line lists the same entries from a file with names,
// hand-edited name lines among them, as from the file without them.
TEST(RegisterFileBytes, AReaderThatStopsAtTheEndMarkListsTheSameEntries) {
  const std::string groups = Crlf({"2", "45", "10", "26", "0", "1970", "10", "26", "*", "1968", "1", "8"});
  for (const std::string& names : {Crlf({"name1=\x8f\xba\x98\x61", "name2=x"}), Crlf({"name2=y", "", "name9=z", "0", "*"}),
                                   std::string("name1=\x87\x40")}) {
    const std::string bytes = groups + names;
    const std::vector<RegisterEntry> listed = ListedByAReaderThatStopsAtTheEndMark(bytes);
    EXPECT_EQ(listed, (std::vector{Entry("2", "45", "10", "26"), Entry("0", "1970", "10", "26")})) << names;
    EXPECT_EQ(listed, InUse(WithoutNames(*ReadRegisterBytes(bytes, Codec)))) << names;
  }
}

TEST(RegisterFileBytes, LineFeedInAFieldCannotShiftTheLines) {
  const BirthRegister reg = RegisterOf({Entry("0", "19\n70", "10\r\n", "\n")});
  EXPECT_EQ(RegisterFileBytes(reg, Codec), Crlf({"0", "19 70", "10\r ", " ", "*", "", "", ""}));
  EXPECT_EQ(InUse(*ReadRegisterBytes(RegisterFileBytes(reg, Codec), Codec)),
            std::vector{Entry("0", "19 70", "10", "")});
}

// A 令和 entry is stored under its own code 5 and reads back as it went in.
TEST(RegisterFileBytes, ReiwaRoundTripsAsEraCodeFive) {
  const BirthRegister reg = Registered(RegisterOf(OneDefault), EntryOf(5, "1", "5", "1"));
  const std::string bytes = RegisterFileBytes(reg, Codec);
  EXPECT_EQ(bytes, Crlf({"5", "1", "5", "1", "0", "1970", "10", "26", "*", "", "", ""}));
  EXPECT_EQ(EntryEraIndex((*ReadRegisterBytes(bytes, Codec))[0]), 5);
}

// Every field, the era code included, goes through the code page.
TEST(RegisterFileBytes, FieldsGoThroughTheCodePage) {
  const BirthRegister reg = RegisterOf({Entry("①", "髙😀", "昭和", "ä")});
  EXPECT_EQ(RegisterFileBytes(reg, Codec), Crlf({"\x87\x40", "\xfb\xfc?", "\x8f\xba\x98\x61", "?", "*", "", "", ""}));
}

// Arbitrary bytes read into at most ten slots, and whatever was read survives a
// registration: the saved bytes read back as the register registered, end mark's
// group included, and saving what was read back writes the same bytes.
TEST(RegisterFileBytes, RandomFilesReadAndSaveBack) {
  std::mt19937 random(20240601);
  const std::string favoured = "\n\n\n\r* 0123\x81\x87\x40\xfc";
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 300, '\0');
    for (char& b : bytes) b = random() % 2 ? favoured[random() % favoured.size()] : static_cast<char>(random());
    // Name lines after an end mark's group, when the bytes before leave one whole.
    if (round % 2 == 1) bytes += "\n*\n\n\n\nname1=" + bytes.substr(0, 30) + "\nname" + std::to_string(round % 11) + "=\x87\x40";
    const std::optional<BirthRegister> read = ReadRegisterBytes(bytes, Codec);
    ASSERT_TRUE(read.has_value());
    ASSERT_LE(EntriesInUse(*read), RegisterSlotCount);

    const BirthRegister next = Registered(*read, Entry("1", "2", "3", "4", round % 3 == 0 ? "" : "①髙"));
    const std::string saved = RegisterFileBytes(next, Codec);
    const std::optional<BirthRegister> back = ReadRegisterBytes(saved, Codec);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(*back, UpToEndMark(next)) << ::testing::PrintToString(bytes);
    // The groups, at most 36 lines, and a line for each name.
    const std::vector<RegisterEntry> kept = InUse(next);
    ASSERT_LE(kept.size(), 8u);
    const auto named = std::count_if(kept.begin(), kept.end(), [](const RegisterEntry& e) { return !e.Name.empty(); });
    ASSERT_EQ(LineCount(saved), 4 * (kept.size() + 1) + static_cast<std::size_t>(named));
    ASSERT_EQ(RegisterFileBytes(*back, Codec), saved) << ::testing::PrintToString(bytes);
  }
}

// An import taken holds what the file's own read gives, names and the end mark's date
// included, and counts every entry, those past the tenth too.
TEST(ReadImportBytes, TakesWhatTheFileReadsAndCountsEveryEntry) {
  std::string twelve;
  for (int i = 1; i <= 12; ++i) twelve += Crlf({"0", "1970", "1", std::to_string(i)});
  for (const std::string& bytes :
       {Crlf({"2", "45", "10", "26", "5", "1", "5", "1", "*", "1968", "1", "8", "name2=B", "name1=A"}),
        twelve + Crlf({"*", "", "", "", "name10=J"})}) {
    const ImportedRegister imported = ReadImportBytes(bytes, Codec);
    SCOPED_TRACE(bytes);
    int entries = 0;
    EXPECT_EQ(imported.Register, ReadRegisterBytes(bytes, Codec, entries));
    EXPECT_EQ(imported.Entries, entries);
    EXPECT_EQ(imported.Cause, "");
  }
  // A bad line after the tenth entry refuses the whole file.
  const ImportedRegister refused = ReadImportBytes(twelve + Crlf({"0", "1970", "2", "30", "*"}), Codec);
  EXPECT_FALSE(refused.Register);
  EXPECT_EQ(refused.Cause, Text(TextId::ImportBadLineCause, {"52"}));
}

}  // namespace
