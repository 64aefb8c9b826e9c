// The GIF picture class: frames decoded into bitmaps when they are first
// drawn, bitmaps encoded into frames when the image is written, and the
// picture's file and clipboard formats.
#include <algorithm>
#include <cstring>
#include <memory>

#include "AniFile.h"
#include "ColorReduce.h"
#include "GifImage.h"
#include "VCLUtils.h"

namespace dialora {

using namespace classlib;

namespace {

const char* const SNoData = "No GIF Data to write";
const char* const SEncoding = "GIF image encoding error";
const char* const SBadColorCount = "Wrong number of colors; must be a power of 2";

TGIFProgress ProgressOf(TGIFImage* image) {
  if (!image) return {};
  return [image](int stage, int percent, const std::string& msg) { image->ReportProgress(stage, percent, msg); };
}

}  // namespace

// --- frames ---------------------------------------------------------------------

TGIFFrame::TGIFFrame(TGIFImage* owner) : Owner(owner) {}

TGIFFrame::TGIFFrame(TGIFImage* owner, TGIFFrameDesc&& desc) : TGIFFrameDesc(std::move(desc)), Owner(owner) {}

TGIFFrame::~TGIFFrame() = default;

int TGIFFrame::Width() const { return HasBitmap() ? FBitmap->GetWidth() : HasImageData() ? Item->Width : 0; }
int TGIFFrame::Height() const { return HasBitmap() ? FBitmap->GetHeight() : HasImageData() ? Item->Height : 0; }

TBitmap* TGIFFrame::Bitmap() {
  if (HasBitmap()) return FBitmap.get();
  FBitmap = std::make_unique<TBitmap>();
  if (!HasImageData()) return FBitmap.get();
  TGIFItem& item = *Item;
  const int bits = item.BitsPerPixel;
  if (bits < 1 || bits > 8) throw EInvalidGraphicOperation(SBadColorCount);
  const int bitCount = bits == 1 ? 1 : bits <= 4 ? 4 : 8;
  const std::size_t pixelBytes = FramePixelBytes(item.Width, item.Height, bitCount);
  if (pixelBytes == 0) return FBitmap.get();
  const int colors = 1 << bitCount;
  BITMAPFILEHEADER fh{};
  BITMAPINFOHEADER ih{sizeof ih, item.Width, item.Height, 1, static_cast<WORD>(bitCount), BI_RGB,
                      static_cast<DWORD>(pixelBytes), 0, 0, 0, 0};
  fh.bfType = 0x4D42;
  fh.bfOffBits = static_cast<DWORD>(sizeof fh + sizeof ih + 4 * colors);
  fh.bfSize = fh.bfOffBits + static_cast<DWORD>(pixelBytes);
  std::vector<std::uint8_t> dib(fh.bfSize, 0);
  std::memcpy(dib.data(), &fh, sizeof fh);
  std::memcpy(dib.data() + sizeof fh, &ih, sizeof ih);
  auto* table = reinterpret_cast<RGBQUAD*>(dib.data() + sizeof fh + sizeof ih);
  for (int i = 0; i < std::min(colors, item.Colormap.Count); ++i)
    table[i] = {item.Colormap.Colors[i][2], item.Colormap.Colors[i][1], item.Colormap.Colors[i][0], 0};
  item.ImageData.SetPosition(0);
  Corrupted |= DecodeLZW(item.ImageData, item.Width, item.Height, bitCount, Interlaced, bits,
                         dib.data() + fh.bfOffBits, GIFTolerantReading, ProgressOf(Owner));
  TMemoryStream stream;
  stream.WriteBuffer(dib.data(), static_cast<int>(dib.size()));
  stream.SetPosition(0);
  FBitmap->LoadFromStream(&stream);
  return FBitmap.get();
}

void TGIFFrame::EncodeBitmap() {
  if (HasImageData()) return;
  if (!HasBitmap()) throw EInvalidGraphicOperation(SNoData);
  TBitmap* bmp = FBitmap.get();
  std::unique_ptr<TMemoryStream> dib;
  const TPixelFormat pf = bmp->GetPixelFormat();
  if (pf == pf1bit || pf == pf4bit || pf == pf8bit) {
    dib = std::make_unique<TMemoryStream>();
    bmp->SaveToStream(dib.get());
  } else {
    dib.reset(BitmapToMemoryStream(bmp, pf8bit, Grayscale ? mmGrayscale : DefaultMappingMethod));
  }
  const auto* bytes = static_cast<const std::uint8_t*>(dib->Memory());
  BITMAPFILEHEADER fh;
  BITMAPINFOHEADER ih;
  if (dib->Size() < static_cast<std::int64_t>(sizeof fh + sizeof ih)) throw EInvalidGraphicOperation(SEncoding);
  std::memcpy(&fh, bytes, sizeof fh);
  std::memcpy(&ih, bytes + sizeof fh, sizeof ih);
  const int bitCount = ih.biBitCount;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8) throw EInvalidGraphicOperation(SEncoding);
  const int w = ih.biWidth, h = std::abs(ih.biHeight);
  const std::size_t pixelBytes = FramePixelBytes(w, h, bitCount);
  if (fh.bfOffBits < sizeof fh + ih.biSize || fh.bfOffBits > dib->Size() ||
      dib->Size() - fh.bfOffBits < static_cast<std::int64_t>(pixelBytes))
    throw EInvalidGraphicOperation(SEncoding);
  const int colors = 1 << bitCount;
  const std::size_t inTable = std::min<std::size_t>(colors, (fh.bfOffBits - sizeof fh - ih.biSize) / 4);
  auto item = std::make_shared<TGIFItem>();
  item->Colormap.Count = colors;
  const auto* table = reinterpret_cast<const RGBQUAD*>(bytes + sizeof fh + ih.biSize);
  for (std::size_t i = 0; i < inTable; ++i) {
    item->Colormap.Colors[i][0] = table[i].rgbRed;
    item->Colormap.Colors[i][1] = table[i].rgbGreen;
    item->Colormap.Colors[i][2] = table[i].rgbBlue;
  }
  Interlaced = false;
  EncodeLZW(item->ImageData, w, h, bitCount, bytes + fh.bfOffBits, false, ProgressOf(Owner));
  item->BitsPerPixel = ColorMapBits(colors);
  item->Width = w;
  item->Height = h;
  Item = item;
  if (Owner) {
    TGIFData& data = *Owner->Data();
    if (data.Colormap.Count == 0) {
      data.Colormap = item->Colormap;
      data.BitsPerPixel = item->BitsPerPixel;
      data.ColorResBits = item->BitsPerPixel;
      LocalPalette = false;
    } else {
      LocalPalette = true;
    }
    Owner->GrowScreen(*this);
  }
}

