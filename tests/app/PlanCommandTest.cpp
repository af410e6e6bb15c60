// SPDX-License-Identifier: MIT

// The calendar export and the year page on the command line: what they read, and
// the refusals that leave no file.

#include "Almanac.h"
#include "Headless.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

constexpr ExportClock Clock{2026, 12, 1797433740};

CommandOutput Command(const QStringList& arguments) {
  const std::optional<CommandOutput> output = CommandLineOutput(arguments, Clock);
  EXPECT_TRUE(output.has_value()) << arguments.join(u' ').toStdString();
  return output.value_or(CommandOutput{});
}

int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST(IcsCommand, WritesTheEventsOfTheRangeAsAsked) {
  const CommandOutput byDefault = Command({"--ics", "--birth", "1970-10-26"});
  EXPECT_EQ(byDefault.ExitCode, 0);
  EXPECT_EQ(byDefault.Err, "");
  EXPECT_TRUE(byDefault.OutputFile.isEmpty());
  EXPECT_EQ(byDefault.Out.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
  // From the clock's month, twelve months, no alarm, no almanac days.
  EXPECT_NE(byDefault.Out.find("DTSTART;VALUE=DATE:202612"), std::string::npos);
  EXPECT_NE(byDefault.Out.find("DTSTART;VALUE=DATE:202711"), std::string::npos);
  EXPECT_EQ(byDefault.Out.find("DTSTART;VALUE=DATE:202712"), std::string::npos);
  EXPECT_EQ(byDefault.Out.find("VALARM"), std::string::npos);
  EXPECT_EQ(byDefault.Out.find("SUMMARY:大安"), std::string::npos);
  EXPECT_NE(byDefault.Out.find("DTSTAMP:20261216T150900Z"), std::string::npos);
  EXPECT_NE(byDefault.Out.find("X-WR-CALNAME:1970-10-26生まれの"), std::string::npos);

  const CommandOutput asked = Command({"--from=2028-01", "--months", "2", "--ics", "--alarm", "7:05", "--koyomi",
                                   "--birth=1970-10-26", "--name", "山田花子", "-o", "out.ics"});
  EXPECT_EQ(asked.ExitCode, 0) << asked.Err;
  EXPECT_EQ(asked.OutputFile, "out.ics");
  EXPECT_NE(asked.Out.find("X-WR-CALNAME:山田花子さん"), std::string::npos);
  EXPECT_NE(asked.Out.find("DTSTART;VALUE=DATE:202802"), std::string::npos);
  EXPECT_EQ(asked.Out.find("DTSTART;VALUE=DATE:202803"), std::string::npos);
  EXPECT_GT(Count(asked.Out, "SUMMARY:大安"), 5);
  EXPECT_EQ(Count(asked.Out, "BEGIN:VALARM"), Count(asked.Out, "BEGIN:VEVENT"));
  EXPECT_EQ(Count(asked.Out, "TRIGGER:PT7H5M"), Count(asked.Out, "BEGIN:VEVENT"));
}

struct RefusalCase {
  QStringList arguments;
  std::string says;  // a part of the one line
};

class PlanCommandRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(PlanCommandRefusals, AreOneJapaneseLineAndExitTwo) {
  const CommandOutput output = Command(GetParam().arguments);
  EXPECT_EQ(output.ExitCode, UsageErrorExitCode);
  EXPECT_EQ(output.Out, "");
  ASSERT_FALSE(output.Err.empty());
  EXPECT_EQ(output.Err.find('\n'), output.Err.size() - 1) << output.Err;
  EXPECT_NE(output.Err.find(GetParam().says), std::string::npos) << output.Err;
}

INSTANTIATE_TEST_SUITE_P(
    , PlanCommandRefusals,
    testing::Values(
        RefusalCase{{"--ics"}, "--ics には --birth YYYY-MM-DD を指定してください"},
        RefusalCase{{"--ics", "--birth", "1970-02-30"}, "--birth には 1000〜2999年の日付を YYYY-MM-DD の形で指定してください: '1970-02-30'"},
        RefusalCase{{"--ics", "--birth", "19701026"}, "'19701026'"},
        RefusalCase{{"--ics", "--birth"}, "--birth の後に値を指定してください"},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--from", "2026-13"}, "--from には 1000〜2999年の年月を"},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--months", "0"}, "--months には 1〜120 の月数を指定してください: '0'"},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--months", "121"}, "'121'"},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--alarm", "24:00"}, "--alarm には 00:00〜23:59 の時刻を"},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--alarm=8.30"}, "'8.30'"},
        RefusalCase{{"--ics", "--ics", "--birth", "1970-10-26"}, "--ics は一度だけ指定してください"},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--birth", "1970-10-26"}, "--birth は一度だけ"},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--almanac", "2026"}, "--almanac と --ics は一緒に指定できません"},
        RefusalCase{{"--ics", "--year", "2026", "--birth", "1970-10-26"}, "--ics と --year は一緒に指定できません"},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "extra"}, "--ics には余分な引数です: 'extra'"},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--frobnicate"}, "知らないオプションです: '--frobnicate'"},
        RefusalCase{{"--year", "2026", "--birth", "1970-10-26"}, "--year には -o FILE.pdf を指定してください"},
        RefusalCase{{"--year", "26", "--birth", "1970-10-26", "-o", "y.pdf"}, "--year には 1000〜2999 の年を指定してください: '26'"},
        RefusalCase{{"--year", "2026", "--birth", "1970-10-26", "--koyomi", "-o", "y.pdf"}, "--year には余分な引数です: '--koyomi'"},
        RefusalCase{{"--year", "2026", "--birth", "1970-10-26", "--months", "3", "-o", "y.pdf"}, "'--months'"},
        // An option of ours where a value belongs: the value is missing, nothing is stray.
        RefusalCase{{"--year", "--birth", "1970-10-26", "-o", "o.pdf"}, "--year の後に値を指定してください"},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--name", "-o", "x.ics"}, "--name の後に値を指定してください"},
        RefusalCase{{"--birth", "1970-10-26"}, "--birth は --ics か --year と一緒に指定してください"},
        RefusalCase{{"-o", "x.ics"}, "-o は --ics か --year と一緒に指定してください"},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "-o", ""}, "-o にはファイルの名前を指定してください"},
        RefusalCase{{"--year", "2026", "--birth", "1970-10-26", "-o="}, "-o にはファイルの名前を指定してください"},
        // A range with nothing to write, and one past the chart's last month.
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--from", "1960-01", "--months", "3"},
                    "1960年1月から3か月の間には、書き出す日がありません。"},
        RefusalCase{{"--ics", "--birth", "1970-10-26", "--from", "2999-06", "--koyomi"},
                    "--months には 1〜7 の月数を指定してください"}));

