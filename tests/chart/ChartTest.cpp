// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Biorhythm.h"
#include "Chart.h"
#include "SolarTerms.h"
#include "Drawing.h"

namespace {


ChartMonth GregorianMonth(std::int64_t birthYear, std::int64_t birthMonth, std::int64_t birthDay,
                          std::int64_t examinedYear, std::int64_t examinedMonth) {
  return ComputeChartMonth(
      {Seireki, birthYear, birthMonth, birthDay, Seireki, examinedYear, examinedMonth});
}

// March 2024 (31 days) for someone born elapsed days before its first day.
ChartMonth March2024After(std::int64_t elapsed) {
  const ChartMonth month = GregorianMonth(2024, 3, 1 - elapsed, 2024, 3);
  EXPECT_EQ(month.ElapsedDays, elapsed);
  return month;
}

Drawing Drawn(const ChartMonth& month, int scale = 1) {
  Drawing canvas;
  DrawMonthChart(canvas, month, scale);
  return canvas;
}

Primitive Rect(int x1, int y1, int x2, int y2, Color pen, Color brush) {
  return {PrimitiveKind::Rectangle, x1, y1, x2, y2, "", pen, brush, clBlack};
}
Primitive Circle(int x1, int y1, int x2, int y2, Color colour) {
  return {PrimitiveKind::Ellipse, x1, y1, x2, y2, "", colour, colour, clBlack};
}

// The one text drawn at (x, y); fails the test when there is not exactly one.
Primitive OnlyTextAt(const Drawing& canvas, int x, int y) {
  const std::vector<Primitive> found = canvas.TextPrimitivesAt(x, y);
  EXPECT_EQ(found.size(), 1u) << "texts at " << x << ", " << y;
  return found.empty() ? Primitive{} : found.front();
}

// The critical-day circles, apart from the 節入り dots.
std::vector<Primitive> CriticalDayCircles(const Drawing& canvas) {
  std::vector<Primitive> circles;
  for (const Primitive& e : canvas.Ellipses()) {
    if (e.y2 - e.y1 == 20) circles.push_back(e);
  }
  return circles;
}

// Index of the first primitive drawn with this text; the primitive count if none.
std::size_t FirstIndexOfText(const Drawing& canvas, std::string_view text) {
  const std::vector<Primitive>& all = canvas.Primitives();
  return static_cast<std::size_t>(
      std::find_if(all.begin(), all.end(), [&](const Primitive& p) { return p.text == text; }) -
      all.begin());
}

// ---------------------------------------------------------------------------
// ComputeChartMonth

struct ComputeCase {
  const char* label;
  ChartDates dates;
  std::int64_t birthDayNumber;
  std::int64_t examinedYear;
  int daysInMonth;
  std::int64_t monthStartDayNumber;
};

// Day numbers: Python's date.toordinal() + 336, an independent count of the same days.
const ComputeCase ComputeCases[] = {
    {"seireki", {Seireki, 1970, 10, 26, Seireki, 2016, 8}, 719797, 2016, 31, 736513},
    {"heisei 1 is 1989", {Heisei, 1, 1, 8, Heisei, 12, 1}, 726446, 2000, 31, 730456},
    {"showa 64 is 1989", {Showa, 64, 1, 7, Showa, 64, 1}, 726445, 1989, 31, 726439},
    {"taisho 15 is 1926", {Taisho, 15, 1, 1, Showa, 1, 2}, 703428, 1926, 28, 703459},
    {"meiji 45 is 1912", {Meiji, 45, 1, 1, Taisho, 1, 4}, 698314, 1912, 30, 698405},
    {"meiji 1 is 1868", {Meiji, 1, 1, 1, Meiji, 1, 2}, 682244, 1868, 29, 682275},
    {"era code outside 0..5 adds 0", {7, 1970, 10, 26, -1, 2016, 8}, 719797, 2016, 31, 736513},
    {"month 13 is January of the next year",
     {Seireki, 1999, 12, 1, Seireki, 1999, 13},
     730425,
     1999,
     31,
     730456},
    {"leap February", {Seireki, 2024, 2, 29, Seireki, 2024, 2}, 739281, 2024, 29, 739253},
};

TEST(ComputeChartMonth, ErasDayNumbersAndMonthLengths) {
  for (const ComputeCase& c : ComputeCases) {
    SCOPED_TRACE(c.label);
    const ChartMonth month = ComputeChartMonth(c.dates);
    EXPECT_EQ(month.BirthDayNumber, c.birthDayNumber);
    EXPECT_EQ(month.ExaminedYear, c.examinedYear);
    EXPECT_EQ(month.ExaminedMonth, c.dates.ExaminedMonth);  // as typed, never shifted to 13/14
    EXPECT_EQ(month.DaysInMonth, c.daysInMonth);
    EXPECT_EQ(month.MonthStartDayNumber, c.monthStartDayNumber);
    EXPECT_EQ(month.ElapsedDays, c.monthStartDayNumber - c.birthDayNumber);
  }
}

TEST(ComputeChartMonth, RefusesOnlyAMonthStartingBeforeTheBirthDate) {
  const ChartMonth birthMonth = GregorianMonth(1970, 10, 26, 1970, 10);
  EXPECT_EQ(birthMonth.ElapsedDays, -25);
  EXPECT_TRUE(IsRefused(birthMonth));

  const ChartMonth bornOnTheFirst = GregorianMonth(1970, 10, 1, 1970, 10);
  EXPECT_EQ(bornOnTheFirst.ElapsedDays, 0);
  EXPECT_FALSE(IsRefused(bornOnTheFirst));

  EXPECT_FALSE(IsRefused(GregorianMonth(1970, 10, 26, 1970, 11)));
  // The same date typed in two eras is one day.
  EXPECT_EQ(ComputeChartMonth({Showa, 64, 1, 1, Heisei, 1, 1}).ElapsedDays, 0);
}

TEST(ComputeChartMonth, TenchusatsuPairOfTheBirthDay) {
  // 26 October 1970 is 己卯 (decade 2), 1 January 2000 戊午 (decade 6).
  EXPECT_EQ(GregorianMonth(1970, 10, 26, 2016, 8).Pair, (TenchusatsuPair{8, 9, 8, 9}));
  EXPECT_EQ(GregorianMonth(2000, 1, 1, 2021, 1).Pair, (TenchusatsuPair{0, 1, 12, 1}));
}

TEST(ComputeChartMonth, ExtremeFieldValuesStayExact) {
  constexpr std::int64_t Max = INT_MAX;  // the largest number a field converts to
  const ChartMonth a = ComputeChartMonth({Meiji, Max, Max, Max, Meiji, Max, Max});
  EXPECT_EQ(a.ExaminedYear, Max + 1867);
  EXPECT_EQ(a.DaysInMonth, 31);
  // Same year and month: the elapsed days are exactly the day difference.
  EXPECT_EQ(a.ElapsedDays, 1 - Max);
  EXPECT_TRUE(IsRefused(a));

  const ChartMonth b = GregorianMonth(0, 0, 0, Max, Max);
  EXPECT_GT(b.ElapsedDays, 0);
  EXPECT_FALSE(IsRefused(b));

  // January of the year 0 has negative day numbers.
  const ChartMonth yearZero = GregorianMonth(0, 1, 1, 0, 1);
  EXPECT_EQ(yearZero.BirthDayNumber, -29);
  EXPECT_EQ(yearZero.ElapsedDays, 0);

  // Values no field can hold are bounded instead of overflowing.
  const ChartMonth huge =
      ComputeChartMonth({Heisei, INT64_MAX, INT64_MIN, INT64_MAX, Heisei, INT64_MIN, INT64_MAX});
  EXPECT_GE(huge.DaysInMonth, 28);
  EXPECT_LE(huge.DaysInMonth, 31);
}

// ---------------------------------------------------------------------------
// TitleLine

// The title names the birth date as typed, after its era, the age and the month.
TEST(TitleLine, NamesTheBirthDateAndTheAge) {
  EXPECT_EQ(TitleLine("昭和45", "10", "26", 56, "2026", "12"),
            "○○さん（昭和45年10月26日生まれ、56才）の2026年12月のリズムです。");
  EXPECT_EQ(TitleLine("西暦1970", "5", "7", 0, "2147483647", "13"),
            "○○さん（西暦1970年5月7日生まれ、0才）の2147483647年13月のリズムです。");
}

// From the dates: the birth in its era, the examined month in the Gregorian calendar,
// the month as typed; an era code no selector has gives no era name.
TEST(TitleLine, OfAMonthAndItsDates) {
  struct Row {
    ChartDates dates;
    const char* title;
  };
  const Row rows[] = {
      {{Showa, 45, 10, 26, Seireki, 2026, 12}, "○○さん（昭和45年10月26日生まれ、56才）の2026年12月のリズムです。"},
      {{Seireki, 1970, 5, 7, Heisei, 11, 8}, "○○さん（西暦1970年5月7日生まれ、29才）の1999年8月のリズムです。"},
      {{Reiwa, 1, 5, 1, Reiwa, 8, 13}, "○○さん（令和1年5月1日生まれ、7才）の2026年13月のリズムです。"},
      {{7, 1970, 5, 7, Seireki, 1999, 8}, "○○さん（1970年5月7日生まれ、29才）の1999年8月のリズムです。"},
  };
  for (const Row& r : rows) {
    const ChartMonth month = ComputeChartMonth(r.dates);
    EXPECT_TRUE(month.Title.empty()) << "filled only for the printed page";
    EXPECT_EQ(TitleLine(month, r.dates), r.title);
  }
}

TEST(AgeInYears, FullYearsOnTheFirstDayOfTheMonth) {
  struct Row {
    std::int64_t birthYear, birthMonth, birthDay, year, month;
    std::int64_t age;
  };
  // Counted by hand: one more year from the birthday on.
  constexpr Row rows[] = {
      {1970, 10, 26, 2026, 12, 56}, {1970, 10, 26, 2026, 10, 55}, {1970, 10, 1, 2026, 10, 56},
      {1970, 10, 26, 1970, 11, 0},  {2000, 1, 1, 2000, 1, 0},     {2000, 2, 29, 2001, 3, 1},
      {2000, 2, 29, 2001, 2, 0},    {1999, 12, 31, 2000, 1, 0},   {1926, 12, 25, 1989, 1, 62},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(AgeInYears(GregorianMonth(r.birthYear, r.birthMonth, r.birthDay, r.year, r.month)), r.age)
        << r.birthYear << "-" << r.birthMonth << "-" << r.birthDay << " in " << r.year << "-" << r.month;
  }
  // A month typed as 13 is January of the next year.
  EXPECT_EQ(AgeInYears(GregorianMonth(1970, 1, 15, 2025, 13)), 55);
}

// ---------------------------------------------------------------------------
// ClearChart and the notes

TEST(ClearChart, OneRectangleInTheCurrentColours) {
  Drawing canvas;
  ClearChart(canvas);
  canvas.SetPenColor(clRed);
  canvas.SetBrushColor(clYellow);
  ClearChart(canvas);
  ASSERT_EQ(canvas.Primitives().size(), 2u);
  EXPECT_EQ(canvas.Primitives()[0], Rect(0, 0, 720, 420, clBlack, clWhite));
  EXPECT_EQ(canvas.Primitives()[1], Rect(0, 0, 720, 420, clRed, clYellow));
}

TEST(DrawRefusalNote, BlackOnWhiteAndLeavesTheColours) {
  Drawing canvas;
  DrawRefusalNote(canvas);
  ASSERT_EQ(canvas.Primitives().size(), 1u);
  const Primitive note = canvas.Primitives()[0];
  EXPECT_EQ(note.kind, PrimitiveKind::TextOut);
  EXPECT_EQ(note.x1, 250);
  EXPECT_EQ(note.y1, 180);
  EXPECT_EQ(note.text, "正しい年月を入力してください。");
  EXPECT_EQ(note.font, clBlack);
  EXPECT_EQ(note.brush, clWhite);
  // The next clearing still draws black on white.
  EXPECT_EQ(canvas.PenColor(), clBlack);
  EXPECT_EQ(canvas.BrushColor(), clWhite);
  EXPECT_EQ(canvas.FontColor(), clBlack);
}

TEST(DrawInputNote, TheNoteGivenInTheCurrentColours) {
  Drawing canvas;
  canvas.SetFontColor(clBlue);
  canvas.SetBrushColor(clYellow);
  DrawInputNote(canvas, "数字を入力してください。");
  ASSERT_EQ(canvas.Primitives().size(), 1u);
  EXPECT_EQ(canvas.Primitives()[0],
            (Primitive{PrimitiveKind::TextOut, 200, 180, 0, 0, "数字を入力してください。", clBlack, clYellow, clBlue}));
}

// ---------------------------------------------------------------------------
// DrawMonthChart: the chart area and stripes, the legend, the zone arrows, the baseline

// The frame of a month of n days, call by call as the layout gives it: the chart
// area with a yellow stripe on every even day, the legend of the cycles, the zone
// labels with arrows whose tips touch the chart at tipX, and the baseline.
Drawing Frame(int n, int tipX) {
  Drawing frame;
  frame.Rectangle(0, 0, 20 * n, 260);
  frame.SetBrushColor(clYellow);
  for (int j = 1; j < n; j += 2) frame.Rectangle(20 * j, 0, 20 * j + 20, 260);
  frame.SetBrushColor(clWhite);
  const std::tuple<const char*, int, Color> legend[] = {
      {"身体(P)", 365, clBlue}, {"感情(S)", 380, clRed}, {"知性(I)", 395, clGreen}};
  for (const auto& [text, y, colour] : legend) {
    frame.SetFontColor(colour);
    frame.TextOut(670, y - 5, text);
    frame.SetPenColor(colour);
    frame.MoveTo(630, y);
    frame.LineTo(665, y);
  }
  frame.SetPenColor(clBlack);
  frame.SetFontColor(clBlack);
  const std::pair<const char*, int> zones[] = {{"(+)安定期", 55}, {"不安定期", 130}, {"(-)安定期", 205}, {"要注意日", 245}};
  for (const auto& [label, y] : zones) {
    frame.TextOut(660, y - 5, label);
    frame.MoveTo(tipX, y);
    frame.LineTo(655, y);
    frame.MoveTo(tipX + 5, y - 5);
    frame.LineTo(tipX, y);
    frame.LineTo(tipX + 5, y + 5);
  }
  frame.MoveTo(0, 130);
  frame.LineTo(20 * n, 130);
  return frame;
}

// The chart starts with its frame, whose width and arrows follow the month's length:
// a 31-day month has its arrow tips at x 625, a 28-day one at 565.
TEST(DrawMonthChart, StartsWithTheFrameOfTheMonthsLength) {
  struct Row {
    std::int64_t year, month;
    int days, tipX;
  };
  const Row rows[] = {{2016, 8, 31, 625}, {2016, 6, 30, 605}, {2024, 2, 29, 585}, {2023, 2, 28, 565}};
  for (const Row& r : rows) {
    const std::string frame = Frame(r.days, r.tipX).Dump();
    const std::string drawn = Drawn(GregorianMonth(1970, 10, 26, r.year, r.month)).Dump();
    EXPECT_EQ(drawn.substr(0, frame.size()), frame) << r.year << "/" << r.month;
  }
}

// ---------------------------------------------------------------------------
// DrawMonthChart: the curves and the critical-day circles

TEST(DrawMonthChart, CurvesOfABirthOnTheFirstStartOnTheBaseline) {
  const ChartMonth month = GregorianMonth(2024, 3, 1, 2024, 3);  // 31 days
  ASSERT_EQ(month.ElapsedDays, 0);
  const Drawing canvas = Drawn(month);

  // The three letters, black, all at (2, 125): the later covers the earlier.
  EXPECT_EQ(canvas.TextsAt(2, 125), (std::vector<std::string>{"P", "S", "I"}));
  for (const Primitive& letter : canvas.TextPrimitivesAt(2, 125)) {
    EXPECT_EQ(letter.font, clBlack);
  }

  std::vector<Primitive> curveStarts;
  for (const Primitive& p : canvas.Primitives()) {
    if (p.kind == PrimitiveKind::MoveTo && p.x1 == 10) curveStarts.push_back(p);
  }
  ASSERT_EQ(curveStarts.size(), 3u);
  const Color colours[] = {clBlue, clRed, clGreen};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(curveStarts[i].y1, 130);
    EXPECT_EQ(curveStarts[i].pen, colours[i]);
  }

