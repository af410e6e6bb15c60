// SPDX-License-Identifier: MIT

#include "RegisterFile.h"

#include "IconvCp932Codec.h"
#include "RegisterBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Each line followed by CR LF, as the file holds it.
QByteArray Crlf(std::initializer_list<const char*> lines) {
  QByteArray bytes;
  for (const char* line : lines) bytes += QByteArray(line) + "\r\n";
  return bytes;
}

std::vector<RegisterEntry> InUse(const BirthRegister& reg) {
  return {reg.begin(), reg.begin() + EntriesInUse(reg)};
}

// Every field names its slot, so a test can see that a failure left the register alone.
BirthRegister SentinelRegister() {
  BirthRegister reg;
  for (int k = 0; k < RegisterSlotCount; ++k) {
    const std::string n = std::to_string(k);
    reg[static_cast<std::size_t>(k)] = {"e" + n, "y" + n, "m" + n, "d" + n};
  }
  return reg;
}

bool Contains(const QString& message, const QString& part) { return message.contains(part); }

class RegisterFileTest : public ::testing::Test {
 protected:
  QString Path(const QString& relative = QStringLiteral("Biodata.txt")) const {
    return m_dir.filePath(relative);
  }
  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
  }
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  // Names in the directory besides the register file: a leftover temporary file shows here.
  QStringList Others() const {
    QStringList names = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                     QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("Biodata.txt"));
    return names;
  }

  QTemporaryDir m_dir;
};

const QByteArray DefaultBytes = Crlf({"0", "1970", "10", "26", "*"});
const RegisterEntry Typed = EntryOf(0, "2000", "1", "1");

// --- EnsureRegisterFile --------------------------------------------------------

TEST_F(RegisterFileTest, FirstRunCreatesTheDirectoriesAndTheDefaultFile) {
  const QString path = Path(QStringLiteral("share/deeper/Norbex/Biodata.txt"));
  const QString cwd = QDir::currentPath();
  BirthRegister reg = EmptyRegister();

  const RegisterResult result = EnsureRegisterFile(path, reg);

  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(Bytes(path), DefaultBytes);
  EXPECT_EQ(InUse(reg), std::vector{EntryOf(0, "1970", "10", "26")});
  EXPECT_EQ(reg[1].EraCode, "*");
  EXPECT_EQ(QDir::currentPath(), cwd);
}

TEST_F(RegisterFileTest, AnExistingFileIsReadAndNeverReplaced) {
  for (const QByteArray& bytes : {QByteArray(), QByteArray("*\n"), QByteArray("2\n45\n1\n2\n*\n"),
                                  QByteArray("\x80\xff junk")}) {
    Write(Path(), bytes);
    BirthRegister reg = EmptyRegister();
    EXPECT_TRUE(EnsureRegisterFile(Path(), reg).ok);
    EXPECT_EQ(Bytes(Path()), bytes);
  }
}

// Things that can stand at the register's path and are not a readable file. Root may
// read anything, so permissions cannot make a file unreadable here.
enum class Obstacle { Directory, Fifo, DanglingLink };

std::string ObstacleName(const ::testing::TestParamInfo<Obstacle>& info) {
  switch (info.param) {
    case Obstacle::Directory: return "Directory";
    case Obstacle::Fifo: return "Fifo";
    case Obstacle::DanglingLink: return "DanglingLink";
  }
  return "?";
}

