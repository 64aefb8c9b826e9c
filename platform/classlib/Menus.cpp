#include "classlib/Menus.h"

#include <algorithm>
#include <map>

#include "classlib/Forms.h"

namespace classlib {

namespace {

// Command ids of all menu items of the process, so that any window's
// WM_COMMAND finds its item.
std::map<int, TMenuItem*>& Commands() {
  static std::map<int, TMenuItem*> commands;
  return commands;
}

int NextCommand() {
  static int next = 100;
  for (;;) {
    if (++next > 0xFFF0) next = 101;
    if (!Commands().count(next)) return next;
  }
}

struct KeyName {
  WORD key;
  const char* name;
};
const KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"}, {VK_TAB, "Tab"}, {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"}, {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"}, {VK_END, "End"}, {VK_HOME, "Home"}, {VK_LEFT, "Left"},
    {VK_UP, "Up"}, {VK_RIGHT, "Right"}, {VK_DOWN, "Down"}, {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
};

std::string KeyToText(WORD key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  if (key >= VK_F1 && key <= VK_F24) return "F" + std::to_string(key - VK_F1 + 1);
  for (const auto& k : kKeyNames)
    if (k.key == key) return k.name;
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return "Num " + std::to_string(key - VK_NUMPAD0);
  return {};
}

}  // namespace

TShortCut ShortCut(WORD key, TShiftState shift) {
  if (key & 0xFF00) return 0;
  TShortCut r = key;
  if (shift.Contains(ssShift)) r |= scShift;
  if (shift.Contains(ssCtrl)) r |= scCtrl;
  if (shift.Contains(ssAlt)) r |= scAlt;
  return r;
}

void ShortCutToKey(TShortCut shortCut, WORD& key, TShiftState& shift) {
  key = shortCut & 0xFF;
  shift = TShiftState();
  if (shortCut & scShift) shift.Include(ssShift);
  if (shortCut & scCtrl) shift.Include(ssCtrl);
  if (shortCut & scAlt) shift.Include(ssAlt);
}

std::string ShortCutToText(TShortCut shortCut) {
  const std::string name = KeyToText(shortCut & 0xFF);
  if (name.empty()) return {};
  std::string r;
  if (shortCut & scShift) r += "Shift+";
  if (shortCut & scCtrl) r += "Ctrl+";
  if (shortCut & scAlt) r += "Alt+";
  return r + name;
}

TShortCut TextToShortCut(const std::string& text) {
  TShortCut mods = 0;
  std::string rest = text;
  for (;;) {
    bool found = false;
    for (auto [prefix, bit] : {std::pair<const char*, TShortCut>{"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}}) {
      const size_t n = strlen(prefix);
      if (rest.size() > n && CompareText(rest.substr(0, n), prefix) == 0) {
        mods |= bit;
        rest = rest.substr(n);
        found = true;
      }
    }
    if (!found) break;
  }
  for (int key = 8; key < 256; ++key) {
    const std::string name = KeyToText(static_cast<WORD>(key));
    if (!name.empty() && CompareText(name, rest) == 0) return static_cast<TShortCut>(key | mods);
  }
  return 0;
}

std::string StripShortCut(const std::string& caption) {
  const auto tab = caption.find('\t');
  return tab == std::string::npos ? caption : caption.substr(0, tab);
}

// --- action link of menu items ----------------------------------------------

class TMenuActionLink : public TActionLink {
 public:
  explicit TMenuActionLink(TMenuItem* client) : FClient(client) {}
  bool IsCaptionLinked() override { return FAction && FClient->GetCaption() == FCaption; }
  bool IsCheckedLinked() override { return FAction && FClient->GetChecked() == FChecked; }
  bool IsEnabledLinked() override { return FAction && FClient->GetEnabled() == FEnabled; }
  bool IsVisibleLinked() override { return FAction && FClient->GetVisible() == FVisible; }
  bool IsShortCutLinked() override { return FAction && FClient->GetShortCut() == FShortCut; }
  bool IsHintLinked() override { return FAction && FClient->Hint == FHint; }
  bool IsImageIndexLinked() override { return FAction && FClient->GetImageIndex() == FImageIndex; }
  bool IsHelpContextLinked() override { return false; }
  void SetCaption(const std::string& v) override { FClient->SetCaption(v); }
  void SetChecked(bool v) override { FClient->SetChecked(v); }
  void SetEnabled(bool v) override { FClient->SetEnabled(v); }
  void SetVisible(bool v) override { FClient->SetVisible(v); }
  void SetShortCut(TShortCut v) override { FClient->SetShortCut(v); }
  void SetHint(const std::string& v) override { FClient->Hint = v; }
  void SetImageIndex(int v) override { FClient->SetImageIndex(v); }
  void ActionChanged() override {
    TActionLink::ActionChanged();
    Remember();
  }
  void Remember() {
    if (auto* a = dynamic_cast<TCustomAction*>(FAction)) {
      FCaption = a->GetCaption();
      FHint = a->GetHint();
      FChecked = a->GetChecked();
      FEnabled = a->GetEnabled();
      FVisible = a->GetVisible();
      FShortCut = a->GetShortCut();
      FImageIndex = a->GetImageIndex();
    }
  }

 private:
  TMenuItem* FClient;
  std::string FCaption, FHint;
  bool FChecked = false, FEnabled = true, FVisible = true;
  TShortCut FShortCut = 0;
  int FImageIndex = -1;
};

// --- TMenuItem ----------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FCommand(NextCommand()) {
  Commands()[FCommand] = this;
}

TMenuItem::~TMenuItem() {
  Commands().erase(FCommand);
  FActionLink.reset();
  // Children owned elsewhere only lose their parent.
  for (TMenuItem* c : std::vector<TMenuItem*>(FItems)) {
    c->FParent = nullptr;
    if (!c->Owner()) delete c;
  }
  FItems.clear();
  if (FParent) FParent->Remove(this);
  if (FHandle) DestroyMenu(FHandle);
}

TMenu* TMenuItem::RootMenu() const {
  const TMenuItem* i = this;
  while (i->FParent) i = i->FParent;
  return i->FMenu;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
  TMenuItem* target = dynamic_cast<TMenuItem*>(parent);
  if (!target)
    if (auto* menu = dynamic_cast<TMenu*>(parent)) target = menu->Items();
  // Reading a form again in update mode names the parent it already has.
  if (!target || target == FParent) return;
  if (FParent) FParent->Remove(this);
  target->Add(this);
}

TComponent* TMenuItem::GetParentComponent() const {
  if (FParent && FParent->FMenu) return FParent->FMenu;
  return FParent;
}

void TMenuItem::GetChildren(const TGetChildProc& proc, TComponent* root) {
  for (TMenuItem* c : FItems)
    if (c->Owner() == root) proc(c);
}

int TMenuItem::IndexOf(TMenuItem* item) const {
  auto it = std::find(FItems.begin(), FItems.end(), item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TMenuItem::MenuIndex() const { return FParent ? FParent->IndexOf(const_cast<TMenuItem*>(this)) : -1; }

void TMenuItem::SetMenuIndex(int v) {
  if (!FParent) return;
  TMenuItem* p = FParent;
  auto& items = p->FItems;
  items.erase(std::remove(items.begin(), items.end(), this), items.end());
  v = std::clamp(v, 0, static_cast<int>(items.size()));
  items.insert(items.begin() + v, this);
  p->MenuChanged();
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (item->FParent) throw EMenuError("Menu inserted twice");
  if (index < 0 || index > Count()) throw EMenuError("Sub-menu is not in menu");
  item->FParent = this;
  FItems.insert(FItems.begin() + index, item);
  MenuChanged();
}

void TMenuItem::Delete(int index) {
  if (index < 0 || index >= Count()) throw EMenuError("Menu index out of range");
  TMenuItem* item = FItems[index];
  FItems.erase(FItems.begin() + index);
  item->FParent = nullptr;
  MenuChanged();
}

void TMenuItem::Remove(TMenuItem* item) {
  const int i = IndexOf(item);
  if (i >= 0) Delete(i);
}

void TMenuItem::Clear() {
  for (int i = Count() - 1; i >= 0; --i) {
    TMenuItem* item = FItems[i];
    Delete(i);
    delete item;
  }
}

HMENU TMenuItem::Handle() {
  if (!FHandle) {
    TMenu* menu = FParent ? nullptr : FMenu;
    FHandle = menu && !menu->IsPopup() ? CreateMenu() : CreatePopupMenu();
    for (TMenuItem* c : FItems) c->AppendTo(FHandle);
  }
  return FHandle;
}

void TMenuItem::AppendTo(HMENU menu) {
  if (!FVisible) return;
  MENUITEMINFOA mi{};
  mi.cbSize = sizeof mi;
  std::string text = FCaption;
  if (FShortCut) text += "\t" + ShortCutToText(FShortCut);
  if (IsLine()) {
    mi.fMask = MIIM_FTYPE;
    mi.fType = MFT_SEPARATOR;
  } else {
    mi.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_ID | MIIM_STATE;
    mi.fType = FRadioItem ? MFT_RADIOCHECK : 0;
    mi.dwTypeData = text.data();
    mi.wID = static_cast<UINT>(FCommand);
    mi.fState = (FEnabled ? MFS_ENABLED : MFS_GRAYED) | (FChecked ? MFS_CHECKED : 0) | (FDefault ? MFS_DEFAULT : 0);
    if (!FItems.empty()) {
      mi.fMask |= MIIM_SUBMENU;
      mi.hSubMenu = Handle();
    }
  }
  InsertMenuItemA(menu, GetMenuItemCount(menu), TRUE, &mi);
}

void TMenuItem::RebuildParent() {
  if (!FHandle) return;
  // The sub-menus stay with their items; only this level is rebuilt.
  while (GetMenuItemCount(FHandle) > 0) RemoveMenu(FHandle, 0, MF_BYPOSITION);
  for (TMenuItem* c : FItems) c->AppendTo(FHandle);
}

void TMenuItem::MenuChanged() {
  RebuildParent();
  if (TMenu* m = RootMenu()) m->MenuChanged();
}

#define ITEM_SETTER(Type, Prop, Field) \
  void TMenuItem::Set##Prop(Type v) {  \
    if (v == Field) return;            \
    Field = v;                         \
    if (FParent) FParent->MenuChanged(); \
  }
ITEM_SETTER(const std::string&, Caption, FCaption)
ITEM_SETTER(bool, Enabled, FEnabled)
ITEM_SETTER(bool, Visible, FVisible)
ITEM_SETTER(bool, Default, FDefault)
ITEM_SETTER(TShortCut, ShortCut, FShortCut)
#undef ITEM_SETTER

void TMenuItem::SetChecked(bool v) {
  if (v == FChecked) return;
  FChecked = v;
  // A checked radio item unchecks the others of its group.
  if (v && FRadioItem && FParent)
    for (TMenuItem* s : FParent->FItems)
      if (s != this && s->FRadioItem && s->FGroupIndex == FGroupIndex) s->FChecked = false;
  if (FParent) FParent->MenuChanged();
}

void TMenuItem::SetRadioItem(bool v) {
  if (v == FRadioItem) return;
  FRadioItem = v;
  if (FParent) FParent->MenuChanged();
}

void TMenuItem::SetGroupIndex(int v) { FGroupIndex = v; }

TBasicAction* TMenuItem::GetAction() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TMenuItem::SetAction(TBasicAction* action) {
  if (!action) {
    FActionLink.reset();
    return;
  }
  if (!FActionLink) FActionLink = std::make_unique<TMenuActionLink>(this);
  FActionLink->SetAction(action);
  if (auto* a = dynamic_cast<TCustomAction*>(action)) {
    const bool loading = ComponentState.Contains(csLoading);
    if (!loading || FCaption.empty()) SetCaption(a->GetCaption());
    if (!loading || !FChecked) SetChecked(a->GetChecked());
    if (!loading || FEnabled) SetEnabled(a->GetEnabled());
    if (!loading || FVisible) SetVisible(a->GetVisible());
    if (!loading || !FShortCut) SetShortCut(a->GetShortCut());
    if (!loading || Hint.empty()) Hint = a->GetHint();
    if (!loading || FImageIndex < 0) FImageIndex = a->GetImageIndex();
  }
  FActionLink->Remember();
  action->FreeNotification(this);
}

void TMenuItem::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove && FActionLink && component == FActionLink->Action()) FActionLink.reset();
}

void TMenuItem::Click() {
  if (!FEnabled) return;
  if (AutoCheck && !(FActionLink && FActionLink->Action())) SetChecked(!FChecked);
  // An item's own OnClick runs alone; without one the action executes.
  if (OnClick)
    OnClick(this);
  else if (FActionLink && FActionLink->Action())
    FActionLink->Execute(this);
}

// --- menus --------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) { FItems->FMenu = this; }

TMenu::~TMenu() {
  // Items the form owns are freed by the form; the root holds the rest.
  for (TMenuItem* c : std::vector<TMenuItem*>(FItems->FItems)) c->FParent = nullptr, c->FMenu = nullptr;
  for (TMenuItem* c : std::vector<TMenuItem*>(FItems->FItems))
    if (!c->Owner()) delete c;
  FItems->FItems.clear();
  delete FItems;
}

HMENU TMenu::Handle() { return FItems->Handle(); }

void TMenu::MenuChanged() {}

void TMainMenu::MenuChanged() {
  if (FWindowHandle && IsWindow(FWindowHandle)) DrawMenuBar(FWindowHandle);
}

void TMenu::GetChildren(const TGetChildProc& proc, TComponent* root) { FItems->GetChildren(proc, root); }

TMenuItem* TMenu::FindItem(UINT value, bool byHandle) {
  std::vector<TMenuItem*> stack{FItems};
  while (!stack.empty()) {
    TMenuItem* i = stack.back();
    stack.pop_back();
    if (byHandle ? i->FHandle == reinterpret_cast<HMENU>(static_cast<UINT_PTR>(value))
                 : i->FCommand == static_cast<int>(value))
      return i;
    for (TMenuItem* c : i->FItems) stack.push_back(c);
  }
  return nullptr;
}

bool TMenu::DispatchCommand(WORD command) {
  TMenuItem* item = FindItem(command, false);
  if (!item || item == FItems) return false;
  item->Click();
  return true;
}

bool TMenu::DispatchPopup(HMENU menu) {
  std::vector<TMenuItem*> stack{FItems};
  while (!stack.empty()) {
    TMenuItem* i = stack.back();
    stack.pop_back();
    if (i->FHandle == menu) {
      // A sub-menu's items update through their actions before they show.
      for (TMenuItem* c : i->FItems)
        if (c->FActionLink) c->FActionLink->Update();
      if (i->OnClick) i->OnClick(i);
      return true;
    }
    for (TMenuItem* c : i->FItems) stack.push_back(c);
  }
  return false;
}

bool TMenu::IsShortCut(TShortCut shortCut) {
  if (!shortCut) return false;
  std::vector<TMenuItem*> order;
  std::vector<TMenuItem*> stack{FItems};
  // Depth first, in menu order: the first matching item runs.
  std::function<TMenuItem*(TMenuItem*)> find = [&](TMenuItem* i) -> TMenuItem* {
    for (TMenuItem* c : i->FItems) {
      if (!c->FVisible) continue;
      if (c->FShortCut == shortCut) return c;
      if (TMenuItem* r = find(c)) return r;
    }
    return nullptr;
  };
  TMenuItem* item = find(FItems);
  if (!item) return false;
  if (item->FActionLink) item->FActionLink->Update();
  if (!item->FEnabled) return false;
  item->Click();
  return true;
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() {
  if (FWindowHandle) DeallocateHWnd(FWindowHandle);
}

HMENU TPopupMenu::Handle() { return TMenu::Handle(); }

void TPopupMenu::DoPopup() {
  if (OnPopup) OnPopup(this);
  for (TMenuItem* c : FItems->FItems)
    if (c->FActionLink) c->FActionLink->Update();
}

void TPopupMenu::Popup(int x, int y) {
  DoPopup();
  if (!FWindowHandle)
    FWindowHandle = AllocateHWnd([this](TMessage& m) {
      if (m.Msg == WM_COMMAND && HIWORD(m.WParam) == 0) {
        DispatchCommand(LOWORD(m.WParam));
        return;
      }
      if (m.Msg == WM_INITMENUPOPUP) {
        DispatchPopup(reinterpret_cast<HMENU>(m.WParam));
        return;
      }
      m.Result = DefWindowProcA(FWindowHandle, m.Msg, m.WParam, m.LParam);
    });
  static const UINT align[] = {TPM_LEFTALIGN, TPM_RIGHTALIGN, TPM_CENTERALIGN};
  const UINT button = TrackButton == tbLeftButton ? TPM_LEFTBUTTON : TPM_RIGHTBUTTON;
  // The foreground trick: without it a menu of a background window does not
  // close when the user clicks elsewhere.
  SetForegroundWindow(FWindowHandle);
  TrackPopupMenu(Handle(), align[Alignment] | button, x, y, 0, FWindowHandle, nullptr);
  PostMessageA(FWindowHandle, WM_NULL, 0, 0);
}

}  // namespace classlib

namespace classlib {

CLASSLIB_DESCRIBE(TMenuItem, c) {
  c.Property("Caption", &TMenuItem::GetCaption, &TMenuItem::SetCaption);
  c.Property("Checked", &TMenuItem::GetChecked, &TMenuItem::SetChecked).Default(false);
  c.Property("Enabled", &TMenuItem::GetEnabled, &TMenuItem::SetEnabled).Default(true);
  c.Property("Visible", &TMenuItem::GetVisible, &TMenuItem::SetVisible).Default(true);
  c.Property("Default", &TMenuItem::GetDefault, &TMenuItem::SetDefault).Default(false);
  c.Property("RadioItem", &TMenuItem::GetRadioItem, &TMenuItem::SetRadioItem).Default(false);
  c.Property("GroupIndex", &TMenuItem::GetGroupIndex, &TMenuItem::SetGroupIndex).Default(0);
  c.Property("ShortCut", &TMenuItem::GetShortCut, &TMenuItem::SetShortCut).Default(0);
  c.Property("ImageIndex", &TMenuItem::GetImageIndex, &TMenuItem::SetImageIndex).Default(-1);
  c.Property("Hint", &TMenuItem::Hint);
  c.Property("HelpContext", &TMenuItem::HelpContext).Default(0);
  c.Property("AutoCheck", &TMenuItem::AutoCheck).Default(false);
  c.Property("Action", &TMenuItem::GetAction, &TMenuItem::SetAction);
  c.Property("OnClick", &TMenuItem::OnClick);
}
CLASSLIB_DESCRIBE(TMenu, c) {}
CLASSLIB_DESCRIBE(TMainMenu, c) {}
CLASSLIB_DESCRIBE(TPopupMenu, c) {
  c.Property("Alignment", &TPopupMenu::Alignment).Default(paLeft);
  c.Property("AutoPopup", &TPopupMenu::AutoPopup).Default(true);
  c.Property("TrackButton", &TPopupMenu::TrackButton).Default(tbRightButton);
  c.Property("OnPopup", &TPopupMenu::OnPopup);
}

}  // namespace classlib
