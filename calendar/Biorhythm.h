// SPDX-License-Identifier: MIT

#pragma once

// The three biorhythm cycles: phases, the integer curve values the chart plots,
// and where a critical-day mark goes.

#include <array>
#include <cstdint>
#include <string_view>

enum class CriticalMark {
  NoMark,
  OnDay,         // centred on the day
  HalfDayLater,  // centred on the boundary between the day and the next
};

struct BiorhythmCycle {
  std::string_view Letter;  // "P", "S", "I"
  std::string_view Legend;  // UTF-8
  int Period;               // days
  int MidPhase;             // the phase of the mid-cycle zero crossing (rounded down)
  CriticalMark MidMark;
};

// In the order the chart draws them: physical, emotional, intellectual.
inline constexpr std::array<BiorhythmCycle, 3> BiorhythmCycles = {{
    {"P", "身体(P)", 23, 11, CriticalMark::HalfDayLater},
    {"S", "感情(S)", 28, 14, CriticalMark::OnDay},
    {"I", "知性(I)", 33, 16, CriticalMark::HalfDayLater},
}};

// Phase on day 1 of the examined month: elapsed days since birth modulo the period.
// Precondition: period > 0. [0, period - 1], also for negative elapsed days.
int StartPhase(std::int64_t elapsedDays, int period);

// The phase of the next day. [0, period - 1]
int NextPhase(int phase, int period);

// The curve value of a phase: truncated 80 sin(2 pi phase / period), pi taken as
// 3.14159265. [-79, 79]; 0 for a period other than 23, 28 or 33.
int BiorhythmValue(int phase, int period);

// OnDay at phase 0, the cycle's mid mark at its MidPhase, NoMark otherwise.
CriticalMark CriticalMarkAt(int phase, const BiorhythmCycle& cycle);
