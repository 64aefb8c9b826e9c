// The animated GIF control on a form made from its form resource: frame
// delays, frames composed with their disposal (read back from what the
// control painted), the size it takes from the image, and playing through
// its frames from the timer, drawn on the user-interface thread or the
// timer's own.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "GIFCtrl.h"
#include "classlib/FormResource.h"
#include "classlib/Forms.h"
#include "classlib/Threads.h"
#include "wintest.h"

using namespace classlib;
using dialora::TGIFAnimator;
using dialora::TGIFImage;

namespace {

class TAniForm : public TForm {
  CLASSLIB_CLASS(TAniForm, TForm)

 public:
  explicit TAniForm(TComponent* AOwner) : TForm(AOwner) {}
  TGIFAnimator* Ani = nullptr;
  TGIFAnimator* FromResource = nullptr;
  std::vector<int> Frames;
  std::vector<DWORD> Threads;
  int Starts = 0, Stops = 0, Changes = 0;
  void AniFrameChanged(TObject*) {
    Frames.push_back(Ani->GetFrameIndex());
    Threads.push_back(GetCurrentThreadId());
  }
  void AniStart(TObject*) { ++Starts; }
  void AniStop(TObject*) { ++Stops; }
  void AniChange(TObject*) { ++Changes; }
};

}  // namespace

CLASSLIB_DESCRIBE(TAniForm, c) {
  c.Field("Ani", &TAniForm::Ani);
  c.Field("FromResource", &TAniForm::FromResource);
  c.Method("AniFrameChanged", &TAniForm::AniFrameChanged);
  c.Method("AniStart", &TAniForm::AniStart);
  c.Method("AniStop", &TAniForm::AniStop);
  c.Method("AniChange", &TAniForm::AniChange);
}

namespace {

const char* const kAniForm = R"FORM(
TAniForm AniForm {
  Caption = "Animation" ClientWidth = 200 ClientHeight = 120 Color = clBtnFace
  TGIFAnimator Ani {
    Left = 10 Top = 10 Transparent = False
    OnFrameChanged = AniFrameChanged OnStart = AniStart OnStop = AniStop OnChange = AniChange
  }
  TGIFAnimator FromResource { Left = 150 Top = 10 Image = resource "ANIMGIF" }
}
)FORM";

struct FrameSpec {
  TColor colour;
  RECT at;  // left, top, right, bottom on the logical screen
  std::uint32_t interval;
  std::uint8_t disposal;
};

// A GIF of solid frames, encoded and read back as a file would be.
std::unique_ptr<TGIFImage> MakeGif(const std::vector<FrameSpec>& specs) {
  TGIFImage built;
  for (const FrameSpec& s : specs) {
    TBitmap b(s.at.right - s.at.left, s.at.bottom - s.at.top);
    b.Canvas()->Brush()->SetColor(s.colour);
    b.Canvas()->FillRect({0, 0, b.GetWidth(), b.GetHeight()});
    built.AddFrame(&b);
  }
  for (int i = 0; i < built.Count(); ++i) {
    const FrameSpec& s = specs[static_cast<std::size_t>(i)];
    built.Frames(i)->Left = s.at.left;
    built.Frames(i)->Top = s.at.top;
    built.Frames(i)->AnimateInterval = s.interval;
    built.Frames(i)->DisposalMethod = s.disposal;
  }
  built.GrowScreen(*built.Frames(0));
  TMemoryStream stream;
  built.SaveToStream(&stream);
  stream.SetPosition(0);
  auto gif = std::make_unique<TGIFImage>();
  gif->LoadFromStream(&stream);
  return gif;
}

TColor RGBOf(TColor c) { return static_cast<TColor>(ColorToRGB(c)); }

class GIFAnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses({&TAniForm::StaticClass()});
    dialora::RegisterGIFCtrlClasses();
    form = NewForm<TAniForm>(Application);
    ReadComponentText(form, kAniForm);
    form->Show();
    ASSERT_TRUE(wintest::PumpUntil([&] { return form->Showing(); }));
    wintest::PumpPending();
  }
  void TearDown() override { delete form; }

  // What the control paints, as the screen would get it.
  TColor Painted(int x, int y) {
    TBitmap target(form->Ani->GetWidth(), form->Ani->GetHeight());
    form->Ani->Perform(WM_PAINT, reinterpret_cast<WPARAM>(target.Canvas()->Handle()), 0);
    return target.Canvas()->Pixels(x, y);
  }

  TAniForm* form = nullptr;
};

