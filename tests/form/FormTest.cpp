// SPDX-License-Identifier: MIT

#include "Form.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Builds FieldTexts from the seven inputs the tests vary. Name and Today keep their defaults, so a
// title uses the no-name text, and no today column is marked unless a test sets Today.
FieldTexts Fields(EraCode birthEra, std::string y, std::string m, std::string d,
                  EraCode examinedEra, std::string ey, std::string em) {
  FieldTexts f;
  f.BirthEra = birthEra;
  f.BirthYear = std::move(y);
  f.BirthMonth = std::move(m);
  f.BirthDay = std::move(d);
  f.ExaminedEra = examinedEra;
  f.ExaminedYear = std::move(ey);
  f.ExaminedMonth = std::move(em);
  return f;
}

// Expected texts are built through Text from the same ids, so only the parameters each message
// receives are checked, not the catalogue's wording.
const std::string MonthRange = Text(TextId::MonthRangeMessage, {"1", "12", Text(TextId::ExaminedMonthLabel)});
const std::string BirthMonthRange = Text(TextId::MonthRangeMessage, {"1", "12", Text(TextId::BirthDateLabel)});
// InputError is the message for any non-digit character; these two notes tell which kind of
// character it was.
const std::string InputMethod(Text(TextId::InputMethodNote));
const std::string DigitsOnly(Text(TextId::DigitsOnlyNote));
const std::string InputError(Text(TextId::InputErrorMessage));

// The birth day's range message, up to last.
std::string BirthDayRange(const char* last) {
  // Only the last day varies: 29 or 28 for February by leap year, 30 for April, 31 for January.
  return Text(TextId::DayRangeMessage, {"1", last, Text(TextId::BirthDateLabel)});
}

// One AskChart row: the fields, the kind of answer, and the message and note it must carry. Both
// are empty for a chart.
struct ChartCase {
  const char* what;
  FieldTexts fields;
  AnswerKind kind;
  std::string message;
  std::string note;
};

void PrintTo(const ChartCase& c, std::ostream* out) { *out << c.what; }

class AskChartTable : public ::testing::TestWithParam<ChartCase> {};

TEST_P(AskChartTable, ChecksConvertsAndRefusesInThatOrder) {
  const ChartCase& c = GetParam();
  // The rows show the order. A non-digit character in any field stops the command first, with the
  // input-method note for non-ASCII and the digits-only note otherwise. A failed conversion comes
  // next, then a month or day out of range. Only a valid date can be refused for lying after the
  // examined month.
  const ChartAnswer answer = AskChart(c.fields);
  EXPECT_EQ(answer.Kind, c.kind);
  EXPECT_EQ(answer.Message, c.message);
  EXPECT_EQ(answer.Note, c.note);
}

