// SPDX-License-Identifier: MIT

#include "YearPdf.h"

#include "Drawing.h"
#include "PrintedChart.h"
#include "WindowFont.h"
#include "YearChart.h"

#include <QApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

std::optional<std::string> YearPdf(std::int64_t year, const CivilDate& birth, const std::string& name) {
  std::unique_ptr<QApplication> own;
  if (QCoreApplication::instance() == nullptr) {
    // Fonts and the printer need an application; no display is needed for a file.
    // Qt's own warnings about its surroundings (no runtime folder, say) are no part
    // of a command's output: its errors are the command's lines alone.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char program[] = "norbex";
    static char* argv[] = {program, nullptr};
    own = std::make_unique<QApplication>(argc, argv);
  }
  Drawing page;
  DrawYearPage(page, ComputeYearChart(birth, year, name), PrintScale);
  // QPrinter writes to a file only; the bytes go on to wherever -o names, whole.
  QTemporaryDir folder;
  if (!folder.isValid()) return std::nullopt;
  const QString file = folder.filePath(QStringLiteral("year.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPageLayout(PrintPageLayout());
  try {
    PrintChart(printer, WindowFont(), page);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
  QFile written(file);
  if (!written.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = written.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
