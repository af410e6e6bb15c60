// SPDX-License-Identifier: MIT

#include "IconvCp932Codec.h"

#include <bit>
#include <cerrno>

namespace {

const iconv_t Invalid = reinterpret_cast<iconv_t>(-1);

// Without a byte order mark, which the plain "UTF-32" would write.
constexpr const char* Utf32 = std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
constexpr char32_t Question = U'?';

// in through cd. Where cd cannot go on (input it cannot convert, or a character cut
// off by the end), replacement goes out and skip bytes of input are passed over, so
// each unit of input that fails gives exactly one replacement.
std::string Convert(iconv_t cd, std::string_view in, std::size_t skip, std::string_view replacement) {
  std::string out(in.size() * 4 + 16, '\0');  // grown below should it ever be short
  char* next = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  std::size_t written = 0;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  while (inLeft > 0) {
    char* to = out.data() + written;
    std::size_t outLeft = out.size() - written;
    const std::size_t result = iconv(cd, &next, &inLeft, &to, &outLeft);
    written = out.size() - outLeft;
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG || outLeft < replacement.size()) {
      out.resize(out.size() * 2);
      continue;
    }
    // EILSEQ or EINVAL: the unit at next cannot be converted.
    out.replace(written, replacement.size(), replacement);
    written += replacement.size();
    const std::size_t passed = skip < inLeft ? skip : inLeft;
    next += passed;
    inLeft -= passed;
  }
  out.resize(written);
  return out;
}

std::string_view QuestionUtf32() {
  return {reinterpret_cast<const char*>(&Question), sizeof Question};
}

}  // namespace

static_assert(sizeof(char32_t) == 4);

IconvCp932Codec::IconvCp932Codec()
    : m_utf8ToUtf32(iconv_open(Utf32, "UTF-8")),
      m_utf32ToCp932(iconv_open("CP932", Utf32)),
      m_cp932ToUtf8(iconv_open("UTF-8", "CP932")) {}

IconvCp932Codec::~IconvCp932Codec() {
  for (iconv_t cd : {m_utf8ToUtf32, m_utf32ToCp932, m_cp932ToUtf8}) {
    if (cd != Invalid) iconv_close(cd);
  }
}

bool IconvCp932Codec::IsValid() const {
  return m_utf8ToUtf32 != Invalid && m_utf32ToCp932 != Invalid && m_cp932ToUtf8 != Invalid;
}

std::string IconvCp932Codec::ToCp932(std::string_view utf8) const {
  if (!IsValid()) return {};
  // Through UTF-32, so that a character the code page lacks is passed over whole: from
  // UTF-8 the converter would stop on it without telling its length.
  const std::string utf32 = Convert(m_utf8ToUtf32, utf8, 1, QuestionUtf32());
  return Convert(m_utf32ToCp932, utf32, 4, "?");
}

std::string IconvCp932Codec::FromCp932(std::string_view bytes) const {
  if (!IsValid()) return {};
  return Convert(m_cp932ToUtf8, bytes, 1, "?");
}
