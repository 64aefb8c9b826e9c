// GIF images. The LZW codec and the GIF stream structure need no window and
// build natively; the picture class that holds decoded bitmaps is Windows only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <classlib/Classes.h>

namespace dialora {

// --- LZW codec ------------------------------------------------------------------
// Progress of a long decode or encode: stage 0 starting, 1 running, 2 ending;
// the message is empty except at the end of an operation that an error ends.
enum { gifStageStarting = 0, gifStageRunning = 1, gifStageEnding = 2 };
using TGIFProgress = std::function<void(int stage, int percent, const std::string& msg)>;

// Bytes of one row of a device-independent bitmap of `bitCount` bits per pixel.
inline std::int64_t DibStride(std::int64_t width, int bitCount) { return ((bitCount * width + 31) / 32) * 4; }

// Decodes one frame's image data (the minimum code size byte, the sub-blocks
// and the zero-size block, read from the stream's position) into `pixels`:
// DibStride(width, bitCount) x height bytes of bottom-up rows of 1, 4 or 8
// bits per pixel. Pixel values are masked to the frame's colour table of
// `colorBits` bits. Damaged data raises EInvalidGraphicOperation unless
// `tolerant`; the result is true when the data was damaged (and read as far
// as it went). Data that ends early always just stops: the rows not reached
// keep what the caller put there.
bool DecodeLZW(classlib::TStream& input, int width, int height, int bitCount, bool interlaced, int colorBits,
               void* pixels, bool tolerant, const TGIFProgress& progress = {});

// Encodes bottom-up DIB rows of 1, 4 or 8 bits per pixel as GIF image data:
// the minimum code size byte, the sub-blocks and the zero-size block.
void EncodeLZW(classlib::TStream& output, int width, int height, int bitCount, const void* pixels,
               bool interlaced, const TGIFProgress& progress = {});

// --- GIF stream structure ---------------------------------------------------------
// Colours as the class library keeps them: 0x00BBGGRR, or "none".
using TGIFColor = std::int32_t;
inline constexpr TGIFColor GIFColorNone = 0x1FFFFFFF;

// Reading is tolerant of damaged image data unless this is switched off.
inline bool GIFTolerantReading = true;

// A colour table of up to 256 entries of red, green, blue.
struct TGIFColorMap {
  int Count = 0;
  std::uint8_t Colors[256][3] = {};
  TGIFColor Color(int index) const;
  // The first entry of that RGB colour, -1 when there is none.
  int IndexOf(TGIFColor rgb) const;
  void Add(TGIFColor rgb);
};
// The bits of a table of `count` colours, a power of 2 from 2 to 256; other
// counts raise "Wrong number of colors; must be a power of 2".
int ColorMapBits(int count);

// Extension blocks by their labels 0xF9, 0x01, 0xFF and 0xFE.
enum TGIFExtensionType { etGraphicControl, etPlainText, etApplication, etComment };

class TExtension : public classlib::TPersistent {
  CLASSLIB_CLASS(TExtension, classlib::TPersistent)

 public:
  TGIFExtensionType ExtType = etGraphicControl;
  // One string per data sub-block; a graphic control extension has none.
  classlib::TStringList Data;
  // The fixed bytes after the label: 6 for a graphic control extension
  // (block size 4, packed fields, delay in hundredths of a second, the
  // transparent index, 0), 13 for plain text, 12 for an application.
  std::string Header;
  void Assign(classlib::TPersistent* source) override;
};
using TExtensionList = std::vector<std::unique_ptr<TExtension>>;

// The image-wide part, shared by images assigned from one another.
struct TGIFData {
  classlib::TStringList Comment;
  std::uint8_t AspectRatio = 0;
  int BitsPerPixel = 1;  // size of the global colour table
  int ColorResBits = 1;
  TGIFColorMap Colormap;  // count 0 without a global table
};

// A frame's encoded image, shared by frames assigned from one another.
struct TGIFItem {
  // The minimum code size byte, the data sub-blocks and the zero-size block.
  classlib::TMemoryStream ImageData;
  int Width = 0, Height = 0;
  std::uint8_t PackedFields = 0;
  int BitsPerPixel = 1;
  TGIFColorMap Colormap;  // its local table, or a copy of the global one
};

// What the stream says of one frame.
struct TGIFFrameDesc {
  std::shared_ptr<TGIFItem> Item = std::make_shared<TGIFItem>();
  TExtensionList Extensions;  // graphic control and comment extensions before the image
  int Left = 0, Top = 0;
  bool Interlaced = false;
  bool Corrupted = false;
  bool Grayscale = false;
  TGIFColor TransparentColor = GIFColorNone;
  // Milliseconds: the file's hundredths of a second times 10.
  std::uint32_t AnimateInterval = 0;
  std::uint8_t DisposalMethod = 0;
  bool LocalPalette = false;
  // The data of the last comment extension, or nothing.
  TExtension* CommentExtension() const;
  // The comment extension, made when missing.
  TExtension* RequireComment();
  bool HasImageData() const { return Item && Item->ImageData.Size() > 0; }
};

// What the stream says of the whole image.
struct TGIFImageDesc {
  std::shared_ptr<TGIFData> Data = std::make_shared<TGIFData>();
  std::uint8_t Version = 0;  // 0 none, 1 "87a", 2 "89a"
  std::uint16_t ScreenWidth = 0, ScreenHeight = 0;
  TGIFColor BackgroundColor = GIFColorNone;
  bool Looping = false;
  std::uint16_t RepeatCount = 1;
};

// Reads `count` bytes of the stream as a GIF: the image-wide part into
// `image`, the frames into `frames`. Errors raise EInvalidGraphicOperation
// (EReadError for a short stream); the frames read before an error stay.
void ReadGIFStream(classlib::TStream& stream, std::int64_t count, TGIFImageDesc& image,
                   std::vector<TGIFFrameDesc>& frames, bool tolerant);
void ReadGIFBytes(const std::uint8_t* data, std::size_t size, TGIFImageDesc& image,
                  std::vector<TGIFFrameDesc>& frames, bool tolerant);
// The graphic control extension of a frame brought up to date with its
// interval, transparent colour and disposal; empty comments dropped.
void RefreshExtensions(TGIFFrameDesc& frame);
// Writes the GIF of frames that all have image data, after refreshing their
// extensions; the version and screen size are brought up to date first.
void WriteGIFStream(classlib::TStream& stream, TGIFImageDesc& image, const std::vector<TGIFFrameDesc*>& frames);

// The bytes of an image's pixels for a frame of that size and depth; raises
// "GIF image is too large" beyond what a picture of this program can hold.
std::size_t FramePixelBytes(int width, int height, int bitCount);

}  // namespace dialora

