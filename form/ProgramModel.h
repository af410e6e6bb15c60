// SPDX-License-Identifier: MIT

#pragma once

// The program as both faces run it: the state they share and one function per
// command, each returning one Answer with everything the face must do. A face reads
// its controls into FieldTexts, calls, applies the answer in the order its members
// are listed, and decides nothing. What follows what (check, convert, step, ask for a
// name, store, list, print) is decided here once.
//
// The register lives in a RegisterStore the face owns (a file on the desktop, the
// browser's storage on the page), which moves its bytes; the model turns them into
// entries and back, through the face's code page 932, and words every failure.

#include "Chart.h"
#include "Cp932Codec.h"
#include "Drawing.h"
#include "Form.h"
#include "ICalendar.h"
#include "Register.h"
#include "YearChart.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Where the register's bytes are kept. Each call reports why it failed as a cause;
// the model words it. No call throws.
class RegisterStore {
 public:
  enum class Cause {
    None,          // done
    NotFound,      // read: nothing stands at the place, not even a link to no file
    NotAFile,      // read: a folder, a device or a pipe stands there
    DanglingLink,  // read: a link to no file stands there, which holds no content
    Denied,        // read: the file does not open; write: the file may not be replaced
    BrokeOff,      // the read or the write broke off before its end
    NoTemporary,   // write: no temporary file could be made beside the place
    NotReplaced,   // write: the new content was whole but did not replace the old
    NoFolder,      // write: the place's folder could not be made
    Full,          // write: the storage has no room left
    // The place keeps nothing at all now (a browser that refuses its storage): the
    // register then lives in memory only.
    Unavailable,
  };
  struct ReadResult {
    Cause cause = Cause::None;
    std::string bytes;  // without a cause: the bytes, at most RegisterMaxReadBytes of them
  };
  struct WriteResult {
    Cause cause = Cause::None;
    // The folder that could not be made (NoFolder), as a message names it.
    std::string place{};
    // A file stood there before and still holds its earlier content.
    bool oldKept = false;
  };

  virtual ~RegisterStore() = default;
  // The place as a message names it: a path, or the file's name.
  virtual std::string Place() const = 0;
  // What the place holds now.
  virtual ReadResult Read() = 0;
  // Replaces what the place holds with bytes, whole or not at all. creating: nothing
  // was there and these are the first bytes (the place's folder may need making).
  virtual WriteResult Write(std::string_view bytes, bool creating) = 0;

 protected:
  RegisterStore() = default;
  RegisterStore(const RegisterStore&) = default;
  RegisterStore& operator=(const RegisterStore&) = default;
};

// The register list as the face shows it: one label per entry, most recent first,
// and the text its closed box shows: the latest entry's name alone when it has one
// (the full label is in the opened list), its label otherwise, nothing when empty.
struct RegisterList {
  std::vector<std::string> Labels;
  std::string BoxText;
  // The entry just chosen from the list, -1 for none: a closed list steps on from it.
  int Chosen = -1;
  friend bool operator==(const RegisterList&, const RegisterList&) = default;
};

// What the face's picture gets.
enum class PictureChange {
  None,      // stays as it is
  Replaced,  // Drawing starts by clearing it: the whole picture anew
  Overlaid,  // Drawing goes over the picture as it stands (a note)
};

enum class BoxKind { Message, Error };

// The calendar export's choices as its dialog's fields show them.
struct CalendarChoice {
  std::string From;     // the first month, "2026-12"
  std::string Months;   // how many months, "12"
  bool AlmanacDays = false;  // the almanac's good days too
  std::optional<std::string> Alarm;  // a reminder's time of day, "08:00"; none for none
  // The kinds the reminder goes on, as ReadAlarmKinds reads them; none takes the
  // default.
  std::optional<std::string> AlarmKinds = std::nullopt;
  // The time a face puts in an empty time field when the reminder is ticked, "08:00".
  std::string AlarmOffered{};
  friend bool operator==(const CalendarChoice&, const CalendarChoice&) = default;
};

