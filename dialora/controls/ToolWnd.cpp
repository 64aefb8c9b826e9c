// Dock areas and the tool windows that live in them.
#include "ToolWnd.h"

#include <algorithm>
#include <cstdio>

#include "classlib/SysUtils.h"

namespace dialora {

using namespace classlib;

const char* const ToolbarVersion = "2.0";

TDockAxis DockAxisOf(const TDock* dock) {
  if (!dock) return daNone;
  return dock->GetPosition() == dpLeft || dock->GetPosition() == dpRight ? daVertical : daHorizontal;
}

namespace {

std::vector<TCustomToolWindow*>* g_floating = nullptr;

// What the floating bars watch: the hooks are installed only while one
// floats. Under Wine a call-window hook costs every message sent in the
// thread two round trips to the server, and docked bars need none.
const THookKinds kFloatingHooks{hkActivateApp, hkWindowPosChanged, hkDestroying};

bool Loading(const TComponent* c) { return c->ComponentState.Contains(csLoading); }
bool IsDestroying(const TComponent* c) { return c->ComponentState.Contains(csDestroying); }

RECT ToRect(const TBox& b) { return {b.Left, b.Top, b.Right, b.Bottom}; }
TBox ToBox(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Increments a counter for a scope.
struct TCount {
  int& n;
  explicit TCount(int& c) : n(c) { ++n; }
  ~TCount() { --n; }
};

}  // namespace

const std::vector<TCustomToolWindow*>& FloatingToolWindows() {
  static const std::vector<TCustomToolWindow*> none;
  return g_floating ? *g_floating : none;
}

// ---- free routines ----------------------------------------------------------

int ToolCaptionHeight() { return GetSystemMetrics(SM_CYSMCAPTION); }

void MainWorkArea(RECT& r) {
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0))
    r = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

namespace {

using TMonitorFromRect = HMONITOR(WINAPI*)(LPCRECT, DWORD);
using TMonitorFromPoint = HMONITOR(WINAPI*)(POINT, DWORD);
using TGetMonitorInfo = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);

template <class F>
F User32Proc(const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

bool MonitorWorkArea(HMONITOR monitor, RECT& workArea) {
  auto info = User32Proc<TGetMonitorInfo>("GetMonitorInfoA");
  if (!info || !monitor) return false;
  MONITORINFO mi{};
  mi.cbSize = 40;
  if (!info(monitor, &mi)) return false;
  workArea = mi.rcWork;
  return true;
}

}  // namespace

void WorkAreaOfRect(const RECT& r, RECT& workArea) {
  auto fromRect = User32Proc<TMonitorFromRect>("MonitorFromRect");
  if (GetSystemMetrics(SM_CMONITORS) > 1 && fromRect && User32Proc<TGetMonitorInfo>("GetMonitorInfoA") &&
      MonitorWorkArea(fromRect(&r, MONITOR_DEFAULTTONEAREST), workArea))
    return;
  MainWorkArea(workArea);
}

void WorkAreaOfPoint(POINT p, RECT& workArea) {
  auto fromPoint = User32Proc<TMonitorFromPoint>("MonitorFromPoint");
  if (GetSystemMetrics(SM_CMONITORS) > 1 && fromPoint && User32Proc<TGetMonitorInfo>("GetMonitorInfoA") &&
      MonitorWorkArea(fromPoint(p, MONITOR_DEFAULTTONEAREST), workArea))
    return;
  MainWorkArea(workArea);
}

TCustomForm* MDIParentOf(TCustomForm* form) {
  if (!form || form->GetFormStyle() != fsMDIChild) return form;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (f->GetFormStyle() != fsMDIForm) continue;
    for (int j = 0; j < f->MDIChildCount(); ++j)
      if (f->MDIChildren(j) == form) return f;
  }
  return form;
}

TCustomForm* OwningFormOf(TControl* control) {
  TCustomForm* form = nullptr;
  for (TControl* c = control; c; c = c->GetParent())
    if (auto* f = dynamic_cast<TCustomForm*>(c)) form = f;
  if (auto* fp = dynamic_cast<TFloatingWindowParent*>(form)) return fp->ParentForm;
  return form;
}

TCustomForm* OwningFormOrFail(TControl* control) {
  TCustomForm* form = OwningFormOf(control);
  if (!form) throw EInvalidOperation(Format("Control '%s' has no parent window", {control->GetName()}));
  return form;
}

void DispatchPendingPaints() {
  // A window that never validates would keep its paint message: the number
  // of rounds is bounded.
  MSG msg;
  for (int i = 0; i < 1000 && PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE); ++i) {
    if (!PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) break;
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    DispatchMessageA(&msg);
  }
}

namespace {

struct TTopSearch {
  HWND exclude, app;
  HWND normal = nullptr, topmost = nullptr;
};

BOOL CALLBACK FindTop(HWND wnd, LPARAM lp) {
  auto* s = reinterpret_cast<TTopSearch*>(lp);
  if (wnd == s->exclude || wnd == s->app || !IsWindowVisible(wnd) || !IsWindowEnabled(wnd)) return TRUE;
  if (GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) {
    if (!s->topmost) s->topmost = wnd;
    return TRUE;
  }
  s->normal = wnd;
  return FALSE;
}

}  // namespace

HWND FindOtherTopWindow(HWND exclude) {
  TTopSearch s{exclude, Application->Handle()};
  EnumThreadWindows(GetCurrentThreadId(), FindTop, reinterpret_cast<LPARAM>(&s));
  return s.normal ? s.normal : s.topmost;
}

void RecalcFrame(TWinControl* control) {
  if (control->HandleAllocated())
    SetWindowPos(control->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

int DockPositionOfToolControl(TControl* control) {
  for (TControl* c = control; c; c = c->GetParent())
    if (auto* w = dynamic_cast<TCustomToolWindow*>(c))
      return w->Docked() && w->GetDockedTo() ? static_cast<int>(w->GetDockedTo()->GetPosition()) : 4;
  return 4;
}

void FloatingHookCallback(THookKind kind, HWND wnd, WPARAM, LPARAM lp) {
  if (!g_floating) return;
  // A refresh may float or dock windows: walk a copy, skipping those gone.
  const std::vector<TCustomToolWindow*> list = *g_floating;
  auto still = [](TCustomToolWindow* w) {
    return g_floating && std::find(g_floating->begin(), g_floating->end(), w) != g_floating->end();
  };
  for (TCustomToolWindow* w : list) {
    if (!still(w)) continue;
    switch (kind) {
      case hkActivateApp: w->RefreshFloatingShow(); break;
      case hkWindowPosChanged: {
        if (w->GetFloatingMode() != fmOnTopOfParentForm || !w->HandleAllocated()) break;
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
        if (!(pos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED))) break;
        TCustomForm* form = OwningFormOf(w);
        if (!form || !form->HandleAllocated()) break;
        if (form->Handle() == wnd || IsChild(wnd, form->Handle())) w->RefreshFloatingShow();
        break;
      }
      case hkDestroying:
        if (w->HandleAllocated() && GetWindow(w->Handle(), GW_OWNER) == wnd && w->GetParent() &&
            w->GetParent()->HandleAllocated() && w->GetParent()->Handle() != wnd)
          SetWindowLongPtrA(w->Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(w->GetParent()->Handle()));
        break;
      case hkMouseMove: break;
    }
  }
}

// ---- TDock --------------------------------------------------------------------

TDock::TDock(TComponent* AOwner) : TCustomControl(AOwner), FBackground(std::make_unique<TBitmap>()) {
  ControlStyle.Include(csAcceptsControls);
  ControlStyle.Exclude(csCaptureMouse);
  ControlStyle.Exclude(csClickEvents);
  ControlStyle.Exclude(csOpaque);
  FBackground->OnChange = [this](TObject*) { BackgroundAltered(); };
  SetColor(clBtnFace);
  SetAlign(alTop);
}

TDock::~TDock() {
  // No layout runs while the dock goes; its bars leave it in the window
  // layer's destructor.
  ComponentState.Include(csDestroying);
  FBackground->OnChange = nullptr;
  FTransparentCopy.reset();
}

void TDock::SetParent(TWinControl* parent) {
  if (dynamic_cast<TCustomToolWindow*>(parent) || dynamic_cast<TDock*>(parent))
    throw EInvalidOperation("A TDock control cannot be placed inside a tool window or another TDock");
  TCustomControl::SetParent(parent);
}

void TDock::SetAllowDrag(bool value) {
  if (value == FAllowDrag) return;
  FAllowDrag = value;
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* w = dynamic_cast<TCustomToolWindow*>(Controls(i))) {
      RecalcFrame(w);
      w->RearrangeBar();
    }
  LayOutRows(false);
}

void TDock::SetBackgroundOnToolbars(bool value) {
  if (value == FBackgroundOnToolbars) return;
  FBackgroundOnToolbars = value;
  RepaintBackgrounds();
}

void TDock::SetBackgroundTransparent(bool value) {
  if (value == FBackgroundTransparent) return;
  FBackgroundTransparent = value;
  if (HasBackground()) BackgroundAltered();
}

void TDock::SetBoundLines(TDockBoundLines value) {
  if (value == FBoundLines) return;
  FBoundLines = value;
  RecalcNonClient();
  RecalcFrame(this);
  LayOutRows(false);
}

void TDock::RecalcNonClient() {
  FNonClientWidth = (FBoundLines.Contains(blLeft) ? 1 : 0) + (FBoundLines.Contains(blRight) ? 1 : 0);
  FNonClientHeight = (FBoundLines.Contains(blTop) ? 1 : 0) + (FBoundLines.Contains(blBottom) ? 1 : 0);
}

void TDock::SetFixAlign(bool value) {
  if (value == FFixAlign) return;
  FFixAlign = value;
  LayOutRows(false);
}

void TDock::SetLimitToOneRow(bool value) {
  if (value == FLimitToOneRow) return;
  FLimitToOneRow = value;
  LayOutRows(false);
}

