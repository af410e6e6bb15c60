// SPDX-License-Identifier: MIT

#pragma once

// The cosine and sine that the series of the Sun and the Moon sum by the hundred.

// cos x, within 3e-14 for |x| < 4e5 (the arguments here stay below 2.5e5), 4e-13 at
// 1e7. std::cos costs about 20 ns here and a term needs some 250 of them; this one is
// a reduction to [-π, π] (2π split in two so that k·2π stays nearly exact) and the
// Taylor series to x^24, branch-free, so that the loops summing a series vectorise. The
// rounding adds and subtracts 1.5·2^52; NaN and infinity give NaN.
inline double Cosine(double x) {
  constexpr double TwoPi = 6.28318530717958647692;
  constexpr double TwoPiHigh = 6.28125;                  // 7 significant bits
  constexpr double TwoPiLow = 1.9353071795864769253e-3;  // 2π − TwoPiHigh
  constexpr double RoundingShift = 6755399441055744.0;   // 1.5 · 2^52
  const double k = (x * (1 / TwoPi) + RoundingShift) - RoundingShift;
  const double r = (x - k * TwoPiHigh) - k * TwoPiLow;  // [-π, π]
  const double z = r * r;
  double p = 1.6117375710961184e-24;  // 1/24!
  p = p * z - 8.8967913924505741e-22;
  p = p * z + 4.1103176233121648e-19;
  p = p * z - 1.5619206968586225e-16;
  p = p * z + 4.7794773323873853e-14;
  p = p * z - 1.1470745597729725e-11;
  p = p * z + 2.08767569878681e-09;
  p = p * z - 2.7557319223985888e-07;
  p = p * z + 2.4801587301587302e-05;
  p = p * z - 1.3888888888888889e-03;
  p = p * z + 4.1666666666666664e-02;
  p = p * z - 0.5;
  return p * z + 1;
}

inline double Sine(double x) { return Cosine(x - 1.57079632679489661923); }
