// What a window paints into its client area, read back pixel by pixel: the
// window prints itself and its children into a memory bitmap, so another
// window lying over it on the shared desktop changes nothing.
#pragma once

#include <windows.h>

class PrintedImage {
 public:
  explicit PrintedImage(HWND wnd) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, 400, 400);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    SendMessageA(wnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT | PRF_CHILDREN);
  }
  ~PrintedImage() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  PrintedImage(const PrintedImage&) = delete;
  PrintedImage& operator=(const PrintedImage&) = delete;
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

inline COLORREF PrintedPixel(HWND wnd, int x, int y) { return PrintedImage(wnd).At(x, y); }
