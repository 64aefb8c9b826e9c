#include "classlib/Forms.h"

#include <algorithm>

#include "classlib/ActnList.h"
#include "classlib/Buttons.h"
#include "classlib/ComCtrls.h"
#include "classlib/Grids.h"
#include "classlib/FormResource.h"
#include "classlib/ResourceModule.h"
#include "classlib/Dialogs.h"
#include "classlib/ExtCtrls.h"
#include "classlib/StdCtrls.h"
#include "classlib/Menus.h"
#include "classlib/Spin.h"
#include "classlib/Threads.h"
#include "classlib/StartTrace.h"

namespace classlib {

namespace {

TApplication* MakeApplication() { return new TApplication(nullptr); }
TScreen* MakeScreen() { return new TScreen(nullptr); }

TScreen* g_screen = MakeScreen();
TApplication* g_application = MakeApplication();

const char kAppClass[] = "TApplication";

LRESULT CALLBACK AppWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

struct TDisabledWindows {
  HWND self;
  std::vector<HWND> list;
};

BOOL CALLBACK DisableWindow(HWND wnd, LPARAM lp) {
  auto* d = reinterpret_cast<TDisabledWindows*>(lp);
  if (wnd != d->self && IsWindowVisible(wnd) && IsWindowEnabled(wnd)) {
    d->list.push_back(wnd);
    EnableWindow(wnd, FALSE);
  }
  return TRUE;
}

int CALLBACK AddFontName(const LOGFONTA* f, const TEXTMETRICA*, DWORD, LPARAM lp) {
  auto* v = reinterpret_cast<std::vector<std::string>*>(lp);
  if (f->lfFaceName[0] != '@') v->push_back(f->lfFaceName);
  return 1;
}

}  // namespace

TApplication* const& Application = g_application;
TScreen* const& Screen = g_screen;

bool ReadFormResource(TComponent* root, const std::string& resourceName, TReadMode mode) {
  return ReadFormResource(root, resourceName, mode, ResourceModule());
}

bool ReadFormResource(TComponent* root, const std::string& resourceName, TReadMode mode, HINSTANCE module) {
  HRSRC res = FindResourceA(module, resourceName.c_str(), reinterpret_cast<LPCSTR>(RT_RCDATA));
  if (!res) return false;
  TResourceModuleScope scope(module);
  HGLOBAL data = LoadResource(module, res);
  const char* text = data ? static_cast<const char*>(LockResource(data)) : nullptr;
  if (!text) return false;
  ReadComponentText(root, std::string_view(text, SizeofResource(module, res)), mode);
  return true;
}

namespace {
std::string ResourceNameOf(const TComponent* c) {
  std::string name = c->ClassName();
  CharUpperA(name.data());
  return name;
}

// The first component field of the root that the read left without a
// component of its class; empty when every one is there.
std::string MissingField(TComponent* root) {
  for (const TClass* c = &root->ClassType(); c; c = c->Parent)
    for (const TFieldEntry& f : c->OwnFields) {
      TComponent* found = root->FindComponent(f.Name);
      if (!found || !found->InheritsFrom(f.FieldClass())) return f.Name;
    }
  return {};
}

class EModuleForm : public Exception {
 public:
  using Exception::Exception;
};

// Reads the root's own resource; without one, Loaded runs here instead of
// in the reader.
void LoadRootResource(TComponent* root) {
  root->ComponentState.Include(csLoading);
  bool read = false;
  const HINSTANCE program = HInstance();
  const int before = root->ComponentCount();
  try {
    try {
      read = ReadFormResource(root, ResourceNameOf(root), TReadMode::Create);
      // The program's code uses every component it names: a module's form
      // without one would crash it later, far from the cause.
      if (read && ResourceModule() != program)
        if (const std::string missing = MissingField(root); !missing.empty())
          throw EModuleForm(Format(SModuleFormIncomplete, ResourceNameOf(root), missing));
    } catch (const Exception& e) {
      // A language module is another file: a form it describes wrongly
      // must not keep the window from opening. What the failed read
      // created goes, and the program's own form is read instead.
      if (ResourceModule() == program) throw;
      while (root->ComponentCount() > before) root->Components(root->ComponentCount() - 1)->Free();
      root->ComponentState.Include(csLoading);
      read = ReadFormResource(root, ResourceNameOf(root), TReadMode::Create, program);
      // Still handling the refusal: the user learns why the window is
      // not translated.
      if (dynamic_cast<const EModuleForm*>(&e)) Application->HandleException(root);
    }
    // A module that does not describe the form leaves it as the program
    // has it.
    if (!read && ResourceModule() != program)
      read = ReadFormResource(root, ResourceNameOf(root), TReadMode::Create, program);
  } catch (...) {
    root->ComponentState.Exclude(csLoading);
    throw;
  }
  if (!read) root->Loaded();
  root->ComponentState.Exclude(csLoading);
}
}  // namespace

// --- TCustomForm ------------------------------------------------------------

// The frame of MDI children: the main form when it is an MDI form, else the
// first MDI form of the screen.
TCustomForm* MDIFrame() {
  if (TCustomForm* main = Application->MainForm(); main && main->GetFormStyle() == fsMDIForm) return main;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i)->GetFormStyle() == fsMDIForm) return Screen->Forms(i);
  return nullptr;
}

TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner), FIcon(new TIcon), FPixelsPerInch(ScreenPixelsPerInch()) {
  ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FVisible = false;
  FParentFont = false;
  FParentColor = false;
  FColor = clBtnFace;
  FBrush->SetColor(FColor);
  FLeft = 200;
  FTop = 100;
  FWidth = 320;
  FHeight = 240;
  FormState.Include(fsCreating);
  Screen->FForms.push_back(this);
}

TCustomForm::~TCustomForm() {
  BeforeDestruction();
  ComponentState.Include(csDestroying);
  auto& forms = Screen->FForms;
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  if (Screen->FActiveForm == this) {
    Screen->FActiveForm = nullptr;
    Screen->FActiveControl = nullptr;
  }
  if (Application->FMainForm == this) Application->FMainForm = nullptr;
  if (Application->FHintControl && GetParentForm() == this) Application->CancelHint();
}

void TCustomForm::FinishCreate() {
  if (FCreated) return;
  FCreated = true;
  if (StartTracing()) StartMark("reading", ClassName());
  try {
    LoadRootResource(this);
  } catch (...) {
    FormState.Exclude(fsCreating);
    throw;
  }
  FormState.Exclude(fsCreating);
  FCreateRan = true;
  if (StartTracing()) StartMark("read", ClassName());
  DoCreate();
  if (StartTracing()) StartMark("created", ClassName());
  // MDI children show as soon as they exist.
  if (FVisible || FFormStyle == fsMDIChild) {
    // A form whose resource says Visible shows now.
    FVisible = false;
    Show();
  }
}

void TCustomForm::BeforeDestruction() {
  if (!FDestroyed) {
    FDestroyed = true;
    if (FCreateRan) DoDestroy();
  }
  TWinControl::BeforeDestruction();
}

void TCustomForm::SetPixelsPerInch(int value) {
  if (value > 0) FPixelsPerInch = value;
}

namespace {
void ScaleControls(TWinControl* parent, int m, int d) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    // Edges are scaled, not sizes: controls that touched still touch.
    const int l = MulDiv(c->GetLeft(), m, d), t = MulDiv(c->GetTop(), m, d);
    const int r = MulDiv(c->GetLeft() + c->GetWidth(), m, d), b = MulDiv(c->GetTop() + c->GetHeight(), m, d);
    c->SetBounds(l, t, r - l, b - t);
    if (!c->GetParentFont()) c->Font()->SetHeight(MulDiv(c->Font()->GetHeight(), m, d));
    if (auto* w = dynamic_cast<TWinControl*>(c)) ScaleControls(w, m, d);
  }
}
}  // namespace

