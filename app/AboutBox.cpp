// SPDX-License-Identifier: MIT

#include "AboutBox.h"

#include "About.h"
#include "Layout.h"
#include "Platform.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include <string>

namespace {

// A text as rich text: escaped, its line breaks kept.
QString Rich(const std::string& text) {
  return QString::fromStdString(text).toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

}  // namespace

QString AboutText() {
  // The notice as LICENSE gives it, so the box and the file cannot disagree.
  const QRegularExpressionMatch notice =
      QRegularExpression(QStringLiteral("^Copyright .*$"), QRegularExpression::MultilineOption)
          .match(LicenceText());
  const AboutTexts texts = AboutBoxTexts();
  return QStringLiteral("<p style=\"font-size:18px\"><b>%1</b></p><p>%2</p><p>%3</p><p>%4</p><p>%5<br>%6</p>")
      .arg(Rich(texts.Heading), Rich(texts.Purpose), Rich(texts.SolarTerms), Rich(texts.Holidays),
           notice.captured(0).toHtmlEscaped(), Rich(texts.Licence));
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
