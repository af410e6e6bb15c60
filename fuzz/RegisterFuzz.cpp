// SPDX-License-Identifier: MIT

// Any bytes as the register file, through reading, the list, registering and saving,
// all on bytes in memory with the desktop's code page: the program must never fail on
// what it finds, and what it saves must read back as the same entries. The same bytes
// brought in as an import are taken as the file reads, or refused with a cause.
//
// Input: the file's bytes. The last byte also picks what is registered: when even,
// one of the listed entries with its name (as choosing it and registering again does),
// when odd, an era index and the texts of the file's first three lines, as the
// Register command takes them from the selector and the edit boxes, and the fourth
// line as the name typed into the name dialog.

#include "Calendar.h"
#include "FuzzCheck.h"
#include "IconvCp932Codec.h"
#include "Register.h"
#include "RegisterBytes.h"
#include "RegisterMessages.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

const IconvCp932Codec& Codec() {
  static const IconvCp932Codec codec;
  Check(codec.IsValid(), "the C library converts code page 932");
  return codec;
}

// The selector's index, -1 (none selected) included, and what the edit boxes and the
// name dialog could hold: the texts between the first line ends.
RegisterEntry TypedEntry(std::string_view bytes, int eraIndex) {
  std::string fields[4];
  for (std::string& field : fields) {
    const std::size_t lf = bytes.find('\n');
    field = std::string(bytes.substr(0, lf));
    bytes = lf == std::string_view::npos ? std::string_view() : bytes.substr(lf + 1);
  }
  return EntryOf(eraIndex, fields[0], fields[1], fields[2], fields[3]);
}

// A text the file holds exactly: printable ASCII, no blank at either end.
bool Representable(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c > 32 && c < 127; });
}

bool Representable(const RegisterEntry& entry) {
  return Representable(entry.Year) && Representable(entry.Month) && Representable(entry.Day) &&
         Representable(entry.Name);
}

// The entries in use that have a name.
std::size_t Named(const BirthRegister& reg) {
  return static_cast<std::size_t>(std::count_if(reg.begin(), reg.begin() + EntriesInUse(reg),
                                                [](const RegisterEntry& entry) { return !entry.Name.empty(); }));
}

// The name of the first entry of slots 0..count-1 with the date of entry.
std::string FirstNameOfTheDate(const BirthRegister& reg, int count, const RegisterEntry& entry) {
  for (int k = 0; k < count; ++k) {
    const RegisterEntry& other = reg[static_cast<std::size_t>(k)];
    if (other.EraCode == entry.EraCode && other.Year == entry.Year && other.Month == entry.Month &&
        other.Day == entry.Day) {
      return other.Name;
    }
  }
  return {};
}

// Slots from..count-1 of a and b are equal.
bool SameEntries(const BirthRegister& a, const BirthRegister& b, int count, int from) {
  return from >= count || std::equal(a.begin() + from, a.begin() + count, b.begin() + from);
}

