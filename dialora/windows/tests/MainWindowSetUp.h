// What every test of the real main window in this process sets up: the
// window's classes, message boxes through the test's script, the shared
// chest, no notification-area icon of the shell's, and a fresh folder that
// stands in for the program's own.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "TrayShell.h"
#include "ab_Chest.h"
#include "ab_Main.h"
#include "gen_misc.h"
#include "wintest.h"

namespace dialora::testing {

// Once per suite; `notify` sees what the window asks of the shell.
inline void PrepareMainWindowSuite(TrayShell::TShellNotify notify = nullptr) {
  RegisterMainWindowClasses();
  InstallMessageDlgHandler();
  if (!Chest) (new TChest(nullptr))->FinishCreate();
  TrayShell::SetShellNotify(notify ? notify : [](DWORD, NOTIFYICONDATAA*) { return TRUE; });
}

// An empty folder named after the running test, where the program is
// pretended to lie; answers it with the trailing backslash.
inline std::string FreshProgramFolder(const std::string& prefix) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + prefix + std::to_string(GetCurrentProcessId()) + "_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  MainProgramPath = [folder] { return folder + "dialora.exe"; };
  return folder;
}

// Made and shown as the program makes it, without the tip of the day.
inline TForm_Main* ShowMainWindow() {
  auto* form = new TForm_Main(classlib::Application);
  form->TipAtFirstActivation = false;
  form->FinishCreate();
  form->Show();
  EXPECT_TRUE(wintest::PumpUntil([&] { return form->Showing(); }));
  wintest::PumpPending();
  return form;
}

}  // namespace dialora::testing
