// SPDX-License-Identifier: MIT

#include "FakePlatform.h"
#include "Form1.h"
#include "FormFixture.h"
#include "Platform.h"
#include "RadioGroup.h"
#include "Drawing.h"
#include "RegisterFile.h"
#include "RegisterMessages.h"
#include "Texts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A listed entry's label with its name.
QString Named(std::string_view name, std::string_view date) { return Catalogued(TextId::NamedEntryLabel, {name, date}); }

// The printed title of a birth date 28 years before August 1999, under name ("" for
// none).
std::string Title(std::string_view name, std::string_view eraYear) {
  const std::string noName(Text(TextId::NoName));
  return Text(TextId::TitleLine, {name.empty() ? noName : name, eraYear, "10", "26", "28", "1999", "8"});
}

// The lines of a register file, each ended by CR LF.
QByteArray FileLines(std::initializer_list<const char*> lines) {
  QByteArray bytes;
  for (const char* line : lines) bytes += QByteArray(line) + "\r\n";
  return bytes;
}

// 山田花子 in code page 932.
const QByteArray Yamada = "\x8e\x52\x93\x63\x89\xd4\x8e\x71";

// 昭和 45/10/26 named 山田花子, 西暦 1970/10/26 without a name, and 昭和 45/10/26
// again, registered earlier under another name.
const QByteArray NamedEntries =
    FileLines({"2", "45", "10", "26", "0", "1970", "10", "26", "2", "45", "10", "26", "*", "", "", ""}) +
    "name1=" + Yamada + "\r\nname3=x\r\n";

// Three entries: 昭和 45/10/26, 平成 3/5/7, 明治 40/2/3.
const QByteArray ThreeEntries =
    FileLines({"2", "45", "10", "26", "1", "3", "5", "7", "4", "40", "2", "3", "*"});

// The items of a window's list, first first.
std::vector<QString> ItemsOf(const TForm1& form) {
  std::vector<QString> items;
  for (int i = 0; i < Ui(form).ComboBox1->count(); ++i) items.push_back(Ui(form).ComboBox1->itemText(i));
  return items;
}

// A main window started on a register file of the test's making (none at all unless
// the test writes one), on 18 August 1999, its drawing recorded after start-up.
class RegisterWindow : public ::testing::Test {
 protected:
  RegisterWindow() : path(dir.filePath(QStringLiteral("Norbex/Biodata.txt"))) {}

  void WriteFile(const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  // Puts a new file in the register's place as a save does: written beside it, then
  // renamed over it.
  void ReplaceFile(const QByteArray& bytes) {
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    ASSERT_TRUE(file.commit());
  }
  QByteArray FileBytes() const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "(unreadable)";
    return file.readAll();
  }
  void Start() {
    form = std::make_unique<TForm1>(platform, path);
    recording.emplace(*Ui(*form).Image1, recorded);
    form->show();
  }
  void Forget() {
    recorded.Clear();
    platform.messages.clear();
    platform.errors.clear();
  }

  // The title line of a print of the fields, through the print mirror, to a PDF file.
  std::vector<std::string> PrintedTitle() {
    QTemporaryDir printDir;
    platform.printFile = printDir.filePath(QStringLiteral("page.pdf"));
    Drawing printed;
    form->SetPrintMirror(&printed);
    Ui(*form).Print1->trigger();
    form->SetPrintMirror(nullptr);
    return printed.TextsAt(40, 40);
  }

  // The list's items, then its text, then the chosen item's index.
  std::vector<QString> Items() const { return ItemsOf(*form); }
  // "era year/month/day" of the birth-date controls.
  std::string Birth() const {
    return std::to_string(Ui(*form).RadioGroup1->Era()) + " " + Ui(*form).Edit1->text().toStdString() +
           "/" + Ui(*form).Edit2->text().toStdString() + "/" + Ui(*form).Edit3->text().toStdString();
  }
  std::string Examined() const {
    return std::to_string(Ui(*form).RadioGroup2->Era()) + " " + Ui(*form).Edit4->text().toStdString() +
           "/" + Ui(*form).Edit5->text().toStdString();
  }

  // Opens the list and clicks its item, as the user does.
  void Choose(int index) {
    QComboBox* box = Ui(*form).ComboBox1;
    box->showPopup();
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(view->isVisible());
    const QRect item = view->visualRect(view->model()->index(index, 0));
    ASSERT_TRUE(item.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_FALSE(view->isVisible()) << "the list closes on a choice";
  }
  void AddBirthDate() { Ui(*form).R1->trigger(); }

  // Opens the entry menu on the opened list's item index, or on the closed box for -1,
  // and takes its item, as the user does.
  void FromEntryMenu(int index, TextId item) {
    QComboBox* box = Ui(*form).ComboBox1;
    QWidget* target = box->lineEdit();
    QPoint at = target->rect().center();
    if (index >= 0) {
      box->showPopup();
      QAbstractItemView* view = box->view();
      target = view->viewport();
      at = view->visualRect(view->model()->index(index, 0)).center();
    }
    bool taken = false;
    // A timer of this call only, gone with it; the menu closes unanswered otherwise.
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr || menu->objectName() != "EntryMenu") return;
      for (QAction* action : menu->actions()) {
        if (action->text() == Catalogued(item)) {
          menu->setActiveAction(action);
          taken = true;
        }
      }
      QTest::keyClick(menu, taken ? Qt::Key_Return : Qt::Key_Escape);
    });
    answer.start(0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    EXPECT_TRUE(taken) << "the menu offers the item";
  }

  QTemporaryDir dir;
  QString path;
  FakePlatform platform{QDate(1999, 8, 18)};
  Drawing recorded;
  std::unique_ptr<TForm1> form;
  std::optional<PictureRecording> recording;
};

