// The icon picker.
TSelectIconForm SelectIconForm {
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu]
  Caption = "Select Icon"
  ClientWidth = 321
  ClientHeight = 263
  Position = poScreenCenter
  Font { Name = "Tahoma" Height = -11 }
  OnShow = FormShow
  TLabel LabelFileName { Left = 8 Top = 8 Caption = "File Name:" }
  TEdit FileNameEB {
    Left = 8 Top = 24 Width = 278 Height = 21
    OnChange = FileNameEBChange
    OnClick = FileNameEBClick
    OnKeyPress = FileNameEBKeyPress
  }
  TSpeedButton OpenFileBtn {
    Left = 290 Top = 23 Width = 23 Height = 22
    Flat = True
    Glyph = resource "OPEN"
    Hint = "Browse for icon file"
    ShowHint = True
    OnClick = OpenFileBtnClick
  }
  TLabel LabelIcons { Left = 8 Top = 52 Caption = "Available Icons:" }
  TListView ListView {
    Left = 8 Top = 68 Width = 305 Height = 120
    ReadOnly = True
    HideSelection = False
    LargeImages = IconImages
    SmallImages = IconImages
    OnClick = ListViewClick
    OnDblClick = ListViewDblClick
  }
  TCheckBox ShowSmallIcon {
    Left = 8 Top = 194 Width = 150 Height = 17
    Caption = "Show small icon"
    OnClick = ShowSmallIconClick
  }
  TLabel LabelSelected { Left = 8 Top = 222 Caption = "Icon Selected:" }
  TEdit IconSelEB {
    Left = 96 Top = 218 Width = 58 Height = 21
    ReadOnly = True
  }
  TButton OKBtn {
    Left = 160 Top = 230 Width = 75 Height = 25
    Caption = "OK"
    Default = True
    OnClick = OKBtnClick
  }
  TButton CancelBtn {
    Left = 240 Top = 230 Width = 75 Height = 25
    Caption = "Cancel"
    Cancel = True
    OnClick = CancelBtnClick
  }
  TImageList IconImages {
  }
  TOpenDialogEx OpenDialog {
  }
}
