// SPDX-License-Identifier: MIT

#include "Navigation.h"

namespace {

struct Roll {
  EraCode eraBefore;
  std::int64_t yearReached;
  EraCode eraAfter;
  std::int64_t yearAfter;
};

// Each row names the same Gregorian year on both sides (平成 0 and 昭和 63 are 1988).
constexpr Roll PreviousRolls[] = {
    {Heisei, 0, Showa, 63},
    {Showa, 0, Taisho, 14},
    {Taisho, 0, Meiji, 44},
};
constexpr Roll NextRolls[] = {
    {Meiji, 46, Taisho, 2},
    {Taisho, 16, Showa, 2},
    {Showa, 64, Heisei, 1},
};
static_assert(GregorianYear(Heisei, 0) == GregorianYear(Showa, 63));
static_assert(GregorianYear(Showa, 0) == GregorianYear(Taisho, 14));
static_assert(GregorianYear(Taisho, 0) == GregorianYear(Meiji, 44));
static_assert(GregorianYear(Meiji, 46) == GregorianYear(Taisho, 2));
static_assert(GregorianYear(Taisho, 16) == GregorianYear(Showa, 2));
static_assert(GregorianYear(Showa, 64) == GregorianYear(Heisei, 1));

// The era is the one selected before the step; at most one row applies.
template <std::size_t N>
EraMonth ApplyRoll(EraMonth step, const Roll (&rolls)[N]) {
  for (const Roll& roll : rolls) {
    if (roll.eraBefore == step.era && roll.yearReached == step.year) {
      step.era = roll.eraAfter;
      step.year = roll.yearAfter;
      break;
    }
  }
  return step;
}

// A month of 平成 from May 2019 on is written in 令和, a month of 令和 before it in 平成,
// with the same Gregorian year and month.
EraMonth WithinHeiseiOrReiwa(EraMonth step) {
  if (step.era != Heisei && step.era != Reiwa) return step;
  const std::int64_t gregorian = GregorianYear(step.era, step.year);  // |.| < 2^33
  const EraCode era = gregorian * 12 + step.month >= ReiwaFirstMonth ? Reiwa : Heisei;
  return {era, gregorian - EraYearOffset(era), step.month};
}

}  // namespace

EraMonth PreviousMonth(EraMonth from) {
  EraMonth step = from;
  step.month -= 1;  // >= -2^31 - 1
  if (step.month == 0) {
    step.month = 12;
    step.year -= 1;
  }
  return WithinHeiseiOrReiwa(ApplyRoll(step, PreviousRolls));
}

EraMonth NextMonth(EraMonth from) {
  EraMonth step = from;
  step.month += 1;  // <= 2^31
  if (step.month == 13) {
    step.month = 1;
    step.year += 1;
  }
  return WithinHeiseiOrReiwa(ApplyRoll(step, NextRolls));
}
