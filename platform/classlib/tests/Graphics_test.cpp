// Canvases, bitmaps and colours.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <string>
#include <vector>

#include "classlib/Graphics.h"

using namespace classlib;

TEST(Graphics, CanvasDrawsIntoABitmap) {
  TBitmap bmp(20, 10);
  TCanvas* c = bmp.Canvas();
  c->Brush()->SetColor(clRed);
  c->FillRect({0, 0, 20, 10});
  c->Pen()->SetColor(clBlue);
  c->MoveTo(0, 5);
  c->LineTo(20, 5);
  c->Brush()->SetColor(clLime);
  c->Pen()->SetColor(clLime);
  c->Rectangle(10, 0, 15, 3);
  c->SetPixels(19, 9, clWhite);
  EXPECT_EQ(c->Pixels(1, 1), clRed);
  EXPECT_EQ(c->Pixels(3, 5), clBlue);
  EXPECT_EQ(c->Pixels(12, 1), clLime);
  EXPECT_EQ(c->Pixels(19, 9), clWhite);
  EXPECT_EQ(c->PenPos().x, 20);
  // A system colour is looked up before drawing.
  c->Brush()->SetColor(clBtnFace);
  c->FillRect({0, 0, 2, 2});
  EXPECT_EQ(static_cast<COLORREF>(c->Pixels(0, 0)), GetSysColor(COLOR_BTNFACE));
}

TEST(Graphics, BitmapKeepsItsImageWhenResizedAndThroughAStream) {
  TBitmap bmp(4, 4);
  bmp.Canvas()->SetPixels(1, 2, 0x123456);
  bmp.SetSize(8, 6);
  EXPECT_EQ(bmp.Canvas()->Pixels(1, 2), 0x123456);
  TMemoryStream stream;
  bmp.SaveToStream(&stream);
  stream.SetPosition(0);
  TBitmap copy;
  copy.LoadFromStream(&stream);
  EXPECT_EQ(copy.GetWidth(), 8);
  EXPECT_EQ(copy.GetHeight(), 6);
  EXPECT_EQ(copy.Canvas()->Pixels(1, 2), 0x123456);
  // The default transparent colour is the bottom-left pixel.
  copy.Canvas()->SetPixels(0, 5, clFuchsia);
  EXPECT_EQ(copy.GetTransparentColor(), clFuchsia);
}

// A new picture of any format starts white, as the white brush leaves it;
// the odd widths have rows that end in padding.
TEST(Graphics, ANewBitmapStartsWhiteInEveryFormat) {
  struct Case {
    TPixelFormat format;
    int width;
  };
  for (const Case& c : {Case{pf1bit, 13}, Case{pf4bit, 5}, Case{pf8bit, 7}, Case{pf24bit, 5}, Case{pf24bit, 8},
                        Case{pf32bit, 3}}) {
    SCOPED_TRACE(::testing::Message() << "format " << int(c.format) << ", width " << c.width);
    TBitmap bmp;
    bmp.SetPixelFormat(c.format);
    bmp.SetSize(c.width, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < c.width; ++x) ASSERT_EQ(bmp.Canvas()->Pixels(x, y), clWhite) << x << "," << y;
    if (c.format == pf32bit) EXPECT_EQ(static_cast<const std::uint32_t*>(bmp.ScanLine(3))[2], 0x00FFFFFFu);
    // Grown, the new part is white and the old keeps what was drawn.
    bmp.Canvas()->SetPixels(0, 0, clBlack);
    bmp.SetSize(c.width + 2, 5);
    EXPECT_EQ(bmp.Canvas()->Pixels(0, 0), clBlack);
    EXPECT_EQ(bmp.Canvas()->Pixels(c.width + 1, 4), clWhite);
  }
}

TEST(Graphics, TransparentBitmapLeavesItsKeyColourOut) {
  TBitmap glyph(4, 4);
  glyph.Canvas()->Brush()->SetColor(clFuchsia);
  glyph.Canvas()->FillRect({0, 0, 4, 4});
  glyph.Canvas()->SetPixels(1, 1, clBlack);
  glyph.SetTransparent(true);
  TBitmap target(4, 4);
  target.Canvas()->Brush()->SetColor(clWhite);
  target.Canvas()->FillRect({0, 0, 4, 4});
  target.Canvas()->Draw(0, 0, &glyph);
  EXPECT_EQ(target.Canvas()->Pixels(1, 1), clBlack);
  EXPECT_EQ(target.Canvas()->Pixels(2, 2), clWhite);
}

