/* The smallest program that shows a window and imports the same system
   libraries as the program it stands beside: the floor of a start under
   Wine, which loads and initialises every imported library first. The
   imports are in imports.h. Its manifest (reference.rc) asks
   for the common controls the programs' manifests ask for. */
#include "imports.h"

static LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(wnd, msg, wp, lp);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int show) {
  (void)previous;
  (void)cmdLine;
  (void)kept;
  WNDCLASSA wc = {0};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = instance;
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.lpszClassName = "StartupReference";
  RegisterClassA(&wc);
  HWND wnd = CreateWindowExA(0, wc.lpszClassName, "Reference", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, NULL, NULL,
                             instance, NULL);
  ShowWindow(wnd, show);
  MSG m;
  while (GetMessageA(&m, NULL, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  return 0;
}
