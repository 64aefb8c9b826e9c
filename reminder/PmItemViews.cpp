// Views of an item's children, the popup window that shows a view, the menu
// loop, opening and placing popups, and the popup menu component.
#include <algorithm>

#include "PmAnim.h"
#include "PmItem.h"
#include "classlib/Forms.h"

namespace reminder {

using namespace classlib;

namespace {

// The menu loop running now.
struct TLoopState {
  TPmView* Root = nullptr;
  bool Done = false;
  TPmMenuLoopResult Result;
  bool TrackRight = false;
  POINT LastCursor{-100000, -100000};
};
TLoopState* CurrentLoop = nullptr;

// The hidden window that owns the submenu timers; a timer's identifier is
// its view's place in the list plus one.
std::vector<TPmView*>& TimerViews() {
  static auto* views = new std::vector<TPmView*>;  // outlives every view
  return *views;
}

HWND& TimerWindow() {
  static HWND wnd = nullptr;
  return wnd;
}

HWND TimerWindowHandle() {
  if (!TimerWindow())
    TimerWindow() = AllocateHWnd([](TMessage& m) { m.Result = DefWindowProcA(TimerWindow(), m.Msg, m.WParam, m.LParam); });
  return TimerWindow();
}

bool FirstPopupSoundPlayed = false;

TFont* MenuFont() {
  static TFont* font = [] {
    auto* f = new TFont;
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0)) {
      HFONT h = CreateFontIndirectA(&ncm.lfMenuFont);
      f->SetHandle(h);
      DeleteObject(h);
    }
    return f;
  }();
  return font;
}

POINT ScreenPointOf(const MSG& msg) {
  POINT p{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
  if (msg.message == WM_MOUSEWHEEL) return p;  // already on the screen
  if (msg.hwnd) ClientToScreen(msg.hwnd, &p);
  return p;
}

bool IsPress(UINT m) {
  return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_NCLBUTTONDOWN || m == WM_NCRBUTTONDOWN ||
         m == WM_LBUTTONDBLCLK || m == WM_NCLBUTTONDBLCLK;
}

bool ButtonHeld(bool trackRight) {
  return GetKeyState(VK_LBUTTON) < 0 || (trackRight && GetKeyState(VK_RBUTTON) < 0);
}

// The key an input method processed, as the keyboard gave it.
WORD RealKey(WORD key, HWND wnd) {
  if (key != VK_PROCESSKEY) return key;
  using TGetVirtualKey = UINT(WINAPI*)(HWND);
  static const TGetVirtualKey fn = [] {
    HMODULE imm = LoadLibraryA("imm32.dll");
    return imm ? reinterpret_cast<TGetVirtualKey>(reinterpret_cast<void*>(GetProcAddress(imm, "ImmGetVirtualKey")))
               : nullptr;
  }();
  return fn ? static_cast<WORD>(fn(wnd)) : key;
}

}  // namespace

// ---- view ------------------------------------------------------------------

TPmView::TPmView(TComponent* AOwner, TPmPopupWindow* window, TPmView* parentView, TPmCustomItem* item)
    : TComponent(AOwner), ParentItem(item), Window(window), ParentView(parentView) {
  TimerViews().push_back(this);
  FTimerId = static_cast<int>(TimerViews().size());
  Listen();
  BuildViewers();
}

TPmView::~TPmView() {
  StopTimers();
  CloseSubmenus();
  Unlisten();
  auto& views = TimerViews();
  if (FTimerId - 1 < static_cast<int>(views.size())) views[FTimerId - 1] = nullptr;
  while (!views.empty() && !views.back()) views.pop_back();
}

void TPmView::Listen() {
  // The item itself tells of a new link; the item it shows tells of its children.
  FListening = {ParentItem};
  if (ParentItem->ShownItem() != ParentItem) FListening.push_back(ParentItem->ShownItem());
  for (TPmCustomItem* item : FListening)
    item->AddListener([this](TPmCustomItem* s, TPmChangeAction a, TPmCustomItem* i, int x) { ItemChanged(s, a, i, x); },
                      this);
}

void TPmView::Unlisten() {
  for (TPmCustomItem* item : FListening) item->RemoveListener(this);
  FListening.clear();
}

