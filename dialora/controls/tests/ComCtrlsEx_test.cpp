// The page control with its own tabs on a form: tab clicks, Ctrl+Tab and
// accelerators change pages, pages move, hide their tabs and shift by drag,
// the window keeps its tabs when it is made anew, and the tabs are painted
// by the control (read back from the pixels of a bitmap it draws into).
#include "ComCtrlsEx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/FormResource.h"
#include "classlib/Forms.h"
#include "classlib/ImgList.h"
#include "classlib/StdCtrls.h"
#include "wintest.h"

#include <commctrl.h>

using namespace classlib;
using dialora::TPageExControl;
using dialora::TTabExSheet;

namespace {

class TPagesExForm : public TForm {
  CLASSLIB_CLASS(TPagesExForm, TForm)

 public:
  explicit TPagesExForm(TComponent* AOwner) : TForm(AOwner) {}
  TImageList* Images = nullptr;
  TPageExControl* Pages = nullptr;
  TTabExSheet* PageA = nullptr;
  TTabExSheet* PageB = nullptr;
  TTabExSheet* PageC = nullptr;
  TTabExSheet* PageD = nullptr;
  TTabExSheet* PageE = nullptr;
  std::vector<std::string> Events;
  bool Allow = true;
  void PagesChange(TObject*) {
    Events.push_back("change " + (Pages->GetActivePage() ? Pages->GetActivePage()->GetName() : std::string("-")));
  }
  void PagesChanging(TObject*, bool& allow) {
    Events.push_back("changing");
    allow = Allow;
  }
  void PagesTabShift(TObject*) { Events.push_back("shift"); }
};

}  // namespace

CLASSLIB_DESCRIBE(TPagesExForm, c) {
  c.Field("Images", &TPagesExForm::Images);
  c.Field("Pages", &TPagesExForm::Pages);
  c.Field("PageA", &TPagesExForm::PageA);
  c.Field("PageB", &TPagesExForm::PageB);
  c.Field("PageC", &TPagesExForm::PageC);
  c.Field("PageD", &TPagesExForm::PageD);
  c.Field("PageE", &TPagesExForm::PageE);
  c.Method("PagesChange", &TPagesExForm::PagesChange);
  c.Method("PagesChanging", &TPagesExForm::PagesChanging);
  c.Method("PagesTabShift", &TPagesExForm::PagesTabShift);
}

namespace {

const char* const kPagesForm = R"FORM(
TPagesExForm PagesExForm {
  Caption = "Pages" ClientWidth = 460 ClientHeight = 260
  TImageList Images { Width = 16 Height = 16 }
  TPageExControl Pages {
    Left = 8 Top = 8 Width = 440 Height = 240
    Images = Images
    AllowTabShifting = True
    ActivePage = PageA
    OnChange = PagesChange
    OnChanging = PagesChanging
    OnTabShift = PagesTabShift
    TTabExSheet PageA { Caption = "&One" ImageIndex = 0 }
    TTabExSheet PageB { Caption = "&Two" }
    TTabExSheet PageC { Caption = "T&hree" TabHint = " third " }
    TTabExSheet PageD { Caption = "Fou&r" }
    TTabExSheet PageE { Caption = "&Five" }
  }
}
)FORM";

class PageExControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses({&TPagesExForm::StaticClass()});
    dialora::RegisterComCtrlsExClasses();
    form = NewForm<TPagesExForm>(Application);
    ReadComponentText(form, kPagesForm);
    pages = form->Pages;
    TBitmap red(16, 16);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect({0, 0, 16, 16});
    form->Images->AddMasked(&red, clNone);
    form->Images->AddMasked(&red, clNone);
    form->Show();
    ASSERT_TRUE(wintest::PumpUntil([&] { return form->Showing(); }));
    wintest::PumpPending();
  }
  void TearDown() override { delete form; }

  HWND Wnd() { return pages->Handle(); }
  std::vector<std::string> TabTexts() {
    std::vector<std::string> out;
    for (int i = 0, n = static_cast<int>(SendMessageA(Wnd(), TCM_GETITEMCOUNT, 0, 0)); i < n; ++i) {
      char text[64] = "";
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      SendMessageA(Wnd(), TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
      out.push_back(text);
    }
    return out;
  }
  int Selected() { return static_cast<int>(SendMessageA(Wnd(), TCM_GETCURSEL, 0, 0)); }
  POINT TabCentre(int tab) {
    RECT r;
    SendMessageA(Wnd(), TCM_GETITEMRECT, tab, reinterpret_cast<LPARAM>(&r));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void ClickTab(int tab) {
    wintest::ClickAt(Wnd(), TabCentre(tab));
    wintest::PumpPending();
  }
  std::vector<TTabExSheet*> Visible() {
    std::vector<TTabExSheet*> out;
    for (int i = 0; i < pages->PageCount(); ++i)
      if (pages->Pages(i)->GetVisible()) out.push_back(pages->Pages(i));
    return out;
  }

  TPagesExForm* form = nullptr;
  TPageExControl* pages = nullptr;
};

TEST_F(PageExControlTest, PagesBecomeTabsInFormOrderAndAClickChangesThePage) {
  EXPECT_EQ(TabTexts(), (std::vector<std::string>{"&One", "&Two", "T&hree", "Fou&r", "&Five"}));
  EXPECT_EQ(pages->GetActivePage(), form->PageA);
  EXPECT_EQ(Visible(), (std::vector<TTabExSheet*>{form->PageA}));
  EXPECT_EQ(form->PageC->GetPageIndex(), 2);
  EXPECT_EQ(pages->Tabs()->GetObject(3), form->PageD);
  EXPECT_TRUE(GetWindowLongA(Wnd(), GWL_STYLE) & TCS_OWNERDRAWFIXED);
  // A page that has not shown has no window yet; it gets one when it shows.
  EXPECT_TRUE(form->PageA->HandleAllocated());
  EXPECT_FALSE(form->PageB->HandleAllocated());

  ClickTab(1);
  EXPECT_EQ(pages->GetActivePage(), form->PageB);
  EXPECT_EQ(Visible(), (std::vector<TTabExSheet*>{form->PageB}));
  ASSERT_TRUE(form->PageB->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(form->PageB->Handle()));
  EXPECT_EQ(GetParent(form->PageB->Handle()), Wnd());
  EXPECT_EQ(form->Events, (std::vector<std::string>{"changing", "change PageB"}));

  // A refused change keeps the window's selection.
  form->Events.clear();
  form->Allow = false;
  ClickTab(3);
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(pages->GetActivePage(), form->PageB);
  EXPECT_EQ(form->Events, (std::vector<std::string>{"changing"}));
}

TEST_F(PageExControlTest, CtrlTabWrapsAndAcceleratorsChooseAPage) {
  pages->SetActivePage(form->PageE);
  wintest::PressKey(Wnd(), VK_TAB, wintest::kControl);
  EXPECT_EQ(pages->GetActivePage(), form->PageA);
  EXPECT_EQ(Selected(), 0);
  wintest::PressKey(Wnd(), VK_TAB, wintest::kControl | wintest::kShift);
  EXPECT_EQ(pages->GetActivePage(), form->PageE);
  // Pages without a tab are passed over.
  form->PageA->SetTabVisible(false);
  wintest::PressKey(Wnd(), VK_TAB, wintest::kControl);
  EXPECT_EQ(pages->GetActivePage(), form->PageB);
  form->Events.clear();
  wintest::PressKey(Wnd(), 'H', wintest::kAlt);
  EXPECT_EQ(pages->GetActivePage(), form->PageC);
  EXPECT_EQ(form->Events, (std::vector<std::string>{"change PageC"}));
  // Disabled, the key is taken without effect.
  pages->SetEnabled(false);
  wintest::PressKey(form->Handle(), 'R', wintest::kAlt);
  EXPECT_EQ(pages->GetActivePage(), form->PageC);
}

TEST_F(PageExControlTest, PagesMoveHideTheirTabsAndLeaveTheControl) {
  try {
    form->PageC->SetPageIndex(5);
    ADD_FAILURE() << "no error";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message, "5 is an invalid PageIndex value.  PageIndex must be between 0 and 4");
  }
  form->PageC->SetPageIndex(0);
  EXPECT_EQ(TabTexts(), (std::vector<std::string>{"T&hree", "&One", "&Two", "Fou&r", "&Five"}));
  EXPECT_EQ(pages->Pages(0), form->PageC);
  // The form resource written now keeps the new page order.
  const std::string text = WriteComponentText(form);
  EXPECT_LT(text.find("TTabExSheet PageC"), text.find("TTabExSheet PageA")) << text;
  EXPECT_LT(text.find("TTabExSheet PageA"), text.find("TTabExSheet PageB")) << text;

  form->PageB->SetTabVisible(false);
  EXPECT_EQ(TabTexts(), (std::vector<std::string>{"T&hree", "&One", "Fou&r", "&Five"}));
  EXPECT_EQ(pages->PageCount(), 5);
  EXPECT_EQ(form->PageD->TabIndex(), 2);
  EXPECT_EQ(form->PageB->TabIndex(), -1);
  // An image given while the tab is away shows when the tab comes back.
  form->PageB->SetImageIndex(1);
  form->PageB->SetTabVisible(true);
  TCITEMA item{};
  item.mask = TCIF_IMAGE;
  SendMessageA(Wnd(), TCM_GETITEMA, form->PageB->TabIndex(), reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(item.iImage, 1);

  pages->SetMarkedPage(form->PageD);
  pages->SetActivePage(form->PageD);
  delete form->PageD;
  form->PageD = nullptr;
  EXPECT_EQ(pages->GetActivePage(), nullptr);
  EXPECT_EQ(pages->GetMarkedPage(), nullptr);
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(pages->PageCount(), 4);
}

TEST_F(PageExControlTest, StylesFollowTheirRulesAndANewWindowKeepsTheTabs) {
  pages->SetActivePage(form->PageC);
  HWND before = Wnd();
  pages->SetTabWidth(40);
  EXPECT_NE(Wnd(), before);
  EXPECT_TRUE(GetWindowLongA(Wnd(), GWL_STYLE) & TCS_FIXEDWIDTH);
  before = Wnd();
  pages->SetTabWidth(60);
  EXPECT_EQ(Wnd(), before);
  EXPECT_THROW(pages->SetTabHeight(-1), EInvalidOperation);

  pages->SetScrollOpposite(true);
  EXPECT_TRUE(pages->GetMultiLine());
  pages->SetMultiLine(false);
  EXPECT_FALSE(pages->GetScrollOpposite());

  // Everything the tabs held comes back in the new window.
  wintest::PumpPending();
  EXPECT_EQ(TabTexts(), (std::vector<std::string>{"&One", "&Two", "T&hree", "Fou&r", "&Five"}));
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(pages->Tabs()->GetObject(2), form->PageC);
  TCITEMA item{};
  item.mask = TCIF_IMAGE;
  SendMessageA(Wnd(), TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(item.iImage, 0);
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageA(Wnd(), TCM_GETIMAGELIST, 0, 0)), form->Images->Handle());

  pages->SetVerticalTabs(true);
  pages->SetTabPosition(dialora::tpBottomRight);
  pages->SetButtonStyle(true);
  EXPECT_FALSE(pages->GetVerticalTabs());
  EXPECT_EQ(pages->GetTabPosition(), dialora::tpTopLeft);
  EXPECT_TRUE(GetWindowLongA(Wnd(), GWL_STYLE) & TCS_BUTTONS);
  // Even the current value is refused while tabs are buttons.
  try {
    pages->SetTabPosition(dialora::tpTopLeft);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message, "Buttons are only supported when aligned along the top");
  }
  pages->SetUseMSDrawing(true);
  EXPECT_FALSE(GetWindowLongA(Wnd(), GWL_STYLE) & TCS_OWNERDRAWFIXED);

  try {
    pages->Tabs()->Get(9);
    ADD_FAILURE() << "no error";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message, "Tab control access error\r\nViolation occured in TTabStrings.Get");
  }
}

