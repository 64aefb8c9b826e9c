#include "ReminderVersionWin.h"

#include <gtest/gtest.h>

#include "classlib/Registry.h"

namespace reminder {
namespace {

// A key of this test's own, so that the prefix's real value stays untouched.
const std::string kKey = "Software\\RecordsSuiteTests\\ReminderVersion";

class StoredVersion : public ::testing::Test {
 protected:
  ~StoredVersion() override {
    classlib::TRegistry registry;
    registry.DeleteKey("\\" + kKey);
  }
  void Store(const std::string& name, const std::string& value) {
    classlib::TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\" + kKey, true));
    registry.WriteString(name, value);
  }
};

TEST_F(StoredVersion, OlderBuildsAskForACheck) {
  EXPECT_FALSE(CheckStoredVersion(kKey));  // no key
  Store("Version", "Version 1.12.3 (Build 28)");
  EXPECT_TRUE(CheckStoredVersion(kKey));
  Store("Version", "Version 1.12.3 (Build 49)");
  EXPECT_FALSE(CheckStoredVersion(kKey));
}

TEST_F(StoredVersion, ValueNameIgnoresCaseAndOddValuesPass) {
  Store("VERSION", "Version 1.0.0 (Build 3)");
  EXPECT_TRUE(CheckStoredVersion(kKey));
  Store("VERSION", "Version one (Build ?)");
  EXPECT_FALSE(CheckStoredVersion(kKey));
  classlib::TRegistry registry;
  ASSERT_TRUE(registry.OpenKey("\\" + kKey, false));
  registry.WriteInteger("Version", 12);
  EXPECT_FALSE(CheckStoredVersion(kKey));
}

}  // namespace
}  // namespace reminder
