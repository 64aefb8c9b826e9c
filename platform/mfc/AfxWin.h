// The window part of the MFC-style layer: the application object and
// WinMain, CWnd with its handle map and subclassing, message maps with
// reflection to child objects, and modal dialogs with their own loop.
//
// A message reaches a CWnd through AfxWndProc -> WindowProc -> OnWndMsg,
// which looks the message up in the class's message map (and its bases'),
// then, when nobody handled it, DefWindowProc: the window procedure the
// window had before it was subclassed. Control notifications (WM_COMMAND,
// WM_NOTIFY, WM_CTLCOLOR*, WM_DRAWITEM) are offered to the control's own
// object first (OnChildNotify), so a control class can handle what it sends.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "AfxGdi.h"
#include "afx.h"

class CWnd;
class CDialog;
INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);

// ---- message maps --------------------------------------------------------

// Reflected messages are stored under this base plus the message.
constexpr UINT kAfxReflectBase = 0xBC00;

// One entry: a window message (with 0, 0), a WM_COMMAND or WM_NOTIFY
// notification code for a control id, or a reflected notification (id 0).
struct CMsgEntry {
  UINT Message = 0;
  UINT Code = 0;
  UINT Id = 0;
  // Runs the handler; false lets the message go on as unhandled.
  std::function<bool(CWnd& self, WPARAM, LPARAM, LRESULT& result)> Call;
};

class CMessageMap {
 public:
  CMessageMap(const CMessageMap* base, std::vector<CMsgEntry> entries)
      : m_base(base), m_entries(std::move(entries)) {}
  // The entry of this class or, failing that, of its bases.
  const CMsgEntry* Find(UINT message, UINT code, UINT id) const;

 private:
  const CMessageMap* m_base;
  std::vector<CMsgEntry> m_entries;
};


// ---- windows -------------------------------------------------------------

class CWnd {
 public:
  CWnd() = default;
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // The object of a handle: the one attached to it, or a temporary wrapper
  // that lives until the outermost message loop is idle again.
  static CWnd* FromHandle(HWND wnd);
  static CWnd* FromHandlePermanent(HWND wnd);

  // Binds the object to a window without taking over its procedure.
  bool Attach(HWND wnd);
  HWND Detach();
  // Takes over a window's procedure, so its messages reach this object;
  // PreSubclassWindow runs first.
  bool SubclassWindow(HWND wnd);
  bool SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  bool CreateEx(DWORD exStyle, const char* className, const char* text, DWORD style, const RECT& r,
                CWnd* parent, UINT id, void* param = nullptr);
  virtual bool DestroyWindow();

  virtual LRESULT WindowProc(UINT message, WPARAM wp, LPARAM lp);
  virtual bool OnWndMsg(UINT message, WPARAM wp, LPARAM lp, LRESULT* result);
  // A notification this window sent to its parent, offered to it first;
  // true when handled, with the parent's answer in `result`.
  virtual bool OnChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wp, LPARAM lp);
  // The message being handled, on to DefWindowProc.
  LRESULT Default();
  // Called for a message of this window or one of its children before it is
  // dispatched; true when it was taken.
  virtual BOOL PreTranslateMessage(MSG* msg);

  static const CMessageMap& Map();
  virtual const CMessageMap* GetMessageMap() const { return &Map(); }

  // ---- common calls
  LRESULT SendMessage(UINT message, WPARAM wp = 0, LPARAM lp = 0) const;
  bool PostMessage(UINT message, WPARAM wp = 0, LPARAM lp = 0) const;
  void SetWindowText(const CString& text);
  CString GetWindowText() const;
  void GetWindowText(CString& text) const { text = GetWindowText(); }
  int GetWindowTextLength() const;
  bool EnableWindow(bool enable = true);
  bool IsWindowEnabled() const;
  bool ShowWindow(int show);
  // Off, a control takes a batch of changes without drawing each; back on,
  // it draws once.
  void SetRedraw(bool redraw = true) { SendMessage(WM_SETREDRAW, redraw ? TRUE : FALSE); }
  bool IsWindowVisible() const;
  bool IsIconic() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  CWnd* GetParent() const;
  void SetDlgItemText(int id, const CString& text);
  CString GetDlgItemText(int id) const;
  void SetDlgItemInt(int id, UINT value, bool isSigned = true);
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, bool isSigned = true) const;
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wp = 0, LPARAM lp = 0) const;
  void GetWindowRect(RECT* r) const;
  void GetClientRect(RECT* r) const;
  void ScreenToClient(POINT* p) const;
  void ScreenToClient(RECT* r) const;
  void ClientToScreen(POINT* p) const;
  bool SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags);
  void MoveWindow(int x, int y, int cx, int cy, bool repaint = true);
  // Places the window centred on its owner (on the work area of the owner's
  // monitor when it has none, or when the owner is hidden or minimised),
  // kept inside that work area.
  void CenterWindow();
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse);
  bool KillTimer(UINT_PTR id);
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  bool ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  // The window's font, borrowed: valid while the window keeps it.
  CFont* GetFont() const;
  void SetFont(CFont* font, bool redraw = true);
  HICON SetIcon(HICON icon, bool big);
  // The window's system menu, borrowed; `revert` restores the standard one.
  CMenu* GetSystemMenu(bool revert) const;
  // A message box owned by this window, through the layer's prompt seam.
  int MessageBox(const CString& text, const CString& caption = CString(), UINT type = MB_OK);
  bool SetForegroundWindow();
  void Invalidate(bool erase = true);
  void InvalidateRect(const RECT* r, bool erase = true);
  void UpdateWindow();
  void DragAcceptFiles(bool accept = true);

 protected:
  virtual void PreSubclassWindow() {}
  // After the last message of the window; the object is free of it.
  virtual void PostNcDestroy() {}

  WNDPROC m_pfnSuper = nullptr;

 private:
  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
  // OnInitDialog asked for the first control to have the focus, given
  // once the dialog shows.
  bool m_modalSetup = false;
  bool m_focusFirstOnShow = false;
  friend class CDialog;
  bool ReflectToChild(HWND child, UINT message, WPARAM wp, LPARAM lp, LRESULT* result);
  struct CurrentMessage {
    UINT message;
    WPARAM wp;
    LPARAM lp;
  };
  CurrentMessage m_current{};
  mutable CFont m_font;
  mutable CMenu m_systemMenu;
};

