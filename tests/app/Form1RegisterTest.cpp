#include "FakePlatform.h"
#include "Form1.h"
#include "RecordingCanvas.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

const QString InputMessage = "正しく入力してください。";
const QString InputNote = "日本語変換文字ではなくて、直接入力で数字を入力してください。";

// The lines of a register file, each ended by CR LF.
QByteArray FileLines(std::initializer_list<const char*> lines) {
  QByteArray bytes;
  for (const char* line : lines) bytes += QByteArray(line) + "\r\n";
  return bytes;
}

// Three entries: 昭和 45/10/26, 平成 3/5/7, 明治 40/2/3.
const QByteArray ThreeEntries =
    FileLines({"2", "45", "10", "26", "1", "3", "5", "7", "4", "40", "2", "3", "*"});

// A main window started on a register file of the test's making (none at all unless
// the test writes one), on 18 August 1999, its drawing recorded after start-up.
class RegisterWindow : public ::testing::Test {
 protected:
  RegisterWindow() : path(dir.filePath(QStringLiteral("Norbex/Biodata.txt"))) {}
  ~RegisterWindow() override {
    if (form) form->Image1->SetMirror(nullptr);
  }

  void WriteFile(const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  QByteArray FileBytes() const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "(unreadable)";
    return file.readAll();
  }
  void Start() {
    form = std::make_unique<TForm1>(platform, path);
    form->Image1->SetMirror(&recorded);
    form->show();
  }
  void Forget() {
    recorded.ClearPrimitives();
    platform.messages.clear();
    platform.errors.clear();
  }

  // The list's items, then its text, then the chosen item's index.
  std::vector<QString> Items() const {
    std::vector<QString> items;
    for (int i = 0; i < form->ComboBox1->count(); ++i) items.push_back(form->ComboBox1->itemText(i));
    return items;
  }
  // "era year/month/day" of the birth-date controls.
  std::string Birth() const {
    return std::to_string(form->RadioGroup1->ItemIndex()) + " " + form->Edit1->text().toStdString() +
           "/" + form->Edit2->text().toStdString() + "/" + form->Edit3->text().toStdString();
  }
  std::string Examined() const {
    return std::to_string(form->RadioGroup2->ItemIndex()) + " " + form->Edit4->text().toStdString() +
           "/" + form->Edit5->text().toStdString();
  }

  // Opens the list and clicks its item, as the user does.
  void Choose(int index) {
    QComboBox* box = form->ComboBox1;
    box->showPopup();
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(view->isVisible());
    const QRect item = view->visualRect(view->model()->index(index, 0));
    ASSERT_TRUE(item.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_FALSE(view->isVisible()) << "the list closes on a choice";
  }
  void Register() { form->R1->trigger(); }

  QTemporaryDir dir;
  QString path;
  FakePlatform platform{QDate(1999, 8, 18)};
  RecordingCanvas recorded;
  std::unique_ptr<TForm1> form;
};

// ---- Start-up ------------------------------------------------------------------------

TEST_F(RegisterWindow, TheFirstStartCreatesTheDefaultFileAndShowsItsDate) {
  Start();
  EXPECT_EQ(FileBytes(), QByteArray("0\r\n1970\r\n10\r\n26\r\n*\r\n"));
  EXPECT_EQ(Birth(), "0 1970/10/26");
  EXPECT_EQ(Examined(), "0 1999/8") << "the examined month is today's";
  EXPECT_EQ(Items(), std::vector<QString>{"西暦1970/10/26"});
  EXPECT_EQ(form->ComboBox1->currentText(), "西暦1970/10/26");
  EXPECT_EQ(form->ComboBox1->currentIndex(), -1) << "no item is chosen";
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.errors.empty());
  // The first chart is the registered date's.
  EXPECT_EQ(form->BirthMonthText + "/" + form->BirthDayText, "10/26");
  EXPECT_EQ(form->Image1->Picture().pixelColor(30, 5), Qt::yellow);
}

