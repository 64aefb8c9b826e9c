// The arithmetic of tab painting, apart from any window: where a tab's image
// and caption go, and the turning of pixel rows by a quarter turn or any
// angle.
#pragma once

#include <cstdint>
#include <functional>

namespace dialora {

struct TTabBox {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Where the parts of one tab go. `selected` is the tab the window selects;
// `raised` holds for the selected and the marked tab (their caption sits one
// pixel further in). Image sizes of 0 (or `hasImage` false) mean no image.
struct TTabContentLayout {
  bool DrawImage = false;
  int ImageX = 0, ImageY = 0;
  // The rectangle left for the caption, and the shifts the caption drawing
  // takes: A across (rotated text) and S up or down (level text).
  TTabBox TextBox;
  int A = 0, S = 0;
};

TTabContentLayout LayoutTabContent(TTabBox box, bool vertical, bool selected, bool raised, bool hasImage,
                                   int imageWidth, int imageHeight);

// The rows of a bitmap: a pointer to the first byte of row y.
using TRowAccess = std::function<std::uint8_t*(int y)>;

// Turns the source pixels into the destination, `pixelBytes` bytes a pixel.
// 90 turns a quarter counter-clockwise (dest is source height wide and
// source width high), 270 a quarter clockwise; other angles rotate about the
// destination's centre, pixels that come from outside the source set to
// bytes of 0xC0. `general` forces the rotation about the centre for 90 and
// 270 too (screens of fewer than 8 bits a pixel).
void RotatePixels(const TRowAccess& source, int sourceWidth, int sourceHeight, const TRowAccess& dest,
                  int destWidth, int destHeight, int pixelBytes, int angle, bool general = false);

}  // namespace dialora
