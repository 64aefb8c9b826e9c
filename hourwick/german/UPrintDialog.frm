// The print dialog in German.
TFPrintDialog FPrintDialog {
  BorderStyle = bsDialog
  Caption = "Statistik drucken"
  ClientWidth = 280
  ClientHeight = 152
  Position = poScreenCenter
  OnShow = FormShow
  TLabel lPrinterName { Left = 8 Top = 12 Caption = "aktueller Drucker: " }
  TButton bChangePrinter {
    Left = 192 Top = 8 Width = 80 Height = 23
    Caption = "Dr&ucker..."
    Hint = "Druckereinrichtung"
    ShowHint = True
    OnClick = bChangePrinterClick
  }
  TGroupBox GroupBox1 {
    Left = 8 Top = 36 Width = 176 Height = 108
    Caption = "Druckoptionen"
    TCheckBox cbHead { Left = 8 Top = 18 Width = 80 Height = 17 Caption = "&Kopf" Checked = True }
    TCheckBox cbTable { Left = 8 Top = 38 Width = 80 Height = 17 Caption = "&Tabelle" Checked = True }
    TCheckBox cbGraphs { Left = 8 Top = 58 Width = 80 Height = 17 Caption = "Dia&gramme" Checked = True }
    TCheckBox cbGrayscale { Left = 8 Top = 78 Width = 80 Height = 17 Caption = "Grau&stufen" }
    TLabel Label1 { Left = 96 Top = 18 Caption = "K&opien:" }
    TSpinEdit seCopies { Left = 96 Top = 36 Width = 64 Height = 22 MinValue = 1 MaxValue = 99 Value = 1 }
  }
  TButton bPrint {
    Left = 192 Top = 88 Width = 80 Height = 23
    Caption = "&Drucken"
    Default = True
    ModalResult = 1
    OnClick = bPrintClick
  }
  TButton bCancel {
    Left = 192 Top = 120 Width = 80 Height = 23
    Caption = "&Abbrechen"
    Cancel = True
    ModalResult = 2
  }
}
