// SPDX-License-Identifier: MIT

#include "RegisterBytes.h"
#include "RegisterTesting.h"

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
             {Entry("?", "??", "1?", "?")}}),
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
    const std::optional<BirthRegister> read = ReadRegisterBytes(bytes, Codec);
    ASSERT_TRUE(read.has_value());
    ASSERT_LE(EntriesInUse(*read), RegisterSlotCount);

    const BirthRegister next = Registered(*read, Entry("1", "2", "3", "4"));
    const std::string saved = RegisterFileBytes(next, Codec);
    const std::optional<BirthRegister> back = ReadRegisterBytes(saved, Codec);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(*back, UpToEndMark(next)) << ::testing::PrintToString(bytes);
    ASSERT_LE(LineCount(saved), 36u);
    ASSERT_EQ(RegisterFileBytes(*back, Codec), saved) << ::testing::PrintToString(bytes);
  }
}

}  // namespace
