// The shared check-image list of the tree control.
#include <classlib/WinApi.h>

#include <memory>

#include <classlib/Forms.h>
#include <classlib/Graphics.h>
#include <classlib/ImgList.h>

#include "TreeEx.h"

namespace dialora {

using namespace classlib;

namespace {

std::unique_ptr<TImageList> checkImages;

// Palette entries 7 and 8 of the 16-colour bitmap file: grey and light grey.
constexpr int ShadowEntryOffset = 82;
constexpr int FaceEntryOffset = 86;

void PutColour(TMemoryStream& stream, int offset, TColor color) {
  const COLORREF rgb = ColorToRGB(color);
  const std::uint8_t entry[4] = {GetBValue(rgb), GetGValue(rgb), GetRValue(rgb), 0};
  stream.SetPosition(offset);
  stream.WriteBuffer(entry, 4);
}

}  // namespace

void BuildCheckImages(TCustomImageList& images, std::uint32_t shadow, std::uint32_t face) {
  TBitmap strip;
  strip.LoadFromResourceName(GetModuleHandleA(nullptr), "CHECK_LIGHT");
  TMemoryStream stream;
  strip.SaveToStream(&stream);
  PutColour(stream, ShadowEntryOffset, shadow);
  PutColour(stream, FaceEntryOffset, face);
  stream.SetPosition(0);
  strip.LoadFromStream(&stream);

  images.Clear();
  const int size = strip.GetHeight();
  images.SetWidth(size);
  images.SetHeight(size);
  const TColor transparent = strip.Canvas()->Pixels(0, 0);
  // The list cuts the strip into its pictures itself, in one masked add of
  // the strip in true colour: a bitmap and an add for each picture cost the
  // tree's first window a few milliseconds.
  if (size <= 0 || strip.GetWidth() < size) return;
  strip.SetPixelFormat(pf32bit);
  images.AddMasked(&strip, transparent);
}

TCustomImageList* CheckImages() {
  if (!checkImages) {
    auto images = std::make_unique<TImageList>(nullptr);
    BuildCheckImages(*images, clBtnShadow, clBtnFace);
    checkImages = std::move(images);
  }
  return checkImages.get();
}

void RebuildCheckImages() {
  if (checkImages) BuildCheckImages(*checkImages, clBtnShadow, clBtnFace);
}

void FreeCheckImages() { checkImages.reset(); }

}  // namespace dialora

// ---------------------------------------------------------------------------
// The tree control

#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "CommCtrlEx.h"
#include "TreeEx_win.h"

namespace dialora {

namespace cc = commctrlex;

namespace {

HTREEITEM H(TTreeItemId item) { return reinterpret_cast<HTREEITEM>(item); }
TTreeItemId Id(HTREEITEM item) { return reinterpret_cast<TTreeItemId>(item); }

// Asks for the items' erase notices; the SDK's value, missing from some headers.
constexpr LRESULT NotifyItemErase = 0x80;
constexpr int HoverExpandTime = 1000;
constexpr int AutoScrollTime = 300;
constexpr int EdgeLeft = 1, EdgeTop = 2, EdgeRight = 4, EdgeBottom = 8;

// The style bit of each option that only sets or clears a style; `inverse`
// when the option being on clears the bit.
struct TOptionStyle {
  TTreeOption Option;
  DWORD Style;
  bool Inverse;
};
constexpr TOptionStyle LiveOptionStyles[] = {
    {toEvenHeight, TVS_NONEVENHEIGHT, true}, {toHideSelection, TVS_SHOWSELALWAYS, true},
    {toInfoTip, TVS_INFOTIP, false},         {toShowLines, TVS_HASLINES, false},
    {toShowRoot, TVS_LINESATROOT, false},    {toShowButtons, TVS_HASBUTTONS, false},
    {toSingleExpand, TVS_SINGLEEXPAND, false},
};
// Options whose change needs a new window.
constexpr TTreeOption RecreateOptions[] = {toFullRowSelect, toHotTrack, toNoScroll, toReadOnly, toToolTips,
                                           toSingleExpand};

// A bar the window does not show reads as zeros.
SCROLLINFO ScrollInfo(HWND wnd, int bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  if (!GetScrollInfo(wnd, bar, &info)) {
    info = SCROLLINFO{};
    info.cbSize = sizeof info;
  }
  return info;
}

void CopyToBuffer(const std::string& text, char* buffer, int size) {
  if (!buffer || size < 1) return;
  const int n = std::min<int>(int(text.size()), size - 1);
  std::memcpy(buffer, text.data(), size_t(n));
  buffer[n] = 0;
}

}  // namespace

TCustomTreeEx::TCustomTreeEx(TComponent* AOwner)
    : TWinControl(AOwner),
      items_(std::make_unique<TTreeExNodes>(this)),
      hoverTimer_(std::make_unique<TTimer>(nullptr)),
      scrollTimer_(std::make_unique<TTimer>(nullptr)),
      changeTimer_(std::make_unique<TTimer>(nullptr)) {
  ControlStyle = {};
  FWidth = 121;
  FHeight = 97;
  FTabStop = true;
  FColor = clWindow;
  FParentColor = false;
  FBrush->SetColor(FColor);
  TakeFont();
  hoverTimer_->SetEnabled(false);
  hoverTimer_->SetInterval(HoverExpandTime);
  hoverTimer_->OnTimer = [this](TObject*) { HoverTick(); };
  dragImages_ = std::make_unique<TDragImageList>(nullptr);
  dragImages_->SetWidth(32);
  dragImages_->SetHeight(32);
  scrollTimer_->SetEnabled(false);
  scrollTimer_->SetInterval(AutoScrollTime);
  scrollTimer_->OnTimer = [this](TObject*) { ScrollTick(); };
  changeTimer_->SetEnabled(false);
  changeTimer_->OnTimer = [this](TObject*) { ChangeTick(); };
  images_.OnChange = [this] {
    if (FHandle) cc::SetImageList(FHandle, images_.Images() ? images_.Images()->Handle() : nullptr, TVSIL_NORMAL);
  };
  stateImages_.OnChange = [this] { ApplyStateImages(); };
}

TCustomTreeEx::~TCustomTreeEx() {
  ComponentState.Include(csDestroying);
  changeTimer_->SetEnabled(false);
  DestroyHandle();
  images_.Set(nullptr);
  stateImages_.Set(nullptr);
  items_.reset();
}

HWND TCustomTreeEx::Wnd() {
  HandleNeeded();
  return FHandle;
}

// --- window -------------------------------------------------------------------

void TCustomTreeEx::CreateParams(TCreateParams& p) {
  INITCOMMONCONTROLSEX init{sizeof init, ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&init);
  TWinControl::CreateParams(p);
  CreateSubClass(p, WC_TREEVIEWA);
  p.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
  if (Options.Contains(toShowLines)) p.Style |= TVS_HASLINES;
  if (Options.Contains(toShowRoot)) p.Style |= TVS_LINESATROOT;
  if (Options.Contains(toShowButtons)) p.Style |= TVS_HASBUTTONS;
  if (!Options.Contains(toReadOnly)) p.Style |= TVS_EDITLABELS;
  if (!Options.Contains(toHideSelection)) p.Style |= TVS_SHOWSELALWAYS;
  if (DragMode == dmManual) p.Style |= TVS_DISABLEDRAGDROP;
  if (Options.Contains(toHotTrack)) p.Style |= TVS_TRACKSELECT;
  if (!Options.Contains(toToolTips)) p.Style |= TVS_NOTOOLTIPS;
  if (Options.Contains(toSingleExpand)) p.Style |= TVS_SINGLEEXPAND;
  if (Options.Contains(toInfoTip)) p.Style |= TVS_INFOTIP;
  if (Options.Contains(toNoScroll)) p.Style |= TVS_NOSCROLL;
  if (Options.Contains(toFullRowSelect)) p.Style |= TVS_FULLROWSELECT;
  if (!Options.Contains(toEvenHeight)) p.Style |= TVS_NONEVENHEIGHT;
  p.Style |= WS_CLIPCHILDREN;
  if (borderStyle_ == bsSingle) {
    p.Style |= WS_BORDER;
    p.ExStyle |= WS_EX_CLIENTEDGE;
  }
}

void TCustomTreeEx::CreateHandleDone() {
  recreating_ = false;
  cc::SetAnsiFormat(FHandle);
  if (savedNodes_) {
    items_->ClearSelection();
    savedNodes_->SetPosition(0);
    items_->ReadData(*savedNodes_);
    savedNodes_.reset();
    const int count = items_->Count();
    if (savedTop_ >= 0 && savedTop_ < count) SetTopItem(items_->Item(savedTop_));
    if (savedSelected_ >= 0 && savedSelected_ < count) SetSelected(items_->Item(savedSelected_));
    savedTop_ = savedSelected_ = 0;
  }
  DragAcceptFiles(FHandle, TRUE);
  if (savedIndent_ != -1) cc::SetIndent(FHandle, savedIndent_);
  if (savedItemHeight_ != -1) cc::SetItemHeight(FHandle, savedItemHeight_);
  images_.OnChange();
  ApplyStateImages();
  cc::SetScrollTime(FHandle, UINT(scrollTime_));
  SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(TWinControl::Font()->Handle()), FALSE);
  cc::SetTextColor(FHandle, ColorToRGB(TWinControl::Font()->GetColor()));
  SendMessageA(FHandle, TVM_SETBKCOLOR, 0, LPARAM(ColorToRGB(FColor)));
}

