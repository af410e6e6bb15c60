// SPDX-License-Identifier: MIT

#include "PlanInput.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadPlanDate, TakesOnlyRealDaysInTheFixedForm) {
  EXPECT_EQ(ReadPlanDate("1970-10-26"), (CivilDate{1970, 10, 26}));
  EXPECT_EQ(ReadPlanDate("2000-02-29"), (CivilDate{2000, 2, 29}));
  EXPECT_EQ(ReadPlanDate("1000-01-01"), (CivilDate{1000, 1, 1}));
  EXPECT_EQ(ReadPlanDate("2999-12-31"), (CivilDate{2999, 12, 31}));
  for (const char* bad : {"", "1970-10-2", "1970-1-26", "1970/10/26", "1970-10-26 ", " 1970-10-26", "1900-02-29",
                          "1970-04-31", "1970-13-01", "1970-00-10", "1970-10-00", "0999-12-31", "3000-01-01",
                          "+970-10-26", "1970-10-2x", "１９７０-10-26", "19701026"}) {
    EXPECT_EQ(ReadPlanDate(bad), std::nullopt) << bad;
  }
}

TEST(ReadPlanMonth, TakesAYearAndMonth) {
  EXPECT_EQ(ReadPlanMonth("2026-12"), (PlanMonth{2026, 12}));
  for (const char* bad : {"", "2026-13", "2026-00", "2026-1", "2026-012", "202612", "2026-12-01", "3000-01"}) {
    EXPECT_EQ(ReadPlanMonth(bad), std::nullopt) << bad;
  }
}

TEST(ReadPlanMonths, TakesOneToTenYearsOfMonths) {
  EXPECT_EQ(ReadPlanMonths("1"), 1);
  EXPECT_EQ(ReadPlanMonths("012"), 12);
  EXPECT_EQ(ReadPlanMonths("120"), 120);
  for (const char* bad : {"", "0", "121", "-1", "1e2", "0120", " 12", "99999999999"}) {
    EXPECT_EQ(ReadPlanMonths(bad), std::nullopt) << bad;
  }
}

TEST(ReadAlarmTime, TakesHoursAndMinutesOfADay) {
  EXPECT_EQ(ReadAlarmTime("08:30"), 8 * 60 + 30);
  EXPECT_EQ(ReadAlarmTime("8:30"), 8 * 60 + 30);
  EXPECT_EQ(ReadAlarmTime("00:00"), 0);
  EXPECT_EQ(ReadAlarmTime("23:59"), 23 * 60 + 59);
  for (const char* bad : {"", "24:00", "12:60", "8", "8:3", "008:30", ":30", "08:30:00", "08-30", "ab:cd"}) {
    EXPECT_EQ(ReadAlarmTime(bad), std::nullopt) << bad;
  }
}

}  // namespace
