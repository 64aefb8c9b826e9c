// The choice of a language file from the language folder. Windows only.
#pragma once

#include <string>

#include <classlib/Forms.h>
#include <classlib/StdCtrls.h>

#include "ab_OKDialog.h"

namespace dialora {

class TForm_LNG : public TOKDialog {
  CLASSLIB_CLASS(TForm_LNG, TOKDialog)

 public:
  explicit TForm_LNG(classlib::TComponent* AOwner) : TOKDialog(AOwner) {}

  // Set by the caller, read back after OK.
  std::string LanguageFile;
  bool UseLanguageFile = false;
  bool WriteDefaultFile = false;

  classlib::TCheckBox* CheckBox_LNGFileUse = nullptr;
  classlib::TComboBox* Combo_Files = nullptr;
  classlib::TCheckBox* CheckBox_Save = nullptr;
  classlib::TButton* Button_OK = nullptr;
  classlib::TButton* Button_Cancel = nullptr;
  classlib::TButton* Button_Help = nullptr;

  void FormCreate(classlib::TObject* Sender);
  void FormActivate(classlib::TObject* Sender);
  void FormCloseQuery(classlib::TObject* Sender, bool& CanClose);
  void CheckBox_LNGFileUseClick(classlib::TObject* Sender);

 protected:
  bool ListDroppedDown() const override { return DroppedDown(Combo_Files); }
 private:
  bool FActivated = false;
};

}  // namespace dialora
