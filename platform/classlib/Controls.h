// Controls: windowless and windowed, their messages, focus, keys and mouse.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Classes.h"
#include "classlib/Graphics.h"
#include "classlib/WinApi.h"

namespace classlib {

class TWinControl;
class TCustomForm;
class TPopupMenu;
class TBasicAction;
class TControlActionLink;

struct TMessage {
  UINT Msg;
  WPARAM WParam;
  LPARAM LParam;
  LRESULT Result;
};

// The layer's own control messages: 0xB000 to 0xB04F, the reflections of a
// parent's notifications (CN_*) included. Programs use 0xB052 and up.
enum : UINT {
  CM_BASE = 0xB000,
  CM_ACTIVATE = CM_BASE,
  CM_DEACTIVATE,
  CM_CANCELMODE,
  CM_DIALOGKEY,
  CM_DIALOGCHAR,
  CM_FOCUSCHANGED,
  CM_PARENTFONTCHANGED,
  CM_PARENTCOLORCHANGED,
  CM_HITTEST,
  CM_VISIBLECHANGED,
  CM_ENABLEDCHANGED,
  CM_COLORCHANGED,
  CM_FONTCHANGED,
  CM_CURSORCHANGED,
  CM_CTL3DCHANGED,
  CM_PARENTCTL3DCHANGED,
  CM_TEXTCHANGED,
  CM_MOUSEENTER,
  CM_MOUSELEAVE,
  CM_MENUCHANGED,
  CM_BUTTONPRESSED,
  CM_SHOWINGCHANGED,
  CM_ENTER,
  CM_EXIT,
  CM_DESIGNHITTEST,
  CM_ICONCHANGED,
  CM_RELEASE,
  CM_SHOWHINTCHANGED,
  CM_PARENTSHOWHINTCHANGED,
  CM_SYSCOLORCHANGE,
  CM_TABSTOPCHANGED,
  CM_CONTROLLISTCHANGE,
  CM_CONTROLCHANGE,
  CM_BORDERCHANGED,
  CM_RECREATEWND,
  CM_INVALIDATE,
  CM_WANTSPECIALKEY,
  CM_HINTSHOW,
  CM_ACTIONUPDATE,
  CM_ACTIONEXECUTE,
  CM_DEFERREDCOMMAND,
  CM_SYNCHRONIZE,
  CM_LAST_,

  CN_BASE = 0xB030,
  CN_COMMAND = CN_BASE,
  CN_NOTIFY,
  CN_DRAWITEM,
  CN_MEASUREITEM,
  CN_COMPAREITEM,
  CN_DELETEITEM,
  CN_VKEYTOITEM,
  CN_CHARTOITEM,
  CN_HSCROLL,
  CN_VSCROLL,
  CN_CTLCOLORMSGBOX,
  CN_CTLCOLOREDIT,
  CN_CTLCOLORLISTBOX,
  CN_CTLCOLORBTN,
  CN_CTLCOLORDLG,
  CN_CTLCOLORSCROLLBAR,
  CN_CTLCOLORSTATIC,
  CN_KEYDOWN,
  CN_KEYUP,
  CN_CHAR,
  CN_SYSKEYDOWN,
  CN_SYSCHAR,
  CN_PARENTNOTIFY,
  CN_LAST_,
};
static_assert(CM_LAST_ <= CN_BASE && CN_LAST_ <= 0xB050, "control messages stay in 0xB000..0xB04F");

CLASSLIB_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)
CLASSLIB_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = TSet<TAnchorKind>;
CLASSLIB_ENUM(TShiftStateItem, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
using TShiftState = TSet<TShiftStateItem>;
CLASSLIB_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle)
CLASSLIB_ENUM(TControlStyleItem, csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption, csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable, csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents)
using TControlStyle = TSet<TControlStyleItem>;
CLASSLIB_ENUM(TControlStateItem, csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing, csCreating, csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking)
using TControlState = TSet<TControlStateItem>;
CLASSLIB_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
using TBorderStyle = TFormBorderStyle;
CLASSLIB_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)
CLASSLIB_ENUM(TTextLayout, tlTop, tlCenter, tlBottom)

using TCursor = int;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
                  crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11,
                  crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15, crMultiDrag = -16,
                  crSQLWait = -17, crNo = -18, crAppStart = -19, crHelp = -20, crHandPoint = -21,
                  crSizeAll = -22;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

// The state of an owner-drawn item (list, combo box, menu), from ODS_*.
CLASSLIB_ENUM(TOwnerDrawStateItem, odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odComboBoxEdit,
              odHotLight, odInactive, odNoAccel, odNoFocusRect)
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
TOwnerDrawState OwnerDrawStateOf(UINT itemState);

