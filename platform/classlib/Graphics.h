// Colours, fonts, pens, brushes, canvases and images over GDI.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Classes.h"
#include "classlib/Components.h"
#include "classlib/FormResource.h"
#include "classlib/WinApi.h"

namespace classlib {

// 0x00BBGGRR for RGB colours; 0x80000000 + n names system colour n.
using TColor = int32_t;

constexpr TColor SysColor(int n) { return static_cast<TColor>(0x80000000u | static_cast<uint32_t>(n)); }

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF;
constexpr TColor clScrollBar = SysColor(COLOR_SCROLLBAR), clBackground = SysColor(COLOR_BACKGROUND),
                 clActiveCaption = SysColor(COLOR_ACTIVECAPTION),
                 clInactiveCaption = SysColor(COLOR_INACTIVECAPTION), clMenu = SysColor(COLOR_MENU),
                 clWindow = SysColor(COLOR_WINDOW), clWindowFrame = SysColor(COLOR_WINDOWFRAME),
                 clMenuText = SysColor(COLOR_MENUTEXT), clWindowText = SysColor(COLOR_WINDOWTEXT),
                 clCaptionText = SysColor(COLOR_CAPTIONTEXT), clHighlight = SysColor(COLOR_HIGHLIGHT),
                 clHighlightText = SysColor(COLOR_HIGHLIGHTTEXT), clBtnFace = SysColor(COLOR_BTNFACE),
                 clBtnShadow = SysColor(COLOR_BTNSHADOW), clGrayText = SysColor(COLOR_GRAYTEXT),
                 clBtnText = SysColor(COLOR_BTNTEXT), clBtnHighlight = SysColor(COLOR_BTNHIGHLIGHT),
                 cl3DDkShadow = SysColor(COLOR_3DDKSHADOW), cl3DLight = SysColor(COLOR_3DLIGHT),
                 clInfoText = SysColor(COLOR_INFOTEXT), clInfoBk = SysColor(COLOR_INFOBK),
                 clMenuHighlight = SysColor(29);

// The RGB value of a colour; system colours are looked up now.
COLORREF ColorToRGB(TColor color);
// The colour type of published properties: the names stand for the values.
const TTypeInfo* ColorTypeInfo();
// "clWindow" for named colours, "$00BBGGRR" otherwise; StringToColor reads
// both and plain integers.
std::string ColorToString(TColor color);
TColor StringToColor(const std::string& text);

CLASSLIB_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = TSet<TFontStyle>;
CLASSLIB_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed)
CLASSLIB_ENUM(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)
CLASSLIB_ENUM(TPenMode, pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor)
CLASSLIB_ENUM(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross)

class TBitmap;
class TCanvas;

// The common part of fonts, pens and brushes: a GDI handle made on demand and
// dropped when a property changes.
class TGraphicsObject : public TPersistent {
  CLASSLIB_CLASS(TGraphicsObject, TPersistent)

 public:
  TNotifyEvent OnChange;

 protected:
  // Marks the handle stale and tells the owner (a canvas deselects it first,
  // so the old handle is never deleted while selected).
  void Changed();
  HGDIOBJ FHandle = nullptr;
  ~TGraphicsObject() override;
  void FreeHandle();
};

class TFont : public TGraphicsObject {
  CLASSLIB_CLASS(TFont, TGraphicsObject)

 public:
  TFont();
  void Assign(TPersistent* source) override;

  HFONT Handle();
  void SetHandle(HFONT font);  // takes the description of an existing font

  std::string GetName() const { return FName; }
  void SetName(const std::string& name);
  int GetHeight() const { return FHeight; }
  void SetHeight(int height);
  // Points, through the screen's pixels per inch.
  int GetSize() const;
  void SetSize(int points);
  TFontStyles GetStyle() const { return FStyle; }
  void SetStyle(TFontStyles style);
  TColor GetColor() const { return FColor; }
  void SetColor(TColor color);
  int GetCharset() const { return FCharset; }
  void SetCharset(int charset);
  TFontPitch GetPitch() const { return FPitch; }
  void SetPitch(TFontPitch pitch);
  LOGFONTA LogFont() const;