void TPmView::BuildViewers() {
  Selected = OpenViewer = MouseHolder = nullptr;
  MostRecentlyUsed.clear();
  Viewers.clear();
  TPmCustomItem* shown = ParentItem->ShownItem();
  for (int i = 0; i < shown->Count(); ++i) Viewers.emplace_back(shown->Items(i)->CreateViewer(this));
  PositionsValid = false;
}

void TPmView::ItemChanged(TPmCustomItem*, TPmChangeAction action, TPmCustomItem* item, int index) {
  switch (action) {
    case TPmChangeAction::Inserted:
      if (index >= 0 && index <= static_cast<int>(Viewers.size()))
        Viewers.emplace(Viewers.begin() + index, item->CreateViewer(this));
      InvalidatePositions();
      break;
    case TPmChangeAction::Deleting:
      for (auto it = Viewers.begin(); it != Viewers.end(); ++it) {
        TPmItemViewer* v = it->get();
        if (v->Item != item) continue;
        if (OpenViewer == v) CloseSubmenus();
        if (Selected == v) Selected = nullptr;
        if (MouseHolder == v) MouseHolder = nullptr;
        std::erase(MostRecentlyUsed, v);
        Viewers.erase(it);
        break;
      }
      InvalidatePositions();
      break;
    case TPmChangeAction::LinkChanged:
      Unlisten();
      Listen();
      [[fallthrough]];
    case TPmChangeAction::RecreateViewers:
      CloseSubmenus();
      BuildViewers();
      InvalidatePositions();
      break;
    case TPmChangeAction::InvalidateAndResize:
    case TPmChangeAction::ImagesChanged:
      InvalidatePositions();
      break;
    case TPmChangeAction::Invalidate:
      for (auto& v : Viewers)
        if (v->Item == item) InvalidateViewer(v.get());
      break;
    default:
      break;
  }
}

TFont* TPmView::GetFont() { return MenuFont(); }
TFont* TPmPopupView::GetFont() { return Window ? Window->Font() : TPmView::GetFont(); }

void TPmView::InvalidatePositions() {
  PositionsValid = false;
  if (Window && Window->HandleAllocated()) {
    LayOutViewers();
    InvalidateRect(Window->Handle(), nullptr, TRUE);
  }
}

void TPmView::ResizeWindow(int clientWidth, int clientHeight) {
  if (!Window) return;
  Window->SetBounds(Window->GetLeft(), Window->GetTop(), clientWidth + 6, clientHeight + 6);
}

void TPmView::LayOutViewers() {
  std::vector<TPmLayoutEntry> entries;
  for (auto& v : Viewers) entries.push_back({v->Item->GetVisible(), v->Item->ItemStyle().Separator});
  const std::vector<bool> shown = PmShownEntries(entries);
  HDC dc = GetDC(nullptr);
  TCanvas canvas;
  canvas.SetHandle(dc);
  std::vector<TPmItemSize> sizes(Viewers.size());
  for (size_t i = 0; i < Viewers.size(); ++i) {
    if (!shown[i]) continue;
    const SIZE s = Viewers[i]->ComputeSize(&canvas);
    sizes[i] = {s.cx, s.cy, 0};
  }
  canvas.SetHandle(nullptr);
  ReleaseDC(nullptr, dc);
  const TPmStack st = PmStackEntries(shown, sizes);
  for (size_t i = 0; i < Viewers.size(); ++i) {
    TPmItemViewer* v = Viewers[i].get();
    v->Show = shown[i];
    v->BoundsRect = ToRECT(st.Rects[i]);
    if (!v->Show && Selected == v) Selected = nullptr;
  }
  PositionsValid = true;
  ResizeWindow(st.ClientWidth, st.ClientHeight);
}

bool TPmView::IsSelectable(const TPmItemViewer* v) const {
  return v && v->Show && v->Item->GetVisible() && v->Item->ItemStyle().Selectable;
}

TPmItemViewer* TPmView::ViewerAt(POINT client) {
  for (auto& v : Viewers)
    if (v->Show && PtInRect(&v->BoundsRect, client)) return v.get();
  return nullptr;
}

