#include "ComCtrlsEx.h"

#include <algorithm>
#include <cstdlib>

#include "TabPaint.h"
#include "classlib/Forms.h"
#include "classlib/SysUtils.h"

#include <commctrl.h>

namespace dialora {

using namespace classlib;

namespace {

constexpr int kTextBuffer = 4096;

// Sends a tab message; a result of 0 (for an insertion, a negative one) is a failure.
LRESULT TabMessage(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, const char* operation) {
  const LRESULT r = SendMessageA(wnd, msg, wp, lp);
  if (msg == TCM_INSERTITEMA ? r < 0 : r == 0) TabControlError(operation);
  return r;
}

}  // namespace

void TabControlError(const std::string& operation) {
  throw EListError("Tab control access error\r\nViolation occured in " + operation);
}

// --- the tab list ------------------------------------------------------------------------

HWND TTabStrings::Wnd() const { return FControl->Handle(); }

std::string TTabStrings::Get(int index) const {
  std::vector<char> text(kTextBuffer + 1, 0);
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  item.cchTextMax = kTextBuffer;
  TabMessage(Wnd(), TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item), "TTabStrings.Get");
  return std::string(item.pszText ? item.pszText : "");
}

int TTabStrings::GetCount() const { return static_cast<int>(SendMessageA(Wnd(), TCM_GETITEMCOUNT, 0, 0)); }

TObject* TTabStrings::GetObject(int index) const {
  TCITEMA item{};
  item.mask = TCIF_PARAM;
  TabMessage(Wnd(), TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item), "TTabStrings.GetObject");
  return reinterpret_cast<TObject*>(item.lParam);
}

void TTabStrings::Put(int index, const std::string& s) {
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  std::string text = s;
  item.pszText = text.data();
  TabMessage(Wnd(), TCM_SETITEMA, index, reinterpret_cast<LPARAM>(&item), "TTabStrings.Put");
  FControl->TabsChanged();
}

void TTabStrings::PutObject(int index, TObject* obj) {
  TCITEMA item{};
  item.mask = TCIF_PARAM;
  item.lParam = reinterpret_cast<LPARAM>(obj);
  TabMessage(Wnd(), TCM_SETITEMA, index, reinterpret_cast<LPARAM>(&item), "TTabStrings.PutObject");
}

void TTabStrings::Insert(int index, const std::string& s) {
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  std::string text = s;
  item.pszText = text.data();
  TabMessage(Wnd(), TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item), "TTabStrings.Insert");
  FControl->TabsChanged();
}

void TTabStrings::Delete(int index) {
  TabMessage(Wnd(), TCM_DELETEITEM, index, 0, "TTabStrings.Delete");
  FControl->TabsChanged();
}

void TTabStrings::Clear() {
  TabMessage(Wnd(), TCM_DELETEALLITEMS, 0, 0, "TTabStrings.Clear");
  FControl->TabsChanged();
}

void TTabStrings::SetUpdateState(bool updating) {
  FControl->FUpdating = updating;
  SendMessageA(Wnd(), WM_SETREDRAW, !updating, 0);
  if (!updating) {
    FControl->Invalidate();
    FControl->TabsChanged();
  }
}

// --- the tab control ------------------------------------------------------------------------

TCustomTabExControl::TCustomTabExControl(TComponent* AOwner)
    : TWinControl(AOwner),
      FTabs(std::make_unique<TTabStrings>(this)),
      FCanvas(std::make_unique<TControlCanvas>(this)),
      FTabInactiveFont(std::make_unique<TFont>()) {
  ControlStyle = {csAcceptsControls, csDoubleClicks};
  FWidth = 289;
  FHeight = 193;
  FTabStop = true;
  FImageLink.OnChange = [this] { ImageListChange(); };
  FTabInactiveFont->OnChange = [this](TObject*) { RepaintTabs(); };
}

TCustomTabExControl::~TCustomTabExControl() {
  ComponentState.Include(csDestroying);
  FImageLink.Set(nullptr);
  FTabInactiveFont->OnChange = nullptr;
}

int TCustomTabExControl::GetTabIndex() { return static_cast<int>(SendMessageA(Handle(), TCM_GETCURSEL, 0, 0)); }

void TCustomTabExControl::SetTabIndex(int index) { SendMessageA(Handle(), TCM_SETCURSEL, index, 0); }

void TCustomTabExControl::SetMarkedPage(TTabExSheet* page) {
  if (page == FMarkedPage) return;
  FMarkedPage = page;
  RepaintTabs();
}

void TCustomTabExControl::SetImages(TCustomImageList* images) {
  FImageLink.Set(images);
  if (HandleAllocated()) {
    SendMessageA(FHandle, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->Handle() : nullptr));
    InvalidateRect(FHandle, nullptr, TRUE);
  }
}

void TCustomTabExControl::ImageListChange() {
  if (!HandleAllocated()) return;
  SendMessageA(FHandle, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(GetImages() ? GetImages()->Handle() : nullptr));
  InvalidateRect(FHandle, nullptr, TRUE);
}

void TCustomTabExControl::SetTabWidth(int value) {
  if (value == FTabWidth) return;
  if (value < 0) throw EInvalidOperation(Format("%s property out of range", {ClassName()}));
  const int old = FTabWidth;
  FTabWidth = static_cast<std::int16_t>(value);
  if (old != 0 && value != 0) UpdateTabSize();
  else RecreateTabs();
}

void TCustomTabExControl::SetTabHeight(int value) {
  if (value == FTabHeight) return;
  if (value < 0) throw EInvalidOperation(Format("%s property out of range", {ClassName()}));
  FTabHeight = static_cast<std::int16_t>(value);
  UpdateTabSize();
}

void TCustomTabExControl::UpdateTabSize() {
  if (!HandleAllocated()) return;
  SendMessageA(FHandle, TCM_SETITEMSIZE, 0, MAKELPARAM(FTabWidth, FTabHeight));
  TabsChanged();
}

void TCustomTabExControl::TabsChanged() {
  if (!FUpdating && HandleAllocated()) {
    RECT r;
    ::GetClientRect(FHandle, &r);
    SendMessageA(FHandle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right, r.bottom));
  }
  Realign();
}

void TCustomTabExControl::SetMultiLine(bool value) {
  if (value == FMultiLine) return;
  FMultiLine = value;
  if (!value) FScrollOpposite = false;
  RecreateTabs();
}

void TCustomTabExControl::SetScrollOpposite(bool value) {
  if (value == FScrollOpposite) return;
  FScrollOpposite = value;
  if (value) FMultiLine = true;
  RecreateTabs();
}

