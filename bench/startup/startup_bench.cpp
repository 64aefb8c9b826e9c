// How long each program takes from its start to its first visible window,
// beside the smallest program that imports the same system libraries, both
// started in turn in one run:
//   startup_bench [runs] name program.exe reference.exe arguments [name ...]
// `arguments` go to the program ("-" for none): a program that asks for its
// data file at a first start is given one, so that its first window is its
// own. Each start is timed to the first visible top-level window of the new
// process, which is then ended. Prints the medians and the ratio: the
// median of each pair's ratio, as the two starts of a pair share the
// machine's load of the moment; beside it the middle half of the pairs'
// ratios, which tells how far one run's figure can be trusted.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct FindWindowOf {
  DWORD pid;
  bool found;
};

BOOL CALLBACK CheckWindow(HWND wnd, LPARAM lp) {
  auto* f = reinterpret_cast<FindWindowOf*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(wnd, &pid);
  // The hidden application window that carries a program's task-bar button
  // is shown too, with no size: only a window the user can see counts.
  RECT r{};
  if (pid == f->pid && IsWindowVisible(wnd) && GetWindowRect(wnd, &r) && r.right > r.left && r.bottom > r.top) {
    f->found = true;
    return FALSE;
  }
  return TRUE;
}

// Milliseconds to the first window; negative when none showed in time.
double TimeToFirstWindow(const std::string& exe, const std::string& folder, const std::string& arguments = {}) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::string cmd = "\"" + exe + "\"";
  if (!arguments.empty()) cmd += " " + arguments;
  const auto start = Clock::now();
  if (!CreateProcessA(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi))
    return -1;
  FindWindowOf f{pi.dwProcessId, false};
  double ms = -1;
  while (Clock::now() - start < std::chrono::seconds(30)) {
    EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&f));
    if (f.found) {
      ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      break;
    }
    if (WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0) break;
  }
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 10000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return ms;
}

// The value below which the fraction q of the values lies, between the two
// nearest when it falls between them.
double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const double at = q * static_cast<double>(v.size() - 1);
  const size_t below = static_cast<size_t>(at);
  if (below + 1 >= v.size()) return v.back();
  return v[below] + (at - static_cast<double>(below)) * (v[below + 1] - v[below]);
}

double Median(const std::vector<double>& v) { return Quantile(v, 0.5); }

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1, runs = 21;
  if (argc > 1 && std::atoi(argv[1]) > 0) {
    runs = std::atoi(argv[1]);
    first = 2;
  }
  if ((argc - first) % 4 != 0 || argc - first == 0) {
    std::fprintf(stderr, "usage: startup_bench [runs] name program.exe reference.exe arguments ...\n");
    return 2;
  }
  std::printf("%-13s %6s %12s %14s %7s %11s\n", "program", "runs", "program ms", "reference ms", "ratio",
              "middle half");
  bool allFound = true;
  for (int i = first; i + 3 < argc; i += 4) {
    const std::string name = argv[i], program = argv[i + 1], reference = argv[i + 2];
    const std::string arguments = std::string(argv[i + 3]) == "-" ? std::string() : argv[i + 3];
    std::vector<double> ours, floor, ratios;
    // One start of each first, not counted: the libraries come into the
    // file cache, which every later start of either finds.
    TimeToFirstWindow(program, FolderOf(program), arguments);
    TimeToFirstWindow(reference, FolderOf(reference));
    // In turn, and each pair in the other order than the one before: a
    // start that follows the end of another pays part of its cleaning up,
    // and a burst of load from the rest of the machine falls on both.
    for (int r = 0; r < runs; ++r) {
      double a, b;
      if (r % 2 == 0) {
        a = TimeToFirstWindow(program, FolderOf(program), arguments);
        b = TimeToFirstWindow(reference, FolderOf(reference));
      } else {
        b = TimeToFirstWindow(reference, FolderOf(reference));
        a = TimeToFirstWindow(program, FolderOf(program), arguments);
      }
      if (a >= 0) ours.push_back(a);
      if (b >= 0) floor.push_back(b);
      if (a >= 0 && b > 0) ratios.push_back(a / b);
    }
    if (ours.empty() || floor.empty() || ratios.empty()) {
      std::printf("%-13s %6d %12s %14s %7s\n", name.c_str(), runs, ours.empty() ? "no window" : "",
                  floor.empty() ? "no window" : "", "-");
      allFound = false;
      continue;
    }
    std::printf("%-13s %6d %12.1f %14.1f %7.2f %5.2f-%5.2f\n", name.c_str(), runs, Median(ours), Median(floor),
                Median(ratios), Quantile(ratios, 0.25), Quantile(ratios, 0.75));
    std::fflush(stdout);
  }
  return allFound ? 0 : 1;
}