void TCustomTreeEx::TakeFont() {
  // A node's own font starts as the tree's.
  TFont* font = TWinControl::Font();
  TTreeExHost::Font.Height = font->GetHeight();
  TTreeExHost::Font.Name = font->GetName();
  TTreeExHost::Font.Color = std::int32_t(font->GetColor());
  std::uint8_t style = 0;
  if (font->GetStyle().Contains(fsBold)) style |= 1;
  if (font->GetStyle().Contains(fsItalic)) style |= 2;
  if (font->GetStyle().Contains(fsUnderline)) style |= 4;
  if (font->GetStyle().Contains(fsStrikeOut)) style |= 8;
  TTreeExHost::Font.Style = style;
}

void TCustomTreeEx::ApplyStateImages() {
  if (!FHandle) return;
  TCustomImageList* images = stateImages_.Images();
  if (!images || !images->HandleAllocated()) images = CheckImages();
  cc::SetImageList(FHandle, images->Handle(), TVSIL_STATE);
}

void TCustomTreeEx::DestroyWnd() {
  if (FHandle) {
    DragAcceptFiles(FHandle, FALSE);
    // The window goes; its nodes come back from a stream when a new one is
    // made. The component's own end keeps nothing.
    if (!ComponentState.Contains(csDestroying)) {
      recreating_ = true;
      if (cc::GetCount(FHandle) > 0) {
        savedNodes_ = std::make_unique<TMemoryStream>();
        items_->WriteData(*savedNodes_);
        savedNodes_->SetPosition(0);
        TTreeExNode* top = GetTopItem();
        TTreeExNode* caret = GetSelected();
        savedTop_ = top ? top->AbsoluteIndex() : 0;
        savedSelected_ = caret ? caret->AbsoluteIndex() : -1;
      }
      savedIndent_ = int(cc::GetIndent(FHandle));
      savedItemHeight_ = cc::GetItemHeight(FHandle);
    }
  }
  changeTimer_->SetEnabled(false);
  changeNode_ = nullptr;
  redrawHid_ = false;
  anchor_ = pressedCheck_ = dragNode_ = rightClickNode_ = nullptr;
  TWinControl::DestroyWnd();
  recreating_ = false;
  if (nodeFont_) DeleteObject(nodeFont_);
  nodeFont_ = nullptr;
}

void TCustomTreeEx::SetStyle(DWORD bit, bool on) {
  if (!FHandle) return;
  const LONG_PTR style = GetWindowLongPtrA(FHandle, GWL_STYLE);
  const LONG_PTR next = on ? (style | LONG_PTR(bit)) : (style & ~LONG_PTR(bit));
  if (next != style) SetWindowLongPtrA(FHandle, GWL_STYLE, next);
}

// --- the nodes' window operations -------------------------------------------------

TTreeItemId TCustomTreeEx::InsertItem(TTreeItemId parent, TTreeItemId after, TTreeExNode* node) {
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent ? H(parent) : TVI_ROOT;
  insert.hInsertAfter = after == TreeInsertFirst ? TVI_FIRST : after == TreeInsertLast ? TVI_LAST : H(after);
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
  // The window keeps its own copy of the text: laying out thousands of items
  // it measures each, and a text it had to ask for would cost a notification
  // through the parent every time.
  insert.item.pszText = const_cast<char*>(node->Text().c_str());
  insert.item.iImage = I_IMAGECALLBACK;
  insert.item.iSelectedImage = I_IMAGECALLBACK;
  insert.item.cChildren = 0;
  insert.item.lParam = reinterpret_cast<LPARAM>(node);
  if (node->StateIndex() > 0) {
    insert.item.mask |= TVIF_STATE;
    insert.item.state = IndexToStateImageMask(node->StateIndex());
    insert.item.stateMask = tvis::StateImageMask;
  }
  if (node->OverlayIndex() >= 0) {
    insert.item.mask |= TVIF_STATE;
    insert.item.state |= IndexToOverlayMask(node->OverlayIndex() + 1);
    insert.item.stateMask |= tvis::OverlayMask;
  }
  // A change waiting to be reported is older than the new node.
  changeTimer_->SetEnabled(false);
  return Id(cc::InsertItem(Wnd(), insert));
}

void TCustomTreeEx::DeleteItem(TTreeItemId item) {
  if (FHandle && item) cc::DeleteItem(FHandle, H(item));
}

void TCustomTreeEx::DeleteAllItems() {
  if (!FHandle) return;
  // The window reports each item it deletes.
  THookPause pause;
  cc::DeleteItem(FHandle, TVI_ROOT);
}

int TCustomTreeEx::ItemCount() { return FHandle ? int(cc::GetCount(FHandle)) : 0; }

TTreeExNode* TCustomTreeEx::NodeFromItem(TTreeItemId item) {
  if (!FHandle || !item) return nullptr;
  TVITEMA tv{};
  tv.mask = TVIF_PARAM;
  tv.hItem = H(item);
  return cc::GetItem(FHandle, tv) ? reinterpret_cast<TTreeExNode*>(tv.lParam) : nullptr;
}

int TCustomTreeEx::ItemChildren(TTreeItemId item) {
  if (!FHandle || !item) return 0;
  TVITEMA tv{};
  tv.mask = TVIF_CHILDREN;
  tv.hItem = H(item);
  return cc::GetItem(FHandle, tv) ? tv.cChildren : 0;
}

void TCustomTreeEx::SetItemChildren(TTreeItemId item, bool value) {
  if (!FHandle || !item) return;
  TVITEMA tv{};
  tv.mask = TVIF_CHILDREN;
  tv.hItem = H(item);
  tv.cChildren = value ? 1 : 0;
  cc::SetItem(FHandle, tv);
}

void TCustomTreeEx::ExpandItem(TTreeItemId item, TTreeExpandAction action) {
  if (!FHandle || !item) return;
  const UINT code = action == TTreeExpandAction::Expand     ? TVE_EXPAND
                    : action == TTreeExpandAction::Collapse ? TVE_COLLAPSE
                                                            : TVE_COLLAPSE | TVE_COLLAPSERESET;
  cc::Expand(FHandle, H(item), code);
}

std::uint32_t TCustomTreeEx::ItemState(TTreeItemId item, std::uint32_t mask) {
  if (!FHandle || !item) return 0;
  TVITEMA tv{};
  tv.mask = TVIF_STATE;
  tv.hItem = H(item);
  tv.stateMask = mask;
  return cc::GetItem(FHandle, tv) ? tv.state & mask : 0;
}

void TCustomTreeEx::SetItemState(TTreeItemId item, std::uint32_t state, std::uint32_t mask) {
  if (!FHandle || !item) return;
  TVITEMA tv{};
  tv.mask = TVIF_STATE;
  tv.hItem = H(item);
  tv.state = state;
  tv.stateMask = mask;
  cc::SetItem(FHandle, tv);
}

void TCustomTreeEx::ItemTextChanged(TTreeItemId item) {
  TTreeExNode* node = NodeFromItem(item);
  if (!node) return;
  TVITEMA tv{};
  tv.mask = TVIF_TEXT;
  tv.hItem = H(item);
  tv.pszText = const_cast<char*>(node->Text().c_str());
  cc::SetItem(FHandle, tv);
}

void TCustomTreeEx::ItemImageChanged(TTreeItemId item, bool selectedImage) {
  if (!FHandle || !item) return;
  TVITEMA tv{};
  tv.mask = selectedImage ? TVIF_SELECTEDIMAGE : TVIF_IMAGE;
  tv.hItem = H(item);
  tv.iImage = tv.iSelectedImage = I_IMAGECALLBACK;
  cc::SetItem(FHandle, tv);
}

int TCustomTreeEx::ItemIntegral(TTreeItemId item) {
  if (!FHandle || !item) return 0;
  TVITEMEXA tv{};
  tv.mask = TVIF_INTEGRAL;
  tv.hItem = H(item);
  return SendMessageA(FHandle, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv)) ? tv.iIntegral : 0;
}