void TDock::SetPosition(TDockPosition value) {
  if (value != FPosition && ControlCount() > 0)
    throw EInvalidOperation("Cannot change Position of a TDock if it already contains controls");
  FPosition = value;
  static const TAlign aligns[] = {alTop, alBottom, alLeft, alRight};
  SetAlign(aligns[value]);
}

void TDock::BeginUpdate() { ++FUpdateCount; }

void TDock::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0 && FLayoutPending) LayOutRows(FClipPending);
}

int TDock::ClientLength() const {
  const bool vertical = FPosition == dpLeft || FPosition == dpRight;
  return std::max(vertical ? FHeight - FNonClientHeight : FWidth - FNonClientWidth, 0);
}

namespace {

std::vector<TDockBarModel> Models(const TDock& dock, const std::vector<TCustomToolWindow*>& bars, TDockAxis axis) {
  std::vector<TDockBarModel> models;
  models.reserve(bars.size());
  for (size_t i = 0; i < bars.size(); ++i) {
    TCustomToolWindow* b = bars[i];
    TDockBarModel m;
    m.Id = static_cast<int>(i);
    m.DockRow = b->GetDockRow();
    m.DockPos = b->GetDockPos();
    m.Visible = dock.BarVisibleOnDock(b);
    m.FullSize = b->GetFullSize();
    m.Thickness = b->BarThickness(axis);
    m.Length = axis == daVertical ? b->GetHeight() : b->GetWidth();
    models.push_back(m);
  }
  return models;
}

}  // namespace

void TDock::LayOutRows(bool clipPositions) {
  if (clipPositions) FClipPending = true;
  if (IsDestroying(this)) return;
  if (FUpdateCount > 0 || Loading(this)) {
    FLayoutPending = true;
    return;
  }
  ++FUpdateCount;
  try {
    if (HandleAllocated())
      SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const bool vertical = FPosition == dpLeft || FPosition == dpRight;
    if (!HasVisibleBars()) {
      const int t = FFixAlign ? 1 : 0;
      FRowSizes.clear();
      ResizeAnchored(vertical ? t : FWidth, vertical ? FHeight : t);
    } else {
      const TDockAxis axis = vertical ? daVertical : daHorizontal;
      std::vector<TDockBarModel> models = Models(*this, FBars, axis);
      TDockLayoutParams params{vertical, ClientLength(), FLimitToOneRow, FClipPending};
      int thickness = 0;
      FRowSizes = LayOutDockRows(models, params, thickness);
      const std::vector<TCustomToolWindow*> old = FBars;
      for (size_t i = 0; i < models.size(); ++i) {
        TCustomToolWindow* b = old[static_cast<size_t>(models[i].Id)];
        FBars[i] = b;
        b->FDockRow = models[i].DockRow;
        b->FDockPos = models[i].DockPos;
      }
      std::vector<TCustomToolWindow*> visible;
      for (size_t i = 0; i < models.size(); ++i) {
        TCustomToolWindow* b = FBars[i];
        if (std::find(FVisibleBars.begin(), FVisibleBars.end(), b) != FVisibleBars.end()) visible.push_back(b);
        if (!models[i].Placed) continue;
        TCount internal(b->FInternalBounds);
        b->SetBounds(models[i].Left, models[i].Top, models[i].Width, models[i].Height);
      }
      FVisibleBars = visible;
      ResizeAnchored(vertical ? thickness + FNonClientWidth : FWidth, vertical ? FHeight : thickness + FNonClientHeight);
    }
  } catch (...) {
    --FUpdateCount;
    FLayoutPending = FClipPending = false;
    throw;
  }
  --FUpdateCount;
  FLayoutPending = FClipPending = false;
}

void TDock::RowsFromLayout() {
  const TDockAxis axis = FPosition == dpLeft || FPosition == dpRight ? daVertical : daHorizontal;
  FRowSizes = RowSizes(Models(*this, FBars, axis));
}

void TDock::ResizeAnchored(int newWidth, int newHeight) {
  switch (GetAlign()) {
    case alTop:
    case alLeft: SetBounds(FLeft, FTop, newWidth, newHeight); break;
    case alBottom: SetBounds(FLeft, FTop + (FHeight - newHeight), newWidth, newHeight); break;
    case alRight: SetBounds(FLeft + (FWidth - newWidth), FTop, newWidth, newHeight); break;
    default: break;
  }
}

void TDock::AddRemoveBar(bool inserting, TCustomToolWindow* bar) {
  auto it = std::find(FBars.begin(), FBars.end(), bar);
  if (inserting && it == FBars.end()) {
    FBars.push_back(bar);
    FreeNotification(bar);
  } else if (!inserting && it != FBars.end()) {
    FBars.erase(it);
  }
  BarVisibilityChanged(bar, false);
}

void TDock::BarVisibilityChanged(TCustomToolWindow* bar, bool forceRemove) {
  const bool member = !forceRemove && BarVisibleOnDock(bar);
  auto it = std::find(FVisibleBars.begin(), FVisibleBars.end(), bar);
  const bool was = it != FVisibleBars.end();
  if (member == was) return;
  if (member)
    FVisibleBars.push_back(bar);
  else
    FVisibleBars.erase(it);
  LayOutRows(false);
  // Not while the dock or the bar goes: the handler's form may be half
  // destroyed by then.
  if (OnInsertRemoveBar && !IsDestroying(this) && !IsDestroying(bar)) OnInsertRemoveBar(this, member, bar);
}

bool TDock::BarVisibleOnDock(TCustomToolWindow* bar) const {
  return bar->GetParent() == this && bar->GetVisible();
}

bool TDock::HasVisibleBars() const {
  return std::any_of(FBars.begin(), FBars.end(), [this](TCustomToolWindow* b) { return BarVisibleOnDock(b); });
}

int TDock::HighestRow() const {
  int highest = -1;
  for (auto* b : FBars) highest = std::max(highest, b->GetDockRow());
  return highest;
}

int TDock::RowThickness(int row, TCustomToolWindow* defaultBar) {
  int size = row >= 0 && row < static_cast<int>(FRowSizes.size()) ? FRowSizes[static_cast<size_t>(row)] : 0;
  if (size == 0 && defaultBar) size = defaultBar->BarThickness(DockAxisOf(this));
  return size;
}

int TDock::RowAtPos(int pos, bool& between) {
  RowsFromLayout();
  return dialora::RowAtPos(FRowSizes, pos, between);
}

int TDock::BarsOnRow(int row, TCustomToolWindow* except) const {
  return static_cast<int>(
      std::count_if(FBars.begin(), FBars.end(), [&](TCustomToolWindow* b) { return b != except && b->GetDockRow() == row; }));
}

void TDock::InsertRowAt(int row) {
  for (auto* b : FBars)
    if (b->FDockRow >= row) ++b->FDockRow;
}

void TDock::RemoveEmptyRows() {
  std::vector<TDockBarModel> models = Models(*this, FBars, DockAxisOf(this));
  dialora::RemoveEmptyRows(models);
  for (size_t i = 0; i < models.size(); ++i) FBars[i]->FDockRow = models[i].DockRow;
}

bool TDock::HasBackground() const { return FBackground->GetWidth() > 0 && FBackground->GetHeight() > 0; }

void TDock::RepaintBackgrounds() {
  Invalidate();
  for (auto* b : FVisibleBars) {
    b->RequestDockedFramePaint();
    b->Invalidate();
  }
}

void TDock::BackgroundAltered() {
  FTransparentCopy.reset();
  RepaintBackgrounds();
}

HPALETTE TDock::GetPalette() { return HasBackground() ? FBackground->GetPalette() : nullptr; }

void TDock::TileBackground(HDC dc, const RECT& clipRect, const RECT* excludeRect, const RECT& drawRect) {
  if (!HasBackground()) return;
  TBitmap* picture = FBackground.get();
  if (FBackgroundTransparent) {
    if (!FTransparentCopy) {
      auto copy = std::make_unique<TBitmap>(FBackground->GetWidth(), FBackground->GetHeight());
      copy->Canvas()->Brush()->SetColor(GetColor());
      const RECT all{0, 0, copy->GetWidth(), copy->GetHeight()};
      copy->Canvas()->FillRect(all);
      copy->Canvas()->BrushCopy(all, FBackground.get(), all,
                                FBackground->Canvas()->Pixels(0, FBackground->GetHeight() - 1));
      FTransparentCopy = std::move(copy);
    }
    picture = FTransparentCopy.get();
  }
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, clipRect.left, clipRect.top, clipRect.right, clipRect.bottom);
  if (excludeRect) ExcludeClipRect(dc, excludeRect->left, excludeRect->top, excludeRect->right, excludeRect->bottom);
  if (HPALETTE pal = picture->GetPalette()) {
    SelectPalette(dc, pal, TRUE);
    RealizePalette(dc);
  }
  const int w = picture->GetWidth(), h = picture->GetHeight();
  HDC src = picture->Canvas()->Handle();
  for (int x = drawRect.left; x < drawRect.right; x += w)
    for (int y = drawRect.top; y < drawRect.bottom; y += h) BitBlt(dc, x, y, w, h, src, 0, 0, SRCCOPY);
  RestoreDC(dc, saved);
}

void TDock::Paint() {
  TCanvas* canvas = Canvas();
  RECT client = GetClientRect();
  if (!HasBackground()) {
    canvas->Brush()->SetColor(GetColor());
    canvas->FillRect(client);
    return;
  }
  // Tiles start at the parent's client corner, so that neighbouring docks
  // line up.
  RECT draw = client;
  const int dx = FLeft + (FBoundLines.Contains(blLeft) ? 1 : 0), dy = FTop + (FBoundLines.Contains(blTop) ? 1 : 0);
  OffsetRect(&draw, -dx, -dy);
  draw.right = client.right, draw.bottom = client.bottom;
  TileBackground(canvas->Handle(), client, nullptr, draw);
}

