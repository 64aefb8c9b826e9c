#include "AfxWin.h"

#include <algorithm>

#include <unordered_map>

namespace {

// The objects bound to windows, and the temporary wrappers FromHandle made.
// One user-interface thread runs the layer's windows.
std::unordered_map<HWND, CWnd*>& Permanent() {
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}
std::unordered_map<HWND, std::unique_ptr<CWnd>>& Temporary() {
  static std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
  return map;
}

CWinApp*& TheApp() {
  static CWinApp* app = nullptr;
  return app;
}

void Bind(CWnd* wnd, HWND handle) {
  wnd->m_hWnd = handle;
  Permanent()[handle] = wnd;
  Temporary().erase(handle);
  if (AfxGetMainWnd() == wnd) AfxSetMainWndHandle(handle);
}

void Unbind(CWnd* wnd) {
  if (!wnd->m_hWnd) return;
  auto it = Permanent().find(wnd->m_hWnd);
  if (it != Permanent().end() && it->second == wnd) Permanent().erase(it);
  if (AfxGetMainWndHandle() == wnd->m_hWnd) AfxSetMainWndHandle(nullptr);
  wnd->m_hWnd = nullptr;
}

}  // namespace

// ---- message maps --------------------------------------------------------

const CMsgEntry* CMessageMap::Find(UINT message, UINT code, UINT id) const {
  for (const CMessageMap* map = this; map; map = map->m_base)
    for (const CMsgEntry& e : map->m_entries)
      if (e.Message == message && e.Code == code && e.Id == id) return &e;
  return nullptr;
}

// ---- CWnd ----------------------------------------------------------------

const CMessageMap& CWnd::Map() {
  static const CMessageMap map(nullptr, {});
  return map;
}

CWnd::~CWnd() {
  if (!m_hWnd) return;
  if (m_pfnSuper)
    UnsubclassWindow();
  else
    Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND wnd) {
  if (!wnd) return nullptr;
  auto it = Permanent().find(wnd);
  return it == Permanent().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND wnd) {
  if (!wnd) return nullptr;
  if (CWnd* permanent = FromHandlePermanent(wnd)) return permanent;
  auto& temporary = Temporary()[wnd];
  if (!temporary) {
    temporary = std::make_unique<CWnd>();
    temporary->m_hWnd = wnd;
  }
  return temporary.get();
}

void AfxDeleteTemporaryWindows() {
  for (auto& [handle, wnd] : Temporary()) wnd->m_hWnd = nullptr;
  Temporary().clear();
}

bool CWnd::Attach(HWND wnd) {
  if (!wnd || m_hWnd || FromHandlePermanent(wnd)) return false;
  Bind(this, wnd);
  return true;
}

HWND CWnd::Detach() {
  HWND wnd = m_hWnd;
  Unbind(this);
  return wnd;
}

bool CWnd::SubclassWindow(HWND wnd) {
  if (!Attach(wnd)) return false;
  PreSubclassWindow();
  m_pfnSuper = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  if (m_pfnSuper == &AfxWndProc) m_pfnSuper = nullptr;  // bound twice: keep the real one
  return true;
}

bool CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  HWND control = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
  return control && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow() {
  HWND wnd = m_hWnd;
  if (wnd && m_pfnSuper &&
      GetWindowLongPtrA(wnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&AfxWndProc))
    SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  Unbind(this);
  return wnd;
}

