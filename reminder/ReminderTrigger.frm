// The fired-reminder window: when and what, the kind of the reminder, and
// the answers.
TReminderTriggerForm ReminderTriggerForm {
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu, biHelp]
  Caption = "Reminder"
  ClientWidth = 287
  ClientHeight = 194
  Position = poScreenCenter
  Font { Name = "Tahoma" Height = -11 }
  OnShow = FormShow
  OnCloseQuery = FormCloseQuery
  TPanel PanelTop {
    Align = alTop
    Height = 25
    BevelOuter = bvNone
    Font { Name = "MS Sans Serif" Height = -11 Style = [fsBold] }
    TImage Image1 {
      Left = 6 Top = 4 Width = 16 Height = 16
      Transparent = True
    }
    TLabel RemTrigTime {
      Left = 28 Top = 6
      Caption = "Setting Time:"
    }
  }
  TPanel PanelBottom {
    Align = alBottom
    Height = 62
    BevelOuter = bvNone
    TButton ButtonDismiss {
      Left = 6 Top = 6 Width = 80 Height = 25
      Caption = "Dismiss"
      Default = True
      OnClick = ButtonDismissClick
    }
    TButton ButtonRemAgain {
      Left = 90 Top = 6 Width = 102 Height = 25
      Caption = "Remind again in"
      OnClick = ButtonRemAgainClick
    }
    TComboBox ComboBoxRemindAgain {
      Left = 196 Top = 8 Width = 85
      Style = csDropDownList
      DropDownCount = 24
      OnChange = ComboBoxRemindAgainChange
    }
    TCheckBox CBEdit {
      Left = 8 Top = 38 Width = 80 Height = 17
      Caption = "Edit"
      OnClick = ActionEditExecute
    }
    TCheckBox CBDelete {
      Left = 94 Top = 38 Width = 80 Height = 17
      Caption = "Delete"
      OnClick = ActionDeleteExecute
    }
  }
  TPanel PanelType {
    Align = alBottom
    Height = 17
    BevelOuter = bvLowered
    Color = clInfoBk
  }
  TMemo RemTrigText {
    Align = alClient
    ReadOnly = True
    TabStop = False
    ScrollBars = ssVertical
  }
  TTimer TimerClose {
    Enabled = False
    OnTimer = TimerCloseTimer
  }
  // The reminder pictures, as in the main window's list.
  TPmCustomImageList ImageList2 {
    Bitmap = resource "REMINDERIMAGES"
  }
}