void TGIFFrame::Assign(TPersistent* source) {
  if (auto* f = dynamic_cast<TGIFFrame*>(source)) {
    if (f == this) return;
    Item = f->Item;
    LocalPalette = f->Owner == Owner ? f->LocalPalette : true;
    Left = f->Left, Top = f->Top;
    Interlaced = f->Interlaced;
    FBitmap.reset();
    if (f->HasBitmap()) {
      FBitmap = std::make_unique<TBitmap>();
      FBitmap->Assign(f->FBitmap.get());
    }
    TransparentColor = f->TransparentColor;
    AnimateInterval = f->AnimateInterval;
    DisposalMethod = f->DisposalMethod;
    Grayscale = f->Grayscale;
    Corrupted = f->Corrupted;
    Extensions.clear();
    for (const auto& e : f->Extensions) {
      if (e->ExtType != etGraphicControl && !(e->ExtType == etComment && e->Data.Count() > 0)) continue;
      auto copy = std::make_unique<TExtension>();
      copy->Assign(e.get());
      Extensions.push_back(std::move(copy));
    }
  } else if (auto* image = dynamic_cast<TGIFImage*>(source)) {
    if (image->Count() > 0) Assign(image->CurrentFrame() ? image->CurrentFrame() : image->Frames(0));
    return;
  } else if (!source || dynamic_cast<TGraphic*>(source)) {
    auto* graphic = static_cast<TGraphic*>(source);
    Item = std::make_shared<TGIFItem>();
    Extensions.clear();
    Left = Top = 0;
    Interlaced = Corrupted = LocalPalette = false;
    TransparentColor = GIFColorNone;
    AnimateInterval = 0;
    DisposalMethod = 0;
    FBitmap.reset();
    if (graphic && !graphic->Empty()) {
      FBitmap = std::make_unique<TBitmap>();
      if (auto* b = dynamic_cast<TBitmap*>(graphic)) {
        FBitmap->Assign(b);
        if (b->GetTransparent()) TransparentColor = static_cast<TGIFColor>(ColorToRGB(b->GetTransparentColor()));
      } else {
        FBitmap->SetSize(graphic->GetWidth(), graphic->GetHeight());
        TCanvas* canvas = FBitmap->Canvas();
        const RECT all{0, 0, graphic->GetWidth(), graphic->GetHeight()};
        canvas->FillRect(all);
        canvas->Draw(0, 0, graphic);
        // An icon's mask lets the background show: the brush colour stands for it.
        if (graphic->GetTransparent() || dynamic_cast<TIcon*>(graphic))
          TransparentColor = static_cast<TGIFColor>(ColorToRGB(canvas->Brush()->GetColor()));
      }
    }
  } else {
    TPersistent::Assign(source);
    return;
  }
  if (Owner) Owner->GrowScreen(*this);
}

