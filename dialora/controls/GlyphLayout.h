// Where a tool-bar button's glyph, caption and drop-down arrow go, apart
// from any window: the caption is measured by the caller in the width that
// CaptionMeasureWidth gives.
#pragma once

#include "DockLayout.h"

namespace dialora {

enum class TGlyphLayoutKind { GlyphLeft, GlyphRight, GlyphTop, GlyphBottom };

// The number of cells of a glyph bitmap: width / height when the width is a
// whole multiple of the height (1 above five cells), else 1.
int DeriveCellCount(int width, int height);
// A cell count asked for: 1 with an image list, or outside 1 .. 5.
int NormalizeNumGlyphs(int count, bool usesImageList);

struct TGlyphLayoutInput {
  TBox Client;
  TPoint Offset;
  TGlyphLayoutKind Layout = TGlyphLayoutKind::GlyphLeft;
  int Margin = -1, Spacing = 4;
  bool DropArrow = false;
  int DropArrowWidth = 0;
  bool WordWrap = false;
  // 0 x 0 when no glyph is drawn or there is none; 0 x 0 for an empty or
  // undrawn caption.
  int GlyphWidth = 0, GlyphHeight = 0;
  int CaptionWidth = 0, CaptionHeight = 0;
};

struct TGlyphLayoutResult {
  TPoint Glyph, Arrow;
  TBox Caption;
};

// The width the caption is measured in (DrawText's calculation in a
// rectangle that wide).
int CaptionMeasureWidth(const TGlyphLayoutInput& in);

TGlyphLayoutResult ComputeGlyphLayout(const TGlyphLayoutInput& in);

// The three corners of the drop-down arrow at x, y, `width` wide.
void DropArrowCorners(int x, int y, int width, TPoint corners[3]);

}  // namespace dialora