 private:
  std::string FName = "MS Sans Serif";
  int FHeight = -11;
  TFontStyles FStyle;
  TColor FColor = clWindowText;
  int FCharset = DEFAULT_CHARSET;
  TFontPitch FPitch = fpDefault;
};

class TPen : public TGraphicsObject {
  CLASSLIB_CLASS(TPen, TGraphicsObject)

 public:
  void Assign(TPersistent* source) override;
  HPEN Handle();
  TColor GetColor() const { return FColor; }
  void SetColor(TColor color);
  int GetWidth() const { return FWidth; }
  void SetWidth(int width);
  TPenStyle GetStyle() const { return FStyle; }
  void SetStyle(TPenStyle style);
  TPenMode GetMode() const { return FMode; }
  void SetMode(TPenMode mode);

 private:
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
};

class TBrush : public TGraphicsObject {
  CLASSLIB_CLASS(TBrush, TGraphicsObject)

 public:
  TBrush();
  ~TBrush() override;
  void Assign(TPersistent* source) override;
  HBRUSH Handle();
  TColor GetColor() const { return FColor; }
  void SetColor(TColor color);
  TBrushStyle GetStyle() const { return FStyle; }
  void SetStyle(TBrushStyle style);
  // A pattern brush; the bitmap stays the caller's.
  TBitmap* GetBitmap() const { return FBitmap; }
  void SetBitmap(TBitmap* bitmap);

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  TBitmap* FBitmap = nullptr;
};

// Raster operations of CopyRect and Draw.
using TCopyMode = DWORD;
constexpr TCopyMode cmSrcCopy = SRCCOPY, cmSrcAnd = SRCAND, cmSrcPaint = SRCPAINT,
                    cmSrcInvert = SRCINVERT, cmBlackness = BLACKNESS, cmWhiteness = WHITENESS,
                    cmMergeCopy = MERGECOPY, cmNotSrcCopy = NOTSRCCOPY;

class TGraphic;

// Long reads and writes of an image report their progress.
CLASSLIB_ENUM(TProgressStage, psStarting, psRunning, psEnding)
using TProgressEvent = std::function<void(TObject* Sender, TProgressStage Stage, std::uint8_t PercentDone,
                                          bool RedrawNow, const RECT& R, const std::string& Msg)>;

// A device context with a font, pen and brush selected on demand. Parts draw
// on Handle directly as well (mapping modes, clip regions): the canvas only
// selects its objects and never resets the DC.
class TCanvas : public TPersistent {
  CLASSLIB_CLASS(TCanvas, TPersistent)

 public:
  TCanvas();
  ~TCanvas() override;

  HDC Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  // Borrows a DC (from a paint, a draw-item record, custom draw); 0 releases it.
  void SetHandle(HDC dc);

  TFont* Font() const { return FFont.get(); }
  TPen* Pen() const { return FPen.get(); }
  TBrush* Brush() const { return FBrush.get(); }
  TCopyMode CopyMode = cmSrcCopy;

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  POINT PenPos() const { return FPenPos; }
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const RECT& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
  void Ellipse(int x1, int y1, int x2, int y2);
  void RoundRect(int x1, int y1, int x2, int y2, int w, int h);
  void Polygon(const POINT* points, int count);
  void Polyline(const POINT* points, int count);
  void FillRect(const RECT& r);
  void FrameRect(const RECT& r);
  void DrawFocusRect(const RECT& r);
  void TextOut(int x, int y, const std::string& text);
  void TextRect(const RECT& r, int x, int y, const std::string& text);
  SIZE TextExtent(const std::string& text);
  int TextWidth(const std::string& text) { return TextExtent(text).cx; }
  int TextHeight(const std::string& text) { return TextExtent(text).cy; }
  void Draw(int x, int y, TGraphic* graphic);
  void StretchDraw(const RECT& r, TGraphic* graphic);
  void CopyRect(const RECT& dest, TCanvas* source, const RECT& src);
  // Copies with `transparent` in the source left out (keyed copy).
  void BrushCopy(const RECT& dest, TBitmap* source, const RECT& src, TColor transparent);
  TColor Pixels(int x, int y);
  void SetPixels(int x, int y, TColor color);
  RECT ClipRect();
  // Selects a palette into the DC and realises it (a background palette
  // takes no colours from other windows); returns the one it replaced. The
  // DC gets its own palette back when the canvas lets it go.
  HPALETTE SelectPalette(HPALETTE palette, bool background = false);

