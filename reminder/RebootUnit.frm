// The shut-down countdown.
TRebootForm RebootForm {
  BorderStyle = bsDialog
  Caption = "Shut Down - Orvi Reminder"
  ClientWidth = 328
  ClientHeight = 154
  Position = poScreenCenter
  Font { Name = "Tahoma" Height = -11 }
  OnCreate = DSAFormCreate
  OnShow = DSAFormShow
  TImage ImageIcon {
    Left = 10 Top = 12 Width = 32 Height = 32
  }
  TLabel LabelSch {
    Left = 50 Top = 12
    Caption = "The computer has been scheduled to shut down."
  }
  TLabel LabelTimer {
    Left = 50 Top = 34
    Caption = "The process will be performed within 60 seconds."
  }
  TProgressBar ProgressBar1 {
    Left = 50 Top = 56 Width = 266 Height = 16
    Min = 0
    Max = 60
    Smooth = True
    BarColor = clRed
  }
  TLabel LabelWarn {
    Left = 50 Top = 84
    Caption = "Closing this window will shut down the computer."
  }
  TButton ButtonAbort {
    Left = 56 Top = 116 Width = 80 Height = 25
    Caption = "&Abort"
    Cancel = True
    Default = True
    ModalResult = 3
    OnClick = ButtonAbortClick
  }
  TButton ButtonDoNow {
    Left = 146 Top = 116 Width = 80 Height = 25
    Caption = "&Do Now!"
    ModalResult = 200
    OnClick = ButtonDoNowClick
  }
  TButton ButtonEdit {
    Left = 236 Top = 116 Width = 80 Height = 25
    Caption = "&Edit"
    ModalResult = 100
    OnClick = ButtonEditClick
  }
}