void TCustomTreeEx::SetItemIntegral(TTreeItemId item, int value) {
  if (!FHandle || !item) return;
  TVITEMEXA tv{};
  tv.mask = TVIF_INTEGRAL;
  tv.hItem = H(item);
  tv.iIntegral = value;
  SendMessageA(FHandle, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
}

TTreeExRect TCustomTreeEx::ItemRect(TTreeItemId item, bool textOnly) {
  RECT r{};
  if (!FHandle || !item || !cc::GetItemRect(FHandle, H(item), r, textOnly)) return {};
  return {r.left, r.top, r.right, r.bottom};
}

void TCustomTreeEx::EnsureVisible(TTreeItemId item) {
  if (FHandle && item) cc::EnsureVisible(FHandle, H(item));
}

namespace {
struct TSortContext {
  const TTreeNodeCompare* Compare;
};
int CALLBACK SortThunk(LPARAM a, LPARAM b, LPARAM context) {
  auto* sort = reinterpret_cast<TSortContext*>(context);
  return (*sort->Compare)(reinterpret_cast<TTreeExNode*>(a), reinterpret_cast<TTreeExNode*>(b));
}
}  // namespace

bool TCustomTreeEx::SortChildren(TTreeItemId parent, const TTreeNodeCompare& compare) {
  TSortContext context{&compare};
  TVSORTCB sort{parent ? H(parent) : TVI_ROOT, SortThunk, reinterpret_cast<LPARAM>(&context)};
  return cc::SortChildrenCB(Wnd(), sort);
}

void TCustomTreeEx::InvalidateItem(TTreeItemId item) {
  RECT r{};
  if (FHandle && item && cc::GetItemRect(FHandle, H(item), r, false)) InvalidateRect(FHandle, &r, TRUE);
}

void TCustomTreeEx::SetRedraw(bool on) {
  if (!on && !updateHookPause_) updateHookPause_ = std::make_unique<THookPause>();
  if (FHandle) {
    // Turned on again, the window measures every item it shows, asking for
    // each text: still within the pause.
    SendMessageA(FHandle, WM_SETREDRAW, on ? TRUE : FALSE, 0);
    // The system's own handling too, which the tree view may leave out: a
    // shown window counts as hidden meanwhile, so that its scroll bars, which
    // each opened letter changes, are not drawn again every time. Only a
    // window that was shown, and still should be, is shown again.
    if (!on && (GetWindowLongPtrA(FHandle, GWL_STYLE) & WS_VISIBLE)) {
      DefWindowProcA(FHandle, WM_SETREDRAW, FALSE, 0);
      redrawHid_ = true;
    } else if (on && redrawHid_) {
      redrawHid_ = false;
      if (GetVisible()) DefWindowProcA(FHandle, WM_SETREDRAW, TRUE, 0);
    }
    // What changed meanwhile was not drawn, pictures and scroll bars included.
    if (on) RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  }
  if (on) updateHookPause_.reset();
}

TTreeItemId TCustomTreeEx::DropHighlight() {
  if (!FHandle) return 0;
  // The item counts while it shows the mark: some tree views keep naming the
  // last one after the mark was taken away.
  const TTreeItemId item = Id(cc::GetDropHilite(FHandle));
  return item && ItemState(item, tvis::DropHilited) ? item : 0;
}

void TCustomTreeEx::SetDropHighlight(TTreeItemId item) {
  if (!FHandle) return;
  const TTreeItemId old = DropHighlight();
  cc::SelectDropTarget(FHandle, H(item));
  // Some tree views refuse "no item" here: the old mark is then cleared by hand.
  if (!item && old && ItemState(old, tvis::DropHilited)) SetItemState(old, 0, tvis::DropHilited);
}

TTreeExNode* TCustomTreeEx::CreateNode(TTreeExNodes* owner) {
  TTreeExNodeClass nodeClass = [](TTreeExNodes* nodes) { return new TTreeExNode(nodes); };
  if (OnCreateNode) OnCreateNode(this, nodeClass);
  return nodeClass(owner);
}

// --- events -----------------------------------------------------------------------

void TCustomTreeEx::DelayedChange(TTreeExNode* node) {
  if (changeDelay_ < 1) {
    Change(node);
    return;
  }
  changeTimer_->SetEnabled(false);
  changeNode_ = node;
  changeTimer_->SetInterval(unsigned(changeDelay_));
  changeTimer_->SetEnabled(true);
}

void TCustomTreeEx::ChangeTick() {
  changeTimer_->SetEnabled(false);
  TTreeExNode* node = changeNode_;
  changeNode_ = nullptr;
  Change(node);
}

void TCustomTreeEx::StopChangeTimer() {
  // The node it would report may be the one that goes.
  changeTimer_->SetEnabled(false);
  changeNode_ = nullptr;
}

void TCustomTreeEx::ForgetRightClickNode(TTreeExNode* node) {
  if (rightClickNode_ == node) rightClickNode_ = nullptr;
  if (anchor_ == node) anchor_ = nullptr;
  if (pressedCheck_ == node) pressedCheck_ = nullptr;
  if (dragNode_ == node) dragNode_ = nullptr;
}

namespace {
bool Ask(const TTVExAllowEvent& event, TObject* sender, TTreeExNode* node) {
  bool allow = true;
  if (event) event(sender, node, allow);
  return allow;
}
}  // namespace

bool TCustomTreeEx::CanCheck(TTreeExNode* node) { return Ask(OnChecking, this, node); }
void TCustomTreeEx::Checked(TTreeExNode* node) {
  if (OnChecked) OnChecked(this, node);
}
bool TCustomTreeEx::CanChange(TTreeExNode* node) { return Ask(OnChanging, this, node); }
bool TCustomTreeEx::CanExpand(TTreeExNode* node) { return Ask(OnExpanding, this, node); }
bool TCustomTreeEx::CanCollapse(TTreeExNode* node) { return Ask(OnCollapsing, this, node); }
bool TCustomTreeEx::CanEdit(TTreeExNode* node) { return Ask(OnEditing, this, node); }
void TCustomTreeEx::Change(TTreeExNode* node) {
  if (OnChange) OnChange(this, node);
}
void TCustomTreeEx::Expand(TTreeExNode* node) {
  if (OnExpanded) OnExpanded(this, node);
}
void TCustomTreeEx::Collapse(TTreeExNode* node) {
  if (OnCollapsed) OnCollapsed(this, node);
}
int TCustomTreeEx::Compare(TTreeExNode* node1, TTreeExNode* node2, std::intptr_t data) {
  int result = 0;
  if (OnCompare) OnCompare(this, node1, node2, data, result);
  return result;
}
void TCustomTreeEx::Deletion(TTreeExNodes* nodes, TTreeExNode* node) {
  if (OnDeletion) OnDeletion(nodes, node);
}

void TCustomTreeEx::Edit(TTreeExNode* node, const char* text) {
  if (!node) return;
  if (text) {
    std::string s = text;
    if (OnEdited) OnEdited(this, node, s);
    node->SetText(s);
  } else if (OnEditCanceled) {
    OnEditCanceled(this);
  }
}

// --- properties -------------------------------------------------------------------

void TCustomTreeEx::SetOptions(TTreeOptions value) {
  if (value.Contains(toFullRowSelect)) value.Exclude(toShowLines);
  const TTreeOptions old = Options;
  for (const TOptionStyle& s : LiveOptionStyles) {
    const bool was = old.Contains(s.Option), is = value.Contains(s.Option);
    if (was != is) SetStyle(s.Style, is != s.Inverse);
  }
  if (old.Contains(toMultiSelect) && !value.Contains(toMultiSelect)) items_->ClearSelection();
  Options = value;
  bool recreate = false;
  for (TTreeOption option : RecreateOptions) recreate |= old.Contains(option) != value.Contains(option);
  if (recreate && FHandle) RecreateWnd();
}

void TCustomTreeEx::SetBorderStyle(TBorderStyle value) {
  if (borderStyle_ == value) return;
  borderStyle_ = value;
  if (FHandle) RecreateWnd();
}

void TCustomTreeEx::SetImages(TCustomImageList* value) {
  images_.Set(value);
  images_.OnChange();
}

void TCustomTreeEx::SetStateImages(TCustomImageList* value) {
  stateImages_.Set(value);
  ApplyStateImages();
}

int TCustomTreeEx::GetIndent() { return int(cc::GetIndent(Wnd())); }
void TCustomTreeEx::SetIndent(int value) {
  if (GetIndent() != value) cc::SetIndent(Wnd(), value);
}
TColor TCustomTreeEx::GetInsertMarkColor() { return TColor(cc::GetInsertMarkColor(Wnd())); }
void TCustomTreeEx::SetInsertMarkColor(TColor value) {
  SendMessageA(Wnd(), TVM_SETINSERTMARKCOLOR, 0, LPARAM(ColorToRGB(value)));
}

int TCustomTreeEx::GetItemHeight() {
  const int height = cc::GetItemHeight(Wnd());
  if (height != 0) return height;
  TTreeExNode* first = items_->GetFirstNode();
  if (!first) return 0;
  const TTreeExRect r = first->DisplayRect(false);
  return r.Bottom - r.Top;
}

void TCustomTreeEx::SetDragMode(TDragMode value) {
  DragMode = value;
  // The window's own drag detection follows on a window that exists.
  if (FHandle) SetStyle(TVS_DISABLEDRAGDROP, value == dmManual);
}

void TCustomTreeEx::SetItemHeight(int value) {
  // Below 1 the window goes back to the height its font gives; the stored
  // height is a signed byte, so more than 127 is 127.
  cc::SetItemHeight(Wnd(), value < 1 ? -1 : std::min(value, 127));
}

int TCustomTreeEx::GetScrollTime() { return FHandle ? int(cc::GetScrollTime(FHandle)) : scrollTime_; }
void TCustomTreeEx::SetScrollTime(int value) {
  scrollTime_ = std::max(value, 100);
  if (FHandle) cc::SetScrollTime(FHandle, UINT(scrollTime_));
}

std::string TCustomTreeEx::GetSearchString() {
  if (!FHandle) return {};
  // The window copies its whole search string; ask its length first.
  const UINT length = cc::GetISearchString(FHandle, nullptr);
  std::string text(length + 1, '\0');
  if (length) cc::GetISearchString(FHandle, text.data());
  text.resize(std::strlen(text.c_str()));
  return text;
}

void TCustomTreeEx::SetSortType(TSortType value) {
  if (SortType == value) return;
  SortType = value;
  if (value != stNone) AlphaSort();
}

TTreeExNode* TCustomTreeEx::GetSelected() {
  if (!FHandle) return nullptr;
  if (Options.Contains(toRightClickSelect) && rightClickNode_) return rightClickNode_;
  return items_->GetNodeFromItem(Id(cc::GetSelection(FHandle)));
}

void TCustomTreeEx::SetSelected(TTreeExNode* node) { cc::SelectItem(Wnd(), node ? H(node->ItemId()) : nullptr); }

TTreeExNode* TCustomTreeEx::GetTopItem() {
  return FHandle ? items_->GetNodeFromItem(Id(cc::GetFirstVisible(FHandle))) : nullptr;
}

void TCustomTreeEx::SetTopItem(TTreeExNode* node) {
  if (node) cc::SelectSetFirstVisible(Wnd(), H(node->ItemId()));
}

TTreeExNode* TCustomTreeEx::GetDropTarget() { return items_->GetNodeFromItem(DropHighlight()); }

void TCustomTreeEx::SetDropTarget(TTreeExNode* node) {
  HandleNeeded();
  SetDropHighlight(node ? node->ItemId() : 0);
}

TTreeExNode* TCustomTreeEx::GetNodeAt(int x, int y) {
  TVHITTESTINFO info{};
  info.pt = {x, y};
  return items_->GetNodeFromItem(Id(cc::HitTest(Wnd(), info)));
}

THitTests TCustomTreeEx::GetHitTestInfoAt(int x, int y) {
  TVHITTESTINFO info{};
  info.pt = {x, y};
  cc::HitTest(Wnd(), info);
  THitTests result;
  const UINT f = info.flags;
  if (f & TVHT_ABOVE) result.Include(htAbove);
  if (f & TVHT_BELOW) result.Include(htBelow);
  if (f & TVHT_NOWHERE) result.Include(htNowhere);
  if (f & TVHT_ONITEM) result.Include(htOnItem);
  if (f & TVHT_ONITEMBUTTON) result.Include(htOnButton);
  if (f & TVHT_ONITEMICON) result.Include(htOnIcon);
  if (f & TVHT_ONITEMINDENT) result.Include(htOnIndent);
  if (f & TVHT_ONITEMLABEL) result.Include(htOnLabel);
  if (f & TVHT_ONITEMRIGHT) result.Include(htOnRight);
  if (f & TVHT_ONITEMSTATEICON) result.Include(htOnStateIcon);
  if (f & TVHT_TOLEFT) result.Include(htToLeft);
  if (f & TVHT_TORIGHT) result.Include(htToRight);
  return result;
}

bool TCustomTreeEx::IsEditing() {
  HWND edit = FHandle ? cc::GetEditControl(FHandle) : nullptr;
  return edit && IsWindowVisible(edit);
}

bool TCustomTreeEx::CustomSort(const TTreeExCompare& compare, std::intptr_t data) {
  HandleNeeded();
  // Each node sorts its own children in the model and in the window.
  const bool result = items_->Root()->CustomSort(compare, data);
  std::vector<TTreeExNode*> parents;
  for (TTreeExNode* node = items_->GetFirstNode(); node; node = node->GetNext())
    if (node->Count()) parents.push_back(node);
  for (TTreeExNode* node : parents) node->CustomSort(compare, data);
  items_->ClearCache();
  return result;
}

void TCustomTreeEx::FullExpand() { ExpandAll(true); }

void TCustomTreeEx::FullCollapse() { ExpandAll(false); }

// One update around the whole walk: the window lays its items out once, at
// the end, instead of once for each node that opens or closes.
void TCustomTreeEx::ExpandAll(bool expand) {
  items_->BeginUpdate();
  try {
    for (TTreeExNode* node = items_->GetFirstNode(); node; node = node->GetNextSibling())
      if (expand)
        node->Expand(true);
      else
        node->Collapse(true);
  } catch (...) {
    items_->EndUpdate();
    throw;
  }
  items_->EndUpdate();
}

// --- drag and drop --------------------------------------------------------------

TDragImageList* TCustomTreeEx::GetDragImages() { return dragImages_->Count() > 0 ? dragImages_.get() : nullptr; }

// The picture goes away while what lies under it repaints.
void TCustomTreeEx::HideDragPicture() {
  if (TDragImageList* images = GetDragImages()) images->HideDragImage();
}
void TCustomTreeEx::ShowDragPicture() {
  if (TDragImageList* images = GetDragImages()) images->ShowDragImage();
}

// The window's own picture of the item, held at two pixels in. A window that
// cannot make one leaves the drag without a picture.
void TCustomTreeEx::MakeDragImage(TTreeExNode* node) {
  dragImages_->Clear();
  if (!node || !node->ItemId() || !FHandle) return;
  HIMAGELIST made = reinterpret_cast<HIMAGELIST>(
      SendMessageA(FHandle, TVM_CREATEDRAGIMAGE, 0, reinterpret_cast<LPARAM>(reinterpret_cast<HTREEITEM>(node->ItemId()))));
  if (!made) return;
  int w = 0, h = 0;
  if (ImageList_GetIconSize(made, &w, &h) && w > 0 && h > 0) {
    TBitmap image, mask;
    image.SetSize(w, h);
    mask.SetSize(w, h);
    ImageList_Draw(made, 0, image.Canvas()->Handle(), 0, 0, ILD_NORMAL);
    ImageList_Draw(made, 0, mask.Canvas()->Handle(), 0, 0, ILD_MASK);
    dragImages_->SetWidth(w);
    dragImages_->SetHeight(h);
    dragImages_->Add(&image, &mask);
    dragImages_->SetDragImage(0, 2, 2);
  }
  ImageList_Destroy(made);
}

void TCustomTreeEx::DragOverPoint(int x, int y) {
  dragging_ = true;
  if (Options.Contains(toAutoScroll)) DoAutoScroll(x, y);
  TTreeExNode* node = GetNodeAt(x, y);
  if (node != GetDropTarget()) {
    hoverTimer_->SetEnabled(false);
    HideDragPicture();
    SetDropTarget(node);
    ShowDragPicture();
    hoverTimer_->SetEnabled(true);
  }
}

void TCustomTreeEx::DragEnded() {
  dragging_ = false;
  treeStartedDrag_ = false;
  hoverTimer_->SetEnabled(false);
  scrollTimer_->SetEnabled(false);
  scrollEdges_ = 0;
  if (TTreeExNode* target = GetDropTarget()) InvalidateItem(target->ItemId());
  SetDropTarget(nullptr);
  if (TTreeExNode* caret = GetSelected()) InvalidateItem(caret->ItemId());
}

void TCustomTreeEx::DoStartDrag(TDragObject*& dragObject) {
  if (!dragNode_) {
    POINT pt;
    GetCursorPos(&pt);
    ::ScreenToClient(Wnd(), &pt);
    dragNode_ = GetNodeAt(pt.x, pt.y);
  }
  MakeDragImage(dragNode_);
  hoverTimer_->SetEnabled(true);
  TWinControl::DoStartDrag(dragObject);
}

void TCustomTreeEx::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
  if (state == dsDragLeave) {
    hoverTimer_->SetEnabled(false);
    scrollTimer_->SetEnabled(false);
    scrollEdges_ = 0;
    HideDragPicture();
    SetDropTarget(nullptr);
    ShowDragPicture();
  } else {
    DragOverPoint(x, y);
  }
  TWinControl::DragOver(source, x, y, state, accept);
}