void TPmView::InvalidateViewer(TPmItemViewer* viewer) {
  if (!viewer || !Window || !Window->HandleAllocated()) return;
  viewer->NeedsFullRepaint = true;
  InvalidateRect(Window->Handle(), &viewer->BoundsRect, FALSE);
}

void TPmView::SelectViewer(TPmItemViewer* viewer) {
  if (viewer == Selected) return;
  StopTimers();
  TPmItemViewer* old = Selected;
  Selected = viewer;
  MouseOverSelected = false;
  if (old) {
    old->Leaving();
    InvalidateViewer(old);
  }
  if (viewer) {
    viewer->Entering();
    InvalidateViewer(viewer);
  }
}

TPmItemViewer* TPmView::StepSelection(TPmItemViewer* from, bool forward) {
  std::vector<bool> selectable;
  int index = -1;
  for (size_t i = 0; i < Viewers.size(); ++i) {
    selectable.push_back(IsSelectable(Viewers[i].get()));
    if (Viewers[i].get() == from) index = static_cast<int>(i);
  }
  const int next = PmStepSelection(selectable, index, forward);
  return next < 0 ? nullptr : Viewers[next].get();
}

TPmItemViewer* TPmView::FindByAccelerator(TPmItemViewer* from, char ch, bool& only) {
  std::vector<TPmAccelCandidate> candidates;
  int index = -1;
  for (size_t i = 0; i < Viewers.size(); ++i) {
    TPmItemViewer* v = Viewers[i].get();
    candidates.push_back({v->CaptionWithoutShortCut(), v->Item->GetEnabled(), IsSelectable(v)});
    if (v == from) index = static_cast<int>(i);
  }
  const TPmAccelMatch m = PmFindByAccelerator(candidates, index, ch);
  only = m.Only;
  return m.Index < 0 ? nullptr : Viewers[m.Index].get();
}

void TPmView::OpenSelectedSubmenu(bool selectFirst) {
  if (!Selected || !Selected->Item->GetEnabled() || !Selected->Item->HasSubmenu()) return;
  if (OpenViewer == Selected && OpenPopup) return;
  CloseSubmenus();
  TPmItemViewer* viewer = Selected;
  viewer->Item->OpenChildPopup(this, viewer, TPmAlign::Left, POINT{0, 0}, selectFirst);
}

void TPmView::CloseSubmenus() {
  StopTimers();
  if (!OpenPopup) return;
  TPmPopupWindow* popup = OpenPopup;
  TPmItemViewer* viewer = OpenViewer;
  OpenPopup = nullptr;
  OpenViewer = nullptr;
  if (popup->HandleAllocated()) StopMenuAnimation(popup->Handle());
  delete popup;
  InvalidateViewer(viewer);
}

TPmView* TPmView::DeepestView() {
  TPmView* v = this;
  while (v->OpenPopup) v = v->OpenPopup->View();
  return v;
}

TPmView* TPmView::RootView() {
  TPmView* v = this;
  while (v->ParentView) v = v->ParentView;
  return v;
}

void TPmView::EndModal(const TPmMenuLoopResult& result) {
  if (!CurrentLoop) return;
  CurrentLoop->Done = true;
  CurrentLoop->Result = result;
}

void TPmView::StartTimer(bool open) {
  StopTimers();
  if (!CurrentLoop) return;  // timers exist only while a menu holds the capture
  SetTimer(TimerWindowHandle(), static_cast<UINT_PTR>(FTimerId), static_cast<UINT>(GetMenuShowDelay()), nullptr);
  (open ? FOpenTimer : FCloseTimer) = true;
}

void TPmView::StopTimers() {
  if ((FOpenTimer || FCloseTimer) && TimerWindow()) KillTimer(TimerWindow(), static_cast<UINT_PTR>(FTimerId));
  FOpenTimer = FCloseTimer = false;
}

void TPmView::TimerExpired(bool) {
  const bool open = FOpenTimer;
  StopTimers();
  CloseSubmenus();
  if (open && Selected && Selected->Item->GetEnabled()) OpenSelectedSubmenu(false);
}