void TCustomForm::ScaleBy(int m, int d) {
  if (m == d || m <= 0 || d <= 0) return;
  DisableAlign();
  const int cw = ClientWidth(), ch = ClientHeight();
  ScaleControls(this, m, d);
  // Controls that take the form's font follow it.
  FFont->SetHeight(MulDiv(FFont->GetHeight(), m, d));
  SetClientWidth(MulDiv(cw, m, d));
  SetClientHeight(MulDiv(ch, m, d));
  EnableAlign();
}

void TCustomForm::Loaded() {
  // Before the controls' own Loaded, while nothing anchors or aligns yet.
  const int screen = ScreenPixelsPerInch();
  if (Scaled && FPixelsPerInch != screen) ScaleBy(screen, FPixelsPerInch);
  FPixelsPerInch = screen;
  TWinControl::Loaded();
  if (FActiveControl && !ContainsControl(FActiveControl)) FActiveControl = nullptr;
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == opRemove) {
    if (component == FMenu) FMenu = nullptr;
    if (component == FActiveControl) FActiveControl = nullptr;
    if (component == FFocusedControl) FFocusedControl = nullptr;
  }
}

void TCustomForm::ControlRemoved(TControl* control) {
  if (FActiveControl && (FActiveControl == control || control == FActiveControl || 
      (dynamic_cast<TWinControl*>(control) && static_cast<TWinControl*>(control)->ContainsControl(FActiveControl))))
    FActiveControl = nullptr;
  if (FFocusedControl && (FFocusedControl == control ||
      (dynamic_cast<TWinControl*>(control) && static_cast<TWinControl*>(control)->ContainsControl(FFocusedControl))))
    FFocusedControl = nullptr;
  if (Screen->FActiveControl == control) Screen->FActiveControl = nullptr;
}

void TCustomForm::DoCreate() {
  // What OnCreate raises is shown like any handler's error; the form exists.
  try {
    if (OnCreate) OnCreate(this);
  } catch (...) {
    Application->HandleException(this);
  }
}
void TCustomForm::DoDestroy() {
  // A form is freed from destructors and from the end of the program: what
  // OnDestroy raises is shown, and the freeing goes on.
  try {
    if (OnDestroy) OnDestroy(this);
  } catch (...) {
    Application->HandleException(this);
  }
}
void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}
void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}
void TCustomForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}
void TCustomForm::Activate() {
  if (OnActivate) OnActivate(this);
}
void TCustomForm::Deactivate() {
  if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  p.ExStyle = 0;
  p.WndParent = Application->Handle();
  p.WindowClass.style = CS_DBLCLKS;
  switch (FBorderStyle) {
    case bsNone: p.Style |= WS_POPUP; break;
    case bsSingle: p.Style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable: p.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
      p.Style |= WS_POPUP | WS_CAPTION;
      p.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      break;
    case bsToolWindow:
      p.Style |= WS_CAPTION | WS_BORDER;
      p.ExStyle |= WS_EX_TOOLWINDOW;
      break;
    case bsSizeToolWin:
      p.Style |= WS_CAPTION | WS_THICKFRAME;
      p.ExStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  if (FBorderStyle != bsNone) {
    if (FBorderIcons.Contains(biSystemMenu)) p.Style |= WS_SYSMENU;
    if (FBorderStyle != bsDialog) {
      if (FBorderIcons.Contains(biMinimize)) p.Style |= WS_MINIMIZEBOX;
      if (FBorderIcons.Contains(biMaximize)) p.Style |= WS_MAXIMIZEBOX;
    }
    if (FBorderIcons.Contains(biHelp) &&
        (FBorderStyle == bsDialog || !(FBorderIcons.Contains(biMinimize) || FBorderIcons.Contains(biMaximize))))
      p.ExStyle |= WS_EX_CONTEXTHELP;
  }
  // Only a caption with a system menu that is neither a tool window's nor
  // a dialog frame's shows the class's icon; giving a class an icon costs
  // Wine a conversion of the picture when the class is registered.
  if ((p.Style & WS_SYSMENU) && !(p.ExStyle & (WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME))) {
    static const HICON icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    static const HICON small = ClassSmallIcon(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    p.WindowClass.hIcon = icon;
    p.SmallIcon = small;
  }
  if (FFormStyle == fsStayOnTop) p.ExStyle |= WS_EX_TOPMOST;
  if (FPosition == poDefault || FPosition == poDefaultPosOnly) {
    p.X = CW_USEDEFAULT;
    p.Y = CW_USEDEFAULT;
  }
  if (FFormStyle == fsMDIChild) {
    TCustomForm* frame = MDIFrame();
    p.WndParent = frame ? frame->FClientHandle : nullptr;
    p.Style = (p.Style & ~WS_POPUP) | WS_CHILD;
    p.ExStyle = (p.ExStyle & ~(WS_EX_TOPMOST | WS_EX_DLGMODALFRAME)) | WS_EX_MDICHILD;
  }
}

void TCustomForm::CreateWnd() {
  if (FFormStyle == fsMDIChild) {
    // The frame's client window must exist before a child can live in it.
    TCustomForm* frame = MDIFrame();
    if (!frame || frame == this) throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
    frame->HandleNeeded();
  }
  TWinControl::CreateWnd();
}

bool TCustomForm::HasMenuBar() const {
  // A dialog frame takes no menu; an MDI child's goes to its frame's bar.
  return FMenu && FMenu->Items()->Count() > 0 && FBorderStyle != bsDialog && FFormStyle != fsMDIChild;
}

RECT TCustomForm::GetClientRect() {
  RECT r = TWinControl::GetClientRect();
  if (!FHandle && HasMenuBar()) r.bottom = std::max<LONG>(0, r.bottom - GetSystemMetrics(SM_CYMENU));
  return r;
}

void TCustomForm::CreateWindowHandle(const TCreateParams& params) {
  // Made with its bar, the window has its client area from the start: a bar
  // set afterwards would shrink it and move every control that is aligned.
  if (!HasMenuBar() || (params.Style & WS_CHILD)) {
    TWinControl::CreateWindowHandle(params);
    return;
  }
  TCreateParams withMenu = params;
  withMenu.Menu = FMenu->Handle();
  TWinControl::CreateWindowHandle(withMenu);
}

void TCustomForm::CreateHandleDone() {
  if (FFormStyle == fsMDIForm && !FClientHandle) {
    // Child windows get the command numbers from 0xFF00 on, far from the
    // menus' own.
    CLIENTCREATESTRUCT ccs{nullptr, 0xFF00};
    FClientHandle = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL,
                                    0, 0, 0, 0, FHandle, nullptr, HInstance(), &ccs);
    if (!FClientHandle) RaiseLastOSError();
    Realign();
  }
  if (FIcon && !FIcon->Empty()) {
    SendMessageA(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(FIcon->Handle()));
    SendMessageA(FHandle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(FIcon->Handle()));
  }
  if (FMenu && ::GetMenu(FHandle) == FMenu->Handle())
    FMenu->SetWindowHandle(FHandle);
  else if (FMenu)
    SetMenu(FMenu);
}

void TCustomForm::DestroyWnd() {
  // The menu belongs to the menu component, not to the window.
  if (FHandle && FMenu) ::SetMenu(FHandle, nullptr);
  TWinControl::DestroyWnd();
  // The client went with the frame, and the children's windows with it.
  FClientHandle = nullptr;
}

void TCustomForm::DestroyWindowHandle() {
  // The MDI client keeps a list of its children: it destroys them itself.
  HWND client = FFormStyle == fsMDIChild && FHandle ? ::GetParent(FHandle) : nullptr;
  if (client) SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(FHandle), 0);
  if (FHandle) TWinControl::DestroyWindowHandle();
}

