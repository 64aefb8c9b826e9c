// What to do with an address: one row per number, mail address, page and file.
TForm_Action Form_Action {
  BorderStyle = bsDialog
  Caption = "Choose action to perform"
  ClientWidth = 380
  ClientHeight = 262
  Position = poScreenCenter
  KeyPreview = True
  HelpContext = 2110
  Font { Name = "MS Sans Serif" Height = -11 }
  OnActivate = FormActivate
  OnCloseQuery = FormCloseQuery
  OnKeyDown = FormKeyDown
  TGroupBox Group_Actions {
    Left = 8 Top = 6 Width = 364 Height = 214
    Caption = " What would you like to do? "
    TRadioButton RadioButton_CallHome {
      Left = 10 Top = 20 Width = 140 Height = 17 Caption = "Call &Home number:" Enabled = False
      OnClick = RadioButtonClick OnDblClick = RadioButtonDblClick
    }
    TLabel Label_HPhone {
      Left = 156 Top = 22 Width = 200 Height = 13 AutoSize = False Caption = "(none)"
      Font { Name = "MS Sans Serif" Height = -11 Color = clBtnShadow } ParentFont = False
    }
    TRadioButton RadioButton_CallOffice {
      Left = 10 Top = 44 Width = 140 Height = 17 Caption = "Call &Office number:" Enabled = False
      OnClick = RadioButtonClick OnDblClick = RadioButtonDblClick
    }
    TLabel Label_OPhone {
      Left = 156 Top = 46 Width = 200 Height = 13 AutoSize = False Caption = "(none)"
      Font { Name = "MS Sans Serif" Height = -11 Color = clBtnShadow } ParentFont = False
    }
    TRadioButton RadioButton_CallMobile {
      Left = 10 Top = 68 Width = 140 Height = 17 Caption = "Call &Mobile number:" Enabled = False
      OnClick = RadioButtonClick OnDblClick = RadioButtonDblClick
    }
    TLabel Label_Mobile {
      Left = 156 Top = 70 Width = 200 Height = 13 AutoSize = False Caption = "(none)"
      Font { Name = "MS Sans Serif" Height = -11 Color = clBtnShadow } ParentFont = False
    }
    TRadioButton RadioButton_EmailHome {
      Left = 10 Top = 92 Width = 140 Height = 17 Caption = "&Email home:" Enabled = False
      OnClick = RadioButtonClick OnDblClick = RadioButtonDblClick
    }
    TLabel Label_HEmail {
      Left = 156 Top = 94 Width = 200 Height = 13 AutoSize = False Caption = "(none)"
      Font { Name = "MS Sans Serif" Height = -11 Color = clBtnShadow } ParentFont = False
    }
    TRadioButton RadioButton_EmailOffice {
      Left = 10 Top = 116 Width = 140 Height = 17 Caption = "Email o&ffice:" Enabled = False
      OnClick = RadioButtonClick OnDblClick = RadioButtonDblClick
    }
    TLabel Label_OEmail {
      Left = 156 Top = 118 Width = 200 Height = 13 AutoSize = False Caption = "(none)"
      Font { Name = "MS Sans Serif" Height = -11 Color = clBtnShadow } ParentFont = False
    }
    TRadioButton RadioButton_VisitURL {
      Left = 10 Top = 140 Width = 140 Height = 17 Caption = "&Visit URL:" Enabled = False
      OnClick = RadioButtonClick OnDblClick = RadioButtonDblClick
    }
    TLabel Label_URL {
      Left = 156 Top = 142 Width = 200 Height = 13 AutoSize = False Caption = "(none)"
      Font { Name = "MS Sans Serif" Height = -11 Color = clBtnShadow } ParentFont = False
    }
    TRadioButton RadioButton_LocalFile {
      Left = 10 Top = 164 Width = 140 Height = 17 Caption = "&Launch file:" Enabled = False
      OnClick = RadioButtonClick OnDblClick = RadioButtonDblClick
    }
    TLabel Label_LocalFile {
      Left = 156 Top = 166 Width = 200 Height = 13 AutoSize = False Caption = "(none)"
      Font { Name = "MS Sans Serif" Height = -11 Color = clBtnShadow } ParentFont = False
    }
    TRadioButton RadioButton_CallAnother {
      Left = 10 Top = 188 Width = 140 Height = 17 Caption = "&Call another number:" Enabled = False
      OnClick = RadioButtonClick OnDblClick = RadioButtonDblClick
    }
    TEdit Edit_Number { Left = 156 Top = 186 Width = 196 Height = 21 Enabled = False }
  }
  TButton Button_OK {
    Left = 136 Top = 228 Width = 75 Height = 25 Caption = "OK" Default = True
    Hint = "Perform selected action" OnClick = Button_OKClick
  }
  TButton Button_Cancel {
    Left = 216 Top = 228 Width = 75 Height = 25 Caption = "Cancel"
    Hint = "Dismiss dialog box" OnClick = Button_CancelClick
  }
  TButton Button_Help { Left = 296 Top = 228 Width = 75 Height = 25 Caption = "Help" OnClick = Button_HelpClick }
  TFormPlacement FormPlacement { IniSection = "Action" Options = [fpPosition] }
}