void TDock::PaintNonClient(HDC dc) {
  RECT r;
  GetWindowRect(Handle(), &r);
  OffsetRect(&r, -r.left, -r.top);
  if (!FBoundLines.Empty() && HasVisibleBars()) {
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HGDIOBJ old = SelectObject(dc, shadow);
    auto line = [&](int x1, int y1, int x2, int y2) {
      MoveToEx(dc, x1, y1, nullptr);
      LineTo(dc, x2, y2);
    };
    if (FBoundLines.Contains(blTop)) line(r.left, 0, r.right, 0), ++r.top;
    if (FBoundLines.Contains(blLeft)) line(0, r.top, 0, r.bottom), ++r.left;
    SelectObject(dc, light);
    if (FBoundLines.Contains(blBottom)) line(r.left, r.bottom - 1, r.right, r.bottom - 1), --r.bottom;
    if (FBoundLines.Contains(blRight)) line(r.right - 1, r.top, r.right - 1, r.bottom), --r.right;
    SelectObject(dc, old);
    DeleteObject(shadow);
    DeleteObject(light);
  }
  RECT client;
  ::GetClientRect(Handle(), &client);
  if (client.right == r.right - r.left && client.bottom == r.bottom - r.top) return;
  const int saved = SaveDC(dc);
  POINT origin{0, 0};
  ::ClientToScreen(Handle(), &origin);
  RECT wr;
  GetWindowRect(Handle(), &wr);
  ExcludeClipRect(dc, origin.x - wr.left, origin.y - wr.top, origin.x - wr.left + client.right,
                  origin.y - wr.top + client.bottom);
  HBRUSH brush = CreateSolidBrush(ColorToRGB(GetColor()));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  RestoreDC(dc, saved);
}

void TDock::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TDock::WMNCCalcSize(TMessage& m) {
  auto* r = reinterpret_cast<RECT*>(m.LParam);
  if (FBoundLines.Contains(blTop)) ++r->top;
  if (FBoundLines.Contains(blBottom)) --r->bottom;
  if (FBoundLines.Contains(blLeft)) ++r->left;
  if (FBoundLines.Contains(blRight)) --r->right;
  m.Result = 0;
}

void TDock::WMNCPaint(TMessage& m) {
  HDC dc = GetWindowDC(Handle());
  SelectNCClipRegion(Handle(), dc, reinterpret_cast<HRGN>(m.WParam));
  PaintNonClient(dc);
  ReleaseDC(Handle(), dc);
  m.Result = 0;
}

void TDock::WMMove(TMessage& m) {
  TCustomControl::WndProc(m);
  if (HasBackground()) RepaintBackgrounds();
}

void TDock::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_NCCALCSIZE: WMNCCalcSize(m); return;
    case WM_NCPAINT: WMNCPaint(m); return;
    case WM_MOVE: WMMove(m); return;
    case WM_PRINT:
      m.Result = EmulatePrint(Handle(), reinterpret_cast<HDC>(m.WParam), static_cast<DWORD>(m.LParam),
                              [this](HWND, HDC dc) { PaintNonClient(dc); });
      return;
    case WM_PRINTCLIENT: EmulatePrintClient(this, reinterpret_cast<HDC>(m.WParam)); return;
    case CM_SYSCOLORCHANGE:
    case WM_SYSCOLORCHANGE:
      TCustomControl::WndProc(m);
      if (HasBackground()) BackgroundAltered();
      return;
    default: break;
  }
  TCustomControl::WndProc(m);
}

void TDock::ColorChanged() {
  TCustomControl::ColorChanged();
  if (HasBackground()) BackgroundAltered();
}

void TDock::Resize() {
  LayOutRows(false);
  TCustomControl::Resize();
}

void TDock::AlignControls(TControl*) { LayOutRows(false); }

void TDock::Loaded() {
  TCustomControl::Loaded();
  LayOutRows(false);
}

void TDock::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation != opRemove) return;
  // The bar may be half destroyed: it is compared as a component.
  auto same = [component](TCustomToolWindow* b) { return static_cast<TComponent*>(b) == component; };
  FBars.erase(std::remove_if(FBars.begin(), FBars.end(), same), FBars.end());
  FVisibleBars.erase(std::remove_if(FVisibleBars.begin(), FVisibleBars.end(), same), FVisibleBars.end());
}

// ---- TFloatingWindowParent ------------------------------------------------------

TFloatingWindowParent::TFloatingWindowParent(TComponent* AOwner) : TForm(AOwner) {}

void TFloatingWindowParent::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  params.ExStyle |= WS_EX_TOOLWINDOW;
  params.Style &= ~WS_VISIBLE;
}

void TFloatingWindowParent::UpdateShowingState() {
  if (!HandleAllocated()) return;
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, ShowAllowed && GetVisible() ? 0x57 : 0x97);
}

void TFloatingWindowParent::WndProc(TMessage& m) {
  if (m.Msg == CM_DIALOGKEY && m.WParam == VK_ESCAPE && ParentForm && KeyboardShiftState().Empty()) {
    ParentForm->SetFocus();
    m.Result = 1;
    return;
  }
  TForm::WndProc(m);
}

// ---- TCustomToolWindow ---------------------------------------------------------

TCustomToolWindow::TCustomToolWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  ControlStyle.Include(csAcceptsControls);
  ControlStyle.Include(csClickEvents);
  ControlStyle.Include(csDoubleClicks);
  ControlStyle.Include(csSetCaption);
  ControlStyle.Exclude(csCaptureMouse);
  ControlStyle.Exclude(csOpaque);
  DockPositionOfControlProc = DockPositionOfToolControl;
  RegisterHookCallback(FloatingHookCallback, kFloatingHooks, true);
  FillWindowTraits(FTraits);
  SetColor(clBtnFace);
}

TCustomToolWindow::~TCustomToolWindow() {
  Destroying();
  if (GetParent()) SetParent(nullptr);
  if (FLastDock) FLastDock->AddRemoveBar(false, this);
  if (FDefaultDock) FDefaultDock->RemoveFreeNotification(this);
  delete FFloatParent;
  FFloatParent = nullptr;
  UpdateFloatingList();
  UnregisterHookCallback(FloatingHookCallback);
}

void TCustomToolWindow::FillWindowTraits(TToolWindowTraits& traits) { traits = TToolWindowTraits{}; }

void TCustomToolWindow::FireDockChangingHidden(TDock* dockingTo) {
  (void)dockingTo;
  if (!IsDestroying(this) && OnDockChangingHidden) OnDockChangingHidden(this);
}

void TCustomToolWindow::FireMove() {
  if (OnMove) OnMove(this);
}

TFrameInsets TCustomToolWindow::CurrentInsets() const {
  if (FDocked && FDockedTo)
    return dialora::DockedFrameInsets(DockAxisOf(FDockedTo) == daVertical, FDockedTo->GetAllowDrag(), GripStripSize());
  POINT tl, br;
  FloatingFrameInsets(tl, br);
  return {tl.x, tl.y, br.x, br.y};
}

int TCustomToolWindow::GripStripSize() const {
  return dialora::GripStripSize(FCloseButtonWhenDocked, static_cast<TGripStyle>(FDragHandleStyle));
}

void TCustomToolWindow::DockedFrameInsets(POINT& topLeft, POINT& bottomRight, bool vertical) const {
  const TFrameInsets f = dialora::DockedFrameInsets(vertical, true, GripStripSize());
  topLeft = {f.Left, f.Top};
  bottomRight = {f.Right, f.Bottom};
}

void TCustomToolWindow::FloatingFrameInsets(POINT& topLeft, POINT& bottomRight) const {
  POINT frame;
  FloatingBorderSize(frame);
  const TFrameInsets f = dialora::FloatingFrameInsets(frame.x, frame.y, FShowCaption, ToolCaptionHeight());
  topLeft = {f.Left, f.Top};
  bottomRight = {f.Right, f.Bottom};
}

void TCustomToolWindow::AddDockedFrame(POINT& size, bool vertical) const {
  POINT tl, br;
  DockedFrameInsets(tl, br, vertical);
  size.x += tl.x + br.x;
  size.y += tl.y + br.y;
}

void TCustomToolWindow::AddFloatingFrame(POINT& size) const {
  POINT tl, br;
  FloatingFrameInsets(tl, br);
  size.x += tl.x + br.x;
  size.y += tl.y + br.y;
}

void TCustomToolWindow::FloatingBorderSize(POINT& size) const {
  size = SizingFrame ? POINT{GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)}
                     : POINT{GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME)};
}

// ---- properties

void TCustomToolWindow::SetBorderStyle(TBorderStyle value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  if (FDocked) RecalcFrame(this);
}

void TCustomToolWindow::SetCloseButton(bool value) {
  if (value == FCloseButton) return;
  FCloseButton = value;
  RequestFloatingFramePaint(fpCaption | fpCloseButton);
}

void TCustomToolWindow::ReframeIf(bool applies) {
  if (!applies) return;
  RecalcFrame(this);
  RearrangeBar();
}

void TCustomToolWindow::SetCloseButtonWhenDocked(bool value) {
  if (value == FCloseButtonWhenDocked) return;
  FCloseButtonWhenDocked = value;
  ReframeIf(FDocked);
}

void TCustomToolWindow::SetDragHandleStyle(TDragHandleStyle value) {
  if (value == FDragHandleStyle) return;
  FDragHandleStyle = value;
  ReframeIf(FDocked);
}

void TCustomToolWindow::SetShowCaption(bool value) {
  if (value == FShowCaption) return;
  FShowCaption = value;
  ReframeIf(Floating());
}

void TCustomToolWindow::SetDefaultDock(TDock* value) {
  if (value == FDefaultDock) return;
  FDefaultDock = value;
  if (value) FreeNotification(value);
}

void TCustomToolWindow::SetDockedTo(TDock* value) {
  if (value) {
    SetParent(value);
    return;
  }
  SetParent(OwningFormOrFail(this));
}

