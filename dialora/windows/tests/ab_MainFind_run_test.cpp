// dialora.exe from outside: a later copy's switches and quoted book reach
// the running copy, and another program finds the window by its class and
// closes it with the private close message.
#include <gtest/gtest.h>

#include <classlib/SysUtils.h>

#include "BookFixture.h"
#include "program.h"
#include "wintest.h"

namespace dialora {
namespace {

using namespace std::chrono_literals;

class HandOverRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder = std::string(temp) + "dlrhand" + std::to_string(GetCurrentProcessId()) + "_" +
             std::to_string(GetTickCount()) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    exe = folder + "dialora.exe";
    ASSERT_TRUE(CopyFileA(SUITE_EXE_DIALORA, exe.c_str(), FALSE));
    const std::string settings = "[ABOptions]\r\nTipOfTheDay=0\r\nAutoRegisterFileType=0\r\n";
    const HANDLE file = CreateFileA((folder + "dialora.ini").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                    nullptr);
    DWORD written = 0;
    WriteFile(file, settings.data(), DWORD(settings.size()), &written, nullptr);
    CloseHandle(file);
  }
  void TearDown() override { program.Kill(); }

  std::string folder, exe;
  wintest::ProgramUnderTest program;
};

TEST_F(HandOverRun, ALaterCopysQuotedBookOpensInTheFirstAndTheCloseMessageEndsIt) {
  const std::string book = folder + "book.dlr", spaced = folder + "My Work.DLR";
  ASSERT_TRUE(testing::WriteFixtureBook(book, false));
  ASSERT_TRUE(testing::WriteFixtureBook(spaced, false));
  ASSERT_TRUE(program.Start(exe, {book}, folder));
  const HWND wnd = program.WaitForWindow("Dialora10", "Dialora 1.2 - book.dlr");
  ASSERT_NE(wnd, nullptr) << "found by its window class";

  wintest::ProgramUnderTest second;
  ASSERT_TRUE(second.Start(exe, {"-min", spaced}, folder));
  EXPECT_TRUE(second.WaitForExit(20s));
  // The book's name comes over in lower case.
  EXPECT_NE(program.WaitForWindow("Dialora10", "Dialora 1.2 - my work.dlr"), nullptr);

  PostMessageA(wnd, 0x1000, 0, 0);
  EXPECT_TRUE(program.WaitForExit(20s));
  char last[MAX_PATH] = {};
  GetPrivateProfileStringA("ABOptions", "LastFile", "", last, sizeof last, (folder + "dialora.ini").c_str());
  EXPECT_EQ(classlib::AnsiLowerCase(last), classlib::AnsiLowerCase(spaced)) << "closed the ordinary way";
}

// The program itself reaches the shell: Export starts the module beside it
// with the book, and the address book ends for it.
TEST_F(HandOverRun, ExportStartsTheModuleBesideTheProgramAndTheProgramEnds) {
  const std::string book = folder + "book.dlr", module = folder + "dlrport.exe";
  ASSERT_TRUE(testing::WriteFixtureBook(book, false));
  ASSERT_TRUE(CopyFileA(SUITE_EXE_PORT_RECORDER, module.c_str(), FALSE));
  WritePrivateProfileStringA("ABOptions", "ConfirmDLRPORTStart", "0", (folder + "dialora.ini").c_str());
  ASSERT_TRUE(program.Start(exe, {book}, folder));
  const HWND wnd = program.WaitForWindow("Dialora10", "Dialora 1.2 - book.dlr");
  ASSERT_NE(wnd, nullptr);
  // Another process's menus are out of reach: the keys open them as a
  // person would, Alt+T for Tools, then E for Export.
  wintest::PressKey(wnd, 'T', wintest::kAlt);
  ASSERT_TRUE(wintest::PumpUntil([&] {
    for (HWND menu = FindWindowA("#32768", nullptr); menu; menu = FindWindowExA(nullptr, menu, "#32768", nullptr)) {
      DWORD pid = 0;
      GetWindowThreadProcessId(menu, &pid);
      if (pid == program.Pid() && IsWindowVisible(menu)) return true;
    }
    return false;
  }, 20s));
  wintest::PressKey(wnd, 'E');
  EXPECT_TRUE(program.WaitForExit(20s));
  std::string line;
  ASSERT_TRUE(wintest::PumpUntil([&] {
    line = wintest::ReadWholeFile(module + ".log");
    return !line.empty();
  }, 20s));
  const std::string expected = "\"" + classlib::AnsiLowerCase(book) + "\" /export /restart\n";
  ASSERT_GE(line.size(), expected.size());
  EXPECT_EQ(classlib::AnsiLowerCase(line.substr(line.size() - expected.size())), expected);
  DeleteFileA((module + ".log").c_str());
}

}  // namespace
}  // namespace dialora
