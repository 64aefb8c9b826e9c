#include "classlib/ImgList.h"

#include <algorithm>
#include <cstring>

#include "classlib/FormResource.h"

namespace classlib {

namespace {

COLORREF ImageListColor(TColor color) {
  if (color == clNone) return CLR_NONE;
  if (color == clDefault) return CLR_DEFAULT;
  return ColorToRGB(color);
}

// The stream form of a list: a small header, then the images and the masks
// as one strip each (bitmap files).
constexpr char kStreamMagic[4] = {'I', 'L', 'S', '1'};
struct TStreamHeader {
  char Magic[4];
  int32_t Width, Height, Count, Masked, BkColor;
};

// A handle of a bitmap's image that no device context holds: a bitmap's
// canvas keeps its own selected, and the list must select what it copies.
// A list that only reads the picture is lent the bitmap's own handle when
// no canvas holds it: a copy of each image added would cost as much again.
class TLooseBitmap {
 public:
  enum TUse { Read, Written };
  explicit TLooseBitmap(TBitmap* bitmap, TUse use = Read) {
    if (!bitmap || bitmap->Empty()) return;
    if (use == Read && !bitmap->CanvasAllocated()) {
      FHandle = bitmap->Handle();
      return;
    }
    TBitmap copy;
    copy.Assign(bitmap);
    FHandle = copy.ReleaseHandle();
    FOwned = true;
  }
  ~TLooseBitmap() {
    if (FOwned && FHandle) DeleteObject(FHandle);
  }
  TLooseBitmap(const TLooseBitmap&) = delete;
  TLooseBitmap& operator=(const TLooseBitmap&) = delete;
  HBITMAP Handle() const { return FHandle; }

 private:
  HBITMAP FHandle = nullptr;
  bool FOwned = false;
};

}  // namespace

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomImageList::~TCustomImageList() {
  // Users forget the list before it goes, so none draws from a freed handle.
  std::vector<TChangeLink*> links;
  links.swap(FLinks);
  for (TChangeLink* link : links) {
    link->FImages = nullptr;
    if (link->OnChange) link->OnChange();
  }
  FreeHandle();
}

void TCustomImageList::CreateImageList(int initial) {
  const UINT flags = ILC_COLOR24 | (FMasked ? ILC_MASK : 0);
  FHandle = ImageList_Create(FWidth, FHeight, flags, std::max(initial, 4), 4);
  if (!FHandle) throw EOutOfResources("Cannot create the image list");
  ImageList_SetBkColor(FHandle, ImageListColor(FBkColor));
}

void TCustomImageList::FreeHandle() {
  if (FHandle) ImageList_Destroy(FHandle);
  FHandle = nullptr;
}

HIMAGELIST TCustomImageList::Handle() {
  ImagesNeeded();
  if (!FHandle) CreateImageList(4);
  return FHandle;
}

int TCustomImageList::Count() {
  ImagesNeeded();
  return FHandle ? ImageList_GetImageCount(FHandle) : 0;
}

void TCustomImageList::ImagesNeeded() {
  if (!FImagesPending) return;
  FImagesPending = false;
  // Nobody has seen the list without its images: there is no change to tell.
  const bool changed = FChanged;
  ++FUpdateCount;
  try {
    MakePendingImages();
  } catch (...) {
    --FUpdateCount;
    FChanged = changed;
    throw;
  }
  --FUpdateCount;
  FChanged = changed;
}

void TCustomImageList::SetWidth(int width) {
  ImagesNeeded();
  if (width == FWidth || width <= 0) return;
  // Images of another size cannot be kept.
  FWidth = width;
  FreeHandle();
  Change();
}

void TCustomImageList::SetHeight(int height) {
  ImagesNeeded();
  if (height == FHeight || height <= 0) return;
  FHeight = height;
  FreeHandle();
  Change();
}

void TCustomImageList::SetMasked(bool masked) {
  ImagesNeeded();
  if (masked == FMasked) return;
  FMasked = masked;
  Rebuild();
  Change();
}

void TCustomImageList::SetBkColor(TColor color) {
  FBkColor = color;
  if (FHandle) ImageList_SetBkColor(FHandle, ImageListColor(color));
  Change();
}

void TCustomImageList::Rebuild() {
  if (!FHandle) return;
  TMemoryStream stream;
  WriteData(&stream);
  stream.SetPosition(0);
  ReadData(&stream);
}

void TCustomImageList::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TCustomImageList*>(source);
  if (!other) {
    TComponent::Assign(source);
    return;
  }
  TMemoryStream stream;
  other->WriteData(&stream);
  stream.SetPosition(0);
  ReadData(&stream);
  DrawingStyle = other->DrawingStyle;
  ImageType = other->ImageType;
  BlendColor = other->BlendColor;
}

