// SPDX-License-Identifier: MIT

#pragma once

// The birth-date register in memory: ten slots, most recent first, of which a file
// keeps at most eight. Fields are UTF-8 text exactly as typed; nothing here checks
// that a year, month or day is a number. Each entry may carry the person's name.

#include <array>
#include <iosfwd>
#include <string>
#include <string_view>

struct RegisterEntry {
  std::string EraCode;  // "0".."5" for an entry, "*" for the end mark; any text from a hand-edited file
  std::string Year;
  std::string Month;
  std::string Day;
  // The person's name as KeptName leaves it; empty for none.
  std::string Name{};

  bool operator==(const RegisterEntry&) const = default;
};

// The same date as written (era code, year, month, day), whatever the names.
bool SameDate(const RegisterEntry& a, const RegisterEntry& b);

// {era, year, month, day} or {era, year, month, day, name}, for test failures and logs.
std::ostream& operator<<(std::ostream& out, const RegisterEntry& entry);

inline constexpr int RegisterSlotCount = 10;
inline constexpr int RegisterFileEntries = 8;  // the most a file keeps
using BirthRegister = std::array<RegisterEntry, RegisterSlotCount>;

// The era code of the end mark. The entries in use are the slots before the first
// slot that holds it; later slots are ignored.
inline constexpr std::string_view EndMark = "*";

// A register with no entry: the end mark in slot 0, every other field empty. Start
// from this rather than from a default-constructed array, whose ten empty slots would
// all count as entries.
BirthRegister EmptyRegister();

// Number of entries before the first end mark. [0, 10]
int EntriesInUse(const BirthRegister& reg);

// The era code of an entry: 0..5 for exactly "0".."5", -1 for any other text (the end
// mark included). [-1, 5]
int EntryEraIndex(const RegisterEntry& entry);

// The longest name an entry keeps, in characters.
inline constexpr int RegisterNameLength = 20;

// typed as an entry keeps it: in Unicode's composed form (ToNfc), so that every way of
// typing a name is one name; every line break (CR LF, CR or LF) a blank, every byte
// <= 32 at either end dropped, then cut to RegisterNameLength characters (as Characters.h
// counts them) and trimmed again. Empty for no name;
// KeptName(KeptName(x)) == KeptName(x).
std::string KeptName(std::string_view typed);

// The entry the Register command stores: era as its decimal text (any int, -1 for no
// era chosen), the field texts as they stand, KeptName(name).
RegisterEntry EntryOf(int era, std::string year, std::string month, std::string day,
                      std::string_view name = {});

// The text the register list shows: the era's name, then year/month/day, as in
// "西暦1970/10/26" or "令和1/5/1"; with a name, the name and that date in full-width
// brackets, as in "山田花子（昭和45/10/26）". An era code other than "0".."5" shows as
// "?", so that no unknown code reads as part of the year ("?1/5/1", never "61/5/1").
std::string EntryLabel(const RegisterEntry& entry);

// The name of the most recent entry in use whose era code, year, month and day equal
// date's (its name aside), texts compared exactly; empty when none does or that entry
// has no name.
std::string RegisteredName(const BirthRegister& reg, const RegisterEntry& date);

// Shifts every slot down by one (slot 9 is lost) and puts entry into slot 0.
void PushEntry(BirthRegister& reg, const RegisterEntry& entry);

// The register as a file keeps it: with more than eight entries in use, slot 8
// becomes an end mark, giving up every entry from slot 8 on; its year, month and day
// stay, and the file carries them after the end mark. Every name goes through
// KeptName, and the end mark's slot keeps none.
BirthRegister KeptOnFile(const BirthRegister& reg);

// What the Register command leaves: entry in slot 0, the earlier entries after it, the
// oldest of nine given up. At most eight entries are in use afterwards, and saving
// the result writes exactly what it holds.
BirthRegister Registered(const BirthRegister& reg, const RegisterEntry& entry);
