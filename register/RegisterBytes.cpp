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
  // One or two digits: a place in the file is at most RegisterSlotCount.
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

// The names of the entries before the end mark, from the lines of rest that end
// within its first RegisterMaxNameBytes bytes, or with rest.
void ReadNames(std::string_view rest, const Cp932Codec& codec, BirthRegister& reg) {
  std::string_view lines = rest.substr(0, RegisterMaxNameBytes);
  if (rest.size() > RegisterMaxNameBytes) {
    // The last piece may go on beyond the bytes looked at: only whole lines count.
    const std::size_t lastLf = lines.rfind('\n');
    lines = lastLf == std::string_view::npos ? std::string_view() : lines.substr(0, lastLf + 1);
  }
  const int entries = EntriesInUse(reg);  // [0, 9]: the end mark's slot is one of the ten
  std::array<bool, RegisterSlotCount> named{};
  while (!lines.empty()) {
    const std::size_t lf = lines.find('\n');
    const std::string_view line = lines.substr(0, lf);
    lines = lf == std::string_view::npos ? std::string_view() : lines.substr(lf + 1);
    std::string_view name;
    const int place = NameLinePlace(Trimmed(line), entries, name);  // [0, 9]
    if (place == 0) continue;
    const auto k = static_cast<std::size_t>(place - 1);
    if (named[k]) continue;  // the first line for an entry counts
    named[k] = true;
    reg[k].Name = KeptName(codec.FromCp932(name));
  }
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
  BirthRegister reg;
  LineReader reader(bytes);
  std::string_view line;
  for (RegisterEntry& slot : reg) {
    LineReader::Status status = reader.Next(line);
    if (status == LineReader::Status::TooLong) return std::nullopt;
    if (status == LineReader::Status::End) {
      slot.EraCode = EndMark;
      break;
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
      break;
    }
  }
  return reg;
}
