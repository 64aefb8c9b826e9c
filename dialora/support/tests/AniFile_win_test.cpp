// Animated cursors as icons: frames from the fixture files, copies that own
// their icons, the frame strip, GIF images made from cursors, and the icon
// clipboard format.
#include <gtest/gtest.h>

#include <string>

#include <classlib/Classes.h>
#include <classlib/Graphics.h>

#include "AniFile.h"
#include "ClipIcon.h"
#include "GifImage.h"
#include "IcoList.h"
#include "fixtures.h"

namespace dialora {
namespace {

using namespace classlib;

using testing::FixturePath;

TEST(AnimatedCursor, FramesBecomeIcons) {
  TAnimatedCursorImage cursor;
  cursor.LoadFromFile(FixturePath("four.ani"));
  ASSERT_EQ(cursor.Count(), 4);
  EXPECT_EQ(cursor.Header.Steps, 4u);
  EXPECT_EQ(cursor.Title.size(), 255u);
  EXPECT_EQ(cursor.Creator, "the tests");
  EXPECT_EQ(cursor.MaxColors, 256);
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(cursor.Icons(i), nullptr);
    EXPECT_EQ(cursor.Icons(i)->GetWidth(), 16) << i;
    EXPECT_EQ(cursor.Frames(i)->Jiffies, 10u);
  }
  EXPECT_EQ(cursor.Frames(0)->HotSpot.x, 3);
  EXPECT_EQ(cursor.Frames(3)->HotSpot.x, 8);
  EXPECT_TRUE(cursor.Frames(3)->IsIcon);

  // A copy owns icons of its own.
  TAnimatedCursorImage copy;
  copy.Assign(&cursor);
  ASSERT_EQ(copy.Count(), 4);
  EXPECT_NE(copy.Icons(0)->Handle(), cursor.Icons(0)->Handle());
  cursor.Clear();
  EXPECT_EQ(cursor.Count(), 0);
  EXPECT_EQ(copy.Icons(2)->GetHeight(), 16);

  TIcon first;
  first.Assign(&copy);
  EXPECT_FALSE(first.Empty());

  TBitmap strip;
  strip.Assign(&copy);
  EXPECT_EQ(strip.GetWidth(), 64);
  EXPECT_EQ(strip.GetHeight(), 16);
  EXPECT_EQ(strip.GetPixelFormat(), pf8bit) << "reduced to 256 colours";
  TIconList list;
  int changes = 0;
  list.OnChange = [&](TObject*) { ++changes; };
  list.Assign(&copy);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(changes, 1) << "filled inside one update";
  TBitmap tall;
  copy.AssignToBitmap(&tall, clLime, false, true);
  EXPECT_EQ(tall.GetWidth(), 16);
  EXPECT_EQ(tall.GetHeight(), 64);
}

TEST(AnimatedCursor, DamagedFilesKeepWhatWasThere) {
  TAnimatedCursorImage cursor;
  cursor.LoadFromFile(FixturePath("sequence.ani"));
  ASSERT_EQ(cursor.Count(), 4);
  try {
    cursor.LoadFromFile(FixturePath("notanicon.ani"));
    ADD_FAILURE() << "a cursor without the icon attribute was read";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message, "Stream read error");
  }
  EXPECT_EQ(cursor.Count(), 4);
  TMemoryStream nothing;
  EXPECT_THROW(cursor.LoadFromStream(&nothing), EReadError);
}

// Steps that show one image share one system icon, so a long sequence of
// one image costs one icon; a copy keeps that sharing on icons of its own.
TEST(AnimatedCursor, StepsOfOneImageShareItsIcon) {
  const auto bytes = testing::WithSequence(testing::Fixture("four.ani"), std::vector<std::uint32_t>(8, 1));
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int>(bytes.size()));
  stream.SetPosition(0);
  TAnimatedCursorImage cursor;
  cursor.LoadFromStream(&stream);
  ASSERT_EQ(cursor.Count(), 11);  // the eight steps, and the three other images once each
  for (int i = 1; i < 8; ++i) EXPECT_EQ(cursor.Frames(i)->Icon()->Handle(), cursor.Frames(0)->Icon()->Handle()) << i;
  EXPECT_NE(cursor.Frames(8)->Icon()->Handle(), cursor.Frames(0)->Icon()->Handle());
  TAnimatedCursorImage copy;
  copy.Assign(&cursor);
  ASSERT_EQ(copy.Count(), 11);
  EXPECT_EQ(copy.Frames(3)->Icon()->Handle(), copy.Frames(0)->Icon()->Handle());
  EXPECT_NE(copy.Frames(0)->Icon()->Handle(), cursor.Frames(0)->Icon()->Handle());
}

TEST(AnimatedCursor, GifImagesPlayTheFrames) {
  TAnimatedCursorImage cursor;
  cursor.LoadFromFile(FixturePath("sequence.ani"));
  TGIFImage gif;
  gif.Assign(&cursor);
  ASSERT_EQ(gif.Count(), 4);
  // Jiffies 12, 24, 36 and the default 6, as milliseconds.
  const unsigned want[4] = {200, 400, 600, 100};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(gif.Frames(i)->AnimateInterval, want[i]) << i;
  EXPECT_EQ(gif.GetWidth(), 16);
  EXPECT_EQ(gif.Desc.BackgroundColor, TGIFColor(ColorToRGB(clWindow)));
  TMemoryStream saved;
  gif.SaveToStream(&saved);
  saved.SetPosition(0);
  TGIFImage back;
  back.LoadFromStream(&saved);
  EXPECT_EQ(back.Count(), 4);
  EXPECT_EQ(back.Frames(3)->AnimateInterval, 100u);
}

TEST(AnimatedCursor, IconClipboardFormatHoldsIcons) {
  const unsigned format = IconClipboardFormat();
  EXPECT_NE(format, 0u);
  ASSERT_NE(TPicture::ClipboardFormatClass(format), nullptr);
  EXPECT_EQ(TPicture::ClipboardFormatClass(format), &TIcon::StaticClass());
}

}  // namespace
}  // namespace dialora
