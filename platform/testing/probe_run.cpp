// Running winprobe.exe: apart from the probe itself, which the executable
// links, because only the tests know where the executable lies.
#include "program.h"
#include "winprobe.h"
#include "wintest.h"

namespace wintest {

std::string ProbeExePath() {
#ifdef SUITE_WINPROBE_EXE
  return HostPathToWindows(SUITE_WINPROBE_EXE);
#else
  return "winprobe.exe";
#endif
}

int RunProbe(const std::vector<std::string>& args, std::vector<ProbeWindow>* windows, std::string* raw) {
  std::string out;
  const int rc = RunCaptured(ProbeExePath(), args, &out);
  if (windows) *windows = ParseProbe(out);
  if (raw) *raw = std::move(out);
  return rc;
}

}  // namespace wintest