void TCustomForm::DefaultHandler(TMessage& m) {
  if (FHandle && FFormStyle == fsMDIForm && FClientHandle && m.Msg != WM_SIZE) {
    // DefFrameProc would size the client over the whole client area,
    // aligned controls included: AlignControls places it instead.
    m.Result = DefFrameProcA(FHandle, FClientHandle, m.Msg, m.WParam, m.LParam);
    return;
  }
  if (FHandle && FFormStyle == fsMDIChild) {
    m.Result = DefMDIChildProcA(FHandle, m.Msg, m.WParam, m.LParam);
    return;
  }
  TWinControl::DefaultHandler(m);
}

void TCustomForm::AlignControls(TControl* control) {
  TWinControl::AlignControls(control);
  if (!FClientHandle) return;
  // The MDI client takes what the aligned controls leave.
  RECT r = GetClientRect();
  AdjustClientRect(r);
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->GetVisible()) continue;
    const RECT b = c->BoundsRect();
    switch (c->GetAlign()) {
      case alTop: r.top = std::max(r.top, b.bottom); break;
      case alBottom: r.bottom = std::min(r.bottom, b.top); break;
      case alLeft: r.left = std::max(r.left, b.right); break;
      case alRight: r.right = std::min(r.right, b.left); break;
      default: break;
    }
  }
  MoveWindow(FClientHandle, r.left, r.top, std::max<LONG>(0, r.right - r.left), std::max<LONG>(0, r.bottom - r.top), TRUE);
}

std::vector<HWND> TCustomForm::MDIChildWindows() const {
  std::vector<HWND> list;
  if (!FClientHandle) return list;
  for (HWND w = GetWindow(FClientHandle, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
    // The client's own title windows of minimised children are not children.
    if (GetWindow(w, GW_OWNER) == nullptr) list.push_back(w);
  return list;
}

int TCustomForm::MDIChildCount() {
  int n = 0;
  for (HWND w : MDIChildWindows())
    if (dynamic_cast<TCustomForm*>(FindControl(w))) ++n;
  return n;
}

TCustomForm* TCustomForm::MDIChildren(int i) {
  int n = 0;
  for (HWND w : MDIChildWindows())
    if (auto* f = dynamic_cast<TCustomForm*>(FindControl(w)))
      if (n++ == i) return f;
  throw EListError("List index out of bounds (" + std::to_string(i) + ")");
}

TCustomForm* TCustomForm::ActiveMDIChild() {
  if (!FClientHandle) return nullptr;
  auto active = reinterpret_cast<HWND>(SendMessageA(FClientHandle, WM_MDIGETACTIVE, 0, 0));
  return dynamic_cast<TCustomForm*>(FindControl(active));
}

void TCustomForm::Cascade() {
  if (FClientHandle) SendMessageA(FClientHandle, WM_MDICASCADE, 0, 0);
}

void TCustomForm::Tile() {
  if (FClientHandle)
    SendMessageA(FClientHandle, WM_MDITILE, TileMode == tbHorizontal ? MDITILE_HORIZONTAL : MDITILE_VERTICAL, 0);
}

void TCustomForm::ArrangeIcons() {
  if (FClientHandle) SendMessageA(FClientHandle, WM_MDIICONARRANGE, 0, 0);
}

void TCustomForm::Next() {
  if (FClientHandle) SendMessageA(FClientHandle, WM_MDINEXT, 0, 0);
}

void TCustomForm::Previous() {
  if (FClientHandle) SendMessageA(FClientHandle, WM_MDINEXT, 0, 1);
}

void TCustomForm::PaintWindow(HDC dc) {
  if (OnPaint) {
    TForm* f = static_cast<TForm*>(this);
    TCanvas* c = f->Canvas();
    c->SetHandle(dc);
    try {
      OnPaint(this);
    } catch (...) {
      c->SetHandle(nullptr);
      throw;
    }
    c->SetHandle(nullptr);
  }
}

TCanvas* TForm::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<TControlCanvas>(this);
  return FCanvas.get();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
  if (icons == FBorderIcons) return;
  FBorderIcons = icons;
  RecreateWnd();
}

void TCustomForm::SetPosition(TPosition position) { FPosition = position; }

void TCustomForm::SetFormStyle(TFormStyle style) {
  if (style == FFormStyle) return;
  const bool mdi = style == fsMDIChild || style == fsMDIForm || FFormStyle == fsMDIChild || FFormStyle == fsMDIForm;
  FFormStyle = style;
  if (FHandle && mdi) {
    RecreateWnd();
    return;
  }
  if (FHandle)
    SetWindowPos(FHandle, style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetWindowState(TWindowState state) {
  if (state == FWindowState) return;
  FWindowState = state;
  if (FHandle && IsWindowVisible(FHandle)) ApplyWindowState();
}

void TCustomForm::ApplyWindowState() {
  static const int cmd[] = {SW_RESTORE, SW_SHOWMINNOACTIVE, SW_SHOWMAXIMIZED};
  ShowWindow(FHandle, cmd[FWindowState]);
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == FActiveControl) return;
  if (control && (control == this || control->GetParentForm() != this))
    throw EInvalidOperation("Invalid control for the form's focus");
  if (ComponentState.Contains(csLoading)) {
    FActiveControl = control;
    return;
  }
  if (control && Showing() && FActive) {
    FocusControl(control);
  } else {
    FActiveControl = control;
  }
}

void TCustomForm::SetMenu(TMainMenu* menu) {
  if (FMenu && FMenu != menu) FMenu->RemoveFreeNotification(this);
  FMenu = menu;
  if (menu) menu->FreeNotification(this);
  if (FHandle && FBorderStyle != bsDialog) {
    ::SetMenu(FHandle, menu ? menu->Handle() : nullptr);
    if (menu) menu->SetWindowHandle(FHandle);
  }
}

void TCustomForm::ApplyPosition() {
  if (FPositioned) return;
  FPositioned = true;
  // An MDI child lies in its frame's client, where the screen's places mean nothing.
  if (FFormStyle == fsMDIChild) return;
  TCustomForm* center = nullptr;
  switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter: {
      RECT wa = Screen->WorkAreaRect();
      SetBounds(wa.left + (wa.right - wa.left - FWidth) / 2, wa.top + (wa.bottom - wa.top - FHeight) / 2, FWidth,
                FHeight);
      return;
    }
    case poMainFormCenter: center = Application->MainForm(); break;
    case poOwnerFormCenter: center = dynamic_cast<TCustomForm*>(GetOwner()); break;
    default: return;
  }
  if (!center || center == this) center = nullptr;
  if (center) {
    SetBounds(center->FLeft + (center->FWidth - FWidth) / 2, center->FTop + (center->FHeight - FHeight) / 2, FWidth,
              FHeight);
  } else {
    RECT wa = Screen->WorkAreaRect();
    SetBounds(wa.left + (wa.right - wa.left - FWidth) / 2, wa.top + (wa.bottom - wa.top - FHeight) / 2, FWidth,
              FHeight);
  }
}

void TCustomForm::PlacedHandleNeeded() {
  if (FHandle || FPositioned) {
    HandleNeeded();
    return;
  }
  // Placed before its window exists, the window is made in its place:
  // moving it afterwards costs a round of messages to the window and to
  // the display before the user sees anything.
  const int width = FWidth, height = FHeight;
  ApplyPosition();
  HandleNeeded();
  // Making the window changed its size (a menu bar, its limits): the place
  // follows the size it has.
  if (FWidth != width || FHeight != height) {
    FPositioned = false;
    ApplyPosition();
  }
}

TMonitor* TCustomForm::Monitor() {
  if (FHandle) return Screen->MonitorFromWindow(FHandle);
  return Screen->MonitorFromRect(BoundsRect());
}

bool TCustomForm::Showing() const { return FVisible && FHandle && IsWindowVisible(FHandle); }

void TCustomForm::SetVisible(bool visible) {
  if (ComponentState.Contains(csLoading) || FormState.Contains(fsCreating)) {
    FVisible = visible;
    return;
  }
  if (visible == FVisible && (!visible || Showing())) return;
  if (visible) {
    PlacedHandleNeeded();
    ApplyPosition();
    FVisible = true;
    DoShow();
    if (!FVisible) return;  // OnShow hid it again
    if (StartTracing()) StartMark("showing", ClassName());
    // The window first, then the application window that gives it its
    // task-bar button: the user waits for the one, not the other.
    const bool main = Application->MainForm() == this;
    if (main && FWindowState == wsNormal) {
      ShowWindow(FHandle, SW_SHOW);
      ShowWindow(Application->Handle(), SW_SHOWNOACTIVATE);
    } else {
      // A main form that starts minimised or maximised needs its button
      // before it changes state.
      if (main) ShowWindow(Application->Handle(), SW_SHOWNOACTIVATE);
      if (FWindowState == wsNormal)
        ShowWindow(FHandle, SW_SHOW);
      else
        ApplyWindowState();
    }
    if (!FActiveControl) {
      std::vector<TWinControl*> list;
      GetTabOrderList(list);
      for (TWinControl* c : list)
        if (c->GetTabStop() && c->CanFocus()) {
          FActiveControl = c;
          break;
        }
    }
    if (FActiveControl && GetActiveWindow() == FHandle) FocusControl(FActiveControl);
  } else {
    FVisible = false;
    if (FHandle) {
      DoHide();
      ShowWindow(FHandle, SW_HIDE);
    }
  }
}

void TCustomForm::Show() {
  SetVisible(true);
  if (FHandle && FFormStyle == fsMDIChild) {
    SendMessageA(::GetParent(FHandle), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(FHandle), 0);
  } else if (FHandle) {
    SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(FHandle);
  }
}

void TCustomForm::SetFocus() {
  if (!FVisible || !FEnabled) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  ::SetFocus(Handle());
}

void TCustomForm::FocusControl(TWinControl* control) {
  FActiveControl = control;
  if (!FHandle || !IsWindowVisible(FHandle)) return;
  if (control) {
    if (!control->CanFocus()) return;
    ::SetFocus(control->Handle());
    // Exit and enter run now, not only when WM_SETFOCUS comes: another
    // program may hold the system's focus at this moment.
    SetFocusedControl(control);
  } else {
    ::SetFocus(FHandle);
  }
}

void TCustomForm::SetFocusedControl(TWinControl* control) {
  if (control == this) control = nullptr;
  if (control) FActiveControl = control;
  Screen->FActiveForm = this;
  Screen->FActiveControl = control;
  if (control == FFocusedControl) return;
  TWinControl* old = FFocusedControl;
  FFocusedControl = control;
  // Exit the old chain up to the common parent, then enter the new one.
  std::vector<TWinControl*> exits, enters;
  for (TWinControl* c = old; c && c != this; c = c->FParent)
    if (!control || !c->ContainsControl(control)) exits.push_back(c);
  for (TWinControl* c = control; c && c != this; c = c->FParent)
    if (!old || !c->ContainsControl(old)) enters.push_back(c);
  for (TWinControl* c : exits) {
    c->Perform(CM_EXIT);
    if (FFocusedControl != control) return;  // a handler moved the focus on
  }
  for (auto it = enters.rbegin(); it != enters.rend(); ++it) {
    (*it)->Perform(CM_ENTER);
    if (FFocusedControl != control) return;
  }
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  if (FormState.Contains(fsModal)) {
    ModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  // An MDI child goes to its icon unless the close event frees it.
  TCloseAction action = Application->MainForm() == this ? caFree : FFormStyle == fsMDIChild ? caMinimize : caHide;
  DoClose(action);
  if (action == caNone) return;
  if (Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree: Release(); break;
    default: break;
  }
}

void TCustomForm::CloseModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    DoClose(action);
  }
  switch (action) {
    case caNone: ModalResult = mrNone; break;
    case caFree: Release(); break;
    default: break;
  }
}

