// Tab pages torn off into floating windows and put back: the grip a page
// shows (read back from its pixels), the drag of its handle with the mouse,
// the events on both sides, the order pages come back in, and the floating
// window that docks its page when it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComCtrlsEx.h"
#include "classlib/FormResource.h"
#include "classlib/Forms.h"
#include "wintest.h"

using namespace classlib;
using dialora::TFloatingForm;
using dialora::TPageExControl;
using dialora::TTabExSheet;

namespace {

class TFloatForm : public TForm {
  CLASSLIB_CLASS(TFloatForm, TForm)

 public:
  explicit TFloatForm(TComponent* AOwner) : TForm(AOwner) {}
  TPageExControl* Pages = nullptr;
  TTabExSheet *PageA = nullptr, *PageB = nullptr, *PageC = nullptr;
  std::vector<std::string> Events;
  void Note(TObject* sender, dialora::TFloatState state) {
    auto* c = dynamic_cast<TComponent*>(sender);
    Events.push_back((c ? c->GetName() : std::string("?")) + (state == dialora::fsFloating ? " floats" : " docked"));
  }
};

}  // namespace

CLASSLIB_DESCRIBE(TFloatForm, c) {
  c.Field("Pages", &TFloatForm::Pages);
  c.Field("PageA", &TFloatForm::PageA);
  c.Field("PageB", &TFloatForm::PageB);
  c.Field("PageC", &TFloatForm::PageC);
  c.Method("Note", &TFloatForm::Note);
}

namespace {

const char* const kFloatForm = R"FORM(
TFloatForm FloatForm {
  Caption = "Floating pages" ClientWidth = 400 ClientHeight = 240
  TPageExControl Pages {
    Left = 8 Top = 8 Width = 380 Height = 220 ActivePage = PageA OnFloatChange = Note
    TTabExSheet PageA { Caption = "One" Dragable = True StaticPageIndex = 0 OnFloatChange = Note }
    TTabExSheet PageB { Caption = "Two" Dragable = True StaticPageIndex = 1 OnFloatChange = Note }
    TTabExSheet PageC { Caption = "Three" Dragable = True GripAlign = gaTop StaticPageIndex = 2 OnFloatChange = Note }
  }
}
)FORM";

std::vector<std::string> Names(TPageExControl* pages) {
  std::vector<std::string> out;
  for (int i = 0; i < pages->PageCount(); ++i) out.push_back(pages->Pages(i)->GetName());
  return out;
}

class FloatingPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses({&TFloatForm::StaticClass()});
    dialora::RegisterComCtrlsExClasses();
    form = NewForm<TFloatForm>(Application);
    ReadComponentText(form, kFloatForm);
    form->Show();
    ASSERT_TRUE(wintest::PumpUntil([&] { return form->Showing(); }));
    wintest::PumpPending();
    pages = form->Pages;
  }
  void TearDown() override { delete form; }
  void Mouse(TTabExSheet* page, UINT msg, POINT p) {
    SendMessageA(page->Handle(), msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(p.x, p.y));
  }

  TFloatForm* form = nullptr;
  TPageExControl* pages = nullptr;
};

TEST_F(FloatingPagesTest, ADragablePageKeepsItsGripFreeAndPaintsItsDots) {
  TTabExSheet* a = form->PageA;
  EXPECT_EQ(a->GetClientRect().left, 7) << "children never cover the grip";
  TBitmap b(a->GetWidth(), a->GetHeight());
  a->Perform(WM_PAINT, reinterpret_cast<WPARAM>(b.Canvas()->Handle()), 0);
  auto rgb = [](TColor c) { return static_cast<TColor>(ColorToRGB(c)); };
  // Mark i = 0 of a left grip: dots at (0, 0) and (3, 2).
  EXPECT_EQ(b.Canvas()->Pixels(0, 0), rgb(clBtnHighlight));
  EXPECT_EQ(b.Canvas()->Pixels(1, 1), rgb(clActiveCaption));
  EXPECT_EQ(b.Canvas()->Pixels(3, 2), rgb(clBtnHighlight));
  EXPECT_EQ(b.Canvas()->Pixels(4, 3), rgb(clActiveCaption));
  EXPECT_EQ(b.Canvas()->Pixels(6, 30), rgb(clBtnFace)) << "the grip strip below the handle";
  const RECT handle = form->PageC->GripHandleRect();
  EXPECT_EQ(handle.left, form->PageC->GetWidth() - 20);
  EXPECT_EQ(handle.bottom, 7);
  a->SetDragable(false);
  EXPECT_EQ(a->GetClientRect().left, 0);
}

