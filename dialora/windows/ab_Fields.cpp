#include "ab_Fields.h"

#include <classlib/Dialogs.h>
#include <classlib/SysUtils.h>
#include <classlib/TypInfo.h>

namespace dialora {

using namespace classlib;

TForm_Fields::~TForm_Fields() = default;

void TForm_Fields::FormCreate(TObject*) {
  // The drag events are not among a form resource's properties.
  ListBox_Fields->OnDragOver = [this](TObject* s, TObject* source, int x, int y, TDragState state, bool& accept) {
    ListBox_FieldsDragOver(s, source, x, y, state, accept);
  };
  ListBox_Fields->OnDragDrop = [this](TObject* s, TObject* source, int x, int y) {
    ListBox_FieldsDragDrop(s, source, x, y);
  };
}

void TForm_Fields::FillList() {
  Screen->SetCursor(crHourGlass);
  TStrings* items = ListBox_Fields->Items();
  items->BeginUpdate();
  items->Clear();
  // Two characters a field; an odd last one is no field.
  for (std::size_t at = 0; at + 2 <= FieldOrder.size(); at += 2) {
    const std::string pair = FieldOrder.substr(at, 2);
    // A code this version does not know is passed over, not an error.
    int field = FieldCount;
    while (--field >= 0 && FieldCodes[field] != UpperCase(pair)) {
    }
    if (field < 0) continue;
    ListBox_Fields->AddItem(FieldNames[field], pair[0] >= 'A' && pair[0] <= 'Z', -1);
  }
  items->EndUpdate();
  Screen->SetCursor(crDefault);
  if (items->Count() > 0) ListBox_Fields->SetItemIndex(0);
  UpdateButtons();
}

std::string TForm_Fields::BuildFieldOrder() {
  std::string order;
  for (int i = 0; i < ListBox_Fields->Items()->Count(); ++i) {
    const std::string name = ListBox_Fields->Items()->Strings(i);
    const bool shown = ListBox_Fields->GetChecked(i);
    for (int field = 0; field < FieldCount; ++field)
      if (FieldNames[field] == name) order += shown ? UpperCase(FieldCodes[field]) : LowerCase(FieldCodes[field]);
  }
  return order;
}

// Filled when first shown: a dialog on a busy desktop may show without
// being activated.
void TForm_Fields::FormShow(TObject*) {
  if (!FFirstShow) return;
  FFirstShow = false;
  FUpDownAllowed = Button_Up->GetEnabled() && Button_Down->GetEnabled();
  FillList();
  if (ListBox_Fields->CanFocus()) FocusControl(ListBox_Fields);
}

void TForm_Fields::UpdateButtons() {
  // The caller may have switched the buttons off for good (the find dialog
  // keeps its order): then the selection does not switch them on.
  if (!FUpDownAllowed) return;
  const int index = ListBox_Fields->GetItemIndex();
  const int count = ListBox_Fields->Items()->Count();
  Button_Up->SetEnabled(index > 0);
  Button_Down->SetEnabled(index >= 0 && index < count - 1);
}

void TForm_Fields::ListBox_FieldsClick(TObject*) { UpdateButtons(); }

void TForm_Fields::ListBox_FieldsDblClick(TObject*) {
  if (ListBox_Fields->GetItemIndex() >= 0) ListBox_Fields->ToggleState(ListBox_Fields->GetItemIndex());
}

void TForm_Fields::SwapWith(int delta) {
  if (!FUpDownAllowed) return;
  const int index = ListBox_Fields->GetItemIndex();
  const int other = index + delta;
  if (index < 0 || other < 0 || other >= ListBox_Fields->Items()->Count()) return;
  TStrings* items = ListBox_Fields->Items();
  const std::string text = items->Strings(index);
  const std::uint8_t state = ListBox_Fields->GetState(index);
  items->Put(index, items->Strings(other));
  ListBox_Fields->SetState(index, ListBox_Fields->GetState(other));
  items->Put(other, text);
  ListBox_Fields->SetState(other, state);
  ListBox_Fields->SetItemIndex(other);
  UpdateButtons();
}

void TForm_Fields::Button_UpClick(TObject*) { SwapWith(-1); }

void TForm_Fields::Button_DownClick(TObject*) { SwapWith(1); }

void TForm_Fields::ListBox_FieldsMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  if (Button != mbLeft) return;
  DragIndex = ListBox_Fields->ItemAtPos({X, Y}, true);
  if (DragIndex >= 0) ListBox_Fields->BeginDrag(false);
}