void TGIFFrame::AssignTo(TPersistent* dest) {
  if (dynamic_cast<TGIFFrame*>(dest) || dynamic_cast<TGIFImage*>(dest)) {
    dest->Assign(this);
  } else if (auto* b = dynamic_cast<TBitmap*>(dest)) {
    b->Assign(Bitmap());
    if (TransparentColor != GIFColorNone) {
      b->SetTransparentColor(TransparentColor);
      b->SetTransparent(true);
    }
  } else {
    TPersistent::AssignTo(dest);
  }
}

// --- images ---------------------------------------------------------------------

TGIFImage::TGIFImage() { FTransparent = true; }

TGIFImage::~TGIFImage() = default;

void TGIFImage::Clear() {
  FFrames.clear();
  Desc = TGIFImageDesc();
  FrameIndex = -1;
}

TGIFFrame* TGIFImage::CurrentFrame() const {
  return FrameIndex >= 0 && FrameIndex < Count() ? FFrames[FrameIndex].get() : nullptr;
}

bool TGIFImage::Empty() const {
  if (FFrames.empty()) return true;
  const TGIFFrame* f = CurrentFrame() ? CurrentFrame() : FFrames[0].get();
  return !f->HasBitmap() && !f->HasImageData();
}

int TGIFImage::GetWidth() const { return !Empty() && CurrentFrame() ? CurrentFrame()->Width() : 0; }
int TGIFImage::GetHeight() const { return !Empty() && CurrentFrame() ? CurrentFrame()->Height() : 0; }

void TGIFImage::SetWidth(int) { throw EInvalidGraphicOperation("Cannot change the Size of a GIF image"); }
void TGIFImage::SetHeight(int) { throw EInvalidGraphicOperation("Cannot change the Size of a GIF image"); }

HPALETTE TGIFImage::GetPalette() { return CurrentFrame() ? CurrentFrame()->Bitmap()->GetPalette() : nullptr; }

bool TGIFImage::IsTransparent() const {
  return FTransparent && std::any_of(FFrames.begin(), FFrames.end(),
                                     [](const auto& f) { return f->TransparentColor != GIFColorNone; });
}

bool TGIFImage::Equals(TGraphic* graphic) {
  auto* other = dynamic_cast<TGIFImage*>(graphic);
  return other && other->Desc.Data == Desc.Data;
}

void TGIFImage::Draw(TCanvas* canvas, const RECT& r) {
  TGIFFrame* f = CurrentFrame();
  if (!f) return;
  TBitmap* bmp = f->Bitmap();
  if (bmp->Empty()) return;
  if (f->TransparentColor != GIFColorNone && FTransparent) {
    const RECT all{0, 0, bmp->GetWidth(), bmp->GetHeight()};
    DrawBitmapRectTransparent(canvas, r.left, r.top, r.right - r.left, r.bottom - r.top, all, bmp,
                              f->TransparentColor);
  } else {
    canvas->StretchDraw(r, bmp);
  }
}

void TGIFImage::GrowScreen(const TGIFFrameDesc&) {
  int w = 0, h = 0;
  for (const auto& f : FFrames) {
    w = std::max(w, f->Left + f->Width());
    h = std::max(h, f->Top + f->Height());
  }
  Desc.ScreenWidth = static_cast<std::uint16_t>(std::clamp(w, 0, 0xFFFF));
  Desc.ScreenHeight = static_cast<std::uint16_t>(std::clamp(h, 0, 0xFFFF));
}

