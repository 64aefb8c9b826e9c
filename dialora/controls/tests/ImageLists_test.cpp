// The image combo box and the image list box on a form: items drawn with
// their images, margins, bar and row colours (read back from the pixels of a
// bitmap they draw into), row heights that follow fonts and images, and the
// user's choice by click and by selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComboBoxImg.h"
#include "ImageListBox.h"
#include "classlib/FormResource.h"
#include "classlib/Forms.h"
#include "wintest.h"

using namespace classlib;
using dialora::TComboBoxImg;
using dialora::TImageListBox;

namespace {

class TImagesForm : public TForm {
  CLASSLIB_CLASS(TImagesForm, TForm)

 public:
  explicit TImagesForm(TComponent* AOwner) : TForm(AOwner) {}
  TImageList* Images = nullptr;
  TImageList* Tall = nullptr;
  TComboBoxImg* Combo = nullptr;
  TImageListBox* List = nullptr;
  std::vector<std::string> Events;
  void ComboChange(TObject*) { Events.push_back("combo " + std::to_string(Combo->GetItemIndex())); }
  void ListGetImageIndex(TObject*, int index, int& image) { image = index == 1 ? -1 : index % 2; }
};

}  // namespace

CLASSLIB_DESCRIBE(TImagesForm, c) {
  c.Field("Images", &TImagesForm::Images);
  c.Field("Tall", &TImagesForm::Tall);
  c.Field("Combo", &TImagesForm::Combo);
  c.Field("List", &TImagesForm::List);
  c.Method("ComboChange", &TImagesForm::ComboChange);
  c.Method("ListGetImageIndex", &TImagesForm::ListGetImageIndex);
}

namespace {

const char* const kImagesForm = R"FORM(
TImagesForm ImagesForm {
  Caption = "Images" ClientWidth = 320 ClientHeight = 240
  TImageList Images { Width = 16 Height = 16 }
  TImageList Tall { Width = 20 Height = 30 }
  TComboBoxImg Combo { Left = 8 Top = 8 Width = 200 Images = Images ShowImages = True OnChange = ComboChange }
  TImageListBox List {
    Left = 8 Top = 40 Width = 200 Height = 180
    Images = Images OddEvenColors = True
    Items = ("Same" "Same" "Third")
    OnGetImageIndex = ListGetImageIndex
  }
}
)FORM";

TColor RGBOf(TColor c) { return static_cast<TColor>(ColorToRGB(c)); }

class ImageListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses({&TImagesForm::StaticClass()});
    dialora::RegisterComboBoxImgClasses();
    dialora::RegisterImageListBoxClasses();
    form = NewForm<TImagesForm>(Application);
    ReadComponentText(form, kImagesForm);
    for (TColor colour : {clRed, clLime}) {
      TBitmap picture(16, 16);
      picture.Canvas()->Brush()->SetColor(colour);
      picture.Canvas()->FillRect({0, 0, 16, 16});
      form->Images->AddMasked(&picture, clNone);
    }
    form->Combo->AddItem("Red", 0);
    form->Combo->AddItem("Nowhere", 5);
    form->Combo->AddItem("Negative", -1);
    form->Show();
    ASSERT_TRUE(wintest::PumpUntil([&] { return form->Showing(); }));
    wintest::PumpPending();
  }
  void TearDown() override { delete form; }

  // Draws item `index` of a list control into a bitmap as its draw request would.
  static void DrawInto(TWinControl* control, TBitmap& bitmap, int index, int width, int height, UINT state) {
    bitmap.SetSize(width, height);
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_LISTBOX;
    d.itemID = static_cast<UINT>(index);
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = state;
    d.hwndItem = control->Handle();
    d.hDC = bitmap.Canvas()->Handle();
    d.rcItem = {0, 0, width, height};
    control->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d));
  }
  // The first column from `from` where a pixel differs from `background`.
  static int FirstInk(TBitmap& b, TColor background, int from = 0) {
    for (int x = from; x < b.GetWidth(); ++x)
      for (int y = 0; y < b.GetHeight(); ++y)
        if (b.Canvas()->Pixels(x, y) != RGBOf(background)) return x;
    return -1;
  }

  TImagesForm* form = nullptr;
};

TEST_F(ImageListsTest, ComboItemsShowTheirImageAndKeepTheTextPlace) {
  TBitmap b;
  DrawInto(form->Combo, b, 0, 160, 18, 0);
  EXPECT_EQ(b.Canvas()->Pixels(2, 0), RGBOf(clRed));
  EXPECT_EQ(b.Canvas()->Pixels(1, 0), RGBOf(clWindow));
  // The text is written from 23 pixels in (its first ink a glyph's bearing later).
  const int text = FirstInk(b, clWindow, 18);
  EXPECT_GE(text, 23);
  EXPECT_LE(text, 25);
  // An index beyond the images, or below 0: no image, the text where it was.
  for (int item : {1, 2}) {
    DrawInto(form->Combo, b, item, 160, 18, 0);
    EXPECT_EQ(FirstInk(b, clWindow), text) << item;
  }
  DrawInto(form->Combo, b, 1, 160, 18, ODS_SELECTED);
  EXPECT_EQ(b.Canvas()->Pixels(1, 1), RGBOf(clHighlight));
  // Without images the combo box draws as any other.
  form->Combo->SetShowImages(false);
  DrawInto(form->Combo, b, 0, 160, 18, 0);
  EXPECT_NE(b.Canvas()->Pixels(2, 0), RGBOf(clRed));

  form->Combo->SetItemIndex(0);
  wintest::PressKey(form->Combo->Handle(), VK_DOWN);
  wintest::PressKey(form->Combo->Handle(), VK_DOWN);
  wintest::PumpPending();
  EXPECT_EQ(form->Combo->GetItemIndex(), 2);
  EXPECT_EQ(form->Events, (std::vector<std::string>{"combo 1", "combo 2"}));

  // An image list that goes first is forgotten; drawing goes on without it.
  auto* own = new TImageList(nullptr);
  form->Combo->SetImages(own);
  form->Combo->SetShowImages(true);
  EXPECT_EQ(form->Combo->GetImages(), own);
  delete own;
  EXPECT_EQ(form->Combo->GetImages(), nullptr);
  DrawInto(form->Combo, b, 0, 160, 18, 0);
  EXPECT_NE(b.Canvas()->Pixels(2, 0), RGBOf(clRed));
}

