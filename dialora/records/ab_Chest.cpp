#include "ab_Chest.h"

#include <exception>
#include <memory>

#include <classlib/FormResource.h>

#include "ab_CategoryObj.h"
#include "gen_misc.h"

namespace dialora {

using namespace classlib;

TChest* Chest = nullptr;

namespace {

// The stock strip's transparent colour, and the background of an exported one.
constexpr TColor CategoryMaskColor = static_cast<TColor>(0x008080);

TCustomImageList* StoreImages() {
  if (!Chest || !Chest->IMG_Categories) throw EInvalidOperation("The category icon store is not created");
  return Chest->IMG_Categories;
}

std::string OrDefault(const std::string& fileName, std::string (*fallback)()) {
  return fileName.empty() ? fallback() : fileName;
}

void MarkOverlay(TCustomImageList* images) {
  if (images->Count() > LinkOverlayImage) images->Overlay(LinkOverlayImage, 0);
}

}  // namespace

TChest::TChest(TComponent* AOwner) : TDataModule(AOwner) {
  if (!Chest) Chest = this;
}

TChest::~TChest() {
  if (Chest == this) Chest = nullptr;
}

void TChest::ChestCreate(TObject*) {}

std::string DefaultCategoryImagesFile() { return ChangeFileExt(ParamStr(0), ".icn"); }

std::string DefaultCategoryStripFile() { return ExtractFilePath(ParamStr(0)) + "catimages.bmp"; }

bool LoadCategoryImages(const std::string& fileName) {
  const std::string name = OrDefault(fileName, DefaultCategoryImagesFile);
  TCustomImageList* target = StoreImages();
  if (!FileExists(name)) return false;
  // The file is read into a list of its own first: a damaged file must not
  // leave the store half replaced or empty.
  TImageList loaded(nullptr);
  try {
    TFileStream stream(name, fmOpenRead | fmShareDenyWrite);
    std::string text(std::size_t(stream.GetSize()), '\0');
    if (!text.empty()) stream.ReadBuffer(text.data(), int(text.size()));
    const TFormObject tree = ParseCategoryImagesText(text);
    TReader reader(&loaded, TReadMode::Create);
    reader.ReadRootComponent(tree);
  } catch (const std::exception& e) {
    throw EReadError("The category icon file " + name + " could not be read: " + e.what());
  }
  target->Assign(&loaded);
  MarkOverlay(target);
  return true;
}

void SaveCategoryImages(const std::string& fileName) {
  const std::string name = OrDefault(fileName, DefaultCategoryImagesFile);
  TSafeFileStream stream(name);
  WriteComponentToStream(stream, StoreImages());
  stream.Commit();
}

void ExportCategoryImages(const std::string& fileName) {
  const std::string name = OrDefault(fileName, DefaultCategoryStripFile);
  TCustomImageList* images = StoreImages();
  const int count = images->Count(), width = images->GetWidth(), height = images->GetHeight();
  TBitmap strip(width * (count > 0 ? count : 1), height);
  strip.Canvas()->Brush()->SetColor(CategoryMaskColor);
  strip.Canvas()->FillRect({0, 0, strip.GetWidth(), height});
  for (int i = 0; i < count; ++i) images->Draw(strip.Canvas(), i * width, 0, i);
  TSafeFileStream stream(name);
  strip.SaveToStream(&stream);
  stream.Commit();
}

bool LoadStockCategoryImages(TCustomImageList* images) {
  TBitmap stock;
  try {
    stock.LoadFromResourceName("CATIMAGES");
  } catch (const Exception&) {
    ShowRecordsMessage("Failed to load category images from resource.", TMessageKind::Error, TMessageButtons::OK);
    return false;
  }
  images->BeginUpdate();
  try {
    images->Clear();
    images->AddMasked(&stock, CategoryMaskColor);
    MarkOverlay(images);
  } catch (...) {
    images->EndUpdate();
    throw;
  }
  images->EndUpdate();
  return true;
}

CLASSLIB_DESCRIBE(TChest, c) {
  c.Field("IMG_Categories", &TChest::IMG_Categories);
  c.Method("ChestCreate", &TChest::ChestCreate);
}

}  // namespace dialora
