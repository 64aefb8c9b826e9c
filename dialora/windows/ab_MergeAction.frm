// What a merge does with the addresses that are already in the book.
TForm_MergeAction Form_MergeAction {
  BorderStyle = bsDialog
  Caption = "Choose merge action for duplicates"
  ClientWidth = 330
  ClientHeight = 136
  Position = poMainFormCenter
  KeyPreview = True
  HelpContext = 240
  Font { Name = "MS Sans Serif" Height = -11 }
  OnCreate = FormCreate
  OnKeyDown = FormKeyDown
  TLabel Label_Question {
    Left = 10 Top = 10 Width = 310 Height = 26 AutoSize = False
    Caption = "&If the file which is being merged contains an address which\r\nalready exists in the currently open addressbook, then:"
    FocusControl = Combo_MergeAction
  }
  TComboBox Combo_MergeAction {
    Left = 10 Top = 44 Width = 310
    Style = csDropDownList
    OnChange = Combo_MergeActionChange
  }
  TCheckBox CheckBox_UpdateLocked {
    Left = 10 Top = 74 Width = 310 Height = 17
    Caption = "&Update \"Locked\" addresses too"
  }
  TButton Button_OK { Left = 84 Top = 102 Width = 75 Height = 25 Caption = "OK" Default = True OnClick = Button_OKClick }
  TButton Button_Cancel { Left = 164 Top = 102 Width = 75 Height = 25 Caption = "Cancel" OnClick = Button_CancelClick }
  TButton Button_Help { Left = 244 Top = 102 Width = 75 Height = 25 Caption = "&Help" OnClick = Button_HelpClick }
}
