// SPDX-License-Identifier: MIT

#include "Fields.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>

namespace {

// The five fields Edit1..Edit5, the field the check stops at and whether its
// character came from the input method.
struct FieldsCase {
  // Label printed by PrintTo, so a failing row names its case.
  const char* what;
  std::array<const char*, 5> fields;
  // Index 0..4 of the first field expected to fail, or nullopt when all five pass.
  std::optional<std::size_t> bad;
  // Read only when some field fails. It is true when the offending character lies outside ASCII,
  // as with full-width digits or the ideographic space.
  bool fromInputMethod = false;
};

// gtest uses PrintTo to show a parameter in failure output; printing only the label keeps the
// array and the optional out of the message.
void PrintTo(const FieldsCase& c, std::ostream* out) { *out << c.what; }

class FindBadFieldTable : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(FindBadFieldTable, StopsAtTheFirstFieldWithANonDigit) {
  const FieldsCase& c = GetParam();
  // FindBadField takes std::string, so the C strings of the row are copied into an array first.
  const std::array<std::string, 5> fields = {c.fields[0], c.fields[1], c.fields[2], c.fields[3],
                                             c.fields[4]};
  const std::optional<BadField> bad = FindBadField(fields);
  // ASSERT stops the row when the presence differs, before bad is dereferenced below.
  ASSERT_EQ(bad.has_value(), c.bad.has_value()) << c.what;
  if (!bad) return;
  EXPECT_EQ(bad->index, *c.bad) << c.what;
  EXPECT_EQ(bad->fromInputMethod, c.fromInputMethod) << c.what;
}

// Only '0'..'9' pass, an empty field passes; anything outside ASCII came through the
// input method.
INSTANTIATE_TEST_SUITE_P(
    Fields, FindBadFieldTable,
    ::testing::Values(
        FieldsCase{"plain digits", {"1985", "5", "7", "1999", "6"}, std::nullopt},
        FieldsCase{"zero and leading zeros", {"0", "007", "00", "0", "09"}, std::nullopt},
        FieldsCase{"empty fields pass", {"", "", "", "", ""}, std::nullopt},
        FieldsCase{"full-width digits", {"１９８５", "5", "7", "1999", "6"}, 0, true},
        FieldsCase{"Arabic-Indic digit", {"1985", "٣", "7", "1999", "6"}, 1, true},
        FieldsCase{"blank before", {"1985", "5", " 7", "1999", "6"}, 2},
        FieldsCase{"blank between", {"19 85", "5", "7", "1999", "6"}, 0},
        FieldsCase{"blank after", {"1985", "5", "7", "1999 ", "6"}, 3},
        FieldsCase{"full-width blank", {"1985", "5", "7", "1999", "6　"}, 4, true},
        FieldsCase{"tab", {"1985", "\t5", "7", "1999", "6"}, 1},
        FieldsCase{"minus sign", {"1985", "5", "7", "-1", "6"}, 3},
        FieldsCase{"plus sign", {"+1985", "5", "7", "1999", "6"}, 0},
        FieldsCase{"letter after digits", {"1985", "12a", "7", "1999", "6"}, 1},
        FieldsCase{"decimal point", {"1985", "5", "7", "1999", "6.5"}, 4},
        FieldsCase{"characters around the digit range", {"1985", "/", "7", "1999", ":"}, 1},
        FieldsCase{"the first of two bad fields", {"1985", "5", "x", "1999", "y"}, 2},
        FieldsCase{"bad in Edit1 and Edit4", {"１", "5", "7", "2000a", "6"}, 0, true}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

// One StrToInt row: the text, the status expected, and the value, which is compared only when the
// status is Ok.
struct ConversionCase {
  const char* text;
  Conversion status;
  std::int32_t value = 0;
};

void PrintTo(const ConversionCase& c, std::ostream* out) { *out << "'" << c.text << "'"; }

class StrToIntTable : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(StrToIntTable, ConvertsOrSaysWhyNot) {
  const ConversionCase& c = GetParam();
  // The rows show the rules. Leading zeros and a leading + or - are accepted. An empty text, a
  // lone sign, a blank or a non-ASCII digit makes the text no integer. All-digit text beyond the
  // int32 range is TooLarge, even a value that would wrap to a small number in 64 bits.
  const FieldNumber number = StrToInt(c.text);
  EXPECT_EQ(number.status, c.status);
  if (c.status == Conversion::Ok) {
    EXPECT_EQ(number.value, c.value);
  }
  // The message names its field.
  if (c.status == Conversion::NotInteger) {
    // The label is fixed here rather than taken from the row, so this checks only that the message
    // embeds the label it is given.
    EXPECT_EQ(ConversionErrorMessage(TextId::ExaminedYearFieldLabel, c.status),
              Text(TextId::NotIntegerMessage, {Text(TextId::ExaminedYearFieldLabel)}));
  }
  if (c.status == Conversion::TooLarge) {
    // Unlike the not-integer message, the TooLarge message also carries the upper bound
    // 2147483647.
    EXPECT_EQ(ConversionErrorMessage(TextId::BirthDayFieldLabel, c.status),
              Text(TextId::TooLargeMessage, {Text(TextId::BirthDayFieldLabel), "2147483647"}));
  }
}

// Rows are named by index, since texts such as "" or "-" cannot form a gtest test name.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntTable,
    ::testing::Values(ConversionCase{"0", Conversion::Ok, 0}, ConversionCase{"007", Conversion::Ok, 7},
                      ConversionCase{"1985", Conversion::Ok, 1985},
                      ConversionCase{"2147483647", Conversion::Ok, 2147483647},
                      ConversionCase{"0002147483647", Conversion::Ok, 2147483647},
                      ConversionCase{"-2147483648", Conversion::Ok, -2147483647 - 1},
                      ConversionCase{"+12", Conversion::Ok, 12},
                      ConversionCase{"", Conversion::NotInteger},
                      ConversionCase{"2147483648", Conversion::TooLarge},
                      ConversionCase{"4294967295", Conversion::TooLarge},
                      ConversionCase{"-2147483649", Conversion::TooLarge},
                      // Wraps to a small number in 64 bits if the overflow test comes late.
                      ConversionCase{"18446744073709551617", Conversion::TooLarge},
                      // Digits beyond the range followed by a letter are still no integer.
                      ConversionCase{"99999999999x", Conversion::NotInteger},
                      ConversionCase{"-", Conversion::NotInteger},
                      ConversionCase{"12a", Conversion::NotInteger},
                      ConversionCase{" 12", Conversion::NotInteger},
                      ConversionCase{"１２", Conversion::NotInteger}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

// A month message states 1 to 12 with the label passed in. The day message states 1 up to the last
// day given and names the birth date.
TEST(RangeMessages, NameTheRange) {
  EXPECT_EQ(MonthRangeMessage(TextId::BirthDateLabel),
            Text(TextId::MonthRangeMessage, {"1", "12", Text(TextId::BirthDateLabel)}));
  EXPECT_EQ(MonthRangeMessage(TextId::ExaminedMonthLabel),
            Text(TextId::MonthRangeMessage, {"1", "12", Text(TextId::ExaminedMonthLabel)}));
  EXPECT_EQ(DayRangeMessage(29), Text(TextId::DayRangeMessage, {"1", "29", Text(TextId::BirthDateLabel)}));
}

}  // namespace
