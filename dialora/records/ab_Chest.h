// The category icon store: the data module holding the image list that the
// tree, the category combos and the category dialogs draw from, its stock
// pictures, and its icon file.
#pragma once

#include <string>

#include <classlib/Forms.h>
#include <classlib/ImgList.h>

namespace dialora {

// Images 0 and 1 serve the tree's letter nodes, image 4 is the link overlay;
// a category with icon index n is drawn with image n + CategoryImageOffset.
constexpr int LinkOverlayImage = 4;
constexpr int CategoryImageOffset = 5;

class TChest : public classlib::TDataModule {
  CLASSLIB_CLASS(TChest, classlib::TDataModule)

 public:
  // Construct, then FinishCreate reads the module's resource. The first
  // module made becomes `Chest`.
  explicit TChest(classlib::TComponent* AOwner);
  ~TChest() override;

  classlib::TImageList* IMG_Categories = nullptr;
  void ChestCreate(classlib::TObject* Sender);
};

extern TChest* Chest;

// The default icon file: the program's name with the extension "icn".
std::string DefaultCategoryImagesFile();
// The default exported strip: "catimages.bmp" in the program's folder.
std::string DefaultCategoryStripFile();

// Each of these works on Chest->IMG_Categories; an empty name means the default.
// False when the file is missing. A file that cannot be read raises
// EReadError naming it, and the images already held stay as they were.
bool LoadCategoryImages(const std::string& fileName);
// Writes the image list as a component stream; the old file is replaced
// only once the new one is whole.
void SaveCategoryImages(const std::string& fileName);
// All images side by side in one bitmap on the transparent colour.
void ExportCategoryImages(const std::string& fileName);
// The stock pictures of the program's resource, into any image list. When
// the resource cannot be read the user is told and the list keeps its images.
bool LoadStockCategoryImages(classlib::TCustomImageList* images);

}  // namespace dialora
