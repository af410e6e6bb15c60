// SPDX-License-Identifier: MIT

#pragma once

// The command line: the almanac of a year (its 24 solar terms, national holidays and
// new moons), the almanac of its days, a person's calendar file, a year's page as a
// PDF, the usage and the version, made without a window. Everything here is decided
// before any QApplication exists, so these commands need no display.

#include "Calendar.h"
#include "ICalendar.h"
#include "SolarTerms.h"

#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <cstdint>
#include <optional>
#include <string>

// What a command prints and how the process ends. Both texts are UTF-8 with LF line
// ends; an error is one line on Err and nothing on Out. Out goes to the file
// OutputFile names (a local path), or to stdout when it is empty.
struct CommandOutput {
  int ExitCode = 0;
  std::string Out;
  std::string Err;
  QString OutputFile{};
  friend bool operator==(const CommandOutput&, const CommandOutput&) = default;
};

// What the calendar export reads off the clock: today's month, the default first
// month, and the moment of the export for DTSTAMP, in seconds since 1970 UTC.
struct ExportClock {
  std::int64_t Year = 0;
  int Month = 1;
  std::int64_t UtcSeconds = 0;
};

// The clock as QtPlatform reads it now (local date, UTC moment), read once.
ExportClock ClockNow();

// The reminders' zone for the core: the moment a wall clock in zone shows a time of a
// day, through Qt's zone data (the system's zone honours TZ); an invalid zone is the
// system's local time.
LocalTimeToUtc ZoneClock(const QTimeZone& zone);

// Exit codes: 0 done; 1 stdout could not be written; 2 the command line was refused.
inline constexpr int OutputFailedExitCode = 1;
inline constexpr int UsageErrorExitCode = 2;

// The years --almanac accepts: those the solar terms' accuracy is measured for.
inline constexpr std::int64_t FirstAlmanacYear = FirstMeasuredSolarTermYear;
inline constexpr std::int64_t LastAlmanacYear = LastMeasuredSolarTermYear;

// "2026-01-05 17:23:09": the moment's JST date and time. The second is rounded down,
// so a line never leaves the day that the calendar counts as the term's day, and the
// time rounded to the minute is the chart's. A Second outside [0, 86400) or NaN is
// taken as the nearest end of the day. Years outside 0..9999 keep their sign and
// every digit.
std::string JstMomentText(const JstMoment& moment);

// The almanac of the year written in yearText, which must be ASCII digits only and
// name a year in [FirstAlmanacYear, LastAlmanacYear]: the 24 terms in time order
// ("YYYY-MM-DD HH:MM:SS\tname", 小寒 first), then every national holiday
// ("YYYY-MM-DD\tname") in date order, then the new moons ("YYYY-MM-DD HH:MM\t新月",
// NewMoonLines); exit 0. Any other text: exit 2 and the error.
CommandOutput AlmanacCommand(const QString& yearText);

// The CSV of every day of the year written in yearText (DaysCsv), under the same
// rule for the year and with the same error as AlmanacCommand.
CommandOutput DaysCommand(const QString& yearText);

// The usage shown by --help and -h (Usage, with the almanac's years); several lines.
std::string UsageText();

// What --version prints: "norbex ", the version of project(), a line end.
std::string VersionText();

// What the arguments after the program's name ask for; nullopt when they start the
// window. Read from the left, the first of these decides: -h or --help gives the
// usage, --version the version, a --something that is neither ours nor Qt's is
// refused; --almanac YEAR (or
// --almanac=YEAR) gives the almanac, and --days YEAR (or --days=YEAR) the days' CSV,
// once all arguments are read; one of them, once. Qt's own options
// (-platform NAME, --style=NAME, ...) are stepped over with their values and left to
// Qt; other arguments start the window as before, and beside --almanac or --days
// are refused.
//
// --ics or --year anywhere hands every argument to the calendar export or the year
// page: --ics --birth YYYY-MM-DD [--name NAME] [--from YYYY-MM] [--months N]
// [--alarm HH:MM] [--alarm-kinds LIST] [--tz ZONE] [--koyomi] [-o FILE] writes the
// .ics of the person's events (the first month by default the clock's, 12 months;
// reminders in the system's zone, or in the IANA zone --tz names); --year YYYY --birth YYYY-MM-DD
// [--name NAME] -o FILE.pdf the year's page. Each value option also reads
// --option=VALUE. A bad or missing value, an option twice, a stray argument or one
// of the other commands beside them: exit 2 and one line, and no file.
std::optional<CommandOutput> CommandLineOutput(const QStringList& arguments,
                                               const ExportClock& clock = ClockNow());

// argv[1..argc-1] as texts; needs no QCoreApplication.
QStringList ArgumentsAfterProgramName(int argc, const char* const* argv);

// Writes the output to stdout, or whole to its file, and the errors to stderr, and
// returns the exit code, or OutputFailedExitCode (with a line on stderr) when stdout
// or the file could not take it all; a file not written whole is left as it was.
int PrintCommandOutput(const CommandOutput& output);
