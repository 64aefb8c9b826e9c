#include "classlib/Menus.h"

#include <algorithm>
#include <cstddef>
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

// The system's menu font, made once.
HFONT MenuFont() {
  static const HFONT font = [] {
    NONCLIENTMETRICSA metrics{};
    // Without the padded-border field, which older systems refuse.
    metrics.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
      return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    return CreateFontIndirectA(&metrics.lfMenuFont);
  }();
  return font;
}

// A canvas on a borrowed DC, given back whatever the drawing does.
class TBorrowedCanvas {
 public:
  explicit TBorrowedCanvas(HDC dc) { FCanvas.SetHandle(dc); }
  ~TBorrowedCanvas() { FCanvas.SetHandle(nullptr); }
  TBorrowedCanvas(const TBorrowedCanvas&) = delete;
  TBorrowedCanvas& operator=(const TBorrowedCanvas&) = delete;
  TCanvas* operator->() { return &FCanvas; }
  TCanvas* Get() { return &FCanvas; }

 private:
  TCanvas FCanvas;
};

// Space around the image or check mark of a drop-down item, and between the
// columns of caption and short-cut.
constexpr int kGlyphMargin = 3, kTextGap = 6, kShortCutGap = 16;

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
  FFace = TNativeFace::Text;
  if (IsLine()) {
    mi.fMask = MIIM_FTYPE;
    mi.fType = MFT_SEPARATOR;
  } else {
    mi.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_DATA;
    mi.fType = FRadioItem ? MFT_RADIOCHECK : 0;
    // The caption stays on an owner-drawn item too, for readers of the menu.
    mi.dwTypeData = text.data();
    mi.wID = static_cast<UINT>(FCommand);
    // The draw and measure requests name the item by its command.
    mi.dwItemData = static_cast<ULONG_PTR>(FCommand);
    const TMenu* root = RootMenu();
    if (root && root->FOwnerDraw) {
      FFace = TNativeFace::OwnerDrawn;
      mi.fType |= MFT_OWNERDRAW;
    } else if (FImageIndex >= 0 && GetImageList()) {
      FFace = TNativeFace::Picture;
      mi.fMask |= MIIM_BITMAP;
      mi.hbmpItem = HBMMENU_CALLBACK;
    }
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
  // Only the bar's own items change what the bar shows: a drop-down is
  // read anew each time it opens.
  if (FParent) return;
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

void TMenuItem::SetImageIndex(int v) {
  if (v == FImageIndex) return;
  FImageIndex = v;
  if (FParent && GetImageList()) FParent->MenuChanged();
}

TCustomImageList* TMenuItem::GetImageList() const {
  const TMenu* menu = RootMenu();
  return menu ? menu->GetImages() : nullptr;
}

bool TMenuItem::IsTopLevel() const { return FParent && FParent->FMenu && !FParent->FMenu->IsPopup(); }

// --- owner drawing ------------------------------------------------------------

void TMenuItem::MeasureItem(TCanvas* canvas, int& width, int& height) {
  DefaultMeasureItem(canvas, width, height);
  if (OnMeasureItem) OnMeasureItem(this, canvas, width, height);
}

void TMenuItem::AdvancedDrawItem(TCanvas* canvas, RECT rect, TOwnerDrawState state, bool topLevel) {
  if (OnAdvancedDrawItem)
    OnAdvancedDrawItem(this, canvas, rect, state);
  else if (OnDrawItem)
    OnDrawItem(this, canvas, rect, state.Contains(odSelected));
  else
    DefaultDrawItem(canvas, rect, state, topLevel);
}

namespace {

// The column of a drop-down item's image or check mark.
int GlyphColumn(TCustomImageList* images) {
  return std::max(images ? images->GetWidth() : 0, GetSystemMetrics(SM_CXMENUCHECK)) + 2 * kGlyphMargin;
}

void PrepareMenuCanvas(TCanvas* canvas, bool bold) {
  canvas->Font()->SetHandle(MenuFont());
  if (bold) canvas->Font()->SetStyle(canvas->Font()->GetStyle() + TFontStyles{fsBold});
  canvas->Font()->SetColor(clMenuText);
  canvas->Brush()->SetColor(clMenu);
}

}  // namespace

void TMenuItem::DefaultMeasureItem(TCanvas* canvas, int& width, int& height) {
  const SIZE text = canvas->TextExtent(StripHotkey(FCaption));
  height = std::max<int>(text.cy + 4, GetSystemMetrics(SM_CYMENUCHECK) + 2);
  if (IsTopLevel()) {
    width = text.cx + 2 * kTextGap;
    return;
  }
  TCustomImageList* images = GetImageList();
  if (images) height = std::max(height, images->GetHeight() + 2 * kGlyphMargin);
  width = GlyphColumn(images) + kTextGap + text.cx + kTextGap;
  if (FShortCut) width += kShortCutGap + canvas->TextWidth(ShortCutToText(FShortCut));
}

void TMenuItem::DefaultDrawItem(TCanvas* canvas, RECT rect, TOwnerDrawState state, bool topLevel) {
  const bool selected = state.Contains(odSelected) || state.Contains(odHotLight);
  const bool disabled = state.Contains(odDisabled) || state.Contains(odGrayed);
  canvas->Brush()->SetColor(selected ? clHighlight : clMenu);
  canvas->FillRect(rect);
  const COLORREF textColor = ColorToRGB(selected ? clHighlightText : disabled ? clGrayText : clMenuText);
  RECT textRect = rect;
  std::string shortCut;
  UINT flags = DT_SINGLELINE | DT_VCENTER | (state.Contains(odNoAccel) ? DT_HIDEPREFIX : 0);
  if (topLevel) {
    flags |= DT_CENTER;
  } else {
    TCustomImageList* images = GetImageList();
    const int column = GlyphColumn(images);
    const int cx = rect.left + column / 2, cy = (rect.top + rect.bottom) / 2;
    if (images && FImageIndex >= 0 && FImageIndex < images->Count()) {
      const int x = cx - images->GetWidth() / 2, y = cy - images->GetHeight() / 2;
      // A checked item with a picture shows it pressed in.
      if (FChecked) {
        RECT frame{x - 2, y - 2, x + images->GetWidth() + 2, y + images->GetHeight() + 2};
        DrawEdge(canvas->Handle(), &frame, BDR_SUNKENOUTER, BF_RECT);
      }
      images->Draw(canvas, x, y, FImageIndex, !disabled);
    } else if (FChecked) {
      canvas->Pen()->SetColor(static_cast<TColor>(textColor));
      canvas->Brush()->SetColor(static_cast<TColor>(textColor));
      if (FRadioItem) {
        canvas->Ellipse(cx - 3, cy - 3, cx + 3, cy + 3);
      } else {
        for (int d = 0; d < 3; ++d) {
          const POINT mark[] = {{cx - 3, cy - 1 + d}, {cx - 1, cy + 1 + d}, {cx + 4, cy - 4 + d}};
          canvas->Polyline(mark, 3);
        }
      }
    }
    textRect.left += column + kTextGap;
    textRect.right -= kTextGap;
    if (FShortCut) shortCut = ShortCutToText(FShortCut);
  }
  HDC dc = canvas->Handle();
  const HGDIOBJ oldFont = SelectObject(dc, canvas->Font()->Handle());
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  auto put = [&](RECT r, COLORREF color) {
    SetTextColor(dc, color);
    DrawTextA(dc, FCaption.c_str(), -1, &r, flags);
    if (!shortCut.empty()) DrawTextA(dc, shortCut.c_str(), -1, &r, (flags & ~DT_CENTER) | DT_RIGHT);
  };
  // Disabled text is embossed, unless the highlight lies under it.
  if (disabled && !selected) {
    RECT shade = textRect;
    OffsetRect(&shade, 1, 1);
    put(shade, ColorToRGB(clBtnHighlight));
    put(textRect, ColorToRGB(clBtnShadow));
  } else {
    put(textRect, textColor);
  }
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
}

namespace {

// The item a menu request names by its data and id, when it is one of ours.
TMenuItem* RequestedItem(ULONG_PTR data, UINT id) {
  if (data != id) return nullptr;
  const auto it = Commands().find(static_cast<int>(data));
  // A form going away may still paint its menu bar: its items' handlers
  // would reach what the form has freed.
  if (it == Commands().end() || it->second->ComponentState.Contains(csDestroying)) return nullptr;
  return it->second;
}

}  // namespace

bool TMenuItem::DispatchMeasureItem(MEASUREITEMSTRUCT* measure) {
  if (!measure || measure->CtlType != ODT_MENU) return false;
  TMenuItem* item = RequestedItem(measure->itemData, measure->itemID);
  if (!item || item->FFace == TNativeFace::Text) return false;
  if (item->FFace == TNativeFace::Picture) {
    TCustomImageList* images = item->GetImageList();
    measure->itemWidth = images ? images->GetWidth() : 0;
    measure->itemHeight = images ? images->GetHeight() : 0;
    return true;
  }
  HDC dc = CreateCompatibleDC(nullptr);
  int width = 0, height = 0;
  try {
    TBorrowedCanvas canvas(dc);
    PrepareMenuCanvas(canvas.Get(), item->FDefault);
    item->MeasureItem(canvas.Get(), width, height);
  } catch (...) {
    DeleteDC(dc);
    throw;
  }
  DeleteDC(dc);
  measure->itemWidth = static_cast<UINT>(std::max(width, 0));
  measure->itemHeight = static_cast<UINT>(std::max(height, 0));
  return true;
}

bool TMenuItem::DispatchDrawItem(DRAWITEMSTRUCT* draw) {
  if (!draw || draw->CtlType != ODT_MENU) return false;
  TMenuItem* item = RequestedItem(draw->itemData, draw->itemID);
  if (!item || item->FFace == TNativeFace::Text) return false;
  TBorrowedCanvas canvas(draw->hDC);
  TOwnerDrawState state = OwnerDrawStateOf(draw->itemState);
  // Not every system tells an owner-drawn item that it is the default one.
  if (item->FDefault) state.Include(odDefault);
  if (item->FFace == TNativeFace::Picture) {
    // Only the picture: the system draws the rest of the item.
    TCustomImageList* images = item->GetImageList();
    if (!images) return true;
    const RECT& r = draw->rcItem;
    images->Draw(canvas.Get(), (r.left + r.right - images->GetWidth()) / 2,
                 (r.top + r.bottom - images->GetHeight()) / 2, item->FImageIndex,
                 !state.Contains(odDisabled) && !state.Contains(odGrayed));
    return true;
  }
  PrepareMenuCanvas(canvas.Get(), item->FDefault);
  item->AdvancedDrawItem(canvas.Get(), draw->rcItem, state, item->IsTopLevel());
  return true;
}

LRESULT TMenuItem::DispatchMenuChar(HMENU menu, char key) {
  // Owner-drawn items show no text to the system, which asks the owner for
  // their accelerators.
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_DATA | MIIM_ID;
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &mi)) continue;
    TMenuItem* item = RequestedItem(mi.dwItemData, mi.wID);
    if (item && item->FFace == TNativeFace::OwnerDrawn && item->FEnabled && IsAccel(key, item->FCaption))
      return MAKELRESULT(i, MNC_EXECUTE);
  }
  return 0;
}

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
    if (!loading || FImageIndex < 0) SetImageIndex(a->GetImageIndex());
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

