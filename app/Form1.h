// SPDX-License-Identifier: MIT

#pragma once

// The main window: a thin view over the core. It makes its controls from the layout
// table, reads their texts into FieldTexts, asks the core what each command does, and
// shows the answer: a box and a note, the error box, or the chart on Image1 or on
// the printer.

#include "ChartImage.h"
#include "Form.h"
#include "IconvCp932Codec.h"
#include "ProgramModel.h"
#include "RegisterFile.h"
#include "Platform.h"
#include "RadioGroup.h"
#include "WindowFont.h"
#include "Register.h"

#include <QAction>
#include <QComboBox>
#include <QFileSystemWatcher>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <functional>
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
  // While the window is open, the list follows the register file as other windows or
  // programs change it.
  TForm1(Platform& platform, const QString& registerPath, QWidget* parent = nullptr);
  ~TForm1() override;

  // The handlers: each reads the controls, asks the program model and applies its
  // answer. The controls call them through RunCommand; a direct call lets an error
  // escape to the caller.
  void Button1Click();  // Display
  void Button2Click();  // previous month
  void Button3Click();  // next month
  void Close1Click();
  void Today1Click();
  // The chart of the fields on the screen, then on one page through the print dialog.
  void Print1Click();
  // Registers the birth date of the fields under the name the name dialog gives.
  void R1Click();
  // Puts the chosen registered date into the birth-date fields and redraws. With no
  // item chosen (text typed into the box) it does nothing.
  void ComboBox1Change();
  // The list's entry k renamed through the name dialog, or removed after a question;
  // the list's item menu (a right click on an entry, or on the box for the entry it
  // shows) calls them.
  void RenameEntry(int k);
  void RemoveEntry(int k);
  // The chart of the fields, then the calendar export or the year view of it.
  void ExportCalendar1Click();
  void YearView1Click();

  // The chart of the fields on Image1, or what stands in the way.
  void DrawChart();

  // Runs one command to its end. An error escaping it ends the command and is shown
  // in the error box; the program goes on, and Qt never sees the exception.
  void RunCommand(void (TForm1::*command)());
  void RunCommand(const std::function<void()>& command);

  // The registered birth dates, most recent first, as last read or stored.
  const ::BirthRegister& Entries() const { return m_model.Entries(); }

  // The last chart shown on Image1, with the dates it was asked for.
  const ChartAnswer& LastAnswer() const { return m_model.Shown(); }

  // Test seam: every page printed from now on is also sent to mirror (nullptr: to
  // none). The mirror must outlive its use.
  void SetPrintMirror(Canvas* mirror) { m_printMirror = mirror; }

 private:
  void CreateControls();
  // The controls' contents as the core reads them.
  FieldTexts Fields() const;
  // Does what answer asks, in its order; a name prompt or a question is answered
  // and its own answer applied in turn.
  void Apply(const Answer& answer);
  void ShowFields(const FieldTexts& fields);
  // One label per entry in ComboBox1 with no item selected, the box showing text
  // from its start; the list opens as wide as its widest label.
  void ShowList(const RegisterList& list);
  void ShowPicture(const Answer& answer);
  // The menu of the list's entry k at the screen point at: rename, remove.
  void ShowEntryMenu(int k, QPoint at);
  // The print dialog, then the page unless cancelled.
  void PrintPage(const Drawing& page);
  // Watches the register file and its folder, each when it is there and not yet
  // watched.
  void Watch();
  // The register file changed while the window is open: the register as it is now,
  // its list shown unless it lists what the box already holds.
  void RegisterChanged();

  Platform& m_platform;
  IconvCp932Codec m_codec;
  FileRegisterStore m_store;
  ProgramModel m_model;
  // Made at the first print and kept, so the printer and settings chosen in the
  // dialog stay for the next print.
  std::unique_ptr<QPrinter> m_printer;
  Canvas* m_printMirror = nullptr;
  // The register file's changes, read once the changes of one save have all come.
  QFileSystemWatcher m_watcher;
  QTimer m_rereadTimer;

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
  QAction* ExportCalendar1 = nullptr;
  QAction* YearView1 = nullptr;
};