class UnreadablePathTable : public RegisterFileTest, public ::testing::WithParamInterface<Obstacle> {
 protected:
  void Place() {
    switch (GetParam()) {
      case Obstacle::Directory:
        ASSERT_TRUE(QDir().mkpath(Path()));
        Write(Path() + "/inside.txt", "kept");
        break;
      case Obstacle::Fifo:
        ASSERT_EQ(mkfifo(QFile::encodeName(Path()).constData(), 0600), 0);
        break;
      case Obstacle::DanglingLink:
        ASSERT_TRUE(QFile::link(Path(QStringLiteral("gone.txt")), Path()));
        break;
    }
  }
  void ExpectStillThere() {
    const QFileInfo info(Path());
    switch (GetParam()) {
      case Obstacle::Directory:
        EXPECT_EQ(Bytes(Path() + "/inside.txt"), "kept");
        break;
      case Obstacle::Fifo:
        EXPECT_FALSE(info.isFile());
        EXPECT_TRUE(info.exists());
        break;
      case Obstacle::DanglingLink:
        EXPECT_TRUE(info.isSymLink());
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("gone.txt"))));
        break;
    }
  }
};

TEST_P(UnreadablePathTable, IsReportedAndLeftAsItIs) {
  Place();
  const BirthRegister before = SentinelRegister();
  BirthRegister reg = before;

  const RegisterResult ensured = EnsureRegisterFile(Path(), reg);
  EXPECT_FALSE(ensured.ok);
  EXPECT_TRUE(Contains(ensured.message, Path())) << ensured.message.toStdString();
  EXPECT_TRUE(Contains(ensured.message, QStringLiteral("読み込めませんでした"))) << ensured.message.toStdString();
  // The cause as it is: a link to nothing is no file of another kind.
  const QString cause = GetParam() == Obstacle::DanglingLink ? QStringLiteral("リンク先のファイルがありません")
                                                             : QStringLiteral("通常のファイルではありません");
  EXPECT_TRUE(Contains(ensured.message, cause)) << ensured.message.toStdString();
  EXPECT_EQ(reg, before);

  const RegisterResult saved = SaveRegisterFile(Path(), Registered(reg, Typed));
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.message, NotOverwrittenMessage(Path()));
  ExpectStillThere();
}

INSTANTIATE_TEST_SUITE_P(Obstacles, UnreadablePathTable,
                         ::testing::Values(Obstacle::Directory, Obstacle::Fifo, Obstacle::DanglingLink),
                         ObstacleName);

// A regular file where a directory should be: nothing below it can be created.
TEST_F(RegisterFileTest, PathUnderARegularFileIsReportedAndTheFileKept) {
  const QByteArray blockerBytes = DefaultBytes;
  Write(Path(QStringLiteral("blocker")), blockerBytes);
  BirthRegister reg = EmptyRegister();

  const RegisterResult ensured = EnsureRegisterFile(Path(QStringLiteral("blocker/Norbex/Biodata.txt")), reg);
  EXPECT_FALSE(ensured.ok);
  EXPECT_TRUE(Contains(ensured.message, Path(QStringLiteral("blocker/Norbex")))) << ensured.message.toStdString();
  EXPECT_TRUE(Contains(ensured.message, QStringLiteral("フォルダ"))) << ensured.message.toStdString();
  EXPECT_EQ(reg, EmptyRegister());

  const QString under = Path(QStringLiteral("blocker/Biodata.txt"));
  const RegisterResult created = CreateDefaultRegisterFile(under);
  EXPECT_FALSE(created.ok);
  EXPECT_TRUE(Contains(created.message, under)) << created.message.toStdString();

  const RegisterResult saved = SaveRegisterFile(under, Registered(reg, Typed));
  EXPECT_FALSE(saved.ok);
  EXPECT_TRUE(Contains(saved.message, under)) << saved.message.toStdString();
  EXPECT_TRUE(Contains(saved.message, QStringLiteral("一時ファイル"))) << saved.message.toStdString();
  // Nothing stood at that path, so nothing is said to be kept there.
  EXPECT_FALSE(Contains(saved.message, QStringLiteral("以前の内容"))) << saved.message.toStdString();

  EXPECT_EQ(Bytes(Path(QStringLiteral("blocker"))), blockerBytes);
}

// --- ReadRegisterFile ------------------------------------------------------------

