#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "classlib/Classes.h"

namespace classlib {
namespace {

class SafeFileStream : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("classlib_safe_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(dir_);
    std::ofstream(Path("book.txt"), std::ios::binary) << "old";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::string Bytes(const char* name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  int Files() const {
    int n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir_)) ++n;
    return n;
  }
  std::filesystem::path dir_;
};

TEST_F(SafeFileStream, CommitReplacesTheOldFile) {
  {
    TSafeFileStream file(Path("book.txt"));
    file.WriteBuffer("new bytes", 9);
    EXPECT_EQ(Bytes("book.txt"), "old");  // untouched until the commit
    file.Commit();
  }
  EXPECT_EQ(Bytes("book.txt"), "new bytes");
  EXPECT_EQ(Files(), 1);
}

TEST_F(SafeFileStream, CreatesAFileThatWasNotThere) {
  TSafeFileStream file(Path("fresh.txt"));
  file.WriteBuffer("x", 1);
  file.Commit();
  EXPECT_EQ(Bytes("fresh.txt"), "x");
}

TEST_F(SafeFileStream, WithoutCommitTheOldFileStays) {
  {
    TSafeFileStream file(Path("book.txt"));
    file.WriteBuffer("half", 4);
  }
  EXPECT_EQ(Bytes("book.txt"), "old");
  EXPECT_EQ(Files(), 1);
}

TEST_F(SafeFileStream, UncreatableFileRaises) {
  EXPECT_THROW(TSafeFileStream(Path("no/such/folder.txt")), EFCreateError);
}

}  // namespace
}  // namespace classlib
