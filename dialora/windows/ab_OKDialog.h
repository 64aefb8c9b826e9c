// What the address book's small dialogs share: an OK flag that only "OK"
// sets, Esc without a shift key as Cancel (unless a drop-down list is open),
// and the help button at the dialog's help context. Windows only.
#pragma once

#include <classlib/Forms.h>
#include <classlib/StdCtrls.h>

namespace dialora {

class TOKDialog : public classlib::TForm {
  CLASSLIB_CLASS(TOKDialog, classlib::TForm)

 public:
  explicit TOKDialog(classlib::TComponent* AOwner) : TForm(AOwner) {}

  // The caller reads the dialog's results only when it is set.
  bool OKPressed = false;

  void FormKeyDown(classlib::TObject* Sender, WORD& Key, classlib::TShiftState Shift);
  void Button_OKClick(classlib::TObject* Sender);
  void Button_CancelClick(classlib::TObject* Sender);
  void Button_HelpClick(classlib::TObject* Sender);

 protected:
  // The drop-down lists whose open list takes Esc for itself.
  virtual bool ListDroppedDown() const { return false; }
  static bool DroppedDown(classlib::TCustomComboBox* combo);
};

}  // namespace dialora
