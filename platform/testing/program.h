// Starting a built program under test, and ending it. Arguments are UTF-8.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "winheaders.h"

namespace wintest {

// One argument quoted so that the C runtime's parser gives it back as it
// stands (spaces, quotes and trailing backslashes included).
std::string QuoteArgument(const std::string& arg);

// A program started by a test, ended when the object goes at the latest.
class ProgramUnderTest {
 public:
  ProgramUnderTest() = default;
  ~ProgramUnderTest();
  ProgramUnderTest(const ProgramUnderTest&) = delete;
  ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

  // Starts `exe` (a Windows path, or a host path under Wine) with these
  // arguments, in `workDir` when given.
  bool Start(const std::string& exe, const std::vector<std::string>& args = {},
             const std::string& workDir = {});

  DWORD Pid() const { return pi_.dwProcessId; }
  HANDLE Process() const { return pi_.hProcess; }
  bool Running() const;

  // Waits until the program shows a visible top-level window of this class
  // and/or caption (empty: any); nullptr when none came in time.
  HWND WaitForWindow(const std::string& cls, const std::string& caption,
                     std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

  // Asks the program to end as the user would (WM_CLOSE to its visible
  // top-level windows) and waits for it; false when it did not end in time.
  bool Close(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  bool WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Ends it at once.
  void Kill();
  // Its exit code, once it ended.
  std::optional<DWORD> ExitCode() const;

 private:
  PROCESS_INFORMATION pi_{};
};

// Runs a console program to its end with its standard output (and error)
// collected in `out`; returns its exit code, -1 when it could not start or
// did not end in time (it is then ended).
int RunCaptured(const std::string& exe, const std::vector<std::string>& args, std::string* out,
                std::chrono::milliseconds timeout = std::chrono::seconds(60));

}  // namespace wintest
