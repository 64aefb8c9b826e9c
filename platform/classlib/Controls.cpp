#include "classlib/Controls.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "classlib/ActnList.h"
#include "classlib/Forms.h"
#include "classlib/ImgList.h"
#include "classlib/Menus.h"

namespace classlib {

namespace {

const char kControlProp[] = "ClasslibControl";
// The system class a window of ours is built on, as a global atom, so that
// another program (a test's probe) can tell a list box from its class name
// alone.
const char kSystemClassProp[] = "ClasslibSystemClass";

// The control whose window CreateWindowEx is making right now; the first
// message of the new window attaches it (messages such as WM_MEASUREITEM to
// the parent come before CreateWindowEx returns).
thread_local TWinControl* t_creating = nullptr;

// The control of each of this thread's windows. Under Wine a window's
// properties live in the server, and asking for one at every message made
// each message a round trip (a hundred items added to a combo box took
// milliseconds). The thread that makes a window gets all its messages, so
// each thread keeps the windows it made; the property stays for FindControl.
thread_local std::unordered_map<HWND, TWinControl*> t_windows;

void BindControl(HWND wnd, TWinControl* control) {
  SetPropA(wnd, kControlProp, control);
  t_windows[wnd] = control;
}

void UnbindControl(HWND wnd) {
  RemovePropA(wnd, kControlProp);
  t_windows.erase(wnd);
}

TWinControl* BoundControl(HWND wnd) {
  const auto it = t_windows.find(wnd);
  return it != t_windows.end() ? it->second : static_cast<TWinControl*>(GetPropA(wnd, kControlProp));
}

// The window procedure of each system class we registered again.
std::map<std::string, WNDPROC>& ClassProcs() {
  static std::map<std::string, WNDPROC> procs;
  return procs;
}

void RemoveFrom(std::vector<TControl*>& v, TControl* c) { v.erase(std::remove(v.begin(), v.end(), c), v.end()); }

}  // namespace

HINSTANCE ResourceModule() { return reinterpret_cast<HINSTANCE>(FindResourceHInstance(MainInstance())); }

TShiftState MouseShiftState(WPARAM keys) {
  TShiftState s;
  if (keys & MK_SHIFT) s.Include(ssShift);
  if (keys & MK_CONTROL) s.Include(ssCtrl);
  if (keys & MK_LBUTTON) s.Include(ssLeft);
  if (keys & MK_RBUTTON) s.Include(ssRight);
  if (keys & MK_MBUTTON) s.Include(ssMiddle);
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

TShiftState KeyboardShiftState() {
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  if (GetKeyState(VK_LBUTTON) < 0) s.Include(ssLeft);
  if (GetKeyState(VK_RBUTTON) < 0) s.Include(ssRight);
  if (GetKeyState(VK_MBUTTON) < 0) s.Include(ssMiddle);
  return s;
}

TShiftState KeyDataToShiftState(LPARAM keyData) {
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  if (keyData & 0x20000000) s.Include(ssAlt);
  return s;
}

bool IsAccel(char key, const std::string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return CharUpperA(reinterpret_cast<LPSTR>(static_cast<uintptr_t>(static_cast<unsigned char>(caption[i + 1])))) ==
           CharUpperA(reinterpret_cast<LPSTR>(static_cast<uintptr_t>(static_cast<unsigned char>(key))));
  }
  return false;
}

std::string StripHotkey(const std::string& caption) {
  std::string r;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') r += '&';
      ++i;
      if (i < caption.size() && caption[i] != '&') r += caption[i];
      continue;
    }
    r += caption[i];
  }
  return r;
}

std::string GetShortHint(const std::string& hint) {
  const auto bar = hint.find('|');
  return bar == std::string::npos ? hint : hint.substr(0, bar);
}

std::string GetLongHint(const std::string& hint) {
  const auto bar = hint.find('|');
  return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

TOwnerDrawState OwnerDrawStateOf(UINT itemState) {
  static const std::pair<UINT, TOwnerDrawStateItem> kStates[] = {
      {ODS_SELECTED, odSelected}, {ODS_GRAYED, odGrayed},     {ODS_DISABLED, odDisabled},
      {ODS_CHECKED, odChecked},   {ODS_FOCUS, odFocused},     {ODS_DEFAULT, odDefault},
      {ODS_COMBOBOXEDIT, odComboBoxEdit}, {ODS_HOTLIGHT, odHotLight}, {ODS_INACTIVE, odInactive},
      {ODS_NOACCEL, odNoAccel},   {ODS_NOFOCUSRECT, odNoFocusRect}};
  TOwnerDrawState s;
  for (auto [bit, item] : kStates)
    if (itemState & bit) s.Include(item);
  return s;
}

// --- drag and drop ---------------------------------------------------------

namespace {

// The drag under way (one at a time, on the user-interface thread).
struct TDragState_ {
  TControl* Source = nullptr;
  TDragObject* Object = nullptr;
  bool OwnObject = false;
  bool Started = false;  // beyond the threshold
  int Threshold = 5;
  POINT Start{0, 0};
  // Where the mouse was by the last message the drag saw. The drag follows the
  // messages' own points, never the shared cursor, which another program (or
  // a synthetic input) may have moved meanwhile.
  POINT Pos{0, 0};
  TControl* Target = nullptr;
  bool Accepted = false;
  // The drag object's image list shows its drag image.
  bool ShowsImage = false;
} g_drag;

// The screen point of the mouse message being handled, while one is.
const POINT* g_mousePoint = nullptr;

TObject* DragSource() { return g_drag.OwnObject ? static_cast<TObject*>(g_drag.Source) : g_drag.Object; }

POINT TargetPoint(TControl* target, POINT screen) { return target->ScreenToClient(screen); }

// A screen point in the desktop window's rectangle, where drag images go.
POINT DesktopPoint(POINT screen) {
  RECT r;
  GetWindowRect(GetDesktopWindow(), &r);
  return {screen.x - r.left, screen.y - r.top};
}

// Once the drag has its object: its image list, if it has an image, shows it.
void StartDragImage() {
  TDragImageList* images = g_drag.Object ? g_drag.Object->GetDragImages() : nullptr;
  if (!images || images->Count() == 0) return;
  const POINT p = DesktopPoint(g_drag.Pos);
  g_drag.ShowsImage = images->BeginDrag(GetDesktopWindow(), p.x, p.y);
}

void MoveDragImage(POINT screen) {
  if (!g_drag.ShowsImage) return;
  const POINT p = DesktopPoint(screen);
  if (TDragImageList* images = TDragImageList::DraggingList()) images->DragMove(p.x, p.y);
}

void EndDragImage(bool showsImage) {
  // The list may have gone meanwhile; the one dragging now is what shows.
  if (showsImage)
    if (TDragImageList* images = TDragImageList::DraggingList()) images->EndDrag();
}

}  // namespace

TCursor TDragObject::GetDragCursor(bool accepted, int, int) {
  return accepted ? (Control ? Control->DragCursor : crDrag) : crNoDrop;
}

TDragImageList* TDragObject::GetDragImages() { return Control ? Control->GetDragImages() : nullptr; }

void TDragObject::HideDragImage() {
  if (TDragImageList* images = GetDragImages()) images->HideDragImage();
}

void TDragObject::ShowDragImage() {
  if (TDragImageList* images = GetDragImages()) images->ShowDragImage();
}

TControl* FindDragTarget(POINT screen, bool allowDisabled) {
  // Within the source's form first, whatever other windows lie above it.
  HWND wnd = nullptr;
  if (g_drag.Source)
    if (TCustomForm* form = g_drag.Source->GetParentForm(); form && form->HandleAllocated()) {
      HWND top = form->Handle();
      POINT p = screen;
      ::ScreenToClient(top, &p);
      RECT r;
      ::GetClientRect(top, &r);
      if (PtInRect(&r, p)) {
        wnd = top;
        for (;;) {
          POINT cp = screen;
          ::ScreenToClient(wnd, &cp);
          HWND child = ChildWindowFromPointEx(wnd, cp, CWP_SKIPINVISIBLE | (allowDisabled ? 0 : CWP_SKIPDISABLED));
          if (!child || child == wnd) break;
          wnd = child;
        }
      }
    }
  if (!wnd) wnd = WindowFromPoint(screen);
  TWinControl* w = TWinControl::FindControl(wnd);
  if (!w) return nullptr;
  POINT p = screen;
  ::ScreenToClient(wnd, &p);
  TControl* inner = w->ControlAtPos(p, allowDisabled);
  return inner ? inner : w;
}

void TControl::BeginDrag(bool immediate, int threshold) {
  if (g_drag.Source) return;
  g_drag = TDragState_{};
  g_drag.Source = this;
  g_drag.Threshold = threshold < 0 ? 5 : threshold;
  if (g_mousePoint)
    g_drag.Start = *g_mousePoint;
  else
    GetCursorPos(&g_drag.Start);
  g_drag.Pos = g_drag.Start;
  SetMouseCapture(true);
  if (immediate) {
    g_drag.Started = true;
    DoStartDrag(g_drag.Object);
    StartDragImage();
  }
}

bool TControl::Dragging() const { return g_drag.Source == this; }

void TControl::DoStartDrag(TDragObject*& dragObject) {
  TDragObject* custom = nullptr;
  if (OnStartDrag) OnStartDrag(this, custom);
  if (custom) {
    dragObject = custom;
    g_drag.OwnObject = false;
  } else {
    dragObject = new TDragObject;
    g_drag.OwnObject = true;
  }
  dragObject->Control = this;
}

void TControl::DoEndDrag(TObject* target, int x, int y) {
  if (OnEndDrag) OnEndDrag(this, target, x, y);
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
  accept = static_cast<bool>(OnDragOver);
  if (OnDragOver) OnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y) {
  if (OnDragDrop) OnDragDrop(this, source, x, y);
}

void TControl::EndDrag(bool drop) {
  if (g_drag.Source != this) return;
  TDragState_ d = g_drag;
  g_drag = TDragState_{};
  SetMouseCapture(false);
  ::SetCursor(Screen->Cursors(crDefault));
  // Gone before the drop, which may paint where it lay.
  EndDragImage(d.ShowsImage);
  if (!d.Started) return;
  const POINT screen = d.Pos;
  if (d.Object) d.Object->DragPos = screen;
  TControl* target = drop && d.Accepted ? d.Target : nullptr;
  TObject* source = d.OwnObject ? static_cast<TObject*>(this) : d.Object;
  POINT p{0, 0};
  if (d.Target && !target) {
    bool ignored = false;
    POINT tp = TargetPoint(d.Target, screen);
    d.Target->DragOver(source, tp.x, tp.y, dsDragLeave, ignored);
  }
  try {
    if (target) {
      p = TargetPoint(target, screen);
      if (d.Object) d.Object->Dropped = true, d.Object->DragTarget = target;
      target->DragDrop(source, p.x, p.y);
    }
    DoEndDrag(target, p.x, p.y);
  } catch (...) {
    if (d.OwnObject) delete d.Object;
    throw;
  }
  if (d.OwnObject) delete d.Object;
}

// While this control drags, its captured mouse messages move and drop.
bool TControl::HandleDragMessage(TMessage& m) {
  if (g_drag.Source != this) return false;
  switch (m.Msg) {
    case WM_MOUSEMOVE: {
      const POINT screen =
          ClientToScreen({static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))});
      g_drag.Pos = screen;
      if (!g_drag.Started) {
        if (std::abs(screen.x - g_drag.Start.x) < g_drag.Threshold &&
            std::abs(screen.y - g_drag.Start.y) < g_drag.Threshold)
          return false;
        g_drag.Started = true;
        DoStartDrag(g_drag.Object);
        StartDragImage();
      }
      MoveDragImage(screen);
      TControl* target = FindDragTarget(screen, false);
      TObject* source = DragSource();
      if (target != g_drag.Target) {
        if (g_drag.Target) {
          bool ignored = false;
          POINT tp = TargetPoint(g_drag.Target, screen);
          g_drag.Target->DragOver(source, tp.x, tp.y, dsDragLeave, ignored);
        }
        g_drag.Target = target;
        g_drag.Accepted = false;
        if (target) {
          POINT tp = TargetPoint(target, screen);
          target->DragOver(source, tp.x, tp.y, dsDragEnter, g_drag.Accepted);
        }
      } else if (target) {
        POINT tp = TargetPoint(target, screen);
        target->DragOver(source, tp.x, tp.y, dsDragMove, g_drag.Accepted);
      }
      if (g_drag.Object) {
        g_drag.Object->DragPos = screen;
        ::SetCursor(Screen->Cursors(g_drag.Object->GetDragCursor(g_drag.Accepted, screen.x, screen.y)));
      }
      return true;
    }
    case WM_LBUTTONUP: {
      // The drop happens where the button comes up.
      POINT screen = ClientToScreen({static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))});
      g_drag.Pos = screen;
      const bool started = g_drag.Started;
      EndDrag(true);
      return started;
    }
    case WM_RBUTTONDOWN:
    case CM_CANCELMODE:
      EndDrag(false);
      return true;
  }
  return false;
}