#define DIALORA_TABEX_RECREATE_SETTER(Setter, Field) \
  void TCustomTabExControl::Setter(bool value) {     \
    if (value == Field) return;                      \
    Field = value;                                   \
    RecreateTabs();                                  \
  }
DIALORA_TABEX_RECREATE_SETTER(SetUseMSDrawing, FUseMSDrawing)
DIALORA_TABEX_RECREATE_SETTER(SetFocusButtons, FFocusButtons)
DIALORA_TABEX_RECREATE_SETTER(SetMultiSelect, FMultiSelect)
#undef DIALORA_TABEX_RECREATE_SETTER

void TCustomTabExControl::SetTextRotation(TTextRotation value) {
  if (value == FTextRotation) return;
  FTextRotation = value;
  RecreateTabs();
}

void TCustomTabExControl::SetButtonStyle(bool value) {
  if (value == FButtonStyle) return;
  FVerticalTabs = false;
  FTabPosition = tpTopLeft;
  FButtonStyle = value;
  RecreateTabs();
}

bool TCustomTabExControl::ModifyWithoutButtons(const char*) {
  if (FButtonStyle) throw EInvalidOperation("Buttons are only supported when aligned along the top");
  return true;
}

void TCustomTabExControl::SetTabPosition(TTabExPosition value) {
  ModifyWithoutButtons("TabPosition");
  if (value == FTabPosition) return;
  FTabPosition = value;
  RecreateTabs();
}

void TCustomTabExControl::SetVerticalTabs(bool value) {
  ModifyWithoutButtons("VerticalTabs");
  if (value == FVerticalTabs) return;
  FVerticalTabs = value;
  RecreateTabs();
}

void TCustomTabExControl::SetFlatButtons(bool value) {
  if (value == FFlatButtons) return;
  FFlatButtons = value;
  RecreateTabs();
  SetFlatSeperators(FFlatSeperators);
}

bool TCustomTabExControl::GetFlatSeperators() {
  if (FFlatSeperators) SetFlatSeperators(true);
  return FFlatSeperators;
}

void TCustomTabExControl::SetFlatSeperators(bool value) {
  FFlatSeperators = value;
  if (HandleAllocated())
    SendMessageA(FHandle, TCM_SETEXTENDEDSTYLE, TCS_EX_FLATSEPARATORS, value ? TCS_EX_FLATSEPARATORS : 0);
}

void TCustomTabExControl::SetTabInactiveColor(TColor color) {
  if (color == FTabInactiveColor) return;
  FTabInactiveColor = color;
  RepaintTabs();
}

void TCustomTabExControl::RepaintTabs() {
  if (HandleAllocated()) InvalidateRect(FHandle, nullptr, TRUE);
}

void TCustomTabExControl::RecreateTabs() {
  if (!HandleAllocated()) return;
  RecreateWnd();
  if (FParent && FParent->HandleAllocated()) {
    HandleNeeded();
    GetFlatSeperators();
    PostMessageA(FHandle, WM_TABEX_IMAGES, 0, 0);
  }
}

bool TCustomTabExControl::CanChange() {
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TCustomTabExControl::Change() {
  if (OnChange) OnChange(this);
}

bool TCustomTabExControl::TabDisabled(int) { return false; }

void TCustomTabExControl::Loaded() {
  TWinControl::Loaded();
  UpdateTabSize();
}

void TCustomTabExControl::CreateParams(TCreateParams& p) {
  static const bool initialized = [] {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
    return InitCommonControlsEx(&icc) != FALSE;
  }();
  (void)initialized;
  TWinControl::CreateParams(p);
  CreateSubClass(p, WC_TABCONTROLA);
  p.Style |= WS_CLIPCHILDREN;
  if (FButtonStyle) p.Style |= TCS_BUTTONS;
  if (FVerticalTabs) p.Style |= TCS_VERTICAL;
  if (FTabPosition == tpBottomRight) p.Style |= TCS_BOTTOM;
  if (FMultiLine) p.Style |= TCS_MULTILINE;
  if (FScrollOpposite) p.Style |= TCS_SCROLLOPPOSITE;
  if (!FTabStop) p.Style |= TCS_FOCUSNEVER;
  if (FTabWidth != 0) p.Style |= TCS_FIXEDWIDTH;
  if (FFlatButtons) p.Style |= TCS_FLATBUTTONS;
  if (FMultiSelect) p.Style |= TCS_MULTISELECT;
  if (!FUseMSDrawing) p.Style |= TCS_OWNERDRAWFIXED;
  if (FFocusButtons) p.Style |= TCS_FOCUSONBUTTONDOWN;
  p.WindowClass.style = (p.WindowClass.style & ~(CS_HREDRAW | CS_VREDRAW)) | CS_DBLCLKS;
  // Hot tracking is the control's own: the window's style stays off.
}

void TCustomTabExControl::CreateHandleDone() {
  SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0);
  if (GetImages()) SendMessageA(FHandle, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(GetImages()->Handle()));
  SendMessageA(FHandle, TCM_SETEXTENDEDSTYLE, TCS_EX_FLATSEPARATORS, FFlatSeperators ? TCS_EX_FLATSEPARATORS : 0);
  if (FTabWidth != 0 || FTabHeight != 0) UpdateTabSize();
  if (FSavedTabs) {
    std::unique_ptr<TStringList> saved = std::move(FSavedTabs);
    FTabs->BeginUpdate();
    for (int i = 0; i < saved->Count(); ++i) FTabs->AddObject(saved->Get(i), saved->GetObject(i));
    FTabs->EndUpdate();
    SetTabIndex(FSavedTabIndex);
  }
}

void TCustomTabExControl::DestroyWnd() {
  if (HandleAllocated() && !ComponentState.Contains(csDestroying) && FTabs->Count() > 0) {
    FSavedTabs = std::make_unique<TStringList>();
    for (int i = 0; i < FTabs->Count(); ++i) FSavedTabs->AddObject(FTabs->Get(i), FTabs->GetObject(i));
    FSavedTabIndex = GetTabIndex();
  }
  TWinControl::DestroyWnd();
}

