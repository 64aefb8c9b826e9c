// The item tree, its action links, change notifications, short-cuts and
// deferred clicks, and the viewers that measure and paint an item.
#include "PmItem.h"

#include <algorithm>
#include <set>

#include "classlib/Forms.h"

namespace reminder {

using namespace classlib;

// ---- deferred clicks -------------------------------------------------------

namespace {

// Items alive now: a click posted for an item freed meanwhile is dropped.
// Never freed itself: items of forms that outlive the program's statics
// still take themselves out of it.
std::set<TPmCustomItem*>& LiveItems() {
  static auto* items = new std::set<TPmCustomItem*>;
  return *items;
}

HWND& ClickWindow() {
  static HWND wnd = nullptr;
  return wnd;
}

void RunDeferredClick(TPmCustomItem* item) {
  if (!LiveItems().count(item)) return;
  try {
    item->ClickItem();
  } catch (...) {
    Application->HandleException(item);
  }
}

HWND ClickWindowHandle() {
  if (!ClickWindow())
    ClickWindow() = AllocateHWnd([](TMessage& m) {
      if (m.Msg == WM_PM_DEFERREDCLICK) {
        RunDeferredClick(reinterpret_cast<TPmCustomItem*>(m.LParam));
        return;
      }
      m.Result = DefWindowProcA(ClickWindow(), m.Msg, m.WParam, m.LParam);
    });
  return ClickWindow();
}

}  // namespace

// Plays the menu's command sound and clicks the item once the menu has
// closed and its message arrives.
void PostDeferredClick(TPmCustomItem* item) {
  if (IsMenuSoundEnabled("MenuCommand")) PlayMenuSound("MenuCommand");
  PostMessageA(ClickWindowHandle(), WM_PM_DEFERREDCLICK, 0, reinterpret_cast<LPARAM>(item));
}

void ProcessDeferredClicks() {
  if (!ClickWindow()) return;
  MSG msg;
  while (PeekMessageA(&msg, ClickWindow(), WM_PM_DEFERREDCLICK, WM_PM_DEFERREDCLICK, PM_REMOVE))
    DispatchMessageA(&msg);
}

// ---- items -----------------------------------------------------------------

TPmCustomItem::TPmCustomItem(TComponent* AOwner) : TComponent(AOwner) {
  LiveItems().insert(this);
  FImagesLink.OnChange = [this] { SendChange(TPmChangeAction::ImagesChanged, nullptr, -1); };
}

TPmCustomItem::~TPmCustomItem() {
  Destroying();
  SetAction(nullptr);
  while (!FItems.empty()) delete FItems.back();
  SetLinkSubitems(nullptr);
  for (TPmCustomItem* linking : std::vector<TPmCustomItem*>(FLinkedBy)) linking->SetLinkSubitems(nullptr);
  if (FParent) FParent->Remove(this);
  FImagesLink.Set(nullptr);
  LiveItems().erase(this);
  if (LiveItems().empty() && ClickWindow()) {
    DeallocateHWnd(ClickWindow());
    ClickWindow() = nullptr;
  }
}

TPmCustomItem* TPmCustomItem::Items(int index) const {
  if (index < 0 || index >= Count()) throw ETBItemError(STBItemIndexOutOfRange);
  return FItems[index];
}

int TPmCustomItem::IndexOf(TPmCustomItem* item) const {
  auto it = std::find(FItems.begin(), FItems.end(), item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TPmCustomItem::Insert(int index, TPmCustomItem* item) {
  if (item->FParent) throw ETBItemError(STBItemAlreadyInserted);
  if (index < 0 || index > Count()) throw ETBItemError(STBItemIndexOutOfRange);
  FItems.insert(FItems.begin() + index, item);
  item->FParent = this;
  SendChange(TPmChangeAction::BeginUpdate, nullptr, -1);
  SendChange(TPmChangeAction::Inserted, item, index);
  SendChange(TPmChangeAction::EndUpdate, nullptr, -1);
  item->RecomputeOptions();
}

void TPmCustomItem::Delete(int index) {
  TPmCustomItem* item = Items(index);
  SendChange(TPmChangeAction::Deleting, item, index);
  FItems.erase(FItems.begin() + index);
  item->FParent = nullptr;
}

void TPmCustomItem::Remove(TPmCustomItem* item) {
  const int i = IndexOf(item);
  if (i >= 0) Delete(i);
}

void TPmCustomItem::Move(int from, int to) {
  TPmCustomItem* item = Items(from);
  SendChange(TPmChangeAction::BeginUpdate, nullptr, -1);
  Delete(from);
  try {
    Insert(to, item);
  } catch (...) {
    Insert(from, item);
    SendChange(TPmChangeAction::EndUpdate, nullptr, -1);
    throw;
  }
  SendChange(TPmChangeAction::EndUpdate, nullptr, -1);
}

void TPmCustomItem::SetLinkSubitems(TPmCustomItem* item) {
  if (item == this) item = nullptr;  // a link to itself counts as none
  if (item == FLinkSubitems) return;
  if (FLinkSubitems) {
    std::erase(FLinkSubitems->FLinkedBy, this);
    FLinkSubitems->RemoveFreeNotification(this);
  }
  FLinkSubitems = item;
  if (item) {
    item->FLinkedBy.push_back(this);
    item->FreeNotification(this);
  }
  SendChange(TPmChangeAction::LinkChanged, nullptr, -1);
}

bool TPmCustomItem::HasSubmenu() {
  TPmCustomItem* shown = ShownItem();
  for (TPmCustomItem* c : shown->FItems)
    if (c->FVisible) return true;
  return false;
}

void TPmCustomItem::SetParentComponent(TComponent* parent) {
  TPmCustomItem* target = dynamic_cast<TPmCustomItem*>(parent);
  if (!target)
    if (auto* menu = dynamic_cast<TPmPopupMenu*>(parent)) target = menu->GetItems();
  if (!target || target == FParent) return;
  if (FParent) FParent->Remove(this);
  target->Add(this);
}

TComponent* TPmCustomItem::GetParentComponent() const {
  if (auto* root = dynamic_cast<TPmRootItem*>(FParent))
    if (root->Owner()) return root->Owner();
  return FParent;
}

void TPmCustomItem::GetChildren(const TGetChildProc& proc, TComponent* root) {
  for (TPmCustomItem* c : FItems)
    if (c->Owner() == root) proc(c);
}

void TPmCustomItem::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FLinkSubitems) {
    std::erase(FLinkSubitems->FLinkedBy, this);
    FLinkSubitems = nullptr;
  }
  if (component == FImages) SetImages(nullptr);
  if (FActionLink && component == FActionLink->Action()) FActionLink.reset();
}

void TPmCustomItem::Loaded() {
  TComponent::Loaded();
  if (FActionLink) FActionLink->Remember();
}

// ---- properties ------------------------------------------------------------

void TPmCustomItem::SetCaption(const std::string& v) {
  if (v == FCaption) return;
  FCaption = v;
  RequestChange(true);
}

void TPmCustomItem::UncheckGroup() {
  if (!FParent || FGroupIndex == 0) return;
  for (TPmCustomItem* sibling : FParent->FItems)
    if (sibling != this && sibling->FGroupIndex == FGroupIndex) sibling->SetChecked(false);
}

void TPmCustomItem::SetChecked(bool v) {
  if (v == FChecked) return;
  FChecked = v;
  if (v) UncheckGroup();
  RequestChange(false);
}

void TPmCustomItem::SetDisplayMode(TPmItemDisplayMode v) {
  if (v == FDisplayMode) return;
  FDisplayMode = v;
  RequestChange(true);
}

void TPmCustomItem::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  RequestChange(false);
}

