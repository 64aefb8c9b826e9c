// Image lists: equally sized images with masks, drawn transparently, shared
// by the controls that show them.
#pragma once

#include <functional>
#include <vector>

#include "classlib/Graphics.h"

#include <commctrl.h>

namespace classlib {

CLASSLIB_ENUM(TDrawingStyle, dsFocus, dsSelected, dsNormal, dsTransparent)
CLASSLIB_ENUM(TImageType, itImage, itMask)

// A system image list (the handle a list view or tab control takes), made
// again whenever its size or kind changes; the images are kept across that.
class TChangeLink;

class TCustomImageList : public TComponent {
  CLASSLIB_CLASS(TCustomImageList, TComponent)

 public:
  explicit TCustomImageList(TComponent* AOwner);
  ~TCustomImageList() override;
  void Assign(TPersistent* source) override;

  HIMAGELIST Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  int Count();

  int GetWidth() const { return FWidth; }
  void SetWidth(int width);
  int GetHeight() const { return FHeight; }
  void SetHeight(int height);
  // Images with a mask draw transparently; without, as the rectangles they are.
  bool GetMasked() const { return FMasked; }
  void SetMasked(bool masked);
  TColor GetBkColor() const { return FBkColor; }
  void SetBkColor(TColor color);
  TColor BlendColor = clNone;
  TDrawingStyle DrawingStyle = dsNormal;
  TImageType ImageType = itImage;

  // Each returns the index of the first image added; a bitmap wider than one
  // image adds one image per Width columns. Mask 0 (or a null mask) adds the
  // images unmasked.
  int Add(TBitmap* image, TBitmap* mask);
  int AddMasked(TBitmap* image, TColor maskColor);
  int AddIcon(TIcon* icon);
  void Insert(int index, TBitmap* image, TBitmap* mask);
  void InsertIcon(int index, TIcon* icon);
  void Replace(int index, TBitmap* image, TBitmap* mask);
  void ReplaceIcon(int index, TIcon* icon);
  void Delete(int index);
  void Move(int from, int to);
  void Clear();
  // Copies image `index` into the bitmap (and its mask), sized to one image.
  void GetBitmap(int index, TBitmap* image);
  void GetMask(int index, TBitmap* mask);
  void GetIcon(int index, TIcon* icon);

  // Makes image `index` overlay number `overlay` (0..14), drawn above other
  // images with Overlay.
  bool Overlay(int index, int overlay);
  void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true);
  void Draw(TCanvas* canvas, int x, int y, int index, TDrawingStyle style, TImageType type, bool enabled = true);
  void DrawOverlay(TCanvas* canvas, int x, int y, int index, int overlay, bool enabled = true);

  // Users (controls showing the images) hear of every change, and of the
  // list's end (the link then holds no list).
  void RegisterChanges(TChangeLink* link);
  void UnRegisterChanges(TChangeLink* link);
  TNotifyEvent OnChange;
  void BeginUpdate();
  void EndUpdate();

  // The images (and masks) as a stream of their own; ReadData takes them back.
  void WriteData(TStream* stream);
  void ReadData(TStream* stream);

 protected:
  void Change();
  void DefineProperties(TFiler& filer) override;
  // A list whose images cost time to make (cut from a picture) may leave
  // that until someone first asks for them: while pending, the first member
  // that reads or changes the images calls MakePendingImages, once.
  void SetImagesPending(bool pending) { FImagesPending = pending; }
  virtual void MakePendingImages() {}

 private:
  friend class TChangeLink;
  void CreateImageList(int initial);
  void FreeHandle();
  void ImagesNeeded();
  // Re-makes the list with the images it holds (after Masked changed).
  void Rebuild();
  UINT DrawFlags(TDrawingStyle style, TImageType type) const;
  // One image (drawn on black) and its mask, and the same put back.
  void Capture(int index, TBitmap& image, TBitmap& mask);
  void Put(int index, TBitmap& image, TBitmap& mask);

  HIMAGELIST FHandle = nullptr;
  int FWidth = 16, FHeight = 16;
  bool FMasked = true;
  TColor FBkColor = clNone;
  int FUpdateCount = 0;
  bool FChanged = false;
  bool FImagesPending = false;
  std::vector<TChangeLink*> FLinks;
  // The image of each overlay number, put again into a re-made list.
  int FOverlays[15] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// An image list that shows one of its images under the mouse during a drag:
// the system's drag image, drawn over a locked window (the layer's drags
// lock the desktop, so that points are screen points) and hidden while what
// lies under it repaints. One image drags at a time, process-wide.
class TDragImageList : public TCustomImageList {
  CLASSLIB_CLASS(TDragImageList, TCustomImageList)

 public:
  explicit TDragImageList(TComponent* AOwner) : TCustomImageList(AOwner) {}
  ~TDragImageList() override;
  // The image dragged and its hot spot, the point of the image under the
  // mouse; false for an index outside the list.
  bool SetDragImage(int index, int hotSpotX, int hotSpotY);
  int GetDragIndex() const { return FDragIndex; }
  POINT GetHotSpot() const { return FHotSpot; }
  // Starts the drag and shows the image with its hot spot at (x, y) of the
  // window's rectangle (not its client area); an earlier drag image ends.
  bool BeginDrag(HWND window, int x, int y);
  // Shows the image over another window.
  bool DragLock(HWND window, int x, int y);
  void DragUnlock();
  bool DragMove(int x, int y);
  void ShowDragImage();
  void HideDragImage();
  bool EndDrag();
  bool Dragging() const { return FDragging; }
  HWND LockWindow() const { return FLockWindow; }
  // The list whose image drags now, if any.
  static TDragImageList* DraggingList();

 private:
  int FDragIndex = 0;
  POINT FHotSpot{0, 0};
  bool FDragging = false;
  HWND FLockWindow = nullptr;
};

class TImageList : public TCustomImageList {
  CLASSLIB_CLASS(TImageList, TCustomImageList)

 public:
  explicit TImageList(TComponent* AOwner) : TCustomImageList(AOwner) {}
};

// A control's tie to an image list: follows the list's changes and forgets it
// when it goes.
class TChangeLink {
 public:
  TChangeLink() = default;
  ~TChangeLink() { Set(nullptr); }
  TChangeLink(const TChangeLink&) = delete;
  TChangeLink& operator=(const TChangeLink&) = delete;
  TCustomImageList* Images() const { return FImages; }
  void Set(TCustomImageList* images);
  std::function<void()> OnChange;

 private:
  friend class TCustomImageList;
  TCustomImageList* FImages = nullptr;
};

void RegisterImgListClasses();

}  // namespace classlib
