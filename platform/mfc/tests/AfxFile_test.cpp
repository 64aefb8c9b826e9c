#include "AfxFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> ReadLines(const std::string& path) {
  CStdioFile file;
  EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeText));
  std::vector<std::string> lines;
  CString line;
  while (file.ReadString(line)) lines.push_back(line.Str());
  return lines;
}

}  // namespace

// Text reading treats the file as bytes: CR before LF goes, a lone CR, a
// 0x1A and a NUL stay, and a last line without LF is still a line.
TEST(CStdioFileTest, ReadsLinesAsBytes) {
  const std::string path = TempPath("afx_lines.txt");
  static const char bytes[] = "one\r\ntwo\n\x1A" "three\r\n\rfour\r\x00x\r\n\nlast";
  WriteBytes(path, std::string(bytes, sizeof bytes - 1));
  const std::vector<std::string> want{"one", "two", "\x1Athree", "\rfour\r" + std::string(1, '\0') + "x", "",
                                      "last"};
  EXPECT_EQ(ReadLines(path), want);
  WriteBytes(path, "");
  EXPECT_TRUE(ReadLines(path).empty());
  WriteBytes(path, "\n");
  EXPECT_EQ(ReadLines(path), std::vector<std::string>{""});
  std::filesystem::remove(path);
}

TEST(CStdioFileTest, ReadsLinesLongerThanItsBuffer) {
  const std::string path = TempPath("afx_long.txt");
  const std::string longLine(200000, 'x');
  WriteBytes(path, longLine + "\r\nend");
  EXPECT_EQ(ReadLines(path), (std::vector<std::string>{longLine, "end"}));
  std::filesystem::remove(path);
}

TEST(CStdioFileTest, WritesLineFeedsAsCrLfInTextModeOnly) {
  const std::string path = TempPath("afx_write.txt");
  {
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    EXPECT_TRUE(file.WriteString("a\nb\n\n"));
  }
  EXPECT_EQ(ReadBytes(path), "a\r\nb\r\n\r\n");
  {
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    EXPECT_TRUE(file.WriteString("a\nb"));
  }
  EXPECT_EQ(ReadBytes(path), "a\nb");
  std::filesystem::remove(path);
}

TEST(CFileTest, CreateWithoutTruncationKeepsTheContent) {
  const std::string path = TempPath("afx_keep.txt");
  WriteBytes(path, "kept");
  {
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
  }
  EXPECT_EQ(ReadBytes(path), "kept");
  std::filesystem::remove(path);
  {
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
  }
  EXPECT_TRUE(std::filesystem::exists(path));
  std::filesystem::remove(path);
}

TEST(CFileTest, ReportsWhyAFileDoesNotOpen) {
  CFile file;
  CFileException error;
  const std::string missing = TempPath("afx_no_such_file.txt");
  EXPECT_FALSE(file.Open(missing.c_str(), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_strFileName, missing.c_str());
  EXPECT_FALSE(CFile::Remove(missing.c_str(), &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

TEST(AfxWriteFileReplacingTest, ReplacesTheTargetAndLeavesNoTemporary) {
  const std::string path = TempPath("afx_replace.txt");
  WriteBytes(path, "old content that is longer");
  ASSERT_TRUE(AfxWriteFileReplacing(path.c_str(), "new\n", true));
  EXPECT_EQ(ReadBytes(path), "new\r\n");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  std::filesystem::remove(path);
}

// The temporary file's name is one no file has: a user's file that looks
// like one, and the writes of another instance, are left alone.
TEST(AfxWriteFileReplacingTest, TakesOverNoFileBesideTheTarget) {
  const std::filesystem::path folder = TempPath("afx_replace_folder");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "book.bdf").string();
  const std::string mine = path + ".tmp";
  WriteBytes(mine, "the user's own file");
  for (const char* text : {"first\n", "second\n"}) ASSERT_TRUE(AfxWriteFileReplacing(path.c_str(), text, false));
  EXPECT_EQ(ReadBytes(path), "second\n");
  EXPECT_EQ(ReadBytes(mine), "the user's own file");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++files;
    (void)entry;
  }
  EXPECT_EQ(files, 2) << "no temporary file is left behind";
  std::filesystem::remove_all(folder);
}

TEST(CFileTest, CreateNewRefusesAFileThatExists) {
  const std::string path = TempPath("afx_create_new.txt");
  std::filesystem::remove(path);
  CFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeCreateNew | CFile::modeWrite));
  file.Close();
  WriteBytes(path, "kept");
  CFileException error;
  EXPECT_FALSE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeCreateNew | CFile::modeWrite, &error));
  EXPECT_EQ(ReadBytes(path), "kept");
  std::filesystem::remove(path);
}

TEST(AfxWriteFileReplacingTest, FailsIntoAMissingFolder) {
  const std::string path = TempPath("afx_no_such_dir/target.txt");
  CFileException error;
  EXPECT_FALSE(AfxWriteFileReplacing(path.c_str(), "x", true, &error));
  EXPECT_NE(error.m_cause, CFileException::none);
}
