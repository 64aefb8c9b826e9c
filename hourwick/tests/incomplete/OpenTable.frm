// The German project list as a translator might leave it: well formed, but
// without the list of projects the program fills.
TFOpenTable FOpenTable {
  BorderStyle = bsToolWindow
  BorderIcons = [biMinimize, biMaximize]
  Caption = "Projekt \xF6ffnen"
  ClientWidth = 280
  ClientHeight = 191
  Position = poScreenCenter
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnShow = FormShow
  OnCloseQuery = FormCloseQuery
  TButton BLoad {
    Left = 216
    Top = 8
    Width = 56
    Height = 25
    Caption = "&Laden"
    Default = True
    ModalResult = 1
    Hint = "Projekt \xF6ffnen"
    ShowHint = True
    OnClick = BLoadClick
  }
  TButton BNew {
    Left = 216
    Top = 40
    Width = 56
    Height = 25
    Caption = "&Neu"
    Hint = "neues Projekt anlegen"
    ShowHint = True
    OnClick = BNewClick
  }
  TButton BDelete {
    Left = 216
    Top = 72
    Width = 56
    Height = 25
    Caption = "L\xF6&schen"
    Hint = "Projekt l\xF6schen"
    ShowHint = True
    OnClick = BDeleteClick
  }
  TButton BExit {
    Left = 216
    Top = 158
    Width = 56
    Height = 25
    Caption = "&Beenden"
    Hint = "Hourwick beenden"
    ShowHint = True
    OnClick = BExitClick
  }
}