int TCustomImageList::Add(TBitmap* image, TBitmap* mask) {
  if (!image || image->Empty()) return -1;
  const TLooseBitmap loose(image), looseMask(mask);
  const int index = ImageList_Add(Handle(), loose.Handle(), looseMask.Handle());
  if (index >= 0) Change();
  return index;
}

int TCustomImageList::AddMasked(TBitmap* image, TColor maskColor) {
  if (!image || image->Empty()) return -1;
  if (!FMasked) return Add(image, nullptr);
  if (maskColor == clDefault) maskColor = image->GetTransparentColor();
  // The list blacks out the masked pixels of the bitmap it is given: it gets a copy.
  const TLooseBitmap copy(image, TLooseBitmap::Written);
  const int index = ImageList_AddMasked(Handle(), copy.Handle(), ColorToRGB(maskColor));
  if (index >= 0) Change();
  return index;
}

int TCustomImageList::AddIcon(TIcon* icon) {
  if (!icon || icon->Empty()) return -1;
  const int index = ImageList_AddIcon(Handle(), icon->Handle());
  if (index >= 0) Change();
  return index;
}

void TCustomImageList::Insert(int index, TBitmap* image, TBitmap* mask) {
  if (index < 0 || index > Count()) throw EInvalidOperation("Image list index out of bounds");
  BeginUpdate();
  try {
    const int added = Add(image, mask);
    if (added >= 0) Move(added, index);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TCustomImageList::InsertIcon(int index, TIcon* icon) {
  if (index < 0 || index > Count()) throw EInvalidOperation("Image list index out of bounds");
  BeginUpdate();
  try {
    const int added = AddIcon(icon);
    if (added >= 0) Move(added, index);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TCustomImageList::Replace(int index, TBitmap* image, TBitmap* mask) {
  if (index < 0 || index >= Count()) throw EInvalidOperation("Image list index out of bounds");
  const TLooseBitmap loose(image), looseMask(mask);
  if (!ImageList_Replace(FHandle, index, loose.Handle(), looseMask.Handle()))
    throw EInvalidOperation("Failed to replace image");
  Change();
}

void TCustomImageList::ReplaceIcon(int index, TIcon* icon) {
  if (index < 0 || index >= Count()) throw EInvalidOperation("Image list index out of bounds");
  if (ImageList_ReplaceIcon(FHandle, index, icon->Handle()) < 0) throw EInvalidOperation("Failed to replace image");
  Change();
}

void TCustomImageList::Delete(int index) {
  if (index < 0 || index >= Count()) throw EInvalidOperation("Image list index out of bounds");
  ImageList_Remove(FHandle, index);
  for (int& overlay : FOverlays)
    if (overlay == index) overlay = -1;
    else if (overlay > index) --overlay;
  Change();
}

void TCustomImageList::Move(int from, int to) {
  const int count = Count();
  if (from < 0 || from >= count || to < 0 || to >= count) throw EInvalidOperation("Image list index out of bounds");
  if (from == to) return;
  // The images between shift by one, each put again where its neighbour was
  // (the list's own swap loses images on some systems).
  TBitmap moving, movingMask;
  Capture(from, moving, movingMask);
  const int step = from < to ? 1 : -1;
  for (int i = from; i != to; i += step) {
    TBitmap image, mask;
    Capture(i + step, image, mask);
    Put(i, image, mask);
  }
  Put(to, moving, movingMask);
  Change();
}

void TCustomImageList::Capture(int index, TBitmap& image, TBitmap& mask) {
  image.SetSize(FWidth, FHeight);
  image.Canvas()->Brush()->SetColor(clBlack);
  image.Canvas()->FillRect({0, 0, FWidth, FHeight});
  ImageList_DrawEx(FHandle, index, image.Canvas()->Handle(), 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_NORMAL);
  GetMask(index, &mask);
}

void TCustomImageList::Put(int index, TBitmap& image, TBitmap& mask) {
  const TLooseBitmap loose(&image), looseMask(FMasked ? &mask : nullptr);
  ImageList_Replace(FHandle, index, loose.Handle(), looseMask.Handle());
}

void TCustomImageList::Clear() {
  ImagesNeeded();
  if (FHandle) ImageList_Remove(FHandle, -1);
  for (int& overlay : FOverlays) overlay = -1;
  Change();
}

void TCustomImageList::GetBitmap(int index, TBitmap* image) {
  if (!image || index < 0 || index >= Count()) return;
  image->SetSize(FWidth, FHeight);
  TCanvas* canvas = image->Canvas();
  const RECT r{0, 0, FWidth, FHeight};
  canvas->FillRect(r);
  ImageList_Draw(FHandle, index, canvas->Handle(), 0, 0, ILD_NORMAL);
}

void TCustomImageList::GetMask(int index, TBitmap* mask) {
  if (!mask || index < 0 || index >= Count()) return;
  mask->SetSize(FWidth, FHeight);
  TCanvas* canvas = mask->Canvas();
  HDC dc = canvas->Handle();
  // The mask draws black where the image is and white where it is not.
  ::SetTextColor(dc, RGB(0, 0, 0));
  ::SetBkColor(dc, RGB(255, 255, 255));
  // The mask is drawn into what the bitmap held: it starts clear, or a
  // bitmap used for one image after another keeps the earlier solid parts.
  ::PatBlt(dc, 0, 0, FWidth, FHeight, WHITENESS);
  ImageList_Draw(FHandle, index, dc, 0, 0, ILD_MASK);
}

void TCustomImageList::GetIcon(int index, TIcon* icon) {
  if (!icon || index < 0 || index >= Count()) return;
  HICON h = ImageList_GetIcon(FHandle, index, ILD_NORMAL);
  if (h) icon->SetHandle(h);
}

bool TCustomImageList::Overlay(int index, int overlay) {
  if (overlay < 0 || overlay >= 15 || index < 0 || index >= Count()) return false;
  if (!ImageList_SetOverlayImage(FHandle, index, overlay + 1)) return false;
  FOverlays[overlay] = index;
  return true;
}

UINT TCustomImageList::DrawFlags(TDrawingStyle style, TImageType type) const {
  static const UINT styles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
  UINT flags = styles[style];
  if (type == itMask) flags |= ILD_MASK;
  return flags;
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) {
  Draw(canvas, x, y, index, DrawingStyle, ImageType, enabled);
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, TDrawingStyle style, TImageType type,
                            bool enabled) {
  // An index outside the list draws nothing.
  if (!canvas || index < 0 || index >= Count()) return;
  HDC dc = canvas->Handle();
  if (enabled) {
    ImageList_DrawEx(FHandle, index, dc, x, y, 0, 0, ImageListColor(FBkColor), ImageListColor(BlendColor),
                     DrawFlags(style, type));
    return;
  }
  // Disabled: the image's shape embossed in the system's grey.
  HICON icon = ImageList_GetIcon(FHandle, index, ILD_NORMAL);
  if (!icon) return;
  DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, x, y, FWidth, FHeight, DST_ICON | DSS_DISABLED);
  DestroyIcon(icon);
}

void TCustomImageList::DrawOverlay(TCanvas* canvas, int x, int y, int index, int overlay, bool enabled) {
  if (!canvas || index < 0 || index >= Count() || overlay < 0 || overlay >= 15) return;
  if (!enabled) {
    Draw(canvas, x, y, index, false);
    return;
  }
  ImageList_DrawEx(FHandle, index, canvas->Handle(), x, y, 0, 0, ImageListColor(FBkColor), ImageListColor(BlendColor),
                   DrawFlags(DrawingStyle, ImageType) | INDEXTOOVERLAYMASK(overlay + 1));
}

void TCustomImageList::RegisterChanges(TChangeLink* link) {
  if (std::find(FLinks.begin(), FLinks.end(), link) == FLinks.end()) FLinks.push_back(link);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* link) {
  FLinks.erase(std::remove(FLinks.begin(), FLinks.end(), link), FLinks.end());
}

void TCustomImageList::BeginUpdate() { ++FUpdateCount; }

void TCustomImageList::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0 && FChanged) Change();
}

void TCustomImageList::Change() {
  if (FUpdateCount > 0) {
    FChanged = true;
    return;
  }
  FChanged = false;
  // A user may unregister while it is told.
  const std::vector<TChangeLink*> links = FLinks;
  for (TChangeLink* link : links)
    if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end() && link->OnChange) link->OnChange();
  if (OnChange) OnChange(this);
}

