// The glyph speed button on a form made from its form resource: the pictures
// of its states (read back from what it painted), its frame, its layout,
// group behaviour, repeat clicks while held and its drop-down menu, driven by
// the mouse messages a user's clicks produce.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "SpeedCtrls.h"
#include "VCLUtils.h"
#include "classlib/FormResource.h"
#include "classlib/Forms.h"
#include "wintest.h"

using namespace classlib;
using dialora::TGlyphSpeedButton;
using dialora::TSpeedButtonGlyph;

namespace {

// Records where the menu would drop down instead of running its modal loop.
class TRecordingMenu : public TPopupMenu {
  CLASSLIB_CLASS(TRecordingMenu, TPopupMenu)

 public:
  explicit TRecordingMenu(TComponent* AOwner) : TPopupMenu(AOwner) {}
  std::vector<POINT> Shown;
  TComponent* ShownFor = nullptr;
  void Popup(int x, int y) override {
    Shown.push_back({x, y});
    ShownFor = PopupComponent;
    if (ClosingClick) {
      // The press that closes a real menu stays queued for the form.
      auto* b = dynamic_cast<TControl*>(PopupComponent);
      PostMessageA(b->Parent()->Handle(), WM_LBUTTONDOWN, MK_LBUTTON,
                   MAKELPARAM(b->GetLeft() + 3, b->GetTop() + 3));
    }
  }
  bool ClosingClick = false;
};

class TSpeedForm : public TForm {
  CLASSLIB_CLASS(TSpeedForm, TForm)

 public:
  explicit TSpeedForm(TComponent* AOwner) : TForm(AOwner) {}
  TGlyphSpeedButton *Plain = nullptr, *Flat = nullptr, *GroupA = nullptr, *GroupB = nullptr, *Repeat = nullptr,
                    *Menu = nullptr, *Ok = nullptr;
  TRecordingMenu* DropMenu = nullptr;
  int Clicks = 0, RepeatClicks = 0, MenuClicks = 0;
  void PlainClick(TObject*) { ++Clicks; }
  void RepeatClick(TObject*) { ++RepeatClicks; }
  void MenuClick(TObject*) { ++MenuClicks; }
};

}  // namespace

CLASSLIB_DESCRIBE(TRecordingMenu, c) { (void)c; }
CLASSLIB_DESCRIBE(TSpeedForm, c) {
  c.Field("Plain", &TSpeedForm::Plain);
  c.Field("Flat", &TSpeedForm::Flat);
  c.Field("GroupA", &TSpeedForm::GroupA);
  c.Field("GroupB", &TSpeedForm::GroupB);
  c.Field("Repeat", &TSpeedForm::Repeat);
  c.Field("Menu", &TSpeedForm::Menu);
  c.Field("Ok", &TSpeedForm::Ok);
  c.Field("DropMenu", &TSpeedForm::DropMenu);
  c.Method("PlainClick", &TSpeedForm::PlainClick);
  c.Method("RepeatClick", &TSpeedForm::RepeatClick);
  c.Method("MenuClick", &TSpeedForm::MenuClick);
}

namespace {

const char* const kSpeedForm = R"FORM(
TSpeedForm SpeedForm {
  Caption = "Speed buttons" ClientWidth = 300 ClientHeight = 120 Color = clRed
  TRecordingMenu DropMenu { }
  TGlyphSpeedButton Plain { Left = 8 Top = 8 OnClick = PlainClick }
  TGlyphSpeedButton Flat { Left = 40 Top = 8 Flat = True }
  TGlyphSpeedButton GroupA { Left = 72 Top = 8 GroupIndex = 1 Down = True }
  TGlyphSpeedButton GroupB { Left = 104 Top = 8 GroupIndex = 1 }
  TGlyphSpeedButton Repeat { Left = 136 Top = 8 AllowTimer = True OnClick = RepeatClick }
  TGlyphSpeedButton Menu { Left = 168 Top = 8 Width = 40 DropDownMenu = DropMenu OnClick = MenuClick }
  TGlyphSpeedButton Ok { Left = 220 Top = 8 Caption = "OK" ModalResult = 1 }
}
)FORM";

TColor RGBOf(TColor c) { return static_cast<TColor>(ColorToRGB(c)); }

