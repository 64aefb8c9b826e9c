// What the reminder's main window shows to the shell, apart from the
// windows: the hot-key choices and their atoms, the tray icon's tip and the
// rows drawn as overdue. No Windows header.
#pragma once

#include <string>

namespace reminder {

// The three hot-key boxes hold "None", then Ctrl+, Win+, Ctrl+Alt+ and
// Ctrl+Shift+ with each letter A to Z.
constexpr int kHotKeyChoices = 105;
std::string HotKeyChoiceText(int item);

// RegisterHotKey's modifiers (their values are the system's) and key.
constexpr unsigned kModAlt = 1, kModControl = 2, kModShift = 4, kModWin = 8;
struct THotKeyCombo {
  unsigned Modifiers = 0;
  unsigned Key = 0;
};
// False for "None" and for items outside the list.
bool HotKeyOfChoice(int item, THotKeyCombo& combo);

// "OrviReminderHotkey<which>" and the base name: the options file's name
// without its folder and its last four characters.
std::string HotKeyAtomName(int which, const std::string& optionsFileName);

// The tray icon's tip for the reminders due today.
std::string TrayTip(const std::string& title, int todayCount);

// The blinking tray icon's picture of the menu image list for the number of
// waiting reminders (-1: none), and its tip.
int QueuePicture(int queueCount);
constexpr int kBlinkPicture = 7;
std::string QueueTip(const std::string& title, int queueCount);

// Rows whose picture is one of the overdue ones are drawn in aqua.
bool IsOverduePicture(int imageIndex);

}  // namespace reminder