bool TPmView::HandleKey(WORD key, TShiftState shift) {
  TPmMenuLoopResult r;
  switch (key) {
    case VK_TAB:
      SelectViewer(StepSelection(Selected, !shift.Contains(ssShift)));
      return true;
    case VK_RETURN:
      if (Selected && Selected->Item->GetEnabled()) {
        if (Selected->Item->HasSubmenu()) {
          OpenSelectedSubmenu(true);
        } else {
          r.Kind = TPmMenuLoopResult::Click;
          r.Item = Selected->Item;
          EndModal(r);
        }
      } else {
        EndModal(r);
      }
      return true;
    case VK_MENU:
    case VK_F10:
      EndModal(r);
      return true;
    case VK_ESCAPE:
      if (ParentView)
        ParentView->CloseSubmenus();  // this view is gone now
      else
        EndModal(r);
      return true;
    case VK_HOME:
      SelectViewer(StepSelection(nullptr, true));
      return true;
    case VK_END:
      SelectViewer(StepSelection(nullptr, false));
      return true;
    case VK_UP:
    case VK_DOWN:
      SelectViewer(StepSelection(Selected, key == VK_DOWN));
      return true;
    case VK_RIGHT:
      OpenSelectedSubmenu(true);
      return true;
    case VK_LEFT:
      if (ParentView) ParentView->CloseSubmenus();
      return true;
    case VK_F1: {
      for (TPmView* v = this; v; v = v->ParentView)
        if (v->Selected && v->Selected->Item->HelpContext != 0) {
          r.Kind = TPmMenuLoopResult::Help;
          r.HelpContext = v->Selected->Item->HelpContext;
          break;
        }
      EndModal(r);
      return true;
    }
    default:
      return false;
  }
}

void TPmView::PaintViewer(TCanvas* canvas, TPmItemViewer* v) {
  const RECT r = v->BoundsRect;
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  // Each viewer is drawn off the screen over the window's background, then
  // copied, so that nothing flickers.
  TBitmap buffer(w, h);
  TCanvas* bc = buffer.Canvas();
  bc->Brush()->SetColor(Window ? Window->GetColor() : clMenu);
  bc->FillRect({0, 0, w, h});
  const bool selected = v == Selected;
  v->PaintItem(bc, {0, 0, w, h}, v->Item->GetEnabled(), selected, selected && MouseOverSelected);
  BitBlt(canvas->Handle(), r.left, r.top, w, h, bc->Handle(), 0, 0, SRCCOPY);
  v->NeedsFullRepaint = false;
}

void TPmView::DrawAll(TCanvas* canvas) {
  if (!PositionsValid) LayOutViewers();
  RECT clip{};
  if (GetClipBox(canvas->Handle(), &clip) == ERROR) clip = {-32768, -32768, 32767, 32767};
  for (auto& v : Viewers) {
    RECT common;
    if (!v->Show || v.get() == Selected || !IntersectRect(&common, &v->BoundsRect, &clip)) continue;
    PaintViewer(canvas, v.get());
  }
  if (Selected && Selected->Show) PaintViewer(canvas, Selected);
}

// ---- the menu loop -----------------------------------------------------------

namespace {

// The view whose popup holds the screen point, deepest first.
TPmView* ViewAtScreen(TPmView* root, POINT p) {
  std::vector<TPmView*> chain;
  for (TPmView* v = root; v; v = v->OpenPopup ? v->OpenPopup->View() : nullptr) chain.push_back(v);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    RECT r;
    if ((*it)->Window && (*it)->Window->HandleAllocated() && GetWindowRect((*it)->Window->Handle(), &r) &&
        PtInRect(&r, p))
      return *it;
  }
  return nullptr;
}

POINT ToClient(TPmView* v, POINT screen) {
  ScreenToClient(v->Window->Handle(), &screen);
  return screen;
}

TPmItemViewer* SelectableAt(TPmView* v, POINT screen) {
  TPmItemViewer* viewer = v->ViewerAt(ToClient(v, screen));
  return v->IsSelectable(viewer) ? viewer : nullptr;
}

