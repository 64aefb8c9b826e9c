// What to print of the statistics, on which printer, how many copies.
TFPrintDialog FPrintDialog {
  BorderStyle = bsDialog
  Caption = "Print statistics"
  ClientWidth = 280
  ClientHeight = 152
  Position = poScreenCenter
  OnShow = FormShow
  TLabel lPrinterName { Left = 8 Top = 12 Caption = "current printer: " }
  TButton bChangePrinter {
    Left = 192 Top = 8 Width = 80 Height = 23
    Caption = "P&rinter..."
    Hint = "printer setup"
    ShowHint = True
    OnClick = bChangePrinterClick
  }
  TGroupBox GroupBox1 {
    Left = 8 Top = 36 Width = 176 Height = 108
    Caption = "print options"
    TCheckBox cbHead { Left = 8 Top = 18 Width = 80 Height = 17 Caption = "&Head" Checked = True }
    TCheckBox cbTable { Left = 8 Top = 38 Width = 80 Height = 17 Caption = "&Table" Checked = True }
    TCheckBox cbGraphs { Left = 8 Top = 58 Width = 80 Height = 17 Caption = "G&raphs" Checked = True }
    TCheckBox cbGrayscale { Left = 8 Top = 78 Width = 80 Height = 17 Caption = "&Grayscale" }
    TLabel Label1 { Left = 96 Top = 18 Caption = "C&opies:" }
    TSpinEdit seCopies { Left = 96 Top = 36 Width = 64 Height = 22 MinValue = 1 MaxValue = 99 Value = 1 }
  }
  TButton bPrint {
    Left = 192 Top = 88 Width = 80 Height = 23
    Caption = "&Print"
    Default = True
    ModalResult = 1
    OnClick = bPrintClick
  }
  TButton bCancel {
    Left = 192 Top = 120 Width = 80 Height = 23
    Caption = "&Cancel"
    Cancel = True
    ModalResult = 2
  }
}