TEST_F(PageExControlTest, DraggingTheActiveTabOntoAnotherMovesItsPage) {
  const POINT from = TabCentre(0), to = TabCentre(2);
  SendMessageA(Wnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  SendMessageA(Wnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  EXPECT_EQ(pages->GetCursor(), crDrag);
  SendMessageA(Wnd(), WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  wintest::PumpPending();
  EXPECT_EQ(TabTexts(), (std::vector<std::string>{"&Two", "T&hree", "&One", "Fou&r", "&Five"}));
  EXPECT_EQ(form->PageA->GetPageIndex(), 2);
  EXPECT_EQ(form->Events.back(), "shift");
  EXPECT_EQ(pages->GetCursor(), crDefault);

  // Let go over the same tab, or over no tab: nothing moves.
  form->Events.clear();
  const POINT same = TabCentre(2);
  SendMessageA(Wnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(same.x, same.y));
  SendMessageA(Wnd(), WM_LBUTTONUP, 0, MAKELPARAM(same.x, same.y));
  SendMessageA(Wnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(same.x, same.y));
  SendMessageA(Wnd(), WM_LBUTTONUP, 0, MAKELPARAM(same.x, 200));
  wintest::PumpPending();
  EXPECT_EQ(form->PageA->GetPageIndex(), 2);
  EXPECT_TRUE(std::find(form->Events.begin(), form->Events.end(), "shift") == form->Events.end());
}

TEST_F(PageExControlTest, TheTabUnderTheMouseIsFollowedForHints) {
  std::vector<int> tracked;
  pages->OnTabTrack = [&](TObject*, int tab) { tracked.push_back(tab); };
  const POINT third = pages->ClientToScreen(TabCentre(2));
  SendMessageA(Wnd(), WM_NCHITTEST, 0, MAKELPARAM(third.x, third.y));
  EXPECT_EQ(pages->HotTab(), 2);
  EXPECT_EQ(pages->GetHint(), "third");
  SendMessageA(Wnd(), WM_NCHITTEST, 0, MAKELPARAM(third.x, third.y + 150));
  EXPECT_EQ(pages->HotTab(), -1);
  EXPECT_EQ(tracked, (std::vector<int>{2, -1}));
  // Without an active page the hint stays as it is.
  pages->SetActivePage(nullptr);
  pages->SetHint("kept");
  SendMessageA(Wnd(), WM_NCHITTEST, 0, MAKELPARAM(third.x, third.y));
  EXPECT_EQ(pages->HotTab(), 2);
  EXPECT_EQ(pages->GetHint(), "kept");
}

TEST_F(PageExControlTest, TheFormsActiveControlMovesWithThePage) {
  auto* first = new TEdit(form);
  first->SetParent(form->PageA);
  auto* second = new TEdit(form);
  second->SetParent(form->PageB);
  form->SetActiveControl(first);
  ASSERT_EQ(form->GetActiveControl(), first);
  // The focus was on the page that goes: it moves to the new page's first control.
  wintest::PressKey(first->Handle(), VK_TAB, wintest::kControl);
  EXPECT_EQ(pages->GetActivePage(), form->PageB);
  EXPECT_EQ(form->GetActiveControl(), second);
  EXPECT_FALSE(form->PageA->GetVisible());
  // A click on a tab gives the tab control the focus; the page changes all the same.
  ClickTab(0);
  EXPECT_EQ(pages->GetActivePage(), form->PageA);
  EXPECT_NE(form->GetActiveControl(), second);
}

// --- painting -----------------------------------------------------------------------------------------------

class TabPaintingTest : public PageExControlTest {
 protected:
  // Draws tab `index` into a bitmap as the window's draw request would.
  void DrawTabInto(TBitmap& bitmap, int index, int width = 80, int height = 24, TColor under = clWhite) {
    bitmap.SetSize(width, height);
    // What shows where the tab's own rectangle moves off the request's.
    bitmap.Canvas()->Brush()->SetColor(under);
    bitmap.Canvas()->FillRect({0, 0, width, height});
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_TAB;
    d.itemID = static_cast<UINT>(index);
    d.hwndItem = Wnd();
    d.hDC = bitmap.Canvas()->Handle();
    d.rcItem = {0, 0, width, height};
    pages->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d));
  }
  static TColor RGBOf(TColor c) { return static_cast<TColor>(ColorToRGB(c)); }
  // The first column and the first and last rows where a pixel is none of `background`.
  struct Ink {
    int left = -1, top = -1, right = -1, bottom = -1;
  };
  static Ink InkOf(TBitmap& b, TColor background) {
    Ink ink;
    for (int y = 0; y < b.GetHeight(); ++y)
      for (int x = 0; x < b.GetWidth(); ++x)
        if (b.Canvas()->Pixels(x, y) != RGBOf(background)) {
          if (ink.left < 0 || x < ink.left) ink.left = x;
          if (x > ink.right) ink.right = x;
          if (ink.top < 0) ink.top = y;
          ink.bottom = y;
        }
    return ink;
  }
};

TEST_F(TabPaintingTest, TabsTakeTheColoursOfTheirStateAndTheCaptionItsPlace) {
  pages->SetTabInactiveColor(clAqua);
  pages->SetColor(clYellow);
  pages->SetActivePage(form->PageB);
  TBitmap inactive, selected, marked;
  DrawTabInto(inactive, 3, 80, 24, clAqua);
  DrawTabInto(selected, 1);
  EXPECT_EQ(inactive.Canvas()->Pixels(1, 1), RGBOf(clAqua));
  EXPECT_EQ(selected.Canvas()->Pixels(1, 1), RGBOf(clYellow));
  pages->SetMarkedPage(form->PageD);
  DrawTabInto(marked, 3);
  EXPECT_EQ(marked.Canvas()->Pixels(1, 1), RGBOf(clInfoBk));
  // Tabs other than the selected one stand a pixel lower.
  EXPECT_EQ(marked.Canvas()->Pixels(1, 0), RGBOf(clWhite));

  // The same caption one pixel further in on the selected tab.
  form->PageD->SetCaption("Same");
  form->PageB->SetCaption("Same");
  pages->SetMarkedPage(nullptr);
  DrawTabInto(inactive, 3, 80, 24, clAqua);
  DrawTabInto(selected, 1, 80, 24, clYellow);
  const Ink plain = InkOf(inactive, clAqua), raised = InkOf(selected, clYellow);
  ASSERT_GE(plain.left, 5);
  EXPECT_EQ(raised.left, plain.left + 1);

  // With an image the caption starts 5 pixels after it.
  TBitmap withImage;
  DrawTabInto(withImage, 0, 80, 24, clAqua);
  const Ink imageInk = InkOf(withImage, clAqua);
  EXPECT_EQ(withImage.Canvas()->Pixels(5, 12), RGBOf(clRed));
  EXPECT_EQ(withImage.Canvas()->Pixels(4, 12), RGBOf(clAqua));
  EXPECT_EQ(imageInk.left, 5);
  bool textAfterImage = false;
  for (int x = 5 + 16 + 5; x < 80 && !textAfterImage; ++x)
    for (int y = 0; y < 24; ++y)
      if (withImage.Canvas()->Pixels(x, y) != RGBOf(clAqua)) textAfterImage = true;
  EXPECT_TRUE(textAfterImage);
  for (int x = 5 + 16; x < 5 + 16 + 5; ++x) EXPECT_EQ(withImage.Canvas()->Pixels(x, 12), RGBOf(clAqua)) << x;
}

// With hot tracking the tab under the mouse writes its caption in the
// highlight colour; the others keep the font's.
TEST_F(TabPaintingTest, TheHotTabsCaptionTakesTheHighlightColour) {
  auto hasInk = [](TBitmap& b, TColor colour) {
    for (int y = 0; y < b.GetHeight(); ++y)
      for (int x = 0; x < b.GetWidth(); ++x)
        if (b.Canvas()->Pixels(x, y) == colour) return true;
    return false;
  };
  pages->HotTrack = true;
  const POINT fourth = pages->ClientToScreen(TabCentre(3));
  SendMessageA(Wnd(), WM_NCHITTEST, 0, MAKELPARAM(fourth.x, fourth.y));
  ASSERT_EQ(pages->HotTab(), 3);
  TBitmap hot, cold;
  DrawTabInto(hot, 3);
  DrawTabInto(cold, 4);
  EXPECT_TRUE(hasInk(hot, RGBOf(clHighlight)));
  EXPECT_FALSE(hasInk(cold, RGBOf(clHighlight)));
  pages->HotTrack = false;
}

// A draw request the control cannot serve ends inside the handler and is
// reported once, not once per repaint.
TEST_F(TabPaintingTest, AFailingDrawRequestNeverLeavesThePaintHandler) {
  int reported = 0;
  TExceptionEvent old = Application->OnException;
  Application->OnException = [&](TObject*, Exception&) { ++reported; };
  TBitmap bitmap;
  EXPECT_NO_THROW(DrawTabInto(bitmap, 99));
  EXPECT_NO_THROW(DrawTabInto(bitmap, 99));
  Application->OnException = old;
  EXPECT_EQ(reported, 1);
  EXPECT_NO_THROW(DrawTabInto(bitmap, 0)) << "the tabs that exist still draw";
}

TEST_F(TabPaintingTest, ADisabledPageHasAnEmbossedCaption) {
  pages->SetTabInactiveColor(clAqua);
  form->PageD->SetEnabled(false);
  TBitmap b;
  DrawTabInto(b, 3, 80, 24, clAqua);
  int highlight = 0, shadow = 0, text = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 80; ++x) {
      const TColor c = b.Canvas()->Pixels(x, y);
      if (c == RGBOf(clBtnShadow)) ++shadow;
      else if (c == RGBOf(clBtnHighlight)) ++highlight;
      else if (c == RGBOf(clBtnText)) ++text;
    }
  EXPECT_GT(shadow, 10);
  EXPECT_GT(highlight, 5);
  EXPECT_EQ(text, 0);
  // Enabled again, the caption is in the font's colour.
  form->PageD->SetEnabled(true);
  DrawTabInto(b, 3, 80, 24, clAqua);
  text = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 80; ++x) text += b.Canvas()->Pixels(x, y) == RGBOf(clBtnText) ? 1 : 0;
  EXPECT_GT(text, 10);
}

