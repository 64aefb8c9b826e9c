#include "CommInt.h"

#include <cstring>

#include <classlib/Forms.h>
#include <classlib/TypInfo.h>

namespace dialora {

using namespace classlib;

namespace {

constexpr DWORD kEventBits[] = {EV_BREAK, EV_CTS, EV_DSR, EV_ERR, EV_RING, EV_RLSD, EV_RXCHAR, EV_RXFLAG, EV_TXEMPTY};
constexpr DWORD kRates[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                            19200, 38400, 56000, 57600, 115200, 128000, 256000};

// The flag bits of a device control block sit in the one word after the
// baud rate; the flow-control rules work on that word as a whole.
DWORD DCBFlags(const DCB& dcb) {
  DWORD flags;
  std::memcpy(&flags, reinterpret_cast<const char*>(&dcb) + offsetof(DCB, BaudRate) + sizeof(DWORD), sizeof flags);
  return flags;
}
void SetDCBFlags(DCB& dcb, DWORD flags) {
  std::memcpy(reinterpret_cast<char*>(&dcb) + offsetof(DCB, BaudRate) + sizeof(DWORD), &flags, sizeof flags);
}

constexpr DWORD kBinary = 0x0001;
constexpr DWORD kFlowCTS = 0x2004;
constexpr DWORD kFlowDTR = 0x0028;
constexpr DWORD kFlowSoftware = 0x0300;
constexpr struct {
  TCommOption option;
  DWORD bit;
} kOptionBits[] = {{coParityCheck, 0x0002}, {coDsrSensitivity, 0x0040}, {coIgnoreXOff, 0x0080},
                   {coErrorChar, 0x0400},   {coNullStrip, 0x0800}};

// A plain "COM12" reaches only ports 1 to 9 without the device prefix.
std::string DevicePath(const std::string& name) {
  const std::string upper = UpperCase(name);
  auto numbered = [&](const char* kind) {
    if (upper.rfind(kind, 0) != 0 || upper.size() == 3) return false;
    for (std::size_t i = 3; i < upper.size(); ++i)
      if (upper[i] < '0' || upper[i] > '9') return false;
    return true;
  };
  return numbered("COM") || numbered("LPT") ? "\\\\.\\" + name : name;
}

// Releases the critical section on every way out of a transfer.
struct TLock {
  explicit TLock(TCriticalSection* cs) : cs(cs) { cs->Enter(); }
  ~TLock() { cs->Leave(); }
  TCriticalSection* cs;
};

}  // namespace

DWORD CommEventMask(TCommEventTypes events) {
  DWORD mask = 0;
  for (int e = evBreak; e <= evTxEmpty; ++e)
    if (events.Contains(static_cast<TCommEventType>(e))) mask |= kEventBits[e];
  return mask;
}

DWORD BaudRateValue(TBaudrate rate) { return kRates[rate]; }

// ---- TCommEventChars

void TCommEventChars::Assign(TPersistent* Source) {
  if (auto* other = dynamic_cast<TCommEventChars*>(Source)) {
    FXonChar = other->FXonChar;
    FXoffChar = other->FXoffChar;
    FErrorChar = other->FErrorChar;
    FEofChar = other->FEofChar;
    FEvtChar = other->FEvtChar;
    if (FOwner) FOwner->UpdateDCB();
    return;
  }
  TPersistent::Assign(Source);
}

void TCommEventChars::Set(char& field, char value) {
  field = value;
  if (FOwner) FOwner->UpdateDCB();
}

// ---- TCommEventThread

TCommEventThread::TCommEventThread(HANDLE Handle, TCommEventTypes Events, THandler Handler)
    : TThread(false), FCommHandle(Handle), FWanted(CommEventMask(Events)), FHandler(std::move(Handler)) {
  SetPriority(tpHigher);
  SetCommMask(FCommHandle, FWanted);
}

TCommEventThread::~TCommEventThread() = default;

void TCommEventThread::Stop() {
  Terminate();
  FStop.SetEvent();
}

void TCommEventThread::Execute() {
  FOverlapped = OVERLAPPED{};
  FOverlapped.hEvent = FEvent.Handle();
  // The port is purged and closed by the component: after a stop the
  // thread doesn't touch the handle again (it may already be another port's).
  while (!Terminated()) {
    const bool hit = FPolling ? PollQueue() : WaitForEvent();
    if (hit && !Terminated()) Synchronize([this] { DoEvent(); });
  }
}

bool TCommEventThread::WaitForEvent() {
  FEventMask = 0;
  FEvent.ResetEvent();
  if (WaitCommEvent(FCommHandle, &FEventMask, &FOverlapped)) {
    if (FEventMask != 0) return true;
    // An empty answer at once, again and again, is a driver that can't wait.
    FPolling = true;
    return false;
  }
  const DWORD error = GetLastError();
  if (error != ERROR_IO_PENDING) {
    // Some drivers refuse the line-state events; try once without them
    // before falling back to the input queue.
    constexpr DWORD lineEvents = EV_RLSD | EV_RING;
    if (FWanted & lineEvents) {
      FWanted &= ~lineEvents;
      SetCommMask(FCommHandle, FWanted);
    } else {
      FPolling = true;
    }
    return false;
  }
  HANDLE both[2] = {FEvent.Handle(), FStop.Handle()};
  const DWORD woke = WaitForMultipleObjects(2, both, FALSE, INFINITE);
  DWORD ignored = 0;
  if (woke != WAIT_OBJECT_0) {
    // Stopped while waiting: the wait must be over before the port closes.
    CancelIo(FCommHandle);
    if (WaitForSingleObject(FEvent.Handle(), 2000) == WAIT_OBJECT_0)
      GetOverlappedResult(FCommHandle, &FOverlapped, &ignored, FALSE);
    return false;
  }
  if (!GetOverlappedResult(FCommHandle, &FOverlapped, &ignored, FALSE)) {
    if (GetLastError() == ERROR_OPERATION_ABORTED) FPolling = true;
    return false;
  }
  if (FEventMask == 0) FPolling = true;
  return FEventMask != 0;
}

bool TCommEventThread::PollQueue() {
  if (WaitForSingleObject(FStop.Handle(), 20) == WAIT_OBJECT_0) return false;
  DWORD errors = 0;
  COMSTAT stat{};
  if (!ClearCommError(FCommHandle, &errors, &stat)) return false;
  FEventMask = 0;
  if (errors && (FWanted & EV_ERR)) {
    FErrors |= errors;
    FEventMask |= EV_ERR;
  }
  // Bytes that arrive raise the queue; those the program leaves there don't
  // count again.
  if (stat.cbInQue > FLastQueue && (FWanted & EV_RXCHAR)) FEventMask |= EV_RXCHAR;
  FLastQueue = stat.cbInQue;
  return FEventMask != 0;
}

void TCommEventThread::DoEvent() {
  // Runs on the user-interface thread: a stop asked for meanwhile wins.
  if (Terminated() || !FHandler) return;
  FInHandler = true;
  try {
    FHandler(this, FEventMask);
  } catch (...) {
    if (Application) Application->HandleException(nullptr);
  }
  FInHandler = false;
}

// ---- TCustomComm

TCustomComm::TCustomComm(TComponent* AOwner)
    : TComponent(AOwner),
      FEventChars(new TCommEventChars(this)),
      FEvent(new TSimpleEvent),
      FCriticalSection(new TCriticalSection) {}

TCustomComm::~TCustomComm() {
  Close();
  delete FEventChars;
  delete FEvent;
  delete FCriticalSection;
}

void TCustomComm::RaiseCommError(const std::string& Msg, int ErrCode) {
  if (OnError) {
    OnError(this, ErrCode);
    return;
  }
  throw ECommError(Msg + Format(" (Error: %d) ", {ErrCode}), ErrCode);
}

void TCustomComm::CheckClosed() {
  if (IsOpen()) RaiseCommError(sPortAlreadyOpen, -1);
}

void TCustomComm::OpenDevice() {
  FHandle = CreateFileA(DevicePath(FDeviceName).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                        FILE_FLAG_OVERLAPPED, nullptr);
  if (FHandle == INVALID_HANDLE_VALUE) {
    RaiseCommError(sOpenError, static_cast<int>(GetLastError()));
    return;
  }
  if (GetFileType(FHandle) != FILE_TYPE_CHAR) {
    CloseHandle(FHandle);
    FHandle = INVALID_HANDLE_VALUE;
    RaiseCommError(sInvalidHandle, -1);
  }
}

void TCustomComm::Open() {
  if (IsOpen()) {
    RaiseCommError(sPortAlreadyOpen, -1);
    return;
  }
  OpenDevice();
  if (!IsOpen()) return;
  // A port whose set-up failed is closed again: the next Open starts over
  // instead of finding it "already assigned".
  try {
    FEventThread = TThread::Make<TCommEventThread>(
        FHandle, FMonitorEvents, [this](TCommEventThread* sender, DWORD mask) { HandleCommEvent(sender, mask); });
    UpdateTimeouts();
    UpdateDCB();
    if (!SetupComm(FHandle, static_cast<DWORD>(FReadBufSize), static_cast<DWORD>(FWriteBufSize)))
      RaiseCommError(sSetupCommErr, static_cast<int>(GetLastError()));
  } catch (...) {
    Close();
    throw;
  }
}

void TCustomComm::Close() {
  if (!IsOpen()) return;
  TCommEventThread* thread = FEventThread;
  FEventThread = nullptr;
  if (thread) {
    thread->Stop();
    if (thread->InHandler()) {
      // Closed from one of our own event handlers: the thread waits for
      // that very handler to return, so it can't be waited for here. It
      // sees the stop when the handler returns and frees itself.
      thread->FreeOnTerminate = true;
    } else {
      thread->WaitFor();
      delete thread;
    }
  }
  PurgeComm(FHandle, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
  CloseHandle(FHandle);
  FHandle = INVALID_HANDLE_VALUE;
}

void TCustomComm::UpdateTimeouts() {
  // A read returns at once with what the driver holds; ReadTimeout and
  // WriteTimeout only bound the overlapped waits.
  COMMTIMEOUTS t{};
  t.ReadIntervalTimeout = MAXDWORD;
  if (!SetCommTimeouts(FHandle, &t)) RaiseCommError(sCommTimeoutsErr, static_cast<int>(GetLastError()));
}

void TCustomComm::UpdateDCB() {
  if (!IsOpen()) return;
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(FHandle, &dcb)) {
    RaiseCommError(sUpdateDCBErr, static_cast<int>(GetLastError()));
    return;
  }
  dcb.BaudRate = BaudRateValue(FBaudRate);
  dcb.Parity = static_cast<BYTE>(FParity);
  dcb.StopBits = static_cast<BYTE>(FStopbits);
  dcb.ByteSize = static_cast<BYTE>(FDatabits + 4);
  dcb.XonChar = FEventChars->GetXonChar();
  dcb.XoffChar = FEventChars->GetXoffChar();
  dcb.ErrorChar = FEventChars->GetErrorChar();
  dcb.EofChar = FEventChars->GetEofChar();
  dcb.EvtChar = FEventChars->GetEvtChar();
  dcb.XonLim = static_cast<WORD>(FReadBufSize / 4);
  dcb.XoffLim = static_cast<WORD>(FReadBufSize / 4);
  DWORD flags = DCBFlags(dcb);
  switch (FFlowControl) {
    case fcNone: flags = kBinary; break;
    case fcCTS: flags |= kFlowCTS; break;
    case fcDTR: flags |= kFlowDTR; break;
    case fcSoftware: flags |= kFlowSoftware; break;
    case fcDefault: break;
  }
  for (const auto& o : kOptionBits) {
    if (FOptions.Contains(o.option)) flags |= o.bit;
    else flags &= ~o.bit;
  }
  SetDCBFlags(dcb, flags);
  if (!SetCommState(FHandle, &dcb)) {
    RaiseCommError(sUpdateDCBErr, static_cast<int>(GetLastError()));
    return;
  }
  FDCB = dcb;
}

int TCustomComm::Transfer(bool writing, void* Buffer, int Count) {
  TLock lock(FCriticalSection);
  if (!writing && IsOpen()) {
    // Some drivers hold an overlapped read until its time is up even when
    // told to return at once: ask for no more than the queue holds.
    DWORD errors = 0;
    COMSTAT stat{};
    if (ClearCommError(FHandle, &errors, &stat)) {
      if (stat.cbInQue == 0) return 0;
      if (static_cast<DWORD>(Count) > stat.cbInQue) Count = static_cast<int>(stat.cbInQue);
    }
  }
  const DWORD timeout = static_cast<DWORD>(writing ? FWriteTimeout : FReadTimeout);
  OVERLAPPED overlapped{};
  overlapped.hEvent = FEvent->Handle();
  FEvent->ResetEvent();
  DWORD moved = 0;
  const BOOL started = writing ? WriteFile(FHandle, Buffer, static_cast<DWORD>(Count), &moved, &overlapped)
                               : ReadFile(FHandle, Buffer, static_cast<DWORD>(Count), &moved, &overlapped);
  if (!started) {
    const DWORD error = GetLastError();
    if (error != ERROR_IO_PENDING) {
      RaiseCommError(writing ? sWriteError : sReadError, static_cast<int>(error));
      // Only with OnError set: nothing is pending, the caller gets -1 when
      // its time is up, as for any transfer that did not finish.
      FEvent->WaitFor(timeout);
      return -1;
    }
  }
  if (FEvent->WaitFor(timeout) != wrSignaled) {
    // Never leave a transfer pending on the caller's buffer; what it moved
    // before the cancel still counts.
    CancelIoEx(FHandle, &overlapped);
    const BOOL done = GetOverlappedResult(FHandle, &overlapped, &moved, TRUE);
    FEvent->ResetEvent();
    return done && moved > 0 ? static_cast<int>(moved) : -1;
  }
  const BOOL done = GetOverlappedResult(FHandle, &overlapped, &moved, FALSE);
  FEvent->ResetEvent();
  if (!done) {
    RaiseCommError(writing ? sWriteError : sReadError, static_cast<int>(GetLastError()));
    return -1;
  }
  return static_cast<int>(moved);
}

int TCustomComm::Write(const void* Buffer, int Count) { return Transfer(true, const_cast<void*>(Buffer), Count); }

int TCustomComm::Read(void* Buffer, int Count) { return Transfer(false, Buffer, Count); }

void TCustomComm::HandleCommEvent(TCommEventThread* Sender, DWORD Status) {
  DWORD errors = 0;
  COMSTAT stat{};
  ClearCommError(FHandle, &errors, &stat);
  if (Sender) errors |= Sender->TakeErrors();
  // A handler may close the port: the events after it are then not its.
  auto fire = [&](DWORD bit, const TNotifyEvent& event) {
    if ((Status & bit) && event && IsOpen()) event(this);
  };
  fire(EV_BREAK, OnBreak);
  fire(EV_CTS, OnCts);
  fire(EV_DSR, OnDsr);
  if ((Status & EV_ERR) && OnError && IsOpen()) OnError(this, static_cast<int>(errors));
  fire(EV_RING, OnRing);
  fire(EV_RLSD, OnRlsd);
  if ((Status & EV_RXCHAR) && OnRxChar && stat.cbInQue >= 1 && IsOpen()) OnRxChar(this, static_cast<int>(stat.cbInQue));
  fire(EV_RXFLAG, OnRxFlag);
  fire(EV_TXEMPTY, OnTxEmpty);
}

void TCustomComm::SetDeviceName(const std::string& Value) {
  CheckClosed();
  if (!IsOpen()) FDeviceName = Value;
}

void TCustomComm::SetReadBufSize(int Value) {
  CheckClosed();
  if (!IsOpen()) FReadBufSize = Value;
}

void TCustomComm::SetWriteBufSize(int Value) {
  CheckClosed();
  if (!IsOpen()) FWriteBufSize = Value;
}

void TCustomComm::SetMonitorEvents(TCommEventTypes Value) {
  CheckClosed();
  if (!IsOpen()) FMonitorEvents = Value;
}

void TCustomComm::SetBaudRate(TBaudrate Value) {
  FBaudRate = Value;
  UpdateDCB();
}

void TCustomComm::SetParity(TParity Value) {
  FParity = Value;
  UpdateDCB();
}

void TCustomComm::SetStopbits(TStopbits Value) {
  FStopbits = Value;
  UpdateDCB();
}

void TCustomComm::SetDatabits(TDatabits Value) {
  FDatabits = Value;
  UpdateDCB();
}

void TCustomComm::SetEventChars(TCommEventChars* Value) { FEventChars->Assign(Value); }

void TCustomComm::SetOptions(TCommOptions Value) {
  FOptions = Value;
  UpdateDCB();
}

void TCustomComm::SetFlowControl(TFlowControl Value) {
  FFlowControl = Value;
  UpdateDCB();
}

CLASSLIB_DESCRIBE(TCommEventChars, c) {
  c.Property("XonChar", &TCommEventChars::GetXonChar, &TCommEventChars::SetXonChar).Default(17);
  c.Property("XoffChar", &TCommEventChars::GetXoffChar, &TCommEventChars::SetXoffChar).Default(19);
  c.Property("ErrorChar", &TCommEventChars::GetErrorChar, &TCommEventChars::SetErrorChar).Default(0);
  c.Property("EofChar", &TCommEventChars::GetEofChar, &TCommEventChars::SetEofChar).Default(0);
  c.Property("EvtChar", &TCommEventChars::GetEvtChar, &TCommEventChars::SetEvtChar).Default(0);
}

CLASSLIB_DESCRIBE(TCustomComm, c) {}

CLASSLIB_DESCRIBE(TComm, c) {
  c.Property("DeviceName", &TComm::GetDeviceName, &TComm::SetDeviceName);
  c.Property("ReadTimeout", &TComm::GetReadTimeout, &TComm::SetReadTimeout).Default(1000);
  c.Property("WriteTimeout", &TComm::GetWriteTimeout, &TComm::SetWriteTimeout).Default(1000);
  c.Property("ReadBufSize", &TComm::GetReadBufSize, &TComm::SetReadBufSize).Default(4096);
  c.Property("WriteBufSize", &TComm::GetWriteBufSize, &TComm::SetWriteBufSize).Default(2048);
  c.Property("MonitorEvents", &TComm::GetMonitorEvents, &TComm::SetMonitorEvents)
      .Default(TCommEventTypes{evBreak, evCts, evDsr, evError, evRing, evRlsd, evRxChar, evRxFlag, evTxEmpty});
  c.Property("BaudRate", &TComm::GetBaudRate, &TComm::SetBaudRate).Default(br9600);
  c.Property("Parity", &TComm::GetParity, &TComm::SetParity).Default(paNone);
  c.Property("Stopbits", &TComm::GetStopbits, &TComm::SetStopbits).Default(sb10);
  c.Property("Databits", &TComm::GetDatabits, &TComm::SetDatabits).Default(da8);
  c.Property("EventChars", &TComm::EventChars, &TComm::SetEventChars);
  c.Property("Options", &TComm::GetOptions, &TComm::SetOptions);
  c.Property("FlowControl", &TComm::GetFlowControl, &TComm::SetFlowControl).Default(fcDefault);
  c.Property("OnBreak", &TComm::OnBreak);
  c.Property("OnCts", &TComm::OnCts);
  c.Property("OnDsr", &TComm::OnDsr);
  c.Property("OnError", &TComm::OnError);
  c.Property("OnRing", &TComm::OnRing);
  c.Property("OnRlsd", &TComm::OnRlsd);
  c.Property("OnRxChar", &TComm::OnRxChar);
  c.Property("OnRxFlag", &TComm::OnRxFlag);
  c.Property("OnTxEmpty", &TComm::OnTxEmpty);
}

namespace {
struct TCommRegistration {
  TCommRegistration() {
    RegisterClass(TCommEventChars::StaticClass());
    RegisterClass(TComm::StaticClass());
  }
} registration;
}  // namespace

}  // namespace dialora
