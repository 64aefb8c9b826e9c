#include "ImageListBox.h"

#include "ControlFonts.h"

#include <algorithm>

namespace dialora {

using namespace classlib;


TImageListBox::TImageListBox(TComponent* AOwner) : TCustomListBox(AOwner), FBarFont(std::make_unique<TFont>()) {
  SetStyle(lbOwnerDrawFixed);
  SetItemHeight(20);
  FColor = clWindow;
  FParentColor = false;
  FBrush->SetColor(FColor);
  FBarFont->SetName(Font()->GetName());
  FBarFont->SetSize(8);
  FBarFont->SetColor(static_cast<TColor>(0x0000FF));
  FBarFont->OnChange = [this](TObject*) { BarFontChanged(); };
  FImages.OnChange = [this] {
    UpdateItemHeight();
    Invalidate();
  };
}

TImageListBox::~TImageListBox() {
  FBarFont->OnChange = nullptr;
  FImages.Set(nullptr);
}

void TImageListBox::SetImages(TCustomImageList* images) {
  FImages.Set(images);
  UpdateItemHeight();
  Invalidate();
}

void TImageListBox::SetImagePos(TImagePos value) {
  if (value == FImagePos) return;
  FImagePos = value;
  if (GetImages()) Invalidate();
}

#define DIALORA_ILB_REPAINT_SETTER(Setter, Type, Field) \
  void TImageListBox::Setter(Type value) {              \
    if (value == Field) return;                         \
    Field = value;                                      \
    Invalidate();                                       \
  }
DIALORA_ILB_REPAINT_SETTER(SetAlignment, TAlignment, FAlignment)
DIALORA_ILB_REPAINT_SETTER(SetOddEvenColors, bool, FOddEvenColors)
DIALORA_ILB_REPAINT_SETTER(SetOddColor, TColor, FOddColor)
DIALORA_ILB_REPAINT_SETTER(SetEvenColor, TColor, FEvenColor)
#undef DIALORA_ILB_REPAINT_SETTER

void TImageListBox::SetOffset(int value) {
  const auto offset = static_cast<std::uint8_t>(value);
  if (offset == FOffset) return;
  FOffset = offset;
  Invalidate();
}

void TImageListBox::SetBarStyle(TBarStyle value) {
  if (value == FBarStyle) return;
  FBarStyle = value;
  RepaintSelection();
}

void TImageListBox::SetBarColor(TColor value) {
  if (value == FBarColor) return;
  FBarColor = value;
  RepaintSelection();
}

void TImageListBox::SetBarFont(TFont* font) {
  FBarFont->Assign(font);
  UpdateItemHeight();
}

void TImageListBox::BarFontChanged() {
  UpdateItemHeight();
  RepaintSelection();
}

void TImageListBox::FontChanged() {
  TCustomListBox::FontChanged();
  UpdateItemHeight();
}

void TImageListBox::UpdateItemHeight() {
  int height = SampleTextHeight(Font(), "\xCDy");
  if (TCustomImageList* images = GetImages()) height = std::max(height, images->GetHeight());
  height = std::max(height, SampleTextHeight(FBarFont.get(), "\xCDy")) + 5;
  if (height != GetItemHeight()) SetItemHeight(height);
}

void TImageListBox::RepaintSelection() {
  if (!HandleAllocated()) return;
  const int index = GetItemIndex();
  if (index < 0 && SelCount() <= 0) return;
  if (GetMultiSelect() && SelCount() > 1) {
    Invalidate();
    return;
  }
  int selected = index;
  if (GetMultiSelect())
    for (int i = 0; i < Items()->Count(); ++i)
      if (GetSelected(i)) selected = i;
  if (selected < 0) return;
  RECT r = ItemRect(selected);
  InvalidateRect(FHandle, &r, FALSE);
}

void TImageListBox::DrawItem(int index, RECT rect, TOwnerDrawState state) {
  TCanvas* c = Canvas();
  TCustomImageList* images = GetImages();
  int image = -1;
  if (images && OnGetImageIndex) OnGetImageIndex(this, index, image);
  const bool selected = state.Contains(odSelected);
  c->Brush()->SetColor(selected ? FBarColor
                       : FOddEvenColors ? (index % 2 ? FOddColor : FEvenColor)
                                        : FColor);
  c->Brush()->SetStyle(bsSolid);
  c->FillRect(rect);
  c->Pen()->SetMode(pmCopy);
  c->Pen()->SetWidth(1);
  c->Pen()->SetStyle(psSolid);
  if (selected && FBarStyle != tbsColor) {
    const TColor topLeft = FBarStyle == tbsLowered ? clBtnHighlight : clBtnShadow;
    const TColor bottomRight = FBarStyle == tbsLowered ? clBtnShadow : clBtnHighlight;
    c->Pen()->SetColor(topLeft);
    c->MoveTo(rect.left, rect.bottom - 1);
    c->LineTo(rect.left, rect.top);
    c->LineTo(rect.right - 1, rect.top);
    c->Pen()->SetColor(bottomRight);
    c->LineTo(rect.right - 1, rect.bottom - 1);
    c->LineTo(rect.left - 1, rect.bottom - 1);
    InflateRect(&rect, -1, -1);
  } else if (selected) {
    c->Pen()->SetColor(FBarColor);
    c->Rectangle(rect);
  } else {
    InflateRect(&rect, -1, -1);
  }
  if (images) {
    const int w = images->GetWidth();
    if (image >= 0) {
      const int y = rect.top + (rect.bottom - rect.top) / 2 - images->GetHeight() / 2;
      images->Draw(c, FImagePos == ipLeft ? rect.left + FOffset : rect.right - FOffset - w, y, image);
    }
    // The image's room stays with the text also for items without an image.
    if (FImagePos == ipLeft) rect.left += FOffset + w + 3;
    else rect.right -= FOffset + w + 3;
    rect.left += FAlignment == taLeftJustify && FImagePos == ipRight ? FOffset : 3;
    rect.right -= FAlignment == taRightJustify && FImagePos == ipLeft ? FOffset : 3;
  } else if (FAlignment == taLeftJustify) {
    rect.left += FOffset;
  } else if (FAlignment == taRightJustify) {
    rect.right -= FOffset + 1;
  } else {
    rect.right -= 1;
  }
  rect.bottom -= 1;
  if (index < 0 || index >= Items()->Count()) return;
  TFont* font = selected || state.Contains(odFocused) ? FBarFont.get() : Font();
  HDC dc = c->Handle();
  SelectObject(dc, font->Handle());
  SetTextColor(dc, ColorToRGB(font->GetColor()));
  SetBkMode(dc, TRANSPARENT);
  static const UINT align[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  const std::string text = Items()->Get(index);
  DrawTextA(dc, text.c_str(), -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align[FAlignment]);
}

CLASSLIB_DESCRIBE(TImageListBox, c) {
  c.Property("Images", &TImageListBox::GetImages, &TImageListBox::SetImages);
  c.Property("ImagePos", &TImageListBox::GetImagePos, &TImageListBox::SetImagePos).Default(ipLeft);
  c.Property("Alignment", &TImageListBox::GetAlignment, &TImageListBox::SetAlignment).Default(taLeftJustify);
  c.Property("Offset", &TImageListBox::GetOffset, &TImageListBox::SetOffset).Default(3);
  c.Property("BarStyle", &TImageListBox::GetBarStyle, &TImageListBox::SetBarStyle).Default(tbsLowered);
  c.Property("BarColor", &TImageListBox::GetBarColor, &TImageListBox::SetBarColor)
      .Type(ColorTypeInfo())
      .Default(clHighlight);
  c.Property("BarFont", &TImageListBox::BarFont, &TImageListBox::SetBarFont);
  c.Property("OddEvenColors", &TImageListBox::GetOddEvenColors, &TImageListBox::SetOddEvenColors).Default(false);
  c.Property("OddColor", &TImageListBox::GetOddColor, &TImageListBox::SetOddColor)
      .Type(ColorTypeInfo())
      .Default(0xD1D1D1);
  c.Property("EvenColor", &TImageListBox::GetEvenColor, &TImageListBox::SetEvenColor)
      .Type(ColorTypeInfo())
      .Default(0xE1E1E1);
  c.Property("Style", &TImageListBox::GetStyle, &TImageListBox::SetStyle).Default(lbOwnerDrawFixed);
  c.Property("OnGetImageIndex", &TImageListBox::OnGetImageIndex);
}

void RegisterImageListBoxClasses() { RegisterClasses({&TImageListBox::StaticClass()}); }

}  // namespace dialora
