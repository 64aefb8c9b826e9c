// The GIF LZW codec: variable-length codes of 3 to 12 bits, packed least
// significant bit first across data sub-blocks of up to 255 bytes.
#include "GifImage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>


#include "VCLUtils.h"

namespace dialora {

using classlib::EInvalidGraphicOperation;
using classlib::TStream;

namespace {

constexpr int MaxCodes = 4096;  // 12-bit codes
constexpr int MaxCodeWidth = 12;
const char* const SCodeSize = "GIF code size not in range 2 to 9";
const char* const SCorrupt = "GIF encoded data is corrupt";
const char* const SEncoding = "GIF image encoding error";

int Round(double x) { return static_cast<int>(std::nearbyint(x)); }

// Picture rows from the top, in file order: 0, 1, 2, ... or the four passes
// of an interlaced image (0, 8, 16, ..., then 4, 12, ..., 2, 6, ..., 1, 3, ...).
// A pass whose first row lies below the picture is skipped.
class TRowOrder {
 public:
  TRowOrder(int height, bool interlaced) : FHeight(height), FInterlaced(interlaced) {}
  bool Done() const { return FRow >= FHeight; }
  int Row() const { return FRow; }
  void Next() {
    if (!FInterlaced) {
      ++FRow;
      return;
    }
    static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    FRow += step[FPass];
    while (FRow >= FHeight && FPass < 3) FRow = start[++FPass];
  }

 private:
  int FHeight, FRow = 0, FPass = 0;
  bool FInterlaced;
};

// Writes pixels one after the other into bottom-up DIB rows.
class TPixelWriter {
 public:
  TPixelWriter(void* pixels, int width, int height, int bitCount, bool interlaced)
      : FPixels(pixels), FWidth(width), FHeight(height), FBitCount(bitCount),
        FStride(DibStride(width, bitCount)), FOrder(width > 0 ? height : 0, interlaced) {
    Seek();
  }
  bool Done() const { return FOrder.Done(); }
  int RowsDone() const { return FRowsDone; }
  // Room for `n` whole 8-bit pixels in the current row: where they go, or
  // nothing when the string must go pixel by pixel.
  std::uint8_t* Span(int n) { return FBitCount == 8 && !FOrder.Done() && FCol + n <= FWidth ? FLine + FCol : nullptr; }
  // After a span was filled.
  void Advance(int n) {
    if ((FCol += n) == FWidth) {
      FCol = 0;
      ++FRowsDone;
      FOrder.Next();
      Seek();
    }
  }
  void Put(unsigned pixel) {
    if (FOrder.Done()) return;  // pixels after the last row are dropped
    switch (FBitCount) {
      case 8: FLine[FCol] = static_cast<std::uint8_t>(pixel); break;
      case 4:
        if (FCol % 2 == 0)
          FLine[FCol / 2] = static_cast<std::uint8_t>((pixel & 0x0F) << 4);
        else
          FLine[FCol / 2] |= static_cast<std::uint8_t>(pixel & 0x0F);
        break;
      default:
        if (FCol % 8 == 0)
          FLine[FCol / 8] = static_cast<std::uint8_t>((pixel & 1) << 7);
        else
          FLine[FCol / 8] |= static_cast<std::uint8_t>((pixel & 1) << (7 - FCol % 8));
    }
    if (++FCol == FWidth) {
      FCol = 0;
      ++FRowsDone;
      FOrder.Next();
      Seek();
    }
  }

 private:
  void Seek() {
    if (!FOrder.Done())
      FLine = static_cast<std::uint8_t*>(OffsetPointer(FPixels, (FHeight - 1 - FOrder.Row()) * FStride));
  }
  void* FPixels;
  int FWidth, FHeight, FBitCount;
  std::int64_t FStride;
  TRowOrder FOrder;
  std::uint8_t* FLine = nullptr;
  int FCol = 0, FRowsDone = 0;
};

// Codes from the sub-blocks. It reads no further than the zero-size block
// and no further than the stream: a short block ends the data.
class TCodeReader {
 public:
  explicit TCodeReader(TStream& input) : FInput(input) {}
  // False when the data ended before the code was whole.
  bool Read(int width, int& code) {
    if (FBits < width) {
      if (FPos + 4 <= FLen) {
        // Four bytes at once while the block holds them: a refill every few codes.
        std::uint32_t word;
        std::memcpy(&word, FBlock + FPos, 4);
        FBuffer |= static_cast<std::uint64_t>(LittleEndian(word)) << FBits;
        FBits += 32;
        FPos += 4;
      } else {
        while (FBits < width) {
          if (FPos == FLen && !NextBlock()) return false;
          FBuffer |= static_cast<std::uint64_t>(FBlock[FPos++]) << FBits;
          FBits += 8;
        }
      }
    }
    code = static_cast<int>(FBuffer & ((1u << width) - 1));
    FBuffer >>= width;
    FBits -= width;
    return true;
  }
  // Set when a block was read since the last call.
  bool TakeNewBlock() {
    const bool b = FNewBlock;
    FNewBlock = false;
    return b;
  }

