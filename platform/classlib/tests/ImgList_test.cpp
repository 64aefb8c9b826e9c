// Image lists: masked images drawn transparently, overlays, change links and
// the images through a stream; the clipboard's text, formats and pictures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "classlib/Clipbrd.h"
#include "classlib/Forms.h"
#include "classlib/ImgList.h"

using namespace classlib;

namespace {

// A 16x16 image: red with a magenta square in its top-left quarter.
void PaintSample(TBitmap& bitmap) {
  bitmap.SetSize(16, 16);
  TCanvas* c = bitmap.Canvas();
  c->Brush()->SetColor(clRed);
  c->FillRect({0, 0, 16, 16});
  c->Brush()->SetColor(clFuchsia);
  c->FillRect({0, 0, 8, 8});
}

// Draws image `index` on blue and reads a pixel of the clear and of the solid part.
std::pair<TColor, TColor> DrawOnBlue(TCustomImageList& list, int index) {
  TBitmap target(16, 16);
  target.Canvas()->Brush()->SetColor(clBlue);
  target.Canvas()->FillRect({0, 0, 16, 16});
  list.Draw(target.Canvas(), 0, 0, index);
  return {target.Canvas()->Pixels(2, 2), target.Canvas()->Pixels(12, 12)};
}

TEST(ImageList, AMaskedImageDrawsTransparently) {
  TImageList list(nullptr);
  TBitmap sample;
  PaintSample(sample);
  EXPECT_EQ(list.AddMasked(&sample, clFuchsia), 0);
  // The list blacks out masked pixels of what it gets: the caller's bitmap stays whole.
  EXPECT_EQ(sample.Canvas()->Pixels(2, 2), clFuchsia);

  // The same through an explicit mask: white where the image is clear.
  TBitmap mask(16, 16);
  mask.Canvas()->Brush()->SetColor(clBlack);
  mask.Canvas()->FillRect({0, 0, 16, 16});
  mask.Canvas()->Brush()->SetColor(clWhite);
  mask.Canvas()->FillRect({0, 0, 8, 8});
  TBitmap solid(16, 16);
  solid.Canvas()->Brush()->SetColor(clLime);
  solid.Canvas()->FillRect({0, 0, 16, 16});
  EXPECT_EQ(list.Add(&solid, &mask), 1);
  EXPECT_EQ(list.Count(), 2);

  EXPECT_EQ(DrawOnBlue(list, 0), std::make_pair(clBlue, clRed));
  EXPECT_EQ(DrawOnBlue(list, 1), std::make_pair(clBlue, clLime));
  // An index outside the list draws nothing.
  EXPECT_EQ(DrawOnBlue(list, 7), std::make_pair(clBlue, clBlue));

  // A mask read into a bitmap that held something else is the image's own.
  TBitmap read(16, 16);
  read.Canvas()->Brush()->SetColor(clBlack);
  read.Canvas()->FillRect({0, 0, 16, 16});
  list.GetMask(0, &read);
  EXPECT_EQ(read.Canvas()->Pixels(2, 2), clWhite);
  EXPECT_EQ(read.Canvas()->Pixels(12, 12), clBlack);

  // Unmasked, the image is drawn whole.
  list.SetMasked(false);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(DrawOnBlue(list, 0).first, clBlack);
  EXPECT_EQ(DrawOnBlue(list, 1).second, clLime);
}

TEST(ImageList, AWideBitmapAddsOneImagePerWidthAndImagesMoveAndGo) {
  TImageList list(nullptr);
  TBitmap strip(48, 16);
  const TColor colors[] = {clRed, clLime, clBlue};
  for (int i = 0; i < 3; ++i) {
    strip.Canvas()->Brush()->SetColor(colors[i]);
    strip.Canvas()->FillRect({i * 16, 0, i * 16 + 16, 16});
  }
  EXPECT_EQ(list.Add(&strip, nullptr), 0);
  ASSERT_EQ(list.Count(), 3);
  list.Move(0, 2);
  TBitmap image;
  list.GetBitmap(0, &image);
  EXPECT_EQ(image.Canvas()->Pixels(8, 8), clLime);
  list.GetBitmap(2, &image);
  EXPECT_EQ(image.Canvas()->Pixels(8, 8), clRed);
  list.Delete(0);
  list.GetBitmap(0, &image);
  EXPECT_EQ(image.Canvas()->Pixels(8, 8), clBlue);
  EXPECT_THROW(list.Delete(5), EInvalidOperation);

  TIcon icon;
  list.GetIcon(1, &icon);
  ASSERT_FALSE(icon.Empty());
  EXPECT_EQ(list.AddIcon(&icon), 2);
  list.GetBitmap(2, &image);
  EXPECT_EQ(image.Canvas()->Pixels(8, 8), clRed);
}

// A bitmap that no canvas holds is lent to the list, not copied: the list
// must still take the picture, and the bitmap must stay the caller's whole
// (neither deleted nor changed), its canvas drawing again afterwards.
TEST(ImageList, ABitmapLentToTheListStaysTheCallers) {
  TImageList list(nullptr);
  TBitmap picture(16, 16), mask(16, 16);
  picture.Canvas()->Brush()->SetColor(clLime);
  picture.Canvas()->FillRect({0, 0, 16, 16});
  mask.Canvas()->Brush()->SetColor(clBlack);
  mask.Canvas()->FillRect({0, 0, 16, 16});
  mask.Canvas()->Brush()->SetColor(clWhite);
  mask.Canvas()->FillRect({0, 0, 8, 8});
  struct Case {
    const char* what;
    bool dormant;
  };
  for (const Case& c : {Case{"held by its canvas", false}, Case{"dormant", true}}) {
    SCOPED_TRACE(c.what);
    const HBITMAP handle = picture.Handle();
    if (c.dormant) {
      picture.Dormant();
      mask.Dormant();
      EXPECT_FALSE(picture.CanvasAllocated());
    }
    const int index = list.Add(&picture, &mask);
    ASSERT_GE(index, 0);
    EXPECT_EQ(DrawOnBlue(list, index), std::make_pair(clBlue, clLime));
    list.Replace(index, &picture, &mask);
    EXPECT_EQ(DrawOnBlue(list, index), std::make_pair(clBlue, clLime));
    EXPECT_EQ(picture.Handle(), handle);
    EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(picture.Canvas()->Pixels(2, 2), clLime);
    EXPECT_EQ(mask.Canvas()->Pixels(2, 2), clWhite);
    picture.Canvas()->SetPixels(3, 3, clRed);
    EXPECT_EQ(picture.Canvas()->Pixels(3, 3), clRed);
    picture.Canvas()->SetPixels(3, 3, clLime);
  }
  // The masked add blacks out what it is given: it still gets a copy.
  picture.Dormant();
  picture.Canvas()->Brush()->SetColor(clFuchsia);
  picture.Canvas()->FillRect({0, 0, 8, 8});
  picture.Dormant();
  ASSERT_GE(list.AddMasked(&picture, clFuchsia), 0);
  EXPECT_EQ(picture.Canvas()->Pixels(2, 2), clFuchsia);
}

TEST(ImageList, AnOverlayDrawsOverItsImage) {
  TImageList list(nullptr);
  TBitmap base(16, 16), mark(16, 16);
  base.Canvas()->Brush()->SetColor(clRed);
  base.Canvas()->FillRect({0, 0, 16, 16});
  // The mark covers only the bottom-right quarter.
  mark.Canvas()->Brush()->SetColor(clFuchsia);
  mark.Canvas()->FillRect({0, 0, 16, 16});
  mark.Canvas()->Brush()->SetColor(clYellow);
  mark.Canvas()->FillRect({8, 8, 16, 16});
  list.AddMasked(&base, clFuchsia);
  list.AddMasked(&mark, clFuchsia);
  ASSERT_TRUE(list.Overlay(1, 0));
  EXPECT_FALSE(list.Overlay(9, 0));
  TBitmap target(16, 16);
  list.DrawOverlay(target.Canvas(), 0, 0, 0, 0);
  EXPECT_EQ(target.Canvas()->Pixels(2, 2), clRed);
  EXPECT_EQ(target.Canvas()->Pixels(12, 12), clYellow);
}

TEST(ImageList, UsersHearOfChangesAndOfTheListsEnd) {
  auto* list = new TImageList(nullptr);
  TChangeLink link;
  int changes = 0;
  link.OnChange = [&] { ++changes; };
  link.Set(list);
  TBitmap sample;
  PaintSample(sample);
  list->AddMasked(&sample, clFuchsia);
  EXPECT_EQ(changes, 1);
  list->BeginUpdate();
  list->AddMasked(&sample, clFuchsia);
  list->AddMasked(&sample, clFuchsia);
  list->EndUpdate();
  EXPECT_EQ(changes, 2);
  delete list;
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(link.Images(), nullptr);
}

// A list that makes its two images only when they are first asked for.
class TLateList : public TImageList {
 public:
  TLateList() : TImageList(nullptr) { SetImagesPending(true); }
  int made = 0;

