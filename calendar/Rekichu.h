// SPDX-License-Identifier: MIT

#pragma once

// The rest of a day's 暦注, from the exact 節 in Japan Standard Time and the 旧暦:
// 十二直, 二十八宿, the year's, month's and day's 九星, and the 選日 people plan by
// beyond 天赦日 and 一粒万倍日.

#include "Calendar.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr std::array<std::string_view, 12> ChokuNames = {"建", "除", "満", "平", "定", "執",
                                                                "破", "危", "成", "納", "開", "閉"};
inline constexpr std::array<std::string_view, 28> ShukuNames = {
    "角", "亢", "氐", "房", "心", "尾", "箕", "斗", "牛", "女", "虚", "危", "室", "壁",
    "奎", "婁", "胃", "昴", "畢", "觜", "参", "井", "鬼", "柳", "星", "張", "翼", "軫"};
// Star n (1 to 9) is KyuseiNames[n - 1].
inline constexpr std::array<std::string_view, 9> KyuseiNames = {"一白", "二黒", "三碧", "四緑", "五黄",
                                                                "六白", "七赤", "八白", "九紫"};

// Bit i of Rekichu::Senjitsu, in this order when a day has several: the good days,
// then the days to avoid.
inline constexpr std::array<std::string_view, 6> MoreSenjitsuNames = {"寅の日",   "巳の日",   "己巳の日",
                                                                      "甲子の日", "不成就日", "三隣亡"};
inline constexpr unsigned ToraNoHi = 1u << 0;
inline constexpr unsigned MiNoHi = 1u << 1;
inline constexpr unsigned TsuchinotoMiNoHi = 1u << 2;  // in place of 巳の日
inline constexpr unsigned KinoeNeNoHi = 1u << 3;
inline constexpr unsigned Fujojubi = 1u << 4;
inline constexpr unsigned Sanrinbo = 1u << 5;

struct Rekichu {
  int Choku = 0;        // [0, 11], ChokuNames
  int Shuku = 0;        // [0, 27], ShukuNames
  int YearStar = 1;     // [1, 9]: 年家九星, the 節 year's from 立春
  int MonthStar = 1;    // [1, 9]: 月家九星, the 節 month's
  int DayStar = 1;      // [1, 9]: 日家九星
  unsigned Senjitsu = 0;  // bits of MoreSenjitsuNames
  friend constexpr bool operator==(const Rekichu&, const Rekichu&) = default;
};

// The 年家九星 of the 節 year `year` (from its 立春): 2026 is 一白.
constexpr int YearStar(std::int64_t year) { return static_cast<int>(FloorMod(1 - year, 9)) + 1; }

// The 暦注 of the JST day `dayNumber`; nullopt outside the years the almanac gives
// (FirstAlmanacDayYear to LastAlmanacDayYear).
std::optional<Rekichu> RekichuOfDay(std::int64_t dayNumber);

static_assert(YearStar(2026) == 1 && YearStar(2027) == 9 && YearStar(2025) == 2);