void TCustomForm::Release() {
  if (FHandle)
    PostMessageA(FHandle, CM_RELEASE, 0, 0);
  else
    delete this;
}

int TCustomForm::ShowModal() {
  if (FVisible || !FEnabled || FormState.Contains(fsModal))
    throw EInvalidOperation("Cannot make a visible window modal");
  if (GetCapture()) SendMessageA(GetCapture(), WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  HWND previous = GetActiveWindow();
  FormState.Include(fsModal);
  ModalResult = mrNone;
  PlacedHandleNeeded();
  // Every other window of this thread is disabled for the dialog's lifetime.
  TDisabledWindows disabled{FHandle, {}};
  EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&disabled));
  ++Application->FModalLevel;
  Application->FModalForms.push_back(this);
  auto restore = [&] {
    auto& modal = Application->FModalForms;
    modal.erase(std::remove(modal.begin(), modal.end(), this), modal.end());
    // Outside commands held for this loop run from the main loop.
    if (--Application->FModalLevel == 0 && !Application->FDeferredCommands.empty())
      PostMessageA(Application->Handle(), CM_DEFERREDCOMMAND, 0, 0);
    for (HWND w : disabled.list)
      if (IsWindow(w)) EnableWindow(w, TRUE);
    if (FHandle) {
      if (previous && IsWindow(previous) && previous != FHandle) SetActiveWindow(previous);
      FVisible = false;
      SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      DoHide();
    }
    FormState.Exclude(fsModal);
  };
  try {
    Show();
    // A loop opened after the application was told to end ends at once: the
    // wait for a message could otherwise last for ever.
    do {
      if (!Application->Terminated()) Application->HandleMessage();
      if (Application->Terminated())
        ModalResult = mrCancel;
      else if (ModalResult != mrNone)
        CloseModal();
    } while (ModalResult == mrNone);
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return ModalResult;
}

namespace {
void CollectControls(TWinControl* parent, std::vector<TControl*>& list) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    list.push_back(c);
    if (auto* w = dynamic_cast<TWinControl*>(c)) CollectControls(w, list);
  }
}
}  // namespace

bool TCustomForm::PaletteChanged(bool foreground) {
  if (!FHandle) return false;
  std::vector<TControl*> controls{this};
  CollectControls(this, controls);
  bool realised = false;
  for (TControl* c : controls) {
    HPALETTE palette = c->GetPalette();
    if (!palette) continue;
    auto* w = dynamic_cast<TWinControl*>(c);
    HWND wnd = w && w->HandleAllocated() ? w->FHandle : c->Parent() && c->Parent()->HandleAllocated() ? c->Parent()->FHandle : nullptr;
    if (!wnd) continue;
    HDC dc = GetDC(wnd);
    HPALETTE old = SelectPalette(dc, palette, !(foreground && !realised));
    const UINT changed = RealizePalette(dc);
    SelectPalette(dc, old, TRUE);
    ReleaseDC(wnd, dc);
    realised = true;
    if (changed != 0 && changed != GDI_ERROR) c->Invalidate();
  }
  return realised;
}

bool TCustomForm::IsShortCut(WORD key, TShiftState shift) {
  bool handled = false;
  if (OnShortCut) OnShortCut(this, key, shift, handled);
  if (handled) return true;
  const TShortCut sc = ShortCut(key, shift);
  if (FMenu && FMenu->IsShortCut(sc)) return true;
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* list = dynamic_cast<TCustomActionList*>(Components(i)))
      if (list->IsShortCut(sc)) return true;
  // The frame's menu serves its MDI children.
  if (FFormStyle == fsMDIChild)
    if (TCustomForm* frame = MDIFrame(); frame && frame != this) return frame->IsShortCut(key, shift);
  return false;
}