// --- TControl -------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(new TFont) {
  ControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FFont->OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
  if (g_drag.Source == this) EndDrag(false);
  if (g_drag.Target == this) g_drag.Target = nullptr;
  if (FParent) FParent->RemoveControl(this);
  FActionLink.reset();
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (FParent) FParent->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

void TControl::SetParentComponent(TComponent* parent) {
  if (auto* w = dynamic_cast<TWinControl*>(parent)) SetParent(w);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::GetChildren(const TGetChildProc& proc, TComponent* root) {
  if (auto* w = dynamic_cast<TWinControl*>(this))
    for (TControl* c : w->FControls)
      if (c->Owner() == root) proc(c);
  TComponent::GetChildren(proc, root);
}

TCustomForm* TControl::GetParentForm() const {
  const TControl* c = this;
  while (c->FParent) c = c->FParent;
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  InvalidateControl(FVisible, false);
  const bool resized = width != FWidth || height != FHeight;
  FLeft = left;
  FTop = top;
  FWidth = std::max(width, 0);
  FHeight = std::max(height, 0);
  Invalidate();
  if (resized) Resize();
  RequestAlign();
}

RECT TControl::GetClientRect() { return {0, 0, FWidth, FHeight}; }
void TControl::SetClientWidth(int w) { SetWidth(w); }
void TControl::SetClientHeight(int h) { SetHeight(h); }

POINT TControl::ClientOrigin() {
  // A window knows its client area's place, borders and caption included.
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->FHandle) {
    POINT p{0, 0};
    ::ClientToScreen(w->FHandle, &p);
    return p;
  }
  if (!FParent) return {FLeft, FTop};
  POINT p = FParent->ClientOrigin();
  return {p.x + FLeft, p.y + FTop};
}

POINT TControl::ClientToScreen(POINT p) {
  POINT o = ClientOrigin();
  return {p.x + o.x, p.y + o.y};
}

POINT TControl::ScreenToClient(POINT p) {
  POINT o = ClientOrigin();
  return {p.x - o.x, p.y - o.y};
}

void TControl::SetAlign(TAlign align) {
  if (align == FAlign) return;
  FAlign = align;
  if (align == alLeft || align == alRight || align == alClient) Anchors = {akLeft, akTop, akBottom};
  if (align == alTop || align == alBottom) Anchors = {akLeft, akTop, akRight};
  RequestAlign();
}

void TControl::RequestAlign() {
  if (FParent) FParent->AlignControls(this);
}

bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetVisible(bool visible) {
  if (visible == FVisible) return;
  InvalidateControl(true, false);
  FVisible = visible;
  Perform(CM_VISIBLECHANGED, visible);
  RequestAlign();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetParentFont(bool value) {
  if (value == FParentFont) return;
  FParentFont = value;
  if (value) ReadFontFromParent();
}

void TControl::ReadFontFromParent() {
  if (!FParent) return;
  FFont->Assign(FParent->Font());
  FParentFont = true;  // the assignment above counted as an own change
}

void TControl::SetColor(TColor color) {
  if (color == FColor) return;
  FColor = color;
  FParentColor = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
  if (value == FParentColor) return;
  FParentColor = value;
  if (value && FParent) {
    FColor = FParent->GetColor();
    Perform(CM_COLORCHANGED);
  }
}

std::string TControl::GetText() { return FText; }

void TControl::SetText(const std::string& text) {
  if (text == FText) return;
  FText = text;
  Perform(CM_TEXTCHANGED);
}

void TControl::SetShowHint(bool v) {
  FShowHint = v;
  FParentShowHint = false;
}

void TControl::SetParentShowHint(bool v) {
  FParentShowHint = v;
  if (v && FParent) FShowHint = FParent->GetShowHint();
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = menu;
  if (menu) menu->FreeNotification(this);
}

void TControl::SetCursor(TCursor cursor) {
  if (cursor == FCursor) return;
  FCursor = cursor;
  Perform(CM_CURSORCHANGED);
}

TBasicAction* TControl::GetAction() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TControl::SetAction(TBasicAction* action) {
  if (!action) {
    FActionLink.reset();
    return;
  }
  if (!FActionLink) FActionLink = std::make_unique<TControlActionLink>(this);
  FActionLink->SetAction(action);
  ActionChange(action, ComponentState.Contains(csLoading));
  if (auto* a = dynamic_cast<TCustomAction*>(action)) FActionLink->SetChecked(a->GetChecked());
  FActionLink->Remember();
  action->FreeNotification(this);
}

void TControl::ActionChange(TBasicAction* sender, bool checkDefaults) {
  auto* a = dynamic_cast<TCustomAction*>(sender);
  if (!a) return;
  if (!checkDefaults || GetCaption().empty()) SetCaption(a->GetCaption());
  if (!checkDefaults || FEnabled) SetEnabled(a->GetEnabled());
  if (!checkDefaults || FHint.empty()) SetHint(a->GetHint());
  if (!checkDefaults || FVisible) SetVisible(a->GetVisible());
  if (!checkDefaults || HelpContext == 0) HelpContext = a->HelpContext;
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FPopupMenu) FPopupMenu = nullptr;
  if (FActionLink && component == FActionLink->Action()) FActionLink.reset();
}