// The file is read through the register's bytes in code page 932; what it holds
// replaces the whole register.
TEST_F(RegisterFileTest, ReadReplacesTheRegisterWithTheFile) {
  Write(Path(), Crlf({"0", "\x87\x40\xfb\xfc", "\x8f\xba\x98\x61", "\x81\x60", "1", "\x80", "2", "3", "*", "1968", "1", "8"}));
  BirthRegister reg = SentinelRegister();
  ASSERT_TRUE(ReadRegisterFile(Path(), reg).ok);
  EXPECT_EQ(InUse(reg), (std::vector{RegisterEntry{"0", "①髙", "昭和", "～"}, EntryOf(1, "?", "2", "3")}));
  EXPECT_EQ(reg[2], (RegisterEntry{"*", "1968", "1", "8"}));
  for (std::size_t k = 3; k < reg.size(); ++k) EXPECT_EQ(reg[k], RegisterEntry{}) << "slot " << k;
}

// The file is read far enough for lines of up to 1 MiB with their line end; a longer
// one makes it unreadable and leaves the register as it was.
TEST_F(RegisterFileTest, LineLengthLimit) {
  struct Case {
    std::size_t fieldBytes;
    const char* lineEnd;
    bool ok;
  };
  for (const Case& c : {Case{RegisterMaxLineBytes - 2, "\r\n", true},
                        Case{RegisterMaxLineBytes, "", true},
                        Case{RegisterMaxLineBytes - 1, "\r\n", false},
                        Case{RegisterMaxLineBytes + 1, "", false}}) {
    Write(Path(), "0\r\n" + QByteArray(static_cast<qsizetype>(c.fieldBytes), '7') + c.lineEnd);
    const BirthRegister before = SentinelRegister();
    BirthRegister reg = before;
    const RegisterResult result = ReadRegisterFile(Path(), reg);
    EXPECT_EQ(result.ok, c.ok) << c.fieldBytes << " bytes + " << qstrlen(c.lineEnd);
    if (c.ok) {
      EXPECT_EQ(reg[0].Year.size(), c.fieldBytes);
      EXPECT_EQ(reg[1].EraCode, "*");
    } else {
      EXPECT_EQ(reg, before);
      EXPECT_TRUE(Contains(result.message, Path())) << result.message.toStdString();
      EXPECT_TRUE(Contains(result.message, QStringLiteral("長すぎる行"))) << result.message.toStdString();
    }
  }
}

// Arbitrary bytes read without failure into at most ten slots, and whatever was read
// survives a registration: the saved file reads back as the register registered.
TEST_F(RegisterFileTest, RandomFilesReadAndSaveBack) {
  std::mt19937 random(20240601);
  const QByteArray favoured = "\n\n\n\r* 0123\x81\x87\x40\xfc";
  for (int round = 0; round < 400; ++round) {
    QByteArray bytes(static_cast<qsizetype>(random() % 300), '\0');
    for (char& b : bytes) {
      b = random() % 2 ? favoured[static_cast<qsizetype>(random() % favoured.size())]
                       : static_cast<char>(random());
    }
    Write(Path(), bytes);
    BirthRegister reg = EmptyRegister();
    ASSERT_TRUE(ReadRegisterFile(Path(), reg).ok) << bytes.toHex().toStdString();

    const BirthRegister next = Registered(reg, EntryOf(1, "2", "3", "4"));
    ASSERT_TRUE(SaveRegisterFile(Path(), next).ok);
    BirthRegister back = EmptyRegister();
    ASSERT_TRUE(ReadRegisterFile(Path(), back).ok);
    ASSERT_EQ(InUse(back), InUse(next)) << bytes.toHex().toStdString();
  }
}

// --- SaveRegisterFile ------------------------------------------------------------

