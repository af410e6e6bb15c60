// SPDX-License-Identifier: MIT

#pragma once

// Code page 932, the register file's encoding (Shift-JIS as Windows extends it). The
// core only calls it; each face supplies one, so that the core needs no conversion
// tables of its own.

#include <string>
#include <string_view>

class Cp932Codec {
 public:
  virtual ~Cp932Codec() = default;

  // utf8 in code page 932. A character the code page lacks, and a byte that is not
  // part of a UTF-8 character, become "?".
  virtual std::string ToCp932(std::string_view utf8) const = 0;

  // bytes as UTF-8. A byte that starts no character of the code page, and a lead byte
  // cut off by the end of bytes, become "?". ASCII bytes, controls included, stay.
  virtual std::string FromCp932(std::string_view bytes) const = 0;

 protected:
  Cp932Codec() = default;
  Cp932Codec(const Cp932Codec&) = default;
  Cp932Codec& operator=(const Cp932Codec&) = default;
};
