// Forms, the application object with its message loop, and the screen.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Controls.h"
#include "classlib/FormResource.h"

namespace classlib {

class TMainMenu;
class TCustomActionList;
class THintWindow;
class TMonitor;

CLASSLIB_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
using TBorderIcons = TSet<TBorderIcon>;
CLASSLIB_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter)
CLASSLIB_ENUM(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)
CLASSLIB_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized)
CLASSLIB_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)
CLASSLIB_ENUM(TTileMode, tbHorizontal, tbVertical)
CLASSLIB_ENUM(TFormStateItem, fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated)
using TFormState = TSet<TFormStateItem>;

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL, mrAbort = IDABORT, mrRetry = IDRETRY,
                       mrIgnore = IDIGNORE, mrYes = IDYES, mrNo = IDNO, mrAll = mrNo + 1,
                       mrNoToAll = mrAll + 1, mrYesToAll = mrNoToAll + 1;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl {
  CLASSLIB_CLASS(TCustomForm, TWinControl)

 public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  // Reads the form's resource (named after its class in upper case) when the
  // module holds one, then runs OnCreate. NewForm and CreateForm call it
  // after construction, where the class name is the final one.
  void FinishCreate();
  // Runs OnDestroy while the window still exists; deleting the form runs it
  // too when nobody did before.
  void BeforeDestruction() override;

  TFormBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle style);
  TBorderIcons GetBorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons icons);
  TPosition GetPosition() const { return FPosition; }
  void SetPosition(TPosition position);
  TFormStyle GetFormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle style);
  TWindowState GetWindowState() const { return FWindowState; }
  void SetWindowState(TWindowState state);
  bool KeyPreview = false;
  TWinControl* GetActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* control);
  TModalResult ModalResult = mrNone;
  TFormState FormState;
  TIcon* Icon() const { return FIcon.get(); }
  TMainMenu* GetMenu() const { return FMenu; }
  void SetMenu(TMainMenu* menu);
  // Before the window exists, the client area leaves room for the menu bar:
  // the controls are laid out where they will stay once the window is made
  // with its bar.
  RECT GetClientRect() override;
  bool Active() const { return FActive; }
  // The monitor that holds most of the form.
  TMonitor* Monitor();
  // A form resource designed at another number of pixels per inch than the
  // screen's is scaled to the screen when read (unless Scaled is off); the
  // form then holds the screen's value.
  bool Scaled = true;
  int GetPixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int value);
  // Scales the client size, the controls' bounds and the fonts by m / d.
  void ScaleBy(int m, int d);

  // MDI: a form of style fsMDIForm holds the system's MDI client window, in
  // which the forms of style fsMDIChild live (their parent is the main
  // form's client). Other forms have no children.
  HWND ClientHandle() const { return FClientHandle; }
  // The children in z order, the top one first.
  int MDIChildCount();
  TCustomForm* MDIChildren(int i);
  TCustomForm* ActiveMDIChild();
  TTileMode TileMode = tbHorizontal;
  void Cascade();
  void Tile();
  void ArrangeIcons();
  void Next();
  void Previous();
  // MDI frames and children leave what they do not handle to the system's
  // MDI procedures.
  void DefaultHandler(TMessage& message) override;

  void SetVisible(bool visible) override;
  bool Showing() const override;
  void Show();
  void Hide() { SetVisible(false); }
  // Runs the close query and the close event; a modal form ends with mrCancel.
  void Close();
  bool CloseQuery();
  // Frees the form once the messages now queued have been handled.
  void Release();
  // A nested message loop with every other window of the thread disabled;
  // ends when ModalResult becomes non-zero or at Application->Terminate.
  virtual int ShowModal();
  void SetFocus() override;
  void FocusControl(TWinControl* control);
  // Called when a control of this form got the focus: runs exit and enter.
  void SetFocusedControl(TWinControl* control);
  // The control of this form that has (or last had) the focus.
  TWinControl* FocusedControl() const { return FFocusedControl; }
  void ControlRemoved(TControl* control);
  // Menus, the form's event and its action lists; true when a short-cut ran.
  virtual bool IsShortCut(WORD key, TShiftState shift);
  bool IsOwnClassForm() const { return true; }

  TNotifyEvent OnCreate, OnDestroy, OnShow, OnHide, OnActivate, OnDeactivate, OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  std::function<void(TObject* Sender, WORD Key, TShiftState Shift, bool& Handled)> OnShortCut;

  void WndProc(TMessage& message) override;

 protected:
  friend class TWinControl;
  friend class TApplication;
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void CreateWindowHandle(const TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void DestroyWindowHandle() override;
  void AlignControls(TControl* control) override;
  std::vector<HWND> MDIChildWindows() const;
  void PaintWindow(HDC dc) override;
  virtual void DoCreate();
  virtual void DoDestroy();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& action);
  virtual void Activate();
  virtual void Deactivate();
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  bool DoKeyDown(TMessage& m) override;
  bool DoKeyUp(TMessage& m) override;
  bool DoKeyPress(TMessage& m) override;
  void CMDialogKey(TMessage& m);
  void CMDialogChar(TMessage& m);
  void ApplyPosition();
  // The window of a form about to show, made where the form shows.
  void PlacedHandleNeeded();
  void ApplyWindowState();
  void CloseModal();
  // Realises the palettes of the form and its controls, the first one found
  // in the foreground when asked; true when any palette was realised.
  bool PaletteChanged(bool foreground);

  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TPosition FPosition = poDesigned;
  TFormStyle FFormStyle = fsNormal;
  TWindowState FWindowState = wsNormal;
  TWinControl* FActiveControl = nullptr;
  TWinControl* FFocusedControl = nullptr;
  std::unique_ptr<TIcon> FIcon;
  TMainMenu* FMenu = nullptr;
  // Whether the window shows the menu component's bar.
  bool HasMenuBar() const;
  bool FActive = false;
  bool FCreated = false;
  // OnCreate ran: OnDestroy runs only then (not after a failed read).
  bool FCreateRan = false;
  bool FDestroyed = false;
  bool FPositioned = false;
  int FPixelsPerInch;
  HWND FClientHandle = nullptr;
  std::unique_ptr<TCanvas> FCanvas;
};