void TCustomToolWindow::SetDockPos(int value) {
  // Places come from stored positions too: a damaged one is brought into
  // the range any dock can show (-1: not placed yet).
  FDockPos = std::clamp(value, -1, 32767);
  if (FDocked && FDockedTo) FDockedTo->LayOutRows(false);
}

void TCustomToolWindow::SetDockRow(int value) {
  FDockRow = value;
  if (FDocked && FDockedTo) FDockedTo->LayOutRows(false);
}

void TCustomToolWindow::SetFloatingMode(TToolWindowFloatingMode value) {
  if (value == FFloatingMode) return;
  FFloatingMode = value;
  ApplyShowing();
}

void TCustomToolWindow::SetFullSize(bool value) {
  if (value == FFullSize) return;
  FFullSize = value;
  RearrangeBar();
  if (FDocked && FDockedTo) FDockedTo->LayOutRows(false);
}

void TCustomToolWindow::SetHideWhenInactive(bool value) {
  if (value == FHideWhenInactive) return;
  FHideWhenInactive = value;
  RefreshFloatingShow();
}

TDock* TCustomToolWindow::GetLastDock() const { return FUseLastDock && FDocked ? FDockedTo : FLastDock; }

void TCustomToolWindow::AssignLastDock(TDock* dock) {
  if (dock == FLastDock) return;
  if (FLastDock && FLastDock != GetParent()) FLastDock->AddRemoveBar(false, this);
  FLastDock = dock;
  if (dock) {
    FreeNotification(dock);
    dock->AddRemoveBar(true, this);
  }
}

void TCustomToolWindow::SetLastDock(TDock* value) {
  AssignLastDock(FUseLastDock && FDocked ? FDockedTo : value);
  FUseLastDock = true;
}

void TCustomToolWindow::SetUseLastDock(bool value) {
  if (value == FUseLastDock) return;
  FUseLastDock = value;
  AssignLastDock(value ? FDockedTo : nullptr);
}

// ---- change of parent

