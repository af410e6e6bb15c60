// SPDX-License-Identifier: MIT

// The window's planning commands: the calendar export through its dialog, and the
// year view with its print.

#include "FormFixture.h"

#include "PlanInput.h"
#include "Platform.h"
#include "QtGlyphs.h"
#include "Raster.h"
#include "WindowFont.h"
#include "YearChart.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace {

// Holds the birth date 1970-10-26 and the shown month 2026-12, as the prefill, the suggested file
// name and the year chart below all confirm.
const Dates Person{0, "1970", "10", "26", 0, "2026", "12"};

QAction* Menu(TForm1& form, const char* name) {
  // Looks the action up by its object name under the menu bar named "MainMenu1", so a renamed menu
  // or action makes the test fail rather than pass by text.
  return form.findChild<QMenuBar*>(QStringLiteral("MainMenu1"))->findChild<QAction*>(QString::fromLatin1(name));
}

class PlanWindow : public FormFixture {
 protected:
  // Every file the tests write lands here and is removed with the fixture.
  QTemporaryDir folder;
};

// TZ set for the scope, as the system's zone the window reminds in.
class ZoneForScope {
 public:
  // Records whether TZ was set, and its old value, before overwriting it, so the destructor can
  // put back exactly what was there.
  explicit ZoneForScope(const char* zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ")) {
    qputenv("TZ", zone);
  }
  ~ZoneForScope() {
    // An unset TZ is unset again rather than set to an empty value, which could read as a
    // different zone.
    if (m_had) {
      qputenv("TZ", m_old);
    } else {
      qunsetenv("TZ");
    }
  }
  // Copying is deleted so the environment is restored once, by one owner.
  ZoneForScope(const ZoneForScope&) = delete;
  ZoneForScope& operator=(const ZoneForScope&) = delete;

 private:
  bool m_had;
  QByteArray m_old;
};

// Counts occurrences in the written calendar, so events, alarms and alarm times can be matched one
// for one.
int Count(const QByteArray& bytes, const char* what) { return static_cast<int>(bytes.count(what)); }

TEST_F(PlanWindow, ExportsTheShownPersonsCalendarAsTheDialogAsks) {
  ASSERT_EQ(Menu(form, "ExportCalendar1")->text().toStdString(), Text(TextId::ExportCalendarMenu));
  Enter(Person);
  const QString file = folder.filePath(QStringLiteral("out.ics"));
  // Asks for two months from 2027-01 with the almanac days, an 08:00 reminder and only the taian
  // kind; months 2027-01 and 2027-02 are covered, so no event may start in 2027-03.
  platform.calendarAnswer = CalendarChoice{"2027-01", "2", true, "08:00", "taian"};
  platform.calendarFile = file;
  {
    // The reminders stand at 08:00 of the system's zone: 23:00 UTC the day before.
    const ZoneForScope japan("Asia/Tokyo");
    // Triggered inside the scope so the export reads the Tokyo zone while it builds the reminders.
    Menu(form, "ExportCalendar1")->trigger();
  }
  ASSERT_EQ(platform.calendarPrefills.size(), 1u);
  // The prefill starts at the shown month, offers twelve months with no almanac and no reminder,
  // preselects the default kinds and offers 08:00 as the time.
  EXPECT_EQ(platform.calendarPrefills[0], (CalendarChoice{"2026-12", "12", false, std::nullopt,
                                                          "critical,tenchusatsu,tenchusatsu-month,tenchusatsu-year",
                                                          "08:00"}));
  // The save dialog is offered a name built from the birth date.
  EXPECT_EQ(platform.calendarFiles, std::vector<QString>{QStringLiteral("1970-10-26.ics")});
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  EXPECT_TRUE(bytes.startsWith("BEGIN:VCALENDAR\r\n"));
  EXPECT_TRUE(bytes.contains("DTSTART;VALUE=DATE:202702"));
  EXPECT_FALSE(bytes.contains("DTSTART;VALUE=DATE:202703"));
  EXPECT_TRUE(bytes.contains("SUMMARY:大安"));
  EXPECT_GT(Count(bytes, "SUMMARY:大安\r\n"), 3);
  // Alarms equal the taian summaries in number, so reminders go only to the chosen kind.
  EXPECT_EQ(Count(bytes, "BEGIN:VALARM"), Count(bytes, "SUMMARY:大安\r\n"));
  // 08:00 at UTC+9 is 23:00 UTC on the previous day, so each alarm's time ends in T230000Z.
  EXPECT_EQ(Count(bytes, "T230000Z\r\n"), Count(bytes, "SUMMARY:大安\r\n"));
  EXPECT_TRUE(platform.errors.empty());
}

