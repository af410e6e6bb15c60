// SPDX-License-Identifier: MIT

#include "SolarTerms.h"

#include "Calendar.h"
#include "DeltaT.h"
#include "Sun.h"
#include "VectorRegisters.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegreeInRadians = Pi / 180;
constexpr double J2000 = 2451545.0;  // JDE of 1 January 2000, 12:00 TT
constexpr double DaysPerGregorianYear = 365.2425;
// JST midnight opening 1 January 2000 is 15:00 UT on 31 December 1999, 0.875 days
// before J2000 on the UT scale.
constexpr double JstMidnightBeforeJ2000 = 0.875;
constexpr std::int64_t DayNumberOf1January2000 = 730456;
static_assert(DayNumber(2000, 1, 1) == DayNumberOf1January2000);

// The last few terms computed on this thread. A chart asks for the same 節 from its
// day rows, its notes and its holidays, and the next month asks again for the 節
// that closes this one; each is worth computing once.
class RecentTerms {
 public:
  const JstMoment* Find(std::int64_t year, int k) const {
    for (const Entry& entry : m_entries) {
      if (entry.k == k && entry.year == year) return &entry.moment;
    }
    return nullptr;
  }
  void Keep(std::int64_t year, int k, const JstMoment& moment) {
    m_entries[m_next] = {year, k, moment};
    m_next = (m_next + 1) % m_entries.size();
  }

 private:
  struct Entry {
    std::int64_t year = 0;
    int k = -1;  // none
    JstMoment moment;
  };
  std::array<Entry, 16> m_entries{};
  std::size_t m_next = 0;
};

JstMoment ComputeSolarTerm(std::int64_t year, int k);

}  // namespace

std::optional<JstMoment> SolarTermMoment(std::int64_t year, int k) {
  if (year < FirstSolarTermYear || year > LastSolarTermYear || k < 0 || k >= SolarTermCount) {
    return std::nullopt;
  }
  thread_local RecentTerms recent;
  if (const JstMoment* known = recent.Find(year, k)) return *known;
  const JstMoment moment = ComputeSolarTerm(year, k);
  recent.Keep(year, k, moment);
  return moment;
}

namespace {

// A first guess, in days of TT from J2000, for the moment in the JST calendar year
// `year` when the Sun's apparent longitude reaches `degrees`, [0, 360) and not
// within a few degrees of 280 (where the year turns).
double LongitudeGuess(std::int64_t year, double degrees) {
  // First guess from the mean longitude, counted from the JST midnight opening the
  // year: the solution's date is then within the year, since the first term in it
  // (小寒) falls four days or more after 1 January and the last (冬至) eight before the
  // next, and the equation of centre is near zero at that time of year.
  constexpr double MeanLongitudeAtJ2000 = 280.46646;  // degrees
  constexpr double MeanMotion = 0.98564736;           // degrees a day
  const double yearStart =
      static_cast<double>(DayNumber(year, 1, 1) - DayNumberOf1January2000) - JstMidnightBeforeJ2000;
  const double ahead = std::fmod(degrees - (MeanLongitudeAtJ2000 + MeanMotion * yearStart), 360.0);
  return yearStart + (ahead < 0 ? ahead + 360 : ahead) / MeanMotion;
}

JstMoment ComputeSolarLongitude(std::int64_t year, double degrees) {
  ClearUpperVectorHalves();
  return JstMomentOfJde(J2000 + SunLongitudeMoment(degrees * DegreeInRadians, LongitudeGuess(year, degrees)));
}

JstMoment ComputeSolarTerm(std::int64_t year, int k) { return ComputeSolarLongitude(year, 15.0 * k); }

}  // namespace

JstMoment JstMomentOfJde(double jde) {
  const double tt = jde - J2000;
  const double ut = tt - DeltaT(2000 + tt / DaysPerGregorianYear) / 86400;
  const double jstDays = ut + JstMidnightBeforeJ2000;  // days since JST midnight of 1 January 2000
  const double whole = std::floor(jstDays);
  JstMoment moment{DayNumberOf1January2000 + static_cast<std::int64_t>(whole), (jstDays - whole) * 86400};
  if (moment.Second >= 86400) {  // a fraction just under 1 can round up to a whole day
    moment.Second = 0;
    ++moment.Day;
  }
  return moment;
}

std::optional<JstMoment> SolarLongitudeMoment(std::int64_t year, double degrees) {
  if (year < FirstSolarTermYear || year > LastSolarTermYear || !(degrees >= 0 && degrees < 360)) {
    return std::nullopt;
  }
  return ComputeSolarLongitude(year, degrees);
}

std::optional<std::int64_t> SolarLongitudeDay(std::int64_t year, double degrees) {
  if (year < FirstSolarTermYear || year > LastSolarTermYear || !(degrees >= 0 && degrees < 360)) {
    return std::nullopt;
  }
  ClearUpperVectorHalves();
  // The coarse series alone comes within 7 minutes; only a moment that close to a
  // midnight needs the full one to settle its day.
  constexpr double Margin = 900;  // seconds
  const JstMoment coarse =
      JstMomentOfJde(J2000 + CoarseSunLongitudeMoment(degrees * DegreeInRadians, LongitudeGuess(year, degrees)));
  if (coarse.Second >= Margin && coarse.Second <= 86400 - Margin) return coarse.Day;
  return ComputeSolarLongitude(year, degrees).Day;
}