TEST_F(RegisterFileTest, OneRegistrationOnTheDefaultFileGivesTwelveLines) {
  BirthRegister reg = EmptyRegister();
  ASSERT_TRUE(EnsureRegisterFile(Path(), reg).ok);

  ASSERT_TRUE(SaveRegisterFile(Path(), Registered(reg, EntryOf(2, "45", "10", "26"))).ok);

  EXPECT_EQ(Bytes(Path()), Crlf({"2", "45", "10", "26", "0", "1970", "10", "26", "*", "", "", ""}));
  EXPECT_TRUE(Others().isEmpty()) << Others().join(' ').toStdString();
}

// Text goes to the file in code page 932, a name as a field does; what it cannot hold
// becomes "?".
TEST_F(RegisterFileTest, FieldsRoundTripThroughCodePage932) {
  struct Case {
    QString text;
    QByteArray line;
    const char* readBack;
  };
  const QChar loneSurrogate(char16_t{0xD800});
  for (const Case& c : {Case{"①髙", "\x87\x40\xfb\xfc", "①髙"},
                        Case{"昭和～", "\x8f\xba\x98\x61\x81\x60", "昭和～"},
                        Case{"1970", "1970", "1970"},
                        Case{"😀", "?", "?"},
                        Case{"aㄅb", "a?b", "a?b"},
                        Case{QString("x") + loneSurrogate + "y", "x?y", "x?y"}}) {
    const BirthRegister reg =
        Registered(EmptyRegister(), EntryOf(0, c.text.toStdString(), "1", "2", c.text.toStdString()));
    ASSERT_TRUE(SaveRegisterFile(Path(), reg).ok);
    EXPECT_EQ(Bytes(Path()), "0\r\n" + c.line + "\r\n" + Crlf({"1", "2", "*", "", "", ""}) + "name1=" + c.line + "\r\n");
    BirthRegister back = EmptyRegister();
    ASSERT_TRUE(ReadRegisterFile(Path(), back).ok);
    EXPECT_EQ(back[0].Year, c.readBack);
    EXPECT_EQ(back[0].Name, c.readBack);
  }
}

// --- Save failures ---------------------------------------------------------------

// A save file whose device fails for real: a write stops with an error once failAfter
// bytes are in (-1: never), and afterWrite runs once each write is done, before the
// save is committed.
class FailingSaveFile : public QSaveFile {
 public:
  explicit FailingSaveFile(const QString& path) : QSaveFile(path) {}

  qint64 failAfter = -1;
  std::function<void()> afterWrite;

 protected:
  qint64 writeData(const char* data, qint64 length) override {
    if (failAfter >= 0 && m_written + length > failAfter) {
      length = failAfter - m_written;
      if (length <= 0) {
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
      }
    }
    const qint64 written = QSaveFile::writeData(data, length);
    if (written > 0) m_written += written;
    if (afterWrite) afterWrite();
    return written;
  }

 private:
  qint64 m_written = 0;
};

// A full register (eight entries on file) with a ninth registered, ready to be saved.
class SaveFaultTest : public RegisterFileTest {
 protected:
  void SetUp() override {
    BirthRegister reg = EmptyRegister();
    ASSERT_TRUE(EnsureRegisterFile(Path(), reg).ok);
    for (int i = 1; i <= 8; ++i) {
      reg = Registered(reg, EntryOf(2, std::to_string(40 + i), "1", "2"));
      ASSERT_TRUE(SaveRegisterFile(Path(), reg).ok);
    }
    next = Registered(reg, EntryOf(0, "2001", "2", "3"));
    oldBytes = Bytes(Path());
  }
  void ExpectNothingLost(const RegisterResult& result, const QString& what) {
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(Contains(result.message, Path())) << result.message.toStdString();
    EXPECT_TRUE(Contains(result.message, what)) << result.message.toStdString();
    EXPECT_TRUE(Contains(result.message, QStringLiteral("以前の内容はそのまま残っています"))) << result.message.toStdString();
    EXPECT_EQ(Bytes(Path()), oldBytes);
    EXPECT_TRUE(Others().isEmpty()) << "temporary file left: " << Others().join(' ').toStdString();
  }

