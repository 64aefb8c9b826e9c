// The check-box list box on a form made from its form resource: states
// changed by clicks on the box, Space and by program (locked items keep
// theirs, a handler may refuse), the grayed cycle, the item height an image
// list brings, what an item paints, and that every item keeps one object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/FormResource.h"
#include "classlib/Forms.h"
#include "cmpCheckListBox.h"
#include "wintest.h"

using namespace classlib;
using dialora::TCheckListBoxEx;

namespace {

class TCheckForm : public TForm {
  CLASSLIB_CLASS(TCheckForm, TForm)

 public:
  explicit TCheckForm(TComponent* AOwner) : TForm(AOwner) {}
  TCheckListBoxEx* List = nullptr;
  TImageList *Sixteen = nullptr, *Ten = nullptr;
  std::vector<int> Asked;
  bool Refuse = false;
  void ListStateChange(TObject*, int index, bool& cancel) {
    Asked.push_back(index);
    cancel = Refuse;
  }
};

}  // namespace

CLASSLIB_DESCRIBE(TCheckForm, c) {
  c.Field("List", &TCheckForm::List);
  c.Field("Sixteen", &TCheckForm::Sixteen);
  c.Field("Ten", &TCheckForm::Ten);
  c.Method("ListStateChange", &TCheckForm::ListStateChange);
}

namespace {

const char* const kCheckForm = R"FORM(
TCheckForm CheckForm {
  Caption = "Check list" ClientWidth = 240 ClientHeight = 200
  TImageList Sixteen { Width = 16 Height = 16 }
  TImageList Ten { Width = 10 Height = 10 }
  TCheckListBoxEx List {
    Left = 8 Top = 8 Width = 200 Height = 180
    Items = ("Alpha" "Beta" "Gamma")
    OnStateChange = ListStateChange
  }
}
)FORM";

class CheckListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses({&TCheckForm::StaticClass(), &TImageList::StaticClass()});
    dialora::RegisterCheckListBoxClasses();
    form = NewForm<TCheckForm>(Application);
    ReadComponentText(form, kCheckForm);
    form->Show();
    ASSERT_TRUE(wintest::PumpUntil([&] { return form->Showing(); }));
    wintest::PumpPending();
    list = form->List;
  }
  void TearDown() override { delete form; }
  void ClickItem(int index, int x) {
    const RECT r = list->ItemRect(index);
    wintest::ClickAt(list->Handle(), {x, (r.top + r.bottom) / 2});
  }
  std::vector<int> States() {
    std::vector<int> s;
    for (int i = 0; i < list->Items()->GetCount(); ++i) s.push_back(list->GetState(i));
    return s;
  }

  TCheckForm* form = nullptr;
  TCheckListBoxEx* list = nullptr;
};

TEST_F(CheckListBoxTest, ClicksOnTheBoxCycleTheStateAndOnTheTextOnlySelect) {
  EXPECT_EQ(list->GetItemHeight(), 17);
  struct Case {
    bool grayed;
    std::vector<int> cycle;
  } cases[] = {{false, {1, 0, 1}}, {true, {2, 1, 0}}};
  for (const Case& c : cases) {
    list->AllowGrayed = c.grayed;
    list->SetState(0, 0);
    for (int expected : c.cycle) {
      ClickItem(0, 5);
      EXPECT_EQ(list->GetState(0), expected) << "grayed " << c.grayed;
    }
  }
  list->AllowGrayed = false;
  list->SetState(1, 0);
  ClickItem(1, 40);
  EXPECT_EQ(list->GetItemIndex(), 1);
  EXPECT_EQ(list->GetState(1), 0) << "a click on the text only selects";
  wintest::PressKey(list->Handle(), VK_SPACE);
  EXPECT_EQ(list->GetState(1), 1) << "Space toggles the current item";
  EXPECT_TRUE(list->GetChecked(1));
}

