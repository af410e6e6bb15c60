// SPDX-License-Identifier: MIT

#include "Platform.h"

#include "About.h"
#include "MessageText.h"
#include "PlanInput.h"
#include "Register.h"
#include "Texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QSpinBox>
#include <QTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <new>
#include <utility>
#include <vector>

namespace {

QString Shown(TextId id) { return QString::fromUtf8(Text(id).data(), static_cast<qsizetype>(Text(id).size())); }

// Keeps a line to at most m_limit characters as the register counts them: code
// points, so that a character beyond the Basic Multilingual Plane (an emoji, 𠮷) counts
// once, where QLineEdit's own limit counts it twice. What goes beyond is cut from the
// end of what was just typed or pasted, which ends at the cursor: the rest of the
// line stays as it was.
class CharacterLimit final : public QValidator {
 public:
  CharacterLimit(int limit, QObject* parent) : QValidator(parent), m_limit(limit) {}

  State validate(QString& input, int& pos) const override {
    qsizetype excess = input.toUcs4().size() - m_limit;
    pos = std::clamp(pos, 0, static_cast<int>(input.size()));
    for (; excess > 0 && pos > 0; --excess) {
      const int width = pos >= 2 && input[pos - 1].isLowSurrogate() && input[pos - 2].isHighSurrogate() ? 2 : 1;
      pos -= width;
      input.remove(pos, width);
    }
    // Beyond that, only text that was too long before the edit: its end goes.
    for (; excess > 0; --excess) {
      const qsizetype end = input.size();
      input.chop(end >= 2 && input[end - 1].isLowSurrogate() && input[end - 2].isHighSurrogate() ? 2 : 1);
    }
    return Acceptable;
  }

 private:
  int m_limit;
};

}  // namespace

std::unique_ptr<QMessageBox> MessageBoxFor(const QString& text, bool error) {
  // Both boxes carry the program's name as their title, as the system's own boxes do.
  return std::make_unique<QMessageBox>(error ? QMessageBox::Critical : QMessageBox::NoIcon, Shown(TextId::ProgramName),
                                       text, QMessageBox::Ok, QApplication::activeWindow());
}

