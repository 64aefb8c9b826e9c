#include "ExtListView.h"

#include <algorithm>
#include <numeric>

#include "EnhListText.h"
#include "classlib/Registry.h"

#include <commctrl.h>

namespace dialora {

using namespace classlib;

namespace {

// A sub-item image that shows nothing.
constexpr int kNoSubItemImage = 2147483646;
// Room between the text and a header image, and the text's own offset.
constexpr int kImageGap = 4;

// Copies text into a request's buffer of `size` characters, cut to fit.
void CopyToBuffer(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  lstrcpynA(buffer, text.c_str(), size);
}

}  // namespace

bool CheckComCtlVersion(int major, int minor, int release, int build) {
  char path[] = "COMCTL32.DLL";
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
  if (!size) return false;
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(path, 0, size, data.data())) return false;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length) || !info) return false;
  const int have[] = {static_cast<int>(HIWORD(info->dwFileVersionMS)), static_cast<int>(LOWORD(info->dwFileVersionMS)),
                      static_cast<int>(HIWORD(info->dwFileVersionLS)), static_cast<int>(LOWORD(info->dwFileVersionLS))};
  const int want[] = {major, minor, release, build};
  for (int i = 0; i < 4; ++i)
    if (have[i] != want[i]) return have[i] > want[i];
  return true;
}

// --- settings and column formats -------------------------------------------------------

void TExtLVSaveSettings::Assign(TPersistent* source) {
  TEnhLVSaveSettings::Assign(source);
  if (auto* s = dynamic_cast<TExtLVSaveSettings*>(source)) SaveColumnOrder = s->SaveColumnOrder;
}

TExtListColumn::TExtListColumn(TCollection* collection) : TCollectionItem(collection) {}

void TExtListColumn::Assign(TPersistent* source) {
  if (auto* c = dynamic_cast<TExtListColumn*>(source)) {
    FImageIndex = c->FImageIndex;
    FImageAlignment = c->FImageAlignment;
    Changed(true);
    return;
  }
  TCollectionItem::Assign(source);
}

void TExtListColumn::SetImageIndex(int index) {
  if (index == FImageIndex) return;
  FImageIndex = index;
  Changed(true);
}

void TExtListColumn::SetImageAlignment(TColumnImageAlign align) {
  if (align == FImageAlignment) return;
  FImageAlignment = align;
  Changed(true);
}

TExtListColumns::TExtListColumns(TCustomExtListView* listView)
    : TCollection(TExtListColumn::StaticClass()), FListView(listView) {}

TPersistent* TExtListColumns::GetOwner() { return FListView; }

void TExtListColumns::Assign(TPersistent* source) {
  Clear();
  TCollection::Assign(source);
}

void TExtListColumns::Update(TCollectionItem* item) { FListView->UpdateColumnImage(item ? item->GetIndex() : -1); }

// --- the list view ---------------------------------------------------------------------------

TCustomExtListView::TCustomExtListView(TComponent* AOwner)
    : TCustomEnhListView(AOwner), FColumnsFormat(std::make_unique<TExtListColumns>(this)) {
  FSaveSettings = std::make_unique<TExtLVSaveSettings>();
  FSmallLink.OnChange = [this] { ApplyHeaderImages(); };
}

TCustomExtListView::~TCustomExtListView() {
  ComponentState.Include(csDestroying);
  DestroyHandle();
  FSmallLink.Set(nullptr);
}

std::string TCustomExtListView::GetVersion() const { return "TCustomExtListView 3.70"; }

DWORD TCustomExtListView::ExtendedStyles() const { return ExtendedStyleBits(FExtendedStyles); }

TLVExtendedStyles TCustomExtListView::GetExtendedStyles() {
  if (HandleAllocated())
    FExtendedStyles = ExtendedStylesOf(static_cast<DWORD>(SendMessageA(FHandle, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)));
  return FExtendedStyles;
}

void TCustomExtListView::SetExtendedStyles(TLVExtendedStyles styles) {
  styles = NormalizeExtendedStyles(styles);
  const bool subImagesChanged = styles.Contains(lvxSubItemImages) != FExtendedStyles.Contains(lvxSubItemImages);
  FExtendedStyles = styles;
  // The base list keeps the window's check-box images only while it knows of them.
  SetCheckboxes(styles.Contains(lvxCheckboxes));
  if (!HandleAllocated()) return;
  SendMessageA(FHandle, LVM_SETEXTENDEDLISTVIEWSTYLE, ~0u, ExtendedStyleBits(styles));
  if (subImagesChanged) Invalidate();
}

