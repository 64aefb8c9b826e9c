// A timer that ticks from its own thread (handing each tick to the
// user-interface thread, or not) or from an ordinary window timer. Windows
// only.
#pragma once

#include <atomic>
#include <mutex>
#include <cstdint>

#include <classlib/Controls.h>
#include <classlib/Threads.h>

namespace dialora {

class TThreadTimer;

namespace ThreadTimer {
class TTimerThread;
}

class TThreadTimer : public classlib::TComponent {
  CLASSLIB_CLASS(TThreadTimer, classlib::TComponent)

 public:
  explicit TThreadTimer(classlib::TComponent* owner);
  ~TThreadTimer() override;

  bool GetEnabled() const { return enabled_.load(); }
  void SetEnabled(bool value);
  std::uint32_t GetInterval() const { return interval_; }
  void SetInterval(std::uint32_t value);
  bool GetSyncEvent() const { return syncEvent_.load(); }
  void SetSyncEvent(bool value) { syncEvent_ = value; }
  bool GetThreaded() const { return threaded_; }
  void SetThreaded(bool value);
  classlib::TThreadPriority GetThreadPriority() const { return priority_; }
  void SetThreadPriority(classlib::TThreadPriority value);
  const classlib::TNotifyEvent& GetOnTimer() const { return onTimer_; }
  void SetOnTimer(classlib::TNotifyEvent value);

  // Whether the worker thread is held (nothing to tick, or not threaded).
  bool ThreadSuspended() const;
  // The hidden window of the window-timer mode, if any.
  HWND WindowHandle() const { return window_; }

 protected:
  virtual void DoTimer();
  void UpdateTimer();
  void WndProc(classlib::TMessage& message);

 private:
  friend class ThreadTimer::TTimerThread;
  bool Ticking() const { return interval_ != 0 && enabled_ && onTimer_ != nullptr; }

  std::atomic<bool> enabled_{true};
  std::atomic<bool> syncEvent_{true};
  std::atomic<bool> destroying_{false};
  std::uint32_t interval_ = 1000;
  bool threaded_ = true;
  classlib::TThreadPriority priority_ = classlib::tpNormal;
  classlib::TNotifyEvent onTimer_;
  // Guards onTimer_ between the window thread and a tick of the worker.
  mutable std::mutex handlerLock_;
  ThreadTimer::TTimerThread* thread_ = nullptr;
  HWND window_ = nullptr;
};

}  // namespace dialora
