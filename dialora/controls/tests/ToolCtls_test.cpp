// Glyph lists hand out and take back entries; the cache keeps one list per
// size while any entry of it is used.
#include "ToolCtls.h"

#include <gtest/gtest.h>

using namespace classlib;
using namespace dialora;

namespace {

TEST(GlyphCache, SlotsAreReusedAndListsGoWhenEmpty) {
  TGlyphCache cache;
  TGlyphList* list = cache.ListForSize(16, 16);
  EXPECT_EQ(cache.ListForSize(16, 16), list);
  TGlyphList* other = cache.ListForSize(20, 18);
  EXPECT_NE(other, list);
  EXPECT_EQ(cache.Count(), 2);

  TBitmap red(16, 16);
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect({0, 0, 16, 16});
  red.Canvas()->SetPixels(0, 15, clFuchsia);
  EXPECT_EQ(list->AddWithColorKey(&red, clFuchsia), 0);
  EXPECT_EQ(list->AddWithColorKey(&red, clFuchsia), 1);
  EXPECT_EQ(list->Count(), 2);
  TBitmap back;
  list->GetBitmap(1, &back);
  EXPECT_EQ(back.Canvas()->Pixels(5, 5), clRed);
  TBitmap mask;
  list->GetMask(1, &mask);
  EXPECT_NE(mask.Canvas()->Pixels(0, 15), mask.Canvas()->Pixels(5, 5));

  // A released slot is taken again before the list grows.
  list->ReleaseSlot(0);
  list->ReleaseSlot(0);
  EXPECT_EQ(list->UsedCount(), 1);
  EXPECT_EQ(list->TakeFreeSlot(), 0);
  EXPECT_EQ(list->TakeFreeSlot(), 2);
  EXPECT_EQ(list->Count(), 3);

  TBitmap small(8, 8);
  try {
    list->AddWithColorKey(&small, clFuchsia);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message, "Invalid image size");
  }
  EXPECT_EQ(list->UsedCount(), 3);

  cache.DropIfEmpty(list);
  EXPECT_EQ(cache.Count(), 2);
  cache.DropIfEmpty(other);
  EXPECT_EQ(cache.Count(), 1);
  for (int i = 0; i < 3; ++i) list->ReleaseSlot(i);
  cache.DropIfEmpty(list);
  EXPECT_TRUE(cache.Empty());
}

}  // namespace