void TPmCustomItem::SetGroupIndex(int v) {
  if (v == FGroupIndex) return;
  FGroupIndex = v;
  if (FChecked) UncheckGroup();
}

void TPmCustomItem::SetImageIndex(int v) {
  if (v == FImageIndex) return;
  const bool presence = (v >= 0) != (FImageIndex >= 0);
  FImageIndex = v;
  RequestChange(presence);
}

void TPmCustomItem::SetImages(TCustomImageList* images) {
  if (images == FImages) return;
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = images;
  FImagesLink.Set(images);
  if (images) images->FreeNotification(this);
  SendChange(TPmChangeAction::ImagesChanged, nullptr, -1);
  RequestChange(true);
}

TCustomImageList* TPmCustomItem::PictureImages() const {
  for (const TPmCustomItem* p = FParent; p; p = p->FParent) {
    if (p->FImages) return p->FImages;
    // Items shown through a link take the images of the linking item too.
    for (const TPmCustomItem* linking : p->FLinkedBy)
      if (linking->FImages) return linking->FImages;
  }
  return nullptr;
}

void TPmCustomItem::SetInheritOptions(bool v) {
  if (v == FInheritOptions) return;
  FInheritOptions = v;
  RecomputeOptions();
}

void TPmCustomItem::SetMaskOptions(TPmItemOptions v) {
  FMaskOptions = v;
  RecomputeOptions();
}

