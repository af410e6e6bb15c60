// SPDX-License-Identifier: MIT

// The calendar export and the year page on the command line: what they read, and
// the refusals that leave no file.

#include "CommandLine.h"
#include "Headless.h"
#include "ICalendar.h"
#include "SolarTerms.h"
#include "Texts.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// A fixed clock for every in-process command: its year and month, 2026-12, are where the default
// range starts, and the whole value makes the DTSTAMP the same on each run.
constexpr ExportClock Clock{2026, 12, 1797433740};

// A command line that yields no output fails the test and returns an empty CommandOutput, so the
// checks after it still run instead of crashing.
CommandOutput Command(const QStringList& arguments) {
  const std::optional<CommandOutput> output = CommandLineOutput(arguments, Clock);
  EXPECT_TRUE(output.has_value()) << arguments.join(u' ').toStdString();
  return output.value_or(CommandOutput{});
}

// Counts overlapping matches too, since the next search starts one past the previous match.
int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// The events of an .ics as the fields a test reads: unfolded, one per VEVENT.
struct IcsEvent {
  std::string Start;    // DTSTART's date, "20270301"
  std::string Uid;
  std::string Summary;
  std::string Trigger;  // the VALARM's TRIGGER value; empty without one
};
// Unfolds first by deleting each CRLF followed by a space, so a long property split over lines
// reads as one. It then splits at CRLF and fills in the last VEVENT that was opened.
std::vector<IcsEvent> EventsOf(std::string text) {
  for (auto at = text.find("\r\n "); at != std::string::npos; at = text.find("\r\n ", at)) text.erase(at, 3);
  std::vector<IcsEvent> events;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    const std::string line = text.substr(at, end - at);
    at = end + 2;
    const auto value = [&line](std::string_view name) -> std::optional<std::string> {
      // A prefix test: rfind from position 0 can match only at the start of the line.
      if (line.rfind(name, 0) != 0) return std::nullopt;
      return line.substr(name.size());
    };
    if (line == "BEGIN:VEVENT") events.emplace_back();
    // Lines before the first BEGIN:VEVENT, the calendar's own header, belong to no event and are
    // skipped.
    if (events.empty()) continue;
    if (auto v = value("DTSTART;VALUE=DATE:")) events.back().Start = *v;
    if (auto v = value("UID:")) events.back().Uid = *v;
    if (auto v = value("SUMMARY:")) events.back().Summary = *v;
    // No colon after TRIGGER, so its parameters stay: a trigger reads
    // ';VALUE=DATE-TIME:20270301T130000Z', the form the zone test expects.
    if (auto v = value("TRIGGER")) events.back().Trigger = *v;
  }
  return events;
}

