// SPDX-License-Identifier: MIT

#include "FakePlatform.h"
#include "Form1.h"
#include "Headless.h"
#include "Version.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr std::array<int, 6> IconSizes = {16, 32, 48, 64, 128, 256};
const QString MetainfoPath = QStringLiteral("share/metainfo/" NORBEX_APPSTREAM_ID ".metainfo.xml");
const QString CopyrightPath = QStringLiteral("share/doc/norbex/copyright");
const QString ChangelogPath = QStringLiteral("share/doc/norbex/changelog.Debian.gz");
const std::array<QString, 2> ManualPaths = {QStringLiteral("share/man/man1/norbex.1.gz"),
                                            QStringLiteral("share/man/ja/man1/norbex.1.gz")};

struct Finished {
  int exitCode;
  QString output;  // standard output and standard error together
};

// Runs a program to its end; a program that cannot start finishes with -1.
Finished Execute(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
    return {-1, program + QStringLiteral(": ") + process.errorString()};
  }
  return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

struct Separated {
  int exitCode;  // -1: the program did not start or did not end normally
  QByteArray out;
  QByteArray err;
};

// Runs a program to its end in environment, its two outputs kept apart.
Separated ExecuteIn(const QProcessEnvironment& environment, const QString& program,
                    const QStringList& arguments) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit) {
    return {-1, {}, (program + QStringLiteral(": ") + process.errorString()).toUtf8()};
  }
  return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// One paragraph of a Debian control-style file: its fields in order, each value with
// its continuation lines, " ." read as an empty line.
using Paragraph = std::vector<std::pair<QString, QString>>;

QString Field(const Paragraph& paragraph, const QString& name) {
  for (const auto& [field, value] : paragraph) {
    if (field.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

// The paragraphs of a copyright file in Debian's machine-readable format; nothing
// when a line is neither a field, nor a continuation, nor the empty line between
// paragraphs, or a field comes twice in a paragraph. why says what was wrong.
std::optional<std::vector<Paragraph>> ParseDep5(const QString& text, std::string& why) {
  static const QRegularExpression fieldLine(QStringLiteral("^([!-9;-~][!-9;-~]*):[ \\t]*(.*)$"));
  std::vector<Paragraph> paragraphs;
  bool open = false;
  int number = 0;
  for (const QString& line : text.split(u'\n')) {
    ++number;
    const std::string where = "line " + std::to_string(number) + ": '" + line.toStdString() + "'";
    if (line.trimmed().isEmpty()) {
      open = false;
      continue;
    }
    if (line.startsWith(u' ') || line.startsWith(u'\t')) {
      if (!open) {
        why = where + " continues no field";
        return std::nullopt;
      }
      const QString continued = line.trimmed();
      paragraphs.back().back().second += u'\n' + (continued == u"." ? QString() : continued);
      continue;
    }
    const QRegularExpressionMatch match = fieldLine.match(line);
    if (!match.hasMatch()) {
      why = where + " is not a field";
      return std::nullopt;
    }
    if (!open) paragraphs.emplace_back();
    open = true;
    if (!Field(paragraphs.back(), match.captured(1)).isNull()) {
      why = where + " repeats a field";
      return std::nullopt;
    }
    paragraphs.back().emplace_back(match.captured(1), match.captured(2).trimmed());
  }
  return paragraphs;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString IconPath(int size, const QString& name = QStringLiteral("norbex")) {
  return QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(name);
}

// The "key=value" lines of a desktop entry's main group.
std::map<QString, QString> DesktopEntryKeys(const QString& path) {
  QFile file(path);
  std::map<QString, QString> keys;
  if (!file.open(QIODevice::ReadOnly)) return keys;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals > 0) keys[line.left(equals)] = line.mid(equals + 1);
  }
  return keys;
}

// One fresh install of this build under a prefix of its own, as cmake --install makes
// it, shared by the suite: no test changes what is installed.
class Install : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_prefix = std::make_unique<QTemporaryDir>();
    s_install = std::make_unique<Finished>(
        Execute(QStringLiteral(NORBEX_CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(NORBEX_BUILD_DIR),
                                                      QStringLiteral("--prefix"), s_prefix->path()}));
  }
  static void TearDownTestSuite() {
    s_install.reset();
    s_prefix.reset();
  }

  void SetUp() override {
    ASSERT_TRUE(s_prefix->isValid());
    ASSERT_EQ(s_install->exitCode, 0) << s_install->output.toStdString();
  }

  QString Path(const QString& relative) const { return s_prefix->filePath(relative); }

  // Empty when the validator is not on the PATH; scripts/setup.sh installs both.
  static QString Validator(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
  }

  static inline std::unique_ptr<QTemporaryDir> s_prefix;
  static inline std::unique_ptr<Finished> s_install;
};

