// SPDX-License-Identifier: MIT

#include "PlanWindow.h"

#include "Drawing.h"
#include "PrintedChart.h"
#include "QtGlyphs.h"
#include "Raster.h"
#include "Screen.h"
#include "Texts.h"
#include "WindowFont.h"
#include "YearChart.h"

#include <QDialog>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <utility>

namespace {

// An explicit size is passed, so a view without a terminating null is read exactly.
QString Shown(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The year's page at scale 1, rasterised by the core as the chart is on Image1, at
// the screen's ratio.
class YearPicture : public QWidget {
 public:
  YearPicture(Drawing page, QWidget* parent) : QWidget(parent), m_page(std::move(page)) {
    setObjectName(QStringLiteral("YearPicture"));
    setFixedSize(YearPageWidth, YearPageHeight);
  }
  const Drawing& Page() const { return m_page; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const double ratio = SteppedRatio(devicePixelRatioF());
    // Rasterises on the first paint, or when the stepped ratio changes, as after a move to a
    // screen of another ratio. Otherwise the cached image is drawn.
    if (m_shown.isNull() || m_shown.devicePixelRatio() != ratio) Rasterise(ratio);
    QPainter(this).drawImage(QPoint(0, 0), m_shown);
  }

 private:
  void Rasterise(double ratio) {
    QtGlyphs glyphs(WindowFont(), RasterFontPixelSize(ratio));
    Raster raster(DeviceLength(YearPageWidth, ratio), DeviceLength(YearPageHeight, ratio), ratio, RasterPenWidth(ratio), glyphs, PixelOrder::Bgra);
    m_page.Play(raster);
    // The raster's bytes are wrapped without a copy, at four bytes a pixel. copy() then detaches
    // the image, so m_shown outlives the local raster and its buffer.
    m_shown = QImage(raster.Bytes(), raster.Width(), raster.Height(), qsizetype{raster.Width()} * 4,
                     QImage::Format_RGB32)
                  .copy();
    // With the ratio set, QPainter draws the device-sized image at the widget's logical size.
    m_shown.setDevicePixelRatio(ratio);
  }

  Drawing m_page;
  QImage m_shown;
};

}  // namespace

void SaveCalendar(Platform& platform, const SavedFile& saved) {
  const std::optional<QString> path = platform.AskCalendarFile(QString::fromStdString(saved.Name));
  if (!path) return;
  QSaveFile file(*path);
  const auto size = static_cast<qint64>(saved.Bytes.size());
  // QSaveFile replaces the target only on commit, so a failed or short write leaves an existing
  // file as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(saved.Bytes.data(), size) != size || !file.commit()) {
    platform.ShowError(Shown(Text(TextId::FileNotWrittenError, {path->toStdString()})));
  }
}

QWidget* ShowYearView(QWidget* parent, Platform& platform, const Answer& answer, Drawing printPage) {
  auto* view = new QDialog(parent);
  view->setObjectName(QStringLiteral("YearView"));
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->setWindowTitle(Shown(answer.YearCaption));
  auto* picture = new YearPicture(answer.YearDrawing, view);
  auto* print = new QPushButton(Shown(Text(TextId::PrintMenu)), view);
  print->setObjectName(QStringLiteral("YearPrint"));
  // The print page is moved into the lambda, which lives as long as the connection to view.
  // platform is captured by reference and must outlive the view.
  QObject::connect(print, &QPushButton::clicked, view, [&platform, page = std::move(printPage)] {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(PrintPageLayout());
    if (!platform.ExecPrintDialog(printer)) return;
    try {
      PrintChart(printer, WindowFont(), page);
    } catch (const std::exception& e) {
      platform.ShowError(QString::fromUtf8(e.what()));
    }
  });
  auto* layout = new QVBoxLayout(view);
  layout->addWidget(picture);
  layout->addWidget(print, 0, Qt::AlignRight);
  view->show();
  return view;
}
