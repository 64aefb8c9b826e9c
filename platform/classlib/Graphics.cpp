#include "classlib/Graphics.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

namespace classlib {

namespace {

struct NamedColor {
  TColor color;
  const char* name;
};

const NamedColor kColorNames[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"}, {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"}, {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"}, {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"}, {clWindowText, "clWindowText"}, {clCaptionText, "clCaptionText"},
    {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"}, {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"}, {clGrayText, "clGrayText"}, {clBtnText, "clBtnText"},
    {clBtnHighlight, "clBtnHighlight"}, {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"}, {clInfoBk, "clInfoBk"}, {clMenuHighlight, "clMenuHighlight"},
    {clNone, "clNone"}, {clDefault, "clDefault"},
};

// Selected in place of the canvas's objects when they change or the DC goes.
HGDIOBJ Deselect(HDC dc, HGDIOBJ& old) {
  HGDIOBJ previous = nullptr;
  if (old) {
    previous = SelectObject(dc, old);
    old = nullptr;
  }
  return previous;
}

}  // namespace

COLORREF ColorToRGB(TColor color) {
  if (color < 0) return GetSysColor(color & 0xFF);
  return static_cast<COLORREF>(color) & 0x00FFFFFF;
}

std::string ColorToString(TColor color) {
  for (const auto& c : kColorNames)
    if (c.color == color) return c.name;
  char buf[16];
  snprintf(buf, sizeof buf, "$%.8X", static_cast<unsigned>(color));
  return buf;
}

TColor StringToColor(const std::string& text) {
  for (const auto& c : kColorNames)
    if (lstrcmpiA(c.name, text.c_str()) == 0) return c.color;
  const char* s = text.c_str();
  char* end = nullptr;
  long long v;
  if (*s == '$')
    v = strtoll(s + 1, &end, 16);
  else if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    v = strtoll(s + 2, &end, 16);
  else
    v = strtoll(s, &end, 10);
  if (text.empty() || end == s || *end != 0)
    throw EConvertError("'" + text + "' is not a valid color value");
  return static_cast<TColor>(static_cast<uint32_t>(v));
}

HDC MeasureDC() {
  static HDC dc = CreateCompatibleDC(nullptr);
  return dc;
}

int ScreenPixelsPerInch() {
  static int ppi = 0;
  if (!ppi) {
    HDC dc = GetDC(nullptr);
    ppi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
  }
  return ppi;
}

HPALETTE CopyPalette(HPALETTE palette) {
  if (!palette) return nullptr;
  struct {
    WORD version, count;
    PALETTEENTRY entries[256];
  } lp{0x300, 0, {}};
  lp.count = static_cast<WORD>(GetPaletteEntries(palette, 0, 256, lp.entries));
  if (lp.count == 0) return nullptr;
  return CreatePalette(reinterpret_cast<LOGPALETTE*>(&lp));
}

// --- graphics objects -----------------------------------------------------

TGraphicsObject::~TGraphicsObject() { FreeHandle(); }

void TGraphicsObject::FreeHandle() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
}

void TGraphicsObject::Changed() {
  // The old handle goes only after the owner was told: a canvas deselects
  // it, a window takes the new one (a window must never keep a deleted font).
  HGDIOBJ old = FHandle;
  FHandle = nullptr;
  if (OnChange) OnChange(this);
  if (old) DeleteObject(old);
}

TFont::TFont() = default;

void TFont::Assign(TPersistent* source) {
  if (auto* f = dynamic_cast<TFont*>(source)) {
    FName = f->FName;
    FHeight = f->FHeight;
    FStyle = f->FStyle;
    FColor = f->FColor;
    FCharset = f->FCharset;
    FPitch = f->FPitch;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

LOGFONTA TFont::LogFont() const {
  LOGFONTA lf{};
  lf.lfHeight = FHeight;
  lf.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = FStyle.Contains(fsItalic);
  lf.lfUnderline = FStyle.Contains(fsUnderline);
  lf.lfStrikeOut = FStyle.Contains(fsStrikeOut);
  lf.lfCharSet = static_cast<BYTE>(FCharset);
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = FPitch == fpFixed ? FIXED_PITCH : FPitch == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
  lstrcpynA(lf.lfFaceName, FName.c_str(), LF_FACESIZE);
  return lf;
}

HFONT TFont::Handle() {
  if (!FHandle) {
    LOGFONTA lf = LogFont();
    FHandle = CreateFontIndirectA(&lf);
  }
  return static_cast<HFONT>(FHandle);
}

void TFont::SetHandle(HFONT font) {
  LOGFONTA lf{};
  if (!font || !GetObjectA(font, sizeof lf, &lf)) return;
  FName = lf.lfFaceName;
  FHeight = lf.lfHeight;
  TFontStyles st;
  if (lf.lfWeight >= FW_BOLD) st.Include(fsBold);
  if (lf.lfItalic) st.Include(fsItalic);
  if (lf.lfUnderline) st.Include(fsUnderline);
  if (lf.lfStrikeOut) st.Include(fsStrikeOut);
  FStyle = st;
  FCharset = lf.lfCharSet;
  Changed();
}

void TFont::SetName(const std::string& name) {
  if (name != FName) FName = name, Changed();
}
void TFont::SetHeight(int height) {
  if (height != FHeight) FHeight = height, Changed();
}
int TFont::GetSize() const { return -MulDiv(FHeight, 72, ScreenPixelsPerInch()); }
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, ScreenPixelsPerInch(), 72)); }
void TFont::SetStyle(TFontStyles style) {
  if (!(style == FStyle)) FStyle = style, Changed();
}
void TFont::SetColor(TColor color) {
  // The colour is not part of the handle, but owners repaint on it.
  if (color != FColor) {
    FColor = color;
    if (OnChange) OnChange(this);
  }
}
void TFont::SetCharset(int charset) {
  if (charset != FCharset) FCharset = charset, Changed();
}
void TFont::SetPitch(TFontPitch pitch) {
  if (pitch != FPitch) FPitch = pitch, Changed();
}