TEST_F(Install, PutsExactlyTheseFiles) {
  QStringList expected = {
      QStringLiteral("bin/norbex"),
      QStringLiteral("share/applications/norbex.desktop"),
      QStringLiteral("share/icons/hicolor/scalable/apps/norbex.svg"),
      MetainfoPath,
      QStringLiteral("share/doc/norbex/README.md"),
      CopyrightPath,
      ChangelogPath,
  };
  for (const QString& manual : ManualPaths) expected << manual;
  for (int size : IconSizes) expected << IconPath(size);
  expected.sort();
  QStringList installed;
  QDirIterator it(s_prefix->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) installed << QDir(s_prefix->path()).relativeFilePath(it.next());
  installed.sort();
  EXPECT_EQ(installed, expected);

  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("bin/norbex"))).isExecutable());
  QFile readme(Path(QStringLiteral("share/doc/norbex/README.md")));
  QFile source(QStringLiteral(NORBEX_SOURCE_DIR "/README.md"));
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  EXPECT_EQ(readme.readAll(), source.readAll());
}

// Each size is a picture of that size, not a blank: the page leaves the corner clear
// and covers the middle at every size.
TEST_F(Install, EachIconSizeIsARenderOfThatSize) {
  for (int size : IconSizes) {
    const QImage icon(Path(IconPath(size)));
    ASSERT_FALSE(icon.isNull()) << size;
    EXPECT_EQ(icon.size(), QSize(size, size));
    EXPECT_TRUE(icon.hasAlphaChannel()) << size;
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
  }
}

TEST_F(Install, DesktopEntryPassesTheValidator) {
  const QString validator = Validator("desktop-file-validate");
  if (validator.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils)";
  const Finished run = Execute(validator, {Path(QStringLiteral("share/applications/norbex.desktop"))});
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  // Warnings and hints leave the exit code at 0; none are wanted either.
  EXPECT_EQ(run.output, "");
}

TEST_F(Install, MetainfoPassesTheValidator) {
  const QString validator = Validator("appstreamcli");
  if (validator.isEmpty()) GTEST_SKIP() << "appstreamcli is not installed (appstream)";
  const Finished run = Execute(validator, {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                           QStringLiteral("--pedantic"), Path(MetainfoPath)});
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  // Pedantic remarks leave the exit code at 0; none are wanted either.
  EXPECT_TRUE(run.output.contains(QStringLiteral("Validation was successful.")))
      << run.output.toStdString();
}

// The menu starts the installed executable by name from the PATH and finds the icon
// by name in the hicolor theme.
TEST_F(Install, DesktopEntryNamesTheInstalledProgramAndIcon) {
  const auto keys = DesktopEntryKeys(Path(QStringLiteral("share/applications/norbex.desktop")));
  ASSERT_TRUE(keys.count(QStringLiteral("Exec")) && keys.count(QStringLiteral("Icon")));
  const QString exec = keys.at(QStringLiteral("Exec"));
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("bin/") + exec)).isExecutable()) << exec.toStdString();
  const QString icon = keys.at(QStringLiteral("Icon"));
  EXPECT_TRUE(QFile::exists(Path(QStringLiteral("share/icons/hicolor/scalable/apps/") + icon + ".svg")))
      << icon.toStdString();
  for (int size : IconSizes) {
    EXPECT_TRUE(QFile::exists(Path(IconPath(size, icon)))) << icon.toStdString() << " " << size;
  }
}

// The metainfo is written by hand; its newest release must be this version, its id
// its file's name, and it must launch the installed desktop entry.
TEST_F(Install, MetainfoNamesThisVersionAndTheDesktopEntry) {
  QFile file(Path(MetainfoPath));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QString id;
  QString launchable;
  QString binary;
  QString newestRelease;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto name = xml.name();
    if (name == QStringLiteral("id")) {
      id = xml.readElementText();
    } else if (name == QStringLiteral("launchable")) {
      launchable = xml.readElementText();
    } else if (name == QStringLiteral("binary")) {
      binary = xml.readElementText();
    } else if (name == QStringLiteral("release") && newestRelease.isEmpty()) {
      newestRelease = xml.attributes().value(QStringLiteral("version")).toString();
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(newestRelease, QLatin1String(NorbexVersion));
  EXPECT_EQ(QStringLiteral("share/metainfo/") + id + QStringLiteral(".metainfo.xml"), MetainfoPath);
  EXPECT_TRUE(QFile::exists(Path(QStringLiteral("share/applications/") + launchable))) << launchable.toStdString();
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("bin/") + binary)).isExecutable()) << binary.toStdString();
}

