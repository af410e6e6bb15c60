// SPDX-License-Identifier: MIT

#include "Register.h"

#include "Nfc.h"

#include "Calendar.h"
#include "Characters.h"
#include "Texts.h"

#include <algorithm>
#include <ostream>
#include <utility>

bool SameDate(const RegisterEntry& a, const RegisterEntry& b) {
  return a.EraCode == b.EraCode && a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

std::ostream& operator<<(std::ostream& out, const RegisterEntry& entry) {
  out << '{' << entry.EraCode << ", " << entry.Year << ", " << entry.Month << ", " << entry.Day;
  if (!entry.Name.empty()) out << ", " << entry.Name;
  return out << '}';
}

BirthRegister EmptyRegister() {
  BirthRegister reg;
  // Without this mark, EntriesInUse would find no end mark and count all ten default slots as
  // entries.
  reg[0].EraCode = EndMark;
  return reg;
}

int EntriesInUse(const BirthRegister& reg) {
  const auto end = std::find_if(reg.begin(), reg.end(),
                                [](const RegisterEntry& entry) { return entry.EraCode == EndMark; });
  // find_if returns reg.end() when no slot holds the end mark, which gives the full count of 10.
  return static_cast<int>(end - reg.begin());  // [0, 10]
}

int EntryEraIndex(const RegisterEntry& entry) {
  if (entry.EraCode.size() != 1) return -1;
  const char c = entry.EraCode.front();
  // The size test comes first, so a code such as "01" or "-1" also gives -1.
  return c >= '0' && c < '0' + EraCount ? c - '0' : -1;  // [-1, 5]
}

std::string KeptName(std::string_view given) {
  // One spelling a name: an input method's decomposed が is the same name as が.
  const std::string typed = ToNfc(given);
  std::string name;
  name.reserve(typed.size());
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (typed[i] == '\r' || typed[i] == '\n') {
      // A CR LF pair becomes one blank, not two: "a\r\nb" becomes "a b", because the LF after a CR
      // is skipped.
      name += ' ';
      if (typed[i] == '\r' && i + 1 < typed.size() && typed[i + 1] == '\n') ++i;
    } else {
      name += typed[i];
    }
  }
  // Trimming before the cut keeps leading blanks from using up the 20 characters. Trimming after
  // it drops a blank the cut may end on.
  return std::string(Trimmed(FirstCharacters(Trimmed(name), RegisterNameLength)));
}

RegisterEntry EntryOf(int era, std::string year, std::string month, std::string day,
                      std::string_view name) {
  // An era of -1 becomes the code "-1", which EntryEraIndex reads as -1 and EntryLabel shows as
  // "?".
  return {std::to_string(era), std::move(year), std::move(month), std::move(day), KeptName(name)};
}

std::string EntryLabel(const RegisterEntry& entry) {
  const int era = EntryEraIndex(entry);
  std::string label(era >= 0 ? EraNames[static_cast<std::size_t>(era)] : std::string_view("?"));
  label += entry.Year;
  label += '/';
  label += entry.Month;
  label += '/';
  label += entry.Day;
  return entry.Name.empty() ? label : Text(TextId::NamedEntryLabel, {entry.Name, label});
}

std::string RegisteredName(const BirthRegister& reg, const RegisterEntry& date) {
  // Only entries in use are searched, so dates left after the end mark never match.
  const auto end = reg.begin() + EntriesInUse(reg);
  // The first match is the most recent one, since slot 0 holds the newest entry.
  const auto found = std::find_if(reg.begin(), end, [&date](const RegisterEntry& entry) { return SameDate(entry, date); });
  return found != end ? found->Name : std::string();
}

void PushEntry(BirthRegister& reg, const RegisterEntry& entry) {
  RegisterEntry first = entry;  // entry may be one of the slots that move
  // The move runs from the back so that each slot is moved before it is overwritten; slot 9's old
  // content is dropped.
  std::move_backward(reg.begin(), reg.end() - 1, reg.end());
  reg[0] = std::move(first);
}

BirthRegister KeptOnFile(const BirthRegister& reg) {
  BirthRegister kept = reg;
  // For example, nine entries in use become eight. The count is taken again after the mark is
  // placed.
  if (EntriesInUse(kept) > RegisterFileEntries) kept[RegisterFileEntries].EraCode = EndMark;
  const int entries = EntriesInUse(kept);  // [0, 8]
  for (int k = 0; k < entries; ++k) {
    RegisterEntry& entry = kept[static_cast<std::size_t>(k)];
    entry.Name = KeptName(entry.Name);
  }
  // Only entries carry a name; a given-up entry leaves its date behind, not its name.
  if (entries < RegisterSlotCount) kept[static_cast<std::size_t>(entries)].Name.clear();
  return kept;
}

BirthRegister Registered(const BirthRegister& reg, const RegisterEntry& entry) {
  BirthRegister next = reg;
  PushEntry(next, entry);
  // With eight entries in use, the push makes nine, and KeptOnFile then gives up the oldest.
  return KeptOnFile(next);
}