  void Lock();
  void Unlock();
  bool TryLock();

  TNotifyEvent OnChange, OnChanging;

 protected:
  // Makes the DC (own canvases create one when asked for Handle).
  virtual void CreateHandle() {}
  void Changing();
  void Changed();
  void DeselectAll();
  void RequireFont();
  void RequirePen();
  void RequireBrush();

  HDC FHandle = nullptr;

 private:
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
  HGDIOBJ FOldFont = nullptr, FOldPen = nullptr, FOldBrush = nullptr;
  HPALETTE FOldPalette = nullptr;
  POINT FPenPos{0, 0};
  CRITICAL_SECTION FLock;
  int FLockCount = 0;
};

// The base of images that a canvas can draw.
class TGraphic : public TPersistent {
  CLASSLIB_CLASS(TGraphic, TPersistent)

 public:
  virtual bool Empty() const = 0;
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  virtual void SetWidth(int width) = 0;
  virtual void SetHeight(int height) = 0;
  virtual void Draw(TCanvas* canvas, const RECT& r) = 0;
  virtual void LoadFromFile(const std::string& fileName);
  virtual void SaveToFile(const std::string& fileName);
  virtual void LoadFromStream(TStream* stream) = 0;
  virtual void SaveToStream(TStream* stream) = 0;
  bool GetTransparent() const { return FTransparent; }
  virtual void SetTransparent(bool value);
  // The palette the image draws with, owned by the graphic; null for an
  // image without one. Setting it hands the palette over.
  virtual HPALETTE GetPalette() { return nullptr; }
  virtual void SetPalette(HPALETTE palette) { (void)palette; }
  // Set when the palette changed; whoever realises it clears the flag.
  bool PaletteModified = false;
  // The image from clipboard data of a format its class registered with the
  // picture; and the image as clipboard data (the data and the palette, when
  // one is given back, become the caller's).
  virtual void LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette);
  virtual void SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette);
  // The image as data of a form resource (a picture's "Data"): the stream
  // format unless a class keeps it otherwise.
  virtual void ReadData(TStream* stream) { LoadFromStream(stream); }
  virtual void WriteData(TStream* stream) { SaveToStream(stream); }
  // Of the same class with the same data.
  virtual bool Equals(TGraphic* graphic);
  TNotifyEvent OnChange;
  TProgressEvent OnProgress;

 protected:
  void Changed();
  virtual void Progress(TObject* sender, TProgressStage stage, std::uint8_t percentDone, bool redrawNow,
                        const RECT& r, const std::string& msg);
  bool FTransparent = false;
};

CLASSLIB_ENUM(TPixelFormat, pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit)
CLASSLIB_ENUM(TTransparentMode, tmAuto, tmFixed)

// A DIB section with a memory-DC canvas.
class TBitmap : public TGraphic, public IFormResourceImage {
  CLASSLIB_CLASS(TBitmap, TGraphic)

 public:
  TBitmap();
  TBitmap(int width, int height);
  ~TBitmap() override;
  void Assign(TPersistent* source) override;