void TCustomToolWindow::SetParent(TWinControl* aParent) {
  auto* asForm = dynamic_cast<TCustomForm*>(aParent);
  if (aParent && !dynamic_cast<TDock*>(aParent) && !asForm)
    throw EInvalidOperation("A tool window can only be placed on a TDock or directly on the form");
  TWinControl* newParent = aParent;
  TFloatingWindowParent* created = nullptr;
  if (asForm && !dynamic_cast<TFloatingWindowParent*>(asForm)) {
    if (!(FFloatParent && FFloatParent->ParentForm == asForm)) {
      created = new TFloatingWindowParent(nullptr);
      try {
        created->ParentForm = asForm;
        char name[40];
        std::snprintf(name, sizeof name, "ToolFloatingParent_%.8x",
                      static_cast<unsigned>(reinterpret_cast<uintptr_t>(created)));
        created->SetName(name);
        created->SetBorderStyle(bsNone);
        created->SetBounds(0, 0, 0, 0);
        created->SetShowHint(true);
      } catch (...) {
        delete created;
        throw;
      }
    }
    FreeNotification(asForm);
    newParent = created ? created : FFloatParent;
  }
  TDock* oldDock = dynamic_cast<TDock*>(GetParent());
  TDock* newDock = dynamic_cast<TDock*>(newParent);
  if (newParent == GetParent()) {
    FDocked = newDock != nullptr;
    FDockedTo = newDock;
    UpdateFloatingList();
    return;
  }
  const bool destroying = IsDestroying(this);
  if (!destroying && newParent) {
    if (OnDockChanging) OnDockChanging(this);
    if (OnDockChangingEx) OnDockChangingEx(this, newDock);
    if (OnRecreating) OnRecreating(this);
  }
  TFloatingWindowParent* oldFloat = FFloatParent;
  // The docks wait first: hiding the window would lay the old dock out with
  // the position already meant for the new one.
  if (oldDock) oldDock->BeginUpdate();
  if (newDock) newDock->BeginUpdate();
  ++FMoveSuppress;
  ++FVisibilitySuppress;
  ApplyShowing();
  ++FInternalBounds;
  auto restore = [&] {
    --FInternalBounds;
    if (newDock) newDock->EndUpdate();
    if (oldDock) oldDock->EndUpdate();
    --FMoveSuppress;
    --FVisibilitySuppress;
    ApplyShowing();
  };
  try {
    if (newParent) {
      FireDockChangingHidden(newDock);
      if (FLastOrientationValid) LayOutContents(FLastOrientation, newDock, false);
    }
    FArrangePending = true;
    BeginUpdate();
    try {
      if (oldDock) {
        if (!FUseLastDock) oldDock->AddRemoveBar(false, this);
        oldDock->BarVisibilityChanged(this, true);
      }
      TCustomControl::SetParent(nullptr);
      // The window is made for its new state: the flags come first.
      FDocked = newDock != nullptr;
      FDockedTo = newDock;
      FFloatParent = dynamic_cast<TFloatingWindowParent*>(newParent);
      try {
        TCustomControl::SetParent(newParent);
      } catch (...) {
        FDocked = dynamic_cast<TDock*>(GetParent()) != nullptr;
        FDockedTo = dynamic_cast<TDock*>(GetParent());
        FFloatParent = dynamic_cast<TFloatingWindowParent*>(GetParent());
        if (oldFloat && oldFloat != FFloatParent) delete oldFloat;
        if (created && created != FFloatParent) delete created;
        throw;
      }
      RecalcFrame(this);
      if (oldFloat && oldFloat != newParent) delete oldFloat;
      if (newDock) {
        if (FUseLastDock) {
          AssignLastDock(newDock);
          newDock->BarVisibilityChanged(this, false);
        } else {
          newDock->AddRemoveBar(true, this);
        }
      }
      UpdateFloatingList();
    } catch (...) {
      EndUpdate();
      throw;
    }
    EndUpdate();
    if (newParent) {
      FLastOrientation = DockAxisOf(newDock);
      FLastOrientationValid = true;
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
  if (newParent && FMoveSuppress == 0) FireMove();
  if (!destroying && newParent) {
    if (OnRecreated) OnRecreated(this);
    if (OnDockChanged) OnDockChanged(this);
  }
}

void TCustomToolWindow::UpdateFloatingList() {
  const bool floating = !IsDestroying(this) && FFloatParent && GetParent() == FFloatParent;
  if (floating) {
    if (!g_floating) {
      g_floating = new std::vector<TCustomToolWindow*>();
      UseHooks(kFloatingHooks);
    }
    if (std::find(g_floating->begin(), g_floating->end(), this) == g_floating->end()) g_floating->push_back(this);
    SetBounds(FloatingPosition.x, FloatingPosition.y, FWidth, FHeight);
    return;
  }
  if (!g_floating) return;
  g_floating->erase(std::remove(g_floating->begin(), g_floating->end(), this), g_floating->end());
  if (g_floating->empty()) {
    delete g_floating;
    g_floating = nullptr;
    ReleaseHooks(kFloatingHooks);
  }
}

// ---- arranging

void TCustomToolWindow::RearrangeBar() { LayOutContents(DockAxisOf(FDockedTo), FDockedTo, true); }

void TCustomToolWindow::LayOutContents(TDockAxis orientation, TDock* dockingTo, bool resize) {
  TWinControl* parent = GetParent();
  if (FArrangeCount > 0 || Loading(this) || IsDestroying(this) || !parent ||
      (parent->HandleAllocated() && IsDestroying(parent))) {
    FArrangePending = true;
    return;
  }
  FArrangePending = false;
  TCount arranging(FArrangeCount);
  POINT size{0, 0};
  ArrangeBarItems(true, orientation, dockingTo, size);
  if (!resize) return;
  const TFrameInsets f = CurrentInsets();
  if (FDocked && FDockedTo) {
    const int thickness = DockedThickness();
    const bool vertical = DockAxisOf(FDockedTo) == daVertical;
    if (vertical)
      size.x = std::max<LONG>(size.x, thickness);
    else
      size.y = std::max<LONG>(size.y, thickness);
    if (FFullSize) {
      const int length = FDockedTo->ClientLength() - (vertical ? f.Top + f.Bottom : f.Left + f.Right);
      (vertical ? size.y : size.x) = length;
    }
  }
  size.x += f.Left + f.Right;
  size.y += f.Top + f.Bottom;
  if (size.x != FWidth || size.y != FHeight) {
    TCount internal(FInternalBounds);
    SetBounds(FLeft, FTop, size.x, size.y);
  }
}

int TCustomToolWindow::DockedThickness() {
  if (!FDocked || !FDockedTo) return 0;
  FDockedTo->RowsFromLayout();
  return FDockedTo->RowThickness(FDockRow, this);
}

void TCustomToolWindow::BeginUpdate() { ++FArrangeCount; }

void TCustomToolWindow::EndUpdate() {
  if (FArrangeCount > 0 && --FArrangeCount == 0 && FArrangePending) RearrangeBar();
}

void TCustomToolWindow::AlignControls(TControl* control) {
  if (FTraits.RunChildAlignment) TCustomControl::AlignControls(control);
  RearrangeBar();
}

void TCustomToolWindow::Loaded() {
  TCustomControl::Loaded();
  if (!SavedAtRunTime && FFloatParent && GetParent() == FFloatParent && FFloatParent->ParentForm) {
    const POINT p = FFloatParent->ParentForm->ClientToScreen({FLeft, FTop});
    FloatingPosition = p;
    SetBounds(p.x, p.y, FWidth, FHeight);
    KeepOnScreen(false);
  }
  AfterLoaded();
  RearrangeBar();
}

void TCustomToolWindow::SetBounds(int left, int top, int width, int height) {
  if (FInternalBounds == 0 && (width != FWidth || height != FHeight)) BeforeBoundsChange(width, height);
  TCustomControl::SetBounds(left, top, width, height);
  if (!Loading(this) && !FDocked && FInternalBounds == 0) FloatingPosition = {FLeft, FTop};
}

void TCustomToolWindow::KeepOnScreen(bool onlyIfFullyOffscreen) {
  if (!Floating()) return;
  const RECT bounds = BoundsRect();
  RECT wa;
  WorkAreaOfRect(bounds, wa);
  RECT overlap;
  if (onlyIfFullyOffscreen && IntersectRect(&overlap, &bounds, &wa)) return;
  const TBox b = KeepOnWorkArea(ToBox(bounds), ToBox(wa));
  SetBounds(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top);
}

// ---- showing

bool TCustomToolWindow::WantsToShow() {
  if (!GetVisible() || FVisibilitySuppress > 0) return false;
  if (FDocked) return true;
  if (!Floating()) return false;
  if (FFloatingMode == fmOnTopOfParentForm) {
    TCustomForm* form = OwningFormOf(this);
    TCustomForm* mdi = MDIParentOf(form);
    if (!form || !mdi || !form->HandleAllocated() || !mdi->HandleAllocated()) return false;
    if (Application->IsMinimized()) return false;
    for (TCustomForm* f : {form, mdi})
      if (!IsWindowVisible(f->Handle()) || IsIconic(f->Handle())) return false;
  }
  if (FHideWhenInactive) return GetActiveWindow() != nullptr;
  return true;
}

void TCustomToolWindow::RefreshFloatingShow() {
  const bool inactive = Floating() && !FHideWhenInactive && GetActiveWindow() == nullptr;
  if (inactive != FInactiveCaption) {
    FInactiveCaption = inactive;
    RequestFloatingFramePaint(fpCaption);
  }
  if (HandleAllocated() && (IsWindowVisible(Handle()) != FALSE) != WantsToShow()) ApplyShowing();
}

void TCustomToolWindow::ApplyTopmost() {
  HWND wnd = Handle();
  bool topmost;
  if (FFloatingMode == fmOnTopOfAllForms) {
    topmost = IsWindowEnabled(wnd) != FALSE;
  } else {
    HWND owner = GetWindow(wnd, GW_OWNER);
    topmost = owner && (GetWindowLongA(owner, GWL_EXSTYLE) & WS_EX_TOPMOST);
  }
  const bool is = (GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  if (topmost != is)
    SetWindowPos(wnd, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomToolWindow::ApplyShowing() {
  if (!HandleAllocated()) return;
  const bool v = WantsToShow();
  HWND wnd = Handle();
  if (Floating()) {
    if (v) {
      HWND owner = nullptr;
      if (FFloatingMode == fmOnTopOfAllForms) {
        owner = Application->Handle();
      } else if (TCustomForm* mdi = MDIParentOf(OwningFormOf(this)); mdi && mdi->HandleAllocated()) {
        owner = mdi->Handle();
      }
      if (owner && GetWindow(wnd, GW_OWNER) != owner) {
        SetWindowLongPtrA(wnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
        if (FFloatingMode == fmOnTopOfParentForm)
          SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      }
    }
    ApplyTopmost();
    FFloatParent->ShowAllowed = v;
    FFloatParent->UpdateShowingState();
  }
  const bool shown = IsWindowVisible(wnd) != FALSE;
  if (shown == v) return;
  const bool wasActive = GetActiveWindow() == wnd;
  SetWindowPos(wnd, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (v ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  if (!v && wasActive)
    if (HWND other = FindOtherTopWindow(wnd)) SetActiveWindow(other);
}

void TCustomToolWindow::VisibleChanged() {
  if (FDocked && FDockedTo) FDockedTo->BarVisibilityChanged(this, false);
  if (HandleAllocated())
    ApplyShowing();
  else
    TCustomControl::VisibleChanged();
  if (OnVisibleChanged) OnVisibleChanged(this);
}

void TCustomToolWindow::CreateHandleDone() {
  TCustomControl::CreateHandleDone();
  ApplyShowing();
}

void TCustomToolWindow::EnabledChanged() {
  TCustomControl::EnabledChanged();
  if (HandleAllocated() && Floating() && FFloatingMode == fmOnTopOfAllForms) ApplyTopmost();
}

void TCustomToolWindow::Resize() {
  if (!Loading(this)) TCustomControl::Resize();
}

void TCustomToolWindow::ColorChanged() {
  TCustomControl::ColorChanged();
  RequestDockedFramePaint();
}

void TCustomToolWindow::TextChanged() {
  TCustomControl::TextChanged();
  RequestFloatingFramePaint(fpCaption);
}

HPALETTE TCustomToolWindow::GetPalette() {
  return FDocked && FDockedTo && FDockedTo->HasBackground() ? FDockedTo->GetPalette() : nullptr;
}

void TCustomToolWindow::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
  if (!FDocked) {
    params.Style = (params.Style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP | WS_CLIPCHILDREN;
    params.ExStyle |= WS_EX_TOOLWINDOW;
  }
  // Shown by the showing rules once the window exists.
  params.Style &= ~WS_VISIBLE;
}

// ---- frame painting

void TCustomToolWindow::PostFramePaint(UINT msg, LPARAM parts) {
  if (!HandleAllocated() || !IsWindowVisible(Handle())) return;
  MSG pending;
  while (PeekMessageA(&pending, Handle(), msg, msg, PM_REMOVE)) {
    if (pending.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(pending.wParam));
      break;
    }
    parts |= pending.lParam;
  }
  PostMessageA(Handle(), msg, 0, parts);
}

void TCustomToolWindow::RequestDockedFramePaint() {
  if (FDocked) PostFramePaint(WM_TOOLWND_DOCKEDFRAME, 0);
}

void TCustomToolWindow::RequestFloatingFramePaint(unsigned parts) {
  if (Floating()) PostFramePaint(WM_TOOLWND_FLOATINGFRAME, static_cast<LPARAM>(parts));
}

void TCustomToolWindow::PaintDockedFrame(HDC dc) {
  if (!FDockedTo) return;
  RECT r;
  GetWindowRect(Handle(), &r);
  OffsetRect(&r, -r.left, -r.top);
  const RECT whole = r;
  HBRUSH brush = CreateSolidBrush(ColorToRGB(GetColor()));
  if (FBorderStyle == bsSingle)
    DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  else
    FrameRect(dc, &r, brush);
  InflateRect(&r, -1, -1);
  const bool background = FDockedTo->HasBackground() && FDockedTo->GetBackgroundOnToolbars();
  const TFrameInsets f = CurrentInsets();
  const RECT client{f.Left, f.Top, whole.right - f.Right, whole.bottom - f.Bottom};
  if (background) {
    RECT draw = whole;
    OffsetRect(&draw, -FLeft, -FTop);
    FDockedTo->TileBackground(dc, r, &client, draw);
  } else {
    FrameRect(dc, &r, brush);
  }
  const bool vertical = DockAxisOf(FDockedTo) == daVertical;
  if (FDockedTo->GetAllowDrag()) {
    const int strip = GripStripSize();
    const int offset = GripOffset(FCloseButtonWhenDocked, static_cast<TGripStyle>(FDragHandleStyle));
    const int clientThickness = vertical ? client.right - client.left : client.bottom - client.top;
    const int strips = FDragHandleStyle == dhDouble ? 2 : FDragHandleStyle == dhSingle ? 1 : 0;
    const int shortened = FCloseButtonWhenDocked ? strip - 2 : 0;
    for (int i = 0; i < strips; ++i) {
      const int along = offset + 2 + i * 3;
      RECT s = vertical ? RECT{2, along, clientThickness + 2 - shortened, along + 3}
                        : RECT{along, 2 + shortened, along + 3, clientThickness + 2};
      DrawEdge(dc, &s, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
      if (vertical)
        SetPixel(dc, s.right - 1, s.top, GetSysColor(COLOR_BTNHIGHLIGHT));
      else
        SetPixel(dc, s.left, s.bottom - 1, GetSysColor(COLOR_BTNHIGHLIGHT));
      ExcludeClipRect(dc, s.left, s.top, s.right, s.bottom);
    }
    if (FCloseButtonWhenDocked) {
      RECT c = ToRect(DockedCloseButton(vertical, strip, client.right - client.left));
      DrawFrameControl(dc, &c, DFC_CAPTION, DFCS_CAPTIONCLOSE | (FCloseButtonDown ? DFCS_PUSHED : 0));
      ExcludeClipRect(dc, c.left, c.top, c.right, c.bottom);
    }
    if (!background) {
      RECT rest = vertical ? RECT{2, 2, whole.right - 2, 2 + strip} : RECT{2, 2, 2 + strip, whole.bottom - 2};
      FillRect(dc, &rest, brush);
    }
  }
  DeleteObject(brush);
}

namespace {

using TDrawCaption = BOOL(WINAPI*)(HWND, HDC, const RECT*, UINT);

// The caption as systems without DrawCaption draw it.
void DrawPlainCaption(HWND wnd, HDC dc, RECT r, const std::string& text, bool active) {
  HBRUSH brush = GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  FillRect(dc, &r, brush);
  LOGFONTA lf{};
  lf.lfHeight = 11;
  lf.lfWeight = FW_NORMAL;
  lstrcpynA(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE);
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  const int room = r.right - r.left;
  const std::string shown = ShortenCaption(text, [&](const std::string& s) {
    SIZE size{};
    GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &size);
    return size.cx <= room;
  });
  DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteObject(font);
  (void)wnd;
}

}  // namespace

void TCustomToolWindow::PaintFloatingFrame(HDC dc, unsigned parts) {
  RECT r;
  GetWindowRect(Handle(), &r);
  OffsetRect(&r, -r.left, -r.top);
  POINT frame;
  FloatingBorderSize(frame);
  const TFrameInsets f = CurrentInsets();
  const RECT client{f.Left, f.Top, r.right - f.Right, r.bottom - f.Bottom};
  if (parts & fpBorder) {
    RECT e = r;
    DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
    InflateRect(&e, -2, -2);
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    FillRect(dc, &e, GetSysColorBrush(COLOR_BTNFACE));
    RestoreDC(dc, saved);
  }
  if (!FShowCaption) return;
  TBox captionBox, closeBox;
  FloatingCaptionBoxes(frame.x, frame.y, client.right - client.left, ToolCaptionHeight(), FCloseButton, captionBox,
                       closeBox);
  BOOL gradient = FALSE;
  SystemParametersInfoA(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0);
  if (parts & fpCaption) {
    RECT c = ToRect(captionBox);
    if (auto draw = User32Proc<TDrawCaption>("DrawCaption"))
      draw(Handle(), dc, &c,
           DC_SMALLCAP | DC_TEXT | (FInactiveCaption ? 0 : DC_ACTIVE) | (gradient ? DC_GRADIENT : 0));
    else
      DrawPlainCaption(Handle(), dc, c, GetText(), !FInactiveCaption);
    RECT line{frame.x, captionBox.Bottom, client.right, captionBox.Bottom + 1};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNFACE));
  }
  if ((parts & fpCloseButton) && FCloseButton) {
    RECT c = ToRect(closeBox);
    if (parts & fpCaption) {
      const int color = FInactiveCaption ? (gradient ? COLOR_GRADIENTINACTIVECAPTION : COLOR_INACTIVECAPTION)
                                         : (gradient ? COLOR_GRADIENTACTIVECAPTION : COLOR_ACTIVECAPTION);
      FrameRect(dc, &c, GetSysColorBrush(color));
    }
    InflateRect(&c, -1, -1);
    DrawFrameControl(dc, &c, DFC_CAPTION, DFCS_CAPTIONCLOSE | (FCloseButtonDown ? DFCS_PUSHED : 0));
  }
}

void TCustomToolWindow::Paint() {
  TCanvas* canvas = Canvas();
  const RECT client = GetClientRect();
  if (FDocked && FDockedTo && FDockedTo->HasBackground() && FDockedTo->GetBackgroundOnToolbars()) {
    const TFrameInsets f = CurrentInsets();
    RECT draw = client;
    OffsetRect(&draw, -(FLeft + f.Left), -(FTop + f.Top));
    draw.right = client.right, draw.bottom = client.bottom;
    FDockedTo->TileBackground(canvas->Handle(), client, nullptr, draw);
    return;
  }
  canvas->Brush()->SetColor(GetColor());
  canvas->FillRect(client);
}

void TCustomToolWindow::WMNCCalcSize(TMessage& m) {
  auto* r = reinterpret_cast<RECT*>(m.LParam);
  const TFrameInsets f = CurrentInsets();
  r->left += f.Left, r->top += f.Top, r->right -= f.Right, r->bottom -= f.Bottom;
  if (r->right < r->left) r->right = r->left;
  if (r->bottom < r->top) r->bottom = r->top;
  m.Result = 0;
}

void TCustomToolWindow::WMNCPaint(TMessage& m) {
  HDC dc = GetWindowDC(Handle());
  SelectNCClipRegion(Handle(), dc, reinterpret_cast<HRGN>(m.WParam));
  if (FDocked)
    PaintDockedFrame(dc);
  else
    PaintFloatingFrame(dc, fpBorder | fpCaption | fpCloseButton);
  ReleaseDC(Handle(), dc);
  m.Result = 0;
}

RECT TCustomToolWindow::CloseButtonScreenRect() {
  RECT wr;
  GetWindowRect(Handle(), &wr);
  RECT c{};
  const TFrameInsets f = CurrentInsets();
  const int clientWidth = wr.right - wr.left - f.Left - f.Right;
  if (FDocked && FDockedTo) {
    if (FCloseButtonWhenDocked && FDockedTo->GetAllowDrag())
      c = ToRect(DockedCloseButton(DockAxisOf(FDockedTo) == daVertical, GripStripSize(), clientWidth));
  } else if (Floating() && FShowCaption && FCloseButton) {
    POINT frame;
    FloatingBorderSize(frame);
    TBox caption, close;
    FloatingCaptionBoxes(frame.x, frame.y, clientWidth, ToolCaptionHeight(), true, caption, close);
    c = ToRect(close);
  }
  OffsetRect(&c, wr.left, wr.top);
  return c;
}

bool TCustomToolWindow::OnCloseButton(POINT screen) {
  const RECT c = CloseButtonScreenRect();
  return PtInRect(&c, screen) != FALSE;
}

void TCustomToolWindow::WMNCHitTest(TMessage& m) {
  const POINT p{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
  RECT wr;
  GetWindowRect(Handle(), &wr);
  const TFrameInsets f = CurrentInsets();
  const RECT client{wr.left + f.Left, wr.top + f.Top, wr.right - f.Right, wr.bottom - f.Bottom};
  m.Result = HTCLIENT;
  if (PtInRect(&client, p)) return;
  if (OnCloseButton(p)) {
    m.Result = HTCLOSE;
    return;
  }
  if (Floating() && SizingFrame) {
    POINT frame;
    FloatingBorderSize(frame);
    const int zone = FloatingSizingZone(p.x - wr.left, p.y - wr.top, wr.right - wr.left, wr.bottom - wr.top, frame.x,
                                        frame.y, FTraits.CornerSizing, ToolCaptionHeight());
    if (zone) m.Result = zone;
  }
}

void TCustomToolWindow::WMNCLButtonDown(TMessage& m) {
  FSizeStart = {static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
  if (m.WParam == HTCLOSE) {
    RunCloseButtonLoop();
  } else if (m.WParam >= HTLEFT && m.WParam <= HTBOTTOMRIGHT) {
    RunSizeLoop(static_cast<int>(m.WParam) - HTLEFT);
  }
  m.Result = 0;
}

namespace {

// The screen point of a mouse message that the captured window receives.
POINT MessageScreenPoint(HWND wnd, const MSG& msg) {
  POINT p{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
  ClientToScreen(wnd, &p);
  return p;
}

bool IsKeyMessage(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }
bool IsOtherButton(UINT m) {
  return m == WM_RBUTTONDOWN || m == WM_RBUTTONUP || m == WM_RBUTTONDBLCLK || m == WM_MBUTTONDOWN ||
         m == WM_MBUTTONUP || m == WM_MBUTTONDBLCLK;
}

// Takes the next message of the thread; false when the loop must end (a
// quit message is posted again so that the application still ends).
bool NextLoopMessage(MSG& msg) {
  const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
  if (got == -1) return false;
  if (!got) {
    PostQuitMessage(static_cast<int>(msg.wParam));
    return false;
  }
  return true;
}

}  // namespace

void TCustomToolWindow::RunCloseButtonLoop() {
  HWND wnd = Handle();
  SetCapture(wnd);
  FCloseButtonDown = true;
  SendMessageA(wnd, WM_NCPAINT, 1, 0);
  bool close = false;
  while (GetCapture() == wnd) {
    MSG msg;
    if (!NextLoopMessage(msg)) break;
    if (msg.message == WM_MOUSEMOVE && msg.hwnd == wnd) {
      const bool over = OnCloseButton(MessageScreenPoint(wnd, msg));
      if (over != FCloseButtonDown) {
        FCloseButtonDown = over;
        SendMessageA(wnd, WM_NCPAINT, 1, 0);
      }
    } else if (msg.message == WM_LBUTTONUP) {
      close = OnCloseButton(MessageScreenPoint(msg.hwnd, msg));
      break;
    } else if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) {
      break;
    } else if (IsKeyMessage(msg.message) || IsOtherButton(msg.message)) {
      continue;
    } else {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  if (GetCapture() == wnd) ReleaseCapture();
  FCloseButtonDown = false;
  if (IsWindow(wnd)) SendMessageA(wnd, WM_NCPAINT, 1, 0);
  if (close) CloseBar();
}

void TCustomToolWindow::CloseBar() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (!canClose) return;
  Hide();
  if (OnClose) OnClose(this);
}

void TCustomToolWindow::WMMouseActivate(TMessage& m) {
  if (!Floating()) {
    TCustomControl::WndProc(m);
    return;
  }
  m.Result = MA_NOACTIVATE;
  SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (FFloatingMode != fmOnTopOfParentForm || !ActivateParent) return;
  TCustomForm* form = OwningFormOf(this);
  TCustomForm* mdi = MDIParentOf(form);
  if (!mdi || !mdi->HandleAllocated() || GetActiveWindow() == Handle()) return;
  SetActiveWindow(mdi->Handle());
  if (form && form != mdi && form->HandleAllocated()) form->BringToFront();
}

void TCustomToolWindow::WMActivate(TMessage& m) {
  TCustomControl::WndProc(m);
  if (!Floating()) return;
  TCustomForm* mdi = MDIParentOf(OwningFormOf(this));
  const bool active = LOWORD(m.WParam) != WA_INACTIVE;
  if (mdi && mdi->HandleAllocated()) SendMessageA(mdi->Handle(), WM_NCACTIVATE, active, 0);
  if (!active) return;
  if (!IsWindowVisible(Handle())) {
    if (HWND other = FindOtherTopWindow(Handle())) SetActiveWindow(other);
  } else if (mdi && mdi->HandleAllocated() && reinterpret_cast<HWND>(m.LParam) != mdi->Handle()) {
    SetActiveWindow(mdi->Handle());
  }
}

void TCustomToolWindow::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  if (TControl* c = ControlAtPos({x, y}, true, true); c && c->GetVisible() && !PressPassesThrough(c)) return;
  if (!(Floating() || (FDocked && FDockedTo && FDockedTo->GetAllowDrag()))) return;
  if (shift.Contains(ssDouble)) {
    if (FDocked) {
      if (DockMode != dmCanFloat) return;
      SetParent(OwningFormOrFail(this));
      KeepOnScreen(true);
    } else if (TDock* last = GetLastDock()) {
      SetParent(last);
    } else if (FDefaultDock) {
      FDockRow = 0;
      FDockPos = -8;
      SetParent(FDefaultDock);
    }
    return;
  }
  RunDragLoop(x, y);
  MouseUp(mbLeft, {}, -1, -1);
}

void TCustomToolWindow::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FDefaultDock) FDefaultDock = nullptr;
  if (component == FLastDock) FLastDock = nullptr;
  if (FFloatParent && component == FFloatParent->ParentForm) {
    if (GetParent() != FFloatParent) {
      delete FFloatParent;
      FFloatParent = nullptr;
    } else if (FFloatingMode == fmOnTopOfAllForms) {
      FFloatParent->ParentForm = nullptr;
    } else {
      SetParent(nullptr);
    }
  }
}

void TCustomToolWindow::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_NCCALCSIZE: WMNCCalcSize(m); return;
    case WM_NCPAINT: WMNCPaint(m); return;
    case WM_NCHITTEST: WMNCHitTest(m); return;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (m.WParam == HTCLOSE || (m.WParam >= HTLEFT && m.WParam <= HTBOTTOMRIGHT)) {
        WMNCLButtonDown(m);
        return;
      }
      break;
    case WM_NCACTIVATE:
      // The frame is ours: the system must not paint its own over it.
      m.Result = TRUE;
      return;
    case WM_MOUSEACTIVATE: WMMouseActivate(m); return;
    case WM_ACTIVATE: WMActivate(m); return;
    case WM_CLOSE:
      if (Floating()) {
        if (TCustomForm* mdi = MDIParentOf(OwningFormOf(this)); mdi && mdi->HandleAllocated())
          SendMessageA(mdi->Handle(), WM_CLOSE, 0, 0);
        return;
      }
      break;
    case WM_GETMINMAXINFO:
      if (!FDocked) {
        auto* mm = reinterpret_cast<MINMAXINFO*>(m.LParam);
        mm->ptMinTrackSize = {1, 1};
        mm->ptMaxTrackSize = {32767, 32767};
        m.Result = 0;
        return;
      }
      break;
    case WM_TOOLWND_DOCKEDFRAME:
    case WM_TOOLWND_FLOATINGFRAME: {
      HDC dc = GetWindowDC(Handle());
      if (m.Msg == WM_TOOLWND_DOCKEDFRAME) {
        if (FDocked) PaintDockedFrame(dc);
      } else if (Floating()) {
        PaintFloatingFrame(dc, static_cast<unsigned>(m.LParam));
      }
      ReleaseDC(Handle(), dc);
      return;
    }
    case WM_PRINT:
      m.Result = EmulatePrint(Handle(), reinterpret_cast<HDC>(m.WParam), static_cast<DWORD>(m.LParam),
                              [this](HWND, HDC dc) {
                                if (FDocked)
                                  PaintDockedFrame(dc);
                                else
                                  PaintFloatingFrame(dc, fpBorder | fpCaption | fpCloseButton);
                              });
      return;
    case WM_MOVE:
      TCustomControl::WndProc(m);
      if (FDocked && FDockedTo && FDockedTo->HasBackground()) {
        RequestDockedFramePaint();
        Invalidate();
      }
      if (!Loading(this) && FMoveSuppress == 0) FireMove();
      return;
    default: break;
  }
  TCustomControl::WndProc(m);
}

// ---- drag loop ---------------------------------------------------------------

std::vector<TDock*> TCustomToolWindow::CandidateDocks() {
  std::vector<TDock*> docks;
  if (DockMode == dmCannotFloatOrChangeDocks) {
    if (FDocked && FDockedTo) docks.push_back(FDockedTo);
    return docks;
  }
  std::function<void(TWinControl*)> collect = [&](TWinControl* container) {
    for (TDockPosition pos : {dpTop, dpBottom, dpLeft, dpRight})
      for (int i = 0; i < container->ControlCount(); ++i)
        if (auto* d = dynamic_cast<TDock*>(container->Controls(i)))
          if (d->GetVisible() && d->GetPosition() == pos && d->GetAllowDrag() && DockableTo.Contains(pos))
            docks.push_back(d);
    for (int i = 0; i < container->ControlCount(); ++i) {
      auto* w = dynamic_cast<TWinControl*>(container->Controls(i));
      if (!w || w == this || dynamic_cast<TDock*>(w) || !w->GetVisible()) continue;
      collect(w);
    }
  };
  if (TCustomForm* form = OwningFormOf(this)) collect(form);
  return docks;
}

void TCustomToolWindow::DrawMoveOutline(HDC dc, const RECT* newRect, const RECT* oldRect, bool newDocked,
                                        bool oldDocked) {
  POINT frame;
  FloatingBorderSize(frame);
  auto frameRegion = [&](const RECT* r, bool docked) -> HRGN {
    if (!r || IsRectEmpty(r)) return nullptr;
    const int t = docked ? 1 : frame.x;
    HRGN outer = CreateRectRgnIndirect(r);
    RECT in = *r;
    InflateRect(&in, -t, -t);
    HRGN inner = CreateRectRgnIndirect(&in);
    CombineRgn(outer, outer, inner, RGN_DIFF);
    DeleteObject(inner);
    return outer;
  };
  HRGN a = frameRegion(newRect, newDocked), b = frameRegion(oldRect, oldDocked);
  if (!a && !b) return;
  HRGN both = CreateRectRgn(0, 0, 0, 0);
  if (a && b)
    CombineRgn(both, a, b, RGN_XOR);
  else
    CombineRgn(both, a ? a : b, nullptr, RGN_COPY);
  static const WORD checker[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, checker);
  HBRUSH brush = CreatePatternBrush(pattern);
  const int saved = SaveDC(dc);
  SelectClipRgn(dc, both);
  RECT box;
  GetRgnBox(both, &box);
  SelectObject(dc, brush);
  PatBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
  RestoreDC(dc, saved);
  DeleteObject(brush);
  DeleteObject(pattern);
  DeleteObject(both);
  if (a) DeleteObject(a);
  if (b) DeleteObject(b);
}

namespace {

struct TScreenDraw {
  HWND desktop = GetDesktopWindow();
  HDC dc = nullptr;
  TScreenDraw() {
    LockWindowUpdate(desktop);
    Take();
  }
  void Take() { dc = GetDCEx(desktop, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE); }
  void Release() {
    if (dc) ReleaseDC(desktop, dc);
    dc = nullptr;
  }
  ~TScreenDraw() {
    Release();
    LockWindowUpdate(nullptr);
  }
};

}  // namespace

void TCustomToolWindow::RunDragLoop(int x, int y) {
  HWND wnd = Handle();
  const TFrameInsets insets = CurrentInsets();
  const TDragGrab grab{{x + insets.Left, y + insets.Top}, FWidth - 1, FHeight - 1};
  bool noDocking = GetKeyState(VK_CONTROL) < 0;
  const bool noFloating = DockMode != dmCanFloat;
  const std::vector<TDock*> docks = CandidateDocks();
  const TDockAxis orientation = DockAxisOf(FDockedTo);
  struct TTarget {
    TDock* dock;
    int width, height;
  };
  std::vector<TTarget> targets;
  {
    POINT s{0, 0};
    ArrangeBarItems(false, orientation, nullptr, s);
    AddFloatingFrame(s);
    targets.push_back({nullptr, s.x, s.y});
    for (TDock* d : docks) {
      POINT ds{0, 0};
      if (d == FDockedTo)
        ds = {ClientWidth(), ClientHeight()};
      else
        ArrangeBarItems(false, orientation, d, ds);
      AddDockedFrame(ds, DockAxisOf(d) == daVertical);
      targets.push_back({d, ds.x, ds.y});
    }
  }
  const HCURSOR startCursor = ::GetCursor();
  POINT frame;
  FloatingBorderSize(frame);

  TDock* target = nullptr;
  RECT outline{0, 0, 0, 0};
  bool outlineDocked = false;
  bool accept = false;
  {
    DispatchPendingPaints();
    TScreenDraw screen;
    SetCapture(wnd);
    POINT p{x, y};
    ::ClientToScreen(wnd, &p);
    auto mouseStep = [&](POINT cursor) {
      const RECT previous = outline;
      const bool previousDocked = outlineDocked;
      target = nullptr;
      const TTarget* size = &targets[0];
      if (!noDocking) {
        for (size_t i = 0; i < docks.size(); ++i) {
          RECT dr;
          GetWindowRect(docks[i]->Handle(), &dr);
          const TBox t = OutlineAt(grab, {cursor.x, cursor.y}, targets[i + 1].width, targets[i + 1].height);
          if (!InDockingZone(ToBox(dr), DockAxisOf(docks[i]) == daVertical, grab, {cursor.x, cursor.y}, t)) continue;
          bool ok = true;
          if (docks[i]->OnRequestDock) docks[i]->OnRequestDock(docks[i], this, ok);
          if (!ok) continue;
          target = docks[i];
          size = &targets[i + 1];
          break;
        }
      }
      if (!target) {
        RECT wa;
        WorkAreaOfPoint(cursor, wa);
        cursor.x = std::clamp<LONG>(cursor.x, wa.left, wa.right - 1);
        cursor.y = std::clamp<LONG>(cursor.y, wa.top, wa.bottom - 1);
      }
      TBox box = OutlineAt(grab, {cursor.x, cursor.y}, size->width, size->height);
      if (!target) {
        RECT wa;
        WorkAreaOfPoint(cursor, wa);
        box = KeepFloatingOutlineNear(box, ToBox(wa), frame.x, frame.y + ToolCaptionHeight());
      }
      if (noFloating && !target) {
        outline = {0, 0, 0, 0};
        ::SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_NO)));
      } else {
        outline = ToRect(box);
        ::SetCursor(startCursor);
      }
      outlineDocked = target != nullptr;
      DrawMoveOutline(screen.dc, &outline, &previous, outlineDocked, previousDocked);
    };
    try {
      mouseStep(p);
      while (GetCapture() == wnd) {
        MSG msg;
        if (!NextLoopMessage(msg)) break;
        const UINT m = msg.message;
        if ((m == WM_KEYDOWN || m == WM_KEYUP) && msg.wParam == VK_CONTROL) {
          const bool on = m == WM_KEYDOWN;
          if (on != noDocking) {
            noDocking = on;
            mouseStep(p);
          }
        } else if ((m == WM_KEYDOWN || m == WM_KEYUP) && msg.wParam == VK_ESCAPE) {
          break;
        } else if (IsKeyMessage(m) || IsOtherButton(m)) {
          continue;
        } else if (m == WM_MOUSEMOVE && msg.hwnd == wnd) {
          p = MessageScreenPoint(wnd, msg);
          mouseStep(p);
        } else if (m == WM_LBUTTONUP) {
          accept = true;
          break;
        } else if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) {
          break;
        } else {
          TranslateMessage(&msg);
          DispatchMessageA(&msg);
        }
      }
    } catch (...) {
      if (GetCapture() == wnd) ReleaseCapture();
      screen.Release();
      screen.Take();
      DrawMoveOutline(screen.dc, nullptr, &outline, false, outlineDocked);
      throw;
    }
    if (GetCapture() == wnd) ReleaseCapture();
    screen.Release();
    screen.Take();
    DrawMoveOutline(screen.dc, nullptr, &outline, false, outlineDocked);
  }
  if (!accept || IsRectEmpty(&outline)) return;

  if (target) {
    const POINT tl = target->ScreenToClient({outline.left, outline.top});
    const POINT br = target->ScreenToClient({outline.right, outline.bottom});
    const bool vertical = DockAxisOf(target) == daVertical;
    const int across = vertical ? (tl.x + br.x) / 2 : (tl.y + br.y) / 2;
    bool between = false;
    int row = target->RowAtPos(across, between);
    if (between) {
      target->InsertRowAt(row);
    } else if (FFullSize && target->BarsOnRow(row, this) > 0) {
      target->InsertRowAt(row + 1);
      ++row;
    }
    FDockRow = row;
    FDockPos = vertical ? tl.y : tl.x;
    SetParent(target);
    target->LayOutRows(true);
  } else {
    FloatingPosition = {outline.left, outline.top};
    if (FDocked)
      SetParent(OwningFormOrFail(this));
    else
      SetBounds(outline.left, outline.top, FWidth, FHeight);
  }
  KeepOnScreen(true);
}