bool TCustomForm::DoKeyDown(TMessage& m) {
  if (TWinControl::DoKeyDown(m)) return true;
  return false;
}
bool TCustomForm::DoKeyUp(TMessage& m) { return TWinControl::DoKeyUp(m); }
bool TCustomForm::DoKeyPress(TMessage& m) { return TWinControl::DoKeyPress(m); }

void TCustomForm::CMDialogKey(TMessage& m) {
  const WORD key = static_cast<WORD>(m.WParam);
  const bool ctrlOrAlt = GetKeyState(VK_MENU) < 0 || GetKeyState(VK_CONTROL) < 0;
  if (!ctrlOrAlt) {
    switch (key) {
      case VK_TAB:
        SelectNext(FFocusedControl ? FFocusedControl : FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
        m.Result = 1;
        return;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        // Arrows move among the focused control's siblings, tab stops or
        // not (a group of radio buttons); controls that want arrows keep them.
        if (FFocusedControl && FFocusedControl->Parent()) {
          FFocusedControl->Parent()->SelectNext(FFocusedControl, key == VK_RIGHT || key == VK_DOWN, false);
          m.Result = 1;
        }
        return;
    }
  }
  // Enter and Escape go to the default and cancel buttons.
  TWinControl::WndProc(m);
}

void TCustomForm::CMDialogChar(TMessage& m) { TWinControl::WndProc(m); }

void TCustomForm::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_CLOSE:
      Close();
      return;
    case WM_ACTIVATE: {
      const bool active = LOWORD(m.WParam) != WA_INACTIVE;
      DefaultHandler(m);
      if (active != FActive) {
        FActive = active;
        if (active) {
          Screen->FActiveForm = this;
          auto& forms = Screen->FForms;
          forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
          forms.insert(forms.begin(), this);
          if (FActiveControl && FActiveControl->CanFocus())
            ::SetFocus(FActiveControl->Handle());
          Activate();
        } else {
          Deactivate();
        }
      } else if (active && FActiveControl && FActiveControl->CanFocus()) {
        ::SetFocus(FActiveControl->Handle());
      }
      m.Result = 0;
      return;
    }
    case WM_SETFOCUS:
      // The form itself takes no keys: pass the focus to its control.
      if (FActiveControl && FActiveControl != this && FActiveControl->CanFocus()) {
        ::SetFocus(FActiveControl->Handle());
        return;
      }
      break;
    case WM_COMMAND:
      // Menu commands (no control window) go to the menu items.
      if (m.LParam == 0 && HIWORD(m.WParam) == 0 && FMenu && FMenu->DispatchCommand(LOWORD(m.WParam))) return;
      break;
    case WM_INITMENUPOPUP:
      if (FMenu && FMenu->DispatchPopup(reinterpret_cast<HMENU>(m.WParam))) return;
      break;
    case WM_SYSCOMMAND:
      if ((m.WParam & 0xFFF0) == SC_MINIMIZE && Application->MainForm() == this) {
        Application->Minimize();
        return;
      }
      break;
    case WM_QUERYENDSESSION:
      m.Result = CloseQuery();
      return;
    case WM_MDIACTIVATE:
      // An MDI child is activated inside its frame, not as a window of its own.
      if (FFormStyle == fsMDIChild) {
        const bool active = reinterpret_cast<HWND>(m.LParam) == FHandle;
        DefaultHandler(m);
        if (active != FActive) {
          FActive = active;
          if (active) Activate();
          else Deactivate();
        }
        return;
      }
      break;
    case WM_QUERYNEWPALETTE:
      m.Result = PaletteChanged(true);
      if (!m.Result) DefaultHandler(m);
      return;
    case WM_PALETTECHANGED:
      // Another window took the system palette: ours map into what is left.
      if (reinterpret_cast<HWND>(m.WParam) != FHandle) PaletteChanged(false);
      DefaultHandler(m);
      return;
    case CM_RELEASE:
      delete this;
      return;
    case WM_HELP: {
      // F1 in a window the layer does not see the keys of (a combo box's
      // edit, a label editor) comes here, and so does the help button's
      // click on a control.
      const auto* info = reinterpret_cast<const HELPINFO*>(m.LParam);
      TWinControl* from = info && info->iContextType == HELPINFO_WINDOW
                              ? FindControl(static_cast<HWND>(info->hItemHandle))
                              : nullptr;
      if (!from) from = FFocusedControl ? FFocusedControl : this;
      from->ShowContextHelp();
      m.Result = TRUE;
      return;
    }
    case CM_DIALOGKEY:
      CMDialogKey(m);
      return;
    case CM_DIALOGCHAR:
      CMDialogChar(m);
      return;
  }
  TWinControl::WndProc(m);
}

// --- data modules -----------------------------------------------------------

TDataModule::TDataModule(TComponent* AOwner) : TComponent(AOwner) { Screen->FDataModules.push_back(this); }

void TDataModule::BeforeDestruction() {
  if (!FDestroyed) {
    FDestroyed = true;
    try {
      if (OnDestroy) OnDestroy(this);
    } catch (...) {
      Application->HandleException(this);
    }
  }
  TComponent::BeforeDestruction();
}

TDataModule::~TDataModule() {
  BeforeDestruction();
  auto& v = Screen->FDataModules;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void TDataModule::FinishCreate() {
  LoadRootResource(this);
  if (OnCreate) OnCreate(this);
}

// --- TScreen ----------------------------------------------------------------

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}
TScreen::~TScreen() = default;

void TScreen::SetCursor(TCursor cursor) {
  if (cursor == FCursor) return;
  FCursor = cursor;
  POINT p;
  GetCursorPos(&p);
  // Shown at once; the windows' WM_SETCURSOR keeps it while it is set.
  ::SetCursor(Cursors(cursor == crDefault ? crArrow : cursor));
  SetCursorPos(p.x, p.y);
}

HCURSOR TScreen::Cursors(TCursor index) {
  auto it = FCursors.find(index);
  if (it != FCursors.end()) return it->second;
  LPCSTR id = nullptr;
  switch (index) {
    case crDefault:
    case crArrow: id = reinterpret_cast<LPCSTR>(IDC_ARROW); break;
    case crNone: return nullptr;
    case crCross: id = reinterpret_cast<LPCSTR>(IDC_CROSS); break;
    case crIBeam: id = reinterpret_cast<LPCSTR>(IDC_IBEAM); break;
    case crSizeNESW: id = reinterpret_cast<LPCSTR>(IDC_SIZENESW); break;
    case crSizeNS:
    case crVSplit: id = reinterpret_cast<LPCSTR>(IDC_SIZENS); break;
    case crSizeNWSE: id = reinterpret_cast<LPCSTR>(IDC_SIZENWSE); break;
    case crSizeWE:
    case crHSplit: id = reinterpret_cast<LPCSTR>(IDC_SIZEWE); break;
    case crUpArrow: id = reinterpret_cast<LPCSTR>(IDC_UPARROW); break;
    case crHourGlass:
    case crSQLWait: id = reinterpret_cast<LPCSTR>(IDC_WAIT); break;
    case crDrag:
    case crMultiDrag:
    case crNoDrop:
    case crNo: id = reinterpret_cast<LPCSTR>(IDC_NO); break;
    case crAppStart: id = reinterpret_cast<LPCSTR>(IDC_APPSTARTING); break;
    case crHelp: id = reinterpret_cast<LPCSTR>(IDC_HELP); break;
    case crHandPoint: id = reinterpret_cast<LPCSTR>(IDC_HAND); break;
    case crSizeAll: id = reinterpret_cast<LPCSTR>(IDC_SIZEALL); break;
    default: id = reinterpret_cast<LPCSTR>(IDC_ARROW); break;
  }
  HCURSOR c = LoadCursorA(nullptr, id);
  FCursors[index] = c;
  return c;
}