void TPmCustomItem::SetOptions(TPmItemOptions v) {
  FOptions = v;
  RecomputeOptions();
}

void TPmCustomItem::RecomputeOptions() {
  const TPmItemOptions before = FEffectiveOptions;
  FEffectiveOptions =
      PmEffectiveOptions(FParent ? FParent->FEffectiveOptions : TPmItemOptions{}, FInheritOptions, FMaskOptions, FOptions);
  if (FEffectiveOptions == before) return;
  if (PmOptionsChangeSize(before, FEffectiveOptions)) RequestChange(true);
  for (TPmCustomItem* c : FItems)
    if (c->FInheritOptions) c->RecomputeOptions();
}

void TPmCustomItem::SetShortCut(TShortCut v) {
  if (v == FShortCut) return;
  FShortCut = v;
  RequestChange(true);
}

void TPmCustomItem::SetVisible(bool v) {
  if (v == FVisible) return;
  FVisible = v;
  RequestChange(true);
}

TBasicAction* TPmCustomItem::GetAction() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TPmCustomItem::SetAction(TBasicAction* action) {
  if (!action) {
    if (FActionLink && FActionLink->Action()) FActionLink->Action()->RemoveFreeNotification(this);
    FActionLink.reset();
    return;
  }
  if (!FActionLink) FActionLink = std::make_unique<TPmCustomItemActionLink>(this);
  FActionLink->SetAction(action);
  if (auto* a = dynamic_cast<TCustomAction*>(action)) {
    // While loading, only what the item still has at its default follows.
    const bool loading = ComponentState.Contains(csLoading);
    if (!loading || FCaption.empty()) SetCaption(a->GetCaption());
    if (!loading || !FChecked) SetChecked(a->GetChecked());
    if (!loading || FEnabled) SetEnabled(a->GetEnabled());
    if (!loading || HelpContext == 0) HelpContext = a->HelpContext;
    if (!loading || Hint.empty()) Hint = a->GetHint();
    if (!loading || FImageIndex < 0) SetImageIndex(a->GetImageIndex());
    if (!loading || !FShortCut) SetShortCut(a->GetShortCut());
    if (!loading || FVisible) SetVisible(a->GetVisible());
  }
  FActionLink->Remember();
  action->FreeNotification(this);
}

// ---- notifications ---------------------------------------------------------

void TPmCustomItem::AddListener(TPmChangeHandler handler, TPmView* view) {
  for (TListener& l : FListeners)
    if (l.View == view) {
      ++l.Refs;
      return;
    }
  FListeners.push_back({std::move(handler), view, 1});
}

void TPmCustomItem::RemoveListener(TPmView* view) {
  for (auto it = FListeners.begin(); it != FListeners.end(); ++it)
    if (it->View == view) {
      if (--it->Refs == 0) FListeners.erase(it);
      return;
    }
}

void TPmCustomItem::SendChange(TPmChangeAction action, TPmCustomItem* item, int index) {
  // A listener may unregister itself while it is called: each is looked up
  // again before it runs.
  std::vector<TPmView*> views;
  for (const TListener& l : FListeners) views.push_back(l.View);
  for (TPmView* v : views)
    for (const TListener& l : FListeners)
      if (l.View == v) {
        const TPmChangeHandler handler = l.Handler;
        handler(this, action, item, index);
        break;
      }
  for (TPmCustomItem* linking : std::vector<TPmCustomItem*>(FLinkedBy))
    if (linking->FParent) linking->FParent->SendChange(action, item, index);
}

void TPmCustomItem::RequestChange(bool resize) {
  if (FParent)
    FParent->SendChange(resize ? TPmChangeAction::InvalidateAndResize : TPmChangeAction::Invalidate, this, -1);
}

TPmItemStyle TPmCustomItem::ItemStyle() const { return {true, false, false, true, true}; }

TPmItemStyle TPmSeparatorItem::ItemStyle() const { return {false, true, true, false, false}; }

void TPmSeparatorItem::SetBlank(bool v) {
  if (v == FBlank) return;
  FBlank = v;
  RequestChange(false);
}

