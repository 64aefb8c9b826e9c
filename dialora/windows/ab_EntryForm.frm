// The editor of one address; the labels carry the factory captions, which a
// language file replaces at run time.
TForm_Entry Form_Entry {
  BorderStyle = bsDialog
  Caption = "Edit Address"
  ClientWidth = 480
  ClientHeight = 330
  Position = poScreenCenter
  KeyPreview = True
  HelpContext = 5
  Font { Name = "MS Sans Serif" Height = -11 }
  OnCreate = FormCreate
  OnActivate = FormActivate
  OnCloseQuery = FormCloseQuery
  OnDestroy = FormDestroy
  OnKeyDown = FormKeyDown
  TPageExControl Pages {
    Left = 8 Top = 8 Width = 464 Height = 274
    AllowTabShifting = True
    TTabExSheet Tab_Main {
      Caption = "General"
      TLabel Label_NameFirstL { Left = 10 Top = 13 Width = 106 Caption = "&First name:" FocusControl = Edit_NameFirst }
      TEdit Edit_NameFirst { Left = 120 Top = 10 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_NameLastL { Left = 10 Top = 37 Width = 106 Caption = "&Last Name:" FocusControl = Edit_NameLast }
      TEdit Edit_NameLast { Left = 120 Top = 34 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_NameMiddleL { Left = 10 Top = 61 Width = 106 Caption = "&Middle name:" FocusControl = Edit_NameMiddle }
      TEdit Edit_NameMiddle { Left = 120 Top = 58 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_NameNickL { Left = 10 Top = 85 Width = 106 Caption = "&Nickname:" FocusControl = Edit_NameNick }
      TEdit Edit_NameNick { Left = 120 Top = 82 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_TitleL { Left = 10 Top = 109 Width = 106 Caption = "&Title:" FocusControl = Combo_Title }
      TComboBox Combo_Title { Left = 120 Top = 106 Width = 140 Sorted = True }
      TLabel Label_NoteL { Left = 10 Top = 133 Width = 106 Caption = "N&ote:" FocusControl = Edit_Note }
      TEdit Edit_Note { Left = 120 Top = 130 Width = 322 Height = 21 }
      TLabel Label_CategoryL { Left = 10 Top = 157 Width = 106 Caption = "&Category:" FocusControl = Combo_Category }
      TComboBoxImg Combo_Category { Left = 120 Top = 154 Width = 200 Sorted = True ShowImages = True DropDownCount = 16 ItemHeight = 18 }
      TLabel Label_DisplayByL { Left = 10 Top = 187 Width = 106 Caption = "&Display" FocusControl = Combo_DisplayBy }
      TComboBox Combo_DisplayBy { Left = 120 Top = 184 Width = 200 Style = csDropDownList }
    }
    TTabExSheet Tab_Contact {
      Caption = "Contact"
      TLabel Label_HPhoneL { Left = 10 Top = 9 Width = 106 Caption = "&Home phone:" FocusControl = Edit_PhoneHome }
      TEdit Edit_PhoneHome { Left = 120 Top = 6 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_PhoneFaxL { Left = 10 Top = 32 Width = 106 Caption = "Home &fax:" FocusControl = Edit_PhoneFax }
      TEdit Edit_PhoneFax { Left = 120 Top = 29 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_PhoneOfficeL { Left = 10 Top = 55 Width = 106 Caption = "&Office phone:" FocusControl = Edit_PhoneOffice }
      TEdit Edit_PhoneOffice { Left = 120 Top = 52 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_OFaxL { Left = 10 Top = 78 Width = 106 Caption = "Office fa&x:" FocusControl = Edit_OFax }
      TEdit Edit_OFax { Left = 120 Top = 75 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_PhoneMobileL { Left = 10 Top = 101 Width = 106 Caption = "&Mobile:" FocusControl = Edit_PhoneMobile }
      TEdit Edit_PhoneMobile { Left = 120 Top = 98 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_PhonePagerL { Left = 10 Top = 124 Width = 106 Caption = "&Pager:" FocusControl = Edit_PhonePager }
      TEdit Edit_PhonePager { Left = 120 Top = 121 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_OEmailL { Left = 10 Top = 147 Width = 106 Caption = "Offi&ce email:" FocusControl = Edit_OEmail }
      TEdit Edit_OEmail { Left = 120 Top = 144 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_HEmailL { Left = 10 Top = 170 Width = 106 Caption = "Home &email:" FocusControl = Edit_HEmail }
      TEdit Edit_HEmail { Left = 120 Top = 167 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_NetURLL { Left = 10 Top = 193 Width = 106 Caption = "&URL:" FocusControl = Edit_NetURL }
      TEdit Edit_NetURL { Left = 120 Top = 190 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_NetICQL { Left = 10 Top = 216 Width = 106 Caption = "IC&Q:" FocusControl = Edit_NetICQ }
      TEdit Edit_NetICQ { Left = 120 Top = 213 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
    }
    TTabExSheet Tab_Home {
      Caption = "Home Address"
      TLabel Label_AddrLine1L { Left = 10 Top = 13 Width = 106 Caption = "&Address 1:" FocusControl = Edit_AddrLine1 }
      TEdit Edit_AddrLine1 { Left = 120 Top = 10 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_AddrLine2L { Left = 10 Top = 37 Width = 106 Caption = "A&ddress 2:" FocusControl = Edit_AddrLine2 }
      TEdit Edit_AddrLine2 { Left = 120 Top = 34 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_AddrCityL { Left = 10 Top = 61 Width = 106 Caption = "&City:" FocusControl = Edit_AddrCity }
      TEdit Edit_AddrCity { Left = 120 Top = 58 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_StateL { Left = 10 Top = 85 Width = 106 Caption = "&State:" FocusControl = Edit_State }
      TEdit Edit_State { Left = 120 Top = 82 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_AddrZipCodeL { Left = 10 Top = 109 Width = 106 Caption = "&Zip code:" FocusControl = Edit_AddrZipCode }
      TEdit Edit_AddrZipCode { Left = 120 Top = 106 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_AddrCountryL { Left = 10 Top = 133 Width = 106 Caption = "C&ountry:" FocusControl = Edit_AddrCountry }
      TEdit Edit_AddrCountry { Left = 120 Top = 130 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
    }
    TTabExSheet Tab_Office {
      Caption = "Office Address"
      TLabel Label_CompanyL { Left = 10 Top = 13 Width = 106 Caption = "Co&mpany:" FocusControl = Edit_Company }
      TEdit Edit_Company { Left = 120 Top = 10 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_PositionL { Left = 10 Top = 37 Width = 106 Caption = "&Position:" FocusControl = Edit_Position }
      TEdit Edit_Position { Left = 120 Top = 34 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_OAddr1L { Left = 10 Top = 61 Width = 106 Caption = "Office &addr 1:" FocusControl = Edit_OAddr1 }
      TEdit Edit_OAddr1 { Left = 120 Top = 58 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_Oaddr2L { Left = 10 Top = 85 Width = 106 Caption = "Office a&ddr 2:" FocusControl = Edit_Oaddr2 }
      TEdit Edit_Oaddr2 { Left = 120 Top = 82 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_OCityL { Left = 10 Top = 109 Width = 106 Caption = "Office &city:" FocusControl = Edit_OCity }
      TEdit Edit_OCity { Left = 120 Top = 106 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_OStateL { Left = 10 Top = 133 Width = 106 Caption = "Office &state:" FocusControl = Edit_OState }
      TEdit Edit_OState { Left = 120 Top = 130 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_OZipL { Left = 10 Top = 157 Width = 106 Caption = "Office &Zip code:" FocusControl = Edit_OZip }
      TEdit Edit_OZip { Left = 120 Top = 154 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
      TLabel Label_OCountryL { Left = 10 Top = 181 Width = 106 Caption = "Office c&ountry:" FocusControl = Edit_OCountry }
      TEdit Edit_OCountry { Left = 120 Top = 178 Width = 322 Height = 21 OnEnter = Edit_NameFirstEnter OnExit = Edit_NameFirstExit }
    }
    TTabExSheet Tab_Misc {
      Caption = "Other"
      TCheckBox CheckBox_HasBirthday { Left = 10 Top = 12 Width = 106 Height = 17 Caption = "&Birthday:" OnClick = CheckBox_HasBirthdayClick }
      TDateTimePicker DT_DateBirth { Left = 120 Top = 10 Width = 180 Height = 21 Kind = dtkDate DateMode = dmComboBox }
      TCheckBox CheckBox_HasAnniversary { Left = 10 Top = 42 Width = 106 Height = 17 Caption = "&Anniversary:" OnClick = CheckBox_HasAnniversaryClick }
      TDateTimePicker DT_DateAnniversary { Left = 120 Top = 40 Width = 180 Height = 21 Kind = dtkDate DateMode = dmComboBox }
      TLabel Label_AssocFileL { Left = 10 Top = 77 Width = 106 Caption = "&File:" FocusControl = Edit_AssocFile }
      TFilenameEdit Edit_AssocFile {
        Left = 120 Top = 74 Width = 322 Height = 21
        DialogTitle = "Select attached file"
        Filter = "Text files|*.txt|HTML files|*.htm*;*.?htm*|Office documents|*.doc;*.xls;*.mdb|Image files|*.jpg;*.jpeg;*.gif;*.bmp;*.ico|All files (*.*)|*.*"
        DialogOptions = [ofHideReadOnly, ofPathMustExist, ofFileMustExist]
      }
      TLabel Label_LinkNameL { Left = 10 Top = 107 Width = 106 Caption = "&Link name" FocusControl = Edit_LinkName }
      TEdit Edit_LinkName { Left = 120 Top = 104 Width = 322 Height = 21 }
      TCheckBox CheckBox_Locked {
        Left = 10 Top = 140 Width = 300 Height = 17
        Caption = "&Address is LOCKED"
        Hint = "Check to prevent entry from being deleted"
      }
    }
    TTabExSheet Tab_Memo {
      Caption = "Memo"
      TMemo Entry_Memo { Left = 6 Top = 6 Width = 444 Height = 232 ScrollBars = ssVertical OnKeyDown = Entry_MemoKeyDown }
    }
    TTabExSheet Tab_Custom {
      Caption = "Custom"
      TLabel Label_Cst1L { Left = 10 Top = 13 Width = 106 Caption = "Custom&1:" FocusControl = Edit_Cst1 }
      TEdit Edit_Cst1 { Left = 120 Top = 10 Width = 322 Height = 21 MaxLength = 50 }
      TLabel Label_Cst2L { Left = 10 Top = 37 Width = 106 Caption = "Custom&2:" FocusControl = Edit_Cst2 }
      TEdit Edit_Cst2 { Left = 120 Top = 34 Width = 322 Height = 21 MaxLength = 50 }
      TLabel Label_Cst3L { Left = 10 Top = 61 Width = 106 Caption = "Custom&3:" FocusControl = Edit_Cst3 }
      TEdit Edit_Cst3 { Left = 120 Top = 58 Width = 322 Height = 21 MaxLength = 50 }
      TLabel Label_Cst4L { Left = 10 Top = 85 Width = 106 Caption = "Custom&4:" FocusControl = Edit_Cst4 }
      TEdit Edit_Cst4 { Left = 120 Top = 82 Width = 322 Height = 21 MaxLength = 50 }
      TLabel Label_Cst5L { Left = 10 Top = 109 Width = 106 Caption = "Custom&5:" FocusControl = Edit_Cst5 }
      TEdit Edit_Cst5 { Left = 120 Top = 106 Width = 322 Height = 21 MaxLength = 50 }
    }
  }
  TLabel Label_NoSwap { Left = 10 Top = 298 Caption = "F2/F3 to swap fields" }
  TButton Button_OK {
    Left = 316 Top = 294 Width = 75 Height = 25 Caption = "OK" Default = True ModalResult = 1
    Hint = "Accept changes and close dialog box"
    OnClick = Button_OKClick
  }
  TButton Button_Cancel {
    Left = 397 Top = 294 Width = 75 Height = 25 Caption = "Cancel" ModalResult = 2
    Hint = "Dismiss changes and close dialog box"
    OnClick = Button_CancelClick
  }
  TFormPlacement FormPlacement { IniSection = "EntryForm" Options = [fpPosition] }
}
