// SPDX-License-Identifier: MIT

#include "AboutBox.h"

#include "Layout.h"

#include "Platform.h"
#include "Version.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

QString LicenceText() {
  QFile file(QStringLiteral(":/LICENSE"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

QString AboutText() {
  // The notice as LICENSE gives it, so the box and the file cannot disagree.
  const QRegularExpressionMatch notice =
      QRegularExpression(QStringLiteral("^Copyright .*$"), QRegularExpression::MultilineOption)
          .match(LicenceText());
  // The figures are those calendar/SolarTerms.h and calendar/Holidays.h state.
  return QStringLiteral(
             "<p style=\"font-size:18px\"><b>Norbex %1</b></p>"
             "<p>生年月日と調べる月から、その人のバイオリズムと干支の暦を<br>"
             "一か月の表に描きます。</p>"
             "<p>二十四節気の時刻は、1900〜2100年について地球時（TT）で<br>"
             "2.6秒以内の精度で計算します。公表されている節入りの時刻<br>"
             "60件は、分の単位まですべて一致します。</p>"
             "<p>国民の祝日・休日は、1948年7月20日以降について示します。</p>"
             "<p>%2<br>MIT ライセンスのフリーソフトウェアです。</p>")
      .arg(QLatin1String(NorbexVersion), notice.captured(0).toHtmlEscaped());
}

std::unique_ptr<QMessageBox> AboutBoxFor(const QString& text, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QStringLiteral("Norbex のバージョン情報"),
                                           text, QMessageBox::Ok, parent);
  box->setObjectName(QStringLiteral("AboutBox"));
  box->setTextFormat(Qt::RichText);
  // One line per paragraph: the details pane wraps them at its own width, where the
  // file's 80-column lines would break twice.
  QStringList paragraphs = LicenceText().trimmed().split(QStringLiteral("\n\n"));
  for (QString& paragraph : paragraphs) paragraph.replace(u'\n', u' ');
  box->setDetailedText(paragraphs.join(QStringLiteral("\n\n")));
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/norbex64.png"), QSize(64, 64));
  icon.addFile(QStringLiteral(":/icons/norbex128.png"), QSize(128, 128));
  box->setIconPixmap(icon.pixmap(QSize(64, 64), box->devicePixelRatio()));
  return box;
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