 protected:
  void MakePendingImages() override {
    ++made;
    TBitmap sample;
    PaintSample(sample);
    AddMasked(&sample, clFuchsia);
    AddMasked(&sample, clFuchsia);
  }
};

TEST(ImageList, PendingImagesAreMadeOnceWhenFirstAskedForAndTellNoUser) {
  struct Case {
    const char* first;
    std::function<void(TLateList&)> use;
    int count;  // afterwards
  };
  TBitmap sample;
  PaintSample(sample);
  const Case cases[] = {
      {"Count", [](TLateList& l) { l.Count(); }, 2},
      {"Handle", [](TLateList& l) { ImageList_GetImageCount(l.Handle()); }, 2},
      {"Draw", [](TLateList& l) { EXPECT_EQ(DrawOnBlue(l, 1), std::make_pair(clBlue, clRed)); }, 2},
      {"AddMasked", [&](TLateList& l) { EXPECT_EQ(l.AddMasked(&sample, clFuchsia), 2) << "after the pending ones"; }, 3},
      {"Clear", [](TLateList& l) { l.Clear(); }, 0},
      {"SetWidth", [](TLateList& l) { l.SetWidth(32); }, 0},
  };
  for (const Case& c : cases) {
    TLateList list;
    TChangeLink link;
    int changes = 0;
    link.OnChange = [&] { ++changes; };
    link.Set(&list);
    EXPECT_FALSE(list.HandleAllocated()) << c.first;
    EXPECT_EQ(list.made, 0) << c.first;
    c.use(list);
    EXPECT_EQ(list.made, 1) << c.first;
    EXPECT_EQ(list.Count(), c.count) << c.first;
    EXPECT_EQ(list.made, 1) << c.first;
    // Only what the user did is told, not the making of the images.
    EXPECT_EQ(changes, c.count == 2 ? 0 : 1) << c.first;
  }
}

TEST(ImageList, ImagesGoThroughAStreamAndDamagedDataLeaveTheListAlone) {
  TImageList list(nullptr);
  list.SetWidth(16);
  TBitmap sample;
  PaintSample(sample);
  list.AddMasked(&sample, clFuchsia);
  TBitmap green(16, 16);
  green.Canvas()->Brush()->SetColor(clLime);
  green.Canvas()->FillRect({0, 0, 16, 16});
  list.AddMasked(&green, clNone);
  list.Overlay(1, 2);
  TMemoryStream stream;
  list.WriteData(&stream);

  TImageList copy(nullptr);
  stream.SetPosition(0);
  copy.ReadData(&stream);
  EXPECT_EQ(copy.Count(), 2);
  EXPECT_EQ(DrawOnBlue(copy, 0), std::make_pair(clBlue, clRed));
  EXPECT_EQ(DrawOnBlue(copy, 1), std::make_pair(clLime, clLime));

  // Cut short: an error, and the list keeps what it had.
  const std::string bytes(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
  for (size_t keep : {size_t{3}, size_t{30}, bytes.size() / 2, bytes.size() - 4}) {
    TMemoryStream damaged;
    damaged.WriteBuffer(bytes.data(), static_cast<int>(keep));
    damaged.SetPosition(0);
    EXPECT_ANY_THROW(copy.ReadData(&damaged)) << keep;
    EXPECT_EQ(copy.Count(), 2) << keep;
    EXPECT_EQ(DrawOnBlue(copy, 0), std::make_pair(clBlue, clRed)) << keep;
  }
}

// The drag image drawn over a window of ours, read back from the window: it
// shows with its hot spot at the point, follows, hides and ends.
TEST(DragImageList, ShowsItsImageAtTheHotSpotOverTheLockedWindow) {
  std::unique_ptr<TForm> form(NewForm<TForm>(Application));
  form->SetBounds(300, 300, 240, 160);
  form->SetColor(clWhite);
  form->Show();
  form->Update();
  TDragImageList images(nullptr);
  images.SetWidth(32);
  images.SetHeight(32);
  EXPECT_FALSE(images.BeginDrag(form->Handle(), 50, 50));  // no image yet
  TBitmap blue(32, 32);
  blue.Canvas()->Brush()->SetColor(clBlue);
  blue.Canvas()->FillRect({0, 0, 32, 32});
  images.Add(&blue, nullptr);
  EXPECT_FALSE(images.SetDragImage(1, 0, 0));
  ASSERT_TRUE(images.SetDragImage(0, 2, 2));

  HWND wnd = form->Handle();
  HDC dc = GetWindowDC(wnd);
  auto at = [&](int x, int y) { return static_cast<TColor>(GetPixel(dc, x, y)); };
  // The system may draw the image blended into what lies under it.
  const auto bluish = [](TColor c) { return GetBValue(c) > 0xC0 && GetRValue(c) < 0x80 && GetGValue(c) < 0x80; };
  ASSERT_TRUE(images.BeginDrag(wnd, 60, 70));
  EXPECT_TRUE(images.Dragging());
  EXPECT_EQ(TDragImageList::DraggingList(), &images);
  POINT pos{}, hot{};
  EXPECT_NE(ImageList_GetDragImage(&pos, &hot), nullptr);
  EXPECT_EQ(pos.x, 60);
  EXPECT_EQ(pos.y, 70);
  EXPECT_EQ(hot.x, 2);
  EXPECT_EQ(hot.y, 2);
  // The image's top-left corner lies 2, 2 above and left of the point.
  EXPECT_TRUE(bluish(at(58, 68)));
  EXPECT_EQ(at(57, 67), clWhite);
  EXPECT_TRUE(bluish(at(89, 99)));
  images.HideDragImage();
  EXPECT_EQ(at(70, 80), clWhite);
  images.ShowDragImage();
  EXPECT_TRUE(bluish(at(70, 80)));
  ASSERT_TRUE(images.DragMove(150, 70));
  EXPECT_EQ(at(70, 80), clWhite);
  EXPECT_TRUE(bluish(at(160, 80)));
  EXPECT_TRUE(images.EndDrag());
  EXPECT_FALSE(images.Dragging());
  EXPECT_EQ(TDragImageList::DraggingList(), nullptr);
  EXPECT_EQ(ImageList_GetDragImage(nullptr, nullptr), nullptr);
  EXPECT_EQ(at(160, 80), clWhite);
  ReleaseDC(wnd, dc);
}

TEST(Clipboard, TextFormatsAndPicturesGoOnAndComeBack) {
  TClipboard* clipboard = Clipboard();
  clipboard->SetAsText("line one\rline two");
  EXPECT_TRUE(clipboard->HasFormat(CF_TEXT));
  EXPECT_EQ(clipboard->GetAsText(), "line one\rline two");

  const UINT format = RegisterClipboardFormatName("Test Layer Data");
  EXPECT_NE(format, 0u);
  EXPECT_EQ(RegisterClipboardFormatName("Test Layer Data"), format);
  // Several formats at once while the clipboard stays open.
  clipboard->Open();
  clipboard->SetAsText("both");
  clipboard->SetBuffer(format, "\x01\x02\x00\x03", 4);
  clipboard->Close();
  EXPECT_EQ(clipboard->GetAsText(), "both");
  EXPECT_EQ(clipboard->GetBuffer(format).substr(0, 4), std::string("\x01\x02\x00\x03", 4));
  bool listed = false;
  for (int i = 0; i < clipboard->FormatCount(); ++i) listed = listed || clipboard->Formats(i) == format;
  EXPECT_TRUE(listed);

  TBitmap sample;
  PaintSample(sample);
  clipboard->Assign(&sample);
  EXPECT_TRUE(clipboard->HasFormat(CF_DIB));
  EXPECT_FALSE(clipboard->HasFormat(format));
  TBitmap back;
  back.Assign(clipboard);
  EXPECT_EQ(back.GetWidth(), 16);
  EXPECT_EQ(back.Canvas()->Pixels(2, 2), clFuchsia);
  EXPECT_EQ(back.Canvas()->Pixels(12, 12), clRed);

  clipboard->Clear();
  EXPECT_FALSE(clipboard->HasFormat(CF_TEXT));
  EXPECT_EQ(clipboard->GetAsText(), "");
  EXPECT_THROW(back.Assign(clipboard), EClipboardError);
}

}  // namespace
