/*
 * Checks that number fields hold only ASCII digits, and converts one signed decimal text to a
 * 32-bit integer, refusing overflow instead of wrapping it. The error message quotes the refused
 * text, shortened.
 */
#include "Input.h"

#include <limits>

std::optional<std::size_t> FindBadField(std::span<const QString> fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    for (const QChar c : fields[i]) {
      if (c < u'0' || c > u'9') return i;
    }
  }
  return std::nullopt;
}

std::optional<std::int32_t> StrToInt(const QString& text) {
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    negative = text[i] == u'-';
    ++i;
  }
  // A lone sign such as "-", or the empty text, has no digits and is refused.
  if (i == text.size()) return std::nullopt;
  // Accumulated as a magnitude; the limit is one larger on the negative side.
  const std::int64_t limit =
      std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
  std::int64_t magnitude = 0;  // [0, limit]
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c < u'0' || c > u'9') return std::nullopt;
    magnitude = magnitude * 10 + (c.unicode() - u'0');  // < 2^35
    if (magnitude > limit) return std::nullopt;
  }
  // Negating in 64 bits keeps the lowest value exact: for "-2147483648" the magnitude 2147483648
  // equals limit and becomes the int32 minimum.
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

QString ConversionErrorMessage(const QString& text) {
  return QStringLiteral("'%1' は整数ではありません").arg(ShortenedForMessage(text));
}
