// SPDX-License-Identifier: MIT

// The page's way into the core: one call with a request as JSON and one JSON answer
// back, for every command and every question the page asks, and one call that plays
// a named picture into pixels (Pictures.h). The program model decides everything;
// this file carries requests and answers across, and keeps the register in the
// browser's storage through the page's norbexStore.
//
// JSON rather than embind: the answers are small trees of texts and numbers that the
// page reads as they are, and embind's runtime would weigh more than the core.

#include "Calendar.h"
#include "Characters.h"
#include "Chart.h"
#include "Form.h"
#include "Layout.h"
#include "PageLabels.h"
#include "Pictures.h"
#include "PlanInput.h"
#include "ProgramModel.h"
#include "RegisterBytes.h"
#include "RegisterMessages.h"
#include "Screen.h"
#include "YearChart.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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
    if (size < 0) return {Cause::Unavailable, {}};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    NorbexStoreTake(bytes.data(), size);
    return {Cause::None, std::move(bytes)};
  }
  // The browser's storage keeps its earlier content when a write fails.
  WriteResult Write(std::string_view bytes, bool) override {
    switch (static_cast<StoreWritten>(NorbexStoreWrite(bytes.data(), static_cast<int>(bytes.size())))) {
      case StoreWritten::Stored: return {};
      case StoreWritten::Full: return {Cause::Full};
      default: return {Cause::BrokeOff, {}, true};
    }
  }
};

const PageCodec g_codec;
PageStore g_store;
ProgramModel g_model(g_store, g_codec);

std::string g_input;   // the request the page hands over, as JSON
std::string g_output;  // the last answer, as JSON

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
double RealMember(const Json& json, const char* key, double fallback) {
  const Json* member = Member(json, key);
  return member != nullptr && member->is_number() ? member->get<double>() : fallback;
}
int IndexMember(const Json& json, const char* key) {
  return static_cast<int>(std::clamp<std::int64_t>(NumberMember(json, key, -1), -1, 100));
}

// Bytes in a JSON text, which holds only UTF-8: each byte as the character of its
// value, U+0000 to U+00FF, as the page's script makes and reads them.
std::string BytesText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | b >> 6);
      text += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return text;
}
// The bytes of such a text; a character beyond U+00FF gives "?".
std::string TextBytes(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); at += CharacterBytes(text, at)) {
    const char32_t c = CodePointAt(text, at);
    bytes += c <= 0xFF ? static_cast<char>(c) : '?';
  }
  return bytes;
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

Json FileJson(const SavedFile& file) {
  return {{"name", file.Name}, {"type", file.Type}, {"bytes", BytesText(file.Bytes)}};
}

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
                          {"almanacDays", choice.AlmanacDays},
                          {"alarm", choice.Alarm ? Json(*choice.Alarm) : Json()},
                          {"alarmOffered", choice.AlarmOffered}};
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
  if (answer.File) out["file"] = FileJson(*answer.File);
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

