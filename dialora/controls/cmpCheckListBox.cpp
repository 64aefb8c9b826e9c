#include "cmpCheckListBox.h"

#include <algorithm>

namespace dialora {

using namespace classlib;

TCheckListBoxEx::TCheckListBoxEx(TComponent* AOwner) : TCustomListBox(AOwner) {
  SetStyle(lbOwnerDrawFixed);
  SetItemHeight(17);
  FImages.OnChange = [this] { Invalidate(); };
}

TCheckListBoxEx::~TCheckListBoxEx() {
  FImages.Set(nullptr);
  for (auto& [o, holders] : FOwned) delete o;
}

TItemObject* TCheckListBoxEx::Owned(LRESULT data) const {
  auto* o = reinterpret_cast<TItemObject*>(data);
  return data != 0 && data != LB_ERR && FOwned.count(o) ? o : nullptr;
}

TItemObject* TCheckListBoxEx::Adopt() {
  auto* o = new TItemObject;
  FOwned.emplace(o, 0);
  return o;
}

// An object goes with the last item that holds it. While the window is
// being made again its objects wait in the item list with no holder.
void TCheckListBoxEx::Release(TItemObject* o) {
  if (!o) return;
  auto it = FOwned.find(o);
  if (it == FOwned.end() || --it->second > 0) return;
  FOwned.erase(it);
  delete o;
}

void TCheckListBoxEx::WndProc(TMessage& m) {
  switch (m.Msg) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      TCustomListBox::WndProc(m);
      const LRESULT index = m.Result;
      if (index >= 0 && !Owned(SendMessageA(FHandle, LB_GETITEMDATA, index, 0))) {
        TItemObject* o = Adopt();
        TMessage set{LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(o), 0};
        WndProc(set);
      }
      m.Result = index;
      return;
    }
    case LB_SETITEMDATA: {
      // Every item keeps an object: clearing it is refused.
      if (m.LParam == 0) {
        m.Result = 0;
        return;
      }
      TItemObject* old = Owned(SendMessageA(FHandle, LB_GETITEMDATA, m.WParam, 0));
      TCustomListBox::WndProc(m);
      if (m.Result == LB_ERR) return;
      TItemObject* now = Owned(m.LParam);
      if (now == old) return;
      if (now) ++FOwned[now];
      Release(old);
      return;
    }
    case LB_DELETESTRING: {
      TItemObject* old = Owned(SendMessageA(FHandle, LB_GETITEMDATA, m.WParam, 0));
      TCustomListBox::WndProc(m);
      if (m.Result != LB_ERR) Release(old);
      return;
    }
    case LB_RESETCONTENT: {
      const int n = static_cast<int>(SendMessageA(FHandle, LB_GETCOUNT, 0, 0));
      std::vector<TItemObject*> gone;
      for (int i = 0; i < n; ++i)
        if (TItemObject* o = Owned(SendMessageA(FHandle, LB_GETITEMDATA, i, 0))) gone.push_back(o);
      TCustomListBox::WndProc(m);
      for (TItemObject* o : gone) Release(o);
      return;
    }
    case WM_DESTROY: {
      // The items have gone to the item list; the new window's items hold
      // their objects again.
      const int n = static_cast<int>(SendMessageA(FHandle, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i)
        if (TItemObject* o = Owned(SendMessageA(FHandle, LB_GETITEMDATA, i, 0)))
          if (FOwned[o] > 0) --FOwned[o];
      break;
    }
  }
  TCustomListBox::WndProc(m);
}