void TCustomTreeEx::DragDrop(TObject* source, int x, int y) {
  treeStartedDrag_ = false;
  hoverTimer_->SetEnabled(false);
  TWinControl::DragDrop(source, x, y);
}

void TCustomTreeEx::DoEndDrag(TObject* target, int x, int y) {
  DragEnded();
  dragNode_ = nullptr;
  TWinControl::DoEndDrag(target, x, y);
  dragImages_->Clear();
}

void TCustomTreeEx::HoverTick() {
  hoverTimer_->SetEnabled(false);
  if (!Options.Contains(toAutoExpand)) return;
  TTreeExNode* target = GetDropTarget();
  if (target && target->HasChildren() && !target->Expanded()) {
    HideDragPicture();
    target->Expand(false);
    Update();
    ShowDragPicture();
  }
}

void TCustomTreeEx::DoAutoScroll(int x, int y) {
  int itemHeight = FHandle ? cc::GetItemHeight(FHandle) : 0;
  const int margin = itemHeight < 1 ? std::abs(TWinControl::Font()->GetHeight()) : itemHeight / 2;
  RECT client{};
  ::GetClientRect(Wnd(), &client);
  SCROLLINFO h = ScrollInfo(FHandle, SB_HORZ), v = ScrollInfo(FHandle, SB_VERT);
  int edges = 0;
  if (x < margin && h.nPos > h.nMin) edges |= EdgeLeft;
  if (h.nPage > 0 && h.nPos + int(h.nPage) <= h.nMax && x > client.right - margin) edges |= EdgeRight;
  if (y < margin && v.nPos > v.nMin) edges |= EdgeTop;
  if (v.nPage > 0 && y > client.bottom - margin && v.nPos + int(v.nPage) <= v.nMax) edges |= EdgeBottom;
  scrollEdges_ = edges;
  if (!edges) {
    scrollTimer_->SetEnabled(false);
    return;
  }
  if (!scrollTimer_->GetEnabled()) {
    scrollTimer_->SetInterval(AutoScrollTime);
    scrollTimer_->SetEnabled(true);
  }
}

