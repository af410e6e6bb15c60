// SPDX-License-Identifier: MIT

#include "PlanInput.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

// Only zero-padded YYYY-MM-DD with years from 1000 to 2999 and real days is taken: 2000-02-29 is
// accepted and 1900-02-29 refused, since 1900 is not a leap year. Surrounding blanks, other
// separators, a sign, a missing dash and full-width digits are refused as well.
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
  // The month must have exactly two digits, and the year the same range as dates, so 3000-01 is
  // refused.
  for (const char* bad : {"", "2026-13", "2026-00", "2026-1", "2026-012", "202612", "2026-12-01", "3000-01"}) {
    EXPECT_EQ(ReadPlanMonth(bad), std::nullopt) << bad;
  }
}

TEST(ReadPlanMonths, TakesOneToTenYearsOfMonths) {
  EXPECT_EQ(ReadPlanMonths("1"), 1);
  // Leading zeros are allowed up to three digits ("012" is 12), but a fourth digit ("0120") is
  // refused, as is a number too large for an int, which does not overflow into a value in range.
  EXPECT_EQ(ReadPlanMonths("012"), 12);
  EXPECT_EQ(ReadPlanMonths("120"), 120);
  for (const char* bad : {"", "0", "121", "-1", "1e2", "0120", " 12", "99999999999"}) {
    EXPECT_EQ(ReadPlanMonths(bad), std::nullopt) << bad;
  }
}

TEST(ReadAlarmTime, TakesHoursAndMinutesOfADay) {
  EXPECT_EQ(ReadAlarmTime("08:30"), 8 * 60 + 30);
  // The hour may have one digit or two, but the minutes must have exactly two; 24:00 and minute 60
  // are out of range.
  EXPECT_EQ(ReadAlarmTime("8:30"), 8 * 60 + 30);
  EXPECT_EQ(ReadAlarmTime("00:00"), 0);
  EXPECT_EQ(ReadAlarmTime("23:59"), 23 * 60 + 59);
  for (const char* bad : {"", "24:00", "12:60", "8", "8:3", "008:30", ":30", "08:30:00", "08-30", "ab:cd"}) {
    EXPECT_EQ(ReadAlarmTime(bad), std::nullopt) << bad;
  }
}

// Sets one bit for each kind, indexed by the kind's value.
AlarmKindSet Kinds(std::initializer_list<EventKind> kinds) {
  AlarmKindSet set;
  for (const EventKind kind : kinds) set.set(static_cast<std::size_t>(kind));
  return set;
}

TEST(ReadAlarmKinds, TakesKeysSeparatedByCommas) {
  // Keys must be lower case and separated by a bare comma. A repeated key, an empty item or a
  // blank is refused, while an empty text is the empty set, meaning no reminders.
  EXPECT_EQ(ReadAlarmKinds("critical,tenchusatsu,tenchusatsu-month,tenchusatsu-year"), DefaultAlarmKinds);
  EXPECT_EQ(ReadAlarmKinds("taian,critical"), Kinds({EventKind::CriticalDay, EventKind::Taian}));
  EXPECT_EQ(ReadAlarmKinds("tensha,ichiryu"), Kinds({EventKind::Tenshanichi, EventKind::Ichiryumanbaibi}));
  EXPECT_EQ(ReadAlarmKinds(""), AlarmKindSet{});
  for (const char* bad : {"critical,", ",critical", "critical,,taian", "critical, taian", "Critical", "tenshanichi",
                          "critical,critical", "daian", ","}) {
    EXPECT_EQ(ReadAlarmKinds(bad), std::nullopt) << bad;
  }
  for (const AlarmKindSet& kinds : {DefaultAlarmKinds, AlarmKindSet{}, AlarmKindSet{}.set(), Kinds({EventKind::Taian})}) {
    // AlarmKindsText writes what ReadAlarmKinds reads back unchanged, including the empty set and
    // the full set.
    EXPECT_EQ(ReadAlarmKinds(AlarmKindsText(kinds)), kinds) << kinds;
  }
}

TEST(ReadCalendarRequest, RemindsOfTheWarningKindsUnlessAsked) {
  const auto read = [](std::optional<std::string> kinds) {
    // No from date or month count, an alarm at 8:00 and 2026-12 as the default month; the option
    // names appear in messages, and the quoting lambda wraps a bad value in single quotes.
    return ReadCalendarRequest({std::nullopt, std::nullopt, "8:00", std::move(kinds)}, {2026, 12},
                               {"--from", "--months", "--alarm", "--alarm-kinds"},
                               [](std::string_view value) { return "'" + std::string(value) + "'"; },
                               CommandLineWording);
  };
  // An absent --alarm-kinds gives the warning kinds, while an empty one gives none.
  EXPECT_EQ(std::get<CalendarRequest>(read(std::nullopt)).AlarmKinds, DefaultAlarmKinds);
  EXPECT_EQ(std::get<CalendarRequest>(read("")).AlarmKinds, AlarmKindSet{});
  EXPECT_EQ(std::get<CalendarRequest>(read("ichiryu")).AlarmKinds, Kinds({EventKind::Ichiryumanbaibi}));
  // The message lists all seven keys in their order and quotes the whole value given, not just the
  // bad key.
  EXPECT_EQ(std::get<std::string>(read("critical,x")),
            "--alarm-kinds には critical, tenchusatsu, tenchusatsu-month, tenchusatsu-year, tensha, ichiryu, taian "
            "から選んでコンマで区切って指定してください: 'critical,x'");
}

}  // namespace
