// SPDX-License-Identifier: MIT

#pragma once

// The register file as bytes, so that every face stores the same file: the desktop
// on the drive, the browser page wherever it keeps it.
//
// One field a line, each line ending in CR LF, text in code page 932. Groups of four
// lines (era code, year, month, day), most recent first, ended by a group whose first
// line is "*" and whose other three lines hold the end mark's slot: the date of the
// entry a registration gave up, or empty lines. Readers list nothing after the "*"
// line, so lines added after that group can carry more about each entry without
// changing what any reader lists.
//
// The names are such lines: one for each entry that has a name, in the order of the
// entries, "name<n>=<name>" with n the entry's place in the file from 1 (name1 is the
// most recent). A register without names ends with the end mark's group.

#include "Cp932Codec.h"
#include "Register.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The file that a first start creates: one entry, 西暦 1970/10/26.
inline constexpr std::string_view DefaultRegisterFileBytes = "0\r\n1970\r\n10\r\n26\r\n*\r\n";

// The longest line a read accepts, its line end included: far above what an edit box
// can hold (32767 characters, 2 bytes each), low enough that no file can exhaust memory.
inline constexpr std::size_t RegisterMaxLineBytes = std::size_t{1} << 20;

// The name lines are looked for in this many bytes after the end mark's group: far
// more than ten names of the longest, and the same bound for every file.
inline constexpr std::size_t RegisterMaxNameBytes = std::size_t{1} << 16;

// Entries past the tenth are given up, so their lines are only looked past, for the
// end mark's group and the names after it, in this many bytes after the tenth group:
// room for tens of thousands of dates, and the same bound for every file.
inline constexpr std::size_t RegisterMaxSkippedBytes = std::size_t{1} << 20;

// No read looks past this many bytes (ten groups of lines of the longest length, the
// bytes past them, the name lines' bytes, and the byte that tells a last line that
// ends at the limit from a longer one), so a reader may hand over only that much of a
// longer file and gets the same result.
inline constexpr std::size_t RegisterMaxReadBytes =
    RegisterSlotCount * 4 * RegisterMaxLineBytes + RegisterMaxSkippedBytes + RegisterMaxNameBytes + 1;

// The bytes a save writes: KeptOnFile(reg) from slot 0 through its first end mark,
// the end mark's group whole, so at most eight entries and 36 lines, then a name line
// for each of those entries that has a name. Each field and name goes through codec
// (what code page 932 lacks becomes "?"); an LF inside a field becomes a blank, so that
// it cannot split the field into two lines. Without names the bytes end with the end
// mark's group.
std::string RegisterFileBytes(const BirthRegister& reg, const Cp932Codec& codec);

// The register that bytes hold, or nothing when a line of the first ten slots before
// the end mark is longer than RegisterMaxLineBytes (its line end included). Lines end
// in LF or CR LF; a last line may lack its line end. Each field loses every byte <= 32
// at either end, then goes through codec. Reading stops after the end mark's group, or
// at the end of bytes (an end mark is then assumed; lines missing from a cut-off group
// read as empty fields); a line after the "*" that is too long ends it too. Slots
// after the end mark's are empty. Of more than ten entries the first ten fill the
// slots, and the lines past them, up to the end mark's group, are looked at only within
// the next RegisterMaxSkippedBytes bytes (or up to the end of bytes).
//
// Names are read only after an end mark's group of four whole lines, from the lines
// that end within the next RegisterMaxNameBytes bytes (or with the bytes). A line
// counts when, less bytes <= 32 at either end, it is "name", the place in the file of
// an entry the slots hold (1 up to the entries in use, no leading zero), "=" and the
// name, which goes through codec and KeptName. Any other line is skipped, and so is a
// second line for the same entry; no name line makes the bytes unreadable.
//
// Reading what RegisterFileBytes wrote gives KeptOnFile(reg) up to its end mark's slot.
std::optional<BirthRegister> ReadRegisterBytes(std::string_view bytes, const Cp932Codec& codec);
// The same, with entries: the entries bytes hold before the end mark, the given-up ones
// past the tenth included, as far as the reading looks. [0, 10 + RegisterMaxSkippedBytes]
std::optional<BirthRegister> ReadRegisterBytes(std::string_view bytes, const Cp932Codec& codec, int& entries);

// A register file brought in by the user, read and checked in one pass: the register
// (as ReadRegisterBytes reads it) when bytes hold at least one entry, an end mark, and
// every entry before it is a birth date the fields take (era code "0" to "5", a year
// of the chart's years, a month and a day of that year as ASCII digits); otherwise the
// cause, as NotReadMessage words it: the first line that cannot be read (counted from
// 1, blank lines too), no end mark, no entry, an empty file, or a line too long.
struct ImportedRegister {
  std::optional<BirthRegister> Register;
  int Entries = 0;    // with Register: the entries before the end mark. [1, ...]
  std::string Cause;  // without Register
};
ImportedRegister ReadImportBytes(std::string_view bytes, const Cp932Codec& codec);