TItemObject* TCheckListBoxEx::ItemObject(int index) {
  if (index < 0 || index >= Items()->GetCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  // Only an object of this list is taken for one: whatever else an item
  // holds is never looked into.
  auto* data = Items()->GetObject(index);
  TItemObject* o = Owned(reinterpret_cast<LRESULT>(data));
  if (!o) {
    // An item added before the window existed gets its object now.
    o = Adopt();
    Items()->PutObject(index, o);
  }
  return o;
}

int TCheckListBoxEx::AddItem(const std::string& text, bool checked, int imageIndex) {
  const int index = Items()->Add(text);
  SetState(index, checked ? csCheckedState : csUncheckedState);
  TItemObject* o = ItemObject(index);
  o->ImageIndex = imageIndex;
  o->Locked = 0;
  return index;
}

void TCheckListBoxEx::SetState(int index, std::uint8_t state) {
  TItemObject* o = ItemObject(index);
  if (o->Locked || o->State == state) return;
  if (OnStateChange) {
    bool cancel = false;
    OnStateChange(this, index, cancel);
    if (cancel) return;
  }
  o->State = state;
  RepaintItem(index);
}

std::uint8_t TCheckListBoxEx::GetState(int index) { return ItemObject(index)->State; }
int TCheckListBoxEx::GetImageIndex(int index) { return ItemObject(index)->ImageIndex; }

void TCheckListBoxEx::SetImageIndex(int index, int imageIndex) {
  TItemObject* o = ItemObject(index);
  if (o->ImageIndex == imageIndex) return;
  o->ImageIndex = imageIndex;
  RepaintItem(index);
}

bool TCheckListBoxEx::GetLock(int index) { return ItemObject(index)->Locked != 0; }
void TCheckListBoxEx::SetLock(int index, bool locked) { ItemObject(index)->Locked = locked ? 1 : 0; }

void TCheckListBoxEx::SetAll(std::uint8_t state) {
  for (int i = 0, n = Items()->GetCount(); i < n; ++i) SetState(i, state);
}

void TCheckListBoxEx::ToggleState(int index) {
  switch (GetState(index)) {
    case csUncheckedState: SetState(index, AllowGrayed ? csGrayedState : csCheckedState); break;
    case csCheckedState: SetState(index, csUncheckedState); break;
    default: SetState(index, csCheckedState);
  }
}

void TCheckListBoxEx::SetImageList(TCustomImageList* value) {
  FImages.Set(value);
  if (value && value->GetHeight() + 4 > GetItemHeight()) SetItemHeight(value->GetHeight() + 4);
  Invalidate();
}

void TCheckListBoxEx::SetCheckBoxes(bool value) {
  FCheckBoxes = value;
  Invalidate();
}

void TCheckListBoxEx::RepaintItem(int index) {
  if (!HandleAllocated()) return;
  if (QuickPaint) {
    RECT r = ItemRect(index);
    InvalidateRect(FHandle, &r, FALSE);
    UpdateWindow(FHandle);
  } else {
    Invalidate();
  }
}

void TCheckListBoxEx::DrawItem(int index, RECT rect, TOwnerDrawState state) {
  TCanvas* c = Canvas();
  c->FillRect(rect);
  if (index < 0 || index >= Items()->GetCount()) return;
  TItemObject* o = ItemObject(index);
  const int height = rect.bottom - rect.top;
  int x = rect.left + 6;
  if (FCheckBoxes) {
    RECT box{rect.left + 2, rect.top, rect.left + 15, rect.bottom};
    UINT look = DFCS_BUTTONCHECK;
    if (o->State == csCheckedState) look |= DFCS_CHECKED;
    if (o->State == csGrayedState) look |= DFCS_CHECKED | DFCS_INACTIVE;
    DrawFrameControl(c->Handle(), &box, DFC_BUTTON, look);
    x = box.right + 4;
  }
  int textX = FCheckBoxes ? rect.left + 15 + 2 : x;
  if (TCustomImageList* images = GetImageList()) {
    if (o->ImageIndex >= 0 && o->ImageIndex < images->Count())
      images->Draw(c, x, rect.top + (height - images->GetHeight()) / 2, o->ImageIndex);
    textX = x + images->GetWidth() + 2;
  }
  RECT text{textX, rect.top, rect.right, rect.bottom};
  const std::string caption = Items()->Get(index);
  SetBkMode(c->Handle(), TRANSPARENT);
  c->Font();
  SelectObject(c->Handle(), c->Font()->Handle());
  SetTextColor(c->Handle(), ColorToRGB(c->Font()->GetColor()));
  ::DrawTextA(c->Handle(), caption.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (OnDrawItem && !DesignMode()) OnDrawItem(this, index, rect, state);
}

void TCheckListBoxEx::KeyDown(WORD& key, TShiftState shift) {
  if (key == VK_SPACE && GetItemIndex() >= 0) ToggleState(GetItemIndex());
  TCustomListBox::KeyDown(key, shift);
}

void TCheckListBoxEx::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomListBox::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  const int index = ItemAtPos({x, y}, true);
  if (index >= 0 && x - ItemRect(index).left < 15) ToggleState(index);
}

CLASSLIB_DESCRIBE(TCheckListBoxEx, c) {
  c.Property("AllowGrayed", &TCheckListBoxEx::AllowGrayed).Default(false);
  c.Property("ImageList", &TCheckListBoxEx::GetImageList, &TCheckListBoxEx::SetImageList);
  c.Property("QuickPaint", &TCheckListBoxEx::QuickPaint).Default(true);
  c.Property("CheckBoxes", &TCheckListBoxEx::GetCheckBoxes, &TCheckListBoxEx::SetCheckBoxes).Default(true);
  c.Property("OnStateChange", &TCheckListBoxEx::OnStateChange);
  c.Property("Style", &TCheckListBoxEx::GetStyle, &TCheckListBoxEx::SetStyle).Default(lbOwnerDrawFixed);
  c.Property("ItemHeight", &TCheckListBoxEx::GetItemHeight, &TCheckListBoxEx::SetItemHeight).Default(17);
}

void RegisterCheckListBoxClasses() { RegisterClasses({&TCheckListBoxEx::StaticClass()}); }

}  // namespace dialora
