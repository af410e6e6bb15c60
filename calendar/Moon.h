// SPDX-License-Identifier: MIT

#pragma once

// The Moon's longitude and the new moons. The longitude is ELP-2000/82 as truncated
// by Meeus (Astronomical Algorithms, 2nd ed., ch. 47: 60 periodic terms and three
// additive ones), about 10″ from the full theory over 1900..2100, some 20 s of the
// Moon's motion. A new moon is where the Moon's apparent longitude equals the Sun's
// (SolarTerms.h), solved by Newton's method from Meeus' mean phase (ch. 49) and
// turned into JST with the same ΔT as the solar terms.

#include "SolarTerms.h"

#include <cstdint>

// The Moon's apparent geocentric ecliptic longitude in degrees, [0, 360), referred
// to the true equinox of date, at the Julian Ephemeris Day `jde` (TT). Meaningful
// for the years 1000..3000.
double ApparentLunarLongitude(double jde);

// Lunation k counts the new moons from the one of 6 January 2000 (k = 0); the years
// 1000..3000 hold k from -12370 to 12370.
inline constexpr std::int64_t FirstLunation = -12370;
inline constexpr std::int64_t LastLunation = 12370;

// The Julian Ephemeris Day (TT) of new moon k, within 0.1 s of the root of the two
// longitudes. k is taken into [FirstLunation, LastLunation].
double NewMoonJde(std::int64_t k);

// The JST moment of new moon k (JstMomentOfJde of NewMoonJde).
JstMoment NewMoonMoment(std::int64_t k);

// Meeus' closed-form new moon k (ch. 49, all its corrections), as a JDE: at a
// tenth of NewMoonJde's cost, within NewMoonEstimateMargin of it (measured over
// 1000..3000 in tests).
double NewMoonEstimateJde(std::int64_t k);
inline constexpr double NewMoonEstimateMargin = 120;  // seconds

// New moon k with its JST day right and its time within NewMoonGuessMargin: the
// mean phase and its 15 largest corrections, or NewMoonMoment where that close to
// midnight. A few percent of NewMoonMoment's cost, on average.
JstMoment NewMoonDayMoment(std::int64_t k);
inline constexpr double NewMoonGuessMargin = 360;  // seconds

// New moon k good for the Moon's age at noon in tenths of a day, rounded, and for its
// day: the estimate where its margin leaves both certain, else NewMoonMoment. So the
// day and the age are NewMoonMoment's.
JstMoment NewMoonAgeMoment(std::int64_t k);

// A lunation near the JST day `dayNumber`: the one whose mean new moon is the last
// on or before that day's noon. The true new moon differs from the mean by less than
// 15 hours, so the lunation holding the day is this one or a neighbour.
std::int64_t MeanLunationOfDay(std::int64_t dayNumber);
