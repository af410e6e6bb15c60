// SPDX-License-Identifier: MIT

// The five number fields and the two era selectors, from the input check to the
// drawn chart: whatever is typed, the program refuses it with a message or draws a
// chart whose every figure is in range.
//
// Input: the first two bytes are the birth and examined era selectors' indices as
// characters ("0" to "5"; any other byte gives its own distance from "0", which no
// selector can hold but the computation must survive). The rest is UTF-8, split at
// LF into Edit1, Edit2, Edit3, Edit4 and Edit5; the last field takes everything left.

#include "Biorhythm.h"
#include "Chart.h"
#include "FuzzCheck.h"
#include "Fields.h"
#include "Form.h"
#include "Navigation.h"
#include "Drawing.h"
#include "Sexagenary.h"
#include "SolarTerms.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace {

constexpr std::size_t FieldCount = 5;

// The value of a digits-only text, or nothing above the 32-bit range: the reference
// StrToInt must agree with.
std::optional<std::int64_t> DigitsValue(const std::string& text) {
  std::int64_t value = 0;
  for (const char c : text) {
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
  return value;
}

bool DigitsOnly(const std::string& text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Months counted from year 0 of the Gregorian calendar, with the month as typed.
std::int64_t MonthIndex(const EraMonth& at) {
  return GregorianYear(at.era, at.year) * 12 + at.month;
}

void CheckSteps(const EraMonth& from) {
  const EraMonth next = NextMonth(from);
  const EraMonth previous = PreviousMonth(from);
  Check(MonthIndex(next) == MonthIndex(from) + 1, "the next month is one month on");
  Check(MonthIndex(previous) == MonthIndex(from) - 1, "the previous month is one month back");
  const bool inRange = from.era >= 0 && from.era < EraCount;
  Check(!inRange || (next.era >= 0 && next.era < EraCount && previous.era >= 0 &&
                     previous.era < EraCount),
        "a step keeps an era of the selector");
}

void CheckMonth(const ChartMonth& month) {
  Check(month.DaysInMonth >= 28 && month.DaysInMonth <= 31, "DaysInMonth in [28, 31]");
  Check(month.ElapsedDays == month.MonthStartDayNumber - month.BirthDayNumber,
        "ElapsedDays is the difference of the day numbers");
  const TenchusatsuPair& pair = month.Pair;
  Check(pair.Branch1 >= 0 && pair.Branch1 <= 10 && pair.Branch1 % 2 == 0, "Branch1 even in [0, 10]");
  Check(pair.Branch2 == pair.Branch1 + 1, "Branch2 follows Branch1");
  Check(pair.Month1 >= 1 && pair.Month1 <= 12 && pair.Month2 >= 1 && pair.Month2 <= 11,
        "the 天中殺 months are months");
  for (int j = 0; j < month.DaysInMonth; ++j) {
    const ChartDay& day = month.Days[static_cast<std::size_t>(j)];
    Check(day.DayNumber == month.MonthStartDayNumber + j, "the columns are consecutive days");
    Check(DayNumber(day.Date.Year, day.Date.Month, day.Date.Day) == day.DayNumber, "each column's date");
    Check(!day.HasPillars || (day.Month.Stem >= 0 && day.Month.Stem < StemCount && day.Month.Branch >= 0 &&
                              day.Month.Branch < BranchCount),
          "a month pillar in the tables");
    Check(day.SetsuTerm == -1 || (day.SetsuTerm % 2 == 1 && day.SetsuSecond >= 0 && day.SetsuSecond < 86400),
          "a 節 and its moment in the day");
    for (const int value : day.Values) Check(value >= -79 && value <= 79, "a curve value in [-79, 79]");
    Check(IsRefused(month) || !DayWords(month, j).empty(), "every day of a drawn month in words");
  }
}

// Every point of the scale-1 chart lies on the 721 x 417 picture (the clearing
// rectangle reaches 720 x 420).
void CheckChart(const Drawing& canvas, const ChartMonth& month) {
  int dayNumbers = 0;
  for (const Primitive& p : canvas.Primitives()) {
    const bool pointInside = p.x1 >= 0 && p.x1 <= 720 && p.y1 >= 0 && p.y1 <= 420;
    const bool boxInside = p.x2 >= 0 && p.x2 <= 720 && p.y2 >= 0 && p.y2 <= 420;
    Check(pointInside && boxInside, "every primitive on the picture");
    if (p.kind == PrimitiveKind::TextOut) {
      Check(!p.text.empty(), "no empty text");
      if (p.y1 == 265 && p.x1 % 20 == 5 && p.x1 < 20 * month.DaysInMonth) ++dayNumbers;
    }
  }
  Check(dayNumbers == month.DaysInMonth, "one day number per day of the month");
  Check(canvas.PenColor() == clBlack && canvas.BrushColor() == clWhite &&
            canvas.FontColor() == clBlack,
        "the chart leaves pen black, brush white, font black");
}

// The printed chart is the screen chart at four times its coordinates.
void CheckScaled(const Drawing& screen, const ChartMonth& month) {
  Drawing paper;
  DrawMonthChart(paper, month, 4);
  const auto& small = screen.Primitives();
  const auto& large = paper.Primitives();
  Check(small.size() == large.size(), "the same primitives at every scale");
  for (std::size_t i = 0; i < small.size(); ++i) {
    Check(large[i].x1 == 4 * small[i].x1 && large[i].y1 == 4 * small[i].y1 &&
              large[i].x2 == 4 * small[i].x2 && large[i].y2 == 4 * small[i].y2 &&
              large[i].text == small[i].text,
          "each primitive at four times its coordinates");
  }
}

bool InChartYears(EraCode era, std::int64_t year) {
  const std::int64_t gregorian = GregorianYear(era, year);
  return gregorian >= FirstChartYear && gregorian <= LastChartYear;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const EraCode birthEra = static_cast<signed char>(data[0]) - '0';
  const EraCode examinedEra = static_cast<signed char>(data[1]) - '0';
  const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);

  std::array<std::string, FieldCount> fields;
  std::size_t start = 0;
  for (std::size_t k = 0; k < FieldCount; ++k) {
    const std::size_t lf = k + 1 < FieldCount ? rest.find('\n', start) : std::string_view::npos;
    const std::string_view piece = rest.substr(start, lf == std::string_view::npos ? rest.npos : lf - start);
    fields[k] = std::string(piece);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }

  FieldTexts texts;
  texts.BirthEra = birthEra;
  texts.BirthYear = fields[0];
  texts.BirthMonth = fields[1];
  texts.BirthDay = fields[2];
  texts.ExaminedEra = examinedEra;
  texts.ExaminedYear = fields[3];
  texts.ExaminedMonth = fields[4];
  const ChartAnswer answer = AskChart(texts);
  const StepAnswer next = AskNextMonth(texts);
  if (next.Kind == AnswerKind::Chart) {
    const FieldNumber month = StrToInt(next.ExaminedMonth);
    Check(month.status == Conversion::Ok && month.value >= 1 && month.value <= 12,
          "no step writes a month outside 1 to 12");
    const FieldNumber year = StrToInt(next.ExaminedYear);
    Check(year.status == Conversion::Ok && InChartYears(next.ExaminedEra, year.value),
          "no step leaves the chart's years");
  }

  const std::optional<BadField> bad = FindBadField(fields);
  for (std::size_t k = 0; k < FieldCount; ++k) {
    const bool beforeBad = !bad || k < bad->index;
    if (beforeBad) Check(DigitsOnly(fields[k]), "FindBadField passes only digits");
    if (bad && k == bad->index) Check(!DigitsOnly(fields[k]), "FindBadField names a field with a non-digit");
  }
  if (bad) {
    Check(answer.Kind == AnswerKind::InputMessage && !answer.Note.empty(), "a bad field gets the box and a note");
    return 0;
  }

  std::array<std::int64_t, FieldCount> values{};
  std::array<bool, FieldCount> converted{};
  for (std::size_t k = 0; k < FieldCount; ++k) {
    const std::optional<std::int64_t> expected = fields[k].empty() ? std::nullopt : DigitsValue(fields[k]);
    const FieldNumber value = StrToInt(fields[k]);
    converted[k] = value.status == Conversion::Ok;
    if (converted[k]) {
      values[k] = value.value;
      Check(expected.has_value() && *expected == values[k], "StrToInt gives the digits' value");
    } else {
      Check(!expected.has_value(), "StrToInt refuses only empty or too large texts");
      const std::string message = ConversionErrorMessage(TextId::BirthYearFieldLabel, value.status);
      Check(message.size() < 200, "the conversion error stays short whatever the field holds");
    }
  }
  // The answer the fields call for, in the order the chart reads them: the birth
  // date converted and in range, then the examined month.
  const auto expectedKind = [&] {
    if (!converted[0] || !converted[1] || !converted[2]) return AnswerKind::ConversionError;
    if (values[1] < 1 || values[1] > 12) return AnswerKind::InputMessage;
    if (!InChartYears(birthEra, values[0])) return AnswerKind::InputMessage;
    if (values[2] < 1 || values[2] > DaysInMonth(GregorianYear(birthEra, values[0]), values[1])) {
      return AnswerKind::InputMessage;
    }
    if (!converted[3] || !converted[4]) return AnswerKind::ConversionError;
    if (values[4] < 1 || values[4] > 12) return AnswerKind::InputMessage;
    if (!InChartYears(examinedEra, values[3])) return AnswerKind::InputMessage;
    return AnswerKind::Chart;
  }();
  if (expectedKind != AnswerKind::Chart) {
    Check(answer.Kind == expectedKind, "the fields get the box they call for");
    return 0;
  }
  Check(answer.Kind == AnswerKind::Chart || answer.Kind == AnswerKind::Refused,
        "dates in range are drawn or refused");

  CheckSteps({examinedEra, values[3], values[4]});
  const ChartDates dates{birthEra, values[0], values[1], values[2], examinedEra, values[3], values[4]};
  const ChartMonth month = ComputeChartMonth(dates);
  CheckMonth(month);
  if (IsRefused(month)) return 0;
  Drawing canvas;
  DrawMonthChart(canvas, month, 1);
  CheckChart(canvas, month);
  CheckScaled(canvas, month);
  return 0;
}
