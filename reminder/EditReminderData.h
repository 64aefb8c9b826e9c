// What the reminder editor computes without its window: the list of
// relative times, the record built from the editor's choices, the reading
// back of a record's program field, and the histories of its boxes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ExitWin.h"
#include "ReminderRecord.h"
#include "classlib/SysUtils.h"

namespace classlib {
class TCustomIniFile;
}

namespace reminder {

using classlib::TDateTime;

inline constexpr int kTriggerTypeCount = 22;
// The list text of each repetition kind, in the order of the kinds.
const char* TriggerTypeText(int kind);

inline constexpr int kRelativeTimeCount = 50;

// One choice of the relative-time list: the moment it shows (on the half-hour
// grid from the hour on), its label, and the moment a save takes (the exact
// duration of the label after the editor opened).
struct TRelativeTime {
  TDateTime Shown;
  std::string Label;
  TDateTime Saved;
};

// The 50 choices for an editor opened at openTime.
std::vector<TRelativeTime> RelativeTimes(TDateTime openTime);

// The exit box a program field stands for, and whether "Unconditional" is on.
enum class TExitBox { None, ShutDown, Reboot, LogOff };
struct TProgramChoice {
  TExitBox Exit = TExitBox::None;
  bool Unconditional = false;
  std::string Program;  // the program box's text when no exit box
};
TProgramChoice ProgramChoiceOf(const std::string& program);

// The editor's boxes as the user left them.
struct TEditorChoices {
  TDateTime TriggerTime = 0;
  TDateTime SettingTime = 0;
  int Kind = 0;
  bool FlashTray = true;
  bool AutoDismiss = false;
  bool RunProgram = false;
  bool NeedPassword = false;
  TExitBox Exit = TExitBox::None;
  bool Unconditional = false;
  std::string ProgramText;
  std::vector<std::string> TextLines;
  bool PlayDefaultSound = true;
  std::string SoundText;
};

// The program field: empty without "Run Program:", an exit keyword when an
// exit box is checked, else the program box's text.
std::string ProgramFieldOf(const TEditorChoices& c);
// The lines joined by one blank; without lines, a text that tells the exit
// kind ("*** Empty ***" for a program, none, and the unconditional forms).
std::string ReminderTextOf(const std::vector<std::string>& lines, const std::string& program);
TReminderRecord BuildReminderRecord(const TEditorChoices& c);

// The program box when the picker closes: the file in double quotes unless it
// already holds one, a blank, the parameters; nothing without a file.
std::optional<std::string> PickedCommand(const std::string& file, const std::string& parameters);

// The record keeps texts of up to 255 characters: a longer path is refused
// rather than cut into the name of another file.
inline constexpr const char* SPathTooLong =
    "The file name is longer than the 255 characters a reminder can keep.\rPlease choose a file with a shorter path.";

inline constexpr std::size_t kHistoryLimit = 10;
// Puts text on top of a history (most recent first), letter case ignored
// when it is found; a full history drops its oldest entry for a new text.
// An empty text changes nothing. Gives whether the history changed.
bool PushHistoryItem(std::vector<std::string>& history, const std::string& text);
// Moves entry index to the top.
void MoveHistoryItemToTop(std::vector<std::string>& history, int index);

// A history section of the options file: keys "1" to "n" in list order, each
// value in double quotes. An empty history is not written.
std::vector<std::string> ReadHistory(classlib::TCustomIniFile& ini, const std::string& section);
void WriteHistory(classlib::TCustomIniFile& ini, const std::string& section, const std::vector<std::string>& history);

}  // namespace reminder
