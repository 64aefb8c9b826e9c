#include "ReminderShell.h"

#include "classlib/SysUtils.h"

namespace reminder {

namespace {
struct TChoiceGroup {
  const char* Prefix;
  unsigned Modifiers;
};
constexpr TChoiceGroup kGroups[] = {
    {"Ctrl+", kModControl}, {"Win+", kModWin}, {"Ctrl+Alt+", kModControl | kModAlt}, {"Ctrl+Shift+", kModControl | kModShift}};
}  // namespace

std::string HotKeyChoiceText(int item) {
  if (item <= 0 || item >= kHotKeyChoices) return "None";
  const TChoiceGroup& g = kGroups[(item - 1) / 26];
  return std::string(g.Prefix) + static_cast<char>('A' + (item - 1) % 26);
}

bool HotKeyOfChoice(int item, THotKeyCombo& combo) {
  if (item <= 0 || item >= kHotKeyChoices) return false;
  combo.Modifiers = kGroups[(item - 1) / 26].Modifiers;
  combo.Key = static_cast<unsigned>('A' + (item - 1) % 26);
  return true;
}

std::string HotKeyAtomName(int which, const std::string& optionsFileName) {
  const std::string name = classlib::ExtractFileName(optionsFileName);
  const std::string base = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
  return "OrviReminderHotkey" + std::to_string(which) + base;
}

std::string TrayTip(const std::string& title, int todayCount) {
  if (todayCount <= 0) return title + " - no reminder today";
  return title + " - " + std::to_string(todayCount) + (todayCount == 1 ? " reminder today" : " reminders today");
}

int QueuePicture(int queueCount) {
  if (queueCount <= 0) return -1;
  if (queueCount == 1) return 6;
  if (queueCount == 2) return 11;
  if (queueCount == 3) return 12;
  return 13;
}

std::string QueueTip(const std::string& title, int queueCount) {
  return title + " - " + std::to_string(queueCount) + (queueCount == 1 ? " reminder in queue" : " reminders in queue");
}

bool IsOverduePicture(int imageIndex) {
  switch (imageIndex) {
    case 1: case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 21: case 22: case 23:
    case 27: case 28: case 29: case 36: case 37: case 38: case 39: case 40: case 41: case 43:
      return true;
    default:
      return false;
  }
}

}  // namespace reminder
