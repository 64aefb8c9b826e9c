#include "PasswordWindow.h"

#include "ReminderMain.h"

namespace reminder {

using namespace classlib;

void TPasswordForm::FormShow(TObject*) {
  SetCaption("Enter Password");
  EnteredPassword.clear();
  ForceForegroundWindow(Handle());
  if (EditPass->CanFocus()) EditPass->SetFocus();
}

void TPasswordForm::ActionOKExecute(TObject*) {
  EnteredPassword = EditPass->GetText();
  ModalResult = mrOk;
}

void TPasswordForm::ActionCancelExecute(TObject*) {
  EnteredPassword.clear();
  ModalResult = mrCancel;
}

CLASSLIB_DESCRIBE(TPasswordForm, c) {
  c.Field("EditPass", &TPasswordForm::EditPass);
  c.Field("ButtonOK", &TPasswordForm::ButtonOK);
  c.Field("ButtonCancel", &TPasswordForm::ButtonCancel);
  c.Method("FormShow", &TPasswordForm::FormShow);
  c.Method("ActionOKExecute", &TPasswordForm::ActionOKExecute);
  c.Method("ActionCancelExecute", &TPasswordForm::ActionCancelExecute);
}

void RegisterPasswordWindowClasses() {
  static const bool registered = [] {
    RegisterClass(TPasswordForm::StaticClass());
    return true;
  }();
  (void)registered;
}

}  // namespace reminder
