// The texts and times of the fired-reminder window and of the shut-down
// countdown: what the window says about a reminder's kind, the delays of
// "Remind again in", the auto-close times and the countdown's wording.
#pragma once

#include <optional>
#include <string>

#include "classlib/SysUtils.h"

namespace reminder {

// "This is every 3 days reminder", with " (overdue)" when overdue; nothing
// for a kind outside 0 to 21.
std::optional<std::string> FiredKindText(int kind, bool overdue);

// "Remind again in": 24 choices from "5 Minutes" to "1 week".
inline constexpr int kRemindAgainCount = 24;
std::string RemindAgainText(int item);
// The delay of a choice in days; an item outside the list counts as the first.
classlib::TDateTime RemindAgainDelay(int item);

// "Auto close window after": minutes of the option's item 0 to 7; an item
// outside the list counts as the nearest end of it.
int AutoCloseMinutes(int item);

inline constexpr int kCountdownSeconds = 60;
struct TCountdownTexts {
  const char* Caption;
  const char* Scheduled;
  const char* Warning;
};
// Kind 0 shut down, 1 reboot, 2 log off (anything else: log off, the mildest).
TCountdownTexts CountdownTexts(int kind);
std::string CountdownTimerText(int seconds);

}  // namespace reminder
