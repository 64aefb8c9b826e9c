#include "classlib/ComCtrls.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <functional>


namespace classlib {

namespace {

// Inserts (TCM_INSERTITEMA) or renames (TCM_SETITEMA) the tab at `index`.
void SendTab(HWND tabs, UINT message, int index, std::string text, int image = -1) {
  TCITEMA item{};
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = text.data();
  item.iImage = image;
  SendMessageA(tabs, message, index, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

// --- tab sheet ------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle = {csAcceptsControls};
  FAlign = alClient;
  FVisible = false;
}

TTabSheet::~TTabSheet() {
  if (FPageControl) FPageControl->RemovePage(this);
}

int TTabSheet::GetPageIndex() const {
  if (!FPageControl) return -1;
  const auto& pages = FPageControl->FPages;
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageControl(TPageControl* pageControl) { SetParent(pageControl); }

void TTabSheet::SetParent(TWinControl* parent) {
  if (FPageControl && parent != FPageControl) FPageControl->RemovePage(this);
  TWinControl::SetParent(parent);
  if (auto* pageControl = dynamic_cast<TPageControl*>(parent); pageControl && pageControl != FPageControl)
    pageControl->InsertPage(this);
}

void TTabSheet::WndProc(TMessage& m) {
  TWinControl::WndProc(m);
  if (m.Msg == CM_TEXTCHANGED && FPageControl) FPageControl->UpdateTab(this);
}

// --- page control -----------------------------------------------------------------

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle = {csAcceptsControls, csDoubleClicks};
  FWidth = 289;
  FHeight = 193;
  FTabStop = true;
}

TPageControl::~TPageControl() {
  for (TTabSheet* page : FPages) page->FPageControl = nullptr;
  FImages.Set(nullptr);
}

void TPageControl::SetImages(TCustomImageList* images) {
  FImages.Set(images);
  FImages.OnChange = [this] { ImagesChanged(); };
  ImagesChanged();
}

void TPageControl::ImagesChanged() {
  if (!FHandle) return;
  SendMessageA(FHandle, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(GetImages() ? GetImages()->Handle() : nullptr));
  for (TTabSheet* page : FPages) UpdateTab(page);
  Realign();
}

void TTabSheet::SetImageIndex(int index) {
  FImageIndex = index;
  if (FPageControl) FPageControl->UpdateTab(this);
}

void TPageControl::CreateParams(TCreateParams& p) {
  static const bool initialized = [] {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
    return InitCommonControlsEx(&icc) != FALSE;
  }();
  (void)initialized;
  TWinControl::CreateParams(p);
  CreateSubClass(p, WC_TABCONTROLA);
  p.Style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
}

void TPageControl::CreateHandleDone() {
  // The font came with the window; each WM_SETFONT lays the tabs out anew.
  if (GetImages()) SendMessageA(FHandle, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(GetImages()->Handle()));
  for (size_t i = 0; i < FPages.size(); ++i) SendTab(FHandle, TCM_INSERTITEMA, static_cast<int>(i), FPages[i]->GetText(), FPages[i]->FImageIndex);
  SendMessageA(FHandle, TCM_SETCURSEL, GetActivePageIndex(), 0);
  Realign();
}

void TPageControl::AdjustClientRect(RECT& rect) {
  if (FHandle) {
    SendMessageA(FHandle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
  } else {
    // Before the window exists: about one row of tabs and the frame.
    rect.left += 4;
    rect.top += 24;
    rect.right -= 4;
    rect.bottom -= 4;
  }
}

void TPageControl::Loaded() {
  TWinControl::Loaded();
  if (!FActivePage && !FPages.empty()) SetActivePage(FPages.front());
}

void TPageControl::InsertPage(TTabSheet* page) {
  page->FPageControl = this;
  FPages.push_back(page);
  if (FHandle) SendTab(FHandle, TCM_INSERTITEMA, PageCount() - 1, page->GetText(), page->FImageIndex);
  if (!FActivePage && !ComponentState.Contains(csLoading)) SetActivePage(page);
}

void TPageControl::RemovePage(TTabSheet* page) {
  const int index = page->GetPageIndex();
  if (index < 0) return;
  FPages.erase(FPages.begin() + index);
  page->FPageControl = nullptr;
  if (FHandle) SendMessageA(FHandle, TCM_DELETEITEM, index, 0);
  if (FActivePage == page) {
    FActivePage = nullptr;
    // While the form goes, nothing is shown any more.
    if (!FPages.empty() && !ComponentState.Contains(csDestroying))
      SetActivePage(FPages[std::min<size_t>(index, FPages.size() - 1)]);
  }
}

void TPageControl::UpdateTab(TTabSheet* page) {
  if (FHandle) SendTab(FHandle, TCM_SETITEMA, page->GetPageIndex(), page->GetText(), page->FImageIndex);
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && page->FPageControl != this) return;
  FActivePage = page;
  // The new page shows before the old one hides, so the area never flashes empty.
  if (page) page->SetVisible(true);
  for (TTabSheet* p : FPages)
    if (p != page) p->SetVisible(false);
  if (FHandle) SendMessageA(FHandle, TCM_SETCURSEL, GetActivePageIndex(), 0);
}

void TPageControl::SetActivePageIndex(int index) {
  SetActivePage(index >= 0 && index < PageCount() ? FPages[index] : nullptr);
}

void TPageControl::ShowControl(TControl* control) {
  if (auto* page = dynamic_cast<TTabSheet*>(control); page && page->FPageControl == this) SetActivePage(page);
  TWinControl::ShowControl(control);
}

void TPageControl::CNNotify(TMessage& m) {
  const auto* header = reinterpret_cast<const NMHDR*>(m.LParam);
  if (header->code == static_cast<UINT>(TCN_SELCHANGING)) {
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    m.Result = allow ? FALSE : TRUE;
  } else if (header->code == static_cast<UINT>(TCN_SELCHANGE)) {
    SetActivePageIndex(static_cast<int>(SendMessageA(FHandle, TCM_GETCURSEL, 0, 0)));
    if (OnChange) OnChange(this);
  }
}

void TPageControl::WndProc(TMessage& m) {
  if (m.Msg == CN_NOTIFY) {
    CNNotify(m);
    return;
  }
  TWinControl::WndProc(m);
}


// --- shared helpers of the views -------------------------------------------------------

namespace {

void InitCommonControl(DWORD classes) {
  INITCOMMONCONTROLSEX icc{sizeof icc, classes};
  InitCommonControlsEx(&icc);
}

// Copies `text` into a window's buffer (ANSI or wide) of `size` characters.
void CopyDispText(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  lstrcpynA(buffer, text.c_str(), size);
}
void CopyDispText(const std::string& text, wchar_t* buffer, int size) {
  if (!buffer || size <= 0) return;
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), buffer, size - 1);
  buffer[std::max(n, 0)] = 0;
}

TCustomDrawState DrawStateOf(UINT itemState) {
  TCustomDrawState s;
  if (itemState & CDIS_SELECTED) s.Include(cdsSelected);
  if (itemState & CDIS_GRAYED) s.Include(cdsGrayed);
  if (itemState & CDIS_DISABLED) s.Include(cdsDisabled);
  if (itemState & CDIS_CHECKED) s.Include(cdsChecked);
  if (itemState & CDIS_FOCUS) s.Include(cdsFocused);
  if (itemState & CDIS_DEFAULT) s.Include(cdsDefault);
  if (itemState & CDIS_HOT) s.Include(cdsHot);
  if (itemState & CDIS_MARKED) s.Include(cdsMarked);
  if (itemState & CDIS_INDETERMINATE) s.Include(cdsIndeterminate);
  return s;
}

TCustomDrawStage DrawStageOf(DWORD stage) {
  switch (stage & 0xFFFF & ~CDDS_ITEM & ~CDDS_SUBITEM) {
    case CDDS_POSTPAINT: return cdPostPaint;
    case CDDS_PREERASE: return cdPreErase;
    case CDDS_POSTERASE: return cdPostErase;
    default: return cdPrePaint;
  }
}

// Hands a custom-draw DC to a canvas for the length of one handler call,
// with the colours the window would use; what the handler chose goes back.
class TBorrowedCanvas {
 public:
  TBorrowedCanvas(TCanvas* canvas, HDC dc, TFont* font, TColor background) : FCanvas(canvas), FDC(dc) {
    FSaved = SaveDC(dc);
    canvas->SetHandle(dc);
    canvas->Font()->Assign(font);
    canvas->Brush()->SetColor(background);
  }
  ~TBorrowedCanvas() {
    FCanvas->SetHandle(nullptr);
    RestoreDC(FDC, FSaved);
  }
  TCanvas* Canvas() const { return FCanvas; }

 private:
  TCanvas* FCanvas;
  HDC FDC;
  int FSaved;
};

// Runs an item's custom-draw handler with the canvas on the window's DC and
// hands the colours and font it chose back to the window.
template <class Handler>
LRESULT ItemPrePaint(TCanvas* canvas, NMCUSTOMDRAW& nmcd, COLORREF& text, COLORREF& back, TFont* font, TColor color,
                     Handler&& handler) {
  bool go;
  TColor textColor, backColor;
  HFONT chosen;
  {
    TBorrowedCanvas borrowed(canvas, nmcd.hdc, font, color);
    go = handler(DrawStateOf(nmcd.uItemState));
    textColor = canvas->Font()->GetColor();
    backColor = canvas->Brush()->GetColor();
    chosen = canvas->Font()->Handle();
  }
  if (!go) return CDRF_SKIPDEFAULT;
  text = ColorToRGB(textColor);
  back = ColorToRGB(backColor);
  SelectObject(nmcd.hdc, chosen);
  return CDRF_NEWFONT;
}

// The order of two items without a compare event: by caption (stText), by
// data (stData), or by caption and then data (stBoth).
int DefaultCompare(TSortType type, const std::string& text1, const std::string& text2, void* data1, void* data2) {
  const int byData = data1 < data2 ? -1 : data1 > data2 ? 1 : 0;
  if (type == stData) return byData;
  const int byText = AnsiCompareText(text1, text2);
  return byText == 0 && type == stBoth ? byData : byText;
}

// Asks an event whether something may happen; yes when nobody listens.
template <class Event, class... Args>
bool Allowed(const Event& event, Args... args) {
  bool allow = true;
  if (event) event(args..., allow);
  return allow;
}

// The notifications list and tree views share; true when `code` was one.
bool CommonViewNotify(TControl* control, UINT code) {
  if (code == static_cast<UINT>(NM_CLICK)) control->Click();
  else if (code == static_cast<UINT>(NM_DBLCLK)) control->DblClick();
  else return false;
  return true;
}

}  // namespace

// --- list view: columns ------------------------------------------------------------------

TListColumn::TListColumn(TCollection* collection) : TCollectionItem(collection) {}

void TListColumn::Assign(TPersistent* source) {
  if (auto* c = dynamic_cast<TListColumn*>(source)) {
    FCaption = c->FCaption;
    FWidth = c->FWidth;
    FAlignment = c->FAlignment;
    FImageIndex = c->FImageIndex;
    Tag = c->Tag;
    Changed(false);
    return;
  }
  TCollectionItem::Assign(source);
}

std::string TListColumn::GetDisplayName() { return FCaption.empty() ? TCollectionItem::GetDisplayName() : FCaption; }

TCustomListView* TListColumn::ListView() const {
  auto* columns = dynamic_cast<TListColumns*>(GetCollection());
  return columns ? columns->Owner() : nullptr;
}

void TListColumn::SetCaption(const std::string& caption) {
  FCaption = caption;
  Changed(false);
}

int TListColumn::GetWidth() {
  TCustomListView* lv = ListView();
  // Only the report view has columns to measure; the others keep the setting.
  if (lv && lv->HandleAllocated() && lv->FViewStyle == vsReport) {
    const int now = static_cast<int>(SendMessageA(lv->FHandle, LVM_GETCOLUMNWIDTH, GetIndex(), 0));
    // A fitted column (-1, -2) fits again in a new window.
    if (FWidth >= 0) FWidth = now;
    return now;
  }
  return FWidth;
}

void TListColumn::SetWidth(int width) {
  FWidth = width;
  Changed(false);
}

void TListColumn::SetAlignment(TAlignment alignment) {
  FAlignment = alignment;
  Changed(false);
}

void TListColumn::SetImageIndex(int index) {
  FImageIndex = index;
  Changed(false);
}

TListColumns::TListColumns(TCustomListView* listView) : TCollection(TListColumn::StaticClass()), FListView(listView) {}

TPersistent* TListColumns::GetOwner() { return FListView; }

void TListColumns::Update(TCollectionItem* item) {
  if (item) FListView->UpdateColumn(item->GetIndex());
  else FListView->UpdateColumns();
}

void TListColumns::Notify(TCollectionItem* item, TCollectionNotification action) {
  TCollection::Notify(item, action);
  // A column that goes leaves the window at once; added ones come with Update.
  if (action != cnAdded && FListView->HandleAllocated())
    SendMessageA(FListView->FHandle, LVM_DELETECOLUMN, item->GetIndex(), 0);
}

// --- list view: items ----------------------------------------------------------------------

namespace {
constexpr UINT kKeptStates = LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT | LVIS_DROPHILITED | LVIS_STATEIMAGEMASK |
                             LVIS_OVERLAYMASK;
}

// Sub-items tell their item when they change, so the row is drawn again.
class TListItemStrings : public TStringList {
 public:
  explicit TListItemStrings(TListItem* item) : FItem(item) {}

 protected:
  void Changed() override {
    TStringList::Changed();
    if (UpdateCount() == 0) FItem->SubItemsChanged();
  }