 private:
  bool NextBlock() {
    if (FEnded) return false;
    std::uint8_t size = 0;
    if (FInput.Read(&size, 1) != 1 || size == 0) {
      FEnded = true;
      return false;
    }
    const int got = FInput.Read(FBlock, size);
    if (got <= 0) {
      FEnded = true;
      return false;
    }
    if (got < size) FEnded = true;
    FLen = got;
    FPos = 0;
    FNewBlock = true;
    return true;
  }
  TStream& FInput;
  static std::uint32_t LittleEndian(std::uint32_t v) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&v);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
  }
  std::uint8_t FBlock[255];
  int FLen = 0, FPos = 0;
  std::uint64_t FBuffer = 0;
  int FBits = 0;
  bool FEnded = false, FNewBlock = false;
};

void Report(const TGIFProgress& progress, int stage, int percent, const std::string& msg = {}) {
  if (progress) progress(stage, percent, msg);
}

void CheckBitCount(int bitCount) {
  if (bitCount != 1 && bitCount != 4 && bitCount != 8) throw EInvalidGraphicOperation(SEncoding);
}

}  // namespace

bool DecodeLZW(TStream& input, int width, int height, int bitCount, bool interlaced, int colorBits, void* pixels,
               bool tolerant, const TGIFProgress& progress) {
  Report(progress, gifStageStarting, 0);
  bool damaged = false;
  try {
    CheckBitCount(bitCount);
    std::uint8_t size = 0;
    if (input.Read(&size, 1) != 1) {
      // No data at all: nothing to decode, the rows keep what they hold.
      Report(progress, gifStageEnding, 100);
      return true;
    }
    int codeSize = size;
    if (codeSize < 2 || codeSize > 9) {
      if (!tolerant) throw EInvalidGraphicOperation(SCodeSize);
      codeSize = codeSize < 2 ? 2 : 9;
      damaged = true;
    }
    const unsigned mask = (1u << (colorBits < 1 ? 1 : colorBits > 8 ? 8 : colorBits)) - 1;
    const int clear = 1 << codeSize, end = clear + 1;
    int codeWidth = codeSize + 1, limit = 1 << codeWidth, next = clear + 2;
    int prev = -1;  // none after the start and after a clear code
    unsigned first = 0;
    bool full = false;
    // One entry per code, its fields side by side: a code's string is found
    // in one place rather than in three tables.
    struct TEntry {
      std::uint16_t Prefix = 0, Length = 1;
      std::uint8_t Suffix = 0;
    };
    std::vector<TEntry> table(MaxCodes);
    std::vector<std::uint8_t> stack(MaxCodes + 1);
    TPixelWriter out(pixels, width, height, bitCount, interlaced);
    TCodeReader codes(input);
    const std::int64_t streamSize = input.Size();
    int percent = -1;
    auto corrupt = [&] {
      if (!tolerant) throw EInvalidGraphicOperation(SCorrupt);
      damaged = true;
    };

    int code = 0;
    // The previous string followed by the first pixel of this one becomes
    // the next code, until the table is full.
    auto addString = [&] {
      if (full) return;
      table[next].Prefix = static_cast<std::uint16_t>(prev);
      table[next].Suffix = static_cast<std::uint8_t>(first);
      table[next].Length = static_cast<std::uint16_t>(table[prev].Length + 1);
      if (++next >= limit) {
        if (codeWidth < MaxCodeWidth) {
          ++codeWidth;
          limit <<= 1;
        } else {
          full = true;
        }
      }
    };
    bool have = codes.Read(codeWidth, code);
    while (have && code != end && !out.Done()) {
      if (code == clear) {
        codeWidth = codeSize + 1;
        limit = 1 << codeWidth;
        next = clear + 2;
        full = false;
        prev = -1;
      } else if (prev < 0) {
        // The first code of a table is a pixel of its own.
        if (code > clear) {
          corrupt();
          break;
        }
        first = static_cast<unsigned>(code) & mask;
        out.Put(first);
        prev = code;
      } else if (code > next) {
        // Only the code about to be made may be used before it exists.
        corrupt();
        break;
      } else if (std::uint8_t* span = out.Span(code == next ? table[prev].Length + 1 : table[code].Length)) {
        // The whole string fits in the row: written from its end straight
        // into place. Every entry's prefix is an older code, so the walk
        // ends at a pixel after exactly the string's length.
        int cur = code, at = (code == next ? table[prev].Length + 1 : table[code].Length) - 1;
        const int n = at + 1;
        if (code == next) {
          span[at--] = static_cast<std::uint8_t>(first);
          cur = prev;
        }
        while (cur > clear) {
          span[at--] = table[cur].Suffix;
          cur = table[cur].Prefix;
        }
        first = static_cast<unsigned>(cur) & mask;
        span[0] = static_cast<std::uint8_t>(first);
        out.Advance(n);
        addString();
        prev = code;
      } else {
        int cur = code, sp = 0;
        if (code == next) {
          // The code about to be made: the previous string followed by its
          // own first pixel.
          stack[sp++] = static_cast<std::uint8_t>(first);
          cur = prev;
        }
        bool broken = false;
        while (cur > clear) {
          if (sp >= MaxCodes) {
            broken = true;
            break;
          }
          stack[sp++] = table[cur].Suffix;
          cur = table[cur].Prefix;
        }
        if (broken) {
          corrupt();
          break;
        }
        first = static_cast<unsigned>(cur) & mask;
        stack[sp++] = static_cast<std::uint8_t>(first);
        while (sp > 0) out.Put(stack[--sp]);
        addString();
        prev = code;
      }
      have = codes.Read(codeWidth, code);
      // The position moves a block at a time: report only what changed.
      if (codes.TakeNewBlock() && streamSize >= 1) {
        const int p = Round(static_cast<double>(input.Position()) / static_cast<double>(streamSize) * 100);
        if (p != percent) Report(progress, gifStageRunning, percent = p);
      }
    }
    // Data that ends before the end code and the last row is damaged.
    if (!have && !out.Done()) damaged = true;
  } catch (const std::exception& e) {
    Report(progress, gifStageEnding, 0, e.what());
    throw;
  }
  Report(progress, gifStageEnding, 100);
  return damaged;
}

