#include "BrowseDr.h"

namespace dialora {
namespace BrowseDr {

std::string NormalizeSelectionPath(const std::string& path) {
  std::string p = path;
  if (p.size() == 2 && p[1] == ':') return p + "\\";
  bool driveRoot = p.size() == 3 && p[1] == ':' && p[2] == '\\';
  if (p.size() > 1 && p.back() == '\\' && !driveRoot) p.pop_back();
  return p;
}

std::string DropFirstFolder(const std::string& dir) {
  // What stands before the first folder name: a leading backslash, and the
  // "...\" of folders dropped before.
  std::string prefix;
  for (const char* p : {"\\...\\", "...\\", "\\"})
    if (dir.compare(0, std::char_traits<char>::length(p), p) == 0) {
      prefix = p;
      break;
    }
  size_t end = dir.find('\\', prefix.size());
  if (end == std::string::npos || end == prefix.size()) return {};  // no folder left
  std::string rest = dir.substr(end + 1);
  if (prefix.find("...") != std::string::npos) return prefix + rest;
  return prefix + "...\\" + rest;
}

std::string FitPath(const std::string& path, const std::function<bool(const std::string&)>& fits) {
  std::string drive, dir, name;
  size_t rest = 0;
  if (path.size() >= 2 && path[1] == ':') {
    drive = path.substr(0, 2);
    rest = 2;
  }
  size_t slash = path.rfind('\\');
  if (slash != std::string::npos && slash >= rest) {
    dir = path.substr(rest, slash + 1 - rest);
    name = path.substr(slash + 1);
  } else {
    name = path.substr(rest);
  }
  while (!fits(drive + dir + name) && (!drive.empty() || !dir.empty())) {
    if (dir == "\\...\\") {
      dir = "...\\";
      drive.clear();
    } else if (!dir.empty()) {
      dir = DropFirstFolder(dir);
    } else {
      drive.clear();
    }
  }
  return drive + dir + name;
}

std::string FitText(const std::string& text, const std::function<bool(const std::string&)>& fits) {
  std::string result = text;
  for (size_t keep = text.size(); !fits(result) && keep > 0;) result = text.substr(0, --keep) + "...";
  return result;
}

}  // namespace BrowseDr
}  // namespace dialora
