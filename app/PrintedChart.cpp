// SPDX-License-Identifier: MIT

#include "PrintedChart.h"

#include "CanvasPair.h"
#include "MessageText.h"

#include "QPainterCanvas.h"
#include "Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// The printer as the user knows it: the file printed to, or the printer's name.
QString PrinterShown(const QPrinter& printer) {
  if (!printer.outputFileName().isEmpty()) {
    return ShortenedForMessage(QDir::toNativeSeparators(printer.outputFileName()), MessagePathLength);
  }
  if (!printer.printerName().isEmpty()) return ShortenedForMessage(printer.printerName(), MessagePathLength);
  return QString::fromStdString(std::string(Text(TextId::UnnamedPrinter)));
}

// Qt's PDF engine reports no failed write: on a full disk it leaves an empty or cut
// file behind and says it succeeded. A complete PDF ends in its end-of-file mark.
bool PdfIsComplete(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  constexpr qint64 Tail = 1024;
  if (!file.seek(std::max<qint64>(0, file.size() - Tail))) return false;
  return file.read(Tail).contains("%%EOF");
}

// The error of a print that failed as `what` says, naming the printer.
std::runtime_error PrintFailure(const QPrinter& printer, TextId what) {
  return std::runtime_error(Text(what, {PrinterShown(printer).toStdString()}));
}

}  // namespace

QSize PrintedPageExtent(const QFont& font, const Drawing& page) {
  QPainterCanvas measure(font, PrintFontPixelSize);
  const Extent reached = page.Reach([&measure](std::string_view text) {
    return Extent{measure.TextWidth(text), measure.TextHeight()};
  });
  // Layout units stay far inside int: the chart's coordinates are bounded, and a text
  // as wide as int is no page.
  const auto bounded = [](std::int64_t units) {
    return static_cast<int>(std::clamp<std::int64_t>(units, 0, std::numeric_limits<int>::max()));
  };
  return QSize(ClearedWidth * PrintScale, ClearedHeight * PrintScale)
      .expandedTo(QSize(bounded(reached.right), bounded(reached.bottom)));
}

QPageLayout PrintPageLayout() {
  const QSizeF paper(PrintPaperWidthMm, PrintPaperHeightMm);
  const auto orientation = paper.width() > paper.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
  // QPageSize takes the paper upright and finds its standard size.
  const QPageSize size(paper.width() > paper.height() ? paper.transposed() : paper, QPageSize::Millimeter);
  const QMarginsF margins(PrintMarginMm, PrintMarginMm, PrintMarginMm, PrintMarginMm);
  return QPageLayout(size, orientation, margins, QPageLayout::Millimeter);
}

void PrintChart(QPrinter& printer, const QFont& font, const Drawing& page, Canvas* mirror) {
  const QSize extent = PrintedPageExtent(font, page);
  printer.setDocName(QString::fromStdString(std::string(Text(TextId::ProgramName))));
  QPainter painter;
  if (!painter.begin(&printer)) throw PrintFailure(printer, TextId::PrintNotStartedMessage);
  // Without a full page the painter's origin is the printable area's top-left corner
  // and the printer's size is that area's.
  const QSize printable(printer.width(), printer.height());
  const double scale =
      PrintedPageScale(printer.resolution(), printable.width(), printable.height(), extent.width(), extent.height());
  const double left = std::max(0.0, (printable.width() - extent.width() * scale) / 2);
  const double top = std::max(0.0, (printable.height() - extent.height() * scale) / 2);
  painter.setWorldTransform(QTransform(scale, 0, 0, scale, left, top));
  QPainterCanvas canvas(font, PrintFontPixelSize, PrintedPenWidth(printer.resolution(), scale));
  canvas.Attach(&painter);
  try {
    if (mirror != nullptr) {
      CanvasPair both(canvas, *mirror);
      page.Play(both);
    } else {
      page.Play(canvas);
    }
  } catch (...) {
    // Half a chart is not worth the paper.
    canvas.Attach(nullptr);
    printer.abort();
    throw;
  }
  canvas.Attach(nullptr);
  if (!painter.end() || printer.printerState() == QPrinter::Error) {
    throw PrintFailure(printer, TextId::PrintNotFinishedMessage);
  }
  const QString file = printer.outputFileName();
  if (!file.isEmpty() && QFileInfo(file).isFile() && !PdfIsComplete(file)) {
    // What is there is no page, only what the failed write left.
    QFile::remove(file);
    throw PrintFailure(printer, TextId::PrintFileNotWrittenMessage);
  }
}

std::unique_ptr<QPrinter> RenewedPrinter(const QPrinter& used) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(used.outputFormat());
  if (used.outputFormat() == QPrinter::NativeFormat) printer->setPrinterName(used.printerName());
  printer->setOutputFileName(used.outputFileName());
  printer->setPageLayout(used.pageLayout());
  printer->setCopyCount(used.copyCount());
  printer->setCollateCopies(used.collateCopies());
  printer->setColorMode(used.colorMode());
  printer->setDuplex(used.duplex());
  return printer;
}
