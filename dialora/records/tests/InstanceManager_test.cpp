// Single-instance control: this test process is the first copy; copies of
// instance_copy.exe started beside a settings file of their own are the later
// ones.
#include <gtest/gtest.h>

#include <classlib/Classes.h>
#include <classlib/Forms.h>

#include "InstanceManager.h"
#include "program.h"
#include "wintest.h"

namespace dialora {
namespace {

using namespace std::chrono_literals;

class InstanceManagerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { InitInstanceManager(); }
  static void TearDownTestSuite() { DoneInstanceManager(); }

  void SetUp() override {
    received.clear();
    HandOverText.clear();
    HandOverHandler = [this] { received.push_back(HandOverText); };
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder = std::string(temp) + "dlrinst" + std::to_string(GetCurrentProcessId()) + "_" +
             testing::UnitTest::GetInstance()->current_test_info()->name();
    CreateDirectoryA(folder.c_str(), nullptr);
    // Upper case on purpose: the settings file is found by the lower-cased path.
    exe = folder + "\\Dialora.EXE";
    ASSERT_TRUE(CopyFileA(SUITE_EXE_INSTANCE_COPY, exe.c_str(), FALSE));
  }
  void TearDown() override {
    HandOverHandler = nullptr;
    DeleteFileA(exe.c_str());
    DeleteFileA((folder + "\\dialora.ini").c_str());
    RemoveDirectoryA(folder.c_str());
  }

  void WriteSettings(const std::string& text) {
    classlib::TStringList lines;
    lines.SetText(text);
    lines.SaveToFile(folder + "\\dialora.ini");
  }

  // Starts a later copy and pumps this copy's messages until it ends.
  DWORD RunLaterCopy(const std::vector<std::string>& args, std::chrono::milliseconds timeout = 20s) {
    wintest::ProgramUnderTest copy;
    EXPECT_TRUE(copy.Start(exe, args));
    EXPECT_TRUE(wintest::PumpUntil([&] { return !copy.Running(); }, timeout));
    return copy.ExitCode().value_or(DWORD(-1));
  }

  std::vector<std::string> received;
  std::string folder, exe;
};

TEST_F(InstanceManagerTest, FirstCopyOwnsTheHiddenWindow) {
  const HWND wnd = FindWindowA(InstanceWindowClass, InstanceWindowTitle);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd, InstanceWindow());
  EXPECT_FALSE(IsWindowVisible(wnd));
  EXPECT_EQ(GetParent(wnd), nullptr);
}

TEST_F(InstanceManagerTest, LaterCopyHandsItsCommandLineOverAndEnds) {
  const std::string book = "C:\\My Books\\friends.dlr";
  EXPECT_EQ(RunLaterCopy({book}), 10u);
  ASSERT_EQ(received.size(), 1u);
  // The whole command line as the system gave it, program path included.
  EXPECT_NE(received[0].find("Dialora.EXE"), std::string::npos) << received[0];
  EXPECT_NE(received[0].find("\"" + book + "\""), std::string::npos) << received[0];
  EXPECT_EQ(HandOverTag, InstanceHandOverTag);
}

TEST_F(InstanceManagerTest, LongCommandLineArrivesWhole) {
  const std::string arg(300, 'x');
  EXPECT_EQ(RunLaterCopy({arg}), 10u);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_GE(received[0].size(), 300u);
  EXPECT_EQ(received[0].substr(received[0].size() - 300), arg);
}

TEST_F(InstanceManagerTest, SingleInstanceOffStartsAnOwnCopy) {
  WriteSettings("[ABOptions]\r\nSingleInstance=0\r\n");
  EXPECT_EQ(RunLaterCopy({"book.dlr"}), 7u);
  EXPECT_TRUE(received.empty());
  WriteSettings("[ABOptions]\r\nSingleInstance=1\r\n");
  EXPECT_EQ(RunLaterCopy({"book.dlr"}), 10u);
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(InstanceManagerTest, RefusedHandOverStartsAnOwnCopy) {
  HandOverHandler = nullptr;
  // A first copy that answers 0: here the window procedure is replaced by one
  // that refuses everything.
  const HWND wnd = InstanceWindow();
  const auto previous = SetWindowLongPtrA(wnd, GWLP_WNDPROC, LONG_PTR(&DefWindowProcA));
  EXPECT_EQ(RunLaterCopy({"book.dlr"}), 7u);
  SetWindowLongPtrA(wnd, GWLP_WNDPROC, previous);
}

TEST_F(InstanceManagerTest, LaterCopyEndsSilentlyWhenTheMutexStaysTaken) {
  const HANDLE mutex = OpenMutexA(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, InstanceMutexName);
  ASSERT_NE(mutex, nullptr);
  ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
  const DWORD start = GetTickCount();
  EXPECT_EQ(RunLaterCopy({"book.dlr"}, 30s), 11u);
  EXPECT_GE(GetTickCount() - start, InstanceWaitMs - 100);
  EXPECT_TRUE(received.empty());
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  // Released, the next copy hands over again.
  EXPECT_EQ(RunLaterCopy({"book.dlr"}), 10u);
}

// The receiver takes exactly cbData bytes, and only the address book's own tag.
TEST_F(InstanceManagerTest, ReceiverChecksTheRecord) {
  const HWND wnd = InstanceWindow();
  struct Case {
    ULONG_PTR tag;
    const char* data;
    DWORD size;
    LRESULT answer;
    const char* text;
  };
  const Case cases[] = {
      {InstanceHandOverTag, "dialora.exe bookXYZ", 15, 1, "dialora.exe boo"},
      {InstanceHandOverTag, nullptr, 0, 1, ""},
      {InstanceHandOverTag, nullptr, 4, 0, nullptr},
      {0x1234, "dialora.exe other", 17, 0, nullptr},
  };
  for (const Case& c : cases) {
    received.clear();
    COPYDATASTRUCT record{c.tag, c.size, const_cast<char*>(c.data)};
    EXPECT_EQ(SendMessageA(wnd, WM_COPYDATA, 0, LPARAM(&record)), c.answer) << c.tag;
    if (c.text) {
      ASSERT_EQ(received.size(), 1u);
      EXPECT_EQ(received[0], c.text);
    } else {
      EXPECT_TRUE(received.empty());
    }
  }
}

// The sender ends only when the hand-over was acted on: with no handler yet
// (or none any more) and with a handler that failed it starts on its own.
TEST_F(InstanceManagerTest, HandOverIsTakenOnlyWhenAHandlerRan) {
  const HWND wnd = InstanceWindow();
  COPYDATASTRUCT record{InstanceHandOverTag, 3, const_cast<char*>("abc")};
  HandOverHandler = nullptr;
  EXPECT_EQ(SendMessageA(wnd, WM_COPYDATA, 0, LPARAM(&record)), 0);

  std::string shown;
  classlib::Application->OnException = [&](classlib::TObject*, classlib::Exception& e) { shown = e.Message; };
  HandOverHandler = [] { throw classlib::Exception("cannot open that book"); };
  EXPECT_EQ(SendMessageA(wnd, WM_COPYDATA, 0, LPARAM(&record)), 0);
  EXPECT_EQ(shown, "cannot open that book");
  classlib::Application->OnException = nullptr;

  HandOverHandler = nullptr;
  EXPECT_EQ(RunLaterCopy({"book.dlr"}), 7u);
}

}  // namespace
}  // namespace dialora
