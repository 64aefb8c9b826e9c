// The category editor: the categories with their icons on the left, the
// commands on the right.
TForm_CatDef Form_CatDef {
  BorderStyle = bsDialog
  Caption = "Customize categories"
  ClientWidth = 424
  ClientHeight = 302
  Position = poScreenCenter
  KeyPreview = True
  HelpContext = 2130
  Font { Name = "MS Sans Serif" Height = -11 }
  OnCreate = FormCreate
  OnShow = FormShow
  OnClose = FormClose
  OnKeyDown = FormKeyDown
  TLabel Label_List { Left = 8 Top = 8 Caption = "&List of categories:" FocusControl = ImageListBox }
  TImageListBox ImageListBox {
    Left = 8 Top = 24 Width = 220 Height = 232
    Style = lbOwnerDrawFixed
    ItemHeight = 20
    OnClick = ImageListBoxClick
  }
  TLabel Label_Name { Left = 240 Top = 8 Caption = "&Name:" FocusControl = Edit_CatName }
  TEdit Edit_CatName {
    Left = 240 Top = 24 Width = 176 Height = 21
    Hint = "Enter a new name for selected category"
    ShowHint = True
    OnEnter = Edit_CatNameEnter
    OnExit = Edit_CatNameExit
  }
  TLabel Label_ICN {
    Left = 240 Top = 52 Width = 176 AutoSize = False
    Caption = "(no categories)"
    Font { Name = "MS Sans Serif" Height = -11 Style = [fsBold] }
    ParentFont = False
  }
  TButton Button_Rename { Left = 240 Top = 72 Width = 176 Height = 25 Caption = "&Rename" OnClick = Button_RenameClick }
  TButton Button_ICNAdd { Left = 240 Top = 100 Width = 176 Height = 25 Caption = "&Add category..." OnClick = Button_ICNAddClick }
  TButton Button_Change { Left = 240 Top = 128 Width = 176 Height = 25 Caption = "&Change icon" OnClick = Button_ChangeClick }
  TButton Button_ICNDelete { Left = 240 Top = 156 Width = 176 Height = 25 Caption = "&Delete" OnClick = Button_ICNDeleteClick }
  TButton Button_Up { Left = 240 Top = 184 Width = 86 Height = 25 Caption = "Shift &up" OnClick = Button_UpClick }
  TButton Button_Down { Left = 330 Top = 184 Width = 86 Height = 25 Caption = "Shift d&own" OnClick = Button_DownClick }
  TButton Button_ICNReset {
    Left = 240 Top = 212 Width = 176 Height = 25
    Caption = "R&eset"
    Hint = "Restore factory default icons and / or names"
    ShowHint = True
    OnClick = Button_ICNResetClick
  }
  TButton Button_OK { Left = 8 Top = 268 Width = 75 Height = 25 Caption = "OK" Default = True ModalResult = 1 OnClick = Button_OKClick }
  TButton Button_Cancel { Left = 88 Top = 268 Width = 75 Height = 25 Caption = "Cancel" ModalResult = 2 OnClick = Button_CancelClick }
  TButton Button_Help { Left = 316 Top = 268 Width = 100 Height = 25 Caption = "&Help (F1)" OnClick = Button_HelpClick }
  TOpenDialog IconDlg {
    Title = "Select icon or bitmap"
    Filter = "All supported files|*.ico;*.bmp;*.exe;*.dll|Icons (*.ico)|*.ico|Bitmaps (*.bmp)|*.bmp|Programs and libraries (*.exe, *.dll)|*.exe;*.dll"
    Options = [ofHideReadOnly, ofPathMustExist, ofFileMustExist]
  }
}