  bool Empty() const override { return FWidth == 0 || FHeight == 0; }
  int GetWidth() const override { return FWidth; }
  int GetHeight() const override { return FHeight; }
  void SetWidth(int width) override { SetSize(width, FHeight); }
  void SetHeight(int height) override { SetSize(FWidth, height); }
  // Keeps the top-left part of the image.
  void SetSize(int width, int height);
  TPixelFormat GetPixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat format);
  bool GetMonochrome() const { return FPixelFormat == pf1bit; }
  void SetMonochrome(bool value) { SetPixelFormat(value ? pf1bit : pf24bit); }

  TCanvas* Canvas();
  HBITMAP Handle();
  // Hands the bitmap over to the caller, leaving this one empty.
  HBITMAP ReleaseHandle();
  // Takes a bitmap handle (copied into a DIB section of its format).
  void SetHandle(HBITMAP bitmap);
  // Frees the canvas's DC, so that the handle can be selected elsewhere;
  // the canvas makes a new one when it is next drawn on.
  void Dormant();
  // Whether the canvas holds the bitmap selected into its DC.
  bool CanvasAllocated() const;
  void* ScanLine(int row);
  // Indexed images (1, 4 and 8 bits) have a palette made from their colour
  // table; setting one rewrites the colour table with its first entries.
  HPALETTE GetPalette() override;
  void SetPalette(HPALETTE palette) override;
  HPALETTE ReleasePalette();

  TColor GetTransparentColor();
  void SetTransparentColor(TColor color);
  TTransparentMode TransparentMode = tmAuto;

  void Draw(TCanvas* canvas, const RECT& r) override;
  // Once switched on (for the rest of the run), every bitmap is drawn with
  // its canvas locked, so that a thread drawing into a bitmap and another
  // drawing the bitmap somewhere take turns.
  static void SetLockedDrawing(bool on);
  static bool LockedDrawing();
  void LoadFromResourceName(HINSTANCE instance, const std::string& name);
  void LoadFromResourceID(HINSTANCE instance, int id);
  // From the resource module ("Glyph = resource "PIN_ON"" in a form).
  void LoadFromResourceName(const std::string& name) override;
  std::string ResourceName() const override { return FResourceName; }
  void LoadFromStream(TStream* stream) override;
  void SaveToStream(TStream* stream) override;
  // CF_DIB (a packed device-independent bitmap in global memory) and
  // CF_BITMAP (a bitmap handle, with the palette of its colours).
  void LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette) override;
  void SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette) override;

 private:
  class TBitmapCanvas;
  std::string FResourceName;
  // `colors` gives an indexed image its colour table (the standard one
  // otherwise); an image kept in the same format keeps its table.
  void Recreate(int width, int height, TPixelFormat format, bool keep, const RGBQUAD* colors = nullptr,
                int colorCount = 0);
  std::vector<RGBQUAD> ColorTable();
  // Loads a packed DIB: header, colour table, bits.
  void LoadDib(const char* data, size_t size, size_t bitsOffset);
  void FreePalette();
  HPALETTE FPalette = nullptr;
  // Entries of the colour table in use (0: all of its depth); the system
  // reports the full table.
  int FColorCount = 0;
  void FreeImage();
  int FWidth = 0, FHeight = 0;
  TPixelFormat FPixelFormat = pf32bit;
  HBITMAP FBitmap = nullptr;
  void* FBits = nullptr;
  std::unique_ptr<TBitmapCanvas> FCanvas;
  TColor FTransparentColor = clDefault;
  // While a new picture is put in, the change is told once it is complete:
  // a listener that reads the pixels on the way would see a blank one (and
  // its canvas would keep the copy out).
  int FFilling = 0;
  struct TFillHold {
    int& n;
    explicit TFillHold(int& c) : n(c) { ++n; }
    ~TFillHold() { --n; }
  };
};

