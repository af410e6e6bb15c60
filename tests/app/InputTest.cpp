/*
 * Table-driven checks of the form's input rules. They cover which of five field texts is the first
 * to hold anything but ASCII digits, how a text converts to a 32-bit integer or is refused, and
 * how a refusal's message quotes the text. Each row prints by its own PrintTo, so a failing row
 * names itself. The last two tests hold a quoted text to a fixed number of whole characters, and
 * its box to a small screen.
 */
#include "Input.h"
#include "Platform.h"

#include <QList>
#include <QMessageBox>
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

// Found by argument lookup in this namespace, so gtest prints a failing row by its description
// instead of its raw bytes.
void PrintTo(const FieldsCase& c, std::ostream* out) { *out << c.what; }

class FindBadFieldTable : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(FindBadFieldTable, StopsAtTheFirstFieldWithANonDigit) {
  const FieldsCase& c = GetParam();
  std::array<QString, 5> fields;
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = QString::fromUtf16(c.fields[i]);
  // Nothing expected means every field passed; otherwise the index of the earliest bad field, so a
  // later bad field never shows.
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
  std::optional<std::int32_t> value;  // nothing: not an integer
};

void PrintTo(const ConversionCase& c, std::ostream* out) {
  *out << "'" << QString::fromUtf16(c.text).toStdString() << "'";
}

class StrToIntTable : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(StrToIntTable, ConvertsOrGivesNothing) {
  const ConversionCase& c = GetParam();
  const QString text = QString::fromUtf16(c.text);
  // StrToInt accepts a leading sign, as the +12 and -2147483648 rows show, while FindBadField
  // refuses one.
  EXPECT_EQ(StrToInt(text), c.value);
  // The message is checked only for refusals, and it quotes the text as given.
  if (!c.value) {
    EXPECT_EQ(ConversionErrorMessage(text), "'" + text + "' は整数ではありません");
  }
}

// The int32 limits and one step past each; the lowest is written -2147483647 - 1 because the
// literal 2147483648 does not fit an int.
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

// A field of a million digits made a box wider than the screen; a message now quotes
// a long text by its two ends.
TEST(ConversionErrorMessage, ShortensALongFieldWithAnEllipsis) {
  // 2^20 sevens; the expected quote keeps the first 20 and the last 19 characters around the
  // ellipsis, 40 in all.
  const QString digits(1 << 20, u'7');
  const QString message = ConversionErrorMessage(digits);
  EXPECT_EQ(message, "'" + QString(20, u'7') + "…" + QString(19, u'7') + "' は整数ではありません");
  // Characters are counted and cut whole: 😀 is two UTF-16 units.
  QString faces;
  // 60 faces are 120 UTF-16 units, so a cut counted in units could split a pair.
  for (int i = 0; i < 60; ++i) faces += QStringLiteral("😀");
  const QString shortened = ShortenedForMessage(faces);
  // toUcs4 counts whole characters, not UTF-16 units.
  EXPECT_EQ(shortened.toUcs4().size(), MessageQuoteLength);
  EXPECT_TRUE(shortened.startsWith(QStringLiteral("😀"))) << shortened.toStdString();
  // No half pair may remain: each high surrogate has its low one after it, and each low one has
  // its high one before it.
  for (qsizetype i = 0; i < shortened.size(); ++i) {
    if (shortened[i].isHighSurrogate()) {
      ASSERT_TRUE(i + 1 < shortened.size() && shortened[i + 1].isLowSurrogate()) << i;
    } else {
      ASSERT_FALSE(shortened[i].isLowSurrogate() && (i == 0 || !shortened[i - 1].isHighSurrogate())) << i;
    }
  }
  // A text within the limit comes back unchanged.
  EXPECT_EQ(ShortenedForMessage(QStringLiteral("1985")), "1985");
}

// The box that shows such a message fits a small screen.
TEST(MessageBoxFor, AMessageWithAMillionDigitFieldFitsTheScreen) {
  const auto box = MessageBoxFor(ConversionErrorMessage(QString(1 << 20, u'1')), true);
  // 640 pixels is the small screen's width the box must fit.
  EXPECT_LT(box->sizeHint().width(), 640);
}

}  // namespace