void TControl::Loaded() {
  TComponent::Loaded();
  if (FParent) {
    if (FParentFont) ReadFontFromParent();
    if (FParentColor) FColor = FParent->GetColor();
    if (FParentShowHint) FShowHint = FParent->GetShowHint();
  }
  RequestAlign();
}

void TControl::BringToFront() { SetZOrder(true); }
void TControl::SendToBack() { SetZOrder(false); }

void TControl::SetZOrder(bool topMost) {
  if (!FParent) return;
  auto& v = FParent->FControls;
  RemoveFrom(v, this);
  if (topMost)
    v.push_back(this);
  else
    v.insert(v.begin(), this);
  Invalidate();
}

void TControl::InvalidateControl(bool isVisible, bool isOpaque) {
  if (!isVisible || !FParent || !FParent->HandleAllocated()) return;
  // A window that does not show is painted whole when it comes to show:
  // while a form is being set up, its controls' changes cost no visit to
  // the window manager each.
  if (!IsWindowVisible(FParent->FHandle)) return;
  RECT r = BoundsRect();
  InvalidateRect(FParent->FHandle, &r, !isOpaque);
}

void TControl::Invalidate() { InvalidateControl(FVisible, ControlStyle.Contains(csOpaque)); }

void TControl::Repaint() {
  if (!FVisible || !FParent || !FParent->HandleAllocated()) return;
  Invalidate();
  FParent->Update();
}

void TControl::Update() {
  if (FParent) FParent->Update();
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage m{msg, wParam, lParam, 0};
  WndProc(m);
  return m.Result;
}

bool TControl::MouseCapture() const {
  if (auto* w = dynamic_cast<const TWinControl*>(this)) return w->FHandle && GetCapture() == w->FHandle;
  return FParent && FParent->FCaptureControl == this;
}

void TControl::SetMouseCapture(bool value) {
  if (auto* w = dynamic_cast<TWinControl*>(this)) {
    if (value)
      SetCapture(w->Handle());
    else if (MouseCapture())
      ReleaseCapture();
    return;
  }
  if (!FParent) return;
  if (value) {
    FParent->FCaptureControl = this;
    SetCapture(FParent->Handle());
  } else if (FParent->FCaptureControl == this) {
    FParent->FCaptureControl = nullptr;
    if (GetCapture() == FParent->FHandle) ReleaseCapture();
  }
}

void TControl::Click() {
  // A client's own OnClick runs alone; without one the action executes.
  if (OnClick)
    OnClick(this);
  else if (FActionLink && FActionLink->Action())
    FActionLink->Execute(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}
void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::Resize() {
  if (OnResize && !ComponentState.Contains(csLoading)) OnResize(this);
}

void TControl::FontChanged() {
  FParentFont = false;
  Perform(CM_FONTCHANGED);
}
void TControl::ColorChanged() { Invalidate(); }
void TControl::TextChanged() { Invalidate(); }
void TControl::EnabledChanged() { Invalidate(); }
void TControl::VisibleChanged() {}

void TControl::HandleMouseMessage(TMessage& m) {
  if (HandleDragMessage(m)) return;
  if (m.Msg == WM_LBUTTONDOWN && DragMode == dmAutomatic && FEnabled) {
    MouseDown(mbLeft, MouseShiftState(m.WParam), static_cast<short>(LOWORD(m.LParam)),
              static_cast<short>(HIWORD(m.LParam)));
    const POINT at = ClientToScreen({static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))});
    g_mousePoint = &at;
    BeginDrag(false);
    g_mousePoint = nullptr;
    return;
  }
  const int x = static_cast<short>(LOWORD(m.LParam)), y = static_cast<short>(HIWORD(m.LParam));
  TShiftState shift = MouseShiftState(m.WParam);
  switch (m.Msg) {
    case WM_MOUSEMOVE:
      if (!FMouseInControl) {
        FMouseInControl = true;
        if (auto* w = dynamic_cast<TWinControl*>(this)) {
          if (!w->FTrackingMouse && w->FHandle) {
            TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, w->FHandle, 0};
            w->FTrackingMouse = TrackMouseEvent(&t);
          }
          Perform(CM_MOUSEENTER);
        }
      }
      Application->HintMouseMessage(this);
      MouseMove(shift, x, y);
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (ControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
      ControlState.Include(csLButtonDown);
      if (m.Msg == WM_LBUTTONDBLCLK) {
        shift.Include(ssDouble);
        if (ControlStyle.Contains(csClickEvents) || ControlStyle.Contains(csDoubleClicks)) DblClick();
      } else {
        ControlState.Include(csClicked);
      }
      MouseDown(mbLeft, shift, x, y);
      return;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      if (m.Msg == WM_RBUTTONDBLCLK) shift.Include(ssDouble);
      MouseDown(mbRight, shift, x, y);
      return;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      if (m.Msg == WM_MBUTTONDBLCLK) shift.Include(ssDouble);
      MouseDown(mbMiddle, shift, x, y);
      return;
    case WM_LBUTTONUP: {
      const bool clicked = ControlState.Contains(csClicked);
      ControlState.Exclude(csLButtonDown).Exclude(csClicked);
      if (MouseCapture()) SetMouseCapture(false);
      const bool inside = x >= 0 && y >= 0 && x < FWidth && y < FHeight;
      // The handlers may free the control: nothing touches it afterwards.
      if (clicked && inside && ControlStyle.Contains(csClickEvents)) {
        MouseUp(mbLeft, shift, x, y);
        Click();
      } else {
        MouseUp(mbLeft, shift, x, y);
      }
      return;
    }
    case WM_RBUTTONUP:
      MouseUp(mbRight, shift, x, y);
      return;
    case WM_MBUTTONUP:
      MouseUp(mbMiddle, shift, x, y);
      return;
  }
}

void TControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP: {
      // Windowed controls let the system class see the press first.
      if (dynamic_cast<TWinControl*>(this)) DefaultHandler(m);
      if (FEnabled || m.Msg == WM_MOUSEMOVE) HandleMouseMessage(m);
      if (m.Msg == WM_RBUTTONUP && FPopupMenu && FPopupMenu->AutoPopup) {
        POINT p = ClientToScreen({static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))});
        FPopupMenu->PopupComponent = this;
        FPopupMenu->Popup(p.x, p.y);
      }
      return;
    }
    case CM_MOUSEENTER:
      FMouseInControl = true;
      if (OnMouseEnter) OnMouseEnter(this);
      return;
    case CM_MOUSELEAVE:
      FMouseInControl = false;
      if (OnMouseLeave) OnMouseLeave(this);
      return;
    case CM_FONTCHANGED:
      Invalidate();
      return;
    case CM_COLORCHANGED:
      ColorChanged();
      return;
    case CM_TEXTCHANGED:
      TextChanged();
      return;
    case CM_ENABLEDCHANGED:
      EnabledChanged();
      return;
    case CM_VISIBLECHANGED:
      VisibleChanged();
      return;
    case CM_PARENTFONTCHANGED:
      if (FParentFont) ReadFontFromParent();
      return;
    case CM_PARENTCOLORCHANGED:
      if (FParentColor && FParent) {
        FColor = FParent->GetColor();
        Perform(CM_COLORCHANGED);
        FParentColor = true;
      }
      return;
    case CM_PARENTSHOWHINTCHANGED:
      if (FParentShowHint && FParent) FShowHint = FParent->GetShowHint();
      return;
    case CM_HITTEST:
      m.Result = 1;
      return;
    case CM_DESIGNHITTEST:
      m.Result = 0;
      return;
  }
  DefaultHandler(m);
}

void TControl::DefaultHandler(TMessage& m) { m.Result = 0; }

// --- TWinControl ----------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), FBrush(new TBrush) {
  FBrush->SetColor(FColor);
}

TWinControl::~TWinControl() {
  ComponentState.Include(csDestroying);
  if (GetCapture() && GetCapture() == FHandle) ReleaseCapture();
  // Leaves the parent while still a windowed control: once this destructor
  // has run, the parent could no longer tell and would keep it in its tab
  // order.
  if (FParent) FParent->RemoveControl(this);
  // Children that other owners hold lose their parent, not their life.
  while (!FControls.empty()) FControls.back()->SetParent(nullptr);
  DestroyHandle();
}

