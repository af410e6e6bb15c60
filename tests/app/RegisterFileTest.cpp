// SPDX-License-Identifier: MIT

#include "RegisterFile.h"

#include "IconvCp932Codec.h"
#include "RegisterBytes.h"
#include "RegisterMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Cause = RegisterStore::Cause;

// Each line followed by CR LF, as the file holds it.
std::string Crlf(std::initializer_list<const char*> lines) {
  std::string bytes;
  for (const char* line : lines) bytes += std::string(line) + "\r\n";
  return bytes;
}

std::vector<RegisterEntry> InUse(const BirthRegister& reg) {
  return {reg.begin(), reg.begin() + EntriesInUse(reg)};
}

constexpr CivilDate Today{2026, 12, 17};
constexpr std::int64_t Now = 1797500000;

class RegisterFileTest : public ::testing::Test {
 protected:
  QString Path(const QString& relative = QStringLiteral("Biodata.txt")) const { return m_dir.filePath(relative); }
  static std::string Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<unreadable>";
  }
  static void Write(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
  }
  // Names in the directory besides the register file: a leftover temporary file shows here.
  QStringList Others() const {
    QStringList names = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                     QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("Biodata.txt"));
    return names;
  }
  // Registers 昭和2/3/4 without a name through the model; the answer of the store.
  static Answer RegisterThrough(ProgramModel& model) {
    FieldTexts fields;
    fields.BirthEra = Showa;
    fields.BirthYear = "2";
    fields.BirthMonth = "3";
    fields.BirthDay = "4";
    fields.ExaminedYear = "2026";
    fields.ExaminedMonth = "12";
    const Answer asked = model.AddBirthDate(fields);
    if (!asked.AskName) return asked;
    return model.NameGiven(std::string());
  }

  QTemporaryDir m_dir;
  const IconvCp932Codec codec;
};

// ---- Reading and the first write ------------------------------------------------

