#include "PmAnim.h"

#include <atomic>

#include "PmItem.h"
#include "PmLayout.h"

namespace reminder {

namespace {

using TUpdateLayeredWindow = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);

// The one animation of the program, shared with its worker thread.
struct TAnimation {
  HWND Wnd = nullptr;
  int Duration = 0;
  bool Fade = false;
  int Directions = 0;
  HDC WindowDC = nullptr;
  HDC BitmapDC = nullptr;
  HBITMAP Bitmap = nullptr;
  HGDIOBJ OldBitmap = nullptr;
  int Width = 0, Height = 0;
  RECT ClientScreen{0, 0, 0, 0};
  POINT LastCursor{0, 0};
  std::atomic<int> Progress{0};
  std::atomic<bool> Stop{false};
  std::atomic<bool> Finished{false};
  std::atomic<LONG> Pending{0};
  HANDLE Thread = nullptr;
  WPARAM Generation = 0;
};

TAnimation& Anim() {
  static TAnimation a;
  return a;
}

TUpdateLayeredWindow UpdateLayered() {
  static const TUpdateLayeredWindow fn = reinterpret_cast<TUpdateLayeredWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "UpdateLayeredWindow")));
  return fn;
}

double NowMs() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

DWORD WINAPI Worker(LPVOID) {
  TAnimation& a = Anim();
  const double start = NowMs();
  while (!a.Stop) {
    const auto elapsed = static_cast<std::int64_t>(NowMs() - start);
    const int target = PmAnimationTarget(elapsed, a.Duration);
    if (PmAnimationDone(target, elapsed, a.Duration)) break;
    POINT cursor;
    if (GetCursorPos(&cursor) && (cursor.x != a.LastCursor.x || cursor.y != a.LastCursor.y)) {
      a.LastCursor = cursor;
      // The user is already in the menu.
      if (PtInRect(&a.ClientScreen, cursor)) break;
    }
    if (target > a.Progress) {
      a.Progress = target;
      if (InterlockedExchange(reinterpret_cast<volatile LONG*>(&a.Pending), 1) == 0)
        PostMessageA(a.Wnd, WM_PM_ANIMATIONSTEP, a.Generation, 0);
    } else {
      Sleep(static_cast<DWORD>(PmAnimationSleep(a.Progress, target, a.Duration)));
    }
  }
  a.Finished = true;
  PostMessageA(a.Wnd, WM_PM_ANIMATIONSTEP, a.Generation, 0);
  return 0;
}

void ShowAlpha(TAnimation& a, int alpha) {
  RECT wr;
  GetWindowRect(a.Wnd, &wr);
  POINT pos{wr.left, wr.top}, src{0, 0};
  SIZE size{a.Width, a.Height};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha), 0};
  HDC screen = GetDC(nullptr);
  UpdateLayered()(a.Wnd, screen, &pos, &size, a.BitmapDC, &src, 0, &blend, ULW_ALPHA);
  ReleaseDC(nullptr, screen);
}

void Finish(TAnimation& a) {
  if (a.Fade)
    SetWindowLongA(a.Wnd, GWL_EXSTYLE, GetWindowLongA(a.Wnd, GWL_EXSTYLE) & ~WS_EX_LAYERED);
  else
    SetWindowRgn(a.Wnd, nullptr, FALSE);
  BitBlt(a.WindowDC, 0, 0, a.Width, a.Height, a.BitmapDC, 0, 0, SRCCOPY);
  SelectObject(a.BitmapDC, a.OldBitmap);
  DeleteObject(a.Bitmap);
  DeleteDC(a.BitmapDC);
  ReleaseDC(a.Wnd, a.WindowDC);
  const HWND wnd = a.Wnd;
  a.Bitmap = nullptr;
  a.BitmapDC = a.WindowDC = nullptr;
  a.Wnd = nullptr;
  PostMessageA(wnd, WM_PM_ANIMATIONDONE, 0, 0);
}

// A running animation's end, at the unit's end at the latest.
struct TStopAtExit {
  ~TStopAtExit() { StopMenuAnimation(nullptr); }
} stopAtExit;

}  // namespace

bool MenuAnimationRunning(HWND wnd) { return Anim().Thread && (!wnd || Anim().Wnd == wnd); }

void StopMenuAnimation(HWND wnd) {
  TAnimation& a = Anim();
  if (!a.Thread || (wnd && a.Wnd != wnd)) return;
  a.Stop = true;
  WaitForSingleObject(a.Thread, INFINITE);
  CloseHandle(a.Thread);
  a.Thread = nullptr;
  Finish(a);
}

void StartMenuAnimation(HWND wnd, int duration, bool fade, int directions) {
  StopMenuAnimation(nullptr);
  TAnimation& a = Anim();
  if (fade && !UpdateLayered()) {
    fade = false;
    if (!directions) directions = pmSlideDown;
  }
  a.Wnd = wnd;
  a.Duration = duration;
  a.Fade = fade;
  a.Directions = directions;
  a.Progress = 0;
  a.Stop = false;
  a.Finished = false;
  a.Pending = 0;
  GetCursorPos(&a.LastCursor);
  RECT wr;
  GetWindowRect(wnd, &wr);
  a.Width = wr.right - wr.left;
  a.Height = wr.bottom - wr.top;
  GetClientRect(wnd, &a.ClientScreen);
  MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&a.ClientScreen), 2);
  a.WindowDC = GetWindowDC(wnd);
  a.BitmapDC = CreateCompatibleDC(a.WindowDC);
  a.Bitmap = CreateCompatibleBitmap(a.WindowDC, a.Width, a.Height);
  a.OldBitmap = SelectObject(a.BitmapDC, a.Bitmap);
  SendMessageA(wnd, WM_PRINT, reinterpret_cast<WPARAM>(a.BitmapDC),
               PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
  if (fade) {
    SetWindowLongA(wnd, GWL_EXSTYLE, GetWindowLongA(wnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    ShowAlpha(a, 32);
    a.Progress = 32;
  } else {
    SetWindowRgn(wnd, CreateRectRgn(0, 0, 0, 0), FALSE);
  }
  SetWindowPos(wnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
  // The picture is drawn by the steps: a paint now would stop the animation
  // before it began.
  ValidateRect(wnd, nullptr);
  DWORD id = 0;
  a.Thread = CreateThread(nullptr, 0, Worker, nullptr, CREATE_SUSPENDED, &id);
  if (!a.Thread) {
    Finish(a);
    return;
  }
  ++a.Generation;
  ResumeThread(a.Thread);
}

void HandleMenuAnimationStep(HWND wnd, WPARAM generation) {
  TAnimation& a = Anim();
  if (generation != a.Generation || a.Wnd != wnd || !a.Thread) return;
  if (a.Finished) {
    StopMenuAnimation(wnd);
    return;
  }
  const int progress = a.Progress;
  if (a.Fade) {
    ShowAlpha(a, progress);
  } else {
    const TPmPoint d = PmSlideOffset(progress, a.Width, a.Height, a.Directions);
    SetWindowRgn(wnd, CreateRectRgn(d.X, d.Y, d.X + a.Width, d.Y + a.Height), FALSE);
    BitBlt(a.WindowDC, d.X, d.Y, a.Width, a.Height, a.BitmapDC, 0, 0, SRCCOPY);
  }
  a.Pending = 0;
}

}  // namespace reminder
