#include "gen_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "records_testing.h"

namespace dialora {
namespace {

class GenFiles : public ::testing::Test {
 protected:
  testing::TScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  void SetUp() override {
    std::filesystem::create_directories(folder.Path() / "sub" / "deep");
    testing::WriteBytes(folder.File("a.txt"), "12345");
    testing::WriteBytes(folder.File("b.dat"), "x");
    testing::WriteBytes((folder.Path() / "sub" / "c.txt").string(), "");
    testing::WriteBytes((folder.Path() / "sub" / "deep" / "d.txt").string(), "");
  }
};

TEST_F(GenFiles, SearchCountsMatchesAndRecurses) {
  std::set<std::string> seen;
  auto collect = [&](const classlib::TSearchRec& found, const std::string&) { seen.insert(found.Name); };
  EXPECT_EQ(SearchFiles("*.txt", classlib::faAnyFile, folder.Path().string(), collect, true, false), 1);
  EXPECT_EQ(SearchFiles("*.txt", classlib::faAnyFile, folder.Path().string(), collect, true, true), 3);
  EXPECT_EQ(seen, (std::set<std::string>{"a.txt", "c.txt", "d.txt"}));
  EXPECT_EQ(SearchFiles("d.txt", classlib::faAnyFile, folder.Path().string(), nullptr, false, true), 1);
  EXPECT_EQ(SearchFiles("*.none", classlib::faAnyFile, folder.Path().string(), nullptr, true, true), 0);
}

TEST_F(GenFiles, SizeDateAndState) {
  EXPECT_EQ(FileSizeOf(folder.File("a.txt")), 5);
  EXPECT_THROW(FileSizeOf(folder.File("missing")), classlib::EInOutError);
  const TFileState state = GetFileState(folder.File("a.txt"));
  EXPECT_EQ(state.Size, 5);
  EXPECT_NEAR(state.Date, classlib::Now(), 1.0 / 24);
  const TFileState missing = GetFileState(folder.File("missing"));
  EXPECT_EQ(missing.Name, folder.File("missing"));
  EXPECT_EQ(missing.Date, 0);
  EXPECT_EQ(missing.Size, -1);
}

}  // namespace
}  // namespace dialora