// The window's icon and the menu's are the same pixels, from the same renders.
TEST_F(Install, TheWindowShowsTheInstalledIcon) {
  FakePlatform platform(QDate(1999, 8, 18));
  QTemporaryDir registerDir;
  TForm1 form(platform, registerDir.filePath(QStringLiteral("Norbex/Biodata.txt")));
  // Compared premultiplied, as a pixmap holds them: converting back would round the
  // half-transparent edge pixels.
  for (int size : {16, 32}) {
    const QImage installed =
        QImage(Path(IconPath(size))).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage shown = form.windowIcon().pixmap(QSize(size, size)).toImage().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(installed.isNull()) << size;
    EXPECT_EQ(shown.size(), installed.size()) << size;
    EXPECT_TRUE(shown == installed) << size;
  }
}

}  // namespace

namespace {

// The licence is MIT, its notice the developers'; the package's copyright file, in
// Debian's machine-readable format, covers every file with it and carries its text.
TEST_F(Install, TheCopyrightFileGivesEveryFileTheMitLicence) {
  const QString licence = QString::fromUtf8(ReadAll(QStringLiteral(NORBEX_SOURCE_DIR "/LICENSE")));
  ASSERT_TRUE(licence.startsWith(QStringLiteral("MIT License\n\nCopyright (c) 2026 The Norbex developers\n\n")))
      << licence.left(200).toStdString();
  const QString permission = licence.section(QStringLiteral("\n\n"), 2).trimmed();
  for (const char* sentence :
       {"Permission is hereby granted, free of charge, to any person obtaining a copy",
        "The above copyright notice and this permission notice shall be included in all",
        "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND"}) {
    EXPECT_TRUE(permission.contains(QString::fromUtf8(sentence))) << sentence;
  }

  std::string why;
  const std::optional<std::vector<Paragraph>> paragraphs =
      ParseDep5(QString::fromUtf8(ReadAll(Path(CopyrightPath))), why);
  ASSERT_TRUE(paragraphs.has_value()) << why;
  ASSERT_GE(paragraphs->size(), 3u);
  const Paragraph& header = paragraphs->front();
  EXPECT_EQ(Field(header, QStringLiteral("Format")),
            "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
  EXPECT_EQ(Field(header, QStringLiteral("Upstream-Name")), "Norbex");
  const Paragraph* everyFile = nullptr;
  std::map<QString, QString> licenceTexts;  // standalone License paragraphs
  for (std::size_t i = 1; i < paragraphs->size(); ++i) {
    const Paragraph& paragraph = (*paragraphs)[i];
    const QString licenceField = Field(paragraph, QStringLiteral("License"));
    ASSERT_FALSE(licenceField.isEmpty()) << "paragraph " << i << " names no licence";
    if (Field(paragraph, QStringLiteral("Files")).isNull()) {
      licenceTexts[licenceField.section(u'\n', 0, 0)] = licenceField.section(u'\n', 1);
    } else if (Field(paragraph, QStringLiteral("Files")) == u"*") {
      everyFile = &paragraph;
    }
  }
  ASSERT_NE(everyFile, nullptr) << "no 'Files: *' paragraph";
  EXPECT_EQ(Field(*everyFile, QStringLiteral("Copyright")), "2026 The Norbex developers");
  EXPECT_EQ(Field(*everyFile, QStringLiteral("License")), "MIT");
  EXPECT_EQ(licenceTexts[QStringLiteral("MIT")], permission);
}

// The changelog Debian wants: compressed at the highest level without a name or
// time in the header, newest first, one entry per release of CHANGELOG.md, the
// newest this version.
TEST_F(Install, TheDebianChangelogListsEveryReleaseNewestFirst) {
  const QByteArray compressed = ReadAll(Path(ChangelogPath));
  ASSERT_GE(compressed.size(), 10);
  EXPECT_EQ(compressed.left(3), QByteArray("\x1f\x8b\x08", 3));
  EXPECT_EQ(compressed[3] & 0x08, 0) << "a file name in the header";
  EXPECT_EQ(compressed.mid(4, 4), QByteArray(4, '\0')) << "a time in the header";
  EXPECT_EQ(compressed[8], 2) << "not compressed with -9";

  const Separated gunzip =
      ExecuteIn(Headless(), QStringLiteral("gzip"), {QStringLiteral("-dc"), Path(ChangelogPath)});
  ASSERT_EQ(gunzip.exitCode, 0) << gunzip.err.toStdString();
  const QString text = QString::fromUtf8(gunzip.out);
  const QRegularExpression heading(QStringLiteral(
      "^norbex \\(([0-9.]+)-[0-9]+\\) unstable; urgency=medium$"), QRegularExpression::MultilineOption);
  QStringList versions;
  for (auto it = heading.globalMatch(text); it.hasNext();) versions << it.next().captured(1);
  EXPECT_EQ(versions.value(0), QLatin1String(NorbexVersion));
  EXPECT_TRUE(versions.contains(QStringLiteral("1.1.0")) && versions.contains(QStringLiteral("1.0.0")))
      << versions.join(u' ').toStdString();
  const QRegularExpression trailer(QStringLiteral(
      "^ -- [^<>]+ <[^<>@ ]+@[^<>@ ]+>  (Mon|Tue|Wed|Thu|Fri|Sat|Sun), [0-9]{1,2} [A-Z][a-z]{2} "
      "[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} [+-][0-9]{4}$"), QRegularExpression::MultilineOption);
  qsizetype trailers = 0;
  for (auto it = trailer.globalMatch(text); it.hasNext(); it.next()) ++trailers;
  EXPECT_EQ(trailers, versions.size()) << text.toStdString();

  // dpkg's own parser, which the package tools use, reads it without a complaint.
  const QString parser = Validator("dpkg-parsechangelog");
  if (parser.isEmpty()) return;
  QTemporaryDir scratch;
  QFile plain(scratch.filePath(QStringLiteral("changelog")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.write(gunzip.out);
  plain.close();
  const Separated parsed = ExecuteIn(Headless(), parser,
                                     {QStringLiteral("-l"), plain.fileName(), QStringLiteral("-S"),
                                      QStringLiteral("Version")});
  EXPECT_EQ(parsed.exitCode, 0) << parsed.err.toStdString();
  EXPECT_EQ(parsed.err, "");
  EXPECT_EQ(parsed.out, QByteArray(NorbexVersion) + "-1\n");
}

// Both pages, English and Japanese, render on an 80-column terminal without a
// warning from man or groff, and tell of every option, the register file and the
// environment.
TEST_F(Install, TheManualPagesRenderWithoutWarnings) {
  const QString man = Validator("man");
  if (man.isEmpty()) GTEST_SKIP() << "man is not installed (man-db)";
  QProcessEnvironment environment = Headless();
  environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
  for (const QString& page : ManualPaths) {
    ASSERT_TRUE(QFile::exists(Path(page))) << page.toStdString();
    const Separated run = ExecuteIn(environment, man, {QStringLiteral("--warnings"), QStringLiteral("-l"), Path(page)});
    EXPECT_EQ(run.exitCode, 0) << page.toStdString();
    EXPECT_EQ(run.err, "") << page.toStdString();
    const QString shown = QString::fromUtf8(run.out);
    for (const char* part : {"--almanac", "--days", "--help", "--version", "Biodata.txt", "CR LF", "932",
                             "XDG_DATA_HOME", "QT_SCALE_FACTOR", "norbex --almanac 2026", "--ics", "--year"}) {
      EXPECT_TRUE(shown.contains(QString::fromUtf8(part))) << page.toStdString() << ": " << part;
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Norbex ") + QLatin1String(NorbexVersion)))
        << page.toStdString();
  }
}

// --version needs no display, like --help.
TEST_F(Install, TheProgramPrintsItsVersionWithoutADisplay) {
  const Separated run = ExecuteIn(Headless(), Path(QStringLiteral("bin/norbex")), {QStringLiteral("--version")});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, QByteArray("norbex ") + NorbexVersion + "\n");
  EXPECT_EQ(run.err, "");
}

// The package this build makes, checked by Debian's own checker: no error and no
// warning. Its informational and pedantic remarks are listed in docs/packaging.md.
TEST(Package, LintianFindsNoErrorOrWarning) {
  const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
  if (lintian.isEmpty()) GTEST_SKIP() << "lintian is not installed";
  QTemporaryDir output;
  ASSERT_TRUE(output.isValid());
  const Separated pack = ExecuteIn(Headless(), QStringLiteral(NORBEX_CPACK_COMMAND),
                                   {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                    QStringLiteral(NORBEX_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
                                    output.path()});
  ASSERT_EQ(pack.exitCode, 0) << pack.out.toStdString() << pack.err.toStdString();
  const QStringList packages = QDir(output.path()).entryList({QStringLiteral("norbex_*.deb")}, QDir::Files);
  ASSERT_EQ(packages.size(), 1) << packages.join(u' ').toStdString();
  EXPECT_TRUE(packages[0].startsWith(QStringLiteral("norbex_") + QLatin1String(NorbexVersion) + u'-'))
      << packages[0].toStdString();

  const Separated check = ExecuteIn(Headless(), lintian, {QDir(output.path()).filePath(packages[0])});
  EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
  const QStringList findings = QString::fromUtf8(check.out).split(u'\n', Qt::SkipEmptyParts);
  for (const QString& finding : findings) {
    EXPECT_FALSE(finding.startsWith(QStringLiteral("E: ")) || finding.startsWith(QStringLiteral("W: ")))
        << finding.toStdString();
  }
}

}  // namespace
