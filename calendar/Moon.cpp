// SPDX-License-Identifier: MIT

#include "Moon.h"

#include "Calendar.h"
#include "Sun.h"
#include "Trigonometry.h"
#include "VectorRegisters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegreeInRadians = Pi / 180;
constexpr double J2000 = 2451545.0;
constexpr double DaysPerCentury = 36525;
constexpr double SynodicMonth = 29.530588861;  // days, Meeus (49.1)
constexpr double FirstMeanNewMoon = 2451550.09766;  // JDE of lunation 0
// JD (UT) of the JST midnight that opens DayNumber 0: 1 January 2000 opens at
// JD 2451544.5 − 9 h.
constexpr double JstMidnightOfDayZero = 2451544.125 - 730456;

// Degrees reduced to [0, 360), then radians: the series' arguments stay small.
double Radians(double degrees) {
  return (degrees - 360 * std::floor(degrees / 360)) * DegreeInRadians;
}

// Meeus' Table 47.A, longitude: multiples of D, M, M', F and the coefficient in
// 1e-6 degrees. Terms with M are multiplied by E, with 2M by E².
struct LunarTerm {
  int D, M, MoonM, F;
  double L;
};
constexpr LunarTerm LunarTerms[] = {
    {0, 0, 1, 0, 6288774},  {2, 0, -1, 0, 1274027}, {2, 0, 0, 0, 658314},  {0, 0, 2, 0, 213618},
    {0, 1, 0, 0, -185116},  {0, 0, 0, 2, -114332},  {2, 0, -2, 0, 58793},  {2, -1, -1, 0, 57066},
    {2, 0, 1, 0, 53322},    {2, -1, 0, 0, 45758},   {0, 1, -1, 0, -40923}, {1, 0, 0, 0, -34720},
    {0, 1, 1, 0, -30383},   {2, 0, 0, -2, 15327},   {0, 0, 1, 2, -12528},  {0, 0, 1, -2, 10980},
    {4, 0, -1, 0, 10675},   {0, 0, 3, 0, 10034},    {4, 0, -2, 0, 8548},   {2, 1, -1, 0, -7888},
    {2, 1, 0, 0, -6766},    {1, 0, -1, 0, -5163},   {1, 1, 0, 0, 4987},    {2, -1, 1, 0, 4036},
    {2, 0, 2, 0, 3994},     {4, 0, 0, 0, 3861},     {2, 0, -3, 0, 3665},   {0, 1, -2, 0, -2689},
    {2, 0, -1, 2, -2602},   {2, -1, -2, 0, 2390},   {1, 0, 1, 0, -2348},   {2, -2, 0, 0, 2236},
    {0, 1, 2, 0, -2120},    {0, 2, 0, 0, -2069},    {2, -2, -1, 0, 2048},  {2, 0, 1, -2, -1773},
    {2, 0, 0, 2, -1595},    {4, -1, -1, 0, 1215},   {0, 0, 2, 2, -1110},   {3, 0, -1, 0, -892},
    {2, 1, 1, 0, -810},     {4, -1, -2, 0, 759},    {0, 2, -1, 0, -713},   {2, 2, -1, 0, -700},
    {2, 1, -2, 0, 691},     {2, -1, 0, -2, 596},    {4, 0, 1, 0, 549},     {0, 0, 4, 0, 537},
    {4, -1, 0, 0, 520},     {1, 0, -2, 0, -487},    {2, 1, 0, -2, -399},   {0, 0, 2, -2, -381},
    {1, 1, 1, 0, 351},      {3, 0, -2, 0, -340},    {4, 0, -3, 0, 330},    {2, -1, 2, 0, 327},
    {0, 2, 1, 0, -323},     {1, 1, -1, 0, 299},     {2, 0, 3, 0, 294},
};

// The rates of D, M, M' and F in degrees a day.
constexpr double RateD = 445267.1114034 / DaysPerCentury;
constexpr double RateM = 35999.0502909 / DaysPerCentury;
constexpr double RateMoonM = 477198.8675055 / DaysPerCentury;
constexpr double RateF = 483202.0175233 / DaysPerCentury;
constexpr double RateMeanLongitude = 481267.88123421 / DaysPerCentury;
// The terms whose derivative enters the rate: enough for Newton's step to shrink
// the error a hundredfold.
constexpr std::size_t RateTerms = 6;

struct Longitude {
  double Degrees;  // not reduced to one turn
  double Rate;     // degrees a day, within 1 %
};

