#include "ab_DialForm.h"

#include <classlib/Dialogs.h>
#include <classlib/SysUtils.h>
#include <classlib/TypInfo.h>

#include "DialText.h"
#include "gen_misc.h"

namespace dialora {

using namespace classlib;

namespace {
constexpr UINT WM_BUSYREDIAL = WM_USER + 1;
}

std::string TForm_Dial::StripAreaCode(const std::string& areaCode, const std::string& number) {
  return dialora::StripAreaCode(areaCode, number);
}

std::string TForm_Dial::CleanNumber(const std::string& number) { return CleanDialNumber(number); }

void TForm_Dial::FormCreate(TObject*) {
  Finished = false;
  CallName.clear();
  CallNumber.clear();
  AreaCode.clear();
  DefaultModemOptions(ModemOptions);
  SetCaption(sCallInProgress);
  AniIcon->SetVisible(true);
  RedialCount = 0;
  Dialer->Confirm = false;
  Dialer->OnConnected = [this](TObject* s) { DialerConnected(s); };
  try {
    TResourceStream gif("DIALING");
    AniIcon->Image()->LoadFromStream(&gif);
  } catch (const Exception&) {
    // Without its picture the window still dials.
  }
}

void TForm_Dial::FormShow(TObject*) {
  if (!ModemOptions.Enabled) PostMessageA(Handle(), WM_CLOSE, 0, 0);
}

void TForm_Dial::FormActivate(TObject*) {
  if (FActivated) return;
  FActivated = true;
  OnActivate = nullptr;
  // Modem functions off: the close posted on showing is on its way, and
  // nothing may be dialled before it arrives.
  if (!ModemOptions.Enabled) return;
  if (CallNumber.empty()) {
    ModemOptions.Enabled = false;
    return;
  }
  try {
    const std::string number = StripAreaCode(AreaCode, CallNumber);
    if (ModemOptions.AnimateIcon) AniIcon->SetAnimate(true);
    Label_CallName->SetCaption(CallName);
    Label_CallNumber->SetCaption(number);
    Dialer->Method = ModemOptions.Method;
    Dialer->SetComPort(ModemOptions.ComPort);
    Dialer->SetInitStr(ModemOptions.DialPrefix);
    Dialer->Volume = ModemOptions.Volume;
    Dialer->WaitForTone = ModemOptions.WaitForTone;
    Dialer->SetNumberToDial(CleanNumber(number));
    StartDial();
  } catch (const Exception& e) {
    ModemOptions.Enabled = false;
    MessageDlg("Dialer error: " + e.Message, mtError, {mbOK});
  }
}

void TForm_Dial::StartDial() {
  try {
    Dialer->Dial();
  } catch (const Exception& e) {
    ModemOptions.BusyRedialCount = 0;
    MessageDlg("Dialer error: " + e.Message, mtError, {mbOK});
    ModemOptions.Enabled = false;
  }
}

void TForm_Dial::SetStatus(const std::string& text) {
  Label_Status->SetCaption(text);
  Label_Status->Repaint();
  if (OnStatus) OnStatus(text);
}

void TForm_Dial::Finish() {
  if (Finished) return;
  AniIcon->SetAnimate(false);
  AniIcon->SetEnabled(false);
  Finished = true;
  Button_Status->SetCaption("&Close");
  Button_Status->Repaint();
  if (ModemOptions.AutoCloseForm) {
    Sleep(10);
    PostMessageA(Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

void TForm_Dial::DialerDial(TObject*) {
  SetStatus(RedialCount > 0 ? Format("Redialing (%d of %d)", {RedialCount, ModemOptions.BusyRedialCount})
                            : std::string("Dialing..."));
}

void TForm_Dial::DialerOKReceived(TObject*) { SetStatus("Modem responded OK."); }

void TForm_Dial::DialerConnected(TObject*) { SetStatus("Connected!"); }

void TForm_Dial::DialerBusy(TObject*) {
  SetStatus("Line is busy.");
  PostMessageA(Handle(), WM_BUSYREDIAL, 0, 0);
}

void TForm_Dial::BusyRedial() {
  DelayWithMessages(10);
  if (Ending()) return;
  // "Redial on busy" switched off means no redial at all.
  if (ModemOptions.BusyRedial && RedialCount < ModemOptions.BusyRedialCount) {
    ++RedialCount;
    Dialer->ClosePort();
    SetStatus("Waiting to redial...");
    DelayWithMessages(ModemOptions.BusyRedialWait * 10);
    if (Ending()) return;
    StartDial();
  } else {
    Finish();
  }
}

void TForm_Dial::DialerNoDialTone(TObject*) {
  SetStatus("No dial tone.");
  Finish();
}

void TForm_Dial::DialerNoCarrierReceived(TObject*) {
  SetStatus("No carrier.");
  Finish();
}

void TForm_Dial::DialerError(TObject*) {
  SetStatus("Dialer error (" + IntToStr(Dialer->ErrorCode()) + ")");
  Finish();
}

void TForm_Dial::DialerDialError(TObject*, const std::string& ErrorText) {
  SetStatus(ErrorText);
  Finish();
}

void TForm_Dial::DialerHangUp(TObject*) { SetStatus("Hanging up..."); }

void TForm_Dial::DialerHangUpDone(TObject*) {
  SetStatus("Hung up.");
  Finish();
}

void TForm_Dial::Button_StatusClick(TObject*) { Dialer->HangUp(false); }

void TForm_Dial::FormKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE && Shift.Empty()) {
    Key = 0;
    Close();
  }
}

void TForm_Dial::FormCloseQuery(TObject*, bool& CanClose) {
  FClosing = true;
  Dialer->ClosePort();
  CanClose = true;
}

void TForm_Dial::AniIconDblClick(TObject*) {
  const int port = static_cast<int>(ModemOptions.ComPort);
  const bool ok = Dialer->TestPort(port);
  SetStatus(Format("Test %s on COM %s", {std::string(ok ? "succeeded" : "FAILED"), IntToStr(port + 1)}));
  DelayWithMessages(10);
}

void TForm_Dial::WndProc(TMessage& message) {
  if (message.Msg == WM_BUSYREDIAL) {
    BusyRedial();
    return;
  }
  TForm::WndProc(message);
}

CLASSLIB_DESCRIBE(TForm_Dial, c) {
  c.Field("Label_CallName", &TForm_Dial::Label_CallName);
  c.Field("Label_CallNumber", &TForm_Dial::Label_CallNumber);
  c.Field("Label_Status", &TForm_Dial::Label_Status);
  c.Field("Button_Status", &TForm_Dial::Button_Status);
  c.Field("AniIcon", &TForm_Dial::AniIcon);
  c.Field("Dialer", &TForm_Dial::Dialer);
  c.Field("Comm1", &TForm_Dial::Comm1);
  c.Field("FormPlacement", &TForm_Dial::FormPlacement);
  c.Method("FormCreate", &TForm_Dial::FormCreate);
  c.Method("FormShow", &TForm_Dial::FormShow);
  c.Method("FormActivate", &TForm_Dial::FormActivate);
  c.Method("FormCloseQuery", &TForm_Dial::FormCloseQuery);
  c.Method("FormKeyDown", &TForm_Dial::FormKeyDown);
  c.Method("Button_StatusClick", &TForm_Dial::Button_StatusClick);
  c.Method("AniIconDblClick", &TForm_Dial::AniIconDblClick);
  c.Method("DialerDial", &TForm_Dial::DialerDial);
  c.Method("DialerOKReceived", &TForm_Dial::DialerOKReceived);
  c.Method("DialerBusy", &TForm_Dial::DialerBusy);
  c.Method("DialerNoDialTone", &TForm_Dial::DialerNoDialTone);
  c.Method("DialerNoCarrierReceived", &TForm_Dial::DialerNoCarrierReceived);
  c.Method("DialerError", &TForm_Dial::DialerError);
  c.Method("DialerDialError", &TForm_Dial::DialerDialError);
  c.Method("DialerHangUp", &TForm_Dial::DialerHangUp);
  c.Method("DialerHangUpDone", &TForm_Dial::DialerHangUpDone);
}

namespace {
struct TDialFormRegistration {
  TDialFormRegistration() { RegisterClass(TForm_Dial::StaticClass()); }
} registration;
}  // namespace

}  // namespace dialora