std::size_t Lines(const std::string& bytes) {
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    count += i == 0 || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 ? 1 : 0;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Cp932Codec& codec = Codec();

  const std::optional<BirthRegister> read = ReadRegisterBytes(bytes, codec);
  Check(read.has_value() || size > RegisterMaxLineBytes, "only a line over the limit makes the bytes unreadable");
  const ImportedRegister imported = ReadImportBytes(bytes, codec);
  Check(imported.Register.has_value() == imported.Cause.empty(), "an import is taken, or refused with its cause");
  if (imported.Register) {
    Check(imported.Entries >= 1 && EntriesInUse(*imported.Register) == std::min(imported.Entries, RegisterSlotCount),
          "an import taken holds an entry at least");
    // Within the bytes a file's read looks at past the tenth entry.
    if (size <= RegisterMaxSkippedBytes) Check(imported.Register == read, "an import taken reads as the file does");
    for (int k = 0; k < EntriesInUse(*imported.Register); ++k) {
      Check(EntryEraIndex((*imported.Register)[static_cast<std::size_t>(k)]) >= 0, "an import takes the fields' eras");
    }
  }
  if (!read) return 0;
  Check(ReadRegisterBytes(bytes.substr(0, RegisterMaxReadBytes), codec) == read,
        "no read looks past its limit");
  const BirthRegister& reg = *read;
  const int listed = EntriesInUse(reg);
  Check(listed >= 0 && listed <= RegisterSlotCount, "at most ten entries in memory");
  for (int k = 0; k < listed; ++k) {
    const RegisterEntry& entry = reg[static_cast<std::size_t>(k)];
    const int era = EntryEraIndex(entry);
    Check(era >= -1 && era < EraCount, "an era index of the selector or -1");
    Check(KeptName(entry.Name) == entry.Name, "a name read is one line of at most twenty characters");
    Check(CodePoints(entry.Name) <= RegisterNameLength, "a name read has at most twenty characters");
    Check(RegisteredName(reg, entry) == FirstNameOfTheDate(reg, k + 1, entry),
          "the name of a date is that of its most recent entry");
    RegisterEntry unnamed = entry;
    unnamed.Name.clear();
    const std::string dateLabel = EntryLabel(unnamed);
    const std::string label = EntryLabel(entry);
    Check(label == (entry.Name.empty() ? dateLabel : entry.Name + "（" + dateLabel + "）"),
          "a name comes first, the date in brackets after it");
    const std::string date = entry.Year + '/' + entry.Month + '/' + entry.Day;
    Check(dateLabel.size() >= date.size() &&
              dateLabel.compare(dateLabel.size() - date.size(), date.size(), date) == 0,
          "the label ends with the date");
    Check(dateLabel.compare(0, 1, "?") == 0 || era >= 0, "an unknown era shows as ?");
    const std::size_t longest = static_cast<std::size_t>(k) * 7 % 50;
    const std::string shown = ShortenedForMessage(label, longest);
    Check(shown == label || CodePoints(shown) == std::max<std::size_t>(longest, 3),
          "a shortened label has exactly the length asked for");
  }

  const std::uint8_t pick = size > 0 ? data[size - 1] : 0;
  const bool typed = listed == 0 || pick % 2 == 1;
  const RegisterEntry entry = typed ? TypedEntry(bytes, pick / 2 % (EraCount + 1) - 1)
                                    : reg[static_cast<std::size_t>(pick / 2 % listed)];
  const BirthRegister next = Registered(reg, entry);
  Check(next[0] == entry, "a registered entry comes first");
  const int kept = std::min(listed + 1, RegisterFileEntries);
  Check(EntriesInUse(next) == kept, "registering keeps the newest eight entries");
  Check(std::equal(next.begin() + 1, next.begin() + kept, reg.begin()), "the earlier entries follow the new one");
  Check(RegisteredName(next, entry) == entry.Name, "the dialog offers the name just registered");

  const std::string saved = RegisterFileBytes(next, codec);
  Check(Lines(saved) == 4 * static_cast<std::size_t>(kept + 1) + Named(next),
        "a save writes every entry kept, the end mark's group and a line per name");
  const std::optional<BirthRegister> back = ReadRegisterBytes(saved, codec);
  Check(back.has_value(), "the saved bytes read");
  Check(EntriesInUse(*back) == kept, "the saved bytes hold every entry kept");
  // Entries read from the file come back exactly, names included; typed texts may
  // lose what the file cannot hold (blanks at either end, characters outside code
  // page 932).
  if (!typed || Representable(entry)) Check((*back)[0] == next[0], "the registered entry reads back equal");
  Check(SameEntries(*back, next, kept + 1, 1), "the older entries and the end mark's group read back equal");

  // Whatever was lost went in the first save: saving what was read loses nothing more,
  // and when nothing was lost it writes the very same bytes.
  const std::string savedAgain = RegisterFileBytes(*back, codec);
  Check(ReadRegisterBytes(savedAgain, codec) == back, "a second save and read change nothing");
  if (!typed || Representable(entry)) Check(savedAgain == saved, "saving what was read writes the same bytes");
  return 0;
}
