#include "ReminderVersion.h"

#include <gtest/gtest.h>

namespace reminder {
namespace {

TEST(ReminderVersion, ParsesWhatTheWriterWrites) {
  TVersionParts p = ParseVersionText(VersionValueText(1, 12, 3, 28));
  EXPECT_EQ(p.Major, "1");
  EXPECT_EQ(p.Minor, "12");
  EXPECT_EQ(p.Release, "3");
  EXPECT_EQ(p.Build, "28");
  EXPECT_EQ(VersionValueText(1, 12, 3, 28), "Version 1.12.3 (Build 28)");
}

TEST(ReminderVersion, NoticeForBuildsBefore29Only) {
  EXPECT_TRUE(StoredVersionNeedsNotice("Version 1.12.3 (Build 28)"));
  EXPECT_FALSE(StoredVersionNeedsNotice("Version 1.12.3 (Build 29)"));
  EXPECT_FALSE(StoredVersionNeedsNotice("Version 1.12.3 (Build 49)"));
  // Values of another form neither stop the start-up nor ask.
  EXPECT_FALSE(StoredVersionNeedsNotice("Version 1.12.3 (Build x)"));
  EXPECT_FALSE(StoredVersionNeedsNotice(""));
  EXPECT_FALSE(StoredVersionNeedsNotice("garbage"));
  EXPECT_EQ(ParseVersionText("Version 2").Major, "");
}

}  // namespace
}  // namespace reminder

namespace reminder {
namespace {

TEST(ReminderVersion, SystemNamesByPlatformAndBuild) {
  const struct {
    int platform, major, minor, build;
    const char* sp;
    const char* text;
  } cases[] = {
      {0, 1, 30, 0, "", "Windows 32s (1.30.0)"},
      {1, 4, 0, 950, "", "Windows 95 (4.0.950)"},
      {1, 4, 0, 1111, "", "Windows 95-OSR2 (4.0.1111)"},
      {1, 4, 10, 1998, "", "Windows 98 (4.10.1998)"},
      // The 9x family keeps its version in the high word of the build.
      {1, 4, 10, 0x040A0000 | 2222, " A ", "Windows 98-SE (4.10.2222,  A )"},
      {1, 4, 90, 3000, "", "Windows ME (4.90.3000)"},
      {2, 4, 0, 1381, "Service Pack 6", "Windows NT (4.0.1381, Service Pack 6)"},
      {2, 5, 0, 2195, "", "Windows 2000 (5.0.2195)"},
      {2, 6, 1, 7601, "Service Pack 1", "Windows XP (6.1.7601, Service Pack 1)"},
      {7, 1, 2, 3, "", "Windows ?PlatformID=7? (1.2.3)"},
  };
  for (const auto& c : cases) EXPECT_EQ(OSText(c.platform, c.major, c.minor, c.build, c.sp), c.text);
  EXPECT_EQ(ThousandsText(0), "0");
  EXPECT_EQ(ThousandsText(999), "999");
  EXPECT_EQ(ThousandsText(1048576), "1,048,576");
  EXPECT_EQ(ThousandsText(100000), "100,000");
}

}  // namespace
}  // namespace reminder