// ---- Start-up ------------------------------------------------------------------------

TEST_F(RegisterWindow, TheFirstStartCreatesTheDefaultFileAndShowsItsDate) {
  Start();
  EXPECT_EQ(FileBytes(), QByteArray("0\r\n1970\r\n10\r\n26\r\n*\r\n"));
  EXPECT_EQ(Birth(), "0 1970/10/26");
  EXPECT_EQ(Examined(), "0 1999/8") << "the examined month is today's";
  EXPECT_EQ(Items(), std::vector<QString>{"西暦1970/10/26"});
  EXPECT_EQ(Ui(*form).ComboBox1->currentText(), "西暦1970/10/26");
  EXPECT_EQ(Ui(*form).ComboBox1->currentIndex(), -1) << "no item is chosen";
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.errors.empty());
  // The first chart is the registered date's.
  EXPECT_EQ(BirthShown(*form), "10/26");
  EXPECT_EQ(Ui(*form).Image1->Picture().pixelColor(30, 5), Qt::yellow);
}

TEST_F(RegisterWindow, TheLatestEntryFillsTheFieldsAndEveryEntryIsListed) {
  WriteFile(ThreeEntries);
  Start();
  EXPECT_EQ(Birth(), "2 45/10/26");
  EXPECT_EQ(Items(), (std::vector<QString>{"昭和45/10/26", "平成3/5/7", "明治40/2/3"}));
  EXPECT_EQ(Ui(*form).ComboBox1->currentText(), "昭和45/10/26");
  EXPECT_EQ(FileBytes(), ThreeEntries) << "start-up only reads";
  EXPECT_EQ(BirthShown(*form), "10/26");
}

