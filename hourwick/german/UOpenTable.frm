// The project list in German.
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
  THWStringGrid StringGrid {
    Left = 8
    Top = 8
    Width = 200
    Height = 175
    ColCount = 1
    RowCount = 1
    FixedCols = 0
    FixedRows = 0
    DefaultColWidth = 177
    DefaultRowHeight = 16
    Options = [goVertLine, goHorzLine, goEditing, goThumbTracking]
    ScrollBars = ssVertical
    StringLength = 20
    Hint = "Doppelklick \xF6ffnet ein Projekt\r\nzweimal klicken benennt es um"
    ShowHint = True
    OnDblClick = StringGridDblClick
    OnKeyPress = StringGridKeyPress
    OnSelectCell = StringGridSelectCell
    OnExit = StringGridExit
  }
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
