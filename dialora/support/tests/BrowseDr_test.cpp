// How the folder browser shortens paths and texts for its status line and
// normalises the selection it hands to the dialog.
#include <gtest/gtest.h>

#include <string>

#include "BrowseDr.h"

namespace dialora {
namespace {

using namespace BrowseDr;

TEST(BrowseDr, NormalizeSelectionPath) {
  struct {
    const char *in, *out;
  } cases[] = {
      {"C:", "C:\\"}, {"C:\\", "C:\\"}, {"\\", "\\"}, {"C:\\Books\\", "C:\\Books"}, {"C:\\Books", "C:\\Books"},
  };
  for (auto& c : cases) EXPECT_EQ(c.out, NormalizeSelectionPath(c.in)) << c.in;
}

TEST(BrowseDr, DropFirstFolder) {
  struct {
    const char *in, *out;
  } cases[] = {
      {"\\a\\b\\", "\\...\\b\\"}, {"...\\b\\", "...\\"}, {"\\...\\b\\", "\\...\\"}, {"a\\b\\", "...\\b\\"},
      {"\\a\\", "\\...\\"},       {"...\\", ""},         {"\\", ""},
  };
  for (auto& c : cases) EXPECT_EQ(c.out, DropFirstFolder(c.in)) << c.in;
}

TEST(BrowseDr, FitPathKeepsTheDriveLongestAndTheNameAlways) {
  const std::string path = "C:\\Users\\Anna\\Documents\\Books\\friends.abk";
  struct {
    size_t width;
    const char* out;
  } cases[] = {
      {100, "C:\\Users\\Anna\\Documents\\Books\\friends.abk"},
      {39, "C:\\...\\Anna\\Documents\\Books\\friends.abk"},
      {38, "C:\\...\\Documents\\Books\\friends.abk"},
      {24, "C:\\...\\Books\\friends.abk"},
      {23, "C:\\...\\friends.abk"},
      // The drive goes only when no folder is left to drop.
      {17, "...\\friends.abk"},
      {3, "friends.abk"},
  };
  for (auto& c : cases)
    EXPECT_EQ(c.out, FitPath(path, [&](const std::string& s) { return s.size() <= c.width; })) << c.width;
}

TEST(BrowseDr, FitTextCutsBehindPoints) {
  auto fits = [](const std::string& s) { return s.size() <= 8; };
  EXPECT_EQ("short", FitText("short", fits));
  EXPECT_EQ("Selec...", FitText("Select directory", fits));
  EXPECT_EQ("...", FitText("Select", [](const std::string& s) { return s.size() <= 2; }));
}

}  // namespace
}  // namespace dialora