void TCustomTreeEx::ScrollTick() {
  scrollTimer_->SetEnabled(false);
  unsigned interval = scrollTimer_->GetInterval();
  if (interval == AutoScrollTime) interval = 50;
  else if (interval >= 2) interval = interval * 3 / 4;
  const bool byPage = interval <= 1;
  if (interval < 1) interval = 1;
  scrollTimer_->SetInterval(interval);
  if (!FHandle) return;
  // The band stays on the items it was drawn over: its anchor and far edge
  // move with the scrolled lines.
  const bool band = bandActive_;
  if (dragging_) HideDragPicture();
  if (band) {
    bandActive_ = false;
    DrawBand();
    bandActive_ = true;
  }
  const int itemHeight = std::max(1, cc::GetItemHeight(FHandle));
  auto scroll = [&](int bar, int edge, WPARAM line, WPARAM page, bool towardsMin) {
    if (!(scrollEdges_ & edge)) return;
    const SCROLLINFO info = ScrollInfo(FHandle, bar);
    const bool atEnd = towardsMin ? info.nPos <= info.nMin : info.nPos + int(info.nPage) > info.nMax;
    if (atEnd) {
      scrollEdges_ &= ~edge;
      return;
    }
    SendMessageA(FHandle, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, byPage ? page : line, 0);
    if (!band) return;
    const int moved = ScrollInfo(FHandle, bar).nPos - info.nPos;
    if (bar == SB_VERT) {
      bandAnchor_.y -= moved * itemHeight;
      (moved < 0 ? bandRect_.bottom : bandRect_.top) -= moved * itemHeight;
    } else {
      const int dx = moved < 0 ? 5 : moved > 0 ? -5 : 0;
      bandAnchor_.x += dx;
      (moved < 0 ? bandRect_.right : bandRect_.left) += dx;
    }
  };
  scroll(SB_VERT, EdgeTop, SB_LINEUP, SB_PAGEUP, true);
  scroll(SB_VERT, EdgeBottom, SB_LINEDOWN, SB_PAGEDOWN, false);
  scroll(SB_HORZ, EdgeLeft, SB_LINELEFT, SB_PAGELEFT, true);
  scroll(SB_HORZ, EdgeRight, SB_LINERIGHT, SB_PAGERIGHT, false);
  if (band) DrawBand();
  if (dragging_) ShowDragPicture();
  if (scrollEdges_) scrollTimer_->SetEnabled(true);
}

// --- notifications ----------------------------------------------------------------

