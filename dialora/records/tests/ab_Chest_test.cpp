// The category icon store: the stock pictures, the icon file's round trip,
// damaged icon files and the exported strip.
#include "ab_Chest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include <classlib/FormResource.h>

namespace dialora {
namespace {

using namespace classlib;

constexpr int StockCount = 21;

// Every pixel of every image, with its mask: what a user would see drawn.
std::vector<TColor> Pixels(TCustomImageList* images) {
  std::vector<TColor> out;
  TBitmap image, mask;
  for (int i = 0; i < images->Count(); ++i) {
    images->GetBitmap(i, &image);
    images->GetMask(i, &mask);
    for (int y = 0; y < images->GetHeight(); ++y)
      for (int x = 0; x < images->GetWidth(); ++x) {
        out.push_back(image.Canvas()->Pixels(x, y));
        out.push_back(mask.Canvas()->Pixels(x, y));
      }
  }
  return out;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ChestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder = std::string(temp) + "dialora_chest_" + std::to_string(GetCurrentProcessId()) + "\\";
    ForceDirectories(folder);
    chest = new TChest(nullptr);
    chest->FinishCreate();
    ASSERT_EQ(Chest, chest);
    ASSERT_NE(chest->IMG_Categories, nullptr);
    ASSERT_TRUE(LoadStockCategoryImages(chest->IMG_Categories));
  }
  void TearDown() override {
    delete chest;
    for (const char* name : {"cat.icn", "bad.icn", "strip.bmp"}) DeleteFile(folder + name);
    RemoveDir(folder);
  }
  TImageList* images() { return chest->IMG_Categories; }

  std::string folder;
  TChest* chest = nullptr;
};

TEST_F(ChestTest, StockPicturesAreTwentyOneMaskedImagesOfSixteen) {
  EXPECT_EQ(images()->Count(), StockCount);
  EXPECT_EQ(images()->GetWidth(), 16);
  EXPECT_EQ(images()->GetHeight(), 16);
  // The corner of a category picture is the strip's olive: clear in the mask.
  TBitmap image, mask;
  images()->GetBitmap(CategoryImageOffset, &image);
  images()->GetMask(CategoryImageOffset, &mask);
  EXPECT_EQ(image.Canvas()->Pixels(7, 7), clBlue);
  EXPECT_EQ(mask.Canvas()->Pixels(0, 0), clWhite);
  EXPECT_EQ(mask.Canvas()->Pixels(7, 7), clBlack);
}

TEST_F(ChestTest, IconFileRoundTripKeepsCountAndPixels) {
  const std::vector<TColor> before = Pixels(images());
  const std::string path = folder + "cat.icn";
  SaveCategoryImages(path);
  // The file is the image list's component text.
  EXPECT_EQ(ReadBytes(path).rfind("TImageList IMG_Categories", 0), 0u);

  images()->Clear();
  ASSERT_TRUE(LoadCategoryImages(path));
  EXPECT_EQ(images()->Count(), StockCount);
  EXPECT_EQ(Pixels(images()), before);

  // Written again, the file is the same.
  const std::string first = ReadBytes(path);
  SaveCategoryImages(path);
  EXPECT_EQ(ReadBytes(path), first);
}

TEST_F(ChestTest, MissingIconFileAnswersFalseAndKeepsImages) {
  EXPECT_FALSE(LoadCategoryImages(folder + "none.icn"));
  EXPECT_EQ(images()->Count(), StockCount);
}

TEST_F(ChestTest, DamagedIconFileIsReportedAndTheStoreKeepsItsImages) {
  SaveCategoryImages(folder + "cat.icn");
  const std::string good = ReadBytes(folder + "cat.icn");
  const std::size_t data = good.find('<');
  ASSERT_NE(data, std::string::npos);
  std::string flipped = good;
  flipped.replace(data + 1, 8, "FFFFFFFF");  // no image list's data
  // A bitmap header in the data that claims far more bytes than follow.
  std::string oversized = good;
  const std::size_t bitmap = oversized.find("424D", data);
  ASSERT_NE(bitmap, std::string::npos);
  oversized.replace(bitmap + 4, 8, "FFFFFF7F");

  // A smaller list that any damage must leave alone.
  images()->Delete(20);
  const std::vector<TColor> before = Pixels(images());
  const int formsBefore = Screen->FormCount();
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not a component", "garbage \x01\x02\x03 that is no text of a component"},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"cut in the image data", good.substr(0, data + 200) + ">\r\n}\r\n"},
      {"damaged image data", flipped},
      {"bitmap longer than the file", oversized},
      {"no image data", "TImageList IMG_Categories {\r\n  Bitmap = <00>\r\n}\r\n"},
      // Only an image list's own data: no component of any other class.
      {"a form inside", good.substr(0, good.rfind('}')) + "  TForm Inside {\r\n  }\r\n}\r\n"},
      {"another root", "TForm IMG_Categories {\r\n}\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(folder + "bad.icn", c.bytes);
    try {
      LoadCategoryImages(folder + "bad.icn");
      ADD_FAILURE() << "a damaged file was read";
    } catch (const EReadError& e) {
      EXPECT_NE(std::string(e.what()).find("bad.icn"), std::string::npos) << e.what();
    }
    EXPECT_EQ(images()->Count(), StockCount - 1);
    EXPECT_EQ(Pixels(images()), before);
    EXPECT_EQ(Screen->FormCount(), formsBefore);
  }
}

TEST_F(ChestTest, FailedSaveLeavesTheOldFile) {
  const std::string path = folder + "cat.icn";
  WriteBytes(path, "old");
  // A folder that does not exist: nothing can be written there.
  EXPECT_THROW(SaveCategoryImages(folder + "missing\\cat.icn"), Exception);
  EXPECT_EQ(ReadBytes(path), "old");
}

TEST_F(ChestTest, ExportedStripHoldsEveryImageOnOlive) {
  const std::string path = folder + "strip.bmp";
  ExportCategoryImages(path);
  TBitmap strip;
  strip.LoadFromFile(path);
  ASSERT_EQ(strip.GetWidth(), StockCount * 16);
  ASSERT_EQ(strip.GetHeight(), 16);
  TBitmap image, mask;
  for (int i = 0; i < StockCount; ++i) {
    images()->GetBitmap(i, &image);
    images()->GetMask(i, &mask);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const TColor expected =
            mask.Canvas()->Pixels(x, y) == clWhite ? static_cast<TColor>(0x008080) : image.Canvas()->Pixels(x, y);
        ASSERT_EQ(strip.Canvas()->Pixels(i * 16 + x, y), expected) << "image " << i << " at " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace dialora