  // All three on day 1; P: day 12 half a day later, day 24 on the day; S: days 15 and
  // 29; I: day 17.
  const std::vector<Primitive> expected = {
      Circle(0, 230, 20, 250, clBlue),
      Circle(20 * 11 + 10, 230, 20 * 11 + 30, 250, clBlue),
      Circle(20 * 23, 230, 20 * 23 + 20, 250, clBlue),
      Circle(0, 235, 20, 255, clRed),
      Circle(20 * 14, 235, 20 * 14 + 20, 255, clRed),
      Circle(20 * 28, 235, 20 * 28 + 20, 255, clRed),
      Circle(0, 240, 20, 260, clGreen),
      Circle(20 * 16 + 10, 240, 20 * 16 + 30, 260, clGreen),
  };
  EXPECT_EQ(CriticalDayCircles(canvas), expected);
}

TEST(DrawMonthChart, CurvePointsFollowTheValueTable) {
  // Born 1 January 2000, examined January 2021: 7671 elapsed days.
  const ChartMonth month = GregorianMonth(2000, 1, 1, 2021, 1);
  ASSERT_EQ(month.ElapsedDays, 7671);
  const std::vector<LineSegment> lines = Drawn(month).Lines();
  // Legend 3, arrows 12, baseline 1; then 30 segments per curve.
  ASSERT_GE(lines.size(), 16u + 90u);
  const std::vector<LineSegment> p(lines.begin() + 16, lines.begin() + 46);
  // 7671 mod 23 = 12, so day 1 has P phase 12 (value -10) and day 2 phase 13 (-31).
  EXPECT_EQ(p.front(), (LineSegment{10, 140, 30, 161, clBlue}));
  // Day 31 has phase (12 + 30) mod 23 = 19, value -71.
  EXPECT_EQ(p.back().x2, 610);
  EXPECT_EQ(p.back().y2, 201);
  for (std::size_t k = 1; k < p.size(); ++k) {
    EXPECT_EQ(p[k].x1, p[k - 1].x2);  // one continuous curve
    EXPECT_EQ(p[k].y1, p[k - 1].y2);
  }
  // S: 7671 mod 28 = 27 (value -17), day 2 phase 0.
  EXPECT_EQ(lines[46], (LineSegment{10, 147, 30, 130, clRed}));
  // I: 7671 mod 33 = 15 (value 22), day 2 phase 16 (value 7).
  EXPECT_EQ(lines[76], (LineSegment{10, 108, 30, 123, clGreen}));
}

