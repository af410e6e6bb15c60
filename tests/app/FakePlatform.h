// SPDX-License-Identifier: MIT

#pragma once

// Stands in for the clock and every box: a fixed date, and the texts of the boxes
// that would have been shown, in order. A confirmed print dialog prints to a PDF file
// on A4, never to a printer. The name dialog gives the next of the answers queued,
// and with none queued confirms its prefill, as Enter would.

#include "Platform.h"

#include <QDate>
#include <QPageSize>
#include <QPrinter>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class FakePlatform : public Platform {
 public:
  explicit FakePlatform(QDate today) : m_today(today) {}

  void SetToday(QDate today) { m_today = today; }

  // Noon of the fixed date, in the local zone.
  QDateTime Now() override {
    if (clockFails) throw std::runtime_error("clock unavailable");
    return QDateTime(m_today, QTime(12, 0));
  }
  void ShowMessage(const QString& text) override {
    messages.push_back(text);
    if (onBox) onBox();
  }
  void ShowError(const QString& text) override {
    errors.push_back(text);
    if (errorBoxFails) throw std::runtime_error("no error box");
    if (onBox) onBox();
  }
  void ShowAbout(const QString& text) override {
    abouts.push_back(text);
    if (onBox) onBox();
  }
  std::optional<QString> AskName(const QString& prefill) override {
    namePrefills.push_back(prefill);
    if (nameAnswers.empty()) return prefill;
    std::optional<QString> answer = nameAnswers.front();
    nameAnswers.pop_front();
    return answer;
  }
  bool Confirm(const QString& question) override {
    questions.push_back(question);
    return confirmAnswer;
  }
  bool ExecPrintDialog(QPrinter& printer) override {
    ++printDialogs;
    if (onPrintDialog) onPrintDialog();
    if (!confirmPrint) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printFile);
    if (printResolution > 0) printer.setResolution(printResolution);
    printableInches = printer.pageLayout().paintRect(QPageLayout::Inch);
    return true;
  }

  // The calendar export's dialogs: what each showed; the answer each gives (none
  // cancels).
  std::optional<CalendarChoice> AskCalendarExport(const CalendarChoice& prefill) override {
    calendarPrefills.push_back(prefill);
    return calendarAnswer;
  }
  std::optional<QString> AskCalendarFile(const QString& suggested) override {
    calendarFiles.push_back(suggested);
    return calendarFile;
  }
  std::vector<CalendarChoice> calendarPrefills;
  std::optional<CalendarChoice> calendarAnswer;
  std::vector<QString> calendarFiles;  // the names each save dialog offered
  std::optional<QString> calendarFile;

  std::vector<QString> messages;
  std::vector<QString> errors;
  std::vector<QString> abouts;  // the texts of the About boxes
  std::vector<QString> namePrefills;  // what each name dialog showed
  std::vector<QString> questions;     // the questions asked, answered by confirmAnswer
  bool confirmAnswer = true;
  // The name dialogs' answers to come, first first; nothing is a cancel.
  std::deque<std::optional<QString>> nameAnswers;
  // Runs while a box would be open, to look at the window behind it.
  std::function<void()> onBox;
  bool clockFails = false;
  bool errorBoxFails = false;

  int printDialogs = 0;
  bool confirmPrint = true;
  QString printFile;         // where a confirmed dialog prints
  int printResolution = 0;   // dots per inch; 0 keeps the printer's
  QRectF printableInches;    // the last confirmed page's printable area
  // Runs while the print dialog would be open.
  std::function<void()> onPrintDialog;

 private:
  QDate m_today;
};