TEST(IcsCommand, WritesTheEventsOfTheRangeAsAsked) {
  // Without --from, --months, --alarm or --koyomi the defaults apply, and without -o the calendar
  // comes back in Out.
  const CommandOutput byDefault = Command({"--ics", "--birth", "1970-10-26"});
  EXPECT_EQ(byDefault.ExitCode, 0);
  EXPECT_EQ(byDefault.Err, "");
  EXPECT_TRUE(byDefault.OutputFile.isEmpty());
  EXPECT_EQ(byDefault.Out.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
  // From the clock's month, twelve months, no alarm, no almanac days.
  EXPECT_NE(byDefault.Out.find("DTSTART;VALUE=DATE:202612"), std::string::npos);
  EXPECT_NE(byDefault.Out.find("DTSTART;VALUE=DATE:202711"), std::string::npos);
  // 202711 present and 202712 absent: twelve months from December 2026 end in November 2027.
  EXPECT_EQ(byDefault.Out.find("DTSTART;VALUE=DATE:202712"), std::string::npos);
  EXPECT_EQ(byDefault.Out.find("VALARM"), std::string::npos);
  EXPECT_EQ(byDefault.Out.find("SUMMARY:大安"), std::string::npos);
  // The stamp comes from the fixed clock, not the wall clock, so this exact string holds on every
  // run.
  EXPECT_NE(byDefault.Out.find("DTSTAMP:20261216T150900Z"), std::string::npos);
  EXPECT_NE(byDefault.Out.find("X-WR-CALNAME:1970-10-26生まれの"), std::string::npos);

  // Mixes the --opt=value and --opt value forms in one command line.
  const CommandOutput asked = Command({"--from=2028-01", "--months", "2", "--ics", "--alarm", "7:05", "--koyomi",
                                   "--birth=1970-10-26", "--name", "山田花子", "--tz=Asia/Tokyo", "-o", "out.ics"});
  EXPECT_EQ(asked.ExitCode, 0) << asked.Err;
  // OutputFile reports the path given to -o, while the bytes still come back in Out for the caller
  // to write.
  EXPECT_EQ(asked.OutputFile, "out.ics");
  EXPECT_NE(asked.Out.find("X-WR-CALNAME:山田花子さん"), std::string::npos);
  EXPECT_NE(asked.Out.find("DTSTART;VALUE=DATE:202802"), std::string::npos);
  // Two months from January 2028: February is in, March is not.
  EXPECT_EQ(asked.Out.find("DTSTART;VALUE=DATE:202803"), std::string::npos);
  // --koyomi adds the almanac days with the name heading each title; two months must hold more
  // than five such 大安 days.
  EXPECT_GT(Count(asked.Out, "SUMMARY:山田花子 大安"), 5);
  // By default the reminders go on the days that warn, not on the good days.
  int warnings = 0;
  for (const IcsEvent& event : EventsOf(asked.Out)) {
    const bool warns = event.Uid.find("-critical-") != std::string::npos ||
                       event.Uid.find("-tenchusatsu") != std::string::npos;
    warnings += warns ? 1 : 0;
    EXPECT_EQ(event.Trigger.empty(), !warns) << event.Uid;
    if (warns) {
      // 07:05 in Tokyo, nine hours ahead of UTC all year, is 22:05 UTC of the day before.
      EXPECT_EQ(event.Trigger.substr(event.Trigger.size() - 8), "T220500Z") << event.Trigger;
    }
  }
  // More than three, so the range did hold warning days and the loop saw both kinds of event.
  EXPECT_GT(warnings, 3);
}

// The reminder stands at the chosen time in the zone asked for, on each event's own
// first day: 08:00 in New York is 13:00 UTC before 14 March 2027 and 12:00 after.
TEST(IcsCommand, RemindsAtTheTimeOfTheZoneAcrossItsClockChange) {
  const CommandOutput output = Command({"--ics", "--birth", "1970-10-26", "--from", "2027-03", "--months", "1",
                                        "--alarm", "08:00", "--tz", "America/New_York"});
  // ASSERT rather than EXPECT, so the event checks never run on the empty output of a refusal.
  ASSERT_EQ(output.ExitCode, 0) << output.Err;
  int before = 0;
  int after = 0;
  for (const IcsEvent& event : EventsOf(output.Out)) {
    // YYYYMMDD strings of equal length compare as the dates do, so '20270313' falls before the
    // change and '20270314' after it.
    const bool summer = event.Start >= "20270314";
    (summer ? after : before) += 1;
    EXPECT_EQ(event.Trigger, ";VALUE=DATE-TIME:" + event.Start + (summer ? "T120000Z" : "T130000Z"));
  }
  // Both sides of the change must occur, or the loop would prove only one offset.
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);
}

// A time the clocks skip is placed past the gap, as the clocks that skip it read.
TEST(ZoneClock, PlacesATimeInTheGapPastIt) {
  const LocalTimeToUtc newYork = ZoneClock(QTimeZone("America/New_York"));
  // Seconds from 1970-01-01 to UTC midnight of the day the clocks change.
  const std::int64_t day = (DayNumber(2027, 3, 14) - DayNumber(1970, 1, 1)) * 86400;
  EXPECT_EQ(newYork({2027, 3, 14}, 1 * 60 + 30), day + 6 * 3600 + 30 * 60);  // 01:30 EST
  // 02:30 does not exist that night; read past the gap, it lands on the same instant that 03:30
  // gives on the next line.
  EXPECT_EQ(newYork({2027, 3, 14}, 2 * 60 + 30), day + 7 * 3600 + 30 * 60);  // 03:30 EDT
  EXPECT_EQ(newYork({2027, 3, 14}, 3 * 60 + 30), day + 7 * 3600 + 30 * 60);  // 03:30 EDT
  // Tokyo's 08:00 on New Year's Day is 23:00 UTC of 31 December, so the reminder's date can move
  // back across a year.
  EXPECT_EQ(ZoneClock(QTimeZone("Asia/Tokyo"))({2027, 1, 1}, 8 * 60),
            (DayNumber(2026, 12, 31) - DayNumber(1970, 1, 1)) * 86400 + 23 * 3600);
}