// Circles sit exactly on the days whose phase, computed directly from the elapsed
// days, is a critical one, day 1 included. Sweeps every start phase of every cycle.
TEST(DrawMonthChart, CirclesOnEveryCriticalDay) {
  for (std::int64_t elapsed = 0; elapsed < 28 * 33; ++elapsed) {
    const std::vector<Primitive> circles = CriticalDayCircles(Drawn(March2024After(elapsed)));
    std::vector<Primitive> expected;
    for (std::size_t i = 0; i < BiorhythmCycles.size(); ++i) {
      const BiorhythmCycle& cycle = BiorhythmCycles[i];
      const Color colour = std::array{clBlue, clRed, clGreen}[i];
      const int top = 230 + 5 * static_cast<int>(i);
      for (int day = 1; day <= 31; ++day) {
        const int phase = static_cast<int>((elapsed + day - 1) % cycle.Period);
        const int left = 20 * (day - 1);
        if (phase == 0) expected.push_back(Circle(left, top, left + 20, top + 20, colour));
        if (phase == cycle.MidPhase) {
          const int shift = cycle.MidMark == CriticalMark::HalfDayLater ? 10 : 0;
          expected.push_back(Circle(left + shift, top, left + shift + 20, top + 20, colour));
        }
      }
    }
    ASSERT_EQ(circles, expected) << "elapsed days " << elapsed;
  }
}

// Born 1 December 2026: on that day all three cycles start, and its column is circled
// three times while the day's words give 0 for each curve. A P crossing half a day
// after day 1 is circled between days 1 and 2.
TEST(DrawMonthChart, DayOneGetsItsCircles) {
  const ChartMonth born = GregorianMonth(2026, 12, 1, 2026, 12);
  std::vector<Primitive> dayOne;
  for (const Primitive& circle : CriticalDayCircles(Drawn(born))) {
    if (circle.x1 < 20) dayOne.push_back(circle);
  }
  EXPECT_EQ(dayOne, (std::vector<Primitive>{Circle(0, 230, 20, 250, clBlue), Circle(0, 235, 20, 255, clRed),
                                            Circle(0, 240, 20, 260, clGreen)}));
  const std::string words = DayWords(born, 0);
  EXPECT_NE(words.find("\n身体 0% 感情 0% 知性 0%　"), std::string::npos) << words;
  const std::vector<Primitive> crossing = CriticalDayCircles(Drawn(March2024After(11)));
  ASSERT_FALSE(crossing.empty());
  EXPECT_EQ(crossing.front(), Circle(10, 230, 30, 250, clBlue));
}

