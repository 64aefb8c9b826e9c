// Reads its first labels, then fails on a position that is no number.
TFMain FMain {
  Caption = "Kaputt"
  TPanel Panel1 {
    TLabel Label4 { Caption = "Stunden" }
    TLabel Label5 { Left = "links" }
  }
}