void TCustomTreeEx::CNNotify(TMessage& m) {
  auto* header = reinterpret_cast<NMHDR*>(m.LParam);
  m.Result = 0;
  auto nodeOf = [](LPARAM data) { return reinterpret_cast<TTreeExNode*>(data); };
  switch (header->code) {
    case TVN_BEGINDRAGA:
    case TVN_BEGINRDRAGA:
      treeStartedDrag_ = true;
      dragNode_ = nodeOf(reinterpret_cast<NMTREEVIEWA*>(m.LParam)->itemNew.lParam);
      break;
    case TVN_BEGINLABELEDITA: {
      TTreeExNode* node = nodeOf(reinterpret_cast<NMTVDISPINFOA*>(m.LParam)->item.lParam);
      if (dragging_ || !node || !CanEdit(node)) {
        m.Result = 1;
        break;
      }
      HookEditBox(cc::GetEditControl(FHandle), node);
      break;
    }
    case TVN_ENDLABELEDITA: {
      UnhookEditBox();
      auto& item = reinterpret_cast<NMTVDISPINFOA*>(m.LParam)->item;
      Edit(nodeOf(item.lParam), item.pszText);
      break;
    }
    case TVN_ITEMEXPANDINGA: {
      if (ExpandingByCode) break;
      auto* nm = reinterpret_cast<NMTREEVIEWA*>(m.LParam);
      TTreeExNode* node = nodeOf(nm->itemNew.lParam);
      if (!node) break;
      const bool allow = (nm->action & TVE_EXPAND) ? CanExpand(node) : CanCollapse(node);
      m.Result = allow ? 0 : 1;
      break;
    }
    case TVN_ITEMEXPANDEDA: {
      if (ExpandingByCode) break;
      auto* nm = reinterpret_cast<NMTREEVIEWA*>(m.LParam);
      TTreeExNode* node = nodeOf(nm->itemNew.lParam);
      if (!node) break;
      if (nm->action & TVE_EXPAND) {
        node->SetExpanded(true);
        Expand(node);
      } else {
        node->SetExpanded(false);
        Collapse(node);
      }
      break;
    }
    case TVN_SELCHANGINGA: {
      auto* nm = reinterpret_cast<NMTREEVIEWA*>(m.LParam);
      m.Result = CanChange(nodeOf(nm->itemNew.lParam)) ? 0 : 1;
      break;
    }
    case TVN_SELCHANGEDA: {
      auto* nm = reinterpret_cast<NMTREEVIEWA*>(m.LParam);
      TTreeExNode* node = nodeOf(nm->itemNew.lParam);
      items_->CaretChanged(nodeOf(nm->itemOld.lParam), node);
      DelayedChange(node);
      break;
    }
    case TVN_DELETEITEMA: {
      TTreeExNode* node = nodeOf(reinterpret_cast<NMTREEVIEWA*>(m.LParam)->itemOld.lParam);
      ForgetRightClickNode(node);
      if (node) items_->ItemDeleted(node);
      items_->ClearCache();
      break;
    }
    case TVN_GETDISPINFOA: {
      auto& item = reinterpret_cast<NMTVDISPINFOA*>(m.LParam)->item;
      TTreeExNode* node = nodeOf(item.lParam);
      if (!node) break;
      if (item.mask & TVIF_TEXT) CopyToBuffer(node->Text(), item.pszText, item.cchTextMax);
      if (item.mask & TVIF_IMAGE) {
        if (OnGetImageIndex) OnGetImageIndex(this, node);
        item.iImage = node->ImageIndex();
      }
      if (item.mask & TVIF_SELECTEDIMAGE) {
        if (OnGetSelectedIndex) OnGetSelectedIndex(this, node);
        item.iSelectedImage = node->SelectedIndex();
      }
      break;
    }
    case TVN_SETDISPINFOA: {
      auto& item = reinterpret_cast<NMTVDISPINFOA*>(m.LParam)->item;
      if (TTreeExNode* node = nodeOf(item.lParam); node && (item.mask & TVIF_TEXT) && item.pszText)
        node->SetText(item.pszText);
      break;
    }
    case TVN_SINGLEEXPAND: {
      bool autoCollapse = true;
      TTreeExNode* node = nodeOf(reinterpret_cast<NMTREEVIEWA*>(m.LParam)->itemNew.lParam);
      if (OnSingleExpanded) OnSingleExpanded(this, node, autoCollapse);
      if (!autoCollapse) m.Result = TVNRET_SKIPOLD;
      break;
    }
    case TVN_GETINFOTIPA: {
      auto* tip = reinterpret_cast<NMTVGETINFOTIPA*>(m.LParam);
      if (!OnHint) break;
      std::string text;
      OnHint(this, nodeOf(tip->lParam), text);
      CopyToBuffer(text, tip->pszText, tip->cchTextMax);
      break;
    }
    case NM_CUSTOMDRAW:
      CustomDraw(m);
      break;
    case NM_RCLICK:
      if (Options.Contains(toRightClickSelect)) {
        // Where the button went down: the cursor may have moved since.
        const POINT pt = rightClickPoint_;
        rightClickNode_ = GetNodeAt(pt.x, pt.y);
        if (rightClickNode_ && items_->Selection().IndexOf(rightClickNode_) < 0) items_->ClearSelection();
        SendMessageA(FHandle, WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        m.Result = 1;
      } else {
        rightClickCame_ = true;
      }
      break;
    case NM_RETURN:
      if (Options.Contains(toWantReturn)) {
        TTreeExNode* caret = GetSelected();
        TTreeExNode* next = caret ? caret->GetNext() : nullptr;
        if (!next) next = items_->GetFirstNode();
        items_->ClearSelection();
        if (next) items_->SelectNode(next, TSelectMode::Select);
        m.Result = 1;
      }
      break;
    case NM_SETFOCUS:
      Invalidate();
      if (!anchor_) anchor_ = GetSelected();
      break;
    case NM_KILLFOCUS:
      Invalidate();
      break;
    default:
      break;
  }
}

namespace {

HFONT CreateNodeFont(const TTreeExFont& f) {
  LOGFONTA lf{};
  lf.lfHeight = f.Height;
  lf.lfWeight = (f.Style & 1) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (f.Style & 2) ? 1 : 0;
  lf.lfUnderline = (f.Style & 4) ? 1 : 0;
  lf.lfStrikeOut = (f.Style & 8) ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfPitchAndFamily = f.Pitch == 1 ? VARIABLE_PITCH : f.Pitch == 2 ? FIXED_PITCH : DEFAULT_PITCH;
  lstrcpynA(lf.lfFaceName, f.Name.c_str(), LF_FACESIZE);
  return CreateFontIndirectA(&lf);
}

}  // namespace

void TCustomTreeEx::SelectFont(HDC dc, TTreeExNode* node) {
  HFONT font = CreateNodeFont(node->Font());
  HGDIOBJ old = SelectObject(dc, font);
  if (!savedFont_) savedFont_ = static_cast<HFONT>(old);
  if (nodeFont_) DeleteObject(nodeFont_);
  nodeFont_ = font;
}

void TCustomTreeEx::RestoreFont(HDC dc) {
  if (!savedFont_) return;
  SelectObject(dc, savedFont_);
  savedFont_ = nullptr;
  if (nodeFont_) DeleteObject(nodeFont_);
  nodeFont_ = nullptr;
}

namespace {
TNodeStates StatesOf(UINT state) {
  TNodeStates states;
  if (state & CDIS_SELECTED) states.Include(nsSelected);
  if (state & CDIS_FOCUS) states.Include(nsFocused);
  if (state & CDIS_DISABLED) states.Include(nsDisabled);
  if (state & CDIS_GRAYED) states.Include(nsGrayed);
  if (state & CDIS_HOT) states.Include(nsHot);
  if (state & CDIS_INDETERMINATE) states.Include(nsIndeterminate);
  if (state & CDIS_MARKED) states.Include(nsMarked);
  return states;
}
}  // namespace

void TCustomTreeEx::CustomDraw(TMessage& m) {
  auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(m.LParam);
  HDC dc = cd->nmcd.hdc;
  switch (cd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      if (items_->RangeSelecting()) {
        m.Result = CDRF_SKIPDEFAULT;
        return;
      }
      if (OnBeforePaint) OnBeforePaint(this);
      m.Result = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT | NotifyItemErase | CDRF_NOTIFYPOSTERASE;
      return;
    case CDDS_ITEMPREPAINT: {
      m.Result = CDRF_NOTIFYPOSTPAINT;
      auto* node = reinterpret_cast<TTreeExNode*>(cd->nmcd.lItemlParam);
      if (!node) return;
      TNodeStates states = StatesOf(cd->nmcd.uItemState);
      if (node->CheckState() != ckUnchecked) states.Include(nsChecked);
      bool ownerDraw = false;
      if (OnBeforeItemPaint) OnBeforeItemPaint(this, node, cd->nmcd.rc, states, ownerDraw);
      if (ownerDraw) {
        m.Result = CDRF_SKIPDEFAULT;
        return;
      }
      // Selection is the model's: the multi-selection, or the caret.
      const bool selected = (cd->nmcd.uItemState & CDIS_SELECTED) || node->Selected();
      const bool dropTarget = node->DropTarget();
      TColor back;
      if (selected) {
        if (dragging_) back = dropTarget ? ColorDropSelected : ColorSelected;
        else if (GetFocus() != FHandle) back = ColorUnfocusedSelected;
        else back = ColorSelected;
        cd->clrText = ColorToRGB(clHighlightText);
        if (GetFocus() != FHandle && !dragging_) cd->clrText = ColorToRGB(TWinControl::Font()->GetColor());
      } else {
        back = dropTarget ? ColorSelected : node->ParentColor() ? FColor : TColor(node->Color());
      }
      cd->clrTextBk = ColorToRGB(back);
      if (node->HasOwnFont() && !node->ParentFont()) {
        SelectFont(dc, node);
        if (!selected) cd->clrText = ColorToRGB(TColor(node->Font().Color));
        m.Result |= CDRF_NEWFONT;
      } else {
        RestoreFont(dc);
      }
      return;
    }
    case CDDS_ITEMPOSTPAINT: {
      auto* node = reinterpret_cast<TTreeExNode*>(cd->nmcd.lItemlParam);
      if (node && OnAfterItemPaint) OnAfterItemPaint(this, node, cd->nmcd.rc, StatesOf(cd->nmcd.uItemState));
      m.Result = 0;
      return;
    }
    case CDDS_POSTPAINT:
      if (OnAfterPaint) OnAfterPaint(this);
      RestoreFont(dc);
      m.Result = 0;
      return;
    case CDDS_ITEMPREERASE:
      m.Result = CDRF_NOTIFYPOSTERASE;
      return;
    default:
      m.Result = 0;
  }
}

// --- keyboard and mouse ---------------------------------------------------------

bool TCustomTreeEx::KeyDownMessage(TMessage& m) {
  const WORD key = WORD(m.WParam);
  TTreeExNode* caret = GetSelected();
  if (!Options.Contains(toMultiSelect)) {
    anchor_ = caret;
    return false;
  }
  const TShiftState shift = KeyboardShiftState();
  if (shift.Contains(ssCtrl) || !caret) return false;
  const bool onlyShift = shift == TShiftState{ssShift};
  switch (key) {
    case VK_UP:
    case VK_DOWN: {
      TTreeExNode* target = key == VK_UP ? caret->GetPrevVisible() : caret->GetNextVisible();
      if (onlyShift) {
        if (!anchor_) {
          anchor_ = target ? target : caret;
          items_->ClearSelection();
        }
        if (target) {
          const bool wasSelected = target->Selected();
          DefaultHandler(m);
          if (!wasSelected) items_->SelectNode(caret, TSelectMode::Select);
          return true;
        }
        return false;
      }
      if (target) items_->ClearSelection();
      DefaultHandler(m);
      anchor_ = GetSelected();
      return true;
    }
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME: {
      if (onlyShift) {
        if (!anchor_) {
          anchor_ = caret;
          items_->ClearSelection();
        }
        const int before = items_->SelectionCount();
        DefaultHandler(m);
        items_->ToggleRange(caret, GetSelected());
        if (items_->SelectionCount() > before) items_->SelectNode(caret, TSelectMode::Select);
        return true;
      }
      if (items_->SelectionCount() > 1) items_->ClearSelection();
      DefaultHandler(m);
      anchor_ = GetSelected();
      return true;
    }
    case VK_SPACE:
      caret->ToggleCheck();
      return true;
    case VK_F1: {
      int context = 0;
      if (OnGetHelpContext) {
        for (TTreeExNode* node = caret; node && node != items_->Root() && !context; node = node->Parent())
          OnGetHelpContext(this, node, context);
        for (TControl* c = this; c && !context; c = c->GetParent()) context = c->HelpContext;
      }
      if (context) {
        if (OnHelp)
          OnHelp(this, context);
        else
          Application->HelpContext(context);
      }
      return true;
    }
    default:
      if (key > '0') {
        items_->ClearSelection();
        DefaultHandler(m);
        anchor_ = caret;
        return true;
      }
      return false;
  }
}

void TCustomTreeEx::ShowPressedMark(TTreeExNode* node, bool pressed) {
  if (!node || !node->ItemId()) return;
  int mark = int(ItemState(node->ItemId(), tvis::StateImageMask) >> 12);
  static const int PressedOf[9] = {0, 3, 4, 3, 4, 7, 8, 7, 8};
  if (pressed && mark >= 0 && mark <= 8) mark = PressedOf[mark];
  if (pressed) SetItemState(node->ItemId(), IndexToStateImageMask(mark), tvis::StateImageMask);
}

void TCustomTreeEx::ClickSelection(TTreeExNode* oldCaret, bool oldWasSelected, TShiftState shift,
                                   bool nodeWasSelected, TTreeExNode* node) {
  if (!node) return;
  const bool ctrl = shift.Contains(ssCtrl), sh = shift.Contains(ssShift);
  if (ctrl && !sh) {
    // The window's caret move took the old caret out and put the node in:
    // both go back to what they were, the node toggled.
    if (oldCaret && oldCaret != node)
      items_->SelectNode(oldCaret, oldWasSelected ? TSelectMode::Select : TSelectMode::Unselect);
    items_->SelectNode(node, nodeWasSelected ? TSelectMode::Unselect : TSelectMode::Select);
  } else if (ctrl && sh) {
    items_->SelectRange(oldCaret ? oldCaret : node, node, true);
  } else if (sh) {
    if (!anchor_) anchor_ = node;
    items_->SelectRange(anchor_, node, false);
  } else {
    items_->ClearSelection();
    items_->SelectNode(node, TSelectMode::Select);
    anchor_ = node;
  }
  InvalidateItem(node->ItemId());
}

bool TCustomTreeEx::LeftButtonDown(TMessage& m) {
  if (IsEditing()) return false;
  SetFocus();
  const int x = short(LOWORD(m.LParam)), y = short(HIWORD(m.LParam));
  const THitTests hit = GetHitTestInfoAt(x, y);
  const TShiftState shift = MouseShiftState(m.WParam);
  if (hit.Contains(htOnStateIcon)) {
    // The mark shows pressed until the button comes up over anything.
    pressedCheck_ = GetNodeAt(x, y);
    pressedMark_ = pressedCheck_ ? int(ItemState(pressedCheck_->ItemId(), tvis::StateImageMask) >> 12) : 0;
    SetCapture(FHandle);
    ShowPressedMark(pressedCheck_, true);
    return true;
  }
  const bool onItem = hit.Contains(htOnItem) || Options.Contains(toFullRowSelect);
  if (!onItem) {
    if (Options.Contains(toMultiSelect) &&
        (hit.Contains(htNowhere) || hit.Contains(htOnIndent) || hit.Contains(htOnRight)))
      StartBand(POINT{x, y}, shift);
    return false;
  }
  treeStartedDrag_ = false;
  TTreeExNode* oldCaret = GetSelected();
  const bool oldWasSelected = oldCaret && oldCaret->Selected();
  TTreeExNode* node = GetNodeAt(x, y);
  const bool nodeWasSelected = node && node->Selected();
  if (!node || (!node->Selected() && !shift.Contains(ssShift) && !shift.Contains(ssCtrl)))
    items_->ClearSelection();
  DefaultHandler(m);  // the window's own click and drag detection
  if (DragMode == dmAutomatic && treeStartedDrag_ && node && node->ItemId()) {
    if (Options.Contains(toMultiSelect)) items_->SelectNode(node, TSelectMode::Select);
    else SetSelected(node);
    node->SetFocused(true);
    BeginDrag(false);
    return true;
  }
  if (node && node->ItemId() && Options.Contains(toLevelSelectConstraint) && items_->SelectionLevel() != node->Level())
    items_->SelectNode(node, TSelectMode::Unselect);
  if (Options.Contains(toMultiSelect) && node && node->ItemId())
    ClickSelection(oldCaret == node ? nullptr : oldCaret, oldWasSelected, shift, nodeWasSelected, node);
  return true;
}

void TCustomTreeEx::LeftButtonUp() {
  EndBand();
  if (!pressedCheck_) return;
  TTreeExNode* node = pressedCheck_;
  pressedCheck_ = nullptr;
  ReleaseCapture();
  // The mark from before the press comes back; a toggle then draws its own.
  SetItemState(node->ItemId(), IndexToStateImageMask(pressedMark_), tvis::StateImageMask);
  node->ToggleCheck();
}

bool TCustomTreeEx::NodePopupMenu(int x, int y) {
  TTreeExNode* node = rightClickNode_ ? rightClickNode_ : GetSelected();
  if (!OnGetPopupMenu || !node) return false;
  TPopupMenu* menu = nullptr;
  for (TTreeExNode* n = node; n && !menu; n = n->Parent()) {
    bool askParent = true;
    OnGetPopupMenu(this, n, askParent, menu);
    if (!askParent) break;
  }
  if (!menu) return false;
  POINT pt{x, y};
  ::ClientToScreen(FHandle, &pt);
  menu->PopupComponent = this;
  menu->Popup(pt.x, pt.y);
  return true;
}

void TCustomTreeEx::DroppedFiles(HDROP drop) {
  TStringList files;
  const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    char name[MAX_PATH + 1] = "";
    DragQueryFileA(drop, i, name, sizeof name);
    files.Add(name);
  }
  if (OnFileDropped) OnFileDropped(this, &files);
  DragFinish(drop);
}