bool CWnd::CreateEx(DWORD exStyle, const char* className, const char* text, DWORD style, const RECT& r,
                    CWnd* parent, UINT id, void* param) {
  HWND wnd = CreateWindowExA(exStyle, className, text, style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, parent ? parent->m_hWnd : nullptr,
                             (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr,
                             AfxGetInstanceHandle(), param);
  return wnd && SubclassWindow(wnd);
}

bool CWnd::DestroyWindow() {
  if (!m_hWnd) return false;
  HWND wnd = m_hWnd;
  const bool subclassed = m_pfnSuper != nullptr;
  const bool done = ::DestroyWindow(wnd) != 0;
  // A window that was only attached never tells us it went.
  if (!subclassed && m_hWnd == wnd) Detach();
  return done;
}

LRESULT CALLBACK AfxWndProc(HWND handle, UINT message, WPARAM wp, LPARAM lp) {
  CWnd* wnd = CWnd::FromHandlePermanent(handle);
  if (!wnd) return DefWindowProcA(handle, message, wp, lp);
  const CWnd::CurrentMessage saved = wnd->m_current;
  wnd->m_current = {message, wp, lp};
  const LRESULT result = wnd->WindowProc(message, wp, lp);
  wnd->m_current = saved;
  if (message == WM_NCDESTROY && wnd->m_hWnd == handle) {
    wnd->UnsubclassWindow();
    wnd->PostNcDestroy();
  }
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wp, lp, &result)) result = DefWindowProc(message, wp, lp);
  return result;
}

bool CWnd::ReflectToChild(HWND child, UINT message, WPARAM wp, LPARAM lp, LRESULT* result) {
  CWnd* wnd = FromHandlePermanent(child);
  return wnd && wnd != this && wnd->OnChildNotify(message, wp, lp, result);
}

bool CWnd::OnWndMsg(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) {
  const CMessageMap* map = GetMessageMap();
  switch (message) {
    case WM_COMMAND: {
      if (lp && ReflectToChild(reinterpret_cast<HWND>(lp), message, wp, lp, result)) return true;
      const CMsgEntry* e = map->Find(WM_COMMAND, HIWORD(wp), LOWORD(wp));
      if (e && e->Call(*this, wp, lp, *result)) return true;
      // A menu or key command no window took goes to the application.
      if (!lp && AfxGetApp() && AfxGetApp()->OnCmdMsg(LOWORD(wp))) {
        *result = 0;
        return true;
      }
      return false;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lp);
      if (!header) return false;
      if (ReflectToChild(header->hwndFrom, message, wp, lp, result)) return true;
      const CMsgEntry* e = map->Find(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom));
      return e && e->Call(*this, wp, lp, *result);
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
      if (ReflectToChild(reinterpret_cast<HWND>(lp), message, wp, lp, result)) return true;
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (item && ReflectToChild(item->hwndItem, message, wp, lp, result)) return true;
      break;
    }
    default:
      break;
  }
  const CMsgEntry* e = map->Find(message, 0, 0);
  return e && e->Call(*this, wp, lp, *result);
}

bool CWnd::OnChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) {
  const CMessageMap* map = GetMessageMap();
  const CMsgEntry* e = nullptr;
  switch (message) {
    case WM_COMMAND:
      e = map->Find(kAfxReflectBase + WM_COMMAND, HIWORD(wp), 0);
      break;
    case WM_NOTIFY:
      e = map->Find(kAfxReflectBase + WM_NOTIFY, reinterpret_cast<const NMHDR*>(lp)->code, 0);
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
      e = map->Find(kAfxReflectBase + WM_CTLCOLORSTATIC, 0, 0);
      break;
    default:
      break;
  }
  return e && e->Call(*this, wp, lp, *result);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wp, LPARAM lp) {
  if (m_pfnSuper) return CallWindowProcA(m_pfnSuper, m_hWnd, message, wp, lp);
  return DefWindowProcA(m_hWnd, message, wp, lp);
}

