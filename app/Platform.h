// SPDX-License-Identifier: MIT

#pragma once

// Everything modal, and the clock, behind one small interface: the window asks the
// platform and never Qt directly, so a test answers every box and fixes the date,
// and no test ever waits for a person.

#include "ProgramModel.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

class QDialog;
class QMessageBox;
class QPrinter;
class QWidget;

class Platform {
 public:
  virtual ~Platform() = default;

  // The local date and time now. The program reads the clock here and nowhere else.
  virtual QDateTime Now() = 0;
  // A modal message box with the text and an OK button; returns once it is closed.
  virtual void ShowMessage(const QString& text) = 0;
  // The error box for an error that ended a command or start-up; returns once it is
  // closed.
  virtual void ShowError(const QString& text) = 0;
  // The print dialog PrintDialog1 for printer, modal: the choices made in it go into
  // printer. True when the user confirmed, false when they cancelled.
  virtual bool ExecPrintDialog(QPrinter& printer) = 0;
  // The About box with text (the About box's text, as rich text), modal; returns once
  // it is closed.
  virtual void ShowAbout(const QString& text) = 0;
  // The name dialog of registering, modal, its line showing prefill: the name the user
  // confirmed (Enter or OK), or nothing when they cancelled (Escape or Cancel).
  virtual std::optional<QString> AskName(const QString& prefill) = 0;
  // A question with OK and キャンセル, modal: true for OK.
  virtual bool Confirm(const QString& question) = 0;
  // The calendar export's dialog CalendarDialog, modal, prefilled from prefill: the
  // choices as its fields show them, or nothing when the user cancelled. Qt's dialog
  // unless a platform answers otherwise.
  virtual std::optional<CalendarChoice> AskCalendarExport(const CalendarChoice& prefill);
  // The save dialog for a calendar file, offering suggested: the path chosen, or
  // nothing when the user cancelled.
  virtual std::optional<QString> AskCalendarFile(const QString& suggested);
};

// The real thing: the system clock, QMessageBox, QPrintDialog and the About box. Its
// clock needs no QApplication.
class QtPlatform : public Platform {
 public:
  QDateTime Now() override;
  void ShowMessage(const QString& text) override;
  void ShowError(const QString& text) override;
  bool ExecPrintDialog(QPrinter& printer) override;
  void ShowAbout(const QString& text) override;
  std::optional<QString> AskName(const QString& prefill) override;
  bool Confirm(const QString& question) override;
};

// The box QtPlatform shows for text (error: the error box), built but not shown.
std::unique_ptr<QMessageBox> MessageBoxFor(const QString& text, bool error);

// The full text of LICENSE, as built into the program.
QString LicenceText();

// The About box QtPlatform::ShowAbout shows, modal but not yet shown: text beside the
// program's icon, the full licence behind the details button (a paragraph a line),
// and an OK button.
std::unique_ptr<QMessageBox> AboutBoxFor(const QString& text, QWidget* parent);

// The name dialog QtPlatform shows, built but not shown: the caption NameFieldLabel,
// the line NameEdit holding prefill and taking at most RegisterNameLength characters
// (code points, as the register counts them), OkButton (the default button) and
// CancelButton.
std::unique_ptr<QDialog> NameDialogFor(const QString& prefill, QWidget* parent);

// The message of an exception caught at a command boundary, for the error box, a
// long one shortened. Call only inside a catch block.
QString CurrentExceptionMessage();
