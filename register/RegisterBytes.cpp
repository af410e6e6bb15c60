// SPDX-License-Identifier: MIT

#include "RegisterBytes.h"

#include "Calendar.h"
#include "Characters.h"
#include "RegisterMessages.h"
#include "SolarTerms.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Hands out the lines of bytes one by one, each whole, looking no further than the
// line asked for: no more than RegisterMaxLineBytes + 1 bytes from its start.
class LineReader {
 public:
  enum class Status { Line, End, TooLong };

  explicit LineReader(std::string_view bytes) : m_bytes(bytes) {}

  // line: the bytes before the LF; a last line may lack its LF.
  Status Next(std::string_view& line) {
    if (m_start == m_bytes.size()) return Status::End;
    const std::string_view rest = m_bytes.substr(m_start);
    // An LF at index i gives a line of i + 1 bytes with its line end.
    const std::size_t lf = rest.substr(0, RegisterMaxLineBytes).find('\n');
    if (lf != std::string_view::npos) {
      line = rest.substr(0, lf);
      m_start += lf + 1;
      return Status::Line;
    }
    // No LF among the first RegisterMaxLineBytes bytes: the rest is the last line when
    // it fits within that length, and too long otherwise.
    if (rest.size() > RegisterMaxLineBytes) return Status::TooLong;
    line = rest;
    m_start = m_bytes.size();
    return Status::Line;
  }

  // The bytes after the last line handed out.
  std::string_view Rest() const { return m_bytes.substr(m_start); }

 private:
  std::string_view m_bytes;
  std::size_t m_start = 0;  // first byte of the next line
};

constexpr std::string_view NameKey = "name";

// The entry's place (1-based) that a trimmed name line names, with the name's bytes;
// 0 for a line that is no name line or names no place in [1, entries].
int NameLinePlace(std::string_view line, int entries, std::string_view& name) {
  if (line.substr(0, NameKey.size()) != NameKey) return 0;
  line.remove_prefix(NameKey.size());
  const std::size_t equals = line.find('=');
  const std::string_view digits = line.substr(0, equals);
  // One or two digits: an entry in use has a place of at most RegisterSlotCount.
  if (equals == std::string_view::npos || digits.empty() || digits.size() > 2 || digits.front() == '0') return 0;
  int place = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    place = place * 10 + (c - '0');  // [1, 99]
  }
  if (place > entries) return 0;
  name = line.substr(equals + 1);
  return place;
}

// The lines of rest that count when only its first limit bytes are looked at: those
// that end within them, and a last line without a line end when rest ends there too.
std::string_view LinesWithin(std::string_view rest, std::size_t limit) {
  if (rest.size() <= limit) return rest;
  // The last piece may go on beyond the bytes looked at: only whole lines count.
  const std::size_t lastLf = rest.substr(0, limit).rfind('\n');
  return lastLf == std::string_view::npos ? std::string_view() : rest.substr(0, lastLf + 1);
}

// The first line of lines, which lose it and its LF; lines must not be empty.
std::string_view TakeLine(std::string_view& lines) {
  const std::size_t lf = lines.find('\n');
  const std::string_view line = lines.substr(0, lf);
  lines = lf == std::string_view::npos ? std::string_view() : lines.substr(lf + 1);
  return line;
}

// The names of the entries in use, from the lines of rest that end within its first
// RegisterMaxNameBytes bytes, or with rest.
void ReadNames(std::string_view rest, const Cp932Codec& codec, BirthRegister& reg) {
  std::string_view lines = LinesWithin(rest, RegisterMaxNameBytes);
  const int entries = EntriesInUse(reg);  // [0, 10]
  std::array<bool, RegisterSlotCount> named{};
  while (!lines.empty()) {
    std::string_view name;
    const int place = NameLinePlace(Trimmed(TakeLine(lines)), entries, name);  // [0, 10]
    if (place == 0) continue;
    const auto k = static_cast<std::size_t>(place - 1);
    if (named[k]) continue;  // the first line for an entry counts
    named[k] = true;
    reg[k].Name = KeptName(codec.FromCp932(name));
  }
}

