// SPDX-License-Identifier: MIT

#include "DayWords.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "SolarTerms.h"
#include "Texts.h"

namespace {

// "丙午年 庚子月 辛未日", or the day's own pillar where the others are not known.
std::string Pillars(const ChartDay& day) {
  std::string text;
  if (day.HasPillars) {
    text += Text(TextId::YearPillar, {StemNames[static_cast<std::size_t>(day.YearStem)],
                                      BranchNames[static_cast<std::size_t>(day.YearBranch)]});
    text += " ";
    text += Text(TextId::MonthPillar, {StemNames[static_cast<std::size_t>(day.Month.Stem)],
                                       BranchNames[static_cast<std::size_t>(day.Month.Branch)]});
    text += " ";
  }
  text += Text(TextId::DayPillar, {day.StemName, day.BranchName});
  return text;
}

// A percentage with a true minus sign, as typeset text has it: "−71%".
std::string SignedPercent(int value) {
  return value < 0 ? Text(TextId::NegativePercent, {std::to_string(-value)})
                   : Text(TextId::Percent, {std::to_string(value)});
}

// The cycle's legend without its letter: "身体(P)" is 身体.
std::string_view CycleName(std::size_t i) {
  const std::string_view legend = BiorhythmCycles[i].Legend;
  return legend.substr(0, legend.find('('));
}

// The 天中殺 day named by the person's group ("辰巳天中殺"), then 月運天中殺 and
// 年運天中殺, each only where it holds.
std::string TenchusatsuWords(const ChartDay& day, std::string_view group) {
  std::string words;
  for (const auto& [holds, name] : {std::pair{day.TenchusatsuDay, group},
                                    std::pair{day.TenchusatsuMonth, Text(TextId::TenchusatsuMonthWord)},
                                    std::pair{day.TenchusatsuYear, Text(TextId::TenchusatsuYearWord)}}) {
    if (!holds) continue;
    if (!words.empty()) words += " ";
    words += name;
  }
  return words;
}

// The day of the chart's column, none when the chart is refused or has no such column.
const ChartDay* DayOfColumn(const ChartMonth& month, int column) {
  if (IsRefused(month) || column < 0 || column >= std::clamp(month.DaysInMonth, 28, 31)) return nullptr;
  return &month.Days[static_cast<std::size_t>(column)];
}

// The day's words begin with its date and weekday.
std::string DateWords(const ChartDay& day) {
  return Text(TextId::DayDate, {std::to_string(day.Date.Year), std::to_string(day.Date.Month),
                                std::to_string(day.Date.Day), day.WeekdayName});
}

}  // namespace

std::string CurveWords(const ChartDay& day) {
  std::string text;
  for (std::size_t i = 0; i < CycleCount; ++i) {
    if (i > 0) text += " ";
    text += CycleName(i);
    text += " " + SignedPercent(day.Percents[i]);
  }
  return text;
}

std::string CriticalWords(const ChartDay& day) {
  std::string names;
  for (std::size_t i = 0; i < CycleCount; ++i) {
    if (day.Marks[i] == CriticalMark::NoMark) continue;
    if (!names.empty()) names += Text(TextId::CriticalCyclesJoin);
    names += CycleName(i);
  }
  return names.empty() ? names : Text(TextId::CriticalDayWords, {names});
}

std::string DayWords(const ChartMonth& month, int column) {
  const ChartDay* shown = DayOfColumn(month, column);
  if (shown == nullptr) return {};
  const ChartDay& day = *shown;
  constexpr std::string_view Gap = Text(TextId::WordsGap);
  std::string text = DateWords(day);
  if (!day.Holiday.empty()) {
    text += Gap;
    text += day.Holiday;
  }
  text += '\n';
  text += Pillars(day);
  // The day's 雑節 and 節 stand among the almanac's words, before the Moon's age.
  std::string season;
  if (day.HasAlmanac) {
    for (std::size_t i = 0; i < ZassetsuNames.size(); ++i) {
      if ((day.Almanac.Zassetsu & (1u << i)) == 0) continue;
      if (!season.empty()) season += " ";
      season += ZassetsuNames[i];
    }
  }
  if (day.SetsuTerm >= 0) {
    if (!season.empty()) season += " ";
    season += SolarTermName(day.SetsuTerm);
    season += " " + month.SetsuClock;
  }
  if (day.HasAlmanac) {
    text += '\n';
    text += AlmanacWords(day.Almanac, season);
  } else if (!season.empty()) {
    text += '\n';
    text += season;
  }
  text += '\n';
  text += CurveWords(day);
  const std::string critical = CriticalWords(day);
  if (!critical.empty()) {
    text += Gap;
    text += critical;
  }
  const std::string tenchusatsu = TenchusatsuWords(day, month.GroupName);
  if (!tenchusatsu.empty()) {
    text += '\n';
    text += tenchusatsu;
  }
  return text;
}

std::string SummarizeDay(const ChartMonth& month, int column) {
  const ChartDay* shown = DayOfColumn(month, column);
  if (shown == nullptr) return {};
  const ChartDay& day = *shown;
  constexpr std::string_view Gap = Text(TextId::WordsGap);
  std::string text = DateWords(day);
  if (day.HasAlmanac) {
    text += Gap;
    text += RokuyoNames[static_cast<std::size_t>(day.Almanac.Rokuyo) % RokuyoNames.size()];
    // The good days people plan by, after the 六曜 (大安 is one of them).
    for (std::size_t i = 0; i < SenjitsuNames.size(); ++i) {
      if ((day.Almanac.Senjitsu & (1u << i)) == 0) continue;
      text += " ";
      text += SenjitsuNames[i];
    }
  }
  text += "\n";
  text += CurveWords(day);
  for (const std::string& part : {CriticalWords(day), TenchusatsuWords(day, month.GroupName)}) {
    if (part.empty()) continue;
    text += Gap;
    text += part;
  }
  return text;
}
