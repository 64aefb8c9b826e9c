// The shared image lists of tool-bar button glyphs.
#include "ToolCtls.h"

#include <algorithm>

#include "classlib/SysUtils.h"

namespace dialora {

using namespace classlib;

TGlyphList::TGlyphList(int width, int height) : TImageList(nullptr) {
  SetWidth(width);
  SetHeight(height);
}

bool TGlyphList::Used(int index) const {
  return index >= 0 && index < static_cast<int>(FUsed.size()) && FUsed[static_cast<size_t>(index)];
}

int TGlyphList::TakeFreeSlot() {
  auto it = std::find(FUsed.begin(), FUsed.end(), false);
  int index;
  if (it != FUsed.end()) {
    index = static_cast<int>(it - FUsed.begin());
  } else {
    TBitmap blank(GetWidth(), GetHeight()), mask(GetWidth(), GetHeight());
    mask.SetMonochrome(true);
    index = Add(&blank, &mask);
    FUsed.resize(static_cast<size_t>(index) + 1, false);
  }
  FUsed[static_cast<size_t>(index)] = true;
  ++FUsedCount;
  return index;
}

int TGlyphList::AddWithMask(TBitmap* image, TBitmap* mask) {
  const int index = TakeFreeSlot();
  Replace(index, image, mask);
  return index;
}

int TGlyphList::AddWithColorKey(TBitmap* image, TColor transparentColor) {
  if (image->GetWidth() < GetWidth() || image->GetHeight() < GetHeight())
    throw EInvalidOperation("Invalid image size");
  const int index = TakeFreeSlot();
  try {
    // The list's own masked add works the mask out; the result replaces the
    // slot and the temporary entry goes again.
    const int temp = AddMasked(image, transparentColor);
    if (temp < 0) throw EInvalidOperation("Unable to Replace Image");
    TBitmap picture, mask;
    GetBitmap(temp, &picture);
    GetMask(temp, &mask);
    Delete(temp);
    Replace(index, &picture, &mask);
  } catch (const EInvalidOperation&) {
    ReleaseSlot(index);
    throw;
  } catch (const Exception&) {
    ReleaseSlot(index);
    throw EInvalidOperation("Unable to Replace Image");
  }
  return index;
}

void TGlyphList::ReleaseSlot(int index) {
  if (!Used(index)) return;
  FUsed[static_cast<size_t>(index)] = false;
  --FUsedCount;
}

TGlyphList* TGlyphCache::ListForSize(int width, int height) {
  for (auto it = FLists.rbegin(); it != FLists.rend(); ++it)
    if ((*it)->GetWidth() == width && (*it)->GetHeight() == height) return it->get();
  FLists.push_back(std::make_unique<TGlyphList>(width, height));
  return FLists.back().get();
}

void TGlyphCache::DropIfEmpty(TGlyphList* list) {
  if (!list || list->UsedCount() > 0) return;
  FLists.erase(std::remove_if(FLists.begin(), FLists.end(), [list](const auto& l) { return l.get() == list; }),
               FLists.end());
}

}  // namespace dialora

using dialora::TGlyphList;
CLASSLIB_DESCRIBE(TGlyphList, c) {}
