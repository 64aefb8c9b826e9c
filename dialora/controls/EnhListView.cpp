#include "EnhListView.h"

#include <algorithm>
#include <vector>

#include "ControlFonts.h"
#include "EnhListText.h"
#include "classlib/Forms.h"
#include "classlib/Registry.h"

#include <commctrl.h>

namespace dialora {

using namespace classlib;

namespace {

const char* const kHeaderProp = "DialoraEnhListViewHeader";
const UINT kAlignFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};

}  // namespace

// --- saved settings ----------------------------------------------------------------

void TEnhLVSaveSettings::Assign(TPersistent* source) {
  if (auto* s = dynamic_cast<TEnhLVSaveSettings*>(source)) {
    AutoSave = s->AutoSave;
    RegistryKey = s->RegistryKey;
    SaveColumnSizes = s->SaveColumnSizes;
    SaveCurrentSort = s->SaveCurrentSort;
    SaveViewStyle = s->SaveViewStyle;
    return;
  }
  TPersistent::Assign(source);
}

// --- the list view ---------------------------------------------------------------------

TCustomEnhListView::TCustomEnhListView(TComponent* AOwner)
    : TCustomListView(AOwner), FSaveSettings(std::make_unique<TEnhLVSaveSettings>()) {}

TCustomEnhListView::~TCustomEnhListView() {
  // The window goes while this class still stands: its destroy message
  // stores the settings and the header gets its own procedure back.
  ComponentState.Include(csDestroying);
  if (!HandleAllocated() && FLoadedWithoutWindow) AutoSaveSettings();
  DestroyHandle();
  ReleaseHeader();
}

std::string TCustomEnhListView::GetVersion() const { return "TCustomEnhListView 3.70"; }

void TCustomEnhListView::SetStyle(TLVStyle style) {
  if (style == FStyle) return;
  FStyle = style;
  if (HandleAllocated()) RecreateWnd();
}

void TCustomEnhListView::SetAutoColumnSort(TAutoColumnSort value) {
  if (value == FAutoColumnSort) return;
  FAutoColumnSort = value;
  if (value != acsNoSort) Resort();
}

void TCustomEnhListView::SetAutoSortStyle(TAutoSortStyle value) {
  if (value == FAutoSortStyle) return;
  FAutoSortStyle = value;
  Resort();
}

void TCustomEnhListView::SetAutoSortAscending(bool value) {
  FAutoSortAscending = value;
  SetCurrentSortAscending(value);
}

void TCustomEnhListView::SetCurrentSortAscending(bool value) {
  if (value == FCurrentSortAscending) return;
  FCurrentSortAscending = value;
  if (FShowSortArrows) InvalidateColumnHeader(FCurrentSortColumn);
}

void TCustomEnhListView::SetCurrentSortColumn(int column) {
  if (column == FCurrentSortColumn) return;
  if (FShowSortArrows) InvalidateColumnHeader(FCurrentSortColumn);
  FCurrentSortColumn = column;
  if (FShowSortArrows) InvalidateColumnHeader(column);
}

void TCustomEnhListView::SetShowSortArrows(bool value) {
  if (value == FShowSortArrows) return;
  FShowSortArrows = value;
  if (value) CreateSortBitmaps();
  else {
    FSortUp.reset();
    FSortDown.reset();
  }
  ApplyHeaderOwnerDraw();
  if (FHeader) InvalidateRect(FHeader, nullptr, TRUE);
}

void TCustomEnhListView::SetReverseSortArrows(bool value) {
  if (value == FReverseSortArrows) return;
  FReverseSortArrows = value;
  if (FShowSortArrows) {
    CreateSortBitmaps();
    InvalidateColumnHeader(FCurrentSortColumn);
  }
}

void TCustomEnhListView::SetOnDrawHeader(TLVHDrawItemEvent handler) {
  FOnDrawHeader = std::move(handler);
  ApplyHeaderOwnerDraw();
}

// --- sorting -------------------------------------------------------------------------------

std::string TCustomEnhListView::ItemText(TListItem* item, int subItem) const {
  if (subItem < 0) return item->GetCaption();
  TStrings* subs = item->SubItems();
  return subItem < subs->Count() ? subs->Get(subItem) : std::string();
}

int TCustomEnhListView::CompareItems(TListItem* item1, TListItem* item2) {
  if (!item1 || !item2) return 0;
  int result = 0;
  if (OnSortItems) {
    SortItems(item1, item2, FSortSubItem, result);
  } else {
    try {
      const std::string a = ItemText(item1, FSortSubItem), b = ItemText(item2, FSortSubItem);
      result = FAutoSortStyle == assDefault ? SortCompareText(a, b) : SmartCompare(a, b);
    } catch (const std::exception&) {
      result = 0;
    }
  }
  return result * FSortFactor;
}

void TCustomEnhListView::SortItems(TListItem* item1, TListItem* item2, int subItem, int& compResult) {
  TSortAs sortAs = saNone;
  OnSortItems(this, item1, item2, subItem, sortAs, compResult);
  const std::string a = ItemText(item1, subItem), b = ItemText(item2, subItem);
  switch (sortAs) {
    case saString: compResult = SortCompareText(a, b); break;
    case saNumeric: compResult = NumericCompare(a, b); break;
    case saDateTime: compResult = DateTimeCompare(a, b); break;
    case saNone: break;
  }
}

