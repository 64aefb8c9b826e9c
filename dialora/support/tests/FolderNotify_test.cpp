// The folder monitor on a real temporary folder: a created file seen within
// a bounded wait, a burst folded into one delayed notice, a dropped pending
// notice, a missing or unwatchable folder; the threaded timer ticking on its
// own thread, on the user-interface thread, or from a window timer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>

#include <classlib/Forms.h>
#include <classlib/SysUtils.h>

#include "FolderNotify.h"
#include "ThreadTimer.h"
#include "wintest.h"

namespace dialora {
namespace {

using namespace classlib;
using namespace std::chrono_literals;

// A fresh folder under the temporary folder, removed with what it holds.
class TTempFolder {
 public:
  TTempFolder() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    path = std::string(base) + "foldermon" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++serial);
    CreateDirectoryA(path.c_str(), nullptr);
  }
  ~TTempFolder() {
    for (auto& f : files) DeleteFileA(f.c_str());
    RemoveDirectoryA(path.c_str());
  }
  void Create(const std::string& name) {
    std::string file = path + "\\" + name;
    std::ofstream(file) << "entry";
    files.push_back(file);
  }
  std::string path;
  std::vector<std::string> files;
  static inline int serial = 0;
};

TEST(FolderMonitor, SeesAFileCreatedInTheFolder) {
  TTempFolder folder;
  TFolderMonitor monitor(nullptr);
  int changes = 0;
  monitor.OnChange = [&](TObject*) { ++changes; };
  monitor.SetMonitorSubtree(false);
  monitor.SetFolderName(folder.path);
  monitor.SetActive(true);
  ASSERT_TRUE(monitor.GetActive());
  folder.Create("book.abk");
  EXPECT_TRUE(wintest::PumpUntil([&] { return changes > 0; }, 10s));

  monitor.SetActive(false);
  EXPECT_FALSE(monitor.GetActive());
  int before = changes;
  folder.Create("other.abk");
  wintest::PumpUntil([] { return false; }, 300ms);
  EXPECT_EQ(before, changes) << "a stopped monitor never calls back";
}

// Stopped over and over while notices come, and from inside its own notice:
// every stop ends its thread without waiting on the thread that reports.
TEST(FolderMonitor, StopsWhileNoticesComeAndFromItsOwnNotice) {
  TTempFolder folder;
  TFolderMonitor monitor(nullptr);
  monitor.SetMonitorSubtree(false);
  monitor.SetFolderName(folder.path);
  int changes = 0;
  monitor.OnChange = [&](TObject*) { ++changes; };
  for (int round = 0; round < 10; ++round) {
    monitor.SetActive(true);
    folder.Create("burst" + std::to_string(round) + ".abk");
    wintest::PumpUntil([&] { return changes > round; }, 2s);
    monitor.SetActive(false);
  }
  EXPECT_GT(changes, 0);

  bool stoppedInside = false;
  monitor.OnChange = [&](TObject*) {
    monitor.SetActive(false);
    stoppedInside = true;
  };
  monitor.SetActive(true);
  folder.Create("last.abk");
  EXPECT_TRUE(wintest::PumpUntil([&] { return stoppedInside; }, 10s));
  EXPECT_FALSE(monitor.GetActive());
}

TEST(FolderMonitor, BurstGivesOneDelayedNotice) {
  TTempFolder folder;
  TFolderMonitor monitor(nullptr);
  int changes = 0;
  monitor.OnChange = [&](TObject*) { ++changes; };
  monitor.SetDelayTime(500);
  monitor.SetFolderName(folder.path);
  monitor.SetActive(true);
  auto start = std::chrono::steady_clock::now();
  folder.Create("a.abk");
  folder.Create("b.abk");
  folder.Create("c.abk");
  ASSERT_TRUE(wintest::PumpUntil([&] { return changes > 0; }, 10s));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 450ms);
  wintest::PumpUntil([] { return false; }, 800ms);
  EXPECT_EQ(1, changes);
}

TEST(FolderMonitor, DelayZeroDropsThePendingNotice) {
  TTempFolder folder;
  TFolderMonitor monitor(nullptr);
  int changes = 0;
  monitor.OnChange = [&](TObject*) { ++changes; };
  monitor.SetDelayTime(2000);
  monitor.SetFolderName(folder.path);
  monitor.SetActive(true);
  folder.Create("a.abk");
  ASSERT_TRUE(wintest::PumpUntil([&] { return monitor.DelayPending(); }, 10s));
  EXPECT_EQ(2000u, monitor.GetDelayTime());
  monitor.SetDelayTime(0);
  EXPECT_FALSE(monitor.DelayPending());
  wintest::PumpUntil([] { return false; }, 300ms);
  EXPECT_EQ(0, changes);
}

TEST(FolderMonitor, MissingFolderLeavesItInactive) {
  TTempFolder folder;
  TFolderMonitor monitor(nullptr);
  monitor.SetFolderName(folder.path + "\\gone");
  monitor.SetActive(true);
  EXPECT_FALSE(monitor.GetActive()) << "no error, just inactive";
  monitor.SetFolderName(folder.path);
  monitor.SetActive(true);
  ASSERT_TRUE(monitor.GetActive());
  monitor.SetFolderName(folder.path + "\\gone");
  EXPECT_FALSE(monitor.GetActive()) << "pointed at a missing folder while active";
}

