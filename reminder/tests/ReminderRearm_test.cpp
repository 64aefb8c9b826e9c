#include "ReminderRearm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "classlib/SysUtils.h"

namespace reminder {
namespace {

TDateTime DT(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
  return classlib::EncodeDate(y, m, d) + classlib::EncodeTime(h, n, s, 0);
}

constexpr double kSecond = 1.0 / 86400.0;

// Times compare to the millisecond: the rule gives whole steps, and the
// floating-point sum of several steps may differ from the product in its
// last bits. The values are copied first: record fields are unaligned.
#define EXPECT_SAME_TIME(actual, expected) \
  EXPECT_NEAR(double{actual}, double{expected}, kSecond / 1000)

TEST(ReminderRearm, NextSettingTimeForEveryKind) {
  const TDateTime s = DT(2024, 1, 10, 9, 0);
  const TDateTime now = DT(2024, 1, 10, 9, 30);
  struct Case {
    int Kind;
    TDateTime Next;
  } cases[] = {
      {0, s},
      {1, DT(2024, 1, 10, 10)}, {2, DT(2024, 1, 10, 11)}, {3, DT(2024, 1, 10, 12)},
      {4, DT(2024, 1, 10, 13)}, {5, DT(2024, 1, 10, 14)}, {6, DT(2024, 1, 10, 15)},
      {7, DT(2024, 1, 10, 16)}, {8, DT(2024, 1, 10, 17)},
      {9, DT(2024, 1, 11, 9)},  {10, DT(2024, 1, 12, 9)}, {11, DT(2024, 1, 13, 9)},
      {12, DT(2024, 1, 17, 9)}, {13, DT(2024, 1, 24, 9)}, {14, DT(2024, 1, 31, 9)},
      {15, DT(2024, 2, 10, 9)}, {16, DT(2024, 3, 10, 9)}, {17, DT(2024, 4, 10, 9)},
      {18, DT(2024, 5, 10, 9)}, {19, DT(2024, 6, 10, 9)}, {20, DT(2024, 7, 10, 9)},
      {21, DT(2025, 1, 10, 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kind);
    EXPECT_SAME_TIME(NextSettingTime(c.Kind, s, now), c.Next);
  }
}

TEST(ReminderRearm, CalendarEdgesAndLateDismissals) {
  struct Case {
    const char* What;
    int Kind;
    TDateTime Setting, Now, Next;
  } cases[] = {
      {"monthly 31 January reaches 29 February in a leap year", 15, DT(2024, 1, 31, 8),
       DT(2024, 2, 1), DT(2024, 2, 29, 8)},
      {"then stays on the 29th", 15, DT(2024, 2, 29, 8), DT(2024, 3, 1), DT(2024, 3, 29, 8)},
      {"31 January dismissed on 5 March: cut once, stays cut", 15, DT(2024, 1, 31, 8),
       DT(2024, 3, 5), DT(2024, 3, 29, 8)},
      {"the same in a common year", 15, DT(2023, 1, 31, 8), DT(2023, 3, 5), DT(2023, 3, 28, 8)},
      {"every 6 months from 31 August", 20, DT(2023, 8, 31), DT(2023, 9, 1), DT(2024, 2, 29)},
      {"yearly 29 February 2000 dismissed in March 2003", 21, DT(2000, 2, 29, 7),
       DT(2003, 3, 10), DT(2004, 2, 28, 7)},
      {"yearly years behind comes forward year by year", 21, DT(1990, 6, 1, 12),
       DT(2024, 6, 1, 13), DT(2025, 6, 1, 12)},
      {"every 2 hours dismissed 7 hours late", 2, DT(2024, 1, 10, 9), DT(2024, 1, 10, 16),
       DT(2024, 1, 10, 17)},
      {"daily missed for 3 days", 9, DT(2024, 1, 10, 9), DT(2024, 1, 13, 12),
       DT(2024, 1, 14, 9)},
      {"weekly across the year end", 12, DT(2023, 12, 28, 18), DT(2024, 1, 2),
       DT(2024, 1, 4, 18)},
      {"now equal to the setting time: not later, no step", 1, DT(2024, 1, 10, 9),
       DT(2024, 1, 10, 9), DT(2024, 1, 10, 9)},
      {"fired a second after the setting time", 1, DT(2024, 1, 10, 9),
       DT(2024, 1, 10, 9, 0, 1), DT(2024, 1, 10, 10)},
      {"setting time ahead of now stays", 9, DT(2024, 1, 20, 9), DT(2024, 1, 10),
       DT(2024, 1, 20, 9)},
      {"unknown kind has no step", 22, DT(2024, 1, 10, 9), DT(2024, 2, 10), DT(2024, 1, 10, 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_SAME_TIME(NextSettingTime(c.Kind, c.Setting, c.Now), c.Next);
  }
}

TEST(ReminderRearm, HourlyFromTheYearOneEndsAtOnce) {
  TDateTime now = DT(2024, 5, 5, 5, 5, 5);
  TDateTime next = NextSettingTime(1, DT(1, 1, 1), now);
  EXPECT_GE(next, now);
  EXPECT_LT(next, now + 1.0 / 24 + kSecond);
}

TEST(ReminderRearm, ValidTimesAreTheYearsOneTo9999) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(IsValidReminderTime(DT(1, 1, 1)));
  EXPECT_TRUE(IsValidReminderTime(DT(9999, 12, 31, 23, 59, 59)));
  EXPECT_TRUE(IsValidReminderTime(0));
  EXPECT_FALSE(IsValidReminderTime(DT(1, 1, 1) - kSecond));
  EXPECT_FALSE(IsValidReminderTime(DT(9999, 12, 31) + 1));
  EXPECT_FALSE(IsValidReminderTime(nan));
  EXPECT_FALSE(IsValidReminderTime(inf));
  EXPECT_FALSE(IsValidReminderTime(-inf));
  EXPECT_FALSE(IsValidReminderTime(1e300));
}

TEST(ReminderRearm, RearmRecordOutcomes) {
  const TDateTime now = DT(2024, 1, 10, 12);
  TReminderRecord rec = ClearedReminderRecord();
  rec.TriggerType = 9;
  rec.SettingTime = DT(2024, 1, 10, 9);
  rec.TriggerTime = now + 0.01;
  rec.Overdue = true;
  ASSERT_EQ(RearmRecord(rec, now), TRearmResult::Rearmed);
  EXPECT_SAME_TIME(rec.SettingTime, DT(2024, 1, 11, 9));
  EXPECT_EQ(double{rec.TriggerTime}, double{rec.SettingTime});
  EXPECT_FALSE(rec.Overdue);

  TReminderRecord once = ClearedReminderRecord();
  once.SettingTime = once.TriggerTime = DT(2024, 1, 1);
  TReminderRecord before = once;
  EXPECT_EQ(RearmRecord(once, now), TRearmResult::Once);
  EXPECT_TRUE(SameReminder(once, before));

  for (int kind : {22, -1, 1000000}) {
    TReminderRecord odd = before;
    odd.TriggerType = kind;
    EXPECT_EQ(RearmRecord(odd, now), TRearmResult::UnknownKind) << kind;
    EXPECT_EQ(double{odd.SettingTime}, double{before.SettingTime});
  }

  TReminderRecord damaged = before;
  damaged.TriggerType = 1;
  damaged.SettingTime = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(RearmRecord(damaged, now), TRearmResult::Damaged);
  EXPECT_TRUE(std::isnan(damaged.SettingTime));
  EXPECT_EQ(double{damaged.TriggerTime}, double{before.TriggerTime});
}

}  // namespace
}  // namespace reminder