TPmItemViewer* TPmCustomItem::CreateViewer(TPmView* view) { return new TPmItemViewer(this, view); }
TPmItemViewer* TPmSeparatorItem::CreateViewer(TPmView* view) { return new TPmSeparatorItemViewer(this, view); }

TPmControlItem::~TPmControlItem() {
  if (FControl && !FControl->ComponentState.Contains(csDestroying)) delete FControl;
}

void TPmControlItem::SetControl(TControl* control) {
  if (control == FControl) return;
  if (FControl) FControl->RemoveFreeNotification(this);
  FControl = control;
  if (control) control->FreeNotification(this);
  RequestChange(true);
}

void TPmControlItem::Notification(TComponent* component, TOperation operation) {
  TPmCustomItem::Notification(component, operation);
  if (operation == opRemove && component == FControl) FControl = nullptr;
}

TPmItemStyle TPmControlItem::ItemStyle() const { return {false, false, true, true, true}; }

// ---- clicks, pop-up events and short-cuts ----------------------------------

void TPmCustomItem::ClickItem() {
  if (AutoCheck) SetChecked(!FChecked);
  TBasicAction* action = GetAction();
  // The item never takes the action's handler as its own OnClick, so a set
  // OnClick always differs from it and runs alone.
  if (OnClick && action) {
    OnClick(this);
  } else if (action) {
    FActionLink->Execute(this);
  } else if (OnClick) {
    OnClick(this);
  }
}

void TPmCustomItem::InitiateAction() {
  if (FActionLink) FActionLink->Update();
}

void TPmCustomItem::RunPopupEvent(TPmCustomItem* sender, bool fromLink) {
  (void)fromLink;
  if (OnPopup) OnPopup(sender);
  ClickItem();
}

bool TPmCustomItem::FindShortCut(TShortCut shortCut, std::vector<TPmCustomItem*>& path, int depth) {
  if (depth > 25) return false;
  TPmCustomItem* shown = ShownItem();
  for (TPmCustomItem* c : shown->FItems) {
    path.push_back(c);
    if (c->FShortCut == shortCut && shortCut != 0) return true;
    if (c->FindShortCut(shortCut, path, c->FLinkSubitems ? depth + 1 : depth)) return true;
    path.pop_back();
  }
  return false;
}

bool TPmCustomItem::FindAndClickShortCut(WORD key, TShiftState shift) {
  const TShortCut sc = ShortCut(key, shift);
  if (sc == 0) return false;
  std::vector<TPmCustomItem*> path;
  if (!FindShortCut(sc, path, 0)) return false;
  path.insert(path.begin(), this);
  TPmCustomItem* found = path.back();
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    TPmCustomItem* step = path[i];
    if (!step->FEnabled) return false;
    // The children it shows bring their actions up to date first.
    for (TPmCustomItem* c : step->ShownItem()->FItems) c->InitiateAction();
    try {
      if (step->FLinkSubitems) step->FLinkSubitems->RunPopupEvent(step, true);
      step->RunPopupEvent(step, false);
    } catch (...) {
      Application->HandleException(step);
      return false;
    }
  }
  if (!found->FEnabled) return false;
  found->ClickItem();
  return true;
}

// ---- texts -----------------------------------------------------------------

std::string ItemShortCutText(TPmCustomItem* item) {
  std::string text;
  if (PmCaptionShortCut(item->GetCaption(), text)) return text;
  return ShortCutToText(item->GetShortCut());
}

std::string ItemHint(TPmCustomItem* item) {
  std::string hint = GetShortHint(item->Hint);
  auto* action = dynamic_cast<TCustomAction*>(item->GetAction());
  if (action && !action->GetHint().empty() && Application->HintShortCuts && action->GetShortCut() != 0)
    hint = Format("%s (%s)", {hint, ShortCutToText(action->GetShortCut())});
  return hint;
}

// ---- action link -----------------------------------------------------------

namespace {
TCustomAction* AsCustom(TBasicAction* a) { return dynamic_cast<TCustomAction*>(a); }
}  // namespace

