#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "classlib/Classes.h"
#include "classlib/SysUtils.h"

namespace classlib {
namespace {

TEST(Paths, SplittingANameIntoItsParts) {
  struct Case {
    const char* name;
    const char* path;
    const char* dir;
    const char* file;
    const char* ext;
    const char* drive;
  };
  const Case cases[] = {
      {"C:\\dir\\sub\\name.ext", "C:\\dir\\sub\\", "C:\\dir\\sub", "name.ext", ".ext", "C:"},
      {"C:\\name", "C:\\", "C:\\", "name", "", "C:"},
      {"C:name.txt", "C:", "C:", "name.txt", ".txt", "C:"},
      {"name.tar.gz", "", "", "name.tar.gz", ".gz", ""},
      {"dir.d\\name", "dir.d\\", "dir.d", "name", "", ""},
      {"\\\\server\\share\\f.txt", "\\\\server\\share\\", "\\\\server\\share", "f.txt", ".txt", "\\\\server\\share"},
      {"/tmp/x/y.c", "/tmp/x/", "/tmp/x", "y.c", ".c", ""},
      {"dir\\", "dir\\", "dir", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.name), c.path) << c.name;
    EXPECT_EQ(ExtractFileDir(c.name), c.dir) << c.name;
    EXPECT_EQ(ExtractFileName(c.name), c.file) << c.name;
    EXPECT_EQ(ExtractFileExt(c.name), c.ext) << c.name;
    EXPECT_EQ(ExtractFileDrive(c.name), c.drive) << c.name;
  }
  EXPECT_EQ(ChangeFileExt("C:\\a.b\\name.txt", ".bak"), "C:\\a.b\\name.bak");
  EXPECT_EQ(ChangeFileExt("C:\\a.b\\name", ".ini"), "C:\\a.b\\name.ini");
  EXPECT_EQ(ChangeFileExt("name.txt", ""), "name");
  EXPECT_EQ(IncludeTrailingBackslash("C:\\x\\"), "C:\\x\\");
  EXPECT_EQ(IncludeTrailingBackslash("C:\\x"), std::string("C:\\x") + PathDelim);
  EXPECT_EQ(ExcludeTrailingBackslash("C:\\x\\"), "C:\\x");
  EXPECT_EQ(ExcludeTrailingBackslash("C:\\x"), "C:\\x");
}

TEST(Paths, CommandLinesSplitAtBlanksAndQuotesGroup) {
  EXPECT_EQ(SplitCommandLine("dialora book.dlr"), (std::vector<std::string>{"dialora", "book.dlr"}));
  EXPECT_EQ(SplitCommandLine("  \"C:\\Program Files\\x.exe\"  /a   \"b c\"d "),
            (std::vector<std::string>{"C:\\Program Files\\x.exe", "/a", "b cd"}));
  EXPECT_EQ(SplitCommandLine("x \"say \"\"hi\"\"\""), (std::vector<std::string>{"x", "say \"hi\""}));
  EXPECT_EQ(SplitCommandLine(""), std::vector<std::string>{});
  // The full path, whatever folder is current and however the program was named.
  const std::string self = ParamStr(0);
  EXPECT_NE(self.find("classlib_core_test"), std::string::npos);
  EXPECT_EQ(ExpandFileName(self), self);
  EXPECT_TRUE(FileExists(self));
  EXPECT_EQ(ParamStr(ParamCount() + 1), "");
}

class FileSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = IncludeTrailingBackslash(ExpandFileName(
        (std::filesystem::temp_directory_path() /
         ("classlib_files_" + std::to_string(reinterpret_cast<std::uintptr_t>(this))))
            .string()));
    ASSERT_TRUE(ForceDirectories(root_));
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  void Touch(const std::string& name, const std::string& text = "x") {
    TFileStream f(root_ + name, fmCreate);
    f.WriteBuffer(text.data(), static_cast<int>(text.size()));
  }
  std::string root_;
};

