#include "Dialer32.h"

#include <chrono>

#include <classlib/Forms.h>
#include <classlib/TypInfo.h>

namespace dialora {

using namespace classlib;

// The records keep these settings as plain enumerations; the dialer
// publishes them under their own names.
inline const TTypeInfo* ClasslibTypeInfo(TComPort*) {
  static const TTypeInfo info =
      MakeEnumTypeInfo("TComPort", "dpCOM1, dpCOM2, dpCOM3, dpCOM4, dpCOM5, dpCOM6, dpCOM7, dpCOM8, dpCOM9");
  return &info;
}
inline const TTypeInfo* ClasslibTypeInfo(TDialMethod*) {
  static const TTypeInfo info = MakeEnumTypeInfo("TDialMethod", "dmTone, dmPulse");
  return &info;
}
inline const TTypeInfo* ClasslibTypeInfo(TSpeakerVolume*) {
  static const TTypeInfo info = MakeEnumTypeInfo("TSpeakerVolume", "svSilent, svLow, svMedium, svHigh");
  return &info;
}

namespace {

bool NTFamily() { return (GetVersion() & 0x80000000u) == 0; }

std::string PortName(TComPort port) { return "COM" + std::to_string(static_cast<int>(port) + 1); }

}  // namespace

TDialer::TDialer(TComponent* AOwner) : TComponent(AOwner) {}

TDialer::~TDialer() {
  if (FComm) {
    FComm->OnRxChar = nullptr;
    FComm->OnError = nullptr;
  }
}

void TDialer::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FComm) FComm = nullptr;
}

void TDialer::SetComm(TComm* Value) {
  if (FComm) {
    FComm->OnRxChar = nullptr;
    FComm->OnError = nullptr;
  }
  FComm = Value;
  if (!FComm) return;
  FComm->FreeNotification(this);
  FComm->SetBaudRate(br38400);
  FComm->SetDatabits(da8);
  FComm->SetParity(paNone);
  FComm->SetStopbits(sb10);
  FComm->SetReadTimeout(1500);
  FComm->SetWriteTimeout(1500);
  FComm->OnRxChar = [this](TObject* sender, int count) { ModemResponse(sender, count); };
  FComm->OnError = [this](TObject* sender, int errors) { CommError(sender, errors); };
  SetComPort(FComPort);
}

void TDialer::SetComPort(TComPort Value) {
  FComPort = Value;
  if (FComm && !FComm->IsOpen()) FComm->SetDeviceName(PortName(Value));
}

void TDialer::ClearFlags() { FOKReceived = FErrorReceived = FNoCarrierReceived = FBusyReceived = false; }

void TDialer::DialError(const std::string& text, const char* title) {
  if (OnDialError) OnDialError(this, text);
  else Application->MessageBox(text, title, MB_OK | MB_ICONERROR);
}

bool TDialer::WaitForReply(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ReplyTimeout);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (!FComm || !FComm->IsOpen()) return false;
    Application->ProcessMessages();
    if (!done()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  return true;
}

bool TDialer::Write(const std::string& text) {
  return FComm->Write(text.data(), static_cast<int>(text.size())) >= 0;
}

void TDialer::Dial() {
  if (!FComm) return;
  if (OnDefineProperties) OnDefineProperties(this);
  SetComPort(FComPort);
  FErrorCode = 0;
  FBuffer.Clear();
  FComm->Open();
  if (!FComm->IsOpen()) {
    DialError(FComm->GetDeviceName() + sPortUnavailable, sDialingError);
    return;
  }
  if (NTFamily() && SettleDelay > 0) {
    const TCursor old = Screen->GetCursor();
    Screen->SetCursor(crHourGlass);
    Sleep(static_cast<DWORD>(SettleDelay));
    Screen->SetCursor(old);
  }
  if (!FInitStr.empty()) {
    ClearFlags();
    if (!Write(FInitStr + "\r\n")) {
      DialError(sCannotInitModem, sDialerError);
      ClosePort();
      return;
    }
    // A modem that never answers must not hold the program for ever.
    if (!WaitForReply([this] { return FOKReceived || FErrorReceived; })) {
      if (FComm && FComm->IsOpen()) {
        DialError(sModemSilent, sDialerError);
        ClosePort();
      }
      return;
    }
  }
  if (Confirm && Application->MessageBox(std::string("Ready to dial ") + FNumberToDial + ". Continue?",
                                         sDialerConfirmation, MB_YESNO | MB_ICONQUESTION) != IDYES) {
    ClosePort();
    return;
  }
  FActive = true;
  ClearFlags();
  if (Write(BuildDialCommand(Method, Volume, WaitForTone, FNumberToDial))) {
    if (OnDial) OnDial(this);
  } else {
    DialError(sErrorDialing, sDialingError);
    if (FComm && FComm->IsOpen()) HangUp(false);
  }
}

