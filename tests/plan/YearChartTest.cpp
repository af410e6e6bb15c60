// SPDX-License-Identifier: MIT

#include "YearChart.h"

#include "Drawing.h"
#include "Person.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Column j and month row m place a cell on a fixed grid, so day 31 of December is CellLeft(30) and
// CellTop(11).
int CellLeft(int column) { return YearCellLeft + YearCellWidth * column; }
int CellTop(std::size_t month) { return YearCellTop + YearCellHeight * static_cast<int>(month); }

// The texts drawn inside a cell, with their colours.
std::multiset<std::tuple<std::string, std::string>> TextsInCell(const Drawing& page, int left, int top) {
  std::multiset<std::tuple<std::string, std::string>> texts;
  for (const Primitive& p : page.Texts()) {
    // A text belongs to a cell when its anchor point (x1, y1) lies inside the cell's half-open
    // box; the colour is taken from its font.
    if (p.x1 >= left && p.x1 < left + YearCellWidth && p.y1 >= top && p.y1 < top + YearCellHeight) {
      texts.emplace(p.text, ColorHex(p.font));
    }
  }
  return texts;
}

bool HasRect(const Drawing& page, int x1, int y1, int x2, int y2, Color brush) {
  const std::vector<Primitive> rects = page.Rectangles();
  return std::any_of(rects.begin(), rects.end(), [&](const Primitive& p) {
    // Corners and brush must all match exactly.
    return p.x1 == x1 && p.y1 == y1 && p.x2 == x2 && p.y2 == y2 && p.brush == brush;
  });
}

// Every cell of both years says what the month's chart says of its day.
TEST(DrawYearPage, EachCellShowsItsDayAsTheMonthsChart) {
  for (const std::int64_t year : {2026, 2028}) {
    const YearChart chart = ComputeYearChart(Birth, year, "山田花子");
    Drawing page;
    DrawYearPage(page, chart, 1);
    EXPECT_EQ(page.State(), CanvasState{}) << "the canvas is left as it came";
    std::size_t yearBars = 0, monthBars = 0, dots = 0, both = 0;
    for (std::size_t m = 0; m < 12; ++m) {
      // The month's chart is computed on its own here, for the same birth date, so the year page
      // is checked against it, not against itself.
      const ChartMonth month = ComputeChartMonth({Seireki, 1970, 10, 26, Seireki, year, static_cast<int>(m + 1)});
      for (int j = 0; j < 31; ++j) {
        const int left = CellLeft(j), top = CellTop(m);
        const bool exists = j < month.DaysInMonth;
        // Each existing day has a white box one unit wider and taller than the cell, so
        // neighbouring outlines overlap; days a month lacks, such as 30 February, have none.
        ASSERT_EQ(HasRect(page, left, top, left + YearCellWidth + 1, top + YearCellHeight + 1, clWhite), exists);
        if (!exists) continue;
        const ChartDay& day = month.Days[static_cast<std::size_t>(j)];
        SCOPED_TRACE(DayWords(month, j));
        std::multiset<std::tuple<std::string, std::string>> expected;
        // Red for a Sunday or a holiday, so a holiday on a Saturday is red; blue for any other
        // Saturday; black otherwise.
        const std::string weekdayColour = day.Weekday == 0 || !day.Holiday.empty() ? "FF0000"
                                          : day.Weekday == 6                       ? "0000FF"
                                                                                   : "000000";
        expected.emplace(std::string(day.WeekdayName), weekdayColour);
        // Cycle letters are blue, red and green, in the order of BiorhythmCycles.
        constexpr std::array<const char*, 3> colours = {"0000FF", "FF0000", "008000"};
        for (std::size_t i = 0; i < CycleCount; ++i) {
          if (day.Marks[i] != CriticalMark::NoMark) expected.emplace(std::string(BiorhythmCycles[i].Letter), colours[i]);
        }
        if (day.TenchusatsuDay) expected.emplace("天", "FF0000");
        EXPECT_EQ(TextsInCell(page, left, top), expected);
        // The year bar is a black band three units tall at the cell's top; the month bar is a red
        // band at its bottom.
        const bool yearBar = HasRect(page, left, top, left + YearCellWidth + 1, top + 3, clBlack);
        const bool monthBar = HasRect(page, left, top + YearCellHeight - 2, left + YearCellWidth + 1,
                                      top + YearCellHeight + 1, clRed);
        EXPECT_EQ(yearBar, day.TenchusatsuYear);
        EXPECT_EQ(monthBar, day.TenchusatsuMonth);
        yearBars += yearBar;
        monthBars += monthBar;
        // The good days' signs as on the month's chart, a disc for 天赦日 and a
        // triangle (its apex a one-unit rectangle) for 一粒万倍日, one over the other
        // right of the weekday, clear of the cell's outline.
        const unsigned signs = day.HasAlmanac ? day.Almanac.Senjitsu & (Tenshanichi | Ichiryumanbaibi) : 0;
        std::vector<std::pair<int, std::string>> shapes;
        for (const Primitive& p : page.Primitives()) {
          // Only shapes wholly inside the cell, clear of its outline and both bands, are taken as
          // signs; texts are skipped.
          if (p.kind == PrimitiveKind::TextOut || p.x1 <= left || p.x2 >= left + YearCellWidth || p.y1 <= top + 3 ||
              p.y2 >= top + YearCellHeight - 3) {
            continue;
          }
          EXPECT_GE(p.x1, left + 16) << DumpLine(p) << ": a unit right of the weekday's cell";
          EXPECT_LE(p.x2, left + YearCellWidth - 2) << DumpLine(p);
          if (p.kind == PrimitiveKind::Ellipse && p.brush == clRed) shapes.emplace_back(p.y1, "disc");
          if (p.kind == PrimitiveKind::Rectangle && p.brush == clGreen && p.x2 - p.x1 == 1) shapes.emplace_back(p.y1, "triangle");
        }
        // Sorting by top edge puts the shapes top to bottom, so the disc must come above the
        // triangle when a day has both.
        std::sort(shapes.begin(), shapes.end());
        std::vector<std::string> names;
        for (const auto& shape : shapes) names.push_back(shape.second);
        std::vector<std::string> expectedNames;
        if (signs & Tenshanichi) expectedNames.push_back("disc");
        if (signs & Ichiryumanbaibi) expectedNames.push_back("triangle");
        EXPECT_EQ(names, expectedNames);
        dots += names.size();
        both += names.size() == 2;
      }
    }
    // Floors showing the marks appear at all; more than 300 year-bar days occur in 2028 and not in
    // 2026.
    EXPECT_GT(monthBars, 50u);
    EXPECT_EQ(yearBars > 300, year == 2028);
    EXPECT_GT(dots, 5u);
    EXPECT_GT(both, 0u) << "a day of both, as 16 December 2026";
    // The heading stands at (10, 15) and names the person, the birth date and the year.
    EXPECT_EQ(page.TextsAt(10, 15), std::vector<std::string>{"山田花子さん（西暦1970年10月26日生まれ）の" +
                                                             std::to_string(year) + "年です。"});
  }
}