bool TPmCustomItemActionLink::IsCaptionLinked() { return AsCustom(FAction) && FClient->GetCaption() == FCaption; }
bool TPmCustomItemActionLink::IsCheckedLinked() { return AsCustom(FAction) && FClient->GetChecked() == FChecked; }
bool TPmCustomItemActionLink::IsEnabledLinked() { return AsCustom(FAction) && FClient->GetEnabled() == FEnabled; }
bool TPmCustomItemActionLink::IsHelpContextLinked() {
  return AsCustom(FAction) && FClient->HelpContext == FHelpContext;
}
bool TPmCustomItemActionLink::IsHintLinked() { return AsCustom(FAction) && FClient->Hint == FHint; }
bool TPmCustomItemActionLink::IsImageIndexLinked() {
  return AsCustom(FAction) && FClient->GetImageIndex() == FImageIndex;
}
bool TPmCustomItemActionLink::IsShortCutLinked() {
  return AsCustom(FAction) && FClient->GetShortCut() == FShortCut;
}
bool TPmCustomItemActionLink::IsVisibleLinked() { return AsCustom(FAction) && FClient->GetVisible() == FVisible; }
bool TPmCustomItemActionLink::IsOnExecuteLinked() { return FAction != nullptr; }

void TPmCustomItemActionLink::ActionChanged() {
  TActionLink::ActionChanged();
  Remember();
}

void TPmCustomItemActionLink::Remember() {
  if (auto* a = AsCustom(FAction)) {
    FCaption = a->GetCaption();
    FHint = a->GetHint();
    FChecked = a->GetChecked();
    FEnabled = a->GetEnabled();
    FVisible = a->GetVisible();
    FHelpContext = a->HelpContext;
    FImageIndex = a->GetImageIndex();
    FShortCut = a->GetShortCut();
  }
}

// ---- image list ------------------------------------------------------------

TPmCustomImageList::TPmCustomImageList(TComponent* AOwner) : TImageList(AOwner), FBitmap(new TBitmap) {}
TPmCustomImageList::~TPmCustomImageList() = default;

void TPmCustomImageList::SetBitmap(TBitmap* bitmap) {
  FBitmap->Assign(bitmap);
  SetImagesPending(false);
  CutImages();
}

void TPmCustomImageList::CutImages() {
  Clear();
  if (!FBitmap->Empty()) AddMasked(FBitmap.get(), clFuchsia);
}

void TPmCustomImageList::Loaded() {
  TImageList::Loaded();
  // Most lists are first drawn from in a menu or a window that comes later:
  // the images are cut when they are first asked for.
  if (!FBitmap->Empty() && Count() == 0) SetImagesPending(true);
}

void TPmCustomImageList::MakePendingImages() { CutImages(); }

void TPmCustomImageList::Notification(TComponent* component, TOperation operation) {
  TImageList::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == DisabledImages) DisabledImages = nullptr;
  if (component == HotImages) HotImages = nullptr;
  if (component == CheckedImages) CheckedImages = nullptr;
}

void TPmCustomImageList::DrawState(TCanvas* canvas, int x, int y, int index, bool enabled, bool hot, bool checked) {
  TCustomImageList* list = nullptr;
  if (!enabled) list = DisabledImages;
  else if (checked) list = CheckedImages;
  else if (hot) list = HotImages;
  if (list && index < list->Count())
    list->Draw(canvas, x, y, index, true);
  else
    Draw(canvas, x, y, index, enabled);
}

// ---- viewers ---------------------------------------------------------------

namespace {

TFont* ViewFont(TPmView* view) { return view->GetFont(); }

// The canvas selects its font only for its own text calls; the viewers also
// measure and draw on its handle directly, so the font goes in at once.
void SelectFontNow(TCanvas* canvas) { canvas->TextExtent(""); }

void SelectItemFont(TCanvas* canvas, TPmItemViewer* v) {
  canvas->Font()->Assign(ViewFont(v->View));
  if (v->Item->EffectiveOptions().Contains(pmoDefault)) {
    TFontStyles style = canvas->Font()->GetStyle();
    style.Include(fsBold);
    canvas->Font()->SetStyle(style);
  }
  SelectFontNow(canvas);
}

TEXTMETRICA Metrics(TCanvas* canvas) {
  TEXTMETRICA tm{};
  GetTextMetricsA(canvas->Handle(), &tm);
  return tm;
}

}  // namespace

bool TPmItemViewer::HasPicture() const {
  TCustomImageList* images = Item->PictureImages();
  return images && Item->GetImageIndex() >= 0 && Item->GetImageIndex() < images->Count();
}

