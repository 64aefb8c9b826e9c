// Stands in for the import/export module: writes the command line it was
// started with as one line to <its own path>.log.
#include <windows.h>

#include <fstream>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::ofstream log(std::string(path) + ".log", std::ios::app | std::ios::binary);
  log << GetCommandLineA() << "\n";
  return 0;
}