LRESULT CWnd::Default() { return DefWindowProc(m_current.message, m_current.wp, m_current.lp); }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::SendMessage(UINT message, WPARAM wp, LPARAM lp) const {
  return SendMessageA(m_hWnd, message, wp, lp);
}
bool CWnd::PostMessage(UINT message, WPARAM wp, LPARAM lp) const {
  return PostMessageA(m_hWnd, message, wp, lp) != 0;
}
void CWnd::SetWindowText(const CString& text) { SetWindowTextA(m_hWnd, text.GetString()); }
CString CWnd::GetWindowText() const {
  const int length = GetWindowTextLengthA(m_hWnd);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int got = GetWindowTextA(m_hWnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return CString(std::move(text));
}
int CWnd::GetWindowTextLength() const { return GetWindowTextLengthA(m_hWnd); }
bool CWnd::EnableWindow(bool enable) { return ::EnableWindow(m_hWnd, enable) != 0; }
bool CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd) != 0; }
bool CWnd::ShowWindow(int show) { return ::ShowWindow(m_hWnd, show) != 0; }
bool CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd) != 0; }
bool CWnd::IsIconic() const { return ::IsIconic(m_hWnd) != 0; }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
void CWnd::SetDlgItemText(int id, const CString& text) { SetDlgItemTextA(m_hWnd, id, text.GetString()); }
CString CWnd::GetDlgItemText(int id) const {
  HWND item = ::GetDlgItem(m_hWnd, id);
  if (!item) return CString();
  CWnd wrapper;
  wrapper.m_hWnd = item;
  CString text = wrapper.GetWindowText();
  wrapper.m_hWnd = nullptr;
  return text;
}
void CWnd::SetDlgItemInt(int id, UINT value, bool isSigned) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, bool isSigned) const {
  return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}
LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wp, LPARAM lp) const {
  return SendDlgItemMessageA(m_hWnd, id, message, wp, lp);
}
void CWnd::GetWindowRect(RECT* r) const { ::GetWindowRect(m_hWnd, r); }

void CWnd::CenterWindow() {
  HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
  if (owner && (!::IsWindowVisible(owner) || ::IsIconic(owner))) owner = nullptr;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  HMONITOR where = owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                         : MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY);
  if (!GetMonitorInfoA(where, &monitor)) SystemParametersInfoA(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
  const RECT work = monitor.rcWork;
  RECT around = work;
  if (owner) ::GetWindowRect(owner, &around);
  RECT r;
  ::GetWindowRect(m_hWnd, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  int x = around.left + ((around.right - around.left) - width) / 2;
  int y = around.top + ((around.bottom - around.top) - height) / 2;
  x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - width));
  y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - height));
  if (x != r.left || y != r.top) ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void CWnd::GetClientRect(RECT* r) const { ::GetClientRect(m_hWnd, r); }
void CWnd::ScreenToClient(POINT* p) const { ::ScreenToClient(m_hWnd, p); }
void CWnd::ScreenToClient(RECT* r) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&r->left));
  ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&r->right));
}
void CWnd::ClientToScreen(POINT* p) const { ::ClientToScreen(m_hWnd, p); }
bool CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
  return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, flags) != 0;
}
void CWnd::MoveWindow(int x, int y, int cx, int cy, bool repaint) { ::MoveWindow(m_hWnd, x, y, cx, cy, repaint); }
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse) { return ::SetTimer(m_hWnd, id, elapse, nullptr); }
bool CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id) != 0; }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)); }
bool CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  const DWORD style = GetStyle();
  const DWORD changed = (style & ~remove) | add;
  if (changed == style) return false;
  SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
  if (flags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return true;
}
CFont* CWnd::GetFont() const {
  const auto font = reinterpret_cast<HFONT>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
  if (!font) return nullptr;
  m_font.Attach(font, false);
  return &m_font;
}
void CWnd::SetFont(CFont* font, bool redraw) {
  SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), redraw);
}
HICON CWnd::SetIcon(HICON icon, bool big) {
  return reinterpret_cast<HICON>(
      SendMessageA(m_hWnd, WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}
CMenu* CWnd::GetSystemMenu(bool revert) const {
  HMENU menu = ::GetSystemMenu(m_hWnd, revert);
  if (!menu) return nullptr;
  m_systemMenu.Attach(menu, false);
  return &m_systemMenu;
}
int CWnd::MessageBox(const CString& text, const CString& caption, UINT type) {
  const CWinApp* app = AfxGetApp();
  const CString title = !caption.IsEmpty() ? caption : app ? app->m_pszAppName : CString();
  return AfxShowPrompt(text, title, type, PromptOwner::Window, m_hWnd);
}
bool CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd) != 0; }
void CWnd::Invalidate(bool erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(const RECT* r, bool erase) { ::InvalidateRect(m_hWnd, r, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
void CWnd::DragAcceptFiles(bool accept) { ::DragAcceptFiles(m_hWnd, accept); }

// ---- the application -----------------------------------------------------

CWinApp::CWinApp(const char* appName) {
  m_pszAppName = appName ? appName : "";
  m_pszProfileName = m_pszAppName;
  TheApp() = this;
}

CWinApp::~CWinApp() {
  if (TheApp() == this) TheApp() = nullptr;
}

CWinApp* AfxGetApp() { return TheApp(); }
CWnd* AfxGetMainWnd() { return TheApp() ? TheApp()->m_pMainWnd : nullptr; }
HINSTANCE AfxGetInstanceHandle() {
  return TheApp() && TheApp()->m_hInstance ? TheApp()->m_hInstance : GetModuleHandleA(nullptr);
}
HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }

HICON CWinApp::LoadIcon(UINT id) const { return LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)); }