namespace {

constexpr int HashSlots = 17777;
constexpr int BufferBits = 2040;  // one full sub-block of 255 bytes

class TCodeWriter {
 public:
  explicit TCodeWriter(TStream& output) : FOutput(output) { std::memset(FBuffer, 0, sizeof FBuffer); }
  void Write(int code, int width) {
    const std::uint32_t v = static_cast<std::uint32_t>(code) << (FPos & 7);
    std::uint8_t* at = FBuffer + (FPos >> 3);
    at[0] |= static_cast<std::uint8_t>(v);
    at[1] |= static_cast<std::uint8_t>(v >> 8);
    at[2] |= static_cast<std::uint8_t>(v >> 16);
    FPos += width;
    if (FPos >= BufferBits) {
      const std::uint8_t n = 255;
      FOutput.WriteBuffer(&n, 1);
      FOutput.WriteBuffer(FBuffer, 255);
      FBuffer[0] = FBuffer[255];
      FBuffer[1] = FBuffer[256];
      std::memset(FBuffer + 2, 0, sizeof FBuffer - 2);
      FPos -= BufferBits;
    }
  }
  void Flush() {
    if (FPos > 0) {
      const auto n = static_cast<std::uint8_t>((FPos + 7) / 8);
      FOutput.WriteBuffer(&n, 1);
      FOutput.WriteBuffer(FBuffer, n);
    }
    const std::uint8_t zero = 0;
    FOutput.WriteBuffer(&zero, 1);
  }

 private:
  TStream& FOutput;
  std::uint8_t FBuffer[255 + 3];
  int FPos = 0;
};

struct TEncodeEntry {
  std::uint16_t Prefix, Code;
  std::uint8_t Pixel;
};

}  // namespace