TEST_F(GIFAnimatorTest, FrameDelaysAreClampedAndOneFrameNeverMoves) {
  auto gif = MakeGif({{clRed, {0, 0, 8, 8}, 10, 1}, {clLime, {0, 0, 8, 8}, 20000, 1}, {clBlue, {0, 0, 8, 8}, 300, 1}});
  form->Ani->SetImage(gif.get());
  EXPECT_EQ(form->Ani->FrameDelay(0), 50);
  EXPECT_EQ(form->Ani->FrameDelay(1), 10000);
  EXPECT_EQ(form->Ani->FrameDelay(2), 300);
  EXPECT_EQ(form->Ani->FrameDelay(3), 0);
  form->Ani->SetFrameIndex(2);
  EXPECT_EQ(form->Ani->Timer()->GetInterval(), 300u);
  for (int bad : {3, -1}) {
    form->Ani->SetFrameIndex(bad);
    EXPECT_EQ(form->Ani->GetFrameIndex(), 2) << bad;
  }
  auto still = MakeGif({{clRed, {0, 0, 8, 8}, 100, 1}});
  form->Ani->SetImage(still.get());
  EXPECT_EQ(form->Ani->FrameDelay(0), 0);
}

TEST_F(GIFAnimatorTest, NewImageResetsTheFrameAndSizesTheControl) {
  EXPECT_EQ(form->Ani->GetWidth(), 105) << "its size before an image";
  auto gif = MakeGif({{clRed, {0, 0, 30, 20}, 100, 1}, {clLime, {0, 0, 30, 20}, 100, 1}});
  form->Ani->SetImage(gif.get());
  EXPECT_EQ(form->Ani->GetWidth(), 30);
  EXPECT_EQ(form->Ani->GetHeight(), 20);
  EXPECT_EQ(form->Ani->GetLeft(), 10);
  EXPECT_EQ(form->Changes, 1);
  form->Ani->SetFrameIndex(1);
  EXPECT_EQ(form->Frames, std::vector<int>{1});
  form->Ani->SetImage(gif.get());
  EXPECT_EQ(form->Ani->GetFrameIndex(), 0);
  EXPECT_EQ(Painted(5, 5), RGBOf(clRed));
  // Without AutoSize the control keeps its size; centred, the frame sits in the middle.
  form->Ani->SetAutoSize(false);
  form->Ani->SetBounds(10, 10, 50, 40);
  form->Ani->SetCenter(true);
  EXPECT_EQ(Painted(25, 20), RGBOf(clRed));
  EXPECT_EQ(Painted(5, 5), RGBOf(clBtnFace)) << "the control's colour around it";
  form->Ani->SetCenter(false);
  form->Ani->SetStretch(true);
  EXPECT_EQ(Painted(45, 35), RGBOf(clRed));
}

TEST_F(GIFAnimatorTest, FramesAreComposedWithTheDisposalOfThoseBefore) {
  struct Case {
    std::uint8_t middleDisposal;
    TColor underMiddle;  // where the middle frame was, after the last frame
  } cases[] = {
      {1, clLime},    // left in place
      {2, clWindow},  // its rectangle back to the background
      {0, clLime},
  };
  for (const Case& c : cases) {
    auto gif = MakeGif({{clRed, {0, 0, 8, 8}, 100, 1},
                        {clLime, {2, 2, 6, 6}, 100, c.middleDisposal},
                        {clBlue, {0, 0, 2, 2}, 100, 1}});
    form->Ani->SetImage(gif.get());
    // Not transparent: the background is the window colour, not the GIF's own.
    form->Ani->Image()->SetTransparent(false);
    form->Ani->SetFrameIndex(2);
    EXPECT_EQ(Painted(1, 1), RGBOf(clBlue)) << int(c.middleDisposal);
    EXPECT_EQ(Painted(3, 3), RGBOf(c.underMiddle)) << int(c.middleDisposal);
    EXPECT_EQ(Painted(7, 7), RGBOf(clRed)) << int(c.middleDisposal);
  }
}

