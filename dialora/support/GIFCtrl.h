// A windowless control that shows a GIF image and plays its frames: each
// frame is composed with the disposal of the ones before it into a cached
// bitmap, stepped by a threaded timer, and with asynchronous drawing painted
// from the timer's thread.
#pragma once

#include <atomic>
#include <memory>

#include "Animate.h"
#include "GifImage.h"
#include "ThreadTimer.h"

namespace dialora {

// The animator's picture, which a form resource can take from the
// program's resources ("Image = resource "DIALING"", an RCDATA holding the GIF).
class TGIFAnimatorImage : public TGIFImage, public classlib::IFormResourceImage {
  CLASSLIB_CLASS(TGIFAnimatorImage, TGIFImage)

 public:
  void LoadFromResourceName(const std::string& name) override;
  std::string ResourceName() const override { return FResourceName; }

 private:
  std::string FResourceName;
};

class TGIFAnimator : public TImageControl {
  CLASSLIB_CLASS(TGIFAnimator, TImageControl)

 public:
  explicit TGIFAnimator(classlib::TComponent* AOwner);
  ~TGIFAnimator() override;

  bool GetAsyncDrawing() const { return FAsyncDrawing; }
  void SetAsyncDrawing(bool value);
  bool GetAnimate() const { return FAnimating; }
  void SetAnimate(bool value);
  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  bool GetCenter() const { return FCenter; }
  void SetCenter(bool value);
  int GetFrameIndex() const { return FFrameIndex; }
  void SetFrameIndex(int value);
  TGIFImage* Image() const { return FImage.get(); }
  void SetImage(TGIFImage* value);
  bool Loop = true;
  bool GetStretch() const { return FStretch; }
  void SetStretch(bool value);
  bool GetTransparent() const { return FTransparent; }
  void SetTransparent(bool value);
  classlib::TNotifyEvent OnChange, OnFrameChanged, OnStart, OnStop;

  // Milliseconds frame `index` stays: 50 to 10000, 0 when it never moves on.
  int FrameDelay(int index) const;
  // Frame `index` composed over the frames before it, and its transparent
  // colour (clNone when it has none).
  classlib::TBitmap* GetFrameBitmap(int index, classlib::TColor& transparentColor);
  int CachedIndex() const { return FCacheIndex; }
  TThreadTimer* Timer() const { return FTimer.get(); }
  HPALETTE GetPalette() override;

 protected:
  void AdjustImageSize() override;
  void PaintImage() override;
  void Resize() override;
  void Loaded() override;
  virtual void Change();
  virtual void FrameChanged();
  virtual void Start();
  virtual void Stop();

 private:
  void ImageChanged();
  void TimerTick();
  void DropCache();
  void StopAnimation(bool notify);
  // Runs on the user-interface thread: at once there, else through the timer's hand-over.
  void OnMainThread(const std::function<void()>& call);
  classlib::TColor BackgroundBrushColor(classlib::TColor& transparent);

  std::unique_ptr<TGIFAnimatorImage> FImage;
  std::unique_ptr<TThreadTimer> FTimer;
  std::unique_ptr<classlib::TBitmap> FCache;
  int FCacheIndex = -1;
  classlib::TColor FCacheTransparent = classlib::clNone;
  int FFrameIndex = 0;
  std::atomic<bool> FAnimating{false};
  std::atomic<bool> FPainting{false};
  std::atomic<bool> FDestroying{false};
  std::atomic<int> FTicking{0};
  bool FAsyncDrawing = false, FAutoSize = true, FCenter = false, FStretch = false, FTransparent = true;
};

void RegisterGIFCtrlClasses();

}  // namespace dialora
