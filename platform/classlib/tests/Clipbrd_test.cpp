// Pictures on the clipboard through the formats that graphic classes
// register with the picture, and the clipboard's own handles.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Clipbrd.h"
#include "classlib/Graphics.h"

using namespace classlib;

namespace {

// A graphic class of its own, as a program's picture unit adds one: a
// rectangle of one colour, its clipboard data the colour and the size.
class TSwatch : public TGraphic {
  CLASSLIB_CLASS(TSwatch, TGraphic)

 public:
  TColor Color = clNone;
  int W = 0, H = 0;
  static UINT Format() {
    static const UINT format = RegisterClipboardFormatName("Layer Test Swatch");
    return format;
  }
  bool Empty() const override { return W == 0 || H == 0; }
  int GetWidth() const override { return W; }
  int GetHeight() const override { return H; }
  void SetWidth(int w) override { W = w; }
  void SetHeight(int h) override { H = h; }
  void Draw(TCanvas* canvas, const RECT& r) override {
    canvas->Brush()->SetColor(Color);
    canvas->FillRect(r);
  }
  void LoadFromStream(TStream* stream) override {
    Progress(this, psStarting, 0, false, RECT{}, "");
    stream->ReadBuffer(&Color, sizeof Color);
    W = H = 3;
    Progress(this, psEnding, 100, false, RECT{}, "");
  }
  void SaveToStream(TStream* stream) override { stream->WriteBuffer(&Color, sizeof Color); }
  void LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE) override {
    ASSERT_EQ(format, Format());
    const int* p = static_cast<const int*>(GlobalLock(data));
    Color = p[0], W = p[1], H = p[2];
    GlobalUnlock(data);
  }
  void SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette) override {
    format = Format();
    data = GlobalAlloc(GMEM_MOVEABLE, 3 * sizeof(int));
    int* p = static_cast<int*>(GlobalLock(data));
    p[0] = Color, p[1] = W, p[2] = H;
    GlobalUnlock(data);
    palette = nullptr;
  }
  void Assign(TPersistent* source) override {
    if (auto* s = dynamic_cast<TSwatch*>(source)) {
      Color = s->Color, W = s->W, H = s->H;
      return;
    }
    TGraphic::Assign(source);
  }
};

CLASSLIB_DESCRIBE(TSwatch, c) {}

std::string Row(TBitmap& bitmap, int row) { return std::string(static_cast<const char*>(bitmap.ScanLine(row)), 4); }

}  // namespace

TEST(ClipboardPictures, AnIndexedBitmapGoesWithItsPaletteAndComesBackIntoAPicture) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf8bit);
  bitmap.SetSize(4, 2);
  struct {
    WORD version, count;
    PALETTEENTRY e[3];
  } lp{0x300, 3, {{10, 20, 30, 0}, {200, 100, 0, 0}, {200, 100, 0, 0}}};
  bitmap.SetPalette(CreatePalette(reinterpret_cast<LOGPALETTE*>(&lp)));
  std::memcpy(bitmap.ScanLine(0), "\x00\x01\x02\x01", 4);
  std::memcpy(bitmap.ScanLine(1), "\x02\x02\x00\x00", 4);

  TClipboard* clipboard = Clipboard();
  clipboard->Assign(&bitmap);
  EXPECT_TRUE(clipboard->HasFormat(CF_DIB));
  EXPECT_TRUE(clipboard->HasFormat(CF_PALETTE));
  EXPECT_TRUE(clipboard->HasFormat(CF_BITMAP)) << "the system offers the other bitmap form";

  TPicture picture;
  picture.Assign(clipboard);
  auto* back = dynamic_cast<TBitmap*>(picture.Graphic());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetPixelFormat(), pf8bit);
  EXPECT_EQ(Row(*back, 0), std::string("\x00\x01\x02\x01", 4));
  EXPECT_EQ(Row(*back, 1), std::string("\x02\x02\x00\x00", 4));
  EXPECT_EQ(back->Canvas()->Pixels(1, 0), 0x0064C8);
  PALETTEENTRY e[256];
  ASSERT_GE(GetPaletteEntries(back->GetPalette(), 0, 256, e), 3u);
  EXPECT_EQ(RGB(e[2].peRed, e[2].peGreen, e[2].peBlue), RGB(200, 100, 0));
  // The clipboard's palette is a copy, not the bitmap's own.
  EXPECT_NE(clipboard->GetAsHandle(CF_PALETTE), bitmap.GetPalette());
}

