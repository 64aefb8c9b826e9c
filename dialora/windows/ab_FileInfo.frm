// The book's file properties; the security page is kept out of the tabs.
TForm_FileInfo Form_FileInfo {
  BorderStyle = bsDialog
  Caption = "File properties"
  ClientWidth = 362
  ClientHeight = 282
  Position = poMainFormCenter
  KeyPreview = True
  HelpContext = 20
  Font { Name = "MS Sans Serif" Height = -11 }
  OnCreate = FormCreate
  OnShow = FormShow
  OnCloseQuery = FormCloseQuery
  OnKeyDown = FormKeyDown
  TPageControl PageControl {
    Left = 8 Top = 8 Width = 346 Height = 232
    TTabSheet Page_Info {
      Caption = "Information"
      TLabel Caption_FileName { Left = 10 Top = 12 Caption = "File name:" }
      TLabel Label_FileName { Left = 96 Top = 12 Width = 230 Height = 26 AutoSize = False WordWrap = True Caption = "(none)" }
      TLabel Caption_Count { Left = 10 Top = 44 Caption = "Addresses:" }
      TLabel Label_Count { Left = 96 Top = 44 Caption = "0" }
      TLabel Caption_Created { Left = 10 Top = 62 Caption = "Created:" }
      TLabel Label_Created { Left = 96 Top = 62 Caption = "never" }
      TLabel Caption_Modified { Left = 10 Top = 80 Caption = "Modified:" }
      TLabel Label_Modified { Left = 96 Top = 80 Caption = "never" }
      TLabel Caption_FileSize { Left = 10 Top = 98 Caption = "File size:" }
      TLabel Label_FileSize { Left = 96 Top = 98 Caption = "" }
      TLabel Caption_Encrypted { Left = 10 Top = 116 Caption = "Encrypted:" }
      TLabel Label_Encrypted { Left = 96 Top = 116 Caption = "" }
      TLabel Label_FileNotFound {
        Left = 180 Top = 98
        Caption = "FILE DOES NOT EXIST"
        Font { Name = "MS Sans Serif" Height = -11 Style = [fsBold] }
        ParentFont = False
        Visible = False
      }
      TLabel Caption_Comment { Left = 10 Top = 144 Caption = "&Comment:" FocusControl = Edit_Comment }
      TEdit Edit_Comment {
        Left = 10 Top = 160 Width = 318 Height = 21
        MaxLength = 255
        Hint = "Enter file description or comment"
        ShowHint = True
      }
    }
    TTabSheet Page_Misc {
      Caption = "Miscellaneous"
      TLabel Caption_AreaCode { Left = 10 Top = 16 Caption = "&Area code:" FocusControl = Edit_AreaCode }
      TEdit Edit_AreaCode { Left = 96 Top = 12 Width = 80 Height = 21 MaxLength = 9 }
    }
    TTabSheet Page_Security {
      Caption = "Security"
      TCheckBox CheckBox_Encrypt {
        Left = 10 Top = 12 Width = 180 Height = 17
        Caption = "&Encrypt addressbook using"
        OnClick = CheckBox_EncryptClick
      }
      TLabel Label_Method { Left = 10 Top = 40 Caption = "Method:" }
      TComboBox Combo_Method { Left = 96 Top = 36 Width = 120 Style = csDropDownList }
      TLabel Label_Pass { Left = 10 Top = 72 Caption = "&Passphrase:" FocusControl = Edit_Pass }
      TEdit Edit_Pass { Left = 96 Top = 68 Width = 220 Height = 21 MaxLength = 127 PasswordChar = "*" }
      TLabel Label_Verify { Left = 10 Top = 100 Caption = "&Verify:" FocusControl = Edit_Verify }
      TEdit Edit_Verify { Left = 96 Top = 96 Width = 220 Height = 21 MaxLength = 127 PasswordChar = "*" }
    }
    TTabSheet Page_Custom {
      Caption = "Custom fields"
      TLabel Caption_Cst1 { Left = 10 Top = 16 Caption = "Custom field &1:" FocusControl = Edit_Cst1 }
      TEdit Edit_Cst1 { Left = 110 Top = 12 Width = 210 Height = 21 MaxLength = 50 }
      TLabel Caption_Cst2 { Left = 10 Top = 46 Caption = "Custom field &2:" FocusControl = Edit_Cst2 }
      TEdit Edit_Cst2 { Left = 110 Top = 42 Width = 210 Height = 21 MaxLength = 50 }
      TLabel Caption_Cst3 { Left = 10 Top = 76 Caption = "Custom field &3:" FocusControl = Edit_Cst3 }
      TEdit Edit_Cst3 { Left = 110 Top = 72 Width = 210 Height = 21 MaxLength = 50 }
      TLabel Caption_Cst4 { Left = 10 Top = 106 Caption = "Custom field &4:" FocusControl = Edit_Cst4 }
      TEdit Edit_Cst4 { Left = 110 Top = 102 Width = 210 Height = 21 MaxLength = 50 }
      TLabel Caption_Cst5 { Left = 10 Top = 136 Caption = "Custom field &5:" FocusControl = Edit_Cst5 }
      TEdit Edit_Cst5 { Left = 110 Top = 132 Width = 210 Height = 21 MaxLength = 50 }
    }
  }
  TButton Button_OK { Left = 118 Top = 250 Width = 75 Height = 25 Caption = "OK" Default = True OnClick = Button_OKClick }
  TButton Button_Cancel { Left = 198 Top = 250 Width = 75 Height = 25 Caption = "Cancel" OnClick = Button_CancelClick }
  TButton Button_Help { Left = 278 Top = 250 Width = 75 Height = 25 Caption = "&Help" OnClick = Button_HelpClick }
}