void TCustomTabExControl::AdjustClientRect(RECT& rect) {
  if (HandleAllocated()) {
    SendMessageA(FHandle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
    rect.top += 2;
  } else {
    rect.left += 4;
    rect.top += 26;
    rect.right -= 4;
    rect.bottom -= 4;
  }
}

RECT TCustomTabExControl::TabRect(int index) {
  RECT r{0, 0, 0, 0};
  if (HandleAllocated() && index >= 0) SendMessageA(FHandle, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
  return r;
}

void TCustomTabExControl::TrackHotTab(POINT client) {
  if (!HandleAllocated()) return;
  TCHITTESTINFO hit{client, 0};
  const int tab = static_cast<int>(SendMessageA(FHandle, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  if (tab == FHotTab) return;
  if (OnTabTrack) OnTabTrack(this, tab);
  UpdateTabHint(tab);
  if (HotTrack) {
    if (FHotTab >= 0) {
      RECT old = TabRect(FHotTab);
      InvalidateRect(FHandle, &old, FALSE);
    }
    RECT now = TabRect(tab);
    InvalidateRect(FHandle, &now, FALSE);
  }
  FHotTab = tab;
}

// --- tab painting --------------------------------------------------------------------------------

void TCustomTabExControl::CNDrawItem(TMessage& m) {
  auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
  const int saved = SaveDC(d->hDC);
  FCanvas->SetHandle(d->hDC);
  FCanvas->Font()->Assign(Font());
  FCanvas->Brush()->SetColor(clBtnFace);
  FCanvas->Brush()->SetStyle(bsSolid);
  RECT r = d->rcItem;
  const int index = static_cast<int>(d->itemID);
  if (index != GetTabIndex() && !FButtonStyle) {
    if (FVerticalTabs) OffsetRect(&r, FTabPosition == tpTopLeft ? 1 : -2, 0);
    else OffsetRect(&r, 0, FTabPosition == tpTopLeft ? 1 : -2);
  }
  try {
    DrawTab(FTabs->Get(index), index, r);
  } catch (...) {
    FCanvas->SetHandle(nullptr);
    RestoreDC(d->hDC, saved);
    throw;
  }
  FCanvas->SetHandle(nullptr);
  RestoreDC(d->hDC, saved);
  m.Result = 1;
}

namespace {

// Level text in a tab: single line, vertically centred, embossed when disabled.
void DrawLevelText(TCanvas* canvas, const std::string& caption, RECT r, bool disabled) {
  HDC dc = canvas->Handle();
  SelectObject(dc, canvas->Font()->Handle());
  const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_EXPANDTABS;
  if (disabled) {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, ColorToRGB(canvas->Brush()->GetColor()));
    RECT shifted = r;
    OffsetRect(&shifted, 1, 1);
    SetTextColor(dc, ColorToRGB(clBtnHighlight));
    DrawTextA(dc, caption.c_str(), -1, &shifted, flags);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(clBtnShadow));
    DrawTextA(dc, caption.c_str(), -1, &r, flags);
    SetBkMode(dc, OPAQUE);
  } else {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(canvas->Font()->GetColor()));
    DrawTextA(dc, caption.c_str(), -1, &r, flags);
  }
}

TPixelFormat ScreenPixelFormat() {
  HDC dc = GetDC(nullptr);
  const int bits = GetDeviceCaps(dc, BITSPIXEL);
  ReleaseDC(nullptr, dc);
  if (bits >= 1 && bits <= 8) return pf8bit;
  switch (bits) {
    case 15: return pf15bit;
    case 16: return pf16bit;
    case 32: return pf32bit;
    default: return pf24bit;
  }
}

}  // namespace

void TCustomTabExControl::DrawTab(const std::string& rawCaption, int index, RECT rect) {
  if (OnDrawTab) {
    OnDrawTab(this, rawCaption, index, rect);
    return;
  }
  TCanvas* c = FCanvas.get();
  const int selectedTab = GetTabIndex();
  const bool marked = FMarkedPage && index == FMarkedPage->TabIndex();
  const bool selected = index == selectedTab;
  if (marked) {
    c->Brush()->SetColor(clInfoBk);
    c->Font()->Assign(Font());
  } else if (selected) {
    c->Brush()->SetColor(FColor);
    c->Font()->Assign(Font());
  } else {
    c->Brush()->SetColor(FTabInactiveColor);
    c->Font()->Assign(FTabInactiveFont.get());
  }
  if (HotTrack && index == FHotTab) c->Font()->SetColor(clHighlight);
  c->FillRect(rect);
  const std::string caption = Trim(rawCaption);
  int image = -1;
  TCustomImageList* images = GetImages();
  if (images) {
    TCITEMA item{};
    item.mask = TCIF_IMAGE;
    if (!SendMessageA(FHandle, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item)))
      TabControlError("TCustomTabExControl.DrawTab");
    image = item.iImage;
  }
  const TTabContentLayout layout =
      LayoutTabContent({rect.left, rect.top, rect.right, rect.bottom}, FVerticalTabs, selected, marked || selected,
                       image != -1, images ? images->GetWidth() : 0, images ? images->GetHeight() : 0);
  if (layout.DrawImage) images->Draw(c, layout.ImageX, layout.ImageY, image);
  RECT text{layout.TextBox.Left, layout.TextBox.Top, layout.TextBox.Right, layout.TextBox.Bottom};
  const bool disabled = TabDisabled(index);
  if (FTextRotation == trVertical) {
    DrawRotatedText(caption, FTabPosition, text, layout.A, disabled);
  } else {
    OffsetRect(&text, 0, layout.S);
    DrawLevelText(c, caption, text, disabled);
  }
}

void TCustomTabExControl::DrawRotatedText(const std::string& caption, TTabExPosition position, RECT rect, int a,
                                          bool disabled) {
  TCanvas* c = FCanvas.get();
  HDC dc = c->Handle();
  const int angle = position == tpTopLeft ? 90 : 270;
  SelectObject(dc, c->Font()->Handle());
  SIZE extent{0, 0};
  GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
  const int h = extent.cy, w = extent.cx;
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  if (metrics.tmPitchAndFamily & TMPF_TRUETYPE) {
    LOGFONTA lf{};
    ::GetObjectA(c->Font()->Handle(), sizeof lf, &lf);
    lf.lfEscapement = lf.lfOrientation = angle * 10;
    HFONT rotated = CreateFontIndirectA(&lf);
    HGDIOBJ before = SelectObject(dc, rotated);
    const int middle = rect.left + (rect.right - rect.left) / 2;
    const int x = angle == 90 ? middle - h / 2 + a : middle + h / 2 + a;
    const int y = angle == 90 ? rect.top + w : rect.top;
    SetBkMode(dc, TRANSPARENT);
    if (disabled) {
      RECT shifted = rect;
      OffsetRect(&shifted, 1, 1);
      SetTextColor(dc, ColorToRGB(clBtnHighlight));
      ExtTextOutA(dc, x + 1, y + 1, ETO_CLIPPED, &shifted, caption.data(), static_cast<UINT>(caption.size()), nullptr);
      SetTextColor(dc, ColorToRGB(clBtnShadow));
    } else {
      SetTextColor(dc, ColorToRGB(c->Font()->GetColor()));
    }
    ExtTextOutA(dc, x, y, ETO_CLIPPED, &rect, caption.data(), static_cast<UINT>(caption.size()), nullptr);
    SetBkMode(dc, OPAQUE);
    SelectObject(dc, before);
    DeleteObject(rotated);
    return;
  }
  DrawRotatedTextAsBitmap(caption, position, rect, a, disabled);
}

