#include <classlib/WinApi.h>
#include "ThreadTimer.h"

#include <mutex>

#include <classlib/Forms.h>
#include <classlib/SysUtils.h>

namespace dialora {

using namespace classlib;

namespace ThreadTimer {

// Sleeps its own copy of the interval and ticks its timer. It is held and
// let go at the top of a pass through an event, never suspended by the
// system where it stands: a thread stopped inside the heap or a window
// call would stop the user-interface thread with it. The timer clears the
// owner before it goes and wakes the thread, which then ends.
class TTimerThread : public TThread {
 public:
  explicit TTimerThread(TThreadTimer* owner) : TThread(false), owner_(owner) {
    FreeOnTerminate = true;
    run_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    restart_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  }
  ~TTimerThread() override {
    for (HANDLE h : {run_, stop_, restart_})
      if (h) CloseHandle(h);
  }
  std::atomic<DWORD> Interval{1000};
  bool Held() const { return held_.load(); }
  void Hold() {
    held_ = true;
    ResetEvent(run_);
  }
  // Runs again and starts a fresh wait of the current interval.
  void Run() {
    held_ = false;
    SetEvent(restart_);
    SetEvent(run_);
  }
  // Waits for a tick running on this thread to end, so that the owner's
  // handler never runs on what the owner's destructor freed. A handler that
  // frees its own timer holds the lock already and goes on.
  void Release() {
    {
      std::lock_guard<std::recursive_mutex> guard(tick_);
      owner_ = nullptr;
    }
    Terminate();
    SetEvent(stop_);
  }

 protected:
  void Execute() override {
    while (!ShouldStop()) {
      HANDLE gate[2] = {run_, stop_};
      WaitForMultipleObjects(2, gate, FALSE, INFINITE);
      if (ShouldStop()) break;
      HANDLE wake[2] = {stop_, restart_};
      if (WaitForMultipleObjects(2, wake, FALSE, Interval.load()) != WAIT_TIMEOUT) continue;
      if (ShouldStop()) break;
      if (held_) continue;
      std::unique_lock<std::recursive_mutex> guard(tick_);
      TThreadTimer* owner = owner_.load();
      if (!owner || !owner->GetEnabled()) continue;
      if (owner->GetSyncEvent()) {
        // Not held across the call: the user-interface thread may be in the
        // destructor, waiting for the lock.
        guard.unlock();
        // Owner and hold are changed on the user-interface thread, so they
        // are read again there: a tick that waited while the timer moved to
        // its window timer is dropped, not doubled.
        Synchronize([this] {
          TThreadTimer* o = owner_.load();
          if (o && !held_) o->DoTimer();
        });
      } else {
        try {
          owner->DoTimer();
        } catch (EAbort&) {
        } catch (Exception& e) {
          if (Application->OnException)
            Application->OnException(owner, e);
          else
            Application->ShowException(e);
        } catch (...) {
        }
      }
    }
  }

 private:
  bool ShouldStop() const { return Terminated() || Application->Terminated() || !owner_.load(); }

  std::atomic<TThreadTimer*> owner_;
  std::atomic<bool> held_{true};
  std::recursive_mutex tick_;
  HANDLE run_ = nullptr, stop_ = nullptr, restart_ = nullptr;
};

}  // namespace ThreadTimer

TThreadTimer::TThreadTimer(TComponent* owner) : TComponent(owner) {
  thread_ = TThread::Make<ThreadTimer::TTimerThread>(this);
}

TThreadTimer::~TThreadTimer() {
  destroying_ = true;
  enabled_ = false;
  ThreadTimer::TTimerThread* thread = thread_;
  thread_ = nullptr;
  thread->Release();
  std::lock_guard<std::mutex> guard(handlerLock_);
  onTimer_ = nullptr;
  if (window_) {
    KillTimer(window_, 1);
    DeallocateHWnd(window_);
    window_ = nullptr;
  }
}

bool TThreadTimer::ThreadSuspended() const { return thread_ && thread_->Held(); }

void TThreadTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  UpdateTimer();
}

void TThreadTimer::SetInterval(std::uint32_t value) {
  if (value == interval_) return;
  interval_ = value;
  UpdateTimer();
}

void TThreadTimer::SetThreaded(bool value) {
  if (value == threaded_) return;
  threaded_ = value;
  UpdateTimer();
}

void TThreadTimer::SetThreadPriority(TThreadPriority value) {
  if (value == priority_) return;
  priority_ = value;
  if (threaded_) UpdateTimer();
}

void TThreadTimer::SetOnTimer(TNotifyEvent value) {
  bool had, has;
  {
    // A tick runs its own copy of the handler, so the handler may change
    // (even from inside a tick's synchronised call) without waiting for it.
    std::lock_guard<std::mutex> guard(handlerLock_);
    had = onTimer_ != nullptr;
    onTimer_ = std::move(value);
    has = onTimer_ != nullptr;
  }
  if (had != has) UpdateTimer();
}

void TThreadTimer::UpdateTimer() {
  if (threaded_) {
    if (window_) {
      KillTimer(window_, 1);
      DeallocateHWnd(window_);
      window_ = nullptr;
    }
    thread_->Hold();
    thread_->Interval = interval_;
    if (Ticking()) {
      thread_->SetPriority(priority_);
      thread_->Run();
    }
  } else {
    thread_->Hold();
    if (!window_)
      window_ = AllocateHWnd([this](TMessage& m) { WndProc(m); });
    else
      KillTimer(window_, 1);
    if (Ticking() && SetTimer(window_, 1, interval_, nullptr) == 0)
      throw EOutOfResources("Not enough timers available");
  }
}

void TThreadTimer::WndProc(TMessage& m) {
  if (m.Msg == WM_TIMER) {
    try {
      DoTimer();
    } catch (...) {
      Application->HandleException(this);
    }
    return;
  }
  m.Result = DefWindowProcA(window_, m.Msg, m.WParam, m.LParam);
}

void TThreadTimer::DoTimer() {
  if (!enabled_ || destroying_) return;
  TNotifyEvent handler;
  {
    std::lock_guard<std::mutex> guard(handlerLock_);
    handler = onTimer_;
  }
  if (handler) handler(this);
}

CLASSLIB_DESCRIBE(TThreadTimer, c) {
  c.Property("Enabled", &TThreadTimer::GetEnabled, &TThreadTimer::SetEnabled).Default(true);
  c.Property("Interval", &TThreadTimer::GetInterval, &TThreadTimer::SetInterval).Default(1000);
  c.Property("SyncEvent", &TThreadTimer::GetSyncEvent, &TThreadTimer::SetSyncEvent).Default(true);
  c.Property("Threaded", &TThreadTimer::GetThreaded, &TThreadTimer::SetThreaded).Default(true);
  c.Property("ThreadPriority", &TThreadTimer::GetThreadPriority, &TThreadTimer::SetThreadPriority).Default(tpNormal);
  c.Property("OnTimer", &TThreadTimer::GetOnTimer, &TThreadTimer::SetOnTimer);
}

}  // namespace dialora
