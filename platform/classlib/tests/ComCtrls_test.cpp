// The page control and the spin edit, from a form resource, driven by the
// clicks and keys a user gives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/ComCtrls.h"
#include "classlib/Forms.h"
#include "classlib/Spin.h"
#include "classlib/StdCtrls.h"
#include "wintest.h"

#include <commctrl.h>

using namespace classlib;

namespace {

class TPagesForm : public TForm {
  CLASSLIB_CLASS(TPagesForm, TForm)

 public:
  explicit TPagesForm(TComponent* AOwner) : TForm(AOwner) {}

  TPageControl* Pages = nullptr;
  TTabSheet* PageA = nullptr;
  TTabSheet* PageB = nullptr;
  TTabSheet* PageC = nullptr;
  TCheckBox* CheckB = nullptr;
  TSpinEdit* Spin = nullptr;
  std::vector<std::string> Events;
  bool AllowChange = true;

  void PagesChanging(TObject*, bool& allow) {
    Events.push_back("changing");
    allow = AllowChange;
  }
  void PagesChange(TObject*) { Events.push_back("change " + Pages->GetActivePage()->GetCaption()); }
};

CLASSLIB_DESCRIBE(TPagesForm, c) {
  c.Field("Pages", &TPagesForm::Pages);
  c.Field("PageA", &TPagesForm::PageA);
  c.Field("PageB", &TPagesForm::PageB);
  c.Field("PageC", &TPagesForm::PageC);
  c.Field("CheckB", &TPagesForm::CheckB);
  c.Field("Spin", &TPagesForm::Spin);
  c.Method("PagesChanging", &TPagesForm::PagesChanging);
  c.Method("PagesChange", &TPagesForm::PagesChange);
}

class ComCtrlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = NewForm<TPagesForm>(Application);
    form->Show();
    ASSERT_TRUE(wintest::PumpUntil([&] { return form->Showing(); }));
  }
  void TearDown() override { delete form; }
  // Clicks the tab of page `index` where the user would.
  void ClickTab(int index) {
    RECT r;
    SendMessageA(form->Pages->Handle(), TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    wintest::ClickAt(form->Pages->Handle(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    wintest::PumpPending();
  }
  int TabCount() { return static_cast<int>(SendMessageA(form->Pages->Handle(), TCM_GETITEMCOUNT, 0, 0)); }
  std::string TabText(int index) {
    char text[64] = "";
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(form->Pages->Handle(), TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
    return text;
  }

  TPagesForm* form = nullptr;
};

TEST_F(ComCtrlsTest, SheetsBecomeTabsAndOnlyTheChosenOneShows) {
  ASSERT_EQ(form->Pages->PageCount(), 3);
  // Nor has a page not shown yet a window of its own.
  EXPECT_FALSE(form->PageC->HandleAllocated());
  EXPECT_EQ(TabCount(), 3);
  EXPECT_EQ(TabText(1), "Second");
  EXPECT_EQ(form->PageB->GetPageIndex(), 1);
  EXPECT_EQ(form->Pages->GetActivePage(), form->PageA);
  EXPECT_TRUE(IsWindowVisible(form->PageA->Handle()));
  EXPECT_FALSE(IsWindowVisible(form->PageB->Handle()));
  // The sheet fills the page area below the tabs.
  RECT tab;
  SendMessageA(form->Pages->Handle(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
  EXPECT_GE(form->PageA->GetTop(), tab.bottom);
  EXPECT_GT(form->PageA->GetWidth(), form->Pages->GetWidth() - 12);

  // A page not shown yet has made no windows for its controls; what they
  // were given shows once the page does.
  EXPECT_FALSE(form->CheckB->HandleAllocated());
  EXPECT_FALSE(form->Spin->HandleAllocated());
  form->CheckB->SetChecked(true);
  ClickTab(1);
  EXPECT_EQ(form->Pages->GetActivePage(), form->PageB);
  ASSERT_TRUE(form->CheckB->HandleAllocated());
  EXPECT_EQ(SendMessageA(form->CheckB->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(IsWindowVisible(form->CheckB->Handle()));
  EXPECT_FALSE(IsWindowVisible(form->PageA->Handle()));
  EXPECT_EQ(form->Events, (std::vector<std::string>{"changing", "change Second"}));

  form->AllowChange = false;
  ClickTab(2);
  EXPECT_EQ(form->Pages->GetActivePage(), form->PageB);
  EXPECT_EQ(SendMessageA(form->Pages->Handle(), TCM_GETCURSEL, 0, 0), 1);

  form->Pages->SetActivePageIndex(2);
  EXPECT_TRUE(IsWindowVisible(form->PageC->Handle()));
  EXPECT_FALSE(IsWindowVisible(form->PageB->Handle()));
  RECT first, late;
  GetWindowRect(form->PageA->Handle(), &first);
  GetWindowRect(form->PageC->Handle(), &late);
  EXPECT_TRUE(EqualRect(&first, &late)) << "a page whose window came late fills the page area too";
  EXPECT_EQ(SendMessageA(form->Pages->Handle(), TCM_GETCURSEL, 0, 0), 2);
  form->PageC->SetCaption("Renamed");
  EXPECT_EQ(TabText(2), "Renamed");
}

TEST_F(ComCtrlsTest, ASheetThatGoesTakesItsTabWithIt) {
  form->Pages->SetActivePage(form->PageB);
  delete form->PageB;
  form->PageB = nullptr;
  EXPECT_EQ(form->Pages->PageCount(), 2);
  EXPECT_EQ(TabCount(), 2);
  EXPECT_EQ(TabText(1), "Third");
  EXPECT_EQ(form->Pages->GetActivePage(), form->PageC);
}

TEST_F(ComCtrlsTest, SpinEditKeepsItsValueInRangeAndStepsWithTheArrows) {
  TSpinEdit* spin = form->Spin;
  EXPECT_EQ(spin->GetValue(), 5);
  spin->SetValue(99);
  EXPECT_EQ(spin->GetValue(), 60);
  EXPECT_EQ(spin->GetText(), "60");
  spin->SetValue(-3);
  EXPECT_EQ(spin->GetValue(), 1);

  form->Pages->SetActivePage(form->PageC);
  spin->SetValue(10);
  wintest::PressKey(spin->Handle(), VK_UP);
  wintest::PumpPending();
  EXPECT_EQ(spin->GetValue(), 11);
  wintest::PressKey(spin->Handle(), VK_DOWN);
  wintest::PressKey(spin->Handle(), VK_DOWN);
  wintest::PumpPending();
  EXPECT_EQ(spin->GetValue(), 9);

  // Typing is off: the number changes only through the arrows.
  wintest::TypeText(spin->Handle(), "7");
  wintest::PumpPending();
  EXPECT_EQ(spin->GetValue(), 9);
  EXPECT_TRUE(GetWindowLongA(spin->Handle(), GWL_STYLE) & ES_READONLY);

  // The value lives across a new window.
  spin->SetEditorEnabled(true);
  EXPECT_EQ(spin->GetValue(), 9);
  EXPECT_FALSE(GetWindowLongA(spin->Handle(), GWL_STYLE) & ES_READONLY);
  EXPECT_NE(spin->UpDownHandle(), nullptr);
}

}  // namespace
