#include "ReminderVersion.h"

#include "classlib/SysUtils.h"

namespace reminder {

namespace {
// The text before `separator`, removed from `s` together with the separator.
std::string TakeUntil(std::string& s, const char* separator) {
  int at = classlib::Pos(separator, s);
  std::string piece = classlib::Copy(s, 1, at - 1);
  classlib::Delete(s, 1, at);
  return piece;
}
}  // namespace

TVersionParts ParseVersionText(const std::string& text) {
  TVersionParts parts;
  std::string s = classlib::Copy(text, 9, classlib::Length(text));
  parts.Major = TakeUntil(s, ".");
  parts.Minor = TakeUntil(s, ".");
  parts.Release = TakeUntil(s, " ");
  int build = classlib::Pos("(Build ", s);
  if (build > 0) {
    s = classlib::Copy(s, build + 7, classlib::Length(s));
    int close = classlib::Pos(")", s);
    parts.Build = close > 0 ? classlib::Copy(s, 1, close - 1) : s;
  }
  return parts;
}

std::string VersionValueText(int major, int minor, int release, int build) {
  return "Version " + classlib::IntToStr(major) + "." + classlib::IntToStr(minor) + "." +
         classlib::IntToStr(release) + " (Build " + classlib::IntToStr(build) + ")";
}

bool StoredVersionNeedsNotice(const std::string& stored) {
  int build;
  return classlib::TryStrToInt(ParseVersionText(stored).Build, build) && build < 29;
}

}  // namespace reminder