QString LicenceText() {
  QFile file(QStringLiteral(":/LICENSE"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

std::unique_ptr<QMessageBox> AboutBoxFor(const QString& text, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon,
                                           QString::fromStdString(AboutBoxTexts().Caption), text,
                                           QMessageBox::Ok, parent);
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

QDateTime QtPlatform::Now() { return QDateTime::currentDateTime(); }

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
  dialog->setWindowTitle(Shown(TextId::NameDialogCaption));
  auto* caption = new QLabel(Shown(TextId::NameFieldLabel), dialog.get());
  auto* line = new QLineEdit(prefill, dialog.get());
  line->setObjectName(QStringLiteral("NameEdit"));
  // The register keeps no more; the line stops the typing where the file would cut.
  line->setValidator(new CharacterLimit(RegisterNameLength, line));
  line->setMinimumWidth(line->fontMetrics().horizontalAdvance(QString(RegisterNameLength, QChar(0x5C71))) +
                        line->fontMetrics().averageCharWidth() * 2);
  caption->setBuddy(line);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog.get());
  buttons->button(QDialogButtonBox::Ok)->setText(Shown(TextId::OkButton));
  buttons->button(QDialogButtonBox::Cancel)->setText(Shown(TextId::CancelButton));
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

bool QtPlatform::Confirm(const QString& question) {
  const std::unique_ptr<QMessageBox> box = MessageBoxFor(question, false);
  box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
  box->button(QMessageBox::Cancel)->setText(Shown(TextId::CancelButton));
  box->setDefaultButton(QMessageBox::Ok);
  return box->exec() == QMessageBox::Ok;
}

std::optional<CalendarChoice> Platform::AskCalendarExport(const CalendarChoice& prefill) {
  QDialog dialog(QApplication::activeWindow());
  dialog.setObjectName(QStringLiteral("CalendarDialog"));
  dialog.setWindowTitle(Shown(TextId::CalendarDialogCaption));
  // The core's forms ("2026-12", "08:00") are read here and written back from the
  // fields' values, whatever digits the locale shows.
  const PlanMonth first = ReadPlanMonth(prefill.From).value_or(PlanMonth{FirstChartYear, 1});
  auto* from = new QDateEdit(&dialog);
  from->setObjectName(QStringLiteral("CalendarFrom"));
  from->setDisplayFormat(QStringLiteral("yyyy-MM"));
  // The range first: a date before the edit's own first day (in 1752) would be moved.
  from->setDateRange(QDate(static_cast<int>(FirstChartYear), 1, 1), QDate(static_cast<int>(LastChartYear), 12, 31));
  from->setDate(QDate(static_cast<int>(first.Year), first.Month, 1));
  auto* months = new QSpinBox(&dialog);
  months->setObjectName(QStringLiteral("CalendarMonths"));
  months->setRange(FirstPlanMonths, LastPlanMonths);
  months->setValue(ReadPlanMonths(prefill.Months).value_or(DefaultPlanMonths));
  auto* almanac = new QCheckBox(Shown(TextId::CalendarAlmanacLabel), &dialog);
  almanac->setObjectName(QStringLiteral("CalendarAlmanac"));
  almanac->setChecked(prefill.AlmanacDays);
  auto* alarmOn = new QCheckBox(Shown(TextId::CalendarAlarmLabel), &dialog);
  alarmOn->setObjectName(QStringLiteral("CalendarAlarmOn"));
  const std::optional<int> alarmMinutes = prefill.Alarm ? ReadAlarmTime(*prefill.Alarm) : std::nullopt;
  alarmOn->setChecked(alarmMinutes.has_value());
  // Without a time, the field shows the one the core offers for when the box is ticked.
  const int shownMinutes = alarmMinutes ? *alarmMinutes : ReadAlarmTime(prefill.AlarmOffered).value_or(0);
  auto* alarm = new QTimeEdit(QTime(0, 0).addSecs(60 * shownMinutes), &dialog);
  alarm->setObjectName(QStringLiteral("CalendarAlarm"));
  alarm->setDisplayFormat(QStringLiteral("HH:mm"));
  alarm->setEnabled(alarmOn->isChecked());
  QObject::connect(alarmOn, &QCheckBox::toggled, alarm, &QWidget::setEnabled);
  // One box per kind a reminder may go on, checked as the core prefilled them.
  const AlarmKindSet prefillKinds = OfferedAlarmKinds(prefill.AlarmKinds);
  auto* kindsBox = new QWidget(&dialog);
  kindsBox->setObjectName(QStringLiteral("CalendarAlarmKinds"));
  auto* kindsLayout = new QGridLayout(kindsBox);
  kindsLayout->setContentsMargins(0, 0, 0, 0);
  std::vector<std::pair<QCheckBox*, EventKind>> kindBoxes;
  for (const AlarmKindChoice& kind : AlarmKindChoices) {
    auto* box = new QCheckBox(Shown(kind.Label), kindsBox);
    const QString key = QString::fromLatin1(kind.Key.data(), static_cast<qsizetype>(kind.Key.size()));
    box->setObjectName(QStringLiteral("CalendarAlarmKind_") + key);
    box->setChecked(prefillKinds.test(static_cast<std::size_t>(kind.Kind)));
    const auto at = static_cast<int>(kindBoxes.size());
    kindsLayout->addWidget(box, at / 4, at % 4);
    kindBoxes.emplace_back(box, kind.Kind);
  }
  kindsBox->setEnabled(alarmOn->isChecked());
  QObject::connect(alarmOn, &QCheckBox::toggled, kindsBox, &QWidget::setEnabled);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("CalendarOK"));
  buttons->button(QDialogButtonBox::Ok)->setText(Shown(TextId::OkButton));
  buttons->button(QDialogButtonBox::Cancel)->setText(Shown(TextId::CancelButton));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* form = new QFormLayout(&dialog);
  form->addRow(Shown(TextId::CalendarFromLabel), from);
  form->addRow(Shown(TextId::CalendarMonthsLabel), months);
  form->addRow(almanac);
  form->addRow(alarmOn, alarm);
  form->addRow(Shown(TextId::CalendarAlarmKindsLabel), kindsBox);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  CalendarChoice choice{PlanMonthText(from->date().year(), from->date().month()), std::to_string(months->value()),
                        almanac->isChecked(), std::nullopt, std::nullopt};
  AlarmKindSet kinds;
  for (const auto& [box, kind] : kindBoxes) kinds.set(static_cast<std::size_t>(kind), box->isChecked());
  choice.AlarmKinds = AlarmKindsText(kinds);
  if (alarmOn->isChecked()) choice.Alarm = AlarmTimeText(alarm->time().hour() * 60 + alarm->time().minute());
  return choice;
}

std::optional<QString> Platform::AskCalendarFile(const QString& suggested) {
  const QString file = QFileDialog::getSaveFileName(QApplication::activeWindow(), Shown(TextId::CalendarDialogCaption),
                                                    suggested, Shown(TextId::CalendarFileFilter));
  if (file.isEmpty()) return std::nullopt;
  return file;
}

QString CurrentExceptionMessage() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return Shown(TextId::OutOfMemoryMessage);
  } catch (const std::exception& e) {
    // Whatever failed, the box must fit the screen.
    constexpr qsizetype Longest = 400;
    return ShortenedForMessage(QString::fromUtf8(e.what()), Longest);
  } catch (...) {
    return Shown(TextId::UnknownErrorMessage);
  }
}