TEST_F(PlanWindow, WritesNothingOnCancelOrBadFieldsAndSaysWhenTheFileFails) {
  Enter(Person);
  // An empty answer is a cancel: the dialog was still asked once, but no save dialog follows and
  // no error is shown.
  platform.calendarAnswer = std::nullopt;
  Menu(form, "ExportCalendar1")->trigger();
  EXPECT_EQ(platform.calendarPrefills.size(), 1u);
  EXPECT_TRUE(platform.calendarFiles.empty());
  EXPECT_TRUE(platform.errors.empty());

  platform.calendarAnswer = CalendarChoice{"2026-12", "12", false, std::nullopt};
  // The file sits in a folder that does not exist, so writing fails and the error names only the
  // file.
  platform.calendarFile = folder.filePath("none/x.ics");
  Menu(form, "ExportCalendar1")->trigger();
  ASSERT_EQ(platform.errors.size(), 1u);
  EXPECT_TRUE(platform.errors[0].toStdString().ends_with(Text(TextId::FileNotWrittenError, {"x.ics"})));

  // A choice the core cannot read is told before any save dialog.
  platform.errors.clear();
  platform.calendarFiles.clear();
  // 121 months lies outside 1 to 120, and the error repeats that range with the field's label.
  platform.calendarAnswer = CalendarChoice{"2026-12", "121", false, std::nullopt};
  Menu(form, "ExportCalendar1")->trigger();
  EXPECT_TRUE(platform.calendarFiles.empty());
  ASSERT_EQ(platform.errors.size(), 1u);
  EXPECT_EQ(platform.errors[0].toStdString(),
            Text(TextId::CalendarMonthsError, {Text(TextId::CalendarMonthsLabel), "", "1", "120"}));

  Forget();
  platform.calendarPrefills.clear();
  // With Edit2 holding 13, the window answers with the BirthMonthRange message and never prefills
  // the dialog.
  Ui(form).Edit2->setText(QStringLiteral("13"));
  Menu(form, "ExportCalendar1")->trigger();
  EXPECT_TRUE(platform.calendarPrefills.empty());
  EXPECT_EQ(platform.messages, std::vector<QString>{BirthMonthRange});
}

TEST_F(PlanWindow, ShowsTheYearAndPrintsItOnOnePage) {
  ASSERT_EQ(Menu(form, "YearView1")->text().toStdString(), Text(TextId::YearViewMenu));
  Enter(Person);
  Menu(form, "YearView1")->trigger();
  auto* view = form.findChild<QDialog*>(QStringLiteral("YearView"));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->windowTitle().toStdString(), Text(TextId::YearViewCaption, {"2026"}));
  // On screen, the core's raster of the year's page with the window's glyphs.
  QWidget* picture = view->findChild<QWidget*>(QStringLiteral("YearPicture"));
  ASSERT_NE(picture, nullptr);
  // Converted to RGB32 so each pixel compares directly with the qRgb of the raster's colour.
  const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QtGlyphs glyphs(WindowFont(), RasterFontPixelSize(1));
  Raster expected(YearPageWidth, YearPageHeight, 1, 1, glyphs);
  // The expected page is the core's year chart for the same birth date and year, drawn at ratio 1
  // with a one-pixel pen.
  DrawYearPage(expected, ComputeYearChart({1970, 10, 26}, 2026, ""), 1);
  ASSERT_EQ(shown.size(), QSize(YearPageWidth, YearPageHeight));
  int differ = 0;
  for (int y = 0; y < YearPageHeight; ++y) {
    for (int x = 0; x < YearPageWidth; ++x) {
      const Color c = expected.Pixel(x, y);
      differ += shown.pixel(x, y) != qRgb(c.r, c.g, c.b) ? 1 : 0;
    }
  }
  // Any single differing pixel fails, so the view must show the raster exactly.
  EXPECT_EQ(differ, 0);
  platform.printFile = folder.filePath(QStringLiteral("year.pdf"));
  QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("YearPrint")), Qt::LeftButton);
  // One print dialog is asked, and the platform writes to printFile; the file must begin with the
  // PDF signature.
  EXPECT_EQ(platform.printDialogs, 1);
  EXPECT_TRUE(platform.errors.empty());
  QFile pdf(platform.printFile);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
  view->close();
}

