// SPDX-License-Identifier: MIT

// What the picture's chart says of its days, for the day under a point and today.

#include "ProgramModel.h"

#include "Calendar.h"

#include <algorithm>

// Gives an empty string while no chart is shown, for instance after a conversion error or a
// refusal; otherwise the shown month's chart words the column.
std::string ProgramModel::DayWords(int column) const {
  return m_hasChart ? ::DayWords(m_shown.Month, column) : std::string();
}

// Clamps the run to the month's end: with first 28, count 10 and a 31-day month, end is 28 +
// min(10, 3) = 31, giving three entries. An empty vector comes back with no chart, a first outside
// [0, DaysInMonth) or a count of zero or less.
std::vector<std::string> ProgramModel::DayWordsFrom(int first, int count) const {
  std::vector<std::string> words;
  if (!m_hasChart || first < 0 || first >= m_shown.Month.DaysInMonth || count <= 0) return words;
  const int end = first + std::min(count, m_shown.Month.DaysInMonth - first);
  for (int column = first; column < end; ++column) words.push_back(DayWords(column));
  return words;
}

int ProgramModel::TodayColumn() const { return m_hasChart ? m_shown.Month.TodayColumn : -1; }

// When today lies outside the shown month (TodayColumn < 0), the same birth dates are charted
// again for today's month in 西暦, and that chart's today column is summarized.
std::string ProgramModel::TodaySummary() const {
  if (!m_hasChart || !m_today) return {};
  if (m_shown.Month.TodayColumn >= 0) return SummarizeDay(m_shown.Month, m_shown.Month.TodayColumn);
  ChartDates dates = m_shown.Dates;
  dates.ExaminedEra = Seireki;
  dates.ExaminedYear = m_today->Year;
  dates.ExaminedMonth = m_today->Month;
  const ChartMonth month = ComputeChartMonth(dates, DayNumber(m_today->Year, m_today->Month, m_today->Day));
  return SummarizeDay(month, month.TodayColumn);
}

Drawing ProgramModel::PrintedPage() const {
  Drawing page;
  if (m_hasChart) DrawPrintedPage(page, m_shown.Month);
  return page;
}