TEST(IcsCommand, ADashIsStandardOutput) {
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
  EXPECT_EQ(output.Out.rfind("%PDF-", 0), 0u);
}

TEST(IcsCommand, HelpAndVersionStillWin) {
  EXPECT_EQ(Command({"--ics", "--help"}).Out, UsageText());
  EXPECT_EQ(Command({"--ics", "--birth", "x", "--version"}).Out, VersionText());
  for (const char* option : {"--ics", "--birth", "--from", "--months", "--alarm", "--koyomi", "-o FILE", "--year"}) {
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
  for (const Case& c : {Case{{"--ics", "--birth", "1970-10-26", "--months", "0", "-o", file}, 2, false},
                        Case{{"--ics", "--birth", "1970-10-26", "--alarm", "08:00", "-o", file}, 0, true},
                        Case{{"--ics", "--birth", "1970-10-26", "-o", folder.filePath("none/x.ics")}, 1, false}}) {
    QFile::remove(file);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(NORBEX_EXECUTABLE), c.arguments);
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), c.exitCode) << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.readAllStandardOutput(), QByteArray());
    EXPECT_EQ(QFile::exists(file), c.written);
    if (c.written) {
      QFile written(file);
      ASSERT_TRUE(written.open(QIODevice::ReadOnly));
      const QByteArray bytes = written.readAll();
      EXPECT_TRUE(bytes.startsWith("BEGIN:VCALENDAR\r\n"));
      EXPECT_TRUE(bytes.contains("TRIGGER:PT8H\r\n"));
    }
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
  const bool device = ::mknod(full.constData(), S_IFCHR | 0600, makedev(1, 7)) == 0;
  ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("target.ics"), folder.filePath(QStringLiteral("link.ics"))));
  const auto run = [](const QString& output) {
    QProcess process;
    process.setProcessEnvironment(Headless());
    process.start(QStringLiteral(NORBEX_EXECUTABLE), {"--ics", "--birth", "1970-10-26", "-o", output});
    EXPECT_TRUE(process.waitForFinished(30000));
    return std::pair(process.exitCode(), QString::fromUtf8(process.readAllStandardError()));
  };

  if (device) {
    const auto [code, err] = run(QFile::decodeName(full));
    EXPECT_EQ(code, OutputFailedExitCode);
    EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
    struct stat status {};
    ASSERT_EQ(::stat(full.constData(), &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode)) << "the device stays a device";
  } else {
    ADD_FAILURE() << "mknod needs root, as the tests run";
  }

  QByteArray read;
  std::thread reader([&] {
    QFile end(QFile::decodeName(pipe));
    if (end.open(QIODevice::ReadOnly)) read = end.readAll();
  });
  EXPECT_EQ(run(QFile::decodeName(pipe)).first, 0);
  reader.join();
  EXPECT_TRUE(read.startsWith("BEGIN:VCALENDAR\r\n"));
  EXPECT_TRUE(QFileInfo(QFile::decodeName(pipe)).exists() && !QFileInfo(QFile::decodeName(pipe)).isFile());

  EXPECT_EQ(run(folder.filePath(QStringLiteral("link.ics"))).first, 0);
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
  bare.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  process.setProcessEnvironment(bare);
  process.start(QStringLiteral(NORBEX_EXECUTABLE), {"--year", "2026", "--birth", "1970-10-26", "-o", file});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0);
  EXPECT_EQ(process.readAllStandardError(), QByteArray());
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {file});
  ASSERT_TRUE(info.waitForFinished(30000));
  const QString text = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages: +1\\n")))) << text.toStdString();
  // Landscape: the page is wider than high.
  const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+)")).match(text);
  ASSERT_TRUE(size.hasMatch()) << text.toStdString();
  EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
}

}  // namespace
