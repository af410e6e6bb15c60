// SPDX-License-Identifier: MIT

#include "Platform.h"

#include "AboutBox.h"
#include "MessageText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include <exception>
#include <new>

namespace {

// Both boxes carry the program's name as their title, as the system's own boxes do.
const QString BoxTitle = QStringLiteral("Norbex");

}  // namespace

std::unique_ptr<QMessageBox> MessageBoxFor(const QString& text, bool error) {
  return std::make_unique<QMessageBox>(error ? QMessageBox::Critical : QMessageBox::NoIcon, BoxTitle,
                                       text, QMessageBox::Ok, QApplication::activeWindow());
}

QDate QtPlatform::Today() { return QDate::currentDate(); }

void QtPlatform::ShowMessage(const QString& text) { MessageBoxFor(text, false)->exec(); }

void QtPlatform::ShowError(const QString& text) { MessageBoxFor(text, true)->exec(); }

bool QtPlatform::ExecPrintDialog(QPrinter& printer) {
  // Qt's dialog with its default settings; it also offers printing to a PDF file.
  QPrintDialog PrintDialog1(&printer, QApplication::activeWindow());
  PrintDialog1.setObjectName(QStringLiteral("PrintDialog1"));
  // The chart is always one page: no range can name another.
  PrintDialog1.setMinMax(1, 1);
  return PrintDialog1.exec() == QDialog::Accepted;
}

void QtPlatform::ShowAbout(const QString& text) {
  AboutBoxFor(text, QApplication::activeWindow())->exec();
}

QString CurrentExceptionMessage() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return QStringLiteral("メモリが不足しています。");
  } catch (const std::exception& e) {
    // Whatever failed, the box must fit the screen.
    constexpr qsizetype Longest = 400;
    return ShortenedForMessage(QString::fromUtf8(e.what()), Longest);
  } catch (...) {
    return QStringLiteral("不明なエラーが発生しました。");
  }
}
