#include "TimeAccount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hourwick {
namespace {

using classlib::EncodeDate;
using classlib::EncodeTime;
using classlib::TDateTime;

TDateTime At(int y, int m, int d, int hour = 12, int min = 0) {
  return EncodeDate(y, m, d) + EncodeTime(hour, min, 0, 0);
}

// An account whose clock the test moves; the project was created on
// Tuesday 15 December 2026 and is open.
class TimeAccountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    classlib::SetClock([this] { return now; });
    now = At(2026, 12, 15, 9);
    account.CurrentProject = NewProjectRec("Test", now, account.GetWeekStart(), account.GetMonthStart());
    account.RecordIndex = 0;
  }
  void TearDown() override { classlib::SetClock(nullptr); }
  void Minutes(int n) {
    for (int i = 0; i < n; ++i) account.CountMinute();
  }

  TDateTime now = 0;
  TTimeAccount account;
  TProjectRec& p = account.CurrentProject;
};

TEST_F(TimeAccountTest, WeekStartsOnMondayAndMonthOnTheFirst) {
  struct Case {
    int day;  // of December 2026; the 14th is a Monday
    int weekStartDay;
  };
  const Case cases[] = {{14, 14}, {15, 14}, {19, 14}, {20, 14}, {21, 21}, {27, 21}};
  for (const Case& c : cases) {
    now = At(2026, 12, c.day, 23, 59);
    EXPECT_EQ(account.GetWeekStart(), EncodeDate(2026, 12, c.weekStartDay)) << "day " << c.day;
    EXPECT_EQ(account.GetMonthStart(), EncodeDate(2026, 12, 1)) << "day " << c.day;
  }
  now = At(2027, 1, 1, 0, 0);
  EXPECT_EQ(account.GetMonthStart(), EncodeDate(2027, 1, 1));
  EXPECT_EQ(account.GetWeekStart(), EncodeDate(2026, 12, 28));
  EXPECT_EQ(account.Today(), EncodeDate(2027, 1, 1));
}

TEST_F(TimeAccountTest, MinutesOfOneDayCountIntoEveryPeriod) {
  Minutes(2);
  EXPECT_EQ(p.TotalMinutes, 2u);
  EXPECT_EQ(p.DayMinutes[0], 2);
  EXPECT_EQ(p.WeekMinutes, 2);
  EXPECT_EQ(p.MonthMinutes, 2);
  EXPECT_EQ(p.LastUsed, now);
}

TEST_F(TimeAccountTest, TheMinuteThatCrossesMidnightCountsIntoTheTotalOnly) {
  Minutes(5);
  now = At(2026, 12, 16, 0, 0) + EncodeTime(0, 0, 30, 0);
  Minutes(1);
  EXPECT_EQ(p.TotalMinutes, 6u);
  EXPECT_EQ(p.DayMinutes[0], 0);
  EXPECT_EQ(p.DayMinutes[1], 5);
  EXPECT_EQ(p.CurrentDay, EncodeDate(2026, 12, 16));
  EXPECT_EQ(p.WeekMinutes, 6);
  Minutes(1);
  EXPECT_EQ(p.DayMinutes[0], 1);
}

TEST_F(TimeAccountTest, TheFirstMinuteOfAMondayStartsTheWeekAtZero) {
  Minutes(3);
  now = At(2026, 12, 21, 0, 1);
  Minutes(1);
  EXPECT_EQ(p.WeekMinutes, 0);
  EXPECT_EQ(p.WeekStart, EncodeDate(2026, 12, 21));
  EXPECT_EQ(p.MonthMinutes, 4);
  EXPECT_EQ(p.TotalMinutes, 4u);
  Minutes(2);
  EXPECT_EQ(p.WeekMinutes, 2);
}

TEST_F(TimeAccountTest, TheFirstMinuteOfAMonthStartsTheMonthAtZero) {
  Minutes(3);
  now = At(2027, 1, 1, 0, 0);
  Minutes(1);
  EXPECT_EQ(p.MonthMinutes, 0);
  EXPECT_EQ(p.MonthStart, EncodeDate(2027, 1, 1));
  // 1 January 2027 is a Friday: the week of Monday 28 December began too.
  EXPECT_EQ(p.WeekStart, EncodeDate(2026, 12, 28));
  EXPECT_EQ(p.WeekMinutes, 0);
  EXPECT_EQ(p.DayMinutes[0], 0);
  EXPECT_EQ(p.DayMinutes[17], 3);
  EXPECT_EQ(p.TotalMinutes, 4u);
}