// Month after month the charts mark every critical day of the person once, in the
// chart its day stands in, the first and the last of a month too.
TEST(DrawMonthChart, ConsecutiveChartsMarkEachCriticalDayOnce) {
  const std::int64_t birth = DayNumber(1970, 10, 26);
  std::vector<std::pair<std::int64_t, int>> marked;    // (day number, cycle * 2 + half a day later)
  std::vector<std::pair<std::int64_t, int>> expected;
  for (int m = 1; m <= 12; ++m) {
    const ChartMonth month = GregorianMonth(1970, 10, 26, 2026, m);
    for (const Primitive& circle : CriticalDayCircles(Drawn(month))) {
      const int cycle = (circle.y1 - 230) / 5;
      marked.emplace_back(month.MonthStartDayNumber + circle.x1 / 20, 2 * cycle + (circle.x1 % 20 != 0 ? 1 : 0));
    }
  }
  for (std::int64_t day = DayNumber(2026, 1, 1); day <= DayNumber(2026, 12, 31); ++day) {
    for (int i = 0; i < 3; ++i) {
      const BiorhythmCycle& cycle = BiorhythmCycles[static_cast<std::size_t>(i)];
      const std::int64_t phase = (day - birth) % cycle.Period;
      if (phase == 0) expected.emplace_back(day, 2 * i);
      if (phase == cycle.MidPhase) expected.emplace_back(day, 2 * i + (cycle.MidMark == CriticalMark::HalfDayLater ? 1 : 0));
    }
  }
  std::sort(marked.begin(), marked.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(marked, expected);
}

TEST(DrawMonthChart, HalfDayLaterCircleOnTheLastDayReachesPastTheChart) {
  // P phase 11 on days 8 and 31, phase 0 on day 20
  std::vector<Primitive> p;
  for (const Primitive& circle : CriticalDayCircles(Drawn(March2024After(4)))) {
    if (circle.brush == clBlue) p.push_back(circle);
  }
  EXPECT_EQ(p, (std::vector<Primitive>{Circle(150, 230, 170, 250, clBlue),
                                       Circle(380, 230, 400, 250, clBlue),
                                       Circle(610, 230, 630, 250, clBlue)}));
}

// ---------------------------------------------------------------------------
// DrawMonthChart: the day rows and the notes

struct TenchusatsuCase {
  std::int64_t year;
  std::int64_t month;
  std::vector<int> markedDays;
  bool monthNote;
  bool yearNote;
  std::string monthNoteText;
  std::string yearNoteText;
};

TEST(DrawMonthChart, TenchusatsuMarksAndNotes) {
  // Born 26 October 1970 (己卯): 天中殺 branches 申 and 酉, months 8 and 9. The notes'
  // periods from the almanac: 立秋 7 August 2016, 寒露 8 October 2016, 立春 4 February
  // 2016, 4 February 2017, 4 February 2028 and 3 February 2029.
  const std::string augustToOctober = "今月は、月運天中殺です。（正しくは、8月7日の立秋から、10月7日まで）";
  const std::string year2016 = "今年は、年運天中殺です。（正しくは、2月4日の立春から、翌年2月3日の節分まで）";
  const TenchusatsuCase cases[] = {
      {2016, 8, {6, 7, 18, 19, 30, 31}, true, true, augustToOctober, year2016},
      {2024, 6, {1, 2, 13, 14, 25, 26}, false, false, "", ""},
      // a 30-day month with four 天中殺 days
      {2016, 9, {11, 12, 23, 24}, true, true, augustToOctober, year2016},
      // 2028 is 申, and January counts with its own year; day 1 is the second of a pair.
      {2028, 1, {1, 12, 13, 24, 25}, false, true, "",
       "今年は、年運天中殺です。（正しくは、2月4日の立春から、翌年2月2日の節分まで）"},
  };
  const std::pair<const char*, int> marks[] = {{"天", 330}, {"中", 345}, {"殺", 360}};
  for (const TenchusatsuCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.year << "/" << c.month);
    const ChartMonth month = GregorianMonth(1970, 10, 26, c.year, c.month);
    const Drawing canvas = Drawn(month);
    for (int day = 1; day <= month.DaysInMonth; ++day) {
      const bool marked =
          std::find(c.markedDays.begin(), c.markedDays.end(), day) != c.markedDays.end();
      for (const auto& [text, y] : marks) {
        const std::vector<Primitive> found = canvas.TextPrimitivesAt(20 * (day - 1) + 5, y);
        ASSERT_EQ(found.size(), marked ? 1u : 0u) << "day " << day << " " << text;
        if (marked) {
          EXPECT_EQ(found[0].text, text);
          EXPECT_EQ(found[0].font, clRed);
          EXPECT_EQ(found[0].brush, clWhite);
        }
      }
    }
    const std::vector<Primitive> monthNote = canvas.TextPrimitivesAt(160, 395);
    const std::vector<Primitive> yearNote = canvas.TextPrimitivesAt(160, 380);
    ASSERT_EQ(monthNote.size(), c.monthNote ? 1u : 0u);
    ASSERT_EQ(yearNote.size(), c.yearNote ? 1u : 0u);
    if (c.monthNote) {
      EXPECT_EQ(monthNote[0].text, c.monthNoteText);
      EXPECT_EQ(monthNote[0].font, clRed);
    }
    if (c.yearNote) {
      EXPECT_EQ(yearNote[0].text, c.yearNoteText);
      EXPECT_EQ(yearNote[0].font, clRed);
    }
  }
}

TEST(DrawMonthChart, SundayRedSaturdayBlueOnNumberAndWeekdayOnly) {
  // 1 June 2024 is a Saturday.
  const Drawing canvas = Drawn(GregorianMonth(1970, 10, 26, 2024, 6));
  struct Day {
    int day;
    const char* weekday;
    Color colour;
  };
  const Day days[] = {{1, "土", clBlue},  {2, "日", clRed},  {3, "月", clBlack},
                      {7, "金", clBlack}, {8, "土", clBlue}, {30, "日", clRed}};
  for (const Day& d : days) {
    SCOPED_TRACE(::testing::Message() << "day " << d.day);
    const int x = 20 * (d.day - 1) + 5;
    const Primitive number = OnlyTextAt(canvas, x, 265);
    const Primitive weekday = OnlyTextAt(canvas, x, 280);
    EXPECT_EQ(number.text, std::to_string(d.day));
    EXPECT_EQ(number.font, d.colour);
    EXPECT_EQ(weekday.text, d.weekday);
    EXPECT_EQ(weekday.font, d.colour);
    EXPECT_EQ(OnlyTextAt(canvas, x, 300).font, clBlack);  // stem
    EXPECT_EQ(OnlyTextAt(canvas, x, 315).font, clBlack);  // branch
  }
}

TEST(DrawMonthChart, StemsAndBranchesStepThroughTheMonth) {
  struct Row {
    std::int64_t year, month;
    int day;
    const char* stem;
    const char* branch;
    const char* weekday;
  };
  const Row rows[] = {
      // 29 February 2024 is 癸亥 and 1 March 2024 甲子: both wrap on the same day.
      {2024, 2, 29, "癸", "亥", "木"},
      {2024, 3, 1, "甲", "子", "金"},
      // 1 January 2000 is 戊午, a Saturday; its 31st column is the 31st.
      {2000, 1, 1, "戊", "午", "土"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.year << "-" << r.month << "-" << r.day);
    const Drawing canvas = Drawn(GregorianMonth(1970, 10, 26, r.year, r.month));
    const int x = 20 * (r.day - 1) + 5;
    EXPECT_EQ(OnlyTextAt(canvas, x, 300).text, r.stem);
    EXPECT_EQ(OnlyTextAt(canvas, x, 315).text, r.branch);
    EXPECT_EQ(OnlyTextAt(canvas, x, 280).text, r.weekday);
  }
  EXPECT_EQ(OnlyTextAt(Drawn(GregorianMonth(1970, 10, 26, 2000, 1)), 20 * 30 + 5, 265).text, "31");
}

TEST(DrawMonthChart, YearLineInBlack) {
  struct YearLine {
    std::int64_t year;
    const char* text;
  };
  const YearLine cases[] = {{1999, "今年は、己卯です。"},
                            {2000, "今年は、庚辰です。"},
                            {2024, "今年は、甲辰です。"},
                            {1900, "今年は、庚子です。"}};
  for (const YearLine& c : cases) {
    const Drawing canvas = Drawn(GregorianMonth(1899, 1, 1, c.year, 6));
    const Primitive line = OnlyTextAt(canvas, 10, 380);
    EXPECT_EQ(line.text, c.text);
    EXPECT_EQ(line.font, clBlack);
    EXPECT_EQ(line.brush, clWhite);
    // The year line ends the notes: only the marks in the band and the 節入り beside
    // the chart come after it.
    const std::vector<Primitive>& all = canvas.Primitives();
    const auto at = std::find(all.begin(), all.end(), line);
    ASSERT_NE(at, all.end());
    for (auto later = at + 1; later != all.end(); ++later) {
      EXPECT_GE(later->y1, 259) << DumpLine(*later);
    }
  }
}

// ---------------------------------------------------------------------------
// The sexagenary months and years counted from 節入り days, and the holidays

// The red bars under the days of 天中殺 months, as [first, last] columns.
std::vector<std::pair<int, int>> TenchusatsuBars(const Drawing& canvas) {
  std::vector<std::pair<int, int>> bars;
  for (const Primitive& r : canvas.Rectangles()) {
    // The chart area and its stripes lie above, the almanac's signs below.
    if (r.y1 != 0 && r.y1 < 280) {
      EXPECT_EQ(r, Rect(r.x1, 260, r.x2, 264, clRed, clRed));
      bars.emplace_back(r.x1 / 20, r.x2 / 20 - 1);
    }
  }
  return bars;
}