TWinControl* TWinControl::FindControl(HWND wnd) {
  if (!wnd) return nullptr;
  if (const auto it = t_windows.find(wnd); it != t_windows.end()) return it->second;
  // A window of another program built on this layer carries the same
  // property, holding an address in that process: a window under the mouse
  // (WindowFromPoint) may well be one.
  DWORD pid = 0;
  GetWindowThreadProcessId(wnd, &pid);
  if (pid != GetCurrentProcessId()) return nullptr;
  return static_cast<TWinControl*>(GetPropA(wnd, kControlProp));
}

void TWinControl::CreateParams(TCreateParams& p) {
  p.Caption = FText;
  p.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (ControlStyle.Contains(csAcceptsControls)) p.Style |= WS_CLIPCHILDREN;
  if (FVisible) p.Style |= WS_VISIBLE;
  if (!FEnabled) p.Style |= WS_DISABLED;
  if (FTabStop) p.Style |= WS_TABSTOP;
  p.X = FLeft;
  p.Y = FTop;
  p.Width = FWidth;
  p.Height = FHeight;
  // Asked for its styles alone (the client area of a control without a
  // window), a control must not make its parent's window: a hidden form
  // would get every window of its controls while it is being read.
  p.WndParent = FParent ? FParent->FHandle : nullptr;
  p.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  p.WindowClass.lpfnWndProc = DefWindowProcA;
  // The system's shared arrow; loading it costs more than the rest of the
  // parameters, and they are asked for whenever a client area is measured.
  static const HCURSOR arrow = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  p.WindowClass.hCursor = arrow;
  p.WindowClass.hInstance = HInstance();
  p.WinClassName = ClassName();
}

void TWinControl::CreateSubClass(TCreateParams& p, const char* sysClass) {
  WNDCLASSA wc{};
  const HINSTANCE comctl = GetModuleHandleA("comctl32.dll");
  if (!GetClassInfoA(nullptr, sysClass, &wc) && !(comctl && GetClassInfoA(comctl, sysClass, &wc)))
    throw EOutOfResources(std::string("Window class not found: ") + sysClass);
  p.SysClassName = sysClass;
  const UINT keep = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  p.WindowClass = wc;
  p.WindowClass.style = (wc.style & ~keep) | (p.WindowClass.style & keep & wc.style) | (wc.style & CS_DBLCLKS);
}

HICON ClassSmallIcon(HINSTANCE module, LPCSTR name) {
  return static_cast<HICON>(LoadImageA(module, name, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                       GetSystemMetrics(SM_CYSMICON), LR_SHARED));
}

void TWinControl::CreateWnd() {
  TCreateParams p;
  CreateParams(p);
  if (p.WinClassName.empty()) p.WinClassName = ClassName();
  if (p.WndParent == nullptr && FParent && (p.Style & WS_CHILD)) p.WndParent = FParent->Handle();
  if (p.WndParent == nullptr && (p.Style & WS_CHILD)) throw EInvalidOperation("Control '" + GetName() + "' has no parent window");
  WNDCLASSA existing{};
  const HINSTANCE inst = HInstance();
  if (!GetClassInfoA(inst, p.WinClassName.c_str(), &existing)) {
    const WNDCLASSA& from = p.WindowClass;
    ClassProcs()[p.WinClassName] = from.lpfnWndProc ? from.lpfnWndProc : DefWindowProcA;
    WNDCLASSEXA wc{sizeof wc,     from.style,   InitWndProc,         from.cbClsExtra,
                   from.cbWndExtra, inst,        from.hIcon,          from.hCursor,
                   from.hbrBackground, from.lpszMenuName, p.WinClassName.c_str(), p.SmallIcon};
    if (!RegisterClassExA(&wc)) throw EOutOfResources("Cannot register window class " + p.WinClassName);
  }
  FSysClass = p.SysClassName;
  FDefWndProc = ClassProcs()[p.WinClassName];
  CreateWindowHandle(p);
  if (!FHandle) RaiseLastOSError();
}

namespace {

// Child windows get ids of their own: owner-draw questions asked after a
// window is made (WM_MEASUREITEM) name their control only by its id. Ids
// start above the dialog's standard buttons; once the range has been used up,
// an id still held by a sibling is skipped.
HMENU NextChildId(HWND parent) {
  constexpr UINT kFirst = 0x100, kLast = 0xBFFF;
  static UINT next = kFirst;
  static bool wrapped = false;
  for (UINT tries = 0; tries <= kLast - kFirst; ++tries) {
    const UINT id = next;
    if (++next > kLast) next = kFirst, wrapped = true;
    if (!wrapped || !GetDlgItem(parent, static_cast<int>(id))) return reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
  }
  return nullptr;
}

}  // namespace

void TWinControl::CreateWindowHandle(const TCreateParams& p) {
  TWinControl* previous = t_creating;
  t_creating = this;
  HMENU id = (p.Style & WS_CHILD) ? NextChildId(p.WndParent) : p.Menu;
  HWND wnd = CreateWindowExA(p.ExStyle, p.WinClassName.c_str(), p.Caption.c_str(), p.Style, p.X, p.Y, p.Width,
                             p.Height, p.WndParent, id, HInstance(), p.Param);
  t_creating = previous;
  if (wnd && !FHandle) {
    // A window that sent nothing during its creation.
    FHandle = wnd;
    BindControl(wnd, this);
    SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StdWndProc));
  }
  if (wnd && !p.SysClassName.empty()) {
    static std::map<std::string, ATOM> atoms;
    ATOM& atom = atoms[p.SysClassName];
    if (!atom) atom = GlobalAddAtomA(p.SysClassName.c_str());
    SetPropA(wnd, kSystemClassProp, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
  }
}

LRESULT CALLBACK TWinControl::InitWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  TWinControl* c = t_creating;
  if (!c) {
    // A window of our class made by someone else: plain default handling.
    return DefWindowProcA(wnd, msg, wp, lp);
  }
  t_creating = nullptr;
  c->FHandle = wnd;
  BindControl(wnd, c);
  SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StdWndProc));
  return StdWndProc(wnd, msg, wp, lp);
}

LRESULT CALLBACK TWinControl::StdWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Only windows of this process reach this procedure.
  TWinControl* c = BoundControl(wnd);
  if (!c) return DefWindowProcA(wnd, msg, wp, lp);
  TMessage m{msg, wp, lp, 0};
  try {
    c->WndProc(m);
  } catch (...) {
    Application->HandleException(c);
  }
  return m.Result;
}

void TWinControl::DefaultHandler(TMessage& m) {
  if (FHandle && FDefWndProc)
    m.Result = CallWindowProcA(FDefWndProc, FHandle, m.Msg, m.WParam, m.LParam);
  else
    m.Result = 0;
}

HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle;
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  if (FParent) FParent->HandleNeeded();
  if (!FHandle) CreateHandle();
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  ControlState.Include(csCreating);
  try {
    CreateWnd();
  } catch (...) {
    ControlState.Exclude(csCreating);
    throw;
  }
  ControlState.Exclude(csCreating);
  // The window's own z order follows the control list.
  if (!ChildHandlesWait())
    for (TControl* c : FControls)
      if (auto* w = dynamic_cast<TWinControl*>(c); w && !w->HandleWaits()) w->CreateHandle();
  SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), 0);
  RECT r;
  ::GetClientRect(FHandle, &r);
  FLastClientW = r.right;
  FLastClientH = r.bottom;
  CreateHandleDone();
  Realign();
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  ControlState.Include(csDestroyingHandle);
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  DestroyWnd();
  ControlState.Exclude(csDestroyingHandle);
}

void TWinControl::DestroyWnd() {
  if (!FHandle) return;
  // The window is the only holder of what the user typed.
  if (ControlStyle.Contains(csSetCaption) || !FSysClass.empty()) FText = GetText();
  DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle() {
  HWND wnd = FHandle;
  if (GetCapture() == wnd) ReleaseCapture();
  // Messages sent while the window goes still reach the object; after that
  // the class's own procedure takes over again.
  DestroyWindow(wnd);
  if (IsWindow(wnd)) UnbindControl(wnd);
  FHandle = nullptr;
  FTrackingMouse = false;
}

void TWinControl::RecreateWnd() {
  if (!FHandle || ControlState.Contains(csCreating)) return;
  const bool focused = Focused();
  // A form shows through ShowWindow, not through its style: one that was on
  // the screen comes back there.
  const bool shownForm = !FParent && IsWindowVisible(FHandle);
  DestroyHandle();
  CreateHandle();
  if (shownForm && FVisible && FHandle && !IsWindowVisible(FHandle)) ShowWindow(FHandle, SW_SHOWNA);
  if (focused && CanFocus()) SetFocus();
}

void TWinControl::InsertControl(TControl* control) {
  control->FParent = this;
  FControls.push_back(control);
  if (auto* w = dynamic_cast<TWinControl*>(control)) FTabList.push_back(w);
  if (!(control->ComponentState.Contains(csLoading))) {
    if (control->FParentFont) control->ReadFontFromParent();
    if (control->FParentColor) control->FColor = FColor;
    if (control->FParentShowHint) control->FShowHint = FShowHint;
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
      w->FBrush->SetColor(w->FColor);
      if (FHandle) w->CreateHandle();
    }
  }
  control->Invalidate();
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), TRUE);
  AlignControls(control);
}

