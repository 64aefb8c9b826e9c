// A combo box whose items carry an image index as their object and show
// that image of an image list before their text.
#pragma once

#include <string>

#include "classlib/ImgList.h"
#include "classlib/StdCtrls.h"

namespace dialora {

class TComboBoxImg : public classlib::TCustomComboBox {
  CLASSLIB_CLASS(TComboBoxImg, classlib::TCustomComboBox)

 public:
  explicit TComboBoxImg(classlib::TComponent* AOwner);

  // The image list is only referred to; its changes repaint the items, and
  // a list that goes away is forgotten.
  classlib::TCustomImageList* GetImages() const { return FImages.Images(); }
  void SetImages(classlib::TCustomImageList* images);
  bool GetShowImages() const { return FShowImages; }
  void SetShowImages(bool value);
  // Appends the text with the image index as its object; returns its position.
  int AddItem(const std::string& text, int imageIndex);

 protected:
  void DrawItem(int index, RECT rect, classlib::TOwnerDrawState state) override;

 private:
  classlib::TChangeLink FImages;
  bool FShowImages = false;
};

void RegisterComboBoxImgClasses();

}  // namespace dialora
