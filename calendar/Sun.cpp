// SPDX-License-Identifier: MIT

#include "Sun.h"

#include "EarthSeries.h"
#include "Trigonometry.h"
#include "VectorRegisters.h"

#include <cmath>
#include <cstddef>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2 * Pi;
constexpr double DegreeInRadians = Pi / 180;
constexpr double ArcsecondInRadians = Pi / 648000;
constexpr double J2000 = 2451545.0;  // JDE of 1 January 2000, 12:00 TT
constexpr double DaysPerMillennium = 365250;

// Σ A cos(B + C τ) over the first `count` terms (count <= N). Four running sums leave
// the compiler free to vectorise without reordering a sum.
template <std::size_t N>
double Sum(const SeriesColumns<N>& terms, std::size_t count, double tau) {
  double s[4] = {0, 0, 0, 0};
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    for (std::size_t j = 0; j < 4; ++j) s[j] += terms.A[i + j] * Cosine(terms.B[i + j] + terms.C[i + j] * tau);
  }
  for (; i < count; ++i) s[0] += terms.A[i] * Cosine(terms.B[i] + terms.C[i] * tau);
  return (s[0] + s[1]) + (s[2] + s[3]);
}

// −Σ A C sin(B + C τ) over the first `count` terms: d/dτ of Sum.
template <std::size_t N>
double SumRate(const SeriesColumns<N>& terms, std::size_t count, double tau) {
  double s = 0;
  for (std::size_t i = 0; i < count; ++i) s -= terms.A[i] * terms.C[i] * Sine(terms.B[i] + terms.C[i] * tau);
  return s;
}

// Nutation in longitude: the 20 largest terms of the IAU 1980 series, arguments
// multiples of D, M, M', F, Ω (Meeus ch. 22), in units of 0.0001″ and 0.0001″ per
// century. The terms left out are below 0.0016″ each; together they moved no term by
// more than 0.01″ over 1900..2100.
struct NutationTerm {
  int D, M, MoonM, F, Omega;
  double Sine, SinePerCentury;
};
constexpr NutationTerm NutationTerms[] = {
    {0, 0, 0, 0, 1, -171996, -174.2}, {-2, 0, 0, 2, 2, -13187, -1.6}, {0, 0, 0, 2, 2, -2274, -0.2},
    {0, 0, 0, 0, 2, 2062, 0.2},       {0, 1, 0, 0, 0, 1426, -3.4},     {0, 0, 1, 0, 0, 712, 0.1},
    {-2, 1, 0, 2, 2, -517, 1.2},      {0, 0, 0, 2, 1, -386, -0.4},     {0, 0, 1, 2, 2, -301, 0},
    {-2, -1, 0, 2, 2, 217, -0.5},     {-2, 0, 1, 0, 0, -158, 0},       {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0},         {2, 0, 0, 0, 0, 63, 0},          {0, 0, 1, 0, 1, 63, 0.1},
    {2, 0, -1, 2, 2, -59, 0},         {0, 0, -1, 0, 1, -58, -0.1},     {0, 0, 1, 2, 1, -51, 0},
    {-2, 0, 2, 0, 0, 48, 0},          {0, 0, -2, 2, 1, 46, 0},
};

// Nutation in longitude in radians; t in Julian centuries of TT from J2000.
double NutationInLongitude(double t) {
  const double D = (297.85036 + t * (445267.111480 + t * (-0.0019142 + t / 189474))) * DegreeInRadians;
  const double M = (357.52772 + t * (35999.050340 + t * (-0.0001603 - t / 300000))) * DegreeInRadians;
  const double moonM = (134.96298 + t * (477198.867398 + t * (0.0086972 + t / 56250))) * DegreeInRadians;
  const double F = (93.27191 + t * (483202.017538 + t * (-0.0036825 + t / 327270))) * DegreeInRadians;
  const double omega = (125.04452 + t * (-1934.136261 + t * (0.0020708 + t / 450000))) * DegreeInRadians;
  double s = 0;
  for (const NutationTerm& n : NutationTerms) {
    s += (n.Sine + n.SinePerCentury * t) * Sine(n.D * D + n.M * M + n.MoonM * moonM + n.F * F + n.Omega * omega);
  }
  return s * 1e-4 * ArcsecondInRadians;
}

