// SPDX-License-Identifier: MIT

#pragma once

// What the window's commands decide, without the window: the five number fields and
// the two era selectors as texts in, the answer out: a message box and a note, an
// error box, or the chart. ProgramModel asks here for each command; the faces ask
// ProgramModel and hold no rule of their own.

#include "Calendar.h"
#include "Chart.h"
#include "Texts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The controls' contents: the era selectors' codes and the fields' texts (UTF-8).
struct FieldTexts {
  EraCode BirthEra = Seireki;
  std::string BirthYear;  // Edit1, within the era
  std::string BirthMonth;  // Edit2
  std::string BirthDay;    // Edit3
  EraCode ExaminedEra = Seireki;
  std::string ExaminedYear;   // Edit4, within the era
  std::string ExaminedMonth;  // Edit5
  // The name registered for the birth date, for the printed title; empty for none.
  std::string Name;
  // Today's day number from the face's clock, for the chart's mark; none draws none.
  std::optional<std::int64_t> Today;
};

// How a face shows an answer.
enum class AnswerKind {
  // The chart (or, for a month step, the step taken).
  Chart,
  // A message box with Message, then Note written at (200, 180) over the picture as it
  // stands: a field that is not plain digits, or a month or day outside its range.
  InputMessage,
  // The error box with Message, the picture cleared: a field that is empty or beyond
  // the 32-bit range.
  ConversionError,
  // A message box with Message, the picture cleared and the refusal note drawn: the
  // examined month begins before the birth date.
  Refused,
};

// The message box of a field with a character that is not a digit.
inline constexpr std::string_view InputErrorMessage = Text(TextId::InputErrorMessage);
// The note under it for a character from the input method (a full-width digit).
inline constexpr std::string_view InputMethodNote = Text(TextId::InputMethodNote);
// The note under it for any other character (a sign, a letter, a blank).
inline constexpr std::string_view DigitsOnlyNote = Text(TextId::DigitsOnlyNote);
// The message box of an examined month that begins before the birth date.
inline constexpr std::string_view RefusalMessage = Text(TextId::RefusalMessage);

// The answer to Display (and to every command that redraws): the field check, the
// conversion, the ranges, the refusal, then the month's figures. Dates is filled for
// Chart and Refused, Month for Chart and Refused, and Month.Title (the printed title
// line) for Chart. The title names the person by Name, or leaves NoName for the name
// to be written by hand when Name is empty.
struct ChartAnswer {
  AnswerKind Kind = AnswerKind::Chart;
  std::string Message;
  std::string Note;
  ChartDates Dates;
  ChartMonth Month;
};
ChartAnswer AskChart(const FieldTexts& fields);

// The answer to the previous- and next-month commands: the field check, the
// conversion of the examined year and month, the month's range, then the step. For
// Chart, ExaminedEra, ExaminedYear and ExaminedMonth hold the new examined month,
// written without leading zeros; the face writes them into its controls and redraws.
struct StepAnswer {
  AnswerKind Kind = AnswerKind::Chart;
  std::string Message;
  std::string Note;
  EraCode ExaminedEra = Seireki;
  std::string ExaminedYear;
  std::string ExaminedMonth;
};
StepAnswer AskPreviousMonth(const FieldTexts& fields);
StepAnswer AskNextMonth(const FieldTexts& fields);
// The answer to the this-month command: today's month, in 令和 when the examined era
// is 令和 and today lies in it, in 西暦 otherwise. Always Chart; the birth fields are
// not read, so they stay as typed.
StepAnswer AskThisMonth(const FieldTexts& fields, std::int64_t todayYear, std::int64_t todayMonth);

// The answer to registering: the field check of all five fields, then the conversion
// and ranges of the birth date only. Chart means the birth date may be registered.
struct BirthAnswer {
  AnswerKind Kind = AnswerKind::Chart;
  std::string Message;
  std::string Note;
};
BirthAnswer AskBirthDate(const FieldTexts& fields);

// The fields at start-up for today: the examined month is today's, the birth date the
// first of the same month twenty years before, all in 西暦.
FieldTexts DefaultFields(std::int64_t todayYear, std::int64_t todayMonth);