// The legend names every mark, the month labels and day numbers stand where their
// rows and columns are, and nothing leaves the page, at scale 1 and on paper.
TEST(DrawYearPage, FitsItsPageWithLabelsAndLegend) {
  // With no name the heading says ○○さん.
  const YearChart chart = ComputeYearChart(Birth, 2026, "");
  for (const int scale : {1, 4}) {
    Drawing page;
    DrawYearPage(page, chart, scale);
    EXPECT_EQ(page.TextsAt(10 * scale, 15 * scale),
              std::vector<std::string>{"○○さん（西暦1970年10月26日生まれ）の2026年です。"});
    // Labels stand at the same units multiplied by the scale: the 12月 label by the last row, 31
    // above the last column.
    EXPECT_EQ(page.TextsAt(3 * scale, (CellTop(11) + 4) * scale), std::vector<std::string>{"12月"});
    EXPECT_EQ(page.TextsAt((CellLeft(30) + 3) * scale, (YearCellTop - 16) * scale), std::vector<std::string>{"31"});
    std::set<std::string> texts;
    for (const Primitive& p : page.Texts()) {
      texts.insert(p.text);
      // Every text is drawn on white, never on a bar's or a sign's colour.
      EXPECT_EQ(p.brush, clWhite) << p.text;  // no text on a bar's or dot's colour
    }
    for (const char* legend : {"身体(P)", "感情(S)", "知性(I)", "天中殺", "月運天中殺", "年運天中殺", "天赦日", "一粒万倍日"}) {
      EXPECT_TRUE(texts.contains(legend)) << legend;
    }
    // A text's box: 12 units a character, as wide as the chart's font draws it.
    const Extent reach = page.Reach([scale](std::string_view text) {
      // size/3 counts three-octet characters at 12 units each, with 12 more to spare, and the
      // height is 12 units; both scale with the page.
      return Extent{static_cast<std::int64_t>(text.size()) / 3 * 12 * scale + 12 * scale, 12 * scale};
    });
    EXPECT_LE(reach.right, YearPageWidth * scale);
    EXPECT_LE(reach.bottom, YearPageHeight * scale);
  }
}

TEST(DrawYearPage, LeavesTheMonthsBeforeBirthEmpty) {
  // Born 2026-06-15, so the first day of January through June is before birth and its cell is
  // empty, while 1 July has texts.
  const YearChart chart = ComputeYearChart({2026, 6, 15}, 2026, "");
  Drawing page;
  DrawYearPage(page, chart, 0);  // taken as 1
  for (std::size_t m = 0; m < 12; ++m) {
    const auto texts = TextsInCell(page, CellLeft(0), CellTop(m));
    EXPECT_EQ(texts.empty(), m < 6) << m;
  }
}

}  // namespace
