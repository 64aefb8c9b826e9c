// winprobe: prints the windows of a running program for end-to-end tests.
//
//   winprobe [--pid N] [--class NAME] [--caption TEXT] [--visible] [--wait SECONDS]
//
// Prints every top-level window that matches (all given conditions hold),
// with its controls and their items, in the record format of winprobe.h.
// --wait keeps looking until a match appears. Exits 0 when something
// matched, 1 when nothing did, 2 on a wrong command line. It sees the windows
// of its own Wine prefix (server) only: run it with the target's.
#include <fcntl.h>
#include <io.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "winprobe.h"

#include <shellapi.h>

namespace {

int Usage(const char* why) {
  fprintf(stderr, "winprobe: %s\nusage: winprobe [--pid N] [--class NAME] [--caption TEXT] [--visible] [--wait SECONDS]\n",
          why);
  return 2;
}

}  // namespace

int main() {
  // The arguments in UTF-16, as given, whatever the ANSI code page.
  int argc = 0;
  wchar_t** wargv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.push_back(wintest::Utf8(wargv[i]));
  LocalFree(wargv);

  wintest::ProbeFilter filter;
  double waitSeconds = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string opt = args[i];
    const bool hasValue = i + 1 < argc;
    if (opt == "--visible") {
      filter.visibleOnly = true;
    } else if (opt == "--pid" && hasValue) {
      char* end = nullptr;
      filter.pid = strtoul(args[++i].c_str(), &end, 10);
      if (*end || filter.pid == 0) return Usage("--pid takes a process id");
    } else if (opt == "--class" && hasValue) {
      filter.cls = args[++i];
    } else if (opt == "--caption" && hasValue) {
      filter.caption = args[++i];
    } else if (opt == "--wait" && hasValue) {
      char* end = nullptr;
      waitSeconds = strtod(args[++i].c_str(), &end);
      if (*end || waitSeconds < 0) return Usage("--wait takes seconds");
    } else {
      return Usage(("unknown or incomplete option " + opt).c_str());
    }
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
  std::vector<wintest::ProbeWindow> windows;
  for (;;) {
    windows = wintest::ProbeWindows(filter);
    if (!windows.empty() || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const std::string out = wintest::FormatProbe(windows);
  // Lines end in LF alone, whoever reads them.
  _setmode(_fileno(stdout), _O_BINARY);
  fwrite(out.data(), 1, out.size(), stdout);
  fflush(stdout);
  return windows.empty() ? 1 : 0;
}