void TWinControl::RemoveControl(TControl* control) {
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), FALSE);
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    w->DestroyHandle();
    FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), w), FTabList.end());
  } else {
    control->InvalidateControl(control->FVisible, false);
  }
  if (FCaptureControl == control) FCaptureControl = nullptr;
  if (FMouseControl == control) FMouseControl = nullptr;
  RemoveFrom(FControls, control);
  control->FParent = nullptr;
  if (auto* form = GetParentForm()) form->ControlRemoved(control);
  if (!ComponentState.Contains(csDestroying)) Realign();
}

bool TWinControl::ContainsControl(TControl* control) const {
  for (TControl* c = control; c; c = c->FParent)
    if (c == this) return true;
  return false;
}

TControl* TWinControl::ControlAtPos(POINT p, bool allowDisabled, bool allowWinControls) {
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    if (!allowWinControls && dynamic_cast<TWinControl*>(c)) continue;
    if (!c->FVisible || (!c->FEnabled && !allowDisabled)) continue;
    RECT r = c->BoundsRect();
    if (PtInRect(&r, p) && c->Perform(CM_HITTEST, 0, MAKELPARAM(p.x - r.left, p.y - r.top))) return c;
  }
  return nullptr;
}

void TWinControl::EnableAlign() {
  if (--FAlignLevel == 0 && FAlignPending) {
    FAlignPending = false;
    Realign();
  }
}

void TWinControl::AlignControls(TControl*) {
  if (FAlignLevel > 0 || ComponentState.Contains(csLoading)) {
    FAlignPending = true;
    return;
  }
  // Most parents align nothing: measuring their client area for each
  // child that loads would be the costliest part of reading a form.
  if (std::none_of(FControls.begin(), FControls.end(),
                   [](const TControl* c) { return c->FAlign != alNone && c->FVisible; }))
    return;
  RECT rect = GetClientRect();
  AdjustClientRect(rect);
  ++FAlignLevel;
  auto place = [&](TAlign which) {
    std::vector<TControl*> list;
    for (TControl* c : FControls)
      if (c->FAlign == which && c->FVisible) list.push_back(c);
    // Controls of one side keep their order of position.
    std::stable_sort(list.begin(), list.end(), [which](TControl* a, TControl* b) {
      switch (which) {
        case alTop: return a->FTop < b->FTop;
        case alBottom: return a->FTop + a->FHeight > b->FTop + b->FHeight;
        case alLeft: return a->FLeft < b->FLeft;
        case alRight: return a->FLeft + a->FWidth > b->FLeft + b->FWidth;
        default: return false;
      }
    });
    for (TControl* c : list) {
      const int w = rect.right - rect.left, h = rect.bottom - rect.top;
      switch (which) {
        case alTop:
          c->SetBounds(rect.left, rect.top, w, c->FHeight);
          rect.top += c->FHeight;
          break;
        case alBottom:
          c->SetBounds(rect.left, rect.bottom - c->FHeight, w, c->FHeight);
          rect.bottom -= c->FHeight;
          break;
        case alLeft:
          c->SetBounds(rect.left, rect.top, c->FWidth, h);
          rect.left += c->FWidth;
          break;
        case alRight:
          c->SetBounds(rect.right - c->FWidth, rect.top, c->FWidth, h);
          rect.right -= c->FWidth;
          break;
        case alClient:
          c->SetBounds(rect.left, rect.top, std::max(w, 0), std::max(h, 0));
          break;
        default: break;
      }
    }
  };
  place(alTop);
  place(alBottom);
  place(alLeft);
  place(alRight);
  place(alClient);
  --FAlignLevel;
}

void TWinControl::AnchorChildren(int dw, int dh) {
  if (dw == 0 && dh == 0) return;
  ++FAlignLevel;
  for (TControl* c : FControls) {
    if (c->FAlign != alNone) continue;
    int l = c->FLeft, t = c->FTop, w = c->FWidth, h = c->FHeight;
    if (c->Anchors.Contains(akRight)) {
      if (c->Anchors.Contains(akLeft))
        w += dw;
      else
        l += dw;
    }
    if (c->Anchors.Contains(akBottom)) {
      if (c->Anchors.Contains(akTop))
        h += dh;
      else
        t += dh;
    }
    c->SetBounds(l, t, w, h);
  }
  --FAlignLevel;
}

void TWinControl::Loaded() {
  TControl::Loaded();
  FBrush->SetColor(FColor);
  if (FAlignPending) {
    FAlignPending = false;
    Realign();
  }
}

int TWinControl::GetTabOrder() const {
  if (!FParent) return -1;
  auto& v = FParent->FTabList;
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!FParent) return;
  auto& v = FParent->FTabList;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  order = std::clamp(order, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + order, this);
}

