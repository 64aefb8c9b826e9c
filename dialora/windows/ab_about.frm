// The program's name and the maker's addresses.
TAboutBox AboutBox {
  BorderStyle = bsDialog
  Caption = "About Dialora"
  ClientWidth = 300
  ClientHeight = 170
  Position = poScreenCenter
  KeyPreview = True
  ShowHint = True
  HelpContext = 105
  Font { Name = "MS Sans Serif" Height = -11 }
  OnCreate = FormCreate
  OnKeyDown = FormKeyDown
  TPopupMenu NetMenu {
    TMenuItem MenuCopyEmail { Caption = "Copy &E-mail address" OnClick = MenuCopyEmailClick }
    TMenuItem MenuCopyURL { Caption = "Copy &Web URL" OnClick = MenuCopyURLClick }
    TMenuItem MenuSeparator { Caption = "-" }
    TMenuItem MenuCancel { Caption = "&Cancel" }
  }
  TPanel PanelMain {
    Left = 8 Top = 8 Width = 284 Height = 120 BevelOuter = bvLowered
    TImage Image1 { Left = 10 Top = 10 Width = 32 Height = 32 OnDblClick = Image1DblClick }
    TLabel Label_Name {
      Left = 52 Top = 12 Caption = "Dialora"
      Font { Name = "MS Sans Serif" Height = -13 Style = [fsBold] } ParentFont = False
    }
    TLabel Label_Desc {
      Left = 52 Top = 32
      Font { Name = "MS Sans Serif" Height = -11 Style = [fsBold] } ParentFont = False
    }
    TLabel Label_EmailCaption { Left = 10 Top = 70 Caption = "E-mail:" }
    TLabel Label_MAILTO {
      Left = 52 Top = 70 PopupMenu = NetMenu
      Font { Name = "MS Sans Serif" Height = -11 Color = clPurple Style = [fsUnderline] } ParentFont = False
      OnDblClick = Label_MAILTODblClick OnMouseDown = LinkMouseDown OnMouseUp = LinkMouseUp
    }
    TLabel Label_URLCaption { Left = 10 Top = 90 Caption = "URL:" }
    TLabel Label_URL {
      Left = 52 Top = 90 PopupMenu = NetMenu
      Font { Name = "MS Sans Serif" Height = -11 Color = clPurple Style = [fsUnderline] } ParentFont = False
      OnDblClick = Label_URLDblClick OnMouseDown = LinkMouseDown OnMouseUp = LinkMouseUp
    }
  }
  TGlyphSpeedButton SpeedButton1 {
    Left = 112 Top = 136 Width = 75 Height = 25 Caption = "&Close" Flat = True
    OnClick = SpeedButton1Click
  }
}
