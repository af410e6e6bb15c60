// SPDX-License-Identifier: MIT

// Prints every new moon of 1900..2100 as "k jde", jde the Julian Ephemeris Day (TT)
// the calendar solves, for the comparison with an independent ephemeris
// (new_moons_vs_ephem.py).

#include "Calendar.h"
#include "Moon.h"

#include <cstdio>

int main() {
  const std::int64_t first = MeanLunationOfDay(DayNumber(1900, 1, 1)) + 1;
  const std::int64_t last = MeanLunationOfDay(DayNumber(2100, 12, 31)) - 1;
  for (std::int64_t k = first; k <= last; ++k) {
    std::printf("%lld %.8f\n", static_cast<long long>(k), NewMoonJde(k));
  }
  return 0;
}