// A file the face saves (offering Name) or downloads as Name.
struct SavedFile {
  std::string Name;   // UTF-8, without a folder
  std::string Bytes;
  std::string Type;   // its media type, for a download
  friend bool operator==(const SavedFile&, const SavedFile&) = default;
};

// Everything a command asks of the face, applied in this order.
struct Answer {
  // New contents for the era selectors and the five fields; none leaves them.
  std::optional<FieldTexts> Fields;
  // The list anew; none leaves it.
  std::optional<RegisterList> List;
  // The picture and the drawing to play on it, in picture units at ratio 1, starting
  // from the colours the picture's canvas keeps. Note is played on it after the
  // boxes, which are shown over the picture as it stands before the note.
  PictureChange Picture = PictureChange::None;
  Drawing PictureDrawing;
  Drawing Note;
  // The days the picture names as columns (0 when it shows no chart); set with every
  // Replaced picture.
  int DayCount = 0;
  // Message boxes, one after the other (BoxKind::Error: the error box), after the
  // picture's drawing and before its note.
  struct Box {
    BoxKind Kind = BoxKind::Message;
    std::string Text;
    friend bool operator==(const Box&, const Box&) = default;
  };
  std::vector<Box> Boxes;
  // The name prompt of registering, its line prefilled: the face asks, then calls
  // ProgramModel::NameGiven with the answer.
  bool AskName = false;
  std::string NamePrefill;
  // A question with OK and Cancel: the face asks, then calls
  // ProgramModel::Confirmed with the answer.
  bool AskConfirm = false;
  std::string Question;
  // A page to print: the printed page's drawing in its layout units.
  bool Print = false;
  Drawing PrintPage;
  // The calendar export's dialog, prefilled: the face asks, then calls
  // ProgramModel::CalendarChosen with what the fields hold.
  std::optional<CalendarChoice> AskCalendar;
  // A file to save or download.
  std::optional<SavedFile> File;
  // The year view: its caption and its page at scale 1 (YearPageWidth by
  // YearPageHeight); ProgramModel::YearPage gives it at the print scale.
  bool ShowYear = false;
  std::string YearCaption;
  Drawing YearDrawing;
};

class ProgramModel {
 public:
  // store and codec must outlive the model.
  ProgramModel(RegisterStore& store, const Cp932Codec& codec);

  // Start-up for today: the default fields, the register read (the default file
  // made when none is there; of more entries than a file keeps, the newest, and a box
  // says so) with its latest entry in the birth fields, its list, and the first chart.
  // Never opens on a refusal: when today comes before the birth date, the chart shows
  // the first month it can, the birth's or the next.
  // nowSeconds: as SetToday takes it.
  Answer Start(const CivilDate& today, std::int64_t nowSeconds);

  // Today's date from the face's clock, for the next chart's mark, and the moment now
  // in seconds since 1970 in UTC, for the next calendar file's stamp; the faces pass
  // them, read at once, before each command.
  void SetToday(const CivilDate& today, std::int64_t nowSeconds);

  // 表示: the chart of the fields, or what stands in the way.
  Answer Display(const FieldTexts& fields);
  // 前月, 次月: the examined month stepped and its chart, in one answer.
  Answer PreviousMonth(const FieldTexts& fields);
  Answer NextMonth(const FieldTexts& fields);
  // 今月: today's month (in 令和 when the examined month is written in 令和), the
  // birth date kept, and its chart.
  Answer ThisMonth(const FieldTexts& fields);
  // The register list's entry k chosen: its date into the birth fields (its era when
  // the selector has it) and its chart. An index that names no entry does nothing.
  Answer Choose(const FieldTexts& fields, int k);
  // 生年月日の登録: the check of the fields, the register as stored now (listed when
  // its labels changed; one box and no prompt when it cannot be read), then the name
  // prompt.
  Answer AddBirthDate(const FieldTexts& fields);
  // The name prompt's answer, as typed: none cancels. Otherwise the entry goes on top
  // of the register as it is stored now, with the name in Unicode's composed form
  // (empty: none), is stored and listed.
  Answer NameGiven(const std::optional<std::string>& name);
  // The list's entry k renamed (-1: the entry the closed box shows): the name
  // prompt, prefilled with its name; NameGiven then stores the entry under the new
  // name (empty: none) in its place.
  Answer Rename(int k);
  // The list's entry k removed (-1: the entry the closed box shows), after one
  // question; Confirmed(true) removes it from the register as stored now and lists
  // what is left.
  Answer Remove(int k);
  // 印刷: the chart of the fields on the picture and the printed page.
  Answer Print(const FieldTexts& fields);

  // カレンダーに書き出し: the chart of the fields, then, when it shows one, the
  // dialog prefilled from the examined month, DefaultPlanMonths months, no almanac
  // days, no alarm, DefaultAlarmKinds, and DefaultAlarmMinutes offered.
  Answer ExportCalendar(const FieldTexts& fields);
  // The dialog's choices for the person of the chart shown: the .ics file named
  // after the name or the birth date, each event titled with the name and stamped
  // with the moment SetToday gave (zone: the face's, for the reminders), or one box
  // naming the first field that cannot be read.
  Answer CalendarChosen(const CalendarChoice& choice, const LocalTimeToUtc& zone) const;
  // 年間表示: the chart of the fields, then, when it shows one, the year of its
  // examined month for its person.
  Answer YearView(const FieldTexts& fields);
  // The last year view's page at scale (PrintScale for the printer); none before one.
  Drawing YearPage(int scale) const;

  // A register file's bytes brought in by the user (fileName for the message): taken
  // only when they hold at least one entry, an end mark, and every entry before it
  // is a birth date the fields would take (one of their eras, as code "0" to "5");
  // otherwise one message names the first line that cannot be read, or says that the
  // file is empty, and nothing changes. Of more entries than a file keeps, the most
  // recent are taken with their names, and a message says so.
  // With entries already registered, the question comes first. The birth fields then
  // take the latest entry; the examined month stays as in fields.
  Answer Import(const FieldTexts& fields, std::string_view bytes, std::string_view fileName);
  // The answer to the question of the last Import.
  Answer Confirmed(bool ok);
  // The register's file as the desktop writes it.
  std::string Export() const;
  // The store changed behind the model (another window or tab, a file put in its
  // place): the register as it is stored now, and its list when its labels changed
  // (the box keeps its person while the register has them); an entry chosen from the
  // list that the register lost is dropped, and names nobody. A store that does not read leaves
  // all as it is; nothing is written.
  Answer Reread();

  // The day of the picture's column in words; empty when the picture shows no chart
  // or has no such column.
  std::string DayWords(int column) const;
  // The words of the picture's days from column first, count of them or as many as
  // the month has from there (DayText of each column); none when it shows no chart.
  std::vector<std::string> DayWordsFrom(int first = 0, int count = std::numeric_limits<int>::max()) const;
  // The picture's column of today, -1 when it shows no chart or one without today.
  int TodayColumn() const;
  // Today for the person of the picture's chart, in SummarizeDay's two lines, whatever
  // month the chart shows; empty without a chart, without today, or before the birth.
  std::string TodaySummary() const;
  // The printed page of the chart on the picture, none when it shows no chart: what
  // a print of the picture shows.
  Drawing PrintedPage() const;
  // The picture since it was last cleared whole, that clearing first.
  const Drawing& Picture() const { return m_picture; }
  // The picture as it stands before the note it shows; Picture() when it shows none.
  const Drawing& PictureBeforeNote() const { return m_beforeNote ? *m_beforeNote : m_picture; }
  // The days the picture names as columns; 0 when it shows no chart.
  int DayCount() const { return m_hasChart ? m_shown.Month.DaysInMonth : 0; }
  // The register as last read or stored, and whether the store's content was read.
  const BirthRegister& Entries() const { return m_register; }
  bool RegisterRead() const { return m_registerRead; }
  // The last chart or refusal drawn, with the dates it was asked for.
  const ChartAnswer& Shown() const { return m_shown; }
  // The name registered for the birth date of fields: the chosen entry's while the
  // fields hold its date, else that of the most recent entry of the date.
  std::string NameFor(const FieldTexts& fields) const;

 private:
  // The chart of fields (as read: their name and today are filled here).
  Answer Chart(const FieldTexts& fields, bool print);
  Answer Step(const FieldTexts& fields, StepAnswer (*ask)(const FieldTexts&));

