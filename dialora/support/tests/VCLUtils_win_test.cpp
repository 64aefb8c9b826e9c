// The Windows helpers of the support components: transparent and embossed
// drawing, checker bitmaps, text fitting, memory blocks, queued messages and
// the error helpers.
#include <gtest/gtest.h>

#include <memory>

#include <classlib/Dialogs.h>
#include <classlib/ExtCtrls.h>
#include <classlib/Forms.h>

#include "SupConst.h"
#include "VCLUtils.h"

namespace dialora {
namespace {

using namespace classlib;

constexpr TColor Red = 0x0000FF, Blue = 0xFF0000, White = 0xFFFFFF, Black = 0x000000, Green = 0x00FF00;

std::unique_ptr<TBitmap> Filled(int w, int h, TColor color) {
  auto bitmap = std::make_unique<TBitmap>(w, h);
  bitmap->Canvas()->Brush()->SetColor(color);
  const RECT all{0, 0, w, h};
  bitmap->Canvas()->FillRect(all);
  return bitmap;
}

TEST(VCLUtilsDrawing, CheckerBrush) {
  std::unique_ptr<TBitmap> checker(MakeCheckerBrushBitmap(Red, Blue));
  ASSERT_EQ(checker->GetWidth(), 8);
  ASSERT_EQ(checker->GetHeight(), 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(checker->Canvas()->Pixels(x, y), (x % 2 == y % 2) ? Blue : Red) << x << "," << y;
}

TEST(VCLUtilsDrawing, TransparentColours) {
  // Blue with a red bottom-left pixel and a red one in the middle.
  auto picture = Filled(4, 4, Blue);
  picture->Canvas()->SetPixels(0, 3, Red);
  picture->Canvas()->SetPixels(2, 1, Red);
  struct Case {
    TColor transparent;
    TColor atMiddle, atCorner, atBlue;
  };
  const Case cases[] = {
      {TransparentDefault, White, White, Blue},  // the bottom-left pixel's colour
      {Red, White, White, Blue},
      {Blue, Red, Red, White},
      {TransparentNone, Red, Red, Blue},
  };
  for (const Case& c : cases) {
    auto target = Filled(8, 8, White);
    DrawBitmapTransparent(target->Canvas(), picture.get(), c.transparent, 2, 2, 0, 0);
    EXPECT_EQ(target->Canvas()->Pixels(4, 3), c.atMiddle) << std::hex << c.transparent;
    EXPECT_EQ(target->Canvas()->Pixels(2, 5), c.atCorner) << std::hex << c.transparent;
    EXPECT_EQ(target->Canvas()->Pixels(3, 3), c.atBlue) << std::hex << c.transparent;
    EXPECT_EQ(target->Canvas()->Pixels(1, 1), White);  // outside the picture
  }
  // Part of the picture, stretched to twice its size.
  auto target = Filled(8, 8, White);
  DrawBitmapRectTransparent(target->Canvas(), 0, 0, 4, 4, RECT{2, 0, 4, 2}, picture.get(), Red);
  EXPECT_EQ(target->Canvas()->Pixels(0, 0), Blue);
  EXPECT_EQ(target->Canvas()->Pixels(3, 3), Blue);
  EXPECT_EQ(target->Canvas()->Pixels(0, 2), White);  // source (2, 1) is red
  EXPECT_EQ(target->Canvas()->Pixels(5, 5), White);
}

TEST(VCLUtilsDrawing, DisabledBitmapIsEmbossed) {
  auto picture = Filled(6, 6, White);
  const RECT square{1, 1, 3, 3};
  picture->Canvas()->Brush()->SetColor(Black);
  picture->Canvas()->FillRect(square);
  std::unique_ptr<TBitmap> disabled(MakeDisabledBitmap(picture.get(), White, Green, true, Blue, Red));
  TCanvas* c = disabled->Canvas();
  EXPECT_EQ(c->Pixels(0, 0), Green);  // transparent: the back colour
  EXPECT_EQ(c->Pixels(1, 1), Blue);   // the shadow over the picture
  EXPECT_EQ(c->Pixels(2, 2), Blue);
  EXPECT_EQ(c->Pixels(3, 3), Red);    // the highlight one pixel lower right
  EXPECT_EQ(c->Pixels(5, 5), Green);
  std::unique_ptr<TBitmap> flat(MakeDisabledBitmap(picture.get(), White, Green, false, Blue, Red));
  EXPECT_EQ(flat->Canvas()->Pixels(3, 3), Green);
}

TEST(VCLUtilsDrawing, FitTextWithEllipsis) {
  auto bitmap = Filled(10, 10, White);
  TCanvas* canvas = bitmap->Canvas();
  const std::string text = "A rather long file name.dlr";
  EXPECT_EQ(FitTextWithEllipsis(text, canvas, 10000), text);
  EXPECT_EQ(FitTextWithEllipsis(text, canvas, canvas->TextWidth("...") - 1), "...");
  const int width = canvas->TextWidth("A rather long") + 1;
  const std::string fitted = FitTextWithEllipsis(text, canvas, width);
  EXPECT_LE(canvas->TextWidth(fitted), width);
  EXPECT_EQ(fitted.substr(fitted.size() - 3), "...");
  EXPECT_EQ(text.compare(0, fitted.size() - 3, fitted, 0, fitted.size() - 3), 0);
  EXPECT_EQ(ToPaletteRelativeColor(clWindow) & 0xFF000000, 0x02000000u);
  EXPECT_EQ(RectWidth(RECT{2, 3, 10, 7}), 8);
  EXPECT_EQ(RectHeight(RECT{2, 3, 10, 7}), 4);
}

TEST(VCLUtilsDrawing, DisabledListImage) {
  TImageList images(nullptr);
  images.SetWidth(4);
  images.SetHeight(4);
  auto picture = Filled(4, 4, White);
  picture->Canvas()->SetPixels(1, 1, Black);
  picture->Canvas()->SetPixels(2, 1, Black);
  images.AddMasked(picture.get(), White);
  auto target = Filled(8, 8, Green);
  DrawDisabledListImage(&images, target->Canvas(), 2, 2, 0, Red, Blue, true);
  TCanvas* c = target->Canvas();
  EXPECT_EQ(c->Pixels(3, 3), Blue);   // the shadow over the picture
  EXPECT_EQ(c->Pixels(5, 4), Red);    // the highlight one lower right
  EXPECT_EQ(c->Pixels(2, 2), Green);  // the image's transparent part
  EXPECT_EQ(c->Brush()->GetColor(), Green);
}

// What lies under a control: its parent's colour and the window-less
// siblings before it.
TEST(VCLUtilsDrawing, ParentBackground) {
  std::unique_ptr<TForm> form(NewForm<TForm>(Application));
  form->SetColor(Red);
  auto* shape = new TShape(form.get());
  shape->SetParent(form.get());
  shape->SetBounds(0, 0, 15, 40);
  shape->Brush()->SetColor(Blue);
  shape->Pen()->SetColor(Blue);
  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(10, 10, 20, 20);
  form->Show();
  auto under = Filled(20, 20, White);
  PaintParentBackground(panel, under->Canvas());
  EXPECT_EQ(under->Canvas()->Pixels(2, 5), Blue);   // the shape at (12, 15)
  EXPECT_EQ(under->Canvas()->Pixels(15, 15), Red);  // the form at (25, 25)
  EXPECT_FALSE(form->ControlState.Contains(csPaintCopy));
  PaintParentBackground(nullptr, under->Canvas());
}

TEST(SupConst, CursorsAreRegistered) {
  InitSupConst();
  const HCURSOR hand = Screen->Cursors(CursorHand);
  const HCURSOR drag = Screen->Cursors(CursorDragHand);
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(drag, nullptr);
  EXPECT_NE(hand, drag);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(hand, &info));
  EXPECT_EQ(info.xHotspot, 10u);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
}

TEST(VCLUtilsMemory, Blocks) {
  EXPECT_EQ(AllocZeroedBlock(0), nullptr);
  void* none = nullptr;
  FreeBlock(none);
  void* block = AllocZeroedBlock(13);
  ASSERT_NE(block, nullptr);
  const char zeros[13] = {};
  EXPECT_TRUE(SameBytes(block, zeros, 13));
  CopyBytes("abcdefg", OffsetPointer(block, 3), 7);
  EXPECT_FALSE(SameBytes(block, zeros, 13));
  EXPECT_TRUE(SameBytes(OffsetPointer(block, 3), "abcdefg", 7));
  FreeBlock(block);
  EXPECT_EQ(block, nullptr);
}

TEST(VCLUtilsMessages, RemovingAQueuedQuitPostsItAgain) {
  const HWND wnd = AllocateHWnd([](TMessage& m) { m.Result = DefWindowProcA(nullptr, m.Msg, m.WParam, m.LParam); });
  PostMessageA(wnd, WM_USER + 7, 0, 0);
  PostMessageA(wnd, WM_USER + 7, 1, 0);
  RemoveQueuedMessage(wnd, WM_USER + 7);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, wnd, WM_USER + 7, WM_USER + 7, PM_REMOVE));
  EXPECT_EQ(m.wParam, 1u);
  EXPECT_FALSE(PeekMessageA(&m, wnd, WM_USER + 7, WM_USER + 7, PM_REMOVE));

