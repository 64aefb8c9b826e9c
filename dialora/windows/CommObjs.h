// The small synchronisation objects of the serial port: a kernel handle that
// remembers why its last wait failed, the events built on it, and the
// critical section that keeps reads and writes apart. Windows only.
#pragma once

#include <classlib/Threads.h>
#include <classlib/WinApi.h>

namespace dialora {

// Closes its handle when destroyed.
class THandleObject : public classlib::TObject {
 public:
  THandleObject() = default;
  THandleObject(const THandleObject&) = delete;
  THandleObject& operator=(const THandleObject&) = delete;
  ~THandleObject() override;

  HANDLE Handle() const { return FHandle; }
  // The system's error code of the last wait that failed.
  int LastError() const { return FLastError; }

 protected:
  HANDLE FHandle = nullptr;
  int FLastError = 0;
};

// The layer's four answers of a wait, in their order.
using classlib::TWaitResult;
using classlib::wrAbandoned;
using classlib::wrError;
using classlib::wrSignaled;
using classlib::wrTimeout;

class TEvent : public THandleObject {
 public:
  TEvent(bool ManualReset, bool InitialState);
  void SetEvent();
  void ResetEvent();
  // Any answer of the system other than the first three counts as failed,
  // with its error kept in LastError.
  TWaitResult WaitFor(DWORD Timeout);
};

// Unnamed, manual reset, not signalled at first.
class TSimpleEvent : public TEvent {
 public:
  TSimpleEvent() : TEvent(true, false) {}
};

using classlib::TCriticalSection;

}  // namespace dialora