LRESULT CALLBACK AfxWndProc(HWND wnd, UINT message, WPARAM wp, LPARAM lp);

// Temporary wrappers made by FromHandle are freed here, when no message
// loop of the layer is inside a handler that might still hold one.
void AfxDeleteTemporaryWindows();

// Entry builders: each one knows how its message packs its arguments, so a
// handler takes them by type. Used in a class's GetMessageMap as
//   static const CMessageMap map(&Base::Map(), {afxmsg::Timer(&CMyDlg::OnTimer), ...});
namespace afxmsg {

template <class T, class F>
CMsgEntry Entry(UINT message, UINT code, UINT id, F call) {
  return {message, code, id, [call](CWnd& self, WPARAM wp, LPARAM lp, LRESULT& r) {
            return call(static_cast<T&>(self), wp, lp, r);
          }};
}

// Any message, raw: the handler's result is the message's.
template <class T>
CMsgEntry Message(UINT message, LRESULT (T::*f)(WPARAM, LPARAM)) {
  return Entry<T>(message, 0, 0, [f](T& t, WPARAM wp, LPARAM lp, LRESULT& r) { r = (t.*f)(wp, lp); return true; });
}
template <class T>
CMsgEntry Void(UINT message, void (T::*f)()) {
  return Entry<T>(message, 0, 0, [f](T& t, WPARAM, LPARAM, LRESULT& r) { (t.*f)(); r = 0; return true; });
}
template <class T> CMsgEntry Paint(void (T::*f)()) { return Void(WM_PAINT, f); }
template <class T> CMsgEntry TimeChange(void (T::*f)()) { return Void(WM_TIMECHANGE, f); }
template <class T> CMsgEntry Destroy(void (T::*f)()) { return Void(WM_DESTROY, f); }
template <class T> CMsgEntry Close(void (T::*f)()) { return Void(WM_CLOSE, f); }
template <class T>
CMsgEntry SysCommand(void (T::*f)(UINT, LPARAM)) {
  return Entry<T>(WM_SYSCOMMAND, 0, 0, [f](T& t, WPARAM wp, LPARAM lp, LRESULT& r) {
    (t.*f)(static_cast<UINT>(wp), lp);
    r = 0;
    return true;
  });
}
template <class T>
CMsgEntry QueryDragIcon(HCURSOR (T::*f)()) {
  return Entry<T>(WM_QUERYDRAGICON, 0, 0, [f](T& t, WPARAM, LPARAM, LRESULT& r) {
    r = reinterpret_cast<LRESULT>((t.*f)());
    return true;
  });
}
template <class T>
CMsgEntry Moving(void (T::*f)(UINT, RECT*)) {
  return Entry<T>(WM_MOVING, 0, 0, [f](T& t, WPARAM wp, LPARAM lp, LRESULT& r) {
    (t.*f)(static_cast<UINT>(wp), reinterpret_cast<RECT*>(lp));
    r = TRUE;
    return true;
  });
}
template <class T>
CMsgEntry Size(void (T::*f)(UINT, int, int)) {
  return Entry<T>(WM_SIZE, 0, 0, [f](T& t, WPARAM wp, LPARAM lp, LRESULT& r) {
    (t.*f)(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
    r = 0;
    return true;
  });
}
template <class T>
CMsgEntry HelpInfo(BOOL (T::*f)(HELPINFO*)) {
  return Entry<T>(WM_HELP, 0, 0, [f](T& t, WPARAM, LPARAM lp, LRESULT& r) {
    r = (t.*f)(reinterpret_cast<HELPINFO*>(lp));
    return true;
  });
}
template <class T>
CMsgEntry DropFiles(void (T::*f)(HDROP)) {
  return Entry<T>(WM_DROPFILES, 0, 0, [f](T& t, WPARAM wp, LPARAM, LRESULT& r) {
    (t.*f)(reinterpret_cast<HDROP>(wp));
    r = 0;
    return true;
  });
}
template <class T>
CMsgEntry Timer(void (T::*f)(UINT_PTR)) {
  return Entry<T>(WM_TIMER, 0, 0, [f](T& t, WPARAM wp, LPARAM, LRESULT& r) {
    (t.*f)(wp);
    r = 0;
    return true;
  });
}
template <class T>
CMsgEntry ContextMenu(void (T::*f)(CWnd*, CPoint)) {
  return Entry<T>(WM_CONTEXTMENU, 0, 0, [f](T& t, WPARAM wp, LPARAM lp, LRESULT& r) {
    (t.*f)(CWnd::FromHandle(reinterpret_cast<HWND>(wp)), CPoint(lp));
    r = 0;
    return true;
  });
}
template <class T>
CMsgEntry SetCursor(BOOL (T::*f)(CWnd*, UINT, UINT)) {
  return Entry<T>(WM_SETCURSOR, 0, 0, [f](T& t, WPARAM wp, LPARAM lp, LRESULT& r) {
    r = (t.*f)(CWnd::FromHandle(reinterpret_cast<HWND>(wp)), LOWORD(lp), HIWORD(lp));
    return true;
  });
}
template <class T>
CMsgEntry MouseMove(void (T::*f)(UINT, CPoint)) {
  return Entry<T>(WM_MOUSEMOVE, 0, 0, [f](T& t, WPARAM wp, LPARAM lp, LRESULT& r) {
    (t.*f)(static_cast<UINT>(wp), CPoint(lp));
    r = 0;
    return true;
  });
}
// WM_ERASEBKGND and WM_ICONERASEBKGND: the handler gets the message's DC.
template <class T>
CMsgEntry EraseBkgnd(BOOL (T::*f)(CDC*), UINT message = WM_ERASEBKGND) {
  return Entry<T>(message, 0, 0, [f](T& t, WPARAM wp, LPARAM, LRESULT& r) {
    CDC dc(reinterpret_cast<HDC>(wp));
    r = (t.*f)(&dc);
    return true;
  });
}

// WM_COMMAND from control `id` with notification `code` (BN_CLICKED is 0).
template <class T>
CMsgEntry Control(UINT code, UINT id, void (T::*f)()) {
  return Entry<T>(WM_COMMAND, code, id, [f](T& t, WPARAM, LPARAM, LRESULT& r) { (t.*f)(); r = 0; return true; });
}
template <class T> CMsgEntry Command(UINT id, void (T::*f)()) { return Control(BN_CLICKED, id, f); }
// WM_NOTIFY with `code` from control `id`.
template <class T>
CMsgEntry Notify(UINT code, UINT id, void (T::*f)(NMHDR*, LRESULT*)) {
  return Entry<T>(WM_NOTIFY, code, id, [f](T& t, WPARAM, LPARAM lp, LRESULT& r) {
    r = 0;
    (t.*f)(reinterpret_cast<NMHDR*>(lp), &r);
    return true;
  });
}
// Notifications a control sends that its own class handles.
template <class T>
CMsgEntry ControlReflect(UINT code, void (T::*f)()) {
  return Entry<T>(kAfxReflectBase + WM_COMMAND, code, 0, [f](T& t, WPARAM, LPARAM, LRESULT& r) {
    (t.*f)();
    r = 0;
    return true;
  });
}
template <class T>
CMsgEntry NotifyReflect(UINT code, void (T::*f)(NMHDR*, LRESULT*)) {
  return Entry<T>(kAfxReflectBase + WM_NOTIFY, code, 0, [f](T& t, WPARAM, LPARAM lp, LRESULT& r) {
    r = 0;
    (t.*f)(reinterpret_cast<NMHDR*>(lp), &r);
    return true;
  });
}
// The colour request of any WM_CTLCOLOR* message, answered by the control: a
// null brush leaves it to the parent.
template <class T>
CMsgEntry CtlColorReflect(HBRUSH (T::*f)(CDC*, UINT)) {
  return Entry<T>(kAfxReflectBase + WM_CTLCOLORSTATIC, 0, 0, [f](T& t, WPARAM wp, LPARAM, LRESULT& r) {
    CDC dc(reinterpret_cast<HDC>(wp));
    const HBRUSH brush = (t.*f)(&dc, CTLCOLOR_STATIC);
    r = reinterpret_cast<LRESULT>(brush);
    return brush != nullptr;
  });
}

}  // namespace afxmsg

// ---- dialogs -------------------------------------------------------------

class CDataExchange {
 public:
  explicit CDataExchange(CWnd* dialog) : m_pDlgWnd(dialog) {}
  CWnd* m_pDlgWnd;
};

// Binds template control `id` to `control`, which then gets its messages.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);

