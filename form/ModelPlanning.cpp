// SPDX-License-Identifier: MIT

// Planning from the chart shown: the calendar file of its person and the year view.

#include "ProgramModel.h"

#include "Calendar.h"
#include "ICalendar.h"
#include "ModelParts.h"
#include "PlanInput.h"

// Display runs first, so the export starts from the chart the fields give now; an answer with a
// box or with no days is returned as it stands. Otherwise the dialog is asked, prefilled with the
// shown month's first day, the default month count and the default alarm kinds and time.
Answer ProgramModel::ExportCalendar(const FieldTexts& fields) {
  Answer answer = Display(fields);
  if (!answer.Boxes.empty() || answer.DayCount == 0) return answer;
  const CivilDate first = CivilFromDayNumber(m_shown.Month.MonthStartDayNumber);
  answer.AskCalendar = CalendarChoice{PlanMonthText(first.Year, first.Month),
                                      std::to_string(DefaultPlanMonths), false, std::nullopt,
                                      AlarmKindsText(DefaultAlarmKinds), AlarmTimeText(DefaultAlarmMinutes)};
  return answer;
}

// The person comes from the chart last shown, not from the fields, and nothing is asked without a
// chart. A dialog value that cannot be read gives an error box. An export that produces no file
// gives a message box with its refusal.
Answer ProgramModel::CalendarChosen(const CalendarChoice& choice, const LocalTimeToUtc& zone) const {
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
      birth, request, choice.AlmanacDays, {name, m_nowSeconds, request.AlarmMinutes, request.AlarmKinds, zone});
  if (!exported.Ics) {
    AddBox(answer, BoxKind::Message, exported.Refusal);
    return answer;
  }
  answer.File = SavedFile{CalendarFileName(name, birth), std::move(*exported.Ics), std::string(CalendarMediaType)};
  return answer;
}

// The year charted is the calendar year of the shown month's first day. The result is kept in
// m_year so that YearPage can draw it again at other scales.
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

// Gives an empty drawing until YearView has computed a year chart.
Drawing ProgramModel::YearPage(int scale) const {
  Drawing page;
  if (m_year) DrawYearPage(page, *m_year, scale);
  return page;
}