void TCustomTabExControl::DrawRotatedTextAsBitmap(const std::string& caption, TTabExPosition position, RECT rect,
                                                  int a, bool disabled) {
  TCanvas* c = FCanvas.get();
  const int angle = position == tpTopLeft ? 90 : 270;
  const SIZE extent = c->TextExtent(caption);
  const int h = extent.cy, w = extent.cx;
  int q = std::max(h, w);
  if (q % 2) ++q;
  if (q <= 0) return;
  TBitmap level;
  level.SetPixelFormat(ScreenPixelFormat());
  level.SetSize(q, q);
  level.Canvas()->Brush()->Assign(c->Brush());
  level.Canvas()->Font()->Assign(c->Font());
  level.Canvas()->FillRect({0, 0, q, q});
  const int t = q / 2 - h / 2;
  DrawLevelText(level.Canvas(), caption, {0, t, w, t + h}, disabled);
  TBitmap turned;
  turned.Assign(&level);
  RotateBitmap(&turned, &level, angle);
  const RECT part = angle == 90 ? RECT{t, q - w, t + h, q} : RECT{t - 1, 0, t + h - 1, w};
  const int x = rect.left + (rect.right - rect.left) / 2 - h / 2 + a, y = rect.top;
  c->BrushCopy({x, y, x + h, y + w}, &turned, part, c->Brush()->GetColor());
}

void RotateBitmap(TBitmap* dest, TBitmap* source, int angle) {
  HDC dc = GetDC(nullptr);
  int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
  ReleaseDC(nullptr, dc);
  const bool general = bits < 8;
  TPixelFormat format = source->GetPixelFormat();
  int bytes = 4;
  switch (format) {
    case pf8bit: bytes = 1; break;
    case pf15bit:
    case pf16bit: bytes = 2; break;
    case pf24bit: bytes = 3; break;
    case pf32bit: bytes = 4; break;
    default:
      // Pixels smaller than a byte move through a format of whole bytes.
      source->SetPixelFormat(pf32bit);
      format = pf32bit;
      break;
  }
  const int sw = source->GetWidth(), sh = source->GetHeight();
  if (dest->GetPixelFormat() != format) dest->SetPixelFormat(format);
  if (!general && (angle == 90 || angle == 270)) dest->SetSize(sh, sw);
  else if (dest->Empty()) dest->SetSize(sw, sh);
  RotatePixels([source](int y) { return static_cast<std::uint8_t*>(source->ScanLine(y)); }, sw, sh,
               [dest](int y) { return static_cast<std::uint8_t*>(dest->ScanLine(y)); }, dest->GetWidth(),
               dest->GetHeight(), general ? 1 : bytes, angle, general);
}

// --- messages of the tab control ---------------------------------------------------------------------

void TCustomTabExControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_DESTROY: {
      HWND focus = GetFocus();
      if (focus && (focus == FHandle || IsChild(FHandle, focus))) ::SetFocus(nullptr);
      break;
    }
    case WM_ERASEBKGND:
      if (DoubleBuffered && m.WParam != static_cast<WPARAM>(m.LParam)) {
        m.Result = 1;
        return;
      }
      break;
    case WM_NOTIFYFORMAT:
      m.Result = DefWindowProcA(FHandle, m.Msg, m.WParam, m.LParam);
      return;
    case WM_SIZE:
      TWinControl::WndProc(m);
      InvalidateRect(FHandle, nullptr, TRUE);
      return;
    case WM_LBUTTONDBLCLK:
      if (OnDblClick) OnDblClick(this);
      return;
    case WM_NCHITTEST: {
      DefaultHandler(m);
      POINT p{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
      ::ScreenToClient(FHandle, &p);
      TrackHotTab(p);
      return;
    }
    case CM_FONTCHANGED:
      TWinControl::WndProc(m);
      if (HandleAllocated()) SendMessageA(FHandle, WM_SIZE, 0, 0);
      return;
    case CM_SYSCOLORCHANGE:
      TWinControl::WndProc(m);
      if (!ComponentState.Contains(csLoading) && HandleAllocated()) SendMessageA(FHandle, WM_SYSCOLORCHANGE, 0, 0);
      return;
    case CM_TABSTOPCHANGED:
      RecreateTabs();
      return;
    case CM_MOUSELEAVE:
      TWinControl::WndProc(m);
      if (HotTrack && FHotTab >= 0) {
        RECT r = TabRect(FHotTab);
        InvalidateRect(FHandle, &r, FALSE);
      }
      FHotTab = -1;
      return;
    case CN_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(m.LParam);
      if (hdr->code == static_cast<UINT>(TCN_SELCHANGING)) m.Result = CanChange() ? 0 : 1;
      else if (hdr->code == static_cast<UINT>(TCN_SELCHANGE)) Change();
      return;
    }
    case CN_DRAWITEM:
      CNDrawItem(m);
      return;
  }
  TWinControl::WndProc(m);
}

// --- the page control ---------------------------------------------------------------------------------

TPageExControl::TPageExControl(TComponent* AOwner) : TCustomTabExControl(AOwner) {
  ControlStyle = {csOpaque, csDoubleClicks};
}

TPageExControl::~TPageExControl() {
  for (TTabExSheet* page : FPages) page->FPageControl = nullptr;
  FPages.clear();
}

bool TPageExControl::CanFloatPage() const { return PageCount() == 1 ? RemoveLastTab : true; }

void TPageExControl::SetActivePage(TTabExSheet* page) {
  if (page && page->FPageControl != this) return;
  ChangeActivePage(page);
  if (!HandleAllocated()) return;
  if (!page) SetTabIndex(-1);
  else if (FActivePage == page) SetTabIndex(page->TabIndex());
}

void TPageExControl::ChangeActivePage(TTabExSheet* page) {
  if (FActivePage == page) return;
  TCustomForm* form = GetParentForm();
  if (form && FActivePage && form->GetActiveControl() &&
      (form->GetActiveControl() == FActivePage || FActivePage->ContainsControl(form->GetActiveControl()))) {
    form->SetActiveControl(FActivePage);
    if (form->GetActiveControl() != FActivePage) {
      if (HandleAllocated()) SetTabIndex(FActivePage->TabIndex());
      return;
    }
  }
  if (page) {
    page->BringToFront();
    page->SetVisible(true);
    if (form && FActivePage && form->GetActiveControl() == FActivePage) {
      if (page->CanFocus()) form->SetActiveControl(page);
      else form->SetActiveControl(this);
    }
  }
  if (FActivePage) FActivePage->SetVisible(false);
  FActivePage = page;
  if (form && page && form->GetActiveControl() == page) page->SelectFirst();
}

