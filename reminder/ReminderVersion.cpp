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

namespace reminder {

std::string OSText(int platform, int major, int minor, int build, const std::string& servicePack) {
  build &= 0xFFFF;
  std::string name;
  switch (platform) {
    case 0:
      name = "32s";
      break;
    case 1:
      if (minor <= 9)
        name = build > 1110 ? "95-OSR2" : "95";
      else if (minor >= 90)
        name = "ME";
      else
        name = build > 2221 ? "98-SE" : "98";
      break;
    case 2:
      name = major <= 4 ? "NT" : (major == 5 && minor == 0) ? "2000" : "XP";
      break;
    default:
      name = "?PlatformID=" + std::to_string(platform) + "?";
  }
  std::string text = "Windows " + name + " (" + std::to_string(major) + "." + std::to_string(minor) + "." +
                     std::to_string(build);
  if (!servicePack.empty()) text += ", " + servicePack;
  return text + ")";
}

std::string ThousandsText(unsigned long long value, char separator) {
  std::string digits = std::to_string(value), text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
    text += digits[i];
  }
  return text;
}

}  // namespace reminder
