// SPDX-License-Identifier: MIT

#pragma once

// The almanac of a day as Japanese calendars print it: the lunisolar date (旧暦),
// 六曜, the chosen days (選日) 天赦日 and 一粒万倍日, the seasonal days (雑節) and the
// Moon's age, all from the computed Sun and Moon in JST.
//
// 旧暦 as Japanese almanacs count it today: a month runs
// from the JST day of a new moon to the day before the next; the month holding the
// JST day of 冬至 is 11月; when 13 months lie between two such months, the first of
// them holding no 中気 is a leap month (閏) repeating the number before it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SolarTerms.h"

// The almanac's names, in one place.
inline constexpr int RokuyoCount = 6;
// (lunar month + lunar day) mod 6 indexes this: 旧暦1月1日 is 先勝.
inline constexpr std::array<std::string_view, RokuyoCount> RokuyoNames = {
    "大安", "赤口", "先勝", "友引", "先負", "仏滅"};
inline constexpr int Taian = 0;
// Bit i of DayAlmanac::Senjitsu.
inline constexpr std::array<std::string_view, 2> SenjitsuNames = {"天赦日", "一粒万倍日"};
inline constexpr unsigned Tenshanichi = 1u << 0;
inline constexpr unsigned Ichiryumanbaibi = 1u << 1;
// Bit i of DayAlmanac::Zassetsu, in this order when a day has several.
inline constexpr std::array<std::string_view, 10> ZassetsuNames = {
    "節分", "彼岸入り", "彼岸明け", "社日", "八十八夜", "入梅", "半夏生", "土用入り", "二百十日", "二百二十日"};
inline constexpr std::string_view KyurekiLabel = "旧暦";
inline constexpr std::string_view LeapMonthLabel = "閏";
inline constexpr std::string_view LunarMonthLabel = "月";
inline constexpr std::string_view LunarDayLabel = "日";
inline constexpr std::string_view MoonAgeLabel = "月齢";
inline constexpr std::string_view NewMoonLabel = "新月";

struct DayAlmanac {
  int LunarMonth = 1;      // [1, 12]
  bool LeapMonth = false;  // 閏
  int LunarDay = 1;        // [1, 30]
  int Rokuyo = 0;          // [0, 5], RokuyoNames
  unsigned Senjitsu = 0;   // bits of SenjitsuNames
  unsigned Zassetsu = 0;   // bits of ZassetsuNames
  int MoonAgeTenths = 0;   // the Moon's age at 12:00 JST in tenths of a day, rounded, [0, 300]
  friend bool operator==(const DayAlmanac&, const DayAlmanac&) = default;
};

// The Gregorian years whose days AlmanacOfDay gives: it needs the 冬至 of the year
// before and after, within the years the solar terms are computed for.
inline constexpr std::int64_t FirstAlmanacDayYear = FirstSolarTermYear + 1;
inline constexpr std::int64_t LastAlmanacDayYear = LastSolarTermYear - 1;

// The almanac of the JST day `dayNumber`; nullopt outside the years above. The new
// moons and 雑節 are kept per year on each thread, so the days of a month cost little
// once the first is known.
std::optional<DayAlmanac> AlmanacOfDay(std::int64_t dayNumber);
// The same for a caller that knows the branch of the day's sexagenary month (counted
// from 節入り days, as MonthPillarOfDay gives it; any int is taken modulo 12).
std::optional<DayAlmanac> AlmanacOfDay(std::int64_t dayNumber, int monthBranch);

// "旧暦11月8日 赤口 天赦日 一粒万倍日 月齢7.1" (a leap month "旧暦閏11月1日"): the day's
// lunar date, 六曜, 選日, beforeMoonAge where it is given (the day's 雑節, say), and the
// Moon's age, separated by ASCII blanks.
std::string AlmanacWords(const DayAlmanac& almanac, std::string_view beforeMoonAge = {});

// The new moons whose JST day lies in `year`, in time order (12 or 13); empty
// outside [FirstAlmanacDayYear, LastAlmanacDayYear].
std::vector<JstMoment> NewMoonsOfYear(std::int64_t year);

// "2026-01-19 04:52\t新月\n" for each of NewMoonsOfYear: the JST time cut to the
// minute, never rounded up, so that the date stays the calendar's.
std::string NewMoonLines(std::int64_t year);

// The CSV of every day of `year` (UTF-8, LF): the header
// "date,kyureki,rokuyo,senjitsu,zassetsu,moon_age,choku,shuku,kyusei_year,
// kyusei_month,kyusei_day", then rows such as
// "2026-12-16,11/8,赤口,天赦日|一粒万倍日|甲子の日,,7.1,建,箕,一白,七赤,一白" (a leap month
// "閏11/1"; several names joined by '|'; the 選日 of RekichuOfDay after the others).
// The header alone outside [FirstAlmanacDayYear, LastAlmanacDayYear].
std::string DaysCsv(std::int64_t year);