CLASSLIB_ENUM(TDragMode, dmManual, dmAutomatic)
CLASSLIB_ENUM(TDragState, dsDragEnter, dsDragLeave, dsDragMove)

class TControl;
class TDragImageList;

// What is being dragged: by default the control that started the drag.
class TDragObject : public TObject {
 public:
  TControl* Control = nullptr;
  POINT DragPos{0, 0};
  TControl* DragTarget = nullptr;
  bool Dropped = false;
  virtual TCursor GetDragCursor(bool accepted, int x, int y);
  // The image shown under the mouse while dragging: the control's.
  virtual TDragImageList* GetDragImages();
  // Around painting under the image (a drop target's highlight).
  virtual void HideDragImage();
  virtual void ShowDragImage();
};

using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

// The control under a screen point, windowless ones included (and disabled
// ones when allowed).
TControl* FindDragTarget(POINT screenPos, bool allowDisabled);

// The shift state of a mouse message's key flags, or of the keyboard now.
TShiftState MouseShiftState(WPARAM keys);
TShiftState KeyboardShiftState();
TShiftState KeyDataToShiftState(LPARAM keyData);

// The accelerator test of captions: Char matches the letter after a single
// "&" ("&&" is a literal ampersand), ignoring case.
bool IsAccel(char key, const std::string& caption);
// The caption without its accelerator marks.
std::string StripHotkey(const std::string& caption);
std::string GetShortHint(const std::string& hint);
std::string GetLongHint(const std::string& hint);

// Window creation parameters: one place where class, styles and owner are
// decided. Descendants change them in CreateParams.
struct TCreateParams {
  std::string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  // A top-level window's menu bar, given when the window is made.
  HMENU Menu = nullptr;
  void* Param = nullptr;
  WNDCLASSA WindowClass{};
  // The caption's picture of a class with an icon (ClassSmallIcon): given,
  // Wine need not scale the icon down when the class is registered.
  HICON SmallIcon = nullptr;
  // Our class name; a subclassed system class is registered again under it.
  std::string WinClassName;
  // The system class this window is built on (empty for the layer's own).
  std::string SysClassName;
};

// The small picture of an icon resource (shared, never freed), as a window
// class wants it beside the large one.
HICON ClassSmallIcon(HINSTANCE module, LPCSTR name);

