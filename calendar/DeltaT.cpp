// SPDX-License-Identifier: MIT

#include "DeltaT.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// ΔT at the start of 1900, 1902, ... 2026, in seconds: up to 1960 Meeus' values
// (Astronomical Algorithms, ch. 10); from 1962 TAI − UTC + 32.184 s − (UT1 − UTC) with
// UT1 − UTC from the IERS (EOP 14 C04 to 2022, Bulletin A monthly means after).
constexpr double FirstObservedYear = 1900;
constexpr std::array<double, 64> ObservedDeltaT = {
    -2.80, -0.10, 2.60,  5.30,  7.70,  10.40, 13.30, 16.00,  // 1900..1914
    18.20, 20.20, 21.20, 22.40, 23.50, 23.80, 24.30, 24.00,  // 1916..1930
    23.90, 23.90, 23.70, 24.00, 24.30, 25.30, 26.20, 27.30,  // 1932..1946
    28.20, 29.10, 30.00, 30.70, 31.40, 32.20, 33.10, 34.00,  // 1948..1962
    35.03, 36.54, 38.30, 40.18, 42.23, 44.48, 46.46, 48.53,  // 1964..1978
    50.54, 52.17, 53.79, 54.87, 55.82, 56.85, 58.31, 59.98,  // 1980..1994
    61.63, 62.97, 63.83, 64.30, 64.57, 64.85, 65.46, 66.07,  // 1996..2010
    66.60, 67.28, 68.10, 68.97, 69.36, 69.29, 69.18, 69.11,  // 2012..2026
};
constexpr double LastObservedYear = FirstObservedYear + 2 * (ObservedDeltaT.size() - 1);
static_assert(LastObservedYear == 2026);

// Espenak and Meeus' polynomials for 500..1900 (NASA's eclipse pages, 2006), each
// meeting the next within 0.25 s.
double DeltaTBefore1900(double year) {
  if (year >= 1860) {
    const double t = year - 1860;
    return 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174))));
  }
  if (year >= 1800) {
    const double t = year - 1800;
    return 13.72 + t * (-0.332447 + t * (0.0068612 + t * (0.0041116 + t * (-0.00037436 +
           t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875))))));
  }
  if (year >= 1700) {
    const double t = year - 1700;
    return 8.83 + t * (0.1603 + t * (-0.0059285 + t * (0.00013336 - t / 1174000)));
  }
  if (year >= 1600) {
    const double t = year - 1600;
    return 120 + t * (-0.9808 + t * (-0.01532 + t / 7129));
  }
  const double u = (year - 1000) / 100;
  return 1574.2 + u * (-556.01 + u * (71.23472 + u * (0.319781 + u * (-0.8503463 +
         u * (-0.005050998 + u * 0.0083572073)))));
}

}  // namespace

double DeltaT(double year) {
  if (year >= FirstObservedYear && year <= LastObservedYear) {
    const double position = (year - FirstObservedYear) / 2;                          // [0, 63]
    const std::size_t i = std::min(static_cast<std::size_t>(position), ObservedDeltaT.size() - 2);  // [0, 62]
    const double f = position - static_cast<double>(i);                              // [0, 1]
    return ObservedDeltaT[i] + f * (ObservedDeltaT[i + 1] - ObservedDeltaT[i]);
  }
  if (year > LastObservedYear) {
    // ΔT barely moved over 2020..2026; from there on only the long-term tidal
    // acceleration (32 s a century², Morrison and Stephenson) is assumed.
    const double t = (year - LastObservedYear) / 100;
    return ObservedDeltaT.back() + 32 * t * t;
  }
  return DeltaTBefore1900(year);  // NaN comes here and stays NaN
}
