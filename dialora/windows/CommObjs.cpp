#include "CommObjs.h"

namespace dialora {

THandleObject::~THandleObject() {
  if (FHandle) CloseHandle(FHandle);
}

TEvent::TEvent(bool ManualReset, bool InitialState) {
  FHandle = CreateEventA(nullptr, ManualReset, InitialState, nullptr);
  if (!FHandle) classlib::RaiseLastOSError();
}

void TEvent::SetEvent() { ::SetEvent(FHandle); }

void TEvent::ResetEvent() { ::ResetEvent(FHandle); }

TWaitResult TEvent::WaitFor(DWORD Timeout) {
  switch (WaitForSingleObject(FHandle, Timeout)) {
    case WAIT_OBJECT_0: return wrSignaled;
    case WAIT_TIMEOUT: return wrTimeout;
    case WAIT_ABANDONED: return wrAbandoned;
    default:
      FLastError = static_cast<int>(GetLastError());
      return wrError;
  }
}

}  // namespace dialora
