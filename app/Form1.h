// SPDX-License-Identifier: MIT

#pragma once

// The main window: a thin view over the core. It makes its controls from the layout
// table, reads their texts into FieldTexts, asks the core what each command does, and
// shows the answer: a box and a note, the error box, or the chart on Image1 or on
// the printer.

#include "ChartImage.h"
#include "Form.h"
#include "Platform.h"
#include "RadioGroup.h"
#include "WindowFont.h"
#include "Register.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QString>

#include <memory>

class QPrinter;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Runs the start-up steps, the first chart included, with the window still hidden.
  // A message box they raise goes through platform, which must outlive the window.
  // registerPath is the register file, created with its folder when missing.
  // Whatever the register file holds, or a failure to read or create it, the window
  // starts: an error in the register or the first chart is shown like one in a
  // command; only an error before them (the controls, the clock) escapes.
  TForm1(Platform& platform, const QString& registerPath, QWidget* parent = nullptr);
  ~TForm1() override;

  // The handlers. The controls call them through RunCommand; a direct call lets an
  // error escape to the caller.
  void Button1Click();  // Display
  void Button2Click();  // previous month
  void Button3Click();  // next month
  void Close1Click();
  // Today's month, keeping the birth date: the core picks the month, the window writes
  // it into the examined-month controls and redraws.
  void Today1Click();
  // Draws the chart of the fields on the screen, then prints the same chart on one
  // page through the print dialog. A field the core rejects or a refused month is
  // shown once and prints nothing; an error of the printer is shown in the error box.
  void Print1Click();
  // Registers the birth date of the fields and redraws. Fields the core rejects are
  // reported as by the chart and register nothing. A register file that could not be
  // read is never overwritten. Then the name dialog, showing the name registered for
  // that birth date: a cancel registers nothing. After a save, failed or not, the list
  // shows what the file holds.
  void R1Click();
  // Puts the chosen registered date into the birth-date fields and redraws. With no
  // item chosen (text typed into the box) it does nothing; an era code that is not
  // "0".."5" leaves the era selector as it is.
  void ComboBox1Change();

  // Asks the core for the chart of the fields and shows the answer on Image1: the
  // chart, or a message box with its note over the picture, or the error box over a
  // cleared picture, or the refusal.
  void DrawChart();

  // Runs one command to its end. An error escaping it ends the command and is shown
  // in the error box; the program goes on, and Qt never sees the exception.
  void RunCommand(void (TForm1::*command)());

  // The registered birth dates, most recent first, as last read or saved; with an
  // entry that could not be saved also that one.
  const ::BirthRegister& Register() const { return m_register; }

  // The last chart or refusal shown on Image1, with the dates it was asked for.
  const ChartAnswer& LastAnswer() const { return m_shown; }

  // Test seam: every page printed from now on is also sent to mirror (nullptr: to
  // none). The mirror must outlive its use.
  void SetPrintMirror(Canvas* mirror) { m_printMirror = mirror; }

 private:
  void CreateControls();
  // The controls' contents as the core reads them, with the name registered for the
  // birth date of the fields.
  FieldTexts Fields() const;
  // The same with today from the clock, read again at every call, for a chart.
  FieldTexts FieldsWithToday();
  void SetBirthFields(EraCode era, const QString& year, const QString& month,
                      const QString& day);
  // A message box with its note over the picture as it stands.
  void ShowInputMessage(const std::string& message, const std::string& note);
  // Shows answer on Image1; true when it is a chart.
  bool ShowChartAnswer(const ChartAnswer& answer);
  // Finds or creates the register file, reads it and loads it into the window; a
  // failure is reported and the window goes on with an empty register.
  void StartRegister();
  // Puts slot 0 into the birth-date fields when its era code is "0".."5", leaving
  // the fields as they are otherwise, then lists the register.
  void LoadRegister();
  // One label per entry in use in ComboBox1, the first one shown as the box's text
  // from its start (none when the register is empty), with no item selected; the list
  // opens wide enough for every label.
  void FillRegisterList();
  // The print dialog, then one page unless cancelled.
  void PrintChartPage(const ChartAnswer& answer);
  // The month steps: ask the core, write the new month into the controls, redraw.
  void StepExaminedMonth(StepAnswer (*ask)(const FieldTexts&));

  Platform& m_platform;
  const QString m_registerPath;
  ::BirthRegister m_register = EmptyRegister();
  // True while m_register holds what the register file holds: false after a read
  // that failed, until the file reads again.
  bool m_registerLoaded = false;
  // Made at the first print and kept, so the printer and settings chosen in the
  // dialog stay for the next print.
  std::unique_ptr<QPrinter> m_printer;
  Canvas* m_printMirror = nullptr;
  ChartAnswer m_shown;

  // The controls; the window owns them.
  ChartImage* Image1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  RadioGroup* RadioGroup1 = nullptr;
  QPushButton* Button1 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLineEdit* Edit5 = nullptr;
  RadioGroup* RadioGroup2 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QAction* Close1 = nullptr;
  QAction* Print1 = nullptr;
  QAction* R1 = nullptr;
  QAction* Today1 = nullptr;
};