void TCustomExtListView::SetVirtualMode(bool value) {
  if (value == FVirtualMode) return;
  FVirtualMode = value;
  Items()->Clear();
  FHaveKept = false;
  FKept.clear();
  if (HandleAllocated()) RecreateWnd();
}

int TCustomExtListView::GetHoverTime() {
  if (HandleAllocated()) FHoverTime = static_cast<int>(SendMessageA(FHandle, LVM_GETHOVERTIME, 0, 0));
  return FHoverTime;
}

void TCustomExtListView::SetHoverTime(int value) {
  FHoverTime = value;
  if (HandleAllocated()) SendMessageA(FHandle, LVM_SETHOVERTIME, 0, static_cast<LPARAM>(value));
}

void TCustomExtListView::SetRequireComCtlUpdate(bool value) {
  FRequireComCtlUpdate = value;
  if (value && !CheckComCtlVersion(4, 70, 0, 0)) throw EELVOldComCtl("COMCTL32.DLL is older than required version");
}

void TCustomExtListView::SetShowSortArrows(bool value) {
  TCustomEnhListView::SetShowSortArrows(value);
  ApplyHeaderImages();
}

void TCustomExtListView::SetSmallImages(TCustomImageList* images) {
  FSmallLink.Set(images);
  TCustomEnhListView::SetSmallImages(images);
  ApplyHeaderOwnerDraw();
  ApplyHeaderImages();
}

void TCustomExtListView::SetStateImages(TCustomImageList* images) {
  if (HandleAllocated()) KeepItemStates();
  TCustomEnhListView::SetStateImages(images);
  if (HandleAllocated() && !ComponentState.Contains(csLoading)) ApplyCallbackMask();
  if (HandleAllocated()) RestoreItemStates();
}

// --- columns ------------------------------------------------------------------------------------

void TCustomExtListView::SetColumnOrder(const std::vector<int>& order) {
  FColumnOrder = order;
  if (!HandleAllocated() || order.empty()) return;
  SendMessageA(FHandle, LVM_SETCOLUMNORDERARRAY, order.size(), reinterpret_cast<LPARAM>(FColumnOrder.data()));
  Invalidate();
}

bool TCustomExtListView::GetColumnOrder(std::vector<int>& order) {
  if (HandleAllocated()) {
    std::vector<int> now(static_cast<size_t>(Columns()->Count()));
    if (!now.empty()) SendMessageA(FHandle, LVM_GETCOLUMNORDERARRAY, now.size(), reinterpret_cast<LPARAM>(now.data()));
    FColumnOrder = now;
    order = now;
    return true;
  }
  if (FColumnOrder.empty()) return false;
  order = FColumnOrder;
  return true;
}

int TCustomExtListView::ActualColumnIndex(int column) {
  std::vector<int> order;
  if (!ValidColumn(column) || !GetColumnOrder(order)) return 0;
  auto it = std::find(order.begin(), order.end(), column);
  return it == order.end() ? 0 : static_cast<int>(it - order.begin());
}

TListColumn* TCustomExtListView::GetActualColumn(int position) {
  std::vector<int> order;
  if (!ValidColumn(position)) return nullptr;
  if (!GetColumnOrder(order) || position >= static_cast<int>(order.size())) return Columns()->Items(position);
  return ValidColumn(order[static_cast<size_t>(position)]) ? Columns()->Items(order[static_cast<size_t>(position)])
                                                           : nullptr;
}

std::string TCustomExtListView::GetSubItemText(int item, int subItem) {
  if (item < 0 || item >= Items()->Count()) return std::string();
  TListColumn* shown = GetActualColumn(subItem + 1);
  if (!shown) return ItemText(Items()->Item(item), subItem);
  return ItemText(Items()->Item(item), shown->GetIndex() - 1);
}