void TPen::Assign(TPersistent* source) {
  if (auto* p = dynamic_cast<TPen*>(source)) {
    FColor = p->FColor;
    FWidth = p->FWidth;
    FStyle = p->FStyle;
    FMode = p->FMode;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

HPEN TPen::Handle() {
  if (!FHandle) {
    static const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    FHandle = CreatePen(styles[FStyle], FWidth, ColorToRGB(FColor));
  }
  return static_cast<HPEN>(FHandle);
}
void TPen::SetColor(TColor color) {
  if (color != FColor) FColor = color, Changed();
}
void TPen::SetWidth(int width) {
  if (width != FWidth) FWidth = width, Changed();
}
void TPen::SetStyle(TPenStyle style) {
  if (style != FStyle) FStyle = style, Changed();
}
void TPen::SetMode(TPenMode mode) {
  if (mode != FMode) FMode = mode, Changed();
}

TBrush::TBrush() = default;
TBrush::~TBrush() = default;

void TBrush::Assign(TPersistent* source) {
  if (auto* b = dynamic_cast<TBrush*>(source)) {
    FColor = b->FColor;
    FStyle = b->FStyle;
    FBitmap = b->FBitmap;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

HBRUSH TBrush::Handle() {
  if (!FHandle) {
    if (FBitmap && !FBitmap->Empty())
      FHandle = CreatePatternBrush(FBitmap->Handle());
    else if (FStyle == bsClear)
      FHandle = nullptr;
    else if (FStyle == bsSolid)
      FHandle = CreateSolidBrush(ColorToRGB(FColor));
    else {
      static const int hatches[] = {0, 0, HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS};
      FHandle = CreateHatchBrush(hatches[FStyle], ColorToRGB(FColor));
    }
  }
  if (!FHandle) return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  return static_cast<HBRUSH>(FHandle);
}
void TBrush::SetColor(TColor color) {
  if (color == FColor && FStyle != bsClear) return;
  FColor = color;
  if (FStyle == bsClear) FStyle = bsSolid;
  Changed();
}
void TBrush::SetStyle(TBrushStyle style) {
  if (style != FStyle) FStyle = style, Changed();
}
void TBrush::SetBitmap(TBitmap* bitmap) {
  FBitmap = bitmap;
  Changed();
}

// --- canvas ---------------------------------------------------------------

TCanvas::TCanvas() : FFont(new TFont), FPen(new TPen), FBrush(new TBrush) {
  InitializeCriticalSection(&FLock);
  FFont->OnChange = [this](TObject*) {
    if (FHandle) Deselect(FHandle, FOldFont);
  };
  FPen->OnChange = [this](TObject*) {
    if (FHandle) Deselect(FHandle, FOldPen);
  };
  FBrush->OnChange = [this](TObject*) {
    if (FHandle) Deselect(FHandle, FOldBrush);
  };
}

TCanvas::~TCanvas() {
  SetHandle(nullptr);
  DeleteCriticalSection(&FLock);
}

HDC TCanvas::Handle() {
  if (!FHandle) CreateHandle();
  if (!FHandle) throw EInvalidOperation("Canvas does not allow drawing");
  return FHandle;
}

void TCanvas::DeselectAll() {
  if (!FHandle) return;
  Deselect(FHandle, FOldFont);
  Deselect(FHandle, FOldPen);
  Deselect(FHandle, FOldBrush);
  if (FOldPalette) ::SelectPalette(FHandle, FOldPalette, TRUE);
  FOldPalette = nullptr;
}

HPALETTE TCanvas::SelectPalette(HPALETTE palette, bool background) {
  HDC dc = Handle();
  if (!palette) palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  HPALETTE old = ::SelectPalette(dc, palette, background);
  if (!FOldPalette) FOldPalette = old;
  ::RealizePalette(dc);
  return old;
}

void TCanvas::SetHandle(HDC dc) {
  if (dc == FHandle) return;
  DeselectAll();
  FHandle = dc;
}

void TCanvas::RequireFont() {
  HDC dc = Handle();
  HGDIOBJ old = SelectObject(dc, FFont->Handle());
  if (!FOldFont) FOldFont = old;
  SetTextColor(dc, ColorToRGB(FFont->GetColor()));
}

void TCanvas::RequirePen() {
  HDC dc = Handle();
  HGDIOBJ old = SelectObject(dc, FPen->Handle());
  if (!FOldPen) FOldPen = old;
  static const int rops[] = {R2_BLACK, R2_WHITE, R2_NOP, R2_NOT, R2_COPYPEN, R2_NOTCOPYPEN,
                             R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,
                             R2_NOTMERGEPEN, R2_MASKPEN, R2_NOTMASKPEN, R2_XORPEN, R2_NOTXORPEN};
  SetROP2(dc, rops[FPen->GetMode()]);
}

void TCanvas::RequireBrush() {
  HDC dc = Handle();
  HGDIOBJ old = SelectObject(dc, FBrush->Handle());
  if (!FOldBrush) FOldBrush = old;
  SetBkColor(dc, ColorToRGB(FBrush->GetColor()));
  SetBkMode(dc, FBrush->GetStyle() == bsSolid ? OPAQUE : TRANSPARENT);
}

void TCanvas::Changing() {
  if (OnChanging) OnChanging(this);
}
void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

void TCanvas::MoveTo(int x, int y) {
  MoveToEx(Handle(), x, y, nullptr);
  FPenPos = {x, y};
}

void TCanvas::LineTo(int x, int y) {
  Changing();
  RequirePen();
  ::LineTo(Handle(), x, y);
  FPenPos = {x, y};
  Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Changing();
  RequirePen();
  RequireBrush();
  ::Rectangle(Handle(), x1, y1, x2, y2);
  Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Changing();
  RequirePen();
  RequireBrush();
  ::Ellipse(Handle(), x1, y1, x2, y2);
  Changed();
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int w, int h) {
  Changing();
  RequirePen();
  RequireBrush();
  ::RoundRect(Handle(), x1, y1, x2, y2, w, h);
  Changed();
}

void TCanvas::Polygon(const POINT* points, int count) {
  Changing();
  RequirePen();
  RequireBrush();
  ::Polygon(Handle(), points, count);
  Changed();
}

void TCanvas::Polyline(const POINT* points, int count) {
  Changing();
  RequirePen();
  ::Polyline(Handle(), points, count);
  Changed();
}

void TCanvas::FillRect(const RECT& r) {
  Changing();
  RequireBrush();
  ::FillRect(Handle(), &r, FBrush->Handle());
  Changed();
}

void TCanvas::FrameRect(const RECT& r) {
  Changing();
  RequireBrush();
  ::FrameRect(Handle(), &r, FBrush->Handle());
  Changed();
}

void TCanvas::DrawFocusRect(const RECT& r) {
  Changing();
  ::DrawFocusRect(Handle(), &r);
  Changed();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  Changing();
  RequireFont();
  RequireBrush();
  ExtTextOutA(Handle(), x, y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
  FPenPos = {x + TextWidth(text), y};
  Changed();
}

void TCanvas::TextRect(const RECT& r, int x, int y, const std::string& text) {
  Changing();
  RequireFont();
  RequireBrush();
  UINT options = ETO_CLIPPED;
  if (FBrush->GetStyle() != bsClear) options |= ETO_OPAQUE;
  ExtTextOutA(Handle(), x, y, options, &r, text.data(), static_cast<UINT>(text.size()), nullptr);
  Changed();
}

SIZE TCanvas::TextExtent(const std::string& text) {
  RequireFont();
  SIZE s{0, 0};
  GetTextExtentPoint32A(Handle(), text.data(), static_cast<int>(text.size()), &s);
  return s;
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  Changing();
  RECT r{x, y, x + graphic->GetWidth(), y + graphic->GetHeight()};
  graphic->Draw(this, r);
  Changed();
}

void TCanvas::StretchDraw(const RECT& r, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  Changing();
  graphic->Draw(this, r);
  Changed();
}

void TCanvas::CopyRect(const RECT& dest, TCanvas* source, const RECT& src) {
  Changing();
  RequireBrush();
  HDC sdc = source->Handle();
  SetStretchBltMode(Handle(), COLORONCOLOR);
  StretchBlt(Handle(), dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, sdc, src.left,
             src.top, src.right - src.left, src.bottom - src.top, CopyMode);
  Changed();
}

void TCanvas::BrushCopy(const RECT& dest, TBitmap* source, const RECT& src, TColor transparent) {
  if (!source || source->Empty()) return;
  Changing();
  TransparentBlt(Handle(), dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top,
                 source->Canvas()->Handle(), src.left, src.top, src.right - src.left, src.bottom - src.top,
                 ColorToRGB(transparent));
  Changed();
}

TColor TCanvas::Pixels(int x, int y) {
  COLORREF c = GetPixel(Handle(), x, y);
  return c == CLR_INVALID ? clNone : static_cast<TColor>(c);
}

void TCanvas::SetPixels(int x, int y, TColor color) {
  Changing();
  SetPixelV(Handle(), x, y, ColorToRGB(color));
  Changed();
}

RECT TCanvas::ClipRect() {
  RECT r{};
  GetClipBox(Handle(), &r);
  return r;
}

void TCanvas::Lock() {
  EnterCriticalSection(&FLock);
  ++FLockCount;
}
void TCanvas::Unlock() {
  --FLockCount;
  LeaveCriticalSection(&FLock);
}
bool TCanvas::TryLock() {
  if (!TryEnterCriticalSection(&FLock)) return false;
  ++FLockCount;
  return true;
}

// --- graphics -------------------------------------------------------------

void TGraphic::Changed() {
  if (OnChange) OnChange(this);
}

void TGraphic::SetTransparent(bool value) {
  if (value != FTransparent) FTransparent = value, Changed();
}

void TGraphic::LoadFromClipboardFormat(UINT, HANDLE, HPALETTE) {
  throw EInvalidGraphic("Unsupported clipboard format");
}

void TGraphic::SaveToClipboardFormat(UINT&, HANDLE&, HPALETTE&) {
  throw EInvalidGraphic("Unsupported clipboard format");
}

void TGraphic::Progress(TObject* sender, TProgressStage stage, std::uint8_t percentDone, bool redrawNow,
                        const RECT& r, const std::string& msg) {
  if (OnProgress) OnProgress(sender, stage, percentDone, redrawNow, r, msg);
}

bool TGraphic::Equals(TGraphic* graphic) {
  if (!graphic || &graphic->ClassType() != &ClassType()) return false;
  if (graphic == this) return true;
  if (Empty() || graphic->Empty()) return Empty() == graphic->Empty();
  TMemoryStream mine, theirs;
  WriteData(&mine);
  graphic->WriteData(&theirs);
  return mine.Size() == theirs.Size() &&
         std::memcmp(mine.Memory(), theirs.Memory(), static_cast<size_t>(mine.Size())) == 0;
}

void TGraphic::LoadFromFile(const std::string& fileName) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&stream);
}

void TGraphic::SaveToFile(const std::string& fileName) {
  TFileStream stream(fileName, fmCreate);
  SaveToStream(&stream);
}

// A bitmap's canvas: a memory DC with the bitmap selected for as long as the
// canvas lives; the DC goes when the image is re-created.
class TBitmap::TBitmapCanvas : public TCanvas {
 public:
  explicit TBitmapCanvas(TBitmap* owner) : FOwner(owner) {}
  ~TBitmapCanvas() override { FreeContext(); }
  void FreeContext() {
    if (!FHandle) return;
    HDC dc = FHandle;
    DeselectAll();
    if (FOldBitmap) SelectObject(dc, FOldBitmap);
    FOldBitmap = nullptr;
    SetHandle(nullptr);
    DeleteDC(dc);
  }

 protected:
  void CreateHandle() override {
    HBITMAP bmp = FOwner->Handle();
    HDC dc = CreateCompatibleDC(nullptr);
    FOldBitmap = bmp ? SelectObject(dc, bmp) : nullptr;
    SetHandle(dc);
    // Palette-relative colours drawn here map through the image's palette.
    if (HPALETTE palette = FOwner->GetPalette()) SelectPalette(palette);
  }

 private:
  TBitmap* FOwner;
  HGDIOBJ FOldBitmap = nullptr;
};

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::~TBitmap() {
  FCanvas.reset();
  FreeImage();
}

void TBitmap::FreeImage() {
  if (FCanvas) FCanvas->FreeContext();
  if (FBitmap) DeleteObject(FBitmap);
  FBitmap = nullptr;
  FBits = nullptr;
  FreePalette();
}

void TBitmap::FreePalette() {
  if (FCanvas) FCanvas->FreeContext();
  if (FPalette) DeleteObject(FPalette);
  FPalette = nullptr;
}

namespace {

int BitsOf(TPixelFormat f) {
  switch (f) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf15bit:
    case pf16bit: return 16;
    case pf32bit: return 32;
    default: return 24;
  }
}

int StrideOf(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

// The pixels of a fresh 24- or 32-bit DIB made white; the ends of the rows
// stay as they are.
void FillWhite(void* bits, int width, int height, int depth) {
  const int stride = StrideOf(width, depth);
  for (int row = 0; row < height; ++row) {
    char* line = static_cast<char*>(bits) + static_cast<size_t>(row) * stride;
    if (depth == 24) {
      std::memset(line, 0xFF, static_cast<size_t>(width) * 3);
    } else {
      auto* pixels = reinterpret_cast<std::uint32_t*>(line);
      std::fill(pixels, pixels + width, 0x00FFFFFFu);
    }
  }
}

// A DIB section; indexed formats take the given colour table, or else the
// standard one of their depth (black and white for one bit, the 16 VGA
// colours, the system colours and a colour cube for 8 bits).
HBITMAP MakeDib(int width, int height, TPixelFormat format, void** bits, const RGBQUAD* colors, int colorCount) {
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colors[256];
  } bi{};
  bi.h.biSize = sizeof bi.h;
  bi.h.biWidth = width;
  bi.h.biHeight = height;
  bi.h.biPlanes = 1;
  bi.h.biBitCount = static_cast<WORD>(BitsOf(format));
  bi.h.biCompression = BI_RGB;
  const int n = bi.h.biBitCount <= 8 ? 1 << bi.h.biBitCount : 0;
  if (n && colors && colorCount > 0) {
    bi.h.biClrUsed = std::min(n, colorCount);
    std::memcpy(bi.colors, colors, std::min(n, colorCount) * sizeof(RGBQUAD));
  } else if (n) {
    bi.h.biClrUsed = n;
    if (n == 2) {
      bi.colors[1] = {255, 255, 255, 0};
    } else {
      HPALETTE pal = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
      PALETTEENTRY pe[256]{};
      int got = GetPaletteEntries(pal, 0, 256, pe);
      if (n == 16) {
        // The 16 standard colours in their usual order.
        static const COLORREF vga[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                         0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                         0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
        for (int i = 0; i < 16; ++i)
          bi.colors[i] = {GetBValue(vga[i]), GetGValue(vga[i]), GetRValue(vga[i]), 0};
      } else {
        for (int i = 0; i < 256; ++i) {
          // 20 system colours then a 6x6x6 cube.
          if (i < got && i < 10)
            bi.colors[i] = {pe[i].peBlue, pe[i].peGreen, pe[i].peRed, 0};
          else {
            int k = i - 10;
            bi.colors[i] = {static_cast<BYTE>((k % 6) * 51), static_cast<BYTE>((k / 6 % 6) * 51),
                            static_cast<BYTE>((k / 36 % 6) * 51), 0};
          }
        }
      }
    }
  }
  // A DIB of RGB colours needs no device context: the screen's would cost
  // every bitmap a visit to the display.
  HBITMAP bmp = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS, bits, nullptr, 0);
  if (!bmp) throw EOutOfResources("Out of system resources");
  return bmp;
}

}  // namespace

void TBitmap::Recreate(int width, int height, TPixelFormat format, bool keep, const RGBQUAD* colors,
                       int colorCount) {
  if (width < 0 || height < 0) throw EInvalidGraphicOperation("Invalid image size");
  // The same format keeps its colour table and the palette made of it.
  std::vector<RGBQUAD> ownTable;
  const bool sameColors = !colors && format == FPixelFormat;
  if (sameColors && FBitmap) {
    ownTable = ColorTable();
    if (!ownTable.empty()) {
      colors = ownTable.data();
      colorCount = static_cast<int>(ownTable.size());
    }
  }
  if (!sameColors) FreePalette();
  if (keep && FBits) GdiFlush();
  HBITMAP old = FBitmap;
  const void* oldBits = FBits;
  const TPixelFormat oldFormat = FPixelFormat;
  int oldW = FWidth, oldH = FHeight;
  if (FCanvas) FCanvas->FreeContext();
  FBitmap = nullptr;
  FBits = nullptr;
  FWidth = width;
  FHeight = height;
  FPixelFormat = format;
  if (width > 0 && height > 0) {
    FBitmap = MakeDib(width, height, format, &FBits, colors, colorCount);
    FColorCount = colors && BitsOf(format) <= 8 ? std::min(colorCount, 1 << BitsOf(format)) : 0;
    const int bits = BitsOf(format);
    if ((bits == 24 || bits == 32) && !(keep && old)) {
      // A new true-colour picture is made white in its memory, as the white
      // brush would leave it, without a device context of its own.
      FillWhite(FBits, width, height, bits);
    } else {
      HDC dst = CreateCompatibleDC(nullptr);
      HGDIOBJ o1 = SelectObject(dst, FBitmap);
      RECT all{0, 0, width, height};
      FillRect(dst, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      if (keep && old && oldBits && oldFormat == format && bits <= 8) {
        // Indexed pixels are copied as they are: a copy through the colours
        // could pick another entry of the same colour.
        const int oldStride = StrideOf(oldW, bits), stride = StrideOf(width, bits);
        const size_t bytes = (std::min(width, oldW) * bits + 7) / 8;
        GdiFlush();
        for (int row = 0; row < std::min(height, oldH); ++row)
          std::memcpy(static_cast<char*>(FBits) + static_cast<size_t>(height - 1 - row) * stride,
                      static_cast<const char*>(oldBits) + static_cast<size_t>(oldH - 1 - row) * oldStride, bytes);
      } else if (keep && old) {
        HDC src = CreateCompatibleDC(nullptr);
        HGDIOBJ o2 = SelectObject(src, old);
        BitBlt(dst, 0, 0, std::min(width, oldW), std::min(height, oldH), src, 0, 0, SRCCOPY);
        SelectObject(src, o2);
        DeleteDC(src);
      }
      SelectObject(dst, o1);
      DeleteDC(dst);
    }
  }
  if (old) DeleteObject(old);
  if (FFilling == 0) Changed();
}

void TBitmap::SetSize(int width, int height) {
  if (width == FWidth && height == FHeight) return;
  Recreate(width, height, FPixelFormat, true);
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == pfDevice) format = pf32bit;
  if (format == FPixelFormat) return;
  Recreate(FWidth, FHeight, format, true);
}

TCanvas* TBitmap::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<TBitmapCanvas>(this);
  return FCanvas.get();
}

HBITMAP TBitmap::Handle() { return FBitmap; }

void TBitmap::Dormant() {
  if (FCanvas) FCanvas->FreeContext();
}

bool TBitmap::CanvasAllocated() const { return FCanvas && FCanvas->HandleAllocated(); }

HBITMAP TBitmap::ReleaseHandle() {
  if (FCanvas) FCanvas->FreeContext();
  HBITMAP h = FBitmap;
  FBitmap = nullptr;
  FBits = nullptr;
  FWidth = FHeight = 0;
  return h;
}

void TBitmap::SetHandle(HBITMAP bitmap) {
  FResourceName.clear();
  DIBSECTION ds{};
  const int got = bitmap ? GetObjectA(bitmap, sizeof ds, &ds) : 0;
  if (!got) {
    FreeImage();
    FWidth = FHeight = 0;
    Changed();
    return;
  }
  const BITMAP& info = ds.dsBm;
  TPixelFormat format = info.bmBitsPixel == 1 ? pf1bit
                        : info.bmBitsPixel == 4 ? pf4bit
                        : info.bmBitsPixel == 8 ? pf8bit
                        : info.bmBitsPixel == 32 ? pf32bit
                                                 : pf24bit;
  // An indexed DIB section keeps its colour table and its pixels as they are.
  const bool indexedDib = got == static_cast<int>(sizeof ds) && info.bmBits && info.bmBitsPixel <= 8;
  std::vector<RGBQUAD> colors;
  HDC src = CreateCompatibleDC(nullptr);
  HGDIOBJ o2 = SelectObject(src, bitmap);
  if (indexedDib) {
    colors.resize(256);
    colors.resize(GetDIBColorTable(src, 0, 256, colors.data()));
  }
  FreeImage();
  FWidth = FHeight = 0;
  TFillHold hold(FFilling);
  Recreate(info.bmWidth, std::abs(info.bmHeight), format, false, colors.empty() ? nullptr : colors.data(),
           static_cast<int>(colors.size()));
  if (indexedDib && ds.dsBmih.biHeight > 0) {
    GdiFlush();
    std::memcpy(FBits, info.bmBits, static_cast<size_t>(StrideOf(FWidth, info.bmBitsPixel)) * FHeight);
  } else if (FBitmap) {
    HDC dst = CreateCompatibleDC(nullptr);
    HGDIOBJ o1 = SelectObject(dst, FBitmap);
    BitBlt(dst, 0, 0, FWidth, FHeight, src, 0, 0, SRCCOPY);
    SelectObject(dst, o1);
    DeleteDC(dst);
  }
  SelectObject(src, o2);
  DeleteDC(src);
  DeleteObject(bitmap);
  Changed();
}

std::vector<RGBQUAD> TBitmap::ColorTable() {
  std::vector<RGBQUAD> table;
  if (!FBitmap || BitsOf(FPixelFormat) > 8) return table;
  table.resize(static_cast<size_t>(1) << BitsOf(FPixelFormat));
  // The bitmap can be selected into one DC at a time: the canvas's when it has one.
  HDC dc = FCanvas && FCanvas->HandleAllocated() ? FCanvas->Handle() : nullptr;
  HDC own = dc ? nullptr : CreateCompatibleDC(nullptr);
  HGDIOBJ old = own ? SelectObject(own, FBitmap) : nullptr;
  table.resize(GetDIBColorTable(dc ? dc : own, 0, static_cast<UINT>(table.size()), table.data()));
  if (FColorCount > 0 && FColorCount < static_cast<int>(table.size())) table.resize(FColorCount);
  if (own) {
    SelectObject(own, old);
    DeleteDC(own);
  }
  return table;
}

HPALETTE TBitmap::GetPalette() {
  if (FPalette) return FPalette;
  const std::vector<RGBQUAD> table = ColorTable();
  if (table.empty()) return nullptr;
  struct {
    WORD version, count;
    PALETTEENTRY entries[256];
  } lp{0x300, static_cast<WORD>(table.size()), {}};
  for (size_t i = 0; i < table.size(); ++i)
    lp.entries[i] = {table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
  FPalette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&lp));
  return FPalette;
}

