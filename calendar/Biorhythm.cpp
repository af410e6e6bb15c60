// SPDX-License-Identifier: MIT

#include "Biorhythm.h"

#include "Calendar.h"

namespace {

// Precomputed rather than evaluated: at phases 7 and 21 of the 28-day cycle the sine
// of the slightly short pi lies within 2e-17 of +-1, and double precision rounds it
// to exactly +-1, which would give +-80 where the curve must reach only +-79.
constexpr std::array<int, 23> Physical = {
    0, 21, 41, 58, 71, 78, 79, 75, 65, 50, 31, 10, -10, -31, -50, -65, -75, -79, -78, -71, -58, -41, -21};
constexpr std::array<int, 28> Emotional = {
    0,  17,  34,  49,  62,  72,  77,  79,  77,  72,  62,  49,  34,  17,
    0, -17, -34, -49, -62, -72, -77, -79, -77, -72, -62, -49, -34, -17};
constexpr std::array<int, 33> Intellectual = {
    0, 15, 29, 43, 55, 65, 72, 77, 79, 79, 75, 69, 60, 49, 36, 22, 7,
    -7, -22, -36, -49, -60, -69, -75, -79, -79, -77, -72, -65, -55, -43, -29, -15};

template <std::size_t N>
int Lookup(const std::array<int, N>& table, int phase) {
  return table[static_cast<std::size_t>(FloorMod(phase, static_cast<std::int64_t>(N)))];
}

}  // namespace

int StartPhase(std::int64_t elapsedDays, int period) {
  return static_cast<int>(FloorMod(elapsedDays, period));
}

int NextPhase(int phase, int period) {
  return phase < 0 || phase >= period - 1 ? 0 : phase + 1;
}

int BiorhythmValue(int phase, int period) {
  switch (period) {
    case 23: return Lookup(Physical, phase);
    case 28: return Lookup(Emotional, phase);
    case 33: return Lookup(Intellectual, phase);
    default: return 0;
  }
}

CriticalMark CriticalMarkAt(int phase, const BiorhythmCycle& cycle) {
  if (phase == 0) return CriticalMark::OnDay;
  if (phase == cycle.MidPhase) return cycle.MidMark;
  return CriticalMark::NoMark;
}
