// SPDX-License-Identifier: MIT

// The page's way into the core: one call per command with the request as JSON, one
// JSON answer back, and the drawings to play beside it. The program model decides
// everything; this file carries requests, answers, texts and drawings across, and
// keeps the register in the browser's storage through the page's norbexStore.
//
// JSON rather than embind: the answers are small trees of texts and numbers that the
// page reads as they are, and embind's runtime would weigh more than the core.

#include "Calendar.h"
#include "Chart.h"
#include "DrawingBuffer.h"
#include "Form.h"
#include "Layout.h"
#include "PlanInput.h"
#include "ProgramModel.h"
#include "RegisterBytes.h"
#include "RegisterMessages.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using Json = nlohmann::json;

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

// The browser's zone, which the module has no data of its own for: the moment, in
// seconds since 1970 UTC, when the browser's clocks show the time of the day. Date
// places a time in a DST gap past the gap.
EM_JS(double, NorbexLocalToUtc, (int year, int month, int day, int minutes), {
  const date = new Date(2000, 0, 1);
  date.setFullYear(year, month - 1, day);
  date.setHours(Math.floor(minutes / 60), minutes % 60, 0, 0);
  return Math.floor(date.getTime() / 1000);
});

std::int64_t BrowserZone(const CivilDate& day, int minutes) {
  return static_cast<std::int64_t>(NorbexLocalToUtc(static_cast<int>(day.Year), day.Month, day.Day, minutes));
}