  // Runs the dialog with the layer's own loop; the value given to EndDialog,
  // IDCANCEL when the window went without one, -1 when it could not be made.
  virtual INT_PTR DoModal();
  void EndDialog(int result);
  virtual BOOL OnInitDialog();
  void GotoDlgCtrl(CWnd* control);
  void SetDefID(UINT id);
  DWORD GetDefID() const;
  UINT GetTemplateId() const { return m_templateId; }
  bool IsEnded() const { return m_ended; }
  // The large picture DoModal gives the window the moment it exists, before
  // the display knows of it: the display converts it once, as the window
  // first shows, instead of again for a window it already has. Null: none.
  HICON m_iconAtCreation = nullptr;

  static const CMessageMap& Map();
  const CMessageMap* GetMessageMap() const override { return &Map(); }
  bool OnWndMsg(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) override;

  // The template of `id` in the layer's resource language: German (1031)
  // for a German user, English (1033) otherwise, falling back to whatever
  // language the module has.
  static const DLGTEMPLATE* FindTemplate(UINT id, unsigned language);

 protected:
  virtual void DoDataExchange(CDataExchange*) {}
  virtual void OnOK();
  virtual void OnCancel();
  void PostNcDestroy() override;

  CWnd* m_pParentWnd;

 private:
  friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
  friend bool AfxPreTranslateMessage(MSG*);
  bool PreTranslateChain(MSG& msg);
  UINT m_templateId;
  bool m_ended = false;
  INT_PTR m_result = IDCANCEL;
};

