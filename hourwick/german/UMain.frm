// The main window in German: the shown counter, its mode buttons and the
// pause, pin and project buttons. Names, layout and handlers as in the
// program's own form; only texts and the places they need differ.
TFMain FMain {
  Left = 300
  Top = 200
  BorderStyle = bsToolWindow
  BorderIcons = [biSystemMenu, biMinimize]
  Caption = "Hourwick 1.4"
  ClientWidth = 213
  ClientHeight = 49
  KeyPreview = True
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnShow = FormShow
  OnKeyUp = FormKeyUp
  OnMouseUp = RightClick
  TPanel Panel1 {
    Left = 0
    Top = 0
    Width = 213
    Height = 49
    Align = alClient
    BevelInner = bvLowered
    BevelOuter = bvRaised
    Caption = ""
    OnMouseUp = RightClick
    TLabel Hours {
      Left = 0
      Top = 2
      Width = 46
      Height = 27
      Alignment = taRightJustify
      AutoSize = False
      Caption = "000"
      Font { Name = "Times New Roman" Height = -23 }
      OnMouseUp = RightClick
    }
    TLabel Minutes {
      Left = 52
      Top = 2
      Width = 28
      Height = 27
      Alignment = taRightJustify
      AutoSize = False
      Caption = "00"
      Font { Name = "Times New Roman" Height = -23 }
      OnMouseUp = RightClick
    }
    TLabel Label4 {
      Left = 20
      Top = 31
      Caption = "Std."
      OnMouseUp = RightClick
    }
    TLabel Label5 {
      Left = 56
      Top = 31
      Caption = "Min."
      OnMouseUp = RightClick
    }
    TSpeedButton day {
      Tag = 1
      Left = 90
      Top = 2
      Width = 36
      Height = 15
      Caption = "&Tag"
      Flat = True
      Hint = "Zeit heute"
      ShowHint = True
      OnClick = dayClick
      OnMouseUp = RightClick
    }
    TSpeedButton week {
      Tag = 2
      Left = 128
      Top = 2
      Width = 38
      Height = 15
      Caption = "&Woche"
      Flat = True
      Hint = "Zeit diese Woche"
      ShowHint = True
      OnClick = dayClick
      OnMouseUp = RightClick
    }
    TSpeedButton month {
      Tag = 3
      Left = 90
      Top = 17
      Width = 36
      Height = 15
      Caption = "&Monat"
      Flat = True
      Hint = "Zeit diesen Monat"
      ShowHint = True
      OnClick = dayClick
      OnMouseUp = RightClick
    }
    TSpeedButton total {
      Tag = 4
      Left = 128
      Top = 17
      Width = 38
      Height = 15
      Caption = "&gesamt"
      Flat = True
      Hint = "Gesamtzeit"
      ShowHint = True
      OnClick = dayClick
      OnMouseUp = RightClick
    }
    TSpeedButton SpeedButton2 {
      Left = 90
      Top = 32
      Width = 76
      Height = 15
      Caption = "&Statistik"
      Flat = True
      Hint = "Statistik"
      ShowHint = True
      OnClick = SpeedButton2Click
      OnMouseUp = RightClick
    }
    TSpeedButton break {
      Left = 170
      Top = 4
      Width = 17
      Height = 17
      Flat = True
      Hint = "Pause ein/aus"
      ShowHint = True
      OnClick = BreakClick
      OnMouseUp = RightClick
    }
    TSpeedButton BPin {
      Left = 190
      Top = 4
      Width = 19
      Height = 17
      Flat = True
      Layout = blGlyphRight
      Glyph = resource "PIN_OFF"
      Hint = "Fenster anheften"
      ShowHint = True
      OnClick = Alwaysontop1Click
      OnMouseUp = RightClick
    }
    TSpeedButton openproject {
      Left = 170
      Top = 25
      Width = 39
      Height = 21
      Flat = True
      Glyph = resource "OPENPROJECT"
      NumGlyphs = 2
      Hint = "Projekt \xF6ffnen"
      ShowHint = True
      OnClick = openprojectClick
      OnMouseUp = RightClick
    }
  }
  TTimer Timer1 {
    Enabled = False
    Interval = 60000
    OnTimer = Timer1Timer
  }
  TTimer Timer2 {
    Enabled = False
    Interval = 600
    OnTimer = Timer2Timer
  }
  TPopupMenu PopupMenu1 {
    TMenuItem Settings1 {
      Caption = "Einstellungen"
      ShortCut = 16467   // Ctrl+S
      OnClick = Settings1Click
    }
    TMenuItem Minimize1 {
      Caption = "Minimieren"
      ShortCut = 16499   // Ctrl+F4
      OnClick = Minimize1Click
    }
  }
  TPopupMenu PopupMenu2 {
    TMenuItem Settings2 {
      Caption = "Einstellungen"
      OnClick = Settings1Click
    }
    TMenuItem Show1 {
      Caption = "Anzeigen"
      OnClick = Show1Click
    }
    TMenuItem Exit1 {
      Caption = "Beenden"
      OnClick = Exit1Click
    }
  }
}
