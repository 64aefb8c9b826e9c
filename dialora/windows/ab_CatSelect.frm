// The categories a search looks in, each ticked or not.
TForm_Categories Form_Categories {
  BorderStyle = bsDialog
  Caption = "Select categories"
  ClientWidth = 330
  ClientHeight = 280
  Position = poScreenCenter
  KeyPreview = True
  HelpContext = 230
  Font { Name = "MS Sans Serif" Height = -11 }
  OnCreate = FormCreate
  OnShow = FormShow
  OnClose = FormClose
  OnKeyDown = FormKeyDown
  TCheckListBoxEx List_Cats { Left = 8 Top = 8 Width = 200 Height = 264 OnDblClick = List_CatsDblClick }
  TButton Button_OK { Left = 216 Top = 8 Width = 106 Height = 25 Caption = "OK" Default = True ModalResult = 1 OnClick = Button_OKClick }
  TButton Button_Cancel { Left = 216 Top = 38 Width = 106 Height = 25 Caption = "Cancel" ModalResult = 2 OnClick = Button_CancelClick }
  TButton Button_All { Left = 216 Top = 86 Width = 106 Height = 25 Caption = "Select &All" OnClick = Button_AllClick }
  TButton Button_None { Left = 216 Top = 116 Width = 106 Height = 25 Caption = "Select &None" OnClick = Button_NoneClick }
  TButton Button_Invert { Left = 216 Top = 146 Width = 106 Height = 25 Caption = "&Invert selection" OnClick = Button_InvertClick }
  TButton Button_Help { Left = 216 Top = 247 Width = 106 Height = 25 Caption = "&Help (F1)" OnClick = Button_HelpClick }
}
