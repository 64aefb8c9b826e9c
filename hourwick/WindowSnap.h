// Where the main window may stand: snapped to the edges of the work area
// while it is moved, and kept on the desktop when it is shown.
#pragma once

namespace hourwick {

struct TSnapRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

struct TSnapPos {
  int X = 0;
  int Y = 0;
  bool operator==(const TSnapPos&) const = default;
};

// The proposed top-left corner (x, y) of a window of the given size, pulled
// onto the work area's edges when it comes within 10 pixels of them.
TSnapPos SnapToWorkArea(const TSnapRect& workArea, int x, int y, int width, int height);

// The window's top-left corner moved so that it ends within the desktop and
// never starts left of or above it.
TSnapPos KeepOnDesktop(int left, int top, int width, int height, int desktopWidth, int desktopHeight);

}  // namespace hourwick