void MouseMoved(TPmView* root, POINT p) {
  TPmView* v = ViewAtScreen(root, p);
  if (!v) {
    TPmView* deepest = root->DeepestView();
    if (deepest->Selected && !deepest->OpenPopup) deepest->SelectViewer(nullptr);
    return;
  }
  TPmItemViewer* viewer = SelectableAt(v, p);
  if (viewer && viewer != v->Selected) {
    v->SelectViewer(viewer);
    if (viewer->Item->GetEnabled() && viewer->Item->HasSubmenu())
      v->StartTimer(true);
    else if (v->OpenPopup)
      v->StartTimer(false);
  }
  v->MouseOverSelected = viewer && viewer == v->Selected;
  TPmItemViewer* target = v->MouseHolder ? v->MouseHolder : (v->MouseOverSelected ? v->Selected : nullptr);
  if (target) target->MouseMove(ToClient(v, p));
}

void ButtonPressed(TPmView* root, POINT p, bool dbl) {
  Application->CancelHint();
  root->IgnoreNextRelease = false;
  TPmView* v = ViewAtScreen(root, p);
  if (!v) return;
  TPmItemViewer* viewer = SelectableAt(v, p);
  v->SelectViewer(viewer);
  if (!viewer) return;
  v->MouseHolder = viewer;
  viewer->HandleMouseDown(KeyboardShiftState(), ToClient(v, p), dbl);
}

void ButtonReleased(TPmView* root, POINT p) {
  TPmView* v = ViewAtScreen(root, p);
  if (!v) {
    if (root->IgnoreNextRelease)
      root->IgnoreNextRelease = false;
    else
      root->EndModal({});
    return;
  }
  TPmItemViewer* viewer = SelectableAt(v, p);
  if (viewer) v->SelectViewer(viewer);
  TPmItemViewer* holder = v->MouseHolder;
  v->MouseHolder = nullptr;
  TPmItemViewer* target = holder && holder == viewer ? holder : (viewer == v->Selected ? viewer : nullptr);
  if (target) target->HandleMouseUp(ToClient(v, p), holder != nullptr);
}

void KeyPressed(TPmView* root, MSG& msg) {
  Application->CancelHint();
  const WORD key = RealKey(static_cast<WORD>(msg.wParam), msg.hwnd);
  if (ButtonHeld(CurrentLoop->TrackRight) && key != VK_F1) return;
  TPmView* deepest = root->DeepestView();
  WORD k = key;
  const TShiftState shift = KeyDataToShiftState(msg.lParam) + KeyboardShiftState();
  bool handled = deepest->Selected && deepest->Selected->KeyDown(k, shift);
  if (!handled && !CurrentLoop->Done) handled = deepest->HandleKey(k, shift);
  if (!CurrentLoop->Done && !handled) TranslateMessage(&msg);
}

void CharTyped(TPmView* root, const MSG& msg) {
  if (ButtonHeld(CurrentLoop->TrackRight)) return;
  TPmView* deepest = root->DeepestView();
  const char ch = static_cast<char>(msg.wParam);
  bool only = false;
  TPmItemViewer* match = deepest->FindByAccelerator(deepest->Selected, ch, only);
  if (!match) {
    if (msg.message == WM_SYSCHAR) {
      TPmMenuLoopResult r;
      r.Kind = TPmMenuLoopResult::SystemMenu;
      r.Char = ch;
      root->EndModal(r);
      return;
    }
    MessageBeep(0);
    return;
  }
  deepest->SelectViewer(match);
  if (only) deepest->HandleKey(VK_RETURN, {});
}

}  // namespace