void TCustomImageList::WriteData(TStream* stream) {
  const int count = Count();
  TStreamHeader header{};
  std::memcpy(header.Magic, kStreamMagic, sizeof header.Magic);
  header.Width = FWidth;
  header.Height = FHeight;
  header.Count = count;
  header.Masked = FMasked;
  header.BkColor = FBkColor;
  stream->WriteBuffer(&header, sizeof header);
  if (count == 0) return;
  TBitmap images(FWidth * count, FHeight), masks(FWidth * count, FHeight);
  masks.SetPixelFormat(pf24bit);
  images.Canvas()->Brush()->SetColor(clBlack);
  images.Canvas()->FillRect({0, 0, FWidth * count, FHeight});
  HDC maskDC = masks.Canvas()->Handle();
  ::SetTextColor(maskDC, RGB(0, 0, 0));
  ::SetBkColor(maskDC, RGB(255, 255, 255));
  for (int i = 0; i < count; ++i) {
    // Unmasked images draw whole; masked ones leave black where they are clear.
    ImageList_DrawEx(FHandle, i, images.Canvas()->Handle(), i * FWidth, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_NORMAL);
    if (FMasked) ImageList_Draw(FHandle, i, maskDC, i * FWidth, 0, ILD_MASK);
  }
  images.SaveToStream(stream);
  if (FMasked) masks.SaveToStream(stream);
  int32_t overlays[15];
  std::copy(std::begin(FOverlays), std::end(FOverlays), overlays);
  stream->WriteBuffer(overlays, sizeof overlays);
}

