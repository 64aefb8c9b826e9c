#include "ab_CategoryObj.h"

#include <gtest/gtest.h>

#include <classlib/IniFiles.h>

#include "records_testing.h"

namespace dialora {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

std::vector<std::string> Names(const TCategoryList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.CategoryCount(); ++i) names.push_back(list.CategoryAt(i)->Name);
  return names;
}

TEST(Categories, FactoryList) {
  TCategoryList list;
  ASSERT_EQ(list.CategoryCount(), 16);
  EXPECT_EQ(list.CategoryAt(0)->Name, "_None_");
  EXPECT_EQ(list.CategoryAt(0)->ID, 0);
  EXPECT_EQ(list.CategoryAt(7)->Name, "Work");
  EXPECT_EQ(list.CategoryAt(7)->ID, 7);
  EXPECT_EQ(list.CategoryAt(15)->IconIndex, 15);
  EXPECT_TRUE(list.CategoryAt(3)->Selected);
  EXPECT_EQ(CategoryList->CategoryCount(), 16);
}

TEST(Categories, LookupsFallBackToNone) {
  TCategoryList list;
  EXPECT_EQ(list.GetCategoryName(13), "Family");
  EXPECT_EQ(list.GetCategoryName(99), "_None_");
  EXPECT_EQ(list.IconIndexOfID(99), 0);
  EXPECT_EQ(list.CategoryAt(-1), list.CategoryAt(0));
  EXPECT_EQ(list.CategoryAt(16), list.CategoryAt(0));
  EXPECT_EQ(list.CategoryByName("wORK")->ID, 7);
  EXPECT_EQ(list.CategoryByName("nothing")->ID, 0);
  EXPECT_EQ(list.IndexOfCategory(list.CategoryAt(5)), 5);
  TCategory stranger;
  EXPECT_EQ(list.IndexOfCategory(&stranger), -1);
  EXPECT_EQ(list.NextCategoryID(), 16);
  // A stored ID at the top of the range gives the lowest free one, not one
  // past the range.
  list.AddCategory(new TCategory("Top", 2147483647, 1));
  EXPECT_EQ(list.NextCategoryID(), 16);
  list.Clear();
  EXPECT_EQ(list.FindCategory(0), nullptr);
  EXPECT_EQ(list.GetCategoryName(0), "");
  EXPECT_EQ(list.IconIndexOfID(0), -1);
  EXPECT_EQ(list.NextCategoryID(), 1);
}

TEST(Categories, Changes) {
  TCategoryList list;
  EXPECT_FALSE(list.IsNewCategoryName(""));
  EXPECT_FALSE(list.IsNewCategoryName("work"));
  auto* dup = new TCategory("work", 0, 0);
  EXPECT_EQ(list.NewCategory(dup), -1);
  delete dup;
  EXPECT_EQ(list.NewCategory(nullptr), -1);
  EXPECT_EQ(list.NewCategory(new TCategory("Golf", 0, 3)), 16);
  EXPECT_EQ(list.CategoryAt(16)->ID, 16);
  EXPECT_FALSE(list.RenameCategory(0, "x"));
  EXPECT_FALSE(list.RenameCategory(77, "x"));
  EXPECT_TRUE(list.RenameCategory(16, "Tennis"));
  EXPECT_EQ(list.CategoryByName("tennis")->ID, 16);
  list.ExchangeCategories(1, 2);
  EXPECT_EQ(list.CategoryAt(1)->Name, "Information");
  list.ShiftIconIndexes(15, 10);
  EXPECT_EQ(list.CategoryAt(15)->IconIndex, 25);
  EXPECT_EQ(list.CategoryAt(14)->IconIndex, 14);
}

TEST(Categories, DeleteLowersLaterIconIndexes) {
  TCategoryList list;
  list.Clear();
  for (int i = 0; i < 4; ++i) list.AddCategory(new TCategory("c" + std::to_string(i), i, i));
  list.DeleteCategory(2);
  ASSERT_EQ(list.CategoryCount(), 3);
  EXPECT_EQ(list.CategoryAt(2)->Name, "c3");
  EXPECT_EQ(list.CategoryAt(2)->IconIndex, 2);
  EXPECT_EQ(list.CategoryAt(1)->IconIndex, 1);
  try {
    list.DeleteCategory(3);
    ADD_FAILURE();
  } catch (const classlib::Exception& e) {
    EXPECT_EQ(e.Message, "Could not delete category: Invalid index 3.");
  }
}

TEST(Categories, DeleteAfterAMoveKeepsEveryOtherCategorysImage) {
  TCategoryList list;
  list.Clear();
  for (int i = 0; i < 4; ++i) list.AddCategory(new TCategory("c" + std::to_string(i), i, i));
  list.ExchangeCategories(1, 3);  // c3 (image 3) now before c2, c1 (image 1) last
  list.DeleteCategory(2);         // c2, image 2
  ASSERT_EQ(list.CategoryCount(), 3);
  EXPECT_EQ(list.CategoryByName("c3")->IconIndex, 2);
  EXPECT_EQ(list.CategoryByName("c1")->IconIndex, 1) << "an earlier image keeps its place";
  EXPECT_EQ(list.CategoryByName("c0")->IconIndex, 0);
}

