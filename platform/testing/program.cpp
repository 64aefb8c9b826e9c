#include "program.h"

#include <thread>

#include "winprobe.h"
#include "wintest.h"

namespace wintest {

std::string QuoteArgument(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
  std::string out = "\"";
  size_t slashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++slashes;
      continue;
    }
    // Backslashes count only before a quote: double them there.
    out.append(c == '"' ? slashes * 2 + 1 : slashes, '\\');
    slashes = 0;
    out += c;
  }
  out.append(slashes * 2, '\\');
  out += '"';
  return out;
}

namespace {

std::string CommandLine(const std::string& exe, const std::vector<std::string>& args) {
  std::string line = QuoteArgument(exe);
  for (const auto& a : args) line += ' ' + QuoteArgument(a);
  return line;
}

struct WindowsOf {
  DWORD pid;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectVisibleTop(HWND wnd, LPARAM lp) {
  auto& w = *reinterpret_cast<WindowsOf*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(wnd, &pid);
  if (pid == w.pid && IsWindowVisible(wnd)) w.found.push_back(wnd);
  return TRUE;
}

std::vector<HWND> VisibleTopWindows(DWORD pid) {
  WindowsOf w{pid, {}};
  EnumWindows(CollectVisibleTop, reinterpret_cast<LPARAM>(&w));
  return w.found;
}

}  // namespace

ProgramUnderTest::~ProgramUnderTest() {
  Kill();
  if (pi_.hProcess) CloseHandle(pi_.hProcess);
  if (pi_.hThread) CloseHandle(pi_.hThread);
}

bool ProgramUnderTest::Start(const std::string& exe, const std::vector<std::string>& args,
                             const std::string& workDir) {
  const std::string path = HostPathToWindows(exe);
  std::string line = CommandLine(path, args);
  std::wstring wline = Wide(line);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  const std::wstring dir = Wide(HostPathToWindows(workDir));
  return CreateProcessW(nullptr, wline.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        dir.empty() ? nullptr : dir.c_str(), &si, &pi_);
}

bool ProgramUnderTest::Running() const {
  return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT;
}

HWND ProgramUnderTest::WaitForWindow(const std::string& cls, const std::string& caption,
                                     std::chrono::milliseconds timeout) const {
  HWND found = nullptr;
  PumpUntil(
      [&] {
        for (HWND wnd : VisibleTopWindows(Pid())) {
          if (!cls.empty() && lstrcmpiA(WindowClass(wnd).c_str(), cls.c_str()) != 0) continue;
          if (!caption.empty() && WindowText(wnd) != caption) continue;
          found = wnd;
          return true;
        }
        return !Running();
      },
      timeout);
  return found;
}

bool ProgramUnderTest::Close(std::chrono::milliseconds timeout) {
  if (!Running()) return true;
  for (HWND wnd : VisibleTopWindows(Pid())) PostMessageA(wnd, WM_CLOSE, 0, 0);
  return WaitForExit(timeout);
}

bool ProgramUnderTest::WaitForExit(std::chrono::milliseconds timeout) {
  if (!pi_.hProcess) return true;
  return PumpUntil([&] { return !Running(); }, timeout);
}

void ProgramUnderTest::Kill() {
  if (Running()) {
    TerminateProcess(pi_.hProcess, 255);
    WaitForSingleObject(pi_.hProcess, 5000);
  }
}

std::optional<DWORD> ProgramUnderTest::ExitCode() const {
  DWORD code = 0;
  if (!pi_.hProcess || Running() || !GetExitCodeProcess(pi_.hProcess, &code)) return std::nullopt;
  return code;
}

int RunCaptured(const std::string& exe, const std::vector<std::string>& args, std::string* out,
                std::chrono::milliseconds timeout) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &sa, 0)) return -1;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  const std::string path = HostPathToWindows(exe);
  std::wstring line = Wide(CommandLine(path, args));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = writeEnd;
  si.hStdError = writeEnd;
  PROCESS_INFORMATION pi{};
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                      nullptr, nullptr, &si, &pi);
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    return -1;
  }
  // The reader drains the pipe so that a talkative program never blocks on
  // it; it ends when the program's last handle to the pipe closes.
  std::string collected;
  std::thread reader([&] {
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(readEnd, buf, sizeof buf, &n, nullptr) && n > 0) collected.append(buf, n);
  });
  int rc = -1;
  if (WaitForSingleObject(pi.hProcess, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0) {
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    rc = static_cast<int>(code);
  } else {
    TerminateProcess(pi.hProcess, 255);
  }
  reader.join();
  CloseHandle(readEnd);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  if (out) *out = std::move(collected);
  return rc;
}

}  // namespace wintest
