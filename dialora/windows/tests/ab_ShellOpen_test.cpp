// The shell's real door, with a recorder registered as the open handler of
// http, https, ftp, mailto and .txt: each target arrives as exactly one
// argument, unchanged, and nothing else runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ab_EntryDef.h"
#include "ab_FieldActions.h"
#include "ab_ProcessCommands.h"
#include "ab_ShellOpen.h"
#include "gen_misc.h"
#include "ShellRecorder.h"
#include "wintest.h"

namespace dialora {
namespace {

class ShellOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder = std::string(temp) + "shellrec_" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    recorder = folder + "recorder.exe";
    ASSERT_TRUE(CopyFileA(wintest::HostPathToWindows(SUITE_EXE_SHELL_RECORDER).c_str(), recorder.c_str(), FALSE));
    testing::RegisterShellRecorder(recorder);
  }
  void TearDown() override {
    DeleteFileA(recorder.c_str());
    DeleteFileA((recorder + ".log").c_str());
    DeleteFileA((folder + "plan notes.txt").c_str());
    RemoveDirectoryA(folder.c_str());
  }
  // The arguments of the recorder's next run.
  std::vector<std::string> Recorded(std::size_t runs) {
    std::vector<std::string> lines;
    wintest::PumpUntil([&] {
      lines.clear();
      std::string text = wintest::ReadWholeFile(recorder + ".log"), line;
      std::size_t ends = 0;
      for (char c : text) {
        if (c != '\n') {
          line += c;
          continue;
        }
        lines.push_back(line);
        if (line == "--") ++ends;
        line.clear();
      }
      return ends >= runs;
    });
    return lines;
  }
  std::string folder, recorder;
};

TEST_F(ShellOpenTest, EachTargetArrivesAsOneUnchangedArgument) {
  const std::string file = folder + "plan notes.txt";
  wintest::ReadWholeFile(file);
  HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  CloseHandle(h);
  const std::vector<std::string> targets = {
      LaunchTarget(fiURL, "www.x.org/a").Target,
      LaunchTarget(fiURL, "https://x.org/?a=1&b=2").Target,
      LaunchTarget(fiURL, "ftp://files.x.org/pub").Target,
      LaunchTarget(fiHomeEmail, "a@b.c?bcc=x@y&body=\"hi\"").Target,
      LaunchTarget(fiFile, file).Target,
  };
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    SCOPED_TRACE(targets[i]);
    EXPECT_GT(SystemShellOpen(targets[i]), 32);
    ASSERT_EQ(Recorded(i + 1).size(), (i + 1) * 2) << "one argument per run";
    expected.push_back(targets[i]);
    expected.push_back("--");
  }
  std::vector<std::string> lines = Recorded(targets.size());
  // A file may come back in its short or long form; the rest as sent.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] != "--" && lines[i] != expected[i]) {
      char longName[MAX_PATH] = {};
      GetLongPathNameA(lines[i].c_str(), longName, MAX_PATH);
      lines[i] = longName;
    }
  EXPECT_EQ(lines, expected);
}

TEST(FileType, TheBookTypeOpensWithThisProgram) {
  TABOptions options;
  TProcessCommands commands(options);
  commands.RegisterFileType("C:\\Prog\\Dialora.exe");
  EXPECT_EQ(GetFileAssociation(".dlr", true), "c:\\prog\\dialora.exe");
}

}  // namespace
}  // namespace dialora
