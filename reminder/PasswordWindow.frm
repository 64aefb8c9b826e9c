// The password dialog.
TPasswordForm PasswordForm {
  BorderStyle = bsDialog
  Caption = "Enter Password"
  ClientWidth = 280
  ClientHeight = 101
  Position = poScreenCenter
  Font { Name = "Tahoma" Height = -11 }
  OnShow = FormShow
  TLabel LabelPassword { Left = 12 Top = 20 Caption = "Password:" }
  TEdit EditPass {
    Left = 80 Top = 16 Width = 188 Height = 21
    PasswordChar = "*"
  }
  TButton ButtonCancel {
    Left = 112 Top = 64 Width = 75 Height = 25
    Caption = "&Cancel"
    Cancel = True
    OnClick = ActionCancelExecute
  }
  TButton ButtonOK {
    Left = 193 Top = 64 Width = 75 Height = 25
    Caption = "&OK"
    Default = True
    OnClick = ActionOKExecute
  }
}
