// The dial window: who is called, the number, what the modem does, and the
// one button that talks and hangs up.
TForm_Dial Form_Dial {
  BorderStyle = bsDialog
  Caption = "Call in progress"
  ClientWidth = 300
  ClientHeight = 128
  Position = poMainFormCenter
  KeyPreview = True
  HelpContext = 5
  Hint = "When you are connected, lift the receiver \r\nand click the Talk/Hang Up button."
  Font { Name = "MS Sans Serif" Height = -11 }
  OnCreate = FormCreate
  OnShow = FormShow
  OnActivate = FormActivate
  OnCloseQuery = FormCloseQuery
  OnKeyDown = FormKeyDown
  TGIFAnimator AniIcon { Left = 12 Top = 14 Width = 32 Height = 32 OnDblClick = AniIconDblClick }
  TLabel Caption_CallName { Left = 56 Top = 12 Caption = "Calling:" }
  TLabel Label_CallName {
    Left = 116 Top = 12 Width = 174 Height = 13
    AutoSize = False
    Caption = "(unknown)"
    Font { Name = "MS Sans Serif" Height = -11 Style = [fsBold] }
    ParentFont = False
  }
  TLabel Caption_CallNumber { Left = 56 Top = 32 Caption = "Number:" }
  TLabel Label_CallNumber { Left = 116 Top = 32 Width = 174 Height = 13 AutoSize = False Caption = "(unknown)" }
  TLabel Label_Status { Left = 12 Top = 62 Width = 278 Height = 13 AutoSize = False Caption = "(no status information)" }
  TButton Button_Status {
    Left = 100 Top = 92 Width = 100 Height = 25
    Caption = "&Talk/Hang up"
    Default = True
    ModalResult = 1
    Hint = "Click to talk or hang up"
    ShowHint = True
    OnClick = Button_StatusClick
  }
  TComm Comm1 { DeviceName = "COM2" BaudRate = br38400 }
  TDialer Dialer {
    Comm = Comm1
    OnDial = DialerDial
    OnOKReceived = DialerOKReceived
    OnBusy = DialerBusy
    OnNoDialTone = DialerNoDialTone
    OnNoCarrierReceived = DialerNoCarrierReceived
    OnErrorReceived = DialerError
    OnError = DialerError
    OnDialError = DialerDialError
    OnHangUp = DialerHangUp
    OnHangUpDone = DialerHangUpDone
  }
  TFormPlacement FormPlacement { IniSection = "Dialer" Options = [fpPosition] }
}
