// SPDX-License-Identifier: MIT

#include "Calendar.h"

#include "Biorhythm.h"
#include "Sexagenary.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>

static_assert(INT_MAX >= 2147483647, "int must hold every field value");

// The extremes a digit-only field can reach must stay exact in 64 bits.
static_assert(DayNumber(2147483647LL + 1988, 2147483647LL, 2147483647LL) > 0);
static_assert(DayNumber(0, 0, 0) < 0);

std::string PaddedNumber(std::int64_t n, int width) {
  std::array<char, 48> text{};
  // The width is clamped to [1, 24], so even 24 characters fit the buffer. The zero flag pads
  // after the sign: -44 at width 4 gives "-044".
  std::snprintf(text.data(), text.size(), "%0*lld", std::clamp(width, 1, 24), static_cast<long long>(n));
  return text.data();
}

std::string DateDigits(const CivilDate& date, std::string_view separator) {
  // The year is padded to four digits, the month and day to two: year 7, month 3, day 9 with "-"
  // gives "0007-03-09".
  std::string text = PaddedNumber(date.Year, 4);
  text += separator;
  text += PaddedNumber(date.Month, 2);
  text += separator;
  text += PaddedNumber(date.Day, 2);
  return text;
}

// Whole part, point, last digit: 26 gives "2.6", 5 gives "0.5".
std::string TenthsText(int tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }
