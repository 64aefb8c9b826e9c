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