TEST(Graphics, ColourTexts) {
  EXPECT_EQ(ColorToString(clWindow), "clWindow");
  EXPECT_EQ(StringToColor("clwindow"), clWindow);
  EXPECT_EQ(ColorToString(0x008080), "clOlive");
  EXPECT_EQ(ColorToString(0x123456), "$00123456");
  EXPECT_EQ(StringToColor("$00123456"), 0x123456);
  EXPECT_EQ(StringToColor("-2147483643"), clWindow);
  EXPECT_THROW(StringToColor("nonsense"), EConvertError);
}

namespace {

// An 8-bit bitmap file with a colour table of its own: four entries, the
// last two of the same colour, and two rows of four pixels.
std::string IndexedBitmapFile(const std::string& topRow, const std::string& bottomRow, int clrUsed = 4) {
  const RGBQUAD colors[4] = {{0x10, 0x20, 0x30, 0}, {0x00, 0xC0, 0xFF, 0}, {0x80, 0x40, 0x00, 0}, {0x80, 0x40, 0x00, 0}};
  BITMAPINFOHEADER ih{sizeof ih, 4, 2, 1, 8, BI_RGB, 8, 0, 0, static_cast<DWORD>(clrUsed), 0};
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof ih + sizeof colors;
  fh.bfSize = fh.bfOffBits + 8;
  std::string file(reinterpret_cast<const char*>(&fh), sizeof fh);
  file.append(reinterpret_cast<const char*>(&ih), sizeof ih);
  file.append(reinterpret_cast<const char*>(colors), sizeof colors);
  return file + bottomRow + topRow;  // bottom-up
}

void LoadBitmapBytes(TBitmap& bitmap, const std::string& bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int>(bytes.size()));
  stream.SetPosition(0);
  bitmap.LoadFromStream(&stream);
}

std::string Row(TBitmap& bitmap, int row) {
  return std::string(static_cast<const char*>(bitmap.ScanLine(row)), 4);
}

std::vector<COLORREF> Entries(HPALETTE palette) {
  PALETTEENTRY e[256];
  std::vector<COLORREF> colors;
  const UINT n = GetPaletteEntries(palette, 0, 256, e);
  for (UINT i = 0; i < n; ++i) colors.push_back(RGB(e[i].peRed, e[i].peGreen, e[i].peBlue));
  return colors;
}

}  // namespace

