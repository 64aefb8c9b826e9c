// Not a form resource at all.
TFSettingsDlg FSettingsDlg {
  Caption = "Hourwick Einstellungen
  TButton {
