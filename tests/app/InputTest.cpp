#include "Input.h"

#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>

namespace {

// The five fields Edit1..Edit5 and the index of the field the check stops at.
struct FieldsCase {
  const char* what;
  std::array<const char16_t*, 5> fields;
  std::optional<std::size_t> bad;
};

void PrintTo(const FieldsCase& c, std::ostream* out) { *out << c.what; }

class FindBadFieldTable : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(FindBadFieldTable, StopsAtTheFirstFieldWithANonDigit) {
  const FieldsCase& c = GetParam();
  std::array<QString, 5> fields;
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = QString::fromUtf16(c.fields[i]);
  EXPECT_EQ(FindBadField(fields), c.bad) << c.what;
}

// The expected indices follow from the rule: only '0'..'9' pass, empty passes.
INSTANTIATE_TEST_SUITE_P(
    Fields, FindBadFieldTable,
    ::testing::Values(
        FieldsCase{"plain digits", {u"1985", u"5", u"7", u"1999", u"6"}, std::nullopt},
        FieldsCase{"zero and leading zeros", {u"0", u"007", u"00", u"0", u"09"}, std::nullopt},
        FieldsCase{"empty fields pass", {u"", u"", u"", u"", u""}, std::nullopt},
        FieldsCase{"full-width digits", {u"１９８５", u"5", u"7", u"1999", u"6"}, 0},
        FieldsCase{"Arabic-Indic digit", {u"1985", u"٣", u"7", u"1999", u"6"}, 1},
        FieldsCase{"blank before", {u"1985", u"5", u" 7", u"1999", u"6"}, 2},
        FieldsCase{"blank between", {u"19 85", u"5", u"7", u"1999", u"6"}, 0},
        FieldsCase{"blank after", {u"1985", u"5", u"7", u"1999 ", u"6"}, 3},
        FieldsCase{"full-width blank", {u"1985", u"5", u"7", u"1999", u"6　"}, 4},
        FieldsCase{"tab", {u"1985", u"\t5", u"7", u"1999", u"6"}, 1},
        FieldsCase{"minus sign", {u"1985", u"5", u"7", u"-1", u"6"}, 3},
        FieldsCase{"plus sign", {u"+1985", u"5", u"7", u"1999", u"6"}, 0},
        FieldsCase{"letter after digits", {u"1985", u"12a", u"7", u"1999", u"6"}, 1},
        FieldsCase{"decimal point", {u"1985", u"5", u"7", u"1999", u"6.5"}, 4},
        FieldsCase{"characters around the digit range", {u"1985", u"/", u"7", u"1999", u":"}, 1},
        FieldsCase{"the first of two bad fields", {u"1985", u"5", u"x", u"1999", u"y"}, 2},
        FieldsCase{"bad in Edit1 and Edit4", {u"１", u"5", u"7", u"2000a", u"6"}, 0}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

struct ConversionCase {
  const char16_t* text;
  std::optional<std::int32_t> value;  // nothing: a ConversionError
};

void PrintTo(const ConversionCase& c, std::ostream* out) {
  *out << "'" << QString::fromUtf16(c.text).toStdString() << "'";
}

class StrToIntTable : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(StrToIntTable, ConvertsOrRaisesTheConversionError) {
  const ConversionCase& c = GetParam();
  const QString text = QString::fromUtf16(c.text);
  if (c.value) {
    EXPECT_EQ(StrToInt(text), *c.value);
    return;
  }
  try {
    StrToInt(text);
    FAIL() << "no error for '" << text.toStdString() << "'";
  } catch (const ConversionError& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()), "'" + text + "' は整数ではありません");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntTable,
    ::testing::Values(ConversionCase{u"0", 0}, ConversionCase{u"007", 7},
                      ConversionCase{u"1985", 1985}, ConversionCase{u"2147483647", 2147483647},
                      ConversionCase{u"0002147483647", 2147483647},
                      ConversionCase{u"-2147483648", -2147483647 - 1}, ConversionCase{u"+12", 12},
                      ConversionCase{u"", std::nullopt},
                      ConversionCase{u"2147483648", std::nullopt},
                      ConversionCase{u"-2147483649", std::nullopt},
                      // Wraps to a small number in 64 bits if the overflow test comes late.
                      ConversionCase{u"18446744073709551617", std::nullopt},
                      ConversionCase{u"-", std::nullopt}, ConversionCase{u"12a", std::nullopt},
                      ConversionCase{u" 12", std::nullopt}, ConversionCase{u"１２", std::nullopt}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

}  // namespace