bool TCustomTreeEx::LongItemTip(NMHDR* header) {
  if (Options.Contains(toInfoTip)) return false;
  auto* request = reinterpret_cast<NMTTDISPINFOA*>(header);
  POINT pt;
  GetCursorPos(&pt);
  ::ScreenToClient(FHandle, &pt);
  TTreeExNode* node = GetNodeAt(pt.x, pt.y);
  if (!node || node->Text().empty() || !request->hdr.hwndFrom) return false;
  if (node->Text().size() < 80) return false;
  std::memset(request->szText, 0, sizeof request->szText);
  CopyToBuffer(node->Text().substr(0, 76) + "...", request->szText, int(sizeof request->szText));
  request->lpszText = request->szText;
  request->hinst = nullptr;
  SetWindowPos(request->hdr.hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return true;
}

// --- the in-place edit box ------------------------------------------------------------

namespace {
constexpr const char* EditOwnerProp = "TreeExEditOwner";
}

// The keys typed into the edit box reach the control's key events first, as
// they would in any other of its children; a key they consume stays there.
void TCustomTreeEx::HookEditBox(HWND edit, TTreeExNode* node) {
  UnhookEditBox();
  if (!edit) return;
  editBox_ = edit;
  SetPropA(edit, EditOwnerProp, this);
  editBoxProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TCustomTreeEx::EditBoxProc)));
  if (node->HasOwnFont()) {
    editFont_ = CreateNodeFont(node->Font());
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(editFont_), FALSE);
  }
}

void TCustomTreeEx::UnhookEditBox() {
  if (!editBox_) return;
  if (IsWindow(editBox_)) {
    if (GetWindowLongPtrA(editBox_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&TCustomTreeEx::EditBoxProc))
      SetWindowLongPtrA(editBox_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editBoxProc_));
    RemovePropA(editBox_, EditOwnerProp);
    if (editFont_) SendMessageA(editBox_, WM_SETFONT, 0, FALSE);
  }
  if (editFont_) DeleteObject(editFont_);
  editFont_ = nullptr;
  editBox_ = nullptr;
}

LRESULT CALLBACK TCustomTreeEx::EditBoxProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* tree = static_cast<TCustomTreeEx*>(GetPropA(wnd, EditOwnerProp));
  if (!tree) return DefWindowProcA(wnd, msg, wParam, lParam);
  const WNDPROC previous = tree->editBoxProc_;
  TMessage m{msg, wParam, lParam, 0};
  try {
    switch (msg) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (tree->DoKeyDown(m)) return 0;
        wParam = m.WParam;
        break;
      case WM_KEYUP:
      case WM_SYSKEYUP:
        if (tree->DoKeyUp(m)) return 0;
        wParam = m.WParam;
        break;
      case WM_CHAR:
        if (tree->DoKeyPress(m)) return 0;
        wParam = m.WParam;
        break;
      case CN_KEYDOWN:
      case CN_KEYUP:
      case CN_CHAR:
      case CN_SYSKEYDOWN:
      case CN_SYSCHAR:
        tree->WndProc(m);
        return m.Result;
      case WM_DESTROY: {
        const LRESULT r = CallWindowProcA(previous, wnd, msg, wParam, lParam);
        tree->UnhookEditBox();
        return r;
      }
      default:
        break;
    }
  } catch (...) {
    Application->HandleException(tree);
    return 0;
  }
  return CallWindowProcA(previous, wnd, msg, wParam, lParam);
}

// --- the rubber band -------------------------------------------------------------------

void TCustomTreeEx::StartBand(POINT at, TShiftState shift) {
  EndBand();
  bandActive_ = true;
  bandAnchor_ = at;
  bandRect_ = RECT{at.x, at.y, at.x, at.y};
  bandNodes_.clear();
  bandNodes_.reserve(std::size_t(std::max(0, items_->Count())));
  if (!shift.Contains(ssShift) && !shift.Contains(ssCtrl)) items_->ClearSelection();
}

void TCustomTreeEx::MoveBand(POINT to, TShiftState shift) {
  bandRect_ = RECT{std::min(bandAnchor_.x, to.x), std::min(bandAnchor_.y, to.y), std::max(bandAnchor_.x, to.x),
                   std::max(bandAnchor_.y, to.y)};
  if (items_->Count() > 0) BandSelect(shift);
  UpdateWindow(FHandle);
  DrawBand();
}

// Drawn by inversion, so that drawing the same frame again takes it away.
void TCustomTreeEx::DrawBand() {
  HDC dc = GetDC(FHandle);
  if (bandShown_) DrawFocusRect(dc, &bandShownRect_);
  bandShown_ = false;
  if (bandActive_ && bandRect_.right > bandRect_.left && bandRect_.bottom > bandRect_.top) {
    const int oldColor = SetTextColor(dc, RGB(0, 0, 0));
    DrawFocusRect(dc, &bandRect_);
    SetTextColor(dc, oldColor);
    bandShownRect_ = bandRect_;
    bandShown_ = true;
  }
  ReleaseDC(FHandle, dc);
}

void TCustomTreeEx::EndBand() {
  if (!bandActive_) return;
  bandActive_ = false;
  DrawBand();
  bandNodes_.clear();
  bandRect_ = RECT{};
}

