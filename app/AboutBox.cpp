// SPDX-License-Identifier: MIT

#include "AboutBox.h"

#include "Calendar.h"
#include "Holidays.h"
#include "Layout.h"
#include "Platform.h"
#include "SolarTerms.h"
#include "Texts.h"
#include "Version.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include <string>

namespace {

QString Shown(TextId id, std::initializer_list<std::string_view> arguments) {
  return QString::fromStdString(Text(id, arguments)).toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

std::string TenthsText(int tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

}  // namespace

QString AboutText() {
  // The notice as LICENSE gives it, so the box and the file cannot disagree.
  const QRegularExpressionMatch notice =
      QRegularExpression(QStringLiteral("^Copyright .*$"), QRegularExpression::MultilineOption)
          .match(LicenceText());
  const CivilDate law = CivilFromDayNumber(HolidayLawDay);
  return QStringLiteral("<p style=\"font-size:18px\"><b>%1</b></p><p>%2</p><p>%3</p><p>%4</p><p>%5<br>%6</p>")
      .arg(Shown(TextId::AboutHeading, {Text(TextId::ProgramName), NorbexVersion}),
           Shown(TextId::AboutPurpose, {}),
           Shown(TextId::AboutSolarTerms,
                 {std::to_string(FirstMeasuredSolarTermYear), std::to_string(LastMeasuredSolarTermYear),
                  TenthsText(MeasuredSolarTermErrorTenths), std::to_string(PublishedSetsuMinutes)}),
           Shown(TextId::AboutHolidays,
                 {std::to_string(law.Year), std::to_string(law.Month), std::to_string(law.Day)}),
           notice.captured(0).toHtmlEscaped(), Shown(TextId::AboutLicence, {}));
}

QMenu* AddHelpMenu(QMenuBar& bar, Platform& platform) {
  QMenu* Help1 = bar.addMenu(QString::fromUtf8(HelpMenuCaption.data(), static_cast<qsizetype>(HelpMenuCaption.size())));
  Help1->setObjectName(QStringLiteral("Help1"));
  QAction* About1 = Help1->addAction(
      QString::fromUtf8(AboutItemCaption.data(), static_cast<qsizetype>(AboutItemCaption.size())));
  About1->setObjectName(QStringLiteral("About1"));
  // An exception must not leave a slot.
  QObject::connect(About1, &QAction::triggered, &bar, [&platform] {
    try {
      platform.ShowAbout(AboutText());
    } catch (...) {
      try {
        platform.ShowError(CurrentExceptionMessage());
      } catch (...) {
        // Not even the error box could be shown; the program still goes on.
      }
    }
  });
  return Help1;
}
