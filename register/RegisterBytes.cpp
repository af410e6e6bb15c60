// SPDX-License-Identifier: MIT

#include "RegisterBytes.h"

#include <algorithm>

namespace {

// Every byte <= 32 at either end goes: blanks, the CR of a CR LF line, other controls.
// A trail byte of code page 932 is never below 0x40, so this cannot split a character.
std::string_view TrimField(std::string_view line) {
  std::size_t begin = 0;
  std::size_t end = line.size();
  while (begin < end && static_cast<unsigned char>(line[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(line[end - 1]) <= 32) --end;
  return line.substr(begin, end - begin);
}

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
    // No LF among the first RegisterMaxLineBytes bytes: the line is the rest, if the
    // rest is no longer.
    if (rest.size() > RegisterMaxLineBytes) return Status::TooLong;
    line = rest;
    m_start = m_bytes.size();
    return Status::Line;
  }

 private:
  std::string_view m_bytes;
  std::size_t m_start = 0;  // first byte of the next line
};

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
    slot.EraCode = codec.FromCp932(TrimField(line));
    const bool endMark = slot.EraCode == EndMark;
    for (std::string* field : {&slot.Year, &slot.Month, &slot.Day}) {
      status = reader.Next(line);
      // The lines after the end mark may be anything; none of them makes the bytes unreadable.
      if (status == LineReader::Status::TooLong && !endMark) return std::nullopt;
      if (status != LineReader::Status::Line) break;
      *field = codec.FromCp932(TrimField(line));
    }
    if (endMark) break;
  }
  return reg;
}