void TGIFImage::ReportProgress(int stage, int percent, const std::string& msg) {
  const RECT none{0, 0, 0, 0};
  const TProgressStage s = stage == gifStageStarting ? psStarting : stage == gifStageRunning ? psRunning : psEnding;
  Progress(this, s, static_cast<std::uint8_t>(std::clamp(percent, 0, 100)), false, none, msg);
}

int TGIFImage::AddFrame(TGraphic* graphic) {
  FFrames.push_back(std::make_unique<TGIFFrame>(this));
  FrameIndex = Count() - 1;
  FFrames.back()->Assign(graphic);
  if (Desc.Version == 0) Desc.Version = 1;
  if (Count() > 1) Desc.Version = 2;
  Changed();
  return FrameIndex;
}

void TGIFImage::Assign(TPersistent* source) {
  if (auto* g = dynamic_cast<TGIFImage*>(source)) {
    if (g == this) return;
    FFrames.clear();
    Desc = g->Desc;  // shares the image-wide data
    FrameIndex = g->FrameIndex;
    for (const auto& f : g->FFrames) {
      auto copy = std::make_unique<TGIFFrame>(this);
      copy->Assign(f.get());
      copy->LocalPalette = f->LocalPalette;
      FFrames.push_back(std::move(copy));
    }
  } else if (auto* f = dynamic_cast<TGIFFrame*>(source)) {
    Clear();
    if (f->Owner) {
      const TGIFData& from = *f->Owner->Data();
      Desc.Data->AspectRatio = from.AspectRatio;
      Desc.Data->BitsPerPixel = from.BitsPerPixel;
      Desc.Data->ColorResBits = from.ColorResBits;
      Desc.Data->Colormap = from.Colormap;
    }
    FFrames.push_back(std::make_unique<TGIFFrame>(this));
    FFrames.back()->Assign(f);
    FrameIndex = 0;
    Desc.Version = 1;
  } else if (auto* cursor = dynamic_cast<TAnimatedCursorImage*>(source)) {
    Clear();
    Desc.BackgroundColor = static_cast<TGIFColor>(ColorToRGB(clWindow));
    for (int i = 0; i < cursor->Count(); ++i) {
      FFrames.push_back(std::make_unique<TGIFFrame>(this));
      FFrames.back()->Assign(cursor->Icons(i));
      // In 64 bits: a huge rate saturates instead of wrapping to a short one.
      FFrames.back()->AnimateInterval = static_cast<std::uint32_t>(
          std::min<std::uint64_t>(std::uint64_t{cursor->Frames(i)->Jiffies} * 100 / 6, 0xFFFFFFFFu));
    }
    if (!FFrames.empty()) FrameIndex = 0;
    Desc.Version = FFrames.size() > 1 ? 2 : 1;
  } else if (!source || dynamic_cast<TGraphic*>(source)) {
    Clear();
    if (source) {
      FFrames.push_back(std::make_unique<TGIFFrame>(this));
      FFrames.back()->Assign(source);
      FrameIndex = 0;
      Desc.Version = 1;
    }
  } else {
    TGraphic::Assign(source);
    return;
  }
  Changed();
}

void TGIFImage::ReadGIFStream(TStream* stream, std::int64_t count, bool decodeFirst) {
  Clear();
  std::vector<TGIFFrameDesc> frames;
  auto adopt = [&] {
    for (auto& f : frames) FFrames.push_back(std::make_unique<TGIFFrame>(this, std::move(f)));
    if (!FFrames.empty()) FrameIndex = 0;
  };
  try {
    ::dialora::ReadGIFStream(*stream, count, Desc, frames, GIFTolerantReading);
  } catch (...) {
    // The frames read before the damage stay.
    adopt();
    throw;
  }
  adopt();
  if (decodeFirst && !FFrames.empty()) FFrames[0]->Bitmap();
  PaletteModified = true;
  Changed();
}

void TGIFImage::WriteGIFStream(TStream* stream, bool writeSize) {
  if (FFrames.empty()) throw EInvalidGraphicOperation(SNoData);
  std::vector<TGIFFrameDesc*> frames;
  for (auto& f : FFrames) {
    f->EncodeBitmap();
    frames.push_back(f.get());
  }
  TMemoryStream gif;
  ::dialora::WriteGIFStream(gif, Desc, frames);
  if (writeSize) {
    const auto size = static_cast<std::int32_t>(gif.Size());
    stream->WriteBuffer(&size, 4);
  }
  stream->WriteBuffer(gif.Memory(), static_cast<int>(gif.Size()));
}

