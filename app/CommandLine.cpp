// SPDX-License-Identifier: MIT

#include "CommandLine.h"

#include "Calendar.h"
#include "DayAlmanac.h"
#include "Holidays.h"
#include "Fields.h"
#include "Events.h"
#include "ICalendar.h"
#include "PlanInput.h"
#include "Platform.h"
#include "Texts.h"
#include "Version.h"
#include "YearPdf.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace {

// CivilFromDayNumber is exact within this reach; the text clamps to it.
constexpr std::int64_t DayReach = std::int64_t{1} << 62;

// "2026-01-05"
std::string DateText(std::int64_t dayNumber) {
  const CivilDate date = CivilFromDayNumber(std::clamp(dayNumber, -DayReach, DayReach));
  std::array<char, 40> text{};  // a 64-bit year has at most 20 characters
  std::snprintf(text.data(), text.size(), "%04lld-%02d-%02d", static_cast<long long>(date.Year),
                date.Month, date.Day);
  return text.data();
}

CommandOutput Refusal(const std::string& message) { return CommandOutput{UsageErrorExitCode, {}, message + "\n"}; }

// A text the user typed, as an error line may quote it: shortened, and with every
// character that would break the line (a newline, a tab, any control character)
// shown as U+FFFD, so the error stays one line.
std::string Quoted(const QString& text) {
  QString shown = QString::fromStdString(ShortenedForMessage(text.toStdString()));
  for (QChar& c : shown) {
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator) {
      c = QChar::ReplacementCharacter;
    }
  }
  return Text(TextId::QuotedText, {shown.toStdString()});
}

// The year of a --almanac argument: ASCII digits only (no sign, no blanks, no
// full-width digits), within the almanac's years.
std::optional<std::int64_t> AlmanacYear(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
  }
  const FieldNumber year = StrToInt(text.toStdString());  // nothing past 2^31 - 1
  if (year.status != Conversion::Ok || year.value < FirstAlmanacYear ||
      year.value > LastAlmanacYear) {
    return std::nullopt;
  }
  return year.value;
}

// Qt's own command-line options (QGuiApplication, QApplication and the xcb platform).
// Qt reads each also with two dashes; one that takes a value reads it from the next
// argument, and a few also as name=value.
struct QtOption {
  std::u16string_view Name;
  bool TakesValue;
};
constexpr std::array QtOptions = {
    QtOption{u"platform", true},     QtOption{u"platformpluginpath", true},
    QtOption{u"platformtheme", true}, QtOption{u"plugin", true},
    QtOption{u"qwindowgeometry", true}, QtOption{u"qwindowicon", true},
    QtOption{u"qwindowtitle", true}, QtOption{u"session", true},
    QtOption{u"style", true},        QtOption{u"stylesheet", true},
    QtOption{u"qmljsdebugger", true}, QtOption{u"display", true},
    QtOption{u"geometry", true},     QtOption{u"title", true},
    QtOption{u"icon", true},         QtOption{u"name", true},
    QtOption{u"visual", true},       QtOption{u"reverse", false},
    QtOption{u"widgetcount", false}, QtOption{u"testability", false},
    QtOption{u"nograb", false},      QtOption{u"dograb", false},
    QtOption{u"sync", false},        QtOption{u"dialogs", false},
    QtOption{u"fontengine", false},
};

