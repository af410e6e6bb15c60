// SPDX-License-Identifier: MIT

#include "Form1.h"

#include "AboutBox.h"
#include "CommandLine.h"
#include "Chart.h"
#include "Layout.h"
#include "LowRatioPainting.h"
#include "PlanWindow.h"
#include "PrintedChart.h"
#include "RegisterFile.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QPrinter>
#include <QSize>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace {

// A save comes as several changes (a temporary file written, then renamed into the
// register's place); the register is read once they have all come, this many
// milliseconds after the last.
constexpr int RereadDelay = 100;

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Name(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }

// Makes the control of place as a child of parent, named and placed as the layout says.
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
    : QMainWindow(parent),
      m_platform(platform),
      m_store(registerPath),
      m_model(m_store, m_codec) {
  CreateControls();
  // A new screen's ratio draws the model's picture again.
  Image1->SetPictureSource([this]() -> const Drawing& { return m_model.Picture(); });
  // One reading of the clock serves the whole start, so a start at midnight at the
  // end of a month or year cannot mix two days.
  const QDateTime now = m_platform.Now();
  const CivilDate date{now.date().year(), now.date().month(), now.date().day()};
  // Whatever the register holds or however it fails, the window starts; an error in
  // the first chart is shown like one in a command.
  try {
    Apply(m_model.Start(date, now.toSecsSinceEpoch()));
  } catch (...) {
    m_platform.ShowError(CurrentExceptionMessage());
  }

  // Another window's registration, or a file put in the register's place, is listed
  // while the window is open.
  m_rereadTimer.setSingleShot(true);
  m_rereadTimer.setInterval(RereadDelay);
  connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_rereadTimer, qOverload<>(&QTimer::start));
  connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_rereadTimer, qOverload<>(&QTimer::start));
  connect(&m_rereadTimer, &QTimer::timeout, this, [this] { RunCommand(&TForm1::RegisterChanged); });
  Watch();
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
  // Today's month by Ctrl+T as well as by its access key.
  Today1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  ExportCalendar1 = MainMenu1->addAction(FromUtf8(Text(TextId::ExportCalendarMenu)));
  ExportCalendar1->setObjectName(QStringLiteral("ExportCalendar1"));
  YearView1 = MainMenu1->addAction(FromUtf8(Text(TextId::YearViewMenu)));
  YearView1->setObjectName(QStringLiteral("YearView1"));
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
  connect(ExportCalendar1, &QAction::triggered, this, [this] { RunCommand(&TForm1::ExportCalendar1Click); });
  connect(YearView1, &QAction::triggered, this, [this] { RunCommand(&TForm1::YearView1Click); });
  // Only a choice of the user's: filling the list and typing raise no command.
  connect(ComboBox1, &QComboBox::activated, this, [this] { RunCommand(&TForm1::ComboBox1Change); });
  // An entry's menu: on an entry of the opened list, or on the box for the entry it
  // shows.
  QAbstractItemView* list = ComboBox1->view();
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list, &QWidget::customContextMenuRequested, this, [this, list](QPoint at) {
    const int row = list->indexAt(at).row();
    if (row >= 0) ShowEntryMenu(row, list->viewport()->mapToGlobal(at));
  });
  ComboBox1->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ComboBox1->lineEdit(), &QWidget::customContextMenuRequested, this, [this](QPoint at) {
    // The entry the closed box shows, as the model knows it.
    ShowEntryMenu(-1, ComboBox1->lineEdit()->mapToGlobal(at));
  });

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
  return fields;
}

void TForm1::RunCommand(void (TForm1::*command)()) { RunCommand([this, command] { (this->*command)(); }); }

void TForm1::RunCommand(const std::function<void()>& command) {
  try {
    // The clock is read at every command, so a chart after midnight marks the new day.
    const QDateTime now = m_platform.Now();
    m_model.SetToday({now.date().year(), now.date().month(), now.date().day()}, now.toSecsSinceEpoch());
    command();
  } catch (...) {
    // The picture shows what the command drew before it failed, behind the error box.
    try {
      m_platform.ShowError(CurrentExceptionMessage());
    } catch (...) {
      // Not even the error box could be shown; the program still goes on.
    }
  }
}

void TForm1::Apply(const Answer& answer) {
  if (answer.Fields) ShowFields(*answer.Fields);
  if (answer.List) ShowList(*answer.List);
  ShowPicture(answer);
  for (const Answer::Box& box : answer.Boxes) {
    const QString text = QString::fromStdString(box.Text);
    if (box.Kind == BoxKind::Error) {
      m_platform.ShowError(text);
    } else {
      m_platform.ShowMessage(text);
    }
  }
  if (!answer.Note.Empty()) Image1->Overlay(answer.Note);
  if (answer.AskName) {
    const std::optional<QString> name = m_platform.AskName(QString::fromStdString(answer.NamePrefill));
    Apply(m_model.NameGiven(name ? std::optional(name->toStdString()) : std::nullopt));
  }
  if (answer.AskConfirm) {
    Apply(m_model.Confirmed(m_platform.Confirm(QString::fromStdString(answer.Question))));
  }
  if (answer.Print) {
    PrintPage(answer.PrintPage);
  }
  if (answer.AskCalendar) {
    const std::optional<CalendarChoice> choice = m_platform.AskCalendarExport(*answer.AskCalendar);
    if (choice) Apply(m_model.CalendarChosen(*choice, ZoneClock(QTimeZone::systemTimeZone())));
  }
  if (answer.File) SaveCalendar(m_platform, *answer.File);
  if (answer.ShowYear) {
    ShowYearView(this, m_platform, answer, m_model.YearPage(PrintScale));
  }
}