TEST(Graphics, AnIndexedBitmapKeepsItsColourTablePixelValuesAndPalette) {
  const std::string top("\x03\x02\x01\x00", 4), bottom("\x00\x01\x02\x03", 4);
  const std::string file = IndexedBitmapFile(top, bottom);
  TBitmap bitmap;
  LoadBitmapBytes(bitmap, file);
  EXPECT_EQ(bitmap.GetPixelFormat(), pf8bit);
  // Entries 2 and 3 have the same colour and stay apart.
  EXPECT_EQ(Row(bitmap, 0), top);
  EXPECT_EQ(Row(bitmap, 1), bottom);
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), 0x00C0FF);
  const std::vector<COLORREF> table{0x102030, 0x00C0FF, 0x804000, 0x804000};
  HPALETTE palette = bitmap.GetPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(Entries(palette), table);
  EXPECT_EQ(bitmap.GetPalette(), palette) << "made once";
  // The canvas draws with it selected.
  EXPECT_EQ(GetCurrentObject(bitmap.Canvas()->Handle(), OBJ_PAL), palette);

  // Saved again: the same colour table and pixel bytes.
  TMemoryStream saved;
  bitmap.SaveToStream(&saved);
  const std::string bytes(static_cast<const char*>(saved.Memory()), static_cast<size_t>(saved.Size()));
  const size_t tableAt = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  EXPECT_EQ(bytes.substr(tableAt), file.substr(tableAt));

  // A larger size, a copy and a round trip through a stream keep the indices.
  bitmap.SetSize(6, 2);
  EXPECT_EQ(Row(bitmap, 0), top);
  EXPECT_EQ(bitmap.GetPalette(), palette);
  TBitmap copy;
  copy.Assign(&bitmap);
  EXPECT_EQ(Row(copy, 1), bottom);
  EXPECT_EQ(Entries(copy.GetPalette()), table);
  TBitmap reread;
  LoadBitmapBytes(reread, bytes);
  EXPECT_EQ(Row(reread, 0), top);

  // A new palette rewrites the colour table; the pixels keep their indices.
  int changes = 0;
  copy.OnChange = [&](TObject*) { ++changes; };
  const std::vector<COLORREF> greens{0x00FF00, 0x008000, 0x004000, 0x002000};
  struct {
    WORD version, count;
    PALETTEENTRY e[4];
  } lp{0x300, 4, {{0, 255, 0, 0}, {0, 128, 0, 0}, {0, 64, 0, 0}, {0, 32, 0, 0}}};
  HPALETTE green = CreatePalette(reinterpret_cast<LOGPALETTE*>(&lp));
  copy.SetPalette(green);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(copy.PaletteModified);
  EXPECT_EQ(copy.GetPalette(), green);
  EXPECT_EQ(copy.Canvas()->Pixels(0, 0), 0x002000);
  EXPECT_EQ(Row(copy, 0), top);
  HPALETTE released = copy.ReleasePalette();
  EXPECT_EQ(released, green);
  EXPECT_EQ(Entries(copy.GetPalette()), greens) << "made again from the table";
  DeleteObject(released);

  // Drawn onto a true-colour image: the colours of the table, and the
  // target's own palette back afterwards.
  TBitmap target(6, 2);
  EXPECT_EQ(target.GetPalette(), nullptr);
  HDC dc = target.Canvas()->Handle();
  HGDIOBJ before = GetCurrentObject(dc, OBJ_PAL);
  target.Canvas()->Draw(0, 0, &bitmap);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PAL), before);
  EXPECT_EQ(target.Canvas()->Pixels(0, 0), 0x804000);
  EXPECT_EQ(target.Canvas()->Pixels(2, 0), 0x00C0FF);
  // A palette selected by hand is given back when the canvas lets its DC go.
  EXPECT_EQ(target.Canvas()->SelectPalette(palette), before);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PAL), palette);
}

TEST(Graphics, DamagedIndexedBitmapsAreRefusedAndLeaveTheImage) {
  const std::string good = IndexedBitmapFile(std::string(4, '\1'), std::string(4, '\2'));
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string shortBits = good.substr(0, good.size() - 3);
  std::string offsetPastEnd = good;
  offsetPastEnd[10] = '\x7F';  // bfOffBits
  std::string badHeader = good;
  badHeader[14] = 2;  // biSize
  const Case cases[] = {{"bits cut short", shortBits}, {"bits beyond the end", offsetPastEnd}, {"header size", badHeader}};
  for (const Case& c : cases) {
    TBitmap bitmap;
    LoadBitmapBytes(bitmap, good);
    EXPECT_THROW(LoadBitmapBytes(bitmap, c.bytes), EInvalidGraphic) << c.what;
    EXPECT_EQ(bitmap.GetWidth(), 4) << c.what;
    EXPECT_EQ(Row(bitmap, 0), std::string(4, '\1')) << c.what;
  }
  // A table that claims more colours than the file holds takes what is there.
  TBitmap bitmap;
  LoadBitmapBytes(bitmap, IndexedBitmapFile(std::string(4, '\1'), std::string(4, '\2'), 200));
  EXPECT_EQ(Entries(bitmap.GetPalette()).size(), 4u);
}

TEST(Graphics, APatchedColourTableEntryOfASavedBitmapShowsWhenLoadedBack) {
  // A 16-colour image saved, entry 7 (grey) rewritten in the file, read back:
  // the grey pixels take the new colour, not the nearest standard one.
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf4bit);
  bitmap.SetSize(4, 4);
  bitmap.Canvas()->SetPixels(1, 1, clGray);
  bitmap.Canvas()->SetPixels(2, 2, clSilver);
  TMemoryStream stream;
  bitmap.SaveToStream(&stream);
  auto* bytes = static_cast<unsigned char*>(stream.Memory());
  ASSERT_GT(stream.Size(), 90);
  EXPECT_EQ(bytes[82] | bytes[83] << 8 | bytes[84] << 16, 0x808080) << "entry 7 at offset 82";
  EXPECT_EQ(bytes[86] | bytes[87] << 8 | bytes[88] << 16, 0xC0C0C0) << "entry 8 at offset 86";
  const unsigned char shadow[4] = {0x12, 0x34, 0x56, 0};  // blue, green, red
  std::memcpy(bytes + 82, shadow, 4);
  stream.SetPosition(0);
  TBitmap back;
  back.LoadFromStream(&stream);
  EXPECT_EQ(back.Canvas()->Pixels(1, 1), 0x123456);
  EXPECT_EQ(back.Canvas()->Pixels(2, 2), clSilver);
}

