// SPDX-License-Identifier: MIT

#include "Holidays.h"

#include "Sexagenary.h"
#include "SolarTerms.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace {

constexpr std::string_view Kyujitsu = "休日";

// The days from which each part of the law applies.
constexpr std::int64_t SubstituteHolidayDay = DayNumber(1973, 4, 12);  // 振替休日
constexpr std::int64_t CitizensHolidayDay = DayNumber(1985, 12, 27);   // 国民の休日
constexpr std::int64_t AmendedRulesDay = DayNumber(2007, 1, 1);        // both reworded

// From the year after the last computed equinox no rule depends on the year, and 400
// Gregorian years are 146097 days, a whole number of weeks: the holidays repeat with
// that period. A day from PeriodicDay + Period on is folded back into the first period,
// which keeps every later day number, up to INT64_MAX, far from overflow.
constexpr std::int64_t Period = 146097;
constexpr std::int64_t PeriodYears = 400;
constexpr std::int64_t PeriodicYear = LastSolarTermYear + 1;
constexpr std::int64_t PeriodicDay = DayNumber(PeriodicYear, 1, 1);
static_assert(Period % WeekdayCount == 0);
static_assert(DayNumber(PeriodicYear + PeriodYears, 1, 1) - PeriodicDay == Period);

// [PeriodicDay, PeriodicDay + Period) for a day from PeriodicDay + Period on; the day itself otherwise.
constexpr std::int64_t Fold(std::int64_t day) {
  return day < PeriodicDay + Period ? day : PeriodicDay + (day - PeriodicDay) % Period;
}

// Days made holidays by special laws. The laws of 2019 count 1 May and 22 October as
// 国民の祝日, which makes 30 April and 2 May 休日 by the rule; the earlier ones did not,
// but none of them fell on a Sunday or beside a 国民の祝日, so treating all alike changes nothing.
struct SpecialDay {
  std::int64_t Day;
  std::string_view Name;
};
constexpr std::array<SpecialDay, 6> SpecialDays = {{
    {DayNumber(1959, 4, 10), "皇太子明仁親王の結婚の儀"},
    {DayNumber(1989, 2, 24), "昭和天皇の大喪の礼"},
    {DayNumber(1990, 11, 12), "即位礼正殿の儀"},
    {DayNumber(1993, 6, 9), "皇太子徳仁親王の結婚の儀"},
    {DayNumber(2019, 5, 1), "天皇の即位の日"},
    {DayNumber(2019, 10, 22), "即位礼正殿の儀"},
}};

// The JST equinox falls on 19..22 March and 21..24 September in every year from 1948 to
// LastSolarTermYear. Only days 15..28 of those months ask for it, so that the walk over a
// February or April chart, which touches 1 March or 31 March, never computes one.
constexpr int EquinoxSearchFirst = 15;
constexpr int EquinoxSearchLast = 28;

// The two equinox days of the latest year asked, each computed at most once.
class EquinoxDays {
 public:
  bool IsEquinox(std::int64_t day, const CivilDate& date) {
    if (date.Day < EquinoxSearchFirst || date.Day > EquinoxSearchLast) return false;
    if (date.Month != 3 && date.Month != 9) return false;
    const std::size_t slot = date.Month == 3 ? 0 : 1;
    if (!m_known[slot] || m_year[slot] != date.Year) {
      const auto moment =
          SolarTermMoment(date.Year, date.Month == 3 ? VernalEquinoxTerm : AutumnalEquinoxTerm);
      m_known[slot] = true;
      m_year[slot] = date.Year;
      m_day[slot] = moment ? std::optional<std::int64_t>(moment->Day) : std::nullopt;
    }
    return m_day[slot] == day;
  }

 private:
  std::array<bool, 2> m_known = {false, false};
  std::array<std::int64_t, 2> m_year = {0, 0};
  std::array<std::optional<std::int64_t>, 2> m_day;
};

// True on the nth Monday of the month (n in [1, 5]).
constexpr bool IsNthMonday(const CivilDate& date, int weekday, int n) {
  return weekday == 1 && (date.Day - 1) / 7 == n - 1;
}

