// SPDX-License-Identifier: MIT

#pragma once

// The month steps of the previous- and next-month commands, with the era roll-over
// at the boundaries of the Japanese eras.

#include "Calendar.h"

#include <cstdint>

// An examined month as the selector and the two fields give it.
struct EraMonth {
  EraCode era = 0;
  std::int64_t year = 0;  // within the era
  std::int64_t month = 0;
  friend constexpr bool operator==(const EraMonth&, const EraMonth&) = default;
};

// One month back: only month 1 wraps (to 12 of the year before). When the year is
// then 0, 平成 becomes 昭和 63, 昭和 becomes 大正 14 and 大正 becomes 明治 44, so the
// Gregorian month stays the same; 西暦 and 明治 keep year 0. A month of 令和 before May
// 2019 is then written in 平成 (令和 1/5 gives 平成 31/4). 64-bit, so any pair of
// 32-bit fields steps without overflow.
EraMonth PreviousMonth(EraMonth from);

// One month on: only month 12 wraps (to 1 of the year after). When the year is then
// 明治 46, 大正 16 or 昭和 64, the era rolls to 大正 2, 昭和 2 or 平成 1, whatever the
// month. A month of 平成 from May 2019 on is then written in 令和 (平成 31/4 gives
// 令和 1/5, a typed 平成 35/3 gives 令和 5/4).
EraMonth NextMonth(EraMonth from);