  // What one read of the store gave.
  struct StoreRead {
    bool Taken = false;  // it held a register, which is now the model's
    // Not taken: why (None: bytes that are no register).
    RegisterStore::Cause Cause = RegisterStore::Cause::None;
    // Taken: that entries past what a file keeps are cut, the first time that register
    // is read in a row (else empty); not taken: why, as a start says it.
    std::string Message;
  };
  // The one reading of the store: what it holds becomes the register, of more
  // entries than a file keeps the newest, as the next save keeps them; the chosen
  // entry goes when the register lost it.
  StoreRead ReadStore();
  // Reads the store before a change is stored over it: true when the change may go on
  // (what is stored taken, or nothing there, or nothing kept at all), with a box when
  // entries were cut; false with a box when what is there cannot be read.
  bool ReadCurrent(Answer& answer);
  // The list, its box showing entry shown.
  RegisterList List(int shown = 0);
  // The list of the register as read, its box on the entry it showed, into answer
  // when its labels differ from before.
  void ListIfChanged(Answer& answer, const std::vector<std::string>& before);
  // Stores reg in place of what the store holds and lists it; false with a box when
  // the store refuses.
  bool Store(const BirthRegister& reg, bool creating, Answer& answer);
  // The failure of a read or a write worded, naming the place.
  std::string ReadFailure(RegisterStore::Cause cause) const;
  std::string WriteFailure(const RegisterStore::WriteResult& written, bool creating) const;
  void Replace(Answer& answer, Drawing drawing, int dayCount);
  // note written over the picture after the boxes.
  void Overlay(Answer& answer, const std::string& note);
  // note played over the picture after the boxes, in place of any note before it.
  void PutNote(Answer& answer, Drawing note);
  FieldTexts Completed(FieldTexts fields) const;

  RegisterStore& m_store;
  const Cp932Codec& m_codec;
  BirthRegister m_register = EmptyRegister();
  bool m_registerRead = false;
  // The store keeps nothing: registrations last in memory.
  bool m_volatile = false;
  // The entry chosen from the list, while its date is in the birth fields.
  std::optional<RegisterEntry> m_chosen;
  // The entry the closed box shows, as the last list given; none for none.
  std::optional<RegisterEntry> m_boxed;
  // The place of entry in the register, or of the first entry of its date; -1 for none.
  int IndexOf(const std::optional<RegisterEntry>& entry) const;
  std::optional<CivilDate> m_today;
  std::int64_t m_nowSeconds = 0;

  // The question the face is asking, waiting for its answer. A command that asks
  // another takes its place; an answer of the other kind leaves it.
  struct AwaitingName {  // a registration's name
    RegisterEntry Entry;
    FieldTexts Fields;
  };
  struct AwaitingRename {  // an entry's new name
    RegisterEntry Entry;
  };
  struct AwaitingRemoval {  // whether the entry goes
    RegisterEntry Entry;
  };
  struct AwaitingImport {  // whether the imported register replaces the entries
    BirthRegister Register;
    std::string Message;  // said once it is stored
    FieldTexts Fields;
  };
  std::variant<std::monostate, AwaitingName, AwaitingRename, AwaitingRemoval, AwaitingImport> m_awaiting;
  // The import's register stored, and its chart.
  Answer Imported(AwaitingImport import);
  // fields with the latest entry's date as the birth date, when it has an era the
  // selector shows.
  FieldTexts WithLatestEntry(FieldTexts fields) const;
  // The register without the first entry equal to entry, or with its name changed.
  Answer Tidied(const RegisterEntry& entry, const std::optional<std::string>& rename);
  // The register of more entries than a file keeps last said to be cut, as read, and
  // its entries; 0 once the store holds one that a file keeps whole.
  BirthRegister m_toldRegister;
  int m_toldEntries = 0;
  Drawing m_picture;
  // The picture before the note it shows, if it shows one, and that note.
  std::optional<Drawing> m_beforeNote;
  Drawing m_note;
  std::optional<YearChart> m_year;
  ChartAnswer m_shown;
  bool m_hasChart = false;
};