TTabExSheet* TPageExControl::FindNextPage(TTabExSheet* current, bool goForward, bool checkTabVisible) {
  const int count = PageCount();
  if (count == 0) return nullptr;
  auto it = std::find(FPages.begin(), FPages.end(), current);
  int start = it == FPages.end() ? (goForward ? count - 1 : 0) : static_cast<int>(it - FPages.begin());
  int i = start;
  for (int step = 0; step < count; ++step) {
    i = goForward ? (i + 1) % count : (i + count - 1) % count;
    TTabExSheet* page = FPages[static_cast<size_t>(i)];
    if (!checkTabVisible || page->FTabVisible) return page;
  }
  return nullptr;
}

void TPageExControl::SelectNextPage(bool goForward) {
  TTabExSheet* page = FindNextPage(FActivePage, goForward, true);
  if (page && page != FActivePage && CanChange()) {
    SetTabIndex(page->TabIndex());
    Change();
  }
}

void TPageExControl::InsertPage(TTabExSheet* page) {
  FPages.push_back(page);
  page->FPageControl = this;
  page->UpdateTabShowing();
}

void TPageExControl::RemovePage(TTabExSheet* page) {
  if (FActivePage == page) SetActivePage(nullptr);
  if (FMarkedPage == page) FMarkedPage = nullptr;
  page->SetTabShowing(false);
  page->FPageControl = nullptr;
  FPages.erase(std::remove(FPages.begin(), FPages.end(), page), FPages.end());
}

// Without a window the tabs wait: the window takes them when it is made.
void TPageExControl::InsertTab(TTabExSheet* page) {
  if (!HandleAllocated()) return;
  FTabs->InsertObject(page->TabIndex(), page->GetText(), page);
  UpdateActivePage();
}

void TPageExControl::DeleteTab(TTabExSheet* page) {
  if (!HandleAllocated()) return;
  FTabs->Delete(page->TabIndex());
  UpdateActivePage();
}

void TPageExControl::MoveTab(int from, int to) {
  if (HandleAllocated()) FTabs->Move(from, to);
}

void TPageExControl::UpdateTab(TTabExSheet* page) {
  if (HandleAllocated()) FTabs->Put(page->TabIndex(), page->GetText());
}

void TPageExControl::CreateHandleDone() {
  TCustomTabExControl::CreateHandleDone();
  if (FTabs->Count() > 0) return;
  // A first window: the tabs of the pages that show theirs, with their images.
  FTabs->BeginUpdate();
  for (TTabExSheet* page : FPages)
    if (page->FTabShowing) {
      FTabs->InsertObject(page->TabIndex(), page->GetText(), page);
      page->SetImageIndex(page->FImageIndex);
    }
  FTabs->EndUpdate();
  SetTabIndex(FActivePage ? FActivePage->TabIndex() : -1);
}

void TPageExControl::UpdateActivePage() {
  if (!HandleAllocated()) return;
  const int index = GetTabIndex();
  if (index >= 0) SetActivePage(static_cast<TTabExSheet*>(FTabs->GetObject(index)));
}

void TPageExControl::Change() {
  UpdateActivePage();
  TCustomTabExControl::Change();
}

bool TPageExControl::TabDisabled(int index) {
  // The tab's page: the pages without tab take no place among the tabs.
  for (TTabExSheet* page : FPages)
    if (page->TabIndex() == index) return !page->GetEnabled();
  return false;
}

void TPageExControl::ShowControl(TControl* control) {
  if (auto* page = dynamic_cast<TTabExSheet*>(control); page && page->FPageControl == this) SetActivePage(page);
  TCustomTabExControl::ShowControl(control);
}

void TPageExControl::UpdateTabHint(int index) {
  Application->CancelHint();
  if (!FActivePage) return;
  if (index == -1) {
    SetHint(Trim(FActivePage->GetHint()));
    return;
  }
  for (TTabExSheet* page : FPages)
    if (page->TabIndex() == index) {
      SetHint(Trim(page->TabHint));
      return;
    }
}

void TPageExControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (AllowTabShifting && button == mbLeft) {
    TrackHotTab({x, y});
    // A press elsewhere than on the active tab starts no shift.
    FShiftSource = FActivePage && FActivePage->TabIndex() == FHotTab && FHotTab >= 0 ? FHotTab : -1;
  }
  TCustomTabExControl::MouseDown(button, shift, x, y);
}

void TPageExControl::MouseMove(TShiftState shift, int x, int y) {
  if (AllowTabShifting) {
    TrackHotTab({x, y});
    if (shift.Contains(ssLeft) && FShiftSource >= 0) {
      SetCursor(FHotTab == FShiftSource ? crDefault : FHotTab == -1 ? crNo : crDrag);
    } else {
      SetCursor(crDefault);
    }
  }
  TCustomTabExControl::MouseMove(shift, x, y);
}

void TPageExControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (AllowTabShifting && button == mbLeft) {
    TrackHotTab({x, y});
    const int source = FShiftSource;
    FShiftSource = -1;
    if (source >= 0 && FHotTab != -1 && source != FHotTab) {
      TTabExSheet* moved = nullptr;
      for (TTabExSheet* page : FPages)
        if (page->TabIndex() == source) moved = page;
      TTabExSheet* target = nullptr;
      for (TTabExSheet* page : FPages)
        if (page->TabIndex() == FHotTab) target = page;
      if (moved && target) {
        moved->SetPageIndex(target->GetPageIndex());
        SetCursor(crDefault);
        if (OnTabShift) OnTabShift(this);
      }
    }
  }
  TCustomTabExControl::MouseUp(button, shift, x, y);
}

void TPageExControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_DIALOGKEY:
      if (m.WParam == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
        SelectNextPage(GetKeyState(VK_SHIFT) >= 0);
        m.Result = 1;
        return;
      }
      break;
    case CM_DIALOGCHAR: {
      const char key = static_cast<char>(m.WParam);
      for (TTabExSheet* page : FPages)
        if (IsAccel(key, page->GetText())) {
          if (GetEnabled() && CanFocus() && page != FActivePage) {
            SetActivePage(page);
            if (OnChange) OnChange(this);
          }
          m.Result = 1;
          return;
        }
      break;
    }
    case WM_TABEX_IMAGES: {
      SendMessageA(FHandle, WM_SETREDRAW, FALSE, 0);
      SetImages(GetImages());
      for (TTabExSheet* page : FPages)
        if (page->FTabVisible && page->FTabShowing) page->SetImageIndex(page->FImageIndex);
      SendMessageA(FHandle, WM_SETREDRAW, TRUE, 0);
      InvalidateRect(FHandle, nullptr, TRUE);
      return;
    }
    case WM_TABEX_FLOATED:
      if (OnFloatChange) OnFloatChange(this, fsFloating);
      return;
    case WM_TABEX_DOCKED: {
      // A docked page goes before the first page whose static index is not
      // below its own; pages of equal index thereby swap places.
      const int count = PageCount();
      for (int i = 0; i < count; ++i) {
        TTabExSheet* page = FPages[static_cast<size_t>(i)];
        int j = count - 1;
        for (int k = 0; k <= count - 2; ++k)
          if (FPages[static_cast<size_t>(k)]->StaticPageIndex >= page->StaticPageIndex) {
            j = k;
            break;
          }
        page->SetPageIndex(j);
        if (page->FTabVisible) page->SetImageIndex(page->FImageIndex);
      }
      if (OnFloatChange) OnFloatChange(this, fsDocked);
      return;
    }
  }
  TCustomTabExControl::WndProc(m);
}

// --- pages ------------------------------------------------------------------------------------------------

TTabExSheet::TTabExSheet(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle = {csAcceptsControls, csNoDesignVisible};
  FAlign = alClient;
  FVisible = false;
  FColor = clWindow;
  FParentColor = false;
  FBrush->SetColor(FColor);
}

TTabExSheet::~TTabExSheet() {
  if (FPageControl) FPageControl->RemovePage(this);
  if (FSavedPageControl) FSavedPageControl->RemoveFreeNotification(this);
  if (TFloatingForm* form = FFloatingForm) {
    // The floating window goes with its page, and must not dock it back.
    FFloatingForm = nullptr;
    form->Sheet = nullptr;
    if (GetParent() == form) SetParent(nullptr);
    delete form;
  }
}

void TTabExSheet::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FSavedPageControl) FSavedPageControl = nullptr;
  if (component == FFloatingForm) FFloatingForm = nullptr;
}

void TTabExSheet::SetDragable(bool value) {
  if (value == FDragable) return;
  FDragable = value;
  Realign();
  Invalidate();
}

void TTabExSheet::SetGripAlign(TGripAlign value) {
  FGripAlign = value;
  Realign();
  Invalidate();
}

void TTabExSheet::SetFloatOnTop(bool value) {
  if (value == FFloatOnTop) return;
  FFloatOnTop = value;
  if (FFloating && value && FFloatingForm) {
    TCustomForm* main = Application->MainForm();
    SetWindowLongPtrA(FFloatingForm->Handle(), GWLP_HWNDPARENT,
                      reinterpret_cast<LONG_PTR>(main && main != FFloatingForm ? main->Handle() : nullptr));
  }
}

RECT TTabExSheet::GetClientRect() {
  RECT r = TWinControl::GetClientRect();
  if (!FDragable || FFloating) return r;
  switch (FGripAlign) {
    case gaLeft: r.left += 7; break;
    case gaRight: r.right -= 7; break;
    case gaTop: r.top += 7; break;
    case gaBottom: r.bottom -= 7; break;
  }
  return r;
}

RECT TTabExSheet::GripRect() const {
  switch (FGripAlign) {
    case gaLeft: return {0, 0, 7, FHeight};
    case gaRight: return {FWidth - 7, 0, FWidth, FHeight};
    case gaTop: return {0, 0, FWidth, 7};
    default: return {0, FHeight - 7, FWidth, FHeight};
  }
}

RECT TTabExSheet::GripHandleRect() const {
  switch (FGripAlign) {
    case gaLeft: return {0, 0, 7, 20};
    case gaRight: return {FWidth - 7, FHeight - 20, FWidth, FHeight};
    case gaTop: return {FWidth - 20, 0, FWidth, 7};
    default: return {0, FHeight - 7, 20, FHeight};
  }
}

void TTabExSheet::PaintGrip(HDC dc) {
  const RECT grip = GripRect();
  HBRUSH face = CreateSolidBrush(ColorToRGB(clBtnFace));
  ::FillRect(dc, &grip, face);
  DeleteObject(face);
  const COLORREF ink = ColorToRGB(FEnabled ? clActiveCaption : clInactiveCaption), light = ColorToRGB(clBtnHighlight);
  auto dot = [&](int x, int y) {
    SetPixel(dc, x, y, light);
    SetPixel(dc, x + 1, y, ink);
    SetPixel(dc, x, y + 1, ink);
    SetPixel(dc, x + 1, y + 1, ink);
  };
  for (int i = 0; i < 5; ++i) {
    if (FGripAlign == gaTop || FGripAlign == gaBottom) {
      const int b = FGripAlign == gaTop ? 0 : FHeight - 5;
      const int p = FGripAlign == gaTop ? FWidth - 4 * i - 4 : 4 * i;
      dot(p, b);
      dot(p + 2, b + 3);
    } else {
      const int b = FGripAlign == gaLeft ? 0 : FWidth - 5;
      const int p = FGripAlign == gaLeft ? 4 * i : FHeight - 4 * i - 4;
      dot(b, p);
      dot(b + 3, p + 2);
    }
  }
}

void TTabExSheet::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  if (auto* control = dynamic_cast<TPageExControl*>(GetParent()); control && !control->CanFloatPage()) return;
  const RECT handle = GripHandleRect();
  if (FFloating || !FDragable || !PtInRect(&handle, POINT{x, y})) return;
  FGripPressed = true;
  FFloatSize = {FWidth, FHeight};
  FDragPoint = FPressOffset = {x, y};
  SetCapture(Handle());
}

void TTabExSheet::MouseMove(TShiftState shift, int x, int y) {
  TWinControl::MouseMove(shift, x, y);
  if (FGripPressed && (std::abs(x - FPressOffset.x) >= 4 || std::abs(y - FPressOffset.y) >= 4)) {
    FDragging = true;
    FGripPressed = false;
    DrawDragRect(FDragPoint);
  } else if (FDragging) {
    DrawDragRect(FDragPoint);
    FDragPoint = {x, y};
    DrawDragRect(FDragPoint);
  }
}