void TCustomEnhListView::SortByColumn(int column, bool ascending) {
  FResortPending = false;
  SetCurrentSortColumn(column);
  // The events' flag is true for a descending sort, as handlers written
  // for this list expect.
  SortBegin(column, !ascending);
  FSortFactor = ascending ? 1 : -1;
  FSortSubItem = column - 1;
  CustomSort([this](TListItem* a, TListItem* b, LPARAM) { return CompareItems(a, b); }, 0);
  SortFinished(column, !ascending);
}

void TCustomEnhListView::SortBegin(int column, bool ascending) {
  if (OnSortBegin) OnSortBegin(this, column, ascending);
}

void TCustomEnhListView::SortFinished(int column, bool ascending) {
  if (OnSortFinished) OnSortFinished(this, column, ascending);
}

void TCustomEnhListView::AutoSortColumn(int column, bool ascending) {
  if (FAutoColumnSort == acsSortToggle)
    FCurrentSortAscending = column == FCurrentSortColumn ? !ascending : ascending;
  InvalidateColumnHeader(column);
  SortByColumn(column, ascending);
}

void TCustomEnhListView::ColClick(TListColumn* column) {
  const int index = column->GetIndex();
  if (FAutoColumnSort == acsSortToggle)
    FCurrentSortAscending = index == FCurrentSortColumn ? !FCurrentSortAscending : FAutoSortAscending;
  TCustomListView::ColClick(column);
  if (FAutoColumnSort != acsNoSort && ValidColumn(index)) SortByColumn(index, FCurrentSortAscending);
  SetCurrentSortColumn(index);
}

void TCustomEnhListView::Resort() {
  FResortPending = true;
  if (FAutoColumnSort != acsNoSort && ValidColumn(FCurrentSortColumn)) {
    if (FUpdateCount <= 0) SortByColumn(FCurrentSortColumn, FCurrentSortAscending);
  } else if (OnSortItems && FUpdateCount <= 0) {
    SortByColumn(FCurrentSortColumn, FCurrentSortAscending);
  }
}

void TCustomEnhListView::BeginUpdate() {
  ++FUpdateCount;
  Items()->BeginUpdate();
}

void TCustomEnhListView::EndUpdate() {
  Items()->EndUpdate();
  if (FUpdateCount > 0 && --FUpdateCount == 0 && FResortPending) Resort();
}

void TCustomEnhListView::InsertItem(TListItem* item) {
  TCustomListView::InsertItem(item);
  if (AutoResort) Resort();
}

void TCustomEnhListView::Edit(const LVITEMA& lv) {
  TListItem* item = ItemFromData(lv.lParam);
  if (!item && lv.iItem >= 0 && lv.iItem < Items()->Count()) item = Items()->Item(lv.iItem);
  if (!lv.pszText) {
    if (item) EditCanceled(item);
    return;
  }
  TCustomListView::Edit(lv);
  if (AutoResort) Resort();
}

void TCustomEnhListView::EditCanceled(TListItem* item) {
  if (OnEditCanceled) OnEditCanceled(this, item);
}

void TCustomEnhListView::GetDispInfo(LVITEMA& lv) {
  if ((lv.mask & LVIF_IMAGE) && lv.iSubItem == 0) {
    TListItem* item = ItemFromData(lv.lParam);
    if (!item && lv.iItem >= 0 && lv.iItem < Items()->Count()) item = Items()->Item(lv.iItem);
    if (item) GetImageIndex(item);
  }
  TCustomListView::GetDispInfo(lv);
  if (lv.mask & LVIF_STATE) {
    // The window keeps the overlay, and the state image while a list for
    // them is set, by callback: the item's own indexes answer.
    TListItem* item = ItemFromData(lv.lParam);
    if (!item && lv.iItem >= 0 && lv.iItem < Items()->Count()) item = Items()->Item(lv.iItem);
    if (item) {
      const UINT kept = LVIS_OVERLAYMASK | (GetStateImages() ? LVIS_STATEIMAGEMASK : 0u);
      const UINT asked = lv.stateMask & kept;
      lv.state = (lv.state & ~asked) | item->StoredState(asked);
    }
  }
}

void TCustomEnhListView::GetImageIndex(TListItem* item) {
  if (OnGetImageIndex) OnGetImageIndex(this, item);
}

// --- columns and items ------------------------------------------------------------------

int TCustomEnhListView::ActualColumnIndex(int column) { return column; }

TListColumn* TCustomEnhListView::GetActualColumn(int position) {
  return ValidColumn(position) ? Columns()->Items(position) : nullptr;
}

std::string TCustomEnhListView::GetSubItemText(int item, int subItem) {
  if (item < 0 || item >= Items()->Count()) return std::string();
  return ItemText(Items()->Item(item), subItem);
}

void TCustomEnhListView::ResizeColumns(bool byHeader) {
  BeginUpdate();
  for (int i = 0; i < Columns()->Count(); ++i) Columns()->Items(i)->SetWidth(byHeader ? -2 : -1);
  EndUpdate();
}