void TBitmap::SetPalette(HPALETTE palette) {
  if (palette == FPalette) return;
  FreePalette();
  const int bits = BitsOf(FPixelFormat);
  if (palette && FBitmap && bits <= 8) {
    PALETTEENTRY entries[256]{};
    const UINT n = GetPaletteEntries(palette, 0, 1u << bits, entries);
    RGBQUAD table[256]{};
    for (UINT i = 0; i < n; ++i) table[i] = {entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FBitmap);
    SetDIBColorTable(dc, 0, n, table);
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  FPalette = palette;
  PaletteModified = palette != nullptr;
  Changed();
}

HPALETTE TBitmap::ReleasePalette() {
  HPALETTE palette = GetPalette();
  if (FCanvas) FCanvas->FreeContext();
  FPalette = nullptr;
  return palette;
}

void* TBitmap::ScanLine(int row) {
  if (!FBits || row < 0 || row >= FHeight) throw EInvalidGraphicOperation("Scan line index out of range");
  GdiFlush();
  const int stride = ((FWidth * BitsOf(FPixelFormat) + 31) / 32) * 4;
  return static_cast<char*>(FBits) + static_cast<size_t>(FHeight - 1 - row) * stride;
}

void TBitmap::Assign(TPersistent* source) {
  if (auto* b = dynamic_cast<TBitmap*>(source)) {
    if (b == this) return;
    FreeImage();
    FWidth = FHeight = 0;
    const std::vector<RGBQUAD> colors = b->ColorTable();
    TFillHold hold(FFilling);
    Recreate(b->FWidth, b->FHeight, b->FPixelFormat, false, colors.empty() ? nullptr : colors.data(),
             static_cast<int>(colors.size()));
    if (FBitmap && b->FBits) {
      GdiFlush();
      std::memcpy(FBits, b->FBits, static_cast<size_t>(StrideOf(FWidth, BitsOf(FPixelFormat))) * FHeight);
    }
    // A palette that was set is the source's own; a copy goes with the image.
    if (b->FPalette) FPalette = CopyPalette(b->FPalette);
    FTransparent = b->FTransparent;
    FTransparentColor = b->FTransparentColor;
    TransparentMode = b->TransparentMode;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

TColor TBitmap::GetTransparentColor() {
  if (TransparentMode == tmFixed && FTransparentColor != clDefault) return FTransparentColor;
  if (Empty()) return clDefault;
  return Canvas()->Pixels(0, FHeight - 1);
}

void TBitmap::SetTransparentColor(TColor color) {
  FTransparentColor = color;
  TransparentMode = color == clDefault ? tmAuto : tmFixed;
  Changed();
}

namespace {
std::atomic<bool> g_lockedDrawing{false};
}  // namespace

void TBitmap::SetLockedDrawing(bool on) { g_lockedDrawing = on; }
bool TBitmap::LockedDrawing() { return g_lockedDrawing; }

void TBitmap::Draw(TCanvas* canvas, const RECT& r) {
  if (Empty()) return;
  TCanvas* own = Canvas();
  const bool locked = g_lockedDrawing;
  if (locked) own->Lock();
  struct Unlock {
    TCanvas* canvas;
    bool locked;
    ~Unlock() {
      if (locked) canvas->Unlock();
    }
  } unlock{own, locked};
  HDC dst = canvas->Handle();
  HDC src = Canvas()->Handle();
  const int w = r.right - r.left, h = r.bottom - r.top;
  // On a palette display the target maps the image's colours through its
  // palette; as a background palette it takes no colours from other windows.
  HPALETTE palette = GetPalette();
  HPALETTE oldPalette = palette ? ::SelectPalette(dst, palette, TRUE) : nullptr;
  if (palette) ::RealizePalette(dst);
  if (FTransparent) {
    TransparentBlt(dst, r.left, r.top, w, h, src, 0, 0, FWidth, FHeight, ColorToRGB(GetTransparentColor()));
  } else {
    SetStretchBltMode(dst, COLORONCOLOR);
    StretchBlt(dst, r.left, r.top, w, h, src, 0, 0, FWidth, FHeight, canvas->CopyMode);
  }
  if (oldPalette) ::SelectPalette(dst, oldPalette, TRUE);
}

namespace {
// A bitmap resource as the image holds it: a header, its colours, its bits.
// Read in place, it makes no bitmap of the system's on the way.
bool FindDibResource(HINSTANCE instance, LPCSTR name, const char*& data, size_t& size, size_t& bitsOffset) {
  HRSRC found = FindResourceA(instance, name, MAKEINTRESOURCEA(2) /* RT_BITMAP */);
  HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
  data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  size = found ? SizeofResource(instance, found) : 0;
  if (!data || size < sizeof(BITMAPINFOHEADER)) return false;
  BITMAPINFOHEADER ih;
  std::memcpy(&ih, data, sizeof ih);
  // Only the forms read straight from their bytes; the system reads the rest.
  if (ih.biSize != sizeof ih || ih.biCompression != BI_RGB || ih.biPlanes != 1) return false;
  const int bpp = ih.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24) return false;
  const size_t colors = bpp == 24 ? ih.biClrUsed : ih.biClrUsed ? std::min<size_t>(ih.biClrUsed, size_t{1} << bpp)
                                                                  : size_t{1} << bpp;
  // Counted against the bytes there are before multiplying: a colour count
  // out of reason must not wrap around to a small offset.
  if (colors > (size - ih.biSize) / sizeof(RGBQUAD)) return false;
  bitsOffset = ih.biSize + colors * sizeof(RGBQUAD);
  return true;
}
}  // namespace

void TBitmap::LoadFromResourceName(HINSTANCE instance, const std::string& name) {
  const char* data;
  size_t size, bitsOffset;
  if (FindDibResource(instance, name.c_str(), data, size, bitsOffset)) {
    LoadDib(data, size, bitsOffset);
    return;
  }
  HBITMAP bmp = static_cast<HBITMAP>(LoadImageA(instance, name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!bmp) throw EInvalidGraphic("Bitmap resource " + name + " not found");
  SetHandle(bmp);
}

void TBitmap::LoadFromResourceName(const std::string& name) {
  LoadFromResourceName(reinterpret_cast<HINSTANCE>(FindResourceHInstance(MainInstance())), name);
  FResourceName = name;
}

void TBitmap::LoadFromResourceID(HINSTANCE instance, int id) {
  const char* data;
  size_t size, bitsOffset;
  if (FindDibResource(instance, MAKEINTRESOURCEA(id), data, size, bitsOffset)) {
    LoadDib(data, size, bitsOffset);
    return;
  }
  HBITMAP bmp = static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!bmp) throw EInvalidGraphic("Bitmap resource " + std::to_string(id) + " not found");
  SetHandle(bmp);
}

void TBitmap::LoadFromStream(TStream* stream) {
  BITMAPFILEHEADER fh{};
  if (stream->Read(&fh, sizeof fh) != static_cast<int>(sizeof fh) || fh.bfType != 0x4D42 || fh.bfSize < sizeof fh + sizeof(BITMAPINFOHEADER))
    throw EInvalidGraphic("Bitmap image is not valid");
  std::vector<char> data(fh.bfSize - sizeof fh);
  if (stream->Read(data.data(), static_cast<int>(data.size())) != static_cast<int>(data.size()))
    throw EInvalidGraphic("Bitmap image is not valid");
  if (fh.bfOffBits < sizeof fh) throw EInvalidGraphic("Bitmap image is not valid");
  LoadDib(data.data(), data.size(), fh.bfOffBits - sizeof fh);
}

void TBitmap::LoadDib(const char* data, size_t size, size_t bitsOffset) {
  if (size < sizeof(BITMAPINFOHEADER)) throw EInvalidGraphic("Bitmap image is not valid");
  BITMAPINFOHEADER ih;
  std::memcpy(&ih, data, sizeof ih);
  if (ih.biSize < sizeof(BITMAPINFOHEADER) || ih.biSize > size || bitsOffset > size || bitsOffset < ih.biSize ||
      ih.biWidth <= 0 || ih.biHeight == 0 || ih.biWidth > 32768 || std::abs(ih.biHeight) > 32768)
    throw EInvalidGraphic("Bitmap image is not valid");
  const int bpp = ih.biBitCount;
  const long long stride = ((static_cast<long long>(ih.biWidth) * bpp + 31) / 32) * 4;
  if (ih.biCompression == BI_RGB && stride * std::abs(ih.biHeight) > static_cast<long long>(size - bitsOffset))
    throw EInvalidGraphic("Bitmap image is not valid");
  const auto* info = reinterpret_cast<const BITMAPINFO*>(data);
  const TPixelFormat format = bpp == 1 ? pf1bit : bpp == 4 ? pf4bit : bpp == 8 ? pf8bit : bpp == 32 ? pf32bit : pf24bit;
  auto copyRows = [&] {
    const size_t rowBytes = static_cast<size_t>(stride);
    for (int row = 0; row < FHeight; ++row) {
      // Top-down files (negative height) hold their first row first.
      const int from = ih.biHeight > 0 ? row : FHeight - 1 - row;
      std::memcpy(static_cast<char*>(FBits) + row * rowBytes, data + bitsOffset + from * rowBytes, rowBytes);
    }
  };
  if (bpp == 24 && ih.biCompression == BI_RGB) {
    // The rows are those of the section made for them: copied, not drawn
    // through a bitmap of the screen's.
    FResourceName.clear();
    FreeImage();
    FWidth = FHeight = 0;
    TFillHold hold(FFilling);
    Recreate(ih.biWidth, std::abs(ih.biHeight), format, false);
    GdiFlush();
    copyRows();
    Changed();
    return;
  }
  if (bpp == 1 || bpp == 4 || bpp == 8) {
    // Indexed images keep their colour table and their pixel values.
    const size_t maxColors = size_t{1} << bpp;
    size_t count = ih.biClrUsed ? std::min<size_t>(ih.biClrUsed, maxColors) : maxColors;
    count = std::min<size_t>(count, (bitsOffset - ih.biSize) / sizeof(RGBQUAD));
    std::vector<RGBQUAD> colors(count);
    if (count) std::memcpy(colors.data(), data + ih.biSize, count * sizeof(RGBQUAD));
    FResourceName.clear();
    FreeImage();
    FWidth = FHeight = 0;
    TFillHold hold(FFilling);
    Recreate(ih.biWidth, std::abs(ih.biHeight), format, false, count ? colors.data() : nullptr,
             static_cast<int>(count));
    GdiFlush();
    if (ih.biCompression == BI_RGB) {
      copyRows();
    } else {
      HDC dc = GetDC(nullptr);
      const int lines = SetDIBits(dc, FBitmap, 0, FHeight, data + bitsOffset, info, DIB_RGB_COLORS);
      ReleaseDC(nullptr, dc);
      if (lines == 0) throw EInvalidGraphic("Bitmap image is not valid");
    }
    Changed();
    return;
  }
  HDC screen = GetDC(nullptr);
  HBITMAP bmp = CreateDIBitmap(screen, &ih, CBM_INIT, data + bitsOffset, info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (!bmp) throw EInvalidGraphic("Bitmap image is not valid");
  SetHandle(bmp);
  // A DDB from CreateDIBitmap has the screen's depth; keep the file's.
  if (format != FPixelFormat) Recreate(FWidth, FHeight, format, true);
}

namespace {
// A bitmap file's bytes without the file header, in movable global memory.
HGLOBAL DibMemory(TBitmap* bitmap) {
  TMemoryStream stream;
  bitmap->SaveToStream(&stream);
  if (stream.Size() <= static_cast<int64_t>(sizeof(BITMAPFILEHEADER))) return nullptr;
  const size_t size = static_cast<size_t>(stream.Size()) - sizeof(BITMAPFILEHEADER);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
  if (!memory) throw EOutOfResources("Out of system resources");
  std::memcpy(GlobalLock(memory), static_cast<const char*>(stream.Memory()) + sizeof(BITMAPFILEHEADER), size);
  GlobalUnlock(memory);
  return memory;
}
}  // namespace

void TBitmap::SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette) {
  format = CF_DIB;
  data = DibMemory(this);
  HPALETTE own = data ? GetPalette() : nullptr;
  palette = own ? CopyPalette(own) : nullptr;
}

void TBitmap::LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette) {
  (void)palette;  // a DIB carries its colours, a bitmap handle of a true-colour screen too
  if (!data) throw EInvalidGraphic("The clipboard holds no picture");
  if (format == CF_BITMAP) {
    // The clipboard keeps its bitmap: load a copy.
    HBITMAP copy = static_cast<HBITMAP>(CopyImage(data, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!copy) throw EInvalidGraphic("Bitmap image is not valid");
    SetHandle(copy);
    return;
  }
  if (format != CF_DIB) throw EInvalidGraphic("Unsupported clipboard format");
  const size_t size = GlobalSize(data);
  const char* dib = static_cast<const char*>(GlobalLock(data));
  if (!dib) throw EInvalidGraphic("Bitmap image is not valid");
  try {
    if (size < sizeof(BITMAPINFOHEADER)) throw EInvalidGraphic("Bitmap image is not valid");
    BITMAPINFOHEADER ih;
    std::memcpy(&ih, dib, sizeof ih);
    const size_t colors = ih.biBitCount <= 8 ? (ih.biClrUsed ? ih.biClrUsed : size_t{1} << ih.biBitCount) : 0;
    const size_t masks = ih.biCompression == BI_BITFIELDS && ih.biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
    if (ih.biSize > size || colors > 256) throw EInvalidGraphic("Bitmap image is not valid");
    LoadDib(dib, size, ih.biSize + masks + colors * sizeof(RGBQUAD));
  } catch (...) {
    GlobalUnlock(data);
    throw;
  }
  GlobalUnlock(data);
}

void TBitmap::SaveToStream(TStream* stream) {
  if (Empty()) return;
  GdiFlush();
  DIBSECTION ds{};
  GetObjectA(FBitmap, sizeof ds, &ds);
  const int bpp = ds.dsBmih.biBitCount;
  std::vector<RGBQUAD> table = ColorTable();
  if (bpp <= 8 && table.empty()) table.resize(size_t{1} << bpp);
  const int colors = static_cast<int>(table.size());
  BITMAPINFOHEADER ih = ds.dsBmih;
  ih.biSize = sizeof ih;
  ih.biClrUsed = colors;
  ih.biCompression = BI_RGB;
  const DWORD imageSize = static_cast<DWORD>(StrideOf(FWidth, bpp) * FHeight);
  ih.biSizeImage = imageSize;
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof ih + colors * sizeof(RGBQUAD);
  fh.bfSize = fh.bfOffBits + imageSize;
  stream->WriteBuffer(&fh, sizeof fh);
  stream->WriteBuffer(&ih, sizeof ih);
  if (colors) stream->WriteBuffer(table.data(), colors * sizeof(RGBQUAD));
  stream->WriteBuffer(FBits, imageSize);
}

// --- icons ----------------------------------------------------------------

TIcon::~TIcon() {
  if (FHandle) DestroyIcon(FHandle);
}

void TIcon::SetWidth(int) { throw EInvalidGraphicOperation("Cannot change the size of an icon"); }
void TIcon::SetHeight(int) { throw EInvalidGraphicOperation("Cannot change the size of an icon"); }

void TIcon::SetHandle(HICON icon) {
  FResourceName.clear();
  if (FHandle && FHandle != icon) DestroyIcon(FHandle);
  FHandle = icon;
  FWidth = FHeight = 0;
  FData.clear();
  if (icon) {
    ICONINFO ii{};
    if (GetIconInfo(icon, &ii)) {
      BITMAP bm{};
      GetObjectA(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof bm, &bm);
      FWidth = bm.bmWidth;
      FHeight = ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
      if (ii.hbmColor) DeleteObject(ii.hbmColor);
      if (ii.hbmMask) DeleteObject(ii.hbmMask);
    }
  }
  Changed();
}

HICON TIcon::ReleaseHandle() {
  HICON h = FHandle;
  FHandle = nullptr;
  FWidth = FHeight = 0;
  return h;
}

void TIcon::Assign(TPersistent* source) {
  if (auto* i = dynamic_cast<TIcon*>(source)) {
    if (i == this) return;
    SetHandle(i->FHandle ? CopyIcon(i->FHandle) : nullptr);
    FData = i->FData;
    return;
  }
  TPersistent::Assign(source);
}

void TIcon::Draw(TCanvas* canvas, const RECT& r) {
  if (FHandle) DrawIconEx(canvas->Handle(), r.left, r.top, FHandle, r.right - r.left, r.bottom - r.top, 0, nullptr, DI_NORMAL);
}

void TIcon::LoadFromResourceName(HINSTANCE instance, const std::string& name) {
  HICON icon = static_cast<HICON>(LoadImageA(instance, name.c_str(), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
  if (!icon) throw EInvalidGraphic("Icon resource " + name + " not found");
  SetHandle(icon);
}

void TIcon::LoadFromResourceName(const std::string& name) {
  LoadFromResourceName(reinterpret_cast<HINSTANCE>(FindResourceHInstance(MainInstance())), name);
  FResourceName = name;
}

void TIcon::LoadFromResourceID(HINSTANCE instance, int id) {
  HICON icon = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
  if (!icon) throw EInvalidGraphic("Icon resource " + std::to_string(id) + " not found");
  SetHandle(icon);
}

void TIcon::LoadFromStream(TStream* stream) {
  // The icon file: a directory of images, each a DIB with its mask; the
  // first image becomes the handle.
  std::string data;
  char buf[4096];
  for (int n; (n = stream->Read(buf, sizeof buf)) > 0;) data.append(buf, n);
  struct Dir {
    WORD reserved, type, count;
  };
  struct Entry {
    BYTE w, h, colors, reserved;
    WORD planes, bits;
    DWORD size, offset;
  };
  if (data.size() < sizeof(Dir)) throw EInvalidGraphic("Icon image is not valid");
  Dir dir;
  memcpy(&dir, data.data(), sizeof dir);
  if (dir.reserved != 0 || dir.type != 1 || dir.count == 0 || data.size() < sizeof(Dir) + dir.count * sizeof(Entry))
    throw EInvalidGraphic("Icon image is not valid");
  Entry e;
  memcpy(&e, data.data() + sizeof(Dir), sizeof e);
  if (e.offset > data.size() || e.size > data.size() - e.offset) throw EInvalidGraphic("Icon image is not valid");
  HICON icon = CreateIconFromResourceEx(reinterpret_cast<BYTE*>(data.data() + e.offset), e.size, TRUE, 0x00030000,
                                        e.w ? e.w : 256, e.h ? e.h : 256, LR_DEFAULTCOLOR);
  if (!icon) throw EInvalidGraphic("Icon image is not valid");
  SetHandle(icon);
  FData = std::move(data);
}

void TIcon::SaveToStream(TStream* stream) {
  if (!FData.empty()) {
    stream->WriteBuffer(FData.data(), static_cast<int>(FData.size()));
    return;
  }
  if (!FHandle) return;
  // One 32-bit image with its mask, rebuilt from the handle.
  ICONINFO ii{};
  if (!GetIconInfo(FHandle, &ii)) throw EInvalidGraphic("Icon image is not valid");
  const int w = FWidth, h = FHeight;
  std::vector<DWORD> color(static_cast<size_t>(w) * h);
  const int maskStride = ((w + 31) / 32) * 4;
  std::vector<BYTE> mask(static_cast<size_t>(maskStride) * h);
  HDC dc = GetDC(nullptr);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  if (ii.hbmColor) GetDIBits(dc, ii.hbmColor, 0, h, color.data(), &bi, DIB_RGB_COLORS);
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD c[2];
  } mi{};
  mi.h = {sizeof(BITMAPINFOHEADER), w, h, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
  GetDIBits(dc, ii.hbmMask, 0, h, mask.data(), reinterpret_cast<BITMAPINFO*>(&mi), DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  if (ii.hbmColor) DeleteObject(ii.hbmColor);
  if (ii.hbmMask) DeleteObject(ii.hbmMask);
  BITMAPINFOHEADER ih{sizeof(BITMAPINFOHEADER), w, h * 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  const DWORD size = sizeof ih + static_cast<DWORD>(color.size() * 4 + mask.size());
  WORD dir[3] = {0, 1, 1};
  stream->WriteBuffer(dir, sizeof dir);
  BYTE head[4] = {static_cast<BYTE>(w >= 256 ? 0 : w), static_cast<BYTE>(h >= 256 ? 0 : h), 0, 0};
  WORD planes = 1, bits = 32;
  DWORD offset = 6 + 16;
  stream->WriteBuffer(head, 4);
  stream->WriteBuffer(&planes, 2);
  stream->WriteBuffer(&bits, 2);
  stream->WriteBuffer(&size, 4);
  stream->WriteBuffer(&offset, 4);
  stream->WriteBuffer(&ih, sizeof ih);
  stream->WriteBuffer(color.data(), static_cast<int>(color.size() * 4));
  stream->WriteBuffer(mask.data(), static_cast<int>(mask.size()));
}

void TIcon::LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE) {
  if (!data || !TPicture::ClipboardFormatClass(format) ||
      !TIcon::StaticClass().InheritsFrom(*TPicture::ClipboardFormatClass(format)))
    throw EInvalidGraphic("Unsupported clipboard format");
  const size_t size = GlobalSize(data);
  const void* bytes = GlobalLock(data);
  if (!bytes) throw EInvalidGraphic("Icon image is not valid");
  TMemoryStream stream;
  stream.WriteBuffer(bytes, static_cast<int>(size));
  GlobalUnlock(data);
  stream.SetPosition(0);
  LoadFromStream(&stream);
}

void TIcon::SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette) {
  format = TPicture::ClipboardFormatOf(ClassType());
  if (!format) throw EInvalidGraphic("Unsupported clipboard format");
  TMemoryStream stream;
  SaveToStream(&stream);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, std::max<size_t>(static_cast<size_t>(stream.Size()), 1));
  if (!memory) throw EOutOfResources("Out of system resources");
  if (stream.Size()) std::memcpy(GlobalLock(memory), stream.Memory(), static_cast<size_t>(stream.Size()));
  GlobalUnlock(memory);
  data = memory;
  palette = nullptr;
}

// --- picture --------------------------------------------------------------

namespace {

struct TFileFormat {
  std::string extension, description;
  const TClass* graphicClass;
};
struct TClipboardFormat {
  UINT format;
  const TClass* graphicClass;
};

// Bitmaps and icons are known from the start; units add their own classes
// when they start.
struct TGraphicFormats {
  std::mutex lock;
  std::vector<TFileFormat> files{{"bmp", "Bitmaps", &TBitmap::StaticClass()},
                                 {"ico", "Icons", &TIcon::StaticClass()}};
  std::vector<TClipboardFormat> clipboard{{CF_DIB, &TBitmap::StaticClass()}, {CF_BITMAP, &TBitmap::StaticClass()}};
};

TGraphicFormats& GraphicFormats() {
  static TGraphicFormats formats;
  return formats;
}

std::unique_ptr<TGraphic> NewGraphic(const TClass& cls) {
  TObject* object = cls.NewObject ? cls.NewObject() : nullptr;
  auto* graphic = dynamic_cast<TGraphic*>(object);
  if (!graphic) {
    delete object;
    throw EInvalidGraphic("Unsupported graphic format");
  }
  return std::unique_ptr<TGraphic>(graphic);
}

}  // namespace

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description,
                                  const TClass& graphicClass) {
  auto& f = GraphicFormats();
  std::lock_guard<std::mutex> guard(f.lock);
  std::string ext = extension;
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  f.files.push_back({ext, description, &graphicClass});
}

void TPicture::RegisterClipboardFormat(UINT format, const TClass& graphicClass) {
  auto& f = GraphicFormats();
  std::lock_guard<std::mutex> guard(f.lock);
  f.clipboard.push_back({format, &graphicClass});
}

void TPicture::UnregisterGraphicClass(const TClass& graphicClass) {
  auto& f = GraphicFormats();
  std::lock_guard<std::mutex> guard(f.lock);
  std::erase_if(f.files, [&](const TFileFormat& e) { return e.graphicClass->InheritsFrom(graphicClass); });
  std::erase_if(f.clipboard, [&](const TClipboardFormat& e) { return e.graphicClass->InheritsFrom(graphicClass); });
}

const TClass* TPicture::ClipboardFormatClass(UINT format) {
  auto& f = GraphicFormats();
  std::lock_guard<std::mutex> guard(f.lock);
  for (auto it = f.clipboard.rbegin(); it != f.clipboard.rend(); ++it)
    if (it->format == format) return it->graphicClass;
  return nullptr;
}

bool TPicture::SupportsClipboardFormat(UINT format) { return ClipboardFormatClass(format) != nullptr; }

UINT TPicture::ClipboardFormatOf(const TClass& graphicClass) {
  auto& f = GraphicFormats();
  std::lock_guard<std::mutex> guard(f.lock);
  for (const auto& e : f.clipboard)
    if (graphicClass.InheritsFrom(*e.graphicClass)) return e.format;
  return 0;
}

const TClass* TPicture::FileFormatClass(const std::string& extension) {
  std::string ext = extension;
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  auto& f = GraphicFormats();
  std::lock_guard<std::mutex> guard(f.lock);
  for (auto it = f.files.rbegin(); it != f.files.rend(); ++it)
    if (lstrcmpiA(it->extension.c_str(), ext.c_str()) == 0) return it->graphicClass;
  return nullptr;
}

void TPicture::LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette) {
  const TClass* cls = ClipboardFormatClass(format);
  if (!cls) throw EInvalidGraphic("Unsupported clipboard format");
  std::unique_ptr<TGraphic> g = NewLoadingGraphic(*cls);
  g->LoadFromClipboardFormat(format, data, palette);
  Attach(std::move(g));
}

void TPicture::DefineProperties(TFiler& filer) {
  TPersistent::DefineProperties(filer);
  filer.DefineBinaryProperty(
      "Data",
      [this](TStream& s) {
        unsigned char length = 0;
        std::string name;
        if (s.Read(&length, 1) == 1 && length) {
          name.resize(length);
          s.ReadBuffer(name.data(), length);
        }
        if (name.empty()) {
          Attach(nullptr);
          return;
        }
        // A class the picture knows by a format first, then any registered one.
        const TClass* cls = nullptr;
        {
          auto& f = GraphicFormats();
          std::lock_guard<std::mutex> guard(f.lock);
          for (const auto& e : f.files)
            if (SameText(e.graphicClass->ClassName, name)) cls = e.graphicClass;
          for (const auto& e : f.clipboard)
            if (SameText(e.graphicClass->ClassName, name)) cls = e.graphicClass;
        }
        if (!cls) cls = GetClass(name);
        if (!cls) throw EInvalidGraphic("Unknown picture class " + name);
        std::unique_ptr<TGraphic> g = NewLoadingGraphic(*cls);
        g->ReadData(&s);
        Attach(std::move(g));
      },
      [this](TStream& s) {
        const std::string name = FGraphic->ClassName();
        const auto length = static_cast<unsigned char>(std::min<size_t>(name.size(), 255));
        s.WriteBuffer(&length, 1);
        s.WriteBuffer(name.data(), length);
        FGraphic->WriteData(&s);
      },
      FGraphic && !FGraphic->Empty());
}

void TPicture::SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette) {
  format = 0;
  data = nullptr;
  palette = nullptr;
  if (FGraphic) FGraphic->SaveToClipboardFormat(format, data, palette);
}