TEST(IcsCommand, RemindsOnTheKindsAsked) {
  struct Case {
    QStringList kinds;        // the --alarm-kinds arguments
    std::string reminded;     // a kind's key in the UIDs of every event reminded of
    bool any;
  };
  // The empty list turns every reminder off; the other rows name one or two kinds.
  for (const Case& c : {Case{{"--alarm-kinds", "taian"}, "-taian-", true},
                        Case{{"--alarm-kinds=tensha,ichiryu"}, "-ichiryumanbaibi-", true},
                        Case{{"--alarm-kinds", "tenchusatsu-year"}, "-tenchusatsu-year-", true},
                        Case{{"--alarm-kinds="}, "", false}}) {
    // Without --months, the default twelve months from January 2028 apply.
    QStringList arguments = {"--ics", "--birth", "1970-10-26", "--from", "2028-01", "--koyomi", "--alarm", "8:00"};
    arguments << c.kinds;
    const CommandOutput output = Command(arguments);
    ASSERT_EQ(output.ExitCode, 0) << output.Err;
    int reminded = 0;
    for (const IcsEvent& event : EventsOf(output.Out)) {
      if (event.Trigger.empty()) continue;
      ++reminded;
      // tensha and ichiryu share one row, so a reminded event may carry either of their UID keys.
      const bool expected = event.Uid.find(c.reminded) != std::string::npos ||
                            (c.reminded == "-ichiryumanbaibi-" && event.Uid.find("-tenshanichi-") != std::string::npos);
      EXPECT_TRUE(expected) << c.kinds.join(u' ').toStdString() << " " << event.Uid;
    }
    // For the three named kinds at least one reminder must exist in the range, or the UID check
    // above would pass on nothing.
    EXPECT_EQ(reminded > 0, c.any) << c.kinds.join(u' ').toStdString();
  }
}

// The name heads each title; a second export, with or without it and with other
// reminders, names every event with the same UID, so a calendar updates them.
TEST(IcsCommand, TitlesWithTheNameAndKeepsTheUidsOfASecondExport) {
  const QStringList base = {"--ics", "--birth", "1970-10-26", "--from", "2027-01", "--koyomi"};
  // The two exports are compared by index, so they must list the same events in the same order.
  const std::vector<IcsEvent> unnamed = EventsOf(Command(base).Out);
  const std::vector<IcsEvent> named =
      EventsOf(Command(base + QStringList{"--name", "山田花子", "--alarm", "9:00", "--alarm-kinds", "taian"}).Out);
  ASSERT_EQ(named.size(), unnamed.size());
  // More than 100 events, so the almanac days are included and the pairing covers many titles.
  ASSERT_GT(named.size(), 100u);
  for (std::size_t i = 0; i < named.size(); ++i) {
    EXPECT_EQ(named[i].Uid, unnamed[i].Uid);
    EXPECT_EQ(named[i].Summary, "山田花子 " + unnamed[i].Summary);
    // The unnamed export carries the name in no title.
    EXPECT_EQ(unnamed[i].Summary.find("山田花子"), std::string::npos);
  }
  // One warning day's title checked whole: the name, one space, then the kind.
  EXPECT_NE(std::find_if(named.begin(), named.end(),
                         [](const IcsEvent& e) { return e.Summary == "山田花子 要注意日（身体・知性）"; }),
            named.end());
}

struct RefusalCase {
  QStringList arguments;
  std::string says;  // a part of the one line
};

class PlanCommandRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(PlanCommandRefusals, AreOneJapaneseLineAndExitTwo) {
  const CommandOutput output = Command(GetParam().arguments);
  // Refusals exit with UsageErrorExitCode, 2 in the executable test below, while a write that
  // fails exits 1 there.
  EXPECT_EQ(output.ExitCode, UsageErrorExitCode);
  // Nothing on standard output: a refusal produces no calendar or PDF.
  EXPECT_EQ(output.Out, "");
  ASSERT_FALSE(output.Err.empty());
  // The first newline is the last character: for 'x\n' it is found at 1, the size minus one, so
  // the message is exactly one line.
  EXPECT_EQ(output.Err.find('\n'), output.Err.size() - 1) << output.Err;
  EXPECT_NE(output.Err.find(GetParam().says), std::string::npos) << output.Err;
}