void TCustomImageList::ReadData(TStream* stream) {
  ImagesNeeded();
  TStreamHeader header{};
  if (stream->Read(&header, sizeof header) != static_cast<int>(sizeof header) ||
      std::memcmp(header.Magic, kStreamMagic, sizeof header.Magic) != 0 || header.Width <= 0 || header.Height <= 0 ||
      header.Width > 4096 || header.Height > 4096 || header.Count < 0 || header.Count > 65536)
    throw EReadError("Image list data are not valid");
  // Everything is read before the list changes, so damaged data leave it as it was.
  TBitmap images, masks;
  int32_t overlays[15];
  std::fill(std::begin(overlays), std::end(overlays), -1);
  if (header.Count > 0) {
    images.LoadFromStream(stream);
    if (header.Masked) masks.LoadFromStream(stream);
    if (images.GetWidth() < header.Width * header.Count || images.GetHeight() < header.Height ||
        (header.Masked && (masks.GetWidth() < images.GetWidth() || masks.GetHeight() < images.GetHeight())))
      throw EReadError("Image list data are not valid");
    if (stream->Read(overlays, sizeof overlays) != static_cast<int>(sizeof overlays))
      throw EReadError("Image list data are not valid");
  }
  FreeHandle();
  FWidth = header.Width;
  FHeight = header.Height;
  FMasked = header.Masked != 0;
  FBkColor = header.BkColor;
  CreateImageList(header.Count);
  if (header.Count > 0) {
    images.SetSize(header.Width * header.Count, header.Height);
    if (FMasked) masks.SetSize(header.Width * header.Count, header.Height);
    const TLooseBitmap looseImages(&images), looseMasks(FMasked ? &masks : nullptr);
    ImageList_Add(FHandle, looseImages.Handle(), looseMasks.Handle());
  }
  for (int i = 0; i < 15; ++i) {
    FOverlays[i] = -1;
    if (overlays[i] >= 0 && overlays[i] < header.Count) Overlay(overlays[i], i);
  }
  Change();
}