void TCustomTreeEx::BandSelect(TShiftState shift) {
  auto meets = [this](TTreeExNode* node) {
    const TTreeExRect r = node->DisplayRect(true);
    const RECT text{r.Left, r.Top, r.Right, r.Bottom}, band = bandRect_;
    RECT both{};
    return IntersectRect(&both, &text, &band) != FALSE;
  };
  TTreeExNode* first = GetNodeAt(bandRect_.left, bandRect_.top);
  if (!first) first = items_->GetFirstNode();
  TTreeExNode* last = GetNodeAt(bandRect_.right, bandRect_.bottom);
  last = last && last->GetNext() ? last->GetNext() : nullptr;
  TTreeExNode* bottom = nullptr;
  bool changed = false;
  items_->SetRangeSelecting(true);
  const bool ctrl = shift.Contains(ssCtrl);
  // Nodes of the band it no longer meets go back first.
  for (auto it = bandNodes_.begin(); it != bandNodes_.end();) {
    if (meets(*it)) {
      ++it;
      continue;
    }
    items_->SelectNode(*it, ctrl ? TSelectMode::Toggle : TSelectMode::Unselect);
    it = bandNodes_.erase(it);
    changed = true;
  }
  for (TTreeExNode* node = first; node && node != last; node = node->GetNext()) {
    if (bandNodes_.count(node) || !node->IsVisible() || !meets(node)) continue;
    bandNodes_.insert(node);
    items_->SelectNode(node, ctrl ? TSelectMode::Toggle : TSelectMode::Select);
    bottom = node;
    changed = true;
  }
  items_->SetRangeSelecting(false);
  if (changed) DelayedChange(bottom ? bottom : GetNodeAt(bandRect_.right, bandRect_.bottom));
}

void TCustomTreeEx::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_NOTIFY:
      if (!ComponentState.Contains(csDestroying) || reinterpret_cast<NMHDR*>(m.LParam)->code == TVN_DELETEITEMA)
        CNNotify(m);
      return;
    case WM_NOTIFY:
      // The window's own tool tip asks for the text of a long item.
      if (reinterpret_cast<NMHDR*>(m.LParam)->code == TTN_NEEDTEXTA &&
          LongItemTip(reinterpret_cast<NMHDR*>(m.LParam))) {
        m.Result = 1;
        return;
      }
      break;
    case WM_DESTROY:
      if (!ComponentState.Contains(csDestroying)) {
        ExpandingByCode = true;
        FullCollapse();
        ExpandingByCode = false;
      }
      break;
    case WM_ERASEBKGND:
      if (Options.Contains(toNoEraseBkgnd)) {
        m.Result = 1;
        return;
      }
      break;
    case WM_SYSCOLORCHANGE:
      RebuildCheckImages();
      ApplyStateImages();
      break;
    case CM_COLORCHANGED:
      TWinControl::WndProc(m);
      if (FHandle) RecreateWnd();
      return;
    case CM_FONTCHANGED:
      TWinControl::WndProc(m);
      TakeFont();
      if (FHandle) cc::SetTextColor(FHandle, ColorToRGB(TWinControl::Font()->GetColor()));
      return;
    case WM_DROPFILES:
      DroppedFiles(reinterpret_cast<HDROP>(m.WParam));
      return;
    case WM_KEYDOWN:
      if (DoKeyDown(m)) return;
      if (KeyDownMessage(m)) return;
      DefaultHandler(m);
      return;
    case WM_LBUTTONDOWN:
      if (LeftButtonDown(m)) return;
      break;
    case WM_LBUTTONUP:
      LeftButtonUp();
      break;
    case WM_LBUTTONDBLCLK:
      TWinControl::WndProc(m);
      if (Options.Contains(toFullRowSelect) && !Options.Contains(toSingleExpand) &&
          GetHitTestInfoAt(short(LOWORD(m.LParam)), short(HIWORD(m.LParam))).Contains(htOnRight))
        if (TTreeExNode* node = GetNodeAt(short(LOWORD(m.LParam)), short(HIWORD(m.LParam))))
          node->SetExpanded(!node->Expanded());
      return;
    case WM_RBUTTONDOWN:
      EndBand();
      rightClickNode_ = nullptr;
      rightClickCame_ = false;
      rightClickPoint_ = {short(LOWORD(m.LParam)), short(HIWORD(m.LParam))};
      TWinControl::WndProc(m);
      if (!Options.Contains(toRightClickSelect) && rightClickCame_)
        SendMessageA(FHandle, WM_RBUTTONUP, 0, MAKELPARAM(rightClickPoint_.x, rightClickPoint_.y));
      rightClickNode_ = nullptr;
      return;
    case WM_MOUSEMOVE:
      // Near an edge the list scrolls, button held or not; the drag loop does
      // the same for drags.
      if (Options.Contains(toAutoScroll) && !Dragging())
        DoAutoScroll(short(LOWORD(m.LParam)), short(HIWORD(m.LParam)));
      if (bandActive_) {
        MoveBand(POINT{short(LOWORD(m.LParam)), short(HIWORD(m.LParam))}, MouseShiftState(m.WParam));
        return;
      }
      break;
    case WM_MOUSELEAVE:
    case CM_MOUSELEAVE:
      scrollTimer_->SetEnabled(false);
      break;
    case WM_RBUTTONUP:
      if (NodePopupMenu(short(LOWORD(m.LParam)), short(HIWORD(m.LParam)))) return;
      break;
    case WM_NCHITTEST:
      TWinControl::WndProc(m);
      if (m.Result != HTCLIENT) scrollTimer_->SetEnabled(false);
      return;
    default:
      break;
  }
  TWinControl::WndProc(m);
}

}  // namespace dialora

namespace dialora {

CLASSLIB_DESCRIBE(TCustomTreeEx, c) {
  c.Property("BorderStyle", &TCustomTreeEx::GetBorderStyle, &TCustomTreeEx::SetBorderStyle).Default(bsSingle);
  c.Property("ChangeDelay", &TCustomTreeEx::GetChangeDelay, &TCustomTreeEx::SetChangeDelay).Default(0);
  c.Property("ColorDropSelected", &TCustomTreeEx::ColorDropSelected).Default(clBtnFace);
  c.Property("ColorSelected", &TCustomTreeEx::ColorSelected).Default(clHighlight);
  c.Property("ColorUnfocusedSelected", &TCustomTreeEx::ColorUnfocusedSelected).Default(cl3DLight);
  c.Property("Images", &TCustomTreeEx::GetImages, &TCustomTreeEx::SetImages);
  c.Property("StateImages", &TCustomTreeEx::GetStateImages, &TCustomTreeEx::SetStateImages);
  c.Property("Options", &TCustomTreeEx::GetOptions, &TCustomTreeEx::SetOptions)
      .Default(TTreeOptions{toAutoExpand, toAutoScroll, toEvenHeight, toHideSelection, toRightClickSelect,
                            toShowButtons, toShowLines, toShowRoot});
  c.Property("ScrollTime", &TCustomTreeEx::GetScrollTime, &TCustomTreeEx::SetScrollTime).Default(100);
  c.Property("SortType", &TCustomTreeEx::GetSortType, &TCustomTreeEx::SetSortType).Default(stNone);
  c.Property("Items", &TCustomTreeEx::GetItems, &TCustomTreeEx::SetItems);
  c.Property("Indent", &TCustomTreeEx::GetIndent, &TCustomTreeEx::SetIndent).Stored(false);
  c.Property("ItemHeight", &TCustomTreeEx::GetItemHeight, &TCustomTreeEx::SetItemHeight).Stored(false);
  c.Property("InsertMarkColor", &TCustomTreeEx::GetInsertMarkColor, &TCustomTreeEx::SetInsertMarkColor)
      .Stored(false);
  c.Property("OnChanging", &TCustomTreeEx::OnChanging);
  c.Property("OnChange", &TCustomTreeEx::OnChange);
  c.Property("OnChecking", &TCustomTreeEx::OnChecking);
  c.Property("OnChecked", &TCustomTreeEx::OnChecked);
  c.Property("OnExpanding", &TCustomTreeEx::OnExpanding);
  c.Property("OnExpanded", &TCustomTreeEx::OnExpanded);
  c.Property("OnCollapsing", &TCustomTreeEx::OnCollapsing);
  c.Property("OnCollapsed", &TCustomTreeEx::OnCollapsed);
  c.Property("OnSingleExpanded", &TCustomTreeEx::OnSingleExpanded);
  c.Property("OnEditing", &TCustomTreeEx::OnEditing);
  c.Property("OnEdited", &TCustomTreeEx::OnEdited);
  c.Property("OnEditCanceled", &TCustomTreeEx::OnEditCanceled);
  c.Property("OnCompare", &TCustomTreeEx::OnCompare);
  c.Property("OnDeletion", &TCustomTreeEx::OnDeletion);
  c.Property("OnCreateNode", &TCustomTreeEx::OnCreateNode);
  c.Property("OnGetImageIndex", &TCustomTreeEx::OnGetImageIndex);
  c.Property("OnGetSelectedIndex", &TCustomTreeEx::OnGetSelectedIndex);
  c.Property("OnHint", &TCustomTreeEx::OnHint);
  c.Property("OnBeforePaint", &TCustomTreeEx::OnBeforePaint);
  c.Property("OnAfterPaint", &TCustomTreeEx::OnAfterPaint);
  c.Property("OnBeforeItemPaint", &TCustomTreeEx::OnBeforeItemPaint);
  c.Property("OnAfterItemPaint", &TCustomTreeEx::OnAfterItemPaint);
  c.Property("OnGetPopupMenu", &TCustomTreeEx::OnGetPopupMenu);
  c.Property("OnGetHelpContext", &TCustomTreeEx::OnGetHelpContext);
  c.Property("OnFileDropped", &TCustomTreeEx::OnFileDropped);
}
CLASSLIB_DESCRIBE(TTreeEx, c) {}

}  // namespace dialora