// A range error puts the same text in message and note, a conversion error leaves the note empty,
// and an input error pairs InputError with one of its two notes. An empty field passes the digit
// check, so it fails only at conversion.
INSTANTIATE_TEST_SUITE_P(
    Answers, AskChartTable,
    ::testing::Values(
        ChartCase{"a chart", Fields(0, "1970", "10", "26", 0, "2026", "12"), AnswerKind::Chart, "", ""},
        ChartCase{"full-width digits get the input-method note",
                  Fields(0, "１９７０", "10", "26", 0, "2026", "12"), AnswerKind::InputMessage,
                  InputError, InputMethod},
        ChartCase{"a minus sign asks for digits", Fields(0, "1970", "10", "26", 0, "2026", "-1"),
                  AnswerKind::InputMessage, InputError, DigitsOnly},
        ChartCase{"a letter asks for digits", Fields(0, "1970", "1o", "26", 0, "2026", "12"),
                  AnswerKind::InputMessage, InputError, DigitsOnly},
        ChartCase{"an empty field is no integer", Fields(0, "1970", "10", "", 0, "2026", "12"),
                  AnswerKind::ConversionError,
                  Text(TextId::NotIntegerMessage, {Text(TextId::BirthDayFieldLabel)}), ""},
        ChartCase{"a number beyond 32 bits is too large",
                  Fields(0, "1970", "10", "26", 0, "4294967295", "12"), AnswerKind::ConversionError,
                  Text(TextId::TooLargeMessage, {Text(TextId::ExaminedYearFieldLabel), "2147483647"}), ""},
        ChartCase{"examined month 13", Fields(0, "2001", "1", "1", 0, "2001", "13"),
                  AnswerKind::InputMessage, MonthRange, MonthRange},
        ChartCase{"examined month 0", Fields(0, "2001", "1", "1", 0, "2001", "0"),
                  AnswerKind::InputMessage, MonthRange, MonthRange},
        ChartCase{"birth month 13", Fields(0, "2001", "13", "1", 0, "2026", "1"),
                  AnswerKind::InputMessage, BirthMonthRange, BirthMonthRange},
        ChartCase{"30 February", Fields(0, "2000", "2", "30", 0, "2026", "1"),
                  AnswerKind::InputMessage, BirthDayRange("29"),
                  BirthDayRange("29")},
        ChartCase{"29 February of a common year", Fields(0, "2001", "2", "29", 0, "2026", "1"),
                  AnswerKind::InputMessage, BirthDayRange("28"),
                  BirthDayRange("28")},
        ChartCase{"31 April", Fields(0, "2000", "4", "31", 0, "2026", "1"), AnswerKind::InputMessage,
                  BirthDayRange("30"), BirthDayRange("30")},
        ChartCase{"day 0", Fields(0, "2000", "1", "0", 0, "2026", "1"), AnswerKind::InputMessage,
                  BirthDayRange("31"), BirthDayRange("31")},
        ChartCase{"day 32", Fields(0, "2000", "1", "32", 0, "2026", "1"), AnswerKind::InputMessage,
                  BirthDayRange("31"), BirthDayRange("31")},
        // 平成12 is 2000, a leap year: the era year is taken to its Gregorian year first.
        ChartCase{"29 February of 平成12", Fields(Heisei, "12", "2", "29", 0, "2026", "1"),
                  AnswerKind::Chart, "", ""},
        ChartCase{"a month before the birth date", Fields(0, "2026", "12", "2", 0, "2026", "11"),
                  AnswerKind::Refused, std::string(Text(TextId::RefusalMessage)), ""}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST(AskChart, GivesTheTitleLineOfTheChart) {
  // The year is typed as "045" but written as 昭和45, so the title takes the converted number, not
  // the typed text. The fifth parameter, 56, equals 2026 − 1970 here, 昭和45 being 1970.
  const ChartAnswer answer = AskChart(Fields(Showa, "045", "10", "26", 0, "2026", "12"));
  ASSERT_EQ(answer.Kind, AnswerKind::Chart);
  EXPECT_EQ(answer.Month.Title,
            Text(TextId::TitleLine, {Text(TextId::NoName), "昭和45", "10", "26", "56", "2026", "12"}));
  // The length is that of the examined month, December 2026.
  EXPECT_EQ(answer.Month.DaysInMonth, 31);
}

// A registered name takes the place left for writing the name by hand.
TEST(AskChart, TheTitleNamesThePersonWhenANameIsGiven) {
  FieldTexts fields = Fields(Showa, "45", "10", "26", 0, "2026", "12");
  fields.Name = "山田花子";
  EXPECT_EQ(AskChart(fields).Month.Title, Text(TextId::TitleLine, {"山田花子", "昭和45", "10", "26", "56", "2026", "12"}));
}

// One step row: the direction, the examined era, year and month before, and the three texts
// expected after. The birth fields stay fixed and valid.
struct StepCase {
  const char* what;
  bool next;
  EraCode era;
  const char* year;
  const char* month;
  EraCode eraAfter;
  const char* yearAfter;
  const char* monthAfter;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.what; }

class StepTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepTable, StepsOneMonthWithTheEraRolls) {
  const StepCase& c = GetParam();
  const FieldTexts fields = Fields(0, "1900", "1", "1", c.era, c.year, c.month);
  // The rows pin the result at each change of era in both directions, for era years typed past an
  // era's span, and at year 0 and below. For example, 平成35/3 forward: 平成35 is 2023, since 平成1 is
  // 1989; the next month is April 2023, and with 令和1 being 2019 it is written as 令和5/4.
  const StepAnswer answer = c.next ? AskNextMonth(fields) : AskPreviousMonth(fields);
  ASSERT_EQ(answer.Kind, AnswerKind::Chart);
  // The era, year and month come back as texts. Leading zeros in "02000"/"03" are gone from
  // "2000"/"4", because the texts are written from the numbers.
  EXPECT_EQ(answer.ExaminedEra, c.eraAfter);
  EXPECT_EQ(answer.ExaminedYear, c.yearAfter);
  EXPECT_EQ(answer.ExaminedMonth, c.monthAfter);
}

// Each roll keeps the Gregorian month: 昭和64 and 平成1 are 1989, 平成31/4 and 令和1/5 meet
// at the change of era on 1 May 2019.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepTable,
    ::testing::Values(StepCase{"previous in a year", false, Seireki, "2000", "5", Seireki, "2000", "4"},
                      StepCase{"previous across a year", false, Seireki, "2000", "1", Seireki, "1999", "12"},
                      StepCase{"平成1/1 back to 昭和63/12", false, Heisei, "1", "1", Showa, "63", "12"},
                      StepCase{"昭和1/1 back to 大正14/12", false, Showa, "1", "1", Taisho, "14", "12"},
                      StepCase{"大正1/1 back to 明治44/12", false, Taisho, "1", "1", Meiji, "44", "12"},
                      StepCase{"明治 keeps year 0", false, Meiji, "1", "1", Meiji, "0", "12"},
                      StepCase{"令和1/5 back to 平成31/4", false, Reiwa, "1", "5", Heisei, "31", "4"},
                      StepCase{"昭和63/12 on to 平成1/1", true, Showa, "63", "12", Heisei, "1", "1"},
                      StepCase{"昭和64/1 on to 平成1/2", true, Showa, "64", "1", Heisei, "1", "2"},
                      StepCase{"明治45/12 on to 大正2/1", true, Meiji, "45", "12", Taisho, "2", "1"},
                      StepCase{"大正15/12 on to 昭和2/1", true, Taisho, "15", "12", Showa, "2", "1"},
                      StepCase{"平成31/4 on to 令和1/5", true, Heisei, "31", "4", Reiwa, "1", "5"},
                      StepCase{"平成35/3 typed, on to 令和5/4", true, Heisei, "35", "3", Reiwa, "5", "4"},
                      StepCase{"leading zeros go", true, Seireki, "02000", "03", Seireki, "2000", "4"},
                      StepCase{"next across a year", true, Seireki, "1999", "12", Seireki, "2000", "1"},
                      StepCase{"back to the first year", false, Seireki, "1001", "1", Seireki, "1000", "12"},
                      StepCase{"平成0 typed rolls back whatever the month", false, Heisei, "0", "7", Showa, "63", "6"},
                      StepCase{"平成-1 is no year 0: no roll", false, Heisei, "0", "1", Heisei, "-1", "12"},
                      StepCase{"昭和64 typed rolls on whatever the month", true, Showa, "64", "3", Heisei, "1", "4"},
                      StepCase{"大正16 typed on to 昭和2", true, Taisho, "16", "5", Showa, "2", "6"},
                      StepCase{"明治46 typed on to 大正2", true, Meiji, "46", "1", Taisho, "2", "2"},
                      StepCase{"明治44/12 on to 明治45/1: no roll", true, Meiji, "44", "12", Meiji, "45", "1"},
                      StepCase{"平成63/12 on to 令和34/1", true, Heisei, "63", "12", Reiwa, "34", "1"},
                      StepCase{"平成31/12 on to 令和2/1", true, Heisei, "31", "12", Reiwa, "2", "1"},
                      StepCase{"令和1/1 back to 平成30/12", false, Reiwa, "1", "1", Heisei, "30", "12"},
                      StepCase{"平成30/4 on to 平成30/5: still 平成", true, Heisei, "30", "4", Heisei, "30", "5"},
                      StepCase{"令和8/12 on to 令和9/1", true, Reiwa, "8", "12", Reiwa, "9", "1"}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

// A month outside 1 to 12 is refused before the step, so no step writes one.
TEST(AskMonthStep, NeverWritesAMonthOutsideItsRange) {
  // Each out-of-range month, in either direction, stops with the examined-month range message
  // before any step, and ExaminedMonth is left empty.
  for (const char* month : {"0", "13", "14", "99"}) {
    for (const bool next : {false, true}) {
      const FieldTexts fields = Fields(0, "1970", "1", "1", 0, "2001", month);
      const StepAnswer answer = next ? AskNextMonth(fields) : AskPreviousMonth(fields);
      EXPECT_EQ(answer.Kind, AnswerKind::InputMessage) << month;
      EXPECT_EQ(answer.Message, MonthRange) << month;
      EXPECT_TRUE(answer.ExaminedMonth.empty()) << month;
    }
  }
  // Within 1..12 both steps wrap, 12 on to 1 and 1 back to 12, so the written month always parses
  // into that range.
  for (int m = 1; m <= 12; ++m) {
    const FieldTexts fields = Fields(0, "1970", "1", "1", 0, "2001", std::to_string(m));
    for (const StepAnswer& answer : {AskNextMonth(fields), AskPreviousMonth(fields)}) {
      const int after = std::stoi(answer.ExaminedMonth);
      EXPECT_TRUE(after >= 1 && after <= 12) << m;
    }
  }
}

// A step reads only the examined month; a bad birth field is still caught first, as
// every command checks all five fields before it reads one.
TEST(AskMonthStep, ChecksEveryFieldButConvertsOnlyTheExaminedMonth) {
  // An empty birth year passes the digit check and is never converted by a step, so the step still
  // charts. An "x" fails the digit check, which covers every field.
  EXPECT_EQ(AskNextMonth(Fields(0, "", "1", "1", 0, "2001", "5")).Kind, AnswerKind::Chart);
  EXPECT_EQ(AskNextMonth(Fields(0, "x", "1", "1", 0, "2001", "5")).Kind, AnswerKind::InputMessage);
  // The empty examined month is the one field a step converts, so it gives the not-integer message
  // naming that field.
  const StepAnswer empty = AskPreviousMonth(Fields(0, "1970", "1", "1", 0, "2001", ""));
  EXPECT_EQ(empty.Kind, AnswerKind::ConversionError);
  EXPECT_EQ(empty.Message, Text(TextId::NotIntegerMessage, {Text(TextId::ExaminedMonthFieldLabel)}));
}

TEST(AskBirthDate, ChecksTheBirthDateOnly) {
  // The examined fields may be empty because only the birth date is converted; 2000 is a leap
  // year, so 29 February passes.
  EXPECT_EQ(AskBirthDate(Fields(0, "2000", "2", "29", 0, "", "")).Kind, AnswerKind::Chart);
  const BirthAnswer day = AskBirthDate(Fields(0, "2000", "4", "31", 0, "2026", "12"));
  EXPECT_EQ(day.Kind, AnswerKind::InputMessage);
  EXPECT_EQ(day.Message, BirthDayRange("30"));
  // A full-width digit in the examined year still stops it, as the digit check covers all fields.
  EXPECT_EQ(AskBirthDate(Fields(0, "2000", "4", "1", 0, "２", "12")).Kind, AnswerKind::InputMessage);
  // The birth month is converted, so leaving it empty is a conversion error.
  EXPECT_EQ(AskBirthDate(Fields(0, "2000", "", "1", 0, "2026", "12")).Kind, AnswerKind::ConversionError);
}

// 今月 writes today's month: in 令和 only where 令和 is examined and today lies in it,
// whatever the fields hold, so a bad field never keeps it from returning; and the
// chart marks today's column only when the fields carry a today inside the month.
TEST(AskThisMonth, TodaysMonthInTheExaminedEraOrSeireki) {
  struct Case {
    EraCode era;
    int year, month;
    const char* expected;  // "era year/month"
  };
  // 令和 is kept only when the examined era is 令和 and today's month lies in it. December 2026 is 令和8
  // and May 2019 is 令和1, but April 2019 comes before 令和 and falls back to Seireki; any other
  // examined era also gives Seireki.
  const Case cases[] = {
      {Reiwa, 2026, 12, "5 8/12"}, {Reiwa, 2019, 5, "5 1/5"}, {Reiwa, 2019, 4, "0 2019/4"},
      {Seireki, 2026, 12, "0 2026/12"}, {Heisei, 2026, 1, "0 2026/1"}, {Showa, 1999, 8, "0 1999/8"},
  };
  for (const Case& c : cases) {
    // The birth year "x", the empty fields and month 13 would each stop other commands; here they
    // do not change the answer.
    const StepAnswer answer = AskThisMonth(Fields(Showa, "x", "", "1", c.era, "", "13"), c.year, c.month);
    EXPECT_EQ(answer.Kind, AnswerKind::Chart);
    EXPECT_EQ(std::to_string(answer.ExaminedEra) + " " + answer.ExaminedYear + "/" + answer.ExaminedMonth,
              c.expected);
  }
  FieldTexts fields = Fields(Seireki, "1970", "10", "26", Seireki, "2026", "12");
  // With no Today set, no column is marked.
  EXPECT_EQ(AskChart(fields).Month.TodayColumn, -1);
  fields.Today = DayNumber(2026, 12, 24);
  // 24 December 2026 lies in the examined December 2026 and marks column 23, the zero-based index
  // of day 24.
  EXPECT_EQ(AskChart(fields).Month.TodayColumn, 23);
  fields.Today = DayNumber(2027, 1, 1);
  // A today outside the examined month marks nothing.
  EXPECT_EQ(AskChart(fields).Month.TodayColumn, -1);
}

// Today's full year sets the defaults, whatever the century.
TEST(DefaultFields, TakeTodaysFullYear) {
  // For each year the defaults put the examined date at that year and month and the birth date
  // twenty years earlier, on the first of the same month; each default set must also chart.
  for (const int year : {1999, 2026, 2090, 2091, 2100, 2101}) {
    const FieldTexts fields = DefaultFields(year, 3);
    EXPECT_EQ(fields.ExaminedYear, std::to_string(year));
    EXPECT_EQ(fields.ExaminedMonth, "3");
    EXPECT_EQ(fields.BirthYear, std::to_string(year - 20));
    EXPECT_EQ(fields.BirthMonth, "3");
    EXPECT_EQ(fields.BirthDay, "1");
    EXPECT_EQ(fields.BirthEra, Seireki);
    EXPECT_EQ(fields.ExaminedEra, Seireki);
    EXPECT_EQ(AskChart(fields).Kind, AnswerKind::Chart) << year;
  }
}

}  // namespace