void EncodeLZW(TStream& output, int width, int height, int bitCount, const void* pixels, bool interlaced,
               const TGIFProgress& progress) {
  try {
    CheckBitCount(bitCount);
    const int codeSize = bitCount == 1 ? 2 : bitCount;
    const auto sizeByte = static_cast<std::uint8_t>(codeSize);
    output.WriteBuffer(&sizeByte, 1);
    const int clear = 1 << codeSize, end = clear + 1;
    int codeWidth = codeSize + 1, limit = 1 << codeWidth, last = end;
    TCodeWriter out(output);
    out.Write(clear, codeWidth);
    // A slot holds the code of its entry, or -1 while empty.
    std::vector<int> slots(HashSlots, -1);
    std::vector<TEncodeEntry> entries(MaxCodes);
    Report(progress, gifStageStarting, 0);

    const std::int64_t stride = DibStride(width, bitCount);
    int prefix = 0, n = 0;
    std::int64_t h = 0;
    int rowsDone = 0;
    if (width > 0 && height > 0) {
      for (TRowOrder order(height, interlaced); !order.Done(); order.Next()) {
        const auto* line = static_cast<const std::uint8_t*>(OffsetPointer(pixels, (height - 1 - order.Row()) * stride));
        for (int x = 0; x < width; ++x) {
          int p;
          switch (bitCount) {
            case 8: p = line[x]; break;
            case 4: p = x % 2 == 0 ? line[x / 2] >> 4 : line[x / 2] & 0x0F; break;
            default: p = (line[x / 8] >> (7 - x % 8)) & 1;
          }
          if (++n == 1) {
            prefix = p;
            h = (p + 3) * 301;
            continue;
          }
          h = ((p + n + 4) * h) % HashSlots;
          int slot = static_cast<int>(h);
          while (slots[slot] >= 0) {
            const TEncodeEntry& e = entries[slots[slot]];
            if (e.Prefix == prefix && e.Pixel == p) break;
            if (++slot == HashSlots) slot = 0;
          }
          if (slots[slot] >= 0) {
            prefix = entries[slots[slot]].Code;
            continue;
          }
          out.Write(prefix, codeWidth);
          ++last;
          entries[last] = {static_cast<std::uint16_t>(prefix), static_cast<std::uint16_t>(last),
                           static_cast<std::uint8_t>(p)};
          slots[slot] = last;
          prefix = p;
          h = (p + 3) * 301;
          n = 1;
          if (last >= limit) {
            limit <<= 1;
            ++codeWidth;
          } else if (last >= MaxCodes - 2) {
            // The table is about to fill: start a new one, with this pixel
            // as the last string of the old one.
            out.Write(prefix, codeWidth);
            out.Write(clear, codeWidth);
            n = 0;
            last = end;
            codeWidth = codeSize + 1;
            limit = 1 << codeWidth;
            std::fill(slots.begin(), slots.end(), -1);
          }
        }
        ++rowsDone;
        Report(progress, gifStageRunning, Round(static_cast<double>(rowsDone) / height * 100));
      }
    }
    if (n > 0) out.Write(prefix, codeWidth);
    out.Write(end, codeWidth);
    out.Flush();
  } catch (const std::exception& e) {
    Report(progress, gifStageEnding, 0, e.what());
    throw;
  }
  Report(progress, gifStageEnding, 100);
}

// --- GIF stream structure ---------------------------------------------------------

namespace {

const char* const SUnknownVersion = "Unknown GIF version";
const char* const SBadColorCount = "Wrong number of colors; must be a power of 2";
const char* const SNoData = "No GIF Data to write";
const char* const STooLarge = "GIF image is too large";
const char* const SReadError = "Stream read error";

// A frame's pixels stay below this: a damaged size must not ask for gigabytes.
constexpr std::size_t MaxFramePixelBytes = std::size_t{1} << 27;

const std::uint8_t Labels[4] = {0xF9, 0x01, 0xFF, 0xFE};

// Reads the GIF in memory; running out raises the read error, except where
// the format lets the end of the data stand for the trailer.
class TGIFReader {
 public:
  TGIFReader(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}
  bool AtEnd() const { return FPos >= FSize; }
  std::size_t Left() const { return FSize - FPos; }
  std::uint8_t Byte() {
    Need(1);
    return FData[FPos++];
  }
  // The next byte, or the trailer at the end of the data.
  std::uint8_t ByteOrTrailer() { return AtEnd() ? ';' : FData[FPos++]; }
  std::uint16_t Word() {
    Need(2);
    const std::uint16_t w = static_cast<std::uint16_t>(FData[FPos] | FData[FPos + 1] << 8);
    FPos += 2;
    return w;
  }
  std::string Bytes(std::size_t n) {
    Need(n);
    std::string b(reinterpret_cast<const char*>(FData + FPos), n);
    FPos += n;
    return b;
  }
  void ColorMap(TGIFColorMap& map, int bits) {
    const int count = 1 << bits;
    Need(3 * static_cast<std::size_t>(count));
    map.Count = count;
    std::memcpy(map.Colors, FData + FPos, 3 * static_cast<std::size_t>(count));
    FPos += 3 * static_cast<std::size_t>(count);
  }
  // Data sub-blocks up to the zero-size block or the end of the data.
  void SubBlocks(classlib::TStrings& lines) {
    while (!AtEnd()) {
      const std::size_t n = FData[FPos++];
      if (n == 0) return;
      const std::size_t take = std::min(n, Left());
      lines.Add(std::string(reinterpret_cast<const char*>(FData + FPos), take));
      FPos += take;
    }
  }
  // The image data as it stands: the code size byte and the sub-blocks up to
  // and including the zero-size block. False when a sub-block runs past the
  // end of the data (the copy stops before its size byte).
  bool ImageData(classlib::TMemoryStream& out) {
    if (AtEnd()) return false;
    const std::size_t start = FPos++;
    bool whole = true, terminated = false;
    while (!AtEnd()) {
      const std::size_t n = FData[FPos];
      if (n > Left() - 1) {
        whole = false;
        break;
      }
      FPos += 1 + n;
      if (n == 0) {
        terminated = true;
        break;
      }
    }
    out.WriteBuffer(FData + start, static_cast<int>(FPos - start));
    if (!terminated) {
      // Data cut short still ends in a zero-size block, so that the frame
      // can be written into a file that other readers take whole.
      const std::uint8_t zero = 0;
      out.WriteBuffer(&zero, 1);
    }
    if (!whole) FPos = FSize;
    return whole;
  }

