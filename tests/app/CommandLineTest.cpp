// SPDX-License-Identifier: MIT

#include "CommandLine.h"
#include "Headless.h"

#include "Calendar.h"
#include "DayAlmanac.h"
#include "Holidays2026.h"
#include "Texts.h"
#include "Version.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <limits>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  EXPECT_EQ(start, text.size()) << "the text does not end with a line end";
  return lines;
}

// An error is exactly one line on stderr, and nothing goes to stdout.
void ExpectRefusal(const CommandOutput& output, const std::string& what) {
  EXPECT_EQ(output.ExitCode, 2) << what;
  EXPECT_EQ(output.Out, "") << what;
  ASSERT_FALSE(output.Err.empty()) << what;
  EXPECT_EQ(output.Err.find('\n'), output.Err.size() - 1) << what << ": " << output.Err;
}

// "HH:MM:SS" of a term line to the nearest minute, as almanacs publish it.
std::string NearestMinute(const std::string& line) {
  const int hour = std::stoi(line.substr(11, 2));
  const int minute = std::stoi(line.substr(14, 2));
  const int second = std::stoi(line.substr(17, 2));
  const int total = hour * 60 + minute + (second >= 30 ? 1 : 0);
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "%02d:%02d", total / 60, total % 60);
  return line.substr(0, 11) + text.data();
}

TEST(AlmanacCommand, A2026GivesItsTermsInTimeOrderThenItsHolidays) {
  const CommandOutput output = AlmanacCommand(QStringLiteral("2026"));
  EXPECT_EQ(output.ExitCode, 0);
  EXPECT_EQ(output.Err, "");
  EXPECT_EQ(output.Out.find('\r'), std::string::npos);
  const std::vector<std::string> lines = Lines(output.Out);
  ASSERT_GT(lines.size(), 24u);

  // The order of the terms through a calendar year, written out by hand.
  constexpr std::array<const char*, 24> termsInYear = {
      "小寒", "大寒", "立春", "雨水", "啓蟄", "春分", "清明", "穀雨", "立夏", "小満", "芒種", "夏至",
      "小暑", "大暑", "立秋", "処暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};
  const std::regex termLine(R"(2026-\d\d-\d\d \d\d:\d\d:\d\d\t(\S+))");
  for (std::size_t i = 0; i < termsInYear.size(); ++i) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[i], match, termLine)) << lines[i];
    EXPECT_EQ(match[1], termsInYear[i]) << lines[i];
    if (i > 0) {
      EXPECT_LT(lines[i - 1], lines[i]);  // the fixed-width text sorts as time does
    }
  }
  // Published 2026 moments, to the minute: 小寒, 立春 and 冬至 from the national
  // observatory's almanac for 2026; 立秋 and 白露 as kept in tests/calendar/data.
  EXPECT_EQ(NearestMinute(lines[0]), "2026-01-05 17:23");
  EXPECT_EQ(NearestMinute(lines[2]), "2026-02-04 05:02");
  EXPECT_EQ(NearestMinute(lines[14]), "2026-08-07 20:43");
  EXPECT_EQ(NearestMinute(lines[16]), "2026-09-07 23:41");
  EXPECT_EQ(NearestMinute(lines[23]), "2026-12-22 05:50");

  // Then the holidays, one "YYYY-MM-DD\tname" line each, as the Cabinet Office lists
  // them, and last the new moons, each "YYYY-MM-DD HH:MM\t新月".
  std::string holidays;
  std::size_t i = 24;
  for (; i < lines.size() && lines[i].find(NewMoonLabel) == std::string::npos; ++i) holidays += lines[i] + "\n";
  const std::regex newMoonLine(R"(2026-\d\d-\d\d \d\d:\d\d\t)" + std::string(NewMoonLabel));
  ASSERT_EQ(lines.size() - i, 12u);
  EXPECT_EQ(lines[i].substr(0, 11), "2026-01-19 ");
  for (std::size_t first = i; i < lines.size(); ++i) {
    EXPECT_TRUE(std::regex_match(lines[i], newMoonLine)) << lines[i];
    if (i > first) {
      EXPECT_LT(lines[i - 1].substr(0, 10), lines[i].substr(0, 10));
    }
  }
  std::string listed;
  for (const ListedHoliday& row : Holidays2026) {
    std::array<char, 16> date{};
    std::snprintf(date.data(), date.size(), "2026-%02d-%02d\t", row.month, row.day);
    listed += date.data();
    listed += row.name;
    listed += "\n";
  }
  EXPECT_EQ(holidays, listed);
}

