// SPDX-License-Identifier: MIT

#pragma once

// The Sun's apparent geocentric ecliptic longitude: the truncated VSOP87D series for
// the Earth, referred to the true equinox of date (nutation, aberration), and the
// moments it reaches a longitude, solved by Newton's method. Times are Julian
// Ephemeris Days (TT), or days of TT from J2000 (JDE 2451545.0).

// The Sun's apparent longitude in degrees, [0, 360), at the Julian Ephemeris Day
// `jde`. Meaningful for the years 1000..3000; NaN for a NaN or infinite argument.
double ApparentSolarLongitude(double jde);

// The nutation in longitude (IAU 1980, 20 largest terms) in degrees at `jde` (TT):
// what takes a longitude from the mean to the true equinox of date.
double NutationInLongitudeAt(double jde);

// The moment, in days of TT from J2000, when the apparent longitude reaches
// `targetRadians`, from a guess within a few days of it: within 0.12 s over
// 1000..3000.
double SunLongitudeMoment(double targetRadians, double guessDays);
// The same from the series' leading terms alone, at a quarter of the cost: within
// 7 minutes.
double CoarseSunLongitudeMoment(double targetRadians, double guessDays);