void TWinControl::SetTabStop(bool v) {
  if (v == FTabStop) return;
  FTabStop = v;
  if (FHandle) {
    LONG_PTR style = GetWindowLongPtrA(FHandle, GWL_STYLE);
    SetWindowLongPtrA(FHandle, GWL_STYLE, v ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  }
  Perform(CM_TABSTOPCHANGED);
}

bool TWinControl::CanFocus() {
  for (TControl* c = this; c; c = c->FParent)
    if (!c->FVisible || !c->FEnabled) return false;
  return GetParentForm() != nullptr;
}

bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

void TWinControl::SetFocus() {
  if (auto* form = GetParentForm()) {
    form->FocusControl(this);
  } else {
    ::SetFocus(Handle());
  }
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) {
  for (TWinControl* c : FTabList) {
    list.push_back(c);
    c->GetTabOrderList(list);
  }
}

void TWinControl::SelectFirst() {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  for (TWinControl* c : list)
    if (c->FTabStop && c->CanFocus()) {
      c->SetFocus();
      return;
    }
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return;
  const int n = static_cast<int>(list.size());
  int start = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
  if (start == n) start = forward ? n - 1 : 0;
  for (int k = 1; k <= n; ++k) {
    TWinControl* c = list[((start + (forward ? k : -k)) % n + n) % n];
    if (c == current) break;
    if ((!checkTabStop || c->FTabStop) && c->CanFocus() && c->FParent) {
      c->SetFocus();
      return;
    }
  }
}

void TWinControl::ShowControl(TControl*) {
  if (FParent) FParent->ShowControl(this);
}

void TWinControl::Invalidate() {
  if (FHandle && IsWindowVisible(FHandle)) InvalidateRect(FHandle, nullptr, !ControlStyle.Contains(csOpaque));
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  if (FHandle) {
    // WM_WINDOWPOSCHANGED brings the new bounds back through UpdateBounds.
    SetWindowPos(FHandle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (FLeft != left || FTop != top || FWidth != width || FHeight != height) {
      // A window that refused (minimised) keeps what was asked for.
      FLeft = left, FTop = top, FWidth = width, FHeight = height;
    }
  } else {
    const bool resized = width != FWidth || height != FHeight;
    const int dw = width - FWidth, dh = height - FHeight;
    FLeft = left;
    FTop = top;
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    if (resized) {
      if (!ComponentState.Contains(csLoading) && FLastClientW >= 0) AnchorChildren(dw, dh);
      Resize();
      Realign();
    }
  }
  RequestAlign();
}

RECT TWinControl::GetClientRect() {
  if (FHandle) {
    RECT r;
    ::GetClientRect(FHandle, &r);
    return r;
  }
  TCreateParams p;
  CreateParams(p);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, p.Style & ~WS_CHILD, FALSE, p.ExStyle);
  return {0, 0, std::max<LONG>(0, FWidth - (frame.right - frame.left)), std::max<LONG>(0, FHeight - (frame.bottom - frame.top))};
}

void TWinControl::SetClientWidth(int w) { SetWidth(FWidth - ClientWidth() + w); }
void TWinControl::SetClientHeight(int h) { SetHeight(FHeight - ClientHeight() + h); }

bool TWinControl::Showing() const {
  if (!FHandle) return false;
  return IsWindowVisible(FHandle) != FALSE;
}

void TWinControl::SetText(const std::string& text) {
  if (FHandle) {
    if (GetText() == text) return;
    SetWindowTextA(FHandle, text.c_str());
    FText = text;
    Perform(CM_TEXTCHANGED);
    return;
  }
  TControl::SetText(text);
}

std::string TWinControl::GetText() {
  if (!FHandle) return FText;
  const int n = GetWindowTextLengthA(FHandle);
  std::string s(static_cast<size_t>(n) + 1, '\0');
  GetWindowTextA(FHandle, s.data(), n + 1);
  s.resize(strlen(s.c_str()));
  return s;
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
}

void TWinControl::ColorChanged() {
  FBrush->SetColor(FColor);
  Invalidate();
  for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(CM_PARENTCOLORCHANGED);
}

void TWinControl::EnabledChanged() {
  if (FHandle) EnableWindow(FHandle, FEnabled);
  Invalidate();
}

void TWinControl::VisibleChanged() { UpdateShowing(); }

void TWinControl::UpdateShowing() {
  if (!FHandle) {
    if (FVisible && FParent && FParent->HandleAllocated()) CreateHandle();
    return;
  }
  // Children whose windows waited for this one to show get them first.
  if (FVisible && !ChildHandlesWait())
    for (TControl* c : std::vector<TControl*>(FControls))
      if (auto* w = dynamic_cast<TWinControl*>(c); w && !w->FHandle) w->CreateHandle();
  ShowWindow(FHandle, FVisible ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::SetZOrder(bool topMost) {
  TControl::SetZOrder(topMost);
  if (FHandle)
    SetWindowPos(FHandle, topMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::UpdateBounds() {
  RECT r;
  GetWindowRect(FHandle, &r);
  if (GetWindowLongPtrA(FHandle, GWL_STYLE) & WS_CHILD) {
    HWND parent = ::GetParent(FHandle);
    if (parent) MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  }
  if (IsIconic(FHandle)) return;
  const bool resized = r.right - r.left != FWidth || r.bottom - r.top != FHeight;
  FLeft = r.left;
  FTop = r.top;
  FWidth = r.right - r.left;
  FHeight = r.bottom - r.top;
  if (resized) {
    RECT cr;
    ::GetClientRect(FHandle, &cr);
    if (FLastClientW >= 0) AnchorChildren(cr.right - FLastClientW, cr.bottom - FLastClientH);
    FLastClientW = cr.right;
    FLastClientH = cr.bottom;
    Realign();
    Resize();
  }
  if (FParent) FParent->AlignControls(this);
}

void TWinControl::Resize() { TControl::Resize(); }

bool TWinControl::WantsKey(WORD key) {
  if (Perform(CM_WANTSPECIALKEY, key, 0)) return true;
  // The message goes along so that a control of ours can claim a key for
  // its state of the moment. The system's edit controls are asked without
  // it: given one, they take themselves for a dialog's and close their
  // parent on Escape.
  MSG msg{FHandle, WM_KEYDOWN, key, 0, 0, {0, 0}};
  const LRESULT code = Perform(WM_GETDLGCODE, key, IsOwnClass() ? reinterpret_cast<LPARAM>(&msg) : 0);
  if (code & DLGC_WANTMESSAGE) return true;
  if (code & DLGC_WANTALLKEYS) return key != VK_TAB || (code & DLGC_WANTTAB);
  switch (key) {
    case VK_TAB: return (code & DLGC_WANTTAB) != 0;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: return (code & DLGC_WANTARROWS) != 0;
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_EXECUTE:
    case VK_CANCEL: return false;
  }
  return true;
}

bool TWinControl::IsMenuKey(WORD key, TShiftState shift) {
  if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) return false;
  const TShortCut sc = ShortCut(key, shift);
  for (TControl* c = this; c; c = c->Parent())
    if (TPopupMenu* popup = c->GetPopupMenu(); popup && popup->IsShortCut(sc)) return true;
  TCustomForm* form = GetParentForm();
  return form && form->IsShortCut(key, shift);
}

void TWinControl::ShowContextHelp() {
  for (TControl* c = this; c; c = c->Parent())
    if (c->HelpContext != 0) {
      Application->HelpContext(c->HelpContext);
      return;
    }
  TCustomForm* form = GetParentForm();
  if (form && form->HelpContext != 0) {
    Application->HelpContext(form->HelpContext);
    return;
  }
  // Nothing on the way names a topic: the help's contents.
  Application->HelpCommand(HELP_FINDER, 0);
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}
void TWinControl::KeyUp(WORD& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}
void TWinControl::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

bool TWinControl::DoKeyStroke(TMessage& m, bool (TWinControl::*preview)(TMessage&),
                              void (TWinControl::*handler)(WORD&, TShiftState)) {
  TCustomForm* form = GetParentForm();
  if (form && form != this && form->KeyPreview && (form->*preview)(m)) return true;
  WORD key = static_cast<WORD>(m.WParam);
  (this->*handler)(key, KeyDataToShiftState(m.LParam));
  m.WParam = key;
  return key == 0;
}

bool TWinControl::DoKeyDown(TMessage& m) { return DoKeyStroke(m, &TWinControl::DoKeyDown, &TWinControl::KeyDown); }
bool TWinControl::DoKeyUp(TMessage& m) { return DoKeyStroke(m, &TWinControl::DoKeyUp, &TWinControl::KeyUp); }

bool TWinControl::DoKeyPress(TMessage& m) {
  TCustomForm* form = GetParentForm();
  if (form && form != this && form->KeyPreview && form->DoKeyPress(m)) return true;
  char key = static_cast<char>(m.WParam);
  KeyPress(key);
  m.WParam = static_cast<unsigned char>(key);
  return key == 0;
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}
void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::PaintWindow(HDC dc) {
  TMessage m{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
  DefaultHandler(m);
}

void TWinControl::PaintControls(HDC dc, TControl* first) {
  bool started = first == nullptr;
  for (TControl* c : FControls) {
    if (!started) {
      started = c == first;
      if (!started) continue;
    }
    if (dynamic_cast<TWinControl*>(c) || !c->FVisible) continue;
    RECT r = c->BoundsRect();
    if (!RectVisible(dc, &r)) continue;
    const int saved = SaveDC(dc);
    POINT org;
    GetViewportOrgEx(dc, &org);
    SetViewportOrgEx(dc, org.x + r.left, org.y + r.top, nullptr);
    IntersectClipRect(dc, 0, 0, r.right - r.left, r.bottom - r.top);
    if (HPALETTE palette = c->GetPalette()) {
      SelectPalette(dc, palette, TRUE);
      RealizePalette(dc);
    }
    c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    RestoreDC(dc, saved);
  }
}

void TWinControl::PaintHandler(TMessage& m) {
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  PAINTSTRUCT ps{};
  if (!dc) dc = BeginPaint(FHandle, &ps);
  if (DoubleBuffered && !m.WParam) {
    // Everything goes into a bitmap first, erase included (with the memory
    // DC in both parameters, so that a control can tell it from the
    // system's erase), then to the screen at once.
    RECT r;
    ::GetClientRect(FHandle, &r);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, std::max<LONG>(r.right, 1), std::max<LONG>(r.bottom, 1));
    HGDIOBJ old = SelectObject(mem, bmp);
    try {
      Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(mem), reinterpret_cast<LPARAM>(mem));
      TMessage inner{WM_PAINT, reinterpret_cast<WPARAM>(mem), 0, 0};
      PaintHandler(inner);
      BitBlt(dc, 0, 0, r.right, r.bottom, mem, 0, 0, SRCCOPY);
    } catch (...) {
      SelectObject(mem, old);
      DeleteObject(bmp);
      DeleteDC(mem);
      EndPaint(FHandle, &ps);
      throw;
    }
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    EndPaint(FHandle, &ps);
    return;
  }
  try {
    const int saved = SaveDC(dc);
    // Windowless children are drawn over the face; keep the face off them
    // only when they are opaque.
    for (TControl* c : FControls) {
      if (dynamic_cast<TWinControl*>(c) || !c->FVisible || !c->ControlStyle.Contains(csOpaque)) continue;
      RECT r = c->BoundsRect();
      ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
    // A control with a palette paints through it; the form realised it.
    if (HPALETTE palette = GetPalette()) {
      SelectPalette(dc, palette, TRUE);
      RealizePalette(dc);
    }
    PaintWindow(dc);
    RestoreDC(dc, saved);
    PaintControls(dc, nullptr);
  } catch (...) {
    if (!m.WParam) EndPaint(FHandle, &ps);
    throw;
  }
  if (!m.WParam) EndPaint(FHandle, &ps);
}

void TWinControl::PaintTo(HDC dc, int x, int y) {
  const int saved = SaveDC(dc);
  SetViewportOrgEx(dc, x, y, nullptr);
  IntersectClipRect(dc, 0, 0, FWidth, FHeight);
  TMessage m{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
  PaintHandler(m);
  RestoreDC(dc, saved);
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c))
      if (w->FVisible && w->FHandle) w->PaintTo(dc, x + w->FLeft, y + w->FTop);
}

bool TWinControl::ReflectToChild(TMessage& m) {
  HWND child = nullptr;
  UINT cn = 0;
  // Messages that name the child in lParam.
  static const std::pair<UINT, UINT> byHandle[] = {{WM_COMMAND, CN_COMMAND},       {WM_VKEYTOITEM, CN_VKEYTOITEM},
                                                   {WM_CHARTOITEM, CN_CHARTOITEM}, {WM_HSCROLL, CN_HSCROLL},
                                                   {WM_VSCROLL, CN_VSCROLL}};
  for (auto [msg, reflected] : byHandle)
    if (m.Msg == msg) {
      child = reinterpret_cast<HWND>(m.LParam);
      cn = reflected;
    }
  switch (m.Msg) {
    case WM_NOTIFY:
      child = reinterpret_cast<NMHDR*>(m.LParam)->hwndFrom;
      cn = CN_NOTIFY;
      break;
    case WM_DRAWITEM: {
      auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
      if (d->CtlType == ODT_MENU) {
        if (!TMenuItem::DispatchDrawItem(d)) return false;
        m.Result = TRUE;
        return true;
      }
      child = d->hwndItem;
      cn = CN_DRAWITEM;
      break;
    }
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
      if (mi->CtlType == ODT_MENU) {
        if (!TMenuItem::DispatchMeasureItem(mi)) return false;
        m.Result = TRUE;
        return true;
      }
      // During the child's own CreateWindowEx it is not yet attached: it is
      // the one being made.
      TWinControl* target = t_creating;
      if (!target) {
        child = GetDlgItem(FHandle, static_cast<int>(mi->CtlID));
        target = FindControl(child);
      }
      if (!target) return false;
      m.Result = target->Perform(CN_MEASUREITEM, m.WParam, m.LParam);
      return true;
    }
    case WM_COMPAREITEM:
      child = reinterpret_cast<COMPAREITEMSTRUCT*>(m.LParam)->hwndItem;
      cn = CN_COMPAREITEM;
      break;
    case WM_DELETEITEM:
      child = reinterpret_cast<DELETEITEMSTRUCT*>(m.LParam)->hwndItem;
      cn = CN_DELETEITEM;
      break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      child = reinterpret_cast<HWND>(m.LParam);
      cn = CN_CTLCOLORMSGBOX + (m.Msg - WM_CTLCOLORMSGBOX);
      break;
    default:
      if (!cn) return false;
  }
  TWinControl* target = FindControl(child);
  if (!target || target == this) return false;
  m.Result = target->Perform(cn, m.WParam, m.LParam);
  return true;
}

bool TWinControl::RouteMouseToChild(TMessage& m) {
  POINT p{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
  TControl* target = FCaptureControl;
  if (!target) {
    target = ControlAtPos(p, false);
    if (m.Msg == WM_MOUSEMOVE && target != FMouseControl) {
      TControl* old = FMouseControl;
      FMouseControl = target;
      if (old) old->Perform(CM_MOUSELEAVE);
      if (target) target->Perform(CM_MOUSEENTER);
      if (!FTrackingMouse) {
        TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, FHandle, 0};
        FTrackingMouse = TrackMouseEvent(&t);
      }
    }
  }
  if (!target) return false;
  if (m.Msg == WM_LBUTTONDOWN && target->ControlStyle.Contains(csCaptureMouse)) {
    FCaptureControl = target;
    SetCapture(FHandle);
  }
  const LPARAM lp = MAKELPARAM(p.x - target->FLeft, p.y - target->FTop);
  if (m.Msg == WM_LBUTTONUP && FCaptureControl == target) {
    // The release ends the capture before the handlers run: a click handler
    // may show a modal window.
    FCaptureControl = nullptr;
    if (GetCapture() == FHandle) ReleaseCapture();
  }
  m.Result = target->Perform(m.Msg, m.WParam, lp);
  return true;
}

void TWinControl::WMSetCursor(TMessage& m) {
  if (reinterpret_cast<HWND>(m.WParam) == FHandle && LOWORD(m.LParam) == HTCLIENT) {
    TCursor cursor = Screen->GetCursor();
    if (cursor == crDefault) {
      POINT p;
      GetCursorPos(&p);
      ::ScreenToClient(FHandle, &p);
      TControl* c = ControlAtPos(p, false);
      cursor = c ? c->FCursor : FCursor;
    }
    if (cursor != crDefault) {
      ::SetCursor(Screen->Cursors(cursor));
      m.Result = TRUE;
      return;
    }
  }
  DefaultHandler(m);
}

void TWinControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT:
      if (IsOwnClass() || ControlCount() > 0) {
        PaintHandler(m);
        return;
      }
      break;
    case WM_PRINTCLIENT:
      if (IsOwnClass()) {
        TMessage p{WM_PAINT, m.WParam, 0, 0};
        PaintHandler(p);
        return;
      }
      break;
    case WM_ERASEBKGND:
      // A buffered control erases in its paint.
      if (DoubleBuffered && m.WParam != static_cast<WPARAM>(m.LParam)) {
        m.Result = 1;
        return;
      }
      if (IsOwnClass()) {
        RECT r;
        ::GetClientRect(FHandle, &r);
        ::FillRect(reinterpret_cast<HDC>(m.WParam), &r, FBrush->Handle());
        m.Result = 1;
        return;
      }
      break;
    case WM_SETFOCUS:
      if (auto* form = GetParentForm()) form->SetFocusedControl(this);
      break;
    case WM_SETCURSOR:
      WMSetCursor(m);
      return;
    case WM_MOUSELEAVE:
      FTrackingMouse = false;
      if (FMouseControl) {
        TControl* old = FMouseControl;
        FMouseControl = nullptr;
        old->Perform(CM_MOUSELEAVE);
      }
      if (FMouseInControl) Perform(CM_MOUSELEAVE);
      return;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
      if (RouteMouseToChild(m)) return;
      break;
    case WM_CANCELMODE:
      if (FCaptureControl) {
        TControl* c = FCaptureControl;
        FCaptureControl = nullptr;
        c->Perform(CM_CANCELMODE);
      }
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (DoKeyDown(m)) return;
      // Short-cuts run whichever control has the focus.
      if (IsMenuKey(static_cast<WORD>(m.WParam), KeyDataToShiftState(m.LParam))) return;
      if (m.Msg == WM_KEYDOWN && m.WParam == VK_F1 && KeyDataToShiftState(m.LParam).Empty()) {
        ShowContextHelp();
        return;
      }
      if (m.Msg == WM_KEYDOWN && !WantsKey(static_cast<WORD>(m.WParam))) {
        if (TCustomForm* form = GetParentForm())
          if (form->Perform(CM_DIALOGKEY, m.WParam, m.LParam)) return;
      }
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (DoKeyUp(m)) return;
      break;
    case WM_CHAR:
      if (DoKeyPress(m)) return;
      // The form took Enter, Escape or Tab as a dialog key: no beep from
      // the control.
      if ((m.WParam == VK_RETURN || m.WParam == VK_ESCAPE || m.WParam == VK_TAB) &&
          !WantsKey(static_cast<WORD>(m.WParam)))
        return;
      break;
    case WM_SYSCHAR:
      if (TCustomForm* form = GetParentForm())
        if (form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam)) return;
      break;
    case WM_WINDOWPOSCHANGED:
      DefaultHandler(m);
      if (FHandle) UpdateBounds();
      return;
    case WM_SIZE:
      DefaultHandler(m);
      return;
    case WM_SYSCOLORCHANGE:
      for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(CM_SYSCOLORCHANGE);
      break;
    case WM_NOTIFYFORMAT:
      m.Result = NFR_ANSI;
      return;
    case WM_NCDESTROY:
      DefaultHandler(m);
      UnbindControl(FHandle);
      RemovePropA(FHandle, kSystemClassProp);
      // The system class's procedure takes over what comes after.
      SetWindowLongPtrA(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FDefWndProc ? FDefWndProc : DefWindowProcA));
      FHandle = nullptr;
      return;
    case CM_FONTCHANGED:
      if (FHandle) {
        SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), TRUE);
        Invalidate();
      }
      for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(CM_PARENTFONTCHANGED);
      return;
    case CM_PARENTCOLORCHANGED:
      TControl::WndProc(m);
      FBrush->SetColor(FColor);
      return;
    case CM_PARENTSHOWHINTCHANGED:
      TControl::WndProc(m);
      for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(CM_PARENTSHOWHINTCHANGED);
      return;
    case CM_SYSCOLORCHANGE:
      // Only top-level windows hear of new system colours: the news goes
      // down to every control that draws with them.
      for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(CM_SYSCOLORCHANGE);
      return;
    case CM_ENTER:
      DoEnter();
      return;
    case CM_EXIT:
      DoExit();
      return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
      for (TControl* c : std::vector<TControl*>(FControls)) {
        auto* w = dynamic_cast<TWinControl*>(c);
        if (w && (!w->FVisible || !w->FEnabled)) continue;
        if (!c->FVisible) continue;
        if (c->Perform(m.Msg, m.WParam, m.LParam)) {
          m.Result = 1;
          return;
        }
      }
      return;
    case CN_CTLCOLORMSGBOX:
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORDLG:
    case CN_CTLCOLORSCROLLBAR:
    case CN_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(m.WParam);
      SetTextColor(dc, ColorToRGB(FFont->GetColor()));
      SetBkColor(dc, ColorToRGB(FBrush->GetColor()));
      m.Result = reinterpret_cast<LRESULT>(FBrush->Handle());
      return;
    }
    case CN_KEYDOWN:
    case CN_KEYUP:
    case CN_CHAR:
    case CN_SYSKEYDOWN:
    case CN_SYSCHAR:
      m.Result = 0;
      return;
    case WM_MENUCHAR:
      // The accelerators of owner-drawn items of a menu this window owns.
      m.Result = TMenuItem::DispatchMenuChar(reinterpret_cast<HMENU>(m.LParam), static_cast<char>(LOWORD(m.WParam)));
      if (m.Result) return;
      break;
    default:
      if (ReflectToChild(m)) return;
  }
  TControl::WndProc(m);
}