TEST_F(GIFAnimatorTest, ACachedFrameIsContinuedUnlessItRestoresThePrevious) {
  for (std::uint8_t disposal : {1, 3}) {
    auto gif = MakeGif({{clRed, {0, 0, 8, 8}, 100, 1},
                        {clLime, {2, 2, 6, 6}, 100, disposal},
                        {clBlue, {0, 0, 2, 2}, 100, 1}});
    form->Ani->SetImage(gif.get());
    TColor transparent;
    form->Ani->GetFrameBitmap(1, transparent);
    // Marks the cached picture: a continued cache keeps the mark.
    TBitmap* cached = form->Ani->GetFrameBitmap(1, transparent);
    cached->Canvas()->SetPixels(7, 0, clYellow);
    TBitmap* next = form->Ani->GetFrameBitmap(2, transparent);
    EXPECT_EQ(form->Ani->CachedIndex(), 2);
    EXPECT_EQ(next->Canvas()->Pixels(7, 0) == RGBOf(clYellow), disposal == 1) << int(disposal);
    // Drawn again from the start, a frame that restores the previous leaves nothing.
    EXPECT_EQ(next->Canvas()->Pixels(3, 3), RGBOf(disposal == 1 ? clLime : clRed)) << int(disposal);
  }
}

TEST_F(GIFAnimatorTest, WithoutLoopPlaysOnceAndStopsOnTheFirstFrame) {
  for (bool async : {false, true}) {
    form->Frames.clear();
    form->Threads.clear();
    form->Stops = form->Starts = 0;
    auto gif = MakeGif({{clRed, {0, 0, 8, 8}, 50, 1}, {clLime, {0, 0, 8, 8}, 50, 1}, {clBlue, {0, 0, 8, 8}, 50, 1}});
    form->Ani->SetImage(gif.get());
    form->Ani->Loop = false;
    form->Ani->SetAsyncDrawing(async);
    EXPECT_EQ(form->Ani->Timer()->GetSyncEvent(), !async);
    form->Ani->SetAnimate(true);
    EXPECT_TRUE(form->Ani->GetAnimate());
    EXPECT_EQ(form->Starts, 1);
    ASSERT_TRUE(wintest::PumpUntil([&] { return form->Stops > 0; }, std::chrono::seconds(10)))
        << async << " frames seen " << form->Frames.size() << " interval " << form->Ani->Timer()->GetInterval()
        << " suspended " << form->Ani->Timer()->ThreadSuspended();
    EXPECT_EQ(form->Frames, (std::vector<int>{1, 2, 0})) << async;
    EXPECT_EQ(form->Ani->GetFrameIndex(), 0);
    EXPECT_FALSE(form->Ani->GetAnimate());
    for (DWORD t : form->Threads) EXPECT_EQ(t, MainThreadID()) << "the frame event runs on the window's thread";
    EXPECT_EQ(Painted(4, 4), RGBOf(clRed));
  }
}

TEST_F(GIFAnimatorTest, AFormResourceTakesItsImageFromTheProgramsResources) {
  TGIFAnimator* a = form->FromResource;
  ASSERT_EQ(a->Image()->Count(), 2);
  EXPECT_EQ(a->GetWidth(), 6) << "sized to the logical screen";
  EXPECT_EQ(a->GetHeight(), 4);
  EXPECT_EQ(a->GetFrameIndex(), 0);
  auto* named = dynamic_cast<IFormResourceImage*>(a->Image());
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->ResourceName(), "ANIMGIF") << "written back as the same reference";
}

TEST_F(GIFAnimatorTest, AnAnimationDrawnFromItsThreadCanBeFreedWhilePlaying) {
  auto gif = MakeGif({{clRed, {0, 0, 8, 8}, 50, 1}, {clLime, {0, 0, 8, 8}, 50, 1}});
  for (int round = 0; round < 5; ++round) {
    auto* a = new TGIFAnimator(form);
    a->SetParent(form);
    a->SetBounds(100, 60, 8, 8);
    a->SetImage(gif.get());
    a->SetAsyncDrawing(true);
    a->OnFrameChanged = [](TObject*) {};
    a->SetAnimate(true);
    wintest::PumpUntil([] { return false; }, std::chrono::milliseconds(60 + 20 * round));
    // Freed while a tick may be drawing it from the timer's thread.
    delete a;
  }
}

TEST_F(GIFAnimatorTest, TransparentFramesLetTheFormShowThrough) {
  // A frame whose colour is its transparent colour shows what lies under it.
  auto gif = MakeGif({{clRed, {0, 0, 8, 8}, 100, 1}, {clLime, {0, 0, 8, 8}, 100, 1}});
  gif->Frames(0)->TransparentColor = static_cast<dialora::TGIFColor>(RGBOf(clRed));
  form->Ani->SetTransparent(true);
  form->Ani->SetImage(gif.get());
  EXPECT_EQ(Painted(4, 4), RGBOf(clBtnFace));
  form->Ani->SetTransparent(false);
  EXPECT_NE(Painted(4, 4), RGBOf(clBtnFace));
}

}  // namespace
