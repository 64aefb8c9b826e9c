// The reminder editor: the text and the time, the options with the program
// or exit of Windows, and the sound.
TEditReminderForm EditReminderForm {
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu, biHelp]
  Caption = "Reminder Data"
  ClientWidth = 345
  ClientHeight = 280
  Position = poScreenCenter
  Font { Name = "Tahoma" Height = -11 }
  OnShow = FormShow
  TPageControl PageControl {
    Left = 8 Top = 8 Width = 329 Height = 232
    TTabSheet TabSheetReminder {
      Caption = "Reminder"
      TGroupBox GroupText {
        Left = 6 Top = 4 Width = 309 Height = 100
        Caption = " Reminder Text "
        TMemo RemindText {
          Left = 8 Top = 18 Width = 293 Height = 74
          MaxLength = 255
          WantReturns = False
          ScrollBars = ssVertical
          PopupMenu = TextPopupMenu
          OnChange = RemindTextChange
        }
      }
      TGroupBox GroupTriggered {
        Left = 6 Top = 108 Width = 309 Height = 92
        Caption = " Triggered "
        TLabel LabelDate { Left = 8 Top = 22 Caption = "Date:" }
        TDateTimePicker DateTrigger {
          Left = 60 Top = 18 Width = 110 Height = 21
          OnChange = DateTriggerChange
        }
        TComboBox ComboBoxTriggerType {
          Left = 178 Top = 18 Width = 123
          Style = csDropDownList
          DropDownCount = 22
        }
        TLabel LabelTime { Left = 8 Top = 56 Caption = "Time:" }
        TDateTimePicker TimeTrigger {
          Left = 60 Top = 52 Width = 110 Height = 21
          Kind = dtkTime
          PopupMenu = TimePopupMenu
        }
        TComboBox ComboBoxTimeInt {
          Left = 60 Top = 52 Width = 241
          Style = csDropDownList
          DropDownCount = 16
          Visible = False
          PopupMenu = TimePopupMenu
        }
      }
    }
    TTabSheet TabSheetOptions {
      Caption = "Options"
      TCheckBox CheckBoxFlash {
        Left = 12 Top = 12 Width = 200 Height = 17
        Caption = "Flash Tray Icon"
        Checked = True
        OnClick = CheckBoxFlashClick
      }
      TCheckBox CheckBoxAutoDismiss {
        Left = 12 Top = 34 Width = 200 Height = 17
        Caption = "Auto Dissmis"
        Enabled = False
        OnClick = CheckBoxAutoDismissClick
      }
      TCheckBox CheckBoxPassword {
        Left = 12 Top = 56 Width = 200 Height = 17
        Caption = "Need Password"
        OnClick = CheckBoxFlashClick
      }
      TCheckBox CheckBoxRunProgram {
        Left = 12 Top = 82 Width = 90 Height = 17
        Caption = "Run Program:"
      }
      TFileDropTarget ProgramDropTarget {
        Left = 104 Top = 78 Width = 178 Height = 23
        BevelOuter = bvNone
        OnDropFiles = ProgramDropTargetDropFiles
        TComboBox EditProgram {
          Left = 0 Top = 0 Width = 178
          Style = csDropDown
          MaxLength = 255
          DropDownCount = 10
          OnSelect = EditProgramSelect
        }
      }
      TBitBtn ButtonBrowseProgram {
        Left = 286 Top = 78 Width = 23 Height = 22
        Glyph = resource "OPEN"
        OnClick = ButtonBrowseProgramClick
      }
      TCheckBox CheckBoxShutDown {
        Left = 24 Top = 112 Width = 120 Height = 17
        Caption = "ShutDown"
        OnClick = ExitBoxClick
      }
      TCheckBox CheckBoxReboot {
        Left = 24 Top = 134 Width = 120 Height = 17
        Caption = "Reboot"
        OnClick = ExitBoxClick
      }
      TCheckBox CheckBoxLogOff {
        Left = 24 Top = 156 Width = 120 Height = 17
        Caption = "Log Off"
        OnClick = ExitBoxClick
      }
      TCheckBox CheckBoxUnconditional {
        Left = 160 Top = 112 Width = 120 Height = 17
        Caption = "Unconditional"
      }
    }
    TTabSheet TabSheetSound {
      Caption = "Sound"
      TRadioButton RadioDefaultSound {
        Left = 12 Top = 12 Width = 250 Height = 17
        Caption = "Play default sound file"
        Checked = True
      }
      TRadioButton RadioSoundFile {
        Left = 12 Top = 36 Width = 250 Height = 17
        Caption = "Play the following sound:"
      }
      TComboBox EditSound {
        Left = 28 Top = 60 Width = 250
        Style = csDropDown
        MaxLength = 255
        DropDownCount = 10
        OnSelect = EditSoundSelect
      }
      TBitBtn ButtonBrowseSound {
        Left = 282 Top = 60 Width = 23 Height = 22
        Glyph = resource "OPEN"
        OnClick = ButtonBrowseSoundClick
      }
      TButton ButtonTest {
        Left = 28 Top = 92 Width = 75 Height = 25
        Caption = "&Test"
        OnClick = ButtonTestClick
      }
    }
  }
  TButton ButtonOK {
    Left = 100 Top = 248 Width = 75 Height = 25
    Caption = "&OK"
    OnClick = ActionOKExecute
  }
  TButton ButtonCancel {
    Left = 181 Top = 248 Width = 75 Height = 25
    Caption = "&Cancel"
    Default = True
    OnClick = ActionCancelExecute
  }
  TButton ButtonHelp {
    Left = 262 Top = 248 Width = 75 Height = 25
    Caption = "&Help"
    OnClick = ButtonHelpClick
  }
  TOpenDialogEx OpenDialog {
  }
  // The text's menu: editing, and the font and colour of reminder texts.
  TPmPopupMenu TextPopupMenu {
    TPmItem TextCutItem { Caption = "Cut" ShortCut = 16472 OnClick = TextCutItemClick }
    TPmItem TextCopyItem { Caption = "Copy" ShortCut = 16451 OnClick = TextCopyItemClick }
    TPmItem TextPasteItem { Caption = "Paste" ShortCut = 16470 OnClick = TextPasteItemClick }
    TPmSeparatorItem TextN1 {
    }
    TPmItem TextDeleteItem { Caption = "Delete" ShortCut = 46 OnClick = TextDeleteItemClick }
    TPmItem TextSelectAllItem { Caption = "Select All" OnClick = TextSelectAllItemClick }
    TPmSeparatorItem TextN2 {
    }
    TPmItem TextFontItem { Caption = "Reminder Text &Font" OnClick = TextFontItemClick }
    TPmItem TextColorItem { Caption = "Reminder &Background Color" OnClick = TextColorItemClick }
  }
  TPmPopupMenu TimePopupMenu {
    OnPopup = TimePopupMenuPopup
    TPmItem TimePopupItem { Caption = "Show in relative time" OnClick = TimePopupItemClick }
  }
  TFontDialog FontDialog {
  }
  TColorDialog ColorDialog {
  }
}
