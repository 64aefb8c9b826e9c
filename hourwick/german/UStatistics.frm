// The statistics window in German; the values stand further right, past
// their longer labels.
TFStatistics FStatistics {
  BorderStyle = bsToolWindow
  Caption = "Statistik"
  ClientWidth = 357
  ClientHeight = 543
  Position = poScreenCenter
  KeyPreview = True
  OnCreate = FormCreate
  OnShow = FormShow
  OnKeyDown = FormKeyDown
  TLabel Label1 { Left = 8 Top = 8 Caption = "Begonnen am :" }
  TLabel Label2 { Left = 8 Top = 24 Caption = "Zuletzt benutzt am :" }
  TLabel Label3 { Left = 8 Top = 40 Caption = "Gesamtzeit :" }
  TLabel Label4 { Left = 8 Top = 56 Caption = "Zeit diese Woche :" }
  TLabel Label5 { Left = 8 Top = 72 Caption = "Zeit diesen Monat :" }
  TLabel LStarted { Left = 116 Top = 8 Caption = "" }
  TLabel LLastused { Left = 116 Top = 24 Caption = "" }
  TLabel LTotal { Left = 116 Top = 40 Caption = "" }
  TLabel LWeek { Left = 116 Top = 56 Caption = "" }
  TLabel LMonth { Left = 116 Top = 72 Caption = "" }
  TLabel LWeekName {
    Left = 8
    Top = 94
    Width = 289
    Height = 13
    AutoSize = False
    Alignment = taCenter
    Caption = ""
  }
  TBevel Bevel1 { Left = 8 Top = 110 Width = 289 Height = 225 }
  TPaintBox PaintBox {
    Left = 12
    Top = 114
    Width = 281
    Height = 217
    Font { Name = "Small Fonts" Height = -8 }
    OnPaint = PaintBoxPaint
  }
  TSpeedButton BGrid {
    Left = 304 Top = 114 Width = 48 Height = 20
    Caption = "Gitter"
    Flat = True
    GroupIndex = 1
    AllowAllUp = True
    OnClick = BGridClick
  }
  TSpeedButton BBars {
    Tag = 1
    Left = 304 Top = 138 Width = 48 Height = 20
    Caption = "Balken"
    Flat = True
    GroupIndex = 2
    AllowAllUp = True
    OnClick = BBarsClick
  }
  TSpeedButton BLines {
    Tag = 2
    Left = 304 Top = 162 Width = 48 Height = 20
    Caption = "Linien"
    Flat = True
    GroupIndex = 3
    AllowAllUp = True
    OnClick = BBarsClick
  }
  TUpDown UpDown1 {
    Left = 304 Top = 196 Width = 48 Height = 20
    Hint = "Woche w\xE4hlen"
    ShowHint = True
    Orientation = udHorizontal
    Min = 0
    Max = 3
    Increment = -1
    OnClick = UpDown1Click
  }
  TLabel Label6 { Left = 304 Top = 218 Caption = "   -      +   " }
  TSpeedButton SpeedButton1 {
    Left = 304 Top = 312 Width = 48 Height = 22
    Caption = "Drucken"
    Flat = True
    OnClick = SpeedButton1Click
  }
  TLabel Label7 { Left = 8 Top = 342 Caption = "\xDCbersicht \xFCber die letzten 4 Wochen" }
  TStringGrid WeekTable {
    Left = 8
    Top = 358
    Width = 341
    Height = 177
    ColCount = 3
    RowCount = 29
    FixedCols = 0
    FixedRows = 1
    DefaultRowHeight = 16
    ScrollBars = ssVertical
  }
}
