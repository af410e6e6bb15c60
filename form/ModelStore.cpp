// SPDX-License-Identifier: MIT

// The register's commands: the store read and written, its failures worded, the
// questions of registering, renaming, removing and importing and their answers.

#include "ProgramModel.h"

#include "ModelParts.h"

#include "RegisterBytes.h"
#include "RegisterMessages.h"

#include <utility>

namespace {

using Cause = RegisterStore::Cause;


// The sentence a failed write ends its message with.
std::string_view WriteCause(Cause cause) {
  switch (cause) {
    case Cause::Denied: return FileLockedCause;
    case Cause::NoTemporary: return NoTemporaryFileCause;
    case Cause::NotReplaced: return NotReplacedCause;
    default: return WriteBrokeOffCause;
  }
}

}  // namespace

std::string ProgramModel::ReadFailure(Cause cause) const {
  switch (cause) {
    case Cause::Unavailable: return std::string(Text(TextId::StorageUnavailableMessage));
    case Cause::NotAFile: return NotReadMessage(m_store.Place(), NotRegularFileCause);
    case Cause::DanglingLink: return NotReadMessage(m_store.Place(), DanglingLinkCause);
    // Bytes that are no register hold a line too long; the cause names a read that
    // broke off too.
    case Cause::None:
    case Cause::BrokeOff: return NotReadMessage(m_store.Place(), LineTooLongCause);
    default: return NotReadMessage(m_store.Place());
  }
}

std::string ProgramModel::WriteFailure(const RegisterStore::WriteResult& written, bool creating) const {
  switch (written.cause) {
    case Cause::NoFolder: return FolderNotCreatedMessage(written.place);
    case Cause::Full: return std::string(Text(TextId::StorageFullMessage));
    default: break;
  }
  if (creating) return NotCreatedMessage(m_store.Place(), WriteCause(written.cause));
  if (written.cause == Cause::NotReplaced) return NotReplacedMessage(m_store.Place(), written.oldKept);
  return NotWrittenMessage(m_store.Place(), WriteCause(written.cause), written.oldKept);
}

ProgramModel::StoreRead ProgramModel::ReadStore() {
  const RegisterStore::ReadResult read = m_store.Read();
  if (read.cause != Cause::None) return {false, read.cause, ReadFailure(read.cause)};
  int entries = 0;
  const std::optional<BirthRegister> reg = ReadRegisterBytes(read.bytes, m_codec, entries);
  if (!reg) return {false, Cause::None, ReadFailure(Cause::None)};
  m_registerRead = true;
  StoreRead taken{true, Cause::None, {}};
  if (entries <= RegisterFileEntries) {
    m_register = *reg;
    m_toldEntries = 0;
  } else {
    // The list shows what the next save keeps, and says so before anything is saved.
    m_register = KeptOnFile(*reg);
    if (m_toldEntries != entries || m_toldRegister != *reg) {
      m_toldEntries = entries;
      m_toldRegister = *reg;
      taken.Message = KeptNewestMessage(m_store.Place(), entries);
    }
  }
  // Nothing is printed or named under an entry another writer took away; one it
  // renamed is still the same person.
  const int chosen = IndexOf(m_chosen);
  if (chosen < 0) {
    m_chosen.reset();
  } else {
    m_chosen = m_register[static_cast<std::size_t>(chosen)];
  }
  return taken;
}

bool ProgramModel::ReadCurrent(Answer& answer) {
  if (m_volatile) return true;
  const StoreRead read = ReadStore();
  if (!read.Taken && read.Cause != Cause::NotFound) {
    // What cannot be read was never listed: writing over it would lose it.
    AddBox(answer, BoxKind::Message, NotOverwrittenMessage(m_store.Place(), read.Cause != Cause::DanglingLink));
    return false;
  }
  if (read.Taken && !read.Message.empty()) AddBox(answer, BoxKind::Message, read.Message);
  return true;
}

RegisterList ProgramModel::List(int shown) {
  RegisterList list;
  const int count = EntriesInUse(m_register);  // [0, 10]
  for (int k = 0; k < count; ++k) list.Labels.push_back(EntryLabel(m_register[static_cast<std::size_t>(k)]));
  m_boxed.reset();
  if (shown >= 0 && shown < count) {
    m_boxed = m_register[static_cast<std::size_t>(shown)];
    list.BoxText = m_boxed->Name.empty() ? EntryLabel(*m_boxed) : m_boxed->Name;
  }
  return list;
}

