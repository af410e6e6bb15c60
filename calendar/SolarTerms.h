// SPDX-License-Identifier: MIT

#pragma once

// The 24 solar terms (二十四節気) as moments in Japan Standard Time, computed from the
// Sun's apparent ecliptic longitude: a truncated VSOP87D series for the Earth, the
// geocentric Sun referred to the true equinox of date (nutation, aberration), solved
// by Newton's method, and ΔT from observed values.
//
// Accuracy, measured against an IAU 2006/2000A computation of the apparent Sun (ERFA:
// Earth from EPV00, aberration, nutation IAU 2000A) and the ΔT observed by the IERS:
// - the longitude is within 0.11″ of it over 1900..2100 (rms 0.026″), 0.65″ over
//   1000..3000;
// - in TT every term of 1900..2100 is within 2.6 s (MeasuredSolarTermErrorTenths;
//   16 s over 1000..3000);
// - in JST, against the observed ΔT, every term of 1962..2025 is within 2.1 s (ΔT
//   itself within 0.12 s); before 1962 there is no independent ΔT to compare with,
//   after 2026 it is a guess whose error may reach a minute by 2100.
// All 60 published 節入り minutes kept in tests/calendar/data (PublishedSetsuMinutes)
// come out exactly when rounded to the minute.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr int SolarTermCount = 24;
// Term k is where the Sun's apparent ecliptic longitude reaches 15k degrees.
inline constexpr std::array<std::string_view, SolarTermCount> SolarTermNames = {
    "春分", "清明", "穀雨", "立夏", "小満", "芒種", "夏至", "小暑", "大暑", "立秋", "処暑", "白露",
    "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒", "立春", "雨水", "啓蟄"};
// The name of term k, any int taken modulo SolarTermCount.
constexpr std::string_view SolarTermName(int k) {
  return SolarTermNames[static_cast<std::size_t>((k % SolarTermCount + SolarTermCount) % SolarTermCount)];
}
inline constexpr int VernalEquinoxTerm = 0;     // 春分
inline constexpr int AutumnalEquinoxTerm = 12;  // 秋分
inline constexpr int RisshunTerm = 21;          // 立春

// The years SolarTermMoment computes.
inline constexpr std::int64_t FirstSolarTermYear = 1000;
inline constexpr std::int64_t LastSolarTermYear = 3000;
// The years its accuracy is measured and stated for: their moments can be given to
// the minute. Outside them ΔT, not the series, decides the error.
inline constexpr std::int64_t FirstMeasuredSolarTermYear = 1900;
inline constexpr std::int64_t LastMeasuredSolarTermYear = 2100;
static_assert(FirstSolarTermYear <= FirstMeasuredSolarTermYear && LastMeasuredSolarTermYear <= LastSolarTermYear);
// The Gregorian years a birth date or an examined month may name, for the chart and
// every command: those whose 節 are computed, but the last, as a year's 年運天中殺 runs
// to the next year's 立春.
inline constexpr std::int64_t FirstChartYear = FirstSolarTermYear;
inline constexpr std::int64_t LastChartYear = LastSolarTermYear - 1;
// The largest error in TT over the measured years, in tenths of a second, and the
// count of published 節入り minutes reproduced exactly; the About box states both.
inline constexpr int MeasuredSolarTermErrorTenths = 26;
inline constexpr int PublishedSetsuMinutes = 60;

// A moment in Japan Standard Time.
struct JstMoment {
  std::int64_t Day = 0;  // DayNumber of the JST date
  double Second = 0;     // seconds since that date's midnight, [0, 86400)
  friend constexpr bool operator==(const JstMoment&, const JstMoment&) = default;
};

// The moment of term k in the Gregorian year `year` (every term falls once in each
// JST calendar year: 小寒 in early January ... 冬至 in late December). nullopt for a
// year outside [FirstSolarTermYear, LastSolarTermYear] or k outside [0, 23].
std::optional<JstMoment> SolarTermMoment(std::int64_t year, int k);

// The moment in the JST calendar year `year` when the Sun's apparent longitude
// reaches `degrees`, computed as the terms are (uncached). The longitude must be
// reached once within the year: any in [0, 270] or [285, 360). nullopt for a year
// outside [FirstSolarTermYear, LastSolarTermYear] or degrees outside [0, 360).
std::optional<JstMoment> SolarLongitudeMoment(std::int64_t year, double degrees);

// The JST day of SolarLongitudeMoment(year, degrees), at a quarter of its cost: the
// full series is summed only for a moment near midnight. nullopt as there.
std::optional<std::int64_t> SolarLongitudeDay(std::int64_t year, double degrees);

// The JST moment of the Julian Ephemeris Day `jde` (TT), less DeltaT: how every
// computed moment reaches the calendar. Finite jde within the years 1000..3000.
JstMoment JstMomentOfJde(double jde);

// The 節 that falls in calendar month `month`: 小寒 (19) in January, 立春 (21) in
// February, 啓蟄 (23) in March, ... 大雪 (17) in December. Any month is taken modulo 12,
// so 0 is December. Always odd, [1, 23].
constexpr int SetsuTermOfMonth(std::int64_t month) {
  const std::int64_t m = month % 12;                                   // (-12, 12)
  return static_cast<int>(((2 * m + 17) % SolarTermCount + SolarTermCount) % SolarTermCount);
}

static_assert(SetsuTermOfMonth(1) == 19 && SetsuTermOfMonth(2) == RisshunTerm);
static_assert(SetsuTermOfMonth(12) == 17 && SetsuTermOfMonth(0) == 17 && SetsuTermOfMonth(-11) == 19);