void TCustomEnhListView::MoveItem(int from, int to) {
  const int count = Items()->Count();
  if (from < 0 || from >= count || to < 0 || to >= count) return;
  BeginUpdate();
  TListItem* old = Items()->Item(from);
  const bool focused = old->GetFocused(), selected = old->GetSelected();
  TListItem* moved = Items()->Insert(to > from ? to + 1 : to);
  moved->Assign(old);
  old->Delete();
  moved->SetFocused(focused);
  moved->SetSelected(selected);
  EndUpdate();
}

bool TCustomEnhListView::StringSelect(const std::string& text, int column) {
  TListItem* focused = GetItemFocused();
  const int found = FindNextItem(Items()->Count(), focused ? focused->GetIndex() : -1, [&](int i) {
    const std::string itemText = ItemText(Items()->Item(i), column - 1);
    return itemText.size() >= text.size() && AnsiStartsText(text, itemText);
  });
  if (found < 0) return false;
  SetSelected(Items()->Item(found));
  return true;
}

bool TCustomEnhListView::SubStringSelect(const std::string& text, int column) {
  TListItem* focused = GetItemFocused();
  const int found = FindNextItem(Items()->Count(), focused ? focused->GetIndex() : -1, [&](int i) {
    return AnsiPos(text, ItemText(Items()->Item(i), column - 1)) > 0;
  });
  if (found < 0) return false;
  SetSelected(Items()->Item(found));
  return true;
}

void TCustomEnhListView::KeyPress(char& key) {
  const unsigned char c = static_cast<unsigned char>(key);
  if (ColumnSearch && c >= 32 && c <= 127) {
    const DWORD now = GetTickCount();
    if (now - LastKeyTime > 1000) SearchText.clear();
    LastKeyTime = now;
    const std::string before = SearchText;
    SearchText += key;
    key = 0;
    // Without a sort column the first column is searched.
    if (!StringSelect(SearchText, std::max(FCurrentSortColumn, 0))) {
      SearchText = before;
      SearchFailed();
    }
    return;
  }
  TCustomListView::KeyPress(key);
}

void TCustomEnhListView::SearchFailed() { MessageBeep(MB_ICONHAND); }

// --- settings ------------------------------------------------------------------------------

void TCustomEnhListView::StoreSettings() {
  if (Columns()->Count() == 0 || FSaveSettings->RegistryKey.empty()) return;
  TRegIniFile reg(FSaveSettings->RegistryKey);
  if (FSaveSettings->SaveColumnSizes) {
    std::vector<int> widths;
    for (int i = 0; i < Columns()->Count(); ++i) widths.push_back(Columns()->Items(i)->GetWidth());
    reg.WriteString("Columns", "Sizes", JoinNumbers(widths));
  }
  if (FSaveSettings->SaveCurrentSort) {
    reg.WriteBool("Sort", "Ascending", FCurrentSortAscending);
    reg.WriteInteger("Sort", "SortCol", FCurrentSortColumn);
  }
  if (FSaveSettings->SaveViewStyle) reg.WriteInteger("ViewStyle", "ViewStyle", GetViewStyle());
}

void TCustomEnhListView::LoadSettings() {
  if (FSaveSettings->RegistryKey.empty()) return;
  TRegIniFile reg(FSaveSettings->RegistryKey);
  const int columns = Columns()->Count();
  if (columns > 0 && FSaveSettings->SaveColumnSizes) {
    std::vector<int> widths;
    for (int i = 0; i < columns; ++i) widths.push_back(Columns()->Items(i)->GetWidth());
    const auto stored = ReadWidthList(reg.ReadString("Columns", "Sizes", ""), columns);
    for (std::size_t i = 0; i < stored.size(); ++i)
      if (stored[i]) widths[i] = *stored[i];
    for (int i = 0; i < columns; ++i) Columns()->Items(i)->SetWidth(widths[static_cast<size_t>(i)]);
  }
  if (FSaveSettings->SaveCurrentSort) {
    const bool ascending = reg.ReadBool("Sort", "Ascending", true);
    const int column = std::max(std::min(reg.ReadInteger("Sort", "SortCol", 0), columns - 1), 0);
    BeginUpdate();
    SetCurrentSortAscending(ascending);
    SetCurrentSortColumn(column);
    Resort();
    EndUpdate();
  }
  if (FSaveSettings->SaveViewStyle) {
    const int style = reg.ReadInteger("ViewStyle", "ViewStyle", -1);
    if (style >= vsIcon && style <= vsReport) SetViewStyle(static_cast<TViewStyle>(style));
  }
}

// A list on a form being designed keeps the user's stored settings as they are.
void TCustomEnhListView::AutoSaveSettings() {
  if (FSaveSettings->AutoSave && !ComponentState.Contains(csLoading) && !ComponentState.Contains(csReading) &&
      !ComponentState.Contains(csDesigning))
    StoreSettings();
}

bool TCustomEnhListView::AutoLoadSettings() {
  if (!FSaveSettings->AutoSave || ComponentState.Contains(csDesigning)) return false;
  LoadSettings();
  return true;
}

