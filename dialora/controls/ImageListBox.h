// A list box with an image per item (asked from an event), a selection bar
// in one of three looks with a font of its own, alternating row colours, and
// settings for the image's side, the text's alignment and the margins.
#pragma once

#include <functional>
#include <memory>

#include "classlib/ImgList.h"
#include "classlib/StdCtrls.h"

namespace dialora {

CLASSLIB_ENUM(TImagePos, ipLeft, ipRight)
CLASSLIB_ENUM(TBarStyle, tbsLowered, tbsRaised, tbsColor)

using TImageGetIndexEvent = std::function<void(classlib::TObject* Sender, int Index, int& ImageIndex)>;

class TImageListBox : public classlib::TCustomListBox {
  CLASSLIB_CLASS(TImageListBox, classlib::TCustomListBox)

 public:
  explicit TImageListBox(classlib::TComponent* AOwner);
  ~TImageListBox() override;

  classlib::TCustomImageList* GetImages() const { return FImages.Images(); }
  void SetImages(classlib::TCustomImageList* images);
  TImagePos GetImagePos() const { return FImagePos; }
  void SetImagePos(TImagePos value);
  classlib::TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(classlib::TAlignment value);
  int GetOffset() const { return FOffset; }
  void SetOffset(int value);
  TBarStyle GetBarStyle() const { return FBarStyle; }
  void SetBarStyle(TBarStyle value);
  classlib::TColor GetBarColor() const { return FBarColor; }
  void SetBarColor(classlib::TColor value);
  classlib::TFont* BarFont() const { return FBarFont.get(); }
  void SetBarFont(classlib::TFont* font);
  bool GetOddEvenColors() const { return FOddEvenColors; }
  void SetOddEvenColors(bool value);
  classlib::TColor GetOddColor() const { return FOddColor; }
  void SetOddColor(classlib::TColor value);
  classlib::TColor GetEvenColor() const { return FEvenColor; }
  void SetEvenColor(classlib::TColor value);
  TImageGetIndexEvent OnGetImageIndex;

  void UpdateItemHeight();
  void RepaintSelection();

 protected:
  void DrawItem(int index, RECT rect, classlib::TOwnerDrawState state) override;
  void FontChanged() override;
  void BarFontChanged();

 private:
  classlib::TChangeLink FImages;
  TImagePos FImagePos = ipLeft;
  classlib::TAlignment FAlignment = classlib::taLeftJustify;
  std::uint8_t FOffset = 3;
  TBarStyle FBarStyle = tbsLowered;
  classlib::TColor FBarColor = classlib::clHighlight;
  std::unique_ptr<classlib::TFont> FBarFont;
  bool FOddEvenColors = false;
  classlib::TColor FOddColor = 0xD1D1D1, FEvenColor = 0xE1E1E1;
};

void RegisterImageListBoxClasses();

}  // namespace dialora
