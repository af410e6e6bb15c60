// SPDX-License-Identifier: MIT

#include "DayAlmanac.h"

#include "Rekichu.h"

#include "Calendar.h"
#include "Moon.h"
#include "Sexagenary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

constexpr int WinterSolsticeTerm = 18;  // 冬至
constexpr double NoonSecond = 43200;
// A lunation lasts at least 29.27 days, so the new moon after one on day n falls
// on day n + 29 or later.
constexpr std::int64_t ShortestMonthDays = 29;

// The months from the 冬至 month of year − 1 to the one before the 冬至 month of
// year: 12, or 13 with a leap month.
struct LunarYear {
  std::int64_t Year = 0;
  std::int64_t FirstLunation = 0;  // the lunation of the first month (11月)
  int Count = 0;                   // [12, 13]
  int Leap = -1;                   // the leap month's index, [1, 12]; -1 for none
  // The new moons opening the months 0 .. Count - 1 and the next 冬至 month.
  std::array<JstMoment, 14> NewMoons{};
};

std::int64_t TermDayAt(std::int64_t year, double degrees) { return *SolarLongitudeDay(year, degrees); }
std::int64_t TermDay(std::int64_t year, int k) { return TermDayAt(year, 15.0 * k); }
std::int64_t WinterSolsticeDay(std::int64_t year) { return TermDay(year, WinterSolsticeTerm); }

// The last new moon whose JST day is on or before `day`, with its lunation.
std::pair<std::int64_t, JstMoment> NewMoonOnOrBefore(std::int64_t day) {
  std::int64_t k = MeanLunationOfDay(day);
  JstMoment moon = NewMoonDayMoment(k);
  while (moon.Day > day) moon = NewMoonDayMoment(--k);
  // Only a moon fewer than 29 days back can have a later one on or before the day.
  while (day - moon.Day >= ShortestMonthDays) {
    const JstMoment next = NewMoonDayMoment(k + 1);
    if (next.Day > day) break;
    moon = next;
    ++k;
  }
  return {k, moon};
}

// The lunar year `year` (its years' solar terms must be computed).
LunarYear ComputeLunarYear(std::int64_t year) {
  LunarYear lunar;
  lunar.Year = year;
  const std::int64_t lastSolstice = WinterSolsticeDay(year);
  const auto [k, first] = NewMoonOnOrBefore(WinterSolsticeDay(year - 1));
  lunar.FirstLunation = k;
  lunar.NewMoons[0] = first;
  // On to the month that holds the next 冬至, 12 or 13 months on.
  int n = 0;
  while (n < 13) {
    const JstMoment& last = lunar.NewMoons[static_cast<std::size_t>(n)];
    if (last.Day <= lastSolstice && lastSolstice < last.Day + ShortestMonthDays) break;
    const JstMoment next = NewMoonDayMoment(k + n + 1);
    if (next.Day > lastSolstice) break;
    lunar.NewMoons[static_cast<std::size_t>(++n)] = next;
  }
  lunar.Count = n;
  if (n == 13) {
    // The first month after the 冬至 month without a 中気 (大寒, 雨水, 春分 ... 小雪,
    // in date order): each 中気 is computed only when the month walk reaches it.
    int term = 0;  // [0, 10]
    std::int64_t chuki = TermDay(year, 20);
    for (int i = 1; i < 13; ++i) {
      const std::int64_t from = lunar.NewMoons[static_cast<std::size_t>(i)].Day;
      while (chuki < from && term < 10) chuki = TermDay(year, (20 + 2 * ++term) % SolarTermCount);
      if (!(from <= chuki && chuki < lunar.NewMoons[static_cast<std::size_t>(i + 1)].Day)) {
        lunar.Leap = i;
        break;
      }
    }
  }
  return lunar;
}

