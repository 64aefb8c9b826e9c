// The shared check-image list of the tree control.
#include <classlib/WinApi.h>

#include <memory>

#include <classlib/Graphics.h>
#include <classlib/ImgList.h>

#include "TreeEx.h"

namespace dialora {

using namespace classlib;

namespace {

std::unique_ptr<TImageList> checkImages;

// Palette entries 7 and 8 of the 16-colour bitmap file: grey and light grey.
constexpr int ShadowEntryOffset = 82;
constexpr int FaceEntryOffset = 86;

void PutColour(TMemoryStream& stream, int offset, TColor color) {
  const COLORREF rgb = ColorToRGB(color);
  const std::uint8_t entry[4] = {GetBValue(rgb), GetGValue(rgb), GetRValue(rgb), 0};
  stream.SetPosition(offset);
  stream.WriteBuffer(entry, 4);
}

}  // namespace

void BuildCheckImages(TCustomImageList& images, std::uint32_t shadow, std::uint32_t face) {
  TBitmap strip;
  strip.LoadFromResourceName(GetModuleHandleA(nullptr), "CHECK_LIGHT");
  TMemoryStream stream;
  strip.SaveToStream(&stream);
  PutColour(stream, ShadowEntryOffset, shadow);
  PutColour(stream, FaceEntryOffset, face);
  stream.SetPosition(0);
  strip.LoadFromStream(&stream);

  images.Clear();
  const int size = strip.GetHeight();
  images.SetWidth(size);
  images.SetHeight(size);
  const TColor transparent = strip.Canvas()->Pixels(0, 0);
  for (int i = 0; size > 0 && i < strip.GetWidth() / size; ++i) {
    TBitmap picture(size, size);
    BitBlt(picture.Canvas()->Handle(), 0, 0, size, size, strip.Canvas()->Handle(), i * size, 0, SRCCOPY);
    images.AddMasked(&picture, transparent);
  }
}

TCustomImageList* CheckImages() {
  if (!checkImages) {
    auto images = std::make_unique<TImageList>(nullptr);
    BuildCheckImages(*images, clBtnShadow, clBtnFace);
    checkImages = std::move(images);
  }
  return checkImages.get();
}

void RebuildCheckImages() {
  if (checkImages) BuildCheckImages(*checkImages, clBtnShadow, clBtnFace);
}

void FreeCheckImages() { checkImages.reset(); }

}  // namespace dialora