class TForm : public TCustomForm {
  CLASSLIB_CLASS(TForm, TCustomForm)

 public:
  explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
  TCanvas* Canvas();
};

// A form built from its resource: construct, read the resource, run OnCreate.
template <class F>
F* NewForm(TComponent* owner) {
  F* form = new F(owner);
  try {
    form->FinishCreate();
  } catch (...) {
    delete form;
    throw;
  }
  return form;
}

// A container of non-visual components, read from its resource like a form.
class TDataModule : public TComponent {
  CLASSLIB_CLASS(TDataModule, TComponent)

 public:
  explicit TDataModule(TComponent* AOwner);
  ~TDataModule() override;
  void FinishCreate();
  void BeforeDestruction() override;
  TNotifyEvent OnCreate, OnDestroy;

 private:
  bool FDestroyed = false;
};

// The form that MDI children live in: the main form when it is an MDI form,
// else the first MDI form of the screen; null when there is none.
TCustomForm* MDIFrame();

// The module whose resources (forms, bitmaps, strings) the layer reads: the
// program itself unless a language module was made the resource module.
HINSTANCE ResourceModule();
// Reads the RCDATA form resource `resourceName` of the resource module (or
// of `module`) into `root`; false when the module holds no such resource.
// A form created while a language module is the resource module, whose
// resource there cannot be read, is read from the program's own resource.
bool ReadFormResource(TComponent* root, const std::string& resourceName, TReadMode mode);
bool ReadFormResource(TComponent* root, const std::string& resourceName, TReadMode mode, HINSTANCE module);

CLASSLIB_ENUM(TMonitorDefaultTo, mdNearest, mdNull, mdPrimary)

// One display of the desktop. Its rectangles are read when asked for: the
// work area moves with the task bar, a monitor's bounds with the settings.
class TMonitor : public TObject {
 public:
  explicit TMonitor(HMONITOR handle, int num) : FHandle(handle), FMonitorNum(num) {}
  HMONITOR Handle() const { return FHandle; }
  // Its index in the screen's list of monitors.
  int MonitorNum() const { return FMonitorNum; }
  RECT BoundsRect() const;
  RECT WorkareaRect() const;
  bool Primary() const;
  int Left() const { return BoundsRect().left; }
  int Top() const { return BoundsRect().top; }
  int Width() const;
  int Height() const;

