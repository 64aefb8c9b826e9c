// The serial-port component of the dialer: a COM device opened for
// overlapped input and output, its line settings, reads and writes bounded
// in time, and the port's events delivered on the user-interface thread by a
// thread of its own. Windows only.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include <classlib/Components.h>
#include <classlib/SysUtils.h>

#include "CommObjs.h"

namespace dialora {

CLASSLIB_ENUM(TBaudrate, br110, br300, br600, br1200, br2400, br4800, br9600, br14400, br19200, br38400, br56000,
              br57600, br115200, br128000, br256000)
CLASSLIB_ENUM(TParity, paNone, paOdd, paEven, paMark, paSpace)
CLASSLIB_ENUM(TStopbits, sb10, sb15, sb20)
CLASSLIB_ENUM(TDatabits, da4, da5, da6, da7, da8)
CLASSLIB_ENUM(TFlowControl, fcNone, fcCTS, fcDTR, fcSoftware, fcDefault)
CLASSLIB_ENUM(TCommOption, coParityCheck, coDsrSensitivity, coIgnoreXOff, coErrorChar, coNullStrip)
using TCommOptions = classlib::TSet<TCommOption>;
CLASSLIB_ENUM(TCommEventType, evBreak, evCts, evDsr, evError, evRing, evRlsd, evRxChar, evRxFlag, evTxEmpty)
using TCommEventTypes = classlib::TSet<TCommEventType>;

using TCommRxCharEvent = std::function<void(classlib::TObject* Sender, int Count)>;
using TCommErrorEvent = std::function<void(classlib::TObject* Sender, int Errors)>;

inline constexpr const char* sOpenError = "Error accessing specified device";
inline constexpr const char* sInvalidHandle = "Invalid device handle, access denied";
inline constexpr const char* sPortAlreadyOpen = "Port already assigned (open)";
inline constexpr const char* sSetupCommErr = "Error initializing Read/Write Buffers";
inline constexpr const char* sUpdateDCBErr = "Error updating DataControlBlock";
inline constexpr const char* sCommTimeoutsErr = "Error updating CommTimeouts";
inline constexpr const char* sWriteError = "Write error";
inline constexpr const char* sReadError = "Read error";

class ECommError : public classlib::Exception {
 public:
  ECommError(std::string message, int code) : Exception(std::move(message)), ErrorCode(code) {}
  int ErrorCode;
};

// The Windows comm-event mask bit of each event type.
DWORD CommEventMask(TCommEventTypes events);
// The rate in bits per second of each TBaudrate.
DWORD BaudRateValue(TBaudrate rate);

class TCustomComm;

class TCommEventChars : public classlib::TPersistent {
  CLASSLIB_CLASS(TCommEventChars, classlib::TPersistent)

 public:
  explicit TCommEventChars(TCustomComm* owner) : FOwner(owner) {}
  void Assign(classlib::TPersistent* Source) override;

  char GetXonChar() const { return FXonChar; }
  void SetXonChar(char c) { Set(FXonChar, c); }
  char GetXoffChar() const { return FXoffChar; }
  void SetXoffChar(char c) { Set(FXoffChar, c); }
  char GetErrorChar() const { return FErrorChar; }
  void SetErrorChar(char c) { Set(FErrorChar, c); }
  char GetEofChar() const { return FEofChar; }
  void SetEofChar(char c) { Set(FEofChar, c); }
  char GetEvtChar() const { return FEvtChar; }
  void SetEvtChar(char c) { Set(FEvtChar, c); }

 private:
  void Set(char& field, char value);
  TCustomComm* FOwner;
  char FXonChar = 17;
  char FXoffChar = 19;
  char FErrorChar = 0;
  char FEofChar = 0;
  char FEvtChar = 0;
};

class TCommEventThread;

class TCustomComm : public classlib::TComponent {
  CLASSLIB_CLASS(TCustomComm, classlib::TComponent)

 public:
  explicit TCustomComm(classlib::TComponent* AOwner);
  ~TCustomComm() override;

  void Open();
  void Close();
  bool IsOpen() const { return FHandle != INVALID_HANDLE_VALUE; }
  // Bytes moved, or -1 when the transfer did not finish in its time.
  int Write(const void* Buffer, int Count);
  int Read(void* Buffer, int Count);
  HANDLE Handle() const { return FHandle; }

