#pragma once

// The main window: its controls at their fixed places, the start-up
// steps, the input check, the chart routine and the commands.

#include "ChartImage.h"
#include "Navigation.h"
#include "Platform.h"
#include "RadioGroup.h"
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

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QPrinter;
struct ChartDates;
struct ChartMonth;

// The window's font, also the chart's: ＭＳ Ｐゴシック at a 12-pixel character height,
// where it is missing the IPA P Gothic, then any Japanese Gothic. fontconfig maps
// none of these names onto another, so the families go as a list.
QFont WindowFont();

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
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QAction* Close1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QAction* Print1 = nullptr;
  QAction* R1 = nullptr;

  // The handlers. The controls call them through RunCommand; a direct call lets an
  // error escape to the caller.
  void Button1Click();  // Display
  void Button2Click();  // previous month
  void Button3Click();  // next month
  void Close1Click();
  // Prints the chart on one page through the print dialog, then draws it on screen
  // again. A rejected field or a refused month prints nothing and is reported twice;
  // an error of the printer is shown in the error box and the screen is still redrawn.
  void Print1Click();
  // Registers the birth date of the fields and redraws. Fields that fail the input
  // check or the conversion are reported as by the chart and register nothing. A
  // register file that could not be read is never overwritten. After a save, failed
  // or not, the list shows what the file holds.
  void R1Click();
  // Puts the chosen registered date into the birth-date fields and redraws. With no
  // item chosen (text typed into the box) it does nothing; an era code that is not
  // "0".."5" leaves the era selector as it is.
  void ComboBox1Change();

  // Puts slot 0 into the birth-date fields when its era code is "0".."5", leaving
  // the fields as they are otherwise, then lists the register.
  void LoadRegister();
  // Appends one label per entry in use to ComboBox1 and shows the first one as the
  // box's text (none when the register is empty), with no item selected.
  void FillRegisterList();

  // Sets InputError to 1 after the message box and the note on Image1 when a field
  // holds a character that is not a digit, to 0 otherwise.
  void ValidateInputs();
  // Validates, clears Image1, reads and computes, refuses an examined month that
  // begins before the birth date, then draws the chart on Image1, or, when PrintMode
  // is 1, prints it after the print dialog. An empty field or one beyond the 32-bit
  // range is shown in the error box and ends the drawing; throws std::runtime_error
  // when the printer fails.
  void DrawChart();

  // Runs one command to its end. An error escaping it ends the command and is shown
  // in the error box; the program goes on, and Qt never sees the exception.
  void RunCommand(void (TForm1::*command)());

  // 1 while the chart goes to the printer, 0 otherwise.
  int PrintMode = 0;
  // Set by ValidateInputs; meaningful only right after it.
  int InputError = 0;
  // Test seam: every primitive printed from now on is also sent to mirror (nullptr:
  // to none). The mirror must outlive its use.
  void SetPrintMirror(Canvas* mirror) { m_printMirror = mirror; }

  // The registered birth dates, most recent first, as last read or saved; with an
  // entry that could not be saved also that one.
  ::BirthRegister BirthRegister = EmptyRegister();
  // Decimal texts of the last chart's inputs, for the printed title; refreshed also
  // when the month is refused. The examined year is the Gregorian one.
  std::string ExaminedYearText;
  std::string ExaminedMonthText;
  std::string BirthYearText;  // within its era
  std::string BirthMonthText;
  std::string BirthDayText;

 private:
  void CreateControls();
  void SetDefaultDates();
  // Finds or creates the register file, reads it and loads it into the window; a
  // failure is reported and the window goes on with an empty register.
  void StartRegister();
  // The print branch of DrawChart: the dialog, then one page unless cancelled.
  void PrintChartPage(const ChartDates& dates, const ChartMonth& month);
  // The field's number; when it holds none, the error box says so and nothing.
  std::optional<std::int64_t> ReadField(const QLineEdit* edit);
  // The previous- and next-month commands: validate, step the examined month with
  // step, write it back without leading zeros, redraw.
  void StepExaminedMonth(EraMonth (*step)(EraMonth));

  Platform& m_platform;
  const QString m_registerPath;
  // True while BirthRegister holds what the register file holds: false after a read
  // that failed, until the file reads again.
  bool m_registerLoaded = false;
  // Made at the first print and kept, so the printer and settings chosen in the
  // dialog stay for the next print.
  std::unique_ptr<QPrinter> m_printer;
  Canvas* m_printMirror = nullptr;
};