TPicture::~TPicture() = default;

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

std::unique_ptr<TGraphic> TPicture::NewLoadingGraphic(const TClass& cls) {
  std::unique_ptr<TGraphic> g = NewGraphic(cls);
  PassProgress(g.get());
  return g;
}

void TPicture::PassProgress(TGraphic* graphic) {
  graphic->OnProgress = [this](TObject* sender, TProgressStage stage, std::uint8_t percent, bool redraw,
                               const RECT& r, const std::string& msg) {
    if (OnProgress) OnProgress(sender, stage, percent, redraw, r, msg);
  };
}

void TPicture::Attach(std::unique_ptr<TGraphic> graphic) {
  FGraphic = std::move(graphic);
  if (FGraphic) {
    FGraphic->OnChange = [this](TObject*) { Changed(); };
    PassProgress(FGraphic.get());
  }
  Changed();
}

void TPicture::SetGraphic(TGraphic* graphic) {
  if (!graphic) {
    Attach(nullptr);
    return;
  }
  std::unique_ptr<TGraphic> copy = NewGraphic(graphic->ClassType());
  copy->Assign(graphic);
  Attach(std::move(copy));
}

void TPicture::Assign(TPersistent* source) {
  if (!source) {
    Attach(nullptr);
  } else if (auto* p = dynamic_cast<TPicture*>(source)) {
    SetGraphic(p->FGraphic.get());
  } else if (auto* g = dynamic_cast<TGraphic*>(source)) {
    SetGraphic(g);
  } else {
    TPersistent::Assign(source);
  }
}

