#include "PmLayout.h"

#include <gtest/gtest.h>

namespace reminder {
namespace {

TEST(PmCaptions, AcceleratorShortCutAndDrawnText) {
  const std::string exit = "E&xit\tAlt+X";
  EXPECT_EQ(PmCaptionText(exit), "E&xit");
  std::string shortCut;
  ASSERT_TRUE(PmCaptionShortCut(exit, shortCut));
  EXPECT_EQ(shortCut, "Alt+X");
  EXPECT_FALSE(PmCaptionShortCut("Exit", shortCut));
  struct Case {
    const char* caption;
    char accel;
    const char* drawn;
  };
  const Case cases[] = {
      {"E&xit", 'x', "Exit"},     {"Save && &quit", 'q', "Save & quit"}, {"&a&b", 'b', "ab"},
      {"R&&D", 0, "R&D"},         {"Trailing&", 0, "Trailing"},          {"None", 0, "None"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PmAcceleratorChar(c.caption), c.accel) << c.caption;
    EXPECT_EQ(PmStripAccelerators(c.caption), c.drawn) << c.caption;
  }
  // A lead byte keeps the byte after it, even an ampersand.
  EXPECT_EQ(PmStripAccelerators("\x81&x&y", [](unsigned char c) { return c == 0x81; }), "\x81&xy");
}

TEST(PmOptions, InheritedWithoutDefaultMaskedAndToolbarSizeOnlyWithStyle) {
  const TPmItemOptions parent{pmoDefault, pmoShowHint, pmoToolbarSize};
  EXPECT_EQ(PmEffectiveOptions(parent, true, {}, {}), (TPmItemOptions{pmoShowHint}));
  EXPECT_EQ(PmEffectiveOptions(parent, false, {}, {pmoDefault}), (TPmItemOptions{pmoDefault}));
  EXPECT_EQ(PmEffectiveOptions(parent, true, {pmoShowHint}, {pmoToolbarStyle}),
            (TPmItemOptions{pmoToolbarStyle, pmoToolbarSize}));
  EXPECT_TRUE(PmOptionsChangeSize({}, {pmoDefault}));
  EXPECT_FALSE(PmOptionsChangeSize({}, {pmoShowHint}));
}

TEST(PmSizes, MenuItemsAndSeparators) {
  // An 8-point font: height 13, no leading.
  TPmItemSize s = PmMeasureMenuItem(13, 0, 0, 0, 40, -1);
  EXPECT_EQ(s.Height, 17);
  EXPECT_EQ(s.PictureColumn, 17);
  EXPECT_EQ(s.Width, 17 + 6 + 40 + 17);
  // With a short-cut text of 30 pixels.
  s = PmMeasureMenuItem(13, 0, 0, 0, 40, 30);
  EXPECT_EQ(s.Width, 17 + 6 + 40 + 30 + 17 - 6 + 17);
  // 16 x 16 pictures make the row 19 high, the column (19 * 19 / 19) wide.
  s = PmMeasureMenuItem(13, 0, 16, 16, 40, -1);
  EXPECT_EQ(s.Height, 19);
  EXPECT_EQ(s.PictureColumn, 19);
  // A wide picture: (24 + 3) * 19 / (16 + 3) = 27.
  s = PmMeasureMenuItem(13, 0, 24, 16, 0, -1);
  EXPECT_EQ(s.PictureColumn, 27);
  // (6 + 3) * 17 / (2 + 3) = 30.6 rounds to 31.
  EXPECT_EQ(PmMeasureMenuItem(13, 0, 6, 2, 0, -1).PictureColumn, 31);
  // (1 + 3) * 17 / (5 + 3) = 8.5 goes to 8.
  EXPECT_EQ(PmMeasureMenuItem(13, 0, 1, 5, 0, -1).PictureColumn, 8);
  EXPECT_EQ(PmSeparatorHeight(13), 9);  // 8.67
  EXPECT_EQ(PmSeparatorHeight(12), 8);
}

TEST(PmShown, SeparatorsAtTheEdgesAndInPairsAreHidden) {
  const TPmLayoutEntry item{true, false}, sep{true, true}, hidden{false, false};
  const std::vector<TPmLayoutEntry> entries{sep, item, sep, sep, hidden, item, sep, hidden, sep};
  EXPECT_EQ(PmShownEntries(entries), (std::vector<bool>{false, true, true, false, false, true, false, false, false}));
  // A separator between two items that only a hidden item separates from another.
  EXPECT_EQ(PmShownEntries({item, sep, hidden, sep, item}), (std::vector<bool>{true, true, false, false, true}));
  EXPECT_EQ(PmShownEntries({sep, hidden}), (std::vector<bool>{false, false}));
}

TEST(PmShown, StacksTheShownEntriesAsWideAsTheWidest) {
  const TPmStack st = PmStackEntries({true, false, true}, {{50, 17, 17}, {99, 9, 0}, {80, 19, 19}});
  EXPECT_EQ(st.Rects[0], (TPmRect{0, 0, 80, 17}));
  EXPECT_EQ(st.Rects[1], TPmRect{});
  EXPECT_EQ(st.Rects[2], (TPmRect{0, 17, 80, 36}));
  EXPECT_EQ(st.ClientWidth, 80);
  EXPECT_EQ(st.ClientHeight, 36);
  const TPmStack empty = PmStackEntries({false}, {{50, 17, 17}});
  EXPECT_EQ(empty.ClientWidth, 23);
  EXPECT_EQ(empty.ClientHeight, 22);
}

const TPmRect kScreen{0, 0, 1024, 768};

TEST(PmPlacement, PointPopups) {
  struct Case {
    TPmPoint p;
    int w, h;
    TPmAlign align;
    int x, y, directions;
  };
  const Case cases[] = {
      // Plain: below and right of the point.
      {{100, 100}, 200, 150, TPmAlign::Left, 100, 100, pmSlideDown | pmSlideRight},
      // At the bottom of the screen it opens upwards from the point.
      {{100, 700}, 200, 150, TPmAlign::Left, 100, 550, pmSlideUp | pmSlideRight},
      // Right-aligned at x = 10: moved right to start at the point.
      {{10, 100}, 200, 150, TPmAlign::Right, 10, 100, pmSlideDown | pmSlideRight},
      // Right-aligned with room: ends at the point.
      {{500, 100}, 200, 150, TPmAlign::Right, 300, 100, pmSlideDown | pmSlideLeft},
      // Left-aligned 50 pixels from the right edge: to the left of the point.
      {{974, 100}, 200, 150, TPmAlign::Left, 774, 100, pmSlideDown | pmSlideLeft},
      // Centred: spans the point's column.
      {{500, 100}, 200, 150, TPmAlign::Center, 400, 100, pmSlideDown},
      // Centred at the right edge: ends at the edge.
      {{1000, 100}, 200, 150, TPmAlign::Center, 824, 100, pmSlideDown},
      // Taller than the room above and below: clamped, and as it still covers
      // the point, moved beside it.
      {{500, 400}, 200, 700, TPmAlign::Center, 500, 68, pmSlideRight},
  };
  for (const Case& c : cases) {
    const TPmPlacement r = PmPlaceAtPoint(c.p, c.w, c.h, c.align, kScreen);
    EXPECT_EQ(r.X, c.x) << c.p.X << "," << c.p.Y;
    EXPECT_EQ(r.Y, c.y) << c.p.X << "," << c.p.Y;
    EXPECT_EQ(r.Directions, c.directions) << c.p.X << "," << c.p.Y;
  }
}

TEST(PmPlacement, Submenus) {
  // The parent item: 100..250 wide, 200..217 high.
  const TPmRect v{100, 200, 250, 217};
  TPmPlacement r = PmPlaceSubmenu(v, 120, 100, false, kScreen);
  EXPECT_EQ(r.X, 247);
  EXPECT_EQ(r.Y, 197);
  EXPECT_FALSE(r.OpenedLeft);
  EXPECT_EQ(r.Directions, pmSlideRight);
  // No room to the right: to the left, overlapping the parent by 3 pixels.
  r = PmPlaceSubmenu({800, 200, 950, 217}, 120, 100, false, kScreen);
  EXPECT_EQ(r.X, 803 - 120);
  EXPECT_TRUE(r.OpenedLeft);
  EXPECT_EQ(r.Directions, pmSlideLeft);
  // Following a leftward parent.
  r = PmPlaceSubmenu(v, 90, 100, true, kScreen);
  EXPECT_EQ(r.X, 13);
  EXPECT_TRUE(r.OpenedLeft);
  // ... unless that leaves the screen while the right side has room.
  r = PmPlaceSubmenu(v, 120, 100, true, kScreen);
  EXPECT_EQ(r.X, 247);
  EXPECT_FALSE(r.OpenedLeft);
  // Near the bottom: it ends at the parent item's bottom.
  r = PmPlaceSubmenu({100, 700, 250, 717}, 120, 100, false, kScreen);
  EXPECT_EQ(r.Y, 720 - 100);
  // Too tall for either: clamped to the bottom.
  r = PmPlaceSubmenu({100, 50, 250, 67}, 120, 760, false, kScreen);
  EXPECT_EQ(r.Y, 8);
}

TEST(PmSelection, StepsWrapAroundOverSelectableEntries) {
  const std::vector<bool> sel{false, true, false, true, true};
  EXPECT_EQ(PmStepSelection(sel, -1, true), 1);
  EXPECT_EQ(PmStepSelection(sel, -1, false), 4);
  EXPECT_EQ(PmStepSelection(sel, 1, true), 3);
  EXPECT_EQ(PmStepSelection(sel, 4, true), 1);
  EXPECT_EQ(PmStepSelection(sel, 1, false), 4);
  EXPECT_EQ(PmStepSelection({false, false}, 0, true), -1);
}

TEST(PmSelection, AcceleratorsThenInitialsEnabledFirst) {
  const std::vector<TPmAccelCandidate> items{
      {"&Edit", true, true},   {"-", true, false},     {"&Delete", true, true}, {"E&xit", true, true},
      {"&Delay", true, true},  {"Options", true, true}, {"&Open", false, true}, {" blank", true, true},
  };
  // Two items share D: the next one after the current, not the only one.
  TPmAccelMatch m = PmFindByAccelerator(items, 0, 'd');
  EXPECT_EQ(m.Index, 2);
  EXPECT_FALSE(m.Only);
  m = PmFindByAccelerator(items, 2, 'D');
  EXPECT_EQ(m.Index, 4);
  // One item has x: the only match.
  m = PmFindByAccelerator(items, 5, 'x');
  EXPECT_EQ(m.Index, 3);
  EXPECT_TRUE(m.Only);
  // An enabled item without accelerator is found by its initial only when
  // no item has the letter as accelerator: O belongs to the disabled "&Open".
  m = PmFindByAccelerator(items, -1, 'o');
  EXPECT_EQ(m.Index, 6);
  EXPECT_TRUE(m.Only);
  // A blank never matches an initial.
  EXPECT_EQ(PmFindByAccelerator(items, -1, ' ').Index, -1);
  EXPECT_EQ(PmFindByAccelerator(items, -1, 'z').Index, -1);
  const std::vector<TPmAccelCandidate> initials{{"Options", true, true}, {"Open", true, true}};
  m = PmFindByAccelerator(initials, 0, 'o');
  EXPECT_EQ(m.Index, 1);
  EXPECT_FALSE(m.Only);
}

TEST(PmSystemValues, MenuShowDelayText) {
  EXPECT_EQ(PmParseMenuShowDelay(false, ""), 400);
  EXPECT_EQ(PmParseMenuShowDelay(true, "250"), 250);
  EXPECT_EQ(PmParseMenuShowDelay(true, "0"), 0);
  EXPECT_EQ(PmParseMenuShowDelay(true, "-5"), 0);
  EXPECT_EQ(PmParseMenuShowDelay(true, "fast"), 0);
  EXPECT_EQ(PmParseMenuShowDelay(true, ""), 0);
}

TEST(PmAnimationSteps, ProgressInSixteenthsAndSlideOffsets) {
  EXPECT_EQ(PmAnimationTarget(0, 150), 0);
  EXPECT_EQ(PmAnimationTarget(10, 150), 16);   // 17
  EXPECT_EQ(PmAnimationTarget(75, 150), 112);  // 127
  EXPECT_EQ(PmAnimationTarget(149, 150), 240);
  EXPECT_FALSE(PmAnimationDone(240, 149, 150));
  EXPECT_TRUE(PmAnimationDone(240, 150, 150));
  EXPECT_TRUE(PmAnimationDone(256, 10, 150));
  EXPECT_EQ(PmAnimationSleep(32, 16, 150), 18);  // 32 * 150 / 255
  EXPECT_EQ(PmAnimationSleep(0, 0, 1), 1);
  EXPECT_EQ(PmSlideOffset(0, 100, 50, pmSlideDown).Y, -50);
  EXPECT_EQ(PmSlideOffset(255, 100, 50, pmSlideDown).Y, 0);
  EXPECT_EQ(PmSlideOffset(128, 100, 50, pmSlideUp).Y, 25);
  const TPmPoint d = PmSlideOffset(64, 100, 50, pmSlideLeft | pmSlideDown);
  EXPECT_EQ(d.X, 75);
  EXPECT_EQ(d.Y, -38);
}

}  // namespace
}  // namespace reminder
