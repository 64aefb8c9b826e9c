// What the tool-bar family shares.
#include "ToolCmn.h"

#include <memory>

namespace dialora {

using namespace classlib;

namespace {

struct TRegistration {
  THookProc Callback;
  unsigned Count;
  THookKinds Kinds;
  unsigned Installing = 0;  // the registrations that installed the hooks, not only counted
};

// The user-interface thread's hooks: 0 call-window-procedure, 1 computer-
// based training, 2 get-message.
struct THooks {
  std::unique_ptr<std::vector<TRegistration>> Registrations;
  HHOOK Handle[3] = {nullptr, nullptr, nullptr};
  int Uses[3] = {0, 0, 0};
  int Paused = 0;  // THookPause objects alive: hook 0 stays out
  ~THooks() {
    for (HHOOK& h : Handle)
      if (h) UnhookWindowsHookEx(h), h = nullptr;
  }
};
THooks g_hooks;

int HookOf(THookKind kind) {
  switch (kind) {
    case hkActivateApp:
    case hkWindowPosChanged: return 0;
    case hkDestroying: return 1;
    case hkMouseMove: return 2;
  }
  return 0;
}

void CallRegistered(THookKind kind, HWND wnd, WPARAM wp, LPARAM lp) {
  if (!g_hooks.Registrations) return;
  // A callback may register or unregister: walk a copy.
  const std::vector<TRegistration> regs = *g_hooks.Registrations;
  for (const auto& r : regs)
    if (r.Kinds.Contains(kind)) r.Callback(kind, wnd, wp, lp);
}

LRESULT CALLBACK CallWndProcHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (m->message == WM_ACTIVATEAPP) CallRegistered(hkActivateApp, m->hwnd, m->wParam, m->lParam);
    if (m->message == WM_WINDOWPOSCHANGED) CallRegistered(hkWindowPosChanged, m->hwnd, m->wParam, m->lParam);
  }
  return CallNextHookEx(g_hooks.Handle[0], code, wp, lp);
}

LRESULT CALLBACK CbtHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_DESTROYWND) CallRegistered(hkDestroying, reinterpret_cast<HWND>(wp), 0, 0);
  return CallNextHookEx(g_hooks.Handle[1], code, wp, lp);
}

LRESULT CALLBACK GetMessageHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION) {
    const auto* m = reinterpret_cast<const MSG*>(lp);
    if (m->message == WM_MOUSEMOVE) CallRegistered(hkMouseMove, m->hwnd, m->wParam, m->lParam);
  }
  return CallNextHookEx(g_hooks.Handle[2], code, wp, lp);
}

void InstallHook(int index) {
  if (g_hooks.Handle[index] || (index == 0 && g_hooks.Paused > 0)) return;
  static const int ids[3] = {WH_CALLWNDPROC, WH_CBT, WH_GETMESSAGE};
  static const HOOKPROC procs[3] = {CallWndProcHook, CbtHook, GetMessageHook};
  g_hooks.Handle[index] = SetWindowsHookExA(ids[index], procs[index], nullptr, GetCurrentThreadId());
}

void UseHook(int index) {
  ++g_hooks.Uses[index];
  InstallHook(index);
}

void ReleaseHook(int index) {
  if (g_hooks.Uses[index] > 0) --g_hooks.Uses[index];
  if (g_hooks.Uses[index] == 0 && g_hooks.Handle[index]) {
    UnhookWindowsHookEx(g_hooks.Handle[index]);
    g_hooks.Handle[index] = nullptr;
  }
}

// The hooks a set of kinds needs, each once.
std::vector<int> HooksOf(THookKinds kinds) {
  std::vector<int> out;
  for (THookKind k : {hkActivateApp, hkWindowPosChanged, hkDestroying, hkMouseMove})
    if (kinds.Contains(k) && std::find(out.begin(), out.end(), HookOf(k)) == out.end()) out.push_back(HookOf(k));
  return out;
}

}  // namespace

void RegisterHookCallback(THookProc callback, THookKinds kinds, bool countOnly) {
  if (!g_hooks.Registrations) g_hooks.Registrations = std::make_unique<std::vector<TRegistration>>();
  auto& regs = *g_hooks.Registrations;
  auto it = std::find_if(regs.begin(), regs.end(), [&](const TRegistration& r) { return r.Callback == callback; });
  if (it != regs.end())
    ++it->Count;
  else
    it = regs.insert(regs.end(), TRegistration{callback, 1, kinds});
  if (countOnly) return;
  ++it->Installing;
  UseHooks(kinds);
}

void UnregisterHookCallback(THookProc callback) {
  if (!g_hooks.Registrations) return;
  auto& regs = *g_hooks.Registrations;
  auto it = std::find_if(regs.begin(), regs.end(), [&](const TRegistration& r) { return r.Callback == callback; });
  if (it == regs.end()) return;
  const THookKinds kinds = it->Kinds;
  // A registration that only counted leaves the hooks to those that use them.
  const bool installed = it->Installing > 0;
  if (installed) --it->Installing;
  if (--it->Count == 0) regs.erase(it);
  if (installed) ReleaseHooks(kinds);
  if (regs.empty()) g_hooks.Registrations.reset();
}