void TCustomEnhListView::Loaded() {
  TCustomListView::Loaded();
  // The window comes when the list first shows or is asked for it: made
  // here it would make every window of the form during the form's read.
  // Columns, items and the sort live in the list until then.
  FLoadedWithoutWindow = !HandleAllocated();
  FUpdateCount = 0;
  const bool ran = AutoLoadSettings();
  if (!(ran && FSaveSettings->SaveCurrentSort) && Columns()->Count() > 0) {
    SetCurrentSortColumn(0);
    Resort();
  }
  // A window made later draws its header as it is created.
  if (HandleAllocated()) PostMessageA(FHandle, WM_ENHLV_LOADED, 0, 0);
}

// --- the window ------------------------------------------------------------------------------

void TCustomEnhListView::CreateParams(TCreateParams& p) {
  TCustomListView::CreateParams(p);
  if (FStyle == lvOwnerDrawFixed) p.Style |= LVS_OWNERDRAWFIXED;
}

void TCustomEnhListView::CreateWnd() {
  FCreating = true;
  try {
    TCustomListView::CreateWnd();
  } catch (...) {
    FCreating = false;
    throw;
  }
  FCreating = false;
}

void TCustomEnhListView::CreateHandleDone() {
  TCustomListView::CreateHandleDone();
  FLoadedWithoutWindow = false;
  if (!ComponentState.Contains(csLoading)) FUpdateCount = 0;
  SubclassHeader();
  if (FShowSortArrows) CreateSortBitmaps();
  ApplyHeaderOwnerDraw();
  if (FStyle == lvOwnerDrawFixed) RemeasureItems();
}

void TCustomEnhListView::RemeasureItems() {
  // The window measures its rows only when it is made or its position changes.
  RECT r;
  GetWindowRect(FHandle, &r);
  WINDOWPOS pos{FHandle, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER};
  SendMessageA(FHandle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

void TCustomEnhListView::DestroyWnd() {
  if (FCreating) return;
  TCustomListView::DestroyWnd();
}

void TCustomEnhListView::SubclassHeader() {
  HWND header = reinterpret_cast<HWND>(SendMessageA(FHandle, LVM_GETHEADER, 0, 0));
  if (!header || header == FHeader) return;
  ReleaseHeader();
  FHeader = header;
  SetPropA(header, kHeaderProp, this);
  FHeaderProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(header, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TCustomEnhListView::HeaderWndProc)));
}

void TCustomEnhListView::ReleaseHeader() {
  if (!FHeader) return;
  if (IsWindow(FHeader)) {
    // Put back only while ours is still the header's procedure.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(FHeader, GWLP_WNDPROC)) == &TCustomEnhListView::HeaderWndProc)
      SetWindowLongPtrA(FHeader, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FHeaderProc));
    RemovePropA(FHeader, kHeaderProp);
  }
  FHeader = nullptr;
  FHeaderProc = nullptr;
}

LRESULT CALLBACK TCustomEnhListView::HeaderWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = static_cast<TCustomEnhListView*>(GetPropA(wnd, kHeaderProp));
  if (!self) return DefWindowProcA(wnd, msg, wp, lp);
  WNDPROC previous = self->FHeaderProc;
  try {
    return self->HeaderMessage(msg, wp, lp);
  } catch (...) {
    Application->HandleException(self);
  }
  return previous ? CallWindowProcA(previous, wnd, msg, wp, lp) : 0;
}