void TTabExSheet::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseUp(button, shift, x, y);
  if (button != mbLeft) return;
  if (FDragging) {
    DrawDragRect(FDragPoint);
    if (GetCapture() == FHandle) ReleaseCapture();
    try {
      Float();
    } catch (...) {
      FDragging = false;
      throw;
    }
    FDragging = false;
  } else if (FGripPressed) {
    FGripPressed = false;
    if (GetCapture() == FHandle) ReleaseCapture();
    Invalidate();
  }
}

void TTabExSheet::DrawDragRect(POINT at) {
  const HWND desktop = GetDesktopWindow();
  HDC dc = GetWindowDC(desktop);
  if (!dc) {
    Application->MessageBox("Could not retreive Desktop Window device context.", Application->GetTitle(), MB_OK);
    return;
  }
  const POINT q = ClientToScreen(at);
  FFloatRect = {q.x - FPressOffset.x, q.y - FPressOffset.y, q.x - FPressOffset.x + FFloatSize.cx,
                q.y - FPressOffset.y + FFloatSize.cy};
  ::DrawFocusRect(dc, &FFloatRect);
  ReleaseDC(desktop, dc);
}

void TTabExSheet::Float() {
  if (FFloating || !FPageControl || !FPageControl->CanFloatPage()) return;
  if (!FDragging) {
    const RECT client = GetClientRect();
    const POINT at = ClientToScreen({FLeft, FTop});
    FFloatSize = {client.right - client.left, client.bottom - client.top};
    FFloatRect = {at.x, at.y, at.x + FFloatSize.cx, at.y + FFloatSize.cy};
  }
  TPageExControl* control = FPageControl;
  FSavedPageControl = control;
  control->FreeNotification(this);
  SetPageControl(nullptr);
  FFloating = true;
  control->SelectNextPage(true);
  control->Perform(WM_TABEX_FLOATED);
  if (!FFloatingForm) {
    auto* form = NewForm<TFloatingForm>(Owner());
    FFloatingForm = form;
    form->FreeNotification(this);
    TCustomForm* main = Application->MainForm();
    if (FFloatOnTop && main) SetWindowLongPtrA(form->Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(main->Handle()));
    if (TCustomImageList* images = control->GetImages(); images && FImageIndex != -1)
      images->GetIcon(FImageIndex, form->Icon());
    form->SetCaption(GetText());
    form->SetClientWidth(FFloatSize.cx);
    form->SetClientHeight(FFloatSize.cy);
    form->Sheet = this;
  }
  FFloatingForm->SetLeft(FFloatRect.left);
  FFloatingForm->SetTop(FFloatRect.top);
  if (OnFloatChange) OnFloatChange(this, fsFloating);
  SetParent(FFloatingForm);
  FFloatingForm->Show();
  Show();
}

void TTabExSheet::DockBack() {
  if (!FFloating) return;
  if (FFloatingForm) FFloatingForm->Hide();
  FFloating = false;
  TPageExControl* control = FSavedPageControl;
  if (!control) {
    // Its control is gone: the page stays, without a place.
    SetParent(nullptr);
    return;
  }
  control->RemoveFreeNotification(this);
  SetPageControl(control);
  control->Perform(WM_TABEX_DOCKED);
  control->SetActivePage(this);
  FSavedPageControl = nullptr;
  if (OnFloatChange) OnFloatChange(this, fsDocked);
}

// --- floating window ----------------------------------------------------------------------------------------

TFloatingForm::TFloatingForm(TComponent* AOwner) : TForm(AOwner) {
  // What the form resource holds, for a program built without it.
  SetBorderStyle(bsSizeToolWin);
  SetBounds(0, 0, 664, 82);
  Font()->SetName("MS Sans Serif");
  Font()->SetHeight(-11);
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
}

TFloatingForm::~TFloatingForm() {
  if (Sheet) Sheet->FFloatingForm = nullptr;
}

void TFloatingForm::FormClose(TObject*, TCloseAction& action) {
  if (Sheet) Sheet->DockBack();
  action = caFree;
}

void TFloatingForm::FormDestroy(TObject*) {
  if (Sheet) Sheet->FFloatingForm = nullptr;
}

void TTabExSheet::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TTabExSheet::SetPageControl(TPageExControl* control) {
  if (control == FPageControl) return;
  SetParent(control);
}

void TTabExSheet::SetParent(TWinControl* parent) {
  auto* control = dynamic_cast<TPageExControl*>(parent);
  if (FPageControl && FPageControl != control) FPageControl->RemovePage(this);
  TWinControl::SetParent(parent);
  if (control && control != FPageControl) control->InsertPage(this);
}

