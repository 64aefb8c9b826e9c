// What the exit of Windows is asked to do. The request itself goes through
// TWindowsExit (ReminderEffects.h), so that no test ever leaves Windows.
#pragma once

#include <cstdint>
#include <string>

namespace reminder {

enum class TExitWinType { ewLogoff, ewReboot, ewShutDown, ewPowerOff };

enum class TWindowsFamily { Win9x, WinNT, Win32s, Other };

// The exit flags for ExitWindowsEx (their values are the system's: log off 0,
// shut down 1, reboot 2, force 4, power off 8). Power off is asked as shut
// down plus power off outside the NT family, where power off alone is not
// understood.
std::uint32_t ExitWinFlags(TExitWinType type, bool unconditional, TWindowsFamily family);

class TWindowsExit;

// The main form's exit of Windows: what to ask for and why the last request
// failed. The request goes to the backend that the program was started with.
class TExitWin {
 public:
  explicit TExitWin(TWindowsExit* backend) : Backend(backend) {}
  TExitWinType ExitWinType = TExitWinType::ewLogoff;
  // Force: applications are not asked.
  bool Unconditional = false;
  const std::string& LastError() const { return FLastError; }
  bool Execute();

 private:
  TWindowsExit* Backend;
  std::string FLastError;
};

}  // namespace reminder
