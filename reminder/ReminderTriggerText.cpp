#include "ReminderTriggerText.h"

#include <algorithm>

namespace reminder {

using classlib::IntToStr;

std::optional<std::string> FiredKindText(int kind, bool overdue) {
  std::string text;
  if (kind == 0)
    text = "This is one time reminder";
  else if (kind == 1)
    text = "This is every 1 hour reminder";
  else if (kind >= 2 && kind <= 8)
    text = "This is every " + IntToStr(kind) + " hours reminder";
  else if (kind == 9)
    text = "This is every 1 day reminder";
  else if (kind == 10 || kind == 11)
    text = "This is every " + IntToStr(kind - 8) + " days reminder";
  else if (kind == 12)
    text = "This is every 1 week reminder";
  else if (kind == 13 || kind == 14)
    text = "This is every " + IntToStr(kind - 11) + " weeks reminder";
  else if (kind == 15)
    text = "This is every 1 month reminder";
  else if (kind >= 16 && kind <= 20)
    text = "This is every " + IntToStr(kind - 14) + "  months reminder";
  else if (kind == 21)
    text = "This is annually reminder";
  else
    return std::nullopt;
  if (overdue) text += " (overdue)";
  return text;
}

namespace {
constexpr double kHour = 1.0 / 24;
constexpr double kMinute = kHour / 60;
}  // namespace

std::string RemindAgainText(int item) {
  if (item <= 10) return IntToStr((item + 1) * 5) + " Minutes";
  if (item == 11) return "1 Hour";
  if (item <= 18) return IntToStr(item - 10) + " Hours";
  if (item == 19) return "1 day";
  if (item <= 22) return IntToStr(item - 18) + " days";
  return "1 week";
}

classlib::TDateTime RemindAgainDelay(int item) {
  if (item < 0 || item >= kRemindAgainCount) item = 0;
  if (item <= 10) return (item + 1) * 5 * kMinute;
  if (item <= 18) return (item - 10) * kHour;
  if (item <= 22) return item - 18;
  return 7;
}

int AutoCloseMinutes(int item) {
  static const int minutes[] = {1, 2, 3, 4, 5, 10, 20, 30};
  return minutes[std::clamp(item, 0, 7)];
}

TCountdownTexts CountdownTexts(int kind) {
  switch (kind) {
    case 0:
      return {"Shut Down - Orvi Reminder", "The computer has been scheduled to shut down.",
              "Closing this window will shut down the computer."};
    case 1:
      return {"Reboot - Orvi Reminder", "The computer has been scheduled to reboot.",
              "Closing this window will reboot the computer."};
    default:
      return {"Log Off - Orvi Reminder", "The computer has been scheduled to log off.",
              "Closing this window will log off the computer."};
  }
}

std::string CountdownTimerText(int seconds) {
  return "The process will be performed within " + IntToStr(seconds) + " seconds.";
}

}  // namespace reminder
