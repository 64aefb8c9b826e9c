#include "InstanceManager.h"

#include <vector>

#include <classlib/Forms.h>
#include <classlib/IniFiles.h>
#include <classlib/SysUtils.h>

namespace dialora {

using namespace classlib;

std::string HandOverText;
std::uint32_t HandOverTag = 0;
std::function<void()> HandOverHandler;

namespace {

HWND instanceWnd = nullptr;
bool classRegistered = false;

[[noreturn]] void EndAtOnce(TInstanceEnd) { ExitProcess(0); }
TInstanceEndProc endProc = EndAtOnce;

std::string ProgramPath() {
  char path[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, n);
}

// The user a process runs as, as a SID in a buffer; empty when it cannot be
// read.
std::vector<BYTE> ProcessUser(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> info(size);
  const bool ok = size && GetTokenInformation(token, TokenUser, info.data(), size, &size);
  CloseHandle(token);
  if (!ok) return {};
  const PSID sid = reinterpret_cast<TOKEN_USER*>(info.data())->User.Sid;
  const BYTE* bytes = static_cast<const BYTE*>(sid);
  return std::vector<BYTE>(bytes, bytes + GetLengthSid(sid));
}

// A command line goes only to a first copy of the same user: another user's
// copy in this session must not open our books, nor we theirs.
bool SameUser(HWND target) {
  DWORD pid = 0;
  GetWindowThreadProcessId(target, &pid);
  if (!pid) return false;
  if (pid == GetCurrentProcessId()) return true;
  const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
  if (!process) return false;
  const std::vector<BYTE> theirs = ProcessUser(process);
  CloseHandle(process);
  const std::vector<BYTE> ours = ProcessUser(GetCurrentProcess());
  return !ours.empty() && theirs == ours;
}

// Waits for the mutex and hands the command line over; true when the first
// copy took it.
bool HandOver(HANDLE mutex) {
  const DWORD wait = WaitForSingleObject(mutex, InstanceWaitMs);
  if (wait != WAIT_OBJECT_0) {
    ReleaseMutex(mutex);
    endProc(TInstanceEnd::WaitFailed);
    return false;  // only a test's end procedure comes back here
  }
  const HWND target = FindWindowA(InstanceWindowClass, InstanceWindowTitle);
  if (!target) {
    const DWORD error = GetLastError();
    ReleaseMutex(mutex);
    RaiseLastOSError(error ? error : ERROR_FILE_NOT_FOUND);
  }
  bool taken = false;
  if (CheckSingleInstanceOption() && SameUser(target)) {
    const char* commandLine = GetCommandLineA();
    COPYDATASTRUCT record{};
    record.dwData = InstanceHandOverTag;
    record.cbData = DWORD(std::char_traits<char>::length(commandLine));
    record.lpData = const_cast<char*>(commandLine);
    taken = SendMessageA(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record)) > 0;
  }
  ReleaseMutex(mutex);
  return taken;
}

}  // namespace

TInstanceEndProc SetInstanceEndProc(TInstanceEndProc proc) {
  const TInstanceEndProc previous = endProc;
  endProc = proc ? proc : EndAtOnce;
  return previous;
}

HWND InstanceWindow() { return instanceWnd; }

bool CheckSingleInstanceOption() {
  TIniFile ini(AnsiLowerCase(ChangeFileExt(ProgramPath(), ".ini")));
  return ini.ReadBool("ABOptions", "SingleInstance", true);
}

LRESULT CALLBACK InstanceWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_COPYDATA) return DefWindowProcA(wnd, msg, wParam, lParam);
  const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  // Any program on the desktop can send this message; only the address book's
  // own hand-over is taken, and the sender then starts as a copy of its own.
  if (!record || record->dwData != InstanceHandOverTag || (record->cbData && !record->lpData))
    return 0;
  // The sender sends no terminator: exactly cbData bytes are the text.
  HandOverText.assign(static_cast<const char*>(record->lpData), record->cbData);
  HandOverTag = std::uint32_t(record->dwData);
  // Taken only when someone acted on it; otherwise the sender starts as a copy
  // of its own rather than ending with its book unopened.
  if (!HandOverHandler) return 0;
  try {
    HandOverHandler();
  } catch (...) {
    // An exception must not unwind through the sender's SendMessage.
    Application->HandleException(nullptr);
    return 0;
  }
  return 1;
}

void InitInstanceManager() {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  if (!classRegistered) {
    WNDCLASSA cls{};
    cls.lpfnWndProc = InstanceWndProc;
    cls.hInstance = instance;
    cls.lpszClassName = InstanceWindowClass;
    if (!RegisterClassA(&cls)) RaiseLastOSError();
    classRegistered = true;
  }

  // The handle stays open until the process ends: it is what tells a later
  // copy that this one runs.
  const HANDLE mutex = CreateMutexA(nullptr, TRUE, InstanceMutexName);
  // A name we may not open (another user's, or another kind of object) must
  // not keep the program from starting: it runs as a copy of its own.
  if (!mutex) return;
  if (GetLastError() != ERROR_ALREADY_EXISTS) {
    instanceWnd = CreateWindowExA(0, InstanceWindowClass, InstanceWindowTitle, 0, 0, 0, 0, 0,
                                  nullptr, nullptr, instance, nullptr);
    const DWORD error = GetLastError();
    ReleaseMutex(mutex);
    if (!instanceWnd) RaiseLastOSError(error);
    return;
  }
  if (HandOver(mutex)) endProc(TInstanceEnd::HandedOver);
}

void DoneInstanceManager() {
  if (instanceWnd) DestroyWindow(instanceWnd);
  instanceWnd = nullptr;
  if (classRegistered) UnregisterClassA(InstanceWindowClass, GetModuleHandleA(nullptr));
  classRegistered = false;
  HandOverText.clear();
}

}  // namespace dialora