void TPmView::RunMenuLoop(bool startedByMouse, bool keyboardMode, TPmMenuLoopResult& result, bool trackRight) {
  TLoopState state;
  state.Root = this;
  state.TrackRight = trackRight;
  TLoopState* outer = CurrentLoop;
  CurrentLoop = &state;
  KeyboardMode = keyboardMode;
  Tracking = true;
  const HWND wnd = Window->Handle();
  SetCapture(wnd);
  SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
  GetCursorPos(&state.LastCursor);
  const auto leave = [&] {
    Tracking = false;
    if (GetCapture() == wnd) ReleaseCapture();
    Application->Hint.clear();
    PmRemoveMessages(WM_CHAR, WM_CHAR);
    PmRemoveMessages(WM_SYSCHAR, WM_SYSCHAR);
    CurrentLoop = outer;
  };
  try {
    if (startedByMouse) {
      POINT p;
      GetCursorPos(&p);
      ButtonPressed(this, p, false);
    }
    if (keyboardMode) OpenSelectedSubmenu(true);
    while (!state.Done && GetCapture() == wnd) {
      MSG msg;
      if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        WaitMessage();
        continue;
      }
      // A press outside every popup of the menu ends it and stays for its window.
      if (IsPress(msg.message) && !ViewAtScreen(this, ScreenPointOf(msg)))
        break;
      if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) continue;
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      switch (msg.message) {
        case WM_CONTEXTMENU:
        case 0x0118:  // the system's internal timer
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
          break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
          KeyPressed(this, msg);
          break;
        case WM_CHAR:
        case WM_SYSCHAR:
          CharTyped(this, msg);
          break;
        case WM_TIMER:
          if (msg.hwnd == TimerWindow() && msg.hwnd) {
            const size_t i = msg.wParam - 1;
            if (i < TimerViews().size() && TimerViews()[i]) TimerViews()[i]->TimerExpired(true);
          } else {
            DispatchMessageA(&msg);
          }
          break;
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE: {
          const POINT p = ScreenPointOf(msg);
          if (p.x != state.LastCursor.x || p.y != state.LastCursor.y) {
            state.LastCursor = p;
            MouseMoved(this, p);
          }
          break;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
          ButtonPressed(this, ScreenPointOf(msg), msg.message == WM_LBUTTONDBLCLK || msg.message == WM_NCLBUTTONDBLCLK);
          break;
        case WM_RBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
          if (trackRight) ButtonPressed(this, ScreenPointOf(msg), false);
          break;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
          ButtonReleased(this, ScreenPointOf(msg));
          break;
        case WM_RBUTTONUP:
        case WM_NCRBUTTONUP:
          if (trackRight) ButtonReleased(this, ScreenPointOf(msg));
          break;
        case WM_MOUSEWHEEL: {
          TPmView* deepest = DeepestView();
          if (deepest->Selected) deepest->Selected->MouseWheel(static_cast<short>(HIWORD(msg.wParam)));
          break;
        }
        default:
          DispatchMessageA(&msg);
          break;
      }
      TPmView* deepest = DeepestView();
      Application->Hint = deepest->Selected ? GetLongHint(deepest->Selected->Item->Hint) : std::string();
    }
  } catch (...) {
    leave();
    throw;
  }
  result = state.Result;
  leave();
}

// ---- popup window ------------------------------------------------------------

TPmPopupWindow::TPmPopupWindow(TComponent* AOwner, TPmView* parentView, TPmCustomItem* item)
    : TCustomControl(AOwner) {
  FVisible = false;
  FParentFont = false;
  FParentColor = false;
  FColor = clMenu;
  FBrush->SetColor(clMenu);
  FFont->Assign(parentView ? parentView->GetFont() : MenuFont());
  FLeft = FTop = 0;
  FWidth = 240;
  FHeight = 320;
  ControlStyle.Include(csOpaque);
  FView = new TPmPopupView(nullptr, this, parentView, item);
}

TPmPopupWindow::~TPmPopupWindow() {
  if (FHandle) StopMenuAnimation(FHandle);
  delete FView;
  FView = nullptr;
}

void TPmPopupWindow::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  p.Style = WS_POPUP | WS_CLIPCHILDREN;
  p.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  p.WndParent = Application->Handle();
  p.WindowClass.style |= CS_SAVEBITS;
  if (IsWindowsXP()) p.WindowClass.style |= CS_DROPSHADOW;
}

void TPmPopupWindow::DrawFrame(HDC dc) {
  RECT r;
  GetWindowRect(FHandle, &r);
  OffsetRect(&r, -r.left, -r.top);
  const auto frame = [&](TColor c) {
    HBRUSH b = CreateSolidBrush(ColorToRGB(c));
    FrameRect(dc, &r, b);
    DeleteObject(b);
    InflateRect(&r, -1, -1);
  };
  if (AreFlatMenusEnabled()) {
    frame(clBtnShadow);
    frame(clMenu);
    frame(clMenu);
  } else {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    frame(clBtnFace);
  }
}

void TPmPopupWindow::Paint() {
  if (FView) FView->DrawAll(Canvas());
}

void TPmPopupWindow::WMNCPaint(TMessage& m) {
  HDC dc = GetWindowDC(FHandle);
  DrawFrame(dc);
  ReleaseDC(FHandle, dc);
  m.Result = 0;
}

