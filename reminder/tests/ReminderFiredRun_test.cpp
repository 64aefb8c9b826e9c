// The reminder's test build driven from outside, as a person would use it:
// a reminder comes due, its window shows it and each answer changes the data
// file; exit reminders count down and ask Windows through the recording
// backend, whose log tells what Windows would have been asked.
#include <gtest/gtest.h>

#include "ReminderFakes.h"
#include "classlib/IniFiles.h"
#include "program.h"
#include "remotemem.h"
#include "wintest.h"

namespace reminder {
namespace {

using namespace reminder::testing;

constexpr double kSecond = 1.0 / 86400;

BOOL CALLBACK CollectChild(HWND wnd, LPARAM lp) {
  reinterpret_cast<std::vector<HWND>*>(lp)->push_back(wnd);
  return TRUE;
}

// Every window inside `parent`, at any depth.
std::vector<HWND> Descendants(HWND parent) {
  std::vector<HWND> all;
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&all));
  return all;
}

HWND ChildWithText(HWND parent, const std::string& text) {
  for (HWND w : Descendants(parent))
    if (wintest::WindowText(w) == text) return w;
  return nullptr;
}

HWND ChildOfClass(HWND parent, const std::string& cls) {
  for (HWND w : Descendants(parent))
    if (wintest::SystemClass(w) == cls) return w;
  return nullptr;
}

class ReminderDriven : public ::testing::Test {
 protected:
  ReminderDriven() { Later = MakeRecord("later", classlib::Now() + 2, classlib::Now() + 2); }
  ~ReminderDriven() override {
    if (Program.Running()) {
      HWND main = FindMain();
      if (main) wintest::SendWithTimeout(main, WM_QUERYENDSESSION, 0, 0);
      Program.WaitForExit();
    }
  }
  // Starts the program with `rec` due a few seconds after the start, beside
  // a reminder for the day after tomorrow.
  void StartWith(TReminderRecord rec, bool autoPopUp) {
    const TDateTime due = classlib::Now() + 3 * kSecond;
    rec.SettingTime = due;
    rec.TriggerTime = due;
    WriteRecords(Folder.File("work.dat"), {rec, Later});
    classlib::TIniFile(Folder.File("work.ini")).WriteBool("Option", "AutoPopUp", autoPopUp);
    ASSERT_TRUE(Program.Start(SUITE_EXE_REMINDER_RECORDING, {Folder.File("work")}));
  }
  HWND FindMain() {
    for (HWND w = FindWindowA("TReminderMainForm", nullptr); w; w = FindWindowExA(nullptr, w, "TReminderMainForm", nullptr)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      if (owner == Program.Pid()) return w;
    }
    return nullptr;
  }
  std::string Effects() { return wintest::ReadWholeFile(Folder.File("work.effects")); }
  TReminderRecord Find(const std::string& text) {
    for (const TReminderRecord& r : ReadRecords(Folder.File("work.dat")))
      if (r.Text.Get() == text) return r;
    return ClearedReminderRecord();
  }
  // Waits until the data file holds `count` records and no reminder waits.
  bool Settled(std::size_t count) {
    return wintest::PumpUntil([&] {
      return !Exists(Folder.File("work.tri")) && ReadRecords(Folder.File("work.dat")).size() == count;
    }, std::chrono::seconds(10));
  }

  TTempFolder Folder;
  wintest::ProgramUnderTest Program;
  TReminderRecord Later;
};