class CategoryFile : public ::testing::Test {
 protected:
  testing::TScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(CategoryFile, ReadsEverySectionButTheMainOne) {
  const std::string name = folder.File("cats.ini");
  WriteBytes(name,
             "[Categories]\r\nCount=5\r\nIconFile=my.icn\r\n"
             "[Category 1]\r\nName=Work\r\nID=7\r\nIconIndex=3\r\n"
             "[Category 9]\r\nID=9\r\n"
             "[Extra]\r\nName=Odd\r\n");
  TCategoryList list;
  EXPECT_EQ(list.LoadFromFile(name), 3);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"_None_", "Work", "Odd"}));
  EXPECT_EQ(list.CategoryAt(1)->ID, 7);
  EXPECT_EQ(list.CategoryAt(1)->IconIndex, 3);
  EXPECT_EQ(list.CategoryAt(2)->ID, 0);
  EXPECT_EQ(list.IconFile, "my.icn");
}

TEST_F(CategoryFile, MissingFileLeavesNoneOnly) {
  TCategoryList list;
  EXPECT_EQ(list.LoadFromFile(folder.File("none.ini")), -1);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"_None_"}));
}

TEST_F(CategoryFile, OlderPlainListIsConvertedAndKept) {
  const std::string name = folder.File("cats.ini");
  WriteBytes(folder.File("cats.cat"), "Family\r\n\r\nWork\r\n");
  TCategoryList list;
  EXPECT_EQ(list.LoadFromFile(name), 3);
  EXPECT_EQ(list.CategoryByName("Family")->ID, 1);
  EXPECT_EQ(list.CategoryByName("Work")->ID, 3);
  EXPECT_EQ(list.CategoryByName("Work")->IconIndex, 3);
  EXPECT_TRUE(classlib::FileExists(folder.File("cats.cat")));
  classlib::TMemIniFile ini(name);
  EXPECT_EQ(ini.ReadInteger("Categories", "Count", -1), 2);
  EXPECT_EQ(ini.ReadString("Category 2", "Name", ""), "Work");
  EXPECT_EQ(ini.ReadInteger("Category 2", "ID", -1), 3);
}

TEST_F(CategoryFile, SaveKeepsTheLatestBackupAndForgetsDeletedOnes) {
  const std::string name = folder.File("cats.ini");
  TCategoryList list;
  list.IconFile = "x.icn";
  EXPECT_EQ(list.SaveToFile(name), -1);
  const std::string first = ReadBytes(name);
  {
    classlib::TMemIniFile ini(name);
    EXPECT_EQ(ini.ReadInteger("Categories", "Count", -1), 15);
    EXPECT_EQ(ini.ReadString("Categories", "IconFile", ""), "x.icn");
    EXPECT_EQ(ini.ReadString("Category 15", "Name", ""), "Other");
    EXPECT_EQ(ini.ReadInteger("Category 15", "IconIndex", -1), 15);
  }
  EXPECT_FALSE(classlib::FileExists(name + ".bak"));

  list.DeleteCategory(15);
  list.SaveToFile(name);
  EXPECT_EQ(ReadBytes(name + ".bak"), first);
  const std::string second = ReadBytes(name);
  list.DeleteCategory(14);
  list.SaveToFile(name);
  EXPECT_EQ(ReadBytes(name + ".bak"), second);

  TCategoryList read;
  EXPECT_EQ(read.LoadFromFile(name), 14);
  EXPECT_EQ(read.CategoryByName("Other")->ID, 0);  // gone: falls back to "_None_"
  EXPECT_EQ(read.CategoryByName("Technical")->ID, 0);
  classlib::TMemIniFile ini(name);
  EXPECT_FALSE(ini.SectionExists("Category 15"));
}

#ifdef _WIN32
// The file is an INI file of the system's own: what the list writes, the
// profile functions read, and what they write, the list reads.
TEST_F(CategoryFile, TheSystemsProfileFunctionsShareTheFile) {
  const std::string name = folder.File("cats.ini");
  TCategoryList list;
  list.Clear();
  list.AddNoneCategory();
  list.IconFile = "C:\\icons\\my cats.icn";
  list.AddCategory(new TCategory("Work and play", 7, 3));
  list.AddCategory(new TCategory("a=b", 2147483647, 0));
  ASSERT_EQ(list.SaveToFile(name), -1);
  auto profile = [&](const char* section, const char* key) {
    char value[256] = {};
    GetPrivateProfileStringA(section, key, "?", value, sizeof value, name.c_str());
    return std::string(value);
  };
  EXPECT_EQ(profile("Categories", "Count"), "2");
  EXPECT_EQ(profile("Categories", "IconFile"), "C:\\icons\\my cats.icn");
  EXPECT_EQ(profile("Category 1", "Name"), "Work and play");
  EXPECT_EQ(profile("Category 1", "ID"), "7");
  EXPECT_EQ(profile("Category 1", "IconIndex"), "3");
  EXPECT_EQ(profile("Category 2", "Name"), "a=b");
  EXPECT_EQ(profile("Category 2", "ID"), "2147483647");

  const std::string other = folder.File("other.ini");
  WritePrivateProfileStringA("Categories", "IconFile", "\"quoted.icn\"", other.c_str());
  WritePrivateProfileStringA("Second", "Name", "Family", other.c_str());
  WritePrivateProfileStringA("Second", "ID", "12", other.c_str());
  WritePrivateProfileStringA("First", "Name", "Friends", other.c_str());
  WritePrivateProfileStringA("First", "IconIndex", "4", other.c_str());
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, other.c_str());  // flushes the system's cache
  TCategoryList read;
  EXPECT_EQ(read.LoadFromFile(other), 3);
  EXPECT_EQ(Names(read), (std::vector<std::string>{"_None_", "Family", "Friends"})) << "in file order";
  EXPECT_EQ(read.CategoryByName("Family")->ID, 12);
  EXPECT_EQ(read.CategoryByName("Friends")->IconIndex, 4);
  EXPECT_EQ(read.IconFile, "quoted.icn");
}
#endif

}  // namespace
}  // namespace dialora