void TCustomExtListView::UpdateColumnImage(int column) {
  if (column < 0) {
    ApplyHeaderImages();
    return;
  }
  if (FApplyingImages || !FHeader || HeaderOwnerDrawWanted() || !ValidColumn(column)) return;
  TCustomImageList* small = GetSmallImages();
  if (!small || small->Count() == 0) return;
  FApplyingImages = true;
  if (!SendMessageA(FHeader, HDM_GETIMAGELIST, 0, 0))
    SendMessageA(FHeader, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(small->Handle()));
  // The header section itself carries the image: the list's own column
  // formats name images of the rows on some systems.
  HDITEMA item{};
  item.mask = HDI_FORMAT;
  SendMessageA(FHeader, HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item));
  item.fmt &= ~(HDF_IMAGE | HDF_BITMAP_ON_RIGHT);
  TExtListColumn* format = column < FColumnsFormat->Count() ? FColumnsFormat->Items(column) : nullptr;
  if (format && format->GetImageIndex() >= 0) {
    item.mask |= HDI_IMAGE;
    item.fmt |= HDF_IMAGE | (format->GetImageAlignment() == ciaRightOfText ? HDF_BITMAP_ON_RIGHT : 0);
    item.iImage = format->GetImageIndex();
  }
  SendMessageA(FHeader, HDM_SETITEMA, column, reinterpret_cast<LPARAM>(&item));
  FApplyingImages = false;
}

void TCustomExtListView::ApplyHeaderImages() {
  if (!GetSmallImages() || FColumnsFormat->Count() == 0) return;
  for (int i = 0; i < Columns()->Count(); ++i) UpdateColumnImage(i);
}

bool TCustomExtListView::ColumnResizeAllowed(int column) {
  return !(column >= 0 && column < FColumnsFormat->Count() && !FColumnsFormat->Items(column)->AllowResize);
}

bool TCustomExtListView::HeaderNotify(TMessage& m) {
  auto* nm = reinterpret_cast<NMHEADERA*>(m.LParam);
  switch (nm->hdr.code) {
    case HDN_BEGINTRACKA:
    case HDN_BEGINTRACKW:
    case HDN_DIVIDERDBLCLICKA:
    case HDN_DIVIDERDBLCLICKW:
      UpdateColumnImage(nm->iItem);
      break;
    case HDN_ITEMCHANGEDA:
    case HDN_ITEMCHANGEDW:
      // The window's own column change drops the image; it goes back.
      if (!FApplyingImages && (nm->pitem == nullptr || (nm->pitem->mask & HDI_FORMAT))) UpdateColumnImage(nm->iItem);
      break;
  }
  return TCustomEnhListView::HeaderNotify(m);
}

// --- items -------------------------------------------------------------------------------------------

bool TCustomExtListView::GetItemChecked(int index) {
  if (!HandleAllocated()) return false;
  // Only the unchecked image reads unchecked: an item without a state image
  // counts as checked.
  return (SendMessageA(FHandle, LVM_GETITEMSTATE, index, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) !=
         INDEXTOSTATEIMAGEMASK(1);
}

void TCustomExtListView::SetItemChecked(int index, bool checked) {
  if (!HandleAllocated()) return;
  LVITEMA lv{};
  lv.stateMask = LVIS_STATEIMAGEMASK;
  lv.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
  SendMessageA(FHandle, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&lv));
}

int TCustomExtListView::GetSubItemImage(int item, int subItem) {
  if (!HandleAllocated()) return -1;
  LVITEMA lv{};
  lv.mask = LVIF_IMAGE;
  lv.iItem = item;
  lv.iSubItem = subItem + 1;
  if (!SendMessageA(FHandle, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&lv))) return -1;
  return lv.iImage;
}

void TCustomExtListView::SetSubItemImage(int item, int subItem, int image) {
  if (!HandleAllocated()) return;
  LVITEMA lv{};
  lv.mask = LVIF_IMAGE;
  lv.iItem = item;
  lv.iSubItem = subItem + 1;
  lv.iImage = image;
  SendMessageA(FHandle, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&lv));
}

void TCustomExtListView::SetVirtualItemCount(int count, DWORD flags) {
  FVirtualCount = count;
  FVirtualFlags = flags;
  if (HandleAllocated()) SendMessageA(FHandle, LVM_SETITEMCOUNT, count, flags);
}

void TCustomExtListView::InsertItem(TListItem* item) {
  // A new row shows no sub-item images until it is given some.
  if (HandleAllocated() && !FVirtualMode)
    for (int sub = 0; sub + 1 < Columns()->Count(); ++sub) SetSubItemImage(item->GetIndex(), sub, kNoSubItemImage);
  TCustomEnhListView::InsertItem(item);
}