void TPmPopupWindow::WMPrint(TMessage& m) {
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  const LPARAM flags = m.LParam;
  if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(FHandle)) return;
  if (m.Msg == WM_PRINT && (flags & PRF_NONCLIENT)) DrawFrame(dc);
  const int offset = m.Msg == WM_PRINT ? 3 : 0;
  POINT old;
  SetViewportOrgEx(dc, offset, offset, &old);
  RECT client;
  ::GetClientRect(FHandle, &client);
  if (flags & PRF_ERASEBKGND) {
    HBRUSH b = CreateSolidBrush(ColorToRGB(FColor));
    ::FillRect(dc, &client, b);
    DeleteObject(b);
  }
  if (flags & PRF_CLIENT || m.Msg == WM_PRINTCLIENT) {
    TCanvas canvas;
    canvas.SetHandle(dc);
    if (FView) FView->DrawAll(&canvas);
    canvas.SetHandle(nullptr);
  }
  SetViewportOrgEx(dc, old.x, old.y, nullptr);
  m.Result = 0;
}

void TPmPopupWindow::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_NCCALCSIZE: {
      // The frame is 3 pixels on each side.
      RECT* r = m.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam)->rgrc[0] : reinterpret_cast<RECT*>(m.LParam);
      InflateRect(r, -3, -3);
      m.Result = 0;
      return;
    }
    case WM_NCPAINT:
      WMNCPaint(m);
      return;
    case WM_PRINT:
    case WM_PRINTCLIENT:
      WMPrint(m);
      return;
    case WM_CLOSE:
      m.Result = 0;
      return;
    case WM_MOUSEACTIVATE:
      m.Result = MA_NOACTIVATE;
      return;
    case WM_ERASEBKGND:
    case WM_PAINT:
      if (FHandle) StopMenuAnimation(FHandle);
      break;
    case WM_PM_ANIMATIONSTEP:
      HandleMenuAnimationStep(FHandle, m.WParam);
      return;
    default:
      break;
  }
  TCustomControl::WndProc(m);
}

