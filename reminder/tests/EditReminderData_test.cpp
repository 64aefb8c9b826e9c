#include "EditReminderData.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ReminderFakes.h"
#include "classlib/IniFiles.h"

namespace reminder {
namespace {

using namespace classlib;

std::string Clock(TDateTime t) { return FormatDateTime("hh:nn:ss", t); }
int MinutesAfter(TDateTime t, TDateTime from) { return static_cast<int>(std::lround((t - from) * 1440.0)); }

TEST(EditReminderData, RelativeTimesOpenedAt1007) {
  const TDateTime open = EncodeDate(2026, 3, 4) + EncodeTime(10, 7, 0, 0);
  const auto list = RelativeTimes(open);
  ASSERT_EQ(list.size(), 50u);
  const struct {
    int Item;
    const char* Shown;
    const char* Label;
    int SavedMinutes;
  } cases[] = {
      {0, "10:12:00", " (5 minutes)", 5},    {1, "10:17:00", " (10 minutes)", 10},
      {2, "10:22:00", " (15 minutes)", 15},  {3, "10:37:00", " (30 minutes)", 30},
      {4, "11:00:00", " (1.0 hour)", 60},    {5, "11:30:00", " (1.5 hours)", 90},
      {6, "12:00:00", " (2.0 hours)", 120},  {7, "12:30:00", " (2.5 hours)", 150},
      {49, "09:30:00", " (23.5 hours)", 1410},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Item);
    EXPECT_EQ(Clock(list[c.Item].Shown), c.Shown);
    EXPECT_EQ(list[c.Item].Label, c.Label);
    EXPECT_EQ(MinutesAfter(list[c.Item].Saved, open), c.SavedMinutes);
  }
  // The grid crosses midnight into the next day.
  EXPECT_EQ(std::floor(list[49].Shown), std::floor(open) + 1);
}

TEST(EditReminderData, RelativeGridStartsAtTheHalfHourWhenTheMinuteAllows) {
  // A = 10:30: the grid begins at 10:30, not at the next full hour.
  const TDateTime open = EncodeDate(2026, 3, 4) + EncodeTime(10, 0, 0, 0);
  const auto list = RelativeTimes(open);
  EXPECT_EQ(Clock(list[4].Shown), "10:30:00");
  // Late in the evening the next full hour is the next day's midnight.
  const auto late = RelativeTimes(EncodeDate(2026, 3, 4) + EncodeTime(23, 20, 0, 0));
  EXPECT_EQ(Clock(late[4].Shown), "00:00:00");
  EXPECT_EQ(std::floor(late[4].Shown), EncodeDate(2026, 3, 5));
}

TEST(EditReminderData, ProgramFieldReadsBackIntoTheBoxes) {
  const struct {
    const char* Program;
    TExitBox Exit;
    bool Unconditional;
    const char* Box;
  } cases[] = {
      {"SHUTDOWN", TExitBox::ShutDown, false, ""}, {"FORCESHUTDOWN", TExitBox::ShutDown, true, ""},
      {"REBOOT", TExitBox::Reboot, false, ""},     {"FORCEREBOOT", TExitBox::Reboot, true, ""},
      {"LOGOFF", TExitBox::LogOff, false, ""},     {"FORCELOGOFF", TExitBox::LogOff, true, ""},
      {"logoff", TExitBox::None, false, "logoff"}, {"\"c:\\x.exe\" -a", TExitBox::None, false, "\"c:\\x.exe\" -a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Program);
    const TProgramChoice choice = ProgramChoiceOf(c.Program);
    EXPECT_EQ(choice.Exit, c.Exit);
    EXPECT_EQ(choice.Unconditional, c.Unconditional);
    EXPECT_EQ(choice.Program, c.Box);
    // And the boxes give the same field back.
    TEditorChoices boxes;
    boxes.RunProgram = true;
    boxes.Exit = choice.Exit;
    boxes.Unconditional = choice.Unconditional;
    boxes.ProgramText = choice.Program;
    EXPECT_EQ(ProgramFieldOf(boxes), c.Program);
  }
}

TEST(EditReminderData, BuildsTheRecord) {
  TEditorChoices c;
  c.TriggerTime = 46000.5;
  c.SettingTime = 45999.5;
  c.Kind = 9;
  c.TextLines = {"a", "b", "c"};
  c.RunProgram = false;
  c.ProgramText = "notepad";  // ignored without "Run Program:"
  c.PlayDefaultSound = false;
  c.SoundText = "c:\\ding.wav";
  TReminderRecord rec = BuildReminderRecord(c);
  EXPECT_FALSE(rec.Overdue);
  EXPECT_EQ(rec.TriggerTime, 46000.5);
  EXPECT_EQ(rec.SettingTime, 45999.5);
  EXPECT_EQ(rec.TriggerType, 9);
  EXPECT_EQ(rec.Text.Get(), "a b c");
  EXPECT_EQ(rec.Program.Get(), "");
  EXPECT_FALSE(rec.PlayDefaultSound);
  EXPECT_EQ(rec.SoundFile.Get(), "c:\\ding.wav");

  // The default sound keeps no file; a text longer than the field is cut.
  c.PlayDefaultSound = true;
  c.TextLines = {std::string(300, 'x')};
  rec = BuildReminderRecord(c);
  EXPECT_EQ(rec.SoundFile.Get(), "");
  EXPECT_EQ(rec.Text.Get(), std::string(255, 'x'));
}

TEST(EditReminderData, EmptyTextTellsTheExitKind) {
  const struct {
    TExitBox Exit;
    bool Unconditional;
    bool Run;
    const char* Program;
    const char* Text;
  } cases[] = {
      {TExitBox::ShutDown, false, true, "SHUTDOWN", "*** Shut Down ***"},
      {TExitBox::Reboot, false, true, "REBOOT", "*** Reboot ***"},
      {TExitBox::LogOff, false, true, "LOGOFF", "*** Log off ***"},
      {TExitBox::Reboot, true, true, "FORCEREBOOT", "*** Empty ***"},
      {TExitBox::None, false, false, "", "*** Empty ***"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Program);
    TEditorChoices boxes;
    boxes.RunProgram = c.Run;
    boxes.Exit = c.Exit;
    boxes.Unconditional = c.Unconditional;
    const TReminderRecord rec = BuildReminderRecord(boxes);
    EXPECT_EQ(rec.Program.Get(), c.Program);
    EXPECT_EQ(rec.Text.Get(), c.Text);
  }
}

TEST(EditReminderData, PickedCommand) {
  EXPECT_EQ(PickedCommand("C:\\Tools\\x.exe", "-a"), "\"C:\\Tools\\x.exe\" -a");
  EXPECT_EQ(PickedCommand("C:\\Tools\\x.exe", ""), "\"C:\\Tools\\x.exe\" ");
  EXPECT_EQ(PickedCommand("\"C:\\x.exe\"", "-b"), "\"C:\\x.exe\" -b");
  EXPECT_EQ(PickedCommand("", "-a"), std::nullopt);
}

TEST(EditReminderData, HistoryPush) {
  std::vector<std::string> h;
  EXPECT_FALSE(PushHistoryItem(h, ""));
  for (int i = 0; i < 10; ++i) PushHistoryItem(h, "f" + std::to_string(i));
  ASSERT_EQ(h.size(), 10u);
  EXPECT_EQ(h.front(), "f9");
  EXPECT_EQ(h.back(), "f0");
  // A new text on a full history drops the oldest and stands on top.
  PushHistoryItem(h, "new");
  EXPECT_EQ(h.size(), 10u);
  EXPECT_EQ(h.front(), "new");
  EXPECT_EQ(h.back(), "f1");
  // A known text, in any letter case, moves up and keeps its spelling.
  PushHistoryItem(h, "F5");
  EXPECT_EQ(h.size(), 10u);
  EXPECT_EQ(h.front(), "f5");
  EXPECT_EQ(h[1], "new");
  MoveHistoryItemToTop(h, 9);
  EXPECT_EQ(h.front(), "f1");
}

TEST(EditReminderData, HistorySectionRoundTrip) {
  testing::TTempFolder folder;
  const std::string file = folder.File("remind.ini");
  {
    TIniFile ini(file);
    WriteHistory(ini, "RunProgMRUList", {"\"c:\\a b.exe\" -x", "notepad"});
    WriteHistory(ini, "PlaySoundMRUList", {});
  }
  const std::string text = testing::ReadBytes(file);
  EXPECT_NE(text.find("1=\"\"c:\\a b.exe\" -x\""), std::string::npos) << text;
  EXPECT_NE(text.find("2=\"notepad\""), std::string::npos) << text;
  EXPECT_EQ(text.find("PlaySoundMRUList"), std::string::npos) << text;
  TIniFile ini(file);
  EXPECT_EQ(ReadHistory(ini, "RunProgMRUList"), (std::vector<std::string>{"\"c:\\a b.exe\" -x", "notepad"}));
  EXPECT_TRUE(ReadHistory(ini, "PlaySoundMRUList").empty());
}

}  // namespace
}  // namespace reminder
