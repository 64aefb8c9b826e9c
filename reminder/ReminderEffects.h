// The effects of firing a reminder, each behind an interface: playing a
// sound, starting a program and asking Windows to exit. The program uses the
// Windows implementations (TWindowsEffects); tests put fakes in. The fourth
// effect, the clock, is the class library's Now, which tests replace with
// classlib::SetClock.
#pragma once

#include <string>

#include "ExitWin.h"
#include "classlib/SysUtils.h"

namespace reminder {

using classlib::TDateTime;

// Sounds play asynchronously: the call returns at once and a new sound stops
// the previous one. Files that cannot be played are ignored.
class TSoundPlayer {
 public:
  virtual ~TSoundPlayer() = default;
  virtual void PlayFile(const std::string& fileName) = 0;
  // The program's own wave resource "REMINDER".
  virtual void PlayDefault() = 0;
};

// Opens a program with its parameters through the shell, the two kept apart,
// no working directory, window shown normally. Failure is ignored.
class TProgramStarter {
 public:
  virtual ~TProgramStarter() = default;
  virtual void Start(const std::string& program, const std::string& parameters) = 0;
};

// Asks Windows to log off, restart, shut down or power off. Returns whether
// Windows accepted; LastError() gives the reason of a refusal.
class TWindowsExit {
 public:
  virtual ~TWindowsExit() = default;
  virtual bool Execute(TExitWinType type, bool unconditional) = 0;
  virtual std::string LastError() const = 0;
};

struct TReminderEffects {
  TSoundPlayer* Sound = nullptr;
  TProgramStarter* Starter = nullptr;
  TWindowsExit* Exit = nullptr;
};

}  // namespace reminder
