// GIF image data from arbitrary bytes: the LZW decoder must stay within its
// tables and the pixel buffer, end on every input, and refuse or mark
// damaged data; whatever it decodes must encode and decode back unchanged.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <classlib/Classes.h>
#include <classlib/SysUtils.h>

#include "GifImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dialora;
  if (size < 3) return 0;
  // The first bytes choose the picture: width and height 1 to 64, depth,
  // interlacing, colour-table bits.
  const int width = 1 + data[0] % 64, height = 1 + data[1] % 64;
  const int bitCount = (data[2] & 3) == 0 ? 1 : (data[2] & 3) == 1 ? 4 : 8;
  const bool interlaced = data[2] & 4;
  const int colorBits = 1 + (data[2] >> 3) % 8;
  const std::size_t bytes = static_cast<std::size_t>(DibStride(width, bitCount)) * height;
  for (bool tolerant : {true, false}) {
    classlib::TMemoryStream in;
    in.WriteBuffer(data + 3, static_cast<int>(size - 3));
    in.SetPosition(0);
    std::vector<std::uint8_t> pixels(bytes);
    try {
      DecodeLZW(in, width, height, bitCount, interlaced, colorBits, pixels.data(), tolerant);
    } catch (const classlib::EInvalidGraphicOperation&) {
      if (tolerant) __builtin_trap();
      continue;
    }
    if (!tolerant) continue;
    classlib::TMemoryStream encoded;
    EncodeLZW(encoded, width, height, bitCount, pixels.data(), interlaced);
    encoded.SetPosition(0);
    std::vector<std::uint8_t> back(bytes);
    if (DecodeLZW(encoded, width, height, bitCount, interlaced, 8, back.data(), false)) __builtin_trap();
    // Row padding may differ: compare the pixels of each row.
    const std::size_t stride = static_cast<std::size_t>(DibStride(width, bitCount));
    const std::size_t used = (static_cast<std::size_t>(width) * bitCount + 7) / 8;
    for (int y = 0; y < height; ++y)
      for (std::size_t i = 0; i < used; ++i) {
        std::uint8_t a = pixels[y * stride + i], b = back[y * stride + i];
        if (i + 1 == used && width * bitCount % 8) {
          const int keep = width * bitCount % 8;
          a &= std::uint8_t(0xFF << (8 - keep));
          b &= std::uint8_t(0xFF << (8 - keep));
        }
        if (a != b) __builtin_trap();
      }
  }
  return 0;
}