TEST_F(FloatingPagesTest, DraggingTheHandleFourPixelsFloatsThePageWhereTheFrameWas) {
  TTabExSheet* a = form->PageA;
  const int w = a->GetWidth(), h = a->GetHeight();
  // Three pixels is a click: nothing floats.
  Mouse(a, WM_LBUTTONDOWN, {3, 5});
  EXPECT_TRUE(a->GripPressed());
  Mouse(a, WM_MOUSEMOVE, {6, 5});
  EXPECT_FALSE(a->Dragging());
  Mouse(a, WM_LBUTTONUP, {6, 5});
  EXPECT_FALSE(a->Floating());
  // Outside the 7 x 20 handle a press does nothing.
  Mouse(a, WM_LBUTTONDOWN, {3, 40});
  EXPECT_FALSE(a->GripPressed());
  Mouse(a, WM_LBUTTONUP, {3, 40});

  Mouse(a, WM_LBUTTONDOWN, {3, 5});
  Mouse(a, WM_MOUSEMOVE, {3, 9});
  EXPECT_TRUE(a->Dragging());
  Mouse(a, WM_MOUSEMOVE, {60, 50});
  const RECT frame = a->FloatRect();
  const POINT expected = a->ClientToScreen({60 - 3, 50 - 5});
  EXPECT_EQ(frame.left, expected.x);
  EXPECT_EQ(frame.top, expected.y);
  Mouse(a, WM_LBUTTONUP, {60, 50});
  ASSERT_TRUE(a->Floating());
  TFloatingForm* floating = a->FloatingForm();
  ASSERT_NE(floating, nullptr);
  EXPECT_EQ(floating->GetLeft(), frame.left);
  EXPECT_EQ(floating->GetTop(), frame.top);
  EXPECT_EQ(floating->ClientWidth(), w);
  EXPECT_EQ(floating->ClientHeight(), h);
  EXPECT_EQ(floating->GetCaption(), "One");
  EXPECT_EQ(floating->GetBorderStyle(), bsSizeToolWin);
  EXPECT_EQ(a->GetParent(), floating);
  EXPECT_EQ(Names(pages), (std::vector<std::string>{"PageB", "PageC"}));
  EXPECT_EQ(pages->GetActivePage(), form->PageB) << "the first page with a tab takes over";
  EXPECT_EQ(form->Events, (std::vector<std::string>{"Pages floats", "PageA floats"}));
}

TEST_F(FloatingPagesTest, ClosingTheWindowDocksThePageBackInItsPlace) {
  form->PageB->Float();
  ASSERT_TRUE(form->PageB->Floating());
  form->Events.clear();
  TFloatingForm* floating = form->PageB->FloatingForm();
  SendMessageA(floating->Handle(), WM_CLOSE, 0, 0);
  wintest::PumpPending();
  EXPECT_FALSE(form->PageB->Floating());
  EXPECT_EQ(form->PageB->FloatingForm(), nullptr) << "the closed window went";
  EXPECT_EQ(Names(pages), (std::vector<std::string>{"PageA", "PageB", "PageC"})) << "by their static indexes";
  EXPECT_EQ(pages->GetActivePage(), form->PageB);
  EXPECT_EQ(form->Events, (std::vector<std::string>{"Pages docked", "PageB docked"}));
  // Docking back by program keeps the window for the next float.
  form->PageC->Float();
  TFloatingForm* kept = form->PageC->FloatingForm();
  form->PageC->DockBack();
  EXPECT_FALSE(IsWindowVisible(kept->Handle()));
  form->PageC->Float();
  EXPECT_EQ(form->PageC->FloatingForm(), kept);
  form->PageC->DockBack();
}

TEST_F(FloatingPagesTest, PagesOfEqualStaticIndexComeBackReversed) {
  for (TTabExSheet* p : {form->PageA, form->PageB, form->PageC}) p->StaticPageIndex = -1;
  form->PageC->Float();
  form->PageC->DockBack();
  EXPECT_EQ(Names(pages), (std::vector<std::string>{"PageC", "PageB", "PageA"}));
}

TEST_F(FloatingPagesTest, TheLastPageFloatsOnlyWhenTheControlMayLoseIt) {
  form->PageB->Float();
  form->PageC->Float();
  ASSERT_EQ(pages->PageCount(), 1);
  Mouse(form->PageA, WM_LBUTTONDOWN, {3, 5});
  EXPECT_FALSE(form->PageA->GripPressed());
  Mouse(form->PageA, WM_LBUTTONUP, {3, 5});
  form->PageA->Float();
  EXPECT_FALSE(form->PageA->Floating());
  pages->RemoveLastTab = true;
  form->PageA->Float();
  EXPECT_TRUE(form->PageA->Floating());
  EXPECT_EQ(pages->PageCount(), 0);
  form->PageA->DockBack();
  form->PageB->DockBack();
  form->PageC->DockBack();
  EXPECT_EQ(pages->PageCount(), 3);
}

TEST_F(FloatingPagesTest, FloatOnTopGivesTheWindowTheMainFormAsOwner) {
  form->PageA->Float();
  TFloatingForm* floating = form->PageA->FloatingForm();
  form->PageA->SetFloatOnTop(true);
  TCustomForm* main = Application->MainForm();
  if (main && main != floating)
    EXPECT_EQ(GetWindowLongPtrA(floating->Handle(), GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(main->Handle()));
  // A page freed while it floats takes its window with it.
  delete form->PageA;
  form->PageA = nullptr;
  wintest::PumpPending();
  EXPECT_EQ(Names(pages), (std::vector<std::string>{"PageB", "PageC"}));
}

}  // namespace