TEST_F(TabPaintingTest, VerticalCaptionsAreTurnedAndClippedToTheTab) {
  pages->SetTabInactiveColor(clWhite);
  pages->SetVerticalTabs(true);
  pages->SetTextRotation(dialora::trVertical);
  pages->SetTabPosition(dialora::tpBottomRight);
  form->PageD->SetCaption("Longer caption");
  TBitmap b;
  DrawTabInto(b, 3, 24, 120);
  const Ink down = InkOf(b, clWhite);
  ASSERT_GE(down.top, 0);
  EXPECT_GT(down.bottom - down.top, 2 * (down.right - down.left));
  // Running down from the tab's top (after the 5-pixel margin).
  EXPECT_LE(down.top, 5 + 6);
  pages->SetTabPosition(dialora::tpTopLeft);
  DrawTabInto(b, 3, 24, 120);
  const Ink up = InkOf(b, clWhite);
  EXPECT_GT(up.bottom - up.top, 2 * (up.right - up.left));
  // Too long for a short tab: nothing goes past its edges.
  DrawTabInto(b, 3, 24, 40);
  const Ink cut = InkOf(b, clWhite);
  EXPECT_LT(cut.bottom, 40);
}

TEST_F(TabPaintingTest, CaptionsOfRasterFontsAreTurnedThroughABitmap) {
  // The fonts here are all TrueType: the bitmap path is asked for directly.
  for (auto position : {dialora::tpTopLeft, dialora::tpBottomRight}) {
    TBitmap b;
    b.SetSize(24, 120);
    b.Canvas()->Brush()->SetColor(clWhite);
    b.Canvas()->FillRect({0, 0, 24, 120});
    pages->Canvas()->SetHandle(b.Canvas()->Handle());
    pages->Canvas()->Font()->Assign(pages->Font());
    pages->Canvas()->Brush()->SetColor(clWhite);
    pages->DrawRotatedTextAsBitmap("Longer caption", position, {0, 5, 24, 120}, 0, false);
    pages->Canvas()->SetHandle(nullptr);
    const Ink ink = InkOf(b, clWhite);
    ASSERT_GE(ink.top, 0) << position;
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left)) << position;
    EXPECT_GE(ink.top, 5) << position;
  }
}