int TPmItemViewer::RowHeight(TCanvas* canvas) {
  const TEXTMETRICA tm = Metrics(canvas);
  TCustomImageList* images = Item->PictureImages();
  return PmMeasureMenuItem(tm.tmHeight, tm.tmExternalLeading, images ? images->GetWidth() : 0,
                           images ? images->GetHeight() : 0, 0, -1)
      .Height;
}

int TPmItemViewer::PictureColumn(TCanvas* canvas) {
  const TEXTMETRICA tm = Metrics(canvas);
  TCustomImageList* images = Item->PictureImages();
  return PmMeasureMenuItem(tm.tmHeight, tm.tmExternalLeading, images ? images->GetWidth() : 0,
                           images ? images->GetHeight() : 0, 0, -1)
      .PictureColumn;
}

std::string TPmItemViewer::CaptionWithoutShortCut() { return PmCaptionText(Item->GetCaption()); }

SIZE TPmItemViewer::ComputeSize(TCanvas* canvas) {
  SelectItemFont(canvas, this);
  const TEXTMETRICA tm = Metrics(canvas);
  TCustomImageList* images = Item->PictureImages();
  const std::string shortCut = ItemShortCutText(Item);
  const TPmItemSize s = PmMeasureMenuItem(tm.tmHeight, tm.tmExternalLeading, images ? images->GetWidth() : 0,
                                          images ? images->GetHeight() : 0,
                                          PmCaptionWidth(canvas, CaptionWithoutShortCut()),
                                          shortCut.empty() ? -1 : canvas->TextWidth(shortCut));
  return {s.Width, s.Height};
}

void TPmItemViewer::DrawCaptionText(TCanvas* canvas, RECT r, UINT flags, const std::string& text) {
  DrawTextA(canvas->Handle(), text.c_str(), static_cast<int>(text.size()), &r, flags);
}

namespace {

// Texts of a disabled item not selected are drawn embossed: highlight one
// pixel right and down, then shadow in place.
template <class F>
void DrawInColours(TCanvas* canvas, bool disabled, bool selected, TColor normal, F draw) {
  HDC dc = canvas->Handle();
  SetBkMode(dc, TRANSPARENT);
  if (disabled && !selected) {
    SetTextColor(dc, ColorToRGB(clBtnHighlight));
    draw(1, clBtnHighlight);
    SetTextColor(dc, ColorToRGB(clBtnShadow));
    draw(0, clBtnShadow);
    return;
  }
  TColor c = normal;
  if (disabled) c = ColorToRGB(clHighlight) == ColorToRGB(clBtnShadow) ? clBtnHighlight : clBtnShadow;
  SetTextColor(dc, ColorToRGB(c));
  draw(0, c);
}

void DrawArrow(TCanvas* canvas, const RECT& r, int offset, TColor color) {
  const int cy = (r.top + r.bottom) / 2 + offset;
  const int x = r.right - 9 + offset;
  HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
  HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(color));
  HDC dc = canvas->Handle();
  HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
  const POINT pts[3] = {{x, cy - 4}, {x + 4, cy}, {x, cy + 4}};
  ::Polygon(dc, pts, 3);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void DrawCheckMark(TCanvas* canvas, int cx, int cy) {
  HDC dc = canvas->Handle();
  const auto line = [&](const POINT* pts, int n, TColor c) {
    HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(c));
    HGDIOBJ old = SelectObject(dc, pen);
    std::vector<POINT> abs(pts, pts + n);
    for (POINT& p : abs) p = {cx + p.x, cy + p.y};
    ::Polyline(dc, abs.data(), n);
    SelectObject(dc, old);
    DeleteObject(pen);
  };
  const POINT dark[] = {{-2, -2}, {0, 0}, {4, -4}, {4, -3}, {0, 1}, {-2, -1}, {-2, -2}};
  const POINT light[] = {{-3, -2}, {-3, -1}, {0, 2}, {5, -3}, {5, -5}};
  line(dark, 7, clBtnText);
  line(light, 5, clBtnHighlight);
}

void FillDither(TCanvas* canvas, const RECT& r) {
  const WORD bits[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
  HBRUSH brush = CreatePatternBrush(pattern);
  HDC dc = canvas->Handle();
  const COLORREF oldText = SetTextColor(dc, ColorToRGB(clBtnFace));
  const COLORREF oldBk = SetBkColor(dc, ColorToRGB(clBtnHighlight));
  ::FillRect(dc, &r, brush);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBk);
  DeleteObject(brush);
  DeleteObject(pattern);
}

}  // namespace