TEST(ClipboardPictures, AGraphicClassCarriesItsImagesInTheFormatItRegistered) {
  const UINT format = TSwatch::Format();
  ASSERT_NE(format, 0u);
  EXPECT_FALSE(TPicture::SupportsClipboardFormat(format));
  TPicture::RegisterClipboardFormat(format, TSwatch::StaticClass());
  TPicture::RegisterFileFormat("swatch", "Test swatches", TSwatch::StaticClass());
  EXPECT_TRUE(TPicture::SupportsClipboardFormat(format));
  EXPECT_TRUE(TPicture::SupportsClipboardFormat(CF_DIB));
  EXPECT_EQ(TPicture::ClipboardFormatOf(TSwatch::StaticClass()), format);

  TSwatch swatch;
  swatch.Color = clTeal, swatch.W = 5, swatch.H = 4;
  TClipboard* clipboard = Clipboard();
  clipboard->SetAsText("old text");
  clipboard->Assign(&swatch);
  EXPECT_FALSE(clipboard->HasFormat(CF_TEXT)) << "what was there before goes";
  EXPECT_TRUE(clipboard->HasFormat(format));
  EXPECT_TRUE(clipboard->HasFormat(CF_DIB)) << "a bitmap of it for every other program";

  // A picture takes the first format it knows: the class's own.
  TPicture picture;
  picture.Assign(clipboard);
  auto* back = dynamic_cast<TSwatch*>(picture.Graphic());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Color, clTeal);
  EXPECT_EQ(picture.Width(), 5);
  // A bitmap takes the bitmap of it.
  TBitmap bitmap;
  bitmap.Assign(clipboard);
  EXPECT_EQ(bitmap.GetWidth(), 5);
  EXPECT_EQ(bitmap.Canvas()->Pixels(4, 3), clTeal);
  // A copy of the picture is of the same class.
  TPicture copy;
  copy.Assign(&picture);
  ASSERT_NE(dynamic_cast<TSwatch*>(copy.Graphic()), nullptr);

  // The registered extension picks the class for a file.
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  const std::string file = std::string(dir) + "layer_test.swatch";
  {
    TFileStream out(file, fmCreate);
    swatch.SaveToStream(&out);
  }
  std::vector<std::string> progress;
  picture.OnProgress = [&](TObject*, TProgressStage stage, std::uint8_t percent, bool, const RECT&, const std::string&) {
    progress.push_back(std::to_string(static_cast<int>(stage)) + ":" + std::to_string(percent));
  };
  picture.LoadFromFile(file);
  DeleteFileA(file.c_str());
  EXPECT_EQ(progress, (std::vector<std::string>{"0:0", "2:100"})) << "the graphic's reports reach the picture";
  ASSERT_NE(dynamic_cast<TSwatch*>(picture.Graphic()), nullptr);
  EXPECT_EQ(static_cast<TSwatch*>(picture.Graphic())->Color, clTeal);

  // Unregistered, the class is known no more: the picture takes the bitmap.
  TPicture::UnregisterGraphicClass(TSwatch::StaticClass());
  EXPECT_FALSE(TPicture::SupportsClipboardFormat(format));
  picture.Assign(clipboard);
  EXPECT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
  EXPECT_THROW(picture.LoadFromFile(file), EInvalidGraphic);
}

TEST(ClipboardPictures, AnIconGoesUnderAFormatRegisteredForIconsAndAsABitmap) {
  const UINT format = RegisterClipboardFormatName("Layer Test Icon");
  TIcon icon;
  icon.SetHandle(CopyIcon(LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_EXCLAMATION))));
  TClipboard* clipboard = Clipboard();
  // Without a format for icons, only the bitmap.
  clipboard->Assign(&icon);
  EXPECT_TRUE(clipboard->HasFormat(CF_DIB));
  EXPECT_FALSE(clipboard->HasFormat(format));

  TPicture::RegisterClipboardFormat(format, TIcon::StaticClass());
  clipboard->Assign(&icon);
  EXPECT_TRUE(clipboard->HasFormat(format));
  EXPECT_TRUE(clipboard->HasFormat(CF_DIB));
  TPicture picture;
  picture.Assign(clipboard);
  auto* back = dynamic_cast<TIcon*>(picture.Graphic());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetWidth(), icon.GetWidth());
  TBitmap bitmap;
  bitmap.Assign(clipboard);
  EXPECT_EQ(bitmap.GetWidth(), icon.GetWidth());
}

TEST(ClipboardPictures, OpenCloseNestAndHandlesBelongToTheClipboard) {
  TClipboard* clipboard = Clipboard();
  const UINT format = RegisterClipboardFormatName("Layer Test Handle");
  clipboard->Open();
  clipboard->Open();
  clipboard->SetAsText("inner");
  clipboard->Close();
  EXPECT_NE(GetOpenClipboardWindow(), nullptr) << "still open after the inner Close";
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(memory), "\x05\x06\x07\x08", 4);
  GlobalUnlock(memory);
  clipboard->SetAsHandle(format, memory);
  clipboard->Close();
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
  // Both went on together.
  EXPECT_EQ(clipboard->GetAsText(), "inner");
  HANDLE h = clipboard->GetAsHandle(format);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(clipboard->GetBuffer(format).substr(0, 4), "\x05\x06\x07\x08");

  // Nothing to paste, nothing to copy: an error, and the clipboard keeps its text.
  TPicture picture;
  EXPECT_THROW(picture.Assign(clipboard), EClipboardError);
  EXPECT_THROW(clipboard->Assign(&picture), EClipboardError);
  TBitmap empty;
  EXPECT_THROW(clipboard->Assign(&empty), EClipboardError);
  EXPECT_EQ(clipboard->GetAsText(), "inner");
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr) << "closed after the errors";
}
