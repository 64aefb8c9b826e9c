#include "wintest.h"


#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "remotemem.h"
#include "winprobe.h"  // commctrl.h, after windows.h

namespace wintest {

namespace {
thread_local std::function<bool(MSG&)> t_pumpHook;
}  // namespace

ScopedPumpHook::ScopedPumpHook(std::function<bool(MSG&)> hook) : previous_(std::move(t_pumpHook)) {
  t_pumpHook = std::move(hook);
}

ScopedPumpHook::~ScopedPumpHook() { t_pumpHook = std::move(previous_); }

void PumpPending() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (t_pumpHook && t_pumpHook(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

bool PumpUntil(const std::function<bool()>& done, Ms timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    PumpPending();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

std::string WindowClass(HWND wnd) {
  char buf[256] = "";
  GetClassNameA(wnd, buf, sizeof buf);
  return buf;
}

std::string SystemClass(HWND wnd) {
  // Window properties and global atoms are readable from any process.
  if (const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropA(wnd, "ClasslibSystemClass")))) {
    char buf[256] = "";
    if (GlobalGetAtomNameA(atom, buf, sizeof buf)) return buf;
  }
  return WindowClass(wnd);
}

namespace {

struct FindState {
  std::string cls, caption;
  DWORD pid;
  bool visibleOnly;
  HWND found = nullptr;
};

bool Matches(HWND wnd, const FindState& s) {
  if (s.visibleOnly && !IsWindowVisible(wnd)) return false;
  if (!s.cls.empty() && lstrcmpiA(WindowClass(wnd).c_str(), s.cls.c_str()) != 0) return false;
  if (!s.caption.empty()) {
    char buf[512] = "";
    GetWindowTextA(wnd, buf, sizeof buf);
    if (s.caption != buf) return false;
  }
  return true;
}

BOOL CALLBACK FindChild(HWND wnd, LPARAM lp) {
  auto& s = *reinterpret_cast<FindState*>(lp);
  if (Matches(wnd, s)) {
    s.found = wnd;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK FindTop(HWND wnd, LPARAM lp) {
  auto& s = *reinterpret_cast<FindState*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(wnd, &pid);
  if (pid != s.pid) return TRUE;
  if (Matches(wnd, s)) {
    s.found = wnd;
    return FALSE;
  }
  EnumChildWindows(wnd, FindChild, lp);
  return s.found ? FALSE : TRUE;
}

HWND Find(const std::string& cls, const std::string& caption, bool visibleOnly) {
  FindState s{cls, caption, GetCurrentProcessId(), visibleOnly};
  EnumWindows(FindTop, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

BOOL CALLBACK CollectChild(HWND wnd, LPARAM lp) {
  auto& c = *reinterpret_cast<std::pair<HWND, std::vector<HWND>>*>(lp);
  if (GetParent(wnd) == c.first) c.second.push_back(wnd);
  return TRUE;
}

}  // namespace

HWND FindProcessWindow(const std::string& className, const std::string& caption) {
  return Find(className, caption, false);
}

HWND WaitForWindow(const std::string& className, const std::string& caption, Ms timeout) {
  HWND found = nullptr;
  PumpUntil([&] { return (found = Find(className, caption, true)) != nullptr; }, timeout);
  return found;
}

std::string WindowText(HWND wnd) {
  const int n = static_cast<int>(SendMessageA(wnd, WM_GETTEXTLENGTH, 0, 0));
  std::string text(static_cast<size_t>(n) + 1, '\0');
  SendMessageA(wnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(strlen(text.c_str()));
  return text;
}

std::vector<HWND> ChildWindows(HWND parent) {
  std::pair<HWND, std::vector<HWND>> c{parent, {}};
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&c));
  return c.second;
}

namespace {
BOOL CALLBACK CollectWindow(HWND wnd, LPARAM lp) {
  if (WindowClass(wnd) != "IME") reinterpret_cast<std::vector<HWND>*>(lp)->push_back(wnd);
  return TRUE;
}
}  // namespace

std::vector<HWND> ThreadWindows() {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// ---- input ---------------------------------------------------------------

namespace {

bool OfThisThread(HWND wnd) { return GetWindowThreadProcessId(wnd, nullptr) == GetCurrentThreadId(); }

// Dispatches what the posted input produced when the window is this
// thread's; another thread's window handles it in its own loop.
void Deliver(HWND wnd) {
  if (OfThisThread(wnd)) PumpPending();
}

// A window of another thread may answer with a modal loop of its own (a
// message box, say): waiting for it there would keep this thread from
// answering that box, so its messages are posted.
void SendOrPost(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (OfThisThread(wnd)) SendMessageA(wnd, msg, wp, lp);
  else PostMessageA(wnd, msg, wp, lp);
}

// Runs one input message through what a message loop does with it (the pump
// hook, TranslateMessage, DispatchMessage) at once. Other programs' tests
// share the desktop and move the focus at any moment; input that went
// through the queue would let such a change fall between a press and its
// release, and the control would drop the click.
void Feed(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  MSG m{};
  m.hwnd = wnd;
  m.message = msg;
  m.wParam = wp;
  m.lParam = lp;
  m.time = GetTickCount();
  if (t_pumpHook && t_pumpHook(m)) return;
  TranslateMessage(&m);
  DispatchMessageA(&m);
}

// The characters TranslateMessage made of a key press, before its release.
void FeedCharacters(HWND wnd) {
  MSG m;
  while (PeekMessageA(&m, wnd, WM_CHAR, WM_SYSDEADCHAR, PM_REMOVE))
    if (!(t_pumpHook && t_pumpHook(m))) DispatchMessageA(&m);
}

// List and tree views follow the mouse in a loop of their own after a press,
// until the release comes through the queue.
bool TracksMouse(HWND wnd) {
  const std::string cls = WindowClass(wnd);
  return cls == WC_LISTVIEWA || cls == WC_TREEVIEWA || cls == WC_HEADERA;
}

void Mouse(HWND wnd, POINT p, bool twice) {
  const LPARAM at = MAKELPARAM(p.x, p.y);
  const std::pair<UINT, WPARAM> presses[] = {{WM_LBUTTONDOWN, MK_LBUTTON}, {WM_LBUTTONDBLCLK, MK_LBUTTON}};
  for (int i = 0; i < (twice ? 2 : 1); ++i) {
    const auto [press, keys] = presses[i];
    if (!OfThisThread(wnd)) {
      PostMessageA(wnd, press, keys, at);
      PostMessageA(wnd, WM_LBUTTONUP, 0, at);
    } else if (TracksMouse(wnd)) {
      PostMessageA(wnd, WM_LBUTTONUP, 0, at);
      Feed(wnd, press, keys, at);
      PumpPending();
    } else {
      Feed(wnd, press, keys, at);
      Feed(wnd, WM_LBUTTONUP, 0, at);
    }
  }
  Deliver(wnd);
}

bool IsExtendedKey(UINT vk) {
  switch (vk) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_DIVIDE: case VK_NUMLOCK:
    case VK_RCONTROL: case VK_RMENU: case VK_APPS: case VK_LWIN: case VK_RWIN:
      return true;
    default:
      return false;
  }
}

}  // namespace

void Click(HWND button) {
  SendOrPost(button, BM_CLICK, 0, 0);
  Deliver(button);
}

void ClickAt(HWND wnd, POINT client) { Mouse(wnd, client, false); }
void DoubleClickAt(HWND wnd, POINT client) { Mouse(wnd, client, true); }

void TypeText(HWND wnd, const std::string& text) {
  for (unsigned char c : text) {
    if (OfThisThread(wnd)) Feed(wnd, WM_CHAR, c, 1);
    else PostMessageA(wnd, WM_CHAR, c, 1);
  }
  Deliver(wnd);
}

LPARAM KeyLParam(UINT vk, bool up, bool alt) {
  LPARAM lp = 1;  // repeat count
  lp |= static_cast<LPARAM>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC) & 0xFF) << 16;
  if (IsExtendedKey(vk)) lp |= 1 << 24;
  if (alt) lp |= 1 << 29;
  if (up) lp |= (1 << 30) | (1u << 31);
  return lp;
}

void PressKey(HWND wnd, UINT vk, unsigned modifiers) {
  BYTE saved[256], held[256];
  GetKeyboardState(saved);
  std::copy(std::begin(saved), std::end(saved), std::begin(held));
  const std::pair<unsigned, UINT> mods[] = {{kShift, VK_SHIFT}, {kControl, VK_CONTROL}, {kAlt, VK_MENU}};
  for (auto [bit, key] : mods)
    if (modifiers & bit) held[key] |= 0x80;
  held[vk] |= 0x80;
  const bool alt = modifiers & kAlt;
  const UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN, up = alt ? WM_SYSKEYUP : WM_KEYUP;
  if (!OfThisThread(wnd)) {
    // Its thread has a keyboard state of its own: the modifiers don't reach it.
    PostMessageA(wnd, down, vk, KeyLParam(vk, false, alt));
    PostMessageA(wnd, up, vk, KeyLParam(vk, true, alt));
    return;
  }
  SetKeyboardState(held);
  Feed(wnd, down, vk, KeyLParam(vk, false, alt));
  FeedCharacters(wnd);
  held[vk] &= 0x7F;
  SetKeyboardState(held);
  Feed(wnd, up, vk, KeyLParam(vk, true, alt));
  SetKeyboardState(saved);
  Deliver(wnd);
}

namespace {

void NotifyParent(HWND control, WORD code) {
  SendOrPost(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
             reinterpret_cast<LPARAM>(control));
}

bool SelectInListBox(HWND list, int index) {
  if (index < 0 || index >= SendMessageA(list, LB_GETCOUNT, 0, 0)) return false;
  const LONG style = GetWindowLongA(list, GWL_STYLE);
  if (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, index);
    SendMessageA(list, LB_SETCARETINDEX, index, FALSE);
  } else {
    SendMessageA(list, LB_SETCURSEL, index, 0);
  }
  // A choice made in code sends no notification; a user's does, when the
  // list asks for them.
  if (style & LBS_NOTIFY) NotifyParent(list, LBN_SELCHANGE);
  return true;
}

bool SelectInComboBox(HWND combo, int index) {
  if (index < 0 || index >= SendMessageA(combo, CB_GETCOUNT, 0, 0)) return false;
  SendMessageA(combo, CB_SETCURSEL, index, 0);
  NotifyParent(combo, CBN_SELCHANGE);
  return true;
}

bool SelectInListView(HWND list, int index) {
  if (index < 0 || index >= SendWithTimeout(list, LVM_GETITEMCOUNT, 0, 0)) return false;
  RemoteBuffer mem(list, sizeof(LVITEMA));
  if (!mem.Ok()) return false;
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = 0;
  mem.Write(0, &item, sizeof item);
  SendWithTimeout(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), mem.Param());
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  mem.Write(0, &item, sizeof item);
  SendWithTimeout(list, LVM_SETITEMSTATE, index, mem.Param());
  SendWithTimeout(list, LVM_ENSUREVISIBLE, index, FALSE);
  return true;
}

bool SelectInTreeView(HWND tree, int index) {
  const auto items = TreeItems(tree);
  if (index < 0 || index >= static_cast<int>(items.size())) return false;
  SendWithTimeout(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(items[index].first));
  return true;
}

}  // namespace

bool SelectListItem(HWND control, int index) {
  const std::string cls = SystemClass(control);
  bool done = false;
  if (lstrcmpiA(cls.c_str(), "ListBox") == 0) done = SelectInListBox(control, index);
  else if (lstrcmpiA(cls.c_str(), "ComboBox") == 0) done = SelectInComboBox(control, index);
  else if (lstrcmpiA(cls.c_str(), WC_LISTVIEWA) == 0) done = SelectInListView(control, index);
  else if (lstrcmpiA(cls.c_str(), WC_TREEVIEWA) == 0) done = SelectInTreeView(control, index);
  Deliver(control);
  return done;
}

bool SelectListItem(HWND control, const std::string& text) {
  const ProbeControl c = ProbeOneControl(control);
  for (size_t i = 0; i < c.items.size(); ++i)
    if (!c.items[i].texts.empty() && c.items[i].texts[0] == text) return SelectListItem(control, static_cast<int>(i));
  return false;
}

// ---- menus ---------------------------------------------------------------

namespace {

std::string MenuCaption(HMENU menu, UINT pos) {
  char buf[256] = "";
  GetMenuStringA(menu, pos, buf, sizeof buf, MF_BYPOSITION);
  std::string out;
  for (const char* p = buf; *p && *p != '\t'; ++p) {
    if (*p == '&' && p[1] != '&') continue;
    if (*p == '&') ++p;
    out += *p;
  }
  return out;
}

}  // namespace

MenuItem FindMenuItem(HWND wnd, const std::vector<std::string>& path) {
  MenuItem found;
  HMENU menu = GetMenu(wnd);
  if (!menu || path.empty()) return found;
  SendMessageA(wnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  for (size_t level = 0; level < path.size(); ++level) {
    const int n = GetMenuItemCount(menu);
    int pos = 0;
    while (pos < n && MenuCaption(menu, pos) != path[level]) ++pos;
    if (pos == n) return found;
    const UINT state = GetMenuState(menu, pos, MF_BYPOSITION);
    HMENU sub = GetSubMenu(menu, pos);
    if (level + 1 < path.size()) {
      if (!sub || (state & (MF_GRAYED | MF_DISABLED))) return found;
      SendMessageA(wnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(pos, FALSE));
      menu = sub;
      continue;
    }
    found.found = true;
    found.enabled = !(state & (MF_GRAYED | MF_DISABLED));
    found.checked = state & MF_CHECKED;
    found.id = GetMenuItemID(menu, pos);
  }
  return found;
}

bool ChooseMenuItem(HWND wnd, const std::vector<std::string>& path) {
  const MenuItem item = FindMenuItem(wnd, path);
  if (!item.found || !item.enabled || item.id == static_cast<UINT>(-1)) return false;
  SendOrPost(wnd, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
  Deliver(wnd);
  return true;
}

// ---- modal dialogs -------------------------------------------------------

struct DialogAnswer::State {
  DialogAnswerSpec spec;
  bool claimed = false;
  std::atomic<bool> answered{false};
  DialogSeen seen;
  UINT_PTR timer = 0;
  std::thread watcher;
  HANDLE stop = nullptr;
};

namespace {

std::mutex g_answersLock;
// Armed answers in the order they were armed.
std::vector<std::shared_ptr<DialogAnswer::State>> g_answers;
// Dialogs answered already, which stay on screen until their modal loop ends.
std::set<HWND> g_answeredDialogs;

BOOL CALLBACK CollectDialog(HWND wnd, LPARAM lp) {
  if (IsWindowVisible(wnd) && WindowClass(wnd) == "#32770") reinterpret_cast<std::vector<HWND>*>(lp)->push_back(wnd);
  return TRUE;
}

DWORD DialogPid(HWND dlg) {
  DWORD pid = 0;
  GetWindowThreadProcessId(dlg, &pid);
  return pid;
}

void Answer(HWND dlg, DialogAnswer::State& s) {
  DialogSeen seen;
  seen.wnd = dlg;
  seen.caption = WindowText(dlg);
  for (HWND child : ChildWindows(dlg)) {
    const std::string cls = WindowClass(child), text = WindowText(child);
    if (lstrcmpiA(cls.c_str(), "Static") == 0 && !text.empty()) seen.texts.push_back(text);
    if (lstrcmpiA(cls.c_str(), "Button") == 0) seen.buttons.push_back(text);
  }
  if (s.spec.fill) s.spec.fill(dlg);
  if (s.spec.button != 0 && IsWindow(dlg)) {
    HWND button = GetDlgItem(dlg, s.spec.button);
    if (button && IsWindowEnabled(button) && IsWindowVisible(button)) {
      seen.pressed = s.spec.button;
      SendOrPost(button, BM_CLICK, 0, 0);
    } else {
      // Pressing what isn't there would leave the test waiting on the dialog.
      seen.pressed = -1;
      SendOrPost(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
  }
  std::lock_guard<std::mutex> lock(g_answersLock);
  s.seen = seen;
  s.answered = true;
}

// Answers the dialogs on screen now with the armed answers that match them.
void AnswerDialogsOnScreen() {
  thread_local bool busy = false;
  if (busy) return;
  busy = true;
  std::vector<HWND> dialogs;
  EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
  for (HWND dlg : dialogs) {
    std::shared_ptr<DialogAnswer::State> chosen;
    {
      std::lock_guard<std::mutex> lock(g_answersLock);
      if (g_answeredDialogs.count(dlg)) continue;
      for (auto& s : g_answers) {
        if (!s->claimed && DialogPid(dlg) == (s->spec.pid ? s->spec.pid : GetCurrentProcessId()) &&
            s->spec.match(dlg)) {
          s->claimed = true;
          chosen = s;
          g_answeredDialogs.insert(dlg);
          break;
        }
      }
    }
    if (chosen) Answer(dlg, *chosen);
  }
  busy = false;
}

void CALLBACK WatchTimer(HWND, UINT, UINT_PTR, DWORD) { AnswerDialogsOnScreen(); }

void Disarm(const std::shared_ptr<DialogAnswer::State>& s) {
  if (!s) return;
  if (s->timer) KillTimer(nullptr, s->timer);
  if (s->watcher.joinable()) {
    SetEvent(s->stop);
    s->watcher.join();
  }
  if (s->stop) CloseHandle(s->stop);
  std::lock_guard<std::mutex> lock(g_answersLock);
  g_answers.erase(std::remove(g_answers.begin(), g_answers.end(), s), g_answers.end());
  if (s->answered) g_answeredDialogs.erase(s->seen.wnd);
}

}  // namespace

DialogAnswer::DialogAnswer(DialogAnswerSpec spec, wintest::Watch watch) : state_(std::make_shared<State>()) {
  state_->spec = std::move(spec);
  {
    std::lock_guard<std::mutex> lock(g_answersLock);
    g_answers.push_back(state_);
  }
  if (watch == Watch::kTimer) {
    state_->timer = SetTimer(nullptr, 0, 20, WatchTimer);
  } else {
    state_->stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    state_->watcher = std::thread([s = state_.get()] {
      while (!s->answered && WaitForSingleObject(s->stop, 15) == WAIT_TIMEOUT) AnswerDialogsOnScreen();
    });
  }
}

DialogAnswer::DialogAnswer(DialogAnswer&&) noexcept = default;

DialogAnswer& DialogAnswer::operator=(DialogAnswer&& other) noexcept {
  if (this != &other) {
    Disarm(state_);
    state_ = std::move(other.state_);
  }
  return *this;
}

DialogAnswer::~DialogAnswer() { Disarm(state_); }

bool DialogAnswer::Answered() const { return state_ && state_->answered; }

bool DialogAnswer::Wait(Ms timeout) const {
  return PumpUntil([this] { return Answered(); }, timeout);
}

DialogSeen DialogAnswer::Seen() const {
  std::lock_guard<std::mutex> lock(g_answersLock);
  return state_ ? state_->seen : DialogSeen{};
}

namespace {

std::function<bool(HWND)> CaptionIs(const std::string& caption) {
  return [caption](HWND dlg) { return caption.empty() || WindowText(dlg) == caption; };
}

}  // namespace

DialogAnswer AnswerNextDialog(const std::string& caption, int button, wintest::Watch watch) {
  return DialogAnswer({CaptionIs(caption), button, nullptr}, watch);
}

DialogAnswer AnswerNextDialog(const std::string& caption, std::function<void(HWND)> fill, int button,
                              wintest::Watch watch) {
  return DialogAnswer({CaptionIs(caption), button, std::move(fill)}, watch);
}

DialogAnswer AnswerNextDialog(DialogAnswerSpec spec, wintest::Watch watch) {
  return DialogAnswer(std::move(spec), watch);
}

DialogAnswer AnswerNextDialogOf(DWORD pid, const std::string& caption, int button, wintest::Watch watch) {
  return DialogAnswer({CaptionIs(caption), button, nullptr, pid}, watch);
}

struct DialogWatchdog::Impl {
  Ms after{};
  std::function<void(const DialogSeen&)> report;
  HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::thread thread;
  // When each dialog on screen was first seen.
  std::vector<std::pair<HWND, std::chrono::steady_clock::time_point>> seen;

  void Run() {
    while (WaitForSingleObject(stop, 100) == WAIT_TIMEOUT) {
      std::vector<HWND> dialogs;
      EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
      const auto now = std::chrono::steady_clock::now();
      std::vector<std::pair<HWND, std::chrono::steady_clock::time_point>> still;
      for (HWND dlg : dialogs) {
        if (DialogPid(dlg) != GetCurrentProcessId()) continue;
        auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& e) { return e.first == dlg; });
        const auto since = it == seen.end() ? now : it->second;
        if (now - since < after) {
          still.emplace_back(dlg, since);
          continue;
        }
        DialogAnswer::State s;
        s.spec.button = 0;
        s.spec.fill = [](HWND d) { PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); };
        Answer(dlg, s);
        report(s.seen);
      }
      seen = std::move(still);
    }
  }
};

DialogWatchdog::DialogWatchdog(Ms after, std::function<void(const DialogSeen&)> report)
    : impl_(std::make_unique<Impl>()) {
  impl_->after = after;
  impl_->report = std::move(report);
  impl_->thread = std::thread([this] { impl_->Run(); });
}

DialogWatchdog::~DialogWatchdog() {
  SetEvent(impl_->stop);
  impl_->thread.join();
  CloseHandle(impl_->stop);
}

// ---- files ---------------------------------------------------------------

std::string HostPathToWindows(const std::string& hostPath) {
  using DosName = WCHAR*(CDECL*)(const char*);
  auto toDos = reinterpret_cast<DosName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
  if (!toDos || hostPath.empty() || hostPath[0] != '/') return hostPath;
  WCHAR* wide = toDos(hostPath.c_str());
  if (!wide) return hostPath;
  char out[MAX_PATH * 4] = "";
  WideCharToMultiByte(CP_ACP, 0, wide, -1, out, sizeof out, nullptr, nullptr);
  HeapFree(GetProcessHeap(), 0, wide);
  return out;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace wintest