// How many of the following arguments Qt's option `argument` takes as its value
// ([0, 1]); nothing when the argument is not one of Qt's.
std::optional<int> QtOptionValues(const QString& argument) {
  QStringView name(argument);
  if (name.startsWith(u"--")) {
    name = name.sliced(2);
  } else if (name.startsWith(u'-')) {
    name = name.sliced(1);
  } else {
    return std::nullopt;
  }
  const qsizetype equals = name.indexOf(u'=');
  const QStringView bare = equals < 0 ? name : name.first(equals);
  for (const QtOption& option : QtOptions) {
    if (bare == QStringView(option.Name.data(), static_cast<qsizetype>(option.Name.size()))) {
      return option.TakesValue && equals < 0 ? 1 : 0;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string JstMomentText(const JstMoment& moment) {
  // A NaN fails the comparison and lands on midnight.
  const double second = moment.Second >= 0 ? std::min(moment.Second, 86399.0) : 0.0;  // [0, 86399]
  const int whole = static_cast<int>(second);  // rounded down, [0, 86399]
  std::array<char, 16> time{};
  std::snprintf(time.data(), time.size(), " %02d:%02d:%02d", whole / 3600, whole / 60 % 60,
                whole % 60);
  return DateText(moment.Day) + time.data();
}

namespace {

CommandOutput YearRefusal(const QString& yearText) {
  return Refusal(Text(TextId::AlmanacYearError, {std::to_string(FirstAlmanacYear),
                                                  std::to_string(LastAlmanacYear), Quoted(yearText)}));
}

}  // namespace

CommandOutput DaysCommand(const QString& yearText) {
  const std::optional<std::int64_t> year = AlmanacYear(yearText);
  if (!year) return YearRefusal(yearText);
  return CommandOutput{0, DaysCsv(*year), {}};
}

CommandOutput AlmanacCommand(const QString& yearText) {
  const std::optional<std::int64_t> year = AlmanacYear(yearText);
  if (!year) return YearRefusal(yearText);
  CommandOutput output;
  // Every term falls once in each calendar year, so from 小寒 on the terms come in
  // the order of their moments.
  const int first = SetsuTermOfMonth(1);
  for (int i = 0; i < SolarTermCount; ++i) {
    const int k = (first + i) % SolarTermCount;  // [0, 23]
    const std::optional<JstMoment> moment = SolarTermMoment(*year, k);
    if (!moment) continue;  // never within the almanac's years
    output.Out += JstMomentText(*moment);
    output.Out += '\t';
    output.Out += SolarTermNames[static_cast<std::size_t>(k)];
    output.Out += '\n';
  }
  for (const Holiday& holiday : HolidaysOfYear(*year)) {
    output.Out += DateText(holiday.Day);
    output.Out += '\t';
    output.Out += holiday.Name;
    output.Out += '\n';
  }
  output.Out += NewMoonLines(*year);
  return output;
}

std::string UsageText() {
  return Text(TextId::Usage, {std::to_string(FirstAlmanacYear), std::to_string(LastAlmanacYear),
                              std::to_string(FirstChartYear), std::to_string(LastChartYear),
                              std::to_string(FirstPlanMonths), std::to_string(LastPlanMonths),
                              std::to_string(DefaultPlanMonths)});
}

std::string VersionText() { return std::string("norbex ") + NorbexVersion + "\n"; }

LocalTimeToUtc ZoneClock(const QTimeZone& zone) {
  return [zone](const CivilDate& day, int minutes) {
    const QDate date(static_cast<int>(day.Year), day.Month, day.Day);
    // Qt places a time in a DST gap past the gap, as the clocks that skip it do.
    const QTime time = QTime(0, 0).addSecs(60 * minutes);
    return (zone.isValid() ? QDateTime(date, time, zone) : QDateTime(date, time)).toSecsSinceEpoch();
  };
}

ExportClock ClockNow() {
  // One reading of the platform's clock, so the month and the moment agree.
  const QDateTime now = QtPlatform().Now();
  return {now.date().year(), now.date().month(), now.toSecsSinceEpoch()};
}

namespace {

bool IsCommandOption(const QString& argument, const QString& name) {
  return argument == name || argument.startsWith(name + u'=');
}

// The options that belong to --ics or --year.
constexpr std::array<std::u16string_view, 11> PlanOptions = {
    u"--ics", u"--year", u"--birth", u"--name", u"--from", u"--months", u"--alarm", u"--alarm-kinds",
    u"--tz", u"--koyomi", u"-o"};

// The plan option argument names (as IsCommandOption reads it), or nothing.
std::optional<QString> PlanOptionOf(const QString& argument) {
  for (const std::u16string_view name : PlanOptions) {
    const QString option = QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
    if (IsCommandOption(argument, option)) return option;
  }
  return std::nullopt;
}

// --ics and --year with their options; every argument is read here.
CommandOutput PlanCommand(const QStringList& arguments, const ExportClock& clock) {
  struct ValueOption {
    QString Name;
    std::optional<QString> Value;
  };
  std::array<ValueOption, 9> values = {
      ValueOption{QStringLiteral("--year"), {}},   ValueOption{QStringLiteral("--birth"), {}},
      ValueOption{QStringLiteral("--name"), {}},   ValueOption{QStringLiteral("--from"), {}},
      ValueOption{QStringLiteral("--months"), {}}, ValueOption{QStringLiteral("--alarm"), {}},
      ValueOption{QStringLiteral("--alarm-kinds"), {}}, ValueOption{QStringLiteral("--tz"), {}},
      ValueOption{QStringLiteral("-o"), {}}};
  enum { Year, Birth, Name, From, Months, Alarm, AlarmKinds, Zone, Output };
  const QString ics = QStringLiteral("--ics");
  const QString almanacDaysOption = QStringLiteral("--koyomi");
  bool isIcs = false;
  bool almanacDays = false;
  std::optional<QString> stray;
  const auto twice = [](const QString& name) { return Refusal(Text(TextId::AlmanacTwiceError, {name.toStdString()})); };
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == u"-h" || argument == u"--help" || argument == u"-help") return CommandOutput{0, UsageText(), {}};
    if (argument == u"-v" || argument == u"--version" || argument == u"-version") {
      return CommandOutput{0, VersionText(), {}};
    }
    if (argument == ics || argument == almanacDaysOption) {
      bool& flag = argument == ics ? isIcs : almanacDays;
      if (flag) return twice(argument);
      flag = true;
      continue;
    }
    ValueOption* option = nullptr;
    for (ValueOption& candidate : values) {
      if (IsCommandOption(argument, candidate.Name)) option = &candidate;
    }
    if (option != nullptr) {
      if (option->Value) return twice(option->Name);
      if (argument != option->Name) {
        option->Value = argument.sliced(option->Name.size() + 1);
      } else if (i + 1 < arguments.size() && !PlanOptionOf(arguments[i + 1])) {
        option->Value = arguments[++i];
      } else {
        // Another of our options where the value should stand: the value is missing.
        return Refusal(Text(TextId::PlanValueMissingError, {option->Name.toStdString()}));
      }
      continue;
    }
    for (const char* other : {"--almanac", "--days"}) {
      if (IsCommandOption(argument, QString::fromLatin1(other))) {
        return Refusal(Text(TextId::YearOptionsTogetherError,
                            {other, isIcs || !values[Year].Value ? "--ics" : "--year"}));
      }
    }
    if (const std::optional<int> skipped = QtOptionValues(argument)) {
      i += *skipped;
      continue;
    }
    if (argument.startsWith(u"--")) return Refusal(Text(TextId::UnknownOptionError, {Quoted(argument)}));
    if (!stray) stray = argument;
  }
  const std::string command = isIcs ? "--ics" : "--year";
  if (isIcs && values[Year].Value) return Refusal(Text(TextId::YearOptionsTogetherError, {"--ics", "--year"}));
  if (stray) return Refusal(Text(TextId::AlmanacStrayError, {command, Quoted(*stray)}));
  if (!isIcs) {
    for (const std::size_t icsOnly : {std::size_t{From}, std::size_t{Months}, std::size_t{Alarm},
                                      std::size_t{AlarmKinds}, std::size_t{Zone}}) {
      if (values[icsOnly].Value) {
        return Refusal(Text(TextId::AlmanacStrayError, {command, Quoted(values[icsOnly].Name)}));
      }
    }
    if (almanacDays) return Refusal(Text(TextId::AlmanacStrayError, {command, Quoted(almanacDaysOption)}));
  }
  const std::string first = std::to_string(FirstChartYear);
  const std::string last = std::to_string(LastChartYear);
  const auto refused = [&](TextId id, std::size_t which, const std::string& low, const std::string& high) {
    return Refusal(Text(id, {values[which].Name.toStdString(), Quoted(*values[which].Value), low, high}));
  };
  if (!values[Birth].Value) return Refusal(Text(TextId::PlanBirthMissingError, {command}));
  const std::optional<CivilDate> birth = ReadPlanDate(values[Birth].Value->toStdString());
  if (!birth) return refused(TextId::PlanDateError, Birth, first, last);
  const std::string name = values[Name].Value ? values[Name].Value->toStdString() : std::string();
  if (values[Output].Value && values[Output].Value->isEmpty()) {
    return Refusal(Text(TextId::PlanOutputEmptyError, {values[Output].Name.toStdString()}));
  }
  // "-" is standard output, as for most commands.
  const QString outputFile = values[Output].Value == u"-" ? QString() : values[Output].Value.value_or(QString());

  if (!isIcs) {
    const std::string yearText = values[Year].Value->toStdString();
    const std::optional<PlanMonth> year = yearText.size() == 4 ? ReadPlanMonth(yearText + "-01") : std::nullopt;
    if (!year) return refused(TextId::PlanYearError, Year, first, last);
    if (!values[Output].Value) return Refusal(Text(TextId::PlanOutputMissingError, {command}));
    const std::optional<std::string> pdf = YearPdf(year->Year, *birth, name);
    if (!pdf) return CommandOutput{OutputFailedExitCode, {}, Text(TextId::OutputNotWrittenError, {}) + "\n"};
    return CommandOutput{0, *pdf, {}, outputFile};
  }

  const auto text = [&](std::size_t which) {
    return values[which].Value ? std::optional<std::string>(values[which].Value->toStdString()) : std::nullopt;
  };
  const auto read = ReadCalendarRequest(
      {text(From), text(Months), text(Alarm), text(AlarmKinds)}, {clock.Year, clock.Month},
      {values[From].Name.toStdString(), values[Months].Name.toStdString(), values[Alarm].Name.toStdString(),
       values[AlarmKinds].Name.toStdString()},
      [](std::string_view value) { return Quoted(QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()))); },
      CommandLineWording);
  if (const std::string* refusal = std::get_if<std::string>(&read)) return Refusal(*refusal);
  const CalendarRequest& request = std::get<CalendarRequest>(read);
  QTimeZone zone = QTimeZone::systemTimeZone();
  if (values[Zone].Value) {
    // Qt takes an empty name as the system's zone; here it names none.
    zone = QTimeZone(values[Zone].Value->toUtf8());
    if (values[Zone].Value->isEmpty() || !zone.isValid()) return refused(TextId::PlanZoneError, Zone, {}, {});
  }
  CalendarExport exported = ExportCalendarFile(
      *birth, request, almanacDays, {name, clock.UtcSeconds, request.AlarmMinutes, request.AlarmKinds, ZoneClock(zone)});
  if (!exported.Ics) return Refusal(exported.Refusal);
  return CommandOutput{0, std::move(*exported.Ics), {}, outputFile};
}

}  // namespace