  BirthRegister next;
  QByteArray oldBytes;
};

TEST_F(SaveFaultTest, WriteFailsAfterAnyNumberOfBytes) {
  const qint64 fullSize = static_cast<qint64>(RegisterFileBytes(next, IconvCp932Codec()).size());
  for (qint64 written = 0; written < fullSize; ++written) {
    FailingSaveFile file(Path());
    file.failAfter = written;
    ExpectNothingLost(SaveRegisterFileTo(file, next), QStringLiteral("書き込みの途中"));
    if (HasFailure()) FAIL() << "writing stopped after " << written << " bytes";
  }
  // Allowed the whole file, the write completes and the save goes through.
  FailingSaveFile complete(Path());
  complete.failAfter = fullSize;
  ASSERT_TRUE(SaveRegisterFileTo(complete, next).ok);
  EXPECT_EQ(Bytes(Path()).size(), fullSize);
}

// The commit itself fails: while the new file is written, something that cannot be
// replaced (a folder that is not empty) takes the old file's place.
TEST_F(SaveFaultTest, CompleteFileCannotReplaceTheOldOne) {
  const QString kept = Path(QStringLiteral("kept"));
  FailingSaveFile file(Path());
  file.afterWrite = [&] {
    ASSERT_TRUE(QFile::rename(Path(), kept));
    ASSERT_TRUE(QDir().mkpath(Path() + QStringLiteral("/inside")));
  };
  const RegisterResult result = SaveRegisterFileTo(file, next);
  ASSERT_TRUE(QDir(Path()).removeRecursively());
  ASSERT_TRUE(QFile::rename(kept, Path()));
  ExpectNothingLost(result, QStringLiteral("置き換えられませんでした"));
  // Nothing stale stays behind: the next save goes through.
  ASSERT_TRUE(SaveRegisterFile(Path(), next).ok);
  EXPECT_NE(Bytes(Path()), oldBytes);
}

// A folder that cannot be written (here: one that is not there any more) gives no
// temporary file, and where no file stood, no earlier content is said to be kept.
TEST_F(SaveFaultTest, TemporaryFileCannotBeCreated) {
  const QString gone = Path(QStringLiteral("gone/Biodata.txt"));
  QSaveFile file(gone);
  const RegisterResult result = SaveRegisterFileTo(file, next);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(Contains(result.message, gone)) << result.message.toStdString();
  EXPECT_TRUE(Contains(result.message, QStringLiteral("一時ファイルを作成できません"))) << result.message.toStdString();
  EXPECT_FALSE(Contains(result.message, QStringLiteral("以前の内容"))) << result.message.toStdString();
  EXPECT_EQ(Bytes(Path()), oldBytes);
}

// A write that fails where no file stood leaves none, and claims no earlier content.
TEST_F(RegisterFileTest, FailedFirstSaveClaimsNoEarlierContent) {
  FailingSaveFile file(Path());
  file.failAfter = 5;
  const RegisterResult result = SaveRegisterFileTo(file, Registered(EmptyRegister(), Typed));
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(Contains(result.message, QStringLiteral("書き込みの途中"))) << result.message.toStdString();
  EXPECT_FALSE(Contains(result.message, QStringLiteral("以前の内容"))) << result.message.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path()));
  EXPECT_TRUE(Others().isEmpty()) << Others().join(' ').toStdString();
}

// An immutable file in a writable folder is named as the cause, not a temporary file.
TEST_F(SaveFaultTest, ImmutableFileIsNamedAsTheCause) {
  const QByteArray file = QFile::encodeName(Path());
  if (std::system(("chattr +i '" + file + "' 2>/dev/null").constData()) != 0) {
    GTEST_SKIP() << "chattr +i is not available here";
  }
  const RegisterResult result = SaveRegisterFile(Path(), next);
  std::system(("chattr -i '" + file + "'").constData());
  ExpectNothingLost(result, QStringLiteral("書き込み禁止"));
  EXPECT_FALSE(Contains(result.message, QStringLiteral("一時ファイル"))) << result.message.toStdString();
}

