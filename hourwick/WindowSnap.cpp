#include "WindowSnap.h"

namespace hourwick {

TSnapPos SnapToWorkArea(const TSnapRect& workArea, int x, int y, int width, int height) {
  // The lower bound is -10, not left - 10: a window pushed a little past the
  // screen's own edge snaps back even when the work area starts further in.
  if (-10 < x && x <= workArea.Left + 10) x = workArea.Left;
  if (-10 < y && y <= workArea.Top + 10) y = workArea.Top;
  const int r = workArea.Right - width;
  if (r - 10 <= x && x < r + 10) x = r;
  const int b = workArea.Bottom - height;
  if (b - 10 <= y && y < b + 10) y = b;
  return {x, y};
}

TSnapPos KeepOnDesktop(int left, int top, int width, int height, int desktopWidth, int desktopHeight) {
  if (left + width > desktopWidth) left = desktopWidth - width;
  if (top + height > desktopHeight) top = desktopHeight - height;
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  return {left, top};
}

}  // namespace hourwick