// Born 1 January 2000 (戊午): 天中殺 子 and 丑, the months 12 and 1. The days from the
// almanac: 大雪 on 7 December 2026, 小寒 on 5 January 2027, 立春 on 4 February 2027;
// the times are the computed ones to the minute (the solar terms' own tests hold
// them to the published minutes).
TEST(DrawMonthChart, TenchusatsuMonthsCountedFromTheirSetsuIriDays) {
  struct Case {
    std::int64_t year, month;
    std::vector<std::pair<int, int>> bars;
    int setsuColumn;
    const char* setsuName;
    const char* setsuTime;
    const char* monthNote;
  };
  const Case cases[] = {
      {2026, 12, {{6, 30}}, 6, "大雪の節入り", "12月7日 11:53",
       "今月は、月運天中殺です。（正しくは、12月7日の大雪から、翌年2月3日まで）"},
      {2027, 1, {{0, 30}}, 4, "小寒の節入り", "1月5日 23:10",
       "今月は、月運天中殺です。（正しくは、前年12月7日の大雪から、2月3日まで）"},
      // Not 天中殺 by its number, but its first three days still belong to 丑.
      {2027, 2, {{0, 2}}, 3, "立春の節入り", "2月4日 10:46", "2月3日までは、月運天中殺です。（2月4日の立春まで）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.year << "/" << c.month);
    const ChartMonth month = GregorianMonth(2000, 1, 1, c.year, c.month);
    const Drawing canvas = Drawn(month);
    EXPECT_EQ(TenchusatsuBars(canvas), c.bars);
    const std::vector<Primitive> dots = [&] {
      std::vector<Primitive> small;
      for (const Primitive& e : canvas.Ellipses()) {
        if (e.y2 - e.y1 == 6 && e.brush == clBlack) small.push_back(e);  // not a 天赦日's disc
      }
      return small;
    }();
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0], Circle(20 * c.setsuColumn + 7, 259, 20 * c.setsuColumn + 13, 265, clBlack));
    EXPECT_EQ(dots[1], Circle(626, 268, 632, 274, clBlack));
    EXPECT_EQ(OnlyTextAt(canvas, 634, 265).text, c.setsuName);
    EXPECT_EQ(OnlyTextAt(canvas, 634, 280).text, c.setsuTime);
    const Primitive note = OnlyTextAt(canvas, 160, 395);
    EXPECT_EQ(note.text, c.monthNote);
    EXPECT_EQ(note.font, clRed);
    EXPECT_TRUE(canvas.TextPrimitivesAt(160, 380).empty()) << "2026 and 2027 are no 天中殺 years";
    EXPECT_EQ(canvas.PenColor(), clBlack);
    EXPECT_EQ(canvas.BrushColor(), clWhite);
    EXPECT_EQ(canvas.FontColor(), clBlack);
  }
}

// Within the years whose solar terms are measured the 節入り is given to the minute;
// outside them ΔT leaves the minute unknown, and the time is given to the nearest
// hour, on its own day even in the last half hour. The computed moments: 1899-12-07
// 16:05, 1900-12-07 21:56, 2100-12-07 10:42, 2101-12-07 16:37, 2101-08-07 23:41.
TEST(DrawMonthChart, SetsuTimeToTheMinuteOnlyInTheMeasuredYears) {
  struct Row {
    std::int64_t year, month;
    const char* label;
    const char* words;
  };
  const Row rows[] = {
      {1899, 12, "12月7日16時頃", "大雪 16時頃"}, {1900, 12, "12月7日 21:56", "大雪 21:56"},
      {2100, 12, "12月7日 10:42", "大雪 10:42"},  {2101, 12, "12月7日17時頃", "大雪 17時頃"},
      {2101, 8, "8月7日23時頃", "立秋 23時頃"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.year << "/" << r.month);
    const ChartMonth month = GregorianMonth(1800, 1, 1, r.year, r.month);
    EXPECT_EQ(OnlyTextAt(Drawn(month), 634, 280).text, r.label);
    ASSERT_GE(month.SetsuColumn, 0);
    EXPECT_NE(DayWords(month, month.SetsuColumn).find(std::string(" ") + r.words + " 月齢"), std::string::npos)
        << DayWords(month, month.SetsuColumn);
  }
}

// The first six days of December 2026 still belong to 己亥, the month before 大雪.
TEST(ComputeChartMonth, DaysBeforeTheSetsuIriBelongToTheMonthBefore) {
  const ChartMonth month = GregorianMonth(1970, 10, 26, 2026, 12);
  for (int j = 0; j < 31; ++j) {
    const ChartDay& day = month.Days[static_cast<std::size_t>(j)];
    ASSERT_TRUE(day.HasPillars);
    const MonthPillar expected = j < 6 ? MonthPillar{2026, 5, 11} : MonthPillar{2026, 6, 0};  // 己亥, 庚子
    EXPECT_EQ(day.Month, expected) << "day " << j + 1;
    EXPECT_EQ(day.SetsuTerm, j == 6 ? 17 : -1) << "day " << j + 1;
  }
}

// 2021's 立春 fell at 23:59 on 3 February: that day already belongs to 辛丑, and for
// someone of the 子丑 group the 天中殺 years run from it; after them, January and
// February say how long the 天中殺 year lasts.
TEST(DrawMonthChart, TenchusatsuYearsCountedFromRisshun) {
  const ChartMonth february = GregorianMonth(2000, 1, 1, 2021, 2);
  EXPECT_EQ(february.Days[1].Month.Year, 2020);
  EXPECT_EQ(february.Days[2].Month.Year, 2021);
  EXPECT_EQ(february.Days[2].SetsuTerm, RisshunTerm);
  EXPECT_TRUE(february.Days[1].TenchusatsuYear && february.Days[2].TenchusatsuYear);  // 庚子 and 辛丑

  struct Case {
    std::int64_t year, month;
    const char* yearNote;
  };
  const Case cases[] = {
      {2021, 1, "今年は、年運天中殺です。（正しくは、2月3日の立春から、翌年2月3日の節分まで）"},
      {2022, 1, "2月3日の節分までは、年運天中殺です。"},
      {2022, 2, "2月3日の節分までは、年運天中殺です。"},
  };
  for (const Case& c : cases) {
    const Primitive note = OnlyTextAt(Drawn(GregorianMonth(2000, 1, 1, c.year, c.month)), 160, 380);
    EXPECT_EQ(note.text, c.yearNote) << c.year << "/" << c.month;
    EXPECT_EQ(note.font, clRed);
  }
  EXPECT_TRUE(Drawn(GregorianMonth(2000, 1, 1, 2022, 3)).TextPrimitivesAt(160, 380).empty());
}

// Where the solar terms are not computed the chart keeps its plain marks and says how
// the periods are counted.
TEST(DrawMonthChart, OutsideTheComputedYearsTheNotesGiveTheRule) {
  const Drawing canvas = Drawn(GregorianMonth(1970, 10, 26, 3012, 8));  // 3012 is 申
  EXPECT_EQ(OnlyTextAt(canvas, 160, 395).text,
            "今月は、月運天中殺です。（正しくは、上旬節入りから、翌月上旬節入りの前日まで）");
  EXPECT_EQ(OnlyTextAt(canvas, 160, 380).text, "今年は、年運天中殺です。（正しくは、2月立春から、翌年2月節分まで）");
  EXPECT_TRUE(TenchusatsuBars(canvas).empty());
  EXPECT_TRUE(canvas.TextPrimitivesAt(634, 265).empty());
}

// A holiday's number and weekday are red like a Sunday's, also on a Saturday. May
// 2025: 憲法記念日 on Saturday the 3rd, Sunday the 4th, こどもの日 on the 5th and its
// 振替休日 on the 6th; the 10th is a plain Saturday.
TEST(DrawMonthChart, HolidaysInRed) {
  const Drawing canvas = Drawn(GregorianMonth(1970, 10, 26, 2025, 5));
  const std::pair<int, Color> days[] = {{1, clBlack}, {2, clBlack}, {3, clRed}, {4, clRed},
                                        {5, clRed},   {6, clRed},   {7, clBlack}, {10, clBlue}};
  for (const auto& [day, colour] : days) {
    const int x = 20 * (day - 1) + 5;
    EXPECT_EQ(OnlyTextAt(canvas, x, 265).font, colour) << "day " << day;
    EXPECT_EQ(OnlyTextAt(canvas, x, 280).font, colour) << "day " << day;
    EXPECT_EQ(OnlyTextAt(canvas, x, 300).font, clBlack) << "day " << day;
  }
}

