#include "ComboBoxImg.h"

#include <cstdint>

namespace dialora {

using namespace classlib;

TComboBoxImg::TComboBoxImg(TComponent* AOwner) : TCustomComboBox(AOwner) {
  SetStyle(csOwnerDrawFixed);
  DropDownCount = 10;
  FImages.OnChange = [this] { Invalidate(); };
}

void TComboBoxImg::SetImages(TCustomImageList* images) {
  FImages.Set(images);
  Invalidate();
}

void TComboBoxImg::SetShowImages(bool value) {
  if (value == FShowImages) return;
  FShowImages = value;
  Invalidate();
}

int TComboBoxImg::AddItem(const std::string& text, int imageIndex) {
  return Items()->AddObject(text, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(imageIndex)));
}

void TComboBoxImg::DrawItem(int index, RECT rect, TOwnerDrawState state) {
  classlib::TCustomImageList* images = FImages.Images();
  if (!FShowImages || !images) {
    TCustomComboBox::DrawItem(index, rect, state);
    return;
  }
  TCanvas* c = Canvas();
  const bool selected = state.Contains(odSelected);
  c->Brush()->SetColor(selected ? clHighlight : clWindow);
  c->FillRect(rect);
  if (index < 0 || index >= Items()->Count()) return;
  const auto image = reinterpret_cast<std::intptr_t>(Items()->GetObject(index));
  if (image >= 0 && image < images->Count()) images->Draw(c, rect.left + 2, rect.top, static_cast<int>(image));
  c->Font()->SetColor(selected ? clHighlightText : clWindowText);
  c->Brush()->SetStyle(bsClear);
  c->TextOut(rect.left + 23, rect.top + 1, Items()->Get(index));
  c->Brush()->SetStyle(bsSolid);
}

CLASSLIB_DESCRIBE(TComboBoxImg, c) {
  c.Property("Images", &TComboBoxImg::GetImages, &TComboBoxImg::SetImages);
  c.Property("ShowImages", &TComboBoxImg::GetShowImages, &TComboBoxImg::SetShowImages).Default(false);
  c.Property("Style", &TComboBoxImg::GetStyle, &TComboBoxImg::SetStyle).Default(csOwnerDrawFixed);
  c.Property("DropDownCount", &TComboBoxImg::DropDownCount).Default(10);
}

void RegisterComboBoxImgClasses() { RegisterClasses({&TComboBoxImg::StaticClass()}); }

}  // namespace dialora
