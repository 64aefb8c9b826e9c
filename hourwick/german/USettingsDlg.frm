// The settings dialog in German; the check boxes are wider for their texts.
TFSettingsDlg FSettingsDlg {
  BorderStyle = bsToolWindow
  Caption = "Hourwick Einstellungen"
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
      Caption = "Farben"
      TGroupBox GroupBox1 {
        Left = 6
        Top = 6
        Width = 232
        Height = 118
        Caption = "Farbeinstellungen"
        TPanel Background {
          Left = 12
          Top = 20
          Width = 208
          Height = 86
          BevelOuter = bvLowered
          Caption = ""
          Hint = "Hintergrundfarbe (Doppelklick zum \xC4ndern)"
          ShowHint = True
          OnDblClick = BackgroundClick
          TLabel ntext {
            Left = 20
            Top = 20
            Caption = "normaler Text"
            Hint = "Farbe des normalen Textes (Doppelklick zum \xC4ndern)"
            ShowHint = True
            OnDblClick = ntextClick
          }
          TLabel htext {
            Left = 20
            Top = 48
            Caption = "hervorgehobener Text"
            Hint = "Farbe des hervorgehobenen Textes (Doppelklick zum \xC4ndern)"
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
        Caption = "Programmeinstellungen"
        TLabel Label1 {
          Left = 12
          Top = 22
          Caption = "Speichern alle:"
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
          Hint = "automatisch speichern nach xx Minuten"
          ShowHint = True
        }
        TLabel Label2 {
          Left = 150
          Top = 22
          Caption = "Minuten"
        }
        TLabel Label3 {
          Left = 12
          Top = 50
          Caption = "Sprache:"
        }
        TComboBox cbLanguage {
          Left = 100
          Top = 46
          Width = 100
          Height = 21
          Style = csDropDownList
          Items = ("Englisch" "Deutsch")
          Hint = "Sprache w\xE4hlen"
          ShowHint = True
        }
        TCheckBox chbAutoStart {
          Left = 12
          Top = 74
          Width = 130
          Height = 17
          Alignment = taLeft
          Caption = "Autostart:"
          Hint = "Hourwick beim Systemstart starten"
          ShowHint = True
        }
        TCheckBox chbAlwaysOnTop {
          Left = 12
          Top = 94
          Width = 130
          Height = 17
          Alignment = taLeft
          Caption = "Immer im Vordergrund:"
          Hint = "Hourwick-Fenster immer im Vordergrund halten"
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
        Caption = "Programminformation"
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
    Caption = "&Abbrechen"
    Cancel = True
    ModalResult = 2
  }
}
