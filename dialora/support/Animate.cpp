#include "Animate.h"

#include <classlib/Threads.h>

#include "VCLUtils.h"

namespace dialora {

using namespace classlib;

TImageControl::TImageControl(TComponent* AOwner) : TGraphicControl(AOwner) {
  InitializeCriticalSection(&FLock);
  FWidth = 105;
  FHeight = 105;
  FParentColor = true;
  ControlStyle = {csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks, csReplicatable};
}

TImageControl::~TImageControl() { DeleteCriticalSection(&FLock); }

void TImageControl::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(GetColor());
  c->Brush()->SetStyle(bsSolid);
  c->FillRect({0, 0, FWidth, FHeight});
  FDrawing = true;
  try {
    PaintImage();
  } catch (...) {
    FDrawing = false;
    throw;
  }
  FDrawing = false;
  if (DesignMode() && (!FGraphic || FGraphic->Empty() || FGraphic->GetTransparent())) {
    c->Pen()->SetStyle(psDash);
    c->Brush()->SetStyle(bsClear);
    c->Rectangle(0, 0, FWidth, FHeight);
  }
}

void TImageControl::WndProc(TMessage& m) {
  if (m.Msg == WM_PAINT && IsPaintingParentBackground(this)) return;
  if (m.Msg == WM_PAINT && m.WParam && !FPaintingMemory) {
    // One block transfer to the screen, so a frame never shows half drawn.
    const HDC target = reinterpret_cast<HDC>(m.WParam);
    Lock();
    Canvas()->Lock();
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, std::max(FWidth, 1), std::max(FHeight, 1));
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    FPaintingMemory = true;
    auto finish = [&] {
      FPaintingMemory = false;
      SelectObject(memory, old);
      DeleteObject(bitmap);
      DeleteDC(memory);
      Canvas()->Unlock();
      Unlock();
    };
    try {
      TMessage inner{WM_PAINT, reinterpret_cast<WPARAM>(memory), 0, 0};
      TGraphicControl::WndProc(inner);
      BitBlt(target, 0, 0, FWidth, FHeight, memory, 0, 0, SRCCOPY);
    } catch (...) {
      finish();
      throw;
    }
    finish();
    return;
  }
  TGraphicControl::WndProc(m);
}

void TImageControl::PaintControlNow() {
  if (GetCurrentThreadId() == MainThreadID()) {
    Repaint();
    return;
  }
  if (!FVisible || !FParent || !FParent->HandleAllocated()) return;
  const HWND wnd = FParent->Handle();
  HDC dc = GetDC(wnd);
  if (!dc) return;
  IntersectClipRect(dc, FLeft, FTop, FLeft + FWidth, FTop + FHeight);
  SetViewportOrgEx(dc, FLeft, FTop, nullptr);
  try {
    Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  } catch (...) {
    ReleaseDC(wnd, dc);
    throw;
  }
  ReleaseDC(wnd, dc);
}

void TImageControl::PictureChanged() {
  if (ComponentState.Contains(csDestroying)) return;
  AdjustImageSize();
  if (FGraphic && FGraphic->PaletteModified) {
    if (FVisible && !ComponentState.Contains(csLoading) && FGraphic->GetPalette()) {
      TCustomForm* form = GetParentForm();
      if (form && form->HandleAllocated() && GetForegroundWindow() == form->Handle()) {
        if (FDrawing)
          SendMessageA(form->Handle(), WM_QUERYNEWPALETTE, 0, 0);
        else
          PostMessageA(form->Handle(), WM_QUERYNEWPALETTE, 0, 0);
      }
    }
    FGraphic->PaletteModified = false;
  }
  if (!FDrawing) Invalidate();
}

CLASSLIB_DESCRIBE(TImageControl, c) {}

}  // namespace dialora