// The 国民の祝日 on a day from HolidayLawDay on, or a special law's day; empty otherwise.
// `date` and `weekday` are those of `day`.
std::string_view FestivalName(std::int64_t day, const CivilDate& date, int weekday,
                              EquinoxDays& equinoxes) {
  const std::int64_t y = date.Year;
  const int d = date.Day;  // [1, 31]
  switch (date.Month) {
    case 1:
      if (d == 1) return "元日";
      if (y < 2000 ? d == 15 : IsNthMonday(date, weekday, 2)) return "成人の日";
      break;
    case 2:
      if (d == 11 && y >= 1967) return "建国記念の日";
      if (d == 23 && y >= 2020) return "天皇誕生日";
      break;
    case 3:
      if (equinoxes.IsEquinox(day, date)) return "春分の日";
      break;
    case 4:
      if (d == 29) return y <= 1988 ? "天皇誕生日" : y <= 2006 ? "みどりの日" : "昭和の日";
      break;
    case 5:
      if (d == 3) return "憲法記念日";
      if (d == 4 && y >= 2007) return "みどりの日";
      if (d == 5) return "こどもの日";
      break;
    case 7:
      // The Olympic years moved 海の日 and スポーツの日 next to the opening ceremony.
      if (y == 2020) return d == 23 ? "海の日" : d == 24 ? "スポーツの日" : "";
      if (y == 2021) return d == 22 ? "海の日" : d == 23 ? "スポーツの日" : "";
      if (y >= 2003 ? IsNthMonday(date, weekday, 3) : (y >= 1996 && d == 20)) return "海の日";
      break;
    case 8:
      if (y >= 2016 && d == (y == 2020 ? 10 : y == 2021 ? 8 : 11)) return "山の日";
      break;
    case 9: {
      const bool respectForTheAged = y >= 2003 ? IsNthMonday(date, weekday, 3) : (y >= 1966 && d == 15);
      const bool equinox = equinoxes.IsEquinox(day, date);
      // They first meet on 21 September 2876: one day off, with both names.
      if (respectForTheAged) return equinox ? "敬老の日・秋分の日" : "敬老の日";
      if (equinox) return "秋分の日";
      break;
    }
    case 10:
      if (y == 2020 || y == 2021) break;
      if (y >= 2000 ? IsNthMonday(date, weekday, 2) : (y >= 1966 && d == 10)) {
        return y >= 2020 ? "スポーツの日" : "体育の日";
      }
      break;
    case 11:
      if (d == 3) return "文化の日";
      if (d == 23) return "勤労感謝の日";
      break;
    case 12:
      if (d == 23 && y >= 1989 && y <= 2018) return "天皇誕生日";
      break;
    default:
      break;
  }
  if (y >= 1959 && y <= 2019) {
    for (const SpecialDay& special : SpecialDays) {
      if (special.Day == day) return special.Name;
    }
  }
  return {};
}

// Any day looked up on its own: the plain reading of the rules, for single days.
class FestivalLookup {
 public:
  std::string_view operator()(std::int64_t day) {
    if (day < HolidayLawDay) return {};
    return FestivalName(day, CivilFromDayNumber(day), WeekdayIndex(day), m_equinoxes);
  }
  EquinoxDays& Equinoxes() { return m_equinoxes; }

 private:
  EquinoxDays m_equinoxes;
};

// Whether an unbroken run of 国民の祝日 ending on `day` holds a Sunday. A run of seven
// would hold one, so the walk back stops within a week.
bool SundayInRunEndingOn(std::int64_t day, FestivalLookup& festivals) {
  for (int back = 0; back < WeekdayCount; ++back) {
    if (festivals(day - back).empty()) return false;
    if (WeekdayIndex(day - back) == 0) return true;
  }
  return false;
}

// The rule for a day that is not a 国民の祝日 itself, given what surrounds it. Until 2006
// only the day after a Sunday 祝日 is 振替休日, and a 国民の休日 may be neither a Sunday nor
// a 振替休日; from 2007 the first non-祝日 after a run holding a Sunday is 振替休日, and
// any non-祝日 between two 祝日 is 国民の休日. The day itself decides which wording applies.
struct Surroundings {
  bool FestivalBefore = false;
  bool SundayFestivalBefore = false;  // the day before is a Sunday 祝日
  bool SundayInRunBefore = false;     // the run of 祝日 ending the day before holds a Sunday
  bool FestivalAfter = false;
};

bool IsRestDay(std::int64_t day, int weekday, const Surroundings& around) {
  if (day < SubstituteHolidayDay + 1) return false;
  const bool amended = day >= AmendedRulesDay;
  const bool substitute = amended ? around.SundayInRunBefore : around.SundayFestivalBefore;
  if (substitute) return true;
  if (day < CitizensHolidayDay || !around.FestivalBefore || !around.FestivalAfter) return false;
  return amended || weekday != 0;
}

