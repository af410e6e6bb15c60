/*
 * Steps an era date one month back or forward. The month and year change first by plain
 * arithmetic, and then a table moves a year outside its era into the neighbouring era. The
 * static_asserts check that each move keeps the Gregorian year.
 */
#include "Navigation.h"

namespace {

constexpr EraCode Heisei = 1;
constexpr EraCode Showa = 2;
constexpr EraCode Taisho = 3;
constexpr EraCode Meiji = 4;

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
    // Rows match one exact year, so only the first step past a boundary rolls.
    if (roll.eraBefore == step.era && roll.yearReached == step.year) {
      step.era = roll.eraAfter;
      step.year = roll.yearAfter;
      break;
    }
  }
  return step;
}

}  // namespace

EraMonth PreviousMonth(EraMonth from) {
  EraMonth step = from;
  step.month -= 1;  // >= -2^31 - 1
  // Only January wraps. 昭和 1 January becomes 昭和 0 December, which the roll turns into 大正 14
  // December.
  if (step.month == 0) {
    step.month = 12;
    step.year -= 1;
  }
  return ApplyRoll(step, PreviousRolls);
}

EraMonth NextMonth(EraMonth from) {
  EraMonth step = from;
  step.month += 1;  // <= 2^31
  // 昭和 63 December steps to 昭和 64 January, which NextRolls turns into 平成 1 January.
  if (step.month == 13) {
    step.month = 1;
    step.year += 1;
  }
  return ApplyRoll(step, NextRolls);
}