TEST(FolderMonitor, FilterMapsToTheSystemFlags) {
  EXPECT_EQ(0x01Bu, FileChangeFlags({fnFileName, fnDirName, fnSize, fnLastWrite}));
  EXPECT_EQ(0x164u, FileChangeFlags({fnAttributes, fnLastAccess, fnCreation, fnSecurity}));
  // A refused notification is raised as the system's error.
  EXPECT_THROW(FolderNotify::CreateNotifyThread("Z:\\no\\such\\folder", false, {fnFileName}), EOSError);
}

TEST(ThreadTimer, TicksOnItsOwnThreadWithoutSyncEvent) {
  TThreadTimer timer(nullptr);
  EXPECT_TRUE(timer.ThreadSuspended()) << "no handler: the thread waits";
  std::atomic<int> ticks{0};
  std::atomic<DWORD> tickThread{0};
  timer.SetSyncEvent(false);
  timer.SetInterval(20);
  timer.SetOnTimer([&](TObject*) {
    tickThread = GetCurrentThreadId();
    ++ticks;
  });
  EXPECT_FALSE(timer.ThreadSuspended());
  // No pumping: the ticks come from the worker alone.
  for (int i = 0; i < 200 && ticks < 3; ++i) Sleep(10);
  EXPECT_GE(ticks.load(), 3);
  EXPECT_NE(0u, tickThread.load());
  EXPECT_NE(GetCurrentThreadId(), tickThread.load());
  timer.SetInterval(0);
  EXPECT_TRUE(timer.ThreadSuspended());
  Sleep(60);
  int stopped = ticks;
  Sleep(100);
  EXPECT_EQ(stopped, ticks.load()) << "interval 0 stops ticking";
}

// A failing handler on the worker thread reaches the application's
// exception event there, and the timer keeps ticking.
TEST(ThreadTimer, WorkerFailureGoesToTheApplication) {
  std::atomic<int> reported{0};
  std::string message;
  TExceptionEvent old = Application->OnException;
  Application->OnException = [&](TObject*, Exception& e) {
    if (reported++ == 0) message = e.Message;
  };
  {
    TThreadTimer timer(nullptr);
    timer.SetSyncEvent(false);
    timer.SetInterval(20);
    timer.SetOnTimer([](TObject*) { throw Exception("Dial failed"); });
    for (int i = 0; i < 300 && reported < 2; ++i) Sleep(10);
    timer.SetEnabled(false);
    Sleep(50);
  }
  Application->OnException = old;
  EXPECT_GE(reported.load(), 2);
  EXPECT_EQ("Dial failed", message);
}

// A timer destroyed while its worker runs a tick waits for the tick: the
// handler never goes on over what the destructor freed.
TEST(ThreadTimer, DestroyingWaitsForTheTickInProgress) {
  for (int round = 0; round < 3; ++round) {
    std::atomic<bool> inHandler{false};
    HANDLE entered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    auto* timer = new TThreadTimer(nullptr);
    timer->SetSyncEvent(false);
    timer->SetInterval(1);
    timer->SetOnTimer([&](TObject*) {
      inHandler = true;
      SetEvent(entered);
      Sleep(80);
      inHandler = false;
    });
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(entered, 5000));
    delete timer;
    EXPECT_FALSE(inHandler.load()) << "round " << round;
    Sleep(100);  // a tick after the destructor would overwrite the flag
    EXPECT_FALSE(inHandler.load()) << "round " << round;
    CloseHandle(entered);
  }
}

TEST(ThreadTimer, SyncEventTicksOnTheUserInterfaceThread) {
  TThreadTimer timer(nullptr);
  int ticks = 0;
  bool onMain = true;
  timer.SetInterval(20);
  timer.SetOnTimer([&](TObject*) {
    onMain = onMain && GetCurrentThreadId() == MainThreadID();
    ++ticks;
  });
  EXPECT_TRUE(wintest::PumpUntil([&] {
    CheckSynchronize();
    return ticks >= 3;
  }, 10s));
  EXPECT_TRUE(onMain);
}

TEST(ThreadTimer, SwitchingThreadedMovesTheTicking) {
  TThreadTimer timer(nullptr);
  int ticks = 0;
  timer.SetInterval(30);
  timer.SetOnTimer([&](TObject*) { ++ticks; });
  timer.SetThreaded(false);
  EXPECT_TRUE(timer.ThreadSuspended());
  ASSERT_NE(nullptr, timer.WindowHandle());
  EXPECT_TRUE(wintest::PumpUntil([&] { return ticks >= 3; }, 10s)) << "window timer";

  timer.SetThreaded(true);
  EXPECT_EQ(nullptr, timer.WindowHandle());
  EXPECT_FALSE(timer.ThreadSuspended());
  int before = ticks;
  EXPECT_TRUE(wintest::PumpUntil([&] {
    CheckSynchronize();
    return ticks >= before + 3;
  }, 10s)) << "thread again";

  // Over 300 ms at 30 ms, a single source gives about ten ticks, two give
  // about twenty.
  before = ticks;
  wintest::PumpUntil([&] {
    CheckSynchronize();
    return false;
  }, 300ms);
  EXPECT_LE(ticks - before, 13);

  timer.SetEnabled(false);
  EXPECT_TRUE(timer.ThreadSuspended());
  before = ticks;
  wintest::PumpUntil([&] {
    CheckSynchronize();
    return false;
  }, 150ms);
  EXPECT_EQ(before, ticks);
}

}  // namespace
}  // namespace dialora