void TDialer::HangUp(bool wait) {
  if (!FComm || !FComm->IsOpen()) return;
  if (OnHangUp) OnHangUp(this);
  if (wait) {
    ClearFlags();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ReplyTimeout);
    auto answered = [this] { return FNoCarrierReceived || FOKReceived || FBusyReceived; };
    while (!answered() && std::chrono::steady_clock::now() < deadline && FComm && FComm->IsOpen()) {
      while (FComm && FComm->IsOpen() && FComm->Write("ATH\r\n", 5) < 5 &&
             std::chrono::steady_clock::now() < deadline)
        Application->ProcessMessages();
      if (NTFamily()) Sleep(100);
      Application->ProcessMessages();
    }
    ClosePort();
    if (OnHangUpDone) OnHangUpDone(this);
    FActive = false;
  } else {
    ClosePort();
  }
}

void TDialer::ClosePort() {
  if (FComm && FComm->IsOpen()) FComm->Close();
  FActive = false;
}

bool TDialer::TestPort(int index) {
  ClosePort();
  TComm test(nullptr);
  test.SetDeviceName("COM" + std::to_string(index + 1));
  bool ok = false;
  test.OnError = [](TObject*, int) {};
  test.Open();
  if (test.IsOpen()) ok = test.Write("AT\r\n", 4) > 0;
  test.Close();
  return ok;
}

void TDialer::ModemResponse(TObject*, int Count) {
  if (!FComm || Count <= 0) return;
  std::string chunk(static_cast<std::size_t>(Count), '\0');
  const int n = FComm->Read(chunk.data(), Count);
  if (n <= 0) return;
  chunk.resize(static_cast<std::size_t>(n));
  std::string reply;
  if (!FBuffer.Add(chunk, reply)) return;
  FLastResponse = reply;
  switch (ClassifyModemReply(reply)) {
    case TModemReply::NoDialTone:
      if (!OnNoDialTone) throw Exception(sNoDialtone);
      OnNoDialTone(this);
      break;
    case TModemReply::Busy:
      FBusyReceived = true;
      if (!OnBusy) throw Exception(sLineBusy);
      OnBusy(this);
      break;
    case TModemReply::Connected:
      if (OnConnected) OnConnected(this);
      break;
    case TModemReply::NoCarrier:
      FNoCarrierReceived = true;
      if (OnNoCarrierReceived) OnNoCarrierReceived(this);
      break;
    case TModemReply::Ok:
      FOKReceived = true;
      if (OnOKReceived) OnOKReceived(this);
      break;
    case TModemReply::Error:
      FErrorReceived = true;
      if (OnErrorReceived) OnErrorReceived(this);
      break;
    case TModemReply::None: break;
  }
}

void TDialer::CommError(TObject*, int Errors) {
  FErrorCode = Errors;
  if (OnError) OnError(this);
}

CLASSLIB_DESCRIBE(TDialer, c) {
  c.Property("Comm", &TDialer::GetComm, &TDialer::SetComm);
  c.Property("ComPort", &TDialer::GetComPort, &TDialer::SetComPort).Default(cpCOM2);
  c.Property("Confirm", &TDialer::Confirm).Default(false);
  c.Property("InitStr", &TDialer::GetInitStr, &TDialer::SetInitStr);
  c.Property("Volume", &TDialer::Volume).Default(svMedium);
  c.Property("WaitForTone", &TDialer::WaitForTone).Default(false);
  c.Property("Method", &TDialer::Method).Default(dmTone);
  c.Property("NumberToDial", &TDialer::GetNumberToDial, &TDialer::SetNumberToDial);
  c.Property("OnDefineProperties", &TDialer::OnDefineProperties);
  c.Property("OnNoDialTone", &TDialer::OnNoDialTone);
  c.Property("OnBusy", &TDialer::OnBusy);
  c.Property("OnDial", &TDialer::OnDial);
  c.Property("OnHangUp", &TDialer::OnHangUp);
  c.Property("OnHangUpDone", &TDialer::OnHangUpDone);
  c.Property("OnOKReceived", &TDialer::OnOKReceived);
  c.Property("OnNoCarrierReceived", &TDialer::OnNoCarrierReceived);
  c.Property("OnErrorReceived", &TDialer::OnErrorReceived);
  c.Property("OnError", &TDialer::OnError);
  c.Property("OnDialError", &TDialer::OnDialError);
  c.Property("OnConnected", &TDialer::OnConnected);
}

namespace {
struct TDialerRegistration {
  TDialerRegistration() { RegisterClass(TDialer::StaticClass()); }
} registration;
}  // namespace

}  // namespace dialora
