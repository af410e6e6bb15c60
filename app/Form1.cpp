// SPDX-License-Identifier: MIT

#include "Form1.h"

#include "AboutBox.h"
#include "Chart.h"
#include "Layout.h"
#include "LowRatioPainting.h"
#include "PrintedChart.h"
#include "RegisterFile.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QPrinter>
#include <QSize>
#include <QStyle>
#include <QWidget>

#include <array>
#include <optional>
#include <string_view>

namespace {

constexpr QSize DayColumn(DayColumnWidth, DayColumnHeight);

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Name(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }

// Makes the control of place as a child of parent, named and placed from the table.
QWidget* MakeControl(QWidget* parent, const ControlPlace& place, const QFont& font) {
  QWidget* control = nullptr;
  switch (place.kind) {
    case ControlKind::Image:
      control = new ChartImage(font, parent);
      break;
    case ControlKind::Edit:
      control = new QLineEdit(Name(place.name), parent);
      break;
    case ControlKind::Label:
      control = new QLabel(FromUtf8(place.caption), parent);
      break;
    case ControlKind::Button: {
      auto* button = new QPushButton(FromUtf8(place.caption), parent);
      button->setAutoDefault(false);
      control = button;
      break;
    }
    case ControlKind::RadioGroup: {
      auto* group = new RadioGroup(parent);
      group->setObjectName(Name(place.name));
      group->SetGeometry(place.left, place.top, place.width, place.height);
      return group;
    }
    case ControlKind::ComboBox: {
      auto* box = new QComboBox(parent);
      box->setEditable(true);
      // Text typed into the box is never added to the list, which always mirrors the
      // register slot for slot.
      box->setInsertPolicy(QComboBox::NoInsert);
      control = box;
      break;
    }
  }
  control->setObjectName(Name(place.name));
  control->setGeometry(place.left, place.top, place.width, place.height);
  return control;
}

}  // namespace