// The Moon's longitude referred to the mean equinox of date, with its rate.
Longitude MeanEquinoxLunarLongitude(double jde) {
  const double t = (jde - J2000) / DaysPerCentury;
  const double meanLongitude =
      218.3164477 + t * (481267.88123421 + t * (-0.0015786 + t * (1.0 / 538841 - t / 65194000)));
  const double d = Radians(297.8501921 + t * (445267.1114034 + t * (-0.0018819 + t * (1.0 / 545868 - t / 113065000))));
  const double m = Radians(357.5291092 + t * (35999.0502909 + t * (-0.0001536 + t / 24490000)));
  const double moonM = Radians(134.9633964 + t * (477198.8675055 + t * (0.0087414 + t * (1.0 / 69699 - t / 14712000))));
  const double f = Radians(93.2720950 + t * (483202.0175233 + t * (-0.0036539 + t * (-1.0 / 3526000 + t / 863310000))));
  const double a1 = Radians(119.75 + 131.849 * t);
  const double a2 = Radians(53.09 + 479264.290 * t);
  const double e = 1 + t * (-0.002516 - 0.0000074 * t);
  const std::array<double, 3> eccentricity = {1, e, e * e};

  double sum = 0;
  double rate = 0;
  for (std::size_t i = 0; i < std::size(LunarTerms); ++i) {
    const LunarTerm& term = LunarTerms[i];
    const double argument = term.D * d + term.M * m + term.MoonM * moonM + term.F * f;
    const double a = term.L * eccentricity[static_cast<std::size_t>(std::abs(term.M))];
    sum += a * Sine(argument);
    if (i < RateTerms) {
      rate += a * Cosine(argument) * DegreeInRadians *
              (term.D * RateD + term.M * RateM + term.MoonM * RateMoonM + term.F * RateF);
    }
  }
  sum += 3958 * Sine(a1) + 1962 * Sine(Radians(meanLongitude) - f) + 318 * Sine(a2);
  return {meanLongitude + sum * 1e-6, RateMeanLongitude + rate * 1e-6};
}

// Meeus' mean phase (49.1) with the largest of its new-moon corrections: within a
// few minutes of the true new moon.
double NewMoonGuess(double k) {
  const double t = k / 1236.85;
  const double e = 1 + t * (-0.002516 - 0.0000074 * t);
  const double m = Radians(2.5534 + 29.10535670 * k - t * t * (0.0000014 + 0.00000011 * t));
  const double moonM = Radians(201.5643 + 385.81693528 * k + t * t * (0.0107582 + t * (0.00001238 - 0.000000058 * t)));
  const double f = Radians(160.7108 + 390.67050284 * k + t * t * (-0.0016118 + t * (-0.00000227 + 0.000000011 * t)));
  const double omega = Radians(124.7746 - 1.56375588 * k + t * t * (0.0020672 + 0.00000215 * t));
  const double mean = FirstMeanNewMoon + SynodicMonth * k + t * t * (0.00015437 + t * (-0.000000150 + 0.00000000073 * t));
  return mean - 0.40720 * Sine(moonM) + 0.17241 * e * Sine(m) + 0.01608 * Sine(2 * moonM) +
         0.01039 * Sine(2 * f) + 0.00739 * e * Sine(moonM - m) - 0.00514 * e * Sine(moonM + m) +
         0.00208 * e * e * Sine(2 * m) - 0.00111 * Sine(moonM - 2 * f) - 0.00057 * Sine(moonM + 2 * f) +
         0.00056 * e * Sine(2 * moonM + m) - 0.00042 * Sine(3 * moonM) + 0.00042 * e * Sine(m + 2 * f) +
         0.00038 * e * Sine(m - 2 * f) - 0.00024 * e * Sine(2 * moonM - m) - 0.00017 * Sine(omega);
}

