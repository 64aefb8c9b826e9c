#include "classlib/Threads.h"

#include <process.h>

#include <deque>
#include <mutex>

namespace classlib {

namespace {

// Taken when the program starts, on the thread that starts it.
const DWORD g_mainThreadId = GetCurrentThreadId();

constexpr UINT kSyncMessage = WM_APP + 0x3F01;
constexpr const char* kSyncWindowClass = "ClasslibSynchronize";

struct SyncRequest {
  const TThreadMethod* method;
  HANDLE done;
  std::exception_ptr error;
};

struct SyncState {
  std::mutex lock;
  std::deque<SyncRequest*> queue;
  HWND window = nullptr;
  // Signalled while requests wait: WaitFor on the user-interface thread waits on it.
  HANDLE pending = CreateEventA(nullptr, TRUE, FALSE, nullptr);
};

SyncState& Sync() {
  static SyncState s;
  return s;
}

LRESULT CALLBACK SyncWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kSyncMessage) {
    CheckSynchronize();
    return 0;
  }
  return DefWindowProcA(wnd, msg, wp, lp);
}

// The hidden window of the user-interface thread that wakes its loops.
HWND SyncWindow() {
  SyncState& s = Sync();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.window && GetCurrentThreadId() == g_mainThreadId) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = SyncWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kSyncWindowClass;
    RegisterClassA(&wc);
    s.window = CreateWindowExA(0, kSyncWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  }
  return s.window;
}

int ToWinPriority(TThreadPriority p) {
  static const int map[] = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,  THREAD_PRIORITY_BELOW_NORMAL,
                            THREAD_PRIORITY_NORMAL,       THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
                            THREAD_PRIORITY_TIME_CRITICAL};
  return map[p];
}

}  // namespace

DWORD MainThreadID() { return g_mainThreadId; }

void InitSynchronize() { SyncWindow(); }

bool CheckSynchronize() {
  if (GetCurrentThreadId() != g_mainThreadId) return false;
  SyncState& s = Sync();
  bool ran = false;
  while (true) {
    SyncRequest* r = nullptr;
    {
      std::lock_guard<std::mutex> guard(s.lock);
      if (s.queue.empty()) {
        ResetEvent(s.pending);
        break;
      }
      r = s.queue.front();
      s.queue.pop_front();
    }
    try {
      (*r->method)();
    } catch (...) {
      r->error = std::current_exception();
    }
    SetEvent(r->done);
    ran = true;
  }
  return ran;
}

void TThread::Synchronize(TThread*, const TThreadMethod& Method) {
  if (GetCurrentThreadId() == g_mainThreadId) {
    Method();
    return;
  }
  SyncState& s = Sync();
  SyncRequest request{&Method, CreateEventA(nullptr, TRUE, FALSE, nullptr), nullptr};
  if (!request.done) RaiseLastOSError();
  HWND window;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    s.queue.push_back(&request);
    SetEvent(s.pending);
    window = s.window;
  }
  if (window) PostMessageA(window, kSyncMessage, 0, 0);
  else PostThreadMessageA(g_mainThreadId, WM_NULL, 0, 0);
  WaitForSingleObject(request.done, INFINITE);
  CloseHandle(request.done);
  if (request.error) std::rethrow_exception(request.error);
}

// ---------------------------------------------------------------------------
// TThread

TThread::TThread(bool CreateSuspended) : createSuspended_(CreateSuspended) {
  SyncWindow();
  unsigned id = 0;
  handle_ = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &TThread::ThreadProc, this, CREATE_SUSPENDED, &id));
  if (!handle_) RaiseLastOSError();
  threadId_ = id;
}

void TThread::BeforeDestruction() {
  if (handle_ && !finished_ && GetCurrentThreadId() != threadId_) {
    Terminate();
    while (Suspended()) Resume();
    WaitFor();
  }
  TObject::BeforeDestruction();
}

// Every delete has stopped the thread already (BeforeDestruction).
TThread::~TThread() {
  if (handle_) CloseHandle(handle_);
}

void TThread::AfterConstruction() {
  if (!createSuspended_ && !started_) Resume();
}

unsigned __stdcall TThread::ThreadProc(void* self) {
  auto* t = static_cast<TThread*>(self);
  try {
    if (!t->Terminated()) t->Execute();
  } catch (...) {
    t->FatalException = std::current_exception();
  }
  bool freeThread = t->FreeOnTerminate;
  auto result = static_cast<unsigned>(t->ReturnValue);
  try {
    t->DoTerminate();
  } catch (...) {
  }
  t->finished_ = true;
  if (freeThread) delete t;
  return result;
}

void TThread::DoTerminate() {
  if (OnTerminate) Synchronize([this] { OnTerminate(this); });
}

void TThread::Resume() {
  started_ = true;
  DWORD previous = ResumeThread(handle_);
  if (previous == static_cast<DWORD>(-1)) RaiseLastOSError();
  if (previous > 0) suspendCount_ = static_cast<int>(previous) - 1;
}

void TThread::Suspend() {
  DWORD previous = SuspendThread(handle_);
  if (previous == static_cast<DWORD>(-1)) RaiseLastOSError();
  suspendCount_ = static_cast<int>(previous) + 1;
}

int TThread::WaitFor() {
  if (GetCurrentThreadId() == g_mainThreadId) {
    HANDLE handles[2] = {handle_, Sync().pending};
    while (true) {
      DWORD r = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
      if (r == WAIT_OBJECT_0 + 1) CheckSynchronize();
      else break;
    }
  } else {
    WaitForSingleObject(handle_, INFINITE);
  }
  DWORD code = 0;
  GetExitCodeThread(handle_, &code);
  return static_cast<int>(code);
}

TThreadPriority TThread::GetPriority() const {
  int p = GetThreadPriority(handle_);
  for (int i = tpIdle; i <= tpTimeCritical; ++i)
    if (ToWinPriority(static_cast<TThreadPriority>(i)) == p) return static_cast<TThreadPriority>(i);
  return tpNormal;
}

void TThread::SetPriority(TThreadPriority Value) { SetThreadPriority(handle_, ToWinPriority(Value)); }

// ---------------------------------------------------------------------------
// TEvent

TEvent::TEvent(bool ManualReset, bool InitialState, const char* Name)
    : handle_(CreateEventA(nullptr, ManualReset, InitialState, Name)) {
  if (!handle_) RaiseLastOSError();
}

TEvent::~TEvent() { CloseHandle(handle_); }

TWaitResult TEvent::WaitFor(DWORD Timeout) {
  switch (WaitForSingleObject(handle_, Timeout)) {
    case WAIT_OBJECT_0: return wrSignaled;
    case WAIT_TIMEOUT: return wrTimeout;
    case WAIT_ABANDONED: return wrAbandoned;
    default: return wrError;
  }
}

}  // namespace classlib