TEST_F(ImageListsTest, ListItemsAlternateTheirRowsAndKeepTheImageRoom) {
  TImageListBox* list = form->List;
  TBitmap even, odd;
  DrawInto(list, even, 0, 160, 22, 0);
  DrawInto(list, odd, 1, 160, 22, 0);
  EXPECT_EQ(even.Canvas()->Pixels(1, 1), static_cast<TColor>(0xE1E1E1));
  EXPECT_EQ(odd.Canvas()->Pixels(1, 1), static_cast<TColor>(0xD1D1D1));
  // Image at the offset inside the one-pixel border; the text after the room.
  EXPECT_EQ(even.Canvas()->Pixels(1 + 3, 11), RGBOf(clRed));
  EXPECT_EQ(even.Canvas()->Pixels(1 + 2, 11), static_cast<TColor>(0xE1E1E1));
  const int textEven = FirstInk(even, 0xE1E1E1, 1 + 3 + 16);
  const int textOdd = FirstInk(odd, 0xD1D1D1);
  EXPECT_GE(textEven, 1 + 3 + 16 + 3 + 3);
  EXPECT_EQ(textOdd, textEven);

  list->SetImagePos(dialora::ipRight);
  DrawInto(list, even, 0, 160, 22, 0);
  EXPECT_EQ(even.Canvas()->Pixels(160 - 1 - 3 - 16, 11), RGBOf(clRed));
  EXPECT_EQ(even.Canvas()->Pixels(160 - 1 - 3, 11), static_cast<TColor>(0xE1E1E1));
}

TEST_F(ImageListsTest, TheSelectionBarTakesItsStyle) {
  TImageListBox* list = form->List;
  list->SetBarColor(clYellow);
  TBitmap b;
  DrawInto(list, b, 2, 160, 22, ODS_SELECTED);
  EXPECT_EQ(b.Canvas()->Pixels(0, 0), RGBOf(clBtnHighlight));
  EXPECT_EQ(b.Canvas()->Pixels(159, 21), RGBOf(clBtnShadow));
  EXPECT_EQ(b.Canvas()->Pixels(2, 2), RGBOf(clYellow));
  list->SetBarStyle(dialora::tbsRaised);
  DrawInto(list, b, 2, 160, 22, ODS_SELECTED);
  EXPECT_EQ(b.Canvas()->Pixels(0, 0), RGBOf(clBtnShadow));
  EXPECT_EQ(b.Canvas()->Pixels(159, 21), RGBOf(clBtnHighlight));
  list->SetBarStyle(dialora::tbsColor);
  DrawInto(list, b, 2, 160, 22, ODS_SELECTED);
  EXPECT_EQ(b.Canvas()->Pixels(0, 0), RGBOf(clYellow));
  EXPECT_EQ(b.Canvas()->Pixels(159, 21), RGBOf(clYellow));
  // The selected row is written in the bar font (red by default).
  bool red = false;
  for (int x = 30; x < 160 && !red; ++x)
    for (int y = 0; y < 22; ++y) red = red || b.Canvas()->Pixels(x, y) == static_cast<TColor>(0x0000FF);
  EXPECT_TRUE(red);
}

TEST_F(ImageListsTest, RowsAreAsHighAsTheirFontsAndImagesAndAClickChoosesOne) {
  TImageListBox* list = form->List;
  auto sample = [](TFont* font) {
    TBitmap b(1, 1);
    b.Canvas()->Font()->Assign(font);
    return b.Canvas()->TextHeight("\xCDy");
  };
  EXPECT_EQ(list->GetItemHeight(), std::max({sample(list->Font()), 16, sample(list->BarFont())}) + 5);
  list->BarFont()->SetSize(24);
  EXPECT_EQ(list->GetItemHeight(), sample(list->BarFont()) + 5);
  EXPECT_EQ(SendMessageA(list->Handle(), LB_GETITEMHEIGHT, 0, 0), list->GetItemHeight());
  list->BarFont()->SetSize(8);
  list->SetImages(form->Tall);
  EXPECT_EQ(list->GetItemHeight(), 30 + 5);

  const RECT third = list->ItemRect(2);
  wintest::ClickAt(list->Handle(), {(third.left + third.right) / 2, (third.top + third.bottom) / 2});
  wintest::PumpPending();
  EXPECT_EQ(list->GetItemIndex(), 2);
}

}  // namespace
