// The GIF picture class: files opened through the picture by their
// extension, frames decoded into bitmaps, bitmaps written as frames and read
// back, form data, and the fixed size.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <classlib/Classes.h>
#include <classlib/Clipbrd.h>
#include <classlib/Graphics.h>

#include "ColorReduce.h"
#include "GifImage.h"
#include "fixtures.h"

namespace dialora {
namespace {

using namespace classlib;

using testing::FixturePath;

TEST(GifImage, PictureOpensGifFilesAndDecodesFrames) {
  TPicture picture;
  picture.LoadFromFile(FixturePath("anim.gif"));
  auto* gif = dynamic_cast<TGIFImage*>(picture.Graphic());
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(gif->Count(), 2);
  EXPECT_EQ(gif->FrameIndex, 0);
  EXPECT_EQ(gif->GetWidth(), 6);
  EXPECT_EQ(gif->GetHeight(), 4);
  EXPECT_TRUE(gif->IsTransparent());
  TBitmap* first = gif->Frames(0)->Bitmap();
  // Pixel (x, y) has colour (x + 2y) mod 4 of black, white, red, blue.
  const TColor colours[4] = {clBlack, clWhite, clRed, clBlue};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(first->Canvas()->Pixels(x, y), colours[(x + 2 * y) % 4]) << x << "," << y;
  EXPECT_EQ(gif->Frames(1)->Bitmap()->GetWidth(), 3);
  EXPECT_THROW(gif->SetWidth(10), EInvalidGraphicOperation);
  try {
    gif->SetHeight(1);
  } catch (const EInvalidGraphicOperation& e) {
    EXPECT_EQ(e.Message, "Cannot change the Size of a GIF image");
  }
}

TEST(GifImage, BitmapsBecomeFramesThatReadBack) {
  TGIFImage gif;
  for (int n = 0; n < 2; ++n) {
    TBitmap bmp(5, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) bmp.Canvas()->SetPixels(x, y, (x + y + n) % 2 ? clRed : clNavy);
    gif.AddFrame(&bmp);
  }
  gif.Frames(1)->AnimateInterval = 70;
  EXPECT_EQ(gif.Desc.Version, 2);
  TMemoryStream saved;
  gif.SaveToStream(&saved);
  EXPECT_EQ(gif.Data()->Colormap.Count, 256) << "the first frame's table became the global one";
  EXPECT_FALSE(gif.Frames(0)->LocalPalette);
  EXPECT_TRUE(gif.Frames(1)->LocalPalette);

  saved.SetPosition(0);
  TGIFImage back;
  back.LoadFromStream(&saved);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Frames(1)->AnimateInterval, 70u);
  for (int n = 0; n < 2; ++n) {
    TBitmap* b = back.Frames(n)->Bitmap();
    ASSERT_EQ(b->GetWidth(), 5);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        EXPECT_EQ(b->Canvas()->Pixels(x, y), (x + y + n) % 2 ? clRed : clNavy) << n << " " << x << "," << y;
  }

  // Form data carries its size first; a second image shares nothing new.
  TMemoryStream form;
  back.WriteData(&form);
  form.SetPosition(0);
  TGIFImage fromForm;
  fromForm.ReadData(&form);
  EXPECT_EQ(fromForm.Count(), 2);
  EXPECT_EQ(form.Position(), form.Size());
  TGIFImage copy;
  copy.Assign(&fromForm);
  EXPECT_TRUE(copy.Equals(&fromForm));
  EXPECT_EQ(copy.Count(), 2);
}

TEST(GifImage, DamagedFramesAreMarkedAndKeepIndexZero) {
  TMemoryStream file;
  file.LoadFromFile(FixturePath("grey.gif"));
  file.SetSize(3000);
  file.SetPosition(0);
  TGIFImage gif;
  gif.LoadFromStream(&file);
  ASSERT_EQ(gif.Count(), 1);
  TBitmap* b = gif.Frames(0)->Bitmap();
  EXPECT_TRUE(gif.Frames(0)->Corrupted);
  EXPECT_EQ(b->Canvas()->Pixels(0, 79), clBlack) << "the last row, never reached: index 0";
  EXPECT_EQ(b->Canvas()->Pixels(1, 0), RGB(7, 7, 7));

  TMemoryStream bad;
  bad.WriteBuffer("GIF88a", 6);
  bad.SetPosition(0);
  try {
    gif.LoadFromStream(&bad);
    ADD_FAILURE() << "version 88a was read";
  } catch (const EInvalidGraphicOperation& e) {
    EXPECT_EQ(e.Message, "Unknown GIF version");
  }
  EXPECT_TRUE(gif.Empty());
}

TEST(GifImage, ReductionMapsTrueColourBitmaps) {
  TBitmap bmp(4, 2);
  for (int x = 0; x < 4; ++x) bmp.Canvas()->SetPixels(x, 0, RGB(x * 80, 0, 0)), bmp.Canvas()->SetPixels(x, 1, clWhite);
  std::unique_ptr<TMemoryStream> grey(BitmapToMemoryStream(&bmp, pf8bit, mmGrayscale));
  TBitmap back;
  back.LoadFromStream(grey.get());
  EXPECT_EQ(back.GetPixelFormat(), pf8bit);
  EXPECT_EQ(back.Canvas()->Pixels(3, 0), RGB(72, 72, 72)) << "(77 * 240) >> 8";
  EXPECT_EQ(back.Canvas()->Pixels(0, 1), clWhite);
  TBitmap empty;
  EXPECT_THROW(BitmapToMemoryStream(&empty, pf8bit, mmHistogram), EInvalidGraphic);
}

}  // namespace
}  // namespace dialora

namespace dialora {
namespace {

TEST(GifImage, CopiesGoToBitmapsAndThroughTheClipboard) {
  TGIFImage gif;
  gif.LoadFromFile(FixturePath("anim.gif"));
  TBitmap bmp;
  bmp.Assign(&gif);
  EXPECT_EQ(bmp.GetWidth(), 6);
  EXPECT_EQ(bmp.Canvas()->Pixels(1, 0), clWhite);
  EXPECT_TRUE(bmp.GetTransparent());
  EXPECT_EQ(bmp.GetTransparentColor(), clRed);

  Clipboard()->Assign(&gif);
  TPicture pasted;
  pasted.Assign(Clipboard());
  auto* back = dynamic_cast<TGIFImage*>(pasted.Graphic());
  ASSERT_NE(back, nullptr) << "the GIF comes before the bitmap";
  EXPECT_EQ(back->Count(), 2);
  EXPECT_EQ(back->Frames(0)->Bitmap()->Canvas()->Pixels(3, 1), clWhite);
  EXPECT_EQ(back->Frames(0)->AnimateInterval, 70u);
}

}  // namespace
}  // namespace dialora