void TCustomExtListView::KeepItemStates() {
  FKept.clear();
  const int count = static_cast<int>(SendMessageA(FHandle, LVM_GETITEMCOUNT, 0, 0));
  if (!FVirtualMode) {
    FKept.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      TKeptItem kept{GetItemChecked(i), {}};
      for (int sub = 0; sub + 1 < Columns()->Count(); ++sub) kept.SubImages.push_back(GetSubItemImage(i, sub));
      FKept.push_back(std::move(kept));
    }
  }
  FHaveKept = true;
}

void TCustomExtListView::RestoreItemStates() {
  if (FVirtualMode) {
    FHaveKept = false;
    return;
  }
  const int count = static_cast<int>(SendMessageA(FHandle, LVM_GETITEMCOUNT, 0, 0));
  const bool checkboxes = FExtendedStyles.Contains(lvxCheckboxes);
  for (int i = 0; i < count; ++i) {
    const TKeptItem* kept = FHaveKept && i < static_cast<int>(FKept.size()) ? &FKept[static_cast<size_t>(i)] : nullptr;
    if (kept && checkboxes) SetItemChecked(i, kept->Checked);
    for (int sub = 0; sub + 1 < Columns()->Count(); ++sub) {
      const bool known = kept && sub < static_cast<int>(kept->SubImages.size());
      SetSubItemImage(i, sub, known ? kept->SubImages[static_cast<size_t>(sub)] : kNoSubItemImage);
    }
  }
  FKept.clear();
  FHaveKept = false;
}

// --- the window ----------------------------------------------------------------------------------------

void TCustomExtListView::CreateParams(TCreateParams& p) {
  TCustomEnhListView::CreateParams(p);
  if (FVirtualMode) p.Style |= LVS_OWNERDATA;
}

void TCustomExtListView::CreateHandleDone() {
  TCustomEnhListView::CreateHandleDone();
  SendMessageA(FHandle, LVM_SETSELECTIONMARK, 0, -1);
  SendMessageA(FHandle, LVM_SETHOVERTIME, 0, static_cast<LPARAM>(FHoverTime));
  SendMessageA(FHandle, LVM_SETEXTENDEDLISTVIEWSTYLE, ~0u, ExtendedStyleBits(FExtendedStyles));
  if (FVirtualMode && FVirtualCount >= 1) SendMessageA(FHandle, LVM_SETITEMCOUNT, FVirtualCount, FVirtualFlags);
  if (!FColumnOrder.empty() && static_cast<int>(FColumnOrder.size()) == Columns()->Count()) {
    SendMessageA(FHandle, LVM_SETCOLUMNORDERARRAY, FColumnOrder.size(), reinterpret_cast<LPARAM>(FColumnOrder.data()));
    Invalidate();
  }
  if (!ComponentState.Contains(csLoading)) ApplyCallbackMask();
  RestoreItemStates();
  ApplyHeaderImages();
}

void TCustomExtListView::DestroyWnd() {
  if (HandleAllocated() && !ComponentState.Contains(csDestroying)) {
    KeepItemStates();
    std::vector<int> order;
    GetColumnOrder(order);
  }
  TCustomEnhListView::DestroyWnd();
}

void TCustomExtListView::Loaded() {
  TCustomEnhListView::Loaded();
  // Both wait for the window when there is none yet (CreateHandleDone).
  ApplyHeaderImages();
  ApplyCallbackMask();
}

// The overlay always, the state image only while a list for it is set, are
// asked of the items by callback.
void TCustomExtListView::ApplyCallbackMask() {
  if (!HandleAllocated()) return;
  UINT mask = LVIS_OVERLAYMASK;
  if (GetStateImages()) mask |= LVIS_STATEIMAGEMASK;
  SendMessageA(FHandle, LVM_SETCALLBACKMASK, mask, 0);
}

// --- notifications ---------------------------------------------------------------------------------------

void TCustomExtListView::ItemChecked(int index, bool checked) {
  if (OnItemChecked) OnItemChecked(this, index, checked);
}

bool TCustomExtListView::MarqueeBegin() {
  bool can = true;
  if (OnMarqueeBegin) OnMarqueeBegin(this, can);
  return can;
}

void TCustomExtListView::ItemActivate() {
  if (OnItemActivate) OnItemActivate(this);
}