// A file written with 令和 selected opens on 令和, and registering with 令和 selected
// writes its code 5.
TEST_F(RegisterWindow, ReiwaEntriesOpenOnReiwaAndRegisterAsCodeFive) {
  WriteFile(FileLines({"5", "1", "5", "1", "1", "31", "4", "30", "*"}));
  platform.SetToday(QDate(2026, 12, 17));
  Start();
  EXPECT_EQ(Birth(), "5 1/5/1");
  EXPECT_EQ(Ui(*form).RadioGroup1->Item(Ui(*form).RadioGroup1->ItemIndex())->text(), "令和");
  EXPECT_EQ(Items(), (std::vector<QString>{"令和1/5/1", "平成31/4/30"}));
  EXPECT_EQ(BirthShown(*form), "5/1");
  EXPECT_TRUE(platform.messages.empty());

  Ui(*form).RadioGroup1->Item(ItemOfEra(Reiwa))->click();
  Ui(*form).Edit1->setText("2");
  Ui(*form).Edit2->setText("2");
  Ui(*form).Edit3->setText("22");
  Ui(*form).RadioGroup2->SetEra(Reiwa);
  Ui(*form).Edit4->setText("8");
  Ui(*form).Edit5->setText("12");
  AddBirthDate();
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(FileBytes(), FileLines({"5", "2", "2", "22", "5", "1", "5", "1", "1", "31", "4", "30", "*", "", "", ""}));
  EXPECT_EQ(Items().front(), "令和2/2/22");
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
// A first era code no button has must leave the selector alone, and an empty list
// must show nothing.
TEST_P(OddRegisterFile, StartsOnTheDefaultDateAndListsWhatItCan) {
  const OddFileCase& c = GetParam();
  WriteFile(c.bytes);
  Start();
  EXPECT_EQ(Birth(), "0 1979/8/1");
  EXPECT_EQ(Items(), c.items);
  EXPECT_EQ(Ui(*form).ComboBox1->currentText(), c.items.empty() ? QString() : c.items.front());
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.errors.empty());
  EXPECT_EQ(BirthShown(*form), "8/1");
  EXPECT_EQ(FileBytes(), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OddRegisterFile,
    ::testing::Values(
        OddFileCase{"EmptyFile", QByteArray(), {}},
        OddFileCase{"EraNine", FileLines({"9", "45", "1", "2", "0", "1980", "1", "1", "*"}),
                    {"?45/1/2", "西暦1980/1/1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Choosing an entry ------------------------------------------------------------------

TEST_F(RegisterWindow, ChoosingTheThirdItemSetsTheBirthDateAndRedraws) {
  WriteFile(ThreeEntries);
  Start();
  Ui(*form).Edit4->setText("11");
  Ui(*form).RadioGroup2->SetEra(Heisei);  // 平成 11 is 1999
  Ui(*form).Edit5->setText("6");
  Forget();
  Choose(2);
  EXPECT_EQ(Birth(), "4 40/2/3");
  EXPECT_EQ(Examined(), "1 11/6") << "the examined month stays";
  EXPECT_EQ(BirthShown(*form), "2/3");
  EXPECT_EQ(ExaminedShown(*form), "1999/6");
  ASSERT_GT(recorded.Primitives().size(), 100u) << "the chart is drawn anew";
  EXPECT_EQ(recorded.Primitives().front().x2, 720) << "starting with the clearing rectangle";
  EXPECT_EQ(Items().size(), 3u) << "choosing changes no list";
  EXPECT_EQ(FileBytes(), ThreeEntries) << "and no file";
  EXPECT_TRUE(platform.messages.empty());
}

// An era code without a button leaves the selector as it is; the numbers still go in.
TEST_F(RegisterWindow, ChoosingAnEntryWithAnUnknownEraKeepsTheSelector) {
  WriteFile(FileLines({"0", "1980", "1", "1", "7", "5", "3", "4", "*"}));
  Start();
  Ui(*form).RadioGroup1->SetEra(Taisho);
  Choose(1);
  EXPECT_EQ(Birth(), "3 5/3/4");
  EXPECT_EQ(BirthShown(*form), "3/4");
}

// Typing into the box chooses nothing: the fields, the chart and the list stay.
// Without the guard the handler read slot -1.
TEST_F(RegisterWindow, TextTypedIntoTheBoxChangesNothing) {
  WriteFile(ThreeEntries);
  Start();
  Forget();
  QLineEdit* line = Ui(*form).ComboBox1->lineEdit();
  ASSERT_NE(line, nullptr);
  line->selectAll();
  QTest::keyClicks(line, "abc");
  QTest::keyClick(line, Qt::Key_Return);
  form->RunCommand(&TForm1::ComboBox1Change);  // as if the box reported a change
  EXPECT_EQ(Ui(*form).ComboBox1->currentIndex(), -1);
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
  Ui(*form).RadioGroup1->SetEra(Showa);
  Ui(*form).Edit1->setText("50");
  Ui(*form).Edit2->setText("12");
  Ui(*form).Edit3->setText("31");
  Forget();
  AddBirthDate();
  std::vector<QString> expected{"昭和50/12/31"};
  for (int i = 1; i <= 7; ++i) expected.push_back(QStringLiteral("西暦%1/1/%2").arg(1960 + i).arg(i));
  EXPECT_EQ(Items(), expected);
  EXPECT_EQ(Ui(*form).ComboBox1->currentText(), "昭和50/12/31");
  EXPECT_EQ(Ui(*form).ComboBox1->currentIndex(), -1);
  // The new entry, the seven most recent, the end mark, then the dropped entry's date.
  QByteArray file = FileLines({"2", "50", "12", "31"});
  for (int i = 1; i <= 7; ++i) {
    file += FileLines({"0", QByteArray::number(1960 + i).constData(), "1", QByteArray::number(i).constData()});
  }
  file += FileLines({"*", "1968", "1", "8"});
  EXPECT_EQ(FileBytes(), file);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(Examined(), "0 1999/8") << "registering never touches the examined month";
  EXPECT_EQ(BirthShown(*form), "12/31") << "and redraws";
  EXPECT_GT(recorded.Primitives().size(), 100u);
}

// A file of more entries than a file keeps (another program's, or a hand-edited one):
// the window lists the newest eight with their names and says so once, before
// anything is written; the next registration keeps the names of the seven that stay.
TEST_F(RegisterWindow, AFileOfTenEntriesListsTheNewestEightWithTheirNamesAndSaysSo) {
  QByteArray file;
  QByteArray names;
  for (int i = 1; i <= 10; ++i) {
    file += FileLines({"0", "1970", "1", QByteArray::number(i).constData()});
    names += "name" + QByteArray::number(i) + "=P" + QByteArray::number(i) + "\r\n";
  }
  file += FileLines({"*", "", "", ""}) + names;
  WriteFile(file);
  Start();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].toStdString(), KeptNewestMessage(QDir::toNativeSeparators(path).toStdString(), 10));
  std::vector<QString> listed;
  for (int i = 1; i <= 8; ++i) listed.push_back(Named("P" + std::to_string(i), "西暦1970/1/" + std::to_string(i)));
  EXPECT_EQ(Items(), listed);
  EXPECT_EQ(FileBytes(), file) << "start-up only reads";

  Forget();
  EnterDates(*form, {0, "1982", "2", "2", 0, "1999", "8"});
  platform.nameAnswers = {QStringLiteral("A")};
  AddBirthDate();
  EXPECT_TRUE(platform.messages.empty());
  listed.pop_back();
  listed.insert(listed.begin(), Named("A", "西暦1982/2/2"));
  EXPECT_EQ(Items(), listed);
  EXPECT_TRUE(FileBytes().endsWith(FileLines({"*", "1970", "1", "8", "name1=A", "name2=P1", "name3=P2", "name4=P3",
                                              "name5=P4", "name6=P5", "name7=P6", "name8=P7"})))
      << FileBytes().toStdString();
}

// The register's folder deleted while the window is open is made again by the next
// registration, which keeps the entry on top of those listed.
TEST_F(RegisterWindow, AFolderDeletedWhileOpenIsMadeAgainByTheNextRegistration) {
  WriteFile(ThreeEntries);
  Start();
  ASSERT_TRUE(QDir(QFileInfo(path).absolutePath()).removeRecursively());
  EnterDates(*form, {0, "1982", "2", "2", 0, "1999", "8"});
  AddBirthDate();
  EXPECT_TRUE(platform.messages.empty()) << platform.messages.front().toStdString();
  EXPECT_EQ(FileBytes(), FileLines({"0", "1982", "2", "2"}) + ThreeEntries + FileLines({"", "", ""}));
  EXPECT_EQ(Items(), (std::vector<QString>{"西暦1982/2/2", "昭和45/10/26", "平成3/5/7", "明治40/2/3"}));
}

TEST_F(RegisterWindow, TheSameDateRegisteredTwiceIsListedTwice) {
  Start();
  AddBirthDate();
  AddBirthDate();
  EXPECT_EQ(Items(), (std::vector<QString>{"西暦1970/10/26", "西暦1970/10/26", "西暦1970/10/26"}));
  EXPECT_EQ(FileBytes(), FileLines({"0", "1970", "10", "26", "0", "1970", "10", "26", "0", "1970",
                                    "10", "26", "*", "", "", ""}));
}

struct RefusedFieldCase {
  const char* name;
  const char16_t* year;
  std::vector<QString> messages;
  std::vector<QString> errors;
  QString note;  // the input note drawn over the chart, if any
};

void PrintTo(const RefusedFieldCase& c, std::ostream* out) { *out << c.name; }

class RegisterRefusedField : public RegisterWindow, public ::testing::WithParamInterface<RefusedFieldCase> {};

// A birth date the chart cannot read is not stored: the fields are checked first, and
// the window shows the chart's own boxes of each kind.
TEST_P(RegisterRefusedField, StoresNothingAndReportsAsTheChartDoes) {
  const RefusedFieldCase& c = GetParam();
  Start();
  const QByteArray before = FileBytes();
  Ui(*form).Edit1->setText(QString::fromUtf16(c.year));
  Forget();
  AddBirthDate();
  EXPECT_EQ(platform.messages, c.messages);
  EXPECT_EQ(platform.errors, c.errors);
  EXPECT_TRUE(platform.namePrefills.empty()) << "the fields are checked before the name is asked";
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(Items(), std::vector<QString>{"西暦1970/10/26"});
  EXPECT_EQ(Ui(*form).ComboBox1->currentText(), "西暦1970/10/26");
  if (!c.note.isEmpty()) {
    ASSERT_EQ(recorded.Primitives().size(), 1u) << "nothing but the note: the chart is not redrawn";
    EXPECT_EQ(recorded.Primitives().front().text, c.note.toStdString());
  } else {
    EXPECT_TRUE(recorded.Primitives().empty());
  }
  EXPECT_EQ(Ui(*form).Image1->Picture().pixelColor(30, 5), Qt::yellow) << "the old chart stays";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, RegisterRefusedField,
    ::testing::Values(
        // A message box with a note over the chart, and an error box without one.
        RefusedFieldCase{"Letters", u"abc", {Catalogued(TextId::InputErrorMessage)}, {}, Catalogued(TextId::DigitsOnlyNote)},
        RefusedFieldCase{"Empty", u"", {}, {Catalogued(TextId::NotIntegerMessage, {Text(TextId::BirthYearFieldLabel)})}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A register file that could not be read at start-up (a line over the reading limit
// between readable entries) must not be replaced by the next registration, which
// would lose its entries: it is left byte for byte, with the box that says so.
TEST_F(RegisterWindow, AFileThatCouldNotBeReadIsNeverOverwritten) {
  const QByteArray bytes = FileLines({"0", "1980", "1", "1"}) + QByteArray(1 << 20, '1') + "\r\n" +
                           FileLines({"2", "45", "3", "3", "*"});
  WriteFile(bytes);
  Start();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].toStdString(), NotReadMessage(QDir::toNativeSeparators(path).toStdString(), LineTooLongCause));
  Forget();
  AddBirthDate();
  EXPECT_EQ(platform.messages, std::vector<QString>{QString::fromStdString(NotOverwrittenMessage(path.toStdString()))});
  EXPECT_TRUE(FileBytes() == bytes) << "the file changed";
  EXPECT_TRUE(Items().empty());
  EXPECT_TRUE(platform.namePrefills.empty()) << "no name is asked for a register that cannot be saved";

  // Once the file reads again, its entries are loaded first and kept.
  WriteFile(ThreeEntries);
  Forget();
  AddBirthDate();
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(Items(), (std::vector<QString>{"西暦1979/8/1", "昭和45/10/26", "平成3/5/7", "明治40/2/3"}));
  EXPECT_EQ(FileBytes(), FileLines({"0", "1979", "8", "1"}) + ThreeEntries + FileLines({"", "", ""}));
}

// ---- Names ---------------------------------------------------------------------------------

// The name goes into the list, into the file after the end mark's group (the groups
// stay as they would be without it), and into the printed title; a new window on the
// same file shows it all again.
TEST_F(RegisterWindow, ANameIsListedSavedAfterTheGroupsAndBackAfterARestart) {
  Start();
  Ui(*form).RadioGroup1->SetEra(Showa);
  Ui(*form).Edit1->setText("45");
  Ui(*form).Edit2->setText("10");
  Ui(*form).Edit3->setText("26");
  platform.nameAnswers = {QStringLiteral("山田花子")};
  AddBirthDate();
  EXPECT_EQ(platform.namePrefills, std::vector<QString>{""}) << "no name is stored for the date";
  EXPECT_TRUE(platform.messages.empty());
  const std::vector<QString> listed{Named("山田花子", "昭和45/10/26"), "西暦1970/10/26"};
  EXPECT_EQ(Items(), listed);
  EXPECT_EQ(Ui(*form).ComboBox1->currentText(), "山田花子") << "the box shows the name alone";
  EXPECT_EQ(FileBytes(), FileLines({"2", "45", "10", "26", "0", "1970", "10", "26", "*", "", "", ""}) + "name1=" +
                             Yamada + "\r\n");
  const std::string title = Title("山田花子", "昭和45");
  EXPECT_EQ(form->LastAnswer().Month.Title, title);

  form.reset();
  Start();
  EXPECT_EQ(Items(), listed);
  EXPECT_EQ(Birth(), "2 45/10/26");
  EXPECT_EQ(form->LastAnswer().Month.Title, title);
  EXPECT_TRUE(platform.messages.empty());
}

// An entry's menu renames it in its place and removes it after one question.
TEST_F(RegisterWindow, AnEntryIsRenamedAndRemovedFromTheList) {
  WriteFile(NamedEntries);
  Start();
  platform.nameAnswers = {QStringLiteral("髙橋")};
  FromEntryMenu(2, TextId::RenameMenu);
  EXPECT_EQ(platform.namePrefills, std::vector<QString>{"x"});
  EXPECT_EQ(Items(), (std::vector<QString>{Named("山田花子", "昭和45/10/26"), "西暦1970/10/26", Named("髙橋", "昭和45/10/26")}));
  platform.confirmAnswer = false;
  FromEntryMenu(0, TextId::RemoveMenu);
  EXPECT_EQ(platform.questions, std::vector<QString>{Catalogued(TextId::RemoveQuestion, {Named("山田花子", "昭和45/10/26").toStdString()})});
  EXPECT_EQ(Items().size(), 3u) << "a cancel keeps the entry";
  platform.confirmAnswer = true;
  FromEntryMenu(0, TextId::RemoveMenu);
  EXPECT_EQ(Items(), (std::vector<QString>{"西暦1970/10/26", Named("髙橋", "昭和45/10/26")}));
  EXPECT_EQ(FileBytes(), FileLines({"0", "1970", "10", "26", "2", "45", "10", "26", "*", "", "", ""}) +
                             "name2=\xfb\xfc\x8b\xb4\r\n");

  // The closed box's menu acts on the entry the box shows: the one chosen last.
  Choose(1);
  platform.namePrefills.clear();
  platform.nameAnswers = {std::nullopt};
  FromEntryMenu(-1, TextId::RenameMenu);
  EXPECT_EQ(platform.namePrefills, std::vector<QString>{"髙橋"});
}

// The dialog offers the name of the most recent entry of the fields' date; Escape
// leaves the file, the list and the picture as they were.
TEST_F(RegisterWindow, TheNameDialogOffersTheStoredNameAndACancelChangesNothing) {
  WriteFile(NamedEntries);
  Start();
  EXPECT_EQ(Items(), (std::vector<QString>{Named("山田花子", "昭和45/10/26"), "西暦1970/10/26", Named("x", "昭和45/10/26")}));
  Forget();
  platform.nameAnswers = {std::nullopt};
  AddBirthDate();
  EXPECT_EQ(platform.namePrefills, std::vector<QString>{"山田花子"});
  EXPECT_TRUE(FileBytes() == NamedEntries) << "the file changed";
  EXPECT_EQ(Items().size(), 3u);
  EXPECT_EQ(Ui(*form).ComboBox1->currentText(), "山田花子");
  EXPECT_TRUE(recorded.Primitives().empty()) << "nothing is redrawn";
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.errors.empty());

  // An empty answer registers the date without a name, which the dialog then offers.
  platform.nameAnswers = {QString()};
  AddBirthDate();
  AddBirthDate();
  EXPECT_EQ(platform.namePrefills, (std::vector<QString>{"山田花子", "山田花子", ""}));
  EXPECT_EQ(Items().front(), "昭和45/10/26");
  EXPECT_EQ(Items().size(), 5u);
}

// A label with a name is wider than the box, which keeps its size: the box shows the
// name alone, and the opened list shows every label whole.
TEST_F(RegisterWindow, TheBoxShowsTheNameAndTheListEveryLabelWhole) {
  WriteFile(FileLines({"2", "45", "10", "26", "0", "1970", "10", "26", "*", "", "", ""}) +
            "name1=" + Yamada + Yamada + Yamada + "\r\nname2=x\r\n");
  Start();
  QComboBox* box = Ui(*form).ComboBox1;
  const QSize size = box->size();
  ASSERT_EQ(box->currentText(), "山田花子山田花子山田花子");
  EXPECT_EQ(box->lineEdit()->cursorPosition(), 0);
  box->showPopup();
  QAbstractItemView* view = box->view();
  for (int i = 0; i < box->count(); ++i) {
    EXPECT_GE(view->viewport()->width(), view->fontMetrics().horizontalAdvance(box->itemText(i)))
        << box->itemText(i).toStdString();
  }
  box->hidePopup();
  Choose(0);
  EXPECT_EQ(box->lineEdit()->cursorPosition(), 0) << "a chosen label shows from its start too";
  EXPECT_EQ(box->size(), size);
}

// The printed title names the person registered for the fields' date, in place of the
// mark left for writing the name by hand.
TEST_F(RegisterWindow, ThePrintedTitleNamesThePersonOfTheFieldsDate) {
  WriteFile(NamedEntries);
  Start();
  EXPECT_EQ(PrintedTitle(), std::vector<std::string>{Title("山田花子", "昭和45")});
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.errors.empty());
}

// The name as the register keeps it: in composed form, so that か and the combining
// voiced mark are the one が of the code page, not か and a 「?」.
TEST_F(RegisterWindow, ANameIsStoredInComposedForm) {
  Start();
  platform.nameAnswers = {QStringLiteral("か\u3099")};
  AddBirthDate();
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(FileBytes(), FileLines({"0", "1970", "10", "26", "0", "1970", "10", "26", "*", "", "", ""}) +
                             "name1=\x82\xaa\r\n");
  EXPECT_EQ(Items().front(), Named("が", "西暦1970/10/26"));
}

// The name printed and offered is the entry chosen from the list, even where a newer
// entry of the same date has none.
TEST_F(RegisterWindow, TheChosenEntrysNameIsPrintedBehindANewerUnnamedEntry) {
  WriteFile(FileLines({"2", "45", "10", "26", "2", "45", "10", "26", "*", "", "", ""}) + "name2=" + Yamada + "\r\n");
  Start();
  Choose(1);
  EXPECT_EQ(PrintedTitle(), std::vector<std::string>{Title("山田花子", "昭和45")});
  platform.nameAnswers = {std::nullopt};
  AddBirthDate();
  EXPECT_EQ(platform.namePrefills, std::vector<QString>{"山田花子"});
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.errors.empty());
}

// The real dialog: its captions, the line prefilled and taking at most twenty
// characters, Enter to register and Escape to cancel.
TEST(NameDialog, EnterConfirmsTheLineAndEscapeCancels) {
  struct Case {
    const char* what;
    QString typed;  // over the prefill, or nothing
    Qt::Key key;
    std::optional<QString> answer;
  };
  for (const Case& c : {Case{"Enter on the prefill", QString(), Qt::Key_Return, QStringLiteral("山田花子")},
                        Case{"typed over", QStringLiteral("髙橋 一"), Qt::Key_Enter, QStringLiteral("髙橋 一")},
                        Case{"twenty-five typed", QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねの"),
                             Qt::Key_Return, QStringLiteral("あいうえおかきくけこさしすせそたちつてと")},
                        // Two UTF-16 units each, one character each.
                        Case{"twenty-one emoji typed", QStringLiteral("😀").repeated(21), Qt::Key_Return,
                             QStringLiteral("😀").repeated(20)},
                        Case{"Escape", QStringLiteral("髙橋"), Qt::Key_Escape, std::nullopt}}) {
    QtPlatform platform;
    QString title, caption, ok, cancel, shown;
    // Timers of this round only, gone with it.
    QTimer answer;
    QTimer fallback;
    answer.setSingleShot(true);
    fallback.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (box == nullptr || box->objectName() != "NameDialog") return;
      title = box->windowTitle();
      caption = box->findChild<QLabel*>()->text();
      auto* buttons = box->findChild<QDialogButtonBox*>();
      ok = buttons->button(QDialogButtonBox::Ok)->text();
      cancel = buttons->button(QDialogButtonBox::Cancel)->text();
      auto* line = box->findChild<QLineEdit*>(QStringLiteral("NameEdit"));
      shown = line->text();
      if (!c.typed.isEmpty()) {
        line->selectAll();
        // Japanese arrives from the input method as committed text.
        QInputMethodEvent typed;
        typed.setCommitString(c.typed);
        QApplication::sendEvent(line, &typed);
      }
      QTest::keyClick(line, c.key);
    });
    // Should the dialog not answer the keys, it is closed so that the test ends.
    QObject::connect(&fallback, &QTimer::timeout, [] {
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    answer.start(0);
    fallback.start(10000);
    EXPECT_EQ(platform.AskName(QStringLiteral("山田花子")), c.answer) << c.what;
    EXPECT_EQ(title, Catalogued(TextId::NameDialogCaption)) << c.what;
    EXPECT_EQ(caption, Catalogued(TextId::NameFieldLabel)) << c.what;
    EXPECT_EQ(ok, Catalogued(TextId::OkButton)) << c.what;
    EXPECT_EQ(cancel, Catalogued(TextId::CancelButton)) << c.what;
    EXPECT_EQ(shown, "山田花子") << c.what;
  }
}

// Text typed beyond the twentieth character is cut from what was typed, wherever the
// cursor stands; the rest of the line stays.
TEST(NameDialog, TheLineCutsWhatIsTypedBeyondTwentyCharacters) {
  const QString emoji = QStringLiteral("😀");
  struct Case {
    const char* what;
    QString prefill;
    int cursor;  // in UTF-16 units
    QString typed;
    QString line;
  };
  for (const Case& c :
       {Case{"one into twenty", QStringLiteral("あ").repeated(20), 5, QStringLiteral("X"), QStringLiteral("あ").repeated(20)},
        Case{"two into nineteen emoji", emoji.repeated(19), 0, QStringLiteral("いう"), "い" + emoji.repeated(19)},
        Case{"emoji into nineteen", QStringLiteral("あ").repeated(19), 19, emoji + emoji, QStringLiteral("あ").repeated(19) + emoji},
        Case{"an emoji into the middle of twenty", QStringLiteral("あ").repeated(20), 10, emoji, QStringLiteral("あ").repeated(20)}}) {
    const std::unique_ptr<QDialog> dialog = NameDialogFor(c.prefill, nullptr);
    auto* line = dialog->findChild<QLineEdit*>(QStringLiteral("NameEdit"));
    ASSERT_NE(line, nullptr);
    line->deselect();
    line->setCursorPosition(c.cursor);
    QInputMethodEvent typed;
    typed.setCommitString(c.typed);
    QApplication::sendEvent(line, &typed);
    EXPECT_EQ(line->text(), c.line) << c.what;
  }
}

// ---- Other writers -----------------------------------------------------------------------

// Two windows on one register: a registration goes on top of what the other window
// stored, its name included, and the other window's list follows.
TEST_F(RegisterWindow, TwoWindowsOnOneRegisterKeepEachOthersEntries) {
  Start();
  FakePlatform otherPlatform{QDate(1999, 8, 18)};
  TForm1 other(otherPlatform, path);
  other.show();
  EnterDates(*form, {0, "1981", "1", "1", 0, "1999", "8"});
  platform.nameAnswers = {QStringLiteral("山田花子")};
  AddBirthDate();
  EnterDates(other, {0, "1982", "2", "2", 0, "1999", "8"});
  Ui(other).R1->trigger();
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(otherPlatform.messages.empty());
  EXPECT_EQ(FileBytes(), FileLines({"0", "1982", "2", "2", "0", "1981", "1", "1", "0", "1970", "10", "26", "*", "",
                                    "", ""}) + "name2=" + Yamada + "\r\n");
  const std::vector<QString> both{"西暦1982/2/2", Named("山田花子", "西暦1981/1/1"), "西暦1970/10/26"};
  EXPECT_EQ(ItemsOf(other), both);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Items() == both; })) << "the first window follows";
  EXPECT_EQ(Birth(), "0 1981/1/1") << "its fields stay";
}