// The weekdays, pillars and curve values of each row checked apart with Python's
// datetime and the sine of the curves.
TEST(DayWords, TheDayInWords) {
  struct Case {
    std::int64_t birthYear, birthMonth, birthDay, year, month;
    int day;
    const char* text;
  };
  // Short lines: the date and holiday; the pillars; the almanac with the day's 雑節 and
  // 節; the curves and critical marks; 天中殺 (by the group's name) and the periods.
  const Case cases[] = {
      // An ordinary day says nothing of 天中殺.
      {1970, 10, 26, 2026, 12, 23,
       "2026年12月23日（水）\n丙午年 庚子月 辛未日\n旧暦11月15日 先勝 月齢14.1\n身体 −89% 感情 −43% 知性 −45%"},
      // A holiday in a 天中殺 month (酉, from 白露 on 7 September), and a 節入り day.
      {1970, 10, 26, 2026, 9, 23,
       "2026年9月23日（水）　秋分の日\n丙午年 丁酉月 庚子日\n旧暦8月13日 友引 月齢12.0\n身体 −73% 感情 90% 知性 −90%\n月運天中殺"},
      {1970, 10, 26, 2026, 12, 7,
       "2026年12月7日（月）\n丙午年 庚子月 乙卯日\n旧暦10月29日 友引 大雪 11:53 月齢27.8\n身体 73% 感情 0% 知性 54%　要注意日（感情）"},
      // A 天中殺 day in a 天中殺 month of a 天中殺 year: 天中殺 once, by its group.
      {1970, 10, 26, 2016, 8, 7,
       "2016年8月7日（日）\n丙申年 丙申月 辛酉日\n旧暦7月5日 大安 立秋 10:53 月齢4.3\n身体 26% 感情 96% 知性 −99%\n"
       "申酉天中殺 月運天中殺 年運天中殺"},
      // January before 立春 counts with the year before: 2022's 1 January is in 辛丑.
      {2000, 1, 1, 2022, 1, 1,
       "2022年1月1日（土）　元日\n辛丑年 庚子月 甲寅日\n旧暦11月29日 先負 月齢27.8\n身体 63% 感情 0% 知性 −9%　要注意日（感情）\n"
       "月運天中殺 年運天中殺"},
      // The almanac's chosen days, a leap month, and a 雑節 before the Moon's age.
      {1970, 10, 26, 2026, 12, 16,
       "2026年12月16日（水）\n丙午年 庚子月 甲子日\n旧暦11月8日 赤口 天赦日 一粒万倍日 月齢7.1\n身体 −13% 感情 90% 知性 75%"},
      {1970, 10, 26, 2033, 12, 22,
       "2033年12月22日（木）\n癸丑年 甲子月 丁未日\n旧暦閏11月1日 大安 月齢0.3\n身体 −26% 感情 −78% 知性 19%"},
      {1970, 10, 26, 2026, 3, 17,
       "2026年3月17日（火）\n丙午年 辛卯月 庚寅日\n旧暦1月29日 大安 一粒万倍日 彼岸入り 月齢27.6\n身体 −63% 感情 −21% 知性 36%"},
      // The critical marks the chart circles in the day's column, in its order.
      {1970, 10, 26, 2026, 12, 4,
       "2026年12月4日（金）\n丙午年 己亥月 壬子日\n旧暦10月26日 大安 月齢24.8\n身体 0% 感情 −61% 知性 0%　要注意日（身体・知性）"},
      // Beyond the computed years only the day's own pillar.
      {1970, 10, 26, 3012, 8, 1, "3012年8月1日（土）\n丙辰日\n身体 81% 感情 90% 知性 96%"},
  };
  for (const Case& c : cases) {
    const ChartMonth month = GregorianMonth(c.birthYear, c.birthMonth, c.birthDay, c.year, c.month);
    EXPECT_EQ(DayWords(month, c.day - 1), c.text);
  }
  const ChartMonth june = GregorianMonth(1970, 10, 26, 2024, 6);
  EXPECT_EQ(DayWords(june, 30), "") << "June has no 31st";
  EXPECT_EQ(DayWords(june, -1), "");
  EXPECT_EQ(DayWords(GregorianMonth(1970, 10, 26, 1970, 10), 0), "") << "a refused month";
}

TEST(SummarizeDay, TheDayAtAGlance) {
  struct Case {
    int month, day;
    const char* text;
  };
  const Case cases[] = {
      {12, 23, "2026年12月23日（水）　先勝\n身体 −89% 感情 −43% 知性 −45%"},
      {5, 11, "2026年5月11日（月）　先負\n身体 0% 感情 0% 知性 −99%　要注意日（身体・感情）　申酉天中殺"},
      {9, 14, "2026年9月14日（月）　大安 一粒万倍日\n身体 13% 感情 0% 知性 −28%　要注意日（身体・感情）　月運天中殺"},
      // The good days after the 六曜.
      {12, 16, "2026年12月16日（水）　赤口 天赦日 一粒万倍日\n身体 −13% 感情 90% 知性 75%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SummarizeDay(GregorianMonth(1970, 10, 26, 2026, c.month), c.day - 1), c.text);
  }
  EXPECT_EQ(SummarizeDay(GregorianMonth(1970, 10, 26, 3012, 8), 0), "3012年8月1日（土）\n身体 81% 感情 90% 知性 96%")
      << "no almanac, no 六曜";
  EXPECT_EQ(SummarizeDay(GregorianMonth(1970, 10, 26, 2024, 6), 30), "");
  EXPECT_EQ(SummarizeDay(GregorianMonth(1970, 10, 26, 1970, 10), 0), "") << "a refused month";
}

// ---------------------------------------------------------------------------
// DrawMonthChart: order, state and scale

TEST(DrawMonthChart, GroupsInOrderAndTheColoursRestored) {
  const Drawing canvas = Drawn(GregorianMonth(1970, 10, 26, 2016, 8));
  const std::vector<Primitive>& all = canvas.Primitives();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front(), Rect(0, 0, 620, 260, clBlack, clWhite));
  const std::size_t order[] = {
      FirstIndexOfText(canvas, "身体(P)"),    // the legend
      FirstIndexOfText(canvas, "(+)安定期"),  // the zone labels
      FirstIndexOfText(canvas, "要注意日"),
      FirstIndexOfText(canvas, "P"),  // the curves' letters
      FirstIndexOfText(canvas, "S"),
      FirstIndexOfText(canvas, "I"),
      FirstIndexOfText(canvas, "1"),  // the day rows
      FirstIndexOfText(canvas, "31"),
      FirstIndexOfText(canvas, "今月は、月運天中殺です。（正しくは、8月7日の立秋から、10月7日まで）"),
      FirstIndexOfText(canvas,
                       "今年は、年運天中殺です。（正しくは、2月4日の立春から、翌年2月3日の節分まで）"),
      FirstIndexOfText(canvas, "今年は、丙申です。"),
      FirstIndexOfText(canvas, "立秋の節入り"),
  };
  for (std::size_t k = 0; k < std::size(order); ++k) EXPECT_LT(order[k], all.size()) << k;
  EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order)));
  // The chart area and stripes come before the legend, the critical-day circles
  // before the day rows, and the marks in the band after the year line.
  for (std::size_t k = 0; k < all.size(); ++k) {
    const bool inBand = all[k].y1 >= 259;
    if (all[k].kind == PrimitiveKind::Rectangle) {
      EXPECT_TRUE(inBand ? k > order[10] : k < order[0]) << DumpLine(all[k]);
    }
    if (all[k].kind == PrimitiveKind::Ellipse) {
      EXPECT_TRUE(inBand ? k > order[10] : k < order[6]) << DumpLine(all[k]);
    }
  }
  EXPECT_EQ(canvas.PenColor(), clBlack);
  EXPECT_EQ(canvas.BrushColor(), clWhite);
  EXPECT_EQ(canvas.FontColor(), clBlack);
}

