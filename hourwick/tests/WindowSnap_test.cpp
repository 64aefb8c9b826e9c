#include "WindowSnap.h"

#include <gtest/gtest.h>

namespace hourwick {
namespace {

struct SnapCase {
  const char* what;
  TSnapRect work;
  int x, y;
  TSnapPos expected;
};

// A 213 x 75 window on a 1024 x 738 work area unless a case says otherwise.
constexpr int W = 213;
constexpr int H = 75;
constexpr TSnapRect Screen{0, 0, 1024, 738};

TEST(SnapToWorkArea, PullsNearEdgesOntoTheWorkArea) {
  const SnapCase cases[] = {
      {"near the left edge", Screen, 7, 300, {0, 300}},
      {"far off the left edge", Screen, -12, 300, {-12, 300}},
      {"just past the left edge", Screen, -9, 300, {0, 300}},
      {"ten pixels in from the left", Screen, 10, 300, {0, 300}},
      {"eleven pixels in from the left", Screen, 11, 300, {11, 300}},
      {"near the top", Screen, 300, 4, {300, 0}},
      {"far above the top", Screen, 300, -10, {300, -10}},
      {"near the right edge, inside", Screen, 1024 - W - 10, 300, {1024 - W, 300}},
      {"near the right edge, outside", Screen, 1024 - W + 9, 300, {1024 - W, 300}},
      {"beyond the right snap zone", Screen, 1024 - W + 10, 300, {1024 - W + 10, 300}},
      {"before the right snap zone", Screen, 1024 - W - 11, 300, {1024 - W - 11, 300}},
      {"near the bottom", Screen, 300, 738 - H + 3, {300, 738 - H}},
      {"a corner", Screen, 1024 - W - 2, 738 - H + 5, {1024 - W, 738 - H}},
      {"in the middle", Screen, 400, 300, {400, 300}},
      {"a work area that starts right of a task bar", {60, 0, 1024, 738}, 65, 300, {60, 300}},
      // The right edge is tested with the x the left edge has already moved.
      {"narrow work area: left, then right", {0, 0, W + 2, 738}, 5, 300, {2, 300}},
  };
  for (const SnapCase& c : cases)
    EXPECT_EQ(SnapToWorkArea(c.work, c.x, c.y, W, H), c.expected) << c.what;
}

TEST(KeepOnDesktop, MovesTheWindowBackOntoTheDesktop) {
  struct Case {
    const char* what;
    int left, top;
    TSnapPos expected;
  };
  const Case cases[] = {
      {"inside", 100, 100, {100, 100}},
      {"past the right edge", 900, 100, {1024 - W, 100}},
      {"past the bottom edge", 100, 760, {100, 768 - H}},
      {"left of the desktop", -40, 100, {0, 100}},
      {"above the desktop", 100, -5, {100, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeepOnDesktop(c.left, c.top, W, H, 1024, 768), c.expected) << c.what;
  // A window wider than the desktop starts at its left edge.
  EXPECT_EQ(KeepOnDesktop(50, 50, 2000, H, 1024, 768), (TSnapPos{0, 50}));
}

}  // namespace
}  // namespace hourwick