bool TCustomExtListView::HotTrack(int& item, int subItem, POINT location) {
  bool allow = true;
  if (OnHotTrack) OnHotTrack(this, item, subItem, location, allow);
  return allow;
}

void TCustomExtListView::InfoTip(NMLVGETINFOTIPA& tip) {
  const bool cut = (tip.dwFlags & 1) != 0;
  const std::string window = tip.pszText ? std::string(tip.pszText) : std::string();
  std::string text = window;
  if (OnInfoTip) {
    std::string additional;
    OnInfoTip(this, tip.iItem, tip.iSubItem, cut ? window : std::string(), additional);
    if (!additional.empty()) text = cut ? window + additional : additional;
  } else if (!FVirtualMode && tip.iItem >= 0 && tip.iItem < Items()->Count()) {
    const std::string caption = Items()->Item(tip.iItem)->GetCaption();
    text = cut ? window + caption : caption;
  }
  CopyToBuffer(text, tip.pszText, tip.cchTextMax);
}

void TCustomExtListView::VMGetItemInfo(LVITEMA& item) {
  std::string text;
  UINT state = item.state, stateMask = item.stateMask;
  UINT mask = item.mask & (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE | LVIF_INDENT);
  int overlay = 0, stateImage = 0;
  if (OnVMGetItemInfo)
    OnVMGetItemInfo(this, item.iItem, item.iSubItem, mask, item.iImage, overlay, stateImage, item.lParam, state,
                    stateMask, item.iIndent, text);
  if (item.mask & LVIF_TEXT) CopyToBuffer(text, item.pszText, item.cchTextMax);
  item.state = (state & ~(LVIS_OVERLAYMASK | LVIS_STATEIMAGEMASK)) | INDEXTOOVERLAYMASK(overlay) |
               INDEXTOSTATEIMAGEMASK(stateImage);
  item.mask = mask;
  item.stateMask = stateMask;
}

void TCustomExtListView::VMCacheHint(NMLVCACHEHINT& hint) {
  if (OnVMCacheHint) OnVMCacheHint(this, hint);
}

int TCustomExtListView::VMFindItem(NMLVFINDITEMA& find) {
  int found = -1;
  if (OnVMFindItem) OnVMFindItem(this, find, found);
  return found;
}

void TCustomExtListView::VMStateChanged(NMLVODSTATECHANGE& state) {
  if (OnVMStateChanged) OnVMStateChanged(this, state);
}