// The first and last years accepted. 1900 lies before the holiday law: its terms only.
TEST(AlmanacCommand, TheEndYearsAreAccepted) {
  const CommandOutput first = AlmanacCommand(QStringLiteral("1900"));
  EXPECT_EQ(first.ExitCode, 0);
  const std::vector<std::string> firstLines = Lines(first.Out);
  ASSERT_EQ(firstLines.size(), 24u + 13u);  // terms, and 1900's 13 new moons
  EXPECT_EQ(firstLines.front().substr(0, 8), "1900-01-");
  EXPECT_EQ(firstLines[23].substr(0, 8), "1900-12-");
  EXPECT_EQ(firstLines[24].substr(0, 8), "1900-01-");
  EXPECT_EQ(firstLines.back().substr(0, 8), "1900-12-");

  const CommandOutput last = AlmanacCommand(QStringLiteral("2100"));
  EXPECT_EQ(last.ExitCode, 0);
  const std::vector<std::string> lastLines = Lines(last.Out);
  ASSERT_GT(lastLines.size(), 24u);
  EXPECT_EQ(lastLines[0].substr(0, 8), "2100-01-");
  EXPECT_EQ(lastLines[24], "2100-01-01\t元日");
}

struct YearTextCase {
  const char16_t* text;
  const char* shown;  // how the error line quotes it
};

void PrintTo(const YearTextCase& c, std::ostream* out) { *out << c.shown; }

class AlmanacYearTable : public ::testing::TestWithParam<YearTextCase> {};

TEST_P(AlmanacYearTable, IsRefusedWithOneLine) {
  const YearTextCase& c = GetParam();
  for (const auto command : {AlmanacCommand, DaysCommand}) {
    const CommandOutput output = command(QString::fromUtf16(c.text));
    ExpectRefusal(output, c.shown);
    EXPECT_EQ(output.Err, Text(TextId::AlmanacYearError, {"1900", "2100", Text(TextId::QuotedText, {c.shown})}) + "\n");
  }
}

// The CSV of a year's days as the core writes it, and the end years.
TEST(DaysCommand, PrintsTheDaysCsv) {
  for (const int year : {1900, 2033, 2100}) {
    const CommandOutput output = DaysCommand(QString::number(year));
    EXPECT_EQ(output, (CommandOutput{0, DaysCsv(year), ""})) << year;
    EXPECT_EQ(Lines(output.Out).size(), 1u + static_cast<std::size_t>(DayNumber(year + 1, 1, 1) - DayNumber(year, 1, 1)));
  }
  EXPECT_NE(DaysCommand(QStringLiteral("2033")).Out.find("\n2033-12-22,閏11/1,"), std::string::npos);
}

