#include "GIFCtrl.h"

#include <algorithm>

#include <classlib/Threads.h>

#include "VCLUtils.h"

namespace dialora {

using namespace classlib;

CLASSLIB_DESCRIBE(TGIFAnimatorImage, c) {}

void TGIFAnimatorImage::LoadFromResourceName(const std::string& name) {
  TResourceStream stream(name);
  LoadFromStream(&stream);
  FResourceName = name;
}

TGIFAnimator::TGIFAnimator(TComponent* AOwner)
    : TImageControl(AOwner), FImage(std::make_unique<TGIFAnimatorImage>()), FTimer(std::make_unique<TThreadTimer>(nullptr)) {
  FGraphic = FImage.get();
  FImage->OnChange = [this](TObject*) { ImageChanged(); };
  FTimer->SetEnabled(false);
  FTimer->SetInterval(0);
}

TGIFAnimator::~TGIFAnimator() {
  FDestroying = true;
  ComponentState.Include(csDestroying);
  OnChange = OnFrameChanged = OnStart = OnStop = nullptr;
  StopAnimation(false);
  // A tick under way in the timer's thread finishes first; what it hands to
  // this thread meanwhile is run here, or it would wait for ever.
  while (FTicking.load() > 0) {
    CheckSynchronize();
    Sleep(1);
  }
  // The timer goes first, so that no tick finds the image gone.
  FTimer.reset();
  Lock();
  DropCache();
  FImage->OnChange = nullptr;
  FGraphic = nullptr;
  FImage.reset();
  Unlock();
}

int TGIFAnimator::FrameDelay(int index) const {
  if (!FImage || index < 0 || index >= FImage->Count() || FImage->Count() < 2) return 0;
  return static_cast<int>(std::clamp<std::uint32_t>(FImage->Frames(index)->AnimateInterval, 50, 10000));
}

void TGIFAnimator::DropCache() {
  FCache.reset();
  FCacheIndex = -1;
  FCacheTransparent = clNone;
}

void TGIFAnimator::ImageChanged() {
  Lock();
  DropCache();
  FFrameIndex = FImage->FrameIndex;
  if (FFrameIndex >= 0 && FImage->Count() > 0) FTimer->SetInterval(static_cast<std::uint32_t>(FrameDelay(FFrameIndex)));
  Unlock();
  PictureChanged();
  Change();
}

void TGIFAnimator::Change() {
  if (OnChange) OnChange(this);
}
void TGIFAnimator::FrameChanged() {
  if (OnFrameChanged) OnFrameChanged(this);
}
void TGIFAnimator::Start() {
  if (OnStart) OnStart(this);
}
void TGIFAnimator::Stop() {
  if (OnStop) OnStop(this);
}

void TGIFAnimator::SetImage(TGIFImage* value) {
  Lock();
  try {
    FImage->Assign(value);
  } catch (...) {
    Unlock();
    throw;
  }
  Unlock();
}

void TGIFAnimator::SetAnimate(bool value) {
  if (value == FAnimating) return;
  if (value) {
    FTimer->SetOnTimer([this](TObject*) { TimerTick(); });
    FTimer->SetEnabled(true);
    FAnimating = FTimer->GetEnabled();
    Start();
  } else {
    StopAnimation(true);
  }
}

void TGIFAnimator::StopAnimation(bool notify) {
  if (!FTimer) return;
  FTimer->SetEnabled(false);
  FTimer->SetOnTimer(nullptr);
  FAnimating = false;
  if (!notify) return;
  Stop();
  PictureChanged();
}

void TGIFAnimator::SetFrameIndex(int value) {
  if (value == FFrameIndex || value < 0 || value >= FImage->Count()) return;
  Lock();
  FFrameIndex = value;
  FTimer->SetInterval(static_cast<std::uint32_t>(FrameDelay(value)));
  Unlock();
  FrameChanged();
  PictureChanged();
}

#define DIALORA_GIF_LOOK_SETTER(Setter, Field)  \
  void TGIFAnimator::Setter(bool value) {       \
    if (value == Field) return;                 \
    Lock();                                     \
    Field = value;                              \
    Unlock();                                   \
    PictureChanged();                           \
    if (FAnimating) PaintControlNow();          \
  }
DIALORA_GIF_LOOK_SETTER(SetCenter, FCenter)
DIALORA_GIF_LOOK_SETTER(SetStretch, FStretch)
#undef DIALORA_GIF_LOOK_SETTER

void TGIFAnimator::SetTransparent(bool value) {
  if (value == FTransparent) return;
  Lock();
  FTransparent = value;
  // The cached frame carries the transparency it was made with.
  DropCache();
  Unlock();
  PictureChanged();
  if (FAnimating) PaintControlNow();
}

void TGIFAnimator::SetAutoSize(bool value) {
  if (value == FAutoSize) return;
  FAutoSize = value;
  PictureChanged();
}

void TGIFAnimator::SetAsyncDrawing(bool value) {
  Lock();
  if (value != FAsyncDrawing) {
    FAsyncDrawing = value;
    // Frames drawn from the timer's thread meet the window thread's drawing
    // of the same bitmaps: from now on every bitmap draws under its lock.
    if (value) TBitmap::SetLockedDrawing(true);
    FTimer->SetSyncEvent(!value);
  }
  Unlock();
}

HPALETTE TGIFAnimator::GetPalette() { return FImage && !FImage->Empty() ? FImage->GetPalette() : nullptr; }

void TGIFAnimator::AdjustImageSize() {
  if (ComponentState.Contains(csLoading) || !FAutoSize || FImage->Empty()) return;
  SetBounds(FLeft, FTop, FImage->ScreenWidth(), FImage->ScreenHeight());
}

void TGIFAnimator::Loaded() {
  TImageControl::Loaded();
  // An image read with the form sizes the control once loading is over.
  AdjustImageSize();
}

void TGIFAnimator::Resize() {
  TImageControl::Resize();
  AdjustImageSize();
}

TColor TGIFAnimator::BackgroundBrushColor(TColor& transparent) {
  transparent = clNone;
  const TGIFFrame* current = FImage->CurrentFrame();
  if (current && current->TransparentColor != GIFColorNone) {
    transparent = static_cast<TColor>(current->TransparentColor);
    return ToPaletteRelativeColor(transparent);
  }
  if (FImage->Desc.BackgroundColor != GIFColorNone && FImage->GetTransparent())
    return ToPaletteRelativeColor(static_cast<TColor>(FImage->Desc.BackgroundColor));
  return ToPaletteRelativeColor(clWindow);
}

namespace {

void DrawFrame(TCanvas* canvas, TGIFFrame* frame) {
  TBitmap* b = frame->Bitmap();
  if (b->Empty()) return;
  const TColor key = frame->TransparentColor != GIFColorNone ? static_cast<TColor>(frame->TransparentColor) : clNone;
  DrawBitmapTransparent(canvas, b, key, frame->Left, frame->Top, b->GetWidth(), b->GetHeight());
}

void FillFrameRect(TCanvas* canvas, TGIFFrame* frame, TColor brush) {
  canvas->Brush()->SetColor(brush);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect({frame->Left, frame->Top, frame->Left + frame->Width(), frame->Top + frame->Height()});
}

}  // namespace

TBitmap* TGIFAnimator::GetFrameBitmap(int index, TColor& transparentColor) {
  Lock();
  struct Unlocker {
    TGIFAnimator* self;
    ~Unlocker() { self->Unlock(); }
  } unlocker{this};
  const int count = FImage->Count();
  if (count == 0) {
    transparentColor = clNone;
    return nullptr;
  }
  index = std::clamp(index, 0, count - 1);
  if (FCache && FCacheIndex == index) {
    transparentColor = FCacheTransparent;
    return FCache.get();
  }
  const bool continued = FCache && FCacheIndex >= 0 && FCacheIndex == index - 1 &&
                         FImage->Frames(index - 1)->DisposalMethod != 3;
  if (!continued) {
    DropCache();
    FCache = std::make_unique<TBitmap>(FImage->ScreenWidth(), FImage->ScreenHeight());
  }
  TBitmap* b = FCache.get();
  TCanvas* c = b->Canvas();
  c->Lock();
  HPALETTE palette = FImage->GetPalette(), oldPalette = nullptr;
  if (palette) oldPalette = c->SelectPalette(palette, false);
  TColor transparent = clNone;
  const TColor brush = BackgroundBrushColor(transparent);
  if (!continued) {
    c->Brush()->SetColor(brush);
    c->Brush()->SetStyle(bsSolid);
    c->FillRect({0, 0, b->GetWidth(), b->GetHeight()});
    const int w = FImage->ScreenWidth(), h = FImage->ScreenHeight();
    int start = index;
    for (; start > 0; --start) {
      TGIFFrame* f = FImage->Frames(start);
      const bool whole = f->Left == 0 && f->Top == 0 && f->Width() >= w && f->Height() >= h;
      if (whole && (f->TransparentColor == GIFColorNone || (f->DisposalMethod == 2 && start < index))) break;
    }
    for (int j = start; j < index; ++j) {
      TGIFFrame* f = FImage->Frames(j);
      if (f->DisposalMethod <= 1)
        DrawFrame(c, f);
      else if (f->DisposalMethod == 2 && j != start)
        FillFrameRect(c, f, brush);
    }
  } else {
    transparent = FCacheTransparent;
    TGIFFrame* previous = FImage->Frames(index - 1);
    if (previous->DisposalMethod == 2) FillFrameRect(c, previous, brush);
  }
  DrawFrame(c, FImage->Frames(index));
  if (!continued && transparent != clNone && FTransparent) {
    b->TransparentMode = tmFixed;
    b->SetTransparentColor(ToPaletteRelativeColor(transparent));
    b->SetTransparent(true);
  }
  if (palette) c->SelectPalette(oldPalette, false);
  FCacheIndex = index;
  FCacheTransparent = transparent;
  c->Unlock();
  transparentColor = transparent;
  return b;
}

void TGIFAnimator::PaintImage() {
  if (!FImage) return;
  if (FImage->IsTransparent() || FImage->Empty()) PaintParentBackground(this, Canvas());
  if (FImage->Empty() || FImage->ScreenWidth() < 1 || FImage->ScreenHeight() < 1) return;
  Lock();
  TColor transparent = clNone;
  TBitmap* b = nullptr;
  try {
    b = GetFrameBitmap(FFrameIndex, transparent);
  } catch (...) {
    Unlock();
    throw;
  }
  if (!b) {
    Unlock();
    return;
  }
  b->Canvas()->Lock();
  RECT target;
  const int cw = FWidth, ch = FHeight;
  if (FStretch)
    target = {0, 0, cw, ch};
  else if (FCenter)
    target = {(cw - b->GetWidth()) / 2, (ch - b->GetHeight()) / 2, (cw - b->GetWidth()) / 2 + b->GetWidth(),
              (ch - b->GetHeight()) / 2 + b->GetHeight()};
  else
    target = {0, 0, b->GetWidth(), b->GetHeight()};
  if (transparent != clNone && FTransparent)
    DrawBitmapRectTransparent(Canvas(), target.left, target.top, RectWidth(target), RectHeight(target),
                              {0, 0, b->GetWidth(), b->GetHeight()}, b, transparent);
  else
    Canvas()->StretchDraw(target, b);
  b->Canvas()->Unlock();
  Unlock();
}

void TGIFAnimator::OnMainThread(const std::function<void()>& call) {
  if (FAsyncDrawing && GetCurrentThreadId() != MainThreadID())
    TThread::Synchronize(nullptr, call);
  else
    call();
}

void TGIFAnimator::TimerTick() {
  ++FTicking;
  struct Done {
    std::atomic<int>& ticking;
    ~Done() { --ticking; }
  } done{FTicking};
  if (FDestroying || ControlState.Contains(csPaintCopy) || !FVisible || FImage->Count() < 2 || !FParent ||
      !FParent->HandleAllocated())
    return;
  Lock();
  FFrameIndex = FFrameIndex + 1 >= FImage->Count() ? 0 : FFrameIndex + 1;
  const int index = FFrameIndex;
  Unlock();
  // The events and the hand-over to the user-interface thread run outside
  // the lock: that thread may be waiting for it to paint.
  if (OnFrameChanged) OnMainThread([this] { FrameChanged(); });
  FPainting = true;
  try {
    PaintControlNow();
  } catch (...) {
    FPainting = false;
    throw;
  }
  FPainting = false;
  Lock();
  if (FTimer) FTimer->SetInterval(static_cast<std::uint32_t>(FrameDelay(index)));
  Unlock();
  if (!Loop && index == 0) OnMainThread([this] { SetAnimate(false); });
}

CLASSLIB_DESCRIBE(TGIFAnimator, c) {
  c.Property("AsyncDrawing", &TGIFAnimator::GetAsyncDrawing, &TGIFAnimator::SetAsyncDrawing).Default(false);
  c.Property("Animate", &TGIFAnimator::GetAnimate, &TGIFAnimator::SetAnimate).Default(false);
  c.Property("AutoSize", &TGIFAnimator::GetAutoSize, &TGIFAnimator::SetAutoSize).Default(true);
  c.Property("Center", &TGIFAnimator::GetCenter, &TGIFAnimator::SetCenter).Default(false);
  c.Property("FrameIndex", &TGIFAnimator::GetFrameIndex, &TGIFAnimator::SetFrameIndex).Default(0);
  c.Property("Image", &TGIFAnimator::Image, &TGIFAnimator::SetImage);
  c.Property("Loop", &TGIFAnimator::Loop).Default(true);
  c.Property("Stretch", &TGIFAnimator::GetStretch, &TGIFAnimator::SetStretch).Default(false);
  c.Property("Transparent", &TGIFAnimator::GetTransparent, &TGIFAnimator::SetTransparent).Default(true);
  c.Property("OnChange", &TGIFAnimator::OnChange);
  c.Property("OnFrameChanged", &TGIFAnimator::OnFrameChanged);
  c.Property("OnStart", &TGIFAnimator::OnStart);
  c.Property("OnStop", &TGIFAnimator::OnStop);
}

void RegisterGIFCtrlClasses() { RegisterClasses({&TGIFAnimator::StaticClass()}); }

}  // namespace dialora