TEST_F(FileSystem, ExistsCreateDeleteRename) {
  const std::string deep = root_ + "a" + PathDelim + "b" + PathDelim + "c";
  EXPECT_FALSE(DirectoryExists(deep));
  EXPECT_TRUE(ForceDirectories(deep + PathDelim));
  EXPECT_TRUE(DirectoryExists(deep));
  EXPECT_FALSE(FileExists(deep));
  Touch("f.txt", "12345");
  const std::string f = root_ + "f.txt";
  EXPECT_TRUE(FileExists(f));
  EXPECT_FALSE(DirectoryExists(f));
  EXPECT_EQ(FileSizeByName(f), 5);
  EXPECT_EQ(FileGetAttr(root_ + "a") & faDirectory, faDirectory);
  EXPECT_EQ(FileGetAttr(f) & faDirectory, 0);
  EXPECT_EQ(FileGetAttr(root_ + "none"), -1);
  Touch("g.txt");
  EXPECT_FALSE(RenameFile(f, root_ + "g.txt"));  // the new name exists
  EXPECT_TRUE(RenameFile(f, root_ + "h.txt"));
  EXPECT_FALSE(FileExists(f));
  // ReplaceFile takes the place of an existing file, and fails without a source.
  Touch("n.txt", "new");
  EXPECT_TRUE(ReplaceFile(root_ + "n.txt", root_ + "g.txt"));
  EXPECT_FALSE(FileExists(root_ + "n.txt"));
  EXPECT_EQ(FileSizeByName(root_ + "g.txt"), 3);
  EXPECT_TRUE(ReplaceFile(root_ + "g.txt", root_ + "m.txt"));
  EXPECT_FALSE(ReplaceFile(root_ + "g.txt", root_ + "m.txt"));
  EXPECT_TRUE(DeleteFile(root_ + "m.txt"));
  EXPECT_TRUE(DeleteFile(root_ + "h.txt"));
  EXPECT_FALSE(DeleteFile(root_ + "h.txt"));
  EXPECT_FALSE(RemoveDir(root_ + "a"));  // not empty
  EXPECT_TRUE(CreateDir(root_ + "empty"));
  EXPECT_TRUE(RemoveDir(root_ + "empty"));
}

TEST_F(FileSystem, FileAgeIsTheLocalWriteTime) {
  const TDateTime before = Now();
  Touch("aged.txt");
  TDateTime age = 0;
  ASSERT_TRUE(FileAge(root_ + "aged.txt", age));
  EXPECT_NEAR(age, before, 5.0 / SecsPerDay);
  EXPECT_NEAR(FileDateToDateTime(FileAge(root_ + "aged.txt")), before, 5.0 / SecsPerDay);
  EXPECT_EQ(FileAge(root_ + "missing.txt"), -1);
  EXPECT_FALSE(FileAge(root_ + "missing.txt", age));
}

TEST_F(FileSystem, FindFirstAndNextMatchWildcardsAndAttributes) {
  Touch("one.txt", "1");
  Touch("two.TXT", "22");
  Touch("three.dat");
  ASSERT_TRUE(CreateDir(root_ + "sub.txt"));
  auto names = [&](const std::string& pattern, int attr) {
    std::set<std::string> found;
    TSearchRec rec;
    for (int r = FindFirst(root_ + pattern, attr, rec); r == 0; r = FindNext(rec)) found.insert(rec.Name);
    FindClose(rec);
    return found;
  };
  EXPECT_EQ(names("*.txt", faAnyFile & ~faDirectory), (std::set<std::string>{"one.txt", "two.TXT"}));
  EXPECT_EQ(names("*.txt", faAnyFile), (std::set<std::string>{"one.txt", "two.TXT", "sub.txt"}));
  EXPECT_EQ(names("t??.*", faArchive), (std::set<std::string>{"two.TXT"}));
  const auto all = names("*.*", faAnyFile);
  EXPECT_TRUE(all.count("three.dat"));
  EXPECT_TRUE(all.count("sub.txt"));
  TSearchRec rec;
  EXPECT_EQ(FindFirst(root_ + "*.none", faAnyFile, rec), 2);
  EXPECT_NE(FindFirst(root_ + "nodir" + PathDelim + "*", faAnyFile, rec), 0);
  ASSERT_EQ(FindFirst(root_ + "two.*", faAnyFile, rec), 0);
  EXPECT_EQ(rec.Size, 2);
  EXPECT_EQ(rec.Attr & faDirectory, 0);
  EXPECT_NEAR(FileDateToDateTime(rec.Time), Now(), 5.0 / SecsPerDay);
  EXPECT_EQ(FindNext(rec), 18);
  FindClose(rec);
}

TEST_F(FileSystem, ExpandFileNameResolvesRelativeParts) {
  const std::string saved = GetCurrentDir();
  ASSERT_TRUE(SetCurrentDir(root_));
  const std::string cwd = IncludeTrailingBackslash(GetCurrentDir());
  EXPECT_EQ(ExpandFileName("x.txt"), cwd + "x.txt");
  const std::string sub = std::string("a") + PathDelim + ".." + PathDelim + "b" + PathDelim + "." + PathDelim + "c";
  EXPECT_EQ(ExpandFileName(sub), cwd + "b" + PathDelim + "c");
  ASSERT_TRUE(SetCurrentDir(saved));
}

}  // namespace
}  // namespace classlib