TForm1::TForm1(Platform& platform, const QString& registerPath, QWidget* parent)
    : QMainWindow(parent), m_platform(platform), m_registerPath(registerPath) {
  CreateControls();
  // One reading of the clock serves every default, so a start at midnight at the end
  // of a month or year cannot mix two days.
  const QDate today = m_platform.Today();
  const FieldTexts defaults = DefaultFields(today.year(), today.month());
  SetBirthFields(defaults.BirthEra, QString::fromStdString(defaults.BirthYear),
                 QString::fromStdString(defaults.BirthMonth), QString::fromStdString(defaults.BirthDay));
  RadioGroup2->SetEra(defaults.ExaminedEra);
  Edit4->setText(QString::fromStdString(defaults.ExaminedYear));
  Edit5->setText(QString::fromStdString(defaults.ExaminedMonth));
  // No register file, whatever it holds or however it fails, may keep the program
  // from starting: the defaults stand where it gives no date.
  RunCommand(&TForm1::StartRegister);
  // A hand-edited register entry can hold a date the core rejects; that must not stop
  // the program from starting, so the first chart runs like a command.
  RunCommand(&TForm1::DrawChart);
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(FromUtf8(WindowCaption));
  setFont(WindowFont());
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/norbex32.png"), QSize(32, 32));
  icon.addFile(QStringLiteral(":/icons/norbex16.png"), QSize(16, 16));
  setWindowIcon(icon);
  // Qt's own painting would leave the controls blank below a device pixel ratio of 1.
  PaintBelowRatio1(*this);

  // Every control stands at its own pixel position; no layout moves them when the
  // window is resized.
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);
  for (const ControlPlace& place : WindowControls) MakeControl(client, place, font());
  const auto find = [client]<typename T>(T*& control, std::string_view name) {
    control = client->findChild<T*>(Name(name), Qt::FindDirectChildrenOnly);
  };
  find(Image1, "Image1");
  find(Edit1, "Edit1");
  find(Edit2, "Edit2");
  find(Edit3, "Edit3");
  find(Edit4, "Edit4");
  find(Edit5, "Edit5");
  find(RadioGroup1, "RadioGroup1");
  find(RadioGroup2, "RadioGroup2");
  find(Button1, "Button1");
  find(Button2, "Button2");
  find(Button3, "Button3");
  find(ComboBox1, "ComboBox1");

  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  for (const MenuItem& item : MenuCommands) {
    MainMenu1->addAction(FromUtf8(item.caption))->setObjectName(Name(item.name));
  }
  Close1 = MainMenu1->findChild<QAction*>(QStringLiteral("Close1"));
  Print1 = MainMenu1->findChild<QAction*>(QStringLiteral("Print1"));
  R1 = MainMenu1->findChild<QAction*>(QStringLiteral("R1"));
  Today1 = MainMenu1->findChild<QAction*>(QStringLiteral("Today1"));
  Today1->setShortcut(QKeySequence(FromUtf8(TodayShortcut)));
  AddHelpMenu(*MainMenu1, m_platform);

  // A radio group is entered at its selected button.
  QWidget* previous = nullptr;
  for (const std::string_view name : TabOrder) {
    auto* control = client->findChild<QWidget*>(Name(name), Qt::FindDirectChildrenOnly);
    QWidget* first = control;
    QWidget* last = control;
    if (auto* group = qobject_cast<RadioGroup*>(control)) {
      first = group->Item(0);
      last = group->Item(group->Count() - 1);
      for (int i = 1; i < group->Count(); ++i) setTabOrder(group->Item(i - 1), group->Item(i));
    }
    if (previous != nullptr) setTabOrder(previous, first);
    previous = last;
  }

  connect(Button1, &QPushButton::clicked, this, [this] { RunCommand(&TForm1::Button1Click); });
  connect(Button2, &QPushButton::clicked, this, [this] { RunCommand(&TForm1::Button2Click); });
  connect(Button3, &QPushButton::clicked, this, [this] { RunCommand(&TForm1::Button3Click); });
  connect(Close1, &QAction::triggered, this, [this] { RunCommand(&TForm1::Close1Click); });
  connect(Print1, &QAction::triggered, this, [this] { RunCommand(&TForm1::Print1Click); });
  connect(R1, &QAction::triggered, this, [this] { RunCommand(&TForm1::R1Click); });
  connect(Today1, &QAction::triggered, this, [this] { RunCommand(&TForm1::Today1Click); });
  // Only a choice of the user's: filling the list and typing raise no command.
  connect(ComboBox1, &QComboBox::activated, this, [this] { RunCommand(&TForm1::ComboBox1Change); });

  move(WindowLeft, WindowTop);
  resize(ClientWidth, ControlsHeight + MainMenu1->sizeHint().height());
}

FieldTexts TForm1::Fields() const {
  FieldTexts fields;
  fields.BirthEra = RadioGroup1->Era();
  fields.BirthYear = Edit1->text().toStdString();
  fields.BirthMonth = Edit2->text().toStdString();
  fields.BirthDay = Edit3->text().toStdString();
  fields.ExaminedEra = RadioGroup2->Era();
  fields.ExaminedYear = Edit4->text().toStdString();
  fields.ExaminedMonth = Edit5->text().toStdString();
  fields.Name = RegisteredName(
      m_register, EntryOf(fields.BirthEra, fields.BirthYear, fields.BirthMonth, fields.BirthDay));
  return fields;
}

FieldTexts TForm1::FieldsWithToday() {
  FieldTexts fields = Fields();
  const QDate today = m_platform.Today();
  fields.Today = DayNumber(today.year(), today.month(), today.day());
  return fields;
}

void TForm1::SetBirthFields(EraCode era, const QString& year, const QString& month,
                            const QString& day) {
  RadioGroup1->SetEra(era);
  Edit1->setText(year);
  Edit2->setText(month);
  Edit3->setText(day);
}

