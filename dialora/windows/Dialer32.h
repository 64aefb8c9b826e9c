// The dialer: the modem's commands sent through a serial port, its replies
// read and classified, and progress reported by events. Windows only.
#pragma once

#include <functional>
#include <string>

#include <classlib/Components.h>

#include "CommInt.h"
#include "DialText.h"

namespace dialora {

using TOnDialError = std::function<void(classlib::TObject* Sender, const std::string& ErrorText)>;

inline constexpr const char* sPortUnavailable = " Unavailable";
inline constexpr const char* sDialingError = "Dialing error";
inline constexpr const char* sDialerError = "Dialer error";
inline constexpr const char* sCannotInitModem = "Cannot initialize modem";
inline constexpr const char* sErrorDialing = "Error while dialing the number";
inline constexpr const char* sModemSilent = "The modem does not answer";
inline constexpr const char* sDialerConfirmation = "Dialer confirmation";
inline constexpr const char* sNoDialtone = "No Dialtone";
inline constexpr const char* sLineBusy = "Line is busy";

class TDialer : public classlib::TComponent {
  CLASSLIB_CLASS(TDialer, classlib::TComponent)

 public:
  explicit TDialer(classlib::TComponent* AOwner);
  ~TDialer() override;

  void Dial();
  // With `wait`, "ATH" goes out until the modem answers (or its time is up).
  void HangUp(bool wait);
  void ClosePort();
  // Whether "COM<index + 1>" opens and takes a command.
  bool TestPort(int index);

  TComm* GetComm() const { return FComm; }
  void SetComm(TComm* Value);
  TComPort GetComPort() const { return FComPort; }
  void SetComPort(TComPort Value);
  const std::string& GetInitStr() const { return FInitStr; }
  void SetInitStr(const std::string& Value) { FInitStr = ShortString(Value); }
  const std::string& GetNumberToDial() const { return FNumberToDial; }
  void SetNumberToDial(const std::string& Value) { FNumberToDial = ShortString(Value); }

  bool Confirm = false;
  TSpeakerVolume Volume = svMedium;
  bool WaitForTone = false;
  TDialMethod Method = dmTone;

  classlib::TNotifyEvent OnDefineProperties;
  classlib::TNotifyEvent OnNoDialTone;
  classlib::TNotifyEvent OnBusy;
  classlib::TNotifyEvent OnDial;
  classlib::TNotifyEvent OnHangUp;
  classlib::TNotifyEvent OnHangUpDone;
  classlib::TNotifyEvent OnOKReceived;
  classlib::TNotifyEvent OnNoCarrierReceived;
  classlib::TNotifyEvent OnErrorReceived;
  classlib::TNotifyEvent OnError;
  TOnDialError OnDialError;
  classlib::TNotifyEvent OnConnected;

  bool Active() const { return FActive; }
  const std::string& LastResponse() const { return FLastResponse; }
  int ErrorCode() const { return FErrorCode; }

  // How long the dialer waits for the modem's answer to the initialisation
  // string or to a hang-up, in milliseconds.
  int ReplyTimeout = 10000;
  // The pause after opening the port on the NT family, in milliseconds.
  int SettleDelay = 2000;

  void ModemResponse(classlib::TObject* Sender, int Count);
  void CommError(classlib::TObject* Sender, int Errors);

 protected:
  void Notification(classlib::TComponent* AComponent, classlib::TOperation Operation) override;

 private:
  void ClearFlags();
  void DialError(const std::string& text, const char* title);
  // Processes messages until `done` or the reply time is up.
  bool WaitForReply(const std::function<bool()>& done);
  bool Write(const std::string& text);

  TComm* FComm = nullptr;
  TComPort FComPort = cpCOM2;
  std::string FInitStr;
  std::string FNumberToDial;
  bool FActive = false;
  TReplyBuffer FBuffer;
  std::string FLastResponse;
  bool FOKReceived = false;
  bool FErrorReceived = false;
  bool FNoCarrierReceived = false;
  bool FBusyReceived = false;
  int FErrorCode = 0;
};

}  // namespace dialora