class TControl : public TComponent {
  CLASSLIB_CLASS(TControl, TComponent)

 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TWinControl* GetParent() const { return FParent; }
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* parent);
  void SetParentComponent(TComponent* parent) override;
  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return true; }
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  TCustomForm* GetParentForm() const;

  int GetLeft() const { return FLeft; }
  int GetTop() const { return FTop; }
  int GetWidth() const { return FWidth; }
  int GetHeight() const { return FHeight; }
  void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
  void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
  void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
  void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  RECT BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  void SetBoundsRect(const RECT& r) { SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top); }
  // The area alignment and painting use, in the control's own coordinates.
  virtual RECT GetClientRect();
  int ClientWidth() { return GetClientRect().right; }
  int ClientHeight() { return GetClientRect().bottom; }
  virtual void SetClientWidth(int w);
  virtual void SetClientHeight(int h);
  POINT ClientOrigin();
  POINT ClientToScreen(POINT p);
  POINT ScreenToClient(POINT p);

  TAlign GetAlign() const { return FAlign; }
  void SetAlign(TAlign align);
  TAnchors Anchors{akLeft, akTop};

  bool GetVisible() const { return FVisible; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so are all parents up to a shown form.
  virtual bool Showing() const;
  bool GetEnabled() const { return FEnabled; }
  virtual void SetEnabled(bool enabled);

  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* font) { FFont->Assign(font); }
  bool GetParentFont() const { return FParentFont; }
  void SetParentFont(bool value);
  TColor GetColor() const { return FColor; }
  void SetColor(TColor color);
  bool GetParentColor() const { return FParentColor; }
  void SetParentColor(bool value);

  std::string GetCaption() { return GetText(); }
  void SetCaption(const std::string& s) { SetText(s); }
  virtual std::string GetText();
  virtual void SetText(const std::string& text);

  std::string GetHint() const { return FHint; }
  void SetHint(const std::string& hint) { FHint = hint; }
  bool GetShowHint() const { return FShowHint; }
  void SetShowHint(bool v);
  bool GetParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool v);
  TPopupMenu* GetPopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* menu);
  TCursor GetCursor() const { return FCursor; }
  void SetCursor(TCursor cursor);
  int HelpContext = 0;
  TBasicAction* GetAction() const;
  void SetAction(TBasicAction* action);

  TControlStyle ControlStyle;
  TControlState ControlState;

  void BringToFront();
  void SendToBack();
  virtual void Invalidate();
  void Repaint();
  virtual void Update();
  void Refresh() { Repaint(); }
  LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  virtual void WndProc(TMessage& message);
  // What nobody handled: the previous window procedure, or nothing.
  virtual void DefaultHandler(TMessage& message);
  bool MouseCapture() const;
  void SetMouseCapture(bool value);
  virtual void Click();
  virtual void DblClick();
  // The palette the control draws with; its form realises it (null: none).
  virtual HPALETTE GetPalette() { return nullptr; }

  // Drag and drop: an automatic control starts dragging when pressed and
  // moved beyond the threshold.
  TDragMode DragMode = dmManual;
  TCursor DragCursor = crDrag;
  void BeginDrag(bool immediate, int threshold = -1);
  void EndDrag(bool drop);
  bool Dragging() const;
  // The image list whose drag image follows the mouse while this control
  // drags (with its image and hot spot set); none by default.
  virtual TDragImageList* GetDragImages() { return nullptr; }
  virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
  virtual void DragDrop(TObject* source, int x, int y);
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;

  TNotifyEvent OnClick, OnDblClick, OnResize;
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseEnter, OnMouseLeave;

 protected:
  friend class TWinControl;
  friend class TControlActionLink;
  void Notification(TComponent* component, TOperation operation) override;
  void Loaded() override;
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void Resize();
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void TextChanged();
  virtual void EnabledChanged();
  virtual void VisibleChanged();
  virtual void SetZOrder(bool topMost);
  virtual void ActionChange(TBasicAction* sender, bool checkDefaults);
  void RequestAlign();
  void InvalidateControl(bool isVisible, bool isOpaque);
  bool DesignMode() const { return false; }

  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAlign FAlign = alNone;
  bool FVisible = true;
  bool FEnabled = true;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  TColor FColor = clWindow;
  bool FParentColor = true;
  std::string FText;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TPopupMenu* FPopupMenu = nullptr;
  TCursor FCursor = crDefault;
  std::unique_ptr<TControlActionLink> FActionLink;
  bool FMouseInControl = false;

  virtual void DoStartDrag(TDragObject*& dragObject);
  virtual void DoEndDrag(TObject* target, int x, int y);

 private:
  bool HandleDragMessage(TMessage& m);
  void HandleMouseMessage(TMessage& m);
  void ReadFontFromParent();
};

