#include "ProjectRec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace hourwick {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TProjectRec Rec(const std::string& name, std::uint32_t total) {
  TProjectRec rec = NewProjectRec(name, 46000.5, 45998.0, 45992.0);
  rec.TotalMinutes = total;
  rec.DayMinutes[27] = static_cast<std::uint16_t>(total);
  return rec;
}

Bytes RecBytes(const TProjectRec& rec) {
  const char* p = reinterpret_cast<const char*>(&rec);
  return Bytes(p, p + ProjectRecSize);
}

// A data file in a folder of its own, removed afterwards.
class ProjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hourwick_test_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    path = dir / "Hourwick.dat";
    file = TProjectFile(path.string());
  }
  void TearDown() override { fs::remove_all(dir); }

  void Fill(int n) {
    Bytes bytes;
    for (int i = 0; i < n; ++i) {
      const Bytes rec = RecBytes(Rec("Project " + std::to_string(i), 1000 + i));
      bytes.insert(bytes.end(), rec.begin(), rec.end());
    }
    WriteAll(path, bytes);
  }

  fs::path dir, path;
  TProjectFile file{""};
};

TEST(ProjectRec, NewRecordHoldsItsNameDatesAndZeroCounters) {
  const TProjectRec rec = NewProjectRec("Projectname", 46016.75, 46013.0, 46000.0);
  const Bytes b = RecBytes(rec);
  EXPECT_EQ(b[0], 11);
  EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 12), "Projectname");
  EXPECT_EQ(rec.Started, 46016.75);
  EXPECT_EQ(rec.LastUsed, 46016.75);
  EXPECT_EQ(rec.CurrentDay, 46016.0);
  EXPECT_EQ(rec.WeekStart, 46013.0);
  EXPECT_EQ(rec.MonthStart, 46000.0);
  EXPECT_EQ(rec.TotalMinutes, 0u);
  EXPECT_EQ(rec.WeekMinutes, 0);
  EXPECT_EQ(rec.MonthMinutes, 0);
  for (std::uint16_t m : rec.DayMinutes) EXPECT_EQ(m, 0);
}

TEST(ProjectRec, NamesStopAtTwentyCharacters) {
  TProjectRec rec{};
  SetProjectName(rec, "A name of more than twenty characters");
  EXPECT_EQ(rec.Name[0], 20);
  EXPECT_EQ(ProjectName(rec), "A name of more than ");
  // Another tool may have stored a longer length byte.
  rec.Name[0] = 200;
  EXPECT_EQ(ProjectName(rec), "A name of more than ");
}

TEST(ProjectRec, IndexOfTheOpenProjectFollowsADelete) {
  struct Case {
    int open, deleted, expected;
  };
  const Case cases[] = {{3, 1, 2}, {3, 3, -1}, {3, 4, 3}, {0, 0, -1}, {-1, 0, -1}};
  for (const Case& c : cases) EXPECT_EQ(IndexAfterDelete(c.open, c.deleted), c.expected) << c.open << " " << c.deleted;
}

TEST_F(ProjectFileTest, AMissingFileListsNothingAndNewCreatesIt) {
  EXPECT_TRUE(file.ReadNames().empty());
  EXPECT_EQ(file.Append(Rec("Projectname", 0)), 0);
  EXPECT_EQ(fs::file_size(path), 132u);
  EXPECT_EQ(ReadAll(path), RecBytes(Rec("Projectname", 0)));
  EXPECT_EQ(file.ReadNames(), std::vector<std::string>{"Projectname"});
}

TEST_F(ProjectFileTest, ATrailingPartialRecordIsIgnoredAndOverwrittenByNew) {
  Fill(2);
  Bytes bytes = ReadAll(path);
  bytes.insert(bytes.end(), 50, '\x7f');
  WriteAll(path, bytes);
  EXPECT_EQ(file.ReadNames(), (std::vector<std::string>{"Project 0", "Project 1"}));

  EXPECT_EQ(file.Append(Rec("Projectname", 0)), 2);
  EXPECT_EQ(fs::file_size(path), 3u * 132);
  EXPECT_EQ(file.ReadNames(), (std::vector<std::string>{"Project 0", "Project 1", "Projectname"}));
  EXPECT_EQ(RecBytes(file.Read(2)), RecBytes(Rec("Projectname", 0)));
}

TEST_F(ProjectFileTest, RenameWritesExactlyTheTwentyOneNameBytes) {
  Fill(3);
  const Bytes before = ReadAll(path);
  file.WriteName(1, "A much longer new name than fits");
  const Bytes after = ReadAll(path);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i >= 132 && i < 132 + 21) continue;
    ASSERT_EQ(after[i], before[i]) << "byte " << i;
  }
  EXPECT_EQ(after[132], 20);
  EXPECT_EQ(file.ReadNames()[1], "A much longer new na");
  EXPECT_EQ(file.Read(1).TotalMinutes, 1001u);
}

TEST_F(ProjectFileTest, DeletingRecordTwoOfFiveMovesTheLaterOnesDown) {
  Fill(5);
  const Bytes before = ReadAll(path);
  ASSERT_TRUE(file.Remove(2));
  const Bytes after = ReadAll(path);
  ASSERT_EQ(after.size(), 4u * 132);
  EXPECT_TRUE(std::equal(after.begin(), after.begin() + 264, before.begin()));
  EXPECT_TRUE(std::equal(after.begin() + 264, after.end(), before.begin() + 396));
  EXPECT_EQ(file.ReadNames(), (std::vector<std::string>{"Project 0", "Project 1", "Project 3", "Project 4"}));
  EXPECT_FALSE(fs::exists(file.TempFileName()));
}

TEST_F(ProjectFileTest, DeletingTheOnlyProjectLeavesAnEmptyFile) {
  Fill(1);
  ASSERT_TRUE(file.Remove(0));
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_TRUE(file.ReadNames().empty());
}

TEST_F(ProjectFileTest, AFailedReplaceLeavesTheDataFileWhole) {
  Fill(3);
  const Bytes before = ReadAll(path);
  file.ReplaceFile = [](const std::string&, const std::string&) { return false; };
  EXPECT_FALSE(file.Remove(1));
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_FALSE(fs::exists(file.TempFileName()));
}

TEST_F(ProjectFileTest, ATemporaryFileThatCannotBeCreatedLeavesTheDataFileWhole) {
  Fill(3);
  const Bytes before = ReadAll(path);
  fs::create_directory(file.TempFileName());
  EXPECT_THROW(file.Remove(1), classlib::EFCreateError);
  EXPECT_EQ(ReadAll(path), before);
}

TEST_F(ProjectFileTest, RecordsAreReadAndWrittenWholeAtTheirIndex) {
  Fill(3);
  TProjectRec rec = file.Read(2);
  EXPECT_EQ(ProjectName(rec), "Project 2");
  rec.TotalMinutes = 0xFFFFFFFFu;
  file.Write(2, rec);
  EXPECT_EQ(file.Read(2).TotalMinutes, 0xFFFFFFFFu);
  EXPECT_EQ(fs::file_size(path), 3u * 132);
  // An index behind the last whole record reads nothing whole.
  EXPECT_THROW(file.Read(3), classlib::EReadError);
}

}  // namespace
}  // namespace hourwick
