// SPDX-License-Identifier: MIT

#pragma once

// Everything modal, and the clock, behind one small interface: the window asks the
// platform and never Qt directly, so a test answers every box and fixes the date,
// and no test ever waits for a person.

#include <QDate>
#include <QString>

#include <memory>

class QMessageBox;
class QPrinter;

class Platform {
 public:
  virtual ~Platform() = default;

  // Today's local date. The program reads the clock here and nowhere else.
  virtual QDate Today() = 0;
  // A modal message box with the text and an OK button; returns once it is closed.
  virtual void ShowMessage(const QString& text) = 0;
  // The error box for an error that ended a command or start-up; returns once it is
  // closed.
  virtual void ShowError(const QString& text) = 0;
  // The print dialog PrintDialog1 for printer, modal: the choices made in it go into
  // printer. True when the user confirmed, false when they cancelled.
  virtual bool ExecPrintDialog(QPrinter& printer) = 0;
  // The About box with text (AboutText() of AboutBox.h), modal; returns once it is
  // closed.
  virtual void ShowAbout(const QString& text) = 0;
};

// The real thing: the system clock, QMessageBox, QPrintDialog and the About box.
class QtPlatform : public Platform {
 public:
  QDate Today() override;
  void ShowMessage(const QString& text) override;
  void ShowError(const QString& text) override;
  bool ExecPrintDialog(QPrinter& printer) override;
  void ShowAbout(const QString& text) override;
};

// The box QtPlatform shows for text (error: the error box), built but not shown.
std::unique_ptr<QMessageBox> MessageBoxFor(const QString& text, bool error);

// The message of an exception caught at a command boundary, for the error box, a
// long one shortened. Call only inside a catch block.
QString CurrentExceptionMessage();
