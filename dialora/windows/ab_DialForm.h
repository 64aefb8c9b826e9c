// The dial window: the modem takes the line and dials, the user lifts the
// receiver and presses the button, and the modem hangs up; a busy line is
// redialled, and a double click on the icon tests the port. Windows only.
#pragma once

#include <functional>
#include <string>

#include <classlib/Forms.h>
#include <classlib/StdCtrls.h>

#include "CommInt.h"
#include "Dialer32.h"
#include "GIFCtrl.h"
#include "Placement.h"
#include "ab_Info.h"

namespace dialora {

inline constexpr const char* sCallInProgress = "Call in progress";

class TForm_Dial : public classlib::TForm {
  CLASSLIB_CLASS(TForm_Dial, classlib::TForm)

 public:
  explicit TForm_Dial(classlib::TComponent* AOwner) : TForm(AOwner) {}

  classlib::TLabel* Label_CallName = nullptr;
  classlib::TLabel* Label_CallNumber = nullptr;
  classlib::TLabel* Label_Status = nullptr;
  classlib::TButton* Button_Status = nullptr;
  TGIFAnimator* AniIcon = nullptr;
  TDialer* Dialer = nullptr;
  TComm* Comm1 = nullptr;
  TFormPlacement* FormPlacement = nullptr;

  // Filled by the caller before the window shows.
  TModemOptions ModemOptions;
  std::string CallName;
  std::string CallNumber;
  std::string AreaCode;
  int RedialCount = 0;
  bool Finished = false;
  // Told of every status line as it is shown.
  std::function<void(const std::string&)> OnStatus;

  void FormCreate(classlib::TObject* Sender);
  void FormShow(classlib::TObject* Sender);
  void FormActivate(classlib::TObject* Sender);
  void FormCloseQuery(classlib::TObject* Sender, bool& CanClose);
  void FormKeyDown(classlib::TObject* Sender, WORD& Key, classlib::TShiftState Shift);
  void Button_StatusClick(classlib::TObject* Sender);
  void AniIconDblClick(classlib::TObject* Sender);
  void DialerDial(classlib::TObject* Sender);
  void DialerOKReceived(classlib::TObject* Sender);
  void DialerConnected(classlib::TObject* Sender);
  void DialerBusy(classlib::TObject* Sender);
  void DialerNoDialTone(classlib::TObject* Sender);
  void DialerNoCarrierReceived(classlib::TObject* Sender);
  void DialerError(classlib::TObject* Sender);
  void DialerDialError(classlib::TObject* Sender, const std::string& ErrorText);
  void DialerHangUp(classlib::TObject* Sender);
  void DialerHangUpDone(classlib::TObject* Sender);

  void SetStatus(const std::string& text);
  void StartDial();
  void Finish();
  static std::string StripAreaCode(const std::string& areaCode, const std::string& number);
  static std::string CleanNumber(const std::string& number);

 protected:
  void WndProc(classlib::TMessage& message) override;

 private:
  // The busy line's wait and redial, run after the reply's handler has
  // returned, so that the port is never closed under its own event.
  void BusyRedial();
  bool Ending() const { return Finished || FClosing; }
  bool FClosing = false;
  bool FActivated = false;
};

}  // namespace dialora
