// Where a tab's image and caption go, and the turning of pixels.
#include "TabPaint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace dialora;

namespace {

TEST(TabPaint, LevelAndVerticalTabsPlaceImageAndCaption) {
  const TTabBox box{10, 20, 90, 40};
  struct Case {
    const char* name;
    bool vertical, selected, raised, image;
    int imageX, imageY, textLeft, textTop, a, s;
  } cases[] = {
      {"level plain", false, false, false, false, 0, 0, 15, 20, 0, 0},
      {"level selected", false, true, true, false, 0, 0, 16, 20, 1, 0},
      {"level marked", false, false, true, false, 0, 0, 16, 20, 1, 0},
      // The selected tab's image sits a pixel higher than centred, the others lower.
      {"level image", false, false, false, true, 15, 20 + 10 - 8 + 1, 15 + 5 + 16, 20, 0, 1},
      {"level image selected", false, true, true, true, 16, 20 + 10 - 8 - 1, 16 + 5 + 16, 20, 1, -1},
      // The marked state does not count for the image.
      {"level image marked", false, false, true, true, 15, 21 + 2, 36, 20, 0, 1},
      {"vertical plain", true, false, false, false, 0, 0, 10, 25, 0, 0},
      {"vertical image", true, false, false, true, 10 + 40 - 8 + 1, 25, 10, 25 + 5 + 16, 1, 0},
      {"vertical image selected", true, true, true, true, 10 + 40 - 8 - 1, 26, 10, 26 + 5 + 16, -1, 1},
  };
  for (const Case& c : cases) {
    const TTabContentLayout l = LayoutTabContent(box, c.vertical, c.selected, c.raised, c.image, 16, 16);
    EXPECT_EQ(l.DrawImage, c.image) << c.name;
    if (c.image) {
      EXPECT_EQ(l.ImageX, c.imageX) << c.name;
      EXPECT_EQ(l.ImageY, c.imageY) << c.name;
    }
    EXPECT_EQ(l.TextBox.Left, c.textLeft) << c.name;
    EXPECT_EQ(l.TextBox.Top, c.textTop) << c.name;
    EXPECT_EQ(l.TextBox.Right, box.Right) << c.name;
    EXPECT_EQ(l.A, c.a) << c.name;
    EXPECT_EQ(l.S, c.s) << c.name;
  }
}

struct Picture {
  int width, height, bytes;
  std::vector<std::uint8_t> pixels;
  Picture(int w, int h, int b) : width(w), height(h), bytes(b), pixels(static_cast<size_t>(w * h * b)) {}
  TRowAccess Rows() {
    return [this](int y) { return pixels.data() + static_cast<size_t>(y * width * bytes); };
  }
  std::uint8_t* At(int x, int y) { return pixels.data() + static_cast<size_t>((y * width + x) * bytes); }
};

Picture Numbered(int w, int h, int bytes) {
  Picture p(w, h, bytes);
  for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return p;
}

TEST(TabPaint, QuarterTurnsMoveWholePixelsAndUndoEachOther) {
  for (int bytes : {1, 2, 3, 4}) {
    Picture source = Numbered(5, 3, bytes);
    Picture turned(3, 5, bytes);
    RotatePixels(source.Rows(), 5, 3, turned.Rows(), 3, 5, bytes, 90);
    // A quarter turn counter-clockwise: the top right corner goes to the top left.
    EXPECT_EQ(0, std::memcmp(turned.At(0, 0), source.At(4, 0), static_cast<size_t>(bytes)));
    EXPECT_EQ(0, std::memcmp(turned.At(2, 4), source.At(0, 2), static_cast<size_t>(bytes)));
    Picture back(5, 3, bytes);
    RotatePixels(turned.Rows(), 3, 5, back.Rows(), 5, 3, bytes, 270);
    EXPECT_EQ(back.pixels, source.pixels) << bytes;
  }
}

TEST(TabPaint, OtherAnglesTurnAboutTheCentreAndFillFromOutside) {
  Picture source = Numbered(4, 4, 3);
  Picture same(4, 4, 3);
  RotatePixels(source.Rows(), 4, 4, same.Rows(), 4, 4, 3, 0);
  EXPECT_EQ(same.pixels, source.pixels);
  Picture half(4, 4, 3);
  RotatePixels(source.Rows(), 4, 4, half.Rows(), 4, 4, 3, 180);
  EXPECT_EQ(0, std::memcmp(half.At(0, 0), source.At(3, 3), 3));
  EXPECT_EQ(0, std::memcmp(half.At(3, 1), source.At(0, 2), 3));
  // Both share the destination's centre: a wider destination takes the
  // outside colour where no source pixel lands.
  Picture wide(8, 4, 3);
  RotatePixels(source.Rows(), 4, 4, wide.Rows(), 8, 4, 3, 0);
  EXPECT_EQ(0, std::memcmp(wide.At(2, 1), source.At(2, 1), 3));
  EXPECT_EQ(wide.At(5, 0)[0], 0xC0);
  EXPECT_EQ(wide.At(7, 3)[2], 0xC0);
  // Forced, a quarter turn takes the same way round the centre.
  Picture square(4, 4, 3);
  RotatePixels(source.Rows(), 4, 4, square.Rows(), 4, 4, 3, 90, true);
  Picture quarter(4, 4, 3);
  RotatePixels(source.Rows(), 4, 4, quarter.Rows(), 4, 4, 3, 90);
  EXPECT_EQ(square.pixels, quarter.pixels);
}

}  // namespace
