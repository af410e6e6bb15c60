// SPDX-License-Identifier: MIT

#pragma once

// A fresh main window per test, on a fixed date and a register file of its own
// (the default one, created at start-up), with every primitive drawn on Image1 also
// recorded, shown offscreen so that clicks and keys reach it.

#include "FakePlatform.h"
#include "Controls.h"
#include "Form1.h"
#include "Drawing.h"
#include "Fields.h"
#include "Texts.h"

#include <QDate>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <stdexcept>
#include <initializer_list>
#include <string>
#include <string_view>
#include <QTest>

#include <gtest/gtest.h>

// The catalogue's text of id, as the window shows it.
inline QString Catalogued(TextId id, std::initializer_list<std::string_view> arguments = {}) {
  return QString::fromStdString(Text(id, arguments));
}

// The window's messages and notes as the user reads them.
inline const QString InputMessage = Catalogued(TextId::InputErrorMessage);
inline const QString InputNote = Catalogued(TextId::InputMethodNote);
inline const QString DigitsNote = Catalogued(TextId::DigitsOnlyNote);
inline const QString MonthRange = QString::fromStdString(MonthRangeMessage(TextId::ExaminedMonthLabel));
inline const QString BirthMonthRange = QString::fromStdString(MonthRangeMessage(TextId::BirthDateLabel));
inline const QString RefusalBox = Catalogued(TextId::RefusalMessage);
inline const QString YearRange = QString::fromStdString(YearRangeMessage(TextId::BirthDateLabel));
inline const QString ExaminedYearRange = QString::fromStdString(YearRangeMessage(TextId::ExaminedMonthLabel));

struct Dates {
  int birthEra = 0;
  QString birthYear;
  QString birthMonth;
  QString birthDay;
  int examinedEra = 0;
  QString examinedYear;
  QString examinedMonth;
};

// Puts both dates into their controls.
inline void EnterDates(TForm1& form, const Dates& dates) {
  Ui(form).RadioGroup1->SetEra(dates.birthEra);
  Ui(form).Edit1->setText(dates.birthYear);
  Ui(form).Edit2->setText(dates.birthMonth);
  Ui(form).Edit3->setText(dates.birthDay);
  Ui(form).RadioGroup2->SetEra(dates.examinedEra);
  Ui(form).Edit4->setText(dates.examinedYear);
  Ui(form).Edit5->setText(dates.examinedMonth);
}

class FormFixture : public ::testing::Test {
 protected:
  explicit FormFixture(QDate today = QDate(1999, 8, 18))
      : platform(today), form(platform, registerDir.filePath(QStringLiteral("Norbex/Biodata.txt"))) {
    form.show();
  }

  void Enter(const Dates& dates) { EnterDates(form, dates); }
  // A click of the user's; what it draws is added to the recording.
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Empties the recording and the boxes shown so far.
  void Forget() {
    recorded.Clear();
    platform.messages.clear();
    platform.errors.clear();
  }
  // "era year/month" of the examined-month controls.
  std::string Examined() const {
    return std::to_string(Ui(form).RadioGroup2->Era()) + " " +
           Ui(form).Edit4->text().toStdString() + "/" + Ui(form).Edit5->text().toStdString();
  }
  QColor PixelAt(int x, int y) { return Ui(form).Image1->Picture().pixelColor(x, y); }

  QTemporaryDir registerDir;
  FakePlatform platform;
  Drawing recorded;
  TForm1 form;
  PictureRecording recording{*Ui(form).Image1, recorded};
};