 private:
  void Need(std::size_t n) const {
    if (n > Left()) throw classlib::EReadError(SReadError);
  }
  const std::uint8_t* FData;
  std::size_t FSize, FPos = 0;
};

bool SameText3(const std::string& a, const char* b) {
  for (int i = 0; i < 3; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

TExtensionList::iterator FindGraphicControl(TExtensionList& list) {
  return std::find_if(list.begin(), list.end(), [](const auto& e) { return e->ExtType == etGraphicControl; });
}

// A frame with neither a table of its own nor the file's: its pixels keep
// the bits its data was coded with and show as a grey ramp from black to
// white, rather than all masked to one bit of an empty table.
void DefaultColorMap(TGIFItem& item) {
  int bits = 8;
  if (item.ImageData.Size() > 0) bits = std::clamp<int>(static_cast<const std::uint8_t*>(item.ImageData.Memory())[0], 1, 8);
  item.BitsPerPixel = bits;
  const int count = 1 << bits;
  item.Colormap.Count = count;
  for (int i = 0; i < count; ++i) {
    const auto grey = static_cast<std::uint8_t>(i * 255 / (count - 1));
    item.Colormap.Colors[i][0] = item.Colormap.Colors[i][1] = item.Colormap.Colors[i][2] = grey;
  }
}

void ReadFrame(TGIFReader& in, const TGIFImageDesc& image, TGIFFrameDesc& frame, bool tolerant) {
  TGIFItem& item = *frame.Item;
  frame.Left = in.Word();
  frame.Top = in.Word();
  int width = in.Word(), height = in.Word();
  const std::uint8_t packed = in.Byte();
  frame.Interlaced = packed & 0x40;
  frame.LocalPalette = packed & 0x80;
  if (frame.LocalPalette) {
    item.BitsPerPixel = (packed & 7) + 1;
    in.ColorMap(item.Colormap, item.BitsPerPixel);
  } else {
    item.Colormap = image.Data->Colormap;
  }
  if (!in.ImageData(item.ImageData)) {
    frame.Corrupted = true;
    if (!tolerant) throw classlib::EReadError(SReadError);
  }
  if (!frame.LocalPalette && item.Colormap.Count == 0) DefaultColorMap(item);
  if (width == 0) width = image.ScreenWidth;
  if (height == 0) height = image.ScreenHeight;
  item.Width = width;
  item.Height = height;
  item.PackedFields = packed;
  for (const auto& e : frame.Extensions) {
    if (e->ExtType != etGraphicControl || e->Header.size() < 6) continue;
    const auto* h = reinterpret_cast<const std::uint8_t*>(e->Header.data());
    if (h[1] & 1) {
      if (h[4] < item.Colormap.Count) frame.TransparentColor = item.Colormap.Color(h[4]);
    } else {
      frame.TransparentColor = GIFColorNone;
    }
    frame.AnimateInterval = std::max<std::uint32_t>(frame.AnimateInterval, (h[2] | h[3] << 8) * 10u);
    frame.DisposalMethod = (h[1] >> 2) & 7;
  }
}

// A loop extension: its identifier, and a first sub-block of 1 and the count.
void ReadApplication(const TExtension& e, TGIFImageDesc& image) {
  const std::string id = e.Header.substr(1);
  if ((id != "NETSCAPE2.0" && id != "ANIMEXTS1.0") || e.Data.Count() == 0) return;
  const std::string block = e.Data[0];
  if (block.size() < 3 || block[0] != 1) return;
  image.Looping = true;
  const int count = static_cast<std::uint8_t>(block[1]) | static_cast<std::uint8_t>(block[2]) << 8;
  image.RepeatCount = static_cast<std::uint16_t>(std::min(count, 30000));
}

}  // namespace

TGIFColor TGIFColorMap::Color(int index) const {
  const std::uint8_t* c = Colors[index];
  return static_cast<TGIFColor>(c[0] | c[1] << 8 | c[2] << 16);
}

int TGIFColorMap::IndexOf(TGIFColor rgb) const {
  for (int i = 0; i < Count; ++i)
    if (Color(i) == (rgb & 0xFFFFFF)) return i;
  return -1;
}

void TGIFColorMap::Add(TGIFColor rgb) {
  if (Count >= 256) return;
  Colors[Count][0] = static_cast<std::uint8_t>(rgb);
  Colors[Count][1] = static_cast<std::uint8_t>(rgb >> 8);
  Colors[Count][2] = static_cast<std::uint8_t>(rgb >> 16);
  ++Count;
}

int ColorMapBits(int count) {
  for (int bits = 1; bits <= 8; ++bits)
    if (count == 1 << bits) return bits;
  throw EInvalidGraphicOperation(SBadColorCount);
}

void TExtension::Assign(classlib::TPersistent* source) {
  if (auto* e = dynamic_cast<TExtension*>(source)) {
    ExtType = e->ExtType;
    Header = e->Header;
    Data.Assign(&e->Data);
    return;
  }
  TPersistent::Assign(source);
}

TExtension* TGIFFrameDesc::CommentExtension() const {
  for (auto it = Extensions.rbegin(); it != Extensions.rend(); ++it)
    if ((*it)->ExtType == etComment) return it->get();
  return nullptr;
}

TExtension* TGIFFrameDesc::RequireComment() {
  if (TExtension* e = CommentExtension()) return e;
  auto e = std::make_unique<TExtension>();
  e->ExtType = etComment;
  Extensions.push_back(std::move(e));
  return Extensions.back().get();
}

std::size_t FramePixelBytes(int width, int height, int bitCount) {
  if (width <= 0 || height <= 0) return 0;
  const auto bytes = static_cast<std::uint64_t>(DibStride(width, bitCount)) * static_cast<std::uint64_t>(height);
  if (bytes > MaxFramePixelBytes) throw EInvalidGraphicOperation(STooLarge);
  return static_cast<std::size_t>(bytes);
}

void ReadGIFStream(TStream& stream, std::int64_t count, TGIFImageDesc& image, std::vector<TGIFFrameDesc>& frames,
                   bool tolerant) {
  // A size from a damaged form resource must not make a huge buffer first.
  const std::int64_t left = stream.Size() - stream.Position();
  if (count > left) throw classlib::EReadError(SReadError);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
  if (!buffer.empty()) stream.ReadBuffer(buffer.data(), static_cast<int>(buffer.size()));
  ReadGIFBytes(buffer.data(), buffer.size(), image, frames, tolerant);
}

void ReadGIFBytes(const std::uint8_t* data, std::size_t size, TGIFImageDesc& image,
                  std::vector<TGIFFrameDesc>& frames, bool tolerant) {
  image = TGIFImageDesc();
  frames.clear();
  if (size == 0) return;
  TGIFReader in(data, size);
  TGIFData& gif = *image.Data;
  if (!SameText3(in.Bytes(3), "GIF")) throw EInvalidGraphicOperation(SUnknownVersion);
  const std::string version = in.Bytes(3);
  if (SameText3(version, "87a"))
    image.Version = 1;
  else if (SameText3(version, "89a"))
    image.Version = 2;
  else
    throw EInvalidGraphicOperation(SUnknownVersion);
  image.ScreenWidth = in.Word();
  image.ScreenHeight = in.Word();
  const std::uint8_t packed = in.Byte(), background = in.Byte();
  gif.AspectRatio = in.Byte();
  gif.BitsPerPixel = (packed & 7) + 1;
  gif.ColorResBits = ((packed >> 4) & 7) + 1;
  if (packed & 0x80) {
    in.ColorMap(gif.Colormap, gif.BitsPerPixel);
    if (background < gif.Colormap.Count) image.BackgroundColor = gif.Colormap.Color(background);
  }

  TExtensionList collected;
  std::uint8_t b = in.ByteOrTrailer();
  while (b != 0 && b != ';') {
    while (b == '!') {
      const std::uint8_t label = in.Byte();
      auto e = std::make_unique<TExtension>();
      switch (label) {
        case 0xF9: e->ExtType = etGraphicControl, e->Header = in.Bytes(6); break;
        case 0xFE: e->ExtType = etComment, in.SubBlocks(e->Data); break;
        case 0x01: e->ExtType = etPlainText, e->Header = in.Bytes(13), in.SubBlocks(e->Data); break;
        case 0xFF: e->ExtType = etApplication, e->Header = in.Bytes(12), in.SubBlocks(e->Data); break;
        default:
          throw EInvalidGraphicOperation(classlib::Format("Unrecognized extension block: %.2x", {int(label)}));
      }
      if (e->ExtType == etPlainText) {
        // Text drawn over the picture is not kept, nor what was meant for it.
        collected.clear();
      } else if (e->ExtType == etApplication) {
        ReadApplication(*e, image);
      } else {
        collected.push_back(std::move(e));
      }
      b = in.ByteOrTrailer();
    }
    if (b == ',') {
      TGIFFrameDesc frame;
      if (gif.Colormap.Count > 0) frame.Item->BitsPerPixel = ColorMapBits(gif.Colormap.Count);
      frame.Extensions = std::move(collected);
      collected.clear();
      ReadFrame(in, image, frame, tolerant);
      frames.push_back(std::move(frame));
      do b = in.ByteOrTrailer();
      while (b == 0 && !in.AtEnd());
      if (b != '!' && b != ',' && b != ';') b = 0;
      continue;
    }
    // Extensions that no image follows: their comments are the image's.
    bool taken = false;
    if (!collected.empty() && gif.Comment.Count() == 0) {
      bool firstGroup = true;
      for (const auto& e : collected) {
        if (e->ExtType != etComment) continue;
        if (!firstGroup) gif.Comment.Add("\r\n\r\n");
        gif.Comment.AddStrings(e->Data);
        firstGroup = false;
        taken = true;
      }
    }
    collected.clear();
    if (!taken && b != 0 && b != ';') throw classlib::EReadError(SReadError);
  }
}

void RefreshExtensions(TGIFFrameDesc& frame) {
  auto gce = FindGraphicControl(frame.Extensions);
  if (gce == frame.Extensions.end() &&
      (frame.AnimateInterval || frame.TransparentColor != GIFColorNone || frame.DisposalMethod)) {
    auto e = std::make_unique<TExtension>();
    e->ExtType = etGraphicControl;
    e->Header = std::string("\x04\0\0\0\0\0", 6);
    frame.Extensions.push_back(std::move(e));
    gce = frame.Extensions.end() - 1;
  }
  if (gce != frame.Extensions.end()) {
    std::string& h = (*gce)->Header;
    h.resize(6, '\0');
    // The file keeps hundredths of a second in 16 bits.
    const std::uint32_t delay = std::min<std::uint32_t>(frame.AnimateInterval / 10, 0xFFFF);
    h[2] = static_cast<char>(delay & 0xFF);
    h[3] = static_cast<char>(delay >> 8);
    std::uint8_t packed = static_cast<std::uint8_t>(h[1]);
    const int index = frame.TransparentColor == GIFColorNone ? -1 : frame.Item->Colormap.IndexOf(frame.TransparentColor);
    if (index >= 0) {
      h[4] = static_cast<char>(index);
      packed |= 1;
    } else {
      packed &= ~1;
    }
    packed = static_cast<std::uint8_t>((packed & ~0x1C) | (frame.DisposalMethod & 7) << 2);
    h[1] = static_cast<char>(packed);
  }
  std::erase_if(frame.Extensions, [](const auto& e) { return e->ExtType == etComment && e->Data.Count() == 0; });
}

namespace {

class TGIFWriter {
 public:
  void Byte(std::uint8_t b) { FOut.push_back(b); }
  void Word(int w) {
    Byte(static_cast<std::uint8_t>(w));
    Byte(static_cast<std::uint8_t>(w >> 8));
  }
  void Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    FOut.insert(FOut.end(), b, b + n);
  }
  void Text(const std::string& s) { Bytes(s.data(), s.size()); }
  void ColorMap(const TGIFColorMap& map) { Bytes(map.Colors, 3 * static_cast<std::size_t>(map.Count)); }
  void SubBlocks(const classlib::TStrings& lines) {
    for (int i = 0; i < lines.Count(); ++i) {
      const std::string s = lines[i];
      // A line longer than one sub-block goes on in the next ones, so that
      // nothing of a long comment is lost.
      for (std::size_t at = 0; at < s.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(s.size() - at, 255);
        Byte(static_cast<std::uint8_t>(n));
        Bytes(s.data() + at, n);
      }
    }
    Byte(0);
  }
  const std::vector<std::uint8_t>& Out() const { return FOut; }

 private:
  std::vector<std::uint8_t> FOut;
};

}  // namespace

void WriteGIFStream(TStream& stream, TGIFImageDesc& image, const std::vector<TGIFFrameDesc*>& frames) {
  if (frames.empty()) throw EInvalidGraphicOperation(SNoData);
  int screenWidth = 0, screenHeight = 0;
  for (TGIFFrameDesc* f : frames) {
    if (!f->HasImageData()) throw EInvalidGraphicOperation(SNoData);
    RefreshExtensions(*f);
    if (!f->Extensions.empty()) image.Version = 2;
    // The file's fields hold 16 bits: a larger place or size would be
    // written as another one.
    for (int v : {f->Left, f->Top, f->Item->Width, f->Item->Height})
      if (v < 0 || v > 0xFFFF) throw EInvalidGraphicOperation(SEncoding);
    screenWidth = std::max(screenWidth, f->Left + f->Item->Width);
    screenHeight = std::max(screenHeight, f->Top + f->Item->Height);
  }
  const TGIFData& gif = *image.Data;
  if (gif.Comment.Count() > 0) image.Version = 2;
  image.ScreenWidth = static_cast<std::uint16_t>(std::clamp(screenWidth, 0, 0xFFFF));
  image.ScreenHeight = static_cast<std::uint16_t>(std::clamp(screenHeight, 0, 0xFFFF));

  TGIFWriter out;
  out.Text(image.Version == 2 ? "GIF89a" : "GIF87a");
  out.Word(image.ScreenWidth);
  out.Word(image.ScreenHeight);
  std::uint8_t packed = 0, background = 0;
  if (gif.Colormap.Count > 0) {
    // Both fields follow the table as written, so that readers find it whole.
    const int bits = ColorMapBits(gif.Colormap.Count);
    packed = static_cast<std::uint8_t>(0x80 | (bits - 1) << 4 | (bits - 1));
    if (image.BackgroundColor != GIFColorNone) background = static_cast<std::uint8_t>(std::max(0, gif.Colormap.IndexOf(image.BackgroundColor)));
  }
  out.Byte(packed);
  out.Byte(background);
  out.Byte(gif.AspectRatio);
  out.ColorMap(gif.Colormap);
  if (image.Looping && frames.size() > 1) {
    out.Text("!\xFF\x0BNETSCAPE2.0");
    const std::uint8_t loop[5] = {3, 1, static_cast<std::uint8_t>(image.RepeatCount),
                                  static_cast<std::uint8_t>(image.RepeatCount >> 8), 0};
    out.Bytes(loop, sizeof loop);
  }
  for (const TGIFFrameDesc* f : frames) {
    for (const auto& e : f->Extensions) {
      out.Byte('!');
      out.Byte(Labels[e->ExtType]);
      switch (e->ExtType) {
        case etGraphicControl: out.Text(e->Header.substr(0, 6)); break;
        case etComment: out.SubBlocks(e->Data); break;
        case etPlainText:
        case etApplication: {
          std::string h = e->Header;
          h.resize(e->ExtType == etPlainText ? 13 : 12, '\0');
          out.Text(h);
          out.SubBlocks(e->Data);
        }
      }
    }
    TGIFItem& item = *f->Item;
    out.Byte(',');
    out.Word(f->Left);
    out.Word(f->Top);
    out.Word(item.Width);
    out.Word(item.Height);
    std::uint8_t desc = f->Interlaced ? 0x40 : 0;
    if (f->LocalPalette) desc |= static_cast<std::uint8_t>(0x80 | (ColorMapBits(item.Colormap.Count) - 1));
    out.Byte(desc);
    if (f->LocalPalette) out.ColorMap(item.Colormap);
    out.Bytes(item.ImageData.Memory(), static_cast<std::size_t>(item.ImageData.Size()));
  }
  if (gif.Comment.Count() > 0) {
    out.Byte('!');
    out.Byte(0xFE);
    out.SubBlocks(gif.Comment);
  }
  out.Byte(';');
  stream.WriteBuffer(out.Out().data(), static_cast<int>(out.Out().size()));
}

CLASSLIB_DESCRIBE(TExtension, c) {}

}  // namespace dialora