void TGIFImage::LoadFromStream(TStream* stream) {
  ReadGIFStream(stream, stream->Size() - stream->Position(), true);
}

void TGIFImage::SaveToStream(TStream* stream) { WriteGIFStream(stream, false); }

void TGIFImage::ReadData(TStream* stream) {
  std::int32_t size = 0;
  stream->ReadBuffer(&size, 4);
  ReadGIFStream(stream, size, true);
}

void TGIFImage::WriteData(TStream* stream) { WriteGIFStream(stream, true); }

void TGIFImage::AssignTo(TPersistent* dest) {
  if (auto* g = dynamic_cast<TGIFImage*>(dest)) {
    g->Assign(this);
  } else if (dynamic_cast<TGraphic*>(dest)) {
    if (Empty()) return;
    TGIFFrame* f = CurrentFrame() ? CurrentFrame() : FFrames[0].get();
    // A bitmap takes the frame's transparent colour with its picture.
    if (dynamic_cast<TBitmap*>(dest))
      dest->Assign(f);
    else
      dest->Assign(f->Bitmap());
  } else {
    TGraphic::AssignTo(dest);
  }
}

void TGIFImage::SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette) {
  format = 0;
  data = nullptr;
  palette = nullptr;
  if (FFrames.empty()) return;
  FFrames[0]->Bitmap()->SaveToClipboardFormat(format, data, palette);
  if (!std::all_of(FFrames.begin(), FFrames.end(), [](const auto& f) { return f->HasImageData(); })) return;
  TMemoryStream gif;
  WriteGIFStream(&gif, true);
  // Without the memory the bitmap alone is offered.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<SIZE_T>(gif.Size()));
  if (!memory) return;
  if (void* p = GlobalLock(memory)) {
    std::memcpy(p, gif.Memory(), static_cast<std::size_t>(gif.Size()));
    GlobalUnlock(memory);
    if (SetClipboardData(GIFClipboardFormat(), memory)) return;
  }
  GlobalFree(memory);
}

void TGIFImage::LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette) {
  HANDLE gif = IsClipboardFormatAvailable(GIFClipboardFormat()) ? GetClipboardData(GIFClipboardFormat()) : nullptr;
  if (!gif) {
    TBitmap bitmap;
    bitmap.LoadFromClipboardFormat(format, data, palette);
    Assign(&bitmap);
    return;
  }
  TMemoryStream stream;
  const SIZE_T size = GlobalSize(gif);
  const void* bytes = GlobalLock(gif);
  if (!bytes) throw EInvalidGraphic("The clipboard holds no picture");
  stream.WriteBuffer(bytes, static_cast<int>(size));
  GlobalUnlock(gif);
  stream.SetPosition(0);
  std::int32_t length = 0;
  stream.ReadBuffer(&length, 4);
  ReadGIFStream(&stream, length, false);
  if (FFrames.empty()) return;
  FrameIndex = 0;
  if (HANDLE dib = IsClipboardFormatAvailable(CF_DIB) ? GetClipboardData(CF_DIB) : nullptr) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromClipboardFormat(CF_DIB, dib, nullptr);
    FFrames[0]->SetBitmap(std::move(bitmap));
  }
}

unsigned GIFClipboardFormat() {
  static const unsigned format = RegisterClipboardFormatA("GIF Image");
  return format;
}

namespace {

// The picture learns the file extension and the clipboard format while the
// program starts, and forgets the class when it ends.
struct TGIFRegistration {
  TGIFRegistration() {
    RegisterClass(TGIFFrame::StaticClass());
    RegisterClass(TGIFImage::StaticClass());
    TPicture::RegisterFileFormat("gif", "CompuServe GIF Image", TGIFImage::StaticClass());
    TPicture::RegisterClipboardFormat(GIFClipboardFormat(), TGIFImage::StaticClass());
  }
  ~TGIFRegistration() { TPicture::UnregisterGraphicClass(TGIFImage::StaticClass()); }
} registration;

}  // namespace

CLASSLIB_DESCRIBE(TGIFFrame, c) {}
CLASSLIB_DESCRIBE(TGIFImage, c) {}

}  // namespace dialora
