// The settings dialog: colours, save interval, language, autostart and
// always-on-top, and what the program and the system are.
#pragma once

#include "classlib/ComCtrls.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/Spin.h"
#include "classlib/StdCtrls.h"

namespace hourwick {

class TFSettingsDlg : public classlib::TForm {
  CLASSLIB_CLASS(TFSettingsDlg, classlib::TForm)

 public:
  explicit TFSettingsDlg(classlib::TComponent* AOwner) : TForm(AOwner) {}

  classlib::TPageControl* PageControl1 = nullptr;
  classlib::TPanel* Background = nullptr;
  classlib::TLabel* ntext = nullptr;
  classlib::TLabel* htext = nullptr;
  classlib::TSpinEdit* seAutoSave = nullptr;
  classlib::TComboBox* cbLanguage = nullptr;
  classlib::TCheckBox* chbAutoStart = nullptr;
  classlib::TCheckBox* chbAlwaysOnTop = nullptr;
  classlib::TImage* ProgramIcon = nullptr;
  classlib::TLabel* Version = nullptr;
  classlib::TLabel* OS = nullptr;
  classlib::TLabel* User = nullptr;
  classlib::TButton* BOK = nullptr;
  classlib::TButton* BCancel = nullptr;

  void FormShow(classlib::TObject* Sender);
  void BackgroundClick(classlib::TObject* Sender);
  void ntextClick(classlib::TObject* Sender);
  // The system colour dialog preset with `color`; true and the choice in
  // `color` when it was confirmed.
  bool ChooseColor(classlib::TColor& color);
};

// "Version: 1.4  ( Build: 10 )" from a file version such as "1.4.10".
std::string VersionText(const std::string& fileVersion);
// "running Windows 98 4.10 build:2222\r\nA" from the system's version.
std::string OSText(const OSVERSIONINFOA& v);

}  // namespace hourwick