bool TCustomEnhListView::OverBlockedDivider(POINT client) {
  HDHITTESTINFO hit{};
  hit.pt = client;
  SendMessageA(FHeader, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  const bool onDivider = (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0;
  return onDivider && (NoColumnResize || !ColumnResizeAllowed(hit.iItem));
}

LRESULT TCustomEnhListView::HeaderMessage(UINT msg, WPARAM wp, LPARAM lp) {
  HWND header = FHeader;
  WNDPROC previous = FHeaderProc;
  switch (msg) {
    case WM_SETCURSOR: {
      POINT p;
      GetCursorPos(&p);
      ::ScreenToClient(header, &p);
      if (LOWORD(lp) == HTCLIENT && OverBlockedDivider(p)) {
        HCURSOR cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(header, GCLP_HCURSOR));
        ::SetCursor(cursor ? cursor : LoadCursorA(nullptr, IDC_ARROW));
        return TRUE;
      }
      break;
    }
    case WM_NCHITTEST: {
      POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      ::ScreenToClient(header, &p);
      if (OverBlockedDivider(p)) return HTNOWHERE;
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The press that would start dragging a divider never reaches it.
      const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      if (OverBlockedDivider(p)) return 0;
      break;
    }
    case WM_NCDESTROY: {
      ReleaseHeader();
      return CallWindowProcA(previous, header, msg, wp, lp);
    }
  }
  return CallWindowProcA(previous, header, msg, wp, lp);
}

bool TCustomEnhListView::ColumnResizeAllowed(int column) {
  (void)column;
  return true;
}

bool TCustomEnhListView::HeaderNotify(TMessage& m) {
  auto* nm = reinterpret_cast<NMHEADERA*>(m.LParam);
  switch (nm->hdr.code) {
    case HDN_BEGINTRACKA:
    case HDN_BEGINTRACKW:
    case HDN_TRACKA:
    case HDN_TRACKW:
      if (NoColumnResize || !ColumnResizeAllowed(nm->iItem)) {
        m.Result = TRUE;
        return true;
      }
      if (nm->hdr.code == HDN_BEGINTRACKA || nm->hdr.code == HDN_BEGINTRACKW) ApplyHeaderOwnerDraw();
      return false;
    case HDN_DIVIDERDBLCLICKA:
    case HDN_DIVIDERDBLCLICKW: {
      if (NoColumnResize || !ColumnResizeAllowed(nm->iItem)) {
        m.Result = 0;
        return true;
      }
      DefaultHandler(m);
      // The window fitted the column: the column object takes the new width.
      if (ValidColumn(nm->iItem)) Columns()->Items(nm->iItem)->SetWidth(Columns()->Items(nm->iItem)->GetWidth());
      return true;
    }
    case HDN_ITEMCHANGEDA:
    case HDN_ITEMCHANGEDW:
      ApplyHeaderOwnerDraw();
      return false;
  }
  return false;
}

void TCustomEnhListView::SetHeaderOwnerDraw(bool value) {
  if (!FHeader || FApplyingHeaderDraw) return;
  FApplyingHeaderDraw = true;
  const int n = static_cast<int>(SendMessageA(FHeader, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    SendMessageA(FHeader, HDM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
    const int fmt = value ? (item.fmt | HDF_OWNERDRAW) : (item.fmt & ~HDF_OWNERDRAW);
    if (fmt != item.fmt) {
      item.fmt = fmt;
      SendMessageA(FHeader, HDM_SETITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
  }
  FApplyingHeaderDraw = false;
}

void TCustomEnhListView::InvalidateColumnHeader(int column) {
  if (!FHeader || !ValidColumn(column)) return;
  RECT r;
  ::GetClientRect(FHeader, &r);
  const int position = ActualColumnIndex(column);
  for (int i = 0; i < Columns()->Count(); ++i)
    if (ActualColumnIndex(i) < position) r.left += Columns()->Items(i)->GetWidth();
  r.right = r.left + Columns()->Items(column)->GetWidth();
  InflateRect(&r, -2, -2);
  InvalidateRect(FHeader, &r, FALSE);
}

void TCustomEnhListView::CreateSortBitmaps() {
  int size = SampleTextHeight(Font(), "Wy") - 6;
  if (size % 2) --size;
  if (size <= 0) return;
  if (!FSortUp) FSortUp = std::make_unique<TBitmap>();
  if (!FSortDown) FSortDown = std::make_unique<TBitmap>();
  TBitmap* down = FReverseSortArrows ? FSortUp.get() : FSortDown.get();
  TBitmap* up = FReverseSortArrows ? FSortDown.get() : FSortUp.get();
  for (TBitmap* b : {up, down}) {
    b->SetSize(size, size);
    b->Canvas()->Brush()->SetColor(clBtnFace);
    b->Canvas()->FillRect({0, 0, size, size});
  }
  auto line = [](TCanvas* c, TColor color, std::initializer_list<POINT> points) {
    c->Pen()->SetColor(color);
    const POINT* p = points.begin();
    c->MoveTo(p->x, p->y);
    for (++p; p != points.end(); ++p) c->LineTo(p->x, p->y);
    // LineTo leaves out the end point; the picture includes it.
    c->SetPixels(p[-1].x, p[-1].y, color);
  };
  TCanvas* d = down->Canvas();
  line(d, clBtnShadow, {{size / 2, size - 2}, {size - 1, 0}});
  line(d, clBtnHighlight, {{size - 2, 0}, {0, 0}, {size / 2 - 1, size - 2}});
  TCanvas* u = up->Canvas();
  line(u, clBtnHighlight, {{0, size - 1}, {size / 2 - 1, 0}});
  line(u, clBtnShadow, {{size / 2, 0}, {size - 1, size - 1}, {0, size - 1}});
  u->SetPixels(size / 2 - 1, 0, clBtnFace);
}

// --- owner-drawn rows ---------------------------------------------------------------------------

void TCustomEnhListView::CNMeasureItem(TMessage& m) {
  auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
  int height = 0;
  MeasureItem(height);
  mi->itemHeight = static_cast<UINT>(std::max(height, 1));
  m.Result = TRUE;
}

void TCustomEnhListView::MeasureItem(int& height) {
  const int text = SampleTextHeight(Font(), "Wy");
  TCustomImageList* small = GetSmallImages();
  height = small && small->GetHeight() > text ? small->GetHeight() : text + 1;
  if (OnMeasureItem) OnMeasureItem(this, height);
}

void TCustomEnhListView::WithRequestCanvas(TMessage& m, const std::function<void(const DRAWITEMSTRUCT&)>& draw) {
  auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
  TCanvas* canvas = Canvas();
  const int saved = SaveDC(d->hDC);
  canvas->SetHandle(d->hDC);
  canvas->Font()->Assign(Font());
  canvas->Brush()->Assign(Brush());
  try {
    draw(*d);
  } catch (...) {
    canvas->SetHandle(nullptr);
    RestoreDC(d->hDC, saved);
    throw;
  }
  canvas->SetHandle(nullptr);
  RestoreDC(d->hDC, saved);
  m.Result = TRUE;
}

void TCustomEnhListView::CNDrawItem(TMessage& m) {
  WithRequestCanvas(m, [this](const DRAWITEMSTRUCT& d) {
    ProcessDrawItem(static_cast<int>(d.itemID), d.rcItem, OwnerDrawStateOf(d.itemState));
  });
}

bool TCustomEnhListView::ItemHasState(int index, UINT state) {
  return HandleAllocated() && (SendMessageA(FHandle, LVM_GETITEMSTATE, index, state) & state) != 0;
}

int TCustomEnhListView::PositionWidth(int position) {
  TListColumn* column = GetActualColumn(position);
  return column ? column->GetWidth() : 0;
}

void TCustomEnhListView::ProcessDrawItem(int index, RECT rect, TOwnerDrawState state) {
  TCanvas* canvas = Canvas();
  bool defaultDrawing = true, fullRowSelect = false;
  DrawItem(canvas, index, rect, state, defaultDrawing, fullRowSelect);
  if (!defaultDrawing) return;
  canvas->FillRect(rect);
  if (index >= 0 && index < static_cast<int>(SendMessageA(Handle(), LVM_GETITEMCOUNT, 0, 0))) {
    const bool focused = Focused();
    RECT bar = rect;
    TCustomImageList* stateImages = GetStateImages();
    TCustomImageList* small = GetSmallImages();
    bar.left += (stateImages ? stateImages->GetWidth() : 0) + (small ? small->GetWidth() : 0);
    if (!fullRowSelect) {
      const int firstEnd = rect.left + (Columns()->Count() > 0 ? PositionWidth(0) : rect.right - rect.left);
      bar.right = std::min<LONG>(bar.left + canvas->TextWidth(GetSubItemText(index, -1)) + 8, firstEnd);
    }
    if (ItemHasState(index, LVIS_SELECTED) && (focused || !GetHideSelection())) {
      TColor before = canvas->Brush()->GetColor();
      canvas->Brush()->SetColor(focused ? clHighlight : clBtnFace);
      canvas->FillRect(bar);
      canvas->Brush()->SetColor(before);
    }
    DefaultDrawItem(canvas, index, rect, state, fullRowSelect);
    if (ItemHasState(index, LVIS_FOCUSED) && focused) canvas->DrawFocusRect(bar);
  }
  AfterDrawItem(canvas, index, rect, state);
}

void TCustomEnhListView::SelectionColours(TCanvas* canvas, int index) {
  if (!ItemHasState(index, LVIS_SELECTED)) return;
  if (Focused()) {
    canvas->Brush()->SetColor(clHighlight);
    canvas->Font()->SetColor(clHighlightText);
  } else if (!GetHideSelection()) {
    canvas->Brush()->SetColor(clBtnFace);
    canvas->Font()->SetColor(clBtnText);
  }
}

void TCustomEnhListView::DrawItem(TCanvas*& canvas, int index, RECT rect, TOwnerDrawState state, bool& defaultDrawing,
                                  bool& fullRowSelect) {
  if (OnDrawItem) {
    defaultDrawing = false;
    OnDrawItem(this, canvas, index, rect, state, defaultDrawing, fullRowSelect);
  }
}

void TCustomEnhListView::AfterDrawItem(TCanvas*& canvas, int index, RECT rect, TOwnerDrawState state) {
  if (OnAfterDefaultDrawItem) OnAfterDefaultDrawItem(this, canvas, index, rect, state);
}

void TCustomEnhListView::DefaultDrawItem(TCanvas* canvas, int index, RECT rect, TOwnerDrawState state,
                                         bool fullRowSelect) {
  TListItem* item = Items()->Item(index);
  const bool focused = Focused();
  SelectionColours(canvas, index);
  RECT cell = rect;
  if (Columns()->Count() > 0) cell.right = cell.left + PositionWidth(0);
  TListColumn* first = GetActualColumn(0);
  if (!first || first->GetAlignment() == taLeftJustify) {
    const int height = rect.bottom - rect.top;
    if (TCustomImageList* stateImages = GetStateImages()) {
      const int stateIndex = item->GetStateIndex();
      if (stateIndex >= 0)
        stateImages->Draw(canvas, cell.left + 2, cell.top + (height - stateImages->GetHeight()) / 2, stateIndex);
      cell.left += stateImages->GetWidth();
    }
    if (TCustomImageList* small = GetSmallImages()) {
      const int y = cell.top + (height - small->GetHeight()) / 2;
      const int overlay = item->GetOverlayIndex();
      const TDrawingStyle style = focused && item->GetSelected() ? dsSelected : dsNormal;
      if (overlay >= 0 && overlay <= 3) small->DrawOverlay(canvas, cell.left, y, item->GetImageIndex(), overlay);
      else small->Draw(canvas, cell.left, y, item->GetImageIndex(), style, itImage);
      cell.left += small->GetWidth();
    }
  }
  DefaultDrawSubItem(canvas, index, -1, cell, state);
  // The further columns in the order they are shown.
  int left = rect.left + PositionWidth(0);
  for (int position = 1; position < Columns()->Count(); ++position) {
    if (!fullRowSelect) {
      canvas->Brush()->SetColor(clWindow);
      canvas->Font()->SetColor(clWindowText);
    }
    const int width = PositionWidth(position);
    DefaultDrawSubItem(canvas, index, position - 1, RECT{left, rect.top, left + width, rect.bottom}, state);
    left += width;
  }
}

void TCustomEnhListView::DrawSubItem(TCanvas*& canvas, int index, int subItem, RECT rect, TOwnerDrawState state,
                                     bool& defaultDrawing) {
  if (OnDrawSubItem) {
    defaultDrawing = false;
    OnDrawSubItem(this, canvas, index, subItem, rect, state, defaultDrawing);
  }
}

void TCustomEnhListView::DrawCellText(TCanvas* canvas, const std::string& text, RECT rect, TAlignment align) {
  HDC dc = canvas->Handle();
  SelectObject(dc, canvas->Font()->Handle());
  SetTextColor(dc, ColorToRGB(canvas->Font()->GetColor()));
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, text.c_str(), -1, &rect,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | kAlignFlags[align]);
}

RECT TCustomEnhListView::DrawPlacedText(TCanvas* canvas, const std::string& caption, RECT text, TAlignment align) {
  if (text.right < text.left) text.right = text.left;
  const int width = std::min<int>(canvas->TextWidth(caption), text.right - text.left);
  RECT placed = text;
  if (align == taRightJustify) placed.left = text.right - width;
  else if (align == taCenter) placed.left = text.left + (text.right - text.left - width) / 2;
  placed.right = placed.left + width;
  DrawCellText(canvas, caption, placed, taLeftJustify);
  return placed;
}

void TCustomEnhListView::DefaultDrawSubItem(TCanvas* canvas, int index, int subItem, RECT rect,
                                            TOwnerDrawState state) {
  const int saved = SaveDC(canvas->Handle());
  bool defaultDrawing = true;
  DrawSubItem(canvas, index, subItem, rect, state, defaultDrawing);
  if (defaultDrawing) {
    TListColumn* column = GetActualColumn(subItem + 1);
    const TAlignment align = column ? column->GetAlignment() : taLeftJustify;
    if (subItem >= 0) InflateRect(&rect, -4, 0);
    if (align == taLeftJustify) rect.left += 4;
    DrawCellText(canvas, GetSubItemText(index, subItem), rect, align);
  }
  RestoreDC(canvas->Handle(), saved);
}

// --- owner-drawn header ---------------------------------------------------------------------------

void TCustomEnhListView::HeaderDrawItem(TMessage& m) {
  WithRequestCanvas(m, [this](const DRAWITEMSTRUCT& d) {
    ProcessDrawHeader(static_cast<int>(d.itemID), d.rcItem, (d.itemState & ODS_SELECTED) != 0);
  });
}

void TCustomEnhListView::ProcessDrawHeader(int index, RECT rect, bool selected) {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetColor(clBtnFace);
  canvas->Brush()->SetStyle(bsSolid);
  bool defaultDrawing = true;
  DrawHeader(canvas, index, rect, selected, defaultDrawing);
  if (defaultDrawing) DefaultDrawHeader(canvas, index, rect, selected);
}

void TCustomEnhListView::DrawHeader(TCanvas*& canvas, int index, RECT& rect, bool selected, bool& defaultDrawing) {
  if (FOnDrawHeader) {
    defaultDrawing = false;
    FOnDrawHeader(this, canvas, index, rect, selected, defaultDrawing);
  }
}

void TCustomEnhListView::DefaultDrawHeader(TCanvas* canvas, int index, RECT rect, bool selected) {
  if (!selected) InflateRect(&rect, -2, -2);
  canvas->FillRect(rect);
  if (selected) InflateRect(&rect, -2, -2);
  if (!ValidColumn(index)) return;
  TListColumn* column = Columns()->Items(index);
  const TAlignment align = column->GetAlignment();
  RECT text = rect;
  if (selected) OffsetRect(&text, 1, 1);
  if (align == taLeftJustify) text.left += 4;
  else if (align == taRightJustify) text.right -= 4;
  TBitmap* arrow = nullptr;
  if (FShowSortArrows && index == FCurrentSortColumn && FAutoColumnSort != acsNoSort)
    arrow = FCurrentSortAscending ? FSortUp.get() : FSortDown.get();
  const std::string caption = column->GetCaption();
  if (!arrow) {
    DrawCellText(canvas, caption, text, align);
    return;
  }
  const int room = arrow->GetWidth() + 8;
  if (align == taRightJustify) text.left += room;
  else text.right -= room;
  const RECT placed = DrawPlacedText(canvas, caption, text, align);
  const int x = align == taRightJustify ? placed.left - 8 - arrow->GetWidth() : placed.right + 8;
  const int y = rect.top + (rect.bottom - rect.top - arrow->GetHeight()) / 2;
  if (x >= rect.left && x + arrow->GetWidth() <= rect.right) canvas->Draw(x, y, arrow);
}

// --- messages ----------------------------------------------------------------------------------

void TCustomEnhListView::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_ENHLV_LOADED:
      ApplyHeaderOwnerDraw();
      Invalidate();
      return;
    case WM_DESTROY:
      AutoSaveSettings();
      break;
    case WM_NOTIFY:
      if (FHeader && reinterpret_cast<NMHDR*>(m.LParam)->hwndFrom == FHeader && HeaderNotify(m)) return;
      break;
    case WM_DRAWITEM:
      if (FHeader && reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam)->hwndItem == FHeader) {
        HeaderDrawItem(m);
        return;
      }
      break;
    case CN_DRAWITEM:
      if (FStyle == lvOwnerDrawFixed) {
        CNDrawItem(m);
        return;
      }
      break;
    case CN_MEASUREITEM:
      if (FStyle == lvOwnerDrawFixed) {
        CNMeasureItem(m);
        return;
      }
      break;
    case WM_KEYDOWN:
      // Ctrl with the keypad plus fits every column: not while sizing is off.
      if (NoColumnResize && m.WParam == VK_ADD && (GetKeyState(VK_CONTROL) < 0)) m.WParam = VK_SUBTRACT;
      break;
    case CM_FONTCHANGED:
      TCustomListView::WndProc(m);
      if (FStyle == lvOwnerDrawFixed && HandleAllocated()) RecreateWnd();
      return;
    case CM_SYSCOLORCHANGE:
      TCustomListView::WndProc(m);
      if (FShowSortArrows) CreateSortBitmaps();
      return;
  }
  TCustomListView::WndProc(m);
}

CLASSLIB_DESCRIBE(TEnhLVSaveSettings, c) {
  c.Property("AutoSave", &TEnhLVSaveSettings::AutoSave).Default(false);
  c.Property("RegistryKey", &TEnhLVSaveSettings::RegistryKey);
  c.Property("SaveColumnSizes", &TEnhLVSaveSettings::SaveColumnSizes).Default(true);
  c.Property("SaveCurrentSort", &TEnhLVSaveSettings::SaveCurrentSort).Default(true);
  c.Property("SaveViewStyle", &TEnhLVSaveSettings::SaveViewStyle).Default(true);
}

CLASSLIB_DESCRIBE(TCustomEnhListView, c) {
  c.Property("Style", &TCustomEnhListView::GetStyle, &TCustomEnhListView::SetStyle).Default(lvStandard);
  c.Property("AutoColumnSort", &TCustomEnhListView::GetAutoColumnSort, &TCustomEnhListView::SetAutoColumnSort)
      .Default(acsNoSort);
  c.Property("AutoSortStyle", &TCustomEnhListView::GetAutoSortStyle, &TCustomEnhListView::SetAutoSortStyle)
      .Default(assSmart);
  c.Property("AutoResort", &TCustomEnhListView::AutoResort).Default(true);
  c.Property("AutoSortAscending", &TCustomEnhListView::GetAutoSortAscending,
             &TCustomEnhListView::SetAutoSortAscending)
      .Default(true);
  c.Property("ShowSortArrows", &TCustomEnhListView::GetShowSortArrows, &TCustomEnhListView::SetShowSortArrows)
      .Default(false);
  c.Property("ReverseSortArrows", &TCustomEnhListView::GetReverseSortArrows,
             &TCustomEnhListView::SetReverseSortArrows)
      .Default(false);
  c.Property("NoColumnResize", &TCustomEnhListView::NoColumnResize).Default(false);
  c.Property("ColumnSearch", &TCustomEnhListView::ColumnSearch).Default(false);
  c.Property("SaveSettings", &TCustomEnhListView::SaveSettings, &TCustomEnhListView::SetSaveSettings);
  c.Property("Version", &TCustomEnhListView::GetVersion, &TCustomEnhListView::SetVersion).Stored(false);
  c.Property("OnSortItems", &TCustomEnhListView::OnSortItems);
  c.Property("OnSortBegin", &TCustomEnhListView::OnSortBegin);
  c.Property("OnSortFinished", &TCustomEnhListView::OnSortFinished);
  c.Property("OnMeasureItem", &TCustomEnhListView::OnMeasureItem);
  c.Property("OnDrawItem", &TCustomEnhListView::OnDrawItem);
  c.Property("OnDrawSubItem", &TCustomEnhListView::OnDrawSubItem);
  c.Property("OnAfterDefaultDrawItem", &TCustomEnhListView::OnAfterDefaultDrawItem);
  c.Property("OnDrawHeader", &TCustomEnhListView::GetOnDrawHeader, &TCustomEnhListView::SetOnDrawHeader);
  c.Property("OnEditCanceled", &TCustomEnhListView::OnEditCanceled);
  c.Property("OnGetImageIndex", &TCustomEnhListView::OnGetImageIndex);
}

void RegisterEnhListViewClasses() { RegisterComCtrlsClasses(); }

}  // namespace dialora
