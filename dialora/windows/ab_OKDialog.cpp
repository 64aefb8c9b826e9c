#include "ab_OKDialog.h"

#include <classlib/TypInfo.h>

namespace dialora {

using namespace classlib;

bool TOKDialog::DroppedDown(TCustomComboBox* combo) {
  return combo && combo->HandleAllocated() && SendMessageA(combo->Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TOKDialog::FormKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE && Shift.Empty() && !ListDroppedDown()) {
    Key = 0;
    OKPressed = false;
    ModalResult = mrCancel;
  }
}

void TOKDialog::Button_OKClick(TObject*) {
  OKPressed = true;
  ModalResult = mrOk;
}

void TOKDialog::Button_CancelClick(TObject*) {
  OKPressed = false;
  ModalResult = mrCancel;
}

void TOKDialog::Button_HelpClick(TObject*) { Application->HelpContext(HelpContext); }

CLASSLIB_DESCRIBE(TOKDialog, c) {
  c.Method("FormKeyDown", &TOKDialog::FormKeyDown);
  c.Method("Button_OKClick", &TOKDialog::Button_OKClick);
  c.Method("Button_CancelClick", &TOKDialog::Button_CancelClick);
  c.Method("Button_HelpClick", &TOKDialog::Button_HelpClick);
}

}  // namespace dialora
