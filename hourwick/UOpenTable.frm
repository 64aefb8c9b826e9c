// The project list: names in a grid, and the buttons that load, create,
// delete and leave.
TFOpenTable FOpenTable {
  BorderStyle = bsToolWindow
  BorderIcons = [biMinimize, biMaximize]
  Caption = "Open Project"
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
    Hint = "doubleclick to open a project\r\n2x click to rename a project"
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
    Caption = "&Load"
    Default = True
    ModalResult = 1
    Hint = "open project"
    ShowHint = True
    OnClick = BLoadClick
  }
  TButton BNew {
    Left = 216
    Top = 40
    Width = 56
    Height = 25
    Caption = "&New"
    Hint = "create new project"
    ShowHint = True
    OnClick = BNewClick
  }
  TButton BDelete {
    Left = 216
    Top = 72
    Width = 56
    Height = 25
    Caption = "&Delete"
    Hint = "delete project"
    ShowHint = True
    OnClick = BDeleteClick
  }
  TButton BExit {
    Left = 216
    Top = 158
    Width = 56
    Height = 25
    Caption = "&Exit"
    Hint = "exit Hourwick"
    ShowHint = True
    OnClick = BExitClick
  }
}