TEST(DrawMonthChart, TwoDrawingsInARowAreIdentical) {
  // The second drawing starts from the state the first left.
  const ChartMonth month = GregorianMonth(1970, 10, 26, 2016, 8);
  Drawing canvas;
  DrawMonthChart(canvas, month, 1);
  const std::vector<Primitive> first = canvas.Primitives();
  canvas.Clear();
  DrawMonthChart(canvas, month, 1);
  EXPECT_EQ(canvas.Primitives(), first);
}

TEST(DrawMonthChart, ScaleFourMultipliesEveryCoordinate) {
  const ChartMonth month = GregorianMonth(2024, 3, 1, 2024, 3);
  const std::vector<Primitive> screen = Drawn(month, 1).Primitives();
  const std::vector<Primitive> page = Drawn(month, 4).Primitives();
  ASSERT_EQ(page.size(), screen.size());
  for (std::size_t k = 0; k < page.size(); ++k) {
    Primitive scaled = screen[k];
    scaled.x1 *= 4;
    scaled.y1 *= 4;
    scaled.x2 *= 4;
    scaled.y2 *= 4;
    ASSERT_EQ(page[k], scaled) << "primitive " << k;
  }
}

TEST(DrawMonthChart, PrintedCoordinates) {
  const Drawing page = Drawn(GregorianMonth(2024, 3, 1, 2024, 3), 4);
  EXPECT_EQ(page.Rectangles().front(), Rect(0, 0, 2480, 1040, clBlack, clWhite));
  EXPECT_EQ(page.Rectangles()[1], Rect(80, 0, 160, 1040, clBlack, clYellow));
  EXPECT_EQ(page.TextsAt(2680, 1440), std::vector<std::string>{"身体(P)"});
  EXPECT_EQ(page.TextsAt(2680, 1500), std::vector<std::string>{"感情(S)"});
  EXPECT_EQ(page.TextsAt(2680, 1560), std::vector<std::string>{"知性(I)"});
  EXPECT_EQ(page.TextsAt(2640, 960), std::vector<std::string>{"要注意日"});
  const std::vector<LineSegment> lines = page.Lines();
  EXPECT_EQ(lines[0], (LineSegment{2520, 1460, 2660, 1460, clBlue}));
  EXPECT_EQ(lines[3], (LineSegment{2500, 220, 2620, 220, clBlack}));  // the first shaft
  EXPECT_EQ(lines[4], (LineSegment{2520, 200, 2500, 220, clBlack}));
  EXPECT_EQ(lines[15], (LineSegment{0, 520, 2480, 520, clBlack}));
  EXPECT_EQ(page.TextsAt(8, 500), (std::vector<std::string>{"P", "S", "I"}));
  // P on day 1 (the birthday) and on day 12 half a day later: 80 wide, 40 right of
  // its column at 880.
  EXPECT_EQ(page.Ellipses()[0], Circle(0, 920, 80, 1000, clBlue));
  EXPECT_EQ(page.Ellipses()[1], Circle(880 + 40, 920, 880 + 120, 1000, clBlue));
  EXPECT_EQ(OnlyTextAt(page, 20, 1060).text, "1");
  EXPECT_EQ(OnlyTextAt(page, 40, 1520).text, "今年は、甲辰です。");
}

// ---------------------------------------------------------------------------
// DrawMonthChart: inputs at the edges (these matter most under the sanitizers)

TEST(DrawMonthChart, ExtremeMonthsDrawWithTableTextsOnly) {
  constexpr std::int64_t Max = INT_MAX;
  const ChartDates cases[] = {
      {Seireki, Max, Max, Max, Seireki, Max, Max},
      {Meiji, Max, Max, Max, Meiji, Max, Max},
      {Seireki, 0, 0, 0, Seireki, Max, Max},
      {Seireki, 0, 1, 1, Seireki, 0, 1},  // negative day numbers throughout
      {Seireki, 0, 0, 1, Seireki, 0, 0},
      {Seireki, 0, 2, 1, Seireki, 0, 1},  // refused, drawn anyway: still in bounds
      {Heisei, INT64_MAX, INT64_MIN, INT64_MAX, Heisei, INT64_MIN, INT64_MAX},
  };
  const auto inTable = [](const auto& table, const std::string& text) {
    return std::find(table.begin(), table.end(), text) != table.end();
  };
  for (const ChartDates& dates : cases) {
    SCOPED_TRACE(::testing::Message()
                 << dates.BirthYear << "/" << dates.BirthMonth << "/" << dates.BirthDay << " "
                 << dates.ExaminedYear << "/" << dates.ExaminedMonth);
    const ChartMonth month = ComputeChartMonth(dates);
    const Drawing canvas = Drawn(month);
    for (int j = 0; j < month.DaysInMonth; ++j) {
      const int x = 20 * j + 5;
      EXPECT_TRUE(inTable(WeekdayNames, OnlyTextAt(canvas, x, 280).text));
      EXPECT_TRUE(inTable(StemNames, OnlyTextAt(canvas, x, 300).text));
      EXPECT_TRUE(inTable(BranchNames, OnlyTextAt(canvas, x, 315).text));
    }
  }
}

TEST(DrawMonthChart, OutOfRangeArgumentsAreBounded) {
  ChartMonth month;
  month.DaysInMonth = INT_MAX;
  EXPECT_EQ(Drawn(month, INT_MAX).Rectangles().front(), Rect(0, 0, 62000, 26000, clBlack, clWhite));
  month.DaysInMonth = -5;
  EXPECT_EQ(Drawn(month, -3).Rectangles().front(), Rect(0, 0, 560, 260, clBlack, clWhite));
}

// Each pair's group, from its two branches: a birth day of each decade of the cycle,
// 甲子 (7 January 2000, six days after 戊午) onwards.
TEST(GroupName, EachPairNamed) {
  const char* const groups[] = {"戌亥天中殺", "申酉天中殺", "午未天中殺",
                                "辰巳天中殺", "寅卯天中殺", "子丑天中殺"};
  const CivilDate jiazi = CivilFromDayNumber(730456 + 6);  // 甲子
  ASSERT_EQ(DayStemIndex(730456 + 6), 0);
  ASSERT_EQ(DayBranchIndex(730456 + 6), 0);
  for (int decade = 0; decade < 6; ++decade) {
    const ChartMonth month = GregorianMonth(jiazi.Year, jiazi.Month, jiazi.Day + 10 * decade + 3, 2026, 12);
    EXPECT_EQ(month.GroupName, groups[decade]) << "decade " << decade;
    // Under the black year line, left of the red notes.
    EXPECT_EQ(OnlyTextAt(Drawn(month), 10, 395), (Primitive{PrimitiveKind::TextOut, 10, 395, 0, 0, groups[decade],
                                                            clBlack, clWhite, clBlack}));
    // The day's words name the group on the person's 天中殺 days alone.
    for (int j = 0; j < month.DaysInMonth; ++j) {
      const bool named = DayWords(month, j).find(groups[decade]) != std::string::npos;
      EXPECT_EQ(named, month.Days[static_cast<std::size_t>(j)].TenchusatsuDay) << "day " << j + 1;
    }
  }
}

