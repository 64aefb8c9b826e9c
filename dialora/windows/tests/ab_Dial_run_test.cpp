// dialora.exe dialling as a person does it: a book's address chosen, Action >
// Select... answered with its home number, the dial window against the
// scripted modem on a COM port (a busy line redialled once, then no
// carrier), read from outside; the number is kept for Redial.
#include <gtest/gtest.h>

#include <classlib/SysUtils.h>

#include "fakemodem.h"
#include "program.h"
#include "winprobe.h"
#include "wintest.h"
#include "BookFixture.h"

namespace dialora {
namespace {

using namespace std::chrono_literals;

class DialoraDial : public ::testing::Test {
 protected:
  void SetUp() override {
    modem = wintest::FakeModemFromEnvironment();
    ASSERT_EQ(modem.error, "");
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder = std::string(temp) + "dlrdial" + std::to_string(GetCurrentProcessId()) + "_" +
             std::to_string(GetTickCount()) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    exe = folder + "dialora.exe";
    ASSERT_TRUE(CopyFileA(SUITE_EXE_DIALORA, exe.c_str(), FALSE));
    ini = folder + "dialora.ini";
    book = folder + "book.dlr";
    ASSERT_TRUE(testing::WriteFixtureBook(book, false));
  }
  void TearDown() override {
    program.Kill();
    for (const char* name : {"dialora.exe", "dialora.ini", "book.dlr", "book.bak", "dialora.ctg", "default.dcd",
                             "dialora.mru", "warnings.txt"})
      DeleteFileA((folder + name).c_str());
    RemoveDirectoryA(folder.c_str());
  }

  void WriteSettings(const std::string& text) {
    const HANDLE file = CreateFileA(ini.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(file);
  }
  std::string Setting(const char* key) {
    char value[MAX_PATH] = {};
    GetPrivateProfileStringA("ABOptions", key, "", value, sizeof value, ini.c_str());
    return value;
  }
  // A control of the program's window with this caption, once it shows.
  HWND ControlOf(HWND window, const std::string& text) {
    HWND found = nullptr;
    wintest::PumpUntil(
        [&] {
          const wintest::ProbeControl* control = wintest::ProbeOneWindow(window).ControlWithText(text);
          found = control ? control->wnd : nullptr;
          return found != nullptr;
        },
        20s);
    return found;
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
  }

  wintest::FakeModemPort modem;
  std::string folder, exe, ini, book;
  wintest::ProgramUnderTest program;
};

TEST_F(DialoraDial, DialsTheChosenNumberRedialsABusyLineAndKeepsTheNumber) {
  WriteSettings("[ABOptions]\r\nTipOfTheDay=0\r\nNoRegistry=1\r\nDefaultUserAction=0\r\n"
                "[ModemOptions]\r\nEnabled=1\r\nComPort=\"" + modem.port +
                "\"\r\nDialPrefix=\"ATZ\"\r\nAutoCloseForm=0\r\nAnimateIcon=0\r\nBusyRedialCount=1\r\n"
                "BusyRedialWait=0\r\n");
  ASSERT_TRUE(program.Start(exe, {book}, folder));
  const HWND main = program.WaitForWindow("Dialora10", "Dialora 1.2 - book.dlr");
  ASSERT_NE(main, nullptr);
  // Ann Archer is selected once the book is in the tree; the action dialog
  // offers her home number first.
  ASSERT_TRUE(wintest::PumpUntil(
      [&] {
        const wintest::ProbeWindow window = wintest::ProbeOneWindow(main);
        const wintest::ProbeControl* tree = window.Control("TTreeEx", 0);
        if (!tree) return false;
        for (const auto& node : tree->items)
          if (node.selected && node.texts.at(0) == "Ann Archer") return true;
        return false;
      },
      20s));
  // F9 is Action > Select...: menus of another process can't be read under
  // Wine, keys can be sent.
  wintest::PressKey(main, VK_F9);
  const HWND action = program.WaitForWindow("TForm_Action", "Action for Ann Archer");
  ASSERT_NE(action, nullptr);
  const HWND ok = ControlOf(action, "OK");
  ASSERT_NE(ok, nullptr);
  wintest::Click(ok);

  const HWND dial = program.WaitForWindow("TForm_Dial", "Call in progress");
  ASSERT_NE(dial, nullptr);
  const std::string dialLine = "ATX4L2DT5551234\r\n";
  EXPECT_TRUE(wintest::PumpUntil([&] { return Count(wintest::FakeModemLog(modem), dialLine) == 2; }, 30s))
      << wintest::FakeModemLog(modem);
  // No carrier on the redial ends the call: the button offers to close the
  // window now.
  const HWND close = ControlOf(dial, "&Close");
  ASSERT_NE(close, nullptr) << "the call did not end";
  const std::string log = wintest::FakeModemLog(modem);
  EXPECT_EQ(log.find("ATZ\r\n"), 0u) << log;
  EXPECT_LT(log.find("ATZ\r\n"), log.find(dialLine)) << "the init string goes before the dial command";
  EXPECT_EQ(Count(log, "DT"), 2) << "a busy line is dialled once more, as set";
  wintest::PressKey(dial, VK_ESCAPE);
  EXPECT_TRUE(wintest::PumpUntil([&] { return !IsWindow(dial) || !IsWindowVisible(dial); }, 10s));

  ASSERT_TRUE(program.Close());
  EXPECT_EQ(Setting("LastCallNumber"), "555-1234");
  EXPECT_EQ(Setting("LastCallName"), "Ann Archer");
}

}  // namespace
}  // namespace dialora