std::optional<CommandOutput> CommandLineOutput(const QStringList& arguments, const ExportClock& clock) {
  for (const QString& argument : arguments) {
    if (argument == u"--ics" || IsCommandOption(argument, QStringLiteral("--year"))) {
      return PlanCommand(arguments, clock);
    }
  }

  // The commands that print a year: the option, and what it prints.
  struct YearOption {
    QString Name;
    CommandOutput (*Command)(const QString&);
  };
  const std::array<YearOption, 2> yearOptions = {YearOption{QStringLiteral("--almanac"), AlmanacCommand},
                                                 YearOption{QStringLiteral("--days"), DaysCommand}};
  const YearOption* chosen = nullptr;
  std::optional<QString> year;
  std::optional<QString> stray;  // the first argument that is nobody's option
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // The single-dash forms answer as the double-dash ones: -help is no Qt option.
    if (argument == u"-h" || argument == u"--help" || argument == u"-help") return CommandOutput{0, UsageText(), {}};
    if (argument == u"-v" || argument == u"--version" || argument == u"-version") {
      return CommandOutput{0, VersionText(), {}};
    }
    const YearOption* option = nullptr;
    for (const YearOption& candidate : yearOptions) {
      if (argument == candidate.Name || argument.startsWith(candidate.Name + u'=')) option = &candidate;
    }
    if (option != nullptr) {
      if (chosen != nullptr && chosen != option) {
        return Refusal(Text(TextId::YearOptionsTogetherError, {chosen->Name.toStdString(), option->Name.toStdString()}));
      }
      if (year) return Refusal(Text(TextId::AlmanacTwiceError, {option->Name.toStdString()}));
      chosen = option;
      if (argument != option->Name) {
        year = argument.sliced(option->Name.size() + 1);
      } else if (i + 1 < arguments.size()) {
        year = arguments[++i];
      } else {
        return Refusal(Text(TextId::AlmanacYearMissingError, {option->Name.toStdString()}));
      }
      continue;
    }
    if (const std::optional<int> values = QtOptionValues(argument)) {
      i += *values;
      continue;
    }
    if (const std::optional<QString> option = PlanOptionOf(argument)) {
      return Refusal(Text(TextId::PlanOptionAloneError, {option->toStdString()}));
    }
    if (argument.startsWith(u"--")) {
      return Refusal(Text(TextId::UnknownOptionError, {Quoted(argument)}));
    }
    if (!stray) stray = argument;
  }
  if (!year || chosen == nullptr) return std::nullopt;
  if (stray) return Refusal(Text(TextId::AlmanacStrayError, {chosen->Name.toStdString(), Quoted(*stray)}));
  return chosen->Command(*year);
}

