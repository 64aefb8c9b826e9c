// The password dialog ("Enter Password"): asks for the global password
// before a protected reminder is shown, changed or deleted, and before the
// password itself is changed.
#pragma once

#include <string>

#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace reminder {

inline constexpr const char* SPasswordNotCorrect = "Password is not correct";

class TPasswordForm : public classlib::TForm {
  CLASSLIB_CLASS(TPasswordForm, classlib::TForm)

 public:
  explicit TPasswordForm(classlib::TComponent* AOwner) : TForm(AOwner) {}

  classlib::TEdit* EditPass = nullptr;
  classlib::TButton* ButtonOK = nullptr;
  classlib::TButton* ButtonCancel = nullptr;
  // What OK handed back; stays empty after Cancel.
  std::string EnteredPassword;

  void FormShow(classlib::TObject* Sender);
  void ActionOKExecute(classlib::TObject* Sender);
  void ActionCancelExecute(classlib::TObject* Sender);
};

void RegisterPasswordWindowClasses();

}  // namespace reminder
