// The rows of a dock, the row under a drop, the tool window's frame and the
// outlines of drags and sizing, without windows.
#include "DockLayout.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

using namespace dialora;

namespace {

TDockBarModel Bar(int id, int row, int pos, int length, int thickness = 22, bool visible = true,
                  bool fullSize = false) {
  TDockBarModel b;
  b.Id = id, b.DockRow = row, b.DockPos = pos, b.Length = length, b.Thickness = thickness;
  b.Visible = visible, b.FullSize = fullSize;
  return b;
}

const TDockBarModel& ById(const std::vector<TDockBarModel>& bars, int id) {
  for (const auto& b : bars)
    if (b.Id == id) return b;
  throw std::out_of_range("no bar " + std::to_string(id));
}

struct Expect {
  int id, row, pos, left, top, width, height;
};

TEST(DockRows, LayoutPlacesBarsInRows) {
  struct Case {
    const char* name;
    std::vector<TDockBarModel> bars;
    TDockLayoutParams params;
    std::vector<Expect> expect;
    std::vector<int> rowSizes;
    int thickness;
  } cases[] = {
      {"two at 0 in one row: the second starts where the first ends",
       {Bar(1, 0, 0, 100), Bar(2, 0, 0, 50)},
       {false, 400, false, false},
       {{1, 0, 0, 0, 0, 100, 26}, {2, 0, 100, 100, 0, 50, 26}},
       {22},
       26},
      {"gaps are kept",
       {Bar(1, 0, 10, 100), Bar(2, 0, 200, 50)},
       {false, 400, false, false},
       {{1, 0, 10, 10, 0, 100, 26}, {2, 0, 200, 200, 0, 50, 26}},
       {22},
       26},
      {"rows 0, 2 and 5 become 0, 1 and 2",
       {Bar(1, 5, 0, 10), Bar(2, 0, 0, 10, 30), Bar(3, 2, 0, 10, 5)},
       {false, 400, false, false},
       {{2, 0, 0, 0, 0, 10, 34}, {3, 1, 0, 0, 34, 10, 12}, {1, 2, 0, 0, 46, 10, 26}},
       {30, 8, 22},
       72},
      {"a row whose bars are all hidden stays but takes no space",
       {Bar(1, 0, 0, 10), Bar(2, 1, 0, 10, 22, false), Bar(3, 2, 0, 10)},
       {false, 400, false, false},
       {{1, 0, 0, 0, 0, 10, 26}, {2, 1, 0, 0, 0, 0, 0}, {3, 2, 0, 0, 26, 10, 26}},
       {22, 0, 22},
       52},
      {"a row too long slides back, never below 0, stored only with the clip flag",
       {Bar(1, 0, 0, 100), Bar(2, 0, 150, 100), Bar(3, 0, 300, 100)},
       {false, 320, false, false},
       {{1, 0, 0, 0, 0, 100, 26}, {2, 0, 150, 120, 0, 100, 26}, {3, 0, 300, 220, 0, 100, 26}},
       {22},
       26},
      {"the same with the clip flag",
       {Bar(1, 0, 0, 100), Bar(2, 0, 150, 100), Bar(3, 0, 300, 100)},
       {false, 320, false, true},
       {{1, 0, 0, 0, 0, 100, 26}, {2, 0, 120, 120, 0, 100, 26}, {3, 0, 220, 220, 0, 100, 26}},
       {22},
       26},
      {"a row longer than the dock overflows at the far edge",
       {Bar(1, 0, 0, 150), Bar(2, 0, 0, 150), Bar(3, 0, 0, 150)},
       {false, 320, false, true},
       {{1, 0, 0, 0, 0, 150, 26}, {2, 0, 150, 150, 0, 150, 26}, {3, 0, 300, 300, 0, 150, 26}},
       {22},
       26},
      {"a full-size bar gets a row of its own before the others",
       {Bar(1, 0, 0, 100), Bar(2, 0, 50, 30, 22, true, true), Bar(3, 1, 0, 40)},
       {false, 300, false, false},
       {{2, 0, 0, 0, 0, 300, 26}, {1, 1, 0, 0, 26, 100, 26}, {3, 2, 0, 0, 52, 40, 26}},
       {22, 22, 22},
       78},
      {"with one row limit all bars end in row 0, one after the other",
       {Bar(1, 0, 0, 100), Bar(2, 3, 0, 50), Bar(3, 1, 20, 30)},
       {false, 400, true, false},
       {{1, 0, 0, 0, 0, 100, 26}, {2, 0, 100, 100, 0, 50, 26}, {3, 0, 150, 150, 0, 30, 26}},
       {22},
       26},
      {"a row of a 5-pixel bar takes 12 pixels",
       {Bar(1, 0, 0, 10, 5)},
       {false, 400, false, false},
       {{1, 0, 0, 0, 0, 10, 12}},
       {8},
       12},
      {"a vertical dock places along its height",
       {Bar(1, 0, 0, 100, 24), Bar(2, 1, 5, 60, 30)},
       {true, 300, false, false},
       {{1, 0, 0, 0, 0, 28, 100}, {2, 1, 5, 28, 5, 34, 60}},
       {24, 30},
       62},
      {"a damaged negative row goes to the first row",
       {Bar(1, -3, 0, 10), Bar(2, 0, 0, 10)},
       {false, 400, false, false},
       {{1, 0, 0, 0, 0, 10, 26}, {2, 0, 10, 10, 0, 10, 26}},
       {22},
       26},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    int thickness = -1;
    const auto sizes = LayOutDockRows(c.bars, c.params, thickness);
    EXPECT_EQ(sizes, c.rowSizes);
    EXPECT_EQ(thickness, c.thickness);
    for (const auto& e : c.expect) {
      SCOPED_TRACE(e.id);
      const auto& b = ById(c.bars, e.id);
      EXPECT_EQ(b.DockRow, e.row);
      EXPECT_EQ(b.DockPos, e.pos);
      if (!b.Visible) {
        EXPECT_FALSE(b.Placed);
        continue;
      }
      EXPECT_TRUE(b.Placed);
      EXPECT_EQ((std::vector<int>{b.Left, b.Top, b.Width, b.Height}),
                (std::vector<int>{e.left, e.top, e.width, e.height}));
    }
    // The list ends in row-then-position order.
    for (size_t i = 1; i < c.bars.size(); ++i) {
      const auto &a = c.bars[i - 1], &b = c.bars[i];
      EXPECT_TRUE(a.DockRow < b.DockRow || (a.DockRow == b.DockRow && a.DockPos <= b.DockPos));
    }
  }
}

TEST(DockRows, ManyBarsStayLinear) {
  // Thousands of bars on a few rows lay out at once; a quadratic pass over
  // the rows would take seconds here.
  std::vector<TDockBarModel> bars;
  for (int i = 0; i < 20000; ++i) bars.push_back(Bar(i, (i % 7) * 3, 0, 10));
  int thickness = 0;
  const auto sizes = LayOutDockRows(bars, {false, 1000, false, false}, thickness);
  EXPECT_EQ(sizes.size(), 7u);
  EXPECT_EQ(thickness, 7 * 26);
  EXPECT_EQ(ById(bars, 7 * 5).DockPos, 50);
}

// Places near the top of the range, as a damaged store may give them, keep
// bars apart and in the dock instead of wrapping around.
TEST(DockRows, HugePlacesNeitherWrapNorOverlap) {
  const int huge = std::numeric_limits<int>::max() - 10;
  for (bool clip : {false, true}) {
    std::vector<TDockBarModel> bars{Bar(1, 0, huge, 100), Bar(2, 0, huge, 100)};
    int thickness = 0;
    LayOutDockRows(bars, {false, 300, false, clip}, thickness);
    EXPECT_GT(ById(bars, 2).DockPos, ById(bars, 1).DockPos) << clip;
    if (clip) {
      EXPECT_EQ(ById(bars, 1).DockPos, 100);
      EXPECT_EQ(ById(bars, 2).DockPos, 200);
    }
  }
}

TEST(DockRows, RowUnderAPositionReportsBordersAsBetween) {
  // Rows of 22 and 8 take 26 and 12 pixels: borders at 0, 26 and 38.
  const std::vector<int> sizes{22, 0, 8};
  struct Case {
    int pos, row;
    bool between;
  } cases[] = {
      {0, 0, true},   {4, 0, true},   {5, 0, false},  {20, 0, false}, {21, 2, true}, {26, 2, true},
      {30, 2, true},  {31, 2, false}, {33, 3, true}, {38, 3, true},  {42, 3, true},  {43, 3, false},
      {500, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pos);
    bool between = !c.between;
    EXPECT_EQ(RowAtPos(sizes, c.pos, between), c.row);
    EXPECT_EQ(between, c.between);
  }
  bool between = false;
  EXPECT_EQ(RowAtPos({}, 0, between), 0);
  EXPECT_TRUE(between);
  EXPECT_EQ(RowAtPos({}, 40, between), 0);
  EXPECT_FALSE(between);
}

TEST(DockRows, InsertRowMovesLaterBars) {
  std::vector<TDockBarModel> bars{Bar(1, 0, 0, 1), Bar(2, 1, 0, 1), Bar(3, 2, 0, 1)};
  InsertRowAt(bars, 1);
  EXPECT_EQ((std::vector<int>{bars[0].DockRow, bars[1].DockRow, bars[2].DockRow}), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(HighestRow(bars), 3);
  EXPECT_EQ(HighestRow({}), -1);
}

TEST(ToolFrame, GripStripsAndInsets) {
  struct Case {
    bool close;
    TGripStyle style;
    int strip, offset;
  } cases[] = {
      {false, TGripStyle::Double, 9, 2}, {false, TGripStyle::None, 0, 0}, {false, TGripStyle::Single, 6, 1},
      {true, TGripStyle::Double, 14, 3}, {true, TGripStyle::None, 14, 0}, {true, TGripStyle::Single, 14, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GripStripSize(c.close, c.style), c.strip);
    EXPECT_EQ(GripOffset(c.close, c.style), c.offset);
  }
  const auto h = DockedFrameInsets(false, true, 9);
  EXPECT_EQ((std::vector<int>{h.Left, h.Top, h.Right, h.Bottom}), (std::vector<int>{11, 2, 2, 2}));
  const auto v = DockedFrameInsets(true, true, 9);
  EXPECT_EQ((std::vector<int>{v.Left, v.Top, v.Right, v.Bottom}), (std::vector<int>{2, 11, 2, 2}));
  const auto n = DockedFrameInsets(false, false, 9);
  EXPECT_EQ(n.Left, 2);
  const auto f = FloatingFrameInsets(4, 4, true, 15);
  EXPECT_EQ((std::vector<int>{f.Left, f.Top, f.Right, f.Bottom}), (std::vector<int>{4, 19, 4, 4}));

  const TBox hc = DockedCloseButton(false, 14, 100);
  EXPECT_EQ((std::vector<int>{hc.Left, hc.Top, hc.Right, hc.Bottom}), (std::vector<int>{3, 2, 14, 13}));
  const TBox vc = DockedCloseButton(true, 14, 100);
  EXPECT_EQ((std::vector<int>{vc.Left, vc.Top, vc.Right, vc.Bottom}), (std::vector<int>{91, 3, 102, 14}));

  TBox caption, close;
  FloatingCaptionBoxes(4, 4, 100, 15, true, caption, close);
  EXPECT_EQ((std::vector<int>{caption.Left, caption.Top, caption.Right, caption.Bottom}),
            (std::vector<int>{4, 4, 90, 18}));
  EXPECT_EQ((std::vector<int>{close.Left, close.Top, close.Right, close.Bottom}), (std::vector<int>{90, 4, 104, 18}));
  FloatingCaptionBoxes(4, 4, 100, 15, false, caption, close);
  EXPECT_EQ(caption.Right, 104);
  EXPECT_TRUE(close.Empty());
}

TEST(ToolFrame, SizingZonesOfAFloatingWindow) {
  // A 100 x 80 window with a 4-pixel frame and a 15-pixel caption: corners
  // reach 18 pixels along each edge.
  struct Case {
    int x, y;
    bool corners;
    int zone;
  } cases[] = {
      {50, 40, true, 0},  {0, 40, true, 10},  {95, 40, true, 11},  {94, 40, true, 0},   {50, 0, true, 12},
      {50, 75, true, 15}, {17, 0, true, 13},  {18, 0, true, 12},   {82, 0, true, 14},   {0, 17, true, 13},
      {0, 62, true, 16},  {99, 79, true, 17}, {99, 10, true, 14},  {17, 0, false, 12},  {0, 79, false, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(FloatingSizingZone(c.x, c.y, 100, 80, 4, 4, c.corners, 15), c.zone);
  }
}

TEST(ToolFrame, LongCaptionsEndInDotsAndKeepFiveCharacters) {
  auto fitsIn = [](size_t n) { return [n](const std::string& s) { return s.size() <= n; }; };
  EXPECT_EQ(ShortenCaption("Toolbar", fitsIn(10)), "Toolbar");
  EXPECT_EQ(ShortenCaption("Address toolbar", fitsIn(10)), "Address...");
  EXPECT_EQ(ShortenCaption("Address toolbar", fitsIn(1)), "Ad...");
  EXPECT_EQ(ShortenCaption("Ab", fitsIn(1)), "Ab...");
}

TEST(DragOutline, GrabPointKeepsItsPlaceAndDockZones) {
  // Grabbed at 10, 5 of a 101 x 31 window.
  const TDragGrab grab{{10, 5}, 100, 30};
  const TBox same = OutlineAt(grab, {200, 100}, 101, 31);
  EXPECT_EQ((std::vector<int>{same.Left, same.Top, same.Right, same.Bottom}),
            (std::vector<int>{190, 95, 291, 126}));
  // A target twice as wide keeps the grab at the same fraction.
  const TBox wide = OutlineAt(grab, {200, 100}, 201, 31);
  EXPECT_EQ(wide.Left, 180);

  const TBox dock{0, 0, 400, 30};
  struct Case {
    const char* name;
    TBox dock;
    bool vertical;
    TPoint p;
    bool in;
  } cases[] = {
      {"inside", dock, false, {50, 10}, true},
      {"29 before the start (the grab at a tenth)", dock, false, {-29, 10}, true},
      {"30 before the start", dock, false, {-30, 10}, false},
      {"beyond the end by the grab share", dock, false, {402, 10}, true},
      {"beyond the end too far", dock, false, {404, 10}, false},
      {"below the side", dock, false, {50, 32}, true},
      {"far below", dock, false, {50, 40}, false},
      {"an empty dock is a line", {0, 100, 400, 100}, false, {50, 95}, true},
      {"an empty dock far away", {0, 100, 400, 100}, false, {50, 130}, false},
      {"vertical dock needs the cursor along it", {0, 0, 30, 300}, true, {10, 310}, false},
      {"vertical dock", {0, 0, 30, 300}, true, {10, 150}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TBox outline = OutlineAt(grab, c.p, 101, 31);
    EXPECT_EQ(InDockingZone(c.dock, c.vertical, grab, c.p, outline), c.in);
  }
}

TEST(DragOutline, FloatingOutlinesStayReachable) {
  const TBox wa{0, 0, 800, 600};
  struct Case {
    const char* name;
    TBox in;
    std::vector<int> out;
  } cases[] = {
      {"inside stays", {100, 100, 200, 150}, {100, 100, 200, 150}},
      {"left of the area comes back to touch it", {-300, 100, -200, 150}, {-92, 100, 8, 150}},
      {"right of it", {900, 100, 1000, 150}, {792, 100, 892, 150}},
      {"below it", {100, 700, 200, 750}, {100, 592, 200, 642}},
      {"above it, then the caption kept below the top", {100, -300, 200, -250}, {100, -19, 200, 31}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TBox r = KeepFloatingOutlineNear(c.in, wa, 4, 23);
    EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Right, r.Bottom}), c.out);
  }
  const TBox big = KeepOnWorkArea({-50, -50, 900, 700}, wa);
  EXPECT_EQ((std::vector<int>{big.Left, big.Top}), (std::vector<int>{0, 0}));
  const TBox off = KeepOnWorkArea({750, 550, 850, 650}, wa);
  EXPECT_EQ((std::vector<int>{off.Left, off.Top, off.Right, off.Bottom}), (std::vector<int>{700, 500, 800, 600}));
}

TEST(SizeLoop, EdgesFollowTheCursorAndStopAtTheMinimum) {
  const TBox start{100, 100, 300, 200};
  struct Case {
    const char* name;
    int zone, dx, dy;
    std::vector<int> out;
  } cases[] = {
      {"left edge", 0, -20, 50, {80, 100, 300, 200}},
      {"right edge", 1, 30, 50, {100, 100, 330, 200}},
      {"top edge", 2, 30, -10, {100, 90, 300, 200}},
      {"top-left corner", 3, 10, 10, {110, 110, 300, 200}},
      {"bottom-right corner", 7, -10, 5, {100, 100, 290, 205}},
      {"left edge below the minimum stops there", 0, 190, 0, {250, 100, 300, 200}},
      {"bottom edge below the minimum", 5, 0, -150, {100, 100, 300, 140}},
      {"top-right corner both ways", 4, -300, 300, {100, 160, 150, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TBox r = SizeStep(start, c.zone, c.dx, c.dy, 50, 40);
    EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Right, r.Bottom}), c.out);
  }
}

TEST(DragOutline, MulDivRoundsLikeTheSystem) {
  EXPECT_EQ(MulDivRound(100, 10, 100), 10);
  EXPECT_EQ(MulDivRound(200, 10, 100), 20);
  EXPECT_EQ(MulDivRound(5, 1, 2), 3);
  EXPECT_EQ(MulDivRound(-5, 1, 2), -3);
  EXPECT_EQ(MulDivRound(32, 10, 0), -1);
}

}  // namespace
