#include "classlib/StartTrace.h"

#include <cstdio>

#include "classlib/WinApi.h"

namespace classlib {

namespace {

unsigned long long Ticks(const FILETIME& f) {
  return (static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
}

struct TStartTrace {
  FILE* file = nullptr;
  LARGE_INTEGER frequency{}, first{};
  double firstMs = 0;  // the first mark's distance from the process's creation

  TStartTrace() {
    char path[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("CLASSLIB_START_TRACE", path, sizeof path);
    if (n == 0 || n >= sizeof path) return;
    file = std::fopen(path, "a");
    if (!file) return;
    // The counter times the marks; only the clock knows when the process
    // was created, and it ties the first mark to that.
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&first);
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    firstMs = static_cast<double>(Ticks(now) - Ticks(created)) / 10000.0;
  }
  ~TStartTrace() {
    if (file) std::fclose(file);
  }
};

TStartTrace& Trace() {
  static TStartTrace trace;
  return trace;
}

// Ahead of the other static constructors: how long the image took to load.
__attribute__((constructor(101))) void ImageLoaded() { StartMark("image loaded"); }

}  // namespace

bool StartTracing() { return Trace().file != nullptr; }

void StartMark(const char* what, const std::string& detail) {
  TStartTrace& trace = Trace();
  if (!trace.file) return;
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const double ms = trace.firstMs + static_cast<double>(now.QuadPart - trace.first.QuadPart) * 1000.0 /
                                        static_cast<double>(trace.frequency.QuadPart);
  std::fprintf(trace.file, "%8.2f %s%s%s\n", ms, what, detail.empty() ? "" : " ", detail.c_str());
  std::fflush(trace.file);
}

}  // namespace classlib