// What the export dialog's fields show.
struct Shown {
  QString from;
  int months = 0;
  bool almanacDays = false, alarmOn = false, alarmEnabled = false;
  QString alarm;
  QString kinds;  // the checked kinds' keys, joined by commas
  bool kindsEnabled = false;
  // The defaulted comparison lets a case check the whole dialog state at once.
  friend bool operator==(const Shown&, const Shown&) = default;
};

QCheckBox* KindBox(QDialog& dialog, std::string_view key) {
  // The key is copied with its explicit length because a string_view need not end in a null.
  return dialog.findChild<QCheckBox*>(QStringLiteral("CalendarAlarmKind_") +
                                      QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())));
}

// The keys of the kinds whose boxes are checked; "?" for a kind without a box.
QString CheckedKinds(QDialog& dialog) {
  QStringList keys;
  // Keys join in the order of AlarmKindChoices, not in the order boxes were checked, so checking
  // critical then ichiryu gives "critical,ichiryu".
  for (const AlarmKindChoice& kind : AlarmKindChoices) {
    QCheckBox* box = KindBox(dialog, kind.Key);
    if (box == nullptr) return QStringLiteral("?");
    if (box->isChecked()) keys << QString::fromLatin1(kind.Key.data(), static_cast<qsizetype>(kind.Key.size()));
  }
  return keys.join(u',');
}

