#pragma once

// The 24 solar terms: the moments the Sun's apparent ecliptic longitude reaches each
// multiple of 15 degrees, as dates and times in Japan Standard Time.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr int SolarTermCount = 24;
// Term k is where the Sun's apparent ecliptic longitude reaches 15k degrees.
inline constexpr std::array<std::string_view, SolarTermCount> SolarTermNames = {
    "春分", "清明", "穀雨", "立夏", "小満", "芒種", "夏至", "小暑", "大暑", "立秋", "処暑", "白露",
    "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒", "立春", "雨水", "啓蟄"};
inline constexpr int VernalEquinoxTerm = 0;     // 春分
inline constexpr int AutumnalEquinoxTerm = 12;  // 秋分
inline constexpr int RisshunTerm = 21;          // 立春
// The years SolarTermMoment computes; its accuracy is measured and stated for 1900..2100.
inline constexpr std::int64_t FirstSolarTermYear = 1000;
inline constexpr std::int64_t LastSolarTermYear = 3000;
// A moment in Japan Standard Time.
struct JstMoment {
  std::int64_t Day = 0;  // DayNumber of the JST date
  double Second = 0;     // seconds since that date's midnight, [0, 86400)
};
// The moment of term k in the Gregorian year `year` (every term falls once in each
// JST calendar year). nullopt for a year outside [FirstSolarTermYear, LastSolarTermYear]
// or k outside [0, 23].
std::optional<JstMoment> SolarTermMoment(std::int64_t year, int k);