// A glyph of `count` 16 x 16 slices, slice i filled with colours[i], with a
// fuchsia border pixel row as the transparent colour at the bottom left.
std::unique_ptr<TBitmap> MakeGlyph(const std::vector<TColor>& colours, int height = 16) {
  const int count = static_cast<int>(colours.size());
  auto b = std::make_unique<TBitmap>(height * count, height);
  for (int i = 0; i < count; ++i) {
    b->Canvas()->Brush()->SetColor(colours[static_cast<std::size_t>(i)]);
    b->Canvas()->FillRect({i * height, 0, i * height + height, height});
  }
  for (int x = 0; x < b->GetWidth(); ++x) b->Canvas()->SetPixels(x, height - 1, clFuchsia);
  return b;
}

class SpeedButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses({&TSpeedForm::StaticClass(), &TRecordingMenu::StaticClass()});
    dialora::RegisterSpeedCtrlsClasses();
    form = NewForm<TSpeedForm>(Application);
    ReadComponentText(form, kSpeedForm);
    form->Show();
    ASSERT_TRUE(wintest::PumpUntil([&] { return form->Showing(); }));
    wintest::PumpPending();
  }
  void TearDown() override { delete form; }

  // Paints the button and answers a pixel of what it painted.
  TColor Pixel(TGlyphSpeedButton* b, int x, int y) {
    TBitmap target(b->GetWidth(), b->GetHeight());
    b->Perform(WM_PAINT, reinterpret_cast<WPARAM>(target.Canvas()->Handle()), 0);
    return target.Canvas()->Pixels(x, y);
  }
  POINT Centre(TGlyphSpeedButton* b) { return {b->GetLeft() + b->GetWidth() / 2, b->GetTop() + b->GetHeight() / 2}; }
  void Press(TGlyphSpeedButton* b) {
    const POINT p = Centre(b);
    SendMessageA(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  }
  void Release(TGlyphSpeedButton* b) {
    const POINT p = Centre(b);
    SendMessageA(form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  }

  TSpeedForm* form = nullptr;
};

TEST_F(SpeedButtonTest, StartsWithThePublishedDefaults) {
  TGlyphSpeedButton* b = form->Plain;
  EXPECT_EQ(b->GetWidth(), 25);
  EXPECT_EQ(b->GetHeight(), 25);
  EXPECT_EQ(b->GetLayout(), blGlyphTop);
  EXPECT_EQ(b->GetSpacing(), 1);
  EXPECT_EQ(b->GetMargin(), -1);
  EXPECT_EQ(b->GetInitPause(), 500);
  EXPECT_EQ(b->GetRepeatInterval(), 100);
  EXPECT_TRUE(b->GetGrayedInactive());
  EXPECT_TRUE(b->GetMarkDropDown());
  EXPECT_TRUE(b->GetShowHint());
  EXPECT_FALSE(b->GetParentShowHint());
  EXPECT_EQ(b->GetAlignment(), taCenter);
  EXPECT_TRUE(form->GroupA->GetDown());
}

TEST_F(SpeedButtonTest, GlyphWidthGivesTheImageCountUpToFive) {
  struct Case {
    int slices;
    int expected;
  } cases[] = {{1, 1}, {2, 2}, {4, 4}, {5, 5}, {6, 1}};
  for (const Case& c : cases) {
    std::vector<TColor> colours(static_cast<std::size_t>(c.slices), clRed);
    form->Plain->SetNumGlyphs(3);
    auto glyph = MakeGlyph(colours);
    form->Plain->SetGlyph(glyph.get());
    EXPECT_EQ(form->Plain->GetNumGlyphs(), c.expected) << c.slices << " slices";
  }
  // A glyph that is no whole multiple of its height keeps the count.
  form->Plain->SetNumGlyphs(2);
  TBitmap odd(20, 16);
  form->Plain->SetGlyph(&odd);
  EXPECT_EQ(form->Plain->GetNumGlyphs(), 2);
  form->Plain->SetNumGlyphs(9);
  EXPECT_EQ(form->Plain->GetNumGlyphs(), 5);
  form->Plain->SetNumGlyphs(0);
  EXPECT_EQ(form->Plain->GetNumGlyphs(), 5);
}

TEST_F(SpeedButtonTest, EachStateShowsItsSliceOrAMadeForm) {
  // Glyph at (4, 4) + 1 pixel frame: a 25 x 25 button with a 16 x 16 glyph on top.
  auto five = MakeGlyph({clRed, clLime, clBlue, clYellow, clAqua});
  form->Plain->SetGlyph(five.get());
  EXPECT_EQ(Pixel(form->Plain, 8, 8), RGBOf(clRed));
  form->Plain->SetEnabled(false);
  EXPECT_EQ(Pixel(form->Plain, 8, 8), RGBOf(clLime));
  form->Plain->SetEnabled(true);
  Press(form->Plain);
  EXPECT_EQ(Pixel(form->Plain, 9, 9), RGBOf(clBlue)) << "down, shifted one pixel";
  Release(form->Plain);
  // The fuchsia row of the glyph lets the face show through.
  EXPECT_EQ(Pixel(form->Plain, 8, 4 + 15), RGBOf(clBtnFace));

  // One image: down falls back to up, disabled is embossed, inactive is grey.
  auto one = MakeGlyph({clRed});
  form->Flat->SetGlyph(one.get());
  const int grey = (255 * 77) >> 8;
  EXPECT_EQ(Pixel(form->Flat, 8, 8), static_cast<TColor>(RGB(grey, grey, grey)));
  EXPECT_EQ(Pixel(form->Flat, 0, 0), RGBOf(clBtnFace)) << "a flat button without the mouse has no frame";
  form->Flat->SetGrayedInactive(false);
  EXPECT_EQ(Pixel(form->Flat, 8, 8), RGBOf(clRed));
  EXPECT_EQ(Pixel(form->Flat, 0, 0), RGBOf(clBtnFace));
  form->Flat->SetEnabled(false);
  const TColor disabled = Pixel(form->Flat, 8, 8);
  EXPECT_NE(disabled, RGBOf(clRed));
  EXPECT_TRUE(disabled == RGBOf(clBtnShadow) || disabled == RGBOf(clBtnHighlight) || disabled == RGBOf(clBtnFace));
}

TEST_F(SpeedButtonTest, FramesFollowTheLookAndThePress) {
  TGlyphSpeedButton* b = form->Plain;
  const int w = b->GetWidth() - 1, h = b->GetHeight() - 1;
  EXPECT_EQ(Pixel(b, 0, 0), RGBOf(clBtnHighlight));
  EXPECT_EQ(Pixel(b, w, h), RGBOf(clWindowFrame));
  EXPECT_EQ(Pixel(b, w - 1, h - 1), RGBOf(clBtnShadow));
  Press(b);
  EXPECT_EQ(Pixel(b, 0, 0), RGBOf(clWindowFrame));
  EXPECT_EQ(Pixel(b, w, h), RGBOf(clBtnHighlight));
  EXPECT_EQ(Pixel(b, 1, 1), RGBOf(clBtnShadow));
  Release(b);
  b->SetStyle(dialora::bsWin31);
  EXPECT_EQ(Pixel(b, 0, 0), RGBOf(clWindowFrame));
  EXPECT_EQ(Pixel(b, 1, 1), RGBOf(clBtnHighlight));
  // A button held down in its group shows the checker of face and highlight.
  const TColor a = Pixel(form->GroupA, 5, 5), next = Pixel(form->GroupA, 6, 5);
  EXPECT_NE(a, next);
  EXPECT_TRUE(a == RGBOf(clBtnFace) || a == RGBOf(clBtnHighlight));
}

TEST_F(SpeedButtonTest, FlatButtonRaisesUnderTheMouseOfTheActiveWindow) {
  auto one = MakeGlyph({clRed});
  form->Flat->SetGlyph(one.get());
  int entered = 0, left = 0;
  form->Flat->OnMouseEnter = [&](TObject*) { ++entered; };
  form->Flat->OnMouseLeave = [&](TObject*) { ++left; };
  SetForegroundWindow(form->Handle());
  // The shared desktop's focus belongs to whichever test took it last.
  if (!wintest::PumpUntil([] { return dialora::IsActiveWindowOfThisThread(); }, std::chrono::seconds(2)))
    GTEST_SKIP() << "another window stays active";
  const POINT p = Centre(form->Flat);
  SendMessageA(form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
  EXPECT_TRUE(form->Flat->MouseInside());
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(Pixel(form->Flat, 0, 0), RGBOf(clBtnHighlight)) << "raised under the mouse";
  EXPECT_EQ(Pixel(form->Flat, 8, 8), RGBOf(clRed)) << "in its own colours";
  SendMessageA(form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(290, 110));
  EXPECT_FALSE(form->Flat->MouseInside());
  EXPECT_EQ(left, 1);
}

TEST_F(SpeedButtonTest, TransparentButtonShowsTheFormUnderIt) {
  form->Plain->SetTransparent(true);
  EXPECT_EQ(Pixel(form->Plain, 12, 12), RGBOf(clRed));
  form->Plain->SetTransparent(false);
  EXPECT_EQ(Pixel(form->Plain, 12, 12), RGBOf(clBtnFace));
}

TEST_F(SpeedButtonTest, LayoutPlacesGlyphAndDropDownMarkByTheRules) {
  TSpeedButtonGlyph glyph;
  auto one = MakeGlyph({clRed});
  glyph.SetGlyph(one.get());
  TBitmap scratch(10, 10);
  const RECT client{2, 2, 23, 23};
  struct Case {
    TButtonLayout layout;
    int margin, spacing;
    bool mark;
    POINT glyph;
  } cases[] = {
      {blGlyphTop, -1, 1, false, {2 + 2, 2 + 2}},     // 21 div 2 - 16 div 2 = 2 both ways
      {blGlyphTop, -1, 1, true, {2 - 1, 2 + 2}},      // the mark makes the glyph 22 wide: 10 - 11
      {blGlyphLeft, 3, 1, false, {2 + 3, 2 + 2}},
      {blGlyphRight, 3, 1, false, {2 + 21 - 3 - 16, 2 + 2}},
      // Without a caption the spacing counts as 0, so the glyph is centred.
      {blGlyphBottom, -1, -1, false, {2 + 2, 2 + 21 - 2 - 16}},
  };
  for (const Case& c : cases) {
    const auto l = glyph.CalcLayout(scratch.Canvas(), client, "", c.layout, c.margin, c.spacing, c.mark);
    EXPECT_EQ(l.GlyphPos.x, c.glyph.x) << c.layout << " " << c.margin;
    EXPECT_EQ(l.GlyphPos.y, c.glyph.y) << c.layout << " " << c.margin;
  }
  // A caption beside a left glyph starts after the glyph and the spacing.
  const auto l = glyph.CalcLayout(scratch.Canvas(), {0, 0, 100, 25}, "Go", blGlyphLeft, 4, 2, false);
  EXPECT_EQ(l.TextBounds.left, 4 + 16 + 2);
  EXPECT_GT(l.TextSize.cx, 0);
  // Without room the caption is shortened with an ellipsis rather than cut.
  const auto narrow = glyph.CalcLayout(scratch.Canvas(), {0, 0, 40, 25}, "A long caption", blGlyphLeft, 0, 0, false);
  EXPECT_LE(narrow.TextSize.cx, 40 - 16);
}

TEST_F(SpeedButtonTest, GroupedButtonsStayDownAndRaiseEachOther) {
  wintest::ClickAt(form->Handle(), Centre(form->GroupA));
  EXPECT_TRUE(form->GroupA->GetDown()) << "the down button of a group without AllowAllUp stays down";
  wintest::ClickAt(form->Handle(), Centre(form->GroupB));
  EXPECT_TRUE(form->GroupB->GetDown());
  EXPECT_FALSE(form->GroupA->GetDown());
  EXPECT_EQ(form->GroupB->State(), dialora::sbsExclusive);
  form->GroupB->SetAllowAllUp(true);
  EXPECT_TRUE(form->GroupA->GetAllowAllUp()) << "the group takes over AllowAllUp";
  wintest::ClickAt(form->Handle(), Centre(form->GroupB));
  EXPECT_FALSE(form->GroupB->GetDown());
  // Without a group a button cannot stay down.
  form->Plain->SetDown(true);
  EXPECT_FALSE(form->Plain->GetDown());
}

TEST_F(SpeedButtonTest, PressAndReleaseInsideClicksOnceAndOutsideNot) {
  wintest::ClickAt(form->Handle(), Centre(form->Plain));
  EXPECT_EQ(form->Clicks, 1);
  Press(form->Plain);
  EXPECT_EQ(form->Plain->State(), dialora::sbsDown);
  SendMessageA(form->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(290, 110));
  EXPECT_EQ(form->Plain->State(), dialora::sbsUp) << "dragged off, it shows up";
  SendMessageA(form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(290, 110));
  EXPECT_EQ(form->Clicks, 1);
  // A click sets the form's modal result.
  wintest::ClickAt(form->Handle(), Centre(form->Ok));
  EXPECT_EQ(form->ModalResult, 1);
  // The accelerator of the caption clicks it as well.
  form->Ok->SetCaption("&Go");
  form->ModalResult = 0;
  EXPECT_EQ(form->Ok->Perform(CM_DIALOGCHAR, 'g', 0), 1);
  EXPECT_EQ(form->ModalResult, 1);
}

TEST_F(SpeedButtonTest, HeldButtonRepeatsAfterThePauseAndOnRelease) {
  using namespace std::chrono;
  // While it holds the capture, every move of the real cursor reaches the
  // button: the cursor stays on it.
  SetCursorPos(form->ClientToScreen(Centre(form->Repeat)).x, form->ClientToScreen(Centre(form->Repeat)).y);
  Press(form->Repeat);
  const auto start = steady_clock::now();
  wintest::PumpUntil([] { return false; }, milliseconds(400));
  EXPECT_EQ(form->RepeatClicks, 0) << "nothing before the initial pause";
  const bool repeated = wintest::PumpUntil([&] { return form->RepeatClicks >= 3 || GetCapture() != form->Handle(); },
                                           seconds(5));
  // Repeating needs the mouse capture, which another test's window on the
  // shared desktop may take (a real user's button then stops as well).
  if (GetCapture() != form->Handle() && form->RepeatClicks < 3) GTEST_SKIP() << "the capture went elsewhere";
  ASSERT_TRUE(repeated);
  EXPECT_GE(steady_clock::now() - start, milliseconds(690)) << "500 ms, then every 100 ms";
  const int held = form->RepeatClicks;
  Release(form->Repeat);
  EXPECT_EQ(form->RepeatClicks, held + 1);
  wintest::PumpUntil([] { return false; }, milliseconds(300));
  EXPECT_EQ(form->RepeatClicks, held + 1) << "the timer stops at the release";
}

TEST_F(SpeedButtonTest, PressDropsTheMenuDownBelowAndDoesNotClick) {
  Press(form->Menu);
  ASSERT_EQ(form->DropMenu->Shown.size(), 1u);
  const POINT expected = form->Menu->ClientToScreen({-1, form->Menu->GetHeight()});
  EXPECT_EQ(form->DropMenu->Shown[0].x, expected.x);
  EXPECT_EQ(form->DropMenu->Shown[0].y, expected.y);
  EXPECT_EQ(form->DropMenu->ShownFor, form->Menu);
  EXPECT_EQ(form->Menu->State(), dialora::sbsUp) << "released once the menu closed";
  Release(form->Menu);
  EXPECT_EQ(form->MenuClicks, 0);
  // To the right, aligned right.
  form->Menu->MenuPosition = dialora::dmpRight;
  form->DropMenu->Alignment = paRight;
  Press(form->Menu);
  ASSERT_EQ(form->DropMenu->Shown.size(), 2u);
  const POINT right = form->Menu->ClientToScreen({-1, -1});
  EXPECT_EQ(form->DropMenu->Shown[1].x, right.x);
  // The mark: a 7-pixel row below the caption-less centre, in the text colour.
  form->Menu->MenuPosition = dialora::dmpBottom;
  Pixel(form->Menu, 0, 0);
  TBitmap* img = form->Menu->DrawImage();
  int ink = 0;
  for (int x = 0; x < img->GetWidth(); ++x)
    for (int y = 0; y < img->GetHeight(); ++y)
      if (img->Canvas()->Pixels(x, y) == RGBOf(clBtnText)) ++ink;
  EXPECT_EQ(ink, 7 + 5 + 3 + 1);
  // The click that closed the menu on the button does not open it again.
  form->DropMenu->ClosingClick = true;
  Press(form->Menu);
  ASSERT_EQ(form->DropMenu->Shown.size(), 3u);
  form->DropMenu->ClosingClick = false;
  wintest::PumpPending();
  EXPECT_EQ(form->DropMenu->Shown.size(), 3u);
  Release(form->Menu);
  // A freed menu is no longer referred to.
  delete form->DropMenu;
  form->DropMenu = nullptr;
  EXPECT_EQ(form->Menu->GetDropDownMenu(), nullptr);
}

TEST_F(SpeedButtonTest, ButtonsOfOneSizeShareTheirCacheListUntilTheLastGoes) {
  auto one = MakeGlyph({clRed});
  form->Plain->SetGlyph(one.get());
  form->Repeat->SetGlyph(one.get());
  Pixel(form->Plain, 0, 0);
  Pixel(form->Repeat, 0, 0);
  ASSERT_NE(form->Plain->ButtonGlyph()->GlyphList(), nullptr);
  EXPECT_EQ(form->Plain->ButtonGlyph()->GlyphList(), form->Repeat->ButtonGlyph()->GlyphList());
  auto* list = form->Plain->ButtonGlyph()->GlyphList();
  const int used = list->UseCount();
  form->Plain->ButtonGlyph()->Invalidate();
  EXPECT_EQ(list->UseCount(), used - 1);
  EXPECT_FALSE(form->Plain->ButtonGlyph()->Cached(dialora::sbsUp));
}

}  // namespace
