// The choice of the categories that a search looks in: each category's
// Selected flag, ticked in a list. Windows only.
#pragma once

#include <classlib/Forms.h>
#include <classlib/StdCtrls.h>

#include "ab_OKDialog.h"
#include "cmpCheckListBox.h"

namespace dialora {

class TForm_Categories : public TOKDialog {
  CLASSLIB_CLASS(TForm_Categories, TOKDialog)

 public:
  explicit TForm_Categories(classlib::TComponent* AOwner) : TOKDialog(AOwner) {}
  ~TForm_Categories() override;

  TCheckListBoxEx* List_Cats = nullptr;
  classlib::TButton* Button_OK = nullptr;
  classlib::TButton* Button_Cancel = nullptr;
  classlib::TButton* Button_All = nullptr;
  classlib::TButton* Button_None = nullptr;
  classlib::TButton* Button_Invert = nullptr;
  classlib::TButton* Button_Help = nullptr;

  void FormCreate(classlib::TObject* Sender);
  void FormShow(classlib::TObject* Sender);
  void FormClose(classlib::TObject* Sender, classlib::TCloseAction& Action);
  void FormKeyDown(classlib::TObject* Sender, WORD& Key, classlib::TShiftState Shift);
  void Button_AllClick(classlib::TObject* Sender);
  void Button_NoneClick(classlib::TObject* Sender);
  void Button_InvertClick(classlib::TObject* Sender);
  void List_CatsDblClick(classlib::TObject* Sender);

 private:
  bool FFirstShow = true;
};

}  // namespace dialora
