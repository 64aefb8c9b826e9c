// The fields a book shows, ticked, in the order they are listed.
TForm_Fields Form_Fields {
  BorderStyle = bsDialog
  Caption = "Select and reorder data fields"
  ClientWidth = 330
  ClientHeight = 320
  Position = poScreenCenter
  KeyPreview = True
  HelpContext = 40
  Font { Name = "MS Sans Serif" Height = -11 }
  OnCreate = FormCreate
  OnShow = FormShow
  OnCloseQuery = FormCloseQuery
  OnKeyDown = FormKeyDown
  TLabel Label_Fields { Left = 8 Top = 8 Caption = "&Fields:" FocusControl = ListBox_Fields }
  TCheckListBoxEx ListBox_Fields {
    Left = 8 Top = 24 Width = 200 Height = 288
    OnClick = ListBox_FieldsClick
    OnDblClick = ListBox_FieldsDblClick
    OnMouseDown = ListBox_FieldsMouseDown
  }
  TButton Button_OK {
    Left = 216 Top = 24 Width = 106 Height = 25 Caption = "OK" Default = True ModalResult = 1
    Hint = "Accept changes" OnClick = Button_OKClick
  }
  TButton Button_Cancel { Left = 216 Top = 54 Width = 106 Height = 25 Caption = "Cancel" ModalResult = 2 OnClick = Button_CancelClick }
  TButton Button_Up { Left = 216 Top = 98 Width = 106 Height = 25 Caption = "&Up" OnClick = Button_UpClick }
  TButton Button_Down { Left = 216 Top = 128 Width = 106 Height = 25 Caption = "&Down" OnClick = Button_DownClick }
  TButton Button_MarkAll { Left = 216 Top = 172 Width = 106 Height = 25 Caption = "&Mark all" OnClick = Button_MarkAllClick }
  TButton Button_ClearAll { Left = 216 Top = 202 Width = 106 Height = 25 Caption = "&Clear all" OnClick = Button_ClearAllClick }
  TButton Button_Reset {
    Left = 216 Top = 232 Width = 106 Height = 25 Caption = "&Reset"
    Hint = "Reset to factory default" OnClick = Button_ResetClick
  }
  TCheckBox CheckBox_AsDefault {
    Left = 216 Top = 290 Width = 106 Height = 17 Caption = "&As default"
    Hint = "Use current state as default in the future"
  }
}