// ---- sizing loop --------------------------------------------------------------

void TCustomToolWindow::RunSizeLoop(int zone) {
  if (!Floating()) return;
  HWND wnd = Handle();
  int minW = 0, minH = 0;
  SmallestFloatingSize(minW, minH);
  minW += FWidth - ClientWidth();
  minH += FHeight - ClientHeight();
  SizingStarted(zone);
  RECT start = BoundsRect(), now = start;
  bool accept = false;
  {
    DispatchPendingPaints();
    TScreenDraw screen;
    SetCapture(wnd);
    RECT wa;
    MainWorkArea(wa);
    const bool clip = FTraits.ClipCursorWhileSizing && GetSystemMetrics(SM_CMONITORS) <= 1;
    if (clip) ClipCursor(&wa);
    DrawMoveOutline(screen.dc, &now, nullptr, false, false);
    POINT last = FSizeStart;
    auto finish = [&] {
      if (GetCapture() == wnd) ReleaseCapture();
      ClipCursor(nullptr);
      screen.Release();
      screen.Take();
      DrawMoveOutline(screen.dc, nullptr, &now, false, false);
    };
    try {
      while (GetCapture() == wnd) {
        MSG msg;
        if (!NextLoopMessage(msg)) break;
        const UINT m = msg.message;
        if ((m == WM_KEYDOWN || m == WM_KEYUP) && msg.wParam == VK_ESCAPE) break;
        if (IsKeyMessage(m) || IsOtherButton(m)) continue;
        if (m == WM_MOUSEMOVE && msg.hwnd == wnd) {
          const POINT p = MessageScreenPoint(wnd, msg);
          if (p.x == last.x && p.y == last.y) continue;
          last = p;
          const RECT previous = now;
          now = ToRect(SizeStep(ToBox(start), zone, p.x - FSizeStart.x, p.y - FSizeStart.y, minW, minH));
          SizingStep(now, start);
          DrawMoveOutline(screen.dc, &now, &previous, false, false);
        } else if (m == WM_LBUTTONUP) {
          accept = true;
          break;
        } else if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) {
          break;
        } else {
          TranslateMessage(&msg);
          DispatchMessageA(&msg);
        }
      }
    } catch (...) {
      finish();
      SizingFinished(false);
      throw;
    }
    finish();
  }
  SizingFinished(accept);
  if (!accept) return;
  BeginUpdate();
  try {
    SetBounds(now.left, now.top, now.right - now.left, now.bottom - now.top);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  KeepOnScreen(true);
}

