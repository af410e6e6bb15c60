// SPDX-License-Identifier: MIT

// The window's planning commands: the calendar export through its dialog, and the
// year view with its print.

#include "FormFixture.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const Dates Person{0, "1970", "10", "26", 0, "2026", "12"};

QAction* Menu(TForm1& form, const char* name) {
  return form.findChild<QMenuBar*>(QStringLiteral("MainMenu1"))->findChild<QAction*>(QString::fromLatin1(name));
}

class PlanWindow : public FormFixture {
 protected:
  QTemporaryDir folder;
};

TEST_F(PlanWindow, ExportsTheShownPersonsCalendarAsTheDialogAsks) {
  ASSERT_EQ(Menu(form, "ExportCalendar1")->text(), QStringLiteral("カレンダーに書き出し(&E)"));
  Enter(Person);
  const QString file = folder.filePath(QStringLiteral("out.ics"));
  platform.calendarAnswer = CalendarChoice{"2027-01", "2", true, "08:00"};
  platform.calendarFile = file;
  Menu(form, "ExportCalendar1")->trigger();
  ASSERT_EQ(platform.calendarPrefills.size(), 1u);
  EXPECT_EQ(platform.calendarPrefills[0], (CalendarChoice{"2026-12", "12", false, std::nullopt}));
  EXPECT_EQ(platform.calendarFiles, std::vector<QString>{QStringLiteral("1970-10-26.ics")});
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  EXPECT_TRUE(bytes.startsWith("BEGIN:VCALENDAR\r\n"));
  EXPECT_TRUE(bytes.contains("DTSTART;VALUE=DATE:202702"));
  EXPECT_FALSE(bytes.contains("DTSTART;VALUE=DATE:202703"));
  EXPECT_TRUE(bytes.contains("SUMMARY:大安"));
  EXPECT_TRUE(bytes.contains("TRIGGER:PT8H\r\n"));
  EXPECT_TRUE(platform.errors.empty());
}

TEST_F(PlanWindow, WritesNothingOnCancelOrBadFieldsAndSaysWhenTheFileFails) {
  Enter(Person);
  platform.calendarAnswer = std::nullopt;
  Menu(form, "ExportCalendar1")->trigger();
  EXPECT_EQ(platform.calendarPrefills.size(), 1u);
  EXPECT_TRUE(platform.calendarFiles.empty());
  EXPECT_TRUE(platform.errors.empty());

  platform.calendarAnswer = CalendarChoice{"2026-12", "12", false, std::nullopt};
  platform.calendarFile = folder.filePath("none/x.ics");
  Menu(form, "ExportCalendar1")->trigger();
  ASSERT_EQ(platform.errors.size(), 1u);
  EXPECT_TRUE(platform.errors[0].endsWith(QStringLiteral("x.ics に書き込めませんでした")));

  // A choice the core cannot read is told before any save dialog.
  platform.errors.clear();
  platform.calendarFiles.clear();
  platform.calendarAnswer = CalendarChoice{"2026-12", "121", false, std::nullopt};
  Menu(form, "ExportCalendar1")->trigger();
  EXPECT_TRUE(platform.calendarFiles.empty());
  ASSERT_EQ(platform.errors.size(), 1u);
  EXPECT_TRUE(platform.errors[0].startsWith(QStringLiteral("月数 には 1〜120 の月数")));

  Forget();
  platform.calendarPrefills.clear();
  Ui(form).Edit2->setText(QStringLiteral("13"));
  Menu(form, "ExportCalendar1")->trigger();
  EXPECT_TRUE(platform.calendarPrefills.empty());
  EXPECT_EQ(platform.messages, std::vector<QString>{BirthMonthRange});
}

TEST_F(PlanWindow, ShowsTheYearAndPrintsItOnOnePage) {
  ASSERT_EQ(Menu(form, "YearView1")->text(), QStringLiteral("年間表示(&Y)"));
  Enter(Person);
  Menu(form, "YearView1")->trigger();
  auto* view = form.findChild<QDialog*>(QStringLiteral("YearView"));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->windowTitle(), QStringLiteral("2026年の一年"));
  platform.printFile = folder.filePath(QStringLiteral("year.pdf"));
  QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("YearPrint")), Qt::LeftButton);
  EXPECT_EQ(platform.printDialogs, 1);
  EXPECT_TRUE(platform.errors.empty());
  QFile pdf(platform.printFile);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
  view->close();
}

}  // namespace