void TCustomImageList::DefineProperties(TFiler& filer) {
  TComponent::DefineProperties(filer);
  filer.DefineBinaryProperty(
      "Bitmap", [this](TStream& s) { ReadData(&s); }, [this](TStream& s) { WriteData(&s); }, Count() > 0);
}

// --- drag images --------------------------------------------------------------

namespace {
TDragImageList* g_dragImages = nullptr;
}  // namespace

TDragImageList* TDragImageList::DraggingList() { return g_dragImages; }

TDragImageList::~TDragImageList() { EndDrag(); }

bool TDragImageList::SetDragImage(int index, int hotSpotX, int hotSpotY) {
  if (index < 0 || index >= Count()) return false;
  FDragIndex = index;
  FHotSpot = {hotSpotX, hotSpotY};
  if (!FDragging) return true;
  // The system takes the image at the start: a drag under way starts again
  // where it is.
  POINT at{0, 0};
  ImageList_GetDragImage(&at, nullptr);
  HWND window = FLockWindow;
  EndDrag();
  return BeginDrag(window, at.x, at.y);
}

bool TDragImageList::BeginDrag(HWND window, int x, int y) {
  if (FDragging || FDragIndex < 0 || FDragIndex >= Count()) return false;
  if (g_dragImages) g_dragImages->EndDrag();
  if (!ImageList_BeginDrag(Handle(), FDragIndex, FHotSpot.x, FHotSpot.y)) return false;
  FDragging = true;
  g_dragImages = this;
  return DragLock(window, x, y);
}

bool TDragImageList::DragLock(HWND window, int x, int y) {
  if (!FDragging) return false;
  if (FLockWindow && FLockWindow == window) return DragMove(x, y);
  DragUnlock();
  if (!ImageList_DragEnter(window, x, y)) return false;
  FLockWindow = window;
  return true;
}

void TDragImageList::DragUnlock() {
  if (!FDragging || !FLockWindow) return;
  ImageList_DragLeave(FLockWindow);
  FLockWindow = nullptr;
}

bool TDragImageList::DragMove(int x, int y) { return FDragging && ImageList_DragMove(x, y); }

void TDragImageList::ShowDragImage() {
  if (FDragging) ImageList_DragShowNolock(TRUE);
}

void TDragImageList::HideDragImage() {
  if (FDragging) ImageList_DragShowNolock(FALSE);
}

bool TDragImageList::EndDrag() {
  if (!FDragging) return false;
  DragUnlock();
  ImageList_EndDrag();
  FDragging = false;
  if (g_dragImages == this) g_dragImages = nullptr;
  return true;
}

void TChangeLink::Set(TCustomImageList* images) {
  if (images == FImages) return;
  if (FImages) FImages->UnRegisterChanges(this);
  FImages = images;
  if (FImages) FImages->RegisterChanges(this);
}

CLASSLIB_DESCRIBE(TCustomImageList, c) {
  c.Property("Width", &TCustomImageList::GetWidth, &TCustomImageList::SetWidth).Default(16);
  c.Property("Height", &TCustomImageList::GetHeight, &TCustomImageList::SetHeight).Default(16);
  c.Property("Masked", &TCustomImageList::GetMasked, &TCustomImageList::SetMasked).Default(true);
  c.Property("BkColor", &TCustomImageList::GetBkColor, &TCustomImageList::SetBkColor).Type(ColorTypeInfo()).Default(clNone);
  c.Property("BlendColor", &TCustomImageList::BlendColor).Type(ColorTypeInfo()).Default(clNone);
  c.Property("DrawingStyle", &TCustomImageList::DrawingStyle).Default(dsNormal);
  c.Property("ImageType", &TCustomImageList::ImageType).Default(itImage);
  c.Property("OnChange", &TCustomImageList::OnChange);
}

CLASSLIB_DESCRIBE(TImageList, c) {}
CLASSLIB_DESCRIBE(TDragImageList, c) {}

void RegisterImgListClasses() { RegisterClasses({&TImageList::StaticClass(), &TDragImageList::StaticClass()}); }

}  // namespace classlib