// Steps day by day with the date kept incrementally, sharing one equinox cache.
class FestivalWalk {
 public:
  FestivalWalk(std::int64_t day, EquinoxDays& equinoxes)
      : m_day(day), m_date(CivilFromDayNumber(day)), m_weekday(WeekdayIndex(day)),
        m_equinoxes(equinoxes) {}

  std::string_view Festival() {
    if (m_day < HolidayLawDay) return {};
    return FestivalName(m_day, m_date, m_weekday, m_equinoxes);
  }
  int Weekday() const { return m_weekday; }

  void Next() {
    ++m_day;
    m_weekday = m_weekday == WeekdayCount - 1 ? 0 : m_weekday + 1;
    if (++m_date.Day > DaysInMonth(m_date.Year, m_date.Month)) {
      m_date.Day = 1;
      if (++m_date.Month > 12) {
        m_date.Month = 1;
        ++m_date.Year;
      }
    }
  }

 private:
  std::int64_t m_day;
  CivilDate m_date;
  int m_weekday;  // [0, 6]
  EquinoxDays& m_equinoxes;
};

}  // namespace

std::string_view HolidayName(std::int64_t dayNumber) {
  std::array<std::string_view, 1> name;
  HolidayNames(dayNumber, name);
  return name[0];
}

void HolidayNames(std::int64_t firstDay, std::span<std::string_view> names) {
  std::size_t i = 0;
  std::int64_t day = Fold(firstDay);
  if (firstDay < HolidayLawDay) {
    // Unsigned, so that the gap from INT64_MIN does not overflow.
    const std::uint64_t gap =
        static_cast<std::uint64_t>(HolidayLawDay) - static_cast<std::uint64_t>(firstDay);
    i = static_cast<std::size_t>(std::min<std::uint64_t>(gap, names.size()));
    std::fill_n(names.begin(), i, std::string_view{});
    day = HolidayLawDay;
  }
  if (i == names.size()) return;

  FestivalLookup lookup;
  FestivalWalk walk(day - 1, lookup.Equinoxes());
  std::string_view before = walk.Festival();
  int weekdayBefore = walk.Weekday();
  bool sundayInRun = SundayInRunEndingOn(day - 1, lookup);
  walk.Next();
  std::string_view current = walk.Festival();
  int weekday = walk.Weekday();
  walk.Next();
  for (; i < names.size(); ++i, ++day) {
    const std::string_view after = walk.Festival();
    if (!current.empty()) {
      names[i] = current;
    } else {
      Surroundings around;
      around.FestivalBefore = !before.empty();
      around.SundayFestivalBefore = !before.empty() && weekdayBefore == 0;
      around.SundayInRunBefore = sundayInRun;
      around.FestivalAfter = !after.empty();
      names[i] = IsRestDay(day, weekday, around) ? Kyujitsu : std::string_view{};
    }
    sundayInRun = !current.empty() && (sundayInRun || weekday == 0);
    before = current;
    weekdayBefore = weekday;
    current = after;
    weekday = walk.Weekday();
    walk.Next();
  }
}

std::vector<Holiday> HolidaysOfYear(std::int64_t year) {
  if (year < 1948) return {};
  // A year past the first period has the dates of the year a whole number of periods
  // earlier, its days that many periods later.
  std::int64_t periods = 0;  // [0, 2^55)
  if (year >= PeriodicYear + PeriodYears) periods = (year - PeriodicYear) / PeriodYears;
  const std::int64_t sameYear = year - periods * PeriodYears;  // [1948, PeriodicYear + 399]
  const std::int64_t firstDay = DayNumber(sameYear, 1, 1);
  std::array<std::string_view, 366> names;
  const std::span<std::string_view> yearNames(names.data(), IsLeapYear(sameYear) ? 366 : 365);
  HolidayNames(firstDay, yearNames);

  constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
  std::vector<Holiday> holidays;
  for (std::size_t i = 0; i < yearNames.size(); ++i) {
    if (yearNames[i].empty()) continue;
    const std::int64_t day = firstDay + static_cast<std::int64_t>(i);
    if (periods > (Max - day) / Period) break;  // this day and every later one pass INT64_MAX
    holidays.push_back({day + periods * Period, yearNames[i]});
  }
  return holidays;
}
