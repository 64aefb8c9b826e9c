#include "ab_AddQI.h"

#include <classlib/TypInfo.h>

#include "ab_EntryDef.h"

namespace dialora {

using namespace classlib;

void TForm_QuickItemAdd::FormActivate(TObject*) {
  // Once: a later activation (back from another window) keeps the user's choice.
  if (FActivated) return;
  FActivated = true;
  SetCaption(Kind == TQuickListKind::Dial ? "Add to QuickDial list" : "Add to QuickEmail list");
  Label_NodeString->SetCaption(Entry ? Entry->GetDisplayName(true) : "");
  const bool any = Combo_Action->Items()->Count() > 0;
  if (any) Combo_Action->SetItemIndex(0);
  Button_OK->SetEnabled(any && Entry);
  Combo_ActionChange(nullptr);
}

void TForm_QuickItemAdd::Combo_ActionChange(TObject*) {
  const int index = Combo_Action->GetItemIndex();
  Label_Value->SetCaption(Entry && index >= 0 ? Entry->GetFieldByName(Combo_Action->Items()->Strings(index)) : "");
}

void TForm_QuickItemAdd::FormCloseQuery(TObject*, bool&) {
  if (!OKPressed) return;
  const int index = Combo_Action->GetItemIndex();
  const int field = index >= 0 ? FieldIndexOfName(Combo_Action->Items()->Strings(index)) : -1;
  // A name that is no field's cannot be added: the dialog answers as cancelled.
  if (field < 0) {
    OKPressed = false;
    return;
  }
  FieldIndex = static_cast<std::uint8_t>(field);
}

CLASSLIB_DESCRIBE(TForm_QuickItemAdd, c) {
  c.Field("Label_NodeString", &TForm_QuickItemAdd::Label_NodeString);
  c.Field("Label_Which", &TForm_QuickItemAdd::Label_Which);
  c.Field("Combo_Action", &TForm_QuickItemAdd::Combo_Action);
  c.Field("Label_Value", &TForm_QuickItemAdd::Label_Value);
  c.Field("Button_OK", &TForm_QuickItemAdd::Button_OK);
  c.Field("Button_Cancel", &TForm_QuickItemAdd::Button_Cancel);
  c.Method("FormActivate", &TForm_QuickItemAdd::FormActivate);
  c.Method("FormCloseQuery", &TForm_QuickItemAdd::FormCloseQuery);
  c.Method("Combo_ActionChange", &TForm_QuickItemAdd::Combo_ActionChange);
}

namespace {
struct TQuickItemAddRegistration {
  TQuickItemAddRegistration() { RegisterClass(TForm_QuickItemAdd::StaticClass()); }
} registration;
}  // namespace

}  // namespace dialora
