// The program picker.
TProgramForm ProgramForm {
  BorderStyle = bsDialog
  Caption = "Program to Run"
  ClientWidth = 344
  ClientHeight = 132
  Position = poScreenCenter
  Font { Name = "Tahoma" Height = -11 }
  OnShow = FormShow
  TLabel LabelFileName { Left = 12 Top = 16 Caption = "Filename:" }
  TFileDropTarget FileDropTarget {
    Left = 80 Top = 12 Width = 224 Height = 23
    BevelOuter = bvNone
    OnDropFiles = FileDropTargetDropFiles
    TComboBox EditFileName {
      Left = 0 Top = 0 Width = 224
      Style = csDropDown
      MaxLength = 255
      DropDownCount = 10
      OnSelect = EditFileNameSelect
    }
  }
  TSpeedButton ButtonBrowse {
    Left = 310 Top = 12 Width = 23 Height = 22
    Flat = True
    Glyph = resource "OPEN"
    OnClick = ActionSearchProgramExecute
  }
  TLabel LabelParam { Left = 12 Top = 52 Caption = "Parameter:" }
  TComboBox EditParam {
    Left = 80 Top = 48 Width = 253
    Style = csDropDown
    MaxLength = 255
    DropDownCount = 10
    OnSelect = EditParamSelect
  }
  TButton ButtonCancel {
    Left = 177 Top = 96 Width = 75 Height = 25
    Caption = "&Cancel"
    Cancel = True
    OnClick = ActionCancelExecute
  }
  TButton ButtonOK {
    Left = 258 Top = 96 Width = 75 Height = 25
    Caption = "&OK"
    Default = True
    OnClick = ActionOKExecute
  }
}
