#include "Register.h"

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
#include <ostream>
#include <random>
#include <string>
#include <vector>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

void PrintTo(const RegisterEntry& e, std::ostream* os) {
  *os << '{' << e.EraCode.toStdString() << ", " << e.Year.toStdString() << ", "
      << e.Month.toStdString() << ", " << e.Day.toStdString() << '}';
}

namespace {

RegisterEntry Entry(const char* era, const char* year, const char* month, const char* day) {
  return {QString::fromUtf8(era), QString::fromUtf8(year), QString::fromUtf8(month),
          QString::fromUtf8(day)};
}

// Each line followed by CR LF, as the file holds it.
QByteArray Crlf(std::initializer_list<const char*> lines) {
  QByteArray bytes;
  for (const char* line : lines) bytes += QByteArray(line) + "\r\n";
  return bytes;
}

std::vector<RegisterEntry> InUse(const BirthRegister& reg) {
  return {reg.begin(), reg.begin() + EntriesInUse(reg)};
}

// Every field names its slot, so a test can see which slots a read left alone.
BirthRegister SentinelRegister() {
  BirthRegister reg;
  for (int k = 0; k < RegisterSlotCount; ++k) {
    const QString n = QString::number(k);
    reg[static_cast<std::size_t>(k)] = {"e" + n, "y" + n, "m" + n, "d" + n};
  }
  return reg;
}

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

// --- EnsureRegisterFile --------------------------------------------------------

TEST_F(RegisterFileTest, FirstRunCreatesTheDirectoriesAndTheDefaultFile) {
  const QString path = Path(QStringLiteral("share/deeper/Norbex/Biodata.txt"));
  const QString cwd = QDir::currentPath();
  BirthRegister reg = EmptyRegister();

  const RegisterResult result = EnsureRegisterFile(path, reg);

  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(Bytes(path), DefaultBytes);
  EXPECT_EQ(InUse(reg), std::vector{Entry("0", "1970", "10", "26")});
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
  EXPECT_TRUE(ensured.message.contains(Path())) << ensured.message.toStdString();
  EXPECT_TRUE(ensured.message.contains(QStringLiteral("読み込めませんでした"))) << ensured.message.toStdString();
  // The cause as it is: a dangling link was reported as "not a regular file" before.
  const QString cause = GetParam() == Obstacle::DanglingLink ? QStringLiteral("リンク先のファイルがありません")
                                                             : QStringLiteral("通常のファイルではありません");
  EXPECT_TRUE(ensured.message.contains(cause)) << ensured.message.toStdString();
  EXPECT_EQ(reg, before);

  PushEntry(reg, Entry("0", "2000", "1", "1"));
  const BirthRegister pushed = reg;
  const RegisterResult saved = SaveRegisterFile(Path(), reg);
  EXPECT_FALSE(saved.ok);
  EXPECT_TRUE(saved.message.contains(Path())) << saved.message.toStdString();
  EXPECT_EQ(reg, pushed);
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
  EXPECT_TRUE(ensured.message.contains(Path(QStringLiteral("blocker/Norbex")))) << ensured.message.toStdString();
  EXPECT_TRUE(ensured.message.contains(QStringLiteral("フォルダ"))) << ensured.message.toStdString();
  EXPECT_EQ(reg, EmptyRegister());

  const QString under = Path(QStringLiteral("blocker/Biodata.txt"));
  const RegisterResult created = CreateDefaultRegisterFile(under);
  EXPECT_FALSE(created.ok);
  EXPECT_TRUE(created.message.contains(under)) << created.message.toStdString();

  PushEntry(reg, Entry("0", "2000", "1", "1"));
  const BirthRegister pushed = reg;
  const RegisterResult saved = SaveRegisterFile(under, reg);
  EXPECT_FALSE(saved.ok);
  EXPECT_TRUE(saved.message.contains(under)) << saved.message.toStdString();
  EXPECT_TRUE(saved.message.contains(QStringLiteral("一時ファイル"))) << saved.message.toStdString();
  EXPECT_EQ(reg, pushed);

  EXPECT_EQ(Bytes(Path(QStringLiteral("blocker"))), blockerBytes);
}

// --- ReadRegisterFile ------------------------------------------------------------

struct ReadCase {
  const char* name;
  QByteArray bytes;
  std::vector<RegisterEntry> expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// n groups "1".."n" with no end mark.
QByteArray Groups(int n) {
  QByteArray bytes;
  for (int i = 1; i <= n; ++i) bytes += QByteArray::number(i % 5) + "\n" + QByteArray::number(i) + "\n1\n2\n";
  return bytes;
}
std::vector<RegisterEntry> GroupEntries(int n) {
  std::vector<RegisterEntry> entries;
  for (int i = 1; i <= n; ++i) entries.push_back({QString::number(i % 5), QString::number(i), "1", "2"});
  return entries;
}

const std::vector<RegisterEntry> OneDefault = {Entry("0", "1970", "10", "26")};

class ReadRegisterFileTable : public RegisterFileTest, public ::testing::WithParamInterface<ReadCase> {};

// After a read, slots before the end mark hold the entries; the end-mark slot has "*"
// but keeps its year, month and day; every later slot is untouched.
TEST_P(ReadRegisterFileTable, FillsTheSlotsUpToTheEndMark) {
  const ReadCase& c = GetParam();
  Write(Path(), c.bytes);
  const BirthRegister before = SentinelRegister();
  BirthRegister reg = before;

  const RegisterResult result = ReadRegisterFile(Path(), reg);

  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(InUse(reg), c.expected);
  const std::size_t mark = c.expected.size();
  if (mark < reg.size()) {
    EXPECT_EQ(reg[mark], (RegisterEntry{"*", before[mark].Year, before[mark].Month, before[mark].Day}));
    for (std::size_t k = mark + 1; k < reg.size(); ++k) EXPECT_EQ(reg[k], before[k]) << "slot " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ReadRegisterFileTable, ::testing::Values(
    ReadCase{"DefaultCrLf", DefaultBytes, OneDefault},
    ReadCase{"LineFeedsAlone", "0\n1970\n10\n26\n*\n", OneDefault},
    ReadCase{"BlanksAndControlsAroundFields", " \t0 \r\n  1970\t\r\n\x01" "10\x1f\r\n26   \r\n  *  \r\n", OneDefault},
    ReadCase{"NoLineEndAfterTheEndMark", "0\r\n1970\r\n10\r\n26\r\n*", OneDefault},
    ReadCase{"WhatFollowsTheEndMarkIsIgnored", DefaultBytes + Crlf({"", "", "", "4", "9", "9", "9"}), OneDefault},
    ReadCase{"EmptyLinesAreEmptyFields", Crlf({"", "", "", "", "*"}), {Entry("", "", "", "")}},
    ReadCase{"InnerBlanksStay", Crlf({"0", "19 70", "1\t0", "26", "*"}), {Entry("0", "19 70", "1\t0", "26")}},
    ReadCase{"FortyByteFieldWhole",
             Crlf({"0", "1234567890123456789012345678901234567890", "10", "26", "2", "45", "1", "2", "*"}),
             {Entry("0", "1234567890123456789012345678901234567890", "10", "26"), Entry("2", "45", "1", "2")}},
    ReadCase{"EmptyFile", "", {}},
    ReadCase{"OnlyTheEndMark", "*\r\n", {}},
    ReadCase{"MissingEndMark", "0\r\n1970\r\n10\r\n26\r\n", OneDefault},
    ReadCase{"GroupCutOffByTheEnd", "0\n1970", {Entry("0", "1970", "", "")}},
    ReadCase{"NineGroupsThenEndMark", Groups(9) + "*\n", GroupEntries(9)},
    ReadCase{"ElevenGroupsNoEndMark", Groups(11), GroupEntries(10)},
    ReadCase{"EndMarkInTheEleventhGroup", Groups(10) + "*\n", GroupEntries(10)},
    ReadCase{"CodePage932", Crlf({"0", "\x87\x40\xfb\xfc", "\x8f\xba\x98\x61", "\x81\x60", "*"}),
             {Entry("0", "①髙", "昭和", "～")}},
    ReadCase{"BackslashAndTildeAreAscii", Crlf({"0", "\\", "~", "a\x1a\x7f", "*"}), {Entry("0", "\\", "~", "a\x1a\x7f")}},
    ReadCase{"BytesOutsideCodePage932", Crlf({"0", "\x80\xff", "1\x81", "\x81\x20" "2", "*"}),
             {Entry("0", "??", "1?", "? 2")}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Lines are read whole up to 1 MiB with their line end; a longer one makes the file
// unreadable rather than letting a hostile file take all memory.
TEST_F(RegisterFileTest, LineLengthLimit) {
  struct Case {
    qint64 fieldBytes;
    const char* lineEnd;
    bool ok;
  };
  for (const Case& c : {Case{RegisterMaxLineBytes - 2, "\r\n", true},
                        Case{RegisterMaxLineBytes - 1, "\n", true},
                        Case{RegisterMaxLineBytes - 1, "\r\n", false},
                        Case{RegisterMaxLineBytes, "", true},
                        Case{RegisterMaxLineBytes + 1, "", false}}) {
    const QByteArray field(c.fieldBytes, '7');
    Write(Path(), "0\r\n" + field + c.lineEnd);
    const BirthRegister before = SentinelRegister();
    BirthRegister reg = before;
    const RegisterResult result = ReadRegisterFile(Path(), reg);
    EXPECT_EQ(result.ok, c.ok) << c.fieldBytes << " bytes + " << qstrlen(c.lineEnd);
    if (c.ok) {
      EXPECT_EQ(reg[0].Year.size(), c.fieldBytes);
      EXPECT_EQ(reg[1].EraCode, "*");
    } else {
      EXPECT_EQ(reg, before);
      EXPECT_TRUE(result.message.contains(Path())) << result.message.toStdString();
    }
  }
}

// Arbitrary bytes read without failure into at most ten slots, and whatever was read
// survives a registration: the saved file reads back as the register in memory.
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

    PushEntry(reg, Entry("1", "2", "3", "4"));
    ASSERT_TRUE(SaveRegisterFile(Path(), reg).ok);
    ASSERT_LE(EntriesInUse(reg), RegisterFileEntries);
    BirthRegister back = EmptyRegister();
    ASSERT_TRUE(ReadRegisterFile(Path(), back).ok);
    ASSERT_EQ(InUse(back), InUse(reg)) << bytes.toHex().toStdString();
  }
}

// --- SaveRegisterFile ------------------------------------------------------------

TEST_F(RegisterFileTest, OneRegistrationOnTheDefaultFileGivesTwelveLines) {
  BirthRegister reg = EmptyRegister();
  ASSERT_TRUE(EnsureRegisterFile(Path(), reg).ok);
  PushEntry(reg, Entry("2", "45", "10", "26"));

  ASSERT_TRUE(SaveRegisterFile(Path(), reg).ok);

  EXPECT_EQ(Bytes(Path()), Crlf({"2", "45", "10", "26", "0", "1970", "10", "26", "*", "", "", ""}));
  EXPECT_TRUE(Others().isEmpty()) << Others().join(' ').toStdString();
}

// The default entry plus seven registrations fill the file; the eighth registration
// drops the default entry, whose year, month and day follow the "*".
TEST_F(RegisterFileTest, NinthEntryDropsTheOldestBehindTheEndMark) {
  BirthRegister reg = EmptyRegister();
  ASSERT_TRUE(EnsureRegisterFile(Path(), reg).ok);
  for (int i = 1; i <= 8; ++i) {
    PushEntry(reg, {QString::number(i % 5), QString::number(1980 + i), QString::number(i), QString::number(10 + i)});
    ASSERT_TRUE(SaveRegisterFile(Path(), reg).ok);
    EXPECT_EQ(Bytes(Path()).count("\r\n"), 4 * std::min(i + 1, RegisterFileEntries) + 4) << "after " << i;
  }

  EXPECT_EQ(Bytes(Path()), Crlf({"3", "1988", "8", "18",
                                 "2", "1987", "7", "17",
                                 "1", "1986", "6", "16",
                                 "0", "1985", "5", "15",
                                 "4", "1984", "4", "14",
                                 "3", "1983", "3", "13",
                                 "2", "1982", "2", "12",
                                 "1", "1981", "1", "11",
                                 "*", "1970", "10", "26"}));
  EXPECT_EQ(EntriesInUse(reg), RegisterFileEntries);
  EXPECT_EQ(reg[8].EraCode, "*");
  BirthRegister back = EmptyRegister();
  ASSERT_TRUE(ReadRegisterFile(Path(), back).ok);
  EXPECT_EQ(InUse(back), InUse(reg));
}

// A register with no end mark at all (ten slots in use) still writes eight entries.
TEST_F(RegisterFileTest, NoEndMarkInMemoryStillWritesEightEntries) {
  BirthRegister reg;  // ten empty entries
  ASSERT_TRUE(SaveRegisterFile(Path(), reg).ok);
  EXPECT_EQ(Bytes(Path()), QByteArray("\r\n").repeated(32) + Crlf({"*", "", "", ""}));
  EXPECT_EQ(EntriesInUse(reg), 8);
}

TEST_F(RegisterFileTest, LineFeedInAFieldCannotShiftTheLines) {
  BirthRegister reg = EmptyRegister();
  PushEntry(reg, Entry("0", "19\n70", "10\r\n", "26"));
  ASSERT_TRUE(SaveRegisterFile(Path(), reg).ok);
  EXPECT_EQ(Bytes(Path()), Crlf({"0", "19 70", "10\r ", "26", "*", "", "", ""}));
  BirthRegister back = EmptyRegister();
  ASSERT_TRUE(ReadRegisterFile(Path(), back).ok);
  EXPECT_EQ(InUse(back), std::vector{Entry("0", "19 70", "10", "26")});
}

// A 令和 entry is stored under its own code 5 and reads back as it went in.
TEST_F(RegisterFileTest, ReiwaRoundTripsAsEraCodeFive) {
  BirthRegister reg = EmptyRegister();
  ASSERT_TRUE(EnsureRegisterFile(Path(), reg).ok);
  PushEntry(reg, Entry("5", "1", "5", "1"));
  ASSERT_TRUE(SaveRegisterFile(Path(), reg).ok);
  EXPECT_EQ(Bytes(Path()), Crlf({"5", "1", "5", "1", "0", "1970", "10", "26", "*", "", "", ""}));
  BirthRegister back = EmptyRegister();
  ASSERT_TRUE(ReadRegisterFile(Path(), back).ok);
  EXPECT_EQ(InUse(back), (std::vector{Entry("5", "1", "5", "1"), Entry("0", "1970", "10", "26")}));
  EXPECT_EQ(EntryEraIndex(back[0]), 5);
}

// Text goes to the file in code page 932; what it cannot hold becomes "?".
TEST_F(RegisterFileTest, FieldsRoundTripThroughCodePage932) {
  struct Case {
    QString text;
    QByteArray line;
    QString readBack;
  };
  const QChar loneSurrogate(char16_t{0xD800});
  for (const Case& c : {Case{"①髙", "\x87\x40\xfb\xfc", "①髙"},
                        Case{"昭和～", "\x8f\xba\x98\x61\x81\x60", "昭和～"},
                        Case{"1970", "1970", "1970"},
                        Case{"😀", "?", "?"},
                        Case{"aㄅb", "a?b", "a?b"},
                        Case{QString("x") + loneSurrogate + "y", "x?y", "x?y"}}) {
    BirthRegister reg = EmptyRegister();
    PushEntry(reg, {"0", c.text, "1", "2"});
    ASSERT_TRUE(SaveRegisterFile(Path(), reg).ok);
    EXPECT_EQ(Bytes(Path()), "0\r\n" + c.line + "\r\n" + Crlf({"1", "2", "*", "", "", ""}));
    BirthRegister back = EmptyRegister();
    ASSERT_TRUE(ReadRegisterFile(Path(), back).ok);
    EXPECT_EQ(back[0].Year, c.readBack);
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

// A full register (eight entries on file) with a ninth pushed: a successful save would
// also mark slot 8, so "unchanged" in memory is visible.
class SaveFaultTest : public RegisterFileTest {
 protected:
  void SetUp() override {
    reg = EmptyRegister();
    ASSERT_TRUE(EnsureRegisterFile(Path(), reg).ok);
    for (int i = 1; i <= 8; ++i) {
      PushEntry(reg, {"2", QString::number(40 + i), "1", "2"});
      ASSERT_TRUE(SaveRegisterFile(Path(), reg).ok);
    }
    PushEntry(reg, Entry("0", "2001", "2", "3"));
    oldBytes = Bytes(Path());
    before = reg;
  }
  void ExpectNothingLost(const RegisterResult& result, const QString& what) {
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains(Path())) << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(what)) << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(QStringLiteral("以前の内容はそのまま残っています"))) << result.message.toStdString();
    EXPECT_EQ(Bytes(Path()), oldBytes);
    EXPECT_TRUE(Others().isEmpty()) << "temporary file left: " << Others().join(' ').toStdString();
    EXPECT_EQ(reg, before);
  }

  BirthRegister reg;
  BirthRegister before;
  QByteArray oldBytes;
};

TEST_F(SaveFaultTest, WriteFailsAfterAnyNumberOfBytes) {
  const QTemporaryDir elsewhere;
  BirthRegister copy = reg;
  ASSERT_TRUE(SaveRegisterFile(elsewhere.filePath("full.txt"), copy).ok);
  const qint64 fullSize = Bytes(elsewhere.filePath("full.txt")).size();
  for (qint64 written = 0; written < fullSize; ++written) {
    FailingSaveFile file(Path());
    file.failAfter = written;
    ExpectNothingLost(SaveRegisterFileTo(file, reg), QStringLiteral("書き込みの途中"));
    if (HasFailure()) FAIL() << "writing stopped after " << written << " bytes";
  }
  // Allowed the whole file, the write completes and the save goes through.
  FailingSaveFile complete(Path());
  complete.failAfter = fullSize;
  ASSERT_TRUE(SaveRegisterFileTo(complete, reg).ok);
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
  const RegisterResult result = SaveRegisterFileTo(file, reg);
  ASSERT_TRUE(QDir(Path()).removeRecursively());
  ASSERT_TRUE(QFile::rename(kept, Path()));
  ExpectNothingLost(result, QStringLiteral("置き換えられませんでした"));
  // Nothing stale stays behind: the next save goes through.
  ASSERT_TRUE(SaveRegisterFile(Path(), reg).ok);
  EXPECT_NE(Bytes(Path()), oldBytes);
  EXPECT_EQ(reg[8].EraCode, "*");
}

// A folder that cannot be written (here: one that is not there any more) gives no
// temporary file.
TEST_F(SaveFaultTest, TemporaryFileCannotBeCreated) {
  const QString gone = Path(QStringLiteral("gone/Biodata.txt"));
  QSaveFile file(gone);
  const RegisterResult result = SaveRegisterFileTo(file, reg);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.message.contains(gone)) << result.message.toStdString();
  EXPECT_TRUE(result.message.contains(QStringLiteral("一時ファイルを作成できません"))) << result.message.toStdString();
  EXPECT_EQ(reg, before);
  EXPECT_EQ(Bytes(Path()), oldBytes);
}

// An immutable file in a writable folder was reported as a temporary file that could
// not be created; the message now names the file's own protection.
TEST_F(SaveFaultTest, ImmutableFileIsNamedAsTheCause) {
  const QByteArray file = QFile::encodeName(Path());
  if (std::system(("chattr +i '" + file + "' 2>/dev/null").constData()) != 0) {
    GTEST_SKIP() << "chattr +i is not available here";
  }
  const RegisterResult result = SaveRegisterFile(Path(), reg);
  std::system(("chattr -i '" + file + "'").constData());
  ExpectNothingLost(result, QStringLiteral("書き込み禁止"));
  EXPECT_FALSE(result.message.contains(QStringLiteral("一時ファイル"))) << result.message.toStdString();
}

// A file that does not read as a register (a line over the limit between readable
// entries) was replaced by the next save, losing those entries; it is now kept.
TEST_F(RegisterFileTest, FileThatDoesNotReadIsNeverReplaced) {
  const QByteArray bytes = Crlf({"0", "1980", "1", "1"}) + QByteArray(RegisterMaxLineBytes, '1') + "\r\n" +
                           Crlf({"2", "45", "3", "3", "*"});
  Write(Path(), bytes);
  BirthRegister reg = EmptyRegister();
  ASSERT_FALSE(EnsureRegisterFile(Path(), reg).ok);
  PushEntry(reg, Entry("0", "2000", "1", "1"));
  const BirthRegister pushed = reg;
  const RegisterResult saved = SaveRegisterFile(Path(), reg);
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.message, NotOverwrittenMessage(Path()));
  EXPECT_EQ(reg, pushed);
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
  EXPECT_TRUE(result.message.contains(QStringLiteral("…"))) << result.message.toStdString();
  EXPECT_TRUE(result.message.contains(QStringLiteral("dd/Norbex/Biodata.txt "))) << result.message.toStdString();
  EXPECT_TRUE(result.message.contains(m_dir.path().left(20))) << result.message.toStdString();
}

// --- Plain routines --------------------------------------------------------------

TEST(EntryLabel, EraNameOrTheCodeItself) {
  struct Case {
    RegisterEntry entry;
    int eraIndex;
    const char* label;
  };
  for (const Case& c : {Case{Entry("0", "1970", "10", "26"), 0, "西暦1970/10/26"},
                        Case{Entry("1", "1", "1", "8"), 1, "平成1/1/8"},
                        Case{Entry("2", "45", "10", "26"), 2, "昭和45/10/26"},
                        Case{Entry("3", "15", "12", "25"), 3, "大正15/12/25"},
                        Case{Entry("4", "45", "7", "30"), 4, "明治45/7/30"},
                        Case{Entry("5", "1", "5", "1"), 5, "令和1/5/1"},
                        Case{Entry("6", "1", "2", "3"), -1, "61/2/3"},
                        Case{Entry("00", "1", "2", "3"), -1, "001/2/3"},
                        Case{Entry("x", "", "", ""), -1, "x//"},
                        Case{Entry("", "1", "2", "3"), -1, "1/2/3"},
                        Case{Entry("*", "1", "2", "3"), -1, "*1/2/3"}}) {
    EXPECT_EQ(EntryEraIndex(c.entry), c.eraIndex) << c.label;
    EXPECT_EQ(EntryLabel(c.entry), QString::fromUtf8(c.label));
  }
}

TEST(PushEntry, KeepsTenSlotsMostRecentFirst) {
  BirthRegister reg = EmptyRegister();
  EXPECT_EQ(EntriesInUse(reg), 0);
  for (int i = 1; i <= 12; ++i) {
    PushEntry(reg, {"0", QString::number(i), "1", "1"});
    EXPECT_EQ(EntriesInUse(reg), std::min(i, RegisterSlotCount));
  }
  EXPECT_EQ(reg[0].Year, "12");
  EXPECT_EQ(reg[9].Year, "3");
}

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