  const std::string& GetDeviceName() const { return FDeviceName; }
  void SetDeviceName(const std::string& Value);
  int GetReadTimeout() const { return FReadTimeout; }
  void SetReadTimeout(int Value) { FReadTimeout = Value; }
  int GetWriteTimeout() const { return FWriteTimeout; }
  void SetWriteTimeout(int Value) { FWriteTimeout = Value; }
  int GetReadBufSize() const { return FReadBufSize; }
  void SetReadBufSize(int Value);
  int GetWriteBufSize() const { return FWriteBufSize; }
  void SetWriteBufSize(int Value);
  TCommEventTypes GetMonitorEvents() const { return FMonitorEvents; }
  void SetMonitorEvents(TCommEventTypes Value);
  TBaudrate GetBaudRate() const { return FBaudRate; }
  void SetBaudRate(TBaudrate Value);
  TParity GetParity() const { return FParity; }
  void SetParity(TParity Value);
  TStopbits GetStopbits() const { return FStopbits; }
  void SetStopbits(TStopbits Value);
  TDatabits GetDatabits() const { return FDatabits; }
  void SetDatabits(TDatabits Value);
  TCommEventChars* EventChars() const { return FEventChars; }
  void SetEventChars(TCommEventChars* Value);
  TCommOptions GetOptions() const { return FOptions; }
  void SetOptions(TCommOptions Value);
  TFlowControl GetFlowControl() const { return FFlowControl; }
  void SetFlowControl(TFlowControl Value);

  classlib::TNotifyEvent OnBreak;
  classlib::TNotifyEvent OnCts;
  classlib::TNotifyEvent OnDsr;
  TCommErrorEvent OnError;
  classlib::TNotifyEvent OnRing;
  classlib::TNotifyEvent OnRlsd;
  TCommRxCharEvent OnRxChar;
  classlib::TNotifyEvent OnRxFlag;
  classlib::TNotifyEvent OnTxEmpty;

  // Applies the line settings to an open device; nothing while closed.
  void UpdateDCB();

 protected:
  virtual void OpenDevice();
  void UpdateTimeouts();
  void RaiseCommError(const std::string& Msg, int ErrCode);
  // On the user-interface thread, with the mask the event thread saw.
  void HandleCommEvent(TCommEventThread* Sender, DWORD Status);

  HANDLE FHandle = INVALID_HANDLE_VALUE;
  DCB FDCB{};

 private:
  friend class TCommEventThread;
  void CheckClosed();
  // Starts an overlapped transfer and waits for it; cancels it on time-out
  // so that nothing is left pending on the caller's buffer.
  int Transfer(bool writing, void* Buffer, int Count);

  std::string FDeviceName = "Com2";
  int FReadTimeout = 1000;
  int FWriteTimeout = 1000;
  int FReadBufSize = 4096;
  int FWriteBufSize = 2048;
  TCommEventTypes FMonitorEvents{evBreak, evCts, evDsr, evError, evRing, evRlsd, evRxChar, evRxFlag, evTxEmpty};
  TBaudrate FBaudRate = br9600;
  TParity FParity = paNone;
  TStopbits FStopbits = sb10;
  TDatabits FDatabits = da8;
  TCommEventChars* FEventChars;
  TCommOptions FOptions;
  TFlowControl FFlowControl = fcDefault;
  TCommEventThread* FEventThread = nullptr;
  TSimpleEvent* FEvent;
  TCriticalSection* FCriticalSection;
};

class TComm : public TCustomComm {
  CLASSLIB_CLASS(TComm, TCustomComm)

 public:
  using TCustomComm::TCustomComm;
};

// Waits for the port's events and hands each mask to the user-interface
// thread. Where the driver can't wait for events (it fails the wait, or
// reports it aborted, as some emulated ports do), it looks at the input
// queue instead, so that arriving bytes still come as received characters.
class TCommEventThread : public classlib::TThread {
 public:
  using THandler = std::function<void(TCommEventThread* Sender, DWORD Mask)>;
  TCommEventThread(HANDLE Handle, TCommEventTypes Events, THandler Handler);
  ~TCommEventThread() override;

  // Wakes a pending wait and asks the thread to end; called on the
  // user-interface thread before the port is closed.
  void Stop();
  // Line errors the thread took out of the driver while it watched the queue.
  DWORD TakeErrors() { return FErrors.exchange(0); }
  // Whether the thread fell back to watching the input queue.
  bool Polling() const { return FPolling.load(); }
  // Whether one of its masks is being handled now (user-interface thread).
  bool InHandler() const { return FInHandler; }

 protected:
  void Execute() override;

 private:
  void DoEvent();
  bool WaitForEvent();
  bool PollQueue();

  HANDLE FCommHandle;
  DWORD FWanted;
  THandler FHandler;
  // The overlapped wait's event, and the one Stop sets.
  TSimpleEvent FEvent;
  TSimpleEvent FStop;
  // Lives with the thread object: a wait the driver didn't end in time
  // still points at it until the port closes.
  OVERLAPPED FOverlapped{};
  DWORD FEventMask = 0;
  DWORD FLastQueue = 0;
  std::atomic<DWORD> FErrors{0};
  std::atomic<bool> FPolling{false};
  bool FInHandler = false;
};

}  // namespace dialora