void UseHooks(THookKinds kinds) {
  for (int h : HooksOf(kinds)) UseHook(h);
}

void ReleaseHooks(THookKinds kinds) {
  for (int h : HooksOf(kinds)) ReleaseHook(h);
}

THookPause::THookPause() {
  if (g_hooks.Paused++ == 0 && g_hooks.Handle[0]) {
    UnhookWindowsHookEx(g_hooks.Handle[0]);
    g_hooks.Handle[0] = nullptr;
  }
}

THookPause::~THookPause() {
  if (--g_hooks.Paused == 0 && g_hooks.Uses[0] > 0) InstallHook(0);
}

bool HookInstalled(int index) { return index >= 0 && index < 3 && g_hooks.Handle[index] != nullptr; }

void RemoveAllHooks() {
  for (int i = 0; i < 3; ++i) {
    if (g_hooks.Handle[i]) UnhookWindowsHookEx(g_hooks.Handle[i]);
    g_hooks.Handle[i] = nullptr;
    g_hooks.Uses[i] = 0;
  }
  g_hooks.Registrations.reset();
}

void SelectNCClipRegion(HWND wnd, HDC dc, HRGN region) {
  if (reinterpret_cast<ULONG_PTR>(region) <= 1) return;
  RECT r;
  GetWindowRect(wnd, &r);
  if (SelectClipRgn(dc, region) == ERROR) {
    HRGN whole = CreateRectRgnIndirect(&r);
    SelectClipRgn(dc, whole);
    DeleteObject(whole);
  }
  OffsetClipRgn(dc, -r.left, -r.top);
}

namespace {

struct TPrintChildren {
  HWND Wnd;
  HDC DC;
  DWORD Flags;
  bool Owned;
};

BOOL CALLBACK PrintOne(HWND child, LPARAM lp) {
  auto* p = reinterpret_cast<TPrintChildren*>(lp);
  const HWND up = p->Owned ? GetWindow(child, GW_OWNER) : GetParent(child);
  if (up != p->Wnd || !IsWindowVisible(child)) return TRUE;
  RECT r;
  GetWindowRect(child, &r);
  POINT client{0, 0};
  ClientToScreen(p->Wnd, &client);
  const int x = r.left - client.x, y = r.top - client.y;
  const int saved = SaveDC(p->DC);
  POINT origin;
  GetWindowOrgEx(p->DC, &origin);
  SetWindowOrgEx(p->DC, origin.x - x, origin.y - y, nullptr);
  IntersectClipRect(p->DC, 0, 0, r.right - r.left, r.bottom - r.top);
  SendMessageA(child, WM_PRINT, reinterpret_cast<WPARAM>(p->DC), p->Flags);
  RestoreDC(p->DC, saved);
  return TRUE;
}

}  // namespace

LRESULT EmulatePrint(HWND wnd, HDC dc, DWORD flags, const TNCPainter& ncPainter) {
  if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(wnd)) return 1;
  const int saved = SaveDC(dc);
  if (flags & PRF_NONCLIENT) {
    const int s = SaveDC(dc);
    if (ncPainter) ncPainter(wnd, dc);
    RestoreDC(dc, s);
  }
  RECT wr;
  GetWindowRect(wnd, &wr);
  POINT client{0, 0};
  ClientToScreen(wnd, &client);
  const int ox = client.x - wr.left, oy = client.y - wr.top;
  if (flags & PRF_CLIENT) {
    auto sendMoved = [&](UINT msg) {
      const int s = SaveDC(dc);
      if (flags & PRF_NONCLIENT) {
        POINT o;
        GetWindowOrgEx(dc, &o);
        SetWindowOrgEx(dc, o.x - ox, o.y - oy, nullptr);
      }
      SendMessageA(wnd, msg, reinterpret_cast<WPARAM>(dc), msg == WM_PRINTCLIENT ? flags : 0);
      RestoreDC(dc, s);
    };
    if (flags & PRF_ERASEBKGND) sendMoved(WM_ERASEBKGND);
    sendMoved(WM_PRINTCLIENT);
    POINT o;
    GetWindowOrgEx(dc, &o);
    SetWindowOrgEx(dc, o.x - ox, o.y - oy, nullptr);
    if (flags & PRF_CHILDREN) {
      TPrintChildren p{wnd, dc, PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN, false};
      EnumChildWindows(wnd, PrintOne, reinterpret_cast<LPARAM>(&p));
    }
    if (flags & PRF_OWNED) {
      TPrintChildren p{wnd, dc, flags, true};
      EnumWindows(PrintOne, reinterpret_cast<LPARAM>(&p));
    }
  }
  RestoreDC(dc, saved);
  return 1;
}

void EmulatePrintClient(TWinControl* control, HDC dc) {
  const int saved = SaveDC(dc);
  control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  RestoreDC(dc, saved);
}

int (*DockPositionOfControlProc)(TControl* control) = nullptr;

int DockPositionOfControl(TControl* control) {
  return DockPositionOfControlProc ? DockPositionOfControlProc(control) : 4;
}

}  // namespace dialora