// The one line as the catalogue words it, and an argument as it quotes one.
std::string Says(TextId id, std::initializer_list<std::string_view> arguments) { return Text(id, arguments); }
// Q quotes an argument the way the catalogue's messages do.
std::string Q(std::string_view argument) { return Text(TextId::QuotedText, {argument}); }
// The chart's year bounds, as the range messages print them.
const std::string First = std::to_string(FirstChartYear);
const std::string Last = std::to_string(LastChartYear);

// Rows that expect only a Q(...) text need just the quoted value to appear in the line; the others
// expect the whole catalogue sentence. The last row runs the default twelve months from 2999-06
// past the chart's end, where only 1 to 7 months fit, June to December.
INSTANTIATE_TEST_SUITE_P(
    , PlanCommandRefusals,
    testing::Values(
        RefusalCase{{"--ics"}, Says(TextId::PlanBirthMissingError, {"--ics"})},
        RefusalCase{{"--ics", "--birth", "1970-02-30"}, Says(TextId::PlanDateError, {"--birth", Q("1970-02-30"), First, Last})},
        RefusalCase{{"--ics", "--birth", "19701026"}, Q("19701026")},
        RefusalCase{{"--ics", "--birth"}, Says(TextId::PlanValueMissingError, {"--birth"})},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--from", "2026-13"},
                    Says(TextId::PlanMonthError, {"--from", Q("2026-13"), First, Last})},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--months", "0"}, Says(TextId::PlanMonthsError, {"--months", Q("0"), "1", "120"})},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--months", "121"}, Q("121")},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--alarm", "24:00"}, Says(TextId::PlanAlarmError, {"--alarm", Q("24:00")})},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--alarm=8.30"}, Q("8.30")},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--alarm-kinds", "critical,daian"},
                    Says(TextId::PlanAlarmKindsError,
                         {"--alarm-kinds", Q("critical,daian"),
                          "critical, tenchusatsu, tenchusatsu-month, tenchusatsu-year, tensha, ichiryu, taian"})},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--tz", "Mars/Olympus"}, Says(TextId::PlanZoneError, {"--tz", Q("Mars/Olympus")})},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--tz="}, Says(TextId::PlanZoneError, {"--tz", Q("")})},
        RefusalCase{{"--year", "2026", "--birth", "1970-10-26", "--tz", "Asia/Tokyo", "-o", "y.pdf"}, Q("--tz")},
        RefusalCase{{"--ics", "--ics", "--birth", "1970-10-26"}, Says(TextId::AlmanacTwiceError, {"--ics"})},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--birth", "1970-10-26"}, Says(TextId::AlmanacTwiceError, {"--birth"})},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--almanac", "2026"}, Says(TextId::YearOptionsTogetherError, {"--almanac", "--ics"})},
        RefusalCase{{"--ics", "--year", "2026", "--birth", "1970-10-26"}, Says(TextId::YearOptionsTogetherError, {"--ics", "--year"})},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "extra"}, Says(TextId::AlmanacStrayError, {"--ics", Q("extra")})},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--frobnicate"}, Says(TextId::UnknownOptionError, {Q("--frobnicate")})},
        RefusalCase{{"--year", "2026", "--birth", "1970-10-26"}, Says(TextId::PlanOutputMissingError, {"--year"})},
        RefusalCase{{"--year", "26", "--birth", "1970-10-26", "-o", "y.pdf"}, Says(TextId::PlanYearError, {"--year", Q("26"), First, Last})},
        RefusalCase{{"--year", "2026", "--birth", "1970-10-26", "--koyomi", "-o", "y.pdf"},
                    Says(TextId::AlmanacStrayError, {"--year", Q("--koyomi")})},
        RefusalCase{{"--year", "2026", "--birth", "1970-10-26", "--months", "3", "-o", "y.pdf"}, Q("--months")},
        // An option of ours where a value belongs: the value is missing, nothing is stray.
        RefusalCase{{"--year", "--birth", "1970-10-26", "-o", "o.pdf"}, Says(TextId::PlanValueMissingError, {"--year"})},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--name", "-o", "x.ics"}, Says(TextId::PlanValueMissingError, {"--name"})},
        RefusalCase{{"--birth", "1970-10-26"}, Says(TextId::PlanOptionAloneError, {"--birth"})},
        RefusalCase{{"-o", "x.ics"}, Says(TextId::PlanOptionAloneError, {"-o"})},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "-o", ""}, Says(TextId::PlanOutputEmptyError, {"-o"})},
        RefusalCase{{"--year", "2026", "--birth", "1970-10-26", "-o="}, Says(TextId::PlanOutputEmptyError, {"-o"})},
        // A range with nothing to write, and one past the chart's last month.
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--from", "1960-01", "--months", "3"},
                    Says(TextId::NoEventsMessage, {"1960", "1", "3"})},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--from", "2999-06", "--koyomi"},
                    Says(TextId::PlanMonthsError, {"--months", Q("12"), "1", "7"})}));