Answer Run(const std::string& command, const Json& request) {
  const Json* today = Member(request, "today");
  const std::int64_t now = NumberMember(request, "now", 0);
  if (today != nullptr) g_model.SetToday(DateOf(today), now);
  const Json* fieldsJson = Member(request, "fields");
  const FieldTexts fields = FieldsOf(fieldsJson != nullptr ? *fieldsJson : Json());
  if (command == "start") return g_model.Start(DateOf(today), now);
  if (command == "display") return g_model.Display(fields);
  if (command == "previous") return g_model.PreviousMonth(fields);
  if (command == "next") return g_model.NextMonth(fields);
  if (command == "thisMonth") return g_model.ThisMonth(fields);
  if (command == "print") return g_model.Print(fields);
  if (command == "choose") return g_model.Choose(fields, IndexMember(request, "index"));
  if (command == "addBirthDate") return g_model.AddBirthDate(fields);
  if (command == "rename") return g_model.Rename(IndexMember(request, "index"));
  if (command == "remove") return g_model.Remove(IndexMember(request, "index"));
  if (command == "name") {
    const Json* name = Member(request, "name");
    return g_model.NameGiven(name != nullptr && name->is_string()
                                 ? std::optional<std::string>(name->get<std::string>())
                                 : std::nullopt);
  }
  if (command == "import") {
    return g_model.Import(fields, TextBytes(TextMember(request, "bytes")), TextMember(request, "fileName"));
  }
  if (command == "exportCalendar") return g_model.ExportCalendar(fields);
  if (command == "calendar") {
    const Json* choice = Member(request, "choice");
    const Json empty = Json::object();
    const Json& c = choice != nullptr ? *choice : empty;
    const Json* almanacDays = Member(c, "almanacDays");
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
                                   almanacDays != nullptr && almanacDays->is_boolean() && almanacDays->get<bool>(),
                                   alarm != nullptr && alarm->is_string()
                                       ? std::optional<std::string>(alarm->get<std::string>())
                                       : std::nullopt,
                                   kindsText},
                                  BrowserZone);
  }
  if (command == "yearView") return g_model.YearView(fields);
  if (command == "reread") return g_model.Reread();
  if (command == "confirm") {
    const Json* ok = Member(request, "ok");
    return g_model.Confirmed(ok != nullptr && ok->is_boolean() && ok->get<bool>());
  }
  return {};
}

Json BoxJson(const UnitBox& box) {
  return {{"x", box.x}, {"y", box.y}, {"width", box.width}, {"height", box.height}};
}

// The day column a request names: at the point "x", "y" in the picture's units; the
// cursor's move "key" ("left", "right", "home" or "end") from "column"; or "column",
// taken as the last of a month of fewer days. -1 for none.
int DayOf(const Json& request) {
  const int days = g_model.DayCount();
  if (Member(request, "x") != nullptr) return DayColumnAt(RealMember(request, "x", -1), RealMember(request, "y", -1), days);
  const int column = static_cast<int>(std::clamp<std::int64_t>(NumberMember(request, "column", -1), -1, 1000));
  const std::string key = TextMember(request, "key");
  constexpr std::pair<const char*, CursorKey> keys[] = {
      {"left", CursorKey::Left}, {"right", CursorKey::Right}, {"home", CursorKey::Home}, {"end", CursorKey::End}};
  for (const auto& [name, cursorKey] : keys) {
    if (key == name) return days > 0 ? CursorAfter(cursorKey, column, days) : -1;
  }
  return column >= 0 && days > 0 ? std::min(column, days - 1) : -1;
}

// The page's day: its column, the column's box in the picture's units and the day in
// words; a column of -1 for none.
Json DayJson(int column) {
  if (column < 0) return {{"column", -1}, {"text", ""}};
  return {{"column", column}, {"box", BoxJson(DayColumnBox(column))}, {"text", g_model.DayWords(column)}};
}

// The list of the picture's days: each in words, today's column (-1 for none) with
// its box, and today's summary for the person the picture shows; no summary without
// a chart.
Json DaysJson() {
  const int today = g_model.TodayColumn();
  Json days = {{"words", g_model.DayWordsFrom()}, {"today", today}, {"summary", g_model.TodaySummary()}};
  if (today >= 0) days["box"] = BoxJson(DayColumnBox(today));
  return days;
}

// The text cells of a picture as last played, in device pixels: [x, y, width,
// height, text] each.
Json CellsJson(std::string_view picture) {
  Json cells = Json::array();
  if (const Raster* raster = PlayedPicture(picture)) {
    for (const TextCell& cell : raster->Cells()) cells.push_back({cell.x, cell.y, cell.width, cell.height, cell.text});
  }
  return cells;
}

