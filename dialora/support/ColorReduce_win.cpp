// Bitmaps of the class library turned into device-independent bitmaps of a
// chosen depth, true-colour pictures reduced on the way.
#include <cstring>
#include <memory>
#include <vector>

#include "ColorReduce.h"
#include "GifImage.h"
#include "VCLUtils.h"

namespace dialora {

using namespace classlib;

namespace {

int BitsOf(TPixelFormat f) {
  switch (f) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf24bit: return 24;
    default: return 0;
  }
}

// The pixels of the bitmap as the system gives them in `bits` per pixel,
// with its colour table for indexed depths.
std::vector<std::uint8_t> SystemDib(TBitmap* bitmap, int bits, RGBQUAD* colors) {
  const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
  std::vector<std::uint8_t> pixels(FramePixelBytes(w, h, bits));
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD c[256];
  } bi{};
  bi.h = {sizeof(BITMAPINFOHEADER), w, h, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0};
  HDC dc = GetDC(nullptr);
  HPALETTE palette = bitmap->GetPalette();
  HPALETTE old = palette ? SelectPalette(dc, palette, FALSE) : nullptr;
  if (palette) RealizePalette(dc);
  // The bitmap may be selected into its canvas; GetDIBits wants it free.
  HBITMAP handle = bitmap->Handle();
  const int got = GetDIBits(dc, handle, 0, h, pixels.data(), reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS);
  if (old) SelectPalette(dc, old, FALSE);
  ReleaseDC(nullptr, dc);
  if (got == 0) throw EInvalidGraphic("Bitmap image is not valid");
  if (colors && bits <= 8) std::memcpy(colors, bi.c, sizeof(RGBQUAD) << bits);
  return pixels;
}

void WriteDib(TMemoryStream& out, int w, int h, int bits, const RGBQUAD* colors, int used,
              const std::vector<std::uint8_t>& pixels) {
  const int tableSize = bits <= 8 ? 4 << bits : 0;
  BITMAPINFOHEADER ih{sizeof ih, w, h, 1, static_cast<WORD>(bits), BI_RGB,
                      static_cast<DWORD>(pixels.size()), 0, 0, static_cast<DWORD>(used), 0};
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = static_cast<DWORD>(sizeof fh + sizeof ih + tableSize);
  fh.bfSize = fh.bfOffBits + static_cast<DWORD>(pixels.size());
  out.WriteBuffer(&fh, sizeof fh);
  out.WriteBuffer(&ih, sizeof ih);
  if (tableSize) out.WriteBuffer(colors, tableSize);
  out.WriteBuffer(pixels.data(), static_cast<int>(pixels.size()));
}

}  // namespace

TMemoryStream* BitmapToMemoryStream(TBitmap* bitmap, TPixelFormat format, int method) {
  if (!bitmap || !bitmap->Handle()) throw EInvalidGraphic("Bitmap image is not valid");
  auto out = std::make_unique<TMemoryStream>();
  const int bits = BitsOf(format);
  if (bitmap->GetPixelFormat() == format && method != mmGrayscale) {
    bitmap->SaveToStream(out.get());
  } else if (bits == 0) {
    ReportNotImplemented();
  } else if (bits <= 4) {
    RGBQUAD colors[256]{};
    const std::vector<std::uint8_t> pixels = SystemDib(bitmap, bits, colors);
    WriteDib(*out, bitmap->GetWidth(), bitmap->GetHeight(), bits, colors, 0, pixels);
  } else {
    const std::vector<std::uint8_t> source = SystemDib(bitmap, 24, nullptr);
    if (bits == 24) {
      WriteDib(*out, bitmap->GetWidth(), bitmap->GetHeight(), 24, nullptr, 0, source);
    } else {
      const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
      std::vector<std::uint8_t> target(FramePixelBytes(w, h, 8));
      TDibColor table[256];
      const int used = MapTrueColorPixels(source.data(), w, h, method, 256, target.data(), table);
      RGBQUAD colors[256];
      for (int i = 0; i < 256; ++i) colors[i] = {table[i].Blue, table[i].Green, table[i].Red, 0};
      WriteDib(*out, w, h, 8, colors, used, target);
    }
  }
  out->SetPosition(0);
  return out.release();
}

TMemoryStream* BitmapToMemory(TBitmap* bitmap, int colors) {
  const TPixelFormat format = colors <= 2 ? pf1bit : colors <= 16 ? pf4bit : colors <= 256 ? pf8bit : pf24bit;
  return BitmapToMemoryStream(bitmap, format, DefaultMappingMethod);
}

}  // namespace dialora
