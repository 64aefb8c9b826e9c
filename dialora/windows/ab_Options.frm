// The options: five pages of settings, the chrome editor and the template.
// The handlers that filling the controls would run are attached in code at
// the first activation.
TForm_Options Form_Options {
  BorderStyle = bsDialog
  Caption = "Dialora: Options"
  ClientWidth = 430
  ClientHeight = 378
  Position = poScreenCenter
  KeyPreview = True
  HelpContext = 200
  Font { Name = "MS Sans Serif" Height = -11 }
  OnCreate = FormCreate
  OnActivate = FormActivate
  OnCloseQuery = FormCloseQuery
  OnKeyDown = FormKeyDown
  TPageExControl Pages {
    Left = 8 Top = 8 Width = 414 Height = 328
    TTabExSheet Page_Main {
      Caption = "Main"
      HelpContext = 205
      TCheckBox checkbox_ConfirmExit { Left = 12 Top = 10 Width = 180 Height = 17 Caption = "Confirm program &exit" }
      TCheckBox checkbox_ConfirmDelete { Left = 12 Top = 30 Width = 180 Height = 17 Caption = "Confirm &deleting addresses" }
      TCheckBox checkbox_IconInTray { Left = 12 Top = 50 Width = 180 Height = 17 Caption = "&Minimize to tray" }
      TCheckBox checkbox_StartMinimized { Left = 12 Top = 70 Width = 180 Height = 17 Caption = "Start minimi&zed" }
      TCheckBox checkbox_AutoSave {
        Left = 12 Top = 90 Width = 180 Height = 17
        Caption = "&Automatic save"
        OnClick = checkbox_AutoSaveClick
      }
      TCheckBox checkbox_AutoSaveAlways { Left = 28 Top = 110 Width = 170 Height = 17 Caption = "...after e&very modification" }
      TCheckBox checkbox_MakeBackup { Left = 210 Top = 10 Width = 180 Height = 17 Caption = "Make &backup files" }
      TCheckBox CheckBox_SingleInstance { Left = 210 Top = 30 Width = 180 Height = 17 Caption = "&One instance only" }
      TCheckBox CheckBox_EditLockedAddresses { Left = 210 Top = 50 Width = 180 Height = 17 Caption = "E&dit locked addresses" }
      TCheckBox CheckBox_MinimizeOnURL { Left = 210 Top = 70 Width = 180 Height = 17 Caption = "Minimize on &URL" }
      TGroupBox Group_Startup {
        Left = 12 Top = 140 Width = 380 Height = 104
        Caption = " On program startup... "
        TCheckBox checkbox_LoadLastFile { Left = 12 Top = 20 Width = 200 Height = 17 Caption = "&Load last-used file" }
        TCheckBox checkbox_LoadSpecificFile { Left = 12 Top = 42 Width = 200 Height = 17 Caption = "Load &specific file:" }
        TFilenameEdit edit_PhoneBookToLoad {
          Left = 28 Top = 64 Width = 340 Height = 21
          DefaultExt = "dlr"
          Filter = "Address books (*.dlr)|*.dlr|All files (*.*)|*.*"
          DialogTitle = "Address book to load"
        }
      }
    }
    TTabExSheet Page_Actions {
      Caption = "Actions"
      HelpContext = 210
      TLabel Label_UserAction { Left = 12 Top = 14 Caption = "&Default action:" FocusControl = Combo_UserAction }
      TComboBox Combo_UserAction { Left = 130 Top = 10 Width = 220 Style = csDropDownList }
      TCheckBox checkbox_ConfirmUserAction { Left = 130 Top = 36 Width = 200 Height = 17 Caption = "&Always confirm" }
      TLabel Label_Enter { Left = 12 Top = 66 Caption = "On &Enter key:" FocusControl = Combo_Enter }
      TComboBox Combo_Enter { Left = 130 Top = 62 Width = 220 Style = csDropDownList }
      TLabel Label_EscapeAction { Left = 12 Top = 96 Caption = "On E&scape key:" FocusControl = Combo_EscapeAction }
      TComboBox Combo_EscapeAction { Left = 130 Top = 92 Width = 220 Style = csDropDownList }
      TCheckBox CheckBox_HotKey {
        Left = 12 Top = 128 Width = 128 Height = 17
        Caption = "Activate on &hotkey:"
        OnClick = CheckBox_HotKeyClick
      }
      THotKey Edit_HotKey {
        Left = 142 Top = 126 Width = 160 Height = 21
        InvalidKeys = [hcNone, hcShift]
        Modifiers = [hkShift, hkCtrl]
      }
      TLabel Label_OpenReadOnly { Left = 12 Top = 166 Caption = "Open as read-only:" }
      TCheckBox CheckBox_OpenNetworkReadOnly { Left = 130 Top = 164 Width = 200 Height = 17 Caption = "Files on &network drives" }
      TCheckBox CheckBox_OpenFloppyReadOnly { Left = 130 Top = 184 Width = 200 Height = 17 Caption = "Files on floppy discs" }
    }
    TTabExSheet Page_Modem {
      Caption = "Modem"
      HelpContext = 215
      TCheckBox CheckBox_EnableModem { Left = 12 Top = 10 Width = 260 Height = 17 Caption = "&Enable modem functions (dialing)" }
      TRadioButton Radio_DialTone { Left = 28 Top = 36 Width = 140 Height = 17 Caption = "&Tone dialing" }
      TRadioButton Radio_DialPulse { Left = 28 Top = 56 Width = 140 Height = 17 Caption = "&Pulse dialing" }
      TCheckBox CheckBox_WaitForTone { Left = 200 Top = 36 Width = 180 Height = 17 Caption = "&Wait for dial tone" }
      TLabel Label_ModemDialPrefix { Left = 28 Top = 90 Caption = "&Init string:" FocusControl = Edit_ModemDialPrefix }
      TEdit Edit_ModemDialPrefix { Left = 120 Top = 86 Width = 260 Height = 21 MaxLength = 32 }
      TLabel Label_ComPort { Left = 28 Top = 120 Caption = "&COM Port:" FocusControl = Combo_ComPort }
      TComboBox Combo_ComPort { Left = 120 Top = 116 Width = 90 Style = csDropDownList }
      TLabel Label_Volume { Left = 28 Top = 150 Caption = "&Volume:" FocusControl = Combo_Volume }
      TComboBox Combo_Volume { Left = 120 Top = 146 Width = 90 Style = csDropDownList }
      TCheckBox CheckBox_DialIconAnimate { Left = 28 Top = 182 Width = 200 Height = 17 Caption = "&Animate dial icon" }
      TCheckBox CheckBox_DialFormAutoClose { Left = 28 Top = 202 Width = 200 Height = 17 Caption = "A&uto close dial window" }
      TCheckBox CheckBox_BusyRedial { Left = 28 Top = 226 Width = 150 Height = 17 Caption = "&Redial on busy, up to" }
      TSpinEdit Spin_BusyRedialCount { Left = 180 Top = 224 Width = 48 Height = 21 MinValue = 1 MaxValue = 99 MaxLength = 3 Value = 5 }
      TLabel Label_BusyRedialTimes { Left = 234 Top = 228 Caption = "times" }
    }
    TTabExSheet Page_Settings {
      Caption = "Settings"
      HelpContext = 220
      TGroupBox Group_MRU {
        Left = 12 Top = 6 Width = 380 Height = 46
        Caption = " Recently used files list "
        TCheckBox CheckBox_MRUUse { Left = 12 Top = 20 Width = 150 Height = 17 Caption = "&Remember recent files:" }
        TSpinEdit spin_MRUCount { Left = 166 Top = 18 Width = 40 Height = 21 MinValue = 1 MaxValue = 9 MaxLength = 1 Value = 5 }
        TCheckBox CheckBox_MRUSubmenu { Left = 230 Top = 20 Width = 120 Height = 17 Caption = "&Submenu" }
      }
      TLabel Label_LinkMarker { Left = 12 Top = 66 Caption = "&Mark shortcuts with:" FocusControl = Edit_LinkMarker }
      TEdit Edit_LinkMarker { Left = 130 Top = 62 Width = 80 Height = 21 }
      TCheckBox CheckBox_MemoWrap { Left = 12 Top = 94 Width = 180 Height = 17 Caption = "&Wrap text in memo" }
      TCheckBox CheckBox_Tooltips { Left = 12 Top = 114 Width = 180 Height = 17 Caption = "Show &Tooltips" }
      TCheckBox checkbox_AutoExpand { Left = 12 Top = 134 Width = 180 Height = 17 Caption = "Auto e&xpand tree view" }
      TCheckBox CheckBox_AutoCollapse { Left = 12 Top = 154 Width = 180 Height = 17 Caption = "Auto &collapse tree view" }
      TCheckBox CheckBox_TVAutoScroll { Left = 12 Top = 174 Width = 180 Height = 17 Caption = "A&uto scroll tree" }
      TCheckBox CheckBox_AutoRegisterFileType {
        Left = 210 Top = 94 Width = 180 Height = 17
        Caption = "&Auto register file type"
        OnClick = CheckBox_AutoRegisterFileTypeClick
      }
      TCheckBox CheckBox_AutoRegisterPrompt { Left = 226 Top = 114 Width = 170 Height = 17 Caption = "Prompt &before registering" }
      TCheckBox checkbox_ToolbarFlat { Left = 210 Top = 134 Width = 180 Height = 17 Caption = "&Flat toolbar buttons" }
      TButton Button_EditApps { Left = 12 Top = 262 Width = 170 Height = 25 Caption = "Associate&d applications..." Enabled = False }
      TButton Button_PrefillFields {
        Left = 222 Top = 262 Width = 170 Height = 25
        Caption = "&Prefill fields..."
        OnClick = Button_PrefillFieldsClick
      }
    }
    TTabExSheet Page_Chrome {
      Caption = "Chrome"
      HelpContext = 225
      TLabel Label_ChromeItem { Left = 12 Top = 10 Caption = "&Element of the interface to change:" FocusControl = Combo_ChromeItem }
      TComboBox Combo_ChromeItem { Left = 12 Top = 26 Width = 220 Style = csDropDownList DropDownCount = 9 }
      TButton BTN_Font { Left = 240 Top = 24 Width = 70 Height = 25 Caption = "&Font" OnClick = BTN_FontClick }
      TButton BTN_Color { Left = 316 Top = 24 Width = 70 Height = 25 Caption = "&Color" OnClick = BTN_ColorClick }
      TEdit Edit_Sample { Left = 12 Top = 60 Width = 374 Height = 24 ReadOnly = True Text = "Sample text" }
      TLabel Label_Label { Left = 12 Top = 96 Width = 180 Height = 18 AutoSize = False Caption = "Sample label" }
      TLabel Label_LabelHi { Left = 200 Top = 96 Width = 186 Height = 18 AutoSize = False Caption = "Sample highlight" }
      TCheckBox CheckBox_HighlightControlLabels {
        Left = 12 Top = 126 Width = 180 Height = 17
        Caption = "&Highlight hot labels"
        OnClick = CheckBox_HighlightControlLabelsClick
      }
      TCheckBox CheckBox_FontHiUnderline {
        Left = 12 Top = 146 Width = 180 Height = 17
        Caption = "&Underline hot labels"
        OnClick = CheckBox_FontHiUnderlineClick
      }
      TCheckBox checkbox_MultilineTabs { Left = 12 Top = 166 Width = 180 Height = 17 Caption = "M&ultiline tabs" }
      TCheckBox CheckBox_TabsAreButtons { Left = 12 Top = 186 Width = 180 Height = 17 Caption = "Tabs are &Buttons" }
      TCheckBox checkbox_LVFullRowSelect { Left = 210 Top = 126 Width = 180 Height = 17 Caption = "&Full row select in list view" }
      TCheckBox checkbox_LVGridlines { Left = 210 Top = 146 Width = 180 Height = 17 Caption = "&Gridlines in list view" }
      TCheckBox CheckBox_GrayIndexBtns { Left = 210 Top = 166 Width = 180 Height = 17 Caption = "Gra&y index buttons" }
      TButton Button_Defaults { Left = 12 Top = 262 Width = 90 Height = 25 Caption = "&Reset" OnClick = Button_DefaultsClick }
    }
  }
  TFontDialog FontDialog { }
  TColorDialog ColorDialog { }
  TButton Button_OK { Left = 186 Top = 346 Width = 75 Height = 25 Caption = "OK" Default = True ModalResult = 1 OnClick = Button_OKClick }
  TButton Button_Cancel { Left = 266 Top = 346 Width = 75 Height = 25 Caption = "Cancel" ModalResult = 2 OnClick = Button_CancelClick }
  TButton Button1 { Left = 346 Top = 346 Width = 75 Height = 25 Caption = "Help" OnClick = Button1Click }
}