// The lunar years computed last on this thread: a month needs one or two.
const LunarYear& KeptLunarYear(std::int64_t year) {
  thread_local std::array<LunarYear, 4> kept{};
  thread_local std::size_t next = 0;
  for (const LunarYear& lunar : kept) {
    if (lunar.Count != 0 && lunar.Year == year) return lunar;
  }
  LunarYear& slot = kept[next];
  next = (next + 1) % kept.size();
  slot = ComputeLunarYear(year);
  return slot;
}

// The bits of ZassetsuNames.
constexpr unsigned Setsubun = 1u << 0, HiganIri = 1u << 1, HiganAke = 1u << 2, Shanichi = 1u << 3,
                   Hachijuhachiya = 1u << 4, Nyubai = 1u << 5, Hangesho = 1u << 6, DoyoIri = 1u << 7,
                   Nihyakutoka = 1u << 8, Nihyakuhatsuka = 1u << 9;
static_assert(ZassetsuNames.size() == 10);

// Where the Sun stands on the days the 雑節 are counted from: 立春, 春分, 秋分, then
// 入梅, 半夏生 and the four 土用入り.
constexpr std::array<double, 9> SeasonLongitudes = {315, 0, 180, 80, 100, 27, 117, 207, 297};
constexpr int Risshun = 0, Shunbun = 1, Shubun = 2;

// A 雑節: its bit, the day it is counted from and how; and its usual date, within a
// few days in any year 1000..3000.
struct SeasonalRule {
  unsigned Bit;
  int Source;  // SeasonLongitudes
  int Offset;  // days after the source's day; NearestTsuchinoe for 社日
  int Month, Day;
};
constexpr int NearestTsuchinoe = 1000;
constexpr std::array<SeasonalRule, 16> SeasonalRules = {{
    {Setsubun, Risshun, -1, 2, 3},
    {HiganIri, Shunbun, -3, 3, 17},
    {HiganAke, Shunbun, 3, 3, 23},
    {Shanichi, Shunbun, NearestTsuchinoe, 3, 20},
    {HiganIri, Shubun, -3, 9, 20},
    {HiganAke, Shubun, 3, 9, 26},
    {Shanichi, Shubun, NearestTsuchinoe, 9, 23},
    {Hachijuhachiya, Risshun, 87, 5, 2},
    {Nihyakutoka, Risshun, 209, 9, 1},
    {Nihyakuhatsuka, Risshun, 219, 9, 11},
    {Nyubai, 3, 0, 6, 11},
    {Hangesho, 4, 0, 7, 2},
    {DoyoIri, 5, 0, 4, 17},
    {DoyoIri, 6, 0, 7, 20},
    {DoyoIri, 7, 0, 10, 20},
    {DoyoIri, 8, 0, 1, 17},
}};
// The usual dates as days of the year from 0 (a day early in a leap year, after
// February).
constexpr std::array<std::int64_t, SeasonalRules.size()> UsualDayOfYear = [] {
  std::array<std::int64_t, SeasonalRules.size()> days{};
  for (std::size_t i = 0; i < days.size(); ++i) {
    days[i] = DayNumber(2001, SeasonalRules[i].Month, SeasonalRules[i].Day) - DayNumber(2001, 1, 1);
  }
  return days;
}();
// Farther from its usual date than this, a rule cannot hold on a day.
constexpr std::int64_t SeasonalReach = 12;

// The source days of a year, each computed when a day near one of its 雑節 asks.
struct SeasonalYear {
  std::int64_t Year = 0;
  unsigned Known = 0;  // bits of SeasonLongitudes
  std::array<std::int64_t, SeasonLongitudes.size()> Days{};
};

// The 戊 day nearest `day`, the earlier one when two are as near.
std::int64_t NearestTsuchinoeDay(std::int64_t day) {
  constexpr int Tsuchinoe = 4;  // 戊
  const std::int64_t ahead = FloorMod(Tsuchinoe - DayStemIndex(day), StemCount);  // [0, 9]
  return ahead < 5 ? day + ahead : day - (StemCount - ahead);
}

