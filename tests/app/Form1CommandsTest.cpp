// SPDX-License-Identifier: MIT

#include "FormFixture.h"

#include <QMessageBox>

#include <QCoreApplication>

#include <array>
#include <ostream>

namespace {

const QString RefusalNote = "正しい年月を入力してください。";

Primitive Text(int x, int y, const QString& text) {
  Primitive p;
  p.kind = PrimitiveKind::TextOut;
  p.x1 = x;
  p.y1 = y;
  p.text = text.toStdString();
  return p;  // black on white
}

Primitive ClearingRectangle() {
  Primitive p;
  p.kind = PrimitiveKind::Rectangle;
  p.x2 = 720;
  p.y2 = 420;
  return p;  // black outline, white fill
}

// ---- The input check in the window -------------------------------------------------

class ValidateInputs : public FormFixture {};

TEST_F(ValidateInputs, OneBoxThenOneNoteForSeveralBadFieldsAndNothingElseChanges) {
  Enter({0, "1979", "8", "1", 0, "1999", "8"});
  Ui(form).Edit1->setText("１２");
  Ui(form).Edit4->setText("2000a");
  const std::array<QPushButton*, 3> commands = {Ui(form).Button1, Ui(form).Button2, Ui(form).Button3};
  for (QPushButton* command : commands) {
    Forget();
    std::size_t drawnAtBox = 99;
    platform.onBox = [&] { drawnAtBox = recorded.Primitives().size(); };
    Click(command);
    EXPECT_EQ(platform.messages, std::vector<QString>{InputMessage});
    EXPECT_TRUE(platform.errors.empty());
    EXPECT_EQ(drawnAtBox, 0u) << "the box comes before the note, and nothing is cleared";
    ASSERT_EQ(recorded.Primitives(), std::vector<Primitive>{Text(200, 180, InputNote)});
    EXPECT_EQ(Examined(), "0 2000a/8") << "a step command changes nothing";
    EXPECT_EQ(Ui(form).Edit1->text(), "１２");
  }
}

TEST_F(ValidateInputs, ACorrectedFieldPassesAtTheNextCommand) {
  Enter({0, "1979", "8", "1", 0, "1999 ", "8"});
  Click(Ui(form).Button3);
  ASSERT_EQ(platform.messages.size(), 1u);
  Ui(form).Edit4->setText("1999");
  Forget();
  Click(Ui(form).Button3);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(Examined(), "0 1999/9");
  ASSERT_FALSE(recorded.Primitives().empty());
  EXPECT_EQ(recorded.Primitives().front(), ClearingRectangle());
}

// The note is drawn over the picture, not on a cleared one: the chart stays.
TEST_F(ValidateInputs, TheNoteGoesOverThePreviousChart) {
  ASSERT_EQ(PixelAt(30, 5), Qt::yellow);
  Ui(form).Edit5->setText("-1");
  Click(Ui(form).Button1);
  EXPECT_EQ(PixelAt(30, 5), Qt::yellow);
  int notePixels = 0;
  for (int x = 200; x < 560; ++x) notePixels += PixelAt(x, 186).lightness() < 100 ? 1 : 0;
  EXPECT_GT(notePixels, 20);
}

// ---- Previous and next month -----------------------------------------------------

struct StepCase {
  bool next;
  int era;
  const char* year;
  const char* month;
  std::string after;  // "era year/month"
};

void PrintTo(const StepCase& c, std::ostream* out) {
  *out << (c.next ? "next from " : "previous from ") << c.era << " " << c.year << "/" << c.month;
}

class MonthStep : public FormFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MonthStep, StepsTheMonthAndRollsTheEra) {
  const StepCase& c = GetParam();
  Enter({4, "1", "1", "1", c.era, c.year, c.month});
  Click(c.next ? Ui(form).Button3 : Ui(form).Button2);
  EXPECT_EQ(Examined(), c.after);
  EXPECT_TRUE(platform.errors.empty()) << platform.errors.front().toStdString();
  // The birth date is never touched.
  EXPECT_EQ(Ui(form).RadioGroup1->Era(), Meiji);
  EXPECT_EQ(Ui(form).Edit1->text() + Ui(form).Edit2->text() + Ui(form).Edit3->text(), "111");
}

