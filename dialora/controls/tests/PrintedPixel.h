// What a window paints into its client area, read back pixel by pixel: the
// window prints itself and its children into a memory bitmap, so another
// window lying over it on the shared desktop changes nothing.
#pragma once

#include <windows.h>

inline COLORREF PrintedPixel(HWND wnd, int x, int y) {
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 400, 400);
  HGDIOBJ old = SelectObject(mem, bmp);
  SendMessageA(wnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT | PRF_CHILDREN);
  const COLORREF c = GetPixel(mem, x, y);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return c;
}
