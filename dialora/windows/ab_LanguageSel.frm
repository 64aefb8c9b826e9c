// The language choice: a language file of the language folder, or none.
TForm_LNG Form_LNG {
  BorderStyle = bsDialog
  Caption = "Select Language"
  ClientWidth = 300
  ClientHeight = 132
  Position = poMainFormCenter
  KeyPreview = True
  HelpContext = 2120
  Font { Name = "MS Sans Serif" Height = -11 }
  OnCreate = FormCreate
  OnShow = FormShow
  OnCloseQuery = FormCloseQuery
  OnKeyDown = FormKeyDown
  TCheckBox CheckBox_LNGFileUse {
    Left = 10 Top = 12 Width = 280 Height = 17
    Caption = "Use the following &Language file:"
    OnClick = CheckBox_LNGFileUseClick
  }
  TComboBox Combo_Files { Left = 28 Top = 34 Width = 262 Style = csDropDownList }
  TCheckBox CheckBox_Save {
    Left = 10 Top = 68 Width = 280 Height = 17
    Caption = "&Save default language file on exit"
  }
  TButton Button_OK { Left = 56 Top = 98 Width = 75 Height = 25 Caption = "OK" Default = True OnClick = Button_OKClick }
  TButton Button_Cancel { Left = 136 Top = 98 Width = 75 Height = 25 Caption = "Cancel" OnClick = Button_CancelClick }
  TButton Button_Help { Left = 216 Top = 98 Width = 75 Height = 25 Caption = "&Help" OnClick = Button_HelpClick }
}
