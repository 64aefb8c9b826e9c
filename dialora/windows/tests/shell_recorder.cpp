// Stands in for the programs the shell would open: writes each argument it
// was given as one line to <its own path>.log, then a line "--".
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::ofstream log(std::string(path) + ".log", std::ios::app | std::ios::binary);
  for (int i = 1; i < __argc; ++i) log << __argv[i] << "\n";
  log << "--\n";
  return 0;
}