void TMenu::SetImages(TCustomImageList* images) {
  FImages.Set(images);
  FImages.OnChange = [this] { RebuildItems(); };
  RebuildItems();
}

void TMenu::SetOwnerDraw(bool value) {
  if (value == FOwnerDraw) return;
  FOwnerDraw = value;
  RebuildItems();
}

void TMenu::RebuildItems() {
  std::vector<TMenuItem*> stack{FItems};
  while (!stack.empty()) {
    TMenuItem* i = stack.back();
    stack.pop_back();
    i->RebuildParent();
    for (TMenuItem* c : i->FItems) stack.push_back(c);
  }
  MenuChanged();
}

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
      if (m.Msg == WM_MEASUREITEM && TMenuItem::DispatchMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam))) {
        m.Result = TRUE;
        return;
      }
      if (m.Msg == WM_DRAWITEM && TMenuItem::DispatchDrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam))) {
        m.Result = TRUE;
        return;
      }
      if (m.Msg == WM_MENUCHAR) {
        m.Result = TMenuItem::DispatchMenuChar(reinterpret_cast<HMENU>(m.LParam), static_cast<char>(LOWORD(m.WParam)));
        if (m.Result) return;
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
  c.Property("OnMeasureItem", &TMenuItem::OnMeasureItem);
  c.Property("OnDrawItem", &TMenuItem::OnDrawItem);
  c.Property("OnAdvancedDrawItem", &TMenuItem::OnAdvancedDrawItem);
}
CLASSLIB_DESCRIBE(TMenu, c) {
  c.Property("Images", &TMenu::GetImages, &TMenu::SetImages);
  c.Property("OwnerDraw", &TMenu::GetOwnerDraw, &TMenu::SetOwnerDraw).Default(false);
  c.Property("HelpContext", &TMenu::HelpContext).Default(0);
}
CLASSLIB_DESCRIBE(TMainMenu, c) {}
CLASSLIB_DESCRIBE(TPopupMenu, c) {
  c.Property("Alignment", &TPopupMenu::Alignment).Default(paLeft);
  c.Property("AutoPopup", &TPopupMenu::AutoPopup).Default(true);
  c.Property("TrackButton", &TPopupMenu::TrackButton).Default(tbRightButton);
  c.Property("OnPopup", &TPopupMenu::OnPopup);
}

}  // namespace classlib