const std::vector<CAppCommand>& CWinApp::GetCommandMap() const {
  static const std::vector<CAppCommand> none;
  return none;
}

bool CWinApp::OnCmdMsg(UINT id) {
  for (const CAppCommand& command : GetCommandMap()) {
    if (command.Id != id || !command.Handler) continue;
    (this->*command.Handler)();
    return true;
  }
  return false;
}

void CWinApp::OnHelp() {
  HWND target = ::GetActiveWindow();
  if (!target) target = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
  if (!target) return;
  HELPINFO info{};
  info.cbSize = sizeof info;
  info.iContextType = HELPINFO_WINDOW;
  HWND focus = ::GetFocus();
  if (!focus || (focus != target && !::IsChild(target, focus))) focus = target;
  info.hItemHandle = focus;
  info.iCtrlId = focus == target ? 0 : ::GetDlgCtrlID(focus);
  info.dwContextId = static_cast<DWORD_PTR>(::GetWindowContextHelpId(focus));
  ::GetCursorPos(&info.MousePos);
  ::SendMessageA(target, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

int CWinApp::Run() {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (!m_pMainWnd || !m_pMainWnd->PreTranslateMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    AfxDeleteTemporaryWindows();
  }
  m_exitCode = static_cast<int>(msg.wParam);
  return ExitInstance();
}

CString CWinApp::ProfileKeyPath(const CString& section) const {
  CString path = "Software\\";
  if (!m_registryKey.IsEmpty()) path += m_registryKey + "\\";
  return path + m_pszProfileName + "\\" + section;
}

bool CWinApp::GetProfileBinary(const CString& section, const CString& entry, std::vector<BYTE>& data) const {
  data.clear();
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, ProfileKeyPath(section).GetString(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  DWORD type = 0, size = 0;
  bool found = RegQueryValueExA(key, entry.GetString(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
               type == REG_BINARY;
  if (found) {
    data.resize(size);
    found = RegQueryValueExA(key, entry.GetString(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
    data.resize(found ? size : 0);
  }
  RegCloseKey(key);
  return found;
}

bool CWinApp::WriteProfileBinary(const CString& section, const CString& entry, const std::vector<BYTE>& data) const {
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, ProfileKeyPath(section).GetString(), 0, nullptr, 0, KEY_WRITE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return false;
  const bool done = RegSetValueExA(key, entry.GetString(), 0, REG_BINARY, data.data(),
                                   static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
  RegCloseKey(key);
  return done;
}

int AfxWinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  app->m_hInstance = instance;
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}

int AfxMessageBox(const CString& text, UINT type) {
  const CWinApp* app = AfxGetApp();
  return AfxShowPrompt(text, app ? app->m_pszAppName : CString(), type, PromptOwner::MainWindow);
}
