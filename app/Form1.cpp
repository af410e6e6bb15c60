#include "Form1.h"

#include "Calendar.h"
#include "Chart.h"
#include "Input.h"
#include "Navigation.h"
#include "PrintedChart.h"
#include "Version.h"

#include <QFileInfo>
#include <QIcon>
#include <QPrinter>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <array>
#include <string_view>

namespace {

constexpr const char* RefusalMessage = "調べる日は、生年月日より後にしてください。";
// The note over the chart after a field with a character that is not a digit.
constexpr std::string_view InputNote = "日本語変換文字ではなくて、直接入力で数字を入力してください。";

// Client-area size the controls need below the menu bar: Image1 ends at 745, 489.
constexpr int ClientWidth = 746;
constexpr int ControlsHeight = 489;

constexpr QSize DayColumn(DayColumnWidth, DayColumnHeight);

QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width,
                    int height) {
  auto* edit = new QLineEdit(QString::fromLatin1(name), parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(left, top, width, height);
  return edit;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left,
                  int top, int width, int height) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(left, top, width, height);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        int left, int top, int width, int height) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(left, top, width, height);
  button->setAutoDefault(false);
  return button;
}

RadioGroup* MakeRadioGroup(QWidget* parent, const char* name, int left, int top, int width,
                           int height) {
  auto* group = new RadioGroup(parent);
  group->setObjectName(QString::fromLatin1(name));
  group->SetGeometry(left, top, width, height);
  return group;
}

QAction* MakeMenuItem(QMenuBar* bar, const char* name, const QString& caption) {
  QAction* item = bar->addAction(caption);
  item->setObjectName(QString::fromLatin1(name));
  return item;
}

// The default examined year: the last two digits of today's year read in the window
// 1991..2090.
int DefaultExaminedYear(int todayYear) {
  const int yy = static_cast<int>(FloorMod(todayYear, 100));  // [0, 99]
  int year = 1900 + yy;                            // [1900, 1999]
  if (year <= 1990) year += 100;                   // [1991, 2090]
  return year;
}

}  // namespace

QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                    QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(ChartFontPixelSize);
  return font;
}

TForm1::TForm1(Platform& platform, const QString& registerPath, QWidget* parent)
    : QMainWindow(parent), m_platform(platform), m_registerPath(registerPath) {
  CreateControls();
  SetDefaultDates();
  // No register file, whatever it holds or however it fails, may keep the program
  // from starting: the defaults stand where it gives no date.
  RunCommand(&TForm1::StartRegister);
  PrintMode = 0;
  // A hand-edited register entry can make the first chart fail to convert; that must
  // not stop the program from starting, so the first chart runs like a command.
  RunCommand(&TForm1::DrawChart);
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Norbex ") + QLatin1String(NorbexVersion));
  setFont(WindowFont());
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/norbex32.png"), QSize(32, 32));
  icon.addFile(QStringLiteral(":/icons/norbex16.png"), QSize(16, 16));
  setWindowIcon(icon);

  // Every control stands at its own pixel position; no layout moves them when the
  // window is resized.
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);

  Image1 = new ChartImage(font(), client);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(24, 72, ChartPictureWidth, ChartPictureHeight);
  Edit1 = MakeEdit(client, "Edit1", 80, 40, 41, 20);
  Edit2 = MakeEdit(client, "Edit2", 144, 40, 25, 20);
  Edit3 = MakeEdit(client, "Edit3", 192, 40, 25, 20);
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  // Six eras need more room than the frame of five had: the birth-date group reaches
  // up to just left of Button1.
  RadioGroup1 = MakeRadioGroup(client, "RadioGroup1", 24, 0, 280, 33);
  Button1 = MakeButton(client, "Button1", QStringLiteral("表示(&S)"), 312, 0, 57, 33);
  Edit4 = MakeEdit(client, "Edit4", 496, 40, 41, 20);
  Edit5 = MakeEdit(client, "Edit5", 560, 40, 25, 20);
  RadioGroup2 = MakeRadioGroup(client, "RadioGroup2", 440, 0, 289, 33);
  Button2 = MakeButton(client, "Button2", QStringLiteral("前月(&L)"), 616, 40, 49, 25);
  Button3 = MakeButton(client, "Button3", QStringLiteral("次月(&N)"), 680, 40, 49, 25);
  Label1 = MakeLabel(client, "Label1", QStringLiteral("生年月日"), 24, 40, 48, 12);
  Label2 = MakeLabel(client, "Label2", QStringLiteral("年"), 128, 40, 12, 12);
  Label3 = MakeLabel(client, "Label3", QStringLiteral("月"), 176, 40, 12, 12);
  Label4 = MakeLabel(client, "Label4", QStringLiteral("日"), 232, 40, 12, 12);
  Label5 = MakeLabel(client, "Label5", QStringLiteral("調べる日"), 440, 40, 46, 12);
  Label6 = MakeLabel(client, "Label6", QStringLiteral("年"), 544, 40, 12, 12);
  Label7 = MakeLabel(client, "Label7", QStringLiteral("月"), 592, 40, 12, 12);
  Close1 = MakeMenuItem(MainMenu1, "Close1", QStringLiteral("閉じる(&C)"));
  ComboBox1 = new QComboBox(client);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(true);
  // Text typed into the box is never added to the list, which always mirrors the
  // register slot for slot.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->setGeometry(280, 40, 129, 20);
  Print1 = MakeMenuItem(MainMenu1, "Print1", QStringLiteral("印刷(&P)"));
  R1 = MakeMenuItem(MainMenu1, "R1", QStringLiteral("生年月日の登録(&R)"));

  // Tab order: the birth date, its era, Display, the examined month, its era, the two
  // steps, the register list, then the chart's days. A radio group is entered at its
  // selected button.
  const std::array<QWidget*, 12> tabOrder = {Edit1,   Edit2,   Edit3,     RadioGroup1,
                                             Button1, Edit4,   Edit5,     RadioGroup2,
                                             Button2, Button3, ComboBox1, Image1};
  QWidget* previous = nullptr;
  for (QWidget* control : tabOrder) {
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
  // Only a choice of the user's: filling the list and typing raise no command.
  connect(ComboBox1, &QComboBox::activated, this, [this] { RunCommand(&TForm1::ComboBox1Change); });

  move(16, 24);
  resize(ClientWidth, ControlsHeight + MainMenu1->sizeHint().height());
}