TEST_F(ReminderDriven, ADueReminderShowsItsWindowAndEachAnswerChangesTheDataFile) {
  enum TWay { Dismiss, RemindAgain };
  struct Case {
    const char* What;
    int Kind;
    TWay Way;
    bool Kept;
  } cases[] = {
      {"once-only, dismissed", 0, Dismiss, false},
      {"daily, OK", 9, Dismiss, true},
      {"once-only, again in 10 minutes", 0, RemindAgain, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TReminderRecord rec = MakeRecord("Call the plumber", 0, 0, c.Kind);
    StartWith(rec, true);
    const HWND window = Program.WaitForWindow("TReminderTriggerForm", "Reminder", std::chrono::seconds(30));
    ASSERT_NE(window, nullptr);
    const HWND memo = ChildOfClass(window, "Edit");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(wintest::WindowText(memo), "Call the plumber");
    const TDateTime answered = classlib::Now();
    const TDateTime setting = ReadRecords(Folder.File("work.tri"))[0].SettingTime;
    if (c.Way == Dismiss) {
      wintest::Click(ChildWithText(window, c.Kind == 0 ? "Dismiss" : "OK"));
    } else {
      ASSERT_TRUE(wintest::SelectListItem(ChildOfClass(window, "ComboBox"), "10 Minutes"));
      wintest::Click(ChildWithText(window, "Remind again in"));
    }
    ASSERT_TRUE(Settled(c.Kept ? 2 : 1));
    if (c.Kind == 9) EXPECT_NEAR(Find("Call the plumber").SettingTime, setting + 1, 1e-6);
    if (c.Way == RemindAgain)
      EXPECT_NEAR(Find("Call the plumber").TriggerTime, answered + 10.0 / 1440, 30 * kSecond);
    EXPECT_NE(Effects().find("sound default"), std::string::npos);
    EXPECT_EQ(wintest::SendWithTimeout(FindMain(), WM_QUERYENDSESSION, 0, 0), 1);
    ASSERT_TRUE(Program.WaitForExit());
    std::filesystem::remove(Folder.File("work.effects"));
  }
}

TEST_F(ReminderDriven, AShutDownReminderCountsDownAndDoNowAsksWindowsAbortNothing) {
  TReminderRecord rec = MakeRecord("Time to go home", 0, 0, 0);
  rec.RunProgram = true;
  rec.Program.Set("SHUTDOWN");
  StartWith(rec, false);
  HWND countdown = Program.WaitForWindow("TRebootForm", "Shut Down - Orvi Reminder", std::chrono::seconds(30));
  ASSERT_NE(countdown, nullptr);
  wintest::Click(ChildWithText(countdown, "&Abort"));
  ASSERT_TRUE(wintest::PumpUntil([&] { return !IsWindow(countdown); }, std::chrono::seconds(10)));
  // Aborted, nothing is asked of Windows, and the reminder waits.
  wintest::PumpUntil([] { return false; }, std::chrono::milliseconds(500));
  EXPECT_TRUE(Program.Running());
  EXPECT_EQ(Effects().find("exit"), std::string::npos);
  EXPECT_TRUE(Exists(Folder.File("work.tri")));
  EXPECT_EQ(wintest::SendWithTimeout(FindMain(), WM_QUERYENDSESSION, 0, 0), 1);
  ASSERT_TRUE(Program.WaitForExit());

  // The aborted one comes back overdue a minute after the start: too long
  // to wait; a new one does Now.
  std::filesystem::remove(Folder.File("work.dat"));
  StartWith(rec, false);
  countdown = Program.WaitForWindow("TRebootForm", "Shut Down - Orvi Reminder", std::chrono::seconds(30));
  ASSERT_NE(countdown, nullptr);
  wintest::Click(ChildWithText(countdown, "&Do Now!"));
  ASSERT_TRUE(Program.WaitForExit(std::chrono::seconds(10)));
  // Power off without force, and the once-only reminder settled first.
  EXPECT_NE(Effects().find("exit 8\n"), std::string::npos) << Effects();
  EXPECT_FALSE(Exists(Folder.File("work.tri")));
  EXPECT_EQ(ReadRecords(Folder.File("work.dat")).size(), 1u);
}

// Left over from a day the computer was off, a forced shut-down must not
// power off a computer the moment it starts: it waits on the countdown.
TEST_F(ReminderDriven, AnOverdueForcedShutDownAtStartWaitsOnTheCountdown) {
  TReminderRecord rec = MakeRecord("Power off", classlib::Now() - 1, classlib::Now() - 1, 0);
  rec.RunProgram = true;
  rec.Program.Set("FORCESHUTDOWN");
  WriteRecords(Folder.File("work.dat"), {rec, Later});
  ASSERT_TRUE(Program.Start(SUITE_EXE_REMINDER_RECORDING, {Folder.File("work")}));
  // The start staggers overdue reminders from a minute on.
  const HWND countdown = Program.WaitForWindow("TRebootForm", "Shut Down - Orvi Reminder", std::chrono::seconds(90));
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(Effects().find("exit"), std::string::npos);
  wintest::Click(ChildWithText(countdown, "&Abort"));
  ASSERT_TRUE(wintest::PumpUntil([&] { return !IsWindow(countdown); }, std::chrono::seconds(10)));
  EXPECT_TRUE(Program.Running());
  EXPECT_EQ(Effects().find("exit"), std::string::npos);
}

TEST_F(ReminderDriven, AForcedLogOffActsAtOnceAndARefusalIsShown) {
  TReminderRecord rec = MakeRecord("Leave", 0, 0, 0);
  rec.RunProgram = true;
  rec.Program.Set("FORCELOGOFF");
  rec.AutoDismiss = true;
  StartWith(rec, false);
  ASSERT_TRUE(Program.WaitForExit(std::chrono::seconds(30)));
  EXPECT_NE(Effects().find("exit 4\n"), std::string::npos) << Effects();
  EXPECT_EQ(ReadRecords(Folder.File("work.dat")).size(), 1u);

  std::filesystem::remove(Folder.File("work.effects"));
  WriteBytes(Folder.File("work.refuse"), "");
  StartWith(rec, false);
  const HWND error = Program.WaitForWindow("", "Error", std::chrono::seconds(30));
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(Program.Running());
  EXPECT_EQ(Effects().find("exit"), std::string::npos);
  PostMessageA(error, WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace reminder
