// The parts of VCLUtils that draw, keep memory blocks or talk to windows.
#include <classlib/WinApi.h>

#include <cstring>
#include <memory>

#include <classlib/Dialogs.h>
#include <classlib/Forms.h>

#include "VCLUtils.h"

namespace dialora {

using namespace classlib;

// --- Drawing --------------------------------------------------------------------

namespace {
thread_local const TControl* g_backgroundOf = nullptr;
}  // namespace

bool IsPaintingParentBackground(const TControl* control) { return control && control == g_backgroundOf; }

void PaintParentBackground(TControl* control, TCanvas* canvas) {
  if (!control || !control->Parent() || !canvas || g_backgroundOf == control) return;
  TWinControl* parent = control->Parent();
  const HDC dc = canvas->Handle();
  const RECT r = control->BoundsRect();
  // An opaque control keeps the parent's face off its rectangle, and the
  // parent paints it with its other children: for the copy it is neither.
  const bool opaque = control->ControlStyle.Contains(csOpaque);
  control->ControlStyle.Exclude(csOpaque);
  const TControl* outer = g_backgroundOf;
  g_backgroundOf = control;
  struct Restore {
    TControl* control;
    bool opaque;
    const TControl* outer;
    ~Restore() {
      if (opaque) control->ControlStyle.Include(csOpaque);
      g_backgroundOf = outer;
    }
  } restore{control, opaque, outer};
  parent->ControlState.Include(csPaintCopy);
  try {
    const int saved = SaveDC(dc);
    SetViewportOrgEx(dc, -r.left, -r.top, nullptr);
    IntersectClipRect(dc, 0, 0, parent->ClientWidth(), parent->ClientHeight());
    parent->Perform(WM_ERASEBKGND, WPARAM(dc), 0);
    parent->Perform(WM_PAINT, WPARAM(dc), 0);
    RestoreDC(dc, saved);

    for (int i = 0; i < parent->ControlCount(); ++i) {
      TControl* sibling = parent->Controls(i);
      if (sibling == control) break;
      if (dynamic_cast<TWinControl*>(sibling) || !sibling->GetVisible()) continue;
      RECT s = sibling->BoundsRect(), both;
      if (!IntersectRect(&both, &s, &r)) continue;
      sibling->ControlState.Include(csPaintCopy);
      const int savedSibling = SaveDC(dc);
      SetViewportOrgEx(dc, s.left - r.left, s.top - r.top, nullptr);
      IntersectClipRect(dc, 0, 0, s.right - s.left, s.bottom - s.top);
      sibling->Perform(WM_PAINT, WPARAM(dc), 0);
      RestoreDC(dc, savedSibling);
      sibling->ControlState.Exclude(csPaintCopy);
    }
  } catch (...) {
    parent->ControlState.Exclude(csPaintCopy);
    throw;
  }
  parent->ControlState.Exclude(csPaintCopy);
}

void StretchBltMasked(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                      TColor transparent, HPALETTE palette) {
  // The mask is white where the source has the transparent colour.
  HDC maskDC = CreateCompatibleDC(nullptr);
  HDC invDC = CreateCompatibleDC(nullptr);
  HDC saveDC = CreateCompatibleDC(dst);
  HDC srcDC = CreateCompatibleDC(dst);
  HBITMAP mask = CreateBitmap(sw, sh, 1, 1, nullptr);
  HBITMAP inverse = CreateBitmap(sw, sh, 1, 1, nullptr);
  HBITMAP save = CreateCompatibleBitmap(dst, w, h);
  HBITMAP copy = CreateCompatibleBitmap(dst, sw, sh);
  HGDIOBJ oldMask = SelectObject(maskDC, mask);
  HGDIOBJ oldInv = SelectObject(invDC, inverse);
  HGDIOBJ oldSave = SelectObject(saveDC, save);
  HGDIOBJ oldSrc = SelectObject(srcDC, copy);
  HPALETTE oldPalettes[2] = {};
  if (palette) {
    oldPalettes[0] = SelectPalette(saveDC, palette, FALSE);
    oldPalettes[1] = SelectPalette(srcDC, palette, FALSE);
    RealizePalette(saveDC);
    RealizePalette(srcDC);
  }
  SetMapMode(srcDC, GetMapMode(dst));
  SetMapMode(saveDC, GetMapMode(dst));

  BitBlt(srcDC, 0, 0, sw, sh, src, sx, sy, SRCCOPY);
  const COLORREF oldBk = SetBkColor(srcDC, ColorToRGB(ToPaletteRelativeColor(transparent)));
  BitBlt(maskDC, 0, 0, sw, sh, srcDC, 0, 0, SRCCOPY);
  SetBkColor(srcDC, oldBk);
  BitBlt(invDC, 0, 0, sw, sh, maskDC, 0, 0, NOTSRCCOPY);

  // Keep the destination where the mask is set, take the source elsewhere.
  BitBlt(saveDC, 0, 0, w, h, dst, x, y, SRCCOPY);
  StretchBlt(saveDC, 0, 0, w, h, maskDC, 0, 0, sw, sh, SRCAND);
  const COLORREF oldText = SetTextColor(srcDC, RGB(0, 0, 0));
  const COLORREF oldBack = SetBkColor(srcDC, RGB(255, 255, 255));
  BitBlt(srcDC, 0, 0, sw, sh, invDC, 0, 0, SRCAND);
  SetTextColor(srcDC, oldText);
  SetBkColor(srcDC, oldBack);
  StretchBlt(saveDC, 0, 0, w, h, srcDC, 0, 0, sw, sh, SRCPAINT);
  BitBlt(dst, x, y, w, h, saveDC, 0, 0, SRCCOPY);

  if (palette) {
    SelectPalette(saveDC, oldPalettes[0], FALSE);
    SelectPalette(srcDC, oldPalettes[1], FALSE);
  }
  SelectObject(maskDC, oldMask);
  SelectObject(invDC, oldInv);
  SelectObject(saveDC, oldSave);
  SelectObject(srcDC, oldSrc);
  for (HBITMAP b : {mask, inverse, save, copy}) DeleteObject(b);
  for (HDC d : {maskDC, invDC, saveDC, srcDC}) DeleteDC(d);
}

void DrawBitmapTransparent(TCanvas* dst, TBitmap* bitmap, TColor transparent, int x, int y, int w, int h,
                           int sx, int sy, int sw, int sh) {
  if (!dst || !bitmap || bitmap->Empty()) return;
  if (w < 1) w = bitmap->GetWidth();
  if (h < 1) h = bitmap->GetHeight();
  if (sw < 1 || sh < 1) {
    sx = sy = 0;
    sw = bitmap->GetWidth();
    sh = bitmap->GetHeight();
  }
  const bool monochrome = bitmap->GetMonochrome();
  if (!monochrome) SetStretchBltMode(dst->Handle(), STRETCH_DELETESCANS);
  TCanvas* source = bitmap->Canvas();
  source->Lock();
  // The source canvas is only read: nobody is to hear of a change.
  TNotifyEvent changing = std::move(source->OnChanging);
  source->OnChanging = nullptr;
  try {
    if (transparent == TransparentNone) {
      StretchBlt(dst->Handle(), x, y, w, h, source->Handle(), sx, sy, sw, sh, DWORD(dst->CopyMode));
    } else {
      if (transparent == TransparentDefault) transparent = source->Pixels(0, bitmap->GetHeight() - 1);
      const TColor key = monochrome ? TColor(0xFFFFFF) : TColor(ColorToRGB(transparent));
      StretchBltMasked(dst->Handle(), x, y, w, h, source->Handle(), sx, sy, sw, sh, key, bitmap->GetPalette());
    }
  } catch (...) {
    source->OnChanging = std::move(changing);
    source->Unlock();
    throw;
  }
  source->OnChanging = std::move(changing);
  source->Unlock();
}

void DrawBitmapRectTransparent(TCanvas* dst, int x, int y, int w, int h, const RECT& source, TBitmap* bitmap,
                               TColor transparent) {
  DrawBitmapTransparent(dst, bitmap, transparent, x, y, w, h, source.left, source.top, RectWidth(source),
                        RectHeight(source));
}

namespace {

// A monochrome copy in which `transparent` is white: a device-dependent
// monochrome bitmap, which takes the source's background colour as white
// (a one-bit DIB section would map colours to its colour table instead).
class TMonoMask {
 public:
  TMonoMask(int w, int h) : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(w, h, 1, 1, nullptr)) {
    old_ = SelectObject(dc_, bitmap_);
  }
  ~TMonoMask() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  TMonoMask(const TMonoMask&) = delete;
  TMonoMask& operator=(const TMonoMask&) = delete;
  HDC Handle() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

std::unique_ptr<TMonoMask> MonoMask(TBitmap* bitmap, TColor transparent) {
  const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
  auto mono = std::make_unique<TMonoMask>(w, h);
  HDC src = bitmap->Canvas()->Handle();
  const COLORREF oldText = SetTextColor(src, RGB(0, 0, 0));
  const COLORREF oldBk = SetBkColor(src, bitmap->GetMonochrome() ? RGB(255, 255, 255) : ColorToRGB(transparent));
  BitBlt(mono->Handle(), 0, 0, w, h, src, 0, 0, SRCCOPY);
  SetTextColor(src, oldText);
  SetBkColor(src, oldBk);
  return mono;
}

// Paints `color` where the monochrome mask is black, the picture (raster
// operation 0xE20746 takes the brush where its source is white: the mask's
// black becomes that source through a white text colour).
void PaintThroughMask(HDC dst, int x, int y, int w, int h, HDC mask, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  HGDIOBJ old = SelectObject(dst, brush);
  const COLORREF oldText = SetTextColor(dst, RGB(255, 255, 255));
  const COLORREF oldBk = SetBkColor(dst, RGB(0, 0, 0));
  BitBlt(dst, x, y, w, h, mask, 0, 0, 0x00E20746);
  SetTextColor(dst, oldText);
  SetBkColor(dst, oldBk);
  SelectObject(dst, old);
  DeleteObject(brush);
}

}  // namespace

TBitmap* MakeDisabledBitmap(TBitmap* bitmap, TColor transparent, TColor back, bool highlight, TColor shadow,
                            TColor highlightColor) {
  const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
  std::unique_ptr<TMonoMask> mono = MonoMask(bitmap, transparent);
  auto result = std::make_unique<TBitmap>(w, h);
  TCanvas* canvas = result->Canvas();
  canvas->Brush()->SetColor(back);
  const RECT all{0, 0, w, h};
  canvas->FillRect(all);
  HDC mask = mono->Handle();
  if (highlight) PaintThroughMask(canvas->Handle(), 1, 1, w - 1, h - 1, mask, ColorToRGB(highlightColor));
  PaintThroughMask(canvas->Handle(), 0, 0, w, h, mask, ColorToRGB(shadow));
  return result.release();
}

TBitmap* MakeDisabledButtonBitmap(TBitmap* bitmap, TColor transparent) {
  return MakeDisabledBitmap(bitmap, transparent, clBtnFace, true, clBtnShadow, clBtnHighlight);
}

void DrawDisabledListImage(TCustomImageList* images, TCanvas* canvas, int x, int y, int index,
                           TColor highlightColor, TColor shadow, bool highlight) {
  if (!images || !canvas) return;
  const int w = images->GetWidth(), h = images->GetHeight();
  TMonoMask mono(w, h);
  HDC mask = mono.Handle();
  PatBlt(mask, 0, 0, w, h, WHITENESS);
  ImageList_Draw(images->Handle(), index, mask, 0, 0, ILD_MASK);
  const TColor oldBrush = canvas->Brush()->GetColor();
  HDC dc = canvas->Handle();
  auto pass = [&](int px, int py, TColor color) { PaintThroughMask(dc, px, py, w, h, mask, ColorToRGB(color)); };
  if (highlight) pass(x + 1, y + 1, highlightColor);
  pass(x, y, shadow);
  canvas->Brush()->SetColor(oldBrush);
}

TBitmap* MakeCheckerBrushBitmap(TColor color1, TColor color2) {
  auto bitmap = std::make_unique<TBitmap>(8, 8);
  TCanvas* canvas = bitmap->Canvas();
  canvas->Brush()->SetColor(color1);
  const RECT all{0, 0, 8, 8};
  canvas->FillRect(all);
  const TColor second = TColor(ColorToRGB(color2));
  for (int y = 0; y < 8; ++y)
    for (int x = y % 2; x < 8; x += 2) canvas->SetPixels(x, y, second);
  return bitmap.release();
}

TColor ToPaletteRelativeColor(TColor color) { return TColor(ColorToRGB(color) | 0x02000000); }

std::string FitTextWithEllipsis(const std::string& text, TCanvas* canvas, int maxWidth) {
  std::string result = text;
  const int length = int(text.size());
  for (int i = 1; i <= length && canvas->TextWidth(result) > maxWidth;) {
    ++i;
    result = text.substr(0, std::size_t(std::max(0, length - i))) + "...";
  }
  return result;
}

// --- Memory ----------------------------------------------------------------------

void* AllocZeroedBlock(int size) {
  if (size < 1) return nullptr;
  return GlobalAlloc(GPTR, SIZE_T(size));
}

void FreeBlock(void*& block) {
  if (block) GlobalFree(block);
  block = nullptr;
}

bool SameBytes(const void* a, const void* b, std::size_t count) { return std::memcmp(a, b, count) == 0; }

void CopyBytes(const void* source, void* dest, std::size_t count) { std::memmove(dest, source, count); }

// --- Messages and windows --------------------------------------------------------

void RemoveQueuedMessage(HWND wnd, UINT msg) {
  MSG m;
  if (PeekMessageA(&m, wnd, msg, msg, PM_REMOVE) && m.message == WM_QUIT) PostQuitMessage(int(m.wParam));
}

void BringWindowToFront(HWND wnd, bool restore) {
  if (!IsWindowEnabled(wnd)) return;
  SetForegroundWindow(wnd);
  if (restore && IsWindowVisible(wnd)) {
    if (!IsZoomed(wnd)) SendMessageA(wnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    SetFocus(wnd);
  }
}

namespace {
BOOL CALLBACK FindActive(HWND wnd, LPARAM found) {
  if (wnd != GetActiveWindow()) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}
}  // namespace

bool IsActiveWindowOfThisThread() {
  bool found = false;
  EnumThreadWindows(GetCurrentThreadId(), FindActive, LPARAM(&found));
  return found;
}

void RaiseOnWin32Error(DWORD code) {
  if (code == 0) return;
  throw EOSError(Format("Win32 Error.  Code: %d.\n%s", {int(code), SysErrorMessage(code)}), code);
}

void ReportNotImplemented() {
  Screen->SetCursor(crDefault);
  MessageDlg("Function not yet implemented", mtInformation, TMsgDlgButtons{mbOK}, 0);
  Abort();
}

}  // namespace dialora
