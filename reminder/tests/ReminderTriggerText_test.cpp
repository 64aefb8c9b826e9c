// What the fired-reminder window and the countdown say, and the times of
// "Remind again in" and of the automatic close.
#include "ReminderTriggerText.h"

#include <gtest/gtest.h>

namespace reminder {
namespace {

TEST(FiredReminderTexts, KindTextsWithTheOverdueMark) {
  struct Case {
    int Kind;
    bool Overdue;
    const char* Text;
  } cases[] = {
      {0, false, "This is one time reminder"},
      {1, false, "This is every 1 hour reminder"},
      {8, false, "This is every 8 hours reminder"},
      {9, false, "This is every 1 day reminder"},
      {11, true, "This is every 3 days reminder (overdue)"},
      {12, false, "This is every 1 week reminder"},
      {14, false, "This is every 3 weeks reminder"},
      {15, false, "This is every 1 month reminder"},
      {16, false, "This is every 2  months reminder"},
      {20, true, "This is every 6  months reminder (overdue)"},
      {21, false, "This is annually reminder"},
  };
  for (const Case& c : cases) EXPECT_EQ(FiredKindText(c.Kind, c.Overdue).value_or("none"), c.Text) << c.Kind;
  EXPECT_FALSE(FiredKindText(22, false));
  EXPECT_FALSE(FiredKindText(-1, true));
}

TEST(FiredReminderTexts, RemindAgainChoicesAndTheirDelays) {
  constexpr double kMinute = 1.0 / 1440;
  struct Case {
    int Item;
    const char* Text;
    double Delay;
  } cases[] = {
      {0, "5 Minutes", 5 * kMinute},    {10, "55 Minutes", 55 * kMinute}, {11, "1 Hour", 60 * kMinute},
      {12, "2 Hours", 2.0 / 24},        {18, "8 Hours", 8.0 / 24},        {19, "1 day", 1},
      {20, "2 days", 2},                {22, "4 days", 4},                {23, "1 week", 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RemindAgainText(c.Item), c.Text);
    EXPECT_NEAR(RemindAgainDelay(c.Item), c.Delay, 1e-9) << c.Text;
  }
  EXPECT_NEAR(RemindAgainDelay(99), 5 * kMinute, 1e-9);
}

TEST(FiredReminderTexts, AutoCloseMinutesAndCountdownWording) {
  const int minutes[] = {1, 2, 3, 4, 5, 10, 20, 30};
  for (int item = 0; item < 8; ++item) EXPECT_EQ(AutoCloseMinutes(item), minutes[item]);
  // A damaged option file cannot make the window close at once or never.
  EXPECT_EQ(AutoCloseMinutes(-3), 1);
  EXPECT_EQ(AutoCloseMinutes(40), 30);

  EXPECT_STREQ(CountdownTexts(0).Caption, "Shut Down - Orvi Reminder");
  EXPECT_STREQ(CountdownTexts(1).Scheduled, "The computer has been scheduled to reboot.");
  EXPECT_STREQ(CountdownTexts(2).Warning, "Closing this window will log off the computer.");
  EXPECT_EQ(CountdownTimerText(59), "The process will be performed within 59 seconds.");
}

}  // namespace
}  // namespace reminder
