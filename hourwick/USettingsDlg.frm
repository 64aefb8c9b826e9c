// The settings dialog: colours, program settings and program information.
TFSettingsDlg FSettingsDlg {
  BorderStyle = bsToolWindow
  Caption = "Hourwick Setup"
  ClientWidth = 260
  ClientHeight = 200
  Position = poScreenCenter
  OnShow = FormShow
  TPageControl PageControl1 {
    Left = 4
    Top = 4
    Width = 252
    Height = 160
    TTabSheet TabColors {
      Caption = "Colors"
      TGroupBox GroupBox1 {
        Left = 6
        Top = 6
        Width = 232
        Height = 118
        Caption = "Color Settings"
        TPanel Background {
          Left = 12
          Top = 20
          Width = 208
          Height = 86
          BevelOuter = bvLowered
          Caption = ""
          Hint = "background color (doubleclick to change)"
          ShowHint = True
          OnDblClick = BackgroundClick
          TLabel ntext {
            Left = 20
            Top = 20
            Caption = "normal text"
            Hint = "normal text color (doubleclick to change)"
            ShowHint = True
            OnDblClick = ntextClick
          }
          TLabel htext {
            Left = 20
            Top = 48
            Caption = "highlighted text"
            Hint = "highlighted text color (doubleclick to change)"
            ShowHint = True
            OnDblClick = ntextClick
          }
        }
      }
    }
    TTabSheet TabSystem {
      Caption = "System"
      TGroupBox GroupBox2 {
        Left = 6
        Top = 6
        Width = 232
        Height = 118
        Caption = "Program Settings"
        TLabel Label1 {
          Left = 12
          Top = 22
          Caption = "Save interval:"
        }
        TSpinEdit seAutoSave {
          Left = 100
          Top = 18
          Width = 44
          Height = 22
          MinValue = 1
          MaxValue = 60
          MaxLength = 2
          EditorEnabled = False
          Value = 5
          Hint = "automatic save after xx minutes"
          ShowHint = True
        }
        TLabel Label2 {
          Left = 150
          Top = 22
          Caption = "minutes"
        }
        TLabel Label3 {
          Left = 12
          Top = 50
          Caption = "Language:"
        }
        TComboBox cbLanguage {
          Left = 100
          Top = 46
          Width = 100
          Height = 21
          Style = csDropDownList
          Items = ("English" "German")
          Hint = "select language"
          ShowHint = True
        }
        TCheckBox chbAutoStart {
          Left = 12
          Top = 74
          Width = 102
          Height = 17
          Alignment = taLeft
          Caption = "Autostart:"
          Hint = "start Hourwick at systemstart"
          ShowHint = True
        }
        TCheckBox chbAlwaysOnTop {
          Left = 12
          Top = 94
          Width = 102
          Height = 17
          Alignment = taLeft
          Caption = "Always on top:"
          Hint = "set Hourwick window always on top"
          ShowHint = True
        }
      }
    }
    TTabSheet TabInfo {
      Caption = "Information"
      TGroupBox GroupBox3 {
        Left = 6
        Top = 6
        Width = 232
        Height = 118
        Caption = "Program Information"
        TImage ProgramIcon {
          Left = 12
          Top = 20
          Width = 32
          Height = 32
        }
        TLabel ProgramName {
          Left = 56
          Top = 24
          Caption = "Hourwick"
          Font { Name = "Times New Roman" Height = -19 }
        }
        TLabel Version {
          Left = 12
          Top = 58
          Caption = ""
        }
        TLabel OS {
          Left = 12
          Top = 72
          Caption = ""
        }
        TLabel User {
          Left = 12
          Top = 100
          Caption = ""
        }
      }
    }
  }
  TButton BOK {
    Left = 96
    Top = 170
    Width = 75
    Height = 25
    Caption = "&OK"
    Default = True
    ModalResult = 1
  }
  TButton BCancel {
    Left = 180
    Top = 170
    Width = 75
    Height = 25
    Caption = "&Cancel"
    Cancel = True
    ModalResult = 2
  }
}