void TForm1::RunCommand(void (TForm1::*command)()) {
  try {
    (this->*command)();
  } catch (...) {
    // The picture shows what the command drew before it failed, behind the error box.
    Image1->EndDrawing();
    try {
      m_platform.ShowError(CurrentExceptionMessage());
    } catch (...) {
      // Not even the error box could be shown; the program still goes on.
    }
  }
  Image1->EndDrawing();
}

void TForm1::ShowInputMessage(const std::string& message, const std::string& note) {
  m_platform.ShowMessage(QString::fromStdString(message));
  DrawInputNote(Image1->Surface(), note);
}

bool TForm1::ShowChartAnswer(const ChartAnswer& answer) {
  if (answer.Kind == AnswerKind::InputMessage) {
    // The note stands over the last chart, whose days still describe what is shown.
    ShowInputMessage(answer.Message, answer.Note);
    return false;
  }
  Canvas& canvas = Image1->Surface();
  ClearChart(canvas);
  Image1->ClearDayColumns();
  if (answer.Kind != AnswerKind::ConversionError) m_shown = answer;
  switch (answer.Kind) {
    case AnswerKind::ConversionError:
      m_platform.ShowError(QString::fromStdString(answer.Message));
      return false;
    case AnswerKind::Refused:
      m_platform.ShowMessage(QString::fromStdString(answer.Message));
      DrawRefusalNote(canvas);
      return false;
    default:
      break;
  }
  DrawMonthChart(canvas, m_shown.Month, 1);
  // A text is made only when it is shown, from the month on the screen.
  Image1->SetDayColumns(m_shown.Month.DaysInMonth, DayColumn, [this](int column) {
    return QString::fromStdString(DescribeDay(m_shown.Month, column));
  });
  return true;
}

void TForm1::DrawChart() { ShowChartAnswer(AskChart(FieldsWithToday())); }

void TForm1::Button1Click() { DrawChart(); }

void TForm1::Button2Click() { StepExaminedMonth(AskPreviousMonth); }

void TForm1::Button3Click() { StepExaminedMonth(AskNextMonth); }

void TForm1::StepExaminedMonth(StepAnswer (*ask)(const FieldTexts&)) {
  const StepAnswer step = ask(Fields());
  switch (step.Kind) {
    case AnswerKind::InputMessage:
      ShowInputMessage(step.Message, step.Note);
      return;
    case AnswerKind::ConversionError:
      // Nothing has changed yet: the picture stays.
      m_platform.ShowError(QString::fromStdString(step.Message));
      return;
    default:
      break;
  }
  RadioGroup2->SetEra(step.ExaminedEra);
  Edit4->setText(QString::fromStdString(step.ExaminedYear));
  Edit5->setText(QString::fromStdString(step.ExaminedMonth));
  DrawChart();
}

void TForm1::Close1Click() { close(); }

void TForm1::Today1Click() {
  const QDate today = m_platform.Today();
  const StepAnswer step = AskThisMonth(Fields(), today.year(), today.month());
  RadioGroup2->SetEra(step.ExaminedEra);
  Edit4->setText(QString::fromStdString(step.ExaminedYear));
  Edit5->setText(QString::fromStdString(step.ExaminedMonth));
  DrawChart();
}

void TForm1::Print1Click() {
  const ChartAnswer answer = AskChart(FieldsWithToday());
  // The screen shows the chart that is printed, and stays behind the print dialog.
  if (!ShowChartAnswer(answer)) return;
  Image1->EndDrawing();
  PrintChartPage(answer);
}

void TForm1::PrintChartPage(const ChartAnswer& answer) {
  if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!m_platform.ExecPrintDialog(*m_printer)) return;
  // The same chart as on the screen, at the printer's scale, with its title.
  Drawing page;
  DrawPrintedPage(page, answer.Month);
  try {
    PrintChart(*m_printer, font(), page, m_printMirror);
  } catch (...) {
    m_printer = RenewedPrinter(*m_printer);
    throw;
  }
}

