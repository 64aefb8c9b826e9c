#include "ReminderProgram.h"

#include <gtest/gtest.h>

namespace reminder {
namespace {

TEST(ReminderProgram, SplitCommandLine) {
  struct Case {
    const char* Command;
    const char* Program;
    const char* Parameters;
  } cases[] = {
      {"notepad c:\\notes.txt", "notepad", "c:\\notes.txt"},
      {"notepad   a  b  ", "notepad", "a  b"},
      {"calc", "calc", ""},
      {"\"C:\\Program Files\\Tool\\tool.exe\" -x", "C:\\Program Files\\Tool\\tool.exe", "-x"},
      {"\"C:\\My Apps\\run.exe\"", "C:\\My Apps\\run.exe", ""},
      {"\"C:\\My Apps\\run.exe -x", "\"C:\\My Apps\\run.exe -x", ""},  // no closing quote
      {"start \"x y\" z", "x y", "z"},
      // Shell characters are no syntax here: they reach the program as text.
      {"tool.exe a & del *.*", "tool.exe", "a & del *.*"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Command);
    TCommandParts parts = SplitCommandLine(c.Command);
    EXPECT_EQ(parts.Program, c.Program);
    EXPECT_EQ(parts.Parameters, c.Parameters);
  }
}

TEST(ReminderProgram, TrimBlanksRemovesBlanksOnly) {
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimBlanks("    "), "");
  EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");
}

TEST(ReminderProgram, ExitKeywordsAreExactUpperCase) {
  auto plain = FindExitKeyword("SHUTDOWN");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->ExitType, TExitWinType::ewPowerOff);
  EXPECT_FALSE(plain->Immediate);
  EXPECT_EQ(plain->CountdownKind, 0);
  auto forced = FindExitKeyword("FORCELOGOFF");
  ASSERT_TRUE(forced);
  EXPECT_EQ(forced->ExitType, TExitWinType::ewLogoff);
  EXPECT_TRUE(forced->Immediate);
  EXPECT_EQ(FindExitKeyword("REBOOT")->CountdownKind, 1);
  EXPECT_FALSE(FindExitKeyword("shutdown"));
  EXPECT_FALSE(FindExitKeyword("SHUTDOWN "));
  EXPECT_FALSE(FindExitKeyword("Reboot"));
}

TEST(ExitWin, FlagsByTypeForceAndFamily) {
  using F = TWindowsFamily;
  EXPECT_EQ(ExitWinFlags(TExitWinType::ewLogoff, false, F::WinNT), 0u);
  EXPECT_EQ(ExitWinFlags(TExitWinType::ewLogoff, true, F::WinNT), 4u);
  EXPECT_EQ(ExitWinFlags(TExitWinType::ewReboot, false, F::WinNT), 2u);
  EXPECT_EQ(ExitWinFlags(TExitWinType::ewShutDown, false, F::Win9x), 1u);
  EXPECT_EQ(ExitWinFlags(TExitWinType::ewPowerOff, false, F::WinNT), 8u);
  EXPECT_EQ(ExitWinFlags(TExitWinType::ewPowerOff, false, F::Win9x), 9u);
  EXPECT_EQ(ExitWinFlags(TExitWinType::ewPowerOff, true, F::WinNT), 12u);
}

}  // namespace
}  // namespace reminder
