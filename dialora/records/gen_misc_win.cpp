// The parts of gen_misc that ask Windows.
#include <classlib/WinApi.h>

#include "gen_misc.h"

namespace dialora {

bool IsShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

std::string GetShortName(const std::string& path) {
  char buffer[256] = {};
  const DWORD length = GetShortPathNameA(path.c_str(), buffer, sizeof buffer - 1);
  return length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
}

bool IsAlphaText(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!IsCharAlphaA(c)) return false;
  return true;
}

}  // namespace dialora
