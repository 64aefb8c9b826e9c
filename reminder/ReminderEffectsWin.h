// The real effects of firing on Windows: the system's sound player, the
// shell and ExitWindowsEx.
#pragma once

#include <memory>

#include "ReminderEffects.h"

namespace reminder {

class TWindowsEffects {
 public:
  TWindowsEffects();
  ~TWindowsEffects();
  TReminderEffects Effects() const;

 private:
  std::unique_ptr<TSoundPlayer> Sound;
  std::unique_ptr<TProgramStarter> Starter;
  std::unique_ptr<TWindowsExit> Exit;
};

}  // namespace reminder