// A file that does not read as a register (a line over the limit between readable
// entries) is never replaced: its entries were never loaded.
TEST_F(RegisterFileTest, FileThatDoesNotReadIsNeverReplaced) {
  const QByteArray bytes = Crlf({"0", "1980", "1", "1"}) +
                           QByteArray(static_cast<qsizetype>(RegisterMaxLineBytes), '1') + "\r\n" +
                           Crlf({"2", "45", "3", "3", "*"});
  Write(Path(), bytes);
  BirthRegister reg = EmptyRegister();
  ASSERT_FALSE(EnsureRegisterFile(Path(), reg).ok);
  const RegisterResult saved = SaveRegisterFile(Path(), Registered(reg, Typed));
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.message, NotOverwrittenMessage(Path()));
  EXPECT_TRUE(Contains(saved.message, QStringLiteral("以前の内容はそのまま残っています")));
  EXPECT_TRUE(Bytes(Path()) == bytes) << "the file changed";
  EXPECT_TRUE(Others().isEmpty());
}

// A message keeps a long path readable at both ends and short enough for a box.
TEST_F(RegisterFileTest, LongPathIsShortenedInMessages) {
  const QString deep = Path(QString(300, u'd') + QStringLiteral("/Norbex/Biodata.txt"));
  BirthRegister reg = EmptyRegister();
  const RegisterResult result = ReadRegisterFile(deep, reg);
  EXPECT_FALSE(result.ok);
  EXPECT_LT(result.message.size(), 160) << result.message.toStdString();
  EXPECT_TRUE(Contains(result.message, QStringLiteral("…"))) << result.message.toStdString();
  EXPECT_TRUE(Contains(result.message, QStringLiteral("dd/Norbex/Biodata.txt "))) << result.message.toStdString();
  EXPECT_TRUE(Contains(result.message, m_dir.path().left(20))) << result.message.toStdString();
}

// --- DefaultRegisterPath ---------------------------------------------------------

class DefaultRegisterPathTest : public ::testing::Test {
 protected:
  DefaultRegisterPathTest()
      : m_savedXdg(qgetenv("XDG_DATA_HOME")), m_hadXdg(qEnvironmentVariableIsSet("XDG_DATA_HOME")),
        m_savedHome(qgetenv("HOME")) {}
  ~DefaultRegisterPathTest() override {
    if (m_hadXdg) qputenv("XDG_DATA_HOME", m_savedXdg);
    else qunsetenv("XDG_DATA_HOME");
    qputenv("HOME", m_savedHome);
  }

 private:
  QByteArray m_savedXdg;
  bool m_hadXdg;
  QByteArray m_savedHome;
};

TEST_F(DefaultRegisterPathTest, XdgDataHomeWhenAbsolute) {
  struct Case {
    std::optional<const char*> xdg;
    const char* expected;
  };
  qputenv("HOME", "/home/someone");
  for (const Case& c : {Case{"/data/x", "/data/x/Norbex/Biodata.txt"},
                        Case{"/data/x/", "/data/x/Norbex/Biodata.txt"},
                        Case{"relative/x", "/home/someone/.local/share/Norbex/Biodata.txt"},
                        Case{"", "/home/someone/.local/share/Norbex/Biodata.txt"},
                        Case{std::nullopt, "/home/someone/.local/share/Norbex/Biodata.txt"}}) {
    if (c.xdg) qputenv("XDG_DATA_HOME", *c.xdg);
    else qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultRegisterPath(), c.expected) << c.xdg.value_or("(unset)");
  }
}

}  // namespace