void ProgramModel::ListIfChanged(Answer& answer, const std::vector<std::string>& before) {
  // The box keeps the person the fields and the chart show, wherever another writer
  // put them, and shows nothing once they are gone. A change that leaves the labels
  // as they were (a window's own save, another file in the folder) leaves it as it is.
  RegisterList list = List(IndexOf(m_boxed));
  if (list.Labels != before) answer.List = std::move(list);
}

int ProgramModel::IndexOf(const std::optional<RegisterEntry>& entry) const {
  if (!entry) return -1;
  const int count = EntriesInUse(m_register);  // [0, 10]
  int sameDate = -1;
  for (int k = 0; k < count; ++k) {
    const RegisterEntry& candidate = m_register[static_cast<std::size_t>(k)];
    if (candidate == *entry) return k;
    if (sameDate < 0 && SameDate(candidate, *entry)) sameDate = k;
  }
  // Renamed by another writer, it is still the same person.
  return sameDate;
}

bool ProgramModel::Store(const BirthRegister& reg, bool creating, Answer& answer) {
  const std::string bytes = RegisterFileBytes(reg, m_codec);
  if (m_volatile) {
    if (const std::optional<BirthRegister> kept = ReadRegisterBytes(bytes, m_codec)) m_register = *kept;
    AddBox(answer, BoxKind::Message, std::string(Text(TextId::NotStoredMessage)));
    return true;
  }
  const RegisterStore::WriteResult written = m_store.Write(bytes, creating);
  if (written.cause != Cause::None) {
    AddBox(answer, BoxKind::Message, WriteFailure(written, creating));
    return false;
  }
  // The list shows what the store now holds, as the next start will.
  if (const std::optional<BirthRegister> stored = ReadRegisterBytes(bytes, m_codec)) m_register = *stored;
  m_registerRead = true;
  return true;
}

FieldTexts ProgramModel::WithLatestEntry(FieldTexts fields) const {
  if (EntriesInUse(m_register) == 0) return fields;
  const RegisterEntry& latest = m_register[0];
  const int era = EntryEraIndex(latest);
  // Only a hand-edited file gives another era code; the fields' date then stands.
  if (era < 0) return fields;
  fields.BirthEra = era;
  fields.BirthYear = latest.Year;
  fields.BirthMonth = latest.Month;
  fields.BirthDay = latest.Day;
  return fields;
}

Answer ProgramModel::AddBirthDate(const FieldTexts& fields) {
  // Only a birth date the chart can read is stored: an entry that fails would greet
  // every later start with an error.
  const BirthAnswer birth = AskBirthDate(fields);
  Answer answer;
  if (birth.Kind == AnswerKind::InputMessage) {
    Overlay(answer, birth.Note);
    AddBox(answer, BoxKind::Message, birth.Message);
    return answer;
  }
  if (birth.Kind != AnswerKind::Chart) {
    answer.Boxes.push_back({BoxKind::Error, birth.Message});
    return answer;
  }
  // A register that cannot be read was never listed: it is not written over, so no
  // name is asked for. What is stored is listed while the name is asked.
  const std::vector<std::string> before = List(IndexOf(m_boxed)).Labels;
  if (!ReadCurrent(answer)) return answer;
  ListIfChanged(answer, before);
  m_awaiting = AwaitingName{BirthEntry(fields), fields};
  answer.AskName = true;
  answer.NamePrefill = NameFor(fields);
  return answer;
}

Answer ProgramModel::Rename(int k) {
  if (k == -1) k = IndexOf(m_boxed);
  if (k < 0 || k >= EntriesInUse(m_register)) return {};
  const RegisterEntry& entry = m_register[static_cast<std::size_t>(k)];
  m_awaiting = AwaitingRename{entry};
  Answer answer;
  answer.AskName = true;
  answer.NamePrefill = entry.Name;
  return answer;
}

Answer ProgramModel::Remove(int k) {
  if (k == -1) k = IndexOf(m_boxed);
  if (k < 0 || k >= EntriesInUse(m_register)) return {};
  const RegisterEntry& entry = m_register[static_cast<std::size_t>(k)];
  m_awaiting = AwaitingRemoval{entry};
  Answer answer;
  answer.AskConfirm = true;
  answer.Question = Text(TextId::RemoveQuestion, {EntryLabel(entry)});
  return answer;
}