// A year is ASCII digits naming 1900..2100 and nothing else.
INSTANTIATE_TEST_SUITE_P(
    Texts, AlmanacYearTable,
    ::testing::Values(
        YearTextCase{u"1899", "1899"}, YearTextCase{u"2101", "2101"}, YearTextCase{u"0", "0"},
        YearTextCase{u"abc", "abc"}, YearTextCase{u"", ""}, YearTextCase{u"2026x", "2026x"},
        YearTextCase{u"２０２６", "２０２６"}, YearTextCase{u"+2026", "+2026"},
        YearTextCase{u"-2026", "-2026"}, YearTextCase{u" 2026", " 2026"},
        YearTextCase{u"2026.0", "2026.0"},
        // Past int64, and one whose low 32 bits are 2026.
        YearTextCase{u"123456789012345678901234567890", "123456789012345678901234567890"},
        YearTextCase{u"4294969322", "4294969322"},
        // A newline in the argument would have made the error two lines.
        YearTextCase{u"20\n26", "20\uFFFD26"},
        // A long text is quoted by its two ends.
        YearTextCase{u"2026202620262026202620262026202620262026202620262026",
                     "20262026202620262026…0262026202620262026"}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

struct MomentCase {
  std::int64_t day;
  double second;
  const char* text;
};

// The second is rounded down, never carried: the line keeps the term's own day.
TEST(JstMomentText, RoundsTheSecondDownAndStaysOnItsDay) {
  constexpr std::int64_t day = DayNumber(2026, 12, 31);
  const std::array<MomentCase, 7> cases = {{
      {day, 0.0, "2026-12-31 00:00:00"},
      {day, 59.999, "2026-12-31 00:00:59"},  // not 00:01:00
      {day, 17 * 3600 + 23 * 60 + 9.9, "2026-12-31 17:23:09"},
      {day, 86399.999, "2026-12-31 23:59:59"},  // not 2027-01-01 00:00:00
      // Outside [0, 86400): the nearest end of the day.
      {day, 86400.0, "2026-12-31 23:59:59"},
      {day, -0.5, "2026-12-31 00:00:00"},
      {day, std::numeric_limits<double>::quiet_NaN(), "2026-12-31 00:00:00"},
  }};
  for (const MomentCase& c : cases) {
    EXPECT_EQ(JstMomentText(JstMoment{c.day, c.second}), c.text) << c.second;
  }
  // Days at the ends of the 64-bit range print without overflow.
  EXPECT_FALSE(JstMomentText(JstMoment{std::numeric_limits<std::int64_t>::min(), 0}).empty());
  EXPECT_FALSE(JstMomentText(JstMoment{std::numeric_limits<std::int64_t>::max(), 0}).empty());
}

enum class Outcome { Window, Usage, Version, Almanac2026, Days2026, Refused };

struct ArgumentsCase {
  std::vector<const char*> arguments;
  Outcome outcome;
};

void PrintTo(const ArgumentsCase& c, std::ostream* out) {
  for (const char* argument : c.arguments) *out << "[" << argument << "] ";
}

class CommandLineTable : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineTable, DecidesBeforeAnyWindow) {
  const ArgumentsCase& c = GetParam();
  QStringList arguments;
  for (const char* argument : c.arguments) arguments.append(QString::fromUtf8(argument));
  const std::optional<CommandOutput> output = CommandLineOutput(arguments);
  switch (c.outcome) {
    case Outcome::Window:
      EXPECT_FALSE(output.has_value());
      break;
    case Outcome::Usage:
      ASSERT_TRUE(output.has_value());
      EXPECT_EQ(*output, (CommandOutput{0, UsageText(), ""}));
      break;
    case Outcome::Version:
      ASSERT_TRUE(output.has_value());
      EXPECT_EQ(*output, (CommandOutput{0, VersionText(), ""}));
      break;
    case Outcome::Almanac2026:
      ASSERT_TRUE(output.has_value());
      EXPECT_EQ(*output, AlmanacCommand(QStringLiteral("2026")));
      EXPECT_EQ(output->Out.substr(0, 11), "2026-01-05 ");
      break;
    case Outcome::Days2026:
      ASSERT_TRUE(output.has_value());
      EXPECT_EQ(*output, DaysCommand(QStringLiteral("2026")));
      EXPECT_EQ(output->Out.substr(0, 14), "date,kyureki,r");
      break;
    case Outcome::Refused:
      ASSERT_TRUE(output.has_value());
      ExpectRefusal(*output, output->Err);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTable,
    ::testing::Values(
        ArgumentsCase{{}, Outcome::Window},
        // Qt's own options, in each of the forms Qt reads, go to Qt.
        ArgumentsCase{{"-platform", "offscreen"}, Outcome::Window},
        ArgumentsCase{{"--platform", "offscreen"}, Outcome::Window},
        ArgumentsCase{{"-style", "fusion", "--stylesheet=a.qss", "--reverse"}, Outcome::Window},
        // A value of Qt's is not ours, whatever it looks like.
        ArgumentsCase{{"-qwindowtitle", "--almanac"}, Outcome::Window},
        ArgumentsCase{{"--qwindowtitle", "-h"}, Outcome::Window},
        // Other arguments started the window before and still do.
        ArgumentsCase{{"notes.txt", "-x"}, Outcome::Window},
        ArgumentsCase{{"--help"}, Outcome::Usage},
        ArgumentsCase{{"-h"}, Outcome::Usage},
        ArgumentsCase{{"--help", "--frobnicate"}, Outcome::Usage},
        ArgumentsCase{{"--almanac", "2026", "-h"}, Outcome::Usage},
        ArgumentsCase{{"--version"}, Outcome::Version},
        // The single-dash forms answer as the double-dash ones.
        ArgumentsCase{{"-help"}, Outcome::Usage},
        ArgumentsCase{{"-version"}, Outcome::Version},
        ArgumentsCase{{"-v"}, Outcome::Version},
        ArgumentsCase{{"-style", "fusion", "-version"}, Outcome::Version},
        ArgumentsCase{{"-platform", "offscreen", "--version", "--help"}, Outcome::Version},
        ArgumentsCase{{"--almanac", "2026", "--version"}, Outcome::Version},
        ArgumentsCase{{"--help", "--version"}, Outcome::Usage},
        ArgumentsCase{{"--versions"}, Outcome::Refused},
        ArgumentsCase{{"--almanac", "2026"}, Outcome::Almanac2026},
        ArgumentsCase{{"--almanac=2026"}, Outcome::Almanac2026},
        ArgumentsCase{{"-platform", "offscreen", "--almanac", "2026"}, Outcome::Almanac2026},
        ArgumentsCase{{"--almanac"}, Outcome::Refused},
        ArgumentsCase{{"--almanac="}, Outcome::Refused},
        ArgumentsCase{{"--almanac", "--help"}, Outcome::Refused},
        ArgumentsCase{{"--almanac", "2026", "--almanac", "2026"}, Outcome::Refused},
        ArgumentsCase{{"--almanac", "2026", "notes.txt"}, Outcome::Refused},
        ArgumentsCase{{"--frobnicate"}, Outcome::Refused},
        ArgumentsCase{{"--frobnicate", "--help"}, Outcome::Refused},
        ArgumentsCase{{"--"}, Outcome::Refused},
        ArgumentsCase{{"--Almanac", "2026"}, Outcome::Refused},
        ArgumentsCase{{"--platform=offscreen", "--almanacs", "2026"}, Outcome::Refused},
        ArgumentsCase{{"--days", "2026"}, Outcome::Days2026},
        ArgumentsCase{{"-platform", "offscreen", "--days=2026"}, Outcome::Days2026},
        ArgumentsCase{{"--days", "2026", "--help"}, Outcome::Usage},
        ArgumentsCase{{"--days"}, Outcome::Refused},
        ArgumentsCase{{"--days", "x"}, Outcome::Refused},
        ArgumentsCase{{"--days", "2026", "--days", "2026"}, Outcome::Refused},
        ArgumentsCase{{"--almanac", "2026", "--days", "2026"}, Outcome::Refused},
        ArgumentsCase{{"--days", "2026", "--almanac", "2026"}, Outcome::Refused},
        ArgumentsCase{{"--days", "2026", "notes.txt"}, Outcome::Refused}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

// A year option without its year, with a year it does not take, or written twice:
// exit 2 and the one line that says so, each naming its own option. --days is refused
// as --almanac is; --year takes the chart's years.
TEST(CommandLineOutput, YearOptionsRefuseWithOneLine) {
  const auto quoted = [](const char* text) { return Text(TextId::QuotedText, {text}); };
  const auto almanacYear = [&quoted](const char* text) {
    return Text(TextId::AlmanacYearError, {"1900", "2100", quoted(text)});
  };
  const auto planYear = [&quoted](const char* text) {
    return Text(TextId::PlanYearError, {"--year", quoted(text), "1000", "2999"});
  };
  const struct {
    std::initializer_list<const char*> arguments;
    std::string err;
  } rows[] = {
      {{"--days"}, Text(TextId::AlmanacYearMissingError, {"--days"})},
      {{"--almanac"}, Text(TextId::AlmanacYearMissingError, {"--almanac"})},
      {{"--days", "1899"}, almanacYear("1899")},
      {{"--days", "2101"}, almanacYear("2101")},
      {{"--days="}, almanacYear("")},
      {{"--days", "-2026"}, almanacYear("-2026")},
      {{"--days", "2026", "--days=2027"}, Text(TextId::AlmanacTwiceError, {"--days"})},
      {{"--days", "2026", "a"}, Text(TextId::AlmanacStrayError, {"--days", quoted("a")})},
      {{"--almanac", "2026", "--days", "2026"}, Text(TextId::YearOptionsTogetherError, {"--almanac", "--days"})},
      {{"--year"}, Text(TextId::PlanValueMissingError, {"--year"})},
      {{"--year", "-o", "y.pdf"}, Text(TextId::PlanValueMissingError, {"--year"})},
      {{"--year", "2026"}, Text(TextId::PlanBirthMissingError, {"--year"})},
      {{"--year", "999", "--birth", "1970-10-26", "-o", "y.pdf"}, planYear("999")},
      {{"--year", "3000", "--birth", "1970-10-26", "-o", "y.pdf"}, planYear("3000")},
      {{"--year", "20x6", "--birth", "1970-10-26", "-o", "y.pdf"}, planYear("20x6")},
      {{"--year=", "--birth", "1970-10-26", "-o", "y.pdf"}, planYear("")},
      {{"--year", "2026", "--birth", "1970-10-26"}, Text(TextId::PlanOutputMissingError, {"--year"})},
      {{"--year", "2026", "--year=2027", "--birth", "1970-10-26", "-o", "y.pdf"},
       Text(TextId::AlmanacTwiceError, {"--year"})},
  };
  for (const auto& row : rows) {
    QStringList arguments;
    for (const char* argument : row.arguments) arguments.append(QString::fromUtf8(argument));
    const std::string what = arguments.join(u' ').toStdString();
    const std::optional<CommandOutput> output = CommandLineOutput(arguments);
    ASSERT_TRUE(output) << what;
    ExpectRefusal(*output, what);
    EXPECT_EQ(output->Err, row.err + "\n") << what;
  }
}

TEST(UsageText, NamesEveryOption) {
  const std::string usage = UsageText();
  for (const char* option : {"--almanac YEAR", "--days YEAR", "-h", "--help", "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(usage.back(), '\n');
}

TEST(VersionText, IsTheProgramNameAndTheVersionOfProject) {
  EXPECT_EQ(VersionText(), std::string("norbex ") + NorbexVersion + "\n");
  EXPECT_TRUE(std::regex_match(VersionText(), std::regex("norbex [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << VersionText();
}

// The real executable, with no display of any kind: a command must end before Qt
// looks for one, or the process aborts.
TEST(NorbexExecutable, RunsItsCommandsWithoutADisplay) {
  const QProcessEnvironment environment = Headless();
  struct Run {
    QStringList arguments;
    QString outputFile;  // empty: captured
    int exitCode;
    std::string out;
    int errLines;
  };
  const std::vector<Run> runs = {
      {{"--almanac", "2026"}, {}, 0, AlmanacCommand(QStringLiteral("2026")).Out, 0},
      {{"--days", "2033"}, {}, 0, DaysCommand(QStringLiteral("2033")).Out, 0},
      {{"--days", "1800"}, {}, 2, "", 1},
      {{"--help"}, {}, 0, UsageText(), 0},
      {{"--version"}, {}, 0, VersionText(), 0},
      {{"--almanac", "abc"}, {}, 2, "", 1},
      {{"--frobnicate"}, {}, 2, "", 1},
      // A full disk: the almanac cannot be written, and the exit code says so.
      {{"--almanac", "2026"}, QStringLiteral("/dev/full"), 1, "", 1},
  };
  for (const Run& run : runs) {
    const std::string what = run.arguments.join(u' ').toStdString();
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!run.outputFile.isEmpty()) process.setStandardOutputFile(run.outputFile);
    process.start(QStringLiteral(NORBEX_EXECUTABLE), run.arguments);
    ASSERT_TRUE(process.waitForFinished(30000)) << what;
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << what;
    EXPECT_EQ(process.exitCode(), run.exitCode) << what;
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), run.out) << what;
    const QByteArray err = process.readAllStandardError();
    EXPECT_EQ(err.count('\n'), run.errLines) << what << ": " << err.toStdString();
    if (run.errLines > 0) {
      EXPECT_TRUE(err.endsWith('\n')) << what;
    }
  }
}

}  // namespace
