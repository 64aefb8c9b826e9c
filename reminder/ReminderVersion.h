// The version value kept under the current user's key: "Version 1.12.3
// (Build 28)". Older builds kept fewer reminder kinds, so a start after one of
// them asks the user to check the list.
#pragma once

#include <string>

namespace reminder {

inline constexpr const char* VersionKey = "Software\\Orvi Solution\\Reminder";
inline constexpr const char* VersionValueName = "Version";
inline constexpr const char* NewReminderTypesNotice =
    "In this version, Orvi Reminder adds new reminder types.\r\rTo make sure that your reminder "
    "data is correct, please check your\rold reminder data on the list, and change it as needed";

struct TVersionParts {
  std::string Major, Minor, Release, Build;
};

// The four numbers of a stored value, as texts; pieces that are missing come
// out empty.
TVersionParts ParseVersionText(const std::string& text);

std::string VersionValueText(int major, int minor, int release, int build);

// Whether the stored value comes from a build before 29. A value whose build
// is not a number is taken as not older: it is not ours to judge, and the
// start-up goes on.
bool StoredVersionNeedsNotice(const std::string& stored);

}  // namespace reminder

namespace reminder {

// The system as the about box names it: "Windows 98-SE (4.10.2222, A)".
// Platforms: 0 Win32s, 1 the 9x family, 2 the NT family.
std::string OSText(int platform, int major, int minor, int build, const std::string& servicePack);

// A count with thousands separators: 1,048,576.
std::string ThousandsText(unsigned long long value, char separator = ',');

}  // namespace reminder