Answer ProgramModel::Tidied(const RegisterEntry& entry, const std::optional<std::string>& rename) {
  Answer answer;
  if (!ReadCurrent(answer)) return answer;
  const int count = EntriesInUse(m_register);  // [0, 10]
  BirthRegister next = EmptyRegister();
  int kept = 0;
  bool done = false;
  for (int k = 0; k < count; ++k) {
    RegisterEntry current = m_register[static_cast<std::size_t>(k)];
    if (!done && current == entry) {
      done = true;
      if (!rename) continue;
      current.Name = KeptName(*rename);
    }
    next[static_cast<std::size_t>(kept++)] = current;
  }
  // Another writer already took the entry away: nothing to do but list.
  std::optional<RegisterEntry> boxed = m_boxed;
  if (done) {
    if (kept < RegisterSlotCount) next[static_cast<std::size_t>(kept)].EraCode = EndMark;
    if (Store(next, false, answer)) m_chosen.reset();
    if (boxed && *boxed == entry) {
      boxed.reset();
      if (rename) boxed = RegisterEntry{entry.EraCode, entry.Year, entry.Month, entry.Day, KeptName(*rename)};
    }
  }
  answer.List = List(IndexOf(boxed));
  return answer;
}

Answer ProgramModel::NameGiven(const std::optional<std::string>& name) {
  if (const auto* renaming = std::get_if<AwaitingRename>(&m_awaiting)) {
    const RegisterEntry entry = renaming->Entry;
    m_awaiting = std::monostate();
    if (!name) return {};
    return Tidied(entry, name);
  }
  auto* awaiting = std::get_if<AwaitingName>(&m_awaiting);
  if (awaiting == nullptr) return {};
  AwaitingName registering = std::move(*awaiting);
  m_awaiting = std::monostate();
  Answer answer;
  if (!name) return answer;
  registering.Entry.Name = KeptName(*name);

  // The entry goes on top of the register as it is stored now: another window, tab
  // or a file put in its place may have changed it since it was read.
  if (!ReadCurrent(answer)) return answer;
  if (Store(Registered(m_register, registering.Entry), false, answer)) m_chosen = m_register[0];
  Answer chart = Chart(registering.Fields, false);
  chart.Boxes.insert(chart.Boxes.begin(), answer.Boxes.begin(), answer.Boxes.end());
  chart.List = List();
  return chart;
}

Answer ProgramModel::Import(const FieldTexts& fields, std::string_view bytes, std::string_view fileName) {
  ImportedRegister read = ReadImportBytes(bytes, m_codec);
  if (!read.Register) {
    Answer answer;
    AddBox(answer, BoxKind::Message, NotReadMessage(fileName, read.Cause));
    return answer;
  }
  AwaitingImport import{KeptOnFile(*read.Register), {}, fields};
  if (read.Entries > RegisterFileEntries) {
    import.Message = Text(TextId::ImportKeptNewestMessage,
                          {ShortenedForMessage(fileName, MessagePathLength), std::to_string(read.Entries),
                           std::to_string(RegisterFileEntries)});
  }
  if (EntriesInUse(m_register) == 0) return Imported(std::move(import));
  m_awaiting = std::move(import);
  Answer answer;
  answer.AskConfirm = true;
  answer.Question = std::string(ImportQuestion);
  return answer;
}

Answer ProgramModel::Imported(AwaitingImport import) {
  Answer answer;
  if (!Store(import.Register, false, answer)) return answer;
  m_chosen.reset();
  const FieldTexts fields = WithLatestEntry(import.Fields);
  Answer chart = Chart(fields, false);
  chart.Fields = fields;
  chart.List = List();
  if (!import.Message.empty()) chart.Boxes.insert(chart.Boxes.begin(), {BoxKind::Message, import.Message});
  chart.Boxes.insert(chart.Boxes.begin(), answer.Boxes.begin(), answer.Boxes.end());
  return chart;
}

Answer ProgramModel::Confirmed(bool ok) {
  if (const auto* removing = std::get_if<AwaitingRemoval>(&m_awaiting)) {
    const RegisterEntry entry = removing->Entry;
    m_awaiting = std::monostate();
    if (!ok) return {};
    return Tidied(entry, std::nullopt);
  }
  auto* importing = std::get_if<AwaitingImport>(&m_awaiting);
  if (importing == nullptr) return {};
  AwaitingImport import = std::move(*importing);
  m_awaiting = std::monostate();
  if (!ok) return {};
  return Imported(std::move(import));
}

Answer ProgramModel::Reread() {
  Answer answer;
  const std::vector<std::string> before = List(IndexOf(m_boxed)).Labels;
  const StoreRead read = ReadStore();
  if (!read.Taken) return answer;
  if (!read.Message.empty()) AddBox(answer, BoxKind::Message, read.Message);
  ListIfChanged(answer, before);
  return answer;
}

std::string ProgramModel::Export() const { return RegisterFileBytes(m_register, m_codec); }
