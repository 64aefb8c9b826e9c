// Canvases, bitmaps and colours.
#include <gtest/gtest.h>

#include "classlib/Graphics.h"

using namespace classlib;

TEST(Graphics, CanvasDrawsIntoABitmap) {
  TBitmap bmp(20, 10);
  TCanvas* c = bmp.Canvas();
  c->Brush()->SetColor(clRed);
  c->FillRect({0, 0, 20, 10});
  c->Pen()->SetColor(clBlue);
  c->MoveTo(0, 5);
  c->LineTo(20, 5);
  c->Brush()->SetColor(clLime);
  c->Pen()->SetColor(clLime);
  c->Rectangle(10, 0, 15, 3);
  c->SetPixels(19, 9, clWhite);
  EXPECT_EQ(c->Pixels(1, 1), clRed);
  EXPECT_EQ(c->Pixels(3, 5), clBlue);
  EXPECT_EQ(c->Pixels(12, 1), clLime);
  EXPECT_EQ(c->Pixels(19, 9), clWhite);
  EXPECT_EQ(c->PenPos().x, 20);
  // A system colour is looked up before drawing.
  c->Brush()->SetColor(clBtnFace);
  c->FillRect({0, 0, 2, 2});
  EXPECT_EQ(static_cast<COLORREF>(c->Pixels(0, 0)), GetSysColor(COLOR_BTNFACE));
}

TEST(Graphics, BitmapKeepsItsImageWhenResizedAndThroughAStream) {
  TBitmap bmp(4, 4);
  bmp.Canvas()->SetPixels(1, 2, 0x123456);
  bmp.SetSize(8, 6);
  EXPECT_EQ(bmp.Canvas()->Pixels(1, 2), 0x123456);
  TMemoryStream stream;
  bmp.SaveToStream(&stream);
  stream.SetPosition(0);
  TBitmap copy;
  copy.LoadFromStream(&stream);
  EXPECT_EQ(copy.GetWidth(), 8);
  EXPECT_EQ(copy.GetHeight(), 6);
  EXPECT_EQ(copy.Canvas()->Pixels(1, 2), 0x123456);
  // The default transparent colour is the bottom-left pixel.
  copy.Canvas()->SetPixels(0, 5, clFuchsia);
  EXPECT_EQ(copy.GetTransparentColor(), clFuchsia);
}

TEST(Graphics, TransparentBitmapLeavesItsKeyColourOut) {
  TBitmap glyph(4, 4);
  glyph.Canvas()->Brush()->SetColor(clFuchsia);
  glyph.Canvas()->FillRect({0, 0, 4, 4});
  glyph.Canvas()->SetPixels(1, 1, clBlack);
  glyph.SetTransparent(true);
  TBitmap target(4, 4);
  target.Canvas()->Brush()->SetColor(clWhite);
  target.Canvas()->FillRect({0, 0, 4, 4});
  target.Canvas()->Draw(0, 0, &glyph);
  EXPECT_EQ(target.Canvas()->Pixels(1, 1), clBlack);
  EXPECT_EQ(target.Canvas()->Pixels(2, 2), clWhite);
}

TEST(Graphics, ColourTexts) {
  EXPECT_EQ(ColorToString(clWindow), "clWindow");
  EXPECT_EQ(StringToColor("clwindow"), clWindow);
  EXPECT_EQ(ColorToString(0x008080), "clOlive");
  EXPECT_EQ(ColorToString(0x123456), "$00123456");
  EXPECT_EQ(StringToColor("$00123456"), 0x123456);
  EXPECT_EQ(StringToColor("-2147483643"), clWindow);
  EXPECT_THROW(StringToColor("nonsense"), EConvertError);
}