 private:
  friend class TScreen;
  HMONITOR FHandle;
  int FMonitorNum;
};

class TScreen : public TComponent {
  CLASSLIB_CLASS(TScreen, TComponent)

 public:
  explicit TScreen(TComponent* AOwner);
  ~TScreen() override;
  // The forms in z order, the active one first.
  int FormCount() const { return static_cast<int>(FForms.size()); }
  TCustomForm* Forms(int i) const { return FForms.at(i); }
  int DataModuleCount() const { return static_cast<int>(FDataModules.size()); }
  TDataModule* DataModules(int i) const { return FDataModules.at(i); }
  TCustomForm* ActiveForm() const { return FActiveForm; }
  TWinControl* ActiveControl() const { return FActiveControl; }
  TCursor GetCursor() const { return FCursor; }
  void SetCursor(TCursor cursor);
  HCURSOR Cursors(TCursor index);
  void SetCursors(TCursor index, HCURSOR cursor);
  int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
  int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
  int PixelsPerInch() const { return ScreenPixelsPerInch(); }
  RECT WorkAreaRect() const;
  TStrings* Fonts();

  // The monitors as the system lists them now (read again at each count).
  int MonitorCount();
  TMonitor* Monitors(int i);
  TMonitor* PrimaryMonitor();
  // Null only with mdNull when the place lies on no monitor.
  TMonitor* MonitorFromPoint(POINT p, TMonitorDefaultTo defaultTo = mdNearest);
  TMonitor* MonitorFromRect(const RECT& r, TMonitorDefaultTo defaultTo = mdNearest);
  TMonitor* MonitorFromWindow(HWND wnd, TMonitorDefaultTo defaultTo = mdNearest);
  // The virtual screen that holds every monitor.
  RECT DesktopRect() const;
  int DesktopLeft() const { return GetSystemMetrics(SM_XVIRTUALSCREEN); }
  int DesktopTop() const { return GetSystemMetrics(SM_YVIRTUALSCREEN); }
  int DesktopWidth() const { return GetSystemMetrics(SM_CXVIRTUALSCREEN); }
  int DesktopHeight() const { return GetSystemMetrics(SM_CYVIRTUALSCREEN); }

 private:
  friend class TCustomForm;
  friend class TDataModule;
  friend class TApplication;
  std::vector<TCustomForm*> FForms;
  std::vector<TDataModule*> FDataModules;
  TCustomForm* FActiveForm = nullptr;
  TWinControl* FActiveControl = nullptr;
  TCursor FCursor = crDefault;
  std::map<TCursor, HCURSOR> FCursors;
  std::unique_ptr<TStringList> FFonts;
  void RefreshMonitors();
  TMonitor* MonitorOf(HMONITOR handle);
  // Every monitor object made stays until the screen goes, so that a
  // reference held across a display change never dangles.
  std::vector<std::unique_ptr<TMonitor>> FAllMonitors;
  std::vector<TMonitor*> FMonitors;
};

using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TMessageEvent = std::function<void(MSG& Msg, bool& Handled)>;
using TExceptionEvent = std::function<void(TObject* Sender, Exception& E)>;
// The help seam: every help request goes here (tests record them).
using THelpHandler = std::function<bool(UINT command, ULONG_PTR data, const std::string& helpFile)>;

class TApplication : public TComponent {
  CLASSLIB_CLASS(TApplication, TComponent)

 public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  void Initialize();
  // Creates a form owned by the application; the first becomes MainForm.
  template <class F>
  void CreateForm(F*& reference) {
    F* form = new F(this);
    reference = form;
    if (!FMainForm) FMainForm = form;
    form->FinishCreate();
  }
  // Shows the main form, runs the message loop until Terminate, then frees
  // the forms the application owns (their OnDestroy runs).
  void Run();
  void ProcessMessages();
  void HandleMessage();
  // Ends Run and every running modal loop (without their close queries).
  void Terminate();
  bool Terminated() const { return FTerminated; }

