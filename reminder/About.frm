// The about box.
TAboutBox AboutBox {
  BorderStyle = bsDialog
  Caption = "About Orvi Reminder"
  ClientWidth = 400
  ClientHeight = 290
  Position = poScreenCenter
  Font { Name = "Tahoma" Height = -11 }
  OnCreate = FormCreate
  OnShow = FormShow
  TPanel Banner {
    Left = 0 Top = 0 Width = 400 Height = 8
    BevelOuter = bvNone
    Color = clNavy
  }
  TImage Image1 { Left = 16 Top = 20 Width = 32 Height = 32 Center = True }
  TLabel ApplicationName {
    Left = 60 Top = 20
    Caption = "Orvi Reminder"
    Font { Name = "Tahoma" Height = -13 Style = [fsBold] }
  }
  TLabel Version { Left = 60 Top = 40 Caption = "Version" }
  TLabel Company { Left = 60 Top = 58 Caption = "" }
  TLabel MoreInfo { Left = 60 Top = 80 Caption = "" }
  TLabel LabelURL {
    Left = 60 Top = 96
    Caption = "http://www.orvisolution.example/reminder"
    Font { Name = "Tahoma" Height = -11 Color = clBlue Style = [fsUnderline] }
    OnClick = LabelURLClick
  }
  TBevel Bevel1 { Left = 12 Top = 120 Width = 376 Height = 2 Shape = bsTopLine }
  TLabel LabelSystem {
    Left = 16 Top = 130
    Caption = "System Information:"
    Font { Name = "Tahoma" Height = -11 Style = [fsBold] }
  }
  TLabel UserName { Left = 24 Top = 148 Caption = "" }
  TLabel OS { Left = 24 Top = 164 Caption = "" }
  TLabel PhysMem { Left = 24 Top = 180 Caption = "" }
  TLabel FreeRes { Left = 24 Top = 196 Caption = "" }
  TLabel CommCtrlVer { Left = 24 Top = 212 Caption = "" }
  TLabel LblCompileDate { Left = 24 Top = 228 Caption = "" }
  TButton ButtonOK {
    Left = 313 Top = 256 Width = 75 Height = 25
    Caption = "OK"
    Default = True
    Cancel = True
    ModalResult = 1
  }
}
