#include "ab_CatSelect.h"

#include <classlib/TypInfo.h>

#include "ab_CategoryObj.h"
#include "ab_Chest.h"

namespace dialora {

using namespace classlib;

TForm_Categories::~TForm_Categories() {
  if (List_Cats) List_Cats->SetImageList(nullptr);
}

void TForm_Categories::FormCreate(TObject*) {
  List_Cats->SetImageList(Chest ? Chest->IMG_Categories : nullptr);
}

// Filled when first shown: a dialog on a busy desktop may show without
// being activated.
void TForm_Categories::FormShow(TObject*) {
  if (!FFirstShow) return;
  FFirstShow = false;
  if (CategoryList)
    for (int i = 0; i < CategoryList->CategoryCount(); ++i) {
      const TCategory* category = CategoryList->CategoryAt(i);
      List_Cats->AddItem(category->Name, category->Selected, category->IconIndex + CategoryImageOffset);
    }
  if (List_Cats->Items()->Count() > 0) List_Cats->SetItemIndex(0);
  if (List_Cats->CanFocus()) FocusControl(List_Cats);
}

void TForm_Categories::Button_AllClick(TObject*) { List_Cats->SetAll(csCheckedState); }

void TForm_Categories::Button_NoneClick(TObject*) { List_Cats->SetAll(csUncheckedState); }

void TForm_Categories::Button_InvertClick(TObject*) {
  List_Cats->Items()->BeginUpdate();
  for (int i = 0; i < List_Cats->Items()->Count(); ++i) List_Cats->SetChecked(i, !List_Cats->GetChecked(i));
  List_Cats->Items()->EndUpdate();
  List_Cats->Invalidate();
}

void TForm_Categories::List_CatsDblClick(TObject*) {
  if (List_Cats->GetItemIndex() >= 0) List_Cats->ToggleState(List_Cats->GetItemIndex());
}

void TForm_Categories::FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  TOKDialog::FormKeyDown(Sender, Key, Shift);
  if (Key == VK_INSERT && Shift.Empty() && GetActiveControl() == List_Cats) {
    Key = 0;
    const int index = List_Cats->GetItemIndex();
    if (index < 0) return;
    List_Cats->ToggleState(index);
    if (index + 1 < List_Cats->Items()->Count()) List_Cats->SetItemIndex(index + 1);
  }
}

void TForm_Categories::FormClose(TObject*, TCloseAction&) {
  if (!OKPressed || !CategoryList) return;
  for (int i = 0; i < CategoryList->CategoryCount() && i < List_Cats->Items()->Count(); ++i)
    CategoryList->CategoryAt(i)->Selected = List_Cats->GetChecked(i);
}

CLASSLIB_DESCRIBE(TForm_Categories, c) {
  c.Field("List_Cats", &TForm_Categories::List_Cats);
  c.Field("Button_OK", &TForm_Categories::Button_OK);
  c.Field("Button_Cancel", &TForm_Categories::Button_Cancel);
  c.Field("Button_All", &TForm_Categories::Button_All);
  c.Field("Button_None", &TForm_Categories::Button_None);
  c.Field("Button_Invert", &TForm_Categories::Button_Invert);
  c.Field("Button_Help", &TForm_Categories::Button_Help);
  c.Method("FormCreate", &TForm_Categories::FormCreate);
  c.Method("FormShow", &TForm_Categories::FormShow);
  c.Method("FormClose", &TForm_Categories::FormClose);
  c.Method("FormKeyDown", &TForm_Categories::FormKeyDown);
  c.Method("Button_AllClick", &TForm_Categories::Button_AllClick);
  c.Method("Button_NoneClick", &TForm_Categories::Button_NoneClick);
  c.Method("Button_InvertClick", &TForm_Categories::Button_InvertClick);
  c.Method("List_CatsDblClick", &TForm_Categories::List_CatsDblClick);
}

namespace {
struct TCatSelectRegistration {
  TCatSelectRegistration() {
    RegisterCheckListBoxClasses();
    RegisterClasses({&TForm_Categories::StaticClass()});
  }
} registration;
}  // namespace

}  // namespace dialora