void TScreen::SetCursors(TCursor index, HCURSOR cursor) { FCursors[index] = cursor; }

RECT TScreen::WorkAreaRect() const {
  RECT r{0, 0, Width(), Height()};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

namespace {
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM lp) {
  reinterpret_cast<std::vector<HMONITOR>*>(lp)->push_back(monitor);
  return TRUE;
}

MONITORINFO MonitorInfoOf(HMONITOR monitor) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (!GetMonitorInfoA(monitor, &mi)) {
    // A monitor that went away since it was listed: the primary screen's values.
    mi.rcMonitor = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &mi.rcWork, 0);
  }
  return mi;
}

DWORD MonitorFlags(TMonitorDefaultTo defaultTo) {
  switch (defaultTo) {
    case mdNull: return MONITOR_DEFAULTTONULL;
    case mdPrimary: return MONITOR_DEFAULTTOPRIMARY;
    default: return MONITOR_DEFAULTTONEAREST;
  }
}
}  // namespace

RECT TMonitor::BoundsRect() const { return MonitorInfoOf(FHandle).rcMonitor; }
RECT TMonitor::WorkareaRect() const { return MonitorInfoOf(FHandle).rcWork; }
bool TMonitor::Primary() const { return (MonitorInfoOf(FHandle).dwFlags & MONITORINFOF_PRIMARY) != 0; }
int TMonitor::Width() const {
  const RECT r = BoundsRect();
  return r.right - r.left;
}
int TMonitor::Height() const {
  const RECT r = BoundsRect();
  return r.bottom - r.top;
}

void TScreen::RefreshMonitors() {
  std::vector<HMONITOR> handles;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&handles));
  FMonitors.clear();
  for (HMONITOR h : handles) {
    TMonitor* m = nullptr;
    for (auto& known : FAllMonitors)
      if (known->FHandle == h) m = known.get();
    if (!m) {
      FAllMonitors.push_back(std::make_unique<TMonitor>(h, 0));
      m = FAllMonitors.back().get();
    }
    m->FMonitorNum = static_cast<int>(FMonitors.size());
    FMonitors.push_back(m);
  }
}

int TScreen::MonitorCount() {
  RefreshMonitors();
  return static_cast<int>(FMonitors.size());
}

TMonitor* TScreen::Monitors(int i) {
  if (FMonitors.empty() || i < 0 || i >= static_cast<int>(FMonitors.size())) RefreshMonitors();
  if (i < 0 || i >= static_cast<int>(FMonitors.size())) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
  return FMonitors[i];
}

TMonitor* TScreen::MonitorOf(HMONITOR handle) {
  if (!handle) return nullptr;
  for (int pass = 0; pass < 2; ++pass) {
    for (TMonitor* m : FMonitors)
      if (m->FHandle == handle) return m;
    // A monitor added since the list was read.
    RefreshMonitors();
  }
  return nullptr;
}

TMonitor* TScreen::PrimaryMonitor() { return MonitorFromPoint({0, 0}, mdPrimary); }

TMonitor* TScreen::MonitorFromPoint(POINT p, TMonitorDefaultTo defaultTo) {
  return MonitorOf(::MonitorFromPoint(p, MonitorFlags(defaultTo)));
}

TMonitor* TScreen::MonitorFromRect(const RECT& r, TMonitorDefaultTo defaultTo) {
  return MonitorOf(::MonitorFromRect(&r, MonitorFlags(defaultTo)));
}

TMonitor* TScreen::MonitorFromWindow(HWND wnd, TMonitorDefaultTo defaultTo) {
  return MonitorOf(::MonitorFromWindow(wnd, MonitorFlags(defaultTo)));
}

RECT TScreen::DesktopRect() const {
  return {DesktopLeft(), DesktopTop(), DesktopLeft() + DesktopWidth(), DesktopTop() + DesktopHeight()};
}

TStrings* TScreen::Fonts() {
  if (!FFonts) {
    FFonts = std::make_unique<TStringList>();
    HDC dc = GetDC(nullptr);
    LOGFONTA lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    std::vector<std::string> names;
    EnumFontFamiliesExA(dc, &lf, AddFontName, reinterpret_cast<LPARAM>(&names), 0);
    ReleaseDC(nullptr, dc);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
      return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const auto& n : names) FFonts->Add(n);
  }
  return FFonts.get();
}

// --- TApplication -----------------------------------------------------------

namespace {

LRESULT CALLBACK AppWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) return DefWindowProcA(wnd, msg, wp, lp);
  TMessage m{msg, wp, lp, 0};
  try {
    Application->WndProcEntry(m, wnd);
  } catch (...) {
    Application->HandleException(Application);
  }
  return m.Result;
}

}  // namespace

// Every class of the layer that a form resource may name.
void RegisterVclClasses() {
  RegisterClasses({&TForm::StaticClass(), &TDataModule::StaticClass(), &TLabel::StaticClass(),
                   &TEdit::StaticClass(), &TMemo::StaticClass(), &TButton::StaticClass(),
                   &TCheckBox::StaticClass(), &TRadioButton::StaticClass(), &TGroupBox::StaticClass(),
                   &TComboBox::StaticClass(), &TListBox::StaticClass(), &TScrollBar::StaticClass(),
                   &TPanel::StaticClass(), &TBevel::StaticClass(), &TShape::StaticClass(),
                   &TImage::StaticClass(), &TPaintBox::StaticClass(), &TSplitter::StaticClass(),
                   &TTimer::StaticClass(), &TMainMenu::StaticClass(), &TPopupMenu::StaticClass(),
                   &TMenuItem::StaticClass(), &TActionList::StaticClass(), &TAction::StaticClass(),
                   &TOpenDialog::StaticClass(), &TSaveDialog::StaticClass(), &TColorDialog::StaticClass(),
                   &TFontDialog::StaticClass(), &TSpeedButton::StaticClass(), &TDrawGrid::StaticClass(),
                   &TStringGrid::StaticClass(), &TRadioGroup::StaticClass(), &TNotebook::StaticClass(),
                   &TPage::StaticClass(), &TBitBtn::StaticClass(), &TPrintDialog::StaticClass(),
                   &TPrinterSetupDialog::StaticClass()});
  RegisterComCtrlsClasses();
  RegisterSpinClasses();
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  RegisterVclClasses();
  // "Chest.Icons": components of other forms and data modules by name.
  SetFindGlobalComponent([](std::string_view name) -> TComponent* {
    for (TCustomForm* f : Screen->FForms)
      if (SameText(f->GetName(), name)) return f;
    for (TDataModule* d : Screen->FDataModules)
      if (SameText(d->GetName(), name)) return d;
    return nullptr;
  });
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string name = path;
  const auto slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  if (dot != std::string::npos) name = name.substr(0, dot);
  FTitle = name;
}

TApplication::~TApplication() {
  if (FHandle) DestroyWindow(FHandle);
}

void TApplication::Initialize() {
  StartMark("initializing");
  Handle();
  // The window that serves synchronised calls comes with the first thread,
  // or when the message loop starts: most programs start none before
  // their first window shows.
  StartMark("application window made");
}

HWND TApplication::Handle() {
  if (FHandle) return FHandle;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExA(HInstance(), kAppClass, &wc)) {
    wc.lpfnWndProc = AppWndProc;
    wc.hInstance = HInstance();
    // The icon comes when the window first shows (GiveWindowIcon): made
    // with it, the window would load and convert the picture before the
    // program's first window, which the user waits for.
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = kAppClass;
    RegisterClassExA(&wc);
  }
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2, y = GetSystemMetrics(SM_CYSCREEN) / 2;
  FHandle = CreateWindowExA(0, kAppClass, FTitle.c_str(),
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0,
                            nullptr, nullptr, HInstance(), nullptr);
  return FHandle;
}

