// SPDX-License-Identifier: MIT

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
#include "Layout.h"
#include "Register.h"
#include "RegisterBytes.h"
#include "RegisterMessages.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Code page 932 as the browser converts it (cp932.js), through the module's
// norbexCodec. Each call hands the text over and takes the result back into out,
// which holds the longest result there can be; the count written is returned.
EM_JS(int, NorbexFromCp932, (const char* bytes, int size, char* out, int capacity), {
  const text = Module.norbexCodec.fromCp932(HEAPU8.slice(bytes, bytes + size));
  return new TextEncoder().encodeInto(text, HEAPU8.subarray(out, out + capacity)).written;
});
EM_JS(int, NorbexToCp932, (const char* utf8, int size, char* out, int capacity), {
  const bytes = Module.norbexCodec.toCp932(new TextDecoder().decode(HEAPU8.slice(utf8, utf8 + size)));
  const n = Math.min(bytes.length, capacity);
  HEAPU8.set(bytes.subarray(0, n), out);
  return n;
});

namespace {

class PageCodec : public Cp932Codec {
 public:
  // A byte gives at most three bytes of UTF-8 (a half-width katakana).
  std::string FromCp932(std::string_view bytes) const override {
    return Converted(bytes, 3, NorbexFromCp932);
  }
  // A character of one or more bytes of UTF-8 gives at most two bytes.
  std::string ToCp932(std::string_view utf8) const override { return Converted(utf8, 2, NorbexToCp932); }