  PostQuitMessage(5);
  RemoveQueuedMessage(nullptr, WM_QUIT);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(m.wParam, 5u);
  // A removal of another message that meets a pending quit request, which
  // the system hands out whatever the filter, loses neither.
  PostMessageA(wnd, WM_USER + 7, 2, 0);
  PostQuitMessage(6);
  RemoveQueuedMessage(wnd, WM_USER + 7);
  RemoveQueuedMessage(wnd, WM_USER + 7);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(m.wParam, 6u);
  EXPECT_FALSE(PeekMessageA(&m, wnd, WM_USER + 7, WM_USER + 7, PM_REMOVE));
  DeallocateHWnd(wnd);
}

TEST(VCLUtilsErrors, Win32ErrorsAndNotImplemented) {
  RaiseOnWin32Error(0);
  try {
    RaiseOnWin32Error(ERROR_FILE_NOT_FOUND);
    ADD_FAILURE();
  } catch (const EOSError& e) {
    EXPECT_EQ(e.ErrorCode, unsigned(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(e.Message.rfind("Win32 Error.  Code: 2.\n", 0), 0u) << e.Message;
    EXPECT_GT(e.Message.size(), std::string("Win32 Error.  Code: 2.\n").size());
  }
  TPromptScript script;
  script.Answer(mrOk);
  EXPECT_THROW(ReportNotImplemented(), EAbort);
  ASSERT_EQ(script.Requests.size(), 1u);
  EXPECT_EQ(script.Requests[0].Text, "Function not yet implemented");
  EXPECT_EQ(script.Requests[0].DlgType, mtInformation);
}

}  // namespace
}  // namespace dialora
