// Threads, synchronised calls on the user-interface thread, critical
// sections and events. Windows only.
//
// Synchronize hands a call to the user-interface thread (the thread that
// started the program) and waits until it has run. The call runs from a
// hidden window of that thread, so any loop that dispatches its messages
// runs it: the application's loop, modal loops, message boxes and the
// programs' own GetMessage/DispatchMessage loops. WaitFor on the
// user-interface thread runs such calls too, so that freeing a thread that
// is synchronising does not deadlock.
#pragma once

#include <atomic>
#include <exception>
#include <functional>

#include "classlib/Components.h"
#include "classlib/WinApi.h"

namespace classlib {

CLASSLIB_ENUM(TThreadPriority, tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical)

using TThreadMethod = std::function<void()>;

// The user-interface thread.
DWORD MainThreadID();
// Makes the hidden window that wakes the user-interface thread's loops; on
// that thread, before a worker synchronises. A TThread made there does it
// too; the application object calls it at its start.
void InitSynchronize();
// Runs the synchronised calls that wait; on the user-interface thread only.
// Answers whether one ran.
bool CheckSynchronize();

class TThread : public TObject {
 public:
  // The thread starts once the object is fully made: AfterConstruction
  // resumes it unless it was created suspended. Make<T>(...) does both.
  explicit TThread(bool CreateSuspended);
  ~TThread() override;
  // Freeing a thread that still runs ends it here, while Execute can still
  // use the derived thread's members.
  void BeforeDestruction() override;

  template <class T, class... A>
  static T* Make(A&&... args) {
    T* t = new T(std::forward<A>(args)...);
    t->AfterConstruction();
    return t;
  }
  void AfterConstruction() override;

  // Counted: the thread runs again when every Suspend has had its Resume.
  void Resume();
  void Suspend();
  bool Suspended() const { return suspendCount_.load() > 0; }
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_.load(); }
  bool Finished() const { return finished_.load(); }
  // Waits for the end (running synchronised calls meanwhile when called on
  // the user-interface thread); the thread's ReturnValue.
  int WaitFor();

  TThreadPriority GetPriority() const;
  void SetPriority(TThreadPriority Value);
  HANDLE Handle() const { return handle_; }
  DWORD ThreadID() const { return threadId_; }

  // Set before the end: the thread frees itself after OnTerminate.
  std::atomic<bool> FreeOnTerminate{false};
  int ReturnValue = 0;
  // Runs on the user-interface thread when Execute has ended.
  TNotifyEvent OnTerminate;
  // What Execute raised, if anything.
  std::exception_ptr FatalException;

  // Runs `Method` on the user-interface thread and waits; what it raises is
  // raised again here. On the user-interface thread it runs at once.
  static void Synchronize(TThread* Thread, const TThreadMethod& Method);

 protected:
  virtual void Execute() = 0;
  virtual void DoTerminate();
  void Synchronize(const TThreadMethod& Method) { Synchronize(this, Method); }

 private:
  static unsigned __stdcall ThreadProc(void* self);

  HANDLE handle_ = nullptr;
  DWORD threadId_ = 0;
  bool createSuspended_;
  bool started_ = false;
  std::atomic<int> suspendCount_{1};
  std::atomic<bool> terminated_{false};
  std::atomic<bool> finished_{false};
};

class TCriticalSection : public TObject {
 public:
  TCriticalSection() { InitializeCriticalSection(&cs_); }
  ~TCriticalSection() override { DeleteCriticalSection(&cs_); }
  void Acquire() { EnterCriticalSection(&cs_); }
  void Release() { LeaveCriticalSection(&cs_); }
  void Enter() { Acquire(); }
  void Leave() { Release(); }
  bool TryEnter() { return TryEnterCriticalSection(&cs_) != 0; }

 private:
  CRITICAL_SECTION cs_;
};

enum TWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError };

class TEvent : public TObject {
 public:
  TEvent(bool ManualReset = true, bool InitialState = false, const char* Name = nullptr);
  ~TEvent() override;
  void SetEvent() { ::SetEvent(handle_); }
  void ResetEvent() { ::ResetEvent(handle_); }
  TWaitResult WaitFor(DWORD Timeout = INFINITE);
  HANDLE Handle() const { return handle_; }

 private:
  HANDLE handle_;
};

// A manual-reset event, not signalled at first.
class TSimpleEvent : public TEvent {
 public:
  TSimpleEvent() : TEvent(true, false) {}
};

}  // namespace classlib