// Today's column is marked with a line at its centre through the chart area, under
// the curves, and 「今日」 one row above the legend; a month without today is drawn
// as though no day were given.
TEST(DrawMonthChart, TodaysMark) {
  const ChartDates dates{Seireki, 1970, 10, 26, Seireki, 2016, 8};
  const std::int64_t august1 = DayNumber(2016, 8, 1);
  for (const int day : {1, 17, 31}) {
    const ChartMonth month = ComputeChartMonth(dates, august1 + day - 1);
    ASSERT_EQ(month.TodayColumn, day - 1);
    const Drawing drawing = Drawn(month, 2);
    std::vector<LineSegment> mark;
    for (const LineSegment& line : drawing.Lines()) {
      if (line.pen == clFuchsia) mark.push_back(line);
    }
    const int x = 2 * (20 * (day - 1) + 10);
    EXPECT_EQ(mark, (std::vector<LineSegment>{{x, 2, x, 518, clFuchsia}, {1260, 700, 1330, 700, clFuchsia}}))
        << "day " << day;
    EXPECT_EQ(OnlyTextAt(drawing, 1340, 690).font, clFuchsia);
    EXPECT_EQ(OnlyTextAt(drawing, 1340, 690).text, "今日");
    // Before the curves: the first blue stroke comes after the mark.
    const std::vector<Primitive> all = drawing.Primitives();
    const auto markAt = std::find_if(all.begin(), all.end(), [](const Primitive& p) { return p.pen == clFuchsia; });
    const auto curveAt = std::find_if(all.begin(), all.end(),
                                      [](const Primitive& p) { return p.kind == PrimitiveKind::LineTo && p.pen == clBlue; });
    EXPECT_LT(markAt - all.begin(), curveAt - all.begin());
    EXPECT_EQ(drawing.PenColor(), clBlack);
    EXPECT_EQ(drawing.FontColor(), clBlack);
  }
  const Drawing plain = Drawn(ComputeChartMonth(dates));
  for (const std::int64_t other : {august1 - 1, august1 + 31, std::int64_t{INT64_MIN}, std::int64_t{INT64_MAX}}) {
    const ChartMonth month = ComputeChartMonth(dates, other);
    EXPECT_EQ(month.TodayColumn, -1);
    EXPECT_TRUE(Drawn(month) == plain) << "today " << other;
  }
}

// The almanac's signs in the gap under the weekday row, by day, left to right: a
// disc (a red ellipse), a triangle (green rectangles from a one-unit apex) or a
// square (a black rectangle). Every part lies within its day's column and the gap,
// clear of the texts above and below.
std::map<int, std::vector<std::string>> SignsByDay(const Drawing& canvas) {
  std::map<int, std::vector<std::string>> signs;
  for (const Primitive& p : canvas.Primitives()) {
    if (p.y1 < 290 || p.y1 >= 300 || p.x1 >= 620 || p.kind == PrimitiveKind::TextOut) continue;
    const int day = p.x1 / 20 + 1;
    EXPECT_LE(p.x2, 20 * day) << DumpLine(p);
    EXPECT_GE(p.y1, 293) << DumpLine(p) << ": the weekday's ink reaches y = 292";
    EXPECT_LE(p.y2, 299) << DumpLine(p) << ": a wider pen reaches a pixel further down";
    if (p.kind == PrimitiveKind::Ellipse && p.brush == clRed) {
      signs[day].push_back("disc");
    } else if (p.kind == PrimitiveKind::Rectangle && p.brush == clGreen && p.x2 - p.x1 == 1) {
      signs[day].push_back("triangle");
    } else if (p.kind == PrimitiveKind::Rectangle && p.brush == clBlack) {
      signs[day].push_back("square");
    } else if (p.brush != clGreen) {
      ADD_FAILURE() << "not a sign's part: " << DumpLine(p);
    }
  }
  return signs;
}

// Each sign of a day under its weekday: 天赦日 and 一粒万倍日 where they hold, side by
// side on a day of both, 大安 on a day of neither. The days of December 2026 worked
// out by hand from its 旧暦 months (10月 from 11-09, 11月 from 12-09), the day
// branches (12-16 is 甲子) and the 節入り of 大雪 on 12-07 (亥 month before it: 酉 and
// 戌 days; 子 month: 亥 and 子), 12-16 being both 天赦日 and 一粒万倍日.
TEST(DrawMonthChart, AlmanacSignsUnderTheWeekdays) {
  const Drawing canvas = Drawn(GregorianMonth(1970, 10, 26, 2026, 12));
  using Signs = std::vector<std::string>;
  const Signs triangle = {"triangle"}, square = {"square"};
  const std::map<int, Signs> expected = {{1, triangle},  {2, triangle}, {4, square},
                                         {9, square},    {15, triangle}, {16, {"disc", "triangle"}},
                                         {21, square},   {27, triangle}, {28, triangle}};
  EXPECT_EQ(SignsByDay(canvas), expected);
  // The two of 12-16 in its column (300 to 320), and one alone at the curves' x.
  std::vector<std::string> day16, day4;
  for (const Primitive& p : canvas.Primitives()) {
    if (p.y1 < 293 || p.y1 >= 300 || p.kind == PrimitiveKind::TextOut) continue;
    if (p.x1 >= 300 && p.x1 < 320) day16.push_back(DumpLine(p));
    if (p.x1 >= 60 && p.x1 < 80) day4.push_back(DumpLine(p));
  }
  EXPECT_EQ(day16, (std::vector<std::string>{"ellipse 302 293 309 299 pen=FF0000 brush=FF0000",
                                             "rect 314 293 315 294 pen=008000 brush=008000",
                                             "rect 313 294 316 296 pen=008000 brush=008000",
                                             "rect 312 296 317 298 pen=008000 brush=008000",
                                             "rect 311 298 318 299 pen=008000 brush=008000"}));
  EXPECT_EQ(day4, std::vector<std::string>{"rect 68 294 73 299 pen=000000 brush=000000"});
  // The legend: each sign's shape before its name.
  const std::vector<Primitive> all = canvas.Primitives();
  const auto legendShapes = [&](int nameY) {
    std::vector<std::string> parts;
    for (const Primitive& p : all) {
      if (p.kind != PrimitiveKind::TextOut && p.x1 >= 626 && p.x1 < 634 && p.y1 >= nameY && p.y1 < nameY + 13) {
        parts.push_back(DumpLine(p));
      }
    }
    return parts;
  };
  EXPECT_EQ(OnlyTextAt(canvas, 634, 298).text, "天赦日");
  EXPECT_EQ(legendShapes(298), std::vector<std::string>{"ellipse 626 302 633 308 pen=FF0000 brush=FF0000"});
  EXPECT_EQ(OnlyTextAt(canvas, 634, 313).text, "一粒万倍日");
  EXPECT_EQ(legendShapes(313).size(), 4u);
  EXPECT_EQ(legendShapes(313).front(), "rect 629 317 630 318 pen=008000 brush=008000");
  EXPECT_EQ(OnlyTextAt(canvas, 634, 328).text, "大安");
  EXPECT_EQ(legendShapes(328), std::vector<std::string>{"rect 627 333 632 338 pen=000000 brush=000000"});
  EXPECT_EQ(canvas.PenColor(), clBlack);
  EXPECT_EQ(canvas.BrushColor(), clWhite);
  // Beyond the almanac's years: neither signs nor legend.
  const Drawing far = Drawn(GregorianMonth(1970, 10, 26, 3012, 8));
  EXPECT_TRUE(far.TextPrimitivesAt(634, 298).empty());
  EXPECT_TRUE(SignsByDay(far).empty());
  for (const Primitive& e : far.Ellipses()) EXPECT_LT(e.y1, 290);
}

// ---------------------------------------------------------------------------
// The whole picture of one month, primitive by primitive.
//
// data/MonthChart-1970-10-26-2016-08.txt is the Dump() of born 26 October 1970,
// examined August 2016 (31 days, 天中殺 days, both notes with their exact periods, the
// 山の日 in red, the 天中殺 months' bar and the 立秋 mark, circles of all three
// cycles). When the drawing changes on purpose, this test writes the new dump to
// MonthChart-1970-10-26-2016-08.actual.txt in the build directory of chart_tests:
// check it by hand against the layout, then copy it over the file in data/.

TEST(DrawMonthChart, GoldenDumpOfAFullMonth) {
  const std::string golden =
      std::string(CHART_TEST_DATA_DIR) + "/MonthChart-1970-10-26-2016-08.txt";
  std::ifstream in(golden, std::ios::binary);
  ASSERT_TRUE(in) << "missing " << golden;
  std::stringstream expected;
  expected << in.rdbuf();

  const std::string actual = Drawn(GregorianMonth(1970, 10, 26, 2016, 8)).Dump();
  if (actual != expected.str()) {
    const std::string written =
        std::string(CHART_TEST_OUTPUT_DIR) + "/MonthChart-1970-10-26-2016-08.actual.txt";
    std::ofstream(written, std::ios::binary) << actual;
    ADD_FAILURE() << "the drawing differs from " << golden << "; the new dump is in " << written;
  }
}

}  // namespace