// The register's file replaced while the window is open, as moving a register from
// the page does: the next registration goes on top of the new file's entries and
// names, even before the window has seen the change.
TEST_F(RegisterWindow, AFileReplacedWhileOpenIsKeptByTheNextRegistration) {
  Start();
  ReplaceFile(NamedEntries);
  Ui(*form).Edit1->setText("1982");
  Ui(*form).Edit2->setText("2");
  Ui(*form).Edit3->setText("2");
  AddBirthDate();
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(FileBytes(), FileLines({"0", "1982", "2", "2", "2", "45", "10", "26", "0", "1970", "10", "26", "2", "45",
                                    "10", "26", "*", "", "", ""}) + "name2=" + Yamada + "\r\nname4=x\r\n");
  EXPECT_EQ(Items(), (std::vector<QString>{"西暦1982/2/2", Named("山田花子", "昭和45/10/26"), "西暦1970/10/26", Named("x", "昭和45/10/26")}));
}

// While the window is open its list follows the file: one renamed into its place, as
// a save does, then one rewritten in place, which only a watch on the new file sees.
// Following only reads: the fields and the file stay. The box keeps the entry the
// fields show wherever it moved, and shows nothing once it is gone; a change that
// lists the same leaves it on the entry chosen.
TEST_F(RegisterWindow, TheListFollowsTheFileWhileTheWindowIsOpen) {
  Start();
  ReplaceFile(NamedEntries);
  const std::vector<QString> named{Named("山田花子", "昭和45/10/26"), "西暦1970/10/26", Named("x", "昭和45/10/26")};
  EXPECT_TRUE(QTest::qWaitFor([&] { return Items() == named; })) << "a file renamed into place";
  EXPECT_EQ(Ui(*form).ComboBox1->currentText(), "西暦1970/10/26");
  WriteFile(ThreeEntries);
  const std::vector<QString> three{"昭和45/10/26", "平成3/5/7", "明治40/2/3"};
  EXPECT_TRUE(QTest::qWaitFor([&] { return Items() == three; })) << "a file rewritten in place";
  EXPECT_EQ(Ui(*form).ComboBox1->currentText(), "");
  EXPECT_EQ(Birth(), "0 1970/10/26");
  EXPECT_TRUE(FileBytes() == ThreeEntries);

  Choose(2);
  // The same entries, and a date after the end mark that no list shows.
  ReplaceFile(ThreeEntries + FileLines({"1968", "1", "8"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->Entries()[3].Year == "1968"; }));
  EXPECT_EQ(Items(), three);
  EXPECT_EQ(Ui(*form).ComboBox1->currentText(), "明治40/2/3");
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.errors.empty());
}