// --- canvases and windowless controls -------------------------------------

void TControlCanvas::FreeHandle() {
  if (!FOwnDC) return;
  HDC dc = FOwnDC;
  SetHandle(nullptr);
  ReleaseDC(FWnd, dc);
  FOwnDC = nullptr;
  FWnd = nullptr;
}

void TControlCanvas::CreateHandle() {
  TWinControl* w = dynamic_cast<TWinControl*>(FControl);
  HWND wnd = w ? w->Handle() : FControl->Parent() ? FControl->Parent()->Handle() : nullptr;
  if (!wnd) return;
  FWnd = wnd;
  FOwnDC = GetDCEx(wnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
  if (!w) {
    SetViewportOrgEx(FOwnDC, FControl->GetLeft(), FControl->GetTop(), nullptr);
    IntersectClipRect(FOwnDC, 0, 0, FControl->GetWidth(), FControl->GetHeight());
  }
  SetHandle(FOwnDC);
}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner), FCanvas(new TControlCanvas(this)) {}
TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::WndProc(TMessage& m) {
  if (m.Msg == WM_PAINT && m.WParam) {
    FCanvas->FreeHandle();
    FCanvas->SetHandle(reinterpret_cast<HDC>(m.WParam));
    try {
      Paint();
    } catch (...) {
      FCanvas->SetHandle(nullptr);
      throw;
    }
    FCanvas->SetHandle(nullptr);
    return;
  }
  TControl::WndProc(m);
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(new TControlCanvas(this)) {}
TCustomControl::~TCustomControl() {
  FCanvas.reset();
}

void TCustomControl::PaintWindow(HDC dc) {
  FCanvas->FreeHandle();
  FCanvas->SetHandle(dc);
  try {
    Paint();
  } catch (...) {
    FCanvas->SetHandle(nullptr);
    throw;
  }
  FCanvas->SetHandle(nullptr);
}

// --- utility windows ------------------------------------------------------

namespace {

const char kUtilClass[] = "ClasslibUtilWindow";

LRESULT CALLBACK UtilWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* method = reinterpret_cast<std::function<void(TMessage&)>*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
  if (!method || msg == WM_NCCREATE) return DefWindowProcA(wnd, msg, wp, lp);
  TMessage m{msg, wp, lp, 0};
  try {
    // A handler may deallocate this window: copy the method first.
    auto keep = *method;
    keep(m);
  } catch (...) {
    Application->HandleException(nullptr);
  }
  return m.Result;
}

}  // namespace