// The register's bytes in the browser's storage, through the module's norbexStore:
// read() gives the bytes or null, write(bytes) stores them; either throws when the
// browser refuses. Read gives the count of bytes (kept for NorbexStoreTake), -1 for
// none stored, -2 when storage refuses; write 0 when stored, 1 when refused, 2 when
// full (the StoreWritten codes).
EM_JS(int, NorbexStoreRead, (), {
  try {
    const bytes = Module.norbexStore.read();
    if (bytes === null) return -1;
    Module.norbexRead = bytes;
    return bytes.length;
  } catch (e) {
    return -2;
  }
});
EM_JS(void, NorbexStoreTake, (char* out, int size), {
  HEAPU8.set(Module.norbexRead.subarray(0, size), out);
  Module.norbexRead = null;
});
EM_JS(int, NorbexStoreWrite, (const char* bytes, int size), {
  try {
    Module.norbexStore.write(HEAPU8.slice(bytes, bytes + size));
    return 0;
  } catch (e) {
    return e && e.name === 'QuotaExceededError' ? 2 : 1;
  }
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

// Where the page keeps the register, as its messages name it.
constexpr std::string_view RegisterName = "Biodata.txt";

// What NorbexStoreWrite gives.
enum class StoreWritten { Stored = 0, Refused = 1, Full = 2 };

class PageStore final : public RegisterStore {
 public:
  std::string Place() const override { return std::string(RegisterName); }
  ReadResult Read() override {
    const int size = NorbexStoreRead();
    if (size == -1) return {Cause::NotFound, {}};
    if (size < 0) return {Status::Unavailable, {}, std::string(Text(TextId::StorageUnavailableMessage))};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    NorbexStoreTake(bytes.data(), size);
    return {Status::Read, std::move(bytes), {}};
  }
  WriteResult Write(std::string_view bytes, bool creating) override {
    const int written = NorbexStoreWrite(bytes.data(), static_cast<int>(bytes.size()));
    if (written == 0) return {};
    if (written == 2) return {false, std::string(Text(TextId::StorageFullMessage))};
    if (creating) return {false, NotCreatedMessage(RegisterName, WriteBrokeOffCause)};
    return {false, NotWrittenMessage(RegisterName, WriteBrokeOffCause, true)};
  }
};

const PageCodec g_codec;
PageStore g_store;
ProgramModel g_model(g_store, g_codec);

std::string g_input;   // what the page hands over: a request, a file's bytes
std::string g_output;  // the last answer as JSON, or bytes
Answer g_answer;       // the last command's answer, for its drawings
DrawingBuffer g_drawing;

// A member of an object, read safely: a missing member or one of another type gives
// the fallback (the library would abort on a wrong type without exceptions).
const Json* Member(const Json& json, const char* key) {
  if (!json.is_object()) return nullptr;
  const auto it = json.find(key);
  return it == json.end() ? nullptr : &*it;
}
std::string TextMember(const Json& json, const char* key) {
  const Json* member = Member(json, key);
  return member != nullptr && member->is_string() ? member->get<std::string>() : std::string();
}
std::int64_t NumberMember(const Json& json, const char* key, std::int64_t fallback) {
  const Json* member = Member(json, key);
  return member != nullptr && member->is_number_integer() ? member->get<std::int64_t>() : fallback;
}

FieldTexts FieldsOf(const Json& json) {
  FieldTexts fields;
  if (!json.is_object()) return fields;
  const auto text = [&](const char* key) { return TextMember(json, key); };
  const auto era = [&](const char* key) {
    return static_cast<EraCode>(std::clamp<std::int64_t>(NumberMember(json, key, Seireki), -1, EraCount));
  };
  fields.BirthEra = era("birthEra");
  fields.BirthYear = text("birthYear");
  fields.BirthMonth = text("birthMonth");
  fields.BirthDay = text("birthDay");
  fields.ExaminedEra = era("examinedEra");
  fields.ExaminedYear = text("examinedYear");
  fields.ExaminedMonth = text("examinedMonth");
  return fields;
}

Json FieldsJson(const FieldTexts& fields) {
  return {{"birthEra", fields.BirthEra},         {"birthYear", fields.BirthYear},
          {"birthMonth", fields.BirthMonth},     {"birthDay", fields.BirthDay},
          {"examinedEra", fields.ExaminedEra},   {"examinedYear", fields.ExaminedYear},
          {"examinedMonth", fields.ExaminedMonth}};
}

constexpr const char* PictureName(PictureChange change) {
  switch (change) {
    case PictureChange::Replaced: return "replaced";
    case PictureChange::Overlaid: return "overlaid";
    case PictureChange::None: break;
  }
  return "none";
}

// Invalid UTF-8 (a file's name, say) is replaced, never a reason to fail.
std::string Dumped(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json AnswerJson(const Answer& answer) {
  Json out = {{"picture", PictureName(answer.Picture)}, {"days", answer.DayCount},
              {"note", !answer.Note.Empty()}};
  if (answer.Fields) out["fields"] = FieldsJson(*answer.Fields);
  if (answer.List) {
    out["list"] = {{"labels", answer.List->Labels}, {"box", answer.List->BoxText}, {"chosen", answer.List->Chosen}};
  }
  Json boxes = Json::array();
  for (const Answer::Box& box : answer.Boxes) {
    boxes.push_back({{"kind", box.Kind == BoxKind::Error ? "error" : "message"}, {"text", box.Text}});
  }
  out["boxes"] = std::move(boxes);
  if (answer.AskName) out["askName"] = {{"prefill", answer.NamePrefill}};
  if (answer.AskConfirm) out["question"] = answer.Question;
  out["print"] = answer.Print;
  if (answer.AskCalendar) {
    const CalendarChoice& choice = *answer.AskCalendar;
    out["askCalendar"] = {{"from", choice.From},
                          {"months", choice.Months},
                          {"koyomi", choice.Koyomi},
                          {"alarm", choice.Alarm ? Json(*choice.Alarm) : Json()},
                          {"alarmOffered", AlarmTimeText(DefaultAlarmMinutes)}};
    const AlarmKindSet kinds = OfferedAlarmKinds(choice.AlarmKinds);
    Json offered = Json::array();
    for (const AlarmKindChoice& kind : AlarmKindChoices) {
      offered.push_back({{"key", kind.Key},
                         {"label", Text(kind.Label)},
                         {"checked", kinds.test(static_cast<std::size_t>(kind.Kind))}});
    }
    out["askCalendar"]["alarmKinds"] = std::move(offered);
    out["askCalendar"]["alarmKindsLabel"] = Text(TextId::CalendarAlarmKindsLabel);
  }
  if (answer.File) out["file"] = {{"name", answer.File->Name}, {"type", answer.File->Type}, {"text", answer.File->Bytes}};
  if (answer.ShowYear) out["year"] = {{"caption", answer.YearCaption}};
  return out;
}

// [y, m, d]; a year 0 January 1 for anything else.
CivilDate DateOf(const Json* json) {
  if (json == nullptr || !json->is_array() || json->size() != 3) return {};
  for (const Json& part : *json) {
    if (!part.is_number_integer()) return {};
  }
  const auto part = [&](std::size_t i) { return (*json)[i].get<std::int64_t>(); };
  return {std::clamp<std::int64_t>(part(0), -1000000, 1000000),
          static_cast<int>(std::clamp<std::int64_t>(part(1), 1, 12)),
          static_cast<int>(std::clamp<std::int64_t>(part(2), 1, 31))};
}

Answer Run(const Json& request, std::string_view bytes) {
  if (!request.is_object()) return {};
  const std::string command = TextMember(request, "command");
  const Json* today = Member(request, "today");
  if (today != nullptr) g_model.SetToday(DateOf(today));
  const Json* fieldsJson = Member(request, "fields");
  const FieldTexts fields = FieldsOf(fieldsJson != nullptr ? *fieldsJson : Json());
  if (command == "start") return g_model.Start(DateOf(today));
  if (command == "display") return g_model.Display(fields);
  if (command == "previous") return g_model.PreviousMonth(fields);
  if (command == "next") return g_model.NextMonth(fields);
  if (command == "thisMonth") return g_model.ThisMonth(fields);
  if (command == "print") return g_model.Print(fields);
  if (command == "choose") {
    return g_model.Choose(fields, static_cast<int>(std::clamp<std::int64_t>(NumberMember(request, "index", -1), -1, 100)));
  }
  if (command == "register") return g_model.Register(fields);
  if (command == "rename" || command == "remove") {
    const int k = static_cast<int>(std::clamp<std::int64_t>(NumberMember(request, "index", -1), -1, 100));
    return command == "rename" ? g_model.Rename(k) : g_model.Remove(k);
  }
  if (command == "name") {
    const Json* name = Member(request, "name");
    return g_model.NameGiven(name != nullptr && name->is_string()
                                 ? std::optional<std::string>(name->get<std::string>())
                                 : std::nullopt);
  }
  if (command == "import") return g_model.Import(fields, bytes, TextMember(request, "fileName"));
  if (command == "exportCalendar") return g_model.ExportCalendar(fields);
  if (command == "calendar") {
    const Json* choice = Member(request, "choice");
    const Json empty = Json::object();
    const Json& c = choice != nullptr ? *choice : empty;
    const Json* koyomi = Member(c, "koyomi");
    const Json* alarm = Member(c, "alarm");
    // The kinds' keys as a list; the core reads them joined, and refuses any it does
    // not know.
    const Json* kinds = Member(c, "alarmKinds");
    std::optional<std::string> kindsText;
    if (kinds != nullptr && kinds->is_array()) {
      kindsText.emplace();
      for (const Json& key : *kinds) {
        if (!kindsText->empty()) *kindsText += ',';
        *kindsText += key.is_string() ? key.get<std::string>() : std::string("?");
      }
    }
    return g_model.CalendarChosen({TextMember(c, "from"), TextMember(c, "months"),
                                   koyomi != nullptr && koyomi->is_boolean() && koyomi->get<bool>(),
                                   alarm != nullptr && alarm->is_string()
                                       ? std::optional<std::string>(alarm->get<std::string>())
                                       : std::nullopt,
                                   kindsText},
                                  NumberMember(request, "stamp", 0), BrowserZone);
  }
  if (command == "yearView") return g_model.YearView(fields);
  if (command == "reread") return g_model.Reread();
  if (command == "confirm") {
    const Json* ok = Member(request, "ok");
    return g_model.Confirmed(ok != nullptr && ok->is_boolean() && ok->get<bool>());
  }
  return {};
}

}  // namespace

extern "C" {

// A buffer of at least size bytes for the page to write a request or a file into.
EMSCRIPTEN_KEEPALIVE char* norbex_input(int size) {
  g_input.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  return g_input.data();
}

// The output of the last call: its bytes and their count.
EMSCRIPTEN_KEEPALIVE const char* norbex_output() { return g_output.data(); }
EMSCRIPTEN_KEEPALIVE int norbex_output_size() { return static_cast<int>(g_output.size()); }

// Runs the command of the request, the first requestSize bytes of the input as
// JSON: {"command", "fields", "today": [y, m, d], and "index", "name", "fileName",
// "ok", "choice" with "stamp" for the commands that take them}; an import's file follows the request in the
// input. The answer, as JSON, is the output.
EMSCRIPTEN_KEEPALIVE void norbex_command(int requestSize) {
  const std::size_t n = std::min(g_input.size(), static_cast<std::size_t>(std::max(requestSize, 0)));
  const Json request = Json::parse(g_input.begin(), g_input.begin() + static_cast<std::ptrdiff_t>(n),
                                   nullptr, false);
  g_answer = Run(request, std::string_view(g_input).substr(n));
  g_output = Dumped(AnswerJson(g_answer));
}

// One of the drawings, into the drawing buffer: 0 the last answer's picture, 1 its
// note, 2 the whole picture since it was last cleared, 3 the printed page of the
// chart on the picture (empty when it shows none), 4 the last answer's year page, 5
// the last year view's page at the print scale.
EMSCRIPTEN_KEEPALIVE void norbex_take_drawing(int which) {
  g_drawing.Clear();
  switch (which) {
    case 0: g_answer.PictureDrawing.Play(g_drawing); break;
    case 1: g_answer.Note.Play(g_drawing); break;
    case 2: g_model.Picture().Play(g_drawing); break;
    case 3: g_model.PrintedPage().Play(g_drawing); break;
    case 4: g_answer.YearDrawing.Play(g_drawing); break;
    case 5: g_model.YearPage(PrintScale).Play(g_drawing); break;
    default: break;
  }
}
EMSCRIPTEN_KEEPALIVE const std::int32_t* norbex_drawing() { return g_drawing.Words().data(); }
EMSCRIPTEN_KEEPALIVE int norbex_drawing_words() { return static_cast<int>(g_drawing.Words().size()); }
EMSCRIPTEN_KEEPALIVE const char* norbex_drawing_texts() { return g_drawing.Texts().data(); }
EMSCRIPTEN_KEEPALIVE int norbex_drawing_texts_size() { return static_cast<int>(g_drawing.Texts().size()); }

// The words of the picture's day column, into the output.
EMSCRIPTEN_KEEPALIVE void norbex_day_text(int column) { g_output = g_model.DayText(column); }

// Today among the picture's days as JSON into the output: its column (-1 for none)
// and today's summary for the person the picture shows; no summary when it shows no
// chart.
EMSCRIPTEN_KEEPALIVE void norbex_day_list() {
  g_output = Dumped({{"todayColumn", g_model.TodayColumn()}, {"summary", g_model.TodaySummary()}});
}

// The words of the picture's days from column first, count of them or as many as the
// month has from there, as a JSON array into the output.
EMSCRIPTEN_KEEPALIVE void norbex_day_words(int first, int count) { g_output = Dumped(g_model.DayWords(first, count)); }

// The register's file as the desktop writes it, into the output.
EMSCRIPTEN_KEEPALIVE void norbex_export() { g_output = g_model.Export(); }

// Everything the page shows that is the core's, as JSON into the output: the
// picture's size and cleared area, the day columns, the print scale, the fonts, the
// controls' captions, the era items, the window's caption and the page's labels.
EMSCRIPTEN_KEEPALIVE void norbex_chart_numbers() {
  Json controls = Json::object();
  for (const ControlPlace& place : WindowControls) {
    if (!place.caption.empty()) controls[std::string(place.name)] = place.caption;
  }
  for (const MenuItem& item : MenuCommands) controls[std::string(item.name)] = item.caption;
  controls["ExportCalendar"] = Text(TextId::ExportCalendarMenu);
  controls["YearView1"] = Text(TextId::YearViewMenu);
  controls["RenameEntry"] = Text(TextId::RenameMenu);
  controls["RemoveEntry"] = Text(TextId::RemoveMenu);
  Json eras = Json::array();
  for (const EraCode era : EraSelectorItems) {
    eras.push_back({{"code", era}, {"name", EraNames[static_cast<std::size_t>(era)]}});
  }
  Json labels = Json::object();
  for (const PageLabel& label : PageLabels) labels[std::string(label.id)] = Text(label.text);
  labels["NewBuild"] = Text(TextId::NewBuildOffer);
  const Json numbers = {
      {"picture", {{"width", ChartPictureWidth}, {"height", ChartPictureHeight}}},
      {"cleared", {{"width", ClearedWidth}, {"height", ClearedHeight}}},
      {"column", {{"width", DayColumnWidth}, {"height", DayColumnHeight}}},
      {"printScale", PrintScale},
      {"pagePrintScale", PagePrintScale},
      {"printPen", {{"chart", PagePrintPenWidth(std::max(ChartPictureWidth, ClearedWidth) * PagePrintScale)},
                    {"year", PagePrintPenWidth(YearPageWidth * PagePrintScale)}}},
      {"year", {{"width", YearPageWidth}, {"height", YearPageHeight}}},
      {"planMonths", {{"min", FirstPlanMonths}, {"max", LastPlanMonths}}},
      {"fonts", FontFamilies},
      {"fontSize", FontPixelSize},
      {"controls", controls},
      {"eras", eras},
      {"caption", WindowCaption},
      {"registerFile", RegisterName},
      {"labels", labels},
  };
  g_output = Dumped(numbers);
}

}  // extern "C"