TEST_F(RegisterFileTest, TheFirstWriteMakesTheFoldersAndTheFileAndAReadGivesItsBytes) {
  const QString path = Path(QStringLiteral("share/deeper/Norbex/Biodata.txt"));
  const QString cwd = QDir::currentPath();
  FileRegisterStore store(path);
  EXPECT_EQ(store.Read().cause, Cause::NotFound);

  ASSERT_EQ(store.Write(DefaultRegisterFileBytes, true).cause, Cause::None);
  EXPECT_EQ(Bytes(path), DefaultRegisterFileBytes);
  EXPECT_EQ(QDir::currentPath(), cwd);
  // Any bytes are given as they are, and a start on them reads them and writes nothing.
  for (const std::string& bytes : {std::string(), std::string("*\n"), std::string("\x80\xff junk"),
                                   Crlf({"2", "45", "1", "2", "*"})}) {
    Write(path, bytes);
    const RegisterStore::ReadResult read = store.Read();
    EXPECT_EQ(read.cause, Cause::None);
    EXPECT_EQ(read.bytes, bytes);
    ProgramModel model(store, codec);
    model.Start(Today, Now);
    EXPECT_TRUE(model.RegisterRead());
    EXPECT_EQ(Bytes(path), bytes);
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

// The read gives the cause as it is (a link to nothing is no file of another kind, and
// holds no content); the start names the file and the cause, and the model then writes
// nothing over it.
TEST_P(UnreadablePathTable, IsReportedAndLeftAsItIs) {
  Place();
  FileRegisterStore store(Path());
  const bool dangling = GetParam() == Obstacle::DanglingLink;
  EXPECT_EQ(store.Read().cause, dangling ? Cause::DanglingLink : Cause::NotAFile);

  ProgramModel model(store, codec);
  const Answer started = model.Start(Today, Now);
  EXPECT_EQ(started.Boxes.front().Text,
            NotReadMessage(Path().toStdString(), dangling ? DanglingLinkCause : NotRegularFileCause));
  const Answer refused = RegisterThrough(model);
  ASSERT_EQ(refused.Boxes.size(), 1u);
  EXPECT_EQ(refused.Boxes[0].Text, NotOverwrittenMessage(store.Place(), !dangling));
  ExpectStillThere();
}

INSTANTIATE_TEST_SUITE_P(Obstacles, UnreadablePathTable,
                         ::testing::Values(Obstacle::Directory, Obstacle::Fifo, Obstacle::DanglingLink),
                         ObstacleName);

// A regular file where a directory should be: nothing below it can be made.
TEST_F(RegisterFileTest, APathUnderARegularFileIsReportedAndTheFileKept) {
  Write(Path(QStringLiteral("blocker")), std::string(DefaultRegisterFileBytes));

  const RegisterStore::WriteResult created =
      FileRegisterStore(Path(QStringLiteral("blocker/Norbex/Biodata.txt"))).Write(DefaultRegisterFileBytes, true);
  EXPECT_EQ(created.cause, Cause::NoFolder);
  EXPECT_EQ(created.place, Path(QStringLiteral("blocker/Norbex")).toStdString());

  const QString under = Path(QStringLiteral("blocker/Biodata.txt"));
  const RegisterStore::WriteResult saved = FileRegisterStore(under).Write(DefaultRegisterFileBytes, false);
  EXPECT_EQ(saved.cause, Cause::NoTemporary);
  // Nothing stood at that path, so nothing is said to be kept there.
  EXPECT_FALSE(saved.oldKept);

  EXPECT_EQ(Bytes(Path(QStringLiteral("blocker"))), DefaultRegisterFileBytes);
}

// Lines of up to 1 MiB with their line end are read; a longer one makes the file
// unreadable, named with its cause, and it is never replaced: its entries were never
// loaded.
TEST_F(RegisterFileTest, ALineOverTheLimitKeepsTheFileAsItIs) {
  struct Case {
    std::size_t fieldBytes;
    const char* lineEnd;
    bool ok;
  };
  for (const Case& c : {Case{RegisterMaxLineBytes - 2, "\r\n", true}, Case{RegisterMaxLineBytes, "", true},
                        Case{RegisterMaxLineBytes - 1, "\r\n", false}, Case{RegisterMaxLineBytes + 1, "", false}}) {
    SCOPED_TRACE(std::to_string(c.fieldBytes) + " bytes + " + std::to_string(std::strlen(c.lineEnd)));
    const std::string bytes = Crlf({"2", "45", "3", "3"}) + "0\r\n" + std::string(c.fieldBytes, '7') + c.lineEnd;
    Write(Path(), bytes);
    FileRegisterStore store(Path());
    ProgramModel model(store, codec);
    const Answer started = model.Start(Today, Now);
    EXPECT_EQ(started.Boxes.empty(), c.ok);
    if (c.ok) {
      EXPECT_EQ(model.Entries()[1].Year.size(), c.fieldBytes);
      continue;
    }
    ASSERT_EQ(started.Boxes.size(), 1u);
    EXPECT_EQ(started.Boxes[0].Text, NotReadMessage(Path().toStdString(), LineTooLongCause));
    const Answer refused = RegisterThrough(model);
    ASSERT_EQ(refused.Boxes.size(), 1u);
    EXPECT_EQ(refused.Boxes[0].Text, NotOverwrittenMessage(store.Place()));
    EXPECT_TRUE(Bytes(Path()) == bytes) << "the file changed";
    EXPECT_TRUE(Others().isEmpty());
  }
}

// Arbitrary bytes read into at most ten slots, and whatever was read
// survives a registration: the file written reads back as the model's register.
TEST_F(RegisterFileTest, RandomFilesReadAndSaveBack) {
  std::mt19937 random(20240601);
  const std::string favoured = "\n\n\n\r* 0123\x81\x87\x40\xfc";
  for (int round = 0; round < 400; ++round) {
    std::string bytes(random() % 300, '\0');
    for (char& b : bytes) b = random() % 2 ? favoured[random() % favoured.size()] : static_cast<char>(random());
    Write(Path(), bytes);
    FileRegisterStore store(Path());
    ProgramModel model(store, codec);
    model.Start(Today, Now);
    ASSERT_TRUE(model.RegisterRead()) << QByteArray::fromStdString(bytes).toHex().toStdString();
    ASSERT_TRUE(RegisterThrough(model).Boxes.empty());
    const std::optional<BirthRegister> back = ReadRegisterBytes(Bytes(Path()), codec);
    ASSERT_TRUE(back);
    ASSERT_EQ(InUse(*back), InUse(model.Entries())) << QByteArray::fromStdString(bytes).toHex().toStdString();
    EXPECT_EQ(back->front(), EntryOf(2, "2", "3", "4"));
  }
}

// Text goes to the file in code page 932, a name as a field does; what it cannot hold
// becomes "?".
TEST_F(RegisterFileTest, FieldsRoundTripThroughCodePage932) {
  struct Case {
    std::string text;
    std::string line;
    const char* readBack;
  };
  for (const Case& c : {Case{"①髙", "\x87\x40\xfb\xfc", "①髙"}, Case{"昭和～", "\x8f\xba\x98\x61\x81\x60", "昭和～"},
                        Case{"1970", "1970", "1970"}, Case{"😀", "?", "?"}, Case{"aㄅb", "a?b", "a?b"},
                        Case{(QStringLiteral("x") + QChar(char16_t{0xD800}) + QStringLiteral("y")).toStdString(),
                             "x?y", "x?y"}}) {
    FileRegisterStore store(Path());
    const BirthRegister reg = Registered(EmptyRegister(), EntryOf(0, c.text, "1", "2", c.text));
    ASSERT_TRUE(store.Write(RegisterFileBytes(reg, codec), false).cause == Cause::None);
    EXPECT_EQ(Bytes(Path()), "0\r\n" + c.line + "\r\n" + Crlf({"1", "2", "*", "", "", ""}) + "name1=" + c.line + "\r\n");
    const std::optional<BirthRegister> back = ReadRegisterBytes(store.Read().bytes, codec);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[0].Year, c.readBack);
    EXPECT_EQ((*back)[0].Name, c.readBack);
  }
}

// ---- Write failures ---------------------------------------------------------------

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

// A full register (eight entries on file) and the bytes with a ninth, to be written
// through a store whose save file fails as a test sets it up.
class WriteFaultTest : public RegisterFileTest {
 protected:
  void SetUp() override {
    BirthRegister reg = EmptyRegister();
    for (int i = 1; i <= 8; ++i) reg = Registered(reg, EntryOf(2, std::to_string(40 + i), "1", "2"));
    oldBytes = RegisterFileBytes(reg, codec);
    Write(Path(), oldBytes);
    next = RegisterFileBytes(Registered(reg, EntryOf(0, "2001", "2", "3")), codec);
  }
  // The store at path, its save file set up by setUp.
  static FileRegisterStore Failing(const QString& path, std::function<void(FailingSaveFile&)> setUp) {
    return FileRegisterStore(path, [setUp = std::move(setUp)](const QString& at) {
      auto file = std::make_unique<FailingSaveFile>(at);
      setUp(*file);
      return file;
    });
  }
  void ExpectNothingLost(const RegisterStore::WriteResult& result, Cause cause) {
    EXPECT_EQ(result.cause, cause);
    EXPECT_TRUE(result.oldKept);
    EXPECT_EQ(Bytes(Path()), oldBytes);
    EXPECT_TRUE(Others().isEmpty()) << "temporary file left: " << Others().join(' ').toStdString();
  }

  std::string oldBytes;
  std::string next;
};

TEST_F(WriteFaultTest, AWriteFailingAfterAnyNumberOfBytesLosesNothing) {
  const auto fullSize = static_cast<qint64>(next.size());
  for (qint64 written = 0; written < fullSize; ++written) {
    FileRegisterStore store = Failing(Path(), [written](FailingSaveFile& file) { file.failAfter = written; });
    ExpectNothingLost(store.Write(next, false), Cause::BrokeOff);
    if (HasFailure()) FAIL() << "writing stopped after " << written << " bytes";
  }
  // Allowed the whole file, the write completes and replaces the old one.
  FileRegisterStore complete = Failing(Path(), [fullSize](FailingSaveFile& file) { file.failAfter = fullSize; });
  ASSERT_EQ(complete.Write(next, false).cause, Cause::None);
  EXPECT_EQ(Bytes(Path()), next);
}

// The commit itself fails: while the new file is written, something that cannot be
// replaced (a folder that is not empty) takes the old file's place.
TEST_F(WriteFaultTest, ACompleteFileThatCannotReplaceTheOldOneLosesNothing) {
  const QString kept = Path(QStringLiteral("kept"));
  FileRegisterStore store = Failing(Path(), [&](FailingSaveFile& file) {
    file.afterWrite = [&] {
      ASSERT_TRUE(QFile::rename(Path(), kept));
      ASSERT_TRUE(QDir().mkpath(Path() + QStringLiteral("/inside")));
    };
  });
  const RegisterStore::WriteResult result = store.Write(next, false);
  ASSERT_TRUE(QDir(Path()).removeRecursively());
  ASSERT_TRUE(QFile::rename(kept, Path()));
  ExpectNothingLost(result, Cause::NotReplaced);
  // Nothing stale stays behind: the next write goes through.
  ASSERT_EQ(FileRegisterStore(Path()).Write(next, false).cause, Cause::None);
  EXPECT_EQ(Bytes(Path()), next);
}

// A folder deleted since the file was read, its parent too, is made again by the next
// save, so that the entry is kept.
TEST_F(WriteFaultTest, AFolderDeletedSinceTheStartIsMadeAgain) {
  const QString gone = Path(QStringLiteral("gone/Norbex/Biodata.txt"));
  FileRegisterStore store(gone);
  ASSERT_EQ(store.Write(oldBytes, true).cause, Cause::None);
  ASSERT_TRUE(QDir(Path(QStringLiteral("gone"))).removeRecursively());
  EXPECT_EQ(store.Write(next, false).cause, Cause::None);
  EXPECT_EQ(Bytes(gone), next);
  EXPECT_EQ(QDir(Path(QStringLiteral("gone/Norbex"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("Biodata.txt")});
}

// A first write that fails leaves no file, and claims no earlier content.
TEST_F(WriteFaultTest, AFailedFirstWriteLeavesNoFile) {
  const QString first = Path(QStringLiteral("first/Biodata.txt"));
  FileRegisterStore store = Failing(first, [](FailingSaveFile& file) { file.failAfter = 5; });
  const RegisterStore::WriteResult result = store.Write(next, true);
  EXPECT_EQ(result.cause, Cause::BrokeOff);
  EXPECT_FALSE(result.oldKept);
  EXPECT_FALSE(QFileInfo::exists(first));
  EXPECT_TRUE(QDir(Path(QStringLiteral("first"))).isEmpty());
}

// An immutable file in a writable folder is named as the cause, not a temporary file.
TEST_F(WriteFaultTest, AnImmutableFileIsNamedAsTheCause) {
  const QByteArray file = QFile::encodeName(Path());
  if (std::system(("chattr +i '" + file + "' 2>/dev/null").constData()) != 0) {
    GTEST_SKIP() << "chattr +i is not available here";
  }
  const RegisterStore::WriteResult result = FileRegisterStore(Path()).Write(next, false);
  std::system(("chattr -i '" + file + "'").constData());
  ExpectNothingLost(result, Cause::Denied);
}

// ---- Leftovers of a killed save -------------------------------------------------------

// Sets path's modification time (a link's target's) seconds into the past.
void Age(const QString& path, int seconds) {
  const timeval then{static_cast<time_t>(std::time(nullptr) - seconds), 0};
  const timeval times[2] = {then, then};
  ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0) << path.toStdString();
}

// A save killed before its rename leaves its temporary file beside the register: making
// the store removes those older than a minute, of exactly the save's pattern, and
// nothing else, not even a file that only looks alike.
TEST_F(RegisterFileTest, MakingTheStoreRemovesOnlyTheStaleTemporaryFilesOfASave) {
  Write(Path(), std::string(DefaultRegisterFileBytes));
  Age(Path(), 3600);
  // A temporary file as Qt names it, beside the register.
  QTemporaryFile qtNamed(Path());
  qtNamed.setAutoRemove(false);
  ASSERT_TRUE(qtNamed.open());
  const QString qtName = QFileInfo(qtNamed.fileName()).fileName();
  qtNamed.close();
  Age(qtNamed.fileName(), 120);
  const QStringList stale{qtName, QStringLiteral("Biodata.txt.AbCdEf"), QStringLiteral("Biodata.txt.zzzzzz")};
  const QStringList kept{QStringLiteral("Biodata.txt.AbCdE1"), QStringLiteral("Biodata.txt.AbCdEfg"),
                         QStringLiteral("Biodata.txt.AbCdE"),  QStringLiteral("Biodata.txt.bak"),
                         QStringLiteral("Biodata.txtxAbCdEf"), QStringLiteral("Other.txt.AbCdEf"),
                         QStringLiteral("Biodata.txt.AbCdéf")};
  for (const QString& name : stale + kept) {
    if (name != qtName) Write(Path(name), "x");
    Age(Path(name), 120);
  }
  // Young: a save of another window may be writing it.
  Write(Path(QStringLiteral("Biodata.txt.YoUnGa")), "x");
  Age(Path(QStringLiteral("Biodata.txt.YoUnGa")), 30);
  // No folder or link is a save's temporary file, whatever its name.
  ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("Biodata.txt.FoLdEr"))));
  Age(Path(QStringLiteral("Biodata.txt.FoLdEr")), 120);
  ASSERT_TRUE(QFile::link(Path(QStringLiteral("Other.txt.AbCdEf")), Path(QStringLiteral("Biodata.txt.LiNkEd"))));

  FileRegisterStore store(Path());

  QStringList expected = kept;
  expected << QStringLiteral("Biodata.txt.YoUnGa") << QStringLiteral("Biodata.txt.FoLdEr")
           << QStringLiteral("Biodata.txt.LiNkEd");
  QStringList left = Others();
  left.sort();
  expected.sort();
  EXPECT_EQ(left, expected);
  EXPECT_EQ(Bytes(Path()), DefaultRegisterFileBytes);
}

// A message keeps a long path readable at both ends and short enough for a box.
TEST_F(RegisterFileTest, ALongPathIsShortenedInMessages) {
  // A folder in the file's place makes the start fail to read it; no name in the path
  // is too long for the file system, so its folder is there.
  const QString deep = Path(QString(150, u'd') + u'/' + QString(150, u'd') + QStringLiteral("/Norbex/Biodata.txt"));
  ASSERT_TRUE(QDir().mkpath(deep));
  FileRegisterStore store(deep);
  ProgramModel model(store, codec);
  const Answer started = model.Start(Today, Now);
  ASSERT_EQ(started.Boxes.size(), 1u);
  const QString message = QString::fromStdString(started.Boxes[0].Text);
  EXPECT_LT(message.size(), 160) << started.Boxes[0].Text;
  EXPECT_TRUE(message.contains(QString::fromUtf8(Text(TextId::CutMark)))) << started.Boxes[0].Text;
  EXPECT_TRUE(message.contains(QStringLiteral("dd/Norbex/Biodata.txt"))) << started.Boxes[0].Text;
  EXPECT_TRUE(message.contains(m_dir.path().left(20))) << started.Boxes[0].Text;
}

// ---- DefaultRegisterPath ------------------------------------------------------------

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
