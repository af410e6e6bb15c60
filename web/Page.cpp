// The page's way into the core. The page reads its controls into the fields here,
// asks for a command's answer, and shows what comes back: the answer's kind, its
// texts and the drawing to play on Image1. Every rule (the field check, the
// conversions, the refusal, the notes, the month steps, the chart) is the core's;
// this file only carries texts and drawings across.
//
// The exports are plain C functions over the module's memory rather than embind:
// the page needs a dozen of them, and embind's runtime would weigh more than the
// whole core.

#include "Calendar.h"
#include "Chart.h"
#include "DrawingBuffer.h"
#include "Form.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

// The texts of the last answer, read by the page through norbex_part.
enum Part { Message, Note, Title, ExaminedYear, ExaminedMonth, Description, PartCount };

FieldTexts g_fields;
std::string g_input;  // what the page writes before norbex_set_field
std::array<std::string, PartCount> g_parts;
EraCode g_examinedEra = Seireki;
DrawingBuffer g_drawing;
// The figures of the chart on the picture, for the days' texts; none after a
// drawing that is no chart.
ChartMonth g_month;
bool g_hasMonth = false;

int Kind(AnswerKind kind) { return static_cast<int>(kind); }

void Start(const std::string& message, const std::string& note) {
  for (std::string& part : g_parts) part.clear();
  g_parts[Message] = message;
  g_parts[Note] = note;
  g_drawing.Clear();
}

// The note of a field the check refuses, written over the picture as it stands.
void DrawNote(const std::string& note) {
  (void)note;
  DrawInputNote(g_drawing);
}

}  // namespace

extern "C" {

// A buffer of at least size bytes for the page to write a text into.
EMSCRIPTEN_KEEPALIVE char* norbex_input(int size) {
  g_input.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  return g_input.data();
}

// Field index (0 to 4: Edit1 to Edit5) takes the first size bytes of the input
// buffer, UTF-8.
EMSCRIPTEN_KEEPALIVE void norbex_set_field(int index, int size) {
  const std::size_t n = size > 0 ? std::min(static_cast<std::size_t>(size), g_input.size()) : 0;
  std::string text = g_input.substr(0, n);
  switch (index) {
    case 0: g_fields.BirthYear = std::move(text); break;
    case 1: g_fields.BirthMonth = std::move(text); break;
    case 2: g_fields.BirthDay = std::move(text); break;
    case 3: g_fields.ExaminedYear = std::move(text); break;
    case 4: g_fields.ExaminedMonth = std::move(text); break;
    default: break;
  }
}

// The era codes the two selectors show.
EMSCRIPTEN_KEEPALIVE void norbex_set_eras(int birthEra, int examinedEra) {
  g_fields.BirthEra = birthEra;
  g_fields.ExaminedEra = examinedEra;
}

// Display: the answer's kind (0 chart, 1 input message, 2 conversion error, 3
// refused), its message and note, the printed title, and the drawing.
EMSCRIPTEN_KEEPALIVE int norbex_display() {
  const ChartAnswer answer = AskChart(g_fields);
  Start(answer.Message, answer.Note);
  switch (answer.Kind) {
    case AnswerKind::Chart:
      ClearChart(g_drawing);
      DrawMonthChart(g_drawing, answer.Month, 1);
      g_parts[Title] = answer.Title;
      g_month = answer.Month;
      g_hasMonth = true;
      break;
    case AnswerKind::Refused:
      ClearChart(g_drawing);
      DrawRefusalNote(g_drawing);
      g_hasMonth = false;
      break;
    case AnswerKind::ConversionError:
      ClearChart(g_drawing);
      g_hasMonth = false;
      break;
    case AnswerKind::InputMessage:
      DrawNote(answer.Note);
      break;
  }
  return Kind(answer.Kind);
}

// The month steps: for a chart answer the new examined month (norbex_examined_era,
// parts 3 and 4), which the page writes into its controls before it displays.
static int Step(const StepAnswer& answer) {
  Start(answer.Message, answer.Note);
  if (answer.Kind == AnswerKind::Chart) {
    g_examinedEra = answer.ExaminedEra;
    g_parts[ExaminedYear] = answer.ExaminedYear;
    g_parts[ExaminedMonth] = answer.ExaminedMonth;
  } else if (answer.Kind == AnswerKind::InputMessage) {
    DrawNote(answer.Note);
  }
  return Kind(answer.Kind);
}
EMSCRIPTEN_KEEPALIVE int norbex_previous() { return Step(AskPreviousMonth(g_fields)); }
EMSCRIPTEN_KEEPALIVE int norbex_next() { return Step(AskNextMonth(g_fields)); }
EMSCRIPTEN_KEEPALIVE int norbex_examined_era() { return g_examinedEra; }

// The fields for today, written into parts 0 to 4 (Edit1 to Edit5), both eras 西暦.
EMSCRIPTEN_KEEPALIVE void norbex_default_fields(int todayYear, int todayMonth) {
  const FieldTexts fields = DefaultFields(todayYear, todayMonth);
  g_parts = {fields.BirthYear, fields.BirthMonth, fields.BirthDay, fields.ExaminedYear,
             fields.ExaminedMonth, {}};
}

EMSCRIPTEN_KEEPALIVE const char* norbex_part(int part) {
  return part >= 0 && part < PartCount ? g_parts[static_cast<std::size_t>(part)].data() : "";
}
EMSCRIPTEN_KEEPALIVE int norbex_part_size(int part) {
  return part >= 0 && part < PartCount ? static_cast<int>(g_parts[static_cast<std::size_t>(part)].size()) : 0;
}

// The last answer's drawing: words, their count, and the texts they point into.
EMSCRIPTEN_KEEPALIVE const std::int32_t* norbex_drawing() { return g_drawing.Words().data(); }
EMSCRIPTEN_KEEPALIVE int norbex_drawing_words() { return static_cast<int>(g_drawing.Words().size()); }
EMSCRIPTEN_KEEPALIVE const char* norbex_drawing_texts() { return g_drawing.Texts().data(); }
EMSCRIPTEN_KEEPALIVE int norbex_drawing_texts_size() { return static_cast<int>(g_drawing.Texts().size()); }

// The days of the chart on the picture: their count (0 when the picture shows no
// chart), and one day's text, into part 5.
EMSCRIPTEN_KEEPALIVE int norbex_day_count() { return g_hasMonth ? g_month.DaysInMonth : 0; }
EMSCRIPTEN_KEEPALIVE int norbex_describe_day(int column) {
  g_parts[Description] = g_hasMonth ? DescribeDay(g_month, column) : std::string();
  return static_cast<int>(g_parts[Description].size());
}

}  // extern "C"
