#include "TabPaint.h"

#include <cmath>
#include <cstring>

namespace dialora {

TTabContentLayout LayoutTabContent(TTabBox box, bool vertical, bool selected, bool raised, bool hasImage,
                                   int imageWidth, int imageHeight) {
  TTabContentLayout out;
  out.A = raised ? 1 : 0;
  out.S = 0;
  if (hasImage) {
    out.DrawImage = true;
    if (!vertical) {
      out.A = selected ? 1 : 0;
      out.S = selected ? -1 : 1;
      out.ImageX = box.Left + 5 + out.A;
      out.ImageY = box.Top + (box.Bottom - box.Top) / 2 - imageHeight / 2 + out.S;
      box.Left = out.ImageX + 5 + imageWidth;
    } else {
      out.A = selected ? -1 : 1;
      out.S = selected ? 1 : 0;
      out.ImageX = box.Left + (box.Right - box.Left) / 2 - imageWidth / 2 + out.A;
      out.ImageY = box.Top + 5 + out.S;
      box.Top = out.ImageY + 5 + imageHeight;
    }
  } else if (!vertical) {
    box.Left += 5 + out.A;
  } else {
    box.Top += 5 + out.S;
  }
  out.TextBox = box;
  return out;
}

namespace {

// Quotient rounded toward zero, as the painting's "div" is.
int Div(int a, int b) { return a / b; }

}  // namespace

void RotatePixels(const TRowAccess& source, int sourceWidth, int sourceHeight, const TRowAccess& dest,
                  int destWidth, int destHeight, int pixelBytes, int angle, bool general) {
  const size_t n = static_cast<size_t>(pixelBytes);
  if (!general && angle == 90) {
    for (int y = 0; y < sourceHeight; ++y) {
      const std::uint8_t* row = source(y);
      for (int x = 0; x < sourceWidth; ++x) {
        const int dx = y, dy = sourceWidth - 1 - x;
        if (dx < destWidth && dy < destHeight) std::memcpy(dest(dy) + n * dx, row + n * x, n);
      }
    }
    return;
  }
  if (!general && angle == 270) {
    for (int y = 0; y < sourceHeight; ++y) {
      const std::uint8_t* row = source(y);
      for (int x = 0; x < sourceWidth; ++x) {
        const int dx = sourceHeight - 1 - y, dy = x;
        if (dx < destWidth && dy < destHeight) std::memcpy(dest(dy) + n * dx, row + n * x, n);
      }
    }
    return;
  }
  const double theta = angle * 3.14159265358979323846 / 180.0;
  const double c = std::cos(theta), s = std::sin(theta);
  const int cx = destWidth / 2, cy = destHeight / 2;
  for (int y = 0; y < destHeight; ++y) {
    std::uint8_t* out = dest(y);
    for (int x = 0; x < destWidth; ++x) {
      const int u = 2 * (x - cx) + 1, v = 2 * (y - cy) + 1;
      const int su = static_cast<int>(std::nearbyint(u * c - v * s));
      const int sv = static_cast<int>(std::nearbyint(u * s + v * c));
      const int sx = Div(su - 1, 2) + cx, sy = Div(sv - 1, 2) + cy;
      if (sx >= 0 && sx < sourceWidth && sy >= 0 && sy < sourceHeight)
        std::memcpy(out + n * x, source(sy) + n * sx, n);
      else
        std::memset(out + n * x, 0xC0, n);
    }
  }
}

}  // namespace dialora
