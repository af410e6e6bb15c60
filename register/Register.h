#pragma once

// The birth-date register: ten slots in memory, most recent first, and the file
// that keeps at most eight of them from run to run.
//
// File format: one field a line, each line ending in CR LF, text in code page 932.
// Groups of four lines (era code, year, month, day), most recent first, ended by a
// group whose first line is "*"; a save also writes the year, month and day lines
// of the slot that holds the end mark. The default file is "0", "1970", "10", "26",
// "*".
//
// Every file operation reports failure through its result and then leaves both the
// file on disk and the register in memory exactly as they were.

#include <QString>
#include <QtGlobal>

class QSaveFile;

#include <array>

struct RegisterEntry {
  QString EraCode;  // "0".."5" for an entry, "*" for the end mark; any text from a hand-edited file
  QString Year;
  QString Month;
  QString Day;

  bool operator==(const RegisterEntry&) const = default;
};

inline constexpr int RegisterSlotCount = 10;
inline constexpr int RegisterFileEntries = 8;  // the most a save writes
using BirthRegister = std::array<RegisterEntry, RegisterSlotCount>;

// The outcome of a file operation. On failure, message is a Japanese sentence for a
// message box that names the file (a long path shortened in the middle with "…") and
// says what failed.
struct RegisterResult {
  bool ok = true;
  QString message;
};

// A register with no entry: the end mark in slot 0, every other field empty. Start
// from this rather than from a default-constructed array, whose ten empty slots would
// all count as entries if the file could not be read.
BirthRegister EmptyRegister();

// $XDG_DATA_HOME/Norbex/Biodata.txt when XDG_DATA_HOME is an absolute path,
// otherwise ~/.local/share/Norbex/Biodata.txt.
QString DefaultRegisterPath();

// Creates the file's directory (with its parents) and the default file when nothing
// of that name exists (a dangling symbolic link counts as existing), then reads it
// into reg. Never writes over anything that exists; never changes the current directory.
RegisterResult EnsureRegisterFile(const QString& path, BirthRegister& reg);

// Writes the default five lines, replacing any file of that name. The directory must exist.
RegisterResult CreateDefaultRegisterFile(const QString& path);

// The longest line a read accepts, its line end included: far above what an edit box
// can hold (32767 characters, 2 bytes each), low enough that no file can exhaust memory.
inline constexpr qint64 RegisterMaxLineBytes = qint64{1} << 20;

// Fills reg from slot 0 up to and including the end mark's era field; stops at the
// end mark, at the end of the file (an end mark is then assumed; lines missing from
// a last, cut-off group read as empty fields) or after the tenth slot. Lines are read
// whole, ended by LF or CR LF, and lose every byte <= 32 at either end. Bytes that are
// not code page 932 read as "?". Fails on anything but a readable regular file, and on
// a line longer than RegisterMaxLineBytes. On failure reg is unchanged.
RegisterResult ReadRegisterFile(const QString& path, BirthRegister& reg);

// Replaces the file with slots 0 through the first end mark (slot 8 becomes an end
// mark once slot 7 is written), through SaveRegisterFileTo on a QSaveFile for path.
// Refuses to replace anything at path that does not read as a register file (not a
// regular file, unreadable, a line too long): its entries were never loaded, and
// replacing it would lose them. On failure the old file stays byte for byte and reg
// is unchanged.
RegisterResult SaveRegisterFile(const QString& path, BirthRegister& reg);

// The save itself, into file: a QSaveFile named after the register file and not yet
// open. It is opened, written whole and committed, and replaces the old file only
// when complete; on any failure nothing replaces it, no temporary file stays and reg
// is unchanged. A character that code page 932 lacks is written as "?", an LF inside
// a field as a blank. The message names file.fileName() and the step that failed.
RegisterResult SaveRegisterFileTo(QSaveFile& file, BirthRegister& reg);

// A text as a message may quote it (a path, a field): at most longest characters
// (> 2), a longer one cut in the middle with "…", so that a box never grows wider
// than the screen while both ends stay readable.
inline constexpr qsizetype MessageQuoteLength = 40;
inline constexpr qsizetype MessagePathLength = 80;
QString ShortenedForMessage(const QString& text, qsizetype longest = MessageQuoteLength);

// The message of a save refused because the file at path could not be read.
QString NotOverwrittenMessage(const QString& path);

// Number of entries before the first end mark. [0, 10]
int EntriesInUse(const BirthRegister& reg);

// The era code of an entry: 0..5 for exactly "0".."5", -1 for
// any other text (the end mark included).
int EntryEraIndex(const RegisterEntry& entry);

// "西暦1970/10/26", "令和1/5/1"; an era code outside "0".."5" is shown as its own text.
QString EntryLabel(const RegisterEntry& entry);

// Shifts every slot down by one (slot 9 is lost) and puts entry into slot 0.
void PushEntry(BirthRegister& reg, const RegisterEntry& entry);
