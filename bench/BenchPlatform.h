// SPDX-License-Identifier: MIT

#pragma once

// The platform of the measurements: a fixed date, every box counted instead of
// shown, and a print dialog that sends the page to a PDF file. A box in a measured
// command means the measurement is of the wrong thing, so the benchmarks check that
// none appeared.

#include "Platform.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QPrinter>
#include <QString>

#include <optional>

class BenchPlatform : public Platform {
 public:
  QDateTime Now() override { return QDateTime(QDate(2024, 5, 15), QTime(12, 0)); }
  void ShowMessage(const QString&) override { ++boxes; }
  void ShowError(const QString&) override { ++boxes; }
  void ShowAbout(const QString&) override { ++boxes; }
  std::optional<QString> AskName(const QString& prefill) override {
    ++boxes;
    return prefill;
  }
  bool Confirm(const QString&) override {
    ++boxes;
    return true;
  }
  bool ExecPrintDialog(QPrinter& printer) override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    return true;
  }

  int boxes = 0;
  QString pdfPath;  // where a print goes
};
