// SPDX-License-Identifier: MIT

#pragma once

// Code page 932 through glibc's iconv, whose CP932 is Microsoft's table. The ICU
// converter that QStringConverter finds under that name is IBM-943 instead: it swaps
// the control bytes 0x1A, 0x1C and 0x7F and writes an unknown character as the two
// bytes FC FC. Both directions substitute "?", so that reading, saving and reading
// again gives the same text.

#include "Cp932Codec.h"

#include <iconv.h>

#include <string>
#include <string_view>

class IconvCp932Codec final : public Cp932Codec {
 public:
  IconvCp932Codec();
  ~IconvCp932Codec() override;
  IconvCp932Codec(const IconvCp932Codec&) = delete;
  IconvCp932Codec& operator=(const IconvCp932Codec&) = delete;

  // False when the C library offers no CP932 converter; the conversions then give "".
  bool IsValid() const;

  std::string ToCp932(std::string_view utf8) const override;
  std::string FromCp932(std::string_view bytes) const override;

 private:
  iconv_t m_utf8ToUtf32;
  iconv_t m_utf32ToCp932;
  iconv_t m_cp932ToUtf8;
};