// Past the tenth entry: the groups of rest before the end mark, looked for in the lines
// that end within its first RegisterMaxSkippedBytes bytes (or with rest), are counted
// and given up. The names of reg's entries follow a whole end mark's group found there.
// Returns the groups counted; a group cut off by the end of those lines counts too.
int SkipToTheNames(std::string_view rest, const Cp932Codec& codec, BirthRegister& reg) {
  const std::string_view window = LinesWithin(rest, RegisterMaxSkippedBytes);
  std::string_view lines = window;
  int skipped = 0;  // [0, RegisterMaxSkippedBytes]: a group takes a byte at least
  while (!lines.empty()) {
    // Compared as bytes: in code page 932 only the byte "*" reads as "*".
    const bool endMark = Trimmed(TakeLine(lines)) == EndMark;
    int fields = 0;  // [0, 3]
    for (; fields < 3 && !lines.empty(); ++fields) TakeLine(lines);
    if (!endMark) {
      ++skipped;
      continue;
    }
    if (fields == 3) ReadNames(rest.substr(window.size() - lines.size()), codec, reg);
    break;
  }
  return skipped;
}

}  // namespace

std::string RegisterFileBytes(const BirthRegister& reg, const Cp932Codec& codec) {
  const BirthRegister kept = KeptOnFile(reg);
  std::string bytes;
  for (const RegisterEntry& slot : kept) {  // ends at slot 8 at the latest
    for (const std::string* field : {&slot.EraCode, &slot.Year, &slot.Month, &slot.Day}) {
      std::string text = *field;
      std::replace(text.begin(), text.end(), '\n', ' ');
      bytes += codec.ToCp932(text);
      bytes += "\r\n";
    }
    if (slot.EraCode == EndMark) break;
  }
  const int entries = EntriesInUse(kept);  // [0, 8]
  for (int k = 0; k < entries; ++k) {
    const std::string& name = kept[static_cast<std::size_t>(k)].Name;  // kept: no line break
    if (name.empty()) continue;
    bytes += NameKey;
    bytes += std::to_string(k + 1);
    bytes += '=';
    bytes += codec.ToCp932(name);
    bytes += "\r\n";
  }
  return bytes;
}

std::optional<BirthRegister> ReadRegisterBytes(std::string_view bytes, const Cp932Codec& codec) {
  int entries = 0;
  return ReadRegisterBytes(bytes, codec, entries);
}

std::optional<BirthRegister> ReadRegisterBytes(std::string_view bytes, const Cp932Codec& codec, int& entries) {
  BirthRegister reg;
  LineReader reader(bytes);
  std::string_view line;
  entries = 0;
  for (RegisterEntry& slot : reg) {
    LineReader::Status status = reader.Next(line);
    if (status == LineReader::Status::TooLong) return std::nullopt;
    if (status == LineReader::Status::End) {
      slot.EraCode = EndMark;
      return reg;
    }
    slot.EraCode = codec.FromCp932(Trimmed(line));
    const bool endMark = slot.EraCode == EndMark;
    bool whole = true;
    for (std::string* field : {&slot.Year, &slot.Month, &slot.Day}) {
      status = reader.Next(line);
      // The lines after the end mark may be anything; none of them makes the bytes unreadable.
      if (status == LineReader::Status::TooLong && !endMark) return std::nullopt;
      if (status != LineReader::Status::Line) {
        whole = false;
        break;
      }
      *field = codec.FromCp932(Trimmed(line));
    }
    if (endMark) {
      if (whole) ReadNames(reader.Rest(), codec, reg);
      return reg;
    }
    ++entries;  // [1, 10]
  }
  entries += SkipToTheNames(reader.Rest(), codec, reg);
  return reg;
}