int TTabExSheet::GetPageIndex() const {
  if (!FPageControl) return -1;
  const auto& pages = FPageControl->FPages;
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabExSheet::SetPageIndex(int index) {
  if (!FPageControl) return;
  const int count = FPageControl->PageCount();
  if (index < 0 || index >= count)
    throw EListError(Format("%d is an invalid PageIndex value.  PageIndex must be between 0 and %d", {index, count - 1}));
  const int from = GetPageIndex();
  if (from == index) return;
  const int oldTab = TabIndex();
  auto& pages = FPageControl->FPages;
  pages.erase(pages.begin() + from);
  pages.insert(pages.begin() + index, this);
  if (oldTab >= 0) FPageControl->MoveTab(oldTab, TabIndex());
}

int TTabExSheet::TabIndex() const {
  if (!FTabShowing || !FPageControl) return -1;
  int n = 0;
  for (TTabExSheet* page : FPageControl->FPages) {
    if (page == this) return n;
    if (page->FTabShowing) ++n;
  }
  return -1;
}

int TTabExSheet::TabPosition() const {
  if (!FPageControl) return -1;
  int position = 0;
  for (TTabExSheet* page : FPageControl->FPages) {
    if (page == this) return position;
    if (page->FTabVisible) ++position;
  }
  return -1;
}

void TTabExSheet::SetTabVisible(bool value) {
  FTabVisible = value;
  UpdateTabShowing();
}

void TTabExSheet::UpdateTabShowing() { SetTabShowing(FPageControl && FTabVisible); }

void TTabExSheet::SetTabShowing(bool show) {
  if (FFloating || show == FTabShowing) return;
  if (show) {
    FTabShowing = true;
    FPageControl->InsertTab(this);
    SetImageIndex(FImageIndex);
  } else {
    FPageControl->DeleteTab(this);
    FTabShowing = false;
  }
}

int TTabExSheet::GetImageIndex() {
  if (FTabVisible && !FFloating && FPageControl && FTabShowing && FPageControl->HandleAllocated()) {
    TCITEMA item{};
    item.mask = TCIF_IMAGE;
    if (!SendMessageA(FPageControl->Handle(), TCM_GETITEMA, TabPosition(), reinterpret_cast<LPARAM>(&item)))
      TabControlError("TTabExSheet.GetImageIndex");
  }
  return FImageIndex;
}

void TTabExSheet::SetImageIndex(int index) {
  if (FTabShowing && FPageControl && FPageControl->HandleAllocated()) {
    TCITEMA item{};
    item.mask = TCIF_IMAGE;
    item.iImage = index;
    if (!SendMessageA(FPageControl->Handle(), TCM_SETITEMA, TabPosition(), reinterpret_cast<LPARAM>(&item)))
      TabControlError("TTabExSheet.SetImageIndex");
    FImageIndex = index;
    FPageControl->TabsChanged();
    return;
  }
  FImageIndex = index;
}

void TTabExSheet::WndProc(TMessage& m) {
  TWinControl::WndProc(m);
  if (m.Msg == CM_TEXTCHANGED && FTabShowing && FPageControl) FPageControl->UpdateTab(this);
  if (m.Msg == WM_PAINT && FDragable && !FFloating && FHandle) {
    HDC dc = m.WParam ? reinterpret_cast<HDC>(m.WParam) : GetDC(FHandle);
    PaintGrip(dc);
    if (!m.WParam) ReleaseDC(FHandle, dc);
  }
}

// --- run-time type information ------------------------------------------------------------------------------

CLASSLIB_DESCRIBE(TTabStrings, c) {}
CLASSLIB_DESCRIBE(TFloatingForm, c) {
  c.Method("FormClose", &TFloatingForm::FormClose);
  c.Method("FormDestroy", &TFloatingForm::FormDestroy);
}

CLASSLIB_DESCRIBE(TCustomTabExControl, c) {
  c.Property("Tabs", &TCustomTabExControl::Tabs, &TCustomTabExControl::SetTabs);
  c.Property("MarkedPage", &TCustomTabExControl::GetMarkedPage, &TCustomTabExControl::SetMarkedPage);
  c.Property("Images", &TCustomTabExControl::GetImages, &TCustomTabExControl::SetImages);
  c.Property("TabWidth", &TCustomTabExControl::GetTabWidth, &TCustomTabExControl::SetTabWidth).Default(0);
  c.Property("TabHeight", &TCustomTabExControl::GetTabHeight, &TCustomTabExControl::SetTabHeight).Default(0);
  c.Property("MultiLine", &TCustomTabExControl::GetMultiLine, &TCustomTabExControl::SetMultiLine).Default(false);
  c.Property("MultiSelect", &TCustomTabExControl::GetMultiSelect, &TCustomTabExControl::SetMultiSelect).Default(false);
  c.Property("FlatButtons", &TCustomTabExControl::GetFlatButtons, &TCustomTabExControl::SetFlatButtons).Default(false);
  c.Property("FlatSeperators", &TCustomTabExControl::GetFlatSeperators, &TCustomTabExControl::SetFlatSeperators)
      .Default(true);
  c.Property("FocusButtons", &TCustomTabExControl::GetFocusButtons, &TCustomTabExControl::SetFocusButtons)
      .Default(false);
  c.Property("HotTrack", &TCustomTabExControl::HotTrack).Default(false);
  c.Property("ScrollOpposite", &TCustomTabExControl::GetScrollOpposite, &TCustomTabExControl::SetScrollOpposite)
      .Default(false);
  c.Property("TabPosition", &TCustomTabExControl::GetTabPosition, &TCustomTabExControl::SetTabPosition)
      .Default(tpTopLeft);
  c.Property("VerticalTabs", &TCustomTabExControl::GetVerticalTabs, &TCustomTabExControl::SetVerticalTabs)
      .Default(false);
  c.Property("TextRotation", &TCustomTabExControl::GetTextRotation, &TCustomTabExControl::SetTextRotation)
      .Default(trHorizontal);
  c.Property("ButtonStyle", &TCustomTabExControl::GetButtonStyle, &TCustomTabExControl::SetButtonStyle)
      .Default(false);
  c.Property("AllowTabShifting", &TCustomTabExControl::AllowTabShifting).Default(false);
  c.Property("TabInactiveColor", &TCustomTabExControl::GetTabInactiveColor, &TCustomTabExControl::SetTabInactiveColor)
      .Type(ColorTypeInfo())
      .Default(10789024);
  c.Property("TabInactiveFont", &TCustomTabExControl::TabInactiveFont, &TCustomTabExControl::SetTabInactiveFont);
  c.Property("UseMSDrawing", &TCustomTabExControl::GetUseMSDrawing, &TCustomTabExControl::SetUseMSDrawing)
      .Default(false);
  c.Property("OnChange", &TCustomTabExControl::OnChange);
  c.Property("OnChanging", &TCustomTabExControl::OnChanging);
  c.Property("OnTabShift", &TCustomTabExControl::OnTabShift);
  c.Property("OnDrawTab", &TCustomTabExControl::OnDrawTab);
  c.Property("OnTabTrack", &TCustomTabExControl::OnTabTrack);
}

CLASSLIB_DESCRIBE(TPageExControl, c) {
  c.Property("ActivePage", &TPageExControl::GetActivePage, &TPageExControl::SetActivePage);
  c.Property("RemoveLastTab", &TPageExControl::RemoveLastTab).Default(false);
  c.Property("OnFloatChange", &TPageExControl::OnFloatChange);
}

CLASSLIB_DESCRIBE(TTabExSheet, c) {
  c.Property("FloatOnTop", &TTabExSheet::GetFloatOnTop, &TTabExSheet::SetFloatOnTop).Default(false);
  c.Property("Dragable", &TTabExSheet::GetDragable, &TTabExSheet::SetDragable).Default(false);
  c.Property("GripAlign", &TTabExSheet::GetGripAlign, &TTabExSheet::SetGripAlign).Default(gaLeft);
  c.Property("ImageIndex", &TTabExSheet::GetImageIndex, &TTabExSheet::SetImageIndex).Default(-1);
  c.Property("StaticPageIndex", &TTabExSheet::StaticPageIndex).Default(-1);
  c.Property("TabHint", &TTabExSheet::TabHint);
  c.Property("PageIndex", &TTabExSheet::GetPageIndex, &TTabExSheet::SetPageIndex).Stored(false);
  c.Property("TabVisible", &TTabExSheet::GetTabVisible, &TTabExSheet::SetTabVisible).Default(true);
  c.Property("OnFloatChange", &TTabExSheet::OnFloatChange);
}

void RegisterComCtrlsExClasses() {
  RegisterClasses({&TPageExControl::StaticClass(), &TTabExSheet::StaticClass(), &TFloatingForm::StaticClass()});
}

}  // namespace dialora
