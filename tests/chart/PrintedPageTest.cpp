// SPDX-License-Identifier: MIT

#include "PrintedPage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct ScaleCase {
  int dpi;
  int printableWidth;
  int printableHeight;
  double scale;  // device units per layout unit
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
  *out << c.dpi << " dpi, " << c.printableWidth << "x" << c.printableHeight;
}

class PrintedPageScaleTable : public ::testing::TestWithParam<ScaleCase> {};

// The chart's layout, 2880 x 1680 units (7.5 x 4.375 inches).
TEST_P(PrintedPageScaleTable, TheLargestThatFits) {
  const ScaleCase& c = GetParam();
  EXPECT_DOUBLE_EQ(PrintedPageScale(c.dpi, c.printableWidth, c.printableHeight, 2880, 1680), c.scale);
}

// A4 landscape inside 10 mm margins is 10.91 x 7.48 inches.
INSTANTIATE_TEST_SUITE_P(
    Pages, PrintedPageScaleTable,
    ::testing::Values(ScaleCase{600, 6543, 4488, 6543.0 / 2880},  // A4 landscape at 600
                      ScaleCase{300, 2007, 3271, 2007.0 / 2880},  // A4 portrait at 300
                      ScaleCase{300, 4000, 1000, 1000.0 / 1680},  // lower than the layout
                      ScaleCase{0, 0, 0, 1.0 / 384},
                      ScaleCase{600, 0, 0, 600.0 / 384}),  // nothing to fit
    [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST(PrintedPageScale, WithoutAnExtentTheScreensSize) {
  EXPECT_DOUBLE_EQ(PrintedPageScale(1200, 6543, 4488, 0, 1680), 1200.0 / 384);
}

// 0.3 mm is 3.54 dots at 300 dpi and 7.09 at 600.
TEST(PrintedPenWidth, NoLineThinnerThanPaperShows) {
  struct Row {
    int dpi;
    double scale;
    int width;
  };
  const Row rows[] = {
      {600, 6543.0 / 2880, 4},  // 4 units are 9 dots: the page's own pen
      {300, 0.5, 8},            // 7.09 units, up to 8
      {300, 1.0 / 384, 64},     // beyond the widest pen
      {254, 0.6, 5},            // 5 units but for rounding: not 6
      {300, 0, 4},              // no scale: the page's pen
  };
  for (const Row& row : rows) EXPECT_EQ(PrintedPenWidth(row.dpi, row.scale), row.width) << row.dpi << " " << row.scale;
}

}  // namespace