SeasonalYear& KeptSeasonalYear(std::int64_t year) {
  thread_local std::array<SeasonalYear, 2> kept{};
  thread_local std::size_t next = 0;
  for (SeasonalYear& seasonal : kept) {
    if (seasonal.Year == year) return seasonal;
  }
  SeasonalYear& slot = kept[next];
  next = (next + 1) % kept.size();
  slot = SeasonalYear{year, 0, {}};
  return slot;
}

unsigned ZassetsuOfDay(std::int64_t day, const CivilDate& date) {
  SeasonalYear& seasonal = KeptSeasonalYear(date.Year);
  unsigned bits = 0;
  const std::int64_t dayOfYear = day - DayNumber(date.Year, 1, 1);  // [0, 365]
  for (std::size_t i = 0; i < SeasonalRules.size(); ++i) {
    const SeasonalRule& rule = SeasonalRules[i];
    const std::int64_t usual = UsualDayOfYear[i];
    if (dayOfYear < usual - SeasonalReach || dayOfYear > usual + SeasonalReach) continue;
    const unsigned known = 1u << rule.Source;
    if ((seasonal.Known & known) == 0) {
      seasonal.Days[static_cast<std::size_t>(rule.Source)] =
          TermDayAt(date.Year, SeasonLongitudes[static_cast<std::size_t>(rule.Source)]);
      seasonal.Known |= known;
    }
    const std::int64_t source = seasonal.Days[static_cast<std::size_t>(rule.Source)];
    const std::int64_t target = rule.Offset == NearestTsuchinoe ? NearestTsuchinoeDay(source) : source + rule.Offset;
    if (day == target) bits |= rule.Bit;
  }
  return bits;
}

// 一粒万倍日: the two day branches of each month branch (子 month first).
constexpr std::array<std::array<int, 2>, BranchCount> IchiryuBranches = {{
    {11, 0},  // 子: 亥, 子
    {3, 0},   // 丑: 卯, 子
    {1, 6},   // 寅: 丑, 午
    {2, 9},   // 卯: 寅, 酉
    {0, 3},   // 辰: 子, 卯
    {3, 4},   // 巳: 卯, 辰
    {5, 6},   // 午: 巳, 午
    {9, 6},   // 未: 酉, 午
    {0, 7},   // 申: 子, 未
    {3, 8},   // 酉: 卯, 申
    {6, 9},   // 戌: 午, 酉
    {9, 10},  // 亥: 酉, 戌
}};

unsigned SenjitsuOfDay(std::int64_t day, int monthBranch) {
  const int stem = DayStemIndex(day);
  const int branch = DayBranchIndex(day);
  unsigned bits = 0;
  // 天赦日: 戊寅 in spring (寅卯辰), 甲午 in summer, 戊申 in autumn, 甲子 in winter.
  const int season = static_cast<int>(FloorMod(monthBranch - 2, BranchCount)) / 3;  // [0, 3]
  constexpr std::array<std::array<int, 2>, 4> Tensha = {{{4, 2}, {0, 6}, {4, 8}, {0, 0}}};
  if (stem == Tensha[static_cast<std::size_t>(season)][0] && branch == Tensha[static_cast<std::size_t>(season)][1]) {
    bits |= Tenshanichi;
  }
  const auto& ichiryu = IchiryuBranches[static_cast<std::size_t>(monthBranch)];
  if (branch == ichiryu[0] || branch == ichiryu[1]) bits |= Ichiryumanbaibi;
  return bits;
}

// NewMoonAgeMoment of the lunations a month's days ask for, kept.
const JstMoment& KeptAgeMoment(std::int64_t k) {
  struct Entry {
    std::int64_t K = 0;
    bool Known = false;
    JstMoment Moment;
  };
  thread_local std::array<Entry, 4> kept{};
  thread_local std::size_t next = 0;
  for (const Entry& entry : kept) {
    if (entry.Known && entry.K == k) return entry.Moment;
  }
  Entry& slot = kept[next];
  next = (next + 1) % kept.size();
  slot = {k, true, NewMoonAgeMoment(k)};
  return slot.Moment;
}

