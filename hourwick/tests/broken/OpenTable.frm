// Creates its caption and a button, then fails on a width that is no number.
TFOpenTable FOpenTable {
  Caption = "Kaputt"
  TButton BLoad { Caption = "&Laden" Width = "breit" }
}
