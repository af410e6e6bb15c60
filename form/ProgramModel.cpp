// SPDX-License-Identifier: MIT

#include "ProgramModel.h"

#include "Calendar.h"
#include "Characters.h"
#include "Fields.h"
#include "ICalendar.h"
#include "PlanInput.h"
#include "RegisterBytes.h"
#include "RegisterMessages.h"

#include <algorithm>
#include <utility>

namespace {

RegisterEntry BirthEntry(const FieldTexts& fields) {
  return EntryOf(fields.BirthEra, fields.BirthYear, fields.BirthMonth, fields.BirthDay);
}

void AddBox(Answer& answer, BoxKind kind, std::string text) {
  answer.Boxes.push_back({kind, std::move(text)});
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The lines of bytes as the register's reader splits them, each trimmed.
std::vector<std::string_view> TrimmedLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    lines.push_back(Trimmed(bytes.substr(0, end)));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

// Why bytes are no register to import, as NotReadMessage's cause; empty when each
// entry before the end mark is a birth date the fields would take. entries: how many
// there are.
std::string ImportProblem(std::string_view bytes, int& entries) {
  const std::vector<std::string_view> lines = TrimmedLines(bytes);
  entries = 0;
  if (std::all_of(lines.begin(), lines.end(), [](std::string_view line) { return line.empty(); })) {
    return std::string(Text(TextId::ImportEmptyCause));
  }
  const auto bad = [](std::size_t index) {  // index from 0
    return Text(TextId::ImportBadLineCause, {std::to_string(index + 1)});
  };
  for (std::size_t at = 0; at < lines.size(); at += 4, ++entries) {
    if (lines[at] == EndMark) {
      return entries > 0 ? std::string() : std::string(Text(TextId::ImportNoEntryCause));
    }
    // Only the eras the fields take: "0" to "5", as the selector writes them.
    const int eraCode = EntryEraIndex({std::string(lines[at]), "", "", ""});  // [-1, 5]
    if (eraCode < 0) return bad(at);
    if (at + 3 >= lines.size()) return std::string(Text(TextId::ImportNoEndMarkCause));
    const FieldNumber year = StrToInt(lines[at + 1]);
    const FieldNumber month = StrToInt(lines[at + 2]);
    const FieldNumber day = StrToInt(lines[at + 3]);
    const std::int64_t gregorian = year.status == Conversion::Ok ? GregorianYear(eraCode, year.value) : 0;
    if (!AllDigits(lines[at + 1]) || gregorian < FirstChartYear || gregorian > LastChartYear) return bad(at + 1);
    if (!AllDigits(lines[at + 2]) || month.status != Conversion::Ok || month.value < 1 || month.value > 12) {
      return bad(at + 2);
    }
    const int lastDay = DaysInMonth(GregorianYear(eraCode, year.value), month.value);
    if (!AllDigits(lines[at + 3]) || day.status != Conversion::Ok || day.value < 1 || day.value > lastDay) {
      return bad(at + 3);
    }
  }
  return std::string(Text(TextId::ImportNoEndMarkCause));
}

}  // namespace

ProgramModel::ProgramModel(RegisterStore& store, const Cp932Codec& codec)
    : m_store(store), m_codec(codec) {}

void ProgramModel::SetToday(const CivilDate& today) { m_today = today; }

FieldTexts ProgramModel::Completed(FieldTexts fields) const {
  fields.Name = NameFor(fields);
  fields.Today.reset();
  if (m_today) fields.Today = DayNumber(m_today->Year, m_today->Month, m_today->Day);
  return fields;
}

std::string ProgramModel::NameFor(const FieldTexts& fields) const {
  const RegisterEntry date = BirthEntry(fields);
  if (m_chosen && SameDate(*m_chosen, date)) return m_chosen->Name;
  return RegisteredName(m_register, date);
}

void ProgramModel::Replace(Answer& answer, Drawing drawing, int dayCount) {
  m_picture = drawing;
  m_beforeNote.reset();
  answer.Picture = PictureChange::Replaced;
  answer.PictureDrawing = std::move(drawing);
  answer.DayCount = dayCount;
}

void ProgramModel::PutNote(Answer& answer, Drawing note) {
  // Notes differ in length and place: one drawn over another would leave the older
  // one's end showing, so the picture goes back to how it stood before it. The same
  // note again changes no pixel and is drawn over itself.
  const bool again = m_beforeNote && m_note == note;
  if (m_beforeNote && !again) Replace(answer, *m_beforeNote, m_hasChart ? m_shown.Month.DaysInMonth : 0);
  if (!again) {
    m_beforeNote = m_picture;
    note.Play(m_picture);
    m_note = note;
  }
  if (answer.Picture == PictureChange::None) {
    answer.Picture = PictureChange::Overlaid;
    answer.DayCount = m_hasChart ? m_shown.Month.DaysInMonth : 0;
  }
  answer.Note = std::move(note);
}

void ProgramModel::Overlay(Answer& answer, const std::string& note) {
  Drawing drawing(m_beforeNote ? m_beforeNote->State() : m_picture.State());
  DrawInputNote(drawing, note);
  PutNote(answer, std::move(drawing));
}

Answer ProgramModel::Chart(const FieldTexts& fields, bool print) {
  ChartAnswer chart = AskChart(Completed(fields));
  Answer answer;
  if (chart.Kind == AnswerKind::InputMessage) {
    // The note stands over the last chart, whose days still describe what is shown.
    Overlay(answer, chart.Note);
    AddBox(answer, BoxKind::Message, chart.Message);
    return answer;
  }
  if (print && chart.Kind == AnswerKind::ConversionError) {
    // Nothing is printed, and the chart stays for the corrected print.
    AddBox(answer, BoxKind::Error, chart.Message);
    return answer;
  }
  Drawing drawing(m_picture.State());
  ClearChart(drawing);
  switch (chart.Kind) {
    case AnswerKind::ConversionError:
      m_hasChart = false;
      Replace(answer, std::move(drawing), 0);
      AddBox(answer, BoxKind::Error, chart.Message);
      return answer;
    case AnswerKind::Refused: {
      m_hasChart = false;
      Replace(answer, std::move(drawing), 0);
      AddBox(answer, BoxKind::Message, chart.Message);
      Drawing note(m_picture.State());
      DrawRefusalNote(note);
      PutNote(answer, std::move(note));
      m_shown = std::move(chart);
      return answer;
    }
    default:
      break;
  }
  DrawMonthChart(drawing, chart.Month, 1);
  m_shown = std::move(chart);
  m_hasChart = true;
  Replace(answer, std::move(drawing), m_shown.Month.DaysInMonth);
  if (print) {
    answer.Print = true;
    answer.PrintPage = PrintedPage();
  }
  return answer;
}

Answer ProgramModel::Display(const FieldTexts& fields) { return Chart(fields, false); }

Answer ProgramModel::Print(const FieldTexts& fields) { return Chart(fields, true); }

Answer ProgramModel::Step(const FieldTexts& fields, StepAnswer (*ask)(const FieldTexts&)) {
  const StepAnswer step = ask(fields);
  Answer answer;
  switch (step.Kind) {
    case AnswerKind::InputMessage:
      Overlay(answer, step.Note);
      AddBox(answer, BoxKind::Message, step.Message);
      return answer;
    case AnswerKind::ConversionError:
      // Nothing has changed yet: the picture stays.
      AddBox(answer, BoxKind::Error, step.Message);
      return answer;
    default:
      break;
  }
  FieldTexts next = fields;
  next.ExaminedEra = step.ExaminedEra;
  next.ExaminedYear = step.ExaminedYear;
  next.ExaminedMonth = step.ExaminedMonth;
  answer = Chart(next, false);
  answer.Fields = next;
  return answer;
}

Answer ProgramModel::PreviousMonth(const FieldTexts& fields) { return Step(fields, AskPreviousMonth); }

Answer ProgramModel::NextMonth(const FieldTexts& fields) { return Step(fields, AskNextMonth); }

Answer ProgramModel::ThisMonth(const FieldTexts& fields) {
  const CivilDate today = m_today.value_or(CivilDate{});
  FieldTexts next = fields;
  const StepAnswer step = AskThisMonth(fields, today.Year, today.Month);
  next.ExaminedEra = step.ExaminedEra;
  next.ExaminedYear = step.ExaminedYear;
  next.ExaminedMonth = step.ExaminedMonth;
  Answer answer = Chart(next, false);
  answer.Fields = next;
  return answer;
}

Answer ProgramModel::Choose(const FieldTexts& fields, int k) {
  if (k < 0 || k >= EntriesInUse(m_register)) return {};
  const RegisterEntry& chosen = m_register[static_cast<std::size_t>(k)];
  const int era = EntryEraIndex(chosen);
  FieldTexts next = fields;
  if (era >= 0) next.BirthEra = era;
  next.BirthYear = chosen.Year;
  next.BirthMonth = chosen.Month;
  next.BirthDay = chosen.Day;
  m_chosen = chosen;
  // With an era the selector lacks, the fields keep their own era and so hold
  // another date than the chosen entry's: its name does not go with them.
  if (era < 0) m_chosen.reset();
  Answer answer = Chart(next, false);
  answer.Fields = next;
  answer.List = List(k);
  answer.List->Chosen = k;
  return answer;
}

RegisterList ProgramModel::List(int shown) {
  RegisterList list;
  const int count = EntriesInUse(m_register);  // [0, 10]
  for (int k = 0; k < count; ++k) list.Labels.push_back(EntryLabel(m_register[static_cast<std::size_t>(k)]));
  m_boxed.reset();
  if (shown >= 0 && shown < count) {
    m_boxed = m_register[static_cast<std::size_t>(shown)];
    list.BoxText = m_boxed->Name.empty() ? EntryLabel(*m_boxed) : m_boxed->Name;
  }
  return list;
}

int ProgramModel::IndexOf(const std::optional<RegisterEntry>& entry) const {
  if (!entry) return -1;
  const int count = EntriesInUse(m_register);  // [0, 10]
  int sameDate = -1;
  for (int k = 0; k < count; ++k) {
    const RegisterEntry& candidate = m_register[static_cast<std::size_t>(k)];
    if (candidate == *entry) return k;
    if (sameDate < 0 && SameDate(candidate, *entry)) sameDate = k;
  }
  // Renamed by another writer, it is still the same person.
  return sameDate;
}

bool ProgramModel::ReadStore(std::string& message) {
  const RegisterStore::ReadResult read = m_store.Read();
  if (read.status == RegisterStore::Status::Failed) {
    message = read.message;
    return false;
  }
  if (read.status == RegisterStore::Status::Missing) {
    message = NotReadMessage(m_store.Place());
    return false;
  }
  int entries = 0;
  const std::optional<BirthRegister> reg = ReadRegisterBytes(read.bytes, m_codec, entries);
  if (!reg) {
    message = NotReadMessage(m_store.Place(), LineTooLongCause);
    return false;
  }
  message = TakeStored(*reg, entries);
  return true;
}

std::string ProgramModel::TakeStored(const BirthRegister& reg, int entries) {
  m_registerRead = true;
  if (entries <= RegisterFileEntries) {
    m_register = reg;
    m_toldEntries = 0;
    return {};
  }
  // The list shows what the next save keeps, and says so before anything is saved.
  m_register = KeptOnFile(reg);
  if (m_toldEntries == entries && m_toldRegister == reg) return {};
  m_toldEntries = entries;
  m_toldRegister = reg;
  return KeptNewestMessage(m_store.Place(), entries);
}

Answer ProgramModel::Start(const CivilDate& today) {
  SetToday(today);
  FieldTexts fields = DefaultFields(today.Year, today.Month);
  std::string message;
  // No register, whatever it holds or however it fails, keeps the program from
  // starting: the defaults stand where it gives no date.
  const RegisterStore::ReadResult stored = m_store.Read();
  if (stored.status == RegisterStore::Status::Unavailable) {
    // Nothing can be kept: the default register lives in memory, and the user is told
    // once that registrations last only until the program closes.
    m_volatile = true;
    message = stored.message;
    if (const auto reg = ReadRegisterBytes(DefaultRegisterFileBytes, m_codec)) m_register = *reg;
  } else if (stored.status == RegisterStore::Status::Missing) {
    const RegisterStore::WriteResult created = m_store.Write(DefaultRegisterFileBytes, true);
    if (!created.ok) message = created.message;
  }
  if (message.empty()) ReadStore(message);
  fields = WithLatestEntry(fields);
  // A clock set before the birth date opens on the first month the chart shows:
  // the month of the birth when it began on the 1st, the next one otherwise.
  const ChartAnswer first = AskChart(Completed(fields));
  if (first.Kind == AnswerKind::Refused) {
    std::int64_t year = GregorianYear(first.Dates.BirthEra, first.Dates.BirthYear);
    std::int64_t month = first.Dates.BirthMonth;  // [1, 12]
    if (first.Dates.BirthDay > 1 && ++month > 12) {
      month = 1;
      ++year;
    }
    fields.ExaminedEra = Seireki;
    fields.ExaminedYear = std::to_string(year);
    fields.ExaminedMonth = std::to_string(month);
  }
  Answer answer = Chart(fields, false);
  answer.Fields = fields;
  answer.List = List();
  if (!message.empty()) answer.Boxes.insert(answer.Boxes.begin(), {BoxKind::Message, message});
  return answer;
}

Answer ProgramModel::Register(const FieldTexts& fields) {
  // Only a birth date the chart can read is stored: an entry that fails would greet
  // every later start with an error.
  const BirthAnswer birth = AskBirthDate(fields);
  Answer answer;
  if (birth.Kind == AnswerKind::InputMessage) {
    Overlay(answer, birth.Note);
    AddBox(answer, BoxKind::Message, birth.Message);
    return answer;
  }
  if (birth.Kind != AnswerKind::Chart) {
    AddBox(answer, BoxKind::Error, birth.Message);
    return answer;
  }
  // A register that cannot be read was never listed: it is not written over, so no
  // name is asked for.
  const RegisterStore::ReadResult now = m_volatile ? RegisterStore::ReadResult{} : m_store.Read();
  if (now.status == RegisterStore::Status::Failed ||
      (now.status == RegisterStore::Status::Read && !ReadRegisterBytes(now.bytes, m_codec))) {
    AddBox(answer, BoxKind::Message, NotOverwrittenMessage(m_store.Place(), !now.empty));
    return answer;
  }
  m_renaming.reset();
  m_pending = BirthEntry(fields);
  m_pendingFields = fields;
  answer.AskName = true;
  answer.NamePrefill = NameFor(fields);
  return answer;
}

bool ProgramModel::Store(const BirthRegister& reg, bool creating, Answer& answer) {
  const std::string bytes = RegisterFileBytes(reg, m_codec);
  if (m_volatile) {
    if (const std::optional<BirthRegister> kept = ReadRegisterBytes(bytes, m_codec)) m_register = *kept;
    AddBox(answer, BoxKind::Message, std::string(Text(TextId::NotStoredMessage)));
    return true;
  }
  const RegisterStore::WriteResult written = m_store.Write(bytes, creating);
  if (!written.ok) {
    AddBox(answer, BoxKind::Message, written.message);
    return false;
  }
  // The list shows what the store now holds, as the next start will.
  if (const std::optional<BirthRegister> stored = ReadRegisterBytes(bytes, m_codec)) m_register = *stored;
  m_registerRead = true;
  return true;
}

FieldTexts ProgramModel::WithLatestEntry(FieldTexts fields) const {
  if (EntriesInUse(m_register) == 0) return fields;
  const RegisterEntry& latest = m_register[0];
  const int era = EntryEraIndex(latest);
  // Only a hand-edited file gives another era code; the fields' date then stands.
  if (era < 0) return fields;
  fields.BirthEra = era;
  fields.BirthYear = latest.Year;
  fields.BirthMonth = latest.Month;
  fields.BirthDay = latest.Day;
  return fields;
}

bool ProgramModel::ReadCurrent(Answer& answer) {
  if (m_volatile) return true;
  const RegisterStore::ReadResult now = m_store.Read();
  if (now.status == RegisterStore::Status::Missing) return true;
  int entries = 0;
  std::optional<BirthRegister> current;
  if (now.status == RegisterStore::Status::Read) current = ReadRegisterBytes(now.bytes, m_codec, entries);
  if (!current) {
    // What cannot be read was never listed: writing over it would lose it.
    AddBox(answer, BoxKind::Message, NotOverwrittenMessage(m_store.Place(), !now.empty));
    return false;
  }
  const std::string told = TakeStored(*current, entries);
  if (!told.empty()) AddBox(answer, BoxKind::Message, told);
  return true;
}

Answer ProgramModel::Rename(int k) {
  m_pending.reset();
  if (k == -1) k = IndexOf(m_boxed);
  if (k < 0 || k >= EntriesInUse(m_register)) return {};
  m_renaming = m_register[static_cast<std::size_t>(k)];
  Answer answer;
  answer.AskName = true;
  answer.NamePrefill = m_renaming->Name;
  return answer;
}

Answer ProgramModel::Remove(int k) {
  if (k == -1) k = IndexOf(m_boxed);
  if (k < 0 || k >= EntriesInUse(m_register)) return {};
  m_importing.reset();
  m_removing = m_register[static_cast<std::size_t>(k)];
  Answer answer;
  answer.AskConfirm = true;
  answer.Question = Text(TextId::RemoveQuestion, {EntryLabel(*m_removing)});
  return answer;
}

Answer ProgramModel::Tidied(const RegisterEntry& entry, const std::optional<std::string>& rename) {
  Answer answer;
  if (!ReadCurrent(answer)) return answer;
  const int count = EntriesInUse(m_register);  // [0, 10]
  BirthRegister next = EmptyRegister();
  int kept = 0;
  bool done = false;
  for (int k = 0; k < count; ++k) {
    RegisterEntry current = m_register[static_cast<std::size_t>(k)];
    if (!done && current == entry) {
      done = true;
      if (!rename) continue;
      current.Name = KeptName(*rename);
    }
    next[static_cast<std::size_t>(kept++)] = current;
  }
  // Another writer already took the entry away: nothing to do but list.
  std::optional<RegisterEntry> boxed = m_boxed;
  if (done) {
    if (kept < RegisterSlotCount) next[static_cast<std::size_t>(kept)].EraCode = EndMark;
    if (Store(next, false, answer)) m_chosen.reset();
    if (boxed && *boxed == entry) {
      boxed.reset();
      if (rename) boxed = RegisterEntry{entry.EraCode, entry.Year, entry.Month, entry.Day, KeptName(*rename)};
    }
  }
  answer.List = List(IndexOf(boxed));
  return answer;
}

Answer ProgramModel::NameGiven(const std::optional<std::string>& name) {
  if (m_renaming) {
    const RegisterEntry entry = *std::exchange(m_renaming, std::nullopt);
    if (!name) return {};
    return Tidied(entry, name);
  }
  if (!m_pending) return {};
  RegisterEntry entry = *std::exchange(m_pending, std::nullopt);
  const FieldTexts fields = m_pendingFields;
  Answer answer;
  if (!name) return answer;
  entry.Name = KeptName(*name);

  // The entry goes on top of the register as it is stored now: another window, tab
  // or a file put in its place may have changed it since it was read.
  if (!ReadCurrent(answer)) return answer;
  if (Store(Registered(m_register, entry), false, answer)) m_chosen = m_register[0];
  Answer chart = Chart(fields, false);
  chart.Boxes.insert(chart.Boxes.begin(), answer.Boxes.begin(), answer.Boxes.end());
  chart.List = List();
  return chart;
}

Answer ProgramModel::Import(const FieldTexts& fields, std::string_view bytes, std::string_view fileName) {
  Answer answer;
  const std::optional<BirthRegister> read = ReadRegisterBytes(bytes, m_codec);
  if (!read) {
    AddBox(answer, BoxKind::Message, NotReadMessage(fileName, LineTooLongCause));
    return answer;
  }
  int entries = 0;
  const std::string problem = ImportProblem(bytes, entries);
  if (!problem.empty()) {
    AddBox(answer, BoxKind::Message, NotReadMessage(fileName, problem));
    return answer;
  }
  m_removing.reset();
  m_importing = KeptOnFile(*read);
  m_importMessage.clear();
  if (entries > RegisterFileEntries) {
    m_importMessage = Text(TextId::ImportKeptNewestMessage,
                           {ShortenedForMessage(fileName, MessagePathLength), std::to_string(entries),
                            std::to_string(RegisterFileEntries)});
  }
  m_pendingFields = fields;
  if (EntriesInUse(m_register) == 0) return Confirmed(true);
  answer.AskConfirm = true;
  answer.Question = std::string(ImportQuestion);
  return answer;
}

Answer ProgramModel::Confirmed(bool ok) {
  if (m_removing) {
    const RegisterEntry entry = *std::exchange(m_removing, std::nullopt);
    if (!ok) return {};
    return Tidied(entry, std::nullopt);
  }
  if (!m_importing) return {};
  const BirthRegister imported = *std::exchange(m_importing, std::nullopt);
  Answer answer;
  if (!ok) return answer;
  if (!Store(imported, false, answer)) return answer;
  m_chosen.reset();
  const FieldTexts fields = WithLatestEntry(m_pendingFields);
  Answer chart = Chart(fields, false);
  chart.Fields = fields;
  chart.List = List();
  if (!m_importMessage.empty()) chart.Boxes.insert(chart.Boxes.begin(), {BoxKind::Message, m_importMessage});
  chart.Boxes.insert(chart.Boxes.begin(), answer.Boxes.begin(), answer.Boxes.end());
  return chart;
}

Answer ProgramModel::Reread() {
  Answer answer;
  const RegisterStore::ReadResult now = m_store.Read();
  if (now.status != RegisterStore::Status::Read) return answer;
  int entries = 0;
  const std::optional<BirthRegister> current = ReadRegisterBytes(now.bytes, m_codec, entries);
  if (!current) return answer;
  const std::optional<RegisterEntry> boxed = m_boxed;
  const std::vector<std::string> before = List(IndexOf(boxed)).Labels;
  const std::string told = TakeStored(*current, entries);
  if (!told.empty()) AddBox(answer, BoxKind::Message, told);
  // The box keeps the person the fields and the chart show, wherever another writer
  // put them, and shows nothing once they are gone. A change that leaves the labels
  // as they were (a window's own save, another file in the folder) leaves it as it is.
  RegisterList list = List(IndexOf(boxed));
  if (list.Labels != before) answer.List = std::move(list);
  return answer;
}

std::string ProgramModel::Export() const { return RegisterFileBytes(m_register, m_codec); }

std::string ProgramModel::DayText(int column) const {
  return m_hasChart ? DescribeDay(m_shown.Month, column) : std::string();
}

std::vector<std::string> ProgramModel::DayWords(int first, int count) const {
  std::vector<std::string> words;
  if (!m_hasChart || first < 0 || first >= m_shown.Month.DaysInMonth || count <= 0) return words;
  const int end = first + std::min(count, m_shown.Month.DaysInMonth - first);
  for (int column = first; column < end; ++column) words.push_back(DayText(column));
  return words;
}

int ProgramModel::TodayColumn() const { return m_hasChart ? m_shown.Month.TodayColumn : -1; }

std::string ProgramModel::TodaySummary() const {
  if (!m_hasChart || !m_today) return {};
  if (m_shown.Month.TodayColumn >= 0) return SummarizeDay(m_shown.Month, m_shown.Month.TodayColumn);
  ChartDates dates = m_shown.Dates;
  dates.ExaminedEra = Seireki;
  dates.ExaminedYear = m_today->Year;
  dates.ExaminedMonth = m_today->Month;
  const ChartMonth month = ComputeChartMonth(dates, DayNumber(m_today->Year, m_today->Month, m_today->Day));
  return SummarizeDay(month, month.TodayColumn);
}

Drawing ProgramModel::PrintedPage() const {
  Drawing page;
  if (m_hasChart) DrawPrintedPage(page, m_shown.Month);
  return page;
}

Answer ProgramModel::ExportCalendar(const FieldTexts& fields) {
  Answer answer = Display(fields);
  if (!answer.Boxes.empty() || answer.DayCount == 0) return answer;
  const CivilDate first = CivilFromDayNumber(m_shown.Month.MonthStartDayNumber);
  answer.AskCalendar = CalendarChoice{PlanMonthText(first.Year, first.Month),
                                      std::to_string(DefaultPlanMonths), false, std::nullopt,
                                      AlarmKindsText(DefaultAlarmKinds)};
  return answer;
}

Answer ProgramModel::CalendarChosen(const CalendarChoice& choice, std::int64_t stampSeconds,
                                    const LocalTimeToUtc& zone) const {
  Answer answer;
  if (!m_hasChart) return answer;
  const auto read = ReadCalendarRequest(
      {choice.From, choice.Months, choice.Alarm, choice.AlarmKinds}, {},
      {std::string(Text(TextId::CalendarFromLabel)), std::string(Text(TextId::CalendarMonthsLabel)),
       std::string(Text(TextId::CalendarAlarmLabel)), std::string(Text(TextId::CalendarAlarmKindsLabel))},
      [](std::string_view value) { return std::string(value); }, DialogWording);
  if (const std::string* refusal = std::get_if<std::string>(&read)) {
    AddBox(answer, BoxKind::Error, *refusal);
    return answer;
  }
  const CalendarRequest& request = std::get<CalendarRequest>(read);
  const CivilDate birth = CivilFromDayNumber(m_shown.Month.BirthDayNumber);
  const std::string& name = m_shown.Dates.Name;
  CalendarExport exported = ExportCalendarFile(
      birth, request, choice.Koyomi, {name, stampSeconds, request.AlarmMinutes, request.AlarmKinds, zone});
  if (!exported.Ics) {
    AddBox(answer, BoxKind::Message, exported.Refusal);
    return answer;
  }
  answer.File = SavedFile{CalendarFileName(name, birth), std::move(*exported.Ics), std::string(CalendarMediaType)};
  return answer;
}

Answer ProgramModel::YearView(const FieldTexts& fields) {
  Answer answer = Display(fields);
  if (!answer.Boxes.empty() || answer.DayCount == 0) return answer;
  const CivilDate first = CivilFromDayNumber(m_shown.Month.MonthStartDayNumber);
  m_year = ComputeYearChart(CivilFromDayNumber(m_shown.Month.BirthDayNumber), first.Year, m_shown.Dates.Name);
  answer.ShowYear = true;
  answer.YearCaption = Text(TextId::YearViewCaption, {std::to_string(first.Year)});
  answer.YearDrawing = YearPage(1);
  return answer;
}

Drawing ProgramModel::YearPage(int scale) const {
  Drawing page;
  if (m_year) DrawYearPage(page, *m_year, scale);
  return page;
}