TEST_F(TimeAccountTest, OpeningAProjectRollsItsPeriodsWithoutCounting) {
  for (int k = 0; k < 28; ++k) p.DayMinutes[k] = static_cast<std::uint16_t>(100 + k);
  p.WeekMinutes = 50;
  p.MonthMinutes = 60;

  now = At(2026, 12, 18, 8);  // 3 days later, same week and month
  account.RollPeriods();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(p.DayMinutes[k], 0) << k;
  for (int k = 3; k < 28; ++k) EXPECT_EQ(p.DayMinutes[k], 100 + k - 3) << k;
  EXPECT_EQ(p.CurrentDay, EncodeDate(2026, 12, 18));
  EXPECT_EQ(p.WeekMinutes, 50);
  EXPECT_EQ(p.MonthMinutes, 60);
  EXPECT_EQ(p.TotalMinutes, 0u);

  now = At(2027, 1, 27, 8);  // 40 days later
  account.RollPeriods();
  for (int k = 0; k < 28; ++k) EXPECT_EQ(p.DayMinutes[k], 0) << k;
  EXPECT_EQ(p.CurrentDay, EncodeDate(2027, 1, 27));
  EXPECT_EQ(p.WeekMinutes, 0);
  EXPECT_EQ(p.WeekStart, EncodeDate(2027, 1, 25));
  EXPECT_EQ(p.MonthMinutes, 0);
  EXPECT_EQ(p.MonthStart, EncodeDate(2027, 1, 1));
}

TEST_F(TimeAccountTest, ACurrentDayInTheFutureStartsWithZeroDays) {
  Minutes(7);
  p.CurrentDay = EncodeDate(2026, 12, 20);
  account.RollPeriods();
  for (int k = 0; k < 28; ++k) EXPECT_EQ(p.DayMinutes[k], 0) << k;
  EXPECT_EQ(p.CurrentDay, EncodeDate(2026, 12, 15));
  // The clock was set back: the stored week and month go on counting.
  p.WeekStart = EncodeDate(2026, 12, 21);
  Minutes(1);
  EXPECT_EQ(p.WeekMinutes, 8);
  EXPECT_EQ(p.DayMinutes[0], 1);
}

TEST_F(TimeAccountTest, ADamagedRecordStartsItsPeriodsAnew) {
  p.CurrentDay = std::numeric_limits<double>::quiet_NaN();
  p.WeekStart = std::numeric_limits<double>::infinity() * -1;
  p.MonthStart = std::numeric_limits<double>::quiet_NaN();
  p.DayMinutes[4] = 9;
  Minutes(1);
  EXPECT_EQ(p.CurrentDay, EncodeDate(2026, 12, 15));
  EXPECT_EQ(p.DayMinutes[4], 0);
  EXPECT_EQ(p.WeekStart, EncodeDate(2026, 12, 14));
  EXPECT_EQ(p.MonthStart, EncodeDate(2026, 12, 1));
  Minutes(1);
  EXPECT_EQ(p.DayMinutes[0], 1);
  EXPECT_EQ(p.WeekMinutes, 1);
  EXPECT_EQ(p.MonthMinutes, 1);
}

TEST_F(TimeAccountTest, ShowsTheCounterOfTheDisplayModeWithTheFull32BitTotal) {
  p.TotalMinutes = 70000;
  p.MonthMinutes = 3000;
  p.WeekMinutes = 420;
  p.DayMinutes[0] = 7;
  const std::pair<std::uint8_t, std::uint32_t> modes[] = {{dmTotal, 70000}, {dmMonth, 3000}, {dmWeek, 420}, {dmDay, 7}};
  for (auto [mode, minutes] : modes) {
    account.DisplayMode = mode;
    EXPECT_EQ(account.ShownMinutes(), minutes) << int(mode);
  }
  EXPECT_EQ(TTimeAccount::MinutesToHours(70000), 1166u);
  EXPECT_EQ(TTimeAccount::MinutesRemainder(70000), 40u);
  EXPECT_EQ(TTimeAccount::MinutesToHours(0xFFFFFFFFu), 71582788u);
  EXPECT_EQ(TTimeAccount::MinutesRemainder(0xFFFFFFFFu), 15u);
}

TEST(AutoSave, FirstSaveFollowsAfterIntervalPlusOneMinutesThenEveryInterval) {
  struct Case {
    std::uint8_t interval;
    std::vector<int> savesInFirst16;
  };
  const Case cases[] = {{5, {6, 11, 16}}, {1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
                        // An interval of 0 (left by a failed settings read) saves every minute.
                        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
                        {60, {}}};
  for (const Case& c : cases) {
    TTimeAccount account;
    account.AutoSaveInterval = c.interval;
    std::vector<int> saves;
    for (int minute = 1; minute <= 16; ++minute)
      if (account.AutoSaveDue()) saves.push_back(minute);
    EXPECT_EQ(saves, c.savesInFirst16) << "interval " << int(c.interval);
  }
}

}  // namespace
}  // namespace hourwick