void TApplication::GiveWindowIcon() {
  if (FWindowIconGiven || !FHandle) return;
  FWindowIconGiven = true;
  HICON big = LoadIconA(HInstance(), "MAINICON");
  HICON small = big ? ClassSmallIcon(HInstance(), "MAINICON") : nullptr;
  if (!big) {
    big = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    small = ClassSmallIcon(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  }
  SetClassLongPtrA(FHandle, GCLP_HICON, reinterpret_cast<LONG_PTR>(big));
  SetClassLongPtrA(FHandle, GCLP_HICONSM, reinterpret_cast<LONG_PTR>(small));
  // The display learns of a window's icon from these, not from its class.
  SendMessageA(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageA(FHandle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void TApplication::SetTitle(const std::string& title) {
  FTitle = title;
  if (FHandle) SetWindowTextA(FHandle, title.c_str());
}

TIcon* TApplication::Icon() {
  if (!FIcon) {
    FIcon = std::make_unique<TIcon>();
    HICON icon = LoadIconA(HInstance(), "MAINICON");
    if (icon) FIcon->SetHandle(CopyIcon(icon));
  }
  return FIcon.get();
}

std::string TApplication::ExeName() const {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

bool TApplication::IsMinimized() const { return FHandle && IsIconic(FHandle); }

void TApplication::Minimize() {
  if (IsMinimized()) return;
  // Minimising the owner hides the forms it owns.
  ShowWindow(Handle(), SW_MINIMIZE);
  if (OnMinimize) OnMinimize(this);
}

void TApplication::Restore() {
  if (!IsMinimized()) return;
  ShowWindow(Handle(), SW_RESTORE);
  if (FMainForm && FMainForm->FHandle) SetForegroundWindow(FMainForm->FHandle);
  if (OnRestore) OnRestore(this);
}

void TApplication::BringToFront() {
  HWND wnd = Screen->ActiveForm() && Screen->ActiveForm()->HandleAllocated() ? Screen->ActiveForm()->Handle()
             : FMainForm && FMainForm->HandleAllocated()                       ? FMainForm->Handle()
                                                                               : Handle();
  SetForegroundWindow(GetLastActivePopup(wnd));
}

void TApplication::Terminate() {
  FTerminated = true;
  PostQuitMessage(0);
}

bool TApplication::ProcessMessage(MSG& msg) {
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    FTerminated = true;
    return true;
  }
  bool handled = false;
  if (OnMessage) OnMessage(msg, handled);
  if (!handled) {
    // Ctrl+F4 and Ctrl+F6 among the MDI children.
    TCustomForm* frame = MDIFrame();
    if (frame && frame->FClientHandle && TranslateMDISysAccel(frame->FClientHandle, &msg)) return true;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
        msg.message == WM_KEYDOWN)
      if (msg.message != WM_MOUSEMOVE) CancelHint();
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (ProcessMessage(msg)) {
  }
}

void TApplication::Idle(const MSG&) {
  DoMouseIdle();
  bool done = true;
  try {
    if (OnIdle) OnIdle(this, done);
    // Actions of the visible forms update when the loop has nothing else.
    for (TCustomForm* f : std::vector<TCustomForm*>(Screen->FForms)) {
      if (!f->Showing()) continue;
      for (int i = 0; i < f->ComponentCount(); ++i)
        if (auto* list = dynamic_cast<TCustomActionList*>(f->Components(i))) list->UpdateActions();
    }
  } catch (...) {
    HandleException(this);
  }
  if (done) WaitMessage();
}

void TApplication::HandleMessage() {
  MSG msg;
  if (!ProcessMessage(msg)) Idle(msg);
}

void TApplication::DestroyOwnedForms() {
  // Last made, first freed: the main form goes last.
  DestroyComponents();
}

void TApplication::Run() {
  Handle();
  InitSynchronize();
  StartMark("message loop");
  if (FMainForm && ShowMainForm && !FTerminated) {
    if (FMainForm->FWindowState == wsMinimized)
      Minimize();
    else
      FMainForm->SetVisible(true);
  }
  while (!FTerminated) {
    try {
      HandleMessage();
    } catch (...) {
      HandleException(this);
    }
  }
  DestroyOwnedForms();
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
  TPromptRequest r;
  r.Kind = pkMessageBox;
  r.Text = text;
  r.Caption = caption;
  r.Flags = flags;
  HWND owner = Screen->ActiveForm() && Screen->ActiveForm()->HandleAllocated() ? Screen->ActiveForm()->Handle()
                                                                               : FHandle;
  r.Owner = owner;
  return Prompt(r).Result;
}

void TApplication::ShowException(const Exception& e) {
  std::string msg = e.Message;
  if (!msg.empty() && msg.back() > '.') msg += '.';
  MessageBox(msg, FTitle, MB_OK | MB_ICONSTOP);
}

void TApplication::HandleException(TObject* sender) {
  try {
    throw;
  } catch (EAbort&) {
  } catch (Exception& e) {
    try {
      if (OnException)
        OnException(sender, e);
      else
        ShowException(e);
    } catch (...) {
    }
  } catch (std::exception& e) {
    Exception wrapped(e.what());
    try {
      if (OnException)
        OnException(sender, wrapped);
      else
        ShowException(wrapped);
    } catch (...) {
    }
  } catch (...) {
    Exception wrapped("Unknown error");
    try {
      ShowException(wrapped);
    } catch (...) {
    }
  }
}

bool TApplication::HelpCommand(UINT command, ULONG_PTR data) {
  if (HelpHandler) return HelpHandler(command, data, HelpFile);
  if (HelpFile.empty()) return false;
  return WinHelpA(FMainForm && FMainForm->HandleAllocated() ? FMainForm->Handle() : Handle(), HelpFile.c_str(),
                  command, data) != FALSE;
}

TCustomForm* TApplication::ModalForm() const {
  return FModalForms.empty() ? nullptr : FModalForms.back();
}

bool TApplication::RefuseWhileModal() {
  if (FModalLevel == 0) return false;
  if (TCustomForm* modal = ModalForm(); modal && modal->HandleAllocated()) {
    ShowWindow(modal->Handle(), SW_SHOWNORMAL);
    SetForegroundWindow(modal->Handle());
  }
  return true;
}

bool TApplication::RunOutsideCommand(std::function<void()> command) {
  if (RefuseWhileModal()) {
    FDeferredCommands.push_back(std::move(command));
    return false;
  }
  command();
  return true;
}

void TApplication::RunDeferredCommands() {
  // A command may open a modal form again: the rest wait for it.
  while (!FDeferredCommands.empty() && FModalLevel == 0) {
    const std::function<void()> command = std::move(FDeferredCommands.front());
    FDeferredCommands.erase(FDeferredCommands.begin());
    try {
      command();
    } catch (...) {
      HandleException(this);
    }
  }
}

bool TApplication::HelpContext(int context) { return HelpCommand(HELP_CONTEXT, static_cast<ULONG_PTR>(context)); }

bool TApplication::HelpJump(const std::string& keyword) {
  const std::string cmd = "JumpID(\"\",\"" + keyword + "\")";
  return HelpCommand(HELP_COMMAND, reinterpret_cast<ULONG_PTR>(cmd.c_str()));
}

void TApplication::WndProcEntry(TMessage& m, HWND wnd) {
  switch (m.Msg) {
    case CM_DEFERREDCOMMAND:
      RunDeferredCommands();
      return;
    case WM_CLOSE:
      if (FMainForm) FMainForm->Close();
      return;
    case WM_SYSCOMMAND:
      switch (m.WParam & 0xFFF0) {
        case SC_MINIMIZE: Minimize(); return;
        case SC_RESTORE: Restore(); return;
      }
      break;
    case WM_ACTIVATEAPP:
      FActive = m.WParam != 0;
      if (FActive) {
        if (OnActivate) OnActivate(this);
      } else {
        CancelHint();
        if (OnDeactivate) OnDeactivate(this);
      }
      return;
    case WM_QUERYENDSESSION:
      m.Result = !FMainForm || FMainForm->CloseQuery();
      return;
    case WM_ENDSESSION:
      if (m.WParam) {
        // Windows ends the process after this message: the forms go now,
        // so that their OnDestroy handlers save what they hold.
        DestroyOwnedForms();
        ExitProcess(0);
      }
      return;
    case WM_TIMER:
      if (m.WParam == FHintTimer) {
        HintTimerExpired();
        return;
      }
      break;
    case CM_SYNCHRONIZE:
      return;
    // Whoever shows the window (ShowWindow or SetWindowPos), it shows with
    // the program's icon.
    case WM_SHOWWINDOW:
      if (m.WParam) GiveWindowIcon();
      break;
    case WM_WINDOWPOSCHANGING:
      if (reinterpret_cast<const WINDOWPOS*>(m.LParam)->flags & SWP_SHOWWINDOW) GiveWindowIcon();
      break;
  }
  m.Result = DefWindowProcA(wnd, m.Msg, m.WParam, m.LParam);
}

// --- hints ------------------------------------------------------------------

void TApplication::DoMouseIdle() {
  POINT p;
  GetCursorPos(&p);
  // Only a moved mouse changes the control under it.
  if (p.x == FLastMousePos.x && p.y == FLastMousePos.y) return;
  FLastMousePos = p;
  HWND wnd = WindowFromPoint(p);
  TControl* control = nullptr;
  if (TWinControl* w = TWinControl::FindControl(wnd)) {
    POINT cp = p;
    ::ScreenToClient(wnd, &cp);
    TControl* inner = w->ControlAtPos(cp, true);
    control = inner ? inner : w;
  }
  HintMouseMessage(control);
}

void TApplication::HintMouseMessage(TControl* control) {
  if (control == FMouseControl) return;
  FMouseControl = control;
  CancelHint();
  if (control && ShowHint && control->GetShowHint() && !GetShortHint(control->GetHint()).empty()) {
    FHintControl = control;
    FHintTimer = SetTimer(Handle(), 1, static_cast<UINT>(HintPause), nullptr);
  }
  Hint = control ? GetLongHint(control->GetHint()) : std::string();
  if (OnHint) OnHint(this);
}

void TApplication::HintTimerExpired() {
  KillTimer(Handle(), FHintTimer);
  FHintTimer = 0;
  if (!FHintActive && FHintControl) {
    POINT p;
    GetCursorPos(&p);
    ActivateHint(p);
  } else {
    CancelHint();
  }
}

void TApplication::ActivateHint(POINT cursorPos) {
  if (!FHintControl) return;
  if (!FHintWindow) FHintWindow = HintWindowClass ? HintWindowClass(this) : new THintWindow(this);
  const std::string text = GetShortHint(FHintControl->GetHint());
  RECT r = FHintWindow->CalcHintRect(Screen->Width(), text);
  OffsetRect(&r, cursorPos.x, cursorPos.y + 20);
  FHintWindow->ActivateHint(r, text);
  FHintActive = true;
  FHintTimer = SetTimer(Handle(), 1, static_cast<UINT>(HintHidePause), nullptr);
}

void TApplication::CancelHint() {
  if (FHintTimer) {
    KillTimer(FHandle, FHintTimer);
    FHintTimer = 0;
  }
  if (FHintActive && FHintWindow) FHintWindow->ReleaseHandle();
  FHintActive = false;
  FHintControl = nullptr;
}

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  FVisible = false;
  FParentFont = false;
  FParentColor = false;
  FColor = Application->HintColor;
  FBrush->SetColor(FColor);
  FFont->SetName("Tahoma");
  FFont->SetColor(clInfoText);
}

void THintWindow::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  p.Style = WS_POPUP | WS_BORDER;
  p.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  p.WndParent = Application->Handle();
  p.WindowClass.style |= CS_SAVEBITS;
}

RECT THintWindow::CalcHintRect(int maxWidth, const std::string& hint) {
  RECT r{0, 0, maxWidth, 0};
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FFont->Handle());
  DrawTextA(dc, hint.c_str(), -1, &r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  r.right += 6;
  r.bottom += 4;
  return r;
}

void THintWindow::ActivateHint(const RECT& rect, const std::string& hint) {
  FText = hint;
  HandleNeeded();
  SetWindowTextA(FHandle, hint.c_str());
  SetWindowPos(FHandle, HWND_TOPMOST, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  FVisible = true;
  Invalidate();
}

void THintWindow::ReleaseHandle() {
  FVisible = false;
  if (FHandle) ShowWindow(FHandle, SW_HIDE);
}

void THintWindow::Paint() {
  RECT r = GetClientRect();
  InflateRect(&r, -2, -1);
  HDC dc = Canvas()->Handle();
  HGDIOBJ old = SelectObject(dc, FFont->Handle());
  SetTextColor(dc, ColorToRGB(FFont->GetColor()));
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, FText.c_str(), -1, &r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
}

}  // namespace classlib

namespace classlib {

CLASSLIB_DESCRIBE(TCustomForm, c) {
  c.Property("BorderStyle", &TCustomForm::GetBorderStyle, &TCustomForm::SetBorderStyle).Default(bsSizeable);
  c.Property("BorderIcons", &TCustomForm::GetBorderIcons, &TCustomForm::SetBorderIcons)
      .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
  c.Property("Position", &TCustomForm::GetPosition, &TCustomForm::SetPosition).Default(poDesigned);
  c.Property("FormStyle", &TCustomForm::GetFormStyle, &TCustomForm::SetFormStyle).Default(fsNormal);
  c.Property("WindowState", &TCustomForm::GetWindowState, &TCustomForm::SetWindowState).Default(wsNormal);
  c.Property("KeyPreview", &TCustomForm::KeyPreview).Default(false);
  c.Property("PixelsPerInch", &TCustomForm::GetPixelsPerInch, &TCustomForm::SetPixelsPerInch);
  c.Property("Scaled", &TCustomForm::Scaled).Default(true);
  c.Property("ActiveControl", &TCustomForm::GetActiveControl, &TCustomForm::SetActiveControl);
  c.Property("Menu", &TCustomForm::GetMenu, &TCustomForm::SetMenu);
  c.Property("Icon", &TCustomForm::Icon);
  c.Property("OnCreate", &TCustomForm::OnCreate);
  c.Property("OnDestroy", &TCustomForm::OnDestroy);
  c.Property("OnShow", &TCustomForm::OnShow);
  c.Property("OnHide", &TCustomForm::OnHide);
  c.Property("OnActivate", &TCustomForm::OnActivate);
  c.Property("OnDeactivate", &TCustomForm::OnDeactivate);
  c.Property("OnPaint", &TCustomForm::OnPaint);
  c.Property("OnClose", &TCustomForm::OnClose);
  c.Property("OnCloseQuery", &TCustomForm::OnCloseQuery);
}

CLASSLIB_DESCRIBE(TForm, c) {}
CLASSLIB_DESCRIBE(TDataModule, c) {
  c.Property("OnCreate", &TDataModule::OnCreate);
  c.Property("OnDestroy", &TDataModule::OnDestroy);
}
CLASSLIB_DESCRIBE(TScreen, c) {}
CLASSLIB_DESCRIBE(TApplication, c) {}
CLASSLIB_DESCRIBE(THintWindow, c) {}

}  // namespace classlib
