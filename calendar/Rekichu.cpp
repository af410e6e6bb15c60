// SPDX-License-Identifier: MIT

#include "Rekichu.h"

#include "Calendar.h"
#include "DayAlmanac.h"
#include "Sexagenary.h"
#include "SolarTerms.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

constexpr int Tora = 2;  // 寅
constexpr int Mi = 5;    // 巳
constexpr int Tsuchinoto = 5;  // 己
constexpr int SummerSolsticeTerm = 6;   // 夏至
constexpr int WinterSolsticeTerm = 18;  // 冬至

// 2008-12-27 is 柳; the 宿 run on a day at a time, whatever the month.
constexpr std::int64_t YanagiDay = DayNumber(2008, 12, 27);
constexpr int Yanagi = 23;

// The 甲子 day that switches the day stars' run at the solstice of term k in year:
// the 甲子 on or before the solstice day when it is among the thirty days from 甲子,
// the 甲子 after it otherwise.
std::optional<std::int64_t> SwitchDay(std::int64_t year, int term) {
  const auto solstice = SolarTermMoment(year, term);
  if (!solstice) return std::nullopt;
  const int index = DaySexagenaryIndex(solstice->Day);
  return index < 30 ? solstice->Day - index : solstice->Day + (60 - index);
}

// 日家九星: 陽遁 rises from 一白 at the switch near 冬至, 陰遁 falls from 九紫 at the one
// near 夏至. Of a run of 240 days, the last 60 are 閏: 30 go on as before, 30 run in
// the next 遁's order into its first day.
std::optional<int> DayStar(std::int64_t dayNumber, std::int64_t year) {
  struct Switch {
    std::int64_t day;
    bool rising;
  };
  std::array<Switch, 5> switches{};
  std::size_t count = 0;
  for (const auto& [y, term] : {std::pair{year - 1, SummerSolsticeTerm}, std::pair{year - 1, WinterSolsticeTerm},
                                std::pair{year, SummerSolsticeTerm}, std::pair{year, WinterSolsticeTerm},
                                std::pair{year + 1, SummerSolsticeTerm}}) {
    const auto day = SwitchDay(y, term);
    if (!day) return std::nullopt;
    switches[count++] = {*day, term == WinterSolsticeTerm};
  }
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const Switch& from = switches[i];
    const std::int64_t next = switches[i + 1].day;
    if (dayNumber < from.day || dayNumber >= next) continue;
    const std::int64_t n = dayNumber - from.day;
    const std::int64_t length = next - from.day;  // 180 or 240
    const bool leap = length > 180 && n >= length - 30;
    if (!leap) return static_cast<int>(from.rising ? 1 + n % 9 : 9 - n % 9);
    const std::int64_t left = length - 1 - n;  // days to the next switch, after this one
    return static_cast<int>(from.rising ? 1 + left % 9 : 9 - left % 9);
  }
  return std::nullopt;
}

// 不成就日: by the 旧暦 month (a leap month as its month), every eighth day from the
// month's first: 3 in months 1 and 7, 2 in 2 and 8, 1 in 3 and 9, 4 in 4 and 10, 5 in
// 5 and 11, 6 in 6 and 12.
bool IsFujojubi(int lunarMonth, int lunarDay) {
  constexpr std::array<int, 6> First = {3, 2, 1, 4, 5, 6};
  const int first = First[static_cast<std::size_t>((lunarMonth - 1) % 6)];
  return lunarDay >= first && (lunarDay - first) % 8 == 0;
}

// 三隣亡: 亥の日 in 寅・巳・申・亥月, 寅の日 in 卯・午・酉・子月, 午の日 in 辰・未・戌・丑月.
bool IsSanrinbo(int monthBranch, int dayBranch) {
  constexpr std::array<int, 3> DayOf = {2, 6, 11};  // by the month's branch modulo 3: 子 0, 丑 1, 寅 2
  return DayOf[static_cast<std::size_t>(monthBranch % 3)] == dayBranch;
}

}  // namespace

std::optional<Rekichu> RekichuOfDay(std::int64_t dayNumber) {
  const auto month = SexagenaryMonthOfDay(dayNumber);
  if (!month) return std::nullopt;
  const auto almanac = AlmanacOfDay(dayNumber, month->Branch);
  if (!almanac) return std::nullopt;
  const auto dayStar = DayStar(dayNumber, CivilFromDayNumber(dayNumber).Year);
  if (!dayStar) return std::nullopt;
  Rekichu notes;
  const int branch = DayBranchIndex(dayNumber);
  // 建 on the day of the month's own branch; on a 節入り day both move on, so the
  // day repeats the 直 before it.
  notes.Choku = static_cast<int>(FloorMod(branch - month->Branch, 12));
  notes.Shuku = static_cast<int>(FloorMod(Yanagi + (dayNumber - YanagiDay), 28));
  notes.YearStar = YearStar(month->Year);
  // The 寅月 opens on 八白, 二黒 or 五黄 as the year's star is 一四七, 二五八 or 三六九;
  // each 節月 after it goes one star down.
  constexpr std::array<int, 3> TigerStar = {8, 2, 5};  // years 一四七, 二五八, 三六九
  const int tiger = TigerStar[static_cast<std::size_t>((notes.YearStar - 1) % 3)];
  const int fromTiger = static_cast<int>(FloorMod(month->Branch - Tora, 12));
  notes.MonthStar = static_cast<int>(FloorMod(tiger - 1 - fromTiger, 9)) + 1;
  notes.DayStar = *dayStar;
  const bool tsuchinotoMi = branch == Mi && DayStemIndex(dayNumber) == Tsuchinoto;
  if (branch == Tora) notes.Senjitsu |= ToraNoHi;
  if (branch == Mi) notes.Senjitsu |= tsuchinotoMi ? TsuchinotoMiNoHi : MiNoHi;
  if (DaySexagenaryIndex(dayNumber) == 0) notes.Senjitsu |= KinoeNeNoHi;
  if (IsFujojubi(almanac->LunarMonth, almanac->LunarDay)) notes.Senjitsu |= Fujojubi;
  if (IsSanrinbo(month->Branch, branch)) notes.Senjitsu |= Sanrinbo;
  return notes;
}
