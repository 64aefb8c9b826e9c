// The tip of the day: the tip on a coloured panel, the box that keeps it
// coming at start-up, and the buttons that step through the tips.
TTipForm TipForm {
  BorderStyle = bsDialog
  Caption = "Tip of the day"
  ClientWidth = 400
  ClientHeight = 218
  KeyPreview = True
  Font { Name = "MS Sans Serif" Height = -11 }
  OnCreate = FormCreate
  OnKeyDown = FormKeyDown
  TPanel TipPanel {
    Left = 8 Top = 8 Width = 384 Height = 166
    BevelOuter = bvLowered
    TImage Image_Hint { Left = 10 Top = 10 Width = 32 Height = 32 }
    TLabel TipTitleLbl {
      Left = 54 Top = 14 Width = 320 Height = 24
      AutoSize = False
      Caption = "Did you know..."
      Font { Name = "MS Sans Serif" Height = -16 Style = [fsBold] }
      ParentFont = False
    }
    TLabel TipLbl {
      Left = 54 Top = 46 Width = 320 Height = 110
      AutoSize = False
      WordWrap = True
      Caption = "(Tips not found.)"
    }
  }
  TCheckBox ShowChk {
    Left = 8 Top = 186 Width = 150 Height = 17
    Caption = " &Show tips at startup"
    Checked = True
  }
  TButton Button_Prev { Left = 160 Top = 182 Width = 75 Height = 25 Caption = "&Previous Tip" OnClick = Button_PrevClick }
  TButton Button_Next { Left = 239 Top = 182 Width = 75 Height = 25 Caption = "&Next Tip" OnClick = Button_NextClick }
  TButton Button_OK { Left = 318 Top = 182 Width = 75 Height = 25 Caption = "&OK" Default = True ModalResult = 1 }
}