TEST_F(TabPaintingTest, RotatingABitmapThereAndBackGivesItAgain) {
  TBitmap source, turned, back;
  source.SetPixelFormat(pf24bit);
  source.SetSize(7, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) source.Canvas()->SetPixels(x, y, static_cast<TColor>(RGB(x * 30, y * 80, 7)));
  turned.SetPixelFormat(pf24bit);
  dialora::RotateBitmap(&turned, &source, 90);
  EXPECT_EQ(turned.GetWidth(), 3);
  EXPECT_EQ(turned.GetHeight(), 7);
  EXPECT_EQ(turned.Canvas()->Pixels(0, 0), source.Canvas()->Pixels(6, 0));
  back.SetPixelFormat(pf24bit);
  dialora::RotateBitmap(&back, &turned, 270);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(back.Canvas()->Pixels(x, y), source.Canvas()->Pixels(x, y)) << x << "," << y;

  // A bitmap of pixels smaller than a byte turns too, and stays as it was.
  TBitmap mono, monoTurned;
  mono.SetPixelFormat(pf1bit);
  mono.SetSize(5, 2);
  mono.Canvas()->Brush()->SetColor(clWhite);
  mono.Canvas()->FillRect({0, 0, 5, 2});
  mono.Canvas()->SetPixels(4, 0, clBlack);
  dialora::RotateBitmap(&monoTurned, &mono, 90);
  EXPECT_EQ(mono.GetPixelFormat(), pf1bit);
  EXPECT_EQ(monoTurned.GetWidth(), 2);
  EXPECT_EQ(monoTurned.GetHeight(), 5);
  EXPECT_EQ(monoTurned.Canvas()->Pixels(0, 0), RGBOf(clBlack));
  EXPECT_EQ(monoTurned.Canvas()->Pixels(1, 0), RGBOf(clWhite));
}

}  // namespace