// ---- Files that cannot be used ------------------------------------------------------------

struct BrokenPathCase {
  const char* name;
  // Makes path unusable; returns what must stay on disk.
  void (*spoil)(const QString& path);
  // The box at start-up and at registering, of the file's and its folder's paths as
  // the box shows them.
  std::string (*startMessage)(const std::string& file, const std::string& folder);
  std::string (*saveMessage)(const std::string& file, const std::string& folder);
};

void PrintTo(const BrokenPathCase& c, std::ostream* out) { *out << c.name; }

class BrokenRegisterPath : public RegisterWindow, public ::testing::WithParamInterface<BrokenPathCase> {};

// The box tells what failed; the program starts on the default date, lists what the
// file holds (nothing), draws, and nothing is written over what is on disk.
TEST_P(BrokenRegisterPath, TellsAtStartAndAtRegisteringAndGoesOn) {
  const BrokenPathCase& c = GetParam();
  c.spoil(path);
  const QFileInfo before(path);
  Start();
  const std::string file = QDir::toNativeSeparators(path).toStdString();
  const std::string folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath()).toStdString();
  EXPECT_EQ(platform.messages, std::vector<QString>{QString::fromStdString(c.startMessage(file, folder))});
  EXPECT_TRUE(platform.errors.empty());
  EXPECT_EQ(Birth(), "0 1979/8/1");
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(Ui(*form).ComboBox1->currentText(), QString());
  EXPECT_EQ(Ui(*form).Image1->Picture().pixelColor(30, 5), Qt::yellow) << "the first chart is drawn";

  Forget();
  AddBirthDate();
  EXPECT_EQ(platform.messages, std::vector<QString>{QString::fromStdString(c.saveMessage(file, folder))});
  EXPECT_TRUE(Items().empty()) << "the list shows what the file holds";
  EXPECT_EQ(Ui(*form).ComboBox1->currentText(), QString());

  // The program goes on: a further registration is refused the same way.
  Forget();
  AddBirthDate();
  EXPECT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(Ui(*form).Image1->Picture().pixelColor(30, 5), Qt::yellow);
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
                       [](const std::string&, const std::string& folder) { return FolderNotCreatedMessage(folder); },
                       [](const std::string& file, const std::string&) {
                         return NotWrittenMessage(file, NoTemporaryFileCause, false);
                       }},
        BrokenPathCase{"FolderAtThePath",
                       [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); },
                       [](const std::string& file, const std::string&) {
                         return NotReadMessage(file, NotRegularFileCause);
                       },
                       [](const std::string& file, const std::string&) { return NotOverwrittenMessage(file); }}),
    [](const auto& info) { return std::string(info.param.name); });

