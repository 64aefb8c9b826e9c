#include "ab_QuickDial.h"

#include <memory>

#include <classlib/Graphics.h>
#include <classlib/TypInfo.h>

#include "ab_CategoryObj.h"
#include "ab_EntryDef.h"
#include "gen_misc.h"

namespace dialora {

using namespace classlib;

namespace {
// The category pictures come after the five pictures of the list's own.
constexpr int CategoryImageOffset = 5;
}  // namespace

std::array<TBitBtn*, 10> TForm_QuickDial::Buttons() const {
  return {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6, BitBtn7, BitBtn8, BitBtn9, BitBtn10};
}

void TForm_QuickDial::SetImage(TBitBtn* button, int index) {
  if (!Images || index < 0 || index >= Images->Count()) return;
  auto bitmap = std::make_unique<TBitmap>();
  Images->GetBitmap(index, bitmap.get());
  button->SetGlyph(bitmap.get());
}

void TForm_QuickDial::FormActivate(TObject*) {
  // Once: a later activation (back from another window) keeps the user's choice.
  if (FActivated) return;
  FActivated = true;
  SetCaption(Kind == TQuickListKind::Dial ? "Quick Dial" : "Quick Email");
  const int count = List ? List->Count() : 0;
  const auto buttons = Buttons();
  for (int k = 0; k < static_cast<int>(buttons.size()); ++k) {
    TBitBtn* button = buttons[k];
    const TQuickItem* item = k < count ? List->GetItem(k) : nullptr;
    if (!item || !item->Entry) {
      button->SetEnabled(false);
      SetImage(button, 0);
      continue;
    }
    const int field = item->Field < FieldCount ? item->Field : fiHomePhone;
    button->SetEnabled(true);
    button->SetCaption("&" + std::to_string(k) + " " + item->Entry->GetDisplayName(true) + ": " + FieldNames[field]);
    button->SetHint(item->Entry->GetField(field));
    if (item->Entry->CategoryID >= 0 && CategoryList)
      SetImage(button, CategoryList->IconIndexOfID(item->Entry->CategoryID) + CategoryImageOffset);
  }
  Label_Remove->SetVisible(RemoveMode);
  if (BitBtn1->GetEnabled()) FocusControl(BitBtn1);
  else FocusControl(Button_Close);
}

void TForm_QuickDial::QuickButtonClick(TObject* Sender) {
  auto* button = dynamic_cast<TBitBtn*>(Sender);
  if (!button) return;
  ChosenNumber = button->Tag;
  ChosenCaption = button->GetCaption();
  OKPressed = true;
  ModalResult = mrOk;
}

void TForm_QuickDial::Button_CloseClick(TObject* Sender) {
  ChosenCaption.clear();
  Button_CancelClick(Sender);
}

void TForm_QuickDial::QuickKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE && Shift.Empty()) ChosenCaption.clear();
  FormKeyDown(Sender, Key, Shift);
}

void TForm_QuickDial::FormCloseQuery(TObject*, bool& CanClose) {
  if (RemoveMode && OKPressed) {
    const TMessageAnswer answer = ShowRecordsMessage("OK to remove item \"" + ChosenCaption + "\"?",
                                                     TMessageKind::Confirmation, TMessageButtons::YesNo);
    if (answer != TMessageAnswer::Yes) CanClose = false;
  }
  OKPressed = false;
}

CLASSLIB_DESCRIBE(TForm_QuickDial, c) {
  c.Field("Label_Remove", &TForm_QuickDial::Label_Remove);
  c.Field("Group_QuickButtons", &TForm_QuickDial::Group_QuickButtons);
  c.Field("BitBtn1", &TForm_QuickDial::BitBtn1);
  c.Field("BitBtn2", &TForm_QuickDial::BitBtn2);
  c.Field("BitBtn3", &TForm_QuickDial::BitBtn3);
  c.Field("BitBtn4", &TForm_QuickDial::BitBtn4);
  c.Field("BitBtn5", &TForm_QuickDial::BitBtn5);
  c.Field("BitBtn6", &TForm_QuickDial::BitBtn6);
  c.Field("BitBtn7", &TForm_QuickDial::BitBtn7);
  c.Field("BitBtn8", &TForm_QuickDial::BitBtn8);
  c.Field("BitBtn9", &TForm_QuickDial::BitBtn9);
  c.Field("BitBtn10", &TForm_QuickDial::BitBtn10);
  c.Field("Button_Close", &TForm_QuickDial::Button_Close);
  c.Field("FormPlacement", &TForm_QuickDial::FormPlacement);
  c.Method("FormActivate", &TForm_QuickDial::FormActivate);
  c.Method("FormCloseQuery", &TForm_QuickDial::FormCloseQuery);
  c.Method("QuickKeyDown", &TForm_QuickDial::QuickKeyDown);
  c.Method("QuickButtonClick", &TForm_QuickDial::QuickButtonClick);
  c.Method("Button_CloseClick", &TForm_QuickDial::Button_CloseClick);
}

namespace {
struct TQuickDialRegistration {
  TQuickDialRegistration() { RegisterClass(TForm_QuickDial::StaticClass()); }
} registration;
}  // namespace

}  // namespace dialora
