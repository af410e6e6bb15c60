// SPDX-License-Identifier: MIT

#include "Platform.h"

#include "AboutBox.h"
#include "MessageText.h"
#include "Register.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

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

std::unique_ptr<QDialog> NameDialogFor(const QString& prefill, QWidget* parent) {
  auto dialog = std::make_unique<QDialog>(parent);
  dialog->setObjectName(QStringLiteral("NameDialog"));
  dialog->setWindowTitle(QStringLiteral("生年月日の登録"));
  auto* caption = new QLabel(QStringLiteral("氏名（省略可）"), dialog.get());
  auto* line = new QLineEdit(prefill, dialog.get());
  line->setObjectName(QStringLiteral("NameEdit"));
  // The register keeps no more; the line stops the typing where the file would cut.
  line->setMaxLength(RegisterNameLength);
  line->setMinimumWidth(line->fontMetrics().horizontalAdvance(QString(RegisterNameLength, QChar(0x5C71))) +
                        line->fontMetrics().averageCharWidth() * 2);
  caption->setBuddy(line);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog.get());
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
  auto* layout = new QVBoxLayout(dialog.get());
  layout->addWidget(caption);
  layout->addWidget(line);
  layout->addWidget(buttons);
  line->selectAll();
  line->setFocus();
  return dialog;
}

std::optional<QString> QtPlatform::AskName(const QString& prefill) {
  const std::unique_ptr<QDialog> dialog = NameDialogFor(prefill, QApplication::activeWindow());
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  return dialog->findChild<QLineEdit*>(QStringLiteral("NameEdit"))->text();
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