TEST(IcsCommand, ADashIsStandardOutput) {
  // -o - means standard output for both the calendar and the year page: no file is named and the
  // bytes come back in Out.
  for (const QStringList& arguments : {QStringList{"--ics", "--birth", "1970-10-26", "-o", "-"},
                                       QStringList{"--year", "2026", "--birth", "1970-10-26", "-o", "-"}}) {
    const CommandOutput output = Command(arguments);
    EXPECT_EQ(output.ExitCode, 0) << output.Err;
    EXPECT_TRUE(output.OutputFile.isEmpty());
    EXPECT_FALSE(output.Out.empty());
  }
}

TEST(YearCommand, DrawsTheYearOnOnePdfPage) {
  const CommandOutput output = Command({"--year", "2026", "--birth", "1970-10-26", "--name=山田花子", "-o", "y.pdf"});
  EXPECT_EQ(output.ExitCode, 0) << output.Err;
  EXPECT_EQ(output.Err, "");
  EXPECT_EQ(output.OutputFile, "y.pdf");
  // A PDF starts with '%PDF-'.
  EXPECT_EQ(output.Out.rfind("%PDF-", 0), 0u);
}

TEST(IcsCommand, HelpAndVersionStillWin) {
  // --help and --version take precedence over the other options, even over an invalid --birth
  // value such as x.
  EXPECT_EQ(Command({"--ics", "--help"}).Out, UsageText());
  EXPECT_EQ(Command({"--ics", "--birth", "x", "--version"}).Out, VersionText());
  // Options that take a value are looked up with their placeholder, as the usage prints them.
  for (const char* option : {"--ics", "--birth", "--from", "--months", "--alarm", "--alarm-kinds LIST", "--tz ZONE",
                             "--koyomi", "-o FILE", "--year"}) {
    EXPECT_NE(UsageText().find(option), std::string::npos) << option;
  }
}

// The real program, without a display: the file is written whole, or not at all.
TEST(NorbexExecutable, WritesTheIcsFileOnlyForAGoodCommandLine) {
  const QProcessEnvironment environment = Headless();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("花子.ics"));
  struct Case {
    QStringList arguments;
    int exitCode;
    bool written;
  };
  // A refused range exits 2 and writes nothing, a good command writes the file, and an output
  // folder that does not exist exits 1 and leaves no file.
  for (const Case& c : {Case{{"--ics", "--birth", "1970-10-26", "--months", "0", "-o", file}, 2, false},
                        Case{{"--ics", "--birth", "1970-10-26", "--alarm", "08:00", "--tz", "Asia/Tokyo", "-o", file}, 0, true},
                        Case{{"--ics", "--birth", "1970-10-26", "-o", folder.filePath("none/x.ics")}, 1, false}}) {
    // Removed first, so the existence check sees only this case's work.
    QFile::remove(file);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(NORBEX_EXECUTABLE), c.arguments);
    // Thirty seconds for the real program to start and finish.
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), c.exitCode) << process.readAllStandardError().toStdString();
    // With -o naming a file, nothing reaches standard output, whether the run succeeds or fails.
    EXPECT_EQ(process.readAllStandardOutput(), QByteArray());
    EXPECT_EQ(QFile::exists(file), c.written);
    if (c.written) {
      QFile written(file);
      ASSERT_TRUE(written.open(QIODevice::ReadOnly));
      const QByteArray bytes = written.readAll();
      EXPECT_TRUE(bytes.startsWith("BEGIN:VCALENDAR\r\n"));
      // With --alarm 08:00 and --tz Asia/Tokyo, each reminder ends in T230000Z, 23:00 UTC of the
      // day before.
      EXPECT_TRUE(bytes.contains("T230000Z\r\n"));
    }
  }
}