void RegisterToolWndClasses() { RegisterClasses({&TDock::StaticClass()}); }

}  // namespace dialora

using namespace classlib;
using namespace dialora;

CLASSLIB_DESCRIBE(TDock, c) {
  c.Property("AllowDrag", &TDock::GetAllowDrag, &TDock::SetAllowDrag).Default(true);
  c.Property("BackgroundOnToolbars", &TDock::GetBackgroundOnToolbars, &TDock::SetBackgroundOnToolbars)
      .Default(true);
  c.Property("BackgroundTransparent", &TDock::GetBackgroundTransparent, &TDock::SetBackgroundTransparent)
      .Default(false);
  c.Property("Background", &TDock::Background, &TDock::SetBackground);
  c.Property("BoundLines", &TDock::GetBoundLines, &TDock::SetBoundLines).Default(TDockBoundLines{});
  c.Property("FixAlign", &TDock::GetFixAlign, &TDock::SetFixAlign).Default(false);
  c.Property("LimitToOneRow", &TDock::GetLimitToOneRow, &TDock::SetLimitToOneRow).Default(false);
  c.Property("Position", &TDock::GetPosition, &TDock::SetPosition).Default(dpTop);
  c.Property("Version", &TDock::GetVersion, &TDock::SetVersion).Stored(false);
  c.Property("OnInsertRemoveBar", &TDock::OnInsertRemoveBar);
  c.Property("OnRequestDock", &TDock::OnRequestDock);
}

