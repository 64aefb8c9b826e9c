// What the exit of Windows is asked to do. The request itself goes through
// TWindowsExit (ReminderEffects.h), so that no test ever leaves Windows.
#pragma once

#include <cstdint>

namespace reminder {

enum class TExitWinType { ewLogoff, ewReboot, ewShutDown, ewPowerOff };

enum class TWindowsFamily { Win9x, WinNT, Win32s, Other };

// The exit flags for ExitWindowsEx (their values are the system's: log off 0,
// shut down 1, reboot 2, force 4, power off 8). Power off is asked as shut
// down plus power off outside the NT family, where power off alone is not
// understood.
std::uint32_t ExitWinFlags(TExitWinType type, bool unconditional, TWindowsFamily family);

}  // namespace reminder