// The system's zone, as TZ names it: 08:00 in Japan is 23:00 UTC of the day before.
TEST(NorbexExecutable, RemindsInTheSystemsZone) {
  struct Case {
    const char* zone;
    const char* trigger;  // the end of each reminder's moment
  };
  // London in January and February keeps UTC, so 08:00 there is 08:00 UTC on the same day; the
  // two-month range from 2027-01 stays clear of summer time.
  for (const Case& c : {Case{"Asia/Tokyo", "T230000Z"}, Case{"Europe/London", "T080000Z"}}) {
    QProcessEnvironment environment = Headless();
    // TZ alone sets the zone here, since no --tz is passed.
    environment.insert(QStringLiteral("TZ"), QString::fromLatin1(c.zone));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(NORBEX_EXECUTABLE),
                  {"--ics", "--birth", "1970-10-26", "--from", "2027-01", "--months", "2", "--alarm", "08:00"});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // Without -o the calendar is read from the program's standard output.
    const std::vector<IcsEvent> events = EventsOf(process.readAllStandardOutput().toStdString());
    int reminded = 0;
    for (const IcsEvent& event : events) {
      if (event.Trigger.empty()) continue;
      ++reminded;
      // Start is split from YYYYMMDD. For Tokyo the trigger's date is one day number earlier,
      // which crosses month and year starts: 20270101 gives 20261231.
      const CivilDate start{std::stoi(event.Start.substr(0, 4)), std::stoi(event.Start.substr(4, 2)),
                            std::stoi(event.Start.substr(6, 2))};
      // Japan's 08:00 falls on the day before in UTC.
      const CivilDate day = c.trigger == std::string("T230000Z")
                                ? CivilFromDayNumber(DayNumber(start.Year, start.Month, start.Day) - 1)
                                : start;
      char date[16];
      // Rebuilds YYYYMMDD with zero padding, so 2026, 12, 31 prints as 20261231.
      std::snprintf(date, sizeof date, "%04d%02d%02d", static_cast<int>(day.Year), day.Month, day.Day);
      EXPECT_EQ(event.Trigger, std::string(";VALUE=DATE-TIME:") + date + c.trigger) << c.zone;
    }
    // More than three reminders, so the format check ran on real events.
    EXPECT_GT(reminded, 3) << c.zone;
  }
}

// -o into something that is not a regular file: a device or a pipe takes the output as
// a stream and stays what it is, a link is followed and stays a link. The device is a
// private copy of /dev/full, whose every write fails.
TEST(NorbexExecutable, WritesIntoDevicesPipesAndLinksWithoutReplacingThem) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QByteArray full = QFile::encodeName(folder.filePath(QStringLiteral("full")));
  const QByteArray pipe = QFile::encodeName(folder.filePath(QStringLiteral("pipe")));
  // Making a character device needs privileges, so the result is kept: without it the device part
  // records a failure instead of aborting the whole test.
  const bool device = ::mknod(full.constData(), S_IFCHR | 0600, makedev(1, 7)) == 0;
  // A FIFO in the temporary folder for the stream case.
  ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
  // The link's target is relative and does not exist yet, so the calendar must reach target.ics
  // beside the link through it.
  ASSERT_TRUE(QFile::link(QStringLiteral("target.ics"), folder.filePath(QStringLiteral("link.ics"))));
  // Each run writes the calendar to the given path and returns the exit code with the stderr text.
  const auto run = [](const QString& output) {
    QProcess process;
    process.setProcessEnvironment(Headless());
    process.start(QStringLiteral(NORBEX_EXECUTABLE), {"--ics", "--birth", "1970-10-26", "-o", output});
    EXPECT_TRUE(process.waitForFinished(30000));
    return std::pair(process.exitCode(), QString::fromUtf8(process.readAllStandardError()));
  };

  if (device) {
    const auto [code, err] = run(QFile::decodeName(full));
    // Every write to the device fails, so the run ends with OutputFailedExitCode and a one-line
    // error.
    EXPECT_EQ(code, OutputFailedExitCode);
    EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
    struct stat status {};
    ASSERT_EQ(::stat(full.constData(), &status), 0);
    // Still a character device: the program wrote into it rather than putting a regular file in
    // its place.
    EXPECT_TRUE(S_ISCHR(status.st_mode)) << "the device stays a device";
  } else {
    ADD_FAILURE() << "mknod needs root, as the tests run";
  }

  QByteArray read;
  // Opening a FIFO blocks until both ends are open, so the reader runs on its own thread while the
  // program writes.
  std::thread reader([&] {
    QFile end(QFile::decodeName(pipe));
    // readAll returns once the program closes its end of the pipe.
    if (end.open(QIODevice::ReadOnly)) read = end.readAll();
  });
  EXPECT_EQ(run(QFile::decodeName(pipe)).first, 0);
  // Joined before the checks, so read holds the whole stream.
  reader.join();
  EXPECT_TRUE(read.startsWith("BEGIN:VCALENDAR\r\n"));
  // The pipe is still there and is still no regular file.
  EXPECT_TRUE(QFileInfo(QFile::decodeName(pipe)).exists() && !QFileInfo(QFile::decodeName(pipe)).isFile());

  EXPECT_EQ(run(folder.filePath(QStringLiteral("link.ics"))).first, 0);
  // The link remains a link, and its target received the calendar.
  EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("link.ics"))).isSymLink());
  QFile target(folder.filePath(QStringLiteral("target.ics")));
  ASSERT_TRUE(target.open(QIODevice::ReadOnly));
  EXPECT_TRUE(target.readAll().startsWith("BEGIN:VCALENDAR\r\n"));
}