void TPmPopupWindow::ShowPopup(bool animate) {
  HandleNeeded();
  FVisible = true;
  if (animate && !IsWindowVisible(FHandle) && IsMenuAnimationEnabled()) {
    const bool fade = IsMenuFadeEnabled();
    if (fade || Directions) {
      StartMenuAnimation(FHandle, 150, fade, fade ? 0 : Directions);
      return;
    }
  }
  SetWindowPos(FHandle, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

// ---- opening popups ----------------------------------------------------------

TPmPopupWindow* TPmCustomItem::CreatePopupWindow(TPmView* parentView) {
  return new TPmPopupWindow(nullptr, parentView, this);
}

TPmPopupWindow* TPmCustomItem::OpenChildPopup(TPmView* parentView, TPmItemViewer* parentViewer, TPmAlign align,
                                              POINT point, bool selectFirst) {
  if (FLinkSubitems) FLinkSubitems->RunPopupEvent(this, true);
  RunPopupEvent(this, false);
  for (int i = 0; i < ShownItem()->Count(); ++i) ShownItem()->Items(i)->InitiateAction();
  TPmPopupWindow* window = CreatePopupWindow(parentView);
  try {
    TPmView* view = window->View();
    view->LayOutViewers();
    const int w = window->GetWidth(), h = window->GetHeight();
    TPmPlacement placement;
    if (!parentView || !parentViewer) {
      view->Area = PmMonitorArea(point, false);
      placement = PmPlaceAtPoint({point.x, point.y}, w, h, align, view->Area);
    } else {
      RECT v = parentViewer->BoundsRect;
      MapWindowPoints(parentView->Window->Handle(), nullptr, reinterpret_cast<POINT*>(&v), 2);
      view->Area = parentView->Area;
      placement = PmPlaceSubmenu(ToPmRect(v), w, h, parentView->OpenedLeft, view->Area);
      view->OpenedLeft = placement.OpenedLeft;
    }
    window->Directions = placement.Directions;
    window->SetBounds(placement.X, placement.Y, w, h);
    if (parentView) {
      view->KeyboardMode = parentView->KeyboardMode;
      parentView->OpenPopup = window;
      parentView->OpenViewer = parentViewer;
      parentView->InvalidateViewer(parentViewer);
    }
    if (selectFirst) view->SelectViewer(view->StepSelection(nullptr, true));
    // A popup opened with its first item selected shows at once.
    const bool animate = !view->Selected;
    const bool sound = IsMenuSoundEnabled("MenuPopup");
    if (sound && FirstPopupSoundPlayed) PlayMenuSound("MenuPopup");
    window->ShowPopup(animate);
    if (sound && !FirstPopupSoundPlayed) {
      UpdateWindow(window->Handle());
      PlayMenuSound("MenuPopup");
      FirstPopupSoundPlayed = true;
    }
  } catch (...) {
    if (parentView && parentView->OpenPopup == window) parentView->OpenPopup = nullptr;
    delete window;
    throw;
  }
  return window;
}

void TPmCustomItem::PopupAt(POINT point, TPmAlign align, bool trackRight) {
  TPmPopupWindow* window = OpenChildPopup(nullptr, nullptr, align, point, false);
  TPmMenuLoopResult result;
  window->View()->IgnoreNextRelease = true;
  try {
    window->View()->RunMenuLoop(false, false, result, trackRight);
  } catch (...) {
    delete window;
    throw;
  }
  delete window;
  switch (result.Kind) {
    case TPmMenuLoopResult::Click:
      PostDeferredClick(result.Item);
      break;
    case TPmMenuLoopResult::SystemMenu:
      if (HWND active = GetActiveWindow())
        PostMessageA(active, WM_SYSCOMMAND, SC_KEYMENU, static_cast<unsigned char>(result.Char));
      break;
    case TPmMenuLoopResult::Help: {
      TCustomForm* form = Screen->ActiveForm();
      if (form && form->GetBorderIcons().Contains(biHelp))
        Application->HelpCommand(HELP_CONTEXTPOPUP, static_cast<ULONG_PTR>(result.HelpContext));
      else
        Application->HelpContext(result.HelpContext);
      break;
    }
    default:
      break;
  }
}

// ---- the popup menu ----------------------------------------------------------

TPmPopupMenu::TPmPopupMenu(TComponent* AOwner) : TPopupMenu(AOwner), FRoot(new TPmRootItem(nullptr)) {
  FRoot->OnClick = [this](TObject*) {
    if (OnPopup) OnPopup(this);
  };
}

TPmPopupMenu::~TPmPopupMenu() { delete FRoot; }

void TPmPopupMenu::Popup(int x, int y) {
  const TPmAlign align = Alignment == paRight ? TPmAlign::Right : Alignment == paCenter ? TPmAlign::Center : TPmAlign::Left;
  FRoot->PopupAt(POINT{x, y}, align, TrackButton == tbRightButton);
}

bool TPmPopupMenu::IsShortCut(WORD key, TShiftState shift) { return FRoot->FindAndClickShortCut(key, shift); }

void TPmPopupMenu::GetChildren(const TGetChildProc& proc, TComponent* root) { FRoot->GetChildren(proc, root); }

CLASSLIB_DESCRIBE(TPmView, c) {}
CLASSLIB_DESCRIBE(TPmPopupView, c) {}
CLASSLIB_DESCRIBE(TPmPopupWindow, c) {}

CLASSLIB_DESCRIBE(TPmPopupMenu, c) {
  c.Property("Images", &TPmPopupMenu::GetImages, &TPmPopupMenu::SetImages);
  c.Property("LinkSubitems", &TPmPopupMenu::GetLinkSubitems, &TPmPopupMenu::SetLinkSubitems);
  c.Property("Options", &TPmPopupMenu::GetOptions, &TPmPopupMenu::SetOptions);
}

void RegisterPmClasses() {
  static const bool registered = [] {
    RegisterClass(TPmPopupMenu::StaticClass());
    RegisterClass(TPmItem::StaticClass());
    RegisterClass(TPmSeparatorItem::StaticClass());
    RegisterClass(TPmControlItem::StaticClass());
    RegisterClass(TPmCustomImageList::StaticClass());
    return true;
  }();
  (void)registered;
}

}  // namespace reminder
