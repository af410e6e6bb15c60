// SPDX-License-Identifier: MIT

#include "Fields.h"

#include "SolarTerms.h"
#include "Texts.h"

#include <limits>

std::optional<BadField> FindBadField(std::span<const std::string> fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    for (const char c : fields[i]) {
      // The cast is needed because char may be signed; any byte from 0x80 up, such as one of a
      // UTF-8 full-width digit, is taken as input-method typing.
      if (c < '0' || c > '9') return BadField{i, static_cast<unsigned char>(c) >= 0x80};
    }
  }
  return std::nullopt;
}

FieldNumber StrToInt(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // A bare sign has no digits and, like the empty text, is NotInteger.
  if (i == text.size()) return {Conversion::NotInteger, 0};
  // Accumulated as a magnitude; the limit is one larger on the negative side.
  const std::int64_t limit =
      std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
  std::int64_t magnitude = 0;  // [0, limit]
  bool tooLarge = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return {Conversion::NotInteger, 0};
    // Past the limit only whether the rest are digits still matters.
    if (tooLarge) continue;
    // Before this step the magnitude is at most the limit, so the result is below 2^35 and cannot
    // overflow 64 bits.
    magnitude = magnitude * 10 + (c - '0');  // < 2^35
    if (magnitude > limit) tooLarge = true;
  }
  // TooLarge is reported only after every character has proved a digit, so "99999999999x" is
  // NotInteger.
  if (tooLarge) return {Conversion::TooLarge, 0};
  // Negating 2147483648 gives -2147483648, which fits in 32 bits.
  return {Conversion::Ok, static_cast<std::int32_t>(negative ? -magnitude : magnitude)};
}

std::string ConversionErrorMessage(TextId field, Conversion status) {
  return Text(status == Conversion::TooLarge ? TextId::TooLargeMessage : TextId::NotIntegerMessage,
              {Text(field), std::to_string(std::numeric_limits<std::int32_t>::max())});
}

std::string MonthRangeMessage(TextId field) { return Text(TextId::MonthRangeMessage, {"1", "12", Text(field)}); }

std::string YearRangeMessage(TextId field) {
  // The range is formatted from the chart's year constants, matching the check against them.
  return Text(TextId::YearRangeMessage, {std::to_string(FirstChartYear), std::to_string(LastChartYear), Text(field)});
}

std::string DayRangeMessage(int lastDay) {
  return Text(TextId::DayRangeMessage, {"1", std::to_string(lastDay), Text(TextId::BirthDateLabel)});
}