CLASSLIB_DESCRIBE(TFloatingWindowParent, c) {}

CLASSLIB_DESCRIBE(TCustomToolWindow, c) {
  c.Property("ActivateParent", &TCustomToolWindow::ActivateParent).Default(true);
  c.Property("CloseButton", &TCustomToolWindow::GetCloseButton, &TCustomToolWindow::SetCloseButton).Default(true);
  c.Property("CloseButtonWhenDocked", &TCustomToolWindow::GetCloseButtonWhenDocked,
             &TCustomToolWindow::SetCloseButtonWhenDocked)
      .Default(false);
  c.Property("DefaultDock", &TCustomToolWindow::GetDefaultDock, &TCustomToolWindow::SetDefaultDock);
  c.Property("DockableTo", &TCustomToolWindow::DockableTo).Default(TDockableTo{dpTop, dpBottom, dpLeft, dpRight});
  c.Property("DockMode", &TCustomToolWindow::DockMode).Default(dmCanFloat);
  c.Property("DockPos", &TCustomToolWindow::GetDockPos, &TCustomToolWindow::SetDockPos).Default(-1);
  c.Property("DockRow", &TCustomToolWindow::GetDockRow, &TCustomToolWindow::SetDockRow).Default(0);
  c.Property("DragHandleStyle", &TCustomToolWindow::GetDragHandleStyle, &TCustomToolWindow::SetDragHandleStyle)
      .Default(dhDouble);
  c.Property("FloatingMode", &TCustomToolWindow::GetFloatingMode, &TCustomToolWindow::SetFloatingMode)
      .Default(fmOnTopOfParentForm);
  c.Property("FullSize", &TCustomToolWindow::GetFullSize, &TCustomToolWindow::SetFullSize).Default(false);
  c.Property("HideWhenInactive", &TCustomToolWindow::GetHideWhenInactive, &TCustomToolWindow::SetHideWhenInactive)
      .Default(true);
  c.Property("ShowCaption", &TCustomToolWindow::GetShowCaption, &TCustomToolWindow::SetShowCaption).Default(true);
  c.Property("UseLastDock", &TCustomToolWindow::GetUseLastDock, &TCustomToolWindow::SetUseLastDock).Default(true);
  c.Property("Version", &TCustomToolWindow::GetVersion, &TCustomToolWindow::SetVersion).Stored(false);
  c.Property("LastDock", &TCustomToolWindow::GetLastDock, &TCustomToolWindow::SetLastDock);
  c.Property("SavedAtRunTime", &TCustomToolWindow::SavedAtRunTime).Default(false);
  c.Property("Version", &TCustomToolWindow::GetVersion, &TCustomToolWindow::SetVersion).Stored(false);
  c.Property("OnClose", &TCustomToolWindow::OnClose);
  c.Property("OnCloseQuery", &TCustomToolWindow::OnCloseQuery);
  c.Property("OnDockChanged", &TCustomToolWindow::OnDockChanged);
  c.Property("OnDockChanging", &TCustomToolWindow::OnDockChanging);
  c.Property("OnDockChangingEx", &TCustomToolWindow::OnDockChangingEx);
  c.Property("OnDockChangingHidden", &TCustomToolWindow::OnDockChangingHidden);
  c.Property("OnMove", &TCustomToolWindow::OnMove);
  c.Property("OnRecreated", &TCustomToolWindow::OnRecreated);
  c.Property("OnRecreating", &TCustomToolWindow::OnRecreating);
  c.Property("OnVisibleChanged", &TCustomToolWindow::OnVisibleChanged);
}
