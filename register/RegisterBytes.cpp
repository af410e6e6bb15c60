// SPDX-License-Identifier: MIT

#include "RegisterBytes.h"

#include "Characters.h"

#include <algorithm>
#include <array>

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
