// Stand-in: the two equinoxes only, from the mean-equinox polynomials for the years
// 1000..3000 and the 24 periodic terms of Meeus, Astronomical Algorithms (2nd ed.),
// chapter 27, tables 27.B and 27.C. Every other term is nullopt. Accurate to about a
// minute over 1951..2050.

#include "SolarTerms.h"

#include "Calendar.h"

#include <cmath>

namespace {

struct PeriodicTerm {
  double A;  // amplitude, 1e-5 day
  double B;  // degrees
  double C;  // degrees per Julian century
};

constexpr std::array<PeriodicTerm, 24> PeriodicTerms = {{
    {485, 324.96, 1934.136},   {203, 337.23, 32964.467}, {199, 342.08, 20.186},
    {182, 27.85, 445267.112},  {156, 73.14, 45036.886},  {136, 171.52, 22518.443},
    {77, 222.54, 65928.934},   {74, 296.72, 3034.906},   {70, 243.58, 9037.513},
    {58, 119.81, 33718.147},   {52, 297.17, 150.678},    {50, 21.02, 2281.226},
    {45, 247.54, 29929.562},   {44, 325.15, 31555.956},  {29, 60.93, 4443.417},
    {18, 155.12, 67555.328},   {17, 288.79, 4562.452},   {16, 198.04, 62894.029},
    {14, 199.76, 31436.921},   {12, 95.39, 14577.848},   {12, 287.11, 31931.756},
    {12, 320.81, 34777.259},   {9, 227.73, 1222.114},    {8, 15.45, 16859.074},
}};

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;
// TT - UT, taken as constant: within a minute of the measured values for 1990..2030.
constexpr double DeltaTSeconds = 69.0;
// The Julian Day of 1 January 2000, 0h UT, is 2451544.5.
constexpr double JulianDayOfDayZero = 2451544.5 - 730456.0;

}  // namespace

std::optional<JstMoment> SolarTermMoment(std::int64_t year, int k) {
  if (year < FirstSolarTermYear || year > LastSolarTermYear) return std::nullopt;
  if (k != VernalEquinoxTerm && k != AutumnalEquinoxTerm) return std::nullopt;
  const double y = static_cast<double>(year - 2000) / 1000.0;  // [-1, 1]
  const double mean =
      k == VernalEquinoxTerm
          ? 2451623.80984 + y * (365242.37404 + y * (0.05169 + y * (-0.00411 + y * -0.00057)))
          : 2451810.21715 + y * (365242.01767 + y * (-0.11575 + y * (0.00337 + y * 0.00078)));
  const double t = (mean - 2451545.0) / 36525.0;
  const double w = (35999.373 * t - 2.47) * DegreesToRadians;
  const double lambdaFactor = 1.0 + 0.0334 * std::cos(w) + 0.0007 * std::cos(2.0 * w);
  double s = 0.0;
  for (const PeriodicTerm& term : PeriodicTerms) {
    s += term.A * std::cos((term.B + term.C * t) * DegreesToRadians);
  }
  const double jde = mean + 0.00001 * s / lambdaFactor;
  // Days since the midnight that starts day number 0 in JST (UT + 9 h).
  const double jstDays = jde - DeltaTSeconds / 86400.0 + 9.0 / 24.0 - JulianDayOfDayZero;
  const double whole = std::floor(jstDays);
  double second = (jstDays - whole) * 86400.0;
  if (second >= 86400.0) second = std::nextafter(86400.0, 0.0);
  return JstMoment{static_cast<std::int64_t>(whole), second < 0.0 ? 0.0 : second};
}