TBitmap* TPicture::Bitmap() {
  if (!dynamic_cast<TBitmap*>(FGraphic.get())) Attach(std::make_unique<TBitmap>());
  return static_cast<TBitmap*>(FGraphic.get());
}

TIcon* TPicture::Icon() {
  if (!dynamic_cast<TIcon*>(FGraphic.get())) Attach(std::make_unique<TIcon>());
  return static_cast<TIcon*>(FGraphic.get());
}

void TPicture::LoadFromFile(const std::string& fileName) {
  std::string ext;
  const auto dot = fileName.find_last_of('.');
  if (dot != std::string::npos && fileName.find_first_of("\\/", dot) == std::string::npos) ext = fileName.substr(dot + 1);
  const TClass* cls = FileFormatClass(ext);
  if (!cls) throw EInvalidGraphic("Unknown picture file extension (" + (ext.empty() ? "" : "." + ext) + ")");
  std::unique_ptr<TGraphic> g = NewLoadingGraphic(*cls);
  g->LoadFromFile(fileName);
  Attach(std::move(g));
}

void TPicture::SaveToFile(const std::string& fileName) {
  if (FGraphic) FGraphic->SaveToFile(fileName);
}

}  // namespace classlib

namespace classlib {

const TTypeInfo* ColorTypeInfo() {
  static const TTypeInfo info = [] {
    TTypeInfo t = *TypeInfoOf<int>();
    t.Name = "TColor";
    t.IdentToInt = [](std::string_view ident, std::int64_t& v) {
      for (const auto& c : kColorNames)
        if (SameText(ident, c.name)) {
          v = c.color;
          return true;
        }
      return false;
    };
    t.IntToIdent = [](std::int64_t v, std::string& ident) {
      for (const auto& c : kColorNames)
        if (c.color == static_cast<TColor>(v)) {
          ident = c.name;
          return true;
        }
      return false;
    };
    return t;
  }();
  return &info;
}

CLASSLIB_DESCRIBE(TGraphicsObject, c) {}

CLASSLIB_DESCRIBE(TFont, c) {
  c.Property("Charset", &TFont::GetCharset, &TFont::SetCharset).Default(DEFAULT_CHARSET);
  c.Property("Color", &TFont::GetColor, &TFont::SetColor).Default(clWindowText).Type(ColorTypeInfo());
  c.Property("Height", &TFont::GetHeight, &TFont::SetHeight);
  c.Property("Name", &TFont::GetName, &TFont::SetName);
  c.Property("Pitch", &TFont::GetPitch, &TFont::SetPitch).Default(fpDefault);
  c.Property("Size", &TFont::GetSize, &TFont::SetSize).Stored(false);
  c.Property("Style", &TFont::GetStyle, &TFont::SetStyle).Default(TFontStyles{});
}

CLASSLIB_DESCRIBE(TPen, c) {
  c.Property("Color", &TPen::GetColor, &TPen::SetColor).Default(clBlack).Type(ColorTypeInfo());
  c.Property("Mode", &TPen::GetMode, &TPen::SetMode).Default(pmCopy);
  c.Property("Style", &TPen::GetStyle, &TPen::SetStyle).Default(psSolid);
  c.Property("Width", &TPen::GetWidth, &TPen::SetWidth).Default(1);
}

CLASSLIB_DESCRIBE(TBrush, c) {
  c.Property("Color", &TBrush::GetColor, &TBrush::SetColor).Default(clWhite).Type(ColorTypeInfo());
  c.Property("Style", &TBrush::GetStyle, &TBrush::SetStyle).Default(bsSolid);
}

CLASSLIB_DESCRIBE(TCanvas, c) {}
CLASSLIB_DESCRIBE(TGraphic, c) {}
CLASSLIB_DESCRIBE(TBitmap, c) {
  c.Property("Transparent", &TBitmap::GetTransparent, &TBitmap::SetTransparent).Default(false);
}
CLASSLIB_DESCRIBE(TIcon, c) {}
CLASSLIB_DESCRIBE(TPicture, c) {}

}  // namespace classlib