// After a save that fails, the list shows what the file holds, as the box says, and
// not the unsaved entry on top.
TEST_F(RegisterWindow, AFailedSaveListsWhatTheFileHolds) {
  QByteArray eight;
  for (int i = 1; i <= 8; ++i) eight += FileLines({"0", "1970", "1", QByteArray::number(i).constData()});
  WriteFile(eight + FileLines({"*"}));
  Start();
  ASSERT_EQ(Items().size(), 8u);
  const std::vector<QString> onFile = Items();
  // The folder is swapped for a file behind the program's back: no temporary file can
  // be made beside the register any more.
  const QString folder = QFileInfo(path).absolutePath();
  ASSERT_TRUE(QDir(folder).removeRecursively());
  QFile blocker(folder);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  Ui(*form).Edit1->setText("1950");
  AddBirthDate();
  ASSERT_EQ(platform.messages.size(), 1u) << platform.messages.back().toStdString();
  // The file went with its folder: no earlier content is said to be kept.
  EXPECT_EQ(platform.messages[0].toStdString(),
            NotWrittenMessage(QDir::toNativeSeparators(path).toStdString(), NoTemporaryFileCause, false));
  EXPECT_EQ(Items(), onFile);
  EXPECT_EQ(Ui(*form).ComboBox1->currentText(), "西暦1970/1/1");
  EXPECT_EQ(EntriesInUse(form->Entries()), 8);
  EXPECT_EQ(form->Entries()[0].Day, "1");
}

}  // namespace