namespace {

// The number an import's field writes: ASCII digits only, at most 2^31 - 1 (no field
// of a date is larger); none otherwise.
std::optional<std::int64_t> FieldValue(std::string_view text) {
  constexpr std::int64_t Largest = 2147483647;
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;  // [0, Largest]
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');  // < 2^35
    if (value > Largest) return std::nullopt;
  }
  return value;
}

// The place in the group (0: the year, 1: the month, 2: the day) of the first field of
// a date the fields do not take, -1 when they take it.
int BadDateField(int eraCode, const std::array<std::string_view, 3>& fields) {
  const std::optional<std::int64_t> eraYear = FieldValue(fields[0]);
  const std::int64_t year = eraYear ? GregorianYear(eraCode, *eraYear) : 0;
  if (!eraYear || year < FirstChartYear || year > LastChartYear) return 0;
  const std::optional<std::int64_t> month = FieldValue(fields[1]);
  if (!month || *month < 1 || *month > 12) return 1;
  const std::optional<std::int64_t> day = FieldValue(fields[2]);
  if (!day || *day < 1 || *day > DaysInMonth(year, *month)) return 2;
  return -1;
}

}  // namespace

ImportedRegister ReadImportBytes(std::string_view bytes, const Cp932Codec& codec) {
  ImportedRegister imported;
  if (Trimmed(bytes).empty()) {
    imported.Cause = Text(TextId::ImportEmptyCause);
    return imported;
  }
  const auto refused = [&imported](std::string_view cause) {
    imported.Cause = cause;
    return imported;
  };
  const auto badLine = [&refused](std::size_t index) {  // index from 0
    return refused(Text(TextId::ImportBadLineCause, {std::to_string(index + 1)}));
  };
  BirthRegister reg = EmptyRegister();
  LineReader reader(bytes);
  std::string_view line;
  int entries = 0;
  for (std::size_t at = 0;; at += 4) {
    const LineReader::Status status = reader.Next(line);
    if (status == LineReader::Status::TooLong) return refused(LineTooLongCause);
    if (status == LineReader::Status::End) return refused(Text(TextId::ImportNoEndMarkCause));
    const std::string_view eraCode = Trimmed(line);
    std::array<std::string_view, 3> fields;
    int read = 0;  // [0, 3]
    for (; read < 3; ++read) {
      const LineReader::Status next = reader.Next(line);
      if (next == LineReader::Status::TooLong && eraCode != EndMark) return refused(LineTooLongCause);
      if (next != LineReader::Status::Line) break;
      fields[static_cast<std::size_t>(read)] = Trimmed(line);
    }
    if (eraCode == EndMark) {
      if (entries == 0) return refused(Text(TextId::ImportNoEntryCause));
      if (entries < RegisterSlotCount) {
        // The end mark's slot keeps its fields, as a register file's does.
        RegisterEntry& slot = reg[static_cast<std::size_t>(entries)];
        slot = {std::string(EndMark), "", "", ""};
        const std::array<std::string*, 3> kept{&slot.Year, &slot.Month, &slot.Day};
        for (std::size_t k = 0; k < static_cast<std::size_t>(read); ++k) *kept[k] = codec.FromCp932(fields[k]);
      }
      // The names follow a whole end mark's group only, as a register file's do.
      if (read == 3) ReadNames(reader.Rest(), codec, reg);
      imported.Register = reg;
      imported.Entries = entries;
      return imported;
    }
    // Only the eras the fields take: "0" to "5", as the selector writes them.
    const int era = EntryEraIndex({std::string(eraCode), "", "", ""});  // [-1, 5]
    if (era < 0) return badLine(at);
    if (read < 3) return refused(Text(TextId::ImportNoEndMarkCause));
    if (const int bad = BadDateField(era, fields); bad >= 0) return badLine(at + 1 + static_cast<std::size_t>(bad));
    if (entries < RegisterSlotCount) {
      RegisterEntry& slot = reg[static_cast<std::size_t>(entries)];
      slot = {codec.FromCp932(eraCode), codec.FromCp932(fields[0]), codec.FromCp932(fields[1]),
              codec.FromCp932(fields[2])};
    }
    ++entries;
  }
}