// The real dialog: it shows the prefill, in range where the prefill is not, the time
// offered where the prefill has none, gives what its fields hold on OK, the
// reminder's time only when switched on, and nothing on Escape.
TEST(CalendarDialog, ShowsThePrefillAndGivesWhatItsFieldsHold) {
  struct Case {
    const char* what;
    CalendarChoice prefill;
    Shown shown;
    std::function<void(QDialog&)> change;
    // Return accepts the dialog and Escape rejects it.
    Qt::Key key;
    std::optional<CalendarChoice> answer;
  };
  // For cases that only check the prefill and leave the fields alone.
  const auto nothing = [](QDialog&) {};
  const std::string warn = "critical,tenchusatsu,tenchusatsu-month,tenchusatsu-year";
  const QString warnShown = QString::fromStdString(warn);
  // In "unreadable prefill", "x" shows as 1000-01, months "0" as 12, "25:00" leaves the reminder
  // off at the offered 08:00, and the unknown "daian" falls back to the default kinds.
  for (const Case& c : std::initializer_list<Case>{
           {"as prefilled", {"2026-12", "12", false, std::nullopt, warn, "06:45"},
            {"2026-12", 12, false, false, false, "06:45", warnShown, false}, nothing, Qt::Key_Return,
            CalendarChoice{"2026-12", "12", false, std::nullopt, warn}},
           {"changed", {"2027-03", "2", true, "07:30", "taian"}, {"2027-03", 2, true, true, true, "07:30", "taian", true},
            [](QDialog& dialog) {
              dialog.findChild<QDateEdit*>(QStringLiteral("CalendarFrom"))->setDate(QDate(2030, 5, 1));
              dialog.findChild<QSpinBox*>(QStringLiteral("CalendarMonths"))->setValue(36);
              dialog.findChild<QCheckBox*>(QStringLiteral("CalendarAlmanac"))->setChecked(false);
              dialog.findChild<QTimeEdit*>(QStringLiteral("CalendarAlarm"))->setTime(QTime(21, 5));
              KindBox(dialog, "taian")->setChecked(false);
              KindBox(dialog, "critical")->setChecked(true);
              KindBox(dialog, "ichiryu")->setChecked(true);
            },
            Qt::Key_Return, CalendarChoice{"2030-05", "36", false, "21:05", "critical,ichiryu"}},
           {"no kind", {"2027-03", "2", false, "07:30", ""}, {"2027-03", 2, false, true, true, "07:30", "", true},
            nothing, Qt::Key_Return, CalendarChoice{"2027-03", "2", false, "07:30", ""}},
           {"reminder switched off", {"2027-03", "2", false, "07:30", warn},
            {"2027-03", 2, false, true, true, "07:30", warnShown, true},
            [](QDialog& dialog) { dialog.findChild<QCheckBox*>(QStringLiteral("CalendarAlarmOn"))->setChecked(false); },
            Qt::Key_Return, CalendarChoice{"2027-03", "2", false, std::nullopt, warn}},
           {"an early month", {"1500-06", "1", false, std::nullopt, std::nullopt, "08:00"}, {"1500-06", 1, false, false, false, "08:00", warnShown, false},
            nothing, Qt::Key_Return, CalendarChoice{"1500-06", "1", false, std::nullopt, warn}},
           {"unreadable prefill", {"x", "0", false, "25:00", "daian", "08:00"},
            {"1000-01", 12, false, false, false, "08:00", warnShown, false}, nothing, Qt::Key_Return,
            CalendarChoice{"1000-01", "12", false, std::nullopt, warn}},
           {"Escape", {"2026-12", "12", false, std::nullopt, std::nullopt, "08:00"}, {"2026-12", 12, false, false, false, "08:00", warnShown, false},
            nothing, Qt::Key_Escape, std::nullopt}}) {
    // Each failure is tagged with the case's name.
    SCOPED_TRACE(c.what);
    QtPlatform platform;
    std::optional<Shown> shown;
    QString ok;
    QString taian;
    // AskCalendarExport blocks in the modal dialog, so the fields are read and keys pressed from
    // timers that fire inside its event loop.
    QTimer answer;
    QTimer fallback;
    answer.setSingleShot(true);
    fallback.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // If another window is modal, nothing is recorded and the assertion on shown below fails.
      if (dialog == nullptr || dialog->objectName() != "CalendarDialog") return;
      auto* alarm = dialog->findChild<QTimeEdit*>(QStringLiteral("CalendarAlarm"));
      shown = Shown{dialog->findChild<QDateEdit*>(QStringLiteral("CalendarFrom"))->date().toString(QStringLiteral("yyyy-MM")),
                    dialog->findChild<QSpinBox*>(QStringLiteral("CalendarMonths"))->value(),
                    dialog->findChild<QCheckBox*>(QStringLiteral("CalendarAlmanac"))->isChecked(),
                    dialog->findChild<QCheckBox*>(QStringLiteral("CalendarAlarmOn"))->isChecked(), alarm->isEnabled(),
                    alarm->time().toString(QStringLiteral("HH:mm")), CheckedKinds(*dialog),
                    KindBox(*dialog, "taian") != nullptr && KindBox(*dialog, "taian")->isEnabled()};
      // The OK button's and taian box's texts are kept for the checks after the dialog closes.
      ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text();
      if (KindBox(*dialog, "taian") != nullptr) taian = KindBox(*dialog, "taian")->text();
      // The edits come after the fields are read, so shown always reflects the prefill.
      c.change(*dialog);
      // The switch enables the time and the kinds it governs.
      EXPECT_EQ(alarm->isEnabled(), dialog->findChild<QCheckBox*>(QStringLiteral("CalendarAlarmOn"))->isChecked());
      EXPECT_EQ(KindBox(*dialog, "critical")->isEnabled(), alarm->isEnabled());
      QTest::keyClick(dialog, c.key);
    });
    // Should the dialog not answer the keys, it is closed so that the test ends.
    QObject::connect(&fallback, &QTimer::timeout, [] {
      // Closing rejects the dialog, so the test ends even if the keys are ignored.
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    // Both timers start before the blocking call, since nothing runs here until the dialog closes.
    answer.start(0);
    fallback.start(10000);
    EXPECT_EQ(platform.AskCalendarExport(c.prefill), c.answer);
    ASSERT_TRUE(shown);
    // Shown has no printer, so each field is streamed on a mismatch.
    EXPECT_TRUE(*shown == c.shown) << shown->from.toStdString() << " " << shown->months << " " << shown->almanacDays << " "
                                   << shown->alarmOn << " " << shown->alarmEnabled << " " << shown->alarm.toStdString()
                                   << " " << shown->kinds.toStdString() << " " << shown->kindsEnabled;
    EXPECT_EQ(ok, QStringLiteral("OK"));
    EXPECT_EQ(taian, QStringLiteral("大安"));
  }
}

}  // namespace
