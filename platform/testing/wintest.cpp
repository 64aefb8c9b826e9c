#include "wintest.h"

#include <thread>
#include <vector>

namespace wintest {

void PumpPending() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    PumpPending();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

namespace {

struct FindState {
  std::string cls, caption;
  DWORD pid;
  HWND found = nullptr;
};

bool Matches(HWND wnd, const FindState& s) {
  char buf[512];
  if (!s.cls.empty()) {
    GetClassNameA(wnd, buf, sizeof buf);
    if (lstrcmpiA(buf, s.cls.c_str()) != 0) return false;
  }
  if (!s.caption.empty()) {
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

}  // namespace

HWND FindProcessWindow(const std::string& className, const std::string& caption) {
  FindState s{className, caption, GetCurrentProcessId()};
  EnumWindows(FindTop, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

std::string WindowText(HWND wnd) {
  const int n = static_cast<int>(SendMessageA(wnd, WM_GETTEXTLENGTH, 0, 0));
  std::string text(static_cast<size_t>(n) + 1, '\0');
  SendMessageA(wnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(n));
  return text;
}

}  // namespace wintest