#ifdef _WIN32
#include <classlib/Graphics.h>

namespace dialora {

class TGIFImage;

// A frame of a GIF image: its encoded data, and the bitmap decoded from it
// on demand (or that it will be encoded from).
class TGIFFrame : public classlib::TPersistent, public TGIFFrameDesc {
  CLASSLIB_CLASS(TGIFFrame, classlib::TPersistent)

 public:
  explicit TGIFFrame(TGIFImage* owner = nullptr);
  TGIFFrame(TGIFImage* owner, TGIFFrameDesc&& desc);
  ~TGIFFrame() override;
  void Assign(classlib::TPersistent* source) override;
  TGIFImage* Owner = nullptr;
  // The decoded picture, made when first asked for.
  classlib::TBitmap* Bitmap();
  bool HasBitmap() const { return FBitmap && !FBitmap->Empty(); }
  int Width() const;
  int Height() const;
  // Encodes the bitmap when the frame has no image data.
  void EncodeBitmap();
  // Takes the picture in place of the decoded one (from the clipboard).
  void SetBitmap(std::unique_ptr<classlib::TBitmap> bitmap) { FBitmap = std::move(bitmap); }

 protected:
  void AssignTo(classlib::TPersistent* dest) override;

 private:
  std::unique_ptr<classlib::TBitmap> FBitmap;
};

class TGIFImage : public classlib::TGraphic {
  CLASSLIB_CLASS(TGIFImage, classlib::TGraphic)

 public:
  TGIFImage();
  ~TGIFImage() override;
  void Assign(classlib::TPersistent* source) override;
  bool Empty() const override;
  int GetWidth() const override;
  int GetHeight() const override;
  // The size of a GIF follows its frames: setting it raises.
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  void Draw(classlib::TCanvas* canvas, const RECT& r) override;
  bool Equals(classlib::TGraphic* graphic) override;
  HPALETTE GetPalette() override;
  // Transparent, and at least one frame has a transparent colour.
  bool IsTransparent() const;
  void LoadFromStream(classlib::TStream* stream) override;
  void SaveToStream(classlib::TStream* stream) override;
  // Form data: a 32-bit size, then the GIF.
  void ReadData(classlib::TStream* stream) override;
  void WriteData(classlib::TStream* stream) override;
  // The first frame's bitmap, and "GIF Image" with its size first when
  // every frame is encoded; reading prefers "GIF Image".
  void LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette) override;
  void SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette) override;

  // Appends a frame made from the graphic and makes it current; its index.
  int AddFrame(classlib::TGraphic* graphic);
  void ReadGIFStream(classlib::TStream* stream, std::int64_t count, bool decodeFirst);
  void WriteGIFStream(classlib::TStream* stream, bool writeSize);
  int Count() const { return static_cast<int>(FFrames.size()); }
  TGIFFrame* Frames(int index) const { return FFrames.at(static_cast<std::size_t>(index)).get(); }
  int FrameIndex = -1;
  TGIFFrame* CurrentFrame() const;

  TGIFImageDesc Desc;  // version, screen size, background, loop and the shared data
  std::shared_ptr<TGIFData>& Data() { return Desc.Data; }
  int ScreenWidth() const { return Empty() ? 0 : Desc.ScreenWidth; }
  int ScreenHeight() const { return Empty() ? 0 : Desc.ScreenHeight; }
  void GrowScreen(const TGIFFrameDesc& frame);
  void ReportProgress(int stage, int percent, const std::string& msg);

 protected:
  void AssignTo(classlib::TPersistent* dest) override;

 private:
  void Clear();
  std::vector<std::unique_ptr<TGIFFrame>> FFrames;
};

// The clipboard format "GIF Image".
unsigned GIFClipboardFormat();

}  // namespace dialora
#endif
