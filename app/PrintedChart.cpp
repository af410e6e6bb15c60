#include "PrintedChart.h"

#include "CanvasPair.h"
#include "MessageText.h"

#include "QPainterCanvas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTransform>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Finds how far right and down the primitives reach, texts measured in the print font.
class ExtentCanvas : public Canvas {
 public:
  explicit ExtentCanvas(QPainterCanvas& measure) : m_measure(measure) {}

  void SetPenColor(Color) override {}
  void SetBrushColor(Color) override {}
  void SetFontColor(Color) override {}
  void Rectangle(int x1, int y1, int x2, int y2) override { Reach(std::max(x1, x2), std::max(y1, y2)); }
  void Ellipse(int x1, int y1, int x2, int y2) override { Reach(std::max(x1, x2), std::max(y1, y2)); }
  void MoveTo(int x, int y) override { m_current = QPoint(x, y); }
  void LineTo(int x, int y) override {
    Reach(std::max(m_current.x(), x) + 1, std::max(m_current.y(), y) + 1);
    m_current = QPoint(x, y);
  }
  void TextOut(int x, int y, std::string_view text) override {
    const int width = m_measure.TextWidth(text);
    Reach(x + width, y + m_measure.TextHeight());
  }

  // The right and bottom edges reached (exclusive), from (0, 0).
  QSize Reached() const { return QSize(m_right, m_bottom); }

 private:
  void Reach(int right, int bottom) {
    m_right = std::max(m_right, right);
    m_bottom = std::max(m_bottom, bottom);
  }

  QPainterCanvas& m_measure;
  QPoint m_current;
  int m_right = 0;
  int m_bottom = 0;
};

// The printer as the user knows it: the file printed to, or the printer's name.
QString PrinterShown(const QPrinter& printer) {
  if (!printer.outputFileName().isEmpty()) {
    return ShortenedForMessage(QDir::toNativeSeparators(printer.outputFileName()), MessagePathLength);
  }
  if (!printer.printerName().isEmpty()) return ShortenedForMessage(printer.printerName(), MessagePathLength);
  return QStringLiteral("プリンター");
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

std::runtime_error PrintFailure(const QPrinter& printer, const QString& what) {
  return std::runtime_error(
      QStringLiteral("%1 への印刷%2").arg(PrinterShown(printer), what).toStdString());
}

}  // namespace

void DrawPrintedPage(Canvas& canvas, const ChartMonth& month, std::string_view title) {
  DrawMonthChart(canvas, month, PrintScale);
  // The font is still black from the chart's last group.
  canvas.TextOut(40, 40, title);
}

QSize PrintedPageExtent(const QFont& font, const ChartMonth& month, std::string_view title) {
  QPainterCanvas measure(font, PrintFontPixelSize);
  ExtentCanvas extent(measure);
  DrawPrintedPage(extent, month, title);
  return QSize(ClearedWidth * PrintScale, ClearedHeight * PrintScale).expandedTo(extent.Reached());
}

double PrintedPageScale(int dotsPerInch, QSize printable, QSize extent) {
  double scale = static_cast<double>(std::max(dotsPerInch, 1)) / PrintUnitsPerInch;
  if (printable.width() > 0 && printable.height() > 0 && extent.width() > 0 && extent.height() > 0) {
    scale = std::min({scale, static_cast<double>(printable.width()) / extent.width(),
                      static_cast<double>(printable.height()) / extent.height()});
  }
  return scale;
}

void PrintChart(QPrinter& printer, const QFont& font, const ChartMonth& month,
                std::string_view title, Canvas* mirror) {
  const QSize extent = PrintedPageExtent(font, month, title);
  printer.setDocName(QStringLiteral("Norbex"));
  QPainter painter;
  if (!painter.begin(&printer)) throw PrintFailure(printer, QStringLiteral("を開始できませんでした。"));
  // Without a full page the painter's origin is the printable area's top-left corner
  // and the printer's size is that area's.
  const double scale = PrintedPageScale(printer.resolution(), QSize(printer.width(), printer.height()), extent);
  painter.setWorldTransform(QTransform::fromScale(scale, scale));
  QPainterCanvas canvas(font, PrintFontPixelSize);
  canvas.Attach(&painter);
  try {
    if (mirror != nullptr) {
      CanvasPair both(canvas, *mirror);
      DrawPrintedPage(both, month, title);
    } else {
      DrawPrintedPage(canvas, month, title);
    }
  } catch (...) {
    // Half a chart is not worth the paper.
    canvas.Attach(nullptr);
    printer.abort();
    throw;
  }
  canvas.Attach(nullptr);
  if (!painter.end() || printer.printerState() == QPrinter::Error) {
    throw PrintFailure(printer, QStringLiteral("を完了できませんでした。"));
  }
  const QString file = printer.outputFileName();
  if (!file.isEmpty() && QFileInfo(file).isFile() && !PdfIsComplete(file)) {
    // What is there is no page, only what the failed write left.
    QFile::remove(file);
    throw PrintFailure(printer, QStringLiteral("を完了できませんでした。ファイルに書き込めません。"));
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