TEST_F(RegisterWindow, TheLatestEntryFillsTheFieldsAndEveryEntryIsListed) {
  WriteFile(ThreeEntries);
  Start();
  EXPECT_EQ(Birth(), "2 45/10/26");
  EXPECT_EQ(Items(), (std::vector<QString>{"昭和45/10/26", "平成3/5/7", "明治40/2/3"}));
  EXPECT_EQ(form->ComboBox1->currentText(), "昭和45/10/26");
  EXPECT_EQ(FileBytes(), ThreeEntries) << "start-up only reads";
  EXPECT_EQ(form->BirthMonthText + "/" + form->BirthDayText, "10/26");
}

struct OddFileCase {
  const char* name;
  QByteArray bytes;
  std::vector<QString> items;
};

void PrintTo(const OddFileCase& c, std::ostream* out) { *out << c.name; }

class OddRegisterFile : public RegisterWindow, public ::testing::WithParamInterface<OddFileCase> {};

// A file the program never writes: the window opens on the default birth date of
// 18 August 1999 (1979/8/1), lists what it can and draws the first chart, with no box.
// Before the mend a first era line that is not "0".."4" stopped the program.
TEST_P(OddRegisterFile, StartsOnTheDefaultDateAndListsWhatItCan) {
  const OddFileCase& c = GetParam();
  WriteFile(c.bytes);
  Start();
  EXPECT_EQ(Birth(), "0 1979/8/1");
  EXPECT_EQ(Items(), c.items);
  EXPECT_EQ(form->ComboBox1->currentText(), c.items.empty() ? QString() : c.items.front());
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.errors.empty());
  EXPECT_EQ(form->BirthMonthText + "/" + form->BirthDayText, "8/1");
  EXPECT_EQ(FileBytes(), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OddRegisterFile,
    ::testing::Values(
        OddFileCase{"NoEntry", FileLines({"*"}), {}},
        OddFileCase{"EmptyFile", QByteArray(), {}},
        OddFileCase{"EraNine", FileLines({"9", "45", "1", "2", "0", "1980", "1", "1", "*"}),
                    {"945/1/2", "西暦1980/1/1"}},
        // 昭和 in code page 932, the era's name where its code belongs
        OddFileCase{"EraWord", FileLines({"\x8f\xba\x98\x61", "45", "1", "2", "*"}), {"昭和45/1/2"}},
        OddFileCase{"Binary", QByteArray("\xff\xfe\x01\x00", 4), {"?" "?//"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Choosing an entry ------------------------------------------------------------------

TEST_F(RegisterWindow, ChoosingTheThirdItemSetsTheBirthDateAndRedraws) {
  WriteFile(ThreeEntries);
  Start();
  form->Edit4->setText("11");
  form->RadioGroup2->SetItemIndex(1);  // 平成 11 is 1999
  form->Edit5->setText("6");
  Forget();
  Choose(2);
  EXPECT_EQ(Birth(), "4 40/2/3");
  EXPECT_EQ(Examined(), "1 11/6") << "the examined month stays";
  EXPECT_EQ(form->BirthMonthText + "/" + form->BirthDayText, "2/3");
  EXPECT_EQ(form->ExaminedYearText + "/" + form->ExaminedMonthText, "1999/6");
  ASSERT_GT(recorded.Primitives().size(), 100u) << "the chart is drawn anew";
  EXPECT_EQ(recorded.Primitives().front().x2, 720) << "starting with the clearing rectangle";
  EXPECT_EQ(form->PrintMode, 0);
  EXPECT_EQ(Items().size(), 3u) << "choosing changes no list";
  EXPECT_EQ(FileBytes(), ThreeEntries) << "and no file";
  EXPECT_TRUE(platform.messages.empty());
}

// An era code without a button leaves the selector as it is; the numbers still go in.
TEST_F(RegisterWindow, ChoosingAnEntryWithAnUnknownEraKeepsTheSelector) {
  WriteFile(FileLines({"0", "1980", "1", "1", "7", "1975", "3", "4", "*"}));
  Start();
  form->RadioGroup1->SetItemIndex(3);
  Choose(1);
  EXPECT_EQ(Birth(), "3 1975/3/4");
  EXPECT_EQ(form->BirthMonthText + "/" + form->BirthDayText, "3/4");
}

// Typing into the box chooses nothing: the fields, the chart and the list stay.
// Without the guard the handler read slot -1.
TEST_F(RegisterWindow, TextTypedIntoTheBoxChangesNothing) {
  WriteFile(ThreeEntries);
  Start();
  Forget();
  QLineEdit* line = form->ComboBox1->lineEdit();
  ASSERT_NE(line, nullptr);
  line->selectAll();
  QTest::keyClicks(line, "abc");
  QTest::keyClick(line, Qt::Key_Return);
  form->RunCommand(&TForm1::ComboBox1Change);  // as if the box reported a change
  EXPECT_EQ(form->ComboBox1->currentIndex(), -1);
  EXPECT_EQ(Birth(), "2 45/10/26");
  EXPECT_TRUE(recorded.Primitives().empty());
  EXPECT_EQ(Items().size(), 3u) << "typed text is not added";
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.errors.empty());
}

// ---- Registering ------------------------------------------------------------------------

TEST_F(RegisterWindow, RegisteringWithEightEntriesKeepsEightNewestFirst) {
  QByteArray eight;
  for (int i = 1; i <= 8; ++i) {
    eight += FileLines({"0", QByteArray::number(1960 + i).constData(), "1", QByteArray::number(i).constData()});
  }
  WriteFile(eight + FileLines({"*"}));
  Start();
  form->RadioGroup1->SetItemIndex(2);
  form->Edit1->setText("50");
  form->Edit2->setText("12");
  form->Edit3->setText("31");
  Forget();
  Register();
  std::vector<QString> expected{"昭和50/12/31"};
  for (int i = 1; i <= 7; ++i) expected.push_back(QStringLiteral("西暦%1/1/%2").arg(1960 + i).arg(i));
  EXPECT_EQ(Items(), expected);
  EXPECT_EQ(form->ComboBox1->currentText(), "昭和50/12/31");
  EXPECT_EQ(form->ComboBox1->currentIndex(), -1);
  // The new entry, the seven most recent, the end mark, then the dropped entry's date.
  QByteArray file = FileLines({"2", "50", "12", "31"});
  for (int i = 1; i <= 7; ++i) {
    file += FileLines({"0", QByteArray::number(1960 + i).constData(), "1", QByteArray::number(i).constData()});
  }
  file += FileLines({"*", "1968", "1", "8"});
  EXPECT_EQ(FileBytes(), file);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(Examined(), "0 1999/8") << "registering never touches the examined month";
  EXPECT_EQ(form->BirthMonthText + "/" + form->BirthDayText, "12/31") << "and redraws";
  EXPECT_GT(recorded.Primitives().size(), 100u);
}

TEST_F(RegisterWindow, TheSameDateRegisteredTwiceIsListedTwice) {
  Start();
  Register();
  Register();
  EXPECT_EQ(Items(), (std::vector<QString>{"西暦1970/10/26", "西暦1970/10/26", "西暦1970/10/26"}));
  EXPECT_EQ(FileBytes(), FileLines({"0", "1970", "10", "26", "0", "1970", "10", "26", "0", "1970",
                                    "10", "26", "*", "", "", ""}));
}

// The entry is saved and listed as typed; only then does the chart's input check
// object, and the chart stays as it was under the note.
TEST_F(RegisterWindow, ALetterInTheYearIsSavedListedThenRejected) {
  Start();
  form->Edit1->setText("19a0");
  Forget();
  std::vector<QString> itemsAtBox;
  QByteArray fileAtBox;
  platform.onBox = [&] {
    itemsAtBox = Items();
    fileAtBox = FileBytes();
  };
  Register();
  EXPECT_EQ(platform.messages, std::vector<QString>{InputMessage});
  EXPECT_TRUE(platform.errors.empty());
  EXPECT_EQ(itemsAtBox, (std::vector<QString>{"西暦19a0/10/26", "西暦1970/10/26"}));
  EXPECT_EQ(fileAtBox, FileLines({"0", "19a0", "10", "26", "0", "1970", "10", "26", "*", "", "", ""}));
  EXPECT_EQ(form->ComboBox1->currentText(), "西暦19a0/10/26");
  ASSERT_EQ(recorded.Primitives().size(), 1u) << "nothing but the note: the chart is not redrawn";
  EXPECT_EQ(recorded.Primitives().front().text, InputNote.toStdString());
  EXPECT_EQ(form->Image1->Picture().pixelColor(30, 5), Qt::yellow) << "the old chart stays";
}

// Without reading the saved file back, the list showed the emoji as typed while the
// file held "?", so the list changed at the next start.
TEST_F(RegisterWindow, TheListShowsWhatWasStored) {
  Start();
  form->Edit1->setText(QStringLiteral("19😀0"));
  Register();
  EXPECT_EQ(FileBytes(), FileLines({"0", "19?0", "10", "26", "0", "1970", "10", "26", "*", "", "", ""}));
  EXPECT_EQ(Items(), (std::vector<QString>{"西暦19?0/10/26", "西暦1970/10/26"}));
  EXPECT_EQ(form->ComboBox1->currentText(), "西暦19?0/10/26");
}

// ---- Files that cannot be used ------------------------------------------------------------

struct BrokenPathCase {
  const char* name;
  // Makes path unusable; returns what must stay on disk.
  void (*spoil)(const QString& path);
  const char* startMessage;  // a part of the box at start-up
  const char* saveMessage;   // a part of the box at registering
};

void PrintTo(const BrokenPathCase& c, std::ostream* out) { *out << c.name; }

class BrokenRegisterPath : public RegisterWindow, public ::testing::WithParamInterface<BrokenPathCase> {};

// The box tells what failed; the program starts on the default date, registers in
// memory, lists and draws, and nothing is written over what is on disk.
TEST_P(BrokenRegisterPath, TellsAtStartAndAtRegisteringAndGoesOn) {
  const BrokenPathCase& c = GetParam();
  c.spoil(path);
  const QFileInfo before(path);
  Start();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].contains(QString::fromUtf8(c.startMessage)))
      << platform.messages[0].toStdString();
  EXPECT_TRUE(platform.errors.empty());
  EXPECT_EQ(Birth(), "0 1979/8/1");
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(form->ComboBox1->currentText(), QString());
  EXPECT_EQ(form->Image1->Picture().pixelColor(30, 5), Qt::yellow) << "the first chart is drawn";

  Forget();
  Register();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].contains(QString::fromUtf8(c.saveMessage)))
      << platform.messages[0].toStdString();
  EXPECT_EQ(Items(), std::vector<QString>{"西暦1979/8/1"}) << "the entry stays in memory";
  EXPECT_EQ(form->ComboBox1->currentText(), "西暦1979/8/1");
  EXPECT_GT(recorded.Primitives().size(), 100u) << "and the chart is drawn";

  // The program goes on: a further registration lists both.
  Forget();
  Register();
  EXPECT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(Items().size(), 2u);
  const QFileInfo after(path);
  EXPECT_EQ(after.exists(), before.exists());
  EXPECT_EQ(after.isDir(), before.isDir());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, BrokenRegisterPath,
    ::testing::Values(
        // Root reads and writes everything, so a folder that cannot be made is one
        // whose parent is a regular file.
        BrokenPathCase{"FolderUnderAFile",
                       [](const QString& path) {
                         QFile blocker(QFileInfo(path).absolutePath());
                         ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
                       },
                       "フォルダ", "書き込めませんでした"},
        BrokenPathCase{"FolderAtThePath",
                       [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); },
                       "読み込めませんでした", "上書きしませんでした"}),
    [](const auto& info) { return std::string(info.param.name); });

// A save that fails on a full register still gives up the oldest entry in the list,
// as a successful save would; the file keeps all eight.
TEST_F(RegisterWindow, AFailedSaveStillListsAtMostEight) {
  QByteArray eight;
  for (int i = 1; i <= 8; ++i) eight += FileLines({"0", "1970", "1", QByteArray::number(i).constData()});
  WriteFile(eight + FileLines({"*"}));
  Start();
  ASSERT_EQ(Items().size(), 8u);
  // The file is swapped for a folder behind the program's back: the save refuses.
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QDir().mkpath(path));
  Register();
  Register();
  ASSERT_EQ(platform.messages.size(), 2u);
  const std::vector<QString> items = Items();
  ASSERT_EQ(items.size(), 8u);
  EXPECT_EQ(items[0], "西暦1970/1/1");
  EXPECT_EQ(items[1], "西暦1970/1/1");
  EXPECT_EQ(items[2], "西暦1970/1/1") << "the old first entry";
  EXPECT_EQ(items[7], "西暦1970/1/6");
  EXPECT_TRUE(QFileInfo(path).isDir());
}

}  // namespace
