#include "ExitWin.h"

#include "ReminderEffects.h"

namespace reminder {

namespace {
constexpr std::uint32_t kLogoff = 0, kShutdown = 1, kReboot = 2, kForce = 4, kPowerOff = 8;
}

std::uint32_t ExitWinFlags(TExitWinType type, bool unconditional, TWindowsFamily family) {
  std::uint32_t flags = kLogoff;
  switch (type) {
    case TExitWinType::ewLogoff: flags = kLogoff; break;
    case TExitWinType::ewReboot: flags = kReboot; break;
    case TExitWinType::ewShutDown: flags = kShutdown; break;
    case TExitWinType::ewPowerOff:
      flags = family == TWindowsFamily::WinNT ? kPowerOff : kShutdown | kPowerOff;
      break;
  }
  if (unconditional) flags |= kForce;
  return flags;
}

bool TExitWin::Execute() {
  if (!Backend) {
    FLastError = "Error: no exit of Windows";
    return false;
  }
  const bool done = Backend->Execute(ExitWinType, Unconditional);
  FLastError = done ? std::string() : Backend->LastError();
  return done;
}

}  // namespace reminder
