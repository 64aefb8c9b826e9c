// The shared image lists of tool-bar button glyphs: one list per image size,
// whose entries are taken and given back as buttons make and forget their
// state images, so that many buttons use few system image lists.
#pragma once

#include <memory>
#include <vector>

#include "classlib/ImgList.h"

namespace dialora {

class TGlyphList : public classlib::TImageList {
  CLASSLIB_CLASS(TGlyphList, classlib::TImageList)

 public:
  TGlyphList(int width, int height);
  // The first free entry; a blank one is appended when none is free.
  int TakeFreeSlot();
  int AddWithMask(classlib::TBitmap* image, classlib::TBitmap* mask);
  // The mask is made from the colour; an image smaller than the list's size
  // fails with "Invalid image size".
  int AddWithColorKey(classlib::TBitmap* image, classlib::TColor transparentColor);
  // The entry's picture stays until the slot is taken again.
  void ReleaseSlot(int index);
  int UsedCount() const { return FUsedCount; }
  bool Used(int index) const;

 private:
  std::vector<bool> FUsed;
  int FUsedCount = 0;
};

class TGlyphCache {
 public:
  // The list of that size, the newest first; made when there is none.
  TGlyphList* ListForSize(int width, int height);
  // A list without used entries is freed.
  void DropIfEmpty(TGlyphList* list);
  bool Empty() const { return FLists.empty(); }
  int Count() const { return static_cast<int>(FLists.size()); }

 private:
  std::vector<std::unique_ptr<TGlyphList>> FLists;
};

}  // namespace dialora
