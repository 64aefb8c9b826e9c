// Where a tool-bar button's glyph, caption and drop-down arrow go.
#include "GlyphLayout.h"

namespace dialora {

int DeriveCellCount(int width, int height) {
  if (width <= 0 || height <= 0 || width % height != 0) return 1;
  const int n = width / height;
  return n > 5 ? 1 : n;
}

int NormalizeNumGlyphs(int count, bool usesImageList) {
  return usesImageList || count < 1 || count > 5 ? 1 : count;
}

namespace {
bool Horizontal(TGlyphLayoutKind k) { return k == TGlyphLayoutKind::GlyphLeft || k == TGlyphLayoutKind::GlyphRight; }

TGlyphLayoutKind EffectiveLayout(const TGlyphLayoutInput& in) {
  const bool hasGlyph = in.GlyphWidth > 0 && in.GlyphHeight > 0;
  return !Horizontal(in.Layout) && !hasGlyph ? TGlyphLayoutKind::GlyphLeft : in.Layout;
}
}  // namespace

int CaptionMeasureWidth(const TGlyphLayoutInput& in) {
  const TGlyphLayoutKind layout = EffectiveLayout(in);
  const int arrowWidth = in.DropArrow ? in.DropArrowWidth : 0;
  int width = in.Client.Right - in.Client.Left;
  if (Horizontal(layout)) width -= arrowWidth;
  if (in.WordWrap) {
    if (Horizontal(layout) && in.GlyphWidth > 0) width -= in.GlyphWidth + (in.Spacing == -1 ? 4 : in.Spacing);
    const int m = in.Margin != -1 ? in.Margin : in.Spacing != -1 ? in.Spacing : 4;
    width -= 2 * m;
  }
  return width;
}

TGlyphLayoutResult ComputeGlyphLayout(const TGlyphLayoutInput& in) {
  const TGlyphLayoutKind layout = EffectiveLayout(in);
  const bool horizontal = Horizontal(layout);
  const int cw = in.Client.Right - in.Client.Left, ch = in.Client.Bottom - in.Client.Top;
  const int gw = in.GlyphWidth, gh = in.GlyphHeight;
  const int aw = in.DropArrow ? in.DropArrowWidth : 0;
  const int tw = in.CaptionWidth, th = in.CaptionHeight;
  const bool hasGlyph = gw > 0 && gh > 0, hasCaption = tw > 0 || th > 0;

  TGlyphLayoutResult r;
  TPoint& g = r.Glyph;
  TPoint t;
  TPoint& a = r.Arrow;
  if (horizontal) {
    g.Y = (ch - gh + 1) / 2;
    t.Y = (ch - th + 1) / 2;
  } else {
    g.X = (cw - gw - aw + 1) / 2;
    t.X = (cw - tw + 1) / 2;
  }

  int margin = in.Margin, spacing = in.Spacing;
  if (!hasCaption || !hasGlyph) spacing = 0;
  const int extent = horizontal ? cw : ch;
  const int content = horizontal ? gw + tw + aw : gh + th;
  if (margin == -1 && spacing == -1) {
    margin = (extent - content) / 3;
    spacing = margin;
  } else if (margin == -1) {
    margin = (extent - (content + spacing) + 1) / 2;
  } else if (spacing == -1) {
    spacing = (extent - margin - content) / 2;
  }

  switch (layout) {
    case TGlyphLayoutKind::GlyphLeft:
      g.X = margin;
      t.X = g.X + gw + spacing;
      a.X = t.X + tw;
      break;
    case TGlyphLayoutKind::GlyphRight:
      a.X = cw - margin - aw;
      g.X = a.X - gw;
      t.X = g.X - spacing - tw;
      break;
    case TGlyphLayoutKind::GlyphTop:
      g.Y = margin;
      t.Y = g.Y + gh + spacing;
      a.X = g.X + gw;
      break;
    case TGlyphLayoutKind::GlyphBottom:
      g.Y = ch - margin - gh;
      t.Y = g.Y - spacing - th;
      a.X = g.X + gw;
      break;
  }
  a.X += 1;
  a.Y = hasGlyph ? g.Y + (gh - 3) / 2 : t.Y + (th - 3) / 2;

  const int dx = in.Client.Left + in.Offset.X, dy = in.Client.Top + in.Offset.Y;
  g.X += dx, g.Y += dy, a.X += dx, a.Y += dy;
  r.Caption = {t.X + dx, t.Y + dy, t.X + dx + tw, t.Y + dy + th};
  return r;
}

void DropArrowCorners(int x, int y, int width, TPoint corners[3]) {
  const int mid = x + width / 2;
  corners[0] = {mid - 2, y};
  corners[1] = {mid + 2, y};
  corners[2] = {mid, y + 2};
}

}  // namespace dialora
