// reminder.exe itself: a first run shows its window, a run with reminders
// starts hidden, and both end when Windows ends the session.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "ReminderFakes.h"
#include "ReminderPassword.h"
#include "classlib/IniFiles.h"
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
  // The window of the task-bar button carries the program's title.
  char title[64] = "";
  GetWindowTextA(GetWindow(wnd, GW_OWNER), title, sizeof title);
  EXPECT_STREQ(title, "Orvi Reminder");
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

// A visible top-level window of the program with this caption.
HWND ProgramWindow(DWORD pid, const char* caption) {
  HWND found = nullptr;
  wintest::PumpUntil([&] {
    for (HWND w = FindWindowExA(nullptr, nullptr, nullptr, caption); w; w = FindWindowExA(nullptr, w, nullptr, caption)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      if (owner == pid && IsWindowVisible(w)) found = w;
    }
    return found != nullptr;
  });
  return found;
}

// A window below `parent` (at any depth: controls sit on pages and groups).
HWND ChildOf(HWND parent, const std::string& cls, const std::string& text = {}) {
  for (HWND child : wintest::ChildWindows(parent)) {
    if (wintest::SystemClass(child) == cls && (text.empty() || wintest::WindowText(child) == text)) return child;
    if (HWND below = ChildOf(child, cls, text)) return below;
  }
  return nullptr;
}

// Selects a row of the program's list and clicks one of the list page's
// buttons once it is enabled.
void ClickForRow(HWND wnd, int row, const char* button) {
  const HWND list = ChildOf(wnd, "SysListView32");
  ASSERT_NE(list, nullptr);
  wintest::RemoteBuffer item(list, sizeof(LVITEMA));
  LVITEMA state{};
  state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
  ASSERT_TRUE(item.Write(0, &state, sizeof state));
  wintest::SendWithTimeout(list, LVM_SETITEMSTATE, row, item.Param());
  const HWND b = ChildOf(wnd, "Button", button);
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(wintest::PumpUntil([&] { return IsWindowEnabled(b) != FALSE; }));
  PostMessageA(b, BM_CLICK, 0, 0);
}

TEST(ReminderRun, CopyAppendsTheSelectedReminderAndEditRewritesIt) {
  TTempFolder folder;
  const TDateTime later = classlib::Now() + 1;
  WriteRecords(folder.File("work.dat"), {MakeRecord("Dentist", later, later)});
  wintest::ProgramUnderTest program;
  ASSERT_TRUE(program.Start(SUITE_EXE_REMINDER, {folder.File("work")}));
  const HWND wnd = MainWindowOf(program.Pid());
  ASSERT_NE(wnd, nullptr);
  PostMessageA(wnd, WM_USER, 100, WM_LBUTTONDBLCLK);
  ASSERT_TRUE(wintest::PumpUntil([&] { return IsWindowVisible(wnd) != FALSE; }));

  ClickForRow(wnd, 0, "Copy");
  HWND editor = ProgramWindow(program.Pid(), "Reminder Data");
  ASSERT_NE(editor, nullptr);
  PostMessageA(ChildOf(editor, "Button", "&OK"), BM_CLICK, 0, 0);
  ASSERT_TRUE(wintest::PumpUntil([&] { return ReadRecords(folder.File("work.dat")).size() == 2; }));
  ASSERT_TRUE(wintest::PumpUntil([&] { return !IsWindow(editor); }));

  ClickForRow(wnd, 1, "Edit");
  editor = ProgramWindow(program.Pid(), "Reminder Data");
  ASSERT_NE(editor, nullptr);
  SendMessageA(ChildOf(editor, "Edit"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Doctor"));
  PostMessageA(ChildOf(editor, "Button", "&OK"), BM_CLICK, 0, 0);
  ASSERT_TRUE(wintest::PumpUntil([&] {
    const auto records = ReadRecords(folder.File("work.dat"));
    return records.size() == 2 && records[1].Text.Get() == "Doctor";
  }));
  EXPECT_EQ(ReadRecords(folder.File("work.dat"))[0].Text.Get(), "Dentist");
  EXPECT_EQ(wintest::SendWithTimeout(wnd, WM_QUERYENDSESSION, 0, 0), 1);
  ASSERT_TRUE(program.WaitForExit());
}

TEST(ReminderRun, DeletingAProtectedReminderAsksForThePasswordThatTheFileKeepsOnlyAsAHash) {
  TTempFolder folder;
  const TDateTime later = classlib::Now() + 1;
  TReminderRecord secret = MakeRecord("Secret", later, later), plain = MakeRecord("Plain", later + 1, later + 1);
  secret.NeedPassword = true;
  WriteRecords(folder.File("work.dat"), {secret, plain});
  std::uint8_t salt[16] = {7};
  classlib::TIniFile(folder.File("work.ini"))
      .WriteString("Option", "Password", HashPasswordValue("letmein", std::vector<std::uint8_t>(salt, salt + 16)));
  wintest::ProgramUnderTest program;
  ASSERT_TRUE(program.Start(SUITE_EXE_REMINDER, {folder.File("work")}));
  const HWND wnd = MainWindowOf(program.Pid());
  ASSERT_NE(wnd, nullptr);
  // The tray icon's double click shows the window.
  PostMessageA(wnd, WM_USER, 100, WM_LBUTTONDBLCLK);
  ASSERT_TRUE(wintest::PumpUntil([&] { return IsWindowVisible(wnd) != FALSE; }));
  ClickForRow(wnd, 0, "Delete");

  const HWND question = ProgramWindow(program.Pid(), "Confirm");
  ASSERT_NE(question, nullptr);
  PostMessageA(ChildOf(question, "Button", "&Yes"), BM_CLICK, 0, 0);
  const HWND asking = ProgramWindow(program.Pid(), "Enter Password");
  ASSERT_NE(asking, nullptr);
  SendMessageA(ChildOf(asking, "Edit"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("letmein"));
  PostMessageA(ChildOf(asking, "Button", "&OK"), BM_CLICK, 0, 0);
  ASSERT_TRUE(wintest::PumpUntil([&] { return ReadRecords(folder.File("work.dat")).size() == 1; }));
  EXPECT_EQ(ReadRecords(folder.File("work.dat"))[0].Text.Get(), "Plain");

  EXPECT_EQ(wintest::SendWithTimeout(wnd, WM_QUERYENDSESSION, 0, 0), 1);
  ASSERT_TRUE(program.WaitForExit());
  const std::string stored = classlib::TIniFile(folder.File("work.ini")).ReadString("Option", "Password", "");
  EXPECT_EQ(stored.rfind("h1$", 0), 0u);
  EXPECT_EQ(stored.find("letmein"), std::string::npos);
  EXPECT_TRUE(VerifyPassword(stored, "letmein"));
}

}  // namespace
}  // namespace reminder
