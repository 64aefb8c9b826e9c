// dialora.exe as a person starts it: a copy of the program in a folder of its
// own with its settings file, started on a book, read from outside through
// the probe.
#include <gtest/gtest.h>

#include <classlib/SysUtils.h>

#include "ab_EntryDef.h"
#include "program.h"
#include "winprobe.h"
#include "wintest.h"
#include "BookFixture.h"

namespace dialora {
namespace {

using namespace std::chrono_literals;

class DialoraRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // Process ids come again from run to run: the time keeps folders apart.
    folder = std::string(temp) + "dlrrun" + std::to_string(GetCurrentProcessId()) + "_" +
             std::to_string(GetTickCount()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    exe = folder + "dialora.exe";
    ASSERT_TRUE(CopyFileA(SUITE_EXE_DIALORA, exe.c_str(), FALSE));
    ini = folder + "dialora.ini";
    book = folder + "book.dlr";
  }
  void TearDown() override {
    program.Kill();
    for (const char* name : {"dialora.exe", "dialora.ini", "book.dlr", "book.bak", "copy.dlr", "dialora.ctg",
                             "default.dcd", "warnings.txt"})
      DeleteFileA((folder + name).c_str());
    RemoveDirectoryA(folder.c_str());
  }

  void WriteBook() { ASSERT_TRUE(testing::WriteFixtureBook(book, false)); }
  void WriteSettings(const std::string& text) {
    const HANDLE file = CreateFileA(ini.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(file);
  }

  HWND Start(const std::vector<std::string>& args, const std::string& caption) {
    EXPECT_TRUE(program.Start(exe, args, folder));
    return program.WaitForWindow("", caption);
  }

  // The main window as the probe reads it, once its tree holds `nodes` nodes.
  wintest::ProbeWindow Probe(std::size_t nodes) {
    wintest::ProbeFilter filter;
    filter.pid = program.Pid();
    filter.visibleOnly = true;
    wintest::ProbeWindow found;
    EXPECT_TRUE(wintest::PumpUntil(
        [&] {
          for (const auto& window : wintest::ProbeWindows(filter))
            if (const auto* tree = window.Control("TTreeEx", 0); tree && tree->items.size() == nodes) {
              found = window;
              return true;
            }
          return false;
        },
        20s));
    return found;
  }

  std::string Setting(const char* key) {
    char value[MAX_PATH] = {};
    GetPrivateProfileStringA("ABOptions", key, "", value, sizeof value, ini.c_str());
    return value;
  }

  std::string folder, exe, ini, book;
  wintest::ProgramUnderTest program;
};

TEST_F(DialoraRun, ShowsTheBookOfItsCommandLine) {
  WriteBook();
  WriteSettings("[ABOptions]\r\nTipOfTheDay=0\r\n");
  const HWND wnd = Start({book}, "Dialora 1.2 - book.dlr");
  ASSERT_NE(wnd, nullptr);
  // 27 letters, Ann under A, bob under B and his link under Z. The first
  // address shows, and the notice of the open gives way to it, once the
  // window is active, which may come a little after the window itself.
  wintest::ProbeWindow window;
  EXPECT_TRUE(wintest::PumpUntil(
      [&] {
        window = Probe(30);
        const auto* list = window.Control("TExtListView", 0);
        const auto* status = window.Control("TStatusBar", 0);
        return list && !list->items.empty() && status && status->parts.size() == 5 && status->parts[4].empty();
      },
      20s));
  const auto* tree = window.Control("TTreeEx", 0);
  ASSERT_NE(tree, nullptr);
  std::vector<std::string> letters, names;
  for (const auto& node : tree->items) (node.depth == 0 ? letters : names).push_back(node.texts.at(0));
  EXPECT_EQ(letters.size(), 27u);
  EXPECT_EQ(letters.front(), "@");
  EXPECT_EQ(letters.back(), "Z");
  EXPECT_EQ(names, (std::vector<std::string>{"Ann Archer", "bob Brown", "Zeta >"}));

  // The first address is selected and shown: only its filled fields.
  const auto* list = window.Control("TExtListView", 0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->columns, (std::vector<std::string>{"Item", "Data"}));
  std::vector<std::vector<std::string>> rows;
  for (const auto& item : list->items) rows.push_back(item.texts);
  EXPECT_NE(std::find(rows.begin(), rows.end(), std::vector<std::string>{FieldNames[fiFirstName], "Ann"}),
            rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), std::vector<std::string>{FieldNames[fiHomePhone], "555-1234"}),
            rows.end());
  for (const auto& row : rows) EXPECT_FALSE(row.at(1).empty()) << row.at(0);
  const auto* memo = window.Control("TMemo", 0);
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->text, "likes tea");

  const auto* status = window.Control("TStatusBar", 0);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->parts, (std::vector<std::string>{" book.dlr", " 2", " Auto", "", ""}));

  ASSERT_TRUE(program.Close());
  EXPECT_EQ(program.ExitCode(), 0u);
  EXPECT_EQ(classlib::AnsiLowerCase(Setting("LastFile")), classlib::AnsiLowerCase(book));
}

TEST_F(DialoraRun, NoSaveSwitchLeavesTheSettingsFileAsItWas) {
  WriteBook();
  const std::string settings = "[ABOptions]\r\nLastFile=\"C:\\elsewhere.dlr\"\r\nTipOfTheDay=0\r\n";
  WriteSettings(settings);
  ASSERT_NE(Start({"-NSO", book}, "Dialora 1.2 - book.dlr"), nullptr);
  Probe(30);
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(wintest::ReadWholeFile(ini), settings);
}

// A second start hands its book to the copy that runs and ends at once.
TEST_F(DialoraRun, ASecondStartOpensItsBookInTheFirstCopy) {
  WriteBook();
  const std::string other = folder + "copy.dlr";
  ASSERT_TRUE(CopyFileA(book.c_str(), other.c_str(), FALSE));
  WriteSettings("[ABOptions]\r\nTipOfTheDay=0\r\n");
  ASSERT_NE(Start({book}, "Dialora 1.2 - book.dlr"), nullptr);
  Probe(30);
  wintest::ProgramUnderTest second;
  ASSERT_TRUE(second.Start(exe, {other}, folder));
  EXPECT_TRUE(second.WaitForExit(20s));
  EXPECT_EQ(second.ExitCode(), 0u);
  EXPECT_NE(program.WaitForWindow("", "Dialora 1.2 - copy.dlr"), nullptr);
  ASSERT_TRUE(program.Close());
}

}  // namespace
}  // namespace dialora
