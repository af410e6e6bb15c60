// SPDX-License-Identifier: MIT

#include "PlanWindow.h"

#include "Drawing.h"
#include "Events.h"
#include "ICalendar.h"
#include "PrintedChart.h"
#include "QPainterCanvas.h"
#include "Texts.h"
#include "WindowFont.h"
#include "YearChart.h"

#include <QDateTime>
#include <QDialog>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <memory>

namespace {

QString Shown(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

CivilDate BirthOf(const ChartAnswer& shown) { return CivilFromDayNumber(shown.Month.BirthDayNumber); }

// The year's page at scale 1, painted as the chart is on Image1.
class YearPicture : public QWidget {
 public:
  YearPicture(Drawing page, QWidget* parent) : QWidget(parent), m_page(std::move(page)) {
    setObjectName(QStringLiteral("YearPicture"));
    setFixedSize(YearPageWidth, YearPageHeight);
  }
  const Drawing& Page() const { return m_page; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QPainterCanvas canvas(WindowFont(), ChartFontPixelSize);
    canvas.Attach(&painter);
    m_page.Play(canvas);
    canvas.Attach(nullptr);
  }

 private:
  Drawing m_page;
};

}  // namespace

void ExportCalendar(Platform& platform, const ChartAnswer& shown) {
  const CivilDate birth = BirthOf(shown);
  const CivilDate first = CivilFromDayNumber(shown.Month.MonthStartDayNumber);
  CalendarChoice prefill;
  prefill.FromYear = static_cast<int>(first.Year);
  prefill.FromMonth = first.Month;
  prefill.File = QString::fromStdString(CalendarFileName(shown.Dates.Name, birth));
  const std::optional<CalendarChoice> choice = platform.AskCalendarExport(prefill);
  if (!choice) return;
  const std::vector<PersonEvent> events =
      PersonEvents(birth, choice->FromYear, choice->FromMonth, choice->Months, choice->Koyomi);
  const std::string text = ICalendarText(events, birth,
                                         {shown.Dates.Name, QDateTime::currentSecsSinceEpoch(), choice->AlarmMinutes});
  QSaveFile file(choice->File);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
      !file.commit()) {
    platform.ShowError(Shown(Text(TextId::FileNotWrittenError, {choice->File.toStdString()})));
  }
}

QWidget* ShowYearView(QWidget* parent, Platform& platform, const ChartAnswer& shown) {
  const CivilDate first = CivilFromDayNumber(shown.Month.MonthStartDayNumber);
  const YearChart chart = ComputeYearChart(BirthOf(shown), first.Year, shown.Dates.Name);
  Drawing screen;
  DrawYearPage(screen, chart, 1);
  auto* view = new QDialog(parent);
  view->setObjectName(QStringLiteral("YearView"));
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->setWindowTitle(Shown(Text(TextId::YearViewCaption, {std::to_string(first.Year)})));
  auto* picture = new YearPicture(std::move(screen), view);
  auto* print = new QPushButton(Shown(Text(TextId::PrintMenu)), view);
  print->setObjectName(QStringLiteral("YearPrint"));
  QObject::connect(print, &QPushButton::clicked, view, [&platform, chart] {
    Drawing page;
    DrawYearPage(page, chart, PrintScale);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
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