// Tenths of days from `moon` to the day's noon, rounded.
int MoonAgeTenths(std::int64_t day, const JstMoment& moon) {
  const double days = static_cast<double>(day - moon.Day) + (NoonSecond - moon.Second) / 86400;
  return static_cast<int>(std::floor(days * 10 + 0.5));
}


void AppendNames(std::string& text, unsigned bits, const auto& names, std::string_view separator) {
  bool first = true;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if ((bits & (1u << i)) == 0) continue;
    if (!first) text += separator;
    text += names[i];
    first = false;
  }
}

}  // namespace

std::optional<DayAlmanac> AlmanacOfDay(std::int64_t dayNumber, int monthBranch) {
  if (dayNumber < DayNumber(FirstAlmanacDayYear, 1, 1) || dayNumber > DayNumber(LastAlmanacDayYear, 12, 31)) {
    return std::nullopt;
  }
  const CivilDate date = CivilFromDayNumber(dayNumber);
  const LunarYear* lunar = &KeptLunarYear(date.Year);
  if (dayNumber >= lunar->NewMoons[static_cast<std::size_t>(lunar->Count)].Day) {
    lunar = &KeptLunarYear(date.Year + 1);
  }
  int i = lunar->Count - 1;  // the day's month, [0, 12]
  while (i > 0 && lunar->NewMoons[static_cast<std::size_t>(i)].Day > dayNumber) --i;
  const JstMoment& opening = lunar->NewMoons[static_cast<std::size_t>(i)];

  DayAlmanac almanac;
  const int counted = lunar->Leap >= 0 && i >= lunar->Leap ? i - 1 : i;  // months after 11月, [0, 11]
  almanac.LunarMonth = (10 + counted) % 12 + 1;
  almanac.LeapMonth = i == lunar->Leap;
  almanac.LunarDay = static_cast<int>(dayNumber - opening.Day) + 1;
  almanac.Rokuyo = (almanac.LunarMonth + almanac.LunarDay) % RokuyoCount;
  almanac.Senjitsu = SenjitsuOfDay(dayNumber, static_cast<int>(FloorMod(monthBranch, BranchCount)));
  almanac.Zassetsu = ZassetsuOfDay(dayNumber, date);

  // A new moon after noon leaves the day's noon in the month before.
  std::int64_t k = lunar->FirstLunation + i;
  if (opening.Day == dayNumber && KeptAgeMoment(k).Second > NoonSecond) --k;
  almanac.MoonAgeTenths = MoonAgeTenths(dayNumber, KeptAgeMoment(k));
  return almanac;
}

std::optional<DayAlmanac> AlmanacOfDay(std::int64_t dayNumber) {
  if (dayNumber < DayNumber(FirstAlmanacDayYear, 1, 1) || dayNumber > DayNumber(LastAlmanacDayYear, 12, 31)) {
    return std::nullopt;
  }
  const CivilDate date = CivilFromDayNumber(dayNumber);
  // The 節入り day of the month, kept for the month's other days.
  thread_local std::int64_t keptMonth = 0;  // year * 12 + month; 0 for none
  thread_local std::int64_t keptSetsuDay = 0;
  const std::int64_t month = date.Year * 12 + date.Month;
  if (month != keptMonth) {
    keptSetsuDay = TermDay(date.Year, SetsuTermOfMonth(date.Month));
    keptMonth = month;
  }
  return AlmanacOfDay(dayNumber, SetsuMonthBranch(dayNumber >= keptSetsuDay ? date.Month : date.Month - 1));
}

