// The information page's texts from the version resource and the system's version.
#include "USettingsDlg.h"

#include <gtest/gtest.h>

#include <cstring>

namespace hourwick {
namespace {

OSVERSIONINFOA Version(DWORD platform, DWORD major, DWORD minor, DWORD build, const char* servicePack) {
  OSVERSIONINFOA v{};
  v.dwOSVersionInfoSize = sizeof v;
  v.dwPlatformId = platform;
  v.dwMajorVersion = major;
  v.dwMinorVersion = minor;
  v.dwBuildNumber = build;
  std::strcpy(v.szCSDVersion, servicePack);
  return v;
}

TEST(SettingsDlgTexts, OSTextNamesTheKnownSystems) {
  struct Case {
    OSVERSIONINFOA v;
    const char* expected;
  };
  const Case cases[] = {
      {Version(VER_PLATFORM_WIN32_WINDOWS, 4, 0, 0x040003B6, " B"), "running Windows 95 4.0 build:950\r\n B"},
      {Version(VER_PLATFORM_WIN32_WINDOWS, 4, 10, 0x040A08AE, " A "), "running Windows 98 4.10 build:2222\r\n A "},
      {Version(VER_PLATFORM_WIN32_WINDOWS, 4, 90, 3000, ""), "running Windows ME 4.90 build:3000\r\n"},
      {Version(VER_PLATFORM_WIN32_NT, 4, 0, 1381, "Service Pack 6"), "running Windows NT 4.0 build:1381\r\nService Pack 6"},
      {Version(VER_PLATFORM_WIN32_NT, 5, 0, 2195, ""), "running Windows 2000 5.0 build:2195\r\n"},
      {Version(VER_PLATFORM_WIN32_NT, 5, 1, 2600, ""), "running Windows Whistler5.1 build:2600\r\n"},
      {Version(VER_PLATFORM_WIN32_NT, 6, 1, 7601, "Service Pack 1"), "running Windows 6.1 build:7601\r\nService Pack 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(OSText(c.v), c.expected);
}

TEST(SettingsDlgTexts, VersionTextSplitsOffTheBuildAtTheLastFullStop) {
  EXPECT_EQ(VersionText("1.4.10.106"), "Version: 1.4.10  ( Build: 106 )");
  EXPECT_EQ(VersionText("1.4.1.1"), "Version: 1.4.1  ( Build: 1 )");
}

}  // namespace
}  // namespace hourwick
