// SPDX-License-Identifier: MIT

#include "Register.h"

#include "Calendar.h"

#include <algorithm>
#include <ostream>
#include <utility>

std::ostream& operator<<(std::ostream& out, const RegisterEntry& entry) {
  return out << '{' << entry.EraCode << ", " << entry.Year << ", " << entry.Month << ", " << entry.Day << '}';
}

BirthRegister EmptyRegister() {
  BirthRegister reg;
  reg[0].EraCode = EndMark;
  return reg;
}

int EntriesInUse(const BirthRegister& reg) {
  const auto end = std::find_if(reg.begin(), reg.end(),
                                [](const RegisterEntry& entry) { return entry.EraCode == EndMark; });
  return static_cast<int>(end - reg.begin());  // [0, 10]
}

int EntryEraIndex(const RegisterEntry& entry) {
  if (entry.EraCode.size() != 1) return -1;
  const char c = entry.EraCode.front();
  return c >= '0' && c < '0' + EraCount ? c - '0' : -1;  // [-1, 5]
}

RegisterEntry EntryOf(int era, std::string year, std::string month, std::string day) {
  return {std::to_string(era), std::move(year), std::move(month), std::move(day)};
}

std::string EntryLabel(const RegisterEntry& entry) {
  const int era = EntryEraIndex(entry);
  std::string label(era >= 0 ? EraNames[static_cast<std::size_t>(era)] : std::string_view("?"));
  label += entry.Year;
  label += '/';
  label += entry.Month;
  label += '/';
  label += entry.Day;
  return label;
}

void PushEntry(BirthRegister& reg, const RegisterEntry& entry) {
  RegisterEntry first = entry;  // entry may be one of the slots that move
  std::move_backward(reg.begin(), reg.end() - 1, reg.end());
  reg[0] = std::move(first);
}

BirthRegister KeptOnFile(const BirthRegister& reg) {
  BirthRegister kept = reg;
  if (EntriesInUse(kept) > RegisterFileEntries) kept[RegisterFileEntries].EraCode = EndMark;
  return kept;
}

BirthRegister Registered(const BirthRegister& reg, const RegisterEntry& entry) {
  BirthRegister next = reg;
  PushEntry(next, entry);
  return KeptOnFile(next);
}