// What the innermost modal loop does with a message before dispatching it:
// the PreTranslateMessage chain from the message's window up to the dialog,
// then the dialog's keyboard handling. True when the message was taken. A
// test that feeds input past the loop runs it through this.
bool AfxPreTranslateMessage(MSG* msg);

// ---- the application -----------------------------------------------------

// The standard help command, sent by a Help menu item or key of a program.
constexpr UINT ID_HELP = 0xE146;

class CWinApp;
// The commands an application handles: a command that no window's message
// map took goes to the application's map.
struct CAppCommand {
  UINT Id = 0;
  void (CWinApp::*Handler)() = nullptr;
};

class CWinApp {
 public:
  explicit CWinApp(const char* appName = nullptr);
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return m_exitCode; }
  // The message loop, while InitInstance left a main window running.
  virtual int Run();

  HICON LoadIcon(UINT id) const;

  // The application's command map (none by default) and the routing into it:
  // true when the command had an entry, which then ran.
  virtual const std::vector<CAppCommand>& GetCommandMap() const;
  bool OnCmdMsg(UINT id);
  // The default help handler: asks the active window of the program (the
  // main window when none is active) for its help, as F1 does, so that each
  // window shows its own topic.
  void OnHelp();
  // The profile lives in the registry: HKCU\Software\<registry key>\<profile
  // name>\<section>, the registry key being the one SetRegistryKey gave, or
  // the profile name alone when none was given.
  void SetRegistryKey(const char* key) { m_registryKey = key; }
  bool GetProfileBinary(const CString& section, const CString& entry, std::vector<BYTE>& data) const;
  bool WriteProfileBinary(const CString& section, const CString& entry, const std::vector<BYTE>& data) const;
  CString ProfileKeyPath(const CString& section) const;

  CWnd* m_pMainWnd = nullptr;
  CString m_pszAppName;
  CString m_pszProfileName;
  HINSTANCE m_hInstance = nullptr;
  int m_exitCode = 0;

 private:
  CString m_registryKey;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// What the program's WinMain calls: the application's InitInstance, its
// loop when it keeps running, then ExitInstance, whose value it returns.
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
// Kept for programs written for the older library; they do nothing here.
inline void AfxEnableControlContainer() {}

// A message box with the application's name as its caption, owned by the
// main window.
int AfxMessageBox(const CString& text, UINT type = MB_OK);