std::string AlmanacWords(const DayAlmanac& almanac, std::string_view beforeMoonAge) {
  std::string text(KyurekiLabel);
  if (almanac.LeapMonth) text += LeapMonthLabel;
  text += std::to_string(almanac.LunarMonth);
  text += LunarMonthLabel;
  text += std::to_string(almanac.LunarDay);
  text += LunarDayLabel;
  text += ' ';
  text += RokuyoNames[static_cast<std::size_t>(FloorMod(almanac.Rokuyo, RokuyoCount))];
  if (almanac.Senjitsu != 0) {
    text += ' ';
    AppendNames(text, almanac.Senjitsu, SenjitsuNames, " ");
  }
  if (!beforeMoonAge.empty()) {
    text += ' ';
    text += beforeMoonAge;
  }
  text += ' ';
  text += MoonAgeLabel;
  text += TenthsText(almanac.MoonAgeTenths);
  return text;
}

std::vector<JstMoment> NewMoonsOfYear(std::int64_t year) {
  std::vector<JstMoment> moons;
  if (year < FirstAlmanacDayYear || year > LastAlmanacDayYear) return moons;
  // The lunar year `year` runs from late in the year before to late in this one; the
  // next one holds the rest of December. Each listed moment is the solved one.
  for (const std::int64_t y : {year, year + 1}) {
    const LunarYear lunar = KeptLunarYear(y);
    for (int i = 0; i < lunar.Count; ++i) {
      if (CivilFromDayNumber(lunar.NewMoons[static_cast<std::size_t>(i)].Day).Year == year) {
        moons.push_back(NewMoonMoment(lunar.FirstLunation + i));
      }
    }
  }
  return moons;
}

std::string NewMoonLines(std::int64_t year) {
  std::string text;
  for (const JstMoment& moon : NewMoonsOfYear(year)) {
    const int minute = static_cast<int>(std::clamp(moon.Second, 0.0, 86399.0)) / 60;  // cut, [0, 1439]
    text += DateDigits(CivilFromDayNumber(moon.Day), "-");
    text += " " + PaddedNumber(minute / 60, 2) + ":" + PaddedNumber(minute % 60, 2) + "\t";
    text += NewMoonLabel;
    text += '\n';
  }
  return text;
}

std::string DaysCsv(std::int64_t year) {
  std::string text =
      "date,kyureki,rokuyo,senjitsu,zassetsu,moon_age,choku,shuku,kyusei_year,kyusei_month,kyusei_day\n";
  if (year < FirstAlmanacDayYear || year > LastAlmanacDayYear) return text;
  const std::int64_t first = DayNumber(year, 1, 1);
  const std::int64_t last = DayNumber(year, 12, 31);
  const auto star = [](int n) { return KyuseiNames[static_cast<std::size_t>(n - 1)]; };
  for (std::int64_t day = first; day <= last; ++day) {
    const DayAlmanac almanac = *AlmanacOfDay(day);
    const Rekichu notes = *RekichuOfDay(day);
    text += DateDigits(CivilFromDayNumber(day), "-");
    text += ',';
    if (almanac.LeapMonth) text += LeapMonthLabel;
    text += std::to_string(almanac.LunarMonth) + "/" + std::to_string(almanac.LunarDay) + ",";
    text += RokuyoNames[static_cast<std::size_t>(almanac.Rokuyo)];
    text += ',';
    AppendNames(text, almanac.Senjitsu, SenjitsuNames, "|");
    if (almanac.Senjitsu != 0 && notes.Senjitsu != 0) text += '|';
    AppendNames(text, notes.Senjitsu, MoreSenjitsuNames, "|");
    text += ',';
    AppendNames(text, almanac.Zassetsu, ZassetsuNames, "|");
    text += ',';
    text += TenthsText(almanac.MoonAgeTenths);
    for (const std::string_view value : {ChokuNames[static_cast<std::size_t>(notes.Choku)],
                                         ShukuNames[static_cast<std::size_t>(notes.Shuku)], star(notes.YearStar),
                                         star(notes.MonthStar), star(notes.DayStar)}) {
      text += ',';
      text += value;
    }
    text += '\n';
  }
  return text;
}