// The year's PDF from the real program without a display: one landscape page, and
// nothing on stderr, not even Qt's word about a missing runtime folder.
TEST(NorbexExecutable, WritesTheYearPdfWithoutADisplay) {
  const QProcessEnvironment environment = Headless();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("year.pdf"));
  QProcess process;
  QProcessEnvironment bare = environment;
  // Removed so that the empty-stderr check below also covers Qt's warning about a missing runtime
  // folder.
  bare.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  process.setProcessEnvironment(bare);
  process.start(QStringLiteral(NORBEX_EXECUTABLE), {"--year", "2026", "--birth", "1970-10-26", "-o", file});
  // Sixty seconds, twice the calendar's wait, for drawing the page.
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0);
  EXPECT_EQ(process.readAllStandardError(), QByteArray());
  QProcess info;
  // pdfinfo, a Poppler tool, reports the page count and the page size in points.
  info.start(QStringLiteral("pdfinfo"), {file});
  ASSERT_TRUE(info.waitForFinished(30000));
  const QString text = QString::fromUtf8(info.readAllStandardOutput());
  // pdfinfo prints 'Pages:', some spaces, then the count.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages: +1\\n")))) << text.toStdString();
  // Landscape: the page is wider than high.
  const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+)")).match(text);
  ASSERT_TRUE(size.hasMatch()) << text.toStdString();
  // The first captured number is the width, the second the height.
  EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());

  // At 600 dpi: the grid's rows run across most of the page, and each of their lines
  // is at least 0.3 mm thick.
  constexpr int Dpi = 600;
  const QString prefix = folder.filePath(QStringLiteral("year"));
  // pdftoppm renders the single page as a grey PNG named prefix plus .png.
  ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi),
                                                          QStringLiteral("-gray"), QStringLiteral("-png"),
                                                          QStringLiteral("-singlefile"), file, prefix}),
            0);
  // The limit is in megabytes; it is raised so Qt loads a page rendered at 600 dpi instead of
  // refusing it for its size.
  QImageReader::setAllocationLimit(1024);
  const QImage page(prefix + QStringLiteral(".png"));
  // Null if the PNG could not be read.
  ASSERT_FALSE(page.isNull());
  const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
  // A row is part of a line when most of it is dark.
  const auto lineRow = [&](int y) {
    const uchar* row = grey.constScanLine(y);
    int dark = 0;
    for (int x = 0; x < grey.width(); ++x) dark += row[x] < 128 ? 1 : 0;
    return dark > grey.width() / 2;
  };
  int lines = 0;
  // Starts at the page height, so the first line found sets the real minimum.
  int thinnest = grey.height();
  for (int y = 0; y < grey.height();) {
    if (!lineRow(y)) {
      ++y;
      continue;
    }
    int thickness = 0;
    while (y < grey.height() && lineRow(y)) ++thickness, ++y;
    ++lines;
    // 0.3 mm at 600 dpi is 0.3 / 25.4 * 600 = 7.09 dots, or 6.59 less the half dot, so every line
    // needs at least 7 rows.
    thinnest = std::min(thinnest, thickness);
  }
  EXPECT_GE(lines, 12) << "the months' rows";
  // Half a dot is lost to the rendering's smoothing at the edges.
  EXPECT_GE(thinnest, 0.3 / 25.4 * Dpi - 0.5) << "dots";
}

}  // namespace
