// Path shortening to a pixel width.
#include <gtest/gtest.h>

#include "classlib/FileCtrl.h"
#include "classlib/Graphics.h"

using namespace classlib;

namespace {

TEST(FileCtrl, MinimizeNameDropsLeadingFoldersFirst) {
  TBitmap bitmap(10, 10);
  TCanvas* canvas = bitmap.Canvas();
  const std::string path = "C:\\Documents\\Addresses\\Private\\friends.dlr";
  EXPECT_EQ(MinimizeName(path, canvas, 10000), path);
  const struct {
    const char* fits;
    const char* expected;
  } cases[] = {
      {"C:\\...\\Addresses\\Private\\friends.dlr", "C:\\...\\Addresses\\Private\\friends.dlr"},
      {"C:\\...\\Private\\friends.dlr", "C:\\...\\Private\\friends.dlr"},
      {"C:\\...\\friends.dlr", "C:\\...\\friends.dlr"},
      {"...\\friends.dlr", "...\\friends.dlr"},
      {"", "...\\friends.dlr"},  // the name itself is never cut
  };
  for (const auto& c : cases)
    EXPECT_EQ(MinimizeName(path, canvas, canvas->TextWidth(c.fits)), c.expected) << c.fits;
  EXPECT_EQ(MinimizeName("friends.dlr", canvas, 1), "friends.dlr");
}

}  // namespace