// Meeus' new moon (ch. 49): the mean phase with all its periodic and planetary
// corrections, within a minute of the solved one over 1000..3000.
double FullNewMoonEstimate(double k) {
  const double t = k / 1236.85;
  const double e = 1 + t * (-0.002516 - 0.0000074 * t);
  const double m = Radians(2.5534 + 29.10535670 * k - t * t * (0.0000014 + 0.00000011 * t));
  const double p = Radians(201.5643 + 385.81693528 * k + t * t * (0.0107582 + t * (0.00001238 - 0.000000058 * t)));
  const double f = Radians(160.7108 + 390.67050284 * k + t * t * (-0.0016118 + t * (-0.00000227 + 0.000000011 * t)));
  const double omega = Radians(124.7746 - 1.56375588 * k + t * t * (0.0020672 + 0.00000215 * t));
  double jde = FirstMeanNewMoon + SynodicMonth * k + t * t * (0.00015437 + t * (-0.000000150 + 0.00000000073 * t));
  jde += -0.40720 * Sine(p) + 0.17241 * e * Sine(m) + 0.01608 * Sine(2 * p) + 0.01039 * Sine(2 * f) +
         0.00739 * e * Sine(p - m) - 0.00514 * e * Sine(p + m) + 0.00208 * e * e * Sine(2 * m) -
         0.00111 * Sine(p - 2 * f) - 0.00057 * Sine(p + 2 * f) + 0.00056 * e * Sine(2 * p + m) -
         0.00042 * Sine(3 * p) + 0.00042 * e * Sine(m + 2 * f) + 0.00038 * e * Sine(m - 2 * f) -
         0.00024 * e * Sine(2 * p - m) - 0.00017 * Sine(omega) - 0.00007 * Sine(p + 2 * m) +
         0.00004 * Sine(2 * p - 2 * f) + 0.00004 * Sine(3 * m) + 0.00003 * Sine(p + m - 2 * f) +
         0.00003 * Sine(2 * p + 2 * f) - 0.00003 * Sine(p + m + 2 * f) + 0.00003 * Sine(p - m + 2 * f) -
         0.00002 * Sine(p - m - 2 * f) - 0.00002 * Sine(3 * p + m) + 0.00002 * Sine(4 * p);
  // The planetary arguments: phase at k = 0 and degrees a lunation, with amplitude;
  // the first also has a T² term.
  jde += 0.000325 * Sine(Radians(299.77 + 0.107408 * k - 0.009173 * t * t));
  struct Planetary {
    double Phase, Rate, Amplitude;
  };
  constexpr Planetary Planets[] = {
      {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
      {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
      {207.14, 2.453732, 0.000060},  {154.84, 7.306860, 0.000056},  {34.52, 27.261239, 0.000047},
      {207.19, 0.121824, 0.000042},  {291.34, 1.844379, 0.000040},  {161.72, 24.198154, 0.000037},
      {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023},
  };
  for (const Planetary& planet : Planets) {
    jde += planet.Amplitude * Sine(Radians(planet.Phase + planet.Rate * k));
  }
  return jde;
}

// The Sun's rate in degrees a day: the mean motion and the equation of centre's
// change, within 1e-3 of it.
double SolarRate(double jde) {
  const double m = Radians(357.5291 + 0.98560028 * (jde - J2000));
  return 0.98564736 * (1 + 0.03342 * Cosine(m));
}

// x reduced to [-180, 180).
double WrappedDegrees(double x) { return x - 360 * std::floor((x + 180) / 360); }

}  // namespace

double ApparentLunarLongitude(double jde) {
  ClearUpperVectorHalves();
  const double degrees = MeanEquinoxLunarLongitude(jde).Degrees + NutationInLongitudeAt(jde);
  const double reduced = degrees - 360 * std::floor(degrees / 360);  // [0, 360]
  return reduced >= 360 ? 0 : reduced;  // NaN stays NaN
}

double NewMoonJde(std::int64_t k) {
  ClearUpperVectorHalves();
  double jde = NewMoonGuess(static_cast<double>(std::clamp(k, FirstLunation, LastLunation)));
  // The nutation moves both longitudes alike and drops out of their difference.
  // Each step divides the error by a hundred or more: from minutes to below 0.1 s.
  for (int step = 0; step < 2; ++step) {
    const Longitude moon = MeanEquinoxLunarLongitude(jde);
    const double sun = ApparentSolarLongitude(jde) - NutationInLongitudeAt(jde);
    jde -= WrappedDegrees(moon.Degrees - sun) / (moon.Rate - SolarRate(jde));
  }
  return jde;
}

JstMoment NewMoonMoment(std::int64_t k) { return JstMomentOfJde(NewMoonJde(k)); }

double NewMoonEstimateJde(std::int64_t k) {
  ClearUpperVectorHalves();
  return FullNewMoonEstimate(static_cast<double>(std::clamp(k, FirstLunation, LastLunation)));
}

namespace {

// The moment solved where an estimate within `margin` seconds of it could fall on
// either side of a second of the day that matters, at midnight or `boundary` + n ·
// `period`; the estimate elsewhere.
JstMoment Settled(std::int64_t k, const JstMoment& estimate, double margin, double boundary, double period) {
  const double fromBoundary = std::fmod(estimate.Second + period - boundary, period);  // [0, period)
  const bool nearMidnight = estimate.Second < margin || estimate.Second > 86400 - margin;
  const bool nearBoundary = fromBoundary < margin || fromBoundary > period - margin;
  return nearMidnight || nearBoundary ? NewMoonMoment(k) : estimate;
}

}  // namespace

JstMoment NewMoonDayMoment(std::int64_t k) {
  ClearUpperVectorHalves();
  const double guess = NewMoonGuess(static_cast<double>(std::clamp(k, FirstLunation, LastLunation)));
  return Settled(k, JstMomentOfJde(guess), NewMoonGuessMargin, 0, 86400);
}

JstMoment NewMoonAgeMoment(std::int64_t k) {
  // The age at noon rounds to a tenth of a day at 13:12 and every 2.4 hours on.
  return Settled(k, JstMomentOfJde(NewMoonEstimateJde(k)), NewMoonEstimateMargin, 4320, 8640);
}

std::int64_t MeanLunationOfDay(std::int64_t dayNumber) {
  constexpr std::int64_t Reach = std::int64_t{1} << 40;  // far beyond any calendar use, exact in a double
  const double noon = JstMidnightOfDayZero + static_cast<double>(std::clamp(dayNumber, -Reach, Reach)) + 0.5;
  return static_cast<std::int64_t>(std::floor((noon - FirstMeanNewMoon) / SynodicMonth));
}