// VSOP87D refers to its own equinox of date: Meeus' −0.09033″ takes it to FK5, and
// about −0.283″ a century takes its precession (the IAU 1976 rate) to the IAU 2006
// rate that almanacs now use. The polynomial was fitted against ERFA's apparent Sun
// (1000..3000 for its slope and curve, 1900..2100 for its constant); without it the
// longitude was 0.29″ off in 1900 and 2100.
double EquinoxCorrection(double t) {
  return (-0.066 - t * (0.283 + 0.0084 * t)) * ArcsecondInRadians;
}

// Aberration of the Sun, −20.4898″ at 1 au, inversely as the distance.
constexpr double AberrationAtOneAu = -20.4898 * ArcsecondInRadians;

// Apparent longitude in radians, not reduced to one turn.
double ApparentLongitude(double tau) {
  const double t = tau * 10;
  const auto& l0 = EarthL0Columns;
  const auto& l1 = EarthL1Columns;
  const auto& l2 = EarthL2Columns;
  const auto& r0 = EarthR0Columns;
  const auto& r1 = EarthR1Columns;
  const double L = Sum(l0, l0.A.size(), tau) + tau * (Sum(l1, l1.A.size(), tau) + tau * Sum(l2, l2.A.size(), tau));
  const double R = Sum(r0, r0.A.size(), tau) + tau * Sum(r1, r1.A.size(), tau);
  return L + Pi + NutationInLongitude(t) + AberrationAtOneAu / R + EquinoxCorrection(t);
}

// The leading terms only, with their rate in radians per millennium: within 18″ of
// the full series (7 minutes of time), the rate within 1.5e-4 (the many small lunar
// terms left out move it most).
struct Estimate {
  double Longitude, Rate;
};
constexpr std::size_t CoarseL0 = 8, CoarseL1 = 2, CoarseL2 = 1;
Estimate CoarseApparentLongitude(double tau) {
  const double s0 = Sum(EarthL0Columns, CoarseL0, tau);
  const double s1 = Sum(EarthL1Columns, CoarseL1, tau);
  const double s2 = Sum(EarthL2Columns, CoarseL2, tau);
  const double omega = (125.04452 - 19341.36261 * tau) * DegreeInRadians;
  const double nutation = -17.1996 * ArcsecondInRadians * Sine(omega);
  return {s0 + tau * (s1 + tau * s2) + Pi + nutation + AberrationAtOneAu,
          SumRate(EarthL0Columns, CoarseL0, tau) + s1 + tau * (SumRate(EarthL1Columns, CoarseL1, tau) + 2 * s2)};
}

// x reduced to [-π, π].
double Wrapped(double x) { return x - TwoPi * std::nearbyint(x / TwoPi); }

// The moment where the apparent longitude reaches `target` radians, from a guess
// within a few days of it: two Newton steps on the coarse series come within 7
// minutes (CoarseSolveLongitude, in millennia from J2000, leaving the last estimate);
// one step on the full series with the coarse rate then leaves at most 0.12 s
// (measured over 1000..3000), a second would cost as much again
// (SunLongitudeMoment).
double CoarseSolveLongitude(double target, double guessDays, Estimate& estimate) {
  double tau = guessDays / DaysPerMillennium;
  for (int step = 0; step < 2; ++step) {
    estimate = CoarseApparentLongitude(tau);
    tau += Wrapped(target - estimate.Longitude) / estimate.Rate;
  }
  return tau;
}

}  // namespace

double ApparentSolarLongitude(double jde) {
  ClearUpperVectorHalves();
  const double turns = ApparentLongitude((jde - J2000) / DaysPerMillennium) / TwoPi;
  const double degrees = (turns - std::floor(turns)) * 360;  // [0, 360]
  return degrees >= 360 ? 0 : degrees;  // NaN stays NaN
}

double NutationInLongitudeAt(double jde) {
  ClearUpperVectorHalves();
  return NutationInLongitude((jde - J2000) / (DaysPerMillennium / 10)) / DegreeInRadians;
}

double SunLongitudeMoment(double targetRadians, double guessDays) {
  Estimate estimate{};
  double tau = CoarseSolveLongitude(targetRadians, guessDays, estimate);
  tau += Wrapped(targetRadians - ApparentLongitude(tau)) / estimate.Rate;
  return tau * DaysPerMillennium;
}

double CoarseSunLongitudeMoment(double targetRadians, double guessDays) {
  Estimate estimate{};
  return CoarseSolveLongitude(targetRadians, guessDays, estimate) * DaysPerMillennium;
}
