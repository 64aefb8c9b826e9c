#include "ReminderShell.h"

#include <gtest/gtest.h>

namespace reminder {
namespace {

TEST(ReminderShell, HotKeyChoicesMapToTheirModifiersAndLetters) {
  struct Case {
    int item;
    const char* text;
    unsigned modifiers, key;
  };
  const Case cases[] = {
      {1, "Ctrl+A", kModControl, 'A'},           {22, "Ctrl+V", kModControl, 'V'},
      {27, "Win+A", kModWin, 'A'},               {52, "Win+Z", kModWin, 'Z'},
      {53, "Ctrl+Alt+A", kModControl | kModAlt, 'A'}, {79, "Ctrl+Shift+A", kModControl | kModShift, 'A'},
      {104, "Ctrl+Shift+Z", kModControl | kModShift, 'Z'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HotKeyChoiceText(c.item), c.text);
    THotKeyCombo combo;
    ASSERT_TRUE(HotKeyOfChoice(c.item, combo)) << c.item;
    EXPECT_EQ(combo.Modifiers, c.modifiers) << c.item;
    EXPECT_EQ(combo.Key, c.key) << c.item;
  }
  THotKeyCombo combo;
  EXPECT_FALSE(HotKeyOfChoice(0, combo));
  EXPECT_FALSE(HotKeyOfChoice(105, combo));
  EXPECT_EQ(HotKeyChoiceText(0), "None");
}

TEST(ReminderShell, AtomsAreNamedAfterTheOptionsFile) {
  EXPECT_EQ(HotKeyAtomName(1, "C:\\Apps\\work.ini"), "OrviReminderHotkey1work");
  EXPECT_EQ(HotKeyAtomName(3, "C:\\Apps\\work.ini"), "OrviReminderHotkey3work");
  EXPECT_EQ(HotKeyAtomName(2, "C:\\Programs\\Reminder.ini"), "OrviReminderHotkey2Reminder");
}

TEST(ReminderShell, TrayTipsCountTodaysReminders) {
  EXPECT_EQ(TrayTip("Orvi Reminder", 0), "Orvi Reminder - no reminder today");
  EXPECT_EQ(TrayTip("Orvi Reminder", 1), "Orvi Reminder - 1 reminder today");
  EXPECT_EQ(TrayTip("Orvi Reminder", 12), "Orvi Reminder - 12 reminders today");
  EXPECT_LE(TrayTip("Orvi Reminder", 9999).size(), 63u);
}

TEST(ReminderShell, TheBlinkingIconShowsTheQueue) {
  EXPECT_EQ(QueuePicture(0), -1);
  EXPECT_EQ(QueuePicture(1), 6);
  EXPECT_EQ(QueuePicture(2), 11);
  EXPECT_EQ(QueuePicture(3), 12);
  EXPECT_EQ(QueuePicture(9), 13);
  EXPECT_EQ(QueueTip("Orvi Reminder", 1), "Orvi Reminder - 1 reminder in queue");
  EXPECT_EQ(QueueTip("Orvi Reminder", 2), "Orvi Reminder - 2 reminders in queue");
}

TEST(ReminderShell, OverduePictures) {
  int count = 0;
  for (int i = 0; i < 44; ++i) count += IsOverduePicture(i) ? 1 : 0;
  EXPECT_EQ(count, 22);
  EXPECT_TRUE(IsOverduePicture(43));
  EXPECT_FALSE(IsOverduePicture(0));
  EXPECT_FALSE(IsOverduePicture(42));
}

}  // namespace
}  // namespace reminder