// The steps' rolls are the core's; through the buttons, one roll each way.
INSTANTIATE_TEST_SUITE_P(
    Rolls, MonthStep,
    ::testing::Values(StepCase{true, Heisei, "31", "4", "5 1/5"}, StepCase{false, Heisei, "1", "1", "2 63/12"}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

// Today's column is marked on Image1 while the examined month holds the clock's date;
// 今月 (Ctrl+T) returns to today's month, in 令和 when 令和 is examined, keeping the birth
// date; and every drawing reads the clock again, so the mark follows midnight.
TEST_F(FormFixture, TodaysMarkFollowsTheClockAndCtrlTReturnsToIt) {
  const auto marks = [this] {
    std::vector<int> xs;
    for (const LineSegment& line : recorded.Lines()) {
      if (line.pen == clFuchsia && line.x1 == line.x2) xs.push_back(line.x1);
    }
    return xs;
  };
  const auto ctrlT = [this] {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(Ui(form).Edit1, Qt::Key_T, Qt::ControlModifier);
  };
  Forget();
  Click(Ui(form).Button1);
  EXPECT_EQ(marks(), std::vector<int>{17 * 20 + 10}) << "18 August 1999";
  EXPECT_EQ(recorded.TextsAt(670, 345), std::vector<std::string>{"今日"});

  platform.SetToday(QDate(2026, 12, 31));
  Enter({Showa, "45", "10", "26", Reiwa, "1", "5"});
  Forget();
  ctrlT();
  EXPECT_EQ(Examined(), "5 8/12");
  EXPECT_EQ(marks(), std::vector<int>{30 * 20 + 10});
  EXPECT_EQ(Ui(form).RadioGroup1->Era(), Showa);
  EXPECT_EQ(Ui(form).Edit1->text() + "/" + Ui(form).Edit2->text() + "/" + Ui(form).Edit3->text(), "45/10/26");

  platform.SetToday(QDate(2027, 1, 1));
  Forget();
  Click(Ui(form).Button1);
  EXPECT_TRUE(marks().empty()) << "December without today";
  EXPECT_TRUE(recorded.TextsAt(670, 345).empty());
  Enter({Showa, "45", "10", "26", Seireki, "1990", "3"});
  Ui(form).Today1->trigger();
  EXPECT_EQ(Examined(), "0 2027/1");
  platform.SetToday(QDate(2027, 1, 2));
  Forget();
  Click(Ui(form).Button1);
  EXPECT_EQ(marks(), std::vector<int>{1 * 20 + 10}) << "past midnight";
  EXPECT_TRUE(platform.messages.empty() && platform.errors.empty());
}

// The steps stop at the chart's years, from inside them or from beyond them: one box,
// the note, and the fields as they were.
TEST_F(FormFixture, TheStepsNeverLeaveTheChartsYears) {
  struct Case {
    Dates fields;
    QPushButton* Controls::*button;
    const char* examined;
  };
  for (const Case& c : {Case{{0, "1979", "8", "1", 0, "2999", "12"}, &Controls::Button3, "0 2999/12"},
                        Case{{0, "1979", "8", "1", 0, "2147483647", "12"}, &Controls::Button3, "0 2147483647/12"},
                        Case{{0, "1000", "8", "1", 0, "1000", "1"}, &Controls::Button2, "0 1000/1"},
                        Case{{5, "1", "8", "1", 5, "981", "12"}, &Controls::Button3, "5 981/12"}}) {
    Enter(c.fields);
    Forget();
    Click(Ui(form).*c.button);
    EXPECT_EQ(Examined(), c.examined);
    EXPECT_EQ(platform.messages, std::vector<QString>{ExaminedYearRange}) << c.examined;
    EXPECT_TRUE(platform.errors.empty());
    EXPECT_EQ(recorded.TextsAt(200, 180), std::vector<std::string>{ExaminedYearRange.toStdString()});
  }
}

// A field of a million digits must not widen the box past the screen: the box names
// the field, not its text.
TEST_F(FormFixture, AMillionDigitFieldGetsAShortErrorBox) {
  Enter({0, QString(1 << 20, u'9'), "8", "1", 0, "1999", "8"});
  Click(Ui(form).Button1);
  ASSERT_EQ(platform.errors.size(), 1u);
  EXPECT_EQ(platform.errors[0], "生年月日の年の数が大きすぎます（2147483647まで）。");
  EXPECT_LT(MessageBoxFor(platform.errors[0], true)->sizeHint().width(), 640);
}

// ---- Ranges -------------------------------------------------------------------------

// A month outside 1 to 12 or a day outside its month gets a box and a note naming the
// range, over the chart as it stands; nothing is drawn and no step writes such a month.
TEST_F(FormFixture, AMonthOrDayOutsideItsRangeIsReportedAndNothingIsDrawn) {
  const QString april = "生年月日の日は1から30までの数字で入力してください。";
  const QString february = "生年月日の日は1から29までの数字で入力してください。";
  // With a bad examined month every command refuses; with a bad birth date the steps
  // would step and then report it, so only Display is tried.
  const struct {
    Dates dates;
    QString message;
    bool examined;
  } cases[] = {
      {{0, "2001", "1", "1", 0, "2001", "13"}, MonthRange, true},
      {{0, "2001", "1", "1", 0, "2001", "0"}, MonthRange, true},
      {{0, "2001", "14", "1", 0, "2002", "2"}, BirthMonthRange, false},
      {{0, "2000", "4", "31", 0, "2002", "2"}, april, false},
      {{0, "2000", "2", "30", 0, "2002", "2"}, february, false},
      {{0, "2000", "2", "0", 0, "2002", "2"}, february, false},
  };
  for (const auto& c : cases) {
    Enter(c.dates);
    const std::string before = Examined();
    std::vector<QPushButton*> commands = {Ui(form).Button1};
    if (c.examined) commands = {Ui(form).Button1, Ui(form).Button2, Ui(form).Button3};
    for (QPushButton* command : commands) {
      Forget();
      Click(command);
      EXPECT_EQ(platform.messages, std::vector<QString>{c.message}) << before;
      EXPECT_TRUE(platform.errors.empty()) << before;
      // Each note stands alone: another one before it is taken away first.
      ASSERT_FALSE(recorded.Primitives().empty());
      EXPECT_EQ(recorded.Primitives().back(), Text(200, 180, c.message)) << before;
      EXPECT_EQ(recorded.TextsAt(200, 180), std::vector<std::string>{c.message.toStdString()}) << before;
      EXPECT_EQ(Examined(), before);
      EXPECT_EQ(PixelAt(30, 5), Qt::yellow) << "the last chart stays under the note";
    }
  }
}

// A minus sign or a letter asks for digits; the input-method note is for characters
// typed through it.
TEST_F(FormFixture, TheNoteSaysWhatIsWrongWithTheCharacter) {
  const std::pair<QString, QString> cases[] = {
      {"-5", DigitsNote}, {"5a", DigitsNote}, {"５", InputNote}, {"5　", InputNote}};
  for (const auto& [text, note] : cases) {
    Ui(form).Edit5->setText(text);
    Forget();
    Click(Ui(form).Button1);
    EXPECT_EQ(platform.messages, std::vector<QString>{InputMessage}) << text.toStdString();
    // Another note puts the chart back first, so no part of the earlier one stays.
    ASSERT_FALSE(recorded.Primitives().empty());
    EXPECT_EQ(recorded.Primitives().back(), Text(200, 180, note)) << text.toStdString();
    EXPECT_EQ(recorded.TextsAt(200, 180), std::vector<std::string>{note.toStdString()});
  }
}

// ---- The refusal ------------------------------------------------------------------

class Refusal : public FormFixture {};

TEST_F(Refusal, MonthBeforeTheBirthDateGetsTheBoxThenTheNoteOnACleanArea) {
  Enter({0, "2000", "05", "07", 1, "12", "05"});  // 平成 12 is 2000
  QCoreApplication::processEvents();  // the window's first paint
  Forget();
  std::size_t drawnAtBox = 99;
  QColor shownAtBox;
  platform.onBox = [&] {
    drawnAtBox = recorded.Primitives().size();
    // What the widget shows behind the box, as its paint draws it.
    shownAtBox = Ui(form).Image1->grab().toImage().pixelColor(30, 5);
  };
  Click(Ui(form).Button1);
  EXPECT_EQ(platform.messages, std::vector<QString>{RefusalBox});
  EXPECT_EQ(drawnAtBox, 1u) << "cleared, then the box, then the note";
  EXPECT_EQ(shownAtBox, Qt::white) << "the cleared area is shown behind the box";
  EXPECT_EQ(recorded.Primitives(),
            (std::vector<Primitive>{ClearingRectangle(), Text(250, 180, RefusalNote)}));
  // The texts of the title line are refreshed even so, without leading zeros and in
  // the Gregorian year.
  EXPECT_EQ(BirthShown(form), "5/7");
  EXPECT_EQ(ExaminedShown(form), "2000/5");
  EXPECT_EQ(PixelAt(30, 5), Qt::white);
}

TEST_F(Refusal, TheBirthMonthIsDrawnWhenTheBirthDayIsTheFirst) {
  Enter({0, "2000", "5", "1", 0, "2000", "5"});
  Forget();
  Click(Ui(form).Button1);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_GT(recorded.Primitives().size(), 100u);
}

// A refusal changes no colour, so the chart after it is cleared in black and white.
TEST_F(Refusal, TheNextChartStartsFromBlackAndWhite) {
  Enter({0, "2000", "5", "7", 0, "2000", "4"});
  Click(Ui(form).Button3);
  ASSERT_EQ(platform.messages.size(), 1u);
  Forget();
  Click(Ui(form).Button3);
  EXPECT_TRUE(platform.messages.empty());
  ASSERT_FALSE(recorded.Primitives().empty());
  EXPECT_EQ(recorded.Primitives().front(), ClearingRectangle());
  EXPECT_EQ(PixelAt(30, 5), Qt::yellow);
}

// ---- Errors at the command boundary ------------------------------------------------

class CommandErrors : public FormFixture {};

TEST_F(CommandErrors, AnEmptyFieldEndsTheCommandWithTheErrorBoxAndTheProgramGoesOn) {
  Enter({0, "", "8", "1", 0, "1999", "8"});
  Forget();
  QColor stripeAtBox;
  platform.onBox = [&] { stripeAtBox = PixelAt(30, 5); };
  Click(Ui(form).Button1);
  EXPECT_EQ(platform.errors, std::vector<QString>{"生年月日の年に数字を入力してください。"});
  EXPECT_TRUE(platform.messages.empty()) << "an empty field passes the input check";
  EXPECT_EQ(stripeAtBox, Qt::white) << "the picture is already cleared behind the box";
  EXPECT_EQ(recorded.Primitives(), std::vector<Primitive>{ClearingRectangle()});

  Ui(form).Edit1->setText("1979");
  Forget();
  Click(Ui(form).Button1);
  EXPECT_TRUE(platform.errors.empty());
  EXPECT_EQ(PixelAt(30, 5), Qt::yellow);
}

TEST_F(CommandErrors, AnExaminedYearBeyondTheRangeFailsBeforeAnythingChanges) {
  Enter({0, "1979", "8", "1", 2, "2147483648", "8"});
  Forget();
  Click(Ui(form).Button3);
  EXPECT_EQ(platform.errors, std::vector<QString>{"調べる日の年の数が大きすぎます（2147483647まで）。"});
  EXPECT_EQ(Examined(), "2 2147483648/8");
  EXPECT_TRUE(recorded.Primitives().empty());
  Forget();
  Click(Ui(form).Button2);
  EXPECT_EQ(platform.errors.size(), 1u);
  EXPECT_EQ(Examined(), "2 2147483648/8");

  Ui(form).Edit4->setText("64");
  Forget();
  Click(Ui(form).Button3);
  EXPECT_TRUE(platform.errors.empty());
  EXPECT_EQ(Examined(), "1 1/9");
}

TEST_F(CommandErrors, AnEmptyBirthFieldFailsAfterTheNewMonthIsWritten) {
  Enter({0, "1979", "8", "", 0, "1999", "8"});
  Click(Ui(form).Button3);
  EXPECT_EQ(Examined(), "0 1999/9");
  EXPECT_EQ(platform.errors, std::vector<QString>{"生年月日の日に数字を入力してください。"});
  Click(Ui(form).Button2);
  EXPECT_EQ(Examined(), "0 1999/8");
  EXPECT_EQ(platform.errors.size(), 2u);
}

TEST_F(CommandErrors, AnEmptyExaminedMonthFailsBeforeTheYearChanges) {
  Enter({0, "1979", "8", "1", 0, "1999", ""});
  Click(Ui(form).Button2);
  EXPECT_EQ(platform.errors, std::vector<QString>{"調べる日の月に数字を入力してください。"});
  EXPECT_EQ(Examined(), "0 1999/");
}

}  // namespace
