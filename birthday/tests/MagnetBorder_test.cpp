#include "MagnetBorder.h"

#include <gtest/gtest.h>

namespace {

const CMagnetRect kWork{0, 0, 1024, 738};

// A window being dragged: each step proposes the window's rectangle moved by
// the pointer's step, as the system's move loop does, and the window then
// stands where the magnet left the proposal. While nothing snaps, the free
// position follows the proposal of each step rather than the window's
// rectangle before it, so that a snapped window lets go on the step that
// takes it out of reach, not one step later.
struct Drag {
  CMagnetBorder magnet;
  CMagnetRect window;
  CMagnetRect work = kWork;
  explicit Drag(CMagnetRect start, bool enabled = true) : window(start) {
    magnet.InitMagnet(enabled);
    Step(0, 0);  // the first move only arms the magnet
  }
  void Step(int dx, int dy, bool freeMove = false) {
    CMagnetRect r{window.left + dx, window.top + dy, window.right + dx, window.bottom + dy};
    magnet.MagnetMoving(r, window, work, freeMove);
    window = r;
  }
};

TEST(MagnetBorderTest, TheFirstMoveOnlyArms) {
  CMagnetBorder magnet;
  magnet.InitMagnet(true);
  const CMagnetRect window{5, 5, 105, 85};
  CMagnetRect r = window;
  magnet.MagnetMoving(r, window, kWork, false);
  EXPECT_EQ(r, window);
  EXPECT_TRUE(magnet.MagnetArmed);
  EXPECT_EQ(magnet.FreeRect, window);
}

TEST(MagnetBorderTest, SnapsToAnEdgeWithinReachAndLetsGoBeyondIt) {
  Drag drag({100, 300, 200, 380});
  drag.Step(-50, 0);
  drag.Step(-30, 0);  // free left edge at 20
  EXPECT_EQ(drag.window.left, 0);
  EXPECT_EQ(drag.window.right, 100) << "the size stays";
  EXPECT_TRUE(drag.magnet.SnappedLeft);
  for (int i = 0; i < 10 && drag.magnet.SnappedLeft; ++i) drag.Step(3, 0);
  EXPECT_FALSE(drag.magnet.SnappedLeft);
  EXPECT_GT(drag.window.left, drag.magnet.SnapDistance) << "released at the free position";
  EXPECT_EQ(drag.window.right - drag.window.left, 100);
}

TEST(MagnetBorderTest, EachEdgeOfTheWorkAreaHoldsTheWindow) {
  const struct {
    int dx, dy;
    CMagnetRect expected;
  } cases[] = {
      {0, -285, {400, 0, 500, 80}},       // top
      {-385, 0, {0, 300, 100, 380}},      // left
      {0, 345, {400, 658, 500, 738}},     // bottom
      {510, 0, {924, 300, 1024, 380}},    // right
  };
  for (const auto& c : cases) {
    Drag drag({400, 300, 500, 380});
    drag.Step(c.dx, c.dy);
    EXPECT_EQ(drag.window, c.expected) << c.dx << "," << c.dy;
  }
}

TEST(MagnetBorderTest, TheWorkAreaBelowATopTaskBarIsTheEdge) {
  Drag drag({400, 300, 500, 380});
  drag.work = {0, 30, 1024, 768};
  drag.Step(0, -255);  // 45: 15 below the task bar
  EXPECT_EQ(drag.window.top, 30);
}

TEST(MagnetBorderTest, CtrlOrShiftOrADisabledMagnetMovesFreely) {
  Drag held({400, 300, 500, 380});
  held.Step(-385, 0, true);
  EXPECT_EQ(held.window.left, 15);

  Drag off({400, 300, 500, 380}, false);
  off.Step(-385, 0);
  EXPECT_EQ(off.window.left, 15);
  EXPECT_EQ(off.magnet.FreeRect, off.window) << "the free position is the window's";
}

TEST(MagnetBorderTest, AWindowReachingBothEdgesIsHeldAtTheBottomOrRight) {
  Drag tall({300, 5, 400, 733});  // 10 pixels shorter than the work area
  tall.Step(0, 1);
  EXPECT_EQ(tall.window.bottom, kWork.bottom);
  EXPECT_EQ(tall.window.top, 10);
}

TEST(MagnetBorderTest, ASizeChangeResetsTheFreePosition) {
  Drag drag({400, 300, 500, 380});
  drag.magnet.MagnetSized({400, 300, 600, 400});
  EXPECT_EQ(drag.magnet.FreeRect, (CMagnetRect{400, 300, 600, 400}));
}

}  // namespace