void TCustomExtListView::CNNotify(TMessage& m) {
  if (ComponentState.Contains(csDestroying)) return;
  auto* hdr = reinterpret_cast<NMHDR*>(m.LParam);
  switch (hdr->code) {
    case LVN_ITEMCHANGING: {
      TCustomEnhListView::CNNotify(m);
      auto* nm = reinterpret_cast<NMLISTVIEW*>(m.LParam);
      if ((nm->uChanged & LVIF_STATE) && m.Result == 0 && nm->iItem >= 0) {
        FNotedItem = nm->iItem;
        FNotedChecked = GetItemChecked(nm->iItem);
      }
      return;
    }
    case LVN_ITEMCHANGED: {
      TCustomEnhListView::CNNotify(m);
      auto* nm = reinterpret_cast<NMLISTVIEW*>(m.LParam);
      if ((nm->uChanged & LVIF_STATE) && nm->iItem == FNotedItem && nm->iItem >= 0) {
        const bool now = GetItemChecked(nm->iItem);
        if (now != FNotedChecked) {
          FNotedChecked = now;
          ItemChecked(nm->iItem, now);
        }
      }
      return;
    }
    case LVN_ITEMACTIVATE:
      ItemActivate();
      m.Result = 0;
      return;
    case LVN_HOTTRACK: {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(m.LParam);
      m.Result = HotTrack(nm->iItem, nm->iSubItem, nm->ptAction) ? 0 : 1;
      return;
    }
    case LVN_MARQUEEBEGIN:
      m.Result = MarqueeBegin() ? 0 : 1;
      return;
    case LVN_GETINFOTIPA:
      InfoTip(*reinterpret_cast<NMLVGETINFOTIPA*>(m.LParam));
      SetWindowPos(FHandle, HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE);
      m.Result = 1;
      return;
  }
  if (FVirtualMode) {
    switch (hdr->code) {
      case LVN_GETDISPINFOA:
        VMGetItemInfo(reinterpret_cast<NMLVDISPINFOA*>(m.LParam)->item);
        return;
      case LVN_GETDISPINFOW: {
        // Asked in wide characters: the same answer, converted.
        auto& w = reinterpret_cast<NMLVDISPINFOW*>(m.LParam)->item;
        LVITEMA a{};
        a.mask = w.mask;
        a.iItem = w.iItem;
        a.iSubItem = w.iSubItem;
        a.state = w.state;
        a.stateMask = w.stateMask;
        a.iImage = w.iImage;
        a.lParam = w.lParam;
        a.iIndent = w.iIndent;
        std::vector<char> buffer(static_cast<size_t>(std::max(w.cchTextMax, 1)));
        a.pszText = buffer.data();
        a.cchTextMax = w.cchTextMax;
        VMGetItemInfo(a);
        if ((w.mask & LVIF_TEXT) && w.pszText && w.cchTextMax > 0) {
          const int n = MultiByteToWideChar(CP_ACP, 0, buffer.data(), -1, w.pszText, w.cchTextMax);
          w.pszText[n > 0 ? n - 1 : 0] = 0;
        }
        w.mask = a.mask;
        w.state = a.state;
        w.stateMask = a.stateMask;
        w.iImage = a.iImage;
        w.lParam = a.lParam;
        w.iIndent = a.iIndent;
        return;
      }
      case LVN_ODCACHEHINT:
        VMCacheHint(*reinterpret_cast<NMLVCACHEHINT*>(m.LParam));
        return;
      case LVN_ODFINDITEMA:
        m.Result = VMFindItem(*reinterpret_cast<NMLVFINDITEMA*>(m.LParam));
        return;
      case LVN_ODFINDITEMW: {
        // Asked in wide characters: the handler gets the text as it takes all.
        auto& w = *reinterpret_cast<NMLVFINDITEMW*>(m.LParam);
        NMLVFINDITEMA a{};
        a.hdr = w.hdr;
        a.iStart = w.iStart;
        a.lvfi.flags = w.lvfi.flags;
        a.lvfi.lParam = w.lvfi.lParam;
        a.lvfi.pt = w.lvfi.pt;
        a.lvfi.vkDirection = w.lvfi.vkDirection;
        std::string text;
        if (w.lvfi.psz) {
          const int n = WideCharToMultiByte(CP_ACP, 0, w.lvfi.psz, -1, nullptr, 0, nullptr, nullptr);
          text.resize(static_cast<size_t>(std::max(n, 1)));
          WideCharToMultiByte(CP_ACP, 0, w.lvfi.psz, -1, text.data(), n, nullptr, nullptr);
          a.lvfi.psz = text.c_str();
        }
        m.Result = VMFindItem(a);
        return;
      }
      case LVN_ODSTATECHANGED:
        VMStateChanged(*reinterpret_cast<NMLVODSTATECHANGE*>(m.LParam));
        return;
      case LVN_ENDLABELEDITA: {
        auto& item = reinterpret_cast<NMLVDISPINFOA*>(m.LParam)->item;
        const std::string text = item.pszText ? item.pszText : "";
        if (OnVMCaptionEdited) OnVMCaptionEdited(this, item.iItem, text.empty(), text);
        m.Result = 0;
        return;
      }
    }
  }
  TCustomEnhListView::CNNotify(m);
}

// --- drawing ------------------------------------------------------------------------------------------------

void TCustomExtListView::DrawItem(TCanvas*& canvas, int index, RECT rect, TOwnerDrawState state, bool& defaultDrawing,
                                  bool& fullRowSelect) {
  fullRowSelect = FExtendedStyles.Contains(lvxFullRowSelect);
  TCustomEnhListView::DrawItem(canvas, index, rect, state, defaultDrawing, fullRowSelect);
}

void TCustomExtListView::DefaultDrawItem(TCanvas* canvas, int index, RECT rect, TOwnerDrawState state,
                                         bool fullRowSelect) {
  if (!FVirtualMode) {
    TCustomEnhListView::DefaultDrawItem(canvas, index, rect, state, fullRowSelect);
    return;
  }
  SelectionColours(canvas, index);
  RECT cell = rect;
  cell.right = cell.left + PositionWidth(0) - 2;
  DefaultDrawSubItem(canvas, index, -1, cell, state);
  int left = rect.left + PositionWidth(0);
  for (int position = 1; position < Columns()->Count(); ++position) {
    const int width = PositionWidth(position);
    RECT r{left, rect.top, left + width, rect.bottom};
    const TAlignment align = GetActualColumn(position)->GetAlignment();
    if (align == taLeftJustify) r.left += kImageGap;
    else if (align == taRightJustify) r.right -= kImageGap;
    DefaultDrawSubItem(canvas, index, position - 1, r, state);
    left += width;
  }
}

