#include "ReminderEffectsWin.h"

#include "classlib/SysUtils.h"
#include "classlib/WinApi.h"

#include <mmsystem.h>
#include <shellapi.h>

namespace reminder {

namespace {

class TSystemSound : public TSoundPlayer {
 public:
  void PlayFile(const std::string& fileName) override {
    PlaySoundA(fileName.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
  }
  void PlayDefault() override {
    PlaySoundA("REMINDER", GetModuleHandleA(nullptr), SND_RESOURCE | SND_ASYNC | SND_NODEFAULT);
  }
};

class TShellStarter : public TProgramStarter {
 public:
  void Start(const std::string& program, const std::string& parameters) override {
    ShellExecuteA(nullptr, "open", program.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                  nullptr, SW_SHOWNORMAL);
  }
};

TWindowsFamily CurrentFamily() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionExA(&info)) return TWindowsFamily::Other;
  switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32_NT: return TWindowsFamily::WinNT;
    case VER_PLATFORM_WIN32_WINDOWS: return TWindowsFamily::Win9x;
    case VER_PLATFORM_WIN32s: return TWindowsFamily::Win32s;
    default: return TWindowsFamily::Other;
  }
}

class TSystemExit : public TWindowsExit {
 public:
  bool Execute(TExitWinType type, bool unconditional) override {
    TWindowsFamily family = CurrentFamily();
    if (family == TWindowsFamily::WinNT && !EnableShutdownPrivilege()) return false;
    if (!ExitWindowsEx(ExitWinFlags(type, unconditional, family), 0)) {
      Error = "Error: " + classlib::IntToStr(static_cast<std::int64_t>(GetLastError()));
      return false;
    }
    return true;
  }
  std::string LastError() const override { return Error; }

 private:
  std::string Error;

  bool EnableShutdownPrivilege() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
      Error = "Error: OpenProcessToken";
      return false;
    }
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid);
    SetLastError(0);
    AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    // Success is told by the last error, not by the result: the call also
    // "succeeds" when the privilege was not held.
    bool ok = GetLastError() == 0;
    CloseHandle(token);
    if (!ok) Error = "Error: AdjustTokenPrivileges";
    return ok;
  }
};

}  // namespace

TWindowsEffects::TWindowsEffects()
    : Sound(std::make_unique<TSystemSound>()),
      Starter(std::make_unique<TShellStarter>()),
      Exit(std::make_unique<TSystemExit>()) {}

TWindowsEffects::~TWindowsEffects() = default;

TReminderEffects TWindowsEffects::Effects() const {
  return TReminderEffects{Sound.get(), Starter.get(), Exit.get()};
}

}  // namespace reminder
