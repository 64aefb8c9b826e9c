#include "classlib/Threads.h"

#include <gtest/gtest.h>

#include <atomic>

#include "wintest.h"

namespace {

using namespace classlib;

// A worker that hands one call to the user-interface thread.
class TSyncWorker : public TThread {
 public:
  explicit TSyncWorker(bool suspended) : TThread(suspended) {}
  std::atomic<DWORD> ranOn{0};
  std::atomic<bool> returned{false};
  std::atomic<bool> ranBeforeReturn{false};
  std::string caught;

 protected:
  void Execute() override {
    Synchronize([this] { ranOn = GetCurrentThreadId(); });
    ranBeforeReturn = ranOn != 0;
    try {
      Synchronize([] { throw EInvalidOperation("refused on the UI thread"); });
    } catch (const EInvalidOperation& e) {
      caught = e.Message;
    }
    ReturnValue = 42;
    returned = true;
  }
};

TEST(Thread, SynchronizeRunsOnTheUiThreadWhileItsMessageLoopRuns) {
  auto* worker = TThread::Make<TSyncWorker>(false);
  // The loop knows nothing of threads: dispatching is enough.
  ASSERT_TRUE(wintest::PumpUntil([&] { return worker->returned.load(); }));
  EXPECT_EQ(worker->ranOn.load(), GetCurrentThreadId());
  EXPECT_EQ(worker->ranOn.load(), MainThreadID());
  EXPECT_TRUE(worker->ranBeforeReturn);
  EXPECT_EQ(worker->caught, "refused on the UI thread");
  EXPECT_EQ(worker->WaitFor(), 42);
  delete worker;
}

// Waits for the message box, then closes it from a synchronised call: the
// box's own modal loop must run the call.
class TBoxCloser : public TThread {
 public:
  TBoxCloser() : TThread(false) {}
  std::atomic<DWORD> ranOn{0};

 protected:
  void Execute() override {
    HWND box = nullptr;
    for (int i = 0; i < 1000 && !box; ++i) {
      box = FindWindowA("#32770", "Synchronize test");
      if (!box) Sleep(10);
    }
    if (!box) return;
    Synchronize([this, box] {
      ranOn = GetCurrentThreadId();
      PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
  }
};

TEST(Thread, SynchronizeRunsInsideAModalLoop) {
  auto* closer = TThread::Make<TBoxCloser>();
  int answer = MessageBoxA(nullptr, "closed by a worker", "Synchronize test", MB_OK);
  EXPECT_EQ(answer, IDOK);
  closer->WaitFor();
  EXPECT_EQ(closer->ranOn.load(), GetCurrentThreadId());
  delete closer;
}

TEST(Thread, WaitForOnTheUiThreadServesSynchronisedCalls) {
  TSyncWorker worker(true);
  EXPECT_TRUE(worker.Suspended());
  worker.Resume();
  // No pumping here: WaitFor itself runs the call the worker waits for.
  EXPECT_EQ(worker.WaitFor(), 42);
  EXPECT_EQ(worker.ranOn.load(), GetCurrentThreadId());
}

class TLoopWorker : public TThread {
 public:
  TLoopWorker() : TThread(true) {}
  std::atomic<int> passes{0};

 protected:
  void Execute() override {
    while (!Terminated()) {
      ++passes;
      Sleep(1);
    }
    throw EInvalidOperation("after the loop");
  }
};

TEST(Thread, SuspendResumeTerminateAndTheEnd) {
  auto* worker = new TLoopWorker;
  worker->SetPriority(tpHigher);
  EXPECT_EQ(worker->GetPriority(), tpHigher);
  std::atomic<DWORD> terminateRanOn{0};
  worker->OnTerminate = [&](TObject*) { terminateRanOn = GetCurrentThreadId(); };
  worker->Resume();
  ASSERT_TRUE(wintest::PumpUntil([&] { return worker->passes.load() > 0; }));
  worker->Suspend();
  worker->Suspend();
  EXPECT_TRUE(worker->Suspended());
  worker->Resume();
  EXPECT_TRUE(worker->Suspended());  // counted
  Sleep(20);  // a suspension may take effect a moment after the call
  int frozen = worker->passes.load();
  Sleep(30);
  EXPECT_EQ(worker->passes.load(), frozen);
  worker->Resume();
  EXPECT_FALSE(worker->Suspended());
  worker->Terminate();
  worker->WaitFor();
  EXPECT_TRUE(worker->Finished());
  EXPECT_EQ(terminateRanOn.load(), GetCurrentThreadId());
  ASSERT_TRUE(worker->FatalException);
  EXPECT_THROW(std::rethrow_exception(worker->FatalException), EInvalidOperation);
  delete worker;

  // Freed while suspended and never started: it ends cleanly.
  delete new TLoopWorker;
}

class TSelfFreeing : public TThread {
 public:
  explicit TSelfFreeing(std::atomic<bool>* gone) : TThread(true), gone_(gone) { FreeOnTerminate = true; }
  ~TSelfFreeing() override { *gone_ = true; }

 protected:
  void Execute() override {}

 private:
  std::atomic<bool>* gone_;
};

TEST(Thread, FreeOnTerminateFreesItselfAfterOnTerminate) {
  std::atomic<bool> gone{false};
  bool terminated = false;
  auto* t = new TSelfFreeing(&gone);
  t->OnTerminate = [&](TObject*) { terminated = true; };
  t->Resume();
  ASSERT_TRUE(wintest::PumpUntil([&] { return gone.load(); }));
  EXPECT_TRUE(terminated);
}

TEST(SyncObjects, EventsAndCriticalSections) {
  TEvent manual(true, false);
  EXPECT_EQ(manual.WaitFor(0), wrTimeout);
  manual.SetEvent();
  EXPECT_EQ(manual.WaitFor(0), wrSignaled);
  EXPECT_EQ(manual.WaitFor(0), wrSignaled);
  manual.ResetEvent();
  EXPECT_EQ(manual.WaitFor(10), wrTimeout);
  TEvent automatic(false, true);
  EXPECT_EQ(automatic.WaitFor(0), wrSignaled);
  EXPECT_EQ(automatic.WaitFor(0), wrTimeout);

  TCriticalSection cs;
  int counter = 0;
  class TAdder : public TThread {
   public:
    TAdder(TCriticalSection* cs, int* counter) : TThread(true), cs_(cs), counter_(counter) {}

   protected:
    void Execute() override {
      for (int i = 0; i < 10000; ++i) {
        cs_->Enter();
        ++*counter_;
        cs_->Leave();
      }
    }

   private:
    TCriticalSection* cs_;
    int* counter_;
  };
  TAdder a(&cs, &counter);
  TAdder b(&cs, &counter);
  a.Resume();
  b.Resume();
  a.WaitFor();
  b.WaitFor();
  EXPECT_EQ(counter, 20000);
  EXPECT_TRUE(cs.TryEnter());
  cs.Leave();
}

}  // namespace
