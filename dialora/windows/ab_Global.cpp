#include "ab_Global.h"

#include <classlib/Dialogs.h>
#include <classlib/SysUtils.h>
#include <classlib/TypInfo.h>

#include "ab_CategoryObj.h"
#include "ab_Chest.h"
#include "ab_EntryDef.h"
#include "ab_EntryForm.h"
#include "ab_Info.h"

namespace dialora {

using namespace classlib;

TForm_Global::~TForm_Global() {
  // The image list belongs to the category store, which may go first.
  if (ListAdr) ListAdr->SetImageList(nullptr);
  if (Combo_Category) Combo_Category->SetImages(nullptr);
}

void TForm_Global::FormCreate(TObject*) {
  TCustomImageList* images = Chest ? Chest->IMG_Categories : nullptr;
  ListAdr->SetImageList(images);
  FillCategoryCombo(Combo_Category, "None");
  Combo_DisplayBy->Items()->Clear();
  for (const std::string* text : {&LocLabels.ByRealName, &LocLabels.ByNickname, &LocLabels.ByCompany})
    Combo_DisplayBy->Items()->Add(*text);
  Combo_DisplayBy->SetItemIndex(0);
  Combo_Act->Items()->Clear();
  for (const char* name : GlobalActionNames) Combo_Act->Items()->Add(name);
  Combo_Act->SetItemIndex(0);
}

// Once, as the dialog first shows: the book is given after creation.
void TForm_Global::FormShow(TObject*) {
  if (FFilled) return;
  FFilled = true;
  // The items' objects are filled in directly and kept: a book of
  // thousands then costs the list no message an item for its state, and
  // the counters no message at all.
  ListAdr->Items()->BeginUpdate();
  if (Book) {
    FItems.reserve(Book->Count());
    for (int i = 0; i < Book->Count(); ++i) {
      TEntry* entry = Book->GetEntry(i);
      TItemObject* item = ListAdr->ItemObject(ListAdr->Items()->Add(entry->GetDisplayName(FirstNameFirst)));
      item->State = entry->ActionMark != 0 ? csCheckedState : csUncheckedState;
      item->ImageIndex = (CategoryList ? CategoryList->IconIndexOfID(entry->CategoryID) : 0) + CategoryImageOffset;
      item->Reference = entry;
      FItems.push_back(item);
    }
  }
  ListAdr->Items()->EndUpdate();
  Combo_ActChange(nullptr);
  UpdateCounters();
  if (ListAdr->Items()->Count() > 0) ListAdr->SetItemIndex(0);
  if (ListAdr->CanFocus()) FocusControl(ListAdr);
}

std::uint8_t TForm_Global::SelectedAction() const {
  const int index = Combo_Act->GetItemIndex();
  return index >= 0 && index < GlobalActionCount ? static_cast<std::uint8_t>(index) : std::uint8_t(gaLock);
}

// Only the value the chosen action takes can be edited.
void TForm_Global::Combo_ActChange(TObject*) {
  const std::uint8_t action = SelectedAction();
  for (TControl* control : {static_cast<TControl*>(Combo_Category), static_cast<TControl*>(Label_CategoryL)})
    control->SetEnabled(action == gaCategory);
  for (TControl* control : {static_cast<TControl*>(Combo_DisplayBy), static_cast<TControl*>(Label_DisplayByL)})
    control->SetEnabled(action == gaDisplayBy);
  for (TControl* control : {static_cast<TControl*>(Edit_Note), static_cast<TControl*>(Label_NoteL)})
    control->SetEnabled(action == gaNote);
}

void TForm_Global::UpdateCounters() {
  int checked = 0;
  for (const TItemObject* item : FItems)
    if (item->State == csCheckedState) ++checked;
  LabelCNT->SetCaption(Format("Addresses : %d", {static_cast<int>(FItems.size())}));
  LabelSEL->SetCaption(Format("Selected  : %d", {checked}));
}

void TForm_Global::ListAdrClick(TObject*) { UpdateCounters(); }

// A press on the check box changes it on the way down; the counters follow
// once the button is up.
void TForm_Global::ListAdrMouseUp(TObject*, TMouseButton, TShiftState, int, int) { UpdateCounters(); }

// Space has already changed the current item when this runs; Enter does the
// same and goes on to the next, instead of pressing OK.
void TForm_Global::ListAdrKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  if (Key == VK_RETURN && Shift.Empty()) {
    Key = 0;
    const int index = ListAdr->GetItemIndex();
    if (index >= 0) {
      ListAdr->ToggleState(index);
      if (index + 1 < ListAdr->Items()->Count()) ListAdr->SetItemIndex(index + 1);
    }
  }
  UpdateCounters();
}