void TForm1::StartRegister() {
  const RegisterResult ensured = EnsureRegisterFile(m_registerPath, m_register);
  m_registerLoaded = ensured.ok;
  if (!ensured.ok) m_platform.ShowMessage(ensured.message);
  LoadRegister();
}

void TForm1::LoadRegister() {
  if (EntriesInUse(m_register) > 0) {
    const RegisterEntry& latest = m_register[0];
    const int era = EntryEraIndex(latest);
    // Only a hand-edited file gives another era code; the default date then stands.
    if (era >= 0) {
      SetBirthFields(era, QString::fromStdString(latest.Year), QString::fromStdString(latest.Month),
                     QString::fromStdString(latest.Day));
    }
  }
  FillRegisterList();
}

void TForm1::FillRegisterList() {
  ComboBox1->clear();
  const int count = EntriesInUse(m_register);  // [0, 10]
  for (int k = 0; k < count; ++k) {
    ComboBox1->addItem(QString::fromStdString(EntryLabel(m_register[static_cast<std::size_t>(k)])));
  }
  // The first item added became the current one; the box shows the latest label
  // with nothing chosen, so choosing it later is still a change.
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->setEditText(count > 0 ? QString::fromStdString(EntryLabel(m_register[0])) : QString());
  // A label with a name is wider than the box, which keeps its place and size: the box
  // shows the label's start, the name, and the list opens as wide as its widest label.
  ComboBox1->lineEdit()->setCursorPosition(0);
  QAbstractItemView* list = ComboBox1->view();
  const int frame = list->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, list);
  list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * frame);
}

void TForm1::ComboBox1Change() {
  const int k = ComboBox1->currentIndex();
  if (k < 0 || k >= EntriesInUse(m_register)) return;
  const RegisterEntry& chosen = m_register[static_cast<std::size_t>(k)];
  const int era = EntryEraIndex(chosen);
  SetBirthFields(era >= 0 ? era : RadioGroup1->Era(), QString::fromStdString(chosen.Year),
                 QString::fromStdString(chosen.Month), QString::fromStdString(chosen.Day));
  ComboBox1->lineEdit()->setCursorPosition(0);
  DrawChart();
}

void TForm1::R1Click() {
  // Only a birth date the chart can read is stored: an entry that fails would greet
  // every later start with an error.
  const BirthAnswer birth = AskBirthDate(Fields());
  if (birth.Kind == AnswerKind::InputMessage) {
    ShowInputMessage(birth.Message, birth.Note);
    return;
  }
  if (birth.Kind != AnswerKind::Chart) {
    m_platform.ShowError(QString::fromStdString(birth.Message));
    return;
  }
  // A register the start could not read was never loaded. Read it now, so that its
  // entries are kept; while it still cannot be read, it is left as it is.
  if (!m_registerLoaded && QFileInfo(m_registerPath).exists()) {
    if (!ReadRegisterFile(m_registerPath, m_register).ok) {
      m_platform.ShowMessage(NotOverwrittenMessage(m_registerPath));
      return;
    }
    m_registerLoaded = true;
  }

  const FieldTexts fields = Fields();
  const std::optional<QString> name = m_platform.AskName(QString::fromStdString(fields.Name));
  if (!name) return;
  const ::BirthRegister next =
      Registered(m_register, EntryOf(fields.BirthEra, fields.BirthYear, fields.BirthMonth,
                                     fields.BirthDay, name->toStdString()));
  const RegisterResult saved = SaveRegisterFile(m_registerPath, next);
  if (!saved.ok) {
    // The list goes on showing what the file holds.
    m_platform.ShowMessage(saved.message);
  } else {
    m_register = next;
    m_registerLoaded = true;
    // The list shows what the file now holds, as the next start will.
    const RegisterResult reread = ReadRegisterFile(m_registerPath, m_register);
    if (!reread.ok) m_platform.ShowMessage(reread.message);
  }
  FillRegisterList();
  DrawChart();
}
