// One action on many addresses: the addresses to check, the action and its
// value.
TForm_Global Form_Global {
  BorderStyle = bsDialog
  Caption = "Perform action on selected addresses"
  ClientWidth = 452
  ClientHeight = 352
  Position = poScreenCenter
  KeyPreview = True
  HelpContext = 25
  Font { Name = "MS Sans Serif" Height = -11 }
  OnCreate = FormCreate
  OnShow = FormShow
  OnCloseQuery = FormCloseQuery
  OnKeyDown = FormKeyDown
  TCheckListBoxEx ListAdr {
    Left = 8 Top = 8 Width = 222 Height = 304
    Sorted = True ItemHeight = 20
    OnClick = ListAdrClick
    OnMouseUp = ListAdrMouseUp
    OnKeyDown = ListAdrKeyDown
  }
  TLabel Label1 {
    Left = 240 Top = 8 Width = 204 AutoSize = False
    Caption = "&Action to perform on selected addresses" FocusControl = Combo_Act
  }
  TComboBox Combo_Act { Left = 240 Top = 24 Width = 204 Style = csDropDownList DropDownCount = 8 OnChange = Combo_ActChange }
  TLabel Label_CategoryL { Left = 240 Top = 56 Width = 204 Caption = "&Category:" FocusControl = Combo_Category }
  TComboBoxImg Combo_Category { Left = 240 Top = 72 Width = 204 Sorted = True ShowImages = True DropDownCount = 10 ItemHeight = 18 }
  TLabel Label_DisplayByL { Left = 240 Top = 104 Width = 204 Caption = "&Display:" FocusControl = Combo_DisplayBy }
  TComboBox Combo_DisplayBy { Left = 240 Top = 120 Width = 204 Style = csDropDownList }
  TLabel Label_NoteL { Left = 240 Top = 152 Width = 204 Caption = "N&ote:" FocusControl = Edit_Note }
  TEdit Edit_Note { Left = 240 Top = 168 Width = 204 }
  TButton Button_All {
    Left = 240 Top = 206 Width = 120 Height = 25
    Caption = "Select &All" Hint = "Check all categories" OnClick = Button_AllClick
  }
  TButton Button_None {
    Left = 240 Top = 236 Width = 120 Height = 25
    Caption = "Select &None" Hint = "Clear all check marks" OnClick = Button_NoneClick
  }
  TButton Button_Invert {
    Left = 240 Top = 266 Width = 120 Height = 25
    Caption = "&Invert selection" Hint = "Invert checked and non-checked items" OnClick = Button_InvertClick
  }
  TLabel LabelCNT { Left = 8 Top = 322 Width = 106 }
  TLabel LabelSEL { Left = 118 Top = 322 Width = 106 }
  TButton Button_OK {
    Left = 288 Top = 318 Width = 75 Height = 25
    Caption = "OK" Default = True ModalResult = 1 OnClick = Button_OKClick
  }
  TButton Button_Cancel {
    Left = 369 Top = 318 Width = 75 Height = 25
    Caption = "Cancel" ModalResult = 2 OnClick = Button_CancelClick
  }
}