TEST(Graphics, LockedDrawingWaitsForTheBitmapsCanvas) {
  using namespace std::chrono;
  TBitmap source(4, 4), target(4, 4);
  source.Canvas()->Brush()->SetColor(clRed);
  source.Canvas()->FillRect({0, 0, 4, 4});
  TBitmap::SetLockedDrawing(true);
  std::atomic<bool> held{false};
  std::thread painter([&] {
    source.Canvas()->Lock();
    held = true;
    std::this_thread::sleep_for(milliseconds(200));
    source.Canvas()->SetPixels(0, 0, clBlue);
    source.Canvas()->Unlock();
  });
  while (!held) std::this_thread::yield();
  target.Canvas()->Draw(0, 0, &source);
  painter.join();
  TBitmap::SetLockedDrawing(false);
  EXPECT_EQ(target.Canvas()->Pixels(0, 0), clBlue) << "drawn after the other thread let the canvas go";
  EXPECT_EQ(target.Canvas()->Pixels(3, 3), clRed);
}

TEST(Graphics, ABitmapTellsOfANewPictureOnceItIsComplete) {
  // A listener that reads the picture as it is told sees the new one, and
  // is told once per picture.
  TBitmap bitmap;
  std::vector<TColor> seen;
  bitmap.OnChange = [&](TObject*) { seen.push_back(bitmap.Canvas()->Pixels(1, 1)); };

  HDC screen = GetDC(nullptr);
  HBITMAP red = CreateCompatibleBitmap(screen, 4, 4);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, red);
  RECT all{0, 0, 4, 4};
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  bitmap.SetHandle(red);
  EXPECT_EQ(seen, (std::vector<TColor>{clRed}));
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), clRed);

  TBitmap blue(4, 4);
  blue.SetPixelFormat(pf24bit);
  blue.Canvas()->Brush()->SetColor(clBlue);
  blue.Canvas()->FillRect({0, 0, 4, 4});
  seen.clear();
  bitmap.Assign(&blue);
  EXPECT_EQ(seen, (std::vector<TColor>{clBlue}));
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), clBlue);
}

// A bitmap resource read from the image's bytes holds the same picture, in
// the same pixel format, as the system's own reading of it; rows bottom-up.
TEST(Graphics, ABitmapResourceReadsAsTheSystemReadsIt) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  struct Case {
    const char* name;
    TPixelFormat format;
  };
  for (const Case& c : {Case{"TESTRGBGLYPH", pf24bit}, Case{"TESTGLYPH", pf4bit}}) {
    SCOPED_TRACE(c.name);
    TBitmap read;
    read.LoadFromResourceName(c.name);
    EXPECT_EQ(read.ResourceName(), c.name);
    TBitmap system;
    system.SetHandle(static_cast<HBITMAP>(LoadImageA(instance, c.name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    ASSERT_FALSE(system.Empty());
    EXPECT_EQ(read.GetPixelFormat(), c.format);
    ASSERT_EQ(read.GetWidth(), system.GetWidth());
    ASSERT_EQ(read.GetHeight(), system.GetHeight());
    for (int y = 0; y < read.GetHeight(); ++y)
      for (int x = 0; x < read.GetWidth(); ++x)
        ASSERT_EQ(read.Canvas()->Pixels(x, y), system.Canvas()->Pixels(x, y)) << x << "," << y;
  }
  TBitmap rgb;
  rgb.LoadFromResourceName("TESTRGBGLYPH");
  EXPECT_EQ(rgb.Canvas()->Pixels(0, 0), 0x112233);
  EXPECT_EQ(rgb.Canvas()->Pixels(2, 0), 0x778899);
  EXPECT_EQ(rgb.Canvas()->Pixels(0, 1), 0xAABBCC);
  EXPECT_EQ(rgb.Canvas()->Pixels(2, 1), 0xFEFDFC);
  EXPECT_THROW(rgb.LoadFromResourceName("NOSUCHGLYPH"), EInvalidGraphic);
}