void TCustomExtListView::DefaultDrawSubItem(TCanvas* canvas, int index, int subItem, RECT rect,
                                            TOwnerDrawState state) {
  if (!FVirtualMode) {
    TCustomEnhListView::DefaultDrawSubItem(canvas, index, subItem, rect, state);
    return;
  }
  // The program draws every cell of a virtual list itself.
  bool defaultDrawing = true;
  DrawSubItem(canvas, index, subItem, rect, state, defaultDrawing);
}

void TCustomExtListView::DefaultDrawHeader(TCanvas* canvas, int index, RECT rect, bool selected) {
  TCustomImageList* small = GetSmallImages();
  TExtListColumn* format = index >= 0 && index < FColumnsFormat->Count() ? FColumnsFormat->Items(index) : nullptr;
  const bool image = format && small && format->GetImageIndex() >= 0 && format->GetImageIndex() < small->Count();
  if (!image || !ValidColumn(index)) {
    TCustomEnhListView::DefaultDrawHeader(canvas, index, rect, selected);
    return;
  }
  if (!selected) InflateRect(&rect, -2, -2);
  canvas->FillRect(rect);
  if (selected) InflateRect(&rect, -2, -2);
  TListColumn* column = Columns()->Items(index);
  const TAlignment align = column->GetAlignment();
  const bool imageLeft = format->GetImageAlignment() == ciaLeftOfText;
  const int room = small->GetWidth() + kImageGap;
  RECT text = rect;
  if (selected) OffsetRect(&text, 1, 1);
  if (align == taLeftJustify) text.left += kImageGap;
  else if (align == taRightJustify) text.right -= kImageGap;
  if (imageLeft) text.left += room;
  else text.right -= room;
  // The arrow, when shown, always stands after the text.
  TBitmap* arrow = nullptr;
  if (GetShowSortArrows() && index == GetCurrentSortColumn() && (GetAutoColumnSort() != acsNoSort || OnSortItems))
    arrow = GetCurrentSortAscending() ? FSortUp.get() : FSortDown.get();
  if (arrow) text.right -= arrow->GetWidth() + 8;
  const RECT placed = DrawPlacedText(canvas, column->GetCaption(), text, align);
  const int y = rect.top + (rect.bottom - rect.top - small->GetHeight()) / 2;
  const int x = imageLeft ? placed.left - kImageGap - small->GetWidth() : placed.right + kImageGap;
  const int after = imageLeft ? placed.right : x + small->GetWidth();
  if (x >= rect.left && x + small->GetWidth() <= rect.right) small->Draw(canvas, x, y, format->GetImageIndex());
  if (arrow) {
    const int ax = after + 8;
    const int ay = rect.top + (rect.bottom - rect.top - arrow->GetHeight()) / 2;
    if (ax + arrow->GetWidth() <= rect.right) canvas->Draw(ax, ay, arrow);
  }
}

// --- settings ---------------------------------------------------------------------------------------------------

void TCustomExtListView::StoreSettings() {
  TExtLVSaveSettings* s = SaveSettings();
  if (s->RegistryKey.empty()) return;
  TRegIniFile reg(s->RegistryKey);
  const int columns = Columns()->Count();
  if (columns > 0 && (s->SaveColumnOrder || s->SaveColumnSizes)) {
    if (s->SaveColumnOrder) {
      std::vector<int> order;
      if (!GetColumnOrder(order) || static_cast<int>(order.size()) != columns) {
        order.resize(static_cast<size_t>(columns));
        std::iota(order.begin(), order.end(), 0);
      }
      reg.WriteString("Columns", "Order", JoinNumbers(order));
    }
    if (s->SaveColumnSizes) {
      std::vector<int> widths;
      for (int i = 0; i < columns; ++i) widths.push_back(Columns()->Items(i)->GetWidth());
      reg.WriteString("Columns", "Sizes", JoinNumbers(widths));
    }
  }
  if (s->SaveCurrentSort) {
    reg.WriteBool("Sort", "Ascending", GetCurrentSortAscending());
    reg.WriteInteger("Sort", "SortCol", GetCurrentSortColumn());
  }
  if (s->SaveViewStyle) reg.WriteInteger("ViewStyle", "ViewStyle", GetViewStyle());
}

