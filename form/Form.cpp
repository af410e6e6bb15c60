// SPDX-License-Identifier: MIT

#include "Form.h"

#include "Fields.h"
#include "Navigation.h"

#include <array>

namespace {

// The five fields in the order they are checked and read: Edit1 to Edit5.
std::array<std::string, 5> InOrder(const FieldTexts& fields) {
  return {fields.BirthYear, fields.BirthMonth, fields.BirthDay, fields.ExaminedYear,
          fields.ExaminedMonth};
}

// A problem with the fields, in the form every answer carries it.
struct Problem {
  AnswerKind kind = AnswerKind::InputMessage;
  std::string message;
  std::string note;
};

std::optional<Problem> CheckCharacters(const FieldTexts& fields) {
  const std::array<std::string, 5> texts = InOrder(fields);
  const std::optional<BadField> bad = FindBadField(texts);
  if (!bad) return std::nullopt;
  return Problem{AnswerKind::InputMessage, std::string(InputErrorMessage),
                 std::string(bad->fromInputMethod ? InputMethodNote : DigitsOnlyNote)};
}

// Converts the text of field into value, or says why not.
std::optional<Problem> Convert(const std::string& text, TextId field, std::int64_t& value) {
  const FieldNumber number = StrToInt(text);
  if (number.status != Conversion::Ok) {
    return Problem{AnswerKind::ConversionError, ConversionErrorMessage(field, number.status), {}};
  }
  value = number.value;
  return std::nullopt;
}

std::optional<Problem> RangeProblem(std::string message) {
  return Problem{AnswerKind::InputMessage, message, message};
}

std::optional<Problem> CheckMonth(std::int64_t month, TextId field) {
  if (month >= 1 && month <= 12) return std::nullopt;
  return RangeProblem(MonthRangeMessage(field));
}

std::optional<Problem> CheckYear(EraCode era, std::int64_t year, TextId field) {
  const std::int64_t gregorian = GregorianYear(era, year);
  if (gregorian >= FirstChartYear && gregorian <= LastChartYear) return std::nullopt;
  return RangeProblem(YearRangeMessage(field));
}

// The birth fields converted and in range, into dates.
std::optional<Problem> ReadBirthDate(const FieldTexts& fields, ChartDates& dates) {
  dates.BirthEra = fields.BirthEra;
  if (auto p = Convert(fields.BirthYear, TextId::BirthYearFieldLabel, dates.BirthYear)) return p;
  if (auto p = Convert(fields.BirthMonth, TextId::BirthMonthFieldLabel, dates.BirthMonth)) return p;
  if (auto p = Convert(fields.BirthDay, TextId::BirthDayFieldLabel, dates.BirthDay)) return p;
  if (auto p = CheckMonth(dates.BirthMonth, TextId::BirthDateLabel)) return p;
  if (auto p = CheckYear(dates.BirthEra, dates.BirthYear, TextId::BirthDateLabel)) return p;
  const int lastDay = DaysInMonth(GregorianYear(dates.BirthEra, dates.BirthYear), dates.BirthMonth);
  if (dates.BirthDay < 1 || dates.BirthDay > lastDay) return RangeProblem(DayRangeMessage(lastDay));
  return std::nullopt;
}

std::optional<Problem> ReadExaminedMonth(const FieldTexts& fields, ChartDates& dates) {
  dates.ExaminedEra = fields.ExaminedEra;
  if (auto p = Convert(fields.ExaminedYear, TextId::ExaminedYearFieldLabel, dates.ExaminedYear)) return p;
  if (auto p = Convert(fields.ExaminedMonth, TextId::ExaminedMonthFieldLabel, dates.ExaminedMonth)) return p;
  if (auto p = CheckMonth(dates.ExaminedMonth, TextId::ExaminedMonthLabel)) return p;
  return CheckYear(dates.ExaminedEra, dates.ExaminedYear, TextId::ExaminedMonthLabel);
}

template <typename Answer>
Answer WithProblem(const Problem& problem) {
  Answer answer;
  answer.Kind = problem.kind;
  answer.Message = problem.message;
  answer.Note = problem.note;
  return answer;
}

StepAnswer AskStep(const FieldTexts& fields, EraMonth (*step)(EraMonth)) {
  if (auto p = CheckCharacters(fields)) return WithProblem<StepAnswer>(*p);
  // Only the examined month is read: the birth date is the chart's concern.
  ChartDates dates;
  if (auto p = ReadExaminedMonth(fields, dates)) return WithProblem<StepAnswer>(*p);
  const EraMonth next = step({dates.ExaminedEra, dates.ExaminedYear, dates.ExaminedMonth});
  // A step never leaves the years a chart takes: the fields stay as they were.
  if (auto p = CheckYear(next.era, next.year, TextId::ExaminedMonthLabel)) return WithProblem<StepAnswer>(*p);
  StepAnswer answer;
  answer.ExaminedEra = next.era;
  answer.ExaminedYear = std::to_string(next.year);
  answer.ExaminedMonth = std::to_string(next.month);
  return answer;
}

}  // namespace

ChartAnswer AskChart(const FieldTexts& fields) {
  if (auto p = CheckCharacters(fields)) return WithProblem<ChartAnswer>(*p);
  ChartAnswer answer;
  // The fields are read in the order of the controls; the first that fails is named.
  if (auto p = ReadBirthDate(fields, answer.Dates)) return WithProblem<ChartAnswer>(*p);
  if (auto p = ReadExaminedMonth(fields, answer.Dates)) return WithProblem<ChartAnswer>(*p);
  answer.Dates.Name = fields.Name;
  answer.Month = ComputeChartMonth(answer.Dates, fields.Today);
  if (IsRefused(answer.Month)) {
    answer.Kind = AnswerKind::Refused;
    answer.Message = std::string(RefusalMessage);
    return answer;
  }
  // The title goes with the answer, so that the printed page and the page's print
  // carry it; the month's figures leave it out.
  answer.Month.Title = TitleLine(answer.Month, answer.Dates);
  return answer;
}

StepAnswer AskPreviousMonth(const FieldTexts& fields) { return AskStep(fields, PreviousMonth); }

StepAnswer AskNextMonth(const FieldTexts& fields) { return AskStep(fields, NextMonth); }

StepAnswer AskThisMonth(const FieldTexts& fields, std::int64_t todayYear, std::int64_t todayMonth) {
  const bool reiwa = fields.ExaminedEra == Reiwa && todayYear * 12 + todayMonth >= ReiwaFirstMonth;
  StepAnswer answer;
  answer.ExaminedEra = reiwa ? Reiwa : Seireki;
  answer.ExaminedYear = std::to_string(todayYear - EraYearOffset(answer.ExaminedEra));
  answer.ExaminedMonth = std::to_string(todayMonth);
  return answer;
}

BirthAnswer AskBirthDate(const FieldTexts& fields) {
  if (auto p = CheckCharacters(fields)) return WithProblem<BirthAnswer>(*p);
  ChartDates dates;
  if (auto p = ReadBirthDate(fields, dates)) return WithProblem<BirthAnswer>(*p);
  return {};
}

FieldTexts DefaultFields(std::int64_t todayYear, std::int64_t todayMonth) {
  FieldTexts fields;
  fields.ExaminedYear = std::to_string(todayYear);
  fields.ExaminedMonth = std::to_string(todayMonth);
  fields.BirthYear = std::to_string(todayYear - 20);
  fields.BirthMonth = fields.ExaminedMonth;
  fields.BirthDay = "1";
  return fields;
}
