// SPDX-License-Identifier: MIT

#include "Rekichu.h"

#include "Calendar.h"
#include "DayAlmanac.h"
#include "Sexagenary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

Rekichu Of(std::int64_t y, int m, int d) { return *RekichuOfDay(DayNumber(y, m, d)); }

std::string Star(int n) { return std::string(KyuseiNames[static_cast<std::size_t>(n - 1)]); }

// The rules' turning points.
TEST(Rekichu, TurningPoints) {
  const struct {
    int y, m, d;
    std::string_view choku, shuku, year, month, day;
    unsigned senjitsu;
  } cases[] = {
      // 甲子: 陽遁 starts on 一白, the day after the 陰遁 ended on it.
      {2026, 12, 16, "建", "箕", "一白", "七赤", "一白", KinoeNeNoHi},
      {2026, 12, 15, "閉", "尾", "一白", "七赤", "一白", 0},
      // 大雪 2026-12-07 opens 子月: the day repeats the 直 before it, and the month's
      // star goes down one. 旧暦10月28日 is 不成就日.
      {2026, 12, 6, "平", "星", "一白", "八白", "一白", ToraNoHi | Fujojubi},
      {2026, 12, 7, "平", "張", "一白", "七赤", "九紫", 0},
      // Inside the 閏 before 2009-01-19; the 宿 run on whatever the month; 小寒 opens
      // 丑月 a star lower.
      {2008, 12, 27, "除", "柳", "一白", "七赤", "五黄", 0},
      {2009, 1, 18, "開", "昴", "一白", "六白", "九紫", 0},
      {2009, 1, 19, "閉", "畢", "一白", "六白", "一白", KinoeNeNoHi},
      // 寅の日 in 卯月 is 三隣亡.
      {2026, 3, 17, "閉", "室", "一白", "七赤", "六白", ToraNoHi | Sanrinbo},
      // 閏4月4日 counts as 4月4日; a 己巳 day is 己巳の日, not 巳の日.
      {2020, 5, 26, "建", "觜", "七赤", "五黄", "六白", TsuchinotoMiNoHi | Fujojubi},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
    const Rekichu r = Of(c.y, c.m, c.d);
    EXPECT_EQ(ChokuNames[static_cast<std::size_t>(r.Choku)], c.choku);
    EXPECT_EQ(ShukuNames[static_cast<std::size_t>(r.Shuku)], c.shuku);
    EXPECT_EQ(Star(r.YearStar), c.year);
    EXPECT_EQ(Star(r.MonthStar), c.month);
    EXPECT_EQ(Star(r.DayStar), c.day);
    EXPECT_EQ(r.Senjitsu, c.senjitsu);
  }
}

// Over 1900-2100: the 宿 step by one a day; the 直 by one but on 節入り days, which
// repeat; the day's star by one up or down but where a run turns.
TEST(Rekichu, KeepItsShapeOverTwoCenturies) {
  Rekichu before = Of(1900, 1, 1);
  int turns = 0, leapTurns = 0;
  for (std::int64_t day = DayNumber(1900, 1, 2); day <= DayNumber(2100, 12, 31); ++day) {
    const Rekichu now = *RekichuOfDay(day);
    ASSERT_EQ(now.Shuku, (before.Shuku + 1) % 28) << day;
    const auto month = SexagenaryMonthOfDay(day);
    ASSERT_TRUE(month);
    if (month->FirstDay == day) {
      ASSERT_EQ(now.Choku, before.Choku) << day;
    } else {
      ASSERT_EQ(now.Choku, (before.Choku + 1) % 12) << day;
    }
    const int step = ((now.DayStar - before.DayStar) % 9 + 9) % 9;  // 1 up, 8 down, 0 the same
    if (step == 0) {
      // A run's turn: 一白 or 九紫 twice at a switch, 三碧 or 七赤 twice inside a 閏.
      ASSERT_TRUE(now.DayStar == 1 || now.DayStar == 9 || now.DayStar == 3 || now.DayStar == 7) << day;
      ++turns;
      leapTurns += now.DayStar == 3 || now.DayStar == 7;
    } else {
      ASSERT_TRUE(step == 1 || step == 8) << day;
    }
    before = now;
  }
  // Two turns a year, some of them in a 閏.
  EXPECT_NEAR(turns, 2 * 201, 4);
  EXPECT_GT(leapTurns, 10);
}

// 不成就日 come every eighth day of a lunar month, three or four of them, a leap
// month's as its month's; 三隣亡 every twelfth day of a 節 month, on one branch.
TEST(Rekichu, FujojubiAndSanrinboFollowTheirMonths) {
  int lastFujoju = 0, fujojuInMonth = -1, lastSanrinbo = 0;  // -1: before the first lunar month
  std::int64_t lastSanrinboDay = 0;
  for (std::int64_t day = DayNumber(2020, 1, 1); day <= DayNumber(2030, 12, 31); ++day) {
    const DayAlmanac almanac = *AlmanacOfDay(day);
    const Rekichu r = *RekichuOfDay(day);
    if (almanac.LunarDay == 1) {
      if (fujojuInMonth >= 0) {
        ASSERT_TRUE(fujojuInMonth == 3 || fujojuInMonth == 4) << day;
      }
      lastFujoju = fujojuInMonth = 0;
    }
    if ((r.Senjitsu & Fujojubi) && fujojuInMonth >= 0) {
      ASSERT_LE(almanac.LunarDay, 6 + 24) << day;
      if (fujojuInMonth > 0) {
        ASSERT_EQ(almanac.LunarDay - lastFujoju, 8) << day;
      }
      ASSERT_TRUE(fujojuInMonth > 0 || almanac.LunarDay <= 6) << day;
      lastFujoju = almanac.LunarDay;
      ++fujojuInMonth;
    }
    const auto month = SexagenaryMonthOfDay(day);
    if (month->FirstDay == day) lastSanrinboDay = 0;
    if (r.Senjitsu & Sanrinbo) {
      if (lastSanrinboDay != 0) {
        ASSERT_EQ(day - lastSanrinboDay, 12) << day;
        ASSERT_EQ(DayBranchIndex(day), lastSanrinbo) << day;
      }
      lastSanrinboDay = day;
      lastSanrinbo = DayBranchIndex(day);
    } else if (lastSanrinboDay != 0) {
      ASSERT_LT(day - lastSanrinboDay, 12) << day;
    }
  }
}

}  // namespace
