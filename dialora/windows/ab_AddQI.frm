// One number or mail address of an address for a quick list.
TForm_QuickItemAdd Form_QuickItemAdd {
  BorderStyle = bsDialog
  Caption = "Add to QuickDial list"
  ClientWidth = 300
  ClientHeight = 132
  Position = poScreenCenter
  KeyPreview = True
  HelpContext = 25
  Font { Name = "MS Sans Serif" Height = -11 }
  OnActivate = FormActivate
  OnCloseQuery = FormCloseQuery
  OnKeyDown = FormKeyDown
  TLabel Label_NodeString {
    Left = 10 Top = 10 Width = 280 Height = 13 AutoSize = False
    Font { Name = "MS Sans Serif" Height = -11 Style = [fsBold] } ParentFont = False
  }
  TLabel Label_Which { Left = 10 Top = 32 Caption = "&Which item to add to QuickList?" FocusControl = Combo_Action }
  TComboBox Combo_Action { Left = 10 Top = 48 Width = 150 Style = csDropDownList OnChange = Combo_ActionChange }
  TLabel Label_Value { Left = 168 Top = 52 Width = 122 Height = 13 AutoSize = False }
  TButton Button_OK {
    Left = 134 Top = 98 Width = 75 Height = 25 Caption = "OK" Default = True
    Hint = "Add item" OnClick = Button_OKClick
  }
  TButton Button_Cancel { Left = 214 Top = 98 Width = 75 Height = 25 Caption = "Cancel" OnClick = Button_CancelClick }
}