 private:
  TListItem* FItem;
};

TListItem::TListItem(TListItems* owner) : FOwner(owner), FSubItems(std::make_unique<TListItemStrings>(this)) {}

TListItem::~TListItem() = default;

TCustomListView* TListItem::ListView() const { return FOwner->Owner(); }

void TListItem::Assign(TPersistent* source) {
  if (auto* other = dynamic_cast<TListItem*>(source)) {
    FCaption = other->FCaption;
    FSubItems->Assign(other->FSubItems.get());
    FImageIndex = other->FImageIndex;
    Data = other->Data;
    // Selection and focus belong to one view; state image and overlay go along.
    SetState(LVIS_STATEIMAGEMASK | LVIS_OVERLAYMASK, other->GetState(LVIS_STATEIMAGEMASK | LVIS_OVERLAYMASK));
    Update();
    return;
  }
  TPersistent::Assign(source);
}

UINT TListItem::GetState(UINT mask) const {
  TCustomListView* lv = ListView();
  if (lv->HandleAllocated() && FIndex >= 0)
    return static_cast<UINT>(SendMessageA(lv->FHandle, LVM_GETITEMSTATE, FIndex, mask));
  return FState & mask;
}

void TListItem::SetState(UINT mask, UINT value) {
  FState = (FState & ~mask) | (value & mask);
  TCustomListView* lv = ListView();
  if (lv->HandleAllocated() && FIndex >= 0) {
    LVITEMA item{};
    item.stateMask = mask;
    item.state = value & mask;
    SendMessageA(lv->FHandle, LVM_SETITEMSTATE, FIndex, reinterpret_cast<LPARAM>(&item));
  }
}

void TListItem::SetCaption(const std::string& caption) {
  if (caption == FCaption) return;
  FCaption = caption;
  Update();
  ListView()->Change(this, LVIF_TEXT);
  if (ListView()->FSortType == stText || ListView()->FSortType == stBoth) ListView()->SortIfSorted();
}

void TListItem::SubItemsChanged() {
  Update();
  ListView()->Change(this, LVIF_TEXT);
}

void TListItem::SetImageIndex(int index) {
  if (index == FImageIndex) return;
  FImageIndex = index;
  Update();
  ListView()->Change(this, LVIF_IMAGE);
}

int TListItem::GetStateIndex() const { return static_cast<int>(GetState(LVIS_STATEIMAGEMASK) >> 12) - 1; }

void TListItem::SetStateIndex(int index) {
  SetState(LVIS_STATEIMAGEMASK, index >= 0 && index < 15 ? INDEXTOSTATEIMAGEMASK(index + 1) : 0);
}

int TListItem::GetOverlayIndex() const { return static_cast<int>(GetState(LVIS_OVERLAYMASK) >> 8) - 1; }

void TListItem::SetOverlayIndex(int index) {
  SetState(LVIS_OVERLAYMASK, index >= 0 && index < 15 ? INDEXTOOVERLAYMASK(index + 1) : 0);
}

bool TListItem::GetSelected() const { return GetState(LVIS_SELECTED) != 0; }
void TListItem::SetSelected(bool value) { SetState(LVIS_SELECTED, value ? LVIS_SELECTED : 0); }
bool TListItem::GetFocused() const { return GetState(LVIS_FOCUSED) != 0; }
void TListItem::SetFocused(bool value) { SetState(LVIS_FOCUSED, value ? LVIS_FOCUSED : 0); }
bool TListItem::GetChecked() const { return GetStateIndex() == 1; }
void TListItem::SetChecked(bool value) { SetStateIndex(value ? 1 : 0); }
bool TListItem::GetCut() const { return GetState(LVIS_CUT) != 0; }
void TListItem::SetCut(bool value) { SetState(LVIS_CUT, value ? LVIS_CUT : 0); }
bool TListItem::GetDropTarget() const { return GetState(LVIS_DROPHILITED) != 0; }
void TListItem::SetDropTarget(bool value) { SetState(LVIS_DROPHILITED, value ? LVIS_DROPHILITED : 0); }

void TListItem::Delete() { FOwner->Delete(FIndex); }

void TListItem::MakeVisible(bool partialOK) {
  TCustomListView* lv = ListView();
  if (lv->HandleAllocated()) SendMessageA(lv->FHandle, LVM_ENSUREVISIBLE, FIndex, partialOK);
}

RECT TListItem::DisplayRect(TDisplayCode code) const {
  static const int codes[] = {LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL, LVIR_SELECTBOUNDS};
  RECT r{codes[code], 0, 0, 0};
  TCustomListView* lv = ListView();
  if (!lv->HandleAllocated() || !SendMessageA(lv->FHandle, LVM_GETITEMRECT, FIndex, reinterpret_cast<LPARAM>(&r)))
    return RECT{0, 0, 0, 0};
  return r;
}

void TListItem::Update() {
  TCustomListView* lv = ListView();
  if (lv->HandleAllocated() && FIndex >= 0) SendMessageA(lv->FHandle, LVM_UPDATE, FIndex, 0);
}

bool TListItem::EditCaption() {
  TCustomListView* lv = ListView();
  if (!lv->HandleAllocated() || lv->FReadOnly) return false;
  SetFocus(lv->FHandle);
  return SendMessageA(lv->FHandle, LVM_EDITLABELA, FIndex, 0) != 0;
}

TListItems::TListItems(TCustomListView* owner) : FOwner(owner) {}

TListItems::~TListItems() = default;

void TListItems::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TListItems*>(source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  BeginUpdate();
  try {
    Clear();
    for (const auto& item : other->FItems) Add()->Assign(item.get());
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

TListItem* TListItems::Item(int index) const {
  if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
  return FItems[static_cast<size_t>(index)].get();
}

TListItem* TListItems::Add() { return AddItem(nullptr, -1); }

TListItem* TListItems::Insert(int index) { return AddItem(nullptr, index); }

TListItem* TListItems::AddItem(TListItem* source, int index) {
  if (index < 0 || index > Count()) index = Count();
  auto owned = std::make_unique<TListItem>(this);
  TListItem* item = owned.get();
  if (source) item->Assign(source);
  FItems.insert(FItems.begin() + index, std::move(owned));
  Renumber(index);
  InsertIntoWindow(item);
  FOwner->InsertItem(item);
  if (FUpdateCount == 0) FOwner->SortIfSorted();
  return item;
}

void TListItems::InsertIntoWindow(TListItem* item) {
  if (!FOwner->HandleAllocated()) return;
  HWND wnd = FOwner->FHandle;
  LVITEMA lv{};
  lv.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
  lv.iItem = item->FIndex;
  lv.pszText = LPSTR_TEXTCALLBACKA;
  lv.iImage = I_IMAGECALLBACK;
  lv.lParam = reinterpret_cast<LPARAM>(item);
  lv.stateMask = kKeptStates;
  lv.state = item->FState & kKeptStates;
  // The window's own notifications of this insertion are not the user's changes.
  FOwner->FChangingState = true;
  SendMessageA(wnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lv));
  // A view with check boxes makes every new item unchecked: the state goes again.
  if (item->FState & LVIS_STATEIMAGEMASK)
    SendMessageA(wnd, LVM_SETITEMSTATE, item->FIndex, reinterpret_cast<LPARAM>(&lv));
  for (int column = 1, n = FOwner->Columns()->Count(); column < n; ++column) {
    LVITEMA sub{};
    sub.iSubItem = column;
    sub.pszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(wnd, LVM_SETITEMTEXTA, item->FIndex, reinterpret_cast<LPARAM>(&sub));
  }
  FOwner->FChangingState = false;
}

void TListItems::Renumber(int from) {
  for (size_t i = static_cast<size_t>(std::max(from, 0)); i < FItems.size(); ++i) FItems[i]->FIndex = static_cast<int>(i);
}

void TListItems::Delete(int index) {
  TListItem* item = Item(index);
  FOwner->Delete(item);
  if (FOwner->HandleAllocated()) SendMessageA(FOwner->FHandle, LVM_DELETEITEM, index, 0);
  FItems.erase(FItems.begin() + index);
  Renumber(index);
}

void TListItems::Clear() {
  BeginUpdate();
  for (auto& item : FItems) FOwner->Delete(item.get());
  if (FOwner->HandleAllocated()) SendMessageA(FOwner->FHandle, LVM_DELETEALLITEMS, 0, 0);
  FItems.clear();
  EndUpdate();
}

int TListItems::IndexOf(const TListItem* item) const { return item && item->FOwner == this ? item->FIndex : -1; }

void TListItems::BeginUpdate() {
  if (FUpdateCount++ == 0 && FOwner->HandleAllocated()) SendMessageA(FOwner->FHandle, WM_SETREDRAW, FALSE, 0);
}

void TListItems::EndUpdate() {
  if (FUpdateCount == 0 || --FUpdateCount > 0) return;
  FOwner->SortIfSorted();
  if (FOwner->HandleAllocated()) {
    SendMessageA(FOwner->FHandle, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(FOwner->FHandle, nullptr, TRUE);
  }
}

void TListItems::Exchange(int index1, int index2) {
  if (index1 == index2) return;
  Item(index1);
  Item(index2);
  std::swap(FItems[static_cast<size_t>(index1)], FItems[static_cast<size_t>(index2)]);
  Renumber(std::min(index1, index2));
  if (!FOwner->HandleAllocated()) return;
  // The window's items swap their objects; their states swap with them.
  TListItem* a = FItems[static_cast<size_t>(index1)].get();
  TListItem* b = FItems[static_cast<size_t>(index2)].get();
  const UINT stateA = static_cast<UINT>(SendMessageA(FOwner->FHandle, LVM_GETITEMSTATE, index2, kKeptStates));
  const UINT stateB = static_cast<UINT>(SendMessageA(FOwner->FHandle, LVM_GETITEMSTATE, index1, kKeptStates));
  for (auto [item, state] : {std::pair{a, stateA}, std::pair{b, stateB}}) {
    LVITEMA lv{};
    lv.mask = LVIF_PARAM | LVIF_STATE;
    lv.iItem = item->FIndex;
    lv.lParam = reinterpret_cast<LPARAM>(item);
    lv.stateMask = kKeptStates;
    lv.state = state;
    FOwner->FChangingState = true;
    SendMessageA(FOwner->FHandle, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&lv));
    FOwner->FChangingState = false;
  }
}

// --- list view ---------------------------------------------------------------------------

TCustomListView::TCustomListView(TComponent* AOwner)
    : TWinControl(AOwner),
      FColumns(std::make_unique<TListColumns>(this)),
      FItems(std::make_unique<TListItems>(this)),
      FCanvas(std::make_unique<TControlCanvas>(this)) {
  // The window runs its own loop on a press; clicks come from its notifications.
  ControlStyle = {};
  FWidth = 250;
  FHeight = 150;
  FTabStop = true;
  FColor = clWindow;
  FParentColor = false;
  FBrush->SetColor(FColor);
  FLargeImages.OnChange = [this] { ImageListChanged(LVSIL_NORMAL); };
  FSmallImages.OnChange = [this] { ImageListChanged(LVSIL_SMALL); };
  FStateImages.OnChange = [this] { ImageListChanged(LVSIL_STATE); };
}

TCustomListView::~TCustomListView() {
  // The window goes first: its last notifications find the items still there.
  ComponentState.Include(csDestroying);
  DestroyHandle();
  FLargeImages.Set(nullptr);
  FSmallImages.Set(nullptr);
  FStateImages.Set(nullptr);
}

void TCustomListView::CreateParams(TCreateParams& p) {
  InitCommonControl(ICC_LISTVIEW_CLASSES);
  TWinControl::CreateParams(p);
  CreateSubClass(p, WC_LISTVIEWA);
  static const DWORD views[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
  // The image lists belong to their components, never to the window.
  p.Style |= views[FViewStyle] | LVS_SHAREIMAGELISTS | LVS_AUTOARRANGE;
  if (!FMultiSelect) p.Style |= LVS_SINGLESEL;
  if (!FReadOnly) p.Style |= LVS_EDITLABELS;
  if (!FHideSelection) p.Style |= LVS_SHOWSELALWAYS;
  if (!FShowColumnHeaders) p.Style |= LVS_NOCOLUMNHEADER;
  if (!FColumnClick) p.Style |= LVS_NOSORTHEADER;
  if (FIconArrangement == iaLeft) p.Style |= LVS_ALIGNLEFT;
  if (FBorderStyle == bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
}

DWORD TCustomListView::ExtendedStyles() const {
  DWORD ex = 0;
  if (FRowSelect) ex |= LVS_EX_FULLROWSELECT;
  if (FGridLines) ex |= LVS_EX_GRIDLINES;
  if (FCheckboxes) ex |= LVS_EX_CHECKBOXES;
  if (FHotTrack) ex |= LVS_EX_TRACKSELECT;
  return ex;
}

namespace {

// Off, a list or tree takes its columns and items in a fraction of the
// time; an update still running keeps it off until it ends. Only a shown
// window's: the default handling of the message would show a hidden one.
struct TQuietFill {
  HWND wnd;
  const int& updates;
  bool quiet;
  TQuietFill(HWND window, const int& updateCount)
      : wnd(window), updates(updateCount), quiet((GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0) {
    if (quiet) SendMessageA(wnd, WM_SETREDRAW, FALSE, 0);
  }
  ~TQuietFill() {
    if (quiet && updates == 0) SendMessageA(wnd, WM_SETREDRAW, TRUE, 0);
  }
};

}  // namespace

void TCustomListView::CreateHandleDone() {
  SendMessageA(FHandle, CCM_SETUNICODEFORMAT, FALSE, 0);
  {
    // Scrolling to the kept top row needs the list drawing again.
    TQuietFill quiet(FHandle, FItems->FUpdateCount);
    SendMessageA(FHandle, LVM_SETEXTENDEDLISTVIEWSTYLE, ~0u, ExtendedStyles());
    const COLORREF back = ColorToRGB(FColor);
    SendMessageA(FHandle, LVM_SETBKCOLOR, 0, back);
    SendMessageA(FHandle, LVM_SETTEXTBKCOLOR, 0, back);
    SendMessageA(FHandle, LVM_SETTEXTCOLOR, 0, ColorToRGB(Font()->GetColor()));
    ImageListChanged(LVSIL_NORMAL);
    ImageListChanged(LVSIL_SMALL);
    ImageListChanged(LVSIL_STATE);
    UpdateColumns();
    SendMessageA(FHandle, LVM_SETITEMCOUNT, FItems->Count(), 0);
    for (const auto& item : FItems->FItems) FItems->InsertIntoWindow(item.get());
  }
  if (FSavedTop > 0 && FSavedTop < FItems->Count()) {
    SendMessageA(FHandle, LVM_ENSUREVISIBLE, FItems->Count() - 1, FALSE);
    SendMessageA(FHandle, LVM_ENSUREVISIBLE, FSavedTop, FALSE);
  }
}

void TCustomListView::DestroyWnd() {
  if (FHandle && !ComponentState.Contains(csDestroying)) {
    // The window holds selection, focus and check marks: the items keep them.
    for (const auto& item : FItems->FItems)
      item->FState = static_cast<UINT>(SendMessageA(FHandle, LVM_GETITEMSTATE, item->FIndex, kKeptStates));
    for (int i = 0, n = FColumns->Count(); i < n; ++i) FColumns->Items(i)->GetWidth();
    FSavedTop = static_cast<int>(SendMessageA(FHandle, LVM_GETTOPINDEX, 0, 0));
  }
  TWinControl::DestroyWnd();
}

void TCustomListView::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
}

void TCustomListView::StyleChanged() {
  if (FHandle) RecreateWnd();
}

void TCustomListView::SetViewStyle(TViewStyle style) {
  if (style == FViewStyle) return;
  FViewStyle = style;
  if (FHandle) {
    // The view switches in place; nothing to re-create.
    static const DWORD views[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    SetWindowLongA(FHandle, GWL_STYLE, (GetWindowLongA(FHandle, GWL_STYLE) & ~LVS_TYPEMASK) | views[style]);
    InvalidateRect(FHandle, nullptr, TRUE);
  }
}

#define CLASSLIB_LV_STYLE_SETTER(Setter, Field) \
  void TCustomListView::Setter(bool value) {    \
    if (value == Field) return;                 \
    Field = value;                              \
    StyleChanged();                             \
  }
CLASSLIB_LV_STYLE_SETTER(SetMultiSelect, FMultiSelect)
CLASSLIB_LV_STYLE_SETTER(SetReadOnly, FReadOnly)
CLASSLIB_LV_STYLE_SETTER(SetHideSelection, FHideSelection)
CLASSLIB_LV_STYLE_SETTER(SetShowColumnHeaders, FShowColumnHeaders)
CLASSLIB_LV_STYLE_SETTER(SetColumnClick, FColumnClick)
#undef CLASSLIB_LV_STYLE_SETTER

#define CLASSLIB_LV_EXSTYLE_SETTER(Setter, Field)                                                    \
  void TCustomListView::Setter(bool value) {                                                         \
    Field = value;                                                                                   \
    if (FHandle) SendMessageA(FHandle, LVM_SETEXTENDEDLISTVIEWSTYLE, ~0u, ExtendedStyles());           \
  }
CLASSLIB_LV_EXSTYLE_SETTER(SetRowSelect, FRowSelect)
CLASSLIB_LV_EXSTYLE_SETTER(SetGridLines, FGridLines)
CLASSLIB_LV_EXSTYLE_SETTER(SetHotTrack, FHotTrack)
#undef CLASSLIB_LV_EXSTYLE_SETTER

void TCustomListView::SetCheckboxes(bool value) {
  if (value == FCheckboxes) return;
  FCheckboxes = value;
  if (!FHandle) {
    // Items start unchecked, as the window makes them.
    for (const auto& item : FItems->FItems)
      if (value && !(item->FState & LVIS_STATEIMAGEMASK)) item->FState |= INDEXTOSTATEIMAGEMASK(1);
    return;
  }
  SendMessageA(FHandle, LVM_SETEXTENDEDLISTVIEWSTYLE, ~0u, ExtendedStyles());
}

void TCustomListView::SetBorderStyle(TBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  StyleChanged();
}

void TCustomListView::SetIconArrangement(TIconArrangement value) {
  if (value == FIconArrangement) return;
  FIconArrangement = value;
  StyleChanged();
}

void TCustomListView::SetLargeImages(TCustomImageList* images) {
  FLargeImages.Set(images);
  ImageListChanged(LVSIL_NORMAL);
}
void TCustomListView::SetSmallImages(TCustomImageList* images) {
  FSmallImages.Set(images);
  ImageListChanged(LVSIL_SMALL);
}
void TCustomListView::SetStateImages(TCustomImageList* images) {
  FStateImages.Set(images);
  ImageListChanged(LVSIL_STATE);
}

void TCustomListView::ImageListChanged(int kind) {
  if (!FHandle) return;
  TCustomImageList* images = kind == LVSIL_NORMAL ? FLargeImages.Images()
                             : kind == LVSIL_SMALL ? FSmallImages.Images()
                                                   : FStateImages.Images();
  // Without state images of our own, a view with check boxes keeps the window's.
  if (kind == LVSIL_STATE && !images && FCheckboxes) return;
  SetImageList(images ? images->Handle() : nullptr, kind);
}

void TCustomListView::SetImageList(HIMAGELIST list, int kind) {
  if (FHandle) SendMessageA(FHandle, LVM_SETIMAGELIST, kind, reinterpret_cast<LPARAM>(list));
}

void TCustomListView::UpdateColumns() {
  if (!FHandle) return;
  const int have = static_cast<int>(
      SendMessageA(reinterpret_cast<HWND>(SendMessageA(FHandle, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0, n = FColumns->Count(); i < n; ++i) {
    if (i >= have) {
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH;
      column.cx = 10;
      SendMessageA(FHandle, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
      // Items there already take their new column's text by callback.
      for (const auto& item : FItems->FItems) {
        LVITEMA sub{};
        sub.iSubItem = i;
        sub.pszText = LPSTR_TEXTCALLBACKA;
        SendMessageA(FHandle, LVM_SETITEMTEXTA, item->FIndex, reinterpret_cast<LPARAM>(&sub));
      }
    }
    UpdateColumn(i);
  }
}

void TCustomListView::UpdateColumn(int index) {
  if (!FHandle || index < 0 || index >= FColumns->Count()) return;
  const int have = static_cast<int>(
      SendMessageA(reinterpret_cast<HWND>(SendMessageA(FHandle, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0));
  if (index >= have) {
    UpdateColumns();
    return;
  }
  TListColumn* c = FColumns->Items(index);
  static const int formats[] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER};
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_FMT;
  column.pszText = c->FCaption.data();
  // The first column is always left-aligned by the window.
  column.fmt = index == 0 ? LVCFMT_LEFT : formats[c->FAlignment];
  if (c->FImageIndex >= 0) {
    column.mask |= LVCF_IMAGE;
    column.fmt |= LVCFMT_IMAGE;
    column.iImage = c->FImageIndex;
  }
  SendMessageA(FHandle, LVM_SETCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
  SendMessageA(FHandle, LVM_SETCOLUMNWIDTH, index,
               c->FWidth == -1 ? LVSCW_AUTOSIZE : c->FWidth == -2 ? LVSCW_AUTOSIZE_USEHEADER : c->FWidth);
}

void TCustomListView::UpdateItems(int first, int last) {
  if (FHandle) SendMessageA(FHandle, LVM_REDRAWITEMS, first, last);
}

void TCustomListView::SetSortType(TSortType type) {
  if (type == FSortType) return;
  FSortType = type;
  SortIfSorted();
}

void TCustomListView::SortIfSorted() {
  if (FSortType != stNone && FItems->FUpdateCount == 0) AlphaSort();
}

int TCustomListView::DoCompare(TListItem* item1, TListItem* item2, LPARAM data) {
  int result = 0;
  if (OnCompare) {
    OnCompare(this, item1, item2, static_cast<int>(data), result);
  } else {
    result = DefaultCompare(FSortType, item1->FCaption, item2->FCaption, item1->Data, item2->Data);
  }
  return result;
}

bool TCustomListView::AlphaSort() {
  const TLVCompare compare = [this](TListItem* a, TListItem* b, LPARAM data) { return DoCompare(a, b, data); };
  return CustomSort(compare, 0);
}

int CALLBACK TCustomListView::SortThunk(LPARAM item1, LPARAM item2, LPARAM self) {
  auto* lv = reinterpret_cast<TCustomListView*>(self);
  return (*lv->FSortCompare)(reinterpret_cast<TListItem*>(item1), reinterpret_cast<TListItem*>(item2), lv->FSortData);
}

bool TCustomListView::CustomSort(const TLVCompare& compare, LPARAM data) {
  if (!compare) return false;
  if (!FHandle) {
    std::stable_sort(FItems->FItems.begin(), FItems->FItems.end(),
                     [&](const auto& a, const auto& b) { return compare(a.get(), b.get(), data) < 0; });
    FItems->Renumber(0);
    return true;
  }
  FSortCompare = &compare;
  FSortData = data;
  const bool ok = SendMessageA(FHandle, LVM_SORTITEMS, reinterpret_cast<WPARAM>(this),
                               reinterpret_cast<LPARAM>(&SortThunk)) != 0;
  FSortCompare = nullptr;
  SyncOrderFromWindow();
  return ok;
}

void TCustomListView::SyncOrderFromWindow() {
  // The window sorted its items: the list follows its order.
  std::vector<std::unique_ptr<TListItem>> ordered;
  ordered.reserve(FItems->FItems.size());
  for (auto& item : FItems->FItems) {
    LVITEMA lv{};
    lv.mask = LVIF_PARAM;
    lv.iItem = static_cast<int>(ordered.size());
    SendMessageA(FHandle, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&lv));
    (void)item;
    ordered.emplace_back(reinterpret_cast<TListItem*>(lv.lParam));
  }
  for (auto& item : FItems->FItems) item.release();
  FItems->FItems = std::move(ordered);
  FItems->Renumber(0);
}

TListItem* TCustomListView::ItemFromData(LPARAM data) const {
  auto* item = reinterpret_cast<TListItem*>(data);
  return item && item->FOwner == FItems.get() ? item : nullptr;
}

TListItem* TCustomListView::GetNextItem(TListItem* start, UINT flags) const {
  if (!HandleAllocated()) {
    const int from = start ? start->FIndex + 1 : 0;
    for (int i = from; i < FItems->Count(); ++i)
      if (FItems->FItems[static_cast<size_t>(i)]->FState & flags) return FItems->FItems[static_cast<size_t>(i)].get();
    return nullptr;
  }
  const int index = static_cast<int>(SendMessageA(FHandle, LVM_GETNEXTITEM, start ? start->FIndex : -1, flags));
  return index >= 0 && index < FItems->Count() ? FItems->FItems[static_cast<size_t>(index)].get() : nullptr;
}

TListItem* TCustomListView::GetSelected() const { return GetNextItem(nullptr, LVNI_SELECTED); }

void TCustomListView::SetSelected(TListItem* item) {
  if (!FMultiSelect || !item) ClearSelection();
  if (item) {
    item->SetSelected(true);
    item->SetFocused(true);
    item->MakeVisible(false);
  }
}

TListItem* TCustomListView::GetItemFocused() const { return GetNextItem(nullptr, LVNI_FOCUSED); }

void TCustomListView::SetItemFocused(TListItem* item) {
  if (item) item->SetFocused(true);
  else if (TListItem* focused = GetItemFocused()) focused->SetFocused(false);
}

int TCustomListView::SelCount() const {
  if (HandleAllocated()) return static_cast<int>(SendMessageA(FHandle, LVM_GETSELECTEDCOUNT, 0, 0));
  int n = 0;
  for (const auto& item : FItems->FItems) n += (item->FState & LVIS_SELECTED) ? 1 : 0;
  return n;
}

void TCustomListView::ClearSelection() {
  for (TListItem* item = GetSelected(); item; item = GetNextItem(item, LVNI_SELECTED)) item->SetSelected(false);
}

void TCustomListView::SelectAll() {
  if (!FMultiSelect) return;
  for (const auto& item : FItems->FItems) item->SetSelected(true);
}

TListItem* TCustomListView::GetItemAt(int x, int y) const {
  if (!HandleAllocated()) return nullptr;
  LVHITTESTINFO hit{};
  hit.pt = {x, y};
  const int index = static_cast<int>(SendMessageA(FHandle, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  return index >= 0 && index < FItems->Count() && (hit.flags & LVHT_ONITEM) ? FItems->Item(index) : nullptr;
}

TListItem* TCustomListView::GetTopItem() const {
  if (!HandleAllocated() || FItems->Count() == 0) return nullptr;
  const int index = static_cast<int>(SendMessageA(FHandle, LVM_GETTOPINDEX, 0, 0));
  return index >= 0 && index < FItems->Count() ? FItems->Item(index) : nullptr;
}

int TCustomListView::VisibleRowCount() const {
  return HandleAllocated() ? static_cast<int>(SendMessageA(FHandle, LVM_GETCOUNTPERPAGE, 0, 0)) : 0;
}

void TCustomListView::Scroll(int dx, int dy) {
  if (HandleAllocated()) SendMessageA(FHandle, LVM_SCROLL, dx, dy);
}

bool TCustomListView::IsEditing() const {
  return HandleAllocated() && SendMessageA(FHandle, LVM_GETEDITCONTROL, 0, 0) != 0;
}

void TCustomListView::Change(TListItem* item, int change) {
  if (!OnChange) return;
  const TItemChange kind = change == LVIF_TEXT ? ctText : change == LVIF_IMAGE ? ctImage : ctState;
  OnChange(this, item, kind);
}

bool TCustomListView::CanChange(TListItem* item, int change) {
  bool allow = true;
  if (OnChanging) {
    const TItemChange kind = change == LVIF_TEXT ? ctText : change == LVIF_IMAGE ? ctImage : ctState;
    OnChanging(this, item, kind, allow);
  }
  return allow;
}

void TCustomListView::Delete(TListItem* item) {
  if (OnDeletion && !ComponentState.Contains(csDestroying)) OnDeletion(this, item);
}

void TCustomListView::InsertItem(TListItem* item) {
  if (OnInsert) OnInsert(this, item);
}

void TCustomListView::ColClick(TListColumn* column) {
  if (OnColumnClick) OnColumnClick(this, column);
}

bool TCustomListView::CanEdit(TListItem* item) {
  bool allow = !FReadOnly;
  if (allow && OnEditing) OnEditing(this, item, allow);
  return allow;
}

void TCustomListView::Edit(const LVITEMA& lv) {
  TListItem* item = ItemFromData(lv.lParam);
  if (!item && lv.iItem >= 0 && lv.iItem < FItems->Count()) item = FItems->Item(lv.iItem);
  if (!item || !lv.pszText) return;
  std::string text = lv.pszText;
  if (OnEdited) OnEdited(this, item, text);
  item->SetCaption(text);
}

void TCustomListView::GetDispInfo(LVITEMA& lv) {
  TListItem* item = ItemFromData(lv.lParam);
  if (!item && lv.iItem >= 0 && lv.iItem < FItems->Count()) item = FItems->Item(lv.iItem);
  if (!item) return;
  if (lv.mask & LVIF_TEXT) {
    FDispText = lv.iSubItem == 0 ? item->FCaption
                : lv.iSubItem - 1 < item->FSubItems->Count() ? item->FSubItems->Get(lv.iSubItem - 1)
                                                              : std::string();
    CopyDispText(FDispText, lv.pszText, lv.cchTextMax);
  }
  if (lv.mask & LVIF_IMAGE) lv.iImage = lv.iSubItem == 0 ? item->FImageIndex : -1;
}

bool TCustomListView::IsCustomDrawn(int stage) const {
  (void)stage;
  return OnCustomDraw || OnCustomDrawItem || OnCustomDrawSubItem;
}

bool TCustomListView::CustomDraw(const RECT& rect, TCustomDrawStage stage) {
  bool defaultDraw = true;
  if (stage == cdPrePaint && OnCustomDraw) OnCustomDraw(this, rect, defaultDraw);
  return defaultDraw;
}

bool TCustomListView::CustomDrawItem(TListItem* item, TCustomDrawState state, TCustomDrawStage stage) {
  bool defaultDraw = true;
  if (stage == cdPrePaint && OnCustomDrawItem) OnCustomDrawItem(this, item, state, defaultDraw);
  return defaultDraw;
}

bool TCustomListView::CustomDrawSubItem(TListItem* item, int subItem, TCustomDrawState state, TCustomDrawStage stage) {
  bool defaultDraw = true;
  if (stage == cdPrePaint && OnCustomDrawSubItem) OnCustomDrawSubItem(this, item, subItem, state, defaultDraw);
  return defaultDraw;
}

void TCustomListView::CNCustomDraw(TMessage& m) {
  auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(m.LParam);
  const DWORD stage = cd->nmcd.dwDrawStage;
  m.Result = CDRF_DODEFAULT;
  if (!IsCustomDrawn(0)) return;
  if (stage == CDDS_PREPAINT) {
    TBorrowedCanvas canvas(FCanvas.get(), cd->nmcd.hdc, Font(), FColor);
    const bool go = CustomDraw(cd->nmcd.rc, cdPrePaint);
    m.Result = go ? CDRF_NOTIFYITEMDRAW : CDRF_SKIPDEFAULT;
    return;
  }
  if (!(stage & CDDS_ITEM) || DrawStageOf(stage) != cdPrePaint) return;
  TListItem* item = ItemFromData(cd->nmcd.lItemlParam);
  if (!item) return;
  const bool sub = (stage & CDDS_SUBITEM) != 0;
  m.Result = ItemPrePaint(FCanvas.get(), cd->nmcd, cd->clrText, cd->clrTextBk, Font(), FColor, [&](TCustomDrawState state) {
    return sub ? CustomDrawSubItem(item, cd->iSubItem, state, cdPrePaint) : CustomDrawItem(item, state, cdPrePaint);
  });
  if (m.Result == CDRF_NEWFONT && !sub && OnCustomDrawSubItem) m.Result |= CDRF_NOTIFYSUBITEMDRAW;
}

void TCustomListView::CNNotify(TMessage& m) {
  if (ComponentState.Contains(csDestroying)) return;
  auto* header = reinterpret_cast<NMHDR*>(m.LParam);
  switch (header->code) {
    case LVN_GETDISPINFOA:
      GetDispInfo(reinterpret_cast<NMLVDISPINFOA*>(m.LParam)->item);
      break;
    case LVN_GETDISPINFOW: {
      // The window may ask in wide characters; the answer is the same text.
      auto& lvw = reinterpret_cast<NMLVDISPINFOW*>(m.LParam)->item;
      LVITEMA lv{};
      lv.mask = lvw.mask & ~LVIF_TEXT;
      lv.iItem = lvw.iItem;
      lv.iSubItem = lvw.iSubItem;
      lv.lParam = lvw.lParam;
      GetDispInfo(lv);
      if (lvw.mask & LVIF_IMAGE) lvw.iImage = lv.iImage;
      if (lvw.mask & LVIF_TEXT) {
        lv.mask = LVIF_TEXT;
        char dummy[1];
        lv.pszText = dummy;
        lv.cchTextMax = 1;
        GetDispInfo(lv);
        CopyDispText(FDispText, lvw.pszText, lvw.cchTextMax);
      }
      break;
    }
    case LVN_ITEMCHANGING: {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(m.LParam);
      TListItem* item = ItemFromData(nm->lParam);
      if (!FChangingState && item && (nm->uChanged & LVIF_STATE) && !CanChange(item, LVIF_STATE)) m.Result = TRUE;
      break;
    }
    case LVN_ITEMCHANGED: {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(m.LParam);
      TListItem* item = nm->iItem >= 0 ? ItemFromData(nm->lParam) : nullptr;
      if (FChangingState || !(nm->uChanged & LVIF_STATE)) break;
      if (item) {
        // Kept in step, so the state is right while the window is re-made.
        item->FState = (item->FState & ~kKeptStates) | (nm->uNewState & kKeptStates);
        Change(item, LVIF_STATE);
      }
      if (((nm->uOldState ^ nm->uNewState) & LVIS_SELECTED) && OnSelectItem)
        OnSelectItem(this, item, (nm->uNewState & LVIS_SELECTED) != 0);
      break;
    }
    case LVN_COLUMNCLICK: {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(m.LParam);
      if (nm->iSubItem >= 0 && nm->iSubItem < FColumns->Count()) ColClick(FColumns->Items(nm->iSubItem));
      break;
    }
    case LVN_BEGINLABELEDITA: {
      auto* nm = reinterpret_cast<NMLVDISPINFOA*>(m.LParam);
      TListItem* item = ItemFromData(nm->item.lParam);
      if (!item && nm->item.iItem >= 0 && nm->item.iItem < FItems->Count()) item = FItems->Item(nm->item.iItem);
      m.Result = item && CanEdit(item) ? FALSE : TRUE;
      break;
    }
    case LVN_ENDLABELEDITA:
      // The item keeps the text: the window's stays a callback.
      Edit(reinterpret_cast<NMLVDISPINFOA*>(m.LParam)->item);
      m.Result = FALSE;
      break;
    case NM_CUSTOMDRAW:
      CNCustomDraw(m);
      break;
    default:
      CommonViewNotify(this, header->code);
      break;
  }
}

void TCustomListView::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_WANTSPECIALKEY:
      // Enter and Escape end the label editor, not the dialog.
      m.Result = IsEditing() && (m.WParam == VK_RETURN || m.WParam == VK_ESCAPE);
      return;
    case CN_NOTIFY:
      CNNotify(m);
      return;
    case CM_COLORCHANGED:
      TWinControl::WndProc(m);
      if (FHandle) {
        SendMessageA(FHandle, LVM_SETBKCOLOR, 0, ColorToRGB(FColor));
        SendMessageA(FHandle, LVM_SETTEXTBKCOLOR, 0, ColorToRGB(FColor));
        InvalidateRect(FHandle, nullptr, TRUE);
      }
      return;
    case CM_FONTCHANGED:
      TWinControl::WndProc(m);
      if (FHandle) SendMessageA(FHandle, LVM_SETTEXTCOLOR, 0, ColorToRGB(Font()->GetColor()));
      return;
    default:
      TWinControl::WndProc(m);
  }
}

// --- tree view: nodes --------------------------------------------------------------------

namespace {
// The focus bit of a node's state (the headers lack its name).
constexpr UINT kTvisFocused = 0x0001;
constexpr UINT kKeptNodeStates = TVIS_SELECTED | TVIS_EXPANDED | TVIS_CUT | TVIS_DROPHILITED | TVIS_BOLD |
                                 TVIS_STATEIMAGEMASK | TVIS_OVERLAYMASK;
}

TTreeNode::TTreeNode(TTreeNodes* owner) : FOwner(owner) {}

TTreeNode::~TTreeNode() {
  for (TTreeNode* child : FChildren) delete child;
}

TCustomTreeView* TTreeNode::TreeView() const { return FOwner->Owner(); }

void TTreeNode::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TTreeNode*>(source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  FText = other->FText;
  FImageIndex = other->FImageIndex;
  FSelectedIndex = other->FSelectedIndex;
  FHasChildren = other->FHasChildren;
  Data = other->Data;
  SetState(TVIS_STATEIMAGEMASK | TVIS_OVERLAYMASK, other->GetState(TVIS_STATEIMAGEMASK | TVIS_OVERLAYMASK));
  Update();
}

TTreeNode* TTreeNode::Item(int index) const {
  if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
  return FChildren[static_cast<size_t>(index)];
}

int TTreeNode::Index() const {
  const auto& siblings = FParent ? FParent->FChildren : FOwner->FRoots;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

int TTreeNode::Level() const {
  int level = 0;
  for (TTreeNode* p = FParent; p; p = p->FParent) ++level;
  return level;
}

int TTreeNode::AbsoluteIndex() const {
  int index = 0;
  for (const TTreeNode* n = FOwner->GetFirstNode(); n && n != this; n = n->GetNext()) ++index;
  return index;
}

bool TTreeNode::HasAsParent(const TTreeNode* node) const {
  for (TTreeNode* p = FParent; p; p = p->FParent)
    if (p == node) return true;
  return false;
}

TTreeNode* TTreeNode::GetNextSibling() const {
  const auto& siblings = FParent ? FParent->FChildren : FOwner->FRoots;
  const size_t i = static_cast<size_t>(Index()) + 1;
  return i < siblings.size() ? siblings[i] : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
  const auto& siblings = FParent ? FParent->FChildren : FOwner->FRoots;
  const int i = Index();
  return i > 0 ? siblings[static_cast<size_t>(i - 1)] : nullptr;
}

TTreeNode* TTreeNode::GetNext() const {
  if (!FChildren.empty()) return FChildren.front();
  for (const TTreeNode* n = this; n; n = n->FParent)
    if (TTreeNode* next = n->GetNextSibling()) return next;
  return nullptr;
}

TTreeNode* TTreeNode::GetPrev() const {
  TTreeNode* prev = GetPrevSibling();
  if (!prev) return FParent;
  while (!prev->FChildren.empty()) prev = prev->FChildren.back();
  return prev;
}

bool TTreeNode::IsVisible() const {
  for (TTreeNode* p = FParent; p; p = p->FParent)
    if (!p->GetExpanded()) return false;
  return true;
}

TTreeNode* TTreeNode::GetNextVisible() const {
  if (!FChildren.empty() && GetExpanded()) return FChildren.front();
  for (const TTreeNode* n = this; n; n = n->FParent)
    if (TTreeNode* next = n->GetNextSibling()) return next;
  return nullptr;
}

TTreeNode* TTreeNode::GetPrevVisible() const {
  TTreeNode* prev = GetPrevSibling();
  if (!prev) return FParent;
  while (!prev->FChildren.empty() && prev->GetExpanded()) prev = prev->FChildren.back();
  return prev;
}

UINT TTreeNode::GetState(UINT mask) const {
  TCustomTreeView* tv = TreeView();
  if (tv->HandleAllocated() && FItemId)
    return static_cast<UINT>(SendMessageA(tv->FHandle, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(FItemId), mask));
  return FState & mask;
}

void TTreeNode::SetState(UINT mask, UINT value) {
  FState = (FState & ~mask) | (value & mask);
  TCustomTreeView* tv = TreeView();
  if (tv->HandleAllocated() && FItemId) {
    TVITEMA item{};
    item.mask = TVIF_STATE;
    item.hItem = FItemId;
    item.stateMask = mask;
    item.state = value & mask;
    SendMessageA(tv->FHandle, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
}

void TTreeNode::Update() {
  TCustomTreeView* tv = TreeView();
  if (!tv->HandleAllocated() || !FItemId) return;
  // Text and images are callbacks: the window only needs to draw the node again.
  RECT r{};
  std::memcpy(&r, &FItemId, sizeof FItemId);
  if (SendMessageA(tv->FHandle, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&r)))
    InvalidateRect(tv->FHandle, &r, TRUE);
}

void TTreeNode::SetText(const std::string& text) {
  FText = text;
  Update();
  if (TreeView()->FSortType == stText || TreeView()->FSortType == stBoth) {
    TCustomTreeView* tv = TreeView();
    const TTVCompare compare = [tv](TTreeNode* a, TTreeNode* b, LPARAM data) { return tv->DoCompare(a, b, data); };
    tv->SortChildren(FParent, compare, 0, false);
  }
}

void TTreeNode::SetImageIndex(int index) {
  FImageIndex = index;
  Update();
}

void TTreeNode::SetSelectedIndex(int index) {
  FSelectedIndex = index;
  Update();
}

int TTreeNode::GetStateIndex() const { return static_cast<int>(GetState(TVIS_STATEIMAGEMASK) >> 12) - 1; }

void TTreeNode::SetStateIndex(int index) {
  SetState(TVIS_STATEIMAGEMASK, index >= 0 && index < 15 ? INDEXTOSTATEIMAGEMASK(index + 1) : 0);
}

int TTreeNode::GetOverlayIndex() const { return static_cast<int>(GetState(TVIS_OVERLAYMASK) >> 8) - 1; }

void TTreeNode::SetOverlayIndex(int index) {
  SetState(TVIS_OVERLAYMASK, index >= 0 && index < 15 ? INDEXTOOVERLAYMASK(index + 1) : 0);
}

bool TTreeNode::GetHasChildren() const { return FHasChildren || !FChildren.empty(); }

void TTreeNode::SetHasChildren(bool value) {
  FHasChildren = value;
  Update();
}

bool TTreeNode::GetExpanded() const { return GetState(TVIS_EXPANDED) != 0; }

void TTreeNode::SetExpanded(bool value) {
  if (value) Expand(false);
  else Collapse(false);
}

void TTreeNode::Expand(bool recurse) {
  TCustomTreeView* tv = TreeView();
  if (tv->HandleAllocated() && FItemId) {
    if (GetHasChildren()) SendMessageA(tv->FHandle, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(FItemId));
  } else if (GetHasChildren()) {
    FState |= TVIS_EXPANDED;
  }
  if (recurse)
    for (TTreeNode* child : FChildren) child->Expand(true);
}

void TTreeNode::Collapse(bool recurse) {
  TCustomTreeView* tv = TreeView();
  if (tv->HandleAllocated() && FItemId) SendMessageA(tv->FHandle, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(FItemId));
  else FState &= ~TVIS_EXPANDED;
  if (recurse)
    for (TTreeNode* child : FChildren) child->Collapse(true);
}

bool TTreeNode::GetSelected() const { return TreeView()->GetSelected() == this; }

void TTreeNode::SetSelected(bool value) {
  if (value) TreeView()->SetSelected(this);
  else if (GetSelected()) TreeView()->SetSelected(nullptr);
}

bool TTreeNode::GetFocused() const { return GetState(kTvisFocused) != 0; }
void TTreeNode::SetFocused(bool value) { SetState(kTvisFocused, value ? kTvisFocused : 0); }
bool TTreeNode::GetDropTarget() const { return GetState(TVIS_DROPHILITED) != 0; }
void TTreeNode::SetDropTarget(bool value) {
  TCustomTreeView* tv = TreeView();
  if (tv->HandleAllocated() && FItemId)
    SendMessageA(tv->FHandle, TVM_SELECTITEM, TVGN_DROPHILITE, value ? reinterpret_cast<LPARAM>(FItemId) : 0);
  else SetState(TVIS_DROPHILITED, value ? TVIS_DROPHILITED : 0);
}
bool TTreeNode::GetCut() const { return GetState(TVIS_CUT) != 0; }
void TTreeNode::SetCut(bool value) { SetState(TVIS_CUT, value ? TVIS_CUT : 0); }

void TTreeNode::Delete() { FOwner->Delete(this); }

void TTreeNode::DeleteChildren() {
  while (!FChildren.empty()) FOwner->Delete(FChildren.back());
}

void TTreeNode::MakeVisible() {
  TCustomTreeView* tv = TreeView();
  if (tv->HandleAllocated() && FItemId) SendMessageA(tv->FHandle, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(FItemId));
  else
    for (TTreeNode* p = FParent; p; p = p->FParent) p->FState |= TVIS_EXPANDED;
}

RECT TTreeNode::DisplayRect(bool textOnly) const {
  RECT r{};
  TCustomTreeView* tv = TreeView();
  if (!tv->HandleAllocated() || !FItemId) return r;
  std::memcpy(&r, &FItemId, sizeof FItemId);
  if (!SendMessageA(tv->FHandle, TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(&r))) return RECT{};
  return r;
}

bool TTreeNode::EditText() {
  TCustomTreeView* tv = TreeView();
  if (!tv->HandleAllocated() || !FItemId || tv->FReadOnly) return false;
  ::SetFocus(tv->FHandle);
  return SendMessageA(tv->FHandle, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(FItemId)) != 0;
}

void TTreeNode::EndEdit(bool cancel) {
  TCustomTreeView* tv = TreeView();
  if (tv->HandleAllocated()) SendMessageA(tv->FHandle, TVM_ENDEDITLABELNOW, cancel, 0);
}

void TTreeNode::MoveTo(TTreeNode* destination, TNodeAttachMode mode) {
  if (destination == this || (destination && destination->HasAsParent(this))) return;
  TCustomTreeView* tv = TreeView();
  // The node and its children keep their objects; the window gets them anew.
  if (tv->HandleAllocated()) ReadState();
  const bool wasSelected = tv->HandleAllocated() && GetSelected();
  if (tv->HandleAllocated() && FItemId) {
    tv->FFilling = true;
    SendMessageA(tv->FHandle, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(FItemId));
    tv->FFilling = false;
  }
  FOwner->Unlink(this);
  TTreeNode* parent = nullptr;
  size_t position = 0;
  if (!destination) {
    position = FOwner->FRoots.size();
  } else if (mode == naAddChild || mode == naAddChildFirst) {
    parent = destination;
    position = mode == naAddChild ? destination->FChildren.size() : 0;
  } else {
    parent = destination->FParent;
    const size_t at = static_cast<size_t>(destination->Index());
    position = mode == naAdd ? FOwner->SiblingsOf(parent).size() : mode == naAddFirst ? 0 : at;
  }
  FOwner->Link(this, parent, position);
  FOwner->FCount += 0;
  if (tv->HandleAllocated()) {
    TTreeNode* prev = GetPrevSibling();
    InsertIntoWindow(prev ? prev->FItemId : TVI_FIRST);
    if (wasSelected) tv->SetSelected(this);
  }
}

bool TTreeNode::AlphaSort(bool recurse) {
  TCustomTreeView* tv = TreeView();
  const TTVCompare compare = [tv](TTreeNode* a, TTreeNode* b, LPARAM data) { return tv->DoCompare(a, b, data); };
  return tv->SortChildren(this, compare, 0, recurse);
}

void TTreeNode::InsertIntoWindow(HTREEITEM after) {
  TCustomTreeView* tv = TreeView();
  TVINSERTSTRUCTA ins{};
  ins.hParent = FParent ? FParent->FItemId : TVI_ROOT;
  ins.hInsertAfter = after;
  ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE | TVIF_CHILDREN;
  ins.item.pszText = LPSTR_TEXTCALLBACKA;
  ins.item.iImage = I_IMAGECALLBACK;
  ins.item.iSelectedImage = I_IMAGECALLBACK;
  ins.item.cChildren = I_CHILDRENCALLBACK;
  ins.item.lParam = reinterpret_cast<LPARAM>(this);
  // Expansion is put back once the children are there.
  ins.item.stateMask = kKeptNodeStates & ~TVIS_EXPANDED & ~TVIS_SELECTED;
  ins.item.state = FState & ins.item.stateMask;
  const bool filling = tv->FFilling;
  tv->FFilling = true;
  FItemId = reinterpret_cast<HTREEITEM>(SendMessageA(tv->FHandle, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins)));
  HTREEITEM last = TVI_FIRST;
  for (TTreeNode* child : FChildren) {
    child->InsertIntoWindow(last);
    last = child->FItemId;
  }
  if ((FState & TVIS_EXPANDED) && GetHasChildren())
    SendMessageA(tv->FHandle, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(FItemId));
  tv->FFilling = filling;
}

void TTreeNode::ReadState() {
  TCustomTreeView* tv = TreeView();
  if (FItemId)
    FState = static_cast<UINT>(
        SendMessageA(tv->FHandle, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(FItemId), kKeptNodeStates));
  for (TTreeNode* child : FChildren) child->ReadState();
}

// --- tree view: the nodes' list ----------------------------------------------------------------

TTreeNodes::TTreeNodes(TCustomTreeView* owner) : FOwner(owner) {}

TTreeNodes::~TTreeNodes() {
  for (TTreeNode* node : FRoots) delete node;
}

void TTreeNodes::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TTreeNodes*>(source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  BeginUpdate();
  try {
    Clear();
    std::function<void(TTreeNode*, TTreeNode*)> copy = [&](TTreeNode* from, TTreeNode* parent) {
      TTreeNode* node = AddChild(parent, from->FText);
      node->Assign(from);
      for (TTreeNode* child : from->FChildren) copy(child, node);
    };
    for (TTreeNode* root : other->FRoots) copy(root, nullptr);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

TTreeNode* TTreeNodes::Item(int absoluteIndex) const {
  if (absoluteIndex < 0 || absoluteIndex >= FCount)
    throw EListError(Format("List index out of bounds (%d)", {absoluteIndex}));
  TTreeNode* n = GetFirstNode();
  for (int i = 0; i < absoluteIndex; ++i) n = n->GetNext();
  return n;
}

void TTreeNodes::Link(TTreeNode* node, TTreeNode* parent, size_t position) {
  auto& siblings = SiblingsOf(parent);
  node->FParent = parent;
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(position, siblings.size())), node);
}

void TTreeNodes::Unlink(TTreeNode* node) {
  auto& siblings = SiblingsOf(node->FParent);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
  if (node->FParent) node->FParent->Update();
  node->FParent = nullptr;
}

TTreeNode* TTreeNodes::InternalAdd(TTreeNode* relative, const std::string& text, void* data, TNodeAttachMode mode) {
  if (relative && relative->FOwner != this) throw EInvalidOperation("The node belongs to another tree");
  TTreeNode* parent = nullptr;
  size_t position = 0;
  switch (mode) {
    case naAdd:
    case naAddFirst:
      parent = relative ? relative->FParent : nullptr;
      position = mode == naAdd ? SiblingsOf(parent).size() : 0;
      break;
    case naAddChild:
    case naAddChildFirst:
      parent = relative;
      position = mode == naAddChild ? SiblingsOf(parent).size() : 0;
      break;
    case naInsert:
      parent = relative ? relative->FParent : nullptr;
      position = relative ? static_cast<size_t>(relative->Index()) : SiblingsOf(parent).size();
      break;
  }
  auto* node = new TTreeNode(this);
  node->FText = text;
  node->Data = data;
  // Check boxes start clear, as the window makes them.
  if (FOwner->FCheckboxes) node->FState |= INDEXTOSTATEIMAGEMASK(1);
  Link(node, parent, position);
  ++FCount;
  NodeAdded(node);
  return node;
}

void TTreeNodes::NodeAdded(TTreeNode* node) {
  if (FOwner->HandleAllocated()) {
    TTreeNode* prev = node->GetPrevSibling();
    node->InsertIntoWindow(prev ? prev->FItemId : TVI_FIRST);
    if (node->FParent) node->FParent->Update();
  }
  if (FOwner->FSortType != stNone && FUpdateCount == 0) {
    TCustomTreeView* tv = FOwner;
    const TTVCompare compare = [tv](TTreeNode* a, TTreeNode* b, LPARAM data) { return tv->DoCompare(a, b, data); };
    FOwner->SortChildren(node->FParent, compare, 0, false);
  }
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const std::string& text) { return InternalAdd(sibling, text, nullptr, naAdd); }
TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const std::string& text, void* data) {
  return InternalAdd(sibling, text, data, naAdd);
}
TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, const std::string& text) {
  return InternalAdd(sibling, text, nullptr, naAddFirst);
}
TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text) {
  return InternalAdd(parent, text, nullptr, naAddChild);
}
TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const std::string& text, void* data) {
  return InternalAdd(parent, text, data, naAddChild);
}
TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const std::string& text) {
  return InternalAdd(parent, text, nullptr, naAddChildFirst);
}
TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const std::string& text) {
  return InternalAdd(sibling, text, nullptr, naInsert);
}
TTreeNode* TTreeNodes::InsertObject(TTreeNode* sibling, const std::string& text, void* data) {
  return InternalAdd(sibling, text, data, naInsert);
}

void TTreeNodes::Delete(TTreeNode* node) {
  if (!node || node->FOwner != this || node->FDeleting) return;
  // Children first, as the window deletes them, each told to the program once.
  std::function<int(TTreeNode*)> mark = [&](TTreeNode* n) {
    n->FDeleting = true;
    int count = 1;
    for (TTreeNode* child : n->FChildren) count += mark(child);
    return count;
  };
  std::function<void(TTreeNode*)> tell = [&](TTreeNode* n) {
    for (TTreeNode* child : n->FChildren) tell(child);
    FOwner->Delete(n);
  };
  const int count = mark(node);
  tell(node);
  if (FOwner->FSavedSelected && (FOwner->FSavedSelected == node || FOwner->FSavedSelected->HasAsParent(node)))
    FOwner->FSavedSelected = nullptr;
  if (FOwner->HandleAllocated() && node->FItemId)
    SendMessageA(FOwner->FHandle, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(node->FItemId));
  Unlink(node);
  FCount -= count;
  delete node;
}

void TTreeNodes::Clear() {
  BeginUpdate();
  while (!FRoots.empty()) Delete(FRoots.back());
  EndUpdate();
}

void TTreeNodes::BeginUpdate() {
  if (FUpdateCount++ == 0 && FOwner->HandleAllocated()) SendMessageA(FOwner->FHandle, WM_SETREDRAW, FALSE, 0);
}

void TTreeNodes::EndUpdate() {
  if (FUpdateCount == 0 || --FUpdateCount > 0) return;
  if (FOwner->FSortType != stNone) FOwner->AlphaSort(true);
  if (FOwner->HandleAllocated()) {
    SendMessageA(FOwner->FHandle, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(FOwner->FHandle, nullptr, TRUE);
  }
}

TTreeNode* TTreeNodes::GetNode(HTREEITEM item) const {
  if (!item || !FOwner->HandleAllocated()) return nullptr;
  TVITEMA tv{};
  tv.mask = TVIF_PARAM;
  tv.hItem = item;
  if (!SendMessageA(FOwner->FHandle, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv))) return nullptr;
  return FOwner->NodeFromData(tv.lParam);
}

// --- tree view ---------------------------------------------------------------------------------

TCustomTreeView::TCustomTreeView(TComponent* AOwner)
    : TWinControl(AOwner), FNodes(std::make_unique<TTreeNodes>(this)), FCanvas(std::make_unique<TControlCanvas>(this)) {
  // The window runs its own loop on a press; clicks come from its notifications.
  ControlStyle = {};
  FWidth = 121;
  FHeight = 97;
  FTabStop = true;
  FColor = clWindow;
  FParentColor = false;
  FBrush->SetColor(FColor);
  FImages.OnChange = [this] {
    if (FHandle)
      SendMessageA(FHandle, TVM_SETIMAGELIST, TVSIL_NORMAL,
                   reinterpret_cast<LPARAM>(FImages.Images() ? FImages.Images()->Handle() : nullptr));
  };
  FStateImages.OnChange = [this] {
    if (FHandle && (FStateImages.Images() || !FCheckboxes))
      SendMessageA(FHandle, TVM_SETIMAGELIST, TVSIL_STATE,
                   reinterpret_cast<LPARAM>(FStateImages.Images() ? FStateImages.Images()->Handle() : nullptr));
  };
}

TCustomTreeView::~TCustomTreeView() {
  ComponentState.Include(csDestroying);
  DestroyHandle();
  FImages.Set(nullptr);
  FStateImages.Set(nullptr);
}

void TCustomTreeView::CreateParams(TCreateParams& p) {
  InitCommonControl(ICC_TREEVIEW_CLASSES);
  TWinControl::CreateParams(p);
  CreateSubClass(p, WC_TREEVIEWA);
  if (FShowButtons) p.Style |= TVS_HASBUTTONS;
  if (FShowLines) p.Style |= TVS_HASLINES;
  if (FShowRoot) p.Style |= TVS_LINESATROOT;
  if (!FReadOnly) p.Style |= TVS_EDITLABELS;
  if (!FHideSelection) p.Style |= TVS_SHOWSELALWAYS;
  if (FRowSelect) p.Style |= TVS_FULLROWSELECT;
  if (FHotTrack) p.Style |= TVS_TRACKSELECT;
  if (FCheckboxes) p.Style |= TVS_CHECKBOXES;
  if (FBorderStyle == bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomTreeView::CreateHandleDone() {
  SendMessageA(FHandle, CCM_SETUNICODEFORMAT, FALSE, 0);
  SendMessageA(FHandle, TVM_SETBKCOLOR, 0, ColorToRGB(FColor));
  SendMessageA(FHandle, TVM_SETTEXTCOLOR, 0, ColorToRGB(Font()->GetColor()));
  SendMessageA(FHandle, TVM_SETINDENT, FIndent, 0);
  FImages.OnChange();
  FStateImages.OnChange();
  FFilling = true;
  {
    TQuietFill quiet(FHandle, FNodes->FUpdateCount);
    HTREEITEM last = TVI_FIRST;
    for (TTreeNode* root : FNodes->FRoots) {
      root->InsertIntoWindow(last);
      last = root->FItemId;
    }
  }
  if (FSavedSelected) SendMessageA(FHandle, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(FSavedSelected->FItemId));
  if (FSavedTop) SendMessageA(FHandle, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(FSavedTop->FItemId));
  FSavedSelected = FSavedTop = nullptr;
  FFilling = false;
}

void TCustomTreeView::DestroyWnd() {
  if (FHandle && !ComponentState.Contains(csDestroying)) {
    for (TTreeNode* root : FNodes->FRoots) root->ReadState();
    FSavedSelected = GetSelected();
    FSavedTop = GetTopItem();
  }
  FFilling = true;
  TWinControl::DestroyWnd();
  FFilling = false;
  std::function<void(TTreeNode*)> forget = [&](TTreeNode* n) {
    n->FItemId = nullptr;
    for (TTreeNode* child : n->FChildren) forget(child);
  };
  for (TTreeNode* root : FNodes->FRoots) forget(root);
}

void TCustomTreeView::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
}

TTreeNode* TCustomTreeView::NodeFromData(LPARAM data) const {
  auto* node = reinterpret_cast<TTreeNode*>(data);
  return node && node->FOwner == FNodes.get() && !node->FDeleting ? node : nullptr;
}

TTreeNode* TCustomTreeView::GetSelected() const {
  if (!HandleAllocated()) return FSavedSelected;
  return FNodes->GetNode(reinterpret_cast<HTREEITEM>(SendMessageA(FHandle, TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

void TCustomTreeView::SetSelected(TTreeNode* node) {
  if (!HandleAllocated()) {
    FSavedSelected = node;
    return;
  }
  SendMessageA(FHandle, TVM_SELECTITEM, TVGN_CARET, node ? reinterpret_cast<LPARAM>(node->FItemId) : 0);
}

TTreeNode* TCustomTreeView::GetTopItem() const {
  if (!HandleAllocated()) return FSavedTop;
  return FNodes->GetNode(reinterpret_cast<HTREEITEM>(SendMessageA(FHandle, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0)));
}

void TCustomTreeView::SetTopItem(TTreeNode* node) {
  if (!HandleAllocated()) FSavedTop = node;
  else if (node) SendMessageA(FHandle, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(node->FItemId));
}

TTreeNode* TCustomTreeView::GetDropTarget() const {
  if (!HandleAllocated()) return nullptr;
  return FNodes->GetNode(reinterpret_cast<HTREEITEM>(SendMessageA(FHandle, TVM_GETNEXTITEM, TVGN_DROPHILITE, 0)));
}

TTreeNode* TCustomTreeView::GetNodeAt(int x, int y) const {
  if (!HandleAllocated()) return nullptr;
  TVHITTESTINFO hit{};
  hit.pt = {x, y};
  SendMessageA(FHandle, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  return (hit.flags & (TVHT_ONITEM | TVHT_ONITEMBUTTON)) ? FNodes->GetNode(hit.hItem) : nullptr;
}

bool TCustomTreeView::IsEditing() const {
  return HandleAllocated() && SendMessageA(FHandle, TVM_GETEDITCONTROL, 0, 0) != 0;
}

void TCustomTreeView::FullExpand() {
  for (TTreeNode* root : FNodes->FRoots) root->Expand(true);
}

void TCustomTreeView::FullCollapse() {
  for (TTreeNode* root : FNodes->FRoots) root->Collapse(true);
}

int TCustomTreeView::DoCompare(TTreeNode* node1, TTreeNode* node2, LPARAM data) {
  int result = 0;
  if (OnCompare) {
    OnCompare(this, node1, node2, static_cast<int>(data), result);
  } else {
    result = DefaultCompare(FSortType, node1->FText, node2->FText, node1->Data, node2->Data);
  }
  return result;
}

bool TCustomTreeView::AlphaSort(bool recurse) {
  const TTVCompare compare = [this](TTreeNode* a, TTreeNode* b, LPARAM data) { return DoCompare(a, b, data); };
  return CustomSort(compare, 0, recurse);
}

bool TCustomTreeView::CustomSort(const TTVCompare& compare, LPARAM data, bool recurse) {
  return SortChildren(nullptr, compare, data, recurse);
}

int CALLBACK TCustomTreeView::SortThunk(LPARAM node1, LPARAM node2, LPARAM self) {
  auto* tv = reinterpret_cast<TCustomTreeView*>(self);
  return (*tv->FSortCompare)(reinterpret_cast<TTreeNode*>(node1), reinterpret_cast<TTreeNode*>(node2), tv->FSortData);
}

bool TCustomTreeView::SortChildren(TTreeNode* parent, const TTVCompare& compare, LPARAM data, bool recurse) {
  if (!compare) return false;
  auto& children = FNodes->SiblingsOf(parent);
  if (HandleAllocated()) {
    const TTVCompare* saved = FSortCompare;
    FSortCompare = &compare;
    FSortData = data;
    TVSORTCB sort{};
    sort.hParent = parent ? parent->FItemId : TVI_ROOT;
    sort.lpfnCompare = &SortThunk;
    sort.lParam = reinterpret_cast<LPARAM>(this);
    SendMessageA(FHandle, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
    FSortCompare = saved;
    SyncChildrenFromWindow(parent);
  } else {
    std::stable_sort(children.begin(), children.end(), [&](TTreeNode* a, TTreeNode* b) { return compare(a, b, data) < 0; });
  }
  if (recurse)
    for (TTreeNode* child : children) SortChildren(child, compare, data, true);
  return true;
}

void TCustomTreeView::SyncChildrenFromWindow(TTreeNode* parent) {
  auto& children = FNodes->SiblingsOf(parent);
  std::vector<TTreeNode*> ordered;
  ordered.reserve(children.size());
  auto item = reinterpret_cast<HTREEITEM>(SendMessageA(FHandle, TVM_GETNEXTITEM, parent ? TVGN_CHILD : TVGN_ROOT,
                                                         parent ? reinterpret_cast<LPARAM>(parent->FItemId) : 0));
  for (; item; item = reinterpret_cast<HTREEITEM>(SendMessageA(FHandle, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))))
    if (TTreeNode* node = FNodes->GetNode(item)) ordered.push_back(node);
  if (ordered.size() == children.size()) children = std::move(ordered);
}

void TCustomTreeView::SetStyleBit(DWORD bit, bool on) {
  if (!FHandle) return;
  const DWORD style = static_cast<DWORD>(GetWindowLongA(FHandle, GWL_STYLE));
  SetWindowLongA(FHandle, GWL_STYLE, on ? style | bit : style & ~bit);
  InvalidateRect(FHandle, nullptr, TRUE);
}

void TCustomTreeView::SetShowButtons(bool value) {
  FShowButtons = value;
  SetStyleBit(TVS_HASBUTTONS, value);
}
void TCustomTreeView::SetShowLines(bool value) {
  FShowLines = value;
  SetStyleBit(TVS_HASLINES, value);
}
void TCustomTreeView::SetShowRoot(bool value) {
  FShowRoot = value;
  SetStyleBit(TVS_LINESATROOT, value);
}
void TCustomTreeView::SetReadOnly(bool value) {
  FReadOnly = value;
  SetStyleBit(TVS_EDITLABELS, !value);
}
void TCustomTreeView::SetHideSelection(bool value) {
  FHideSelection = value;
  SetStyleBit(TVS_SHOWSELALWAYS, !value);
}
void TCustomTreeView::SetRowSelect(bool value) {
  FRowSelect = value;
  SetStyleBit(TVS_FULLROWSELECT, value);
}
void TCustomTreeView::SetHotTrack(bool value) {
  FHotTrack = value;
  SetStyleBit(TVS_TRACKSELECT, value);
}

void TCustomTreeView::SetCheckboxes(bool value) {
  if (value == FCheckboxes) return;
  FCheckboxes = value;
  // The window makes its check images only when it is created with the style.
  if (value && !FHandle)
    for (TTreeNode* n = FNodes->GetFirstNode(); n; n = n->GetNext())
      if (!(n->FState & TVIS_STATEIMAGEMASK)) n->FState |= INDEXTOSTATEIMAGEMASK(1);
  if (FHandle) RecreateWnd();
}

void TCustomTreeView::SetBorderStyle(TBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  if (FHandle) RecreateWnd();
}

int TCustomTreeView::GetIndent() {
  if (FHandle) FIndent = static_cast<int>(SendMessageA(FHandle, TVM_GETINDENT, 0, 0));
  return FIndent;
}

void TCustomTreeView::SetIndent(int value) {
  FIndent = value;
  if (FHandle) SendMessageA(FHandle, TVM_SETINDENT, value, 0);
}

void TCustomTreeView::SetSortType(TSortType type) {
  if (type == FSortType) return;
  FSortType = type;
  if (type != stNone) AlphaSort(true);
}

void TCustomTreeView::SetImages(TCustomImageList* images) {
  FImages.Set(images);
  FImages.OnChange();
}

void TCustomTreeView::SetStateImages(TCustomImageList* images) {
  FStateImages.Set(images);
  FStateImages.OnChange();
}

bool TCustomTreeView::CanChange(TTreeNode* node) { return Allowed(OnChanging, static_cast<TObject*>(this), node); }

void TCustomTreeView::Change(TTreeNode* node) {
  if (OnChange) OnChange(this, node);
}

bool TCustomTreeView::CanExpand(TTreeNode* node) { return Allowed(OnExpanding, static_cast<TObject*>(this), node); }

void TCustomTreeView::Expand(TTreeNode* node) {
  if (OnExpanded) OnExpanded(this, node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* node) { return Allowed(OnCollapsing, static_cast<TObject*>(this), node); }

void TCustomTreeView::Collapse(TTreeNode* node) {
  if (OnCollapsed) OnCollapsed(this, node);
}

bool TCustomTreeView::CanEdit(TTreeNode* node) {
  bool allow = !FReadOnly;
  if (allow && OnEditing) OnEditing(this, node, allow);
  return allow;
}

void TCustomTreeView::Delete(TTreeNode* node) {
  if (OnDeletion && !ComponentState.Contains(csDestroying)) OnDeletion(this, node);
}

void TCustomTreeView::GetImageIndex(TTreeNode* node) {
  if (OnGetImageIndex) OnGetImageIndex(this, node);
}

void TCustomTreeView::GetSelectedIndex(TTreeNode* node) {
  if (OnGetSelectedIndex) OnGetSelectedIndex(this, node);
}

bool TCustomTreeView::IsCustomDrawn(int stage) const {
  (void)stage;
  return OnCustomDraw || OnCustomDrawItem;
}

bool TCustomTreeView::CustomDraw(const RECT& rect, TCustomDrawStage stage) {
  bool defaultDraw = true;
  if (stage == cdPrePaint && OnCustomDraw) OnCustomDraw(this, rect, defaultDraw);
  return defaultDraw;
}

bool TCustomTreeView::CustomDrawItem(TTreeNode* node, TCustomDrawState state, TCustomDrawStage stage) {
  bool defaultDraw = true;
  if (stage == cdPrePaint && OnCustomDrawItem) OnCustomDrawItem(this, node, state, defaultDraw);
  return defaultDraw;
}

void TCustomTreeView::CNCustomDraw(TMessage& m) {
  auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(m.LParam);
  const DWORD stage = cd->nmcd.dwDrawStage;
  m.Result = CDRF_DODEFAULT;
  if (!IsCustomDrawn(0)) return;
  if (stage == CDDS_PREPAINT) {
    TBorrowedCanvas canvas(FCanvas.get(), cd->nmcd.hdc, Font(), FColor);
    m.Result = CustomDraw(cd->nmcd.rc, cdPrePaint) ? CDRF_NOTIFYITEMDRAW : CDRF_SKIPDEFAULT;
    return;
  }
  if (stage != CDDS_ITEMPREPAINT) return;
  TTreeNode* node = NodeFromData(cd->nmcd.lItemlParam);
  if (!node) return;
  m.Result = ItemPrePaint(FCanvas.get(), cd->nmcd, cd->clrText, cd->clrTextBk, Font(), FColor,
                          [&](TCustomDrawState state) { return CustomDrawItem(node, state, cdPrePaint); });
}

void TCustomTreeView::CNNotify(TMessage& m) {
  if (ComponentState.Contains(csDestroying)) return;
  auto* header = reinterpret_cast<NMHDR*>(m.LParam);
  switch (header->code) {
    case TVN_GETDISPINFOA: {
      auto& item = reinterpret_cast<NMTVDISPINFOA*>(m.LParam)->item;
      TTreeNode* node = NodeFromData(item.lParam);
      if (!node) break;
      if (item.mask & TVIF_TEXT) {
        FDispText = node->FText;
        CopyDispText(FDispText, item.pszText, item.cchTextMax);
      }
      if (item.mask & TVIF_IMAGE) {
        GetImageIndex(node);
        item.iImage = node->FImageIndex;
      }
      if (item.mask & TVIF_SELECTEDIMAGE) {
        GetSelectedIndex(node);
        item.iSelectedImage = node->FSelectedIndex;
      }
      if (item.mask & TVIF_CHILDREN) item.cChildren = node->GetHasChildren() ? 1 : 0;
      break;
    }
    case TVN_GETDISPINFOW: {
      auto& item = reinterpret_cast<NMTVDISPINFOW*>(m.LParam)->item;
      TTreeNode* node = NodeFromData(item.lParam);
      if (!node) break;
      if (item.mask & TVIF_TEXT) CopyDispText(node->FText, item.pszText, item.cchTextMax);
      if (item.mask & TVIF_IMAGE) {
        GetImageIndex(node);
        item.iImage = node->FImageIndex;
      }
      if (item.mask & TVIF_SELECTEDIMAGE) {
        GetSelectedIndex(node);
        item.iSelectedImage = node->FSelectedIndex;
      }
      if (item.mask & TVIF_CHILDREN) item.cChildren = node->GetHasChildren() ? 1 : 0;
      break;
    }
    case TVN_SELCHANGINGA:
    case TVN_SELCHANGINGW: {
      if (FFilling) break;
      auto* nm = reinterpret_cast<NMTREEVIEWA*>(m.LParam);
      TTreeNode* node = NodeFromData(nm->itemNew.lParam);
      m.Result = CanChange(node) ? FALSE : TRUE;
      break;
    }
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW: {
      if (FFilling) break;
      auto* nm = reinterpret_cast<NMTREEVIEWA*>(m.LParam);
      Change(NodeFromData(nm->itemNew.lParam));
      break;
    }
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDINGW: {
      if (FFilling) break;
      auto* nm = reinterpret_cast<NMTREEVIEWA*>(m.LParam);
      TTreeNode* node = NodeFromData(nm->itemNew.lParam);
      if (!node) break;
      const bool allow = (nm->action & TVE_EXPAND) ? CanExpand(node) : CanCollapse(node);
      m.Result = allow ? FALSE : TRUE;
      break;
    }
    case TVN_ITEMEXPANDEDA:
    case TVN_ITEMEXPANDEDW: {
      if (FFilling) break;
      auto* nm = reinterpret_cast<NMTREEVIEWA*>(m.LParam);
      TTreeNode* node = NodeFromData(nm->itemNew.lParam);
      if (!node) break;
      if (nm->action & TVE_EXPAND) Expand(node);
      else Collapse(node);
      break;
    }
    case TVN_BEGINLABELEDITA: {
      TTreeNode* node = NodeFromData(reinterpret_cast<NMTVDISPINFOA*>(m.LParam)->item.lParam);
      m.Result = node && CanEdit(node) ? FALSE : TRUE;
      break;
    }
    case TVN_ENDLABELEDITA: {
      auto& item = reinterpret_cast<NMTVDISPINFOA*>(m.LParam)->item;
      TTreeNode* node = NodeFromData(item.lParam);
      if (node && item.pszText) {
        std::string text = item.pszText;
        if (OnEdited) OnEdited(this, node, text);
        node->SetText(text);
      }
      // The node keeps the text; the window's stays a callback.
      m.Result = FALSE;
      break;
    }
    case NM_CUSTOMDRAW:
      CNCustomDraw(m);
      break;
    default:
      CommonViewNotify(this, header->code);
      break;
  }
}

void TCustomTreeView::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_WANTSPECIALKEY:
      // Enter and Escape end the label editor, not the dialog.
      m.Result = IsEditing() && (m.WParam == VK_RETURN || m.WParam == VK_ESCAPE);
      return;
    case CN_NOTIFY:
      CNNotify(m);
      return;
    case CM_COLORCHANGED:
      TWinControl::WndProc(m);
      if (FHandle) SendMessageA(FHandle, TVM_SETBKCOLOR, 0, ColorToRGB(FColor));
      return;
    case CM_FONTCHANGED:
      TWinControl::WndProc(m);
      if (FHandle) SendMessageA(FHandle, TVM_SETTEXTCOLOR, 0, ColorToRGB(Font()->GetColor()));
      return;
    default:
      TWinControl::WndProc(m);
  }
}

// --- tab control ---------------------------------------------------------------------------

// The tabs' captions: every change goes to the window at once.
class TTabControl::TTabStrings : public TStringList {
 public:
  explicit TTabStrings(TTabControl* control) : FControl(control) {}

 protected:
  void Changed() override {
    TStringList::Changed();
    if (UpdateCount() == 0) FControl->UpdateTabs();
  }

 private:
  TTabControl* FControl;
};

TTabControl::TTabControl(TComponent* AOwner) : TWinControl(AOwner), FTabs(std::make_unique<TTabStrings>(this)) {
  ControlStyle = {csAcceptsControls, csDoubleClicks};
  FWidth = 289;
  FHeight = 193;
  FTabStop = true;
  FImages.OnChange = [this] {
    if (!FHandle) return;
    SendMessageA(FHandle, TCM_SETIMAGELIST, 0,
                 reinterpret_cast<LPARAM>(FImages.Images() ? FImages.Images()->Handle() : nullptr));
    UpdateTabs();
  };
}

TTabControl::~TTabControl() {
  ComponentState.Include(csDestroying);
  DestroyHandle();
  FImages.Set(nullptr);
}

void TTabControl::CreateParams(TCreateParams& p) {
  InitCommonControl(ICC_TAB_CLASSES);
  TWinControl::CreateParams(p);
  CreateSubClass(p, WC_TABCONTROLA);
  p.Style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  if (FMultiLine) p.Style |= TCS_MULTILINE;
}

void TTabControl::CreateHandleDone() {
  FImages.OnChange();
  UpdateTabs();
  Realign();
}

void TTabControl::DestroyWnd() {
  if (FHandle) FTabIndex = static_cast<int>(SendMessageA(FHandle, TCM_GETCURSEL, 0, 0));
  TWinControl::DestroyWnd();
}

void TTabControl::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
}

void TTabControl::UpdateTabs() {
  if (!FHandle) return;
  const int selected = FTabIndex;
  SendMessageA(FHandle, TCM_DELETEALLITEMS, 0, 0);
  for (int i = 0, n = FTabs->Count(); i < n; ++i) {
    std::string text = FTabs->Get(i);
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = text.data();
    item.iImage = GetImageIndex(i);
    SendMessageA(FHandle, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
  }
  FTabIndex = selected < FTabs->Count() ? selected : FTabs->Count() - 1;
  SendMessageA(FHandle, TCM_SETCURSEL, FTabIndex, 0);
  Realign();
}

int TTabControl::GetImageIndex(int tabIndex) {
  int index = GetImages() ? tabIndex : -1;
  if (OnGetImageIndex) OnGetImageIndex(this, tabIndex, index);
  return index;
}

int TTabControl::GetTabIndex() {
  if (FHandle) FTabIndex = static_cast<int>(SendMessageA(FHandle, TCM_GETCURSEL, 0, 0));
  return FTabIndex;
}

void TTabControl::SetTabIndex(int index) {
  if (index < -1 || index >= FTabs->Count()) index = -1;
  FTabIndex = index;
  if (FHandle) SendMessageA(FHandle, TCM_SETCURSEL, index, 0);
}

void TTabControl::SetImages(TCustomImageList* images) {
  FImages.Set(images);
  FImages.OnChange();
}

void TTabControl::SetMultiLine(bool value) {
  if (value == FMultiLine) return;
  FMultiLine = value;
  if (FHandle) RecreateWnd();
}

RECT TTabControl::TabRect(int index) {
  RECT r{};
  if (FHandle) SendMessageA(FHandle, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
  return r;
}

int TTabControl::IndexOfTabAt(int x, int y) {
  if (!FHandle) return -1;
  TCHITTESTINFO hit{{x, y}, 0};
  return static_cast<int>(SendMessageA(FHandle, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

void TTabControl::AdjustClientRect(RECT& rect) {
  if (FHandle) {
    SendMessageA(FHandle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
  } else {
    rect.left += 4;
    rect.top += 24;
    rect.right -= 4;
    rect.bottom -= 4;
  }
}

void TTabControl::CNNotify(TMessage& m) {
  const auto* header = reinterpret_cast<const NMHDR*>(m.LParam);
  if (header->code == static_cast<UINT>(TCN_SELCHANGING)) {
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    m.Result = allow ? FALSE : TRUE;
  } else if (header->code == static_cast<UINT>(TCN_SELCHANGE)) {
    FTabIndex = static_cast<int>(SendMessageA(FHandle, TCM_GETCURSEL, 0, 0));
    if (OnChange) OnChange(this);
  }
}

void TTabControl::WndProc(TMessage& m) {
  if (m.Msg == CN_NOTIFY) {
    CNNotify(m);
    return;
  }
  TWinControl::WndProc(m);
}

// --- status bar ----------------------------------------------------------------------------

TStatusPanel::TStatusPanel(TCollection* collection) : TCollectionItem(collection) {}

void TStatusPanel::Assign(TPersistent* source) {
  if (auto* p = dynamic_cast<TStatusPanel*>(source)) {
    FText = p->FText;
    FWidth = p->FWidth;
    FAlignment = p->FAlignment;
    FBevel = p->FBevel;
    FStyle = p->FStyle;
    Changed(false);
    return;
  }
  TCollectionItem::Assign(source);
}

std::string TStatusPanel::GetDisplayName() { return FText.empty() ? TCollectionItem::GetDisplayName() : FText; }

void TStatusPanel::SetText(const std::string& text) {
  if (text == FText) return;
  FText = text;
  Changed(false);
}
void TStatusPanel::SetWidth(int width) {
  FWidth = width;
  Changed(true);
}
void TStatusPanel::SetAlignment(TAlignment alignment) {
  FAlignment = alignment;
  Changed(false);
}
void TStatusPanel::SetBevel(TStatusPanelBevel bevel) {
  FBevel = bevel;
  Changed(false);
}
void TStatusPanel::SetStyle(TStatusPanelStyle style) {
  FStyle = style;
  Changed(false);
}

TStatusPanels::TStatusPanels(TStatusBar* statusBar) : TCollection(TStatusPanel::StaticClass()), FStatusBar(statusBar) {}

TPersistent* TStatusPanels::GetOwner() { return FStatusBar; }

void TStatusPanels::Update(TCollectionItem* item) {
  if (item) FStatusBar->UpdatePanel(item->GetIndex());
  else FStatusBar->UpdatePanels();
}

TStatusBar::TStatusBar(TComponent* AOwner)
    : TWinControl(AOwner), FPanels(std::make_unique<TStatusPanels>(this)), FCanvas(std::make_unique<TControlCanvas>(this)) {
  ControlStyle = {};
  FAlign = alBottom;
  FWidth = 150;
  FHeight = 19;
  FColor = clBtnFace;
  FParentColor = false;
  FBrush->SetColor(FColor);
}

TStatusBar::~TStatusBar() {
  ComponentState.Include(csDestroying);
  DestroyHandle();
}

void TStatusBar::CreateParams(TCreateParams& p) {
  InitCommonControl(ICC_BAR_CLASSES);
  TWinControl::CreateParams(p);
  CreateSubClass(p, STATUSCLASSNAMEA);
  // The layer places the bar itself (Align), not the window's parent.
  p.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
  if (FSizeGrip) p.Style |= SBARS_SIZEGRIP;
}

void TStatusBar::CreateHandleDone() { UpdatePanels(); }

void TStatusBar::SetSimplePanel(bool value) {
  FSimplePanel = value;
  if (FHandle) {
    SendMessageA(FHandle, SB_SIMPLE, value, 0);
    UpdatePanels();
  }
}

void TStatusBar::SetSimpleText(const std::string& text) {
  FSimpleText = text;
  if (FHandle && FSimplePanel) SendMessageA(FHandle, SB_SETTEXTA, 255 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(text.c_str()));
}

void TStatusBar::SetSizeGrip(bool value) {
  if (value == FSizeGrip) return;
  FSizeGrip = value;
  if (FHandle) RecreateWnd();
}

void TStatusBar::UpdatePanels() {
  if (!FHandle) return;
  if (FSimplePanel) {
    SendMessageA(FHandle, SB_SIMPLE, TRUE, 0);
    SendMessageA(FHandle, SB_SETTEXTA, 255 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(FSimpleText.c_str()));
    return;
  }
  const int count = std::min(FPanels->Count(), 64);
  // Each panel ends where the next begins; the last one takes the rest.
  std::vector<int> rights(static_cast<size_t>(std::max(count, 1)), -1);
  int right = 0;
  for (int i = 0; i < count; ++i) {
    right += FPanels->Items(i)->GetWidth();
    rights[static_cast<size_t>(i)] = i == count - 1 ? -1 : right;
  }
  SendMessageA(FHandle, SB_SETPARTS, std::max(count, 1), reinterpret_cast<LPARAM>(rights.data()));
  for (int i = 0; i < count; ++i) UpdatePanel(i);
}

void TStatusBar::UpdatePanel(int index) {
  if (!FHandle || FSimplePanel || index < 0 || index >= FPanels->Count() || index >= 64) return;
  TStatusPanel* panel = FPanels->Items(index);
  static const WPARAM bevels[] = {SBT_NOBORDERS, 0, SBT_POPOUT};
  WPARAM how = static_cast<WPARAM>(index) | bevels[panel->GetBevel()];
  if (panel->GetStyle() == psOwnerDraw) {
    how |= SBT_OWNERDRAW;
    SendMessageA(FHandle, SB_SETTEXTA, how, reinterpret_cast<LPARAM>(panel));
    return;
  }
  // The window aligns a text by the tabs in front of it.
  std::string text = panel->GetAlignment() == taCenter         ? "\t" + panel->GetText()
                     : panel->GetAlignment() == taRightJustify ? "\t\t" + panel->GetText()
                                                               : panel->GetText();
  SendMessageA(FHandle, SB_SETTEXTA, how, reinterpret_cast<LPARAM>(text.c_str()));
}

void TStatusBar::DrawPanel(TStatusPanel* panel, const RECT& rect) {
  if (OnDrawPanel) OnDrawPanel(this, panel, rect);
  else FCanvas->FillRect(rect);
}

void TStatusBar::CNDrawItem(TMessage& m) {
  auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
  const int index = static_cast<int>(d->itemID);
  if (index < 0 || index >= FPanels->Count()) return;
  TBorrowedCanvas canvas(FCanvas.get(), d->hDC, Font(), FColor);
  DrawPanel(FPanels->Items(index), d->rcItem);
  m.Result = TRUE;
}

void TStatusBar::WndProc(TMessage& m) {
  if (m.Msg == CN_DRAWITEM) {
    CNDrawItem(m);
    return;
  }
  TWinControl::WndProc(m);
  if (m.Msg == WM_SIZE && FHandle) UpdatePanels();
}

// --- header ----------------------------------------------------------------------------------

THeaderSection::THeaderSection(TCollection* collection) : TCollectionItem(collection) {}

void THeaderSection::Assign(TPersistent* source) {
  if (auto* s = dynamic_cast<THeaderSection*>(source)) {
    FText = s->FText;
    FWidth = s->FWidth;
    FMinWidth = s->FMinWidth;
    FMaxWidth = s->FMaxWidth;
    FAlignment = s->FAlignment;
    FImageIndex = s->FImageIndex;
    AllowClick = s->AllowClick;
    Changed(false);
    return;
  }
  TCollectionItem::Assign(source);
}

std::string THeaderSection::GetDisplayName() { return FText.empty() ? TCollectionItem::GetDisplayName() : FText; }

THeaderControl* THeaderSection::Header() const {
  auto* sections = dynamic_cast<THeaderSections*>(GetCollection());
  return sections ? static_cast<THeaderControl*>(sections->GetOwner()) : nullptr;
}

void THeaderSection::SetText(const std::string& text) {
  FText = text;
  Changed(false);
}

int THeaderSection::GetWidth() {
  THeaderControl* h = Header();
  if (h && h->HandleAllocated()) {
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    if (SendMessageA(h->FHandle, HDM_GETITEMA, GetIndex(), reinterpret_cast<LPARAM>(&item))) FWidth = item.cxy;
  }
  return FWidth;
}

void THeaderSection::SetWidth(int width) {
  FWidth = std::clamp(width, FMinWidth, std::max(FMinWidth, FMaxWidth));
  Changed(true);
}
void THeaderSection::SetMinWidth(int width) {
  FMinWidth = width;
  SetWidth(FWidth);
}
void THeaderSection::SetMaxWidth(int width) {
  FMaxWidth = width;
  SetWidth(FWidth);
}
void THeaderSection::SetAlignment(TAlignment alignment) {
  FAlignment = alignment;
  Changed(false);
}
void THeaderSection::SetImageIndex(int index) {
  FImageIndex = index;
  Changed(false);
}

int THeaderSection::Left() {
  int left = 0;
  auto* sections = static_cast<THeaderSections*>(GetCollection());
  for (int i = 0; i < GetIndex(); ++i) left += sections->Items(i)->GetWidth();
  return left;
}

THeaderSections::THeaderSections(THeaderControl* header) : TCollection(THeaderSection::StaticClass()), FHeader(header) {}

TPersistent* THeaderSections::GetOwner() { return FHeader; }

void THeaderSections::Update(TCollectionItem* item) {
  if (item) FHeader->UpdateSection(item->GetIndex());
  else FHeader->UpdateSections();
}

THeaderControl::THeaderControl(TComponent* AOwner) : TWinControl(AOwner), FSections(std::make_unique<THeaderSections>(this)) {
  ControlStyle = {};
  FAlign = alTop;
  FWidth = 250;
  FHeight = 17;
  FImages.OnChange = [this] {
    if (FHandle)
      SendMessageA(FHandle, HDM_SETIMAGELIST, 0,
                   reinterpret_cast<LPARAM>(FImages.Images() ? FImages.Images()->Handle() : nullptr));
  };
}

THeaderControl::~THeaderControl() {
  ComponentState.Include(csDestroying);
  DestroyHandle();
  FImages.Set(nullptr);
}

void THeaderControl::CreateParams(TCreateParams& p) {
  InitCommonControl(ICC_LISTVIEW_CLASSES);
  TWinControl::CreateParams(p);
  CreateSubClass(p, WC_HEADERA);
  p.Style |= HDS_BUTTONS | HDS_HORZ;
  if (FHotTrack) p.Style |= HDS_HOTTRACK;
}

void THeaderControl::CreateHandleDone() {
  FImages.OnChange();
  UpdateSections();
}

void THeaderControl::DestroyWnd() {
  if (FHandle && !ComponentState.Contains(csDestroying))
    for (int i = 0; i < FSections->Count(); ++i) FSections->Items(i)->GetWidth();
  TWinControl::DestroyWnd();
}

void THeaderControl::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
}

void THeaderControl::SetImages(TCustomImageList* images) {
  FImages.Set(images);
  FImages.OnChange();
}

void THeaderControl::SetHotTrack(bool value) {
  if (value == FHotTrack) return;
  FHotTrack = value;
  if (FHandle) RecreateWnd();
}

void THeaderControl::UpdateSections() {
  if (!FHandle) return;
  while (SendMessageA(FHandle, HDM_GETITEMCOUNT, 0, 0) > FSections->Count()) SendMessageA(FHandle, HDM_DELETEITEM, 0, 0);
  for (int i = 0; i < FSections->Count(); ++i) UpdateSection(i);
}

void THeaderControl::UpdateSection(int index) {
  if (!FHandle || index < 0 || index >= FSections->Count()) return;
  THeaderSection* s = FSections->Items(index);
  static const int formats[] = {HDF_LEFT, HDF_RIGHT, HDF_CENTER};
  HDITEMA item{};
  item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
  item.pszText = s->FText.data();
  item.cxy = s->FWidth;
  item.fmt = formats[s->FAlignment] | HDF_STRING;
  if (s->FImageIndex >= 0) {
    item.mask |= HDI_IMAGE;
    item.fmt |= HDF_IMAGE;
    item.iImage = s->FImageIndex;
  }
  const bool exists = index < SendMessageA(FHandle, HDM_GETITEMCOUNT, 0, 0);
  SendMessageA(FHandle, exists ? HDM_SETITEMA : HDM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
}

void THeaderControl::SectionClick(THeaderSection* section) {
  if (OnSectionClick) OnSectionClick(this, section);
}

void THeaderControl::SectionResize(THeaderSection* section) {
  if (OnSectionResize) OnSectionResize(this, section);
}

void THeaderControl::CNNotify(TMessage& m) {
  auto* nm = reinterpret_cast<NMHEADERA*>(m.LParam);
  const UINT code = nm->hdr.code;
  if (nm->iItem < 0 || nm->iItem >= FSections->Count()) return;
  THeaderSection* section = FSections->Items(nm->iItem);
  // The window may speak either character set.
  if (code == HDN_ITEMCLICKA || code == HDN_ITEMCLICKW) {
    if (section->AllowClick) SectionClick(section);
  } else if (code == HDN_ITEMCHANGINGA || code == HDN_ITEMCHANGINGW) {
    if (nm->pitem && (nm->pitem->mask & HDI_WIDTH) &&
        (nm->pitem->cxy < section->FMinWidth || nm->pitem->cxy > section->FMaxWidth))
      m.Result = TRUE;
  } else if (code == HDN_ENDTRACKA || code == HDN_ENDTRACKW || code == HDN_ITEMCHANGEDA || code == HDN_ITEMCHANGEDW) {
    if (nm->pitem && (nm->pitem->mask & HDI_WIDTH) && nm->pitem->cxy != section->FWidth) {
      section->FWidth = nm->pitem->cxy;
      SectionResize(section);
    }
  }
}

void THeaderControl::WndProc(TMessage& m) {
  if (m.Msg == CN_NOTIFY) {
    CNNotify(m);
    return;
  }
  TWinControl::WndProc(m);
}

// --- date and time picker ----------------------------------------------------------------------

namespace {

SYSTEMTIME ToSystemTime(TDateTime value) {
  SYSTEMTIME st{};
  int y, mo, d, h, mi, s, ms;
  DecodeDate(value, y, mo, d);
  DecodeTime(value, h, mi, s, ms);
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(mo);
  st.wDay = static_cast<WORD>(d);
  st.wDayOfWeek = static_cast<WORD>(DayOfWeek(value) - 1);
  st.wHour = static_cast<WORD>(h);
  st.wMinute = static_cast<WORD>(mi);
  st.wSecond = static_cast<WORD>(s);
  st.wMilliseconds = static_cast<WORD>(ms);
  return st;
}

TDateTime FromSystemTime(const SYSTEMTIME& st) {
  TDateTime date = 0, time = 0;
  if (!TryEncodeDate(st.wYear, st.wMonth, st.wDay, date)) return 0;
  TryEncodeTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds, time);
  return date + time;
}

}  // namespace

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle = {};
  FWidth = 186;
  FHeight = 21;
  FTabStop = true;
  FColor = clWindow;
  FParentColor = false;
  FBrush->SetColor(FColor);
  FDateTime = Now();
}

TDateTimePicker::~TDateTimePicker() {
  ComponentState.Include(csDestroying);
  DestroyHandle();
}

void TDateTimePicker::CreateParams(TCreateParams& p) {
  InitCommonControl(ICC_DATE_CLASSES);
  TWinControl::CreateParams(p);
  CreateSubClass(p, DATETIMEPICK_CLASSA);
  if (FKind == dtkTime) p.Style |= DTS_TIMEFORMAT;
  else if (FDateFormat == dfLong) p.Style |= DTS_LONGDATEFORMAT;
  else p.Style |= DTS_SHORTDATEFORMAT;
  if (FKind == dtkDate && FDateMode == dmUpDown) p.Style |= DTS_UPDOWN;
  if (FShowCheckbox) p.Style |= DTS_SHOWNONE;
  p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TDateTimePicker::CreateHandleDone() {
  UpdateRange();
  WriteToWindow();
}

void TDateTimePicker::DestroyWnd() {
  if (FHandle && !ComponentState.Contains(csDestroying)) ReadFromWindow();
  TWinControl::DestroyWnd();
}

void TDateTimePicker::ReadFromWindow() {
  if (!FHandle) return;
  SYSTEMTIME st{};
  const LRESULT r = SendMessageA(FHandle, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
  if (r == GDT_VALID) {
    FDateTime = FromSystemTime(st);
    FChecked = true;
  } else if (r == GDT_NONE) {
    FChecked = false;
  }
}

void TDateTimePicker::WriteToWindow() {
  if (!FHandle) return;
  SYSTEMTIME st = ToSystemTime(FDateTime);
  SendMessageA(FHandle, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
  if (FShowCheckbox && !FChecked) SendMessageA(FHandle, DTM_SETSYSTEMTIME, GDT_NONE, 0);
}

void TDateTimePicker::UpdateRange() {
  if (!FHandle) return;
  SYSTEMTIME range[2]{};
  DWORD flags = 0;
  if (FMinDate != 0) {
    range[0] = ToSystemTime(FMinDate);
    flags |= GDTR_MIN;
  }
  if (FMaxDate != 0) {
    range[1] = ToSystemTime(FMaxDate);
    flags |= GDTR_MAX;
  }
  SendMessageA(FHandle, DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(range));
}

void TDateTimePicker::SetKind(TDateTimeKind kind) {
  if (kind == FKind) return;
  ReadFromWindow();
  FKind = kind;
  if (FHandle) RecreateWnd();
}

void TDateTimePicker::SetDateFormat(TDTDateFormat format) {
  if (format == FDateFormat) return;
  ReadFromWindow();
  FDateFormat = format;
  if (FHandle) RecreateWnd();
}

void TDateTimePicker::SetDateMode(TDTDateMode mode) {
  if (mode == FDateMode) return;
  ReadFromWindow();
  FDateMode = mode;
  if (FHandle) RecreateWnd();
}

TDateTime TDateTimePicker::GetDateTime() {
  ReadFromWindow();
  return FDateTime;
}

void TDateTimePicker::SetDateTime(TDateTime value) {
  if (FMinDate != 0 && value < FMinDate) value = FMinDate;
  if (FMaxDate != 0 && value > FMaxDate) value = FMaxDate;
  FDateTime = value;
  WriteToWindow();
}

void TDateTimePicker::SetDate(TDateTime value) {
  const TDateTime now = GetDateTime();
  SetDateTime(static_cast<int>(value) + (now - static_cast<int>(now)));
}

TDateTime TDateTimePicker::GetTime() {
  const TDateTime now = GetDateTime();
  return now - static_cast<int>(now);
}

void TDateTimePicker::SetTime(TDateTime value) {
  const TDateTime now = GetDateTime();
  SetDateTime(static_cast<int>(now) + (value - static_cast<int>(value)));
}

void TDateTimePicker::SetMinDate(TDateTime value) {
  FMinDate = value;
  UpdateRange();
}

void TDateTimePicker::SetMaxDate(TDateTime value) {
  FMaxDate = value;
  UpdateRange();
}

void TDateTimePicker::SetShowCheckbox(bool value) {
  if (value == FShowCheckbox) return;
  ReadFromWindow();
  FShowCheckbox = value;
  if (FHandle) RecreateWnd();
}

bool TDateTimePicker::GetChecked() {
  ReadFromWindow();
  return FChecked;
}

void TDateTimePicker::SetChecked(bool value) {
  ReadFromWindow();
  FChecked = value;
  WriteToWindow();
}

bool TDateTimePicker::DroppedDown() const { return FDroppedDown; }

void TDateTimePicker::Change() {
  if (OnChange) OnChange(this);
}

void TDateTimePicker::CNNotify(TMessage& m) {
  auto* header = reinterpret_cast<NMHDR*>(m.LParam);
  switch (header->code) {
    case DTN_DATETIMECHANGE: {
      auto* nm = reinterpret_cast<NMDATETIMECHANGE*>(m.LParam);
      if (nm->dwFlags == GDT_VALID) {
        FDateTime = FromSystemTime(nm->st);
        FChecked = true;
      } else {
        FChecked = false;
      }
      Change();
      break;
    }
    case DTN_DROPDOWN:
      FDroppedDown = true;
      if (OnDropDown) OnDropDown(this);
      break;
    case DTN_CLOSEUP:
      FDroppedDown = false;
      if (OnCloseUp) OnCloseUp(this);
      break;
    default:
      break;
  }
}

void TDateTimePicker::WndProc(TMessage& m) {
  if (m.Msg == CN_NOTIFY) {
    CNNotify(m);
    return;
  }
  TWinControl::WndProc(m);
}

// --- hot key -----------------------------------------------------------------------------------

namespace {

// The window's modifier bits and the short-cut's.
WORD ShortCutToHotKey(TShortCut shortCut) {
  BYTE mods = 0;
  if (shortCut & scShift) mods |= HOTKEYF_SHIFT;
  if (shortCut & scCtrl) mods |= HOTKEYF_CONTROL;
  if (shortCut & scAlt) mods |= HOTKEYF_ALT;
  return MAKEWORD(shortCut & 0xFF, mods);
}

TShortCut HotKeyToShortCut(WORD hotKey) {
  const BYTE mods = HIBYTE(hotKey);
  TShortCut s = LOBYTE(hotKey);
  if (s == 0) return 0;
  if (mods & HOTKEYF_SHIFT) s |= scShift;
  if (mods & HOTKEYF_CONTROL) s |= scCtrl;
  if (mods & HOTKEYF_ALT) s |= scAlt;
  return s;
}

}  // namespace

THotKey::THotKey(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle = {};
  FWidth = 121;
  FHeight = 25;
  FTabStop = true;
  FColor = clWindow;
  FParentColor = false;
  FBrush->SetColor(FColor);
  FHotKey = scAlt | 'A';
}

THotKey::~THotKey() {
  ComponentState.Include(csDestroying);
  DestroyHandle();
}

void THotKey::CreateParams(TCreateParams& p) {
  InitCommonControl(ICC_HOTKEY_CLASS);
  TWinControl::CreateParams(p);
  CreateSubClass(p, HOTKEY_CLASSA);
  p.ExStyle |= WS_EX_CLIENTEDGE;
}

void THotKey::CreateHandleDone() {
  UpdateRules();
  SendMessageA(FHandle, HKM_SETHOTKEY, ShortCutToHotKey(FHotKey), 0);
}

void THotKey::DestroyWnd() {
  if (FHandle && !ComponentState.Contains(csDestroying)) FHotKey = GetHotKey();
  TWinControl::DestroyWnd();
}

TShortCut THotKey::GetHotKey() {
  if (FHandle) FHotKey = HotKeyToShortCut(static_cast<WORD>(SendMessageA(FHandle, HKM_GETHOTKEY, 0, 0)));
  return FHotKey;
}

void THotKey::SetHotKey(TShortCut value) {
  FHotKey = value;
  if (FHandle) SendMessageA(FHandle, HKM_SETHOTKEY, ShortCutToHotKey(value), 0);
}

void THotKey::SetInvalidKeys(THKInvalidKeys keys) {
  FInvalidKeys = keys;
  UpdateRules();
}

void THotKey::SetModifiers(THKModifiers modifiers) {
  FModifiers = modifiers;
  UpdateRules();
}

void THotKey::UpdateRules() {
  if (!FHandle) return;
  static const WORD combinations[] = {HKCOMB_NONE, HKCOMB_S,  HKCOMB_C,  HKCOMB_A,
                                      HKCOMB_SC,   HKCOMB_SA, HKCOMB_CA, HKCOMB_SCA};
  WORD invalid = 0;
  for (int i = hcNone; i <= hcShiftCtrlAlt; ++i)
    if (FInvalidKeys.Contains(static_cast<THKInvalidKey>(i))) invalid |= combinations[i];
  WORD mods = 0;
  if (FModifiers.Contains(hkShift)) mods |= HOTKEYF_SHIFT;
  if (FModifiers.Contains(hkCtrl)) mods |= HOTKEYF_CONTROL;
  if (FModifiers.Contains(hkAlt)) mods |= HOTKEYF_ALT;
  if (FModifiers.Contains(hkExt)) mods |= HOTKEYF_EXT;
  SendMessageA(FHandle, HKM_SETRULES, invalid, MAKELPARAM(mods, 0));
}

void THotKey::WndProc(TMessage& m) {
  TWinControl::WndProc(m);
  // The window tells its parent of a change only through EN_CHANGE-like
  // commands on some systems; a key that reached it is change enough.
  if ((m.Msg == WM_KEYUP || m.Msg == WM_SYSKEYUP || m.Msg == CN_COMMAND) && OnChange) {
    const TShortCut before = FHotKey;
    if (GetHotKey() != before) OnChange(this);
  }
}

// --- track bar ---------------------------------------------------------------------------------

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle = {};
  FWidth = 150;
  FHeight = 45;
  FTabStop = true;
}

TTrackBar::~TTrackBar() {
  ComponentState.Include(csDestroying);
  DestroyHandle();
}

void TTrackBar::CreateParams(TCreateParams& p) {
  InitCommonControl(ICC_BAR_CLASSES);
  TWinControl::CreateParams(p);
  CreateSubClass(p, TRACKBAR_CLASSA);
  p.Style |= FOrientation == trVertical ? TBS_VERT : TBS_HORZ;
  if (FTickStyle == tsNone) p.Style |= TBS_NOTICKS;
  else if (FTickStyle == tsAuto) p.Style |= TBS_AUTOTICKS;
  if (FTickMarks == tmBoth) p.Style |= TBS_BOTH;
  else if (FTickMarks == tmTopLeft) p.Style |= TBS_TOP;
  if (FSelStart != FSelEnd || FSelEnd != 0) p.Style |= TBS_ENABLESELRANGE;
}

void TTrackBar::CreateHandleDone() {
  SendMessageA(FHandle, TBM_SETRANGEMIN, FALSE, FMin);
  SendMessageA(FHandle, TBM_SETRANGEMAX, FALSE, FMax);
  SendMessageA(FHandle, TBM_SETLINESIZE, 0, FLineSize);
  SendMessageA(FHandle, TBM_SETPAGESIZE, 0, FPageSize);
  SendMessageA(FHandle, TBM_SETTICFREQ, FFrequency, 0);
  SendMessageA(FHandle, TBM_SETPOS, TRUE, FPosition);
  UpdateSelection();
}

void TTrackBar::DestroyWnd() {
  if (FHandle && !ComponentState.Contains(csDestroying)) FPosition = GetPosition();
  TWinControl::DestroyWnd();
}

void TTrackBar::SetMin(int value) {
  FMin = value;
  if (FMax < FMin) FMax = FMin;
  if (FHandle) SendMessageA(FHandle, TBM_SETRANGEMIN, TRUE, FMin);
  SetPosition(std::clamp(GetPosition(), FMin, FMax));
}

void TTrackBar::SetMax(int value) {
  FMax = value;
  if (FMin > FMax) FMin = FMax;
  if (FHandle) SendMessageA(FHandle, TBM_SETRANGEMAX, TRUE, FMax);
  SetPosition(std::clamp(GetPosition(), FMin, FMax));
}

int TTrackBar::GetPosition() {
  if (FHandle) FPosition = static_cast<int>(SendMessageA(FHandle, TBM_GETPOS, 0, 0));
  return FPosition;
}

void TTrackBar::SetPosition(int value) {
  value = std::clamp(value, FMin, FMax);
  const bool changed = value != GetPosition();
  FPosition = value;
  if (FHandle) SendMessageA(FHandle, TBM_SETPOS, TRUE, value);
  if (changed) Changed();
}

void TTrackBar::SetFrequency(int value) {
  FFrequency = value;
  if (FHandle) SendMessageA(FHandle, TBM_SETTICFREQ, value, 0);
}
void TTrackBar::SetLineSize(int value) {
  FLineSize = value;
  if (FHandle) SendMessageA(FHandle, TBM_SETLINESIZE, 0, value);
}
void TTrackBar::SetPageSize(int value) {
  FPageSize = value;
  if (FHandle) SendMessageA(FHandle, TBM_SETPAGESIZE, 0, value);
}
void TTrackBar::SetSelStart(int value) {
  FSelStart = value;
  UpdateSelection();
}
void TTrackBar::SetSelEnd(int value) {
  FSelEnd = value;
  UpdateSelection();
}

void TTrackBar::UpdateSelection() {
  if (!FHandle) return;
  if ((FSelStart != 0 || FSelEnd != 0) && !(GetWindowLongA(FHandle, GWL_STYLE) & TBS_ENABLESELRANGE)) {
    RecreateWnd();
    return;
  }
  SendMessageA(FHandle, TBM_SETSEL, TRUE, MAKELPARAM(FSelStart, FSelEnd));
}

void TTrackBar::SetOrientation(TTrackBarOrientation value) {
  if (value == FOrientation) return;
  FOrientation = value;
  // The bar turns with its box.
  if (!ComponentState.Contains(csLoading)) SetBounds(FLeft, FTop, FHeight, FWidth);
  if (FHandle) RecreateWnd();
}

void TTrackBar::SetTickMarks(TTickMark value) {
  FTickMarks = value;
  if (FHandle) RecreateWnd();
}

void TTrackBar::SetTickStyle(TTickStyle value) {
  FTickStyle = value;
  if (FHandle) RecreateWnd();
}

void TTrackBar::SetTick(int value) {
  if (FHandle) SendMessageA(FHandle, TBM_SETTIC, 0, value);
}

void TTrackBar::Changed() {
  if (OnChange) OnChange(this);
}

void TTrackBar::WndProc(TMessage& m) {
  if (m.Msg == CN_HSCROLL || m.Msg == CN_VSCROLL) {
    const int before = FPosition;
    if (GetPosition() != before) Changed();
    m.Result = 0;
    return;
  }
  TWinControl::WndProc(m);
}

// --- progress bar ------------------------------------------------------------------------------

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle = {};
  FWidth = 150;
  FHeight = 16;
}

TProgressBar::~TProgressBar() {
  ComponentState.Include(csDestroying);
  DestroyHandle();
}

void TProgressBar::CreateParams(TCreateParams& p) {
  InitCommonControl(ICC_PROGRESS_CLASS);
  TWinControl::CreateParams(p);
  CreateSubClass(p, PROGRESS_CLASSA);
  if (FSmooth) p.Style |= PBS_SMOOTH;
  if (FOrientation == pbVertical) p.Style |= PBS_VERTICAL;
}

void TProgressBar::CreateHandleDone() {
  SendMessageA(FHandle, PBM_SETRANGE32, FMin, FMax);
  SendMessageA(FHandle, PBM_SETSTEP, FStep, 0);
  SendMessageA(FHandle, PBM_SETPOS, FPosition, 0);
  SendMessageA(FHandle, PBM_SETBARCOLOR, 0, FBarColor == clDefault ? CLR_DEFAULT : ColorToRGB(FBarColor));
}

void TProgressBar::DestroyWnd() {
  if (FHandle && !ComponentState.Contains(csDestroying)) FPosition = GetPosition();
  TWinControl::DestroyWnd();
}

void TProgressBar::SetMin(int value) {
  FMin = value;
  if (FMax < FMin) FMax = FMin;
  if (FHandle) SendMessageA(FHandle, PBM_SETRANGE32, FMin, FMax);
  FPosition = std::clamp(GetPosition(), FMin, FMax);
}

void TProgressBar::SetMax(int value) {
  FMax = value;
  if (FMin > FMax) FMin = FMax;
  if (FHandle) SendMessageA(FHandle, PBM_SETRANGE32, FMin, FMax);
  FPosition = std::clamp(GetPosition(), FMin, FMax);
}

int TProgressBar::GetPosition() {
  if (FHandle) FPosition = static_cast<int>(SendMessageA(FHandle, PBM_GETPOS, 0, 0));
  return FPosition;
}

void TProgressBar::SetPosition(int value) {
  FPosition = std::clamp(value, FMin, FMax);
  if (FHandle) SendMessageA(FHandle, PBM_SETPOS, FPosition, 0);
}

void TProgressBar::SetStep(int value) {
  FStep = value;
  if (FHandle) SendMessageA(FHandle, PBM_SETSTEP, value, 0);
}

void TProgressBar::StepIt() { StepBy(FStep); }

void TProgressBar::StepBy(int delta) { SetPosition(GetPosition() + delta); }

void TProgressBar::SetSmooth(bool value) {
  if (value == FSmooth) return;
  FSmooth = value;
  if (FHandle) RecreateWnd();
}

void TProgressBar::SetOrientation(TProgressBarOrientation value) {
  if (value == FOrientation) return;
  FOrientation = value;
  if (FHandle) RecreateWnd();
}

void TProgressBar::SetBarColor(TColor color) {
  FBarColor = color;
  if (FHandle) {
    SendMessageA(FHandle, PBM_SETBARCOLOR, 0, color == clDefault ? CLR_DEFAULT : ColorToRGB(color));
    InvalidateRect(FHandle, nullptr, TRUE);
  }
}

// --- up-down -------------------------------------------------------------------------------------

TUpDown::TUpDown(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle = {};
  FWidth = 17;
  FHeight = 25;
}

TUpDown::~TUpDown() {
  ComponentState.Include(csDestroying);
  DestroyHandle();
}

void TUpDown::CreateParams(TCreateParams& p) {
  InitCommonControl(ICC_UPDOWN_CLASS);
  TWinControl::CreateParams(p);
  CreateSubClass(p, UPDOWN_CLASSA);
  if (FOrientation == udHorizontal) p.Style |= UDS_HORZ;
  if (FWrap) p.Style |= UDS_WRAP;
  if (FArrowKeys) p.Style |= UDS_ARROWKEYS;
  if (!FThousands) p.Style |= UDS_NOTHOUSANDS;
  if (FAssociate) p.Style |= UDS_SETBUDDYINT | (FAlignButton == udLeft ? UDS_ALIGNLEFT : UDS_ALIGNRIGHT);
}

void TUpDown::CreateHandleDone() {
  SendMessageA(FHandle, UDM_SETRANGE32, FMin, FMax);
  UpdateAccel();
  if (FAssociate) SendMessageA(FHandle, UDM_SETBUDDY, reinterpret_cast<WPARAM>(FAssociate->Handle()), 0);
  SendMessageA(FHandle, UDM_SETPOS32, 0, FPosition);
}

void TUpDown::DestroyWnd() {
  if (FHandle && !ComponentState.Contains(csDestroying)) FPosition = GetPosition();
  TWinControl::DestroyWnd();
}

void TUpDown::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == opRemove && component == FAssociate) {
    FAssociate = nullptr;
    if (FHandle && !ComponentState.Contains(csDestroying)) SendMessageA(FHandle, UDM_SETBUDDY, 0, 0);
  }
}

void TUpDown::UpdateAccel() {
  if (!FHandle) return;
  // The window steps by the accelerations' increments; negative ones turn it round.
  UDACCEL accel{0, static_cast<UINT>(std::abs(FIncrement))};
  SendMessageA(FHandle, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
}

void TUpDown::SetMin(int value) {
  FMin = value;
  if (FHandle) SendMessageA(FHandle, UDM_SETRANGE32, FMin, FMax);
}

void TUpDown::SetMax(int value) {
  FMax = value;
  if (FHandle) SendMessageA(FHandle, UDM_SETRANGE32, FMin, FMax);
}

int TUpDown::GetPosition() {
  if (FHandle) {
    // The error flag tells of a buddy whose text is no number; without a buddy
    // some systems set it anyway.
    BOOL error = FALSE;
    const int pos = static_cast<int>(SendMessageA(FHandle, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)));
    if (!error || !FAssociate) FPosition = pos;
  }
  return FPosition;
}

void TUpDown::SetPosition(int value) {
  FPosition = std::clamp(value, std::min(FMin, FMax), std::max(FMin, FMax));
  if (FHandle) SendMessageA(FHandle, UDM_SETPOS32, 0, FPosition);
}

void TUpDown::SetIncrement(int value) {
  FIncrement = value;
  UpdateAccel();
}

void TUpDown::SetOrientation(TUDOrientation value) {
  if (value == FOrientation) return;
  FOrientation = value;
  if (!ComponentState.Contains(csLoading)) SetBounds(FLeft, FTop, FHeight, FWidth);
  if (FHandle) RecreateWnd();
}

void TUpDown::SetWrap(bool value) {
  FWrap = value;
  if (FHandle) RecreateWnd();
}

void TUpDown::SetArrowKeys(bool value) {
  FArrowKeys = value;
  if (FHandle) RecreateWnd();
}

void TUpDown::SetThousands(bool value) {
  FThousands = value;
  if (FHandle) RecreateWnd();
}

void TUpDown::SetAlignButton(TUDAlignButton value) {
  FAlignButton = value;
  if (FHandle) RecreateWnd();
}

void TUpDown::SetAssociate(TWinControl* control) {
  if (control == this) return;
  if (FAssociate) FAssociate->RemoveFreeNotification(this);
  FAssociate = control;
  if (control) control->FreeNotification(this);
  if (FHandle) RecreateWnd();
}

bool TUpDown::CanChange() { return Allowed(OnChanging, static_cast<TObject*>(this)); }

void TUpDown::Click(TUDBtnType button) {
  if (OnClick) OnClick(this, button);
}

void TUpDown::WndProc(TMessage& m) {
  if (m.Msg == CN_NOTIFY) {
    auto* nm = reinterpret_cast<NMUPDOWN*>(m.LParam);
    if (nm->hdr.code == static_cast<UINT>(UDN_DELTAPOS)) {
      if (!CanChange()) {
        m.Result = TRUE;
        return;
      }
      FLastButton = nm->iDelta > 0 ? btNext : btPrev;
      // A negative increment turns the arrows round.
      if (FIncrement < 0) nm->iDelta = -nm->iDelta;
      m.Result = FALSE;
    }
    return;
  }
  if (m.Msg == CN_VSCROLL || m.Msg == CN_HSCROLL) {
    if (LOWORD(m.WParam) == SB_THUMBPOSITION) {
      const int before = FPosition;
      const int now = GetPosition();
      if (now != before) Click(FLastButton);
    }
    m.Result = 0;
    return;
  }
  TWinControl::WndProc(m);
}

CLASSLIB_DESCRIBE(TTabSheet, c) {
  c.Property("ImageIndex", &TTabSheet::GetImageIndex, &TTabSheet::SetImageIndex).Default(-1);
}

CLASSLIB_DESCRIBE(TPageControl, c) {
  c.Property("ActivePage", &TPageControl::GetActivePage, &TPageControl::SetActivePage);
  c.Property("Images", &TPageControl::GetImages, &TPageControl::SetImages);
  c.Property("OnChange", &TPageControl::OnChange);
  c.Property("OnChanging", &TPageControl::OnChanging);
}

CLASSLIB_DESCRIBE(TTabControl, c) {
  c.Property("Tabs", &TTabControl::Tabs, &TTabControl::SetTabs);
  c.Property("TabIndex", &TTabControl::GetTabIndex, &TTabControl::SetTabIndex).Default(-1);
  c.Property("Images", &TTabControl::GetImages, &TTabControl::SetImages);
  c.Property("MultiLine", &TTabControl::GetMultiLine, &TTabControl::SetMultiLine).Default(false);
  c.Property("OnChange", &TTabControl::OnChange);
  c.Property("OnChanging", &TTabControl::OnChanging);
}

CLASSLIB_DESCRIBE(TStatusPanel, c) {
  c.Property("Text", &TStatusPanel::GetText, &TStatusPanel::SetText);
  c.Property("Width", &TStatusPanel::GetWidth, &TStatusPanel::SetWidth).Default(50);
  c.Property("Alignment", &TStatusPanel::GetAlignment, &TStatusPanel::SetAlignment).Default(taLeftJustify);
  c.Property("Bevel", &TStatusPanel::GetBevel, &TStatusPanel::SetBevel).Default(pbLowered);
  c.Property("Style", &TStatusPanel::GetStyle, &TStatusPanel::SetStyle).Default(psText);
}
CLASSLIB_DESCRIBE(TStatusPanels, c) {}

CLASSLIB_DESCRIBE(TStatusBar, c) {
  c.Property("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
  c.Property("SimplePanel", &TStatusBar::GetSimplePanel, &TStatusBar::SetSimplePanel).Default(false);
  c.Property("SimpleText", &TStatusBar::GetSimpleText, &TStatusBar::SetSimpleText);
  c.Property("SizeGrip", &TStatusBar::GetSizeGrip, &TStatusBar::SetSizeGrip).Default(true);
  c.Property("OnDrawPanel", &TStatusBar::OnDrawPanel);
}

CLASSLIB_DESCRIBE(TListColumn, c) {
  c.Property("Caption", &TListColumn::GetCaption, &TListColumn::SetCaption);
  c.Property("Width", &TListColumn::GetWidth, &TListColumn::SetWidth).Default(50);
  c.Property("Alignment", &TListColumn::GetAlignment, &TListColumn::SetAlignment).Default(taLeftJustify);
  c.Property("ImageIndex", &TListColumn::GetImageIndex, &TListColumn::SetImageIndex).Default(-1);
  c.Property("Tag", &TListColumn::Tag).Default(0);
}
CLASSLIB_DESCRIBE(TListColumns, c) {}
CLASSLIB_DESCRIBE(TListItem, c) {}
CLASSLIB_DESCRIBE(TListItems, c) {}

CLASSLIB_DESCRIBE(TCustomListView, c) {
  c.Property("Columns", &TCustomListView::Columns, &TCustomListView::SetColumns);
  c.Property("ViewStyle", &TCustomListView::GetViewStyle, &TCustomListView::SetViewStyle).Default(vsIcon);
  c.Property("MultiSelect", &TCustomListView::GetMultiSelect, &TCustomListView::SetMultiSelect).Default(false);
  c.Property("ReadOnly", &TCustomListView::GetReadOnly, &TCustomListView::SetReadOnly).Default(false);
  c.Property("RowSelect", &TCustomListView::GetRowSelect, &TCustomListView::SetRowSelect).Default(false);
  c.Property("GridLines", &TCustomListView::GetGridLines, &TCustomListView::SetGridLines).Default(false);
  c.Property("Checkboxes", &TCustomListView::GetCheckboxes, &TCustomListView::SetCheckboxes).Default(false);
  c.Property("HideSelection", &TCustomListView::GetHideSelection, &TCustomListView::SetHideSelection).Default(true);
  c.Property("ShowColumnHeaders", &TCustomListView::GetShowColumnHeaders, &TCustomListView::SetShowColumnHeaders)
      .Default(true);
  c.Property("ColumnClick", &TCustomListView::GetColumnClick, &TCustomListView::SetColumnClick).Default(true);
  c.Property("HotTrack", &TCustomListView::GetHotTrack, &TCustomListView::SetHotTrack).Default(false);
  c.Property("BorderStyle", &TCustomListView::GetBorderStyle, &TCustomListView::SetBorderStyle).Default(bsSingle);
  c.Property("IconArrangement", &TCustomListView::GetIconArrangement, &TCustomListView::SetIconArrangement)
      .Default(iaTop);
  c.Property("LargeImages", &TCustomListView::GetLargeImages, &TCustomListView::SetLargeImages);
  c.Property("SmallImages", &TCustomListView::GetSmallImages, &TCustomListView::SetSmallImages);
  c.Property("StateImages", &TCustomListView::GetStateImages, &TCustomListView::SetStateImages);
  c.Property("SortType", &TCustomListView::GetSortType, &TCustomListView::SetSortType).Default(stNone);
  c.Property("OnChange", &TCustomListView::OnChange);
  c.Property("OnChanging", &TCustomListView::OnChanging);
  c.Property("OnSelectItem", &TCustomListView::OnSelectItem);
  c.Property("OnInsert", &TCustomListView::OnInsert);
  c.Property("OnDeletion", &TCustomListView::OnDeletion);
  c.Property("OnColumnClick", &TCustomListView::OnColumnClick);
  c.Property("OnCompare", &TCustomListView::OnCompare);
  c.Property("OnEditing", &TCustomListView::OnEditing);
  c.Property("OnEdited", &TCustomListView::OnEdited);
  c.Property("OnCustomDraw", &TCustomListView::OnCustomDraw);
  c.Property("OnCustomDrawItem", &TCustomListView::OnCustomDrawItem);
  c.Property("OnCustomDrawSubItem", &TCustomListView::OnCustomDrawSubItem);
}
CLASSLIB_DESCRIBE(TListView, c) {}

CLASSLIB_DESCRIBE(TTreeNode, c) {}
CLASSLIB_DESCRIBE(TTreeNodes, c) {}

CLASSLIB_DESCRIBE(TCustomTreeView, c) {
  c.Property("ShowButtons", &TCustomTreeView::GetShowButtons, &TCustomTreeView::SetShowButtons).Default(true);
  c.Property("ShowLines", &TCustomTreeView::GetShowLines, &TCustomTreeView::SetShowLines).Default(true);
  c.Property("ShowRoot", &TCustomTreeView::GetShowRoot, &TCustomTreeView::SetShowRoot).Default(true);
  c.Property("ReadOnly", &TCustomTreeView::GetReadOnly, &TCustomTreeView::SetReadOnly).Default(false);
  c.Property("HideSelection", &TCustomTreeView::GetHideSelection, &TCustomTreeView::SetHideSelection).Default(true);
  c.Property("RowSelect", &TCustomTreeView::GetRowSelect, &TCustomTreeView::SetRowSelect).Default(false);
  c.Property("HotTrack", &TCustomTreeView::GetHotTrack, &TCustomTreeView::SetHotTrack).Default(false);
  c.Property("Checkboxes", &TCustomTreeView::GetCheckboxes, &TCustomTreeView::SetCheckboxes).Default(false);
  c.Property("BorderStyle", &TCustomTreeView::GetBorderStyle, &TCustomTreeView::SetBorderStyle).Default(bsSingle);
  c.Property("Indent", &TCustomTreeView::GetIndent, &TCustomTreeView::SetIndent).Default(19);
  c.Property("SortType", &TCustomTreeView::GetSortType, &TCustomTreeView::SetSortType).Default(stNone);
  c.Property("Images", &TCustomTreeView::GetImages, &TCustomTreeView::SetImages);
  c.Property("StateImages", &TCustomTreeView::GetStateImages, &TCustomTreeView::SetStateImages);
  c.Property("OnChange", &TCustomTreeView::OnChange);
  c.Property("OnChanging", &TCustomTreeView::OnChanging);
  c.Property("OnExpanding", &TCustomTreeView::OnExpanding);
  c.Property("OnExpanded", &TCustomTreeView::OnExpanded);
  c.Property("OnCollapsing", &TCustomTreeView::OnCollapsing);
  c.Property("OnCollapsed", &TCustomTreeView::OnCollapsed);
  c.Property("OnEditing", &TCustomTreeView::OnEditing);
  c.Property("OnEdited", &TCustomTreeView::OnEdited);
  c.Property("OnDeletion", &TCustomTreeView::OnDeletion);
  c.Property("OnGetImageIndex", &TCustomTreeView::OnGetImageIndex);
  c.Property("OnGetSelectedIndex", &TCustomTreeView::OnGetSelectedIndex);
  c.Property("OnCompare", &TCustomTreeView::OnCompare);
  c.Property("OnCustomDraw", &TCustomTreeView::OnCustomDraw);
  c.Property("OnCustomDrawItem", &TCustomTreeView::OnCustomDrawItem);
}
CLASSLIB_DESCRIBE(TTreeView, c) {}

CLASSLIB_DESCRIBE(THeaderSection, c) {
  c.Property("Text", &THeaderSection::GetText, &THeaderSection::SetText);
  c.Property("Width", &THeaderSection::GetWidth, &THeaderSection::SetWidth).Default(50);
  c.Property("MinWidth", &THeaderSection::GetMinWidth, &THeaderSection::SetMinWidth).Default(0);
  c.Property("MaxWidth", &THeaderSection::GetMaxWidth, &THeaderSection::SetMaxWidth).Default(10000);
  c.Property("Alignment", &THeaderSection::GetAlignment, &THeaderSection::SetAlignment).Default(taLeftJustify);
  c.Property("AllowClick", &THeaderSection::AllowClick).Default(true);
  c.Property("ImageIndex", &THeaderSection::GetImageIndex, &THeaderSection::SetImageIndex).Default(-1);
}
CLASSLIB_DESCRIBE(THeaderSections, c) {}

CLASSLIB_DESCRIBE(THeaderControl, c) {
  c.Property("Sections", &THeaderControl::Sections, &THeaderControl::SetSections);
  c.Property("Images", &THeaderControl::GetImages, &THeaderControl::SetImages);
  c.Property("HotTrack", &THeaderControl::GetHotTrack, &THeaderControl::SetHotTrack).Default(false);
  c.Property("OnSectionClick", &THeaderControl::OnSectionClick);
  c.Property("OnSectionResize", &THeaderControl::OnSectionResize);
}

CLASSLIB_DESCRIBE(TDateTimePicker, c) {
  c.Property("Kind", &TDateTimePicker::GetKind, &TDateTimePicker::SetKind).Default(dtkDate);
  c.Property("DateFormat", &TDateTimePicker::GetDateFormat, &TDateTimePicker::SetDateFormat).Default(dfShort);
  c.Property("DateMode", &TDateTimePicker::GetDateMode, &TDateTimePicker::SetDateMode).Default(dmComboBox);
  c.Property("DateTime", &TDateTimePicker::GetDateTime, &TDateTimePicker::SetDateTime);
  c.Property("MinDate", &TDateTimePicker::GetMinDate, &TDateTimePicker::SetMinDate);
  c.Property("MaxDate", &TDateTimePicker::GetMaxDate, &TDateTimePicker::SetMaxDate);
  c.Property("ShowCheckbox", &TDateTimePicker::GetShowCheckbox, &TDateTimePicker::SetShowCheckbox).Default(false);
  c.Property("Checked", &TDateTimePicker::GetChecked, &TDateTimePicker::SetChecked).Default(true);
  c.Property("OnChange", &TDateTimePicker::OnChange);
  c.Property("OnCloseUp", &TDateTimePicker::OnCloseUp);
  c.Property("OnDropDown", &TDateTimePicker::OnDropDown);
}

CLASSLIB_DESCRIBE(THotKey, c) {
  c.Property("HotKey", &THotKey::GetHotKey, &THotKey::SetHotKey);
  c.Property("InvalidKeys", &THotKey::GetInvalidKeys, &THotKey::SetInvalidKeys);
  c.Property("Modifiers", &THotKey::GetModifiers, &THotKey::SetModifiers);
  c.Property("OnChange", &THotKey::OnChange);
}

CLASSLIB_DESCRIBE(TTrackBar, c) {
  c.Property("Min", &TTrackBar::GetMin, &TTrackBar::SetMin).Default(0);
  c.Property("Max", &TTrackBar::GetMax, &TTrackBar::SetMax).Default(10);
  c.Property("Position", &TTrackBar::GetPosition, &TTrackBar::SetPosition).Default(0);
  c.Property("Frequency", &TTrackBar::GetFrequency, &TTrackBar::SetFrequency).Default(1);
  c.Property("LineSize", &TTrackBar::GetLineSize, &TTrackBar::SetLineSize).Default(1);
  c.Property("PageSize", &TTrackBar::GetPageSize, &TTrackBar::SetPageSize).Default(2);
  c.Property("SelStart", &TTrackBar::GetSelStart, &TTrackBar::SetSelStart).Default(0);
  c.Property("SelEnd", &TTrackBar::GetSelEnd, &TTrackBar::SetSelEnd).Default(0);
  c.Property("Orientation", &TTrackBar::GetOrientation, &TTrackBar::SetOrientation).Default(trHorizontal);
  c.Property("TickMarks", &TTrackBar::GetTickMarks, &TTrackBar::SetTickMarks).Default(tmBottomRight);
  c.Property("TickStyle", &TTrackBar::GetTickStyle, &TTrackBar::SetTickStyle).Default(tsAuto);
  c.Property("OnChange", &TTrackBar::OnChange);
}

CLASSLIB_DESCRIBE(TProgressBar, c) {
  c.Property("Min", &TProgressBar::GetMin, &TProgressBar::SetMin).Default(0);
  c.Property("Max", &TProgressBar::GetMax, &TProgressBar::SetMax).Default(100);
  c.Property("Position", &TProgressBar::GetPosition, &TProgressBar::SetPosition).Default(0);
  c.Property("Step", &TProgressBar::GetStep, &TProgressBar::SetStep).Default(10);
  c.Property("Smooth", &TProgressBar::GetSmooth, &TProgressBar::SetSmooth).Default(false);
  c.Property("Orientation", &TProgressBar::GetOrientation, &TProgressBar::SetOrientation).Default(pbHorizontal);
  c.Property("BarColor", &TProgressBar::GetBarColor, &TProgressBar::SetBarColor).Type(ColorTypeInfo()).Default(clDefault);
}

CLASSLIB_DESCRIBE(TUpDown, c) {
  c.Property("Min", &TUpDown::GetMin, &TUpDown::SetMin).Default(0);
  c.Property("Max", &TUpDown::GetMax, &TUpDown::SetMax).Default(100);
  c.Property("Position", &TUpDown::GetPosition, &TUpDown::SetPosition).Default(0);
  c.Property("Increment", &TUpDown::GetIncrement, &TUpDown::SetIncrement).Default(1);
  c.Property("Orientation", &TUpDown::GetOrientation, &TUpDown::SetOrientation).Default(udVertical);
  c.Property("Wrap", &TUpDown::GetWrap, &TUpDown::SetWrap).Default(false);
  c.Property("ArrowKeys", &TUpDown::GetArrowKeys, &TUpDown::SetArrowKeys).Default(true);
  c.Property("Thousands", &TUpDown::GetThousands, &TUpDown::SetThousands).Default(true);
  c.Property("AlignButton", &TUpDown::GetAlignButton, &TUpDown::SetAlignButton).Default(udRight);
  c.Property("Associate", &TUpDown::GetAssociate, &TUpDown::SetAssociate);
  c.Property("OnClick", &TUpDown::OnClick);
  c.Property("OnChanging", &TUpDown::OnChanging);
}

void RegisterComCtrlsClasses() {
  RegisterImgListClasses();
  RegisterClasses({&TPageControl::StaticClass(), &TTabSheet::StaticClass(), &TTabControl::StaticClass(),
                   &TStatusBar::StaticClass(), &TListView::StaticClass(), &TTreeView::StaticClass(),
                   &THeaderControl::StaticClass(), &TDateTimePicker::StaticClass(), &THotKey::StaticClass(),
                   &TTrackBar::StaticClass(), &TProgressBar::StaticClass(), &TUpDown::StaticClass()});
}

}  // namespace classlib