// Everything the page shows that is the core's: the picture's size, the sizes of the
// year's page and of the printed paper, the fonts, the controls' captions, the era
// items, the window's caption and the page's labels.
Json NumbersJson() {
  Json controls = Json::object();
  for (const ControlPlace& place : WindowControls) {
    if (!place.caption.empty()) controls[std::string(place.name)] = place.caption;
  }
  for (const MenuItem& item : MenuCommands) controls[std::string(item.name)] = item.caption;
  controls["ExportCalendar1"] = Text(TextId::ExportCalendarMenu);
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
  return {
      {"picture", {{"width", ChartPictureWidth}, {"height", ChartPictureHeight}}},
      {"year", {{"width", YearPageWidth}, {"height", YearPageHeight}}},
      {"paper", {{"width", PrintPaperWidthMm}, {"height", PrintPaperHeightMm}, {"margin", PrintMarginMm}}},
      {"planMonths", {{"min", FirstPlanMonths}, {"max", LastPlanMonths}}},
      {"fonts", FontFamilies},
      {"fontSize", FontPixelSize},
      {"controls", controls},
      {"eras", eras},
      {"caption", WindowCaption},
      {"labels", labels},
  };
}

// The answer to a request: a command of the model's, or one of the page's questions
// about what it shows.
Json Answered(const Json& request) {
  const std::string command = TextMember(request, "command");
  if (command == "numbers") return NumbersJson();
  if (command == "days") return DaysJson();
  if (command == "day") return DayJson(DayOf(request));
  if (command == "cells") return CellsJson(TextMember(request, "picture"));
  if (command == "export") return FileJson({std::string(RegisterName), g_model.Export(), "text/plain"});
  return AnswerJson(Run(command, request));
}

Json RequestIn(int requestSize) {
  const std::size_t n = std::min(g_input.size(), static_cast<std::size_t>(std::max(requestSize, 0)));
  return Json::parse(g_input.begin(), g_input.begin() + static_cast<std::ptrdiff_t>(n), nullptr, false);
}

}  // namespace

extern "C" {

// A buffer of at least size bytes for the page to write a request into.
EMSCRIPTEN_KEEPALIVE char* norbex_input(int size) {
  g_input.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  return g_input.data();
}

// The last answer, as JSON: its bytes and their count.
EMSCRIPTEN_KEEPALIVE const char* norbex_output() { return g_output.data(); }
EMSCRIPTEN_KEEPALIVE int norbex_output_size() { return static_cast<int>(g_output.size()); }

// Answers the request of the first requestSize bytes of the input, as JSON:
//  - a command of the model's: {"command", "fields", "today": [y, m, d], "now" (in
//    seconds since 1970 in UTC), and "index", "name", "fileName" with "bytes", "ok",
//    "choice" for the commands that take them}, answered with what the page must do;
//  - {"command": "numbers"}: the core's sizes, captions and labels;
//  - {"command": "days"}: the picture's days for its list;
//  - {"command": "day", and "column", "x" and "y", or "key" and "column"}: a day;
//  - {"command": "cells", "picture"}: the texts on a picture as last played;
//  - {"command": "export"}: the register's file.
// Bytes go as texts of the characters U+0000 to U+00FF, one a byte.
EMSCRIPTEN_KEEPALIVE void norbex_command(int requestSize) { g_output = Dumped(Answered(RequestIn(requestSize))); }

// Plays the picture {"picture", "width", "height", "ratio"} of the first requestSize
// bytes of the input (PlayPicture's) and gives its pixels, four bytes r, g, b, 255
// each, row by row: what ImageData holds. The output is {"width", "height"}, 0 by 0
// for a picture of another name. The pixels last until the next play of the picture.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* norbex_play(int requestSize) {
  const Json request = RequestIn(requestSize);
  Raster* raster = PlayPicture(g_model, TextMember(request, "picture"),
                               static_cast<int>(NumberMember(request, "width", 0)),
                               static_cast<int>(NumberMember(request, "height", 0)), RealMember(request, "ratio", 1));
  g_output = Dumped({{"width", raster ? raster->Width() : 0}, {"height", raster ? raster->Height() : 0}});
  return raster ? raster->Bytes() : nullptr;
}

}  // extern "C"