void TForm_Global::SetAllItems(const std::function<std::uint8_t(std::uint8_t)>& state) {
  for (TItemObject* item : FItems)
    if (!item->Locked) item->State = state(item->State);
  ListAdr->Invalidate();
  UpdateCounters();
}

void TForm_Global::Button_AllClick(TObject*) {
  SetAllItems([](std::uint8_t) { return csCheckedState; });
}

void TForm_Global::Button_NoneClick(TObject*) {
  SetAllItems([](std::uint8_t) { return csUncheckedState; });
}

void TForm_Global::Button_InvertClick(TObject*) {
  SetAllItems([](std::uint8_t state) { return state == csCheckedState ? csUncheckedState : csCheckedState; });
}

// OK asks first; the answer Cancel keeps the dialog open with its checks, so
// the user can change them or the action.
void TForm_Global::FormCloseQuery(TObject*, bool& CanClose) {
  if (!OKPressed) return;
  OKPressed = false;
  const std::uint8_t action = SelectedAction();
  if (MessageDlg(Format("Selected action [%s] will be performed on ALL checked addresses. Continue?",
                        {GlobalActionNames[action]}),
                 mtConfirmation, {mbOK, mbCancel}) != mrOk) {
    CanClose = false;
    return;
  }
  Action = action;
  for (const TItemObject* item : FItems)
    static_cast<TEntry*>(item->Reference)->ActionMark = item->State == csCheckedState ? ActionMarked : 0;
  OKPressed = true;
}

std::string TForm_Global::GetCategoryName() const { return Combo_Category->GetText(); }

std::uint8_t TForm_Global::GetDisplayBy() const {
  const int index = Combo_DisplayBy->GetItemIndex();
  return index > 0 && index < static_cast<int>(DisplayByNames.size()) ? static_cast<std::uint8_t>(index) : 0;
}

std::string TForm_Global::GetNote() const { return Trim(Edit_Note->GetText()); }

CLASSLIB_DESCRIBE(TForm_Global, c) {
  c.Field("ListAdr", &TForm_Global::ListAdr);
  c.Field("Label1", &TForm_Global::Label1);
  c.Field("Combo_Act", &TForm_Global::Combo_Act);
  c.Field("Label_CategoryL", &TForm_Global::Label_CategoryL);
  c.Field("Combo_Category", &TForm_Global::Combo_Category);
  c.Field("Label_DisplayByL", &TForm_Global::Label_DisplayByL);
  c.Field("Combo_DisplayBy", &TForm_Global::Combo_DisplayBy);
  c.Field("Label_NoteL", &TForm_Global::Label_NoteL);
  c.Field("Edit_Note", &TForm_Global::Edit_Note);
  c.Field("LabelCNT", &TForm_Global::LabelCNT);
  c.Field("LabelSEL", &TForm_Global::LabelSEL);
  c.Field("Button_All", &TForm_Global::Button_All);
  c.Field("Button_None", &TForm_Global::Button_None);
  c.Field("Button_Invert", &TForm_Global::Button_Invert);
  c.Field("Button_OK", &TForm_Global::Button_OK);
  c.Field("Button_Cancel", &TForm_Global::Button_Cancel);
  c.Method("FormCreate", &TForm_Global::FormCreate);
  c.Method("FormShow", &TForm_Global::FormShow);
  c.Method("FormCloseQuery", &TForm_Global::FormCloseQuery);
  c.Method("Combo_ActChange", &TForm_Global::Combo_ActChange);
  c.Method("ListAdrClick", &TForm_Global::ListAdrClick);
  c.Method("ListAdrMouseUp", &TForm_Global::ListAdrMouseUp);
  c.Method("ListAdrKeyDown", &TForm_Global::ListAdrKeyDown);
  c.Method("Button_AllClick", &TForm_Global::Button_AllClick);
  c.Method("Button_NoneClick", &TForm_Global::Button_NoneClick);
  c.Method("Button_InvertClick", &TForm_Global::Button_InvertClick);
}

namespace {
struct TGlobalRegistration {
  TGlobalRegistration() {
    RegisterCheckListBoxClasses();
    RegisterComboBoxImgClasses();
    RegisterClasses({&TForm_Global::StaticClass()});
  }
} registration;
}  // namespace

}  // namespace dialora