class TWinControl : public TControl {
  CLASSLIB_CLASS(TWinControl, TControl)

 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // The window, made on demand: the parents' windows are made first.
  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded();
  // Destroys and re-creates the window; the control keeps its state.
  void RecreateWnd();
  // The window procedure before the layer's (the system class's own).
  WNDPROC DefWndProc() const { return FDefWndProc; }

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int index) const { return FControls.at(index); }
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  bool ContainsControl(TControl* control) const;
  // The windowless or windowed child under a point of the client area.
  TControl* ControlAtPos(POINT p, bool allowDisabled, bool allowWinControls = false);
  void Realign() { AlignControls(nullptr); }
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();

  int GetTabOrder() const;
  void SetTabOrder(int order);
  bool GetTabStop() const { return FTabStop; }
  void SetTabStop(bool v);
  virtual bool CanFocus();
  bool Focused() const;
  virtual void SetFocus();
  void SelectFirst();
  void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
  // Tab-ordered descendants that can take the focus.
  void GetTabOrderList(std::vector<TWinControl*>& list);
  // Makes a child visible (a page control shows its page).
  virtual void ShowControl(TControl* control);

  TBrush* Brush() const { return FBrush.get(); }
  bool DoubleBuffered = false;

  void Invalidate() override;
  void Update() override;
  void SetBounds(int left, int top, int width, int height) override;
  RECT GetClientRect() override;
  void SetClientWidth(int w) override;
  void SetClientHeight(int h) override;
  bool Showing() const override;
  void SetText(const std::string& text) override;
  std::string GetText() override;
  // Paints this control and its windowless children into a DC.
  void PaintTo(HDC dc, int x, int y);

  TNotifyEvent OnEnter, OnExit;
  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;

  void WndProc(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;

  // The control behind a window of this process made by the layer.
  static TWinControl* FindControl(HWND wnd);

  // A short-cut of the popup menus of this control and its parents, then of
  // the form's menu and action lists; true when one ran.
  bool IsMenuKey(WORD key, TShiftState shift);
  // F1: the help context of this control, its parents or the form, through
  // the application's help.
  void ShowContextHelp();

 protected:
  friend class TControl;
  friend class TCustomForm;
  virtual void CreateParams(TCreateParams& params);
  // Puts a system class under the control (set SysClassName).
  void CreateSubClass(TCreateParams& params, const char* sysClass);
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams& params);
  // Saves what only the window holds before it goes.
  virtual void DestroyWnd();
  virtual void DestroyWindowHandle();
  void CreateHandle();
  void DestroyHandle();
  // Runs once the window exists with its children.
  virtual void CreateHandleDone() {}
  // True while the windows of the children may wait until this control
  // shows (a page that is not the active one): they come in UpdateShowing.
  virtual bool ChildHandlesWait() const { return false; }
  // True while this control's own window may wait until it shows; the
  // parent's window is then made without it.
  virtual bool HandleWaits() const { return false; }
  virtual void AlignControls(TControl* control);
  virtual void AdjustClientRect(RECT& rect) { (void)rect; }
  // The form's preview first, then the control's own handler; true when the
  // key was consumed.
  bool DoKeyStroke(TMessage& m, bool (TWinControl::*preview)(TMessage&),
                   void (TWinControl::*handler)(WORD&, TShiftState));
  virtual bool DoKeyDown(TMessage& m);
  virtual bool DoKeyUp(TMessage& m);
  virtual bool DoKeyPress(TMessage& m);
  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void KeyUp(WORD& key, TShiftState shift);
  virtual void KeyPress(char& key);
  virtual void DoEnter();
  virtual void DoExit();
  // Paints the control's own face (TCustomControl paints its canvas).
  virtual void PaintWindow(HDC dc);
  void PaintHandler(TMessage& m);
  void PaintControls(HDC dc, TControl* first);
  void FontChanged() override;
  void ColorChanged() override;
  void EnabledChanged() override;
  void VisibleChanged() override;
  void SetZOrder(bool topMost) override;
  void UpdateBounds();
  void UpdateShowing();
  void Resize() override;
  void Loaded() override;
  // The key goes to the control itself rather than the form: the control
  // claims it (CM_WANTSPECIALKEY, or WM_GETDLGCODE asked with the message).
  bool WantsKey(WORD key);
  bool IsOwnClass() const { return FSysClass.empty(); }

  HWND FHandle = nullptr;
  WNDPROC FDefWndProc = nullptr;
  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  bool FTabStop = false;
  std::unique_ptr<TBrush> FBrush;
  int FAlignLevel = 0;
  bool FAlignPending = false;
  int FLastClientW = -1, FLastClientH = -1;
  std::string FSysClass;
  TControl* FCaptureControl = nullptr;
  TControl* FMouseControl = nullptr;

 private:
  static LRESULT CALLBACK InitWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK StdWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
  bool ReflectToChild(TMessage& m);
  bool RouteMouseToChild(TMessage& m);
  void WMSetCursor(TMessage& m);
  void WMSize(TMessage& m);
  void AnchorChildren(int dw, int dh);
  bool FTrackingMouse = false;
};

// A canvas on a control: its own window's DC, or for a windowless control the
// parent's, moved to the control's origin and clipped to it.
class TControlCanvas : public TCanvas {
  CLASSLIB_CLASS(TControlCanvas, TCanvas)

 public:
  explicit TControlCanvas(TControl* control) : FControl(control) {}
  ~TControlCanvas() override { FreeHandle(); }
  void FreeHandle();

 protected:
  void CreateHandle() override;

 private:
  TControl* FControl;
  HWND FWnd = nullptr;
  HDC FOwnDC = nullptr;
};

class TGraphicControl : public TControl {
  CLASSLIB_CLASS(TGraphicControl, TControl)

 public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  TCanvas* Canvas() { return FCanvas.get(); }
  void WndProc(TMessage& message) override;

 protected:
  virtual void Paint() {}

 private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

class TCustomControl : public TWinControl {
  CLASSLIB_CLASS(TCustomControl, TWinControl)

 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TCanvas* Canvas() { return FCanvas.get(); }

 protected:
  virtual void Paint() {}
  void PaintWindow(HDC dc) override;

 private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

// A hidden window whose messages go to a function (timers, worker wake-ups).
HWND AllocateHWnd(std::function<void(TMessage&)> method);
void DeallocateHWnd(HWND wnd);

// The program's module, as the Windows API takes it.
inline HINSTANCE HInstance() { return reinterpret_cast<HINSTANCE>(MainInstance()); }

}  // namespace classlib
