// Cells of a glyph bitmap and where glyph, caption and arrow go in a button.
#include "GlyphLayout.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dialora;

namespace {

TEST(GlyphCells, CellCountFollowsTheBitmapShape) {
  struct Case {
    int w, h, cells;
  } cases[] = {{64, 16, 4}, {80, 16, 5}, {96, 16, 1}, {16, 16, 1}, {50, 16, 1}, {0, 16, 1}, {16, 0, 1}};
  for (const auto& c : cases) EXPECT_EQ(DeriveCellCount(c.w, c.h), c.cells) << c.w << "x" << c.h;
  EXPECT_EQ(NormalizeNumGlyphs(3, false), 3);
  EXPECT_EQ(NormalizeNumGlyphs(3, true), 1);
  EXPECT_EQ(NormalizeNumGlyphs(0, false), 1);
  EXPECT_EQ(NormalizeNumGlyphs(6, false), 1);
}

std::vector<int> Flat(const TGlyphLayoutResult& r) {
  return {r.Glyph.X, r.Glyph.Y, r.Caption.Left, r.Caption.Top, r.Caption.Right, r.Caption.Bottom, r.Arrow.X,
          r.Arrow.Y};
}

TEST(GlyphPlacement, LayoutsMarginsAndSpacing) {
  // A 60 x 24 client at 0, 0 with a 16 x 16 glyph and a 20 x 13 caption.
  auto in = [](TGlyphLayoutKind layout, int margin, int spacing) {
    TGlyphLayoutInput i;
    i.Client = {0, 0, 60, 24};
    i.Layout = layout;
    i.Margin = margin, i.Spacing = spacing;
    i.GlyphWidth = 16, i.GlyphHeight = 16;
    i.CaptionWidth = 20, i.CaptionHeight = 13;
    return i;
  };
  struct Case {
    const char* name;
    TGlyphLayoutInput in;
    std::vector<int> out;  // glyph x, y, caption box, arrow x, y
  } cases[] = {
      // Free space 24: margin and spacing 8 each.
      {"left, both centred", in(TGlyphLayoutKind::GlyphLeft, -1, -1), {8, 4, 32, 6, 52, 19, 53, 10}},
      {"left, centred with spacing 4", in(TGlyphLayoutKind::GlyphLeft, -1, 4), {10, 4, 30, 6, 50, 19, 51, 10}},
      {"left, margin 2, spacing spread", in(TGlyphLayoutKind::GlyphLeft, 2, -1), {2, 4, 29, 6, 49, 19, 50, 10}},
      {"right, margin 2, spacing 4", in(TGlyphLayoutKind::GlyphRight, 2, 4), {42, 4, 18, 6, 38, 19, 59, 10}},
      // Vertical: client height 24 against 29 of content.
      {"top, margin 1, spacing 0", in(TGlyphLayoutKind::GlyphTop, 1, 0), {22, 1, 20, 17, 40, 30, 39, 7}},
      {"bottom, margin 1, spacing 0", in(TGlyphLayoutKind::GlyphBottom, 1, 0), {22, 7, 20, -6, 40, 7, 39, 13}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Flat(ComputeGlyphLayout(c.in)), c.out);
  }

  // Without a glyph a top layout becomes a left one, and spacing drops out.
  auto noGlyph = in(TGlyphLayoutKind::GlyphTop, 4, 4);
  noGlyph.GlyphWidth = noGlyph.GlyphHeight = 0;
  EXPECT_EQ(Flat(ComputeGlyphLayout(noGlyph)), (std::vector<int>{4, 12, 4, 6, 24, 19, 25, 11}));

  // The client's corner and the push offset move everything.
  auto pushed = in(TGlyphLayoutKind::GlyphLeft, -1, -1);
  pushed.Client = {10, 20, 70, 44};
  pushed.Offset = {1, 1};
  EXPECT_EQ(Flat(ComputeGlyphLayout(pushed)), (std::vector<int>{19, 25, 43, 27, 63, 40, 64, 31}));
}

TEST(GlyphPlacement, ArrowTakesItsWidthAndCaptionsWrapWithinMargins) {
  TGlyphLayoutInput i;
  i.Client = {0, 0, 60, 24};
  i.Margin = 2, i.Spacing = 4;
  i.GlyphWidth = 16, i.GlyphHeight = 16;
  i.DropArrow = true, i.DropArrowWidth = 9;
  i.CaptionWidth = 10, i.CaptionHeight = 13;
  const auto r = ComputeGlyphLayout(i);
  EXPECT_EQ(r.Arrow.X, 2 + 16 + 4 + 10 + 1);
  EXPECT_EQ(r.Arrow.Y, 4 + 6);

  // Measured in the client width less the arrow; with word wrap also less
  // the glyph and spacing and twice the margin.
  EXPECT_EQ(CaptionMeasureWidth(i), 51);
  i.WordWrap = true;
  EXPECT_EQ(CaptionMeasureWidth(i), 51 - 20 - 4);
  i.Margin = -1;
  EXPECT_EQ(CaptionMeasureWidth(i), 51 - 20 - 8);
  i.Margin = -1, i.Spacing = -1;
  EXPECT_EQ(CaptionMeasureWidth(i), 51 - 20 - 8);
  i.Layout = TGlyphLayoutKind::GlyphTop;
  EXPECT_EQ(CaptionMeasureWidth(i), 60 - 8);

  TPoint corners[3];
  DropArrowCorners(10, 20, 9, corners);
  EXPECT_EQ((std::vector<int>{corners[0].X, corners[0].Y, corners[1].X, corners[1].Y, corners[2].X, corners[2].Y}),
            (std::vector<int>{12, 20, 16, 20, 14, 22}));
}

}  // namespace