void TForm_Fields::ListBox_FieldsDragOver(TObject*, TObject*, int, int, TDragState, bool& Accept) {
  Accept = DragIndex >= 0;
}

void TForm_Fields::ListBox_FieldsDragDrop(TObject*, TObject*, int X, int Y) {
  const int target = ListBox_Fields->ItemAtPos({X, Y}, true);
  const int from = DragIndex;
  DragIndex = -1;
  if (from < 0 || target < 0 || from == target) return;
  TStrings* items = ListBox_Fields->Items();
  const std::string text = items->Strings(from);
  const std::uint8_t state = ListBox_Fields->GetState(from);
  items->Delete(from);
  items->Insert(target, text);
  ListBox_Fields->SetState(target, state);
  ListBox_Fields->SetItemIndex(target);
  UpdateButtons();
}

void TForm_Fields::Button_MarkAllClick(TObject*) { ListBox_Fields->SetAll(csCheckedState); }

void TForm_Fields::Button_ClearAllClick(TObject*) { ListBox_Fields->SetAll(csUncheckedState); }

void TForm_Fields::Button_ResetClick(TObject*) {
  if (MessageDlg("OK to reset field set to factory default?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  FieldOrder = DefaultFieldOrder;
  FillList();
}

void TForm_Fields::FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  TOKDialog::FormKeyDown(Sender, Key, Shift);
  if (Key == VK_INSERT && Shift.Empty() && GetActiveControl() == ListBox_Fields) {
    Key = 0;
    const int index = ListBox_Fields->GetItemIndex();
    if (index < 0) return;
    ListBox_Fields->ToggleState(index);
    if (index + 1 < ListBox_Fields->Items()->Count()) ListBox_Fields->SetItemIndex(index + 1);
    UpdateButtons();
  }
}

void TForm_Fields::FormCloseQuery(TObject*, bool& CanClose) {
  DragIndex = -1;
  if (!OKPressed) return;
  if (CheckBox_AsDefault->GetChecked() &&
      MessageDlg("Are you sure you want to use current field selection as default for all new Phone Books?",
                 mtConfirmation, {mbYes, mbCancel}) != mrYes) {
    CanClose = false;
    return;
  }
  FieldOrder = BuildFieldOrder();
}

CLASSLIB_DESCRIBE(TForm_Fields, c) {
  c.Field("Label_Fields", &TForm_Fields::Label_Fields);
  c.Field("ListBox_Fields", &TForm_Fields::ListBox_Fields);
  c.Field("Button_OK", &TForm_Fields::Button_OK);
  c.Field("Button_Cancel", &TForm_Fields::Button_Cancel);
  c.Field("Button_Up", &TForm_Fields::Button_Up);
  c.Field("Button_Down", &TForm_Fields::Button_Down);
  c.Field("Button_Reset", &TForm_Fields::Button_Reset);
  c.Field("Button_MarkAll", &TForm_Fields::Button_MarkAll);
  c.Field("Button_ClearAll", &TForm_Fields::Button_ClearAll);
  c.Field("CheckBox_AsDefault", &TForm_Fields::CheckBox_AsDefault);
  c.Method("FormCreate", &TForm_Fields::FormCreate);
  c.Method("FormShow", &TForm_Fields::FormShow);
  c.Method("FormCloseQuery", &TForm_Fields::FormCloseQuery);
  c.Method("FormKeyDown", &TForm_Fields::FormKeyDown);
  c.Method("ListBox_FieldsClick", &TForm_Fields::ListBox_FieldsClick);
  c.Method("ListBox_FieldsDblClick", &TForm_Fields::ListBox_FieldsDblClick);
  c.Method("ListBox_FieldsMouseDown", &TForm_Fields::ListBox_FieldsMouseDown);
  c.Method("ListBox_FieldsDragOver", &TForm_Fields::ListBox_FieldsDragOver);
  c.Method("ListBox_FieldsDragDrop", &TForm_Fields::ListBox_FieldsDragDrop);
  c.Method("Button_UpClick", &TForm_Fields::Button_UpClick);
  c.Method("Button_DownClick", &TForm_Fields::Button_DownClick);
  c.Method("Button_ResetClick", &TForm_Fields::Button_ResetClick);
  c.Method("Button_MarkAllClick", &TForm_Fields::Button_MarkAllClick);
  c.Method("Button_ClearAllClick", &TForm_Fields::Button_ClearAllClick);
}

namespace {
struct TFieldsRegistration {
  TFieldsRegistration() {
    RegisterCheckListBoxClasses();
    RegisterClasses({&TForm_Fields::StaticClass()});
  }
} registration;
}  // namespace

}  // namespace dialora
