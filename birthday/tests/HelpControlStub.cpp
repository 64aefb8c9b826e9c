// Stands in for the system's HTML Help control in the help loader's test:
// its ANSI entry, exported by ordinal 14 as the control's is, counts its
// calls and keeps the last file it was given.
#include <windows.h>

namespace {
int g_calls = 0;
char g_file[512] = "";
}  // namespace

extern "C" HWND WINAPI StubHtmlHelp(HWND, LPCSTR file, UINT, DWORD_PTR) {
  ++g_calls;
  lstrcpynA(g_file, file ? file : "", sizeof g_file);
  return nullptr;
}

extern "C" int StubCalls() { return g_calls; }
extern "C" const char* StubLastFile() { return g_file; }