TEST_F(CheckListBoxTest, LockedItemsAndRefusingHandlersKeepTheirState) {
  list->SetChecked(0, true);
  list->SetLock(0, true);
  ClickItem(0, 5);
  list->SetItemIndex(0);
  wintest::PressKey(list->Handle(), VK_SPACE);
  list->SetChecked(0, false);
  list->SetAll(2);
  EXPECT_EQ(States(), (std::vector<int>{1, 2, 2})) << "the locked first item stays checked";
  form->Asked.clear();
  form->Refuse = true;
  list->SetAll(0);
  ClickItem(1, 5);
  EXPECT_EQ(States(), (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(form->Asked, (std::vector<int>{1, 2, 1})) << "the handler is asked, the locked item not";
  // Setting the state it already has asks nothing.
  form->Asked.clear();
  list->SetState(2, 2);
  EXPECT_TRUE(form->Asked.empty());
}

TEST_F(CheckListBoxTest, ImageListsRaiseTheItemHeightOnlyWhenTaller) {
  list->SetImageList(form->Ten);
  EXPECT_EQ(list->GetItemHeight(), 17);
  list->SetImageList(form->Sixteen);
  EXPECT_EQ(list->GetItemHeight(), 20);
}

TEST_F(CheckListBoxTest, AnItemPaintsItsBoxImageAndText) {
  TBitmap red(16, 16);
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect({0, 0, 16, 16});
  form->Sixteen->AddMasked(&red, clNone);
  list->SetImageList(form->Sixteen);
  const int index = list->AddItem("Delta", true, 0);
  EXPECT_EQ(index, 3);
  EXPECT_TRUE(list->GetChecked(3));
  TBitmap b(200, 20);
  DRAWITEMSTRUCT d{};
  d.CtlType = ODT_LISTBOX;
  d.itemID = 3;
  d.itemAction = ODA_DRAWENTIRE;
  d.hwndItem = list->Handle();
  d.hDC = b.Canvas()->Handle();
  d.rcItem = {0, 0, 200, 20};
  list->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d));
  const TColor window = static_cast<TColor>(ColorToRGB(clWindow));
  EXPECT_EQ(b.Canvas()->Pixels(0, 10), window);
  EXPECT_NE(b.Canvas()->Pixels(2, 10), window) << "the box's frame 2 pixels in";
  EXPECT_EQ(b.Canvas()->Pixels(19, 10), static_cast<TColor>(clRed)) << "the image 4 pixels after the box";
  EXPECT_EQ(b.Canvas()->Pixels(18, 10), window);
  int ink = -1;
  for (int x = 36; x < 200 && ink < 0; ++x)
    for (int y = 0; y < 20; ++y)
      if (b.Canvas()->Pixels(x, y) != window) {
        ink = x;
        break;
      }
  EXPECT_GE(ink, 19 + 16 + 2) << "the text after the image";
  // Without boxes the image starts 6 pixels in.
  list->SetCheckBoxes(false);
  list->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d));
  EXPECT_EQ(b.Canvas()->Pixels(6, 10), static_cast<TColor>(clRed));
  EXPECT_EQ(b.Canvas()->Pixels(5, 10), window);
}

TEST_F(CheckListBoxTest, ASortedListChecksTheItemItAdded) {
  list->Items()->Clear();
  list->SetSorted(true);
  list->AddItem("Mike", false, -1);
  const int alpha = list->AddItem("Alpha", true, 3);
  EXPECT_EQ(alpha, 0);
  EXPECT_EQ(list->Items()->Get(0), "Alpha");
  EXPECT_TRUE(list->GetChecked(0));
  EXPECT_EQ(list->GetImageIndex(0), 3);
  EXPECT_FALSE(list->GetChecked(1));
}

TEST_F(CheckListBoxTest, EveryItemKeepsOneObjectUntilItGoes) {
  EXPECT_EQ(list->ObjectCount(), 3);
  list->ItemObject(1)->Reference = &form;
  list->Items()->PutObject(1, nullptr);
  EXPECT_EQ(list->ItemObject(1)->Reference, &form) << "clearing an object is refused";
  list->Items()->Insert(0, "First");
  EXPECT_EQ(list->ObjectCount(), 4);
  list->Items()->Delete(0);
  EXPECT_EQ(list->ObjectCount(), 3);
  list->SetChecked(2, true);
  list->RecreateWnd();
  EXPECT_TRUE(list->GetChecked(2)) << "the state survives a new window";
  EXPECT_EQ(list->ObjectCount(), 3);
  list->Items()->Clear();
  EXPECT_EQ(list->ObjectCount(), 0);
}

// A new text for an item (how a dialog swaps two items) keeps the item's
// state and object, in a plain and in a sorted list, and across a new window.
TEST_F(CheckListBoxTest, ANewTextKeepsTheItemsStateAndObject) {
  for (bool sorted : {false, true}) {
    SCOPED_TRACE(sorted ? "sorted" : "plain");
    list->Items()->Clear();
    list->SetSorted(sorted);
    for (const char* text : {"Alpha", "Beta", "Gamma"}) list->AddItem(text, false, -1);
    list->SetChecked(1, true);
    list->ItemObject(1)->Reference = &form;
    list->SetItemIndex(1);
    list->Items()->Put(1, "Delta");
    const int at = list->Items()->IndexOf("Delta");
    ASSERT_EQ(at, 1);
    EXPECT_TRUE(list->GetChecked(at));
    EXPECT_EQ(list->ItemObject(at)->Reference, &form);
    EXPECT_EQ(list->GetItemIndex(), at);
    EXPECT_EQ(list->ObjectCount(), 3);
    list->Items()->Put(0, "Zulu");  // a sorted list moves it to the end
    const int zulu = list->Items()->IndexOf("Zulu");
    EXPECT_EQ(zulu, sorted ? 2 : 0);
    EXPECT_FALSE(list->GetChecked(zulu));
    EXPECT_EQ(list->ObjectCount(), 3);
    list->RecreateWnd();
    EXPECT_EQ(list->ItemObject(list->Items()->IndexOf("Delta"))->Reference, &form);
    list->Items()->Delete(list->Items()->IndexOf("Delta"));
    EXPECT_EQ(list->ObjectCount(), 2) << "the object goes with its item after a new window too";
  }
  list->SetSorted(false);
}

}  // namespace