 private:
  static std::string Converted(std::string_view text, std::size_t factor,
                               int (*convert)(const char*, int, char*, int)) {
    std::string out(text.size() * factor, '\0');
    const int n = convert(text.data(), static_cast<int>(text.size()), out.data(), static_cast<int>(out.size()));
    out.resize(static_cast<std::size_t>(std::max(n, 0)));
    return out;
  }
};

// The texts of the last answer, read by the page through norbex_part.
enum Part { Message, Note, Title, ExaminedYear, ExaminedMonth, Description, Label, Bytes, PartCount };

FieldTexts g_fields;
std::string g_input;  // what the page writes before norbex_set_field
std::array<std::string, PartCount> g_parts;
EraCode g_examinedEra = Seireki;
DrawingBuffer g_drawing;
// The figures of the chart on the picture, for the days' texts; none after a
// drawing that is no chart.
ChartMonth g_month;
bool g_hasMonth = false;
const PageCodec g_codec;
// The register as the page keeps it, most recent first.
BirthRegister g_register = EmptyRegister();
// Where the page keeps the register, as its messages name it.
constexpr std::string_view RegisterName = "Biodata.txt";

int Kind(AnswerKind kind) { return static_cast<int>(kind); }

void Start(const std::string& message, const std::string& note) {
  for (std::string& part : g_parts) part.clear();
  g_parts[Message] = message;
  g_parts[Note] = note;
  g_drawing.Clear();
}

// The note of a field the check refuses, written over the picture as it stands.
void DrawNote(const std::string& note) { DrawInputNote(g_drawing, note); }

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
// The this-month command for the page's local date: like a month step.
EMSCRIPTEN_KEEPALIVE int norbex_this_month(int todayYear, int todayMonth) {
  return Step(AskThisMonth(g_fields, todayYear, todayMonth));
}
// The page's local date, for today's mark on the next chart.
EMSCRIPTEN_KEEPALIVE void norbex_set_today(int year, int month, int day) {
  g_fields.Today = DayNumber(year, month, day);
}

// The window's names and texts, for the page to label its controls, into part 6:
// one line each, fields apart by tabs: "control", a control's name and caption ("&"
// before its access key), for each control with a caption and each menu command;
// "era", the era code and name of each era selector item, left to right; "font" and
// a family, in the order they are tried; "size" and the font's pixel size;
// "caption" and the window's caption.
EMSCRIPTEN_KEEPALIVE void norbex_layout() {
  std::string& out = g_parts[Label];
  out.clear();
  const auto line = [&](std::string_view kind, std::string_view a, std::string_view b) {
    out.append(kind).append("\t").append(a).append("\t").append(b).append("\n");
  };
  for (const ControlPlace& place : WindowControls) {
    if (!place.caption.empty()) line("control", place.name, place.caption);
  }
  for (const MenuItem& item : MenuCommands) line("control", item.name, item.caption);
  for (const EraCode era : EraSelectorItems) {
    line("era", std::to_string(era), EraNames[static_cast<std::size_t>(era)]);
  }
  for (const std::string_view family : FontFamilies) line("font", family, "");
  line("size", std::to_string(FontPixelSize), "");
  line("caption", WindowCaption, "");
}

// The fields for today, written into parts 0 to 4 (Edit1 to Edit5); the birth era is
// returned, the examined era is norbex_examined_era.
EMSCRIPTEN_KEEPALIVE int norbex_default_fields(int todayYear, int todayMonth) {
  const FieldTexts fields = DefaultFields(todayYear, todayMonth);
  g_examinedEra = fields.ExaminedEra;
  for (std::string& part : g_parts) part.clear();
  g_parts[0] = fields.BirthYear;
  g_parts[1] = fields.BirthMonth;
  g_parts[2] = fields.BirthDay;
  g_parts[3] = fields.ExaminedYear;
  g_parts[4] = fields.ExaminedMonth;
  return fields.BirthEra;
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

// ---- The register ----

// The bytes of the register file a first start writes, into part 7.
EMSCRIPTEN_KEEPALIVE void norbex_register_default() { g_parts[Bytes] = DefaultRegisterFileBytes; }

// The most bytes of a file a read looks at: a longer file may be cut to this.
EMSCRIPTEN_KEEPALIVE double norbex_register_max_read() { return static_cast<double>(RegisterMaxReadBytes); }

// Reads the first size bytes of the input buffer as a register file, named name
// (UTF-8, in the part Label) in the message. 1: the register is now what they hold;
// 0: they do not read, the register is unchanged and the message says so.
EMSCRIPTEN_KEEPALIVE int norbex_register_read(int size) {
  const std::string_view bytes(g_input.data(), std::min(g_input.size(), static_cast<std::size_t>(std::max(size, 0))));
  const std::optional<BirthRegister> read = ReadRegisterBytes(bytes, g_codec);
  const std::string name = g_parts[Label].empty() ? std::string(RegisterName) : g_parts[Label];
  for (std::string& part : g_parts) part.clear();
  if (!read) {
    g_parts[Message] = NotReadMessage(name, LineTooLongCause);
    return 0;
  }
  g_register = *read;
  return 1;
}

// The name a following norbex_register_read gives in its message: the first size
// bytes of the input buffer.
EMSCRIPTEN_KEEPALIVE void norbex_register_name(int size) {
  g_parts[Label] = g_input.substr(0, std::min(g_input.size(), static_cast<std::size_t>(std::max(size, 0))));
}

// The register's file, byte for byte as the desktop saves it, into part 7.
EMSCRIPTEN_KEEPALIVE void norbex_register_bytes() { g_parts[Bytes] = RegisterFileBytes(g_register, g_codec); }

// The message of a register the page could not store.
EMSCRIPTEN_KEEPALIVE void norbex_register_not_stored() {
  g_parts[Message] = NotWrittenMessage(RegisterName, WriteBrokeOffCause, true);
}

// The message of a register command refused because the kept register does not read.
EMSCRIPTEN_KEEPALIVE void norbex_register_not_overwritten() {
  g_parts[Message] = NotOverwrittenMessage(RegisterName);
}

// The entries in use, [0, 10]; entry k's label for the list into part 6.
EMSCRIPTEN_KEEPALIVE int norbex_register_count() { return EntriesInUse(g_register); }
EMSCRIPTEN_KEEPALIVE void norbex_register_label(int k) {
  g_parts[Label] = k >= 0 && k < EntriesInUse(g_register) ? EntryLabel(g_register[static_cast<std::size_t>(k)]) : std::string();
}

// Entry k's birth date for the fields: its era code (-1 for none the selector has),
// or -2 when there is no entry k; year, month and day into parts 0 to 2.
EMSCRIPTEN_KEEPALIVE int norbex_register_entry(int k) {
  for (std::string& part : g_parts) part.clear();
  if (k < 0 || k >= EntriesInUse(g_register)) return -2;
  const RegisterEntry& entry = g_register[static_cast<std::size_t>(k)];
  g_parts[0] = entry.Year;
  g_parts[1] = entry.Month;
  g_parts[2] = entry.Day;
  return EntryEraIndex(entry);
}

// The Register command: the check of the fields, then the birth date of the fields
// at the head of the register. The answer's kind as for Display; for a chart the
// register has changed and the page stores norbex_register_bytes.
EMSCRIPTEN_KEEPALIVE int norbex_register_add() {
  const BirthAnswer answer = AskBirthDate(g_fields);
  Start(answer.Message, answer.Note);
  if (answer.Kind == AnswerKind::Chart) {
    g_register = Registered(g_register, EntryOf(g_fields.BirthEra, g_fields.BirthYear,
                                                g_fields.BirthMonth, g_fields.BirthDay));
  } else if (answer.Kind == AnswerKind::InputMessage) {
    DrawNote(answer.Note);
  }
  return Kind(answer.Kind);
}

}  // extern "C"
