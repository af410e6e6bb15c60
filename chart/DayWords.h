// SPDX-License-Identifier: MIT

#pragma once

// A chart's day in words, made from the month's figures alone.

#include "ChartMonth.h"

#include <string>

// The day of column (0 for day 1) in words, for the tooltip and the day list, as short
// lines joined by "\n", each only where it has something to say:
//   the date, weekday and holiday: "2026年12月23日（水）　天皇誕生日"
//   the pillars: "丙午年 庚子月 辛未日"
//   the almanac (AlmanacWords) with the day's 雑節 and, on a 節入り day, the 節 and its
//     JST time before the Moon's age: "旧暦11月4日 先勝 大雪 12月7日 11:53 月齢3.1"
//   the curves and the critical marks the chart circles in the day's column:
//     "身体 −89% 感情 −43% 知性 −45%　要注意日（身体・知性）"
//   the person's 天中殺 day by the group's name, 月運天中殺 and 年運天中殺 where they
//     hold: "子丑天中殺 月運天中殺"
// Made from the month's figures alone. Empty for a column the month does not have or
// a refused month.
std::string DayWords(const ChartMonth& month, int column);

// The day of column in two short lines, for a glance at today: the date with its
// 六曜 and good days (天赦日, 一粒万倍日) where the almanac is known,
// "2026年12月16日（水）　赤口 天赦日 一粒万倍日", then after a "\n" the curves with the
// critical marks, the 天中殺 day by the group's name, 月運天中殺 and 年運天中殺 that
// hold, "身体 0% 感情 0% 知性 −99%　要注意日（身体・感情）　子丑天中殺". Empty where
// DayWords is.
std::string SummarizeDay(const ChartMonth& month, int column);

// The day's three curves in words: "身体 −89% 感情 −43% 知性 −45%".
std::string CurveWords(const ChartDay& day);
// "要注意日（身体・知性）" for the cycles whose circle the chart draws in the day's
// column, in the chart's order; empty when there is none.
std::string CriticalWords(const ChartDay& day);
