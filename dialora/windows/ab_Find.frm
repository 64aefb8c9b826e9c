// The find dialog: the pattern, how to compare it, and where to look.
TForm_Find Form_Find {
  BorderStyle = bsDialog
  Caption = "Find"
  ClientWidth = 360
  ClientHeight = 150
  Position = poMainFormCenter
  KeyPreview = True
  HelpContext = 30
  Font { Name = "MS Sans Serif" Height = -11 }
  OnActivate = FormActivate
  OnCloseQuery = FormCloseQuery
  OnKeyDown = FindKeyDown
  TComboBox Combo_Text {
    Left = 8 Top = 10 Width = 262
    Style = csDropDown
    Hint = "Enter search pattern"
    OnChange = Combo_TextChange
  }
  TButton Button_Find {
    Left = 278 Top = 8 Width = 75 Height = 25
    Caption = "&Find" Default = True
    Hint = "Find next matching entry"
    OnClick = Button_OKClick
  }
  TButton Button_Cancel {
    Left = 278 Top = 38 Width = 75 Height = 25
    Caption = "Cancel"
    Hint = "Close this dialog box"
    OnClick = Button_CancelClick
  }
  TGroupBox Group_Options {
    Left = 8 Top = 40 Width = 128 Height = 102
    Caption = "Options:"
    TCheckBox CheckBox_MatchCase { Left = 10 Top = 18 Width = 112 Height = 17 Caption = "&Match case" Hint = "Search is case-sensitive" }
    TCheckBox CheckBox_Wrap {
      Left = 10 Top = 38 Width = 112 Height = 17
      Caption = "&Wrap" Hint = "When end of file reached, start searching from the top again"
    }
    TCheckBox CheckBox_EntireScope { Left = 10 Top = 58 Width = 112 Height = 17 Caption = "E&ntire scope" Hint = "Search from top of file " }
    TCheckBox CheckBox_WholeWordsOnly { Left = 10 Top = 78 Width = 112 Height = 17 Caption = "W&hole words" Hint = "Match only whole words" }
  }
  TGroupBox Group_Fields {
    Left = 142 Top = 40 Width = 128 Height = 102
    TCheckBox CheckBox_AllFields {
      Left = 10 Top = 12 Width = 112 Height = 17
      Caption = "&All fields" Checked = True
      Hint = "Uncheck to search only particular fields"
      OnClick = CheckBox_AllFieldsClick
    }
    TButton Button_Fields {
      Left = 26 Top = 31 Width = 90 Height = 21
      Caption = "Fiel&ds..." Enabled = False
      Hint = "Select fields to search"
      OnClick = Button_FieldsClick
    }
    TCheckBox CheckBox_AllCategories {
      Left = 10 Top = 56 Width = 112 Height = 17
      Caption = "All &categories" Checked = True
      Hint = "Uncheck to search only particular categories"
      OnClick = CheckBox_AllCategoriesClick
    }
    TButton Button_Categories {
      Left = 26 Top = 75 Width = 90 Height = 21
      Caption = "Cate&gories..." Enabled = False
      Hint = "Select categories to search"
      OnClick = Button_CategoriesClick
    }
  }
  TFormPlacement FormPlacement { IniSection = "FindDlg" Options = [fpPosition] }
}