  HWND Handle();
  std::string GetTitle() const { return FTitle; }
  void SetTitle(const std::string& title);
  TIcon* Icon();
  std::string ExeName() const;
  TCustomForm* MainForm() const { return FMainForm; }
  bool ShowMainForm = true;
  std::string HelpFile;
  bool Active() const { return FActive; }
  bool IsMinimized() const;

  void Minimize();
  void Restore();
  void BringToFront();

  // The class library's message boxes (through the prompt seam).
  int MessageBox(const std::string& text, const std::string& caption, UINT flags = MB_OK);
  // Hands the exception being handled now to OnException or ShowException;
  // call it inside a catch block. EAbort is dropped.
  void HandleException(TObject* sender);
  void ShowException(const Exception& e);

  // Hints.
  std::string Hint;
  bool ShowHint = true;
  TColor HintColor = clInfoBk;
  int HintPause = 500;
  int HintHidePause = 2500;
  bool HintShortCuts = true;
  void CancelHint();
  void ActivateHint(POINT cursorPos);
  // The mouse moved over a control: its hint shows after HintPause.
  void HintMouseMessage(TControl* control);
  std::function<THintWindow*(TComponent* owner)> HintWindowClass;

  // Help, through the help seam.
  bool HelpContext(int context);
  bool HelpCommand(UINT command, ULONG_PTR data);
  bool HelpJump(const std::string& keyword);
  THelpHandler HelpHandler;

  TIdleEvent OnIdle;
  TMessageEvent OnMessage;
  TExceptionEvent OnException;
  TNotifyEvent OnMinimize, OnRestore, OnActivate, OnDeactivate, OnHint;

  // Modal loops that run now (ShowModal nests them).
  int ModalLevel() const { return FModalLevel; }

  // Commands from outside the program's windows: the notification-area
  // icon's clicks and menu, another instance handing over its command line.
  // A modal form holds the user's attention and its caller waits on its
  // answer, so while one is open (ModalLevel() > 0) such a command never
  // runs beside it, in every program the same way:
  // - one that would open a menu or a window (a click on the icon) is
  //   refused: RefuseWhileModal brings the innermost modal form to the
  //   front and answers true, and the caller does nothing else;
  // - one that carries the user's request (a hand-over, a chosen menu item)
  //   is deferred: RunOutsideCommand brings the modal form to the front and
  //   runs the command once the last modal form has closed, from the main
  //   loop; without a modal form it runs at once (the answer says which).
  // What a deferred command raises goes to HandleException.
  bool RefuseWhileModal();
  bool RunOutsideCommand(std::function<void()> command);
  // The innermost modal form showing now, or null.
  TCustomForm* ModalForm() const;
  // The hidden window's messages.
  void WndProcEntry(TMessage& m, HWND wnd);

 private:
  friend class TCustomForm;
  bool ProcessMessage(MSG& msg);
  void Idle(const MSG& msg);
  void DoMouseIdle();
  void HintTimerExpired();
  void DestroyOwnedForms();
  void RunDeferredCommands();
  void GiveWindowIcon();
  bool FWindowIconGiven = false;
  std::vector<std::function<void()>> FDeferredCommands;
  std::vector<TCustomForm*> FModalForms;

  HWND FHandle = nullptr;
  std::string FTitle;
  std::unique_ptr<TIcon> FIcon;
  TCustomForm* FMainForm = nullptr;
  bool FTerminated = false;
  bool FActive = false;
  int FModalLevel = 0;
  THintWindow* FHintWindow = nullptr;
  TControl* FHintControl = nullptr;
  TControl* FMouseControl = nullptr;
  UINT_PTR FHintTimer = 0;
  bool FHintActive = false;
  POINT FLastMousePos{-1, -1};
};

// The process's application and screen (made on first use; no window exists
// before one is asked for).
extern TApplication* const& Application;
extern TScreen* const& Screen;

// The small window that shows a control's hint.
class THintWindow : public TCustomControl {
  CLASSLIB_CLASS(THintWindow, TCustomControl)

 public:
  explicit THintWindow(TComponent* AOwner);
  virtual void ActivateHint(const RECT& rect, const std::string& hint);
  virtual RECT CalcHintRect(int maxWidth, const std::string& hint);
  void ReleaseHandle();

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
};

}  // namespace classlib
