#include "FakePlatform.h"
#include "Form1.h"
#include "Version.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace {

constexpr std::array<int, 6> IconSizes = {16, 32, 48, 64, 128, 256};
const QString MetainfoPath = QStringLiteral("share/metainfo/org.example.norbex.metainfo.xml");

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

// A fresh install of this build under a prefix of its own, as cmake --install makes it.
class Install : public ::testing::Test {
 protected:
  Install()
      : m_install(Execute(QStringLiteral(NORBEX_CMAKE_COMMAND),
                          {QStringLiteral("--install"), QStringLiteral(NORBEX_BUILD_DIR),
                           QStringLiteral("--prefix"), prefix.path()})) {}

  void SetUp() override {
    ASSERT_TRUE(prefix.isValid());
    ASSERT_EQ(m_install.exitCode, 0) << m_install.output.toStdString();
  }

  QString Path(const QString& relative) const { return prefix.filePath(relative); }

  // Empty when the validator is not on the PATH; scripts/setup.sh installs both.
  static QString Validator(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
  }

  QTemporaryDir prefix;

 private:
  Finished m_install;
};

TEST_F(Install, PutsExactlyTheseFiles) {
  QStringList expected = {
      QStringLiteral("bin/norbex"),
      QStringLiteral("share/applications/norbex.desktop"),
      QStringLiteral("share/icons/hicolor/scalable/apps/norbex.svg"),
      MetainfoPath,
      QStringLiteral("share/doc/norbex/README.md"),
  };
  for (int size : IconSizes) expected << IconPath(size);
  expected.sort();
  QStringList installed;
  QDirIterator it(prefix.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) installed << QDir(prefix.path()).relativeFilePath(it.next());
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
