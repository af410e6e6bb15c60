// SPDX-License-Identifier: MIT

#include "ChartImage.h"

#include "Chart.h"

#include "FormFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QPalette>
#include <QToolTip>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The tooltip Image1 shows for a pointer resting at point (picture coordinates), as
// the application asks for it; empty when none is shown.
QString ToolTipAt(ChartImage& image, QPoint point) {
  QHelpEvent help(QEvent::ToolTip, point, image.mapToGlobal(point));
  QApplication::sendEvent(&image, &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// ---- Tooltips under the pointer ---------------------------------------------------

struct PointerCase {
  const char* what;
  Dates dates;
  QPoint point;
  int column;  // the day whose words the tooltip gives; -1 for no tooltip
};

void PrintTo(const PointerCase& c, std::ostream* out) { *out << c.what; }

// The core's words for a column of the chart of the dates.
std::string WordsOf(const Dates& dates, int column) {
  const ChartMonth month = ComputeChartMonth({dates.birthEra, dates.birthYear.toLongLong(), dates.birthMonth.toLongLong(),
                                              dates.birthDay.toLongLong(), dates.examinedEra,
                                              dates.examinedYear.toLongLong(), dates.examinedMonth.toLongLong()});
  return DayWords(month, column);
}

class ToolTip : public FormFixture, public ::testing::WithParamInterface<PointerCase> {};

// Each row draws over the start-up chart (1999/8, 31 days), so a refused month or a
// cleared picture must also take that chart's columns away.
TEST_P(ToolTip, ShowsTheDayUnderThePointer) {
  const PointerCase& c = GetParam();
  ASSERT_FALSE(QToolTip::isVisible());
  Enter(c.dates);
  Click(Ui(form).Button1);
  const std::string expected = c.column < 0 ? std::string() : WordsOf(c.dates, c.column);
  ASSERT_TRUE(c.column < 0 || !expected.empty());
  EXPECT_EQ(ToolTipAt(*Ui(form).Image1, c.point).toStdString(), expected);
}

const Dates December2026{0, "1970", "10", "26", 0, "2026", "12"};
const Dates September2026{0, "1970", "10", "26", 0, "2026", "9"};

// Columns are 20 pixels wide from x 0, down to y 374.
const PointerCase PointerCases[] = {
    {"day 23, middle of its column", December2026, {450, 100}, 22},
    {"a 節入り day, its first pixel on the last row", December2026, {120, 374}, 6},
    {"a holiday, the last pixel of its column on the top row", September2026, {459, 0}, 22},
    {"a 天中殺 day in a 天中殺 month of a 天中殺 year", {0, "1970", "10", "26", 0, "2016", "8"}, {130, 200}, 6},
    {"beside the chart", December2026, {620, 100}, -1},
    {"where a 31st would stand in a 30-day month", September2026, {610, 100}, -1},
    {"below the 殺 row, over the notes", December2026, {450, 375}, -1},
    {"a refused month", {0, "1970", "10", "26", 0, "1970", "9"}, {100, 100}, -1},
    {"a cleared picture: no examined year", {0, "1970", "10", "26", 0, "", "12"}, {100, 100}, -1},
};

INSTANTIATE_TEST_SUITE_P(Points, ToolTip, ::testing::ValuesIn(PointerCases),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

class ToolTipMoves : public FormFixture {};

// The tooltip shown takes the text of the next column the pointer rests on.
TEST_F(ToolTipMoves, FromColumnToColumn) {
  Enter(December2026);
  Click(Ui(form).Button1);
  EXPECT_TRUE(ToolTipAt(*Ui(form).Image1, {450, 100}).startsWith("2026年12月23日"));
  EXPECT_TRUE(ToolTipAt(*Ui(form).Image1, {139, 100}).startsWith("2026年12月7日"));
  EXPECT_TRUE(ToolTipAt(*Ui(form).Image1, {140, 100}).startsWith("2026年12月8日"));
}

// The tip is a few short lines, and stays within the window even at the last day,
// where it would otherwise run past the window's right edge.
TEST_F(ToolTipMoves, StaysWithinTheWindowInShortLines) {
  Enter(December2026);
  Click(Ui(form).Button1);
  const QString text = ToolTipAt(*Ui(form).Image1, {615, 100});
  ASSERT_TRUE(text.startsWith("2026年12月31日")) << text.toStdString();
  EXPECT_GE(text.count(u'\n'), 3);
  QWidget* tip = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->inherits("QTipLabel") && widget->isVisible()) tip = widget;
  }
  ASSERT_NE(tip, nullptr);
  const QRect window = form.frameGeometry();
  EXPECT_LE(tip->geometry().right(), window.right()) << tip->geometry().right() << " " << window.right();
  EXPECT_GE(tip->geometry().left(), window.left());
  EXPECT_LT(tip->width(), window.width() * 3 / 4);
}

// A field that fails the check leaves the last chart with the note over it; its days
// still describe what is shown.
TEST_F(ToolTipMoves, TheDaysUnderAnInputNoteKeepTheirTexts) {
  Enter(December2026);
  Click(Ui(form).Button1);
  Ui(form).Edit5->setText(QStringLiteral("1x"));
  Click(Ui(form).Button1);
  ASSERT_EQ(platform.messages.size(), 1u) << "the input check's box";
  EXPECT_TRUE(ToolTipAt(*Ui(form).Image1, {450, 190}).startsWith("2026年12月23日"));
}

// A picture no chart has named: nothing to show, whatever the point.
TEST(ToolTipBare, APictureWithoutColumnsShowsNone) {
  ChartImage image(WindowFont(), nullptr);
  image.show();
  EXPECT_EQ(ToolTipAt(image, {10, 10}).toStdString(), "");
  EXPECT_EQ(image.CursorColumn(), -1);
}

// Columns are taken as given, except those that would start beyond the picture; the
// text of a column is asked for only when it is shown.
TEST(DayColumns, OnlyColumnsStartingWithinThePictureAreNamed) {
  struct Row {
    int count;
    int named;
  };
  const Row rows[] = {
      {31, 31}, {28, 28}, {1, 1},
      {1000, 37},  // 36 x 20 = 720 is the picture's last column
      {0, 0}, {-5, 0},
  };
  for (const Row& row : rows) {
    ChartImage image(WindowFont(), nullptr);
    int asked = 0;
    image.SetDayColumns(row.count, [&asked](int column) {
      ++asked;
      return QString::number(column);
    });
    EXPECT_EQ(image.DayColumnCount(), row.named) << row.count;
    EXPECT_EQ(asked, 0);
  }
  ChartImage image(WindowFont(), nullptr);
  image.show();
  image.SetDayColumns(1000, [](int column) { return QString::number(column); });
  EXPECT_EQ(ToolTipAt(image, {720, 374}).toStdString(), "36");
}

// ---- The day cursor ------------------------------------------------------------------

class DayCursor : public FormFixture {
 protected:
  DayCursor() {
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    Enter(December2026);
    Click(Ui(form).Button1);
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }

  // The day the cursor's tooltip and the assistive description tell, "" for none.
  // The tooltip of a widget just focused comes up once the focus has settled.
  static std::string Told(ChartImage& image) {
    QCoreApplication::processEvents();
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(&image);
    const QString described = accessible != nullptr ? accessible->text(QAccessible::Description) : QString();
    if (shown != described) return "tooltip " + shown.toStdString() + ", description " + described.toStdString();
    return shown.section(QStringLiteral("（"), 0, 0).toStdString();
  }

  // What the widget shows differs from the picture exactly on the frame of
  // [left, right) x [top, bottom), one pixel wide in the highlight colour.
  ::testing::AssertionResult ShowsFrame(int left, int top, int right, int bottom) {
    const QImage picture = Ui(form).Image1->Picture();
    const QImage shown = Ui(form).Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != picture.size()) return ::testing::AssertionFailure() << "size";
    const QRgb highlight = Ui(form).Image1->palette().color(QPalette::Highlight).rgb();
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const bool inside = x >= left && x < right && y >= top && y < bottom;
        const bool onFrame = inside && (x == left || x == right - 1 || y == top || y == bottom - 1);
        const QRgb expected = onFrame ? highlight : picture.pixel(x, y);
        if (shown.pixel(x, y) != expected) {
          return ::testing::AssertionFailure() << "at " << x << ", " << y << (onFrame ? " on" : " off") << " the frame";
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(DayCursor, TabRightHomeEndAndAway) {
  const QImage before = Ui(form).Image1->Picture();
  Ui(form).ComboBox1->setFocus();
  Key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Ui(form).Image1);
  EXPECT_EQ(Ui(form).Image1->CursorColumn(), 0) << "day 1 at first";
  EXPECT_EQ(Told(*Ui(form).Image1), "2026年12月1日");
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_EQ(Ui(form).Image1->CursorColumn(), 2);
  EXPECT_EQ(Told(*Ui(form).Image1), "2026年12月3日");
  EXPECT_TRUE(ShowsFrame(40, 0, 60, 375));

  struct Step {
    Qt::Key key;
    int column;
    const char* told;
  };
  const Step steps[] = {
      {Qt::Key_Home, 0, "2026年12月1日"},  {Qt::Key_Left, 0, "2026年12月1日"},
      {Qt::Key_End, 30, "2026年12月31日"}, {Qt::Key_Right, 30, "2026年12月31日"},
      {Qt::Key_Left, 29, "2026年12月30日"},
  };
  for (const Step& step : steps) {
    Key(step.key);
    EXPECT_EQ(Ui(form).Image1->CursorColumn(), step.column) << step.told;
    EXPECT_EQ(Told(*Ui(form).Image1), step.told);
  }
  EXPECT_TRUE(ShowsFrame(580, 0, 600, 375));
  EXPECT_TRUE(Ui(form).Image1->Picture() == before) << "the frame stays out of the picture";

  Key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Ui(form).Edit1);
  EXPECT_EQ(Ui(form).Image1->CursorColumn(), -1);
  EXPECT_TRUE(ShowsFrame(0, 0, 0, 0)) << "no frame without the focus";
  Key(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(Ui(form).Image1->CursorColumn(), 29) << "back on the day it was on";
}

// A command run with the cursor on day 31: a shorter month moves it to its last day,
// a refused one takes it away (the focus then frames the picture), the next chart
// brings it back.
TEST_F(DayCursor, FollowsTheMonthsItIsShownOver) {
  Ui(form).Image1->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_End);
  ASSERT_EQ(Ui(form).Image1->CursorColumn(), 30);
  Ui(form).Edit4->setText(QStringLiteral("2027"));
  Ui(form).Edit5->setText(QStringLiteral("1"));
  form.RunCommand(&TForm1::Button3Click);
  ASSERT_EQ(Ui(form).Edit5->text(), "2");
  EXPECT_EQ(Ui(form).Image1->CursorColumn(), 27);
  EXPECT_EQ(Told(*Ui(form).Image1), "2027年2月28日");

  Ui(form).Edit4->setText(QStringLiteral("1970"));
  form.RunCommand(&TForm1::Button1Click);
  ASSERT_EQ(platform.messages.size(), 1u) << "refused";
  EXPECT_EQ(Ui(form).Image1->CursorColumn(), -1);
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); })) << "the last day's tooltip goes";
  EXPECT_EQ(Told(*Ui(form).Image1), "");
  EXPECT_TRUE(ShowsFrame(0, 0, Ui(form).Image1->Picture().width(), Ui(form).Image1->Picture().height()));
  Key(Qt::Key_Right);
  EXPECT_EQ(Ui(form).Image1->CursorColumn(), -1);

  Ui(form).Edit4->setText(QStringLiteral("2027"));
  Ui(form).Edit5->setText(QStringLiteral("3"));
  form.RunCommand(&TForm1::Button1Click);
  EXPECT_EQ(Ui(form).Image1->CursorColumn(), 27);
  EXPECT_EQ(Told(*Ui(form).Image1), "2027年3月28日");
}

}  // namespace