void TForm1::SetDefaultDates() {
  // One reading of the clock serves all three defaults, so a start at midnight at the
  // end of a month or year cannot mix two days.
  const QDate today = m_platform.Today();
  const int examinedYear = DefaultExaminedYear(today.year());
  const QString month = QString::number(today.month());
  Edit4->setText(QString::number(examinedYear));
  Edit5->setText(month);
  Edit1->setText(QString::number(examinedYear - 20));
  Edit2->setText(month);
  Edit3->setText(QStringLiteral("1"));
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

void TForm1::ValidateInputs() {
  InputError = 0;
  const std::array<QString, 5> fields = {Edit1->text(), Edit2->text(), Edit3->text(),
                                         Edit4->text(), Edit5->text()};
  if (!FindBadField(fields)) return;
  m_platform.ShowMessage(QString::fromUtf8(InputErrorMessage));
  DrawInputNote(Image1->Surface(), InputNote);
  InputError = 1;
}

std::optional<std::int64_t> TForm1::ReadField(const QLineEdit* edit) {
  const std::optional<std::int32_t> value = StrToInt(edit->text());
  if (!value) m_platform.ShowError(ConversionErrorMessage(edit->text()));
  return value;
}

void TForm1::DrawChart() {
  ValidateInputs();
  if (InputError == 1) return;
  Canvas& canvas = Image1->Surface();
  ClearChart(canvas);
  // The days go with the picture. The note over the last chart of a field that failed
  // the check, above, leaves them: they still describe what is shown.
  Image1->ClearDayColumns();

  // Each field is read in turn; the first that is no number ends the drawing with the
  // picture cleared, and the texts read before it stay refreshed.
  ChartDates dates;
  dates.BirthEra = RadioGroup1->Era();
  const auto birthYear = ReadField(Edit1);
  if (!birthYear) return;
  const auto birthMonth = ReadField(Edit2);
  if (!birthMonth) return;
  const auto birthDay = ReadField(Edit3);
  if (!birthDay) return;
  dates.BirthYear = *birthYear;
  dates.BirthMonth = *birthMonth;
  dates.BirthDay = *birthDay;
  BirthYearText = std::to_string(dates.BirthYear);
  BirthMonthText = std::to_string(dates.BirthMonth);
  BirthDayText = std::to_string(dates.BirthDay);
  dates.ExaminedEra = RadioGroup2->Era();
  const auto examinedYear = ReadField(Edit4);
  if (!examinedYear) return;
  const auto examinedMonth = ReadField(Edit5);
  if (!examinedMonth) return;
  dates.ExaminedYear = *examinedYear;
  dates.ExaminedMonth = *examinedMonth;
  const ChartMonth month = ComputeChartMonth(dates);
  ExaminedYearText = std::to_string(month.ExaminedYear);
  ExaminedMonthText = std::to_string(month.ExaminedMonth);

  if (IsRefused(month)) {
    m_platform.ShowMessage(QString::fromUtf8(RefusalMessage));
    DrawRefusalNote(canvas);
    return;
  }
  if (PrintMode == 1) {
    PrintChartPage(dates, month);
    return;
  }
  DrawMonthChart(canvas, month, 1);
  // The texts are made only when one is shown, from a copy of this month's figures.
  Image1->SetDayColumns(month.DaysInMonth, DayColumn, [month](int column) {
    return QString::fromStdString(DescribeDay(month, column));
  });
}

void TForm1::Button1Click() {
  PrintMode = 0;
  DrawChart();
}

void TForm1::Button2Click() { StepExaminedMonth(PreviousMonth); }

void TForm1::Button3Click() { StepExaminedMonth(NextMonth); }

void TForm1::StepExaminedMonth(EraMonth (*step)(EraMonth)) {
  ValidateInputs();
  if (InputError == 1) return;
  const auto year = ReadField(Edit4);
  if (!year) return;
  const auto month = ReadField(Edit5);
  if (!month) return;
  // The era is read once, before the step may change it.
  const EraMonth next = step({RadioGroup2->Era(), *year, *month});
  RadioGroup2->SetEra(next.era);
  Edit4->setText(QString::number(next.year));
  Edit5->setText(QString::number(next.month));
  PrintMode = 0;
  DrawChart();
}

void TForm1::Close1Click() { close(); }

void TForm1::Print1Click() {
  PrintMode = 1;
  // A failed print ends only its own call: the error box shows it, PrintMode goes
  // back to 0 and the screen chart is drawn again.
  RunCommand(&TForm1::DrawChart);
  PrintMode = 0;
  DrawChart();
}

void TForm1::PrintChartPage(const ChartDates& dates, const ChartMonth& month) {
  if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!m_platform.ExecPrintDialog(*m_printer)) return;
  ChartMonth titled = month;
  titled.Title = TitleLine(month, dates);
  Drawing page;
  DrawPrintedPage(page, titled);
  try {
    PrintChart(*m_printer, font(), page, m_printMirror);
  } catch (...) {
    m_printer = RenewedPrinter(*m_printer);
    throw;
  }
}