void TForm1::ShowFields(const FieldTexts& fields) {
  RadioGroup1->SetEra(fields.BirthEra);
  Edit1->setText(QString::fromStdString(fields.BirthYear));
  Edit2->setText(QString::fromStdString(fields.BirthMonth));
  Edit3->setText(QString::fromStdString(fields.BirthDay));
  RadioGroup2->SetEra(fields.ExaminedEra);
  Edit4->setText(QString::fromStdString(fields.ExaminedYear));
  Edit5->setText(QString::fromStdString(fields.ExaminedMonth));
}

void TForm1::ShowList(const RegisterList& list) {
  ComboBox1->clear();
  for (const std::string& label : list.Labels) ComboBox1->addItem(QString::fromStdString(label));
  // The first item added became the current one; the box shows its text with
  // nothing chosen, so choosing any entry later is still a change.
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->setEditText(QString::fromStdString(list.BoxText));
  ComboBox1->lineEdit()->setCursorPosition(0);
  QAbstractItemView* view = ComboBox1->view();
  const int frame = view->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, view);
  view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * frame);
}

void TForm1::ShowPicture(const Answer& answer) {
  if (answer.Picture == PictureChange::None) return;
  if (answer.Picture == PictureChange::Overlaid) {
    Image1->Overlay(answer.PictureDrawing);
    return;
  }
  Image1->Replace(answer.PictureDrawing);
  if (answer.DayCount == 0) {
    Image1->ClearDayColumns();
    return;
  }
  // A text is made only when it is shown, from the month on the screen.
  Image1->SetDayColumns(answer.DayCount, [this](int column) {
    return QString::fromStdString(m_model.DayWords(column));
  });
}

void TForm1::DrawChart() { Apply(m_model.Display(Fields())); }

void TForm1::Button1Click() { DrawChart(); }

void TForm1::Button2Click() { Apply(m_model.PreviousMonth(Fields())); }

void TForm1::Button3Click() { Apply(m_model.NextMonth(Fields())); }

void TForm1::Close1Click() { close(); }

void TForm1::Today1Click() { Apply(m_model.ThisMonth(Fields())); }

void TForm1::ExportCalendar1Click() { Apply(m_model.ExportCalendar(Fields())); }

void TForm1::YearView1Click() { Apply(m_model.YearView(Fields())); }

void TForm1::Print1Click() { Apply(m_model.Print(Fields())); }

void TForm1::PrintPage(const Drawing& page) {
  if (!m_printer) {
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setPageLayout(PrintPageLayout());
  }
  if (!m_platform.ExecPrintDialog(*m_printer)) return;
  try {
    PrintChart(*m_printer, font(), page, m_printMirror);
  } catch (...) {
    m_printer = RenewedPrinter(*m_printer);
    throw;
  }
}

void TForm1::Watch() {
  // A save renames a new file into the register's place, which ends the watch on the
  // file it replaced; the folder's watch sees the new one come, and it is watched in
  // turn.
  const QString file = m_store.Path();
  const QString folder = QFileInfo(file).absolutePath();
  if (!m_watcher.directories().contains(folder) && QFileInfo(folder).isDir()) m_watcher.addPath(folder);
  if (!m_watcher.files().contains(file) && QFileInfo(file).isFile()) m_watcher.addPath(file);
}

void TForm1::RegisterChanged() {
  Watch();
  Apply(m_model.Reread());
}

void TForm1::ComboBox1Change() { Apply(m_model.Choose(Fields(), ComboBox1->currentIndex())); }

void TForm1::R1Click() { Apply(m_model.AddBirthDate(Fields())); }

void TForm1::RenameEntry(int k) { Apply(m_model.Rename(k)); }

void TForm1::RemoveEntry(int k) { Apply(m_model.Remove(k)); }

void TForm1::ShowEntryMenu(int k, QPoint at) {
  if (k < -1 || k >= ComboBox1->count() || ComboBox1->count() == 0) return;
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("EntryMenu"));
  QAction* rename = menu.addAction(FromUtf8(Text(TextId::RenameMenu)));
  QAction* remove = menu.addAction(FromUtf8(Text(TextId::RemoveMenu)));
  QAction* chosen = menu.exec(at);
  ComboBox1->hidePopup();
  if (chosen == rename) {
    RunCommand([this, k] { RenameEntry(k); });
  } else if (chosen == remove) {
    RunCommand([this, k] { RemoveEntry(k); });
  }
}