QStringList ArgumentsAfterProgramName(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) {
    if (argv[i] != nullptr) arguments.append(QString::fromLocal8Bit(argv[i]));
  }
  return arguments;
}

namespace {

// Writes bytes to the file at path: a regular file (or a new one) whole or not at all,
// through a link to where it points; a device or a pipe as a stream, since replacing
// it with a file would break it.
bool WriteOutputFile(const QString& path, const std::string& bytes) {
  QString target = path;
  // A link is followed, never replaced; a dangling one names the file to make. A
  // chain is followed as far as the system itself would follow one.
  for (int links = 0; links < 40 && QFileInfo(target).isSymLink(); ++links) {
    target = QFileInfo(target).symLinkTarget();
  }
  const QFileInfo info(target);
  const auto size = static_cast<qint64>(bytes.size());
  if (info.exists() && !info.isFile()) {
    QFile stream(target);
    return stream.open(QIODevice::WriteOnly | QIODevice::ExistingOnly | QIODevice::Unbuffered) &&
           stream.write(bytes.data(), size) == size && stream.flush();
  }
  QSaveFile file(target);
  return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size && file.commit();
}

}  // namespace

int PrintCommandOutput(const CommandOutput& output) {
  bool written = true;
  if (output.OutputFile.isEmpty()) {
    written = std::fwrite(output.Out.data(), 1, output.Out.size(), stdout) == output.Out.size() &&
              std::fflush(stdout) == 0;
  } else if (output.ExitCode == 0) {
    written = WriteOutputFile(output.OutputFile, output.Out);
  }
  std::fwrite(output.Err.data(), 1, output.Err.size(), stderr);
  if (!written) {
    const std::string message =
        (output.OutputFile.isEmpty() ? Text(TextId::OutputNotWrittenError, {})
                                     : Text(TextId::FileNotWrittenError, {Quoted(output.OutputFile)})) +
        "\n";
    std::fwrite(message.data(), 1, message.size(), stderr);
    return OutputFailedExitCode;
  }
  return output.ExitCode;
}
