#pragma once

// The birth-date register: ten slots in memory, most recent first, and the file
// that keeps at most eight of them from run to run.
//
// File format: one field a line, each line ending in CR LF, text in code page 932.
// Groups of four lines (era code, year, month, day), most recent first, ended by a
// group whose first line is "*"; a save also writes the year, month and day lines
// of the slot that holds the end mark. The default file is "0", "1970", "10", "26",
// "*".

#include <QString>

#include <array>

struct RegisterEntry {
  QString EraCode;  // "0".."4" for an entry, "*" for the end mark; any text from a hand-edited file
  QString Year;
  QString Month;
  QString Day;
};

inline constexpr int RegisterSlotCount = 10;
inline constexpr int RegisterFileEntries = 8;  // the most a save writes
using BirthRegister = std::array<RegisterEntry, RegisterSlotCount>;

// The outcome of a file operation. On failure, message is a Japanese sentence for a
// message box that names the file and says what failed.
struct RegisterResult {
  bool ok = true;
  QString message;
};

// $XDG_DATA_HOME/Norbex/Biodata.txt, or ~/.local/share/Norbex/Biodata.txt.
QString DefaultRegisterPath();

// Creates the file's directory (with its parents) and the default file when no file
// of that name exists, then reads it into reg. Never writes over an existing file.
RegisterResult EnsureRegisterFile(const QString& path, BirthRegister& reg);

// Writes the default five lines, replacing any file of that name.
RegisterResult CreateDefaultRegisterFile(const QString& path);

// Fills reg from slot 0 up to and including the end mark's era field; stops at the
// end mark, at the end of the file (an end mark is then assumed) or after the tenth
// slot. On failure reg is unchanged.
RegisterResult ReadRegisterFile(const QString& path, BirthRegister& reg);

// Replaces the file with slots 0 through the first end mark (slot 8 becomes an end
// mark once slot 7 is written). Atomic: on failure the old file stays as it was.
RegisterResult SaveRegisterFile(const QString& path, BirthRegister& reg);

// Number of entries before the first end mark. [0, 10]
int EntriesInUse(const BirthRegister& reg);

// "西暦1970/10/26"; an era code outside "0".."4" is shown as its own text.
QString EntryLabel(const RegisterEntry& entry);

// Shifts every slot down by one (slot 9 is lost) and puts entry into slot 0.
void PushEntry(BirthRegister& reg, const RegisterEntry& entry);
