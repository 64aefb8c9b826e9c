#include "EditReminderData.h"

#include <algorithm>
#include <cmath>

#include "classlib/IniFiles.h"

namespace reminder {

using namespace classlib;

namespace {

const char* const kTriggerTypeTexts[kTriggerTypeCount] = {
    "Only once",      "Every 1 hour",   "Every 2 hours",  "Every 3 hours", "Every 4 hours",  "Every 5 hours",
    "Every 6 hours",  "Every 7 hours",  "Every 8 hours",  "Every 1 day",   "Every 2 days",   "Every 3 days",
    "Every 1 week",   "Every 2 weeks",  "Every 3 weeks",  "Every 1 month", "Every 2 months", "Every 3 months",
    "Every 4 months", "Every 5 months", "Every 6 months", "Annually"};

TDateTime AddMinutes(TDateTime t, int minutes) { return t + minutes / 1440.0; }

std::string HoursLabel(int halfHours) {
  const int hours = halfHours / 2;
  return " (" + std::to_string(hours) + (halfHours % 2 ? ".5" : ".0") + (halfHours == 2 ? " hour)" : " hours)");
}

const struct {
  TExitBox Box;
  const char* Plain;
  const char* Forced;
  const char* EmptyText;
} kExitBoxes[] = {
    {TExitBox::ShutDown, "SHUTDOWN", "FORCESHUTDOWN", "*** Shut Down ***"},
    {TExitBox::Reboot, "REBOOT", "FORCEREBOOT", "*** Reboot ***"},
    {TExitBox::LogOff, "LOGOFF", "FORCELOGOFF", "*** Log off ***"},
};

}  // namespace

const char* TriggerTypeText(int kind) {
  return kind >= 0 && kind < kTriggerTypeCount ? kTriggerTypeTexts[kind] : "";
}

std::vector<TRelativeTime> RelativeTimes(TDateTime openTime) {
  std::vector<TRelativeTime> list;
  list.reserve(kRelativeTimeCount);
  const TDateTime t = AddMinutes(openTime, 5);
  list.push_back({t, " (5 minutes)", AddMinutes(openTime, 5)});
  list.push_back({AddMinutes(t, 5), " (10 minutes)", AddMinutes(openTime, 10)});
  list.push_back({AddMinutes(t, 10), " (15 minutes)", AddMinutes(openTime, 15)});
  const TDateTime a = AddMinutes(t, 25);
  list.push_back({a, " (30 minutes)", AddMinutes(openTime, 30)});
  // From the hour on the list shows the half-hour grid after A.
  int hour, minute, second, msec;
  DecodeTime(a, hour, minute, second, msec);
  const TDateTime hourOfA = std::floor(a) + hour / 24.0;
  const TDateTime c = AddMinutes(hourOfA, minute <= 30 ? 30 : 60);
  for (int i = 4; i < kRelativeTimeCount; ++i)
    list.push_back({AddMinutes(c, (i - 4) * 30), HoursLabel(i - 2), AddMinutes(openTime, (i - 2) * 30)});
  return list;
}

TProgramChoice ProgramChoiceOf(const std::string& program) {
  for (const auto& e : kExitBoxes) {
    if (program == e.Plain) return {e.Box, false, ""};
    if (program == e.Forced) return {e.Box, true, ""};
  }
  return {TExitBox::None, false, program};
}

std::string ProgramFieldOf(const TEditorChoices& c) {
  if (!c.RunProgram) return "";
  for (const auto& e : kExitBoxes)
    if (c.Exit == e.Box) return c.Unconditional ? e.Forced : e.Plain;
  return c.ProgramText;
}

std::string ReminderTextOf(const std::vector<std::string>& lines, const std::string& program) {
  if (lines.empty()) {
    for (const auto& e : kExitBoxes)
      if (program == e.Plain) return e.EmptyText;
    return "*** Empty ***";
  }
  std::string text = lines.front();
  for (std::size_t i = 1; i < lines.size(); ++i) text += ' ' + lines[i];
  return text;
}

TReminderRecord BuildReminderRecord(const TEditorChoices& c) {
  TReminderRecord rec = ClearedReminderRecord();
  rec.Overdue = false;
  rec.TriggerTime = c.TriggerTime;
  rec.SettingTime = c.SettingTime;
  rec.TriggerType = c.Kind;
  rec.FlashTray = c.FlashTray;
  rec.AutoDismiss = c.AutoDismiss;
  rec.RunProgram = c.RunProgram;
  rec.NeedPassword = c.NeedPassword;
  const std::string program = ProgramFieldOf(c);
  rec.Program.Set(program);
  rec.Text.Set(ReminderTextOf(c.TextLines, program));
  rec.PlayDefaultSound = c.PlayDefaultSound;
  rec.SoundFile.Set(c.PlayDefaultSound ? std::string() : c.SoundText);
  return rec;
}

std::optional<std::string> PickedCommand(const std::string& file, const std::string& parameters) {
  if (file.empty()) return std::nullopt;
  const std::string quoted = file.find('"') == std::string::npos ? '"' + file + '"' : file;
  return quoted + ' ' + parameters;
}

bool PushHistoryItem(std::vector<std::string>& history, const std::string& text) {
  if (text.empty()) return false;
  auto found = std::find_if(history.begin(), history.end(), [&](const std::string& s) { return SameText(s, text); });
  if (found == history.end()) {
    if (history.size() >= kHistoryLimit) history.pop_back();
    history.insert(history.begin(), text);
  } else {
    std::rotate(history.begin(), found, found + 1);
  }
  return true;
}

void MoveHistoryItemToTop(std::vector<std::string>& history, int index) {
  if (index <= 0 || index >= static_cast<int>(history.size())) return;
  std::rotate(history.begin(), history.begin() + index, history.begin() + index + 1);
}

std::vector<std::string> ReadHistory(TCustomIniFile& ini, const std::string& section) {
  TStringList keys;
  ini.ReadSection(section, &keys);
  std::vector<std::string> history;
  for (int i = 0; i < keys.Count() && history.size() < kHistoryLimit; ++i) {
    std::string value = ini.ReadString(section, keys.Strings(i), "");
    if (!value.empty()) history.push_back(std::move(value));
  }
  return history;
}

void WriteHistory(TCustomIniFile& ini, const std::string& section, const std::vector<std::string>& history) {
  if (history.empty()) return;
  for (std::size_t i = 0; i < history.size(); ++i)
    ini.WriteString(section, std::to_string(i + 1), '"' + history[i] + '"');
}

}  // namespace reminder
