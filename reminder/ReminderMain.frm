// The reminder's main window: the list of reminders and the option pages,
// the alarm timer and the tray icon's menu.
TReminderMainForm ReminderMainForm {
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu, biHelp]
  Caption = "Orvi Reminder"
  ClientWidth = 440
  ClientHeight = 345
  Position = poScreenCenter
  Font { Name = "Tahoma" Height = -11 }
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnCloseQuery = FormCloseQuery
  TPageControl PageControl {
    Left = 8
    Top = 8
    Width = 424
    Height = 297
    TTabSheet TabSheetList {
      Caption = "Reminder List"
      TListView ReminderListView {
        Left = 8
        Top = 8
        Width = 400
        Height = 220
        ViewStyle = vsReport
        RowSelect = True
        ReadOnly = True
        HideSelection = False
        SmallImages = ImageList2
        Columns = (
          { Caption = "Date - Time" Width = 155 }
          { Caption = "Reminder Text" Width = 240 }
        )
        OnCustomDrawItem = ReminderListViewCustomDrawItem
        OnDblClick = ActionEditExecute
        OnClick = ActionListViewExecute
        OnEnter = ActionListViewExecute
        OnExit = ActionListViewExecute
        OnSelectItem = ReminderListViewSelectItem
        PopupMenu = RemListPopUp
      }
      TButton ButtonAdd {
        Left = 8 Top = 236 Width = 75 Height = 25
        Action = ActionAddNewReminder
      }
      TButton ButtonCopy {
        Left = 89 Top = 236 Width = 75 Height = 25
        Action = ActionDuplicate
      }
      TButton ButtonEdit {
        Left = 170 Top = 236 Width = 75 Height = 25
        Action = ActionEdit
      }
      TButton ButtonDelete {
        Left = 251 Top = 236 Width = 75 Height = 25
        Action = ActionDelete
      }
    }
    TTabSheet TabSheetOptions {
      Caption = "Options"
      TGroupBox GroupOptions {
        Left = 8 Top = 4 Width = 400 Height = 256
        Caption = " Options "
        TCheckBox CheckBoxUseInterval {
          Left = 12 Top = 20 Width = 370 Height = 17
          Caption = "Use interval for reminder time"
          OnClick = OptionBoxClick
        }
        TCheckBox CheckBoxMinimizeOnStart {
          Left = 12 Top = 44 Width = 370 Height = 17
          Caption = "Minimize on start"
          OnClick = OptionBoxClick
        }
        TCheckBox CheckBoxAutoPopUp {
          Left = 12 Top = 68 Width = 370 Height = 17
          Caption = "Auto popup reminder window"
          OnClick = OptionBoxClick
        }
        TCheckBox CheckBoxNeedDismiss {
          Left = 30 Top = 92 Width = 156 Height = 17
          Caption = "Auto close window after"
          Enabled = False
          OnClick = OptionBoxClick
        }
        TComboBox ComboDismissWithin {
          Left = 190 Top = 89 Width = 100
          Style = csDropDownList
          Enabled = False
          Items = ("1 minute" "2 minutes" "3 minutes" "4 minutes" "5 minutes" "10 minutes" "20 minutes" "30 minutes")
          OnChange = ComboDismissWithinChange
        }
        TCheckBox CheckBoxAlwaysOnTop {
          Left = 12 Top = 116 Width = 370 Height = 17
          Caption = "Popup reminder window always on top"
          OnClick = OptionBoxClick
        }
        TCheckBox CheckBoxNoConfirm {
          Left = 12 Top = 140 Width = 370 Height = 17
          Caption = "Do not ask when reminder list is empty"
          OnClick = OptionBoxClick
        }
        TCheckBox CheckBoxExitDlg {
          Left = 12 Top = 164 Width = 370 Height = 17
          Caption = "Do not display exit confirmation dialog"
          OnClick = OptionBoxClick
        }
        TCheckBox CheckBoxOverTime {
          Left = 12 Top = 188 Width = 380 Height = 17
          Caption = "Do not display confirmation when entering overdue reminder"
          OnClick = OptionBoxClick
        }
        TCheckBox CheckBoxRebootDlg {
          Left = 12 Top = 212 Width = 384 Height = 17
          Caption = "No abort dialog when schedule a shut down, reboot, or log off."
          OnClick = OptionBoxClick
        }
      }
    }
    TTabSheet TabSheetKeys {
      Caption = "Keys && Icons"
      TGroupBox GroupHotkeys {
        Left = 8 Top = 4 Width = 400 Height = 106
        Caption = " Hotkeys "
      TLabel LabelView {
        Left = 12
        Top = 16
        Caption = "View main window:"
      }
      TComboBox ComboBoxView {
        Left = 160
        Top = 12
        Width = 145
        Style = csDropDownList
        DropDownCount = 16
        OnChange = ComboBoxViewChange
      }
      TLabel LabelAdd {
        Left = 12
        Top = 46
        Caption = "Add reminder:"
      }
      TComboBox ComboBoxAdd {
        Left = 160
        Top = 42
        Width = 145
        Style = csDropDownList
        DropDownCount = 16
        OnChange = ComboBoxAddChange
      }
      TLabel LabelShow {
        Left = 12
        Top = 76
        Caption = "Show triggered reminder:"
      }
      TComboBox ComboBoxShow {
        Left = 160
        Top = 72
        Width = 145
        Style = csDropDownList
        DropDownCount = 16
        OnChange = ComboBoxShowChange
      }
      }
      TGroupBox GroupTrayIcons {
        Left = 8 Top = 114 Width = 400 Height = 146
        Caption = " Tray Icons "
        TCheckBox CheckBoxDefaultAdd {
          Left = 12 Top = 20 Width = 370 Height = 17
          Caption = "Double clicking tray icon adding new reminder"
          OnClick = OptionBoxClick
        }
        TImage ImageIconEmpty {
          Left = 16 Top = 50 Width = 32 Height = 32
          Center = True
          PopupMenu = PopupMenuEmptyIcon
        }
        TLabel LabelIconEmpty {
          Left = 56 Top = 60
          Caption = "Empty reminder icon (right click the icon to change)"
          PopupMenu = PopupMenuEmptyIcon
        }
        TImage ImageIcon {
          Left = 16 Top = 96 Width = 32 Height = 32
          Center = True
          PopupMenu = PopupMenuFilledIcon
        }
        TLabel LabelIconFilled {
          Left = 56 Top = 106
          Caption = "Filled reminder icon (right click the icon to change)"
          PopupMenu = PopupMenuFilledIcon
        }
      }
    }
    TTabSheet TabSheetSound {
      Caption = "Sound"
      TGroupBox GroupSound {
        Left = 8 Top = 4 Width = 400 Height = 120
        Caption = " Sound "
        TCheckBox CheckBoxUseExtSound {
          Left = 12 Top = 20 Width = 370 Height = 17
          Caption = "Use this sound as default sound"
          OnClick = OptionBoxClick
        }
        TFileDropTarget SoundDropTarget {
          Left = 12 Top = 46 Width = 340 Height = 23
          BevelOuter = bvNone
          OnDropFiles = FileDropEditSoundDropFiles
          TComboBox EditSound {
            Left = 0 Top = 0 Width = 340
            Style = csDropDown
            MaxLength = 255
            DropDownCount = 10
            OnSelect = EditSoundSelect
          }
        }
        TSpeedButton ButtonFindSound {
          Left = 358 Top = 46 Width = 23 Height = 22
          Flat = True
          Glyph = resource "OPEN"
          Hint = "Browse sound file"
          ShowHint = True
          OnClick = ActionFindSoundFileExecute
        }
        TButton ButtonTestSound {
          Left = 12 Top = 80 Width = 75 Height = 25
          Caption = "Test"
          OnClick = ActionTestSoundExecute
        }
      }
    }
    TTabSheet TabSheetPassword {
      Caption = "Password"
      TGroupBox GroupPassword {
        Left = 8 Top = 4 Width = 400 Height = 120
        Caption = " Password "
        TLabel LabelPass { Left = 12 Top = 24 Caption = "Password:" }
        TEdit EditPass {
          Left = 120 Top = 20 Width = 200 Height = 21
          PasswordChar = "*"
          OnChange = EditPassChange
        }
        TLabel LabelPassConf { Left = 12 Top = 52 Caption = "Retype Password:" }
        TEdit EditPassConf {
          Left = 120 Top = 48 Width = 200 Height = 21
          PasswordChar = "*"
          OnChange = EditPassChange
        }
        TCheckBox CheckBoxAlwaysUsePass {
          Left = 12 Top = 84 Width = 370 Height = 17
          Caption = "Always use password"
          OnClick = OptionBoxClick
        }
      }
    }
  }
  TButton ButtonOK {
    Left = 272
    Top = 313
    Width = 75
    Height = 25
    Caption = "OK"
    Default = True
    OnClick = ActionOKExecute
  }
  TButton ButtonHelp {
    Left = 357
    Top = 313
    Width = 75
    Height = 25
    Caption = "Help"
    OnClick = ActionHelpExecute
  }
  TTimer TimerAlarm {
    Enabled = False
    Interval = 1000
    OnTimer = TimerAlarmTimer
  }
  TTimer AnimateIconTimer {
    Enabled = False
    Interval = 500
    OnTimer = AnimateIconTimerTimer
  }
  // The countdown's second.
  TTimer TimerReboot {
    Enabled = False
    Interval = 1000
    OnTimer = TimerRebootTimer
  }
  // The pictures of the menu's actions and of the blinking tray icon.
  TPmCustomImageList ImageList1 {
    Bitmap = resource "MENUIMAGES"
  }
  // The pictures of the reminder list.
  TPmCustomImageList ImageList2 {
    Bitmap = resource "REMINDERIMAGES"
  }
  // The tray menu.
  TPmPopupMenu ReminderPopupMenu {
    OnPopup = ReminderPopupMenuPopup
    TPmItem ShowMainMenu {
      Caption = "Show Main Window"
      Options = [pmoDefault]
      OnClick = ActionShowMainWindowExecute
    }
    TPmSeparatorItem N1 {
    }
    TPmItem AddNewMenu {
      Caption = "Add New Reminder"
      OnClick = ActionAddNewReminderExecute
    }
    TPmSeparatorItem N2 {
    }
    TPmItem StartWithWindowsMenu {
      Caption = "Start with windows"
      OnClick = StartWithWindowsMenuClick
    }
    TPmItem ShowMenuIconMenu {
      Caption = "Show Menu Icon"
      OnClick = ShowMenuIconMenuClick
    }
    TPmSeparatorItem N3 {
    }
    TPmItem AboutReminderMenu {
      Caption = "About Reminder"
      OnClick = ActionAboutReminderExecute
    }
    TPmItem HelpMenu {
      Caption = "&Help"
      OnClick = ActionHelpExecute
    }
    TPmSeparatorItem N4 {
    }
    TPmItem ExitMenu {
      Caption = "Exit"
      OnClick = ActionExitExecute
    }
    TPmSeparatorItem N5 {
    }
    TPmItem ShowRemMenu {
      Caption = "Show Reminder"
      Visible = False
      OnClick = ShowRemMenuClick
    }
  }
  TActionList ActionList1 {
    TAction ActionAddNewReminder {
      Caption = "Add"
      OnExecute = ActionAddNewReminderExecute
    }
    TAction ActionDuplicate {
      Caption = "Copy"
      Enabled = False
      OnExecute = ActionDuplicateExecute
    }
    TAction ActionEdit {
      Caption = "Edit"
      Enabled = False
      OnExecute = ActionEditExecute
    }
    TAction ActionDelete {
      Caption = "Delete"
      Enabled = False
      OnExecute = ActionDeleteExecute
    }
  }
  // The list's menu.
  TPmPopupMenu RemListPopUp {
    OnPopup = RemListPopUpPopup
    TPmItem RemListAddItem { Action = ActionAddNewReminder }
    TPmItem RemListCopyItem { Action = ActionDuplicate }
    TPmItem RemListEditItem { Action = ActionEdit }
    TPmItem RemListDeleteItem { Action = ActionDelete }
    TPmSeparatorItem N6 {
    }
    TPmItem RemListHelpItem {
      Caption = "&Help"
      OnClick = ActionHelpExecute
    }
  }
  // The tray pictures' menus on the Keys && Icons page.
  TPmPopupMenu PopupMenuEmptyIcon {
    TPmItem MenuUseDefaultEmptyIcon {
      Caption = "Use default"
      Checked = True
      OnClick = MenuUseDefaultEmptyIconClick
    }
    TPmSeparatorItem N7 {
    }
    TPmItem MenuChangeEmptyIcon {
      Caption = "Change..."
      OnClick = MenuChangeEmptyIconClick
    }
  }
  TPmPopupMenu PopupMenuFilledIcon {
    TPmItem MenuUseDefaultFilledIcon {
      Caption = "Use default"
      Checked = True
      OnClick = MenuUseDefaultFilledIconClick
    }
    TPmSeparatorItem N8 {
    }
    TPmItem MenuChangeFilledIcon {
      Caption = "Change..."
      OnClick = MenuChangeFilledIconClick
    }
  }
  TOpenDialogEx OpenDialog {
  }
}
