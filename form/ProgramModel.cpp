// SPDX-License-Identifier: MIT

#include "ProgramModel.h"

#include "ModelParts.h"

#include "Calendar.h"
#include "RegisterBytes.h"

#include <utility>


ProgramModel::ProgramModel(RegisterStore& store, const Cp932Codec& codec)
    : m_store(store), m_codec(codec) {}

void ProgramModel::SetToday(const CivilDate& today, std::int64_t nowSeconds) {
  m_today = today;
  m_nowSeconds = nowSeconds;
}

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
  if (m_beforeNote && !again) Replace(answer, *m_beforeNote, DayCount());
  if (!again) {
    m_beforeNote = m_picture;
    note.Play(m_picture);
    m_note = note;
  }
  if (answer.Picture == PictureChange::None) {
    answer.Picture = PictureChange::Overlaid;
    answer.DayCount = DayCount();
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

Answer ProgramModel::Start(const CivilDate& today, std::int64_t nowSeconds) {
  SetToday(today, nowSeconds);
  FieldTexts fields = DefaultFields(today.Year, today.Month);
  // No register, whatever it holds or however it fails, keeps the program from
  // starting: the defaults stand where it gives no date.
  StoreRead stored = ReadStore();
  if (stored.Cause == RegisterStore::Cause::Unavailable) {
    // Nothing can be kept: the default register lives in memory, and the user is told
    // once that registrations last only until the program closes.
    m_volatile = true;
    if (const auto reg = ReadRegisterBytes(DefaultRegisterFileBytes, m_codec)) m_register = *reg;
  } else if (stored.Cause == RegisterStore::Cause::NotFound) {
    const RegisterStore::WriteResult created = m_store.Write(DefaultRegisterFileBytes, true);
    stored = created.cause == RegisterStore::Cause::None ? ReadStore()
                                                          : StoreRead{false, created.cause, WriteFailure(created, true)};
  }
  const std::string message = stored.Message;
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
