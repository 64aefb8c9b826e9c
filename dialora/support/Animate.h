// The base of windowless picture controls that a timer thread may draw: it
// paints through a memory bitmap, guards its state with a lock of its own and
// keeps the palette of its picture realised.
#pragma once

#include <classlib/Controls.h>
#include <classlib/Forms.h>

namespace dialora {

class TImageControl : public classlib::TGraphicControl {
  CLASSLIB_CLASS(TImageControl, classlib::TGraphicControl)

 public:
  explicit TImageControl(classlib::TComponent* AOwner);
  ~TImageControl() override;

  // The control's lock: taken before any bitmap's canvas lock.
  void Lock() { EnterCriticalSection(&FLock); }
  void Unlock() { LeaveCriticalSection(&FLock); }
  // Repaints now, from whichever thread calls.
  void PaintControlNow();
  void WndProc(classlib::TMessage& message) override;

 protected:
  virtual void AdjustImageSize() {}
  virtual void PaintImage() {}
  void Paint() override;
  // After the picture changed: size, palette and a repaint.
  void PictureChanged();
  // The picture whose palette the control brings to the foreground.
  classlib::TGraphic* FGraphic = nullptr;
  bool FDrawing = false;

 private:
  CRITICAL_SECTION FLock;
  bool FPaintingMemory = false;
};

}  // namespace dialora