void TCustomExtListView::LoadSettings() {
  TExtLVSaveSettings* s = SaveSettings();
  if (s->RegistryKey.empty()) return;
  const int columns = Columns()->Count();
  if (columns > 0 && s->SaveColumnOrder) {
    TRegIniFile reg(s->RegistryKey);
    const std::string text = reg.ReadString("Columns", "Order", "");
    std::vector<int> order = ReadOrderList(text, columns);
    // Only a whole arrangement of the columns is one the window can show.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(static_cast<size_t>(columns));
    std::iota(identity.begin(), identity.end(), 0);
    if (!text.empty() && sorted == identity) SetColumnOrder(order);
  }
  // Widths, sort and view style as the base list keeps them.
  TCustomEnhListView::LoadSettings();
}

CLASSLIB_DESCRIBE(TExtLVSaveSettings, c) { c.Property("SaveColumnOrder", &TExtLVSaveSettings::SaveColumnOrder).Default(true); }

CLASSLIB_DESCRIBE(TExtListColumn, c) {
  c.Property("ImageIndex", &TExtListColumn::GetImageIndex, &TExtListColumn::SetImageIndex).Default(-1);
  c.Property("ImageAlignment", &TExtListColumn::GetImageAlignment, &TExtListColumn::SetImageAlignment)
      .Default(ciaRightOfText);
  c.Property("AllowResize", &TExtListColumn::AllowResize).Default(true);
}
CLASSLIB_DESCRIBE(TExtListColumns, c) {}

CLASSLIB_DESCRIBE(TCustomExtListView, c) {
  c.Property("ExtendedStyles", &TCustomExtListView::GetExtendedStyles, &TCustomExtListView::SetExtendedStyles)
      .Default(TLVExtendedStyles{lvxInfoTip});
  c.Property("VirtualMode", &TCustomExtListView::GetVirtualMode, &TCustomExtListView::SetVirtualMode).Default(false);
  c.Property("HoverTime", &TCustomExtListView::GetHoverTime, &TCustomExtListView::SetHoverTime).Default(-1);
  c.Property("RequireComCtlUpdate", &TCustomExtListView::GetRequireComCtlUpdate,
             &TCustomExtListView::SetRequireComCtlUpdate)
      .Default(false);
  c.Property("SaveSettings", &TCustomExtListView::SaveSettings, &TCustomExtListView::SetSaveSettings);
  c.Property("ColumnsFormat", &TCustomExtListView::ColumnsFormat, &TCustomExtListView::SetColumnsFormat);
  c.Property("ShowSortArrows", &TCustomExtListView::GetShowSortArrows, &TCustomExtListView::SetShowSortArrows)
      .Default(false);
  c.Property("SmallImages", &TCustomExtListView::GetSmallImages, &TCustomExtListView::SetSmallImages);
  c.Property("StateImages", &TCustomExtListView::GetStateImages, &TCustomExtListView::SetStateImages);
  c.Property("OnItemChecked", &TCustomExtListView::OnItemChecked);
  c.Property("OnMarqueeBegin", &TCustomExtListView::OnMarqueeBegin);
  c.Property("OnItemActivate", &TCustomExtListView::OnItemActivate);
  c.Property("OnHotTrack", &TCustomExtListView::OnHotTrack);
  c.Property("OnInfoTip", &TCustomExtListView::OnInfoTip);
  c.Property("OnVMGetItemInfo", &TCustomExtListView::OnVMGetItemInfo);
  c.Property("OnVMCacheHint", &TCustomExtListView::OnVMCacheHint);
  c.Property("OnVMFindItem", &TCustomExtListView::OnVMFindItem);
  c.Property("OnVMStateChanged", &TCustomExtListView::OnVMStateChanged);
  c.Property("OnVMCaptionEdited", &TCustomExtListView::OnVMCaptionEdited);
}
CLASSLIB_DESCRIBE(TExtListView, c) {}

void RegisterExtListViewClasses() {
  RegisterEnhListViewClasses();
  RegisterClasses({&TExtListView::StaticClass()});
}

}  // namespace dialora