HWND AllocateHWnd(std::function<void(TMessage&)> method) {
  WNDCLASSA wc{};
  if (!GetClassInfoA(HInstance(), kUtilClass, &wc)) {
    wc.lpfnWndProc = UtilWndProc;
    wc.hInstance = HInstance();
    wc.lpszClassName = kUtilClass;
    RegisterClassA(&wc);
  }
  HWND wnd = CreateWindowExA(WS_EX_TOOLWINDOW, kUtilClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, HInstance(), nullptr);
  if (!wnd) RaiseLastOSError();
  // System messages the method leaves alone get their default answers
  // (a hidden window must still agree to WM_QUERYENDSESSION).
  auto* holder = new std::function<void(TMessage&)>([method = std::move(method), wnd](TMessage& m) {
    if (m.Msg == WM_QUERYENDSESSION) m.Result = TRUE;
    if (method) method(m);
  });
  SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(holder));
  return wnd;
}

void DeallocateHWnd(HWND wnd) {
  if (!wnd) return;
  auto* method = reinterpret_cast<std::function<void(TMessage&)>*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
  SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
  DestroyWindow(wnd);
  delete method;
}

}  // namespace classlib

namespace classlib {

CLASSLIB_DESCRIBE(TControl, c) {
  c.Property("Left", &TControl::GetLeft, &TControl::SetLeft);
  c.Property("Top", &TControl::GetTop, &TControl::SetTop);
  c.Property("Width", &TControl::GetWidth, &TControl::SetWidth);
  c.Property("Height", &TControl::GetHeight, &TControl::SetHeight);
  c.Property("ClientWidth", [](TControl* t) { return t->ClientWidth(); }, &TControl::SetClientWidth).Stored(false);
  c.Property("ClientHeight", [](TControl* t) { return t->ClientHeight(); }, &TControl::SetClientHeight).Stored(false);
  c.Property("Align", &TControl::GetAlign, &TControl::SetAlign).Default(alNone);
  c.Property("Anchors", &TControl::Anchors).Default(TAnchors{akLeft, akTop});
  c.Property("Visible", &TControl::GetVisible, &TControl::SetVisible).Default(true);
  c.Property("Enabled", &TControl::GetEnabled, &TControl::SetEnabled).Default(true);
  c.Property("Font", &TControl::Font, &TControl::SetFont);
  c.Property("ParentFont", &TControl::GetParentFont, &TControl::SetParentFont).Default(true);
  c.Property("Color", &TControl::GetColor, &TControl::SetColor).Type(ColorTypeInfo());
  c.Property("ParentColor", &TControl::GetParentColor, &TControl::SetParentColor);
  c.Property("Caption", &TControl::GetCaption, &TControl::SetCaption);
  c.Property("Text", &TControl::GetText, &TControl::SetText).Stored(false);
  c.Property("Hint", &TControl::GetHint, &TControl::SetHint);
  c.Property("ShowHint", &TControl::GetShowHint, &TControl::SetShowHint);
  c.Property("ParentShowHint", &TControl::GetParentShowHint, &TControl::SetParentShowHint).Default(true);
  c.Property("PopupMenu", &TControl::GetPopupMenu, &TControl::SetPopupMenu);
  c.Property("Cursor", &TControl::GetCursor, &TControl::SetCursor).Default(crDefault);
  c.Property("HelpContext", &TControl::HelpContext).Default(0);
  c.Property("Action", &TControl::GetAction, &TControl::SetAction);
  c.Property("OnClick", &TControl::OnClick);
  c.Property("OnDblClick", &TControl::OnDblClick);
  c.Property("OnMouseDown", &TControl::OnMouseDown);
  c.Property("OnMouseUp", &TControl::OnMouseUp);
  c.Property("OnMouseMove", &TControl::OnMouseMove);
  c.Property("OnMouseEnter", &TControl::OnMouseEnter);
  c.Property("OnMouseLeave", &TControl::OnMouseLeave);
  c.Property("OnResize", &TControl::OnResize);
}

CLASSLIB_DESCRIBE(TWinControl, c) {
  c.Property("TabOrder", &TWinControl::GetTabOrder, &TWinControl::SetTabOrder);
  c.Property("TabStop", &TWinControl::GetTabStop, &TWinControl::SetTabStop);
  c.Property("DoubleBuffered", &TWinControl::DoubleBuffered).Default(false);
  c.Property("OnEnter", &TWinControl::OnEnter);
  c.Property("OnExit", &TWinControl::OnExit);
  c.Property("OnKeyDown", &TWinControl::OnKeyDown);
  c.Property("OnKeyUp", &TWinControl::OnKeyUp);
  c.Property("OnKeyPress", &TWinControl::OnKeyPress);
}

CLASSLIB_DESCRIBE(TControlCanvas, c) {}
CLASSLIB_DESCRIBE(TGraphicControl, c) {}
CLASSLIB_DESCRIBE(TCustomControl, c) {}

}  // namespace classlib