void TPmItemViewer::PaintItem(TCanvas* canvas, const RECT& r, bool enabledLook, bool selected, bool mouseOver) {
  (void)mouseOver;
  SelectItemFont(canvas, this);
  const int h = RowHeight(canvas);
  const int col = PictureColumn(canvas);
  const bool checked = Item->GetChecked();
  const bool picture = HasPicture();
  const bool disabled = !enabledLook;
  HDC dc = canvas->Handle();
  RECT column{r.left, r.top, r.left + col, r.bottom};
  if (selected) {
    RECT fill = r;
    if (picture || checked) fill.left = column.right + 1;
    canvas->Brush()->SetColor(AreFlatMenusEnabled() ? clMenuHighlight : clHighlight);
    canvas->FillRect(fill);
  }
  const TColor textColor = selected ? clHighlightText : clMenuText;
  const bool keyboardOpened = View->RootView()->KeyboardMode;
  UINT captionFlags = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
  if (!AreKeyboardCuesEnabled() && !keyboardOpened) captionFlags |= DT_HIDEPREFIX;
  const std::string caption = CaptionWithoutShortCut();
  const std::string shortCut = ItemShortCutText(Item);
  const bool submenu = Item->HasSubmenu();
  DrawInColours(canvas, disabled, selected, textColor, [&](int off, TColor color) {
    RECT text{column.right + 3 + off, r.top + off, r.right + off, r.bottom + off};
    DrawCaptionText(canvas, text, captionFlags, caption);
    if (!shortCut.empty()) {
      RECT sc{column.right + 3 + off, r.top + off, r.right - h + off, r.bottom + off};
      DrawTextA(dc, shortCut.c_str(), -1, &sc, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }
    if (submenu) DrawArrow(canvas, r, off, color);
  });
  // The picture column.
  if ((selected && !disabled && picture) || checked) {
    RECT edge = column;
    DrawEdge(dc, &edge, checked ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  }
  if (checked && !selected) {
    RECT inner = column;
    InflateRect(&inner, -1, -1);
    FillDither(canvas, inner);
  }
  const int shift = checked ? 1 : 0;
  const int cx = (column.left + column.right) / 2 + shift;
  const int cy = (column.top + column.bottom) / 2 + shift;
  if (picture) {
    TCustomImageList* images = Item->PictureImages();
    const int x = cx - images->GetWidth() / 2, y = cy - images->GetHeight() / 2;
    if (auto* pm = dynamic_cast<TPmCustomImageList*>(images))
      pm->DrawState(canvas, x, y, Item->GetImageIndex(), !disabled, selected, checked);
    else
      images->Draw(canvas, x, y, Item->GetImageIndex(), !disabled);
  } else if (checked) {
    DrawCheckMark(canvas, cx - 2, cy + 1);
  }
}

TCursor TPmItemViewer::GetCursor(POINT) { return crDefault; }

void TPmItemViewer::HandleMouseDown(TShiftState, POINT, bool dbl) {
  if (!Item->GetEnabled() || !Item->HasSubmenu()) return;
  View->OpenSelectedSubmenu(false);
  if (!dbl) return;
  // A double click on a submenu clicks its default item.
  TPmCustomItem* shown = Item->ShownItem();
  for (int i = 0; i < shown->Count(); ++i) {
    TPmCustomItem* c = shown->Items(i);
    if (c->GetVisible() && c->GetEnabled() && c->EffectiveOptions().Contains(pmoDefault)) {
      TPmMenuLoopResult r;
      r.Kind = TPmMenuLoopResult::Click;
      r.Item = c;
      View->RootView()->EndModal(r);
      return;
    }
  }
}

void TPmItemViewer::HandleMouseUp(POINT, bool) {
  if (View->Selected != this || !Item->GetEnabled() || Item->ItemStyle().NoClick || Item->HasSubmenu()) return;
  auto& mru = View->MostRecentlyUsed;
  std::erase(mru, this);
  mru.insert(mru.begin(), this);
  TPmMenuLoopResult r;
  r.Kind = TPmMenuLoopResult::Click;
  r.Item = Item;
  View->RootView()->EndModal(r);
}

void TPmItemViewer::MouseMove(POINT) {}
void TPmItemViewer::MouseWheel(int) {}
bool TPmItemViewer::KeyDown(WORD&, TShiftState) { return false; }

void TPmItemViewer::Entering() {
  if (Item->OnSelect) Item->OnSelect(Item, this, true);
}

void TPmItemViewer::Leaving() {
  if (Item->OnSelect) Item->OnSelect(Item, this, false);
}

bool TPmItemViewer::IsPtInButtonPart(POINT) { return true; }

void TPmItemViewer::Invalidate() { View->InvalidateViewer(this); }

SIZE TPmSeparatorItemViewer::ComputeSize(TCanvas* canvas) {
  canvas->Font()->Assign(ViewFont(View));
  SelectFontNow(canvas);
  return {0, PmSeparatorHeight(Metrics(canvas).tmHeight)};
}

void TPmSeparatorItemViewer::PaintItem(TCanvas* canvas, const RECT& r, bool, bool, bool) {
  if (static_cast<TPmSeparatorItem*>(Item)->GetBlank()) return;
  RECT line{r.left + 12, (r.top + r.bottom) / 2 - 1, r.right - 12, (r.top + r.bottom) / 2 + 1};
  DrawEdge(canvas->Handle(), &line, EDGE_ETCHED, BF_TOP);
}

// ---- registration ----------------------------------------------------------

CLASSLIB_DESCRIBE(TPmCustomItem, c) {}

CLASSLIB_DESCRIBE(TPmItem, c) {
  c.Property("Action", &TPmItem::GetAction, &TPmItem::SetAction);
  c.Property("AutoCheck", &TPmItem::AutoCheck).Default(false);
  c.Property("Caption", &TPmItem::GetCaption, &TPmItem::SetCaption);
  c.Property("Checked", &TPmItem::GetChecked, &TPmItem::SetChecked).Default(false);
  c.Property("DisplayMode", &TPmItem::GetDisplayMode, &TPmItem::SetDisplayMode).Default(nbdmDefault);
  c.Property("Enabled", &TPmItem::GetEnabled, &TPmItem::SetEnabled).Default(true);
  c.Property("GroupIndex", &TPmItem::GetGroupIndex, &TPmItem::SetGroupIndex).Default(0);
  c.Property("HelpContext", &TPmItem::HelpContext).Default(0);
  c.Property("Hint", &TPmItem::Hint);
  c.Property("ImageIndex", &TPmItem::GetImageIndex, &TPmItem::SetImageIndex).Default(-1);
  c.Property("Images", &TPmItem::GetImages, &TPmItem::SetImages);
  c.Property("InheritOptions", &TPmItem::GetInheritOptions, &TPmItem::SetInheritOptions).Default(true);
  c.Property("LinkSubitems", &TPmItem::GetLinkSubitems, &TPmItem::SetLinkSubitems);
  c.Property("MaskOptions", &TPmItem::GetMaskOptions, &TPmItem::SetMaskOptions);
  c.Property("Options", &TPmItem::GetOptions, &TPmItem::SetOptions);
  c.Property("ShortCut", &TPmItem::GetShortCut, &TPmItem::SetShortCut).Default(0);
  c.Property("Visible", &TPmItem::GetVisible, &TPmItem::SetVisible).Default(true);
  c.Property("OnClick", &TPmItem::OnClick);
  c.Property("OnSelect", &TPmItem::OnSelect);
}

CLASSLIB_DESCRIBE(TPmSeparatorItem, c) {
  c.Property("Blank", &TPmSeparatorItem::GetBlank, &TPmSeparatorItem::SetBlank).Default(false);
  c.Property("Hint", &TPmSeparatorItem::Hint);
  c.Property("Visible", &TPmSeparatorItem::GetVisible, &TPmSeparatorItem::SetVisible).Default(true);
}

CLASSLIB_DESCRIBE(TPmControlItem, c) { c.Property("Control", &TPmControlItem::GetControl, &TPmControlItem::SetControl); }
CLASSLIB_DESCRIBE(TPmRootItem, c) {}

CLASSLIB_DESCRIBE(TPmCustomImageList, c) {
  c.Property("Bitmap", &TPmCustomImageList::GetBitmap, &TPmCustomImageList::SetBitmap);
  c.Property("DisabledImages", &TPmCustomImageList::DisabledImages);
  c.Property("HotImages", &TPmCustomImageList::HotImages);
  c.Property("CheckedImages", &TPmCustomImageList::CheckedImages);
}

}  // namespace reminder