void TForm1::StartRegister() {
  const RegisterResult ensured = EnsureRegisterFile(m_registerPath, BirthRegister);
  m_registerLoaded = ensured.ok;
  if (!ensured.ok) m_platform.ShowMessage(ensured.message);
  LoadRegister();
}

void TForm1::LoadRegister() {
  if (EntriesInUse(BirthRegister) > 0) {
    const RegisterEntry& latest = BirthRegister[0];
    const int era = EntryEraIndex(latest);
    // Only a hand-edited file gives another era code; the default date then stands.
    if (era >= 0) {
      RadioGroup1->SetEra(era);
      Edit1->setText(latest.Year);
      Edit2->setText(latest.Month);
      Edit3->setText(latest.Day);
    }
  }
  FillRegisterList();
}

void TForm1::FillRegisterList() {
  const int count = EntriesInUse(BirthRegister);  // [0, 10]
  for (int k = 0; k < count; ++k) ComboBox1->addItem(EntryLabel(BirthRegister[static_cast<std::size_t>(k)]));
  // The first item added became the current one; the box shows the latest label
  // with nothing chosen, so choosing it later is still a change.
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->setEditText(count > 0 ? EntryLabel(BirthRegister[0]) : QString());
}

void TForm1::ComboBox1Change() {
  const int k = ComboBox1->currentIndex();
  if (k < 0 || k >= EntriesInUse(BirthRegister)) return;
  const RegisterEntry& chosen = BirthRegister[static_cast<std::size_t>(k)];
  const int era = EntryEraIndex(chosen);
  if (era >= 0) RadioGroup1->SetEra(era);
  Edit1->setText(chosen.Year);
  Edit2->setText(chosen.Month);
  Edit3->setText(chosen.Day);
  PrintMode = 0;
  DrawChart();
}

void TForm1::R1Click() {
  // Only a birth date the chart can read is stored: an entry that fails would greet
  // every later start with an error.
  ValidateInputs();
  if (InputError == 1) return;
  for (const QLineEdit* edit : {Edit1, Edit2, Edit3}) {
    if (!ReadField(edit)) return;
  }
  // A register the start could not read was never loaded. Read it now, so that its
  // entries are kept; while it still cannot be read, it is left as it is.
  if (!m_registerLoaded && QFileInfo(m_registerPath).exists()) {
    if (!ReadRegisterFile(m_registerPath, BirthRegister).ok) {
      m_platform.ShowMessage(NotOverwrittenMessage(m_registerPath));
      return;
    }
    m_registerLoaded = true;
  }

  ::BirthRegister next = BirthRegister;
  PushEntry(next, {QString::number(RadioGroup1->Era()), Edit1->text(), Edit2->text(),
                   Edit3->text()});
  // The oldest of nine entries is given up, as the save does.
  if (EntriesInUse(next) > RegisterFileEntries) next[RegisterFileEntries].EraCode = QStringLiteral("*");
  const RegisterResult saved = SaveRegisterFile(m_registerPath, next);
  if (!saved.ok) {
    // The box says the file keeps its old content; the list says the same.
    m_platform.ShowMessage(saved.message);
  } else {
    BirthRegister = next;
    m_registerLoaded = true;
    // The list shows what the file now holds, as the next start will.
    const RegisterResult reread = ReadRegisterFile(m_registerPath, BirthRegister);
    if (!reread.ok) m_platform.ShowMessage(reread.message);
  }
  ComboBox1->clear();
  FillRegisterList();
  PrintMode = 0;
  DrawChart();
}