class TIcon : public TGraphic, public IFormResourceImage {
  CLASSLIB_CLASS(TIcon, TGraphic)

 public:
  ~TIcon() override;
  void Assign(TPersistent* source) override;
  bool Empty() const override { return FHandle == nullptr; }
  int GetWidth() const override { return FWidth; }
  int GetHeight() const override { return FHeight; }
  void SetWidth(int) override;
  void SetHeight(int) override;
  HICON Handle() const { return FHandle; }
  // Takes ownership of the icon.
  void SetHandle(HICON icon);
  HICON ReleaseHandle();
  void Draw(TCanvas* canvas, const RECT& r) override;
  void LoadFromResourceName(HINSTANCE instance, const std::string& name);
  void LoadFromResourceID(HINSTANCE instance, int id);
  void LoadFromResourceName(const std::string& name) override;
  std::string ResourceName() const override { return FResourceName; }
  void LoadFromStream(TStream* stream) override;
  void SaveToStream(TStream* stream) override;
  // The icon file in global memory, under a format registered for icons.
  void LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette) override;
  void SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette) override;

 private:
  std::string FResourceName;
  HICON FHandle = nullptr;
  int FWidth = 0, FHeight = 0;
  std::string FData;  // the icon file as loaded, for saving it again
};

// Holds a graphic of any class registered with it (bitmaps and icons from
// the start).
class TPicture : public TPersistent {
  CLASSLIB_CLASS(TPicture, TPersistent)

 public:
  ~TPicture() override;
  void Assign(TPersistent* source) override;
  TGraphic* Graphic() const { return FGraphic.get(); }
  void SetGraphic(TGraphic* graphic);  // copies
  TBitmap* Bitmap();  // replaces another graphic with an empty bitmap
  TIcon* Icon();
  int Width() const { return FGraphic ? FGraphic->GetWidth() : 0; }
  int Height() const { return FGraphic ? FGraphic->GetHeight() : 0; }
  // ".bmp" or ".ico"; other extensions raise EInvalidGraphic.
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName);
  // A graphic of the class registered for the format.
  void LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette);
  void SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette);
  // "Data" in a form resource: the graphic's class name (a length byte and
  // the name), then the graphic's own data.
  void DefineProperties(TFiler& filer) override;
  TNotifyEvent OnChange;
  // The graphic's progress reports, passed on.
  TProgressEvent OnProgress;

  // The graphic classes: which file extension (without the dot) and which
  // clipboard formats each one reads. A later registration of a format or
  // extension wins over an earlier one.
  static void RegisterFileFormat(const std::string& extension, const std::string& description,
                                 const TClass& graphicClass);
  static void RegisterClipboardFormat(UINT format, const TClass& graphicClass);
  static void UnregisterGraphicClass(const TClass& graphicClass);
  static bool SupportsClipboardFormat(UINT format);
  // The class for a format or extension; null when none is registered.
  static const TClass* ClipboardFormatClass(UINT format);
  static const TClass* FileFormatClass(const std::string& extension);
  // The first format registered for the class (or one it descends from), 0 when none.
  static UINT ClipboardFormatOf(const TClass& graphicClass);

 private:
  void Changed();
  void Attach(std::unique_ptr<TGraphic> graphic);
  // A new graphic of the class whose progress reports reach the picture
  // while it loads.
  std::unique_ptr<TGraphic> NewLoadingGraphic(const TClass& cls);
  void PassProgress(TGraphic* graphic);
  std::unique_ptr<TGraphic> FGraphic;
};

// A new palette with the entries of another (null for null).
HPALETTE CopyPalette(HPALETTE palette);

// Pixels per inch of the screen, for point sizes.
int ScreenPixelsPerInch();

// A device context that measures text as the screen draws it, made once
// and kept: fetching the screen's own context for each label or group box
// of a form is a round trip to the display. Select a font into it and put
// the previous one back before returning.
HDC MeasureDC();

}  // namespace classlib
