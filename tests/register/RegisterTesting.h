// SPDX-License-Identifier: MIT

#pragma once

// What the register's tests share: a stand-in code page, entries and file lines
// written briefly, and readable failure output.

#include "Cp932Codec.h"
#include "Register.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Code page 932 cut down to four double-byte characters (①, 髙, 昭, 和) and ASCII:
// enough to see which bytes go through the codec, and where, without a converter.
// Anything else becomes "?", as with the real code page.
class TestCodec final : public Cp932Codec {
 public:
  std::string ToCp932(std::string_view utf8) const override {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
      if (static_cast<unsigned char>(utf8[i]) < 0x80) {
        out += utf8[i++];
        continue;
      }
      const Pair* pair = Find(utf8.substr(i), true);
      out += pair != nullptr ? pair->cp932 : "?";
      // Past the lead byte and its continuation bytes.
      for (++i; i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80; ++i) {
      }
    }
    return out;
  }

  std::string FromCp932(std::string_view bytes) const override {
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
      if (static_cast<unsigned char>(bytes[i]) < 0x80) {
        std::size_t end = i + 1;  // a run of ASCII goes in whole
        while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80) ++end;
        out.append(bytes.substr(i, end - i));
        i = end;
      } else if (const Pair* pair = Find(bytes.substr(i), false)) {
        out += pair->utf8;
        i += pair->cp932.size();
      } else {
        out += '?';
        ++i;
      }
    }
    return out;
  }

 private:
  struct Pair {
    std::string_view utf8;
    std::string_view cp932;
  };
  static constexpr std::array<Pair, 6> Table = {{{"①", "\x87\x40"},
                                                 {"髙", "\xfb\xfc"},
                                                 {"昭", "\x8f\xba"},
                                                 {"和", "\x98\x61"},
                                                 {"が", "\x82\xaa"},
                                                 {"パ", "\x83\x70"}}};

  static const Pair* Find(std::string_view at, bool fromUtf8) {
    for (const Pair& pair : Table) {
      if (at.substr(0, (fromUtf8 ? pair.utf8 : pair.cp932).size()) == (fromUtf8 ? pair.utf8 : pair.cp932)) {
        return &pair;
      }
    }
    return nullptr;
  }
};

inline RegisterEntry Entry(const char* era, const char* year, const char* month, const char* day,
                           const char* name = "") {
  return {era, year, month, day, name};
}

// Each line followed by CR LF, as the file holds it.
inline std::string Crlf(std::initializer_list<std::string_view> lines) {
  std::string bytes;
  for (std::string_view line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

// The entries in use.
inline std::vector<RegisterEntry> InUse(const BirthRegister& reg) {
  return {reg.begin(), reg.begin() + EntriesInUse(reg)};
}

// entries in slots 0.., then, when there is room, an end mark and empty slots.
inline BirthRegister RegisterOf(const std::vector<RegisterEntry>& entries) {
  BirthRegister reg;
  for (std::size_t k = 0; k < entries.size() && k < reg.size(); ++k) reg[k] = entries[k];
  if (entries.size() < reg.size()) reg[entries.size()].EraCode = EndMark;
  return reg;
}
