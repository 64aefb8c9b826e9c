// reminder.exe itself: a first run shows its window, a run with reminders
// starts hidden, and both end when Windows ends the session.
#include <gtest/gtest.h>

#include "ReminderFakes.h"
#include "program.h"
#include "remotemem.h"
#include "wintest.h"

namespace reminder {
namespace {

using namespace reminder::testing;

HWND MainWindowOf(DWORD pid) {
  HWND found = nullptr;
  wintest::PumpUntil([&] {
    for (HWND w = FindWindowA("TReminderMainForm", "Orvi Reminder"); w;
         w = FindWindowExA(nullptr, w, "TReminderMainForm", "Orvi Reminder")) {
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      if (owner == pid) found = w;
    }
    return found != nullptr;
  });
  return found;
}

TEST(ReminderRun, AFirstRunShowsTheWindowAndTheSessionsEndEndsIt) {
  TTempFolder folder;
  wintest::ProgramUnderTest program;
  ASSERT_TRUE(program.Start(SUITE_EXE_REMINDER, {folder.File("work")}));
  const HWND wnd = program.WaitForWindow("TReminderMainForm", "Orvi Reminder");
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wintest::SendWithTimeout(wnd, WM_QUERYENDSESSION, 0, 0), 1);
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(program.ExitCode(), 0u);
}

TEST(ReminderRun, WithRemindersItStartsHiddenAndKeepsThemAtTheEnd) {
  TTempFolder folder;
  const TDateTime later = classlib::Now() + 1;
  WriteRecords(folder.File("work.dat"), {MakeRecord("Dentist", later, later)});
  wintest::ProgramUnderTest program;
  ASSERT_TRUE(program.Start(SUITE_EXE_REMINDER, {folder.File("work")}));
  const HWND wnd = MainWindowOf(program.Pid());
  ASSERT_NE(wnd, nullptr);
  EXPECT_FALSE(IsWindowVisible(wnd));
  EXPECT_EQ(wintest::SendWithTimeout(wnd, WM_QUERYENDSESSION, 0, 0), 1);
  ASSERT_TRUE(program.WaitForExit());
  const std::vector<TReminderRecord> records = ReadRecords(folder.File("work.dat"));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Text.Get(), "Dentist");
}

}  // namespace
}  // namespace reminder
