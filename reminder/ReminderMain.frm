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
      }
    }
    TTabSheet TabSheetOptions {
      Caption = "Options"
    }
    TTabSheet TabSheetKeys {
      Caption = "Keys && Icons"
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
    TTabSheet TabSheetSound {
      Caption = "Sound"
    }
    TTabSheet TabSheetPassword {
      Caption = "Password"
    }
  }
  TButton ButtonOK {
    Left = 272
    Top = 313
    Width = 75
    Height = 25
    Caption = "OK"
    Default = True
    OnClick = ButtonOKClick
  }
  TButton ButtonHelp {
    Left = 357
    Top = 313
    Width = 75
    Height = 25
    Caption = "Help"
    OnClick = ButtonHelpClick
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
  // The tray menu. Commands of windows that are not here yet stay disabled.
  TPmPopupMenu ReminderPopupMenu {
    OnPopup = ReminderPopupMenuPopup
    TPmItem ShowMainMenu {
      Caption = "Show Main Window"
      Options = [pmoDefault]
      OnClick = ShowMainMenuClick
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
      Enabled = False
    }
    TPmItem ShowMenuIconMenu {
      Caption = "Show Menu Icon"
      OnClick = ShowMenuIconMenuClick
    }
    TPmSeparatorItem N3 {
    }
    TPmItem AboutReminderMenu {
      Caption = "About Reminder"
      Enabled = False
    }
    TPmItem HelpMenu {
      Caption = "&Help"
      OnClick = HelpMenuClick
    }
    TPmSeparatorItem N4 {
    }
    TPmItem ExitMenu {
      Caption = "Exit"
      OnClick = ExitMenuClick
    }
    TPmSeparatorItem N5 {
    }
    TPmItem ShowRemMenu {
      Caption = "Show Reminder"
      Visible = False
      OnClick = ShowRemMenuClick
    }
  }
}
