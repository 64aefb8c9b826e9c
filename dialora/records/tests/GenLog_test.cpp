#include "GenLog.h"

#include <gtest/gtest.h>

#include "records_testing.h"

namespace dialora {
namespace {

class GenLogTest : public ::testing::Test {
 protected:
  testing::TScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  testing::TMessageRecorder messages;
};

TEST_F(GenLogTest, BuffersAndAppends) {
  TGenLog log;
  log.FileName = folder.File("dial.log");
  log.LinePrefix = "> ";
  log.Separator = "----";
  std::vector<std::string> after;
  log.OnLog = [](TGenLog*, const std::string& line, bool& allow) { allow = line != "secret"; };
  log.OnAfterLog = [&](TGenLog*, const std::string& line) { after.push_back(line); };
  log.Add("one");
  log.Add("secret");
  log.AddFrom(nullptr, "two");
  EXPECT_EQ(after, (std::vector<std::string>{"> one", "> (nil object) two"}));
  EXPECT_TRUE(log.Pending);
  log.Flush(true);
  EXPECT_EQ(log.Lines.Count(), 0);
  log.Add("three");
  log.Flush(true);
  EXPECT_EQ(testing::ReadBytes(log.FileName),
            "> one\r\n> (nil object) two\r\n----\r\n\r\n> three\r\n----\r\n\r\n");
  log.Overwrite = true;
  log.Add("four");
  log.Flush(true);
  EXPECT_EQ(testing::ReadBytes(log.FileName), "> four\r\n----\r\n\r\n");
  EXPECT_TRUE(messages.Texts.empty());
}

TEST_F(GenLogTest, WritesItselfOutPastTheMaximum) {
  TGenLog log;
  log.FileName = folder.File("max.log");
  log.MaxLines = 2;
  log.Add("a");
  log.Add("b");
  EXPECT_FALSE(classlib::FileExists(log.FileName));
  log.Add("c");
  EXPECT_EQ(testing::ReadBytes(log.FileName), "a\r\nb\r\nc\r\n\r\n\r\n");
  EXPECT_FALSE(log.Pending);
}

TEST_F(GenLogTest, InactiveOrUnwritableLogs) {
  TGenLog log;
  log.Active = false;
  log.Add("x");
  EXPECT_EQ(log.Lines.Count(), 0);
  log.Active = true;
  log.FileName = folder.File("no/such/folder.log");
  log.Add("x");
  log.Flush(true);
  ASSERT_EQ(messages.Texts.size(), 1u);
  EXPECT_EQ(messages.Texts[0], log.FileName + " Log error: Cannot REWRITE");
  log.Flush(false);
  EXPECT_EQ(log.Lines.Count(), 0);
}

// A log that cannot be written keeps its lines and says so once, not for every
// line that follows; once the file can be written, each line lands once.
TEST_F(GenLogTest, AFailedWriteIsToldOnceAndLosesNoLine) {
  TGenLog log;
  const std::string sub = folder.File("later");
  log.FileName = sub + "/dial.log";
  log.MaxLines = 1;
  for (const char* line : {"a", "b", "c", "d"}) log.Add(line);
  EXPECT_EQ(messages.Texts.size(), 1u);
  EXPECT_TRUE(log.Pending);
  ASSERT_TRUE(classlib::CreateDir(sub));
  log.Add("e");
  EXPECT_FALSE(log.Pending);
  EXPECT_EQ(testing::ReadBytes(log.FileName), "a\r\nb\r\nc\r\nd\r\ne\r\n\r\n\r\n");
  EXPECT_EQ(messages.Texts.size(), 1u);
}

}  // namespace
}  // namespace dialora
