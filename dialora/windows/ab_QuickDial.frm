// A quick list as ten buttons.
TForm_QuickDial Form_QuickDial {
  BorderStyle = bsDialog
  Caption = "Quick Dial"
  ClientWidth = 300
  ClientHeight = 354
  Position = poScreenCenter
  KeyPreview = True
  ShowHint = True
  HelpContext = 35
  Font { Name = "MS Sans Serif" Height = -11 }
  OnActivate = FormActivate
  OnCloseQuery = FormCloseQuery
  OnKeyDown = QuickKeyDown
  TLabel Label_Remove {
    Left = 10 Top = 6 Caption = "Click the item you want to REMOVE." Visible = False
    Font { Name = "MS Sans Serif" Height = -11 Style = [fsBold] } ParentFont = False
  }
  TGroupBox Group_QuickButtons {
    Left = 8 Top = 22 Width = 284 Height = 292
    TBitBtn BitBtn1 {
      Left = 8 Top = 14 Width = 268 Height = 25 Tag = 1 ModalResult = 1 Layout = blGlyphLeft Margin = 4
      OnClick = QuickButtonClick
    }
    TBitBtn BitBtn2 {
      Left = 8 Top = 41 Width = 268 Height = 25 Tag = 2 ModalResult = 1 Layout = blGlyphLeft Margin = 4
      OnClick = QuickButtonClick
    }
    TBitBtn BitBtn3 {
      Left = 8 Top = 68 Width = 268 Height = 25 Tag = 3 ModalResult = 1 Layout = blGlyphLeft Margin = 4
      OnClick = QuickButtonClick
    }
    TBitBtn BitBtn4 {
      Left = 8 Top = 95 Width = 268 Height = 25 Tag = 4 ModalResult = 1 Layout = blGlyphLeft Margin = 4
      OnClick = QuickButtonClick
    }
    TBitBtn BitBtn5 {
      Left = 8 Top = 122 Width = 268 Height = 25 Tag = 5 ModalResult = 1 Layout = blGlyphLeft Margin = 4
      OnClick = QuickButtonClick
    }
    TBitBtn BitBtn6 {
      Left = 8 Top = 149 Width = 268 Height = 25 Tag = 6 ModalResult = 1 Layout = blGlyphLeft Margin = 4
      OnClick = QuickButtonClick
    }
    TBitBtn BitBtn7 {
      Left = 8 Top = 176 Width = 268 Height = 25 Tag = 7 ModalResult = 1 Layout = blGlyphLeft Margin = 4
      OnClick = QuickButtonClick
    }
    TBitBtn BitBtn8 {
      Left = 8 Top = 203 Width = 268 Height = 25 Tag = 8 ModalResult = 1 Layout = blGlyphLeft Margin = 4
      OnClick = QuickButtonClick
    }
    TBitBtn BitBtn9 {
      Left = 8 Top = 230 Width = 268 Height = 25 Tag = 9 ModalResult = 1 Layout = blGlyphLeft Margin = 4
      OnClick = QuickButtonClick
    }
    TBitBtn BitBtn10 {
      Left = 8 Top = 257 Width = 268 Height = 25 Tag = 10 ModalResult = 1 Layout = blGlyphLeft Margin = 4
      OnClick = QuickButtonClick
    }
  }
  TButton Button_Close { Left = 112 Top = 322 Width = 75 Height = 25 Caption = "&Cancel" ModalResult = 2 OnClick = Button_CloseClick }
  TFormPlacement FormPlacement { IniSection = "QuickDial" Options = [fpPosition] }
}
