// The shared check marks: nine pictures of the strip, grey and light grey
// drawn in the system's shadow and face colours, the background transparent.
#include <gtest/gtest.h>

#include <memory>

#include <classlib/Graphics.h>
#include <classlib/ImgList.h>

#include "TreeEx.h"

namespace dialora {
namespace {

using namespace classlib;

TColor Drawn(int index, int x, int y) {
  TBitmap target(16, 16);
  target.Canvas()->Brush()->SetColor(TColor(0x123456));
  const RECT all{0, 0, 16, 16};
  target.Canvas()->FillRect(all);
  CheckImages()->Draw(target.Canvas(), 0, 0, index);
  return target.Canvas()->Pixels(x, y);
}

TEST(CheckImages, NinePicturesInTheSystemColours) {
  TCustomImageList* images = CheckImages();
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(images->Count(), 9);
  EXPECT_EQ(images->GetWidth(), 16);
  EXPECT_EQ(images->GetHeight(), 16);
  EXPECT_EQ(CheckImages(), images);  // one list for the process

  EXPECT_EQ(Drawn(cmBox, 0, 0), TColor(0x123456));  // transparent outside the box
  EXPECT_EQ(Drawn(cmBox, 2, 2), TColor(ColorToRGB(clBtnShadow)));
  EXPECT_EQ(Drawn(cmBox, 12, 12), TColor(ColorToRGB(clBtnFace)));
  EXPECT_EQ(Drawn(cmBox, 6, 6), TColor(0xFFFFFF));
  EXPECT_EQ(Drawn(cmBoxChecked, 6, 9), TColor(0x000000));  // the tick
  EXPECT_EQ(Drawn(cmBoxDisabled, 6, 6), TColor(ColorToRGB(clBtnFace)));
  EXPECT_EQ(Drawn(cmBoxCheckedDisabled, 6, 9), TColor(ColorToRGB(clBtnShadow)));
  EXPECT_EQ(Drawn(cmRadioChecked, 7, 7), TColor(0x000000));
  EXPECT_EQ(Drawn(cmRadio, 7, 7), TColor(0xFFFFFF));

  // Other system colours: grey and light grey follow them.
  TImageList tinted(nullptr);
  BuildCheckImages(tinted, 0x0000FF, 0x00FF00);
  TBitmap target(16, 16);
  tinted.Draw(target.Canvas(), 0, 0, cmBoxDisabled);
  EXPECT_EQ(target.Canvas()->Pixels(2, 2), TColor(0x0000FF));
  EXPECT_EQ(target.Canvas()->Pixels(6, 6), TColor(0x00FF00));

  RebuildCheckImages();
  EXPECT_EQ(CheckImages()->Count(), 9);
  FreeCheckImages();
}

}  // namespace
}  // namespace dialora
